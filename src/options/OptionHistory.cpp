/*
 * Keeps the changes made to the options as one text setting, oldest first, and a second setting
 * that counts how many of the newest are undone. Remember adds a change, Next tells which value an
 * undo or redo would set, and Stepped moves the count once the caller has applied it. Nothing is
 * cached, so each call reads the settings again.
 */
#include "options/OptionHistory.h"

#include "core/Clock.h"
#include "core/Prefs.h"

namespace Options {

namespace {

const QString kHistoryKey = QStringLiteral("opt_history");
const QString kUndoPosKey = QStringLiteral("opt_undo_pos");
const QChar kEntrySep(1);
const QChar kFieldSep(2);

bool WriteEntries(QStringList entries)
{
    // Dropping the oldest leaves the undone position valid, because it counts from the newest end.
    while (entries.size() > OptionHistory::kMaxEntries)
        entries.removeFirst();
    return Prefs::Write(kHistoryKey, entries.join(kEntrySep));
}

bool WriteUndonePosition(int position)
{
    return Prefs::Write(kUndoPosKey, QString::number(position));
}

// A separator inside a value would shift the fields that are later read by their index.
QString WithoutSeparators(QString value)
{
    value.remove(kEntrySep);
    value.remove(kFieldSep);
    return value;
}

bool SameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

const QString OptionHistory::kResetText = QStringLiteral("All options reset to defaults");

OptionHistory::OptionHistory(Clock clockGiven)
    : clock(std::move(clockGiven))
{
}

double OptionHistory::Now() const
{
    return clock ? clock() : Net::UnixNow();
}

QString OptionHistory::HourMinute(double unixSeconds) const
{
    return Net::AtSeconds(unixSeconds).toString(QStringLiteral("HH:mm"));
}

QStringList OptionHistory::ReadEntries()
{
    const QString text = Prefs::Read(kHistoryKey, QString());
    if (text.isEmpty())
        return {};
    return text.split(kEntrySep);
}

int OptionHistory::UndonePosition()
{
    bool ok = false;
    const int position = Prefs::Read(kUndoPosKey, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok && position > 0 ? position : 0;
}

bool OptionHistory::Remember(Change change)
{
    if (SameText(change.oldValue, change.newValue))
        return true;
    QStringList entries = ReadEntries();
    const int undone = UndonePosition();
    // A new change ends the redo: the undone entries are removed and the position goes back to 0.
    for (int i = 0; i < undone && !entries.isEmpty(); ++i)
        entries.removeLast();
    const bool saved = WriteUndonePosition(0);

    const double now = Now();
    if (!entries.isEmpty()) {
        const QStringList last = entries.last().split(kFieldSep);
        // A quick second change of the same option replaces the last entry and takes over its old
        // value: 1 to 2 and then 2 to 3 becomes 1 to 3. The time is renewed with each merge, so a
        // long run of quick changes stays one entry. A reset entry has two fields and is never
        // merged.
        if (last.size() >= 5 && SameText(last[1], change.key) && now - last[4].toDouble() < kMergeSeconds) {
            change.oldShown = last[2];
            if (last.size() >= 7)
                change.oldValue = last[5];
            entries.removeLast();
        }
    }
    // After a merge the option may be back where it began; the entry then disappears altogether.
    if (SameText(change.oldShown, change.newShown))
        return WriteEntries(entries) && saved;
    // Masked after the comparison above, since two masked texts would be equal and the change
    // would be lost.
    if (SameText(change.key, QStringLiteral("password"))) {
        change.oldShown = QStringLiteral("***");
        change.newShown = QStringLiteral("***");
    }
    const QString line
        = change.caption + QStringLiteral(": ") + change.oldShown + QStringLiteral(" -> ") + change.newShown;
    // Readers go by index: 0 time of day, 1 key, 2 old text, 3 line shown, 4 seconds, 5 old value,
    // 6 new value.
    entries.append(QStringList{HourMinute(now), change.key, change.oldShown, line,
        QString::number(now, 'f', 3), WithoutSeparators(change.oldValue), WithoutSeparators(change.newValue)}
                       .join(kFieldSep));
    return WriteEntries(entries) && saved;
}

std::optional<OptionHistory::Step> OptionHistory::Next(bool undo) const
{
    const QStringList entries = ReadEntries();
    // With 5 entries and 2 undone, undo takes index 5 - 1 - 2 = 2 and redo index 3. With none
    // undone, redo gives 5, which is out of range.
    const qsizetype index = entries.size() - 1 - UndonePosition() + (undo ? 0 : 1);
    if (index < 0 || index >= entries.size())
        return std::nullopt;
    const QStringList fields = entries[index].split(kFieldSep);
    // A reset entry has no values to return to, so undo stops at it.
    if (fields.size() < 7)
        return std::nullopt;
    return Step{fields[1], undo ? fields[5] : fields[6], fields[3]};
}

bool OptionHistory::Stepped(bool undo)
{
    // Checks no bounds, so it belongs after a Next in the same direction that returned a step.
    return WriteUndonePosition(UndonePosition() + (undo ? 1 : -1));
}

QStringList OptionHistory::Lines() const
{
    const QStringList entries = ReadEntries();
    const qsizetype last = entries.size() - 1;
    const qsizetype undone = UndonePosition();
    QStringList lines;
    for (qsizetype j = last; j >= 0; --j) {
        const QStringList fields = entries[j].split(kFieldSep);
        if (fields.size() >= 4) {
            // With 5 entries (last is 4) and 2 undone, indexes 3 and 4 are marked.
            const QString mark = j > last - undone ? QStringLiteral("(undone) ") : QString();
            lines.append(fields[0] + QStringLiteral("  ") + mark + fields[3]);
        } else if (fields.size() == 2) {
            lines.append(fields[0] + QStringLiteral("  ") + fields[1]);
        }
    }
    return lines;
}

bool OptionHistory::CanUndo() const
{
    return Next(true).has_value();
}

bool OptionHistory::CanRedo() const
{
    return UndonePosition() > 0;
}

bool OptionHistory::Forget(const QString& key)
{
    const QStringList entries = ReadEntries();
    QStringList kept;
    for (const QString& entry : entries) {
        const QStringList fields = entry.split(kFieldSep);
        if (fields.size() < 2 || !SameText(fields[1], key))
            kept.append(entry);
    }
    return kept.size() == entries.size() || WriteEntries(kept);
}

bool OptionHistory::AddReset()
{
    QStringList entries = ReadEntries();
    // Written with two fields only, the form that Lines shows without a mark.
    entries.append(HourMinute(Now()) + kFieldSep + kResetText);
    return WriteEntries(entries);
}

} // namespace Options
