/*
 * Lower-cases dictionary keys and parses the number a text starts with, ignoring whatever follows
 * it.
 */
#include "catalogue/CatalogText.h"

namespace CatalogText {

QString LowerKey(const QString& key)
{
    for (const QChar c : key) {
        // Any character beyond ASCII goes to toLower, which knows its case rules; other keys are
        // returned sharing their data.
        if (c.unicode() >= 0x80 || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return key.toLower();
    }
    return key;
}

double LeadingNumber(QStringView text)
{
    text = text.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('+') || text[end] == QLatin1Char('-')))
        ++end;
    const qsizetype digitsFrom = end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 0x80)
        ++end;
    qsizetype digits = end - digitsFrom;
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        qsizetype fraction = end + 1;
        while (fraction < text.size() && text[fraction].isDigit() && text[fraction].unicode() < 0x80)
            ++fraction;
        digits += fraction - end - 1;
        // The point is taken only with a digit after it: "3.x" is cut to "3", while ".5" counts
        // one digit and gives 0.5.
        if (fraction > end + 1)
            end = fraction;
    }
    if (digits == 0)
        return 0;
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    return ok ? value : 0;
}

} // namespace CatalogText
