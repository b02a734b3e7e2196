/*
 * Runs the device helper and turns its listing into the names and facts of controllers and mice.
 * Controllers starts the helper, stores the raw output and hands it to ControllerNames, which
 * takes its names from ControllerFacts. MouseNames reads "M:" lines from the same kind of text.
 * The stored output is the only state shared between calls, and a lock guards it. The parsers take
 * plain text and can be used without a helper.
 */
#include "fsuae/DeviceHelper.h"

#include "fsuae/Folders.h"
#include "fsuae/Launch.h"
#include "fsuae/TextRules.h"
#include "fsuae/Timings.h"

#include <QMutex>
#include <QProcess>

#include <algorithm>

namespace FSUAE {

namespace {

// Guards lastOutput. The getter returns a copy made under the lock, so that a listing on one
// thread can replace the text while another reads it.
QMutex outputLock;
QString lastOutput;

// The names of the lines that begin with the prefix, in their order.
QStringList NamesAfter(const QString& output, QLatin1String prefix)
{
    QStringList names;
    for (const QString& raw : Rules::SplitLines(output)) {
        const QString line = raw.trimmed();
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            names.append(line.mid(prefix.size()).trimmed());
    }
    return names;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Names that differ only in letter case sort side by side, so that they are numbered as one name.
bool SortsBefore(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

QString Numbered(const QString& name, int number)
{
    return name + QStringLiteral(" #") + QString::number(number);
}

// Takes each keyword's value from the very next word: "Buttons: 10 Hats: 1" sets buttons to 10 and
// hats to 1.
void ReadFacts(const QString& line, PadFacts& pad)
{
    const QStringList words = line.split(QLatin1Char(' '));
    // Entry k here belongs to entry k of the keywords below, so both lists must keep the same
    // order.
    qint64* const counts[] = {&pad.buttons, &pad.hats, &pad.axes, &pad.balls};
    const QLatin1String keys[] = {
        QLatin1String("Buttons:"), QLatin1String("Hats:"), QLatin1String("Axes:"), QLatin1String("Balls:")};
    // Stops one word early, so a keyword at the very end, with no value after it, changes nothing.
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        for (int k = 0; k < 4; ++k)
            if (words[i].compare(keys[k], Qt::CaseInsensitive) == 0)
                *counts[k] = Rules::LeadingWhole(words[i + 1]);
        if (words[i].compare(QLatin1String("GUID:"), Qt::CaseInsensitive) == 0)
            pad.guid = words[i + 1].toLower();
    }
}

} // namespace

ChildCommand HelperLine(const QString& program, const QStringList& arguments)
{
    ChildCommand command{program, arguments};
    ApplySdlEnv(command.environment);
    return command;
}

QStringList Controllers()
{
    const QString helper = DeviceHelper();
    if (helper.isEmpty()) {
        // Clears the earlier listing, which would otherwise still be offered as the last output.
        SetLastHelperOutput(QString());
        return {};
    }
    QProcess process;
    HelperLine(helper, {QStringLiteral("--list"), QStringLiteral("--multiple-mice")}).ApplyTo(process);
    // Error messages are thrown away, so they cannot mix with the listing that is parsed.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    // A helper that does not start leaves the last output as it was.
    if (!process.waitForStarted())
        return {};
    // Blocks the calling thread until the helper ends or the time is up. The second wait, after
    // the kill, lets the process finish before its output is read and the object goes.
    if (!process.waitForFinished(Timing().helperTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    SetLastHelperOutput(output);
    return ControllerNames(output);
}

QStringList ControllerNames(const QString& output)
{
    QStringList names;
    for (const PadFacts& pad : ControllerFacts(output))
        names.append(pad.name);
    return names;
}

QList<PadFacts> ControllerFacts(const QString& output)
{
    QList<PadFacts> pads;
    for (const QString& raw : Rules::SplitLines(output)) {
        const QString line = raw.trimmed();
        // A "J:" line opens a new pad and a facts line fills the newest one, so facts before the
        // first "J:" are ignored.
        if (line.startsWith(QLatin1String("J:"), Qt::CaseInsensitive))
            pads.append({line.mid(2).trimmed()});
        else if (!pads.isEmpty() && line.startsWith(QLatin1String("Buttons:"), Qt::CaseInsensitive))
            ReadFacts(line, pads.last());
    }
    // Must come before the numbering, which compares only neighbours. Being stable, it keeps pads
    // of the same name in the listing's order, so the one listed later gets the higher number.
    std::stable_sort(pads.begin(), pads.end(),
        [](const PadFacts& a, const PadFacts& b) { return SortsBefore(a.name, b.name); });
    // "pad", "Pad", "Pad" are sorted to "Pad", "Pad", "pad" and become "Pad", "Pad #2", "pad #3".
    // A different name sets the counter back to 1.
    int counter = 1;
    QString previous; // the plain name before its number
    for (qsizetype i = 0; i < pads.size(); ++i) {
        const QString plain = pads[i].name;
        if (i > 0 && SameName(plain, previous))
            pads[i].name = Numbered(plain, ++counter);
        else
            counter = 1;
        // The name without its number is kept; compared with "Pad #2", a third "Pad" would look
        // like a new name.
        previous = plain;
    }
    return pads;
}

QStringList MouseNames(const QString& output)
{
    const QStringList mice = NamesAfter(output, QLatin1String("M:"));
    QStringList names{QStringLiteral("mouse")};
    for (qsizetype i = 0; i < mice.size(); ++i) {
        // Mice are not sorted, so equal names may lie apart and each one counts its equals before
        // it: "A", "B", "a" become "A", "B", "a #2".
        const auto before = std::count_if(mice.begin(), mice.begin() + i,
            [&](const QString& earlier) { return SameName(earlier, mice[i]); });
        const QString name = before > 0 ? Numbered(mice[i], int(before) + 1) : mice[i];
        // Tested after the numbering: a first "Mouse" is dropped, as the entry "mouse" already
        // stands in the list, but a second one stays as "Mouse #2".
        if (!SameName(name, QStringLiteral("Mouse")))
            names.append(name);
    }
    return names;
}

QString LastHelperOutput()
{
    QMutexLocker hold(&outputLock);
    return lastOutput;
}

void SetLastHelperOutput(const QString& output)
{
    QMutexLocker hold(&outputLock);
    lastOutput = output;
}

} // namespace FSUAE
