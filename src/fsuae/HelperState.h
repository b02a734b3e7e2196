#pragma once

// The state stream of FS-UAE's device helper for one controller: text lines, "#" comments, and
// records of a "buttons", a "hats" and an "axes" line, the axes line ending the record.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace FSUAE {

struct StateLine {
    enum Kind { Ignored, Comment, Buttons, Hats, Axes };
    Kind kind = Ignored;
    QList<qint64> values;
    bool noDevice = false; // a comment saying that no controller has the name
};

// One trimmed line. Words are split at single blanks; the first word that is a keyword (any letter
// case) counts and words before it are skipped; its values are the non-empty words after it, each
// its leading whole number (0 when it has none). Lines of fewer than two words are ignored.
StateLine ReadStateLine(const QString& line);

// Cuts a child's output into whole lines, trimmed; text after the last line feed waits for more. A
// line longer than kMaxLine is dropped, up to its line feed, so that a helper that never ends its
// line cannot fill the memory.
class LineCutter {
public:
    static constexpr qsizetype kMaxLine = 64 * 1024;

    QStringList Add(const QByteArray& data);
    void Clear();

private:
    QByteArray pending;
    bool dropping = false;
};

} // namespace FSUAE
