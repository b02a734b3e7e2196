/*
 * Encodes a configuration text as UTF-8 and runs two independent readers over the same bytes,
 * because the length limits and cuts count bytes, not characters. Both hand what they find to a
 * collector that keeps one entry per section and name, in the order of first appearance, with the
 * last value set. A shared map turns byte ranges into line numbers, so an entry can be traced to
 * the lines that set it. Lookup keys are filled in after each reader has finished.
 */
#include "fsuae/EmulatorReading.h"

#include <QByteArray>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace FSUAE {

namespace {

constexpr qsizetype kPieceBytes = 1023;
constexpr qsizetype kMostNameBytes = 49;
constexpr qsizetype kMostOptionBytes = 1023;

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The bytes as text, a byte-order mark at their start kept as the character it is.
QString Decoded(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

QByteArray CString(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

QByteArray RightStripped(QByteArray text)
{
    while (!text.isEmpty() && Blank(text.back()))
        text.chop(1);
    return text;
}

QByteArray LeftStripped(const QByteArray& text)
{
    qsizetype at = 0;
    while (at < text.size() && Blank(text[at]))
        ++at;
    return text.mid(at);
}

// Where the INI reader stops looking for the mark: at it, at a ";" after a blank, or at the end. A NUL
// mark finds the comment alone.
qsizetype StopOf(const QByteArray& text, char mark)
{
    bool blank = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // No blank is assumed before the first byte, so a ";" there is ordinary text: "a ;b" stops
        // at 2, ";b" runs to its end.
        if ((mark != '\0' && text[at] == mark) || (blank && text[at] == ';'))
            return at;
        blank = Blank(text[at]);
    }
    return text.size();
}

// Which of the text's lines, as this program cuts them (at CR LF, CR or LF), a byte stands in.
class LineMap {
public:
    explicit LineMap(const QByteArray& bytes)
    {
        starts.append(0);
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            // Stepping onto the LF makes CR LF one line end: "a\r\nb" has starts 0 and 3. The
            // starts are added in ascending order, which the binary search in LineOf needs.
            if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
                ++at;
            if (bytes[at] == '\r' || bytes[at] == '\n')
                starts.append(at + 1);
        }
    }
    // The lines the bytes from `from` up to `to` (not included) stand in.
    QList<qsizetype> Lines(qsizetype from, qsizetype to) const
    {
        // An empty range still gives the line of `from`. One range can cover several lines, since
        // a lone CR ends a line here but not in the readers, which look for LF.
        QList<qsizetype> lines;
        for (qsizetype line = LineOf(from); line <= LineOf(std::max(from, to - 1)); ++line)
            lines.append(line);
        return lines;
    }

private:
    qsizetype LineOf(qsizetype at) const
    {
        return std::upper_bound(starts.cbegin(), starts.cend(), at) - starts.cbegin() - 1;
    }
    QList<qsizetype> starts;
};

class Settings {
public:
    void Set(const QByteArray& section, const QByteArray& name, const QByteArray& value,
        const QList<qsizetype>& lines)
    {
        // The raw bytes identify an entry, so names that differ only in invalid UTF-8 stay apart
        // even if they decode to the same text.
        const auto id = std::make_pair(section, name);
        auto found = index.constFind(id);
        if (found == index.cend()) {
            // The index holds a position in the list, which stays valid when the list grows and
            // moves its items.
            found = index.insert(id, list.size());
            list.append({Decoded(section), Decoded(name), {}, {}, {}});
        }
        EmulatorSetting& setting = list[*found];
        setting.value = Decoded(value);
        // Lines add up over the calls, so a setting given twice keeps the lines of the value it
        // lost as well.
        for (const qsizetype line : lines) {
            if (!setting.lines.contains(line))
                setting.lines.append(line);
        }
    }
    QList<EmulatorSetting> list;

private:
    QHash<std::pair<QByteArray, QByteArray>, qsizetype> index;
};

QList<EmulatorSetting> IniSettings(const QByteArray& bytes, const LineMap& map)
{
    Settings settings;
    QByteArray section;
    QByteArray previous;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype from = at;
        // A longer line goes on in the next piece, which is then judged by its own first byte: if
        // that is a blank, the rest can become a new value of the setting before it.
        while (at < bytes.size() && at - from < kPieceBytes) {
            if (bytes[at++] == '\n')
                break;
        }
        // `at` is already past the whole piece, so text between a NUL and the end of the piece is
        // dropped.
        QByteArray piece = CString(bytes.mid(from, at - from));
        // The reader takes a line for more of the setting before it when anything stood in front of its
        // text, the mark too.
        const bool marked = from == 0 && piece.startsWith("\xEF\xBB\xBF");
        if (marked)
            piece.remove(0, 3);
        const bool indented = marked || (!piece.isEmpty() && Blank(piece[0]));
        const QByteArray line = LeftStripped(RightStripped(piece));
        if (line.isEmpty() || line[0] == '#' || line[0] == ';')
            continue;
        if (!previous.isEmpty() && indented) {
            // The whole stripped line becomes the value, with any "=" or ";" comment in it. As
            // `previous` is cut to 49 bytes, a longer name gets a second entry here, under the cut
            // name.
            settings.Set(section, previous, line, map.Lines(from, at));
            continue;
        }
        if (line[0] == '[') {
            // The search starts behind the "[", hence the 1 added back. It may have stopped at a
            // comment, so the "]" is checked: "[a ;b]" changes nothing.
            const qsizetype close = 1 + StopOf(line.mid(1), ']');
            if (close < line.size() && line[close] == ']') {
                section = line.mid(1, close - 1).left(kMostNameBytes);
                // Without this, an indented line below the header would set the last name of the
                // old section in the new one.
                previous.clear();
            }
            continue;
        }
        // "=" goes before ":" wherever they stand, so "a:b=c" has the name "a:b". A comment ends
        // both searches, so "a ;b=c" sets nothing.
        qsizetype mark = StopOf(line, '=');
        if (mark == line.size() || line[mark] != '=')
            mark = StopOf(line, ':');
        if (mark == line.size() || line[mark] == ';')
            continue;
        const QByteArray name = RightStripped(line.left(mark));
        const QByteArray rest = LeftStripped(line.mid(mark + 1));
        // The blanks in front are gone before the comment is looked for, so "a = ;b" has the value
        // ";b", while "a = x ;b" has "x".
        settings.Set(section, name, RightStripped(rest.left(StopOf(rest, '\0'))), map.Lines(from, at));
        previous = name.left(kMostNameBytes);
    }
    for (EmulatorSetting& setting : settings.list) {
        QString key = setting.section == QLatin1String("theme") ? QStringLiteral("theme_") : QString();
        key += setting.name;
        // Changes ASCII letters alone, whatever the locale: "Big-Font" under "[theme]" gets the
        // key "theme_big_font".
        for (QChar& c : key) {
            if (c == QLatin1Char('-'))
                c = QLatin1Char('_');
            else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + ('a' - 'A'));
        }
        setting.key = key;
    }
    return settings.list;
}

