/*
 * Holds the text rules that readers and writers of configuration text share: cutting lines,
 * checking a line, splitting a setting and reading a number. The functions keep no state and
 * report odd input by their result, such as false or 0. ToCrLf builds on SplitLines, and both
 * number readers build on DigitsFrom.
 */
#include "fsuae/TextRules.h"

#include "core/HiddenChars.h"

#include <algorithm>
#include <limits>

namespace FSUAE::Rules {

namespace {

// Below this bound, value * 10 + 9 still fits in a qint64.
constexpr qint64 kLargest = std::numeric_limits<qint64>::max() / 10 - 1;

// Moves `at` past the whole run of ASCII digits, even once the value has stopped growing: twenty
// 9s give eighteen 9s.
qint64 DigitsFrom(QStringView text, qsizetype& at)
{
    qint64 value = 0;
    for (; at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); ++at) {
        if (value < kLargest)
            value = value * 10 + (text[at].unicode() - '0');
    }
    return value;
}

} // namespace

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    // Byte-order marks that other editors put in front are no part of the first line; taking all of
    // them reads a written text as it was meant, where FS-UAE takes one.
    qsizetype start = 0;
    while (start < text.size() && text[start] == QChar(0xFEFF))
        ++start;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one line end; without this step its LF would add an empty line.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // What follows the last line end is a line too, so "a" with a line end gives "a" and an empty
    // line.
    lines.append(text.mid(start));
    return lines;
}

// Stricter than SplitLines, which cuts at CR and LF alone.
bool BreaksLine(QStringView text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case 0x1c:
        case 0x1d:
        case 0x1e:
        case 0x85:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Trimming serves just to find the comment sign; the tests cover the whole line. Length counts
// UTF-8 bytes, so 600 letters of two bytes each are too long.
bool ServerLine(QStringView line)
{
    const QStringView text = line.trimmed();
    const bool comment = text.startsWith(QLatin1Char('#')) || text.startsWith(QLatin1Char(';'));
    const auto hidden
        = [comment](QChar c) { return IsControlChar(c) && !(comment && c == QLatin1Char('\t')); };
    return std::none_of(line.begin(), line.end(), hidden) && line.toUtf8().size() <= kMostServerLineBytes;
}

// A final line end survives, because SplitLines gives an empty last line for join to put it
// before.
QString ToCrLf(const QString& text)
{
    return SplitLines(text).join(kCrLf);
}

// Key and value are views into the line's text and must not outlive it; on false they are left
// untouched. "a = b=c" gives "a" and "b=c".
bool SplitSetting(QStringView line, QStringView& key, QStringView& value)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return false;
    key = line.left(equals).trimmed();
    value = line.mid(equals + 1).trimmed();
    return true;
}

// "-12.9" gives -12, and "- 5" gives 0, since no blank may follow the sign.
qint64 LeadingWhole(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+'))) {
        negative = text[at] == QLatin1Char('-');
        ++at;
    }
    const qint64 value = DigitsFrom(text, at);
    return negative ? -value : value;
}

// Takes no blank or sign in front: "12px" gives 12, " 12" gives 0.
qint64 LeadingDigits(QStringView text)
{
    qsizetype at = 0;
    return DigitsFrom(text, at);
}

bool EqualsAny(QStringView text, std::initializer_list<QLatin1String> words)
{
    for (QLatin1String word : words) {
        if (text.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace FSUAE::Rules
