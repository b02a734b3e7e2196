#include "fsuae/EmulatorReading.h"

#include "core/HiddenChars.h"

namespace FSUAE {

namespace {

// FS-UAE reads a line in pieces of at most 1023 bytes, each taken for a line of its own; the written
// file ends each line with CR LF.
constexpr qsizetype kMostLineBytes = 1000;

// FS-UAE's reader skips blanks; in a line without control characters, the space is the only one.
QStringView SkipSpaces(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at] == QLatin1Char(' '))
        ++at;
    return text.mid(at);
}

// Where FS-UAE's reader stops looking for the mark: at it, at a comment (a ";" after a space), or at
// the end. Without a mark, where the comment begins.
qsizetype StopOf(QStringView text, QChar mark = {})
{
    bool space = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if ((!mark.isNull() && c == mark) || (space && c == QLatin1Char(';')))
            return at;
        space = c == QLatin1Char(' ');
    }
    return text.size();
}

bool Comment(QStringView text)
{
    return text.startsWith(QLatin1Char('#')) || text.startsWith(QLatin1Char(';'));
}

} // namespace

bool ReadOtherwise(QStringView line)
{
    const QStringView text = SkipSpaces(line);
    const bool continues = text.size() < line.size() && !text.isEmpty() && !Comment(text);
    return HoldsControlChar(line) || continues || line.startsWith(QChar(0xFEFF))
        || line.toUtf8().size() > kMostLineBytes;
}

bool EmulatorSetting(QStringView line, QString& key, QString& value)
{
    const QStringView text = SkipSpaces(line);
    if (text.isEmpty() || Comment(text) || text.startsWith(QLatin1Char('[')))
        return false;
    qsizetype mark = StopOf(text, QLatin1Char('='));
    if (mark == text.size() || text[mark] != QLatin1Char('='))
        mark = StopOf(text, QLatin1Char(':'));
    if (mark == text.size() || text[mark] == QLatin1Char(';'))
        return false;
    key = text.left(mark).trimmed().toString();
    const QStringView rest = SkipSpaces(text.mid(mark + 1));
    value = rest.left(StopOf(rest)).toString();
    while (value.endsWith(QLatin1Char(' ')))
        value.chop(1);
    return true;
}

} // namespace FSUAE
