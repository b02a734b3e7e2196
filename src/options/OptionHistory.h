#pragma once

// The list of the user's recent option changes, kept in the settings (`opt_history`, entries joined
// by the character of code 1, fields by code 2, oldest first, at most 30) with how many of the newest
// are undone (`opt_undo_pos`). Nothing is held in memory: every call reads the settings afresh.
// A change entry has seven fields: "HH:mm", key, old shown value, line, Unix seconds, old value, new
// value; a reset entry has two: "HH:mm" and its text. User-interface thread only.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Options {

class OptionHistory {
public:
    static constexpr int kMaxEntries = 30;
    // Changes of one key closer together than this many seconds make one entry.
    static constexpr double kMergeSeconds = 20.0;
    static const QString kResetText;

    // The clock gives Unix seconds; the local "HH:mm" of an entry is worked out from it.
    using Clock = std::function<double()>;
    explicit OptionHistory(Clock clock = {});

    struct Change {
        QString key;
        QString caption;
        QString oldValue;
        QString newValue;
        QString oldShown;
        QString newShown;
    };
    // Enters a change: drops the undone entries, continues the newest entry of the same key when it
    // is less than 20 s old, and adds nothing when the shown values end up equal. A change whose
    // values are equal (letter case ignored) is not entered at all. The writers here are true when the
    // settings file was written.
    bool Remember(Change change);

    // What undo (or redo) would put back: the key, the value and the entry's line; none when there is
    // no entry to step to or it has fewer than seven fields.
    struct Step {
        QString key;
        QString value;
        QString line;
    };
    std::optional<Step> Next(bool undo) const;
    // Records that the step of Next(undo) was applied.
    bool Stepped(bool undo);

    // The lines shown, newest first: time, two blanks, "(undone) " for an undone entry, the line.
    QStringList Lines() const;
    bool CanUndo() const;
    bool CanRedo() const;

    // Removes every entry of the key, so that no value of it stays in the settings file.
    bool Forget(const QString& key);

    // Appends the entry of a reset of all options; undone entries stay.
    bool AddReset();

    static QStringList ReadEntries();
    static int UndonePosition();

private:
    double Now() const;
    QString HourMinute(double unixSeconds) const;

    Clock clock;
};

} // namespace Options
