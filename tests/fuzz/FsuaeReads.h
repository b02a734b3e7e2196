#pragma once

// The settings the distribution's FS-UAE takes from a configuration file, read as it reads them. Its
// INI reader takes the file in pieces of at most 1023 bytes (through a LF), each piece a C string, so
// that a NUL ends it; blanks are the C locale's; "#" and ";" begin comment lines and a ";" after a
// blank ends a value; a line that begins with a blank gives the setting before it a new value; a key
// ends at the first "=" (else the first ":"); a "[name]" line begins a section, and the keys of a
// "[theme]" section get "theme_" in front. It reads the "uae_" options a second time on its own: each
// LF line's text before its first "=" with every space left out is the key, the rest of the line with
// spaces in front and blanks at the end left out the value, each read up to a NUL and at most 1023
// bytes; the key must begin with "uae_" in lower case.

#include <QByteArray>
#include <QList>

namespace Fuzz {

struct FsuaeSetting {
    QByteArray key;
    QByteArray value;
    QByteArray section; // the INI reader's; empty for a UAE option
};

namespace FsuaeReading {

inline bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline QByteArray Trimmed(const QByteArray& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && Blank(text[from]))
        ++from;
    while (to > from && Blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

inline QByteArray CString(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

// Where the reader stops looking for the mark: at it, at a ";" after a blank, or at the end. The text
// is a C string, so a NUL mark finds the comment alone.
inline qsizetype StopOf(const QByteArray& text, char mark)
{
    bool blank = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if ((mark != '\0' && text[at] == mark) || (blank && text[at] == ';'))
            return at;
        blank = Blank(text[at]);
    }
    return text.size();
}

inline QList<FsuaeSetting> IniSettings(const QByteArray& file)
{
    constexpr qsizetype kPiece = 1023;
    constexpr qsizetype kMostName = 49;
    QList<FsuaeSetting> settings;
    QByteArray previous;
    QByteArray section;
    const auto add = [&](const QByteArray& name, const QByteArray& value) {
        const QByteArray key = (section == "theme" ? "theme_" : "") + name;
        settings.append({key.toLower().replace('-', '_'), value, section});
    };
    for (qsizetype at = 0; at < file.size();) {
        qsizetype end = at;
        while (end < file.size() && end - at < kPiece) {
            if (file[end++] == '\n')
                break;
        }
        QByteArray piece = CString(file.mid(at, end - at));
        const bool marked = at == 0 && piece.startsWith("\xEF\xBB\xBF");
        if (marked)
            piece.remove(0, 3);
        at = end;
        const bool indented = marked || (!piece.isEmpty() && Blank(piece[0]));
        const QByteArray line = Trimmed(piece);
        if (line.isEmpty() || line[0] == '#' || line[0] == ';')
            continue;
        if (indented && !previous.isEmpty()) {
            add(previous, line);
            continue;
        }
        if (line[0] == '[') {
            const qsizetype close = 1 + StopOf(line.mid(1), ']');
            if (close < line.size() && line[close] == ']') {
                section = line.mid(1, close - 1).left(kMostName);
                previous.clear();
            }
            continue;
        }
        qsizetype mark = StopOf(line, '=');
        if (mark == line.size() || line[mark] != '=')
            mark = StopOf(line, ':');
        if (mark == line.size() || line[mark] == ';')
            continue;
        const QByteArray key = Trimmed(line.left(mark));
        const QByteArray rest = Trimmed(line.mid(mark + 1));
        add(key, Trimmed(rest.left(StopOf(rest, '\0'))));
        previous = key.left(kMostName);
    }
    return settings;
}

inline QList<FsuaeSetting> UaeOptions(const QByteArray& file)
{
    constexpr qsizetype kMost = 1023;
    QList<FsuaeSetting> options;
    for (const QByteArray& line : file.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = CString(QByteArray(line.left(equals)).replace(' ', "")).left(kMost);
        const QByteArray rest = line.mid(equals + 1);
        qsizetype from = 0;
        while (from < rest.size() && rest[from] == ' ')
            ++from;
        QByteArray value = CString(rest.mid(from, kMost));
        while (!value.isEmpty() && Blank(value.back()))
            value.chop(1);
        if (key.startsWith("uae_"))
            options.append({key, value, {}});
    }
    return options;
}

} // namespace FsuaeReading

} // namespace Fuzz
