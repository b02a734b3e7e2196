/*
 * Gathers a snapshot of the running process as JSON, writes named log files, and supplies the
 * waits. Callers take StartRecord, may add fields of their own such as a child's id, and hand the
 * dumped bytes to WriteLog. Nothing is kept between calls: the environment is read afresh each
 * time. A QCoreApplication has to exist first, since the program path and arguments come from it.
 */
#include "FakeRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <chrono>
#include <thread>

namespace Fake {

namespace {

const char* const kVariables[] = {
    "FS_GAMESYS_RUN_DIR",
    "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS",
    "SDL_XINPUT_ENABLED",
};

std::string Text(const QString& text)
{
    return text.toStdString();
}

} // namespace

Json StartRecord()
{
    Json record;
    record["pid"] = QCoreApplication::applicationPid();
    record["program"] = Text(QCoreApplication::applicationFilePath());
    // Made an array up front, so that a start without arguments is recorded as [] and not as null.
    Json arguments = Json::array();
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(Text(argument));
    record["arguments"] = arguments;
    record["folder"] = Text(QDir::currentPath());
    Json items = Json::array();
    for (const QString& item :
        QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        items.push_back(Text(item));
    record["folder_items"] = items;
    Json variables;
    for (const char* name : kVariables)
        variables[name] = Variable(name);
    record["environment"] = variables;
    return record;
}

Json Variable(const char* name)
{
    // A variable set to nothing gives "", which keeps it apart from an unset one.
    if (!qEnvironmentVariableIsSet(name))
        return nullptr;
    return Text(qEnvironmentVariable(name));
}

void WriteLog(const QString& kind, const QString& ending, const QByteArray& content)
{
    const QString folder = qEnvironmentVariable("FAKE_FSUAE_LOG");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    // One process writing the same kind and ending again replaces its earlier file, which is how
    // the netplay count stays current.
    QSaveFile out(folder + QLatin1Char('/') + kind + QLatin1Char('-')
        + QString::number(QCoreApplication::applicationPid()) + ending);
    // Without the commit QSaveFile drops what was written and leaves an earlier file as it was.
    if (out.open(QIODevice::WriteOnly) && out.write(content) == content.size())
        out.commit();
}

void Linger(const char* variable)
{
    bool number = false;
    const int ms = qEnvironmentVariableIntValue(variable, &number);
    // A value that is no whole number waits forever too, just like an unset variable.
    if (!number) {
        for (;;)
            Pause(1000);
    }
    Pause(ms);
}

void Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace Fake
