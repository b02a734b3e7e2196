/*
 * Turns a failure into text and stores it. FailureLine and CurrentStack supply the parts that
 * Entry joins, Append writes the result to the log, and Message wraps the same entry for the
 * person. Append reports failure by its result and a reason, and that reason, passed to Message,
 * selects the wording that says the details were not saved.
 */
#include "app/CrashLog.h"

#include "core/Build.h"
#include "core/Clock.h"
#include "core/LocalDB.h"

#include <QDir>

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <system_error>
#include <typeinfo>

namespace CrashLog {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
// A log grown past this (entries are a few KB) is set aside and a new one begun.
constexpr qint64 kLogMost = qint64(64) << 20;

QString Demangled(const char* mangled)
{
    int status = 0;
    // The demangler allocates the name with malloc, so free must release it. "St13runtime_error"
    // becomes "std::runtime_error"; a name it cannot read is shown as it is.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : mangled);
}

} // namespace

QString FailureLine(const std::exception* failure)
{
    if (!failure)
        return QStringLiteral("unknown: a failure of unknown kind (0)");
    int number = 0;
    // Classes derived from std::system_error give their code too; other exceptions keep 0.
    if (const auto* system = dynamic_cast<const std::system_error*>(failure))
        number = system->code().value();
    // typeid looks through the reference to the thrown type, so the line names the derived class
    // and not std::exception.
    return QStringLiteral("%1: %2 (%3)")
        .arg(Demangled(typeid(*failure).name()), QString::fromUtf8(failure->what()))
        .arg(number);
}

QStringList CurrentStack()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    // The strings lie in the same block as the pointer array: one free releases all, and each must
    // be copied before that.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    QStringList stack;
    if (!symbols)
        return stack;
    // Frame 0 is this function itself. With 64 frames at most, a deeper stack loses its outermost
    // callers.
    for (int i = 1; i < count; ++i)
        stack << QString::fromLocal8Bit(symbols.get()[i]);
    return stack;
}

QString Entry(
    const QDateTime& now, const QString& failureLine, const QString& lastStep, const QStringList& stack)
{
    QStringList lines;
    lines << QStringLiteral("Pelloquin build %1   %2").arg(Build::Number).arg(Net::LogStamp(now));
    lines << failureLine;
    if (!lastStep.isEmpty())
        lines << QStringLiteral("Last step: ") + lastStep;
    for (const QString& entry : stack)
        lines << QStringLiteral("   ") + entry;
    return lines.join(kLineEnd);
}

bool Append(const QString& file, const QString& entry, QString* failure)
{
    // Taken as the program's notes are: a link at the name is replaced, never written through.
    return LocalDB::MakeRoomForOwnFile(file, kLogMost, failure)
        && LocalDB::AppendToOwnFile(file, (entry + kLineEnd + kLineEnd).toUtf8(), failure);
}

QString Message(const QString& file, const QString& entry, const QString& failure)
{
    const QString where = QDir::toNativeSeparators(file);
    // Both values go in with one arg call, so a "%2" inside the path is not taken for a place to
    // fill.
    const QString head = failure.isEmpty()
        ? QStringLiteral("Something went wrong. The details were saved in %1:").arg(where)
        : QStringLiteral("Something went wrong. The details could not be saved in %1 (%2):")
              .arg(where, failure);
    return head + kLineEnd + kLineEnd + entry;
}

} // namespace CrashLog
