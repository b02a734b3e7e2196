/*
 * Holds what the targets need at run time, in two builds. With PELLOQUIN_LIBFUZZER, Run itself
 * makes the application object and the folder, and a broken check ends the process. Otherwise the
 * targets register themselves during static initialization, and UseFolder must be called before a
 * body asks for Folder.
 */
#include "FuzzTarget.h"

#include "core/HiddenChars.h"
#include "support/FsuaeFolder.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

bool IsPlain(const QString& text)
{
    return ReplaceHiddenChars(text, QLatin1Char(' ')) == text;
}

} // namespace Fuzz

#ifdef PELLOQUIN_LIBFUZZER

namespace Fuzz {

void Fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

// Made once the application object stands, and kept for the whole run.
const FsuaeFolder& Folder()
{
    static const FsuaeFolder* folder = new FsuaeFolder;
    return *folder;
}

void Run(Body body, const std::uint8_t* data, std::size_t size)
{
    // QCoreApplication keeps a reference to argc and uses argv later, so both must live as long as
    // it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(app);
    Folder();
    body(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}

} // namespace Fuzz

#else

#include "Replay.h"

#include <gtest/gtest.h>

namespace Fuzz {

void Fail(const char* condition, const char* file, int line)
{
    // This does not stop the body: the statements after a broken check still run.
    ADD_FAILURE_AT(file, line) << "check failed: " << condition;
}

namespace {

const FsuaeFolder* replayFolder = nullptr;

} // namespace

void UseFolder(const FsuaeFolder* folder)
{
    replayFolder = folder;
}

const FsuaeFolder& Folder()
{
    if (!replayFolder)
        std::abort();
    return *replayFolder;
}

bool Register(const char* name, Body body)
{
    Targets().insert(QString::fromLatin1(name), body);
    return true;
}

void Run(Body body, const std::uint8_t* data, std::size_t size)
{
    body(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}

} // namespace Fuzz

#endif
