/*
 * Turns the text of settings into numbers, memory sizes, table places and word matches. Number
 * parsing goes through one scanner over UTF-8 bytes, and the memory size reader applies a unit to
 * what that scanner returns. The functions share no state, and text that does not fit gives an
 * ordinary result such as 0, false or -1 instead of an error.
 */
#include "fsuae/EmulatorNumbers.h"

#include "fsuae/TextRules.h"

#include <limits>

namespace FSUAE {

namespace {

bool CSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int DigitOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

} // namespace

CNumber ReadC(const QByteArray& text, int base)
{
    qsizetype at = 0;
    while (at < text.size() && CSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // A hex digit must follow the mark: "0x1F" is hex, while "0xz" is read as the 0 alone and ends
    // at the x.
    const bool hexMark = at + 2 < text.size() && text[at] == '0'
        && (text[at + 1] == 'x' || text[at + 1] == 'X') && DigitOf(text[at + 2]) < 16;
    if ((base == 0 || base == 16) && hexMark) {
        at += 2;
        base = 16;
    } else if (base == 0) {
        // The leading 0 is not skipped, so a plain "0" still has a digit and counts as whole.
        base = at < text.size() && text[at] == '0' ? 8 : 10;
    }
    const qsizetype first = at;
    qint64 value = 0;
    for (; at < text.size() && DigitOf(text[at]) < base; ++at) {
        const int digit = DigitOf(text[at]);
        // The test comes before the multiplication, which could overflow otherwise. Once at the
        // maximum, the value stays there for further digits.
        value = value > (std::numeric_limits<qint64>::max() - digit) / base
            ? std::numeric_limits<qint64>::max()
            : value * base + digit;
    }
    if (at == first)
        return {};
    return {negative ? -value : value, at == text.size()};
}

qint32 MemoryKb(const QString& value, bool small)
{
    const QByteArray text = value.toUtf8();
    const char unit = text.isEmpty() ? '\0' : text.back();
    const bool given = unit == 'K' || unit == 'k' || unit == 'M' || unit == 'm';
    const quint32 factor = unit == 'M' || unit == 'm' ? 1024 : 1;
    // Number and unit are read apart: "2M" gives the number 2 and the factor 1024, so 2048. The
    // cast keeps the low 32 bits.
    const qint32 number = qint32(ReadC(text, 0).value);
    if (!given && small && number >= 32)
        return number;
    // With `small` false, "8" becomes 8192 and "1024" stays as it is. The unsigned product wraps,
    // where a signed one could overflow, which is undefined.
    if (!given && !small && number < 1024)
        return qint32(quint32(number) * 1024);
    return qint32(quint32(number) * factor);
}

bool UaeYes(const QString& value)
{
    return Rules::EqualsAny(value,
        {QLatin1String("yes"), QLatin1String("y"), QLatin1String("true"), QLatin1String("t"),
            QLatin1String("1")});
}

int UaeTable(const QString& value, std::initializer_list<QLatin1String> table)
{
    // The table is searched first, so a table with its own "yes" or "no" gives that word's place.
    int index = 0;
    for (QLatin1String word : table) {
        if (value.compare(word, Qt::CaseInsensitive) == 0)
            return index;
        ++index;
    }
    if (Rules::EqualsAny(value, {QLatin1String("yes"), QLatin1String("true")}))
        return 1;
    if (Rules::EqualsAny(value, {QLatin1String("no"), QLatin1String("false")}))
        return 0;
    return -1;
}

bool UaeDriveOption(const QString& name)
{
    return Rules::EqualsAny(name,
               {QLatin1String("filesystem"), QLatin1String("filesystem2"), QLatin1String("hardfile"),
                   QLatin1String("hardfile2")})
        || (name.startsWith(QLatin1String("uaehf")) && name.size() > 5);
}

bool SameWord(const QString& value, QLatin1String word)
{
    // Both sides are filtered, so "A-500 +" matches "a500+", and two texts with nothing left are
    // equal too.
    const auto plain = [](const QString& text) {
        QString kept;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '+')
                kept += c;
        }
        return kept;
    };
    return plain(value).compare(plain(word), Qt::CaseInsensitive) == 0;
}

} // namespace FSUAE
