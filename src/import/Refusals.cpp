#include "import/Refusals.h"

namespace Import {

QString Shown(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QChar(0xFFFD);
    }
    return shown;
}

} // namespace Import
