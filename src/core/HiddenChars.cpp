/*
 * Finds characters that could end or disguise a line of text and blanks them one for one, so the
 * length changes only where PlainLine cuts.
 */
#include "core/HiddenChars.h"

#include <algorithm>

bool IsControlChar(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
}

bool HoldsControlChar(QStringView text)
{
    return std::any_of(text.begin(), text.end(), IsControlChar);
}

QString ReplaceHiddenChars(QString text, QChar with)
{
    for (QChar& c : text) {
        if (IsControlChar(c) || c.category() == QChar::Other_Format)
            c = with;
    }
    return text;
}

QString PlainLine(const QString& text, int limit)
{
    QString line = ReplaceHiddenChars(text, QLatin1Char(' '));
    // The limit must be at least 1 here. With limit 5 and a surrogate pair at indexes 4 and 5,
    // four characters stay.
    if (line.size() > limit)
        line.truncate(line.at(limit - 1).isHighSurrogate() ? limit - 1 : limit);
    return line;
}
