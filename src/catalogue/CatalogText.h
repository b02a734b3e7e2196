#pragma once

// Small text helpers the catalogue's operations share.

#include <QString>

namespace CatalogText {

// The key as the catalogue's dictionaries hold it: lower-cased; no copy is made when it is lower already.
QString LowerKey(const QString& key);

// Reads the number at the start of a text (after white space), as a leading-number parse does: an
// optional sign, digits and a fraction; 0 when the text does not begin with a number.
double LeadingNumber(QStringView text);

// Case-insensitive equality of a text and a fixed word.
inline bool Is(const QString& text, const char* word)
{
    return text.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
}

} // namespace CatalogText