QList<EmulatorSetting> UaeOptions(const QByteArray& bytes, const LineMap& map)
{
    Settings options;
    QByteArray key;
    QByteArray value;
    bool inValue = false;
    bool valueBegun = false;
    qsizetype from = 0;
    // The reader ends the last line as if a LF followed it.
    for (qsizetype at = 0; at <= bytes.size(); ++at) {
        const char c = at < bytes.size() ? bytes[at] : '\n';
        if (c == '\n') {
            // The prefix is tested after the cut at a NUL and the removal of spaces, so "uae _x =
            // 1" sets "uae_x". A line without "=" sets nothing.
            const QByteArray name = CString(key);
            if (inValue && name.startsWith("uae_"))
                options.Set({}, name, RightStripped(CString(value)), map.Lines(from, at + 1));
            key.clear();
            value.clear();
            inValue = valueBegun = false;
            from = at + 1;
        } else if (!inValue) {
            if (c == '=')
                inValue = true;
            else if (c != ' ' && key.size() < kMostOptionBytes)
                key += c;
        } else {
            // Spaces are skipped until the value begins; a tab begins it and stays. Further "="
            // signs belong to the value.
            valueBegun = valueBegun || c != ' ';
            if (valueBegun && value.size() < kMostOptionBytes)
                value += c;
        }
    }
    for (EmulatorSetting& option : options.list)
        option.key = option.name;
    return options.list;
}

} // namespace

EmulatorReading ReadAsEmulator(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const LineMap map(bytes);
    return {IniSettings(bytes, map), UaeOptions(bytes, map)};
}

QString BeforeComment(const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    const qsizetype stop = StopOf(bytes, '\0');
    // Without a comment the value comes back untouched, outer blanks included; "a ; b" gives "a",
    // and "a;b" stays whole.
    return stop == bytes.size() ? value : QString::fromUtf8(bytes.left(stop)).trimmed();
}

} // namespace FSUAE
