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
