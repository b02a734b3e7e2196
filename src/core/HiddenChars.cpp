#include "core/HiddenChars.h"

QString ReplaceHiddenChars(QString text, QChar with)
{
    for (QChar& c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            c = with;
    }
    return text;
}

QString PlainLine(const QString& text, int limit)
{
    QString line = ReplaceHiddenChars(text, QLatin1Char(' '));
    if (line.size() > limit)
        line.truncate(line.at(limit - 1).isHighSurrogate() ? limit - 1 : limit);
    return line;
}
