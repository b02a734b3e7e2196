#include "mainwindow/lobby/LobbyText.h"

namespace LobbyText {

QString Clean(const QString& text, int limit)
{
    QString clean = text;
    if (clean.size() > limit) {
        clean.truncate(limit - 1);
        if (clean.back().isHighSurrogate())
            clean.chop(1);
        clean += QChar(0x2026);
    }
    for (QChar& c : clean) {
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return clean;
}

} // namespace LobbyText
