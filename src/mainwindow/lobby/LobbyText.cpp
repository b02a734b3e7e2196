/*
 * Cuts the text first and cleans it after: at limit 5, "abcdefg" becomes "abcd…", or one shorter
 * where the cut would split a surrogate pair.
 */
#include "mainwindow/lobby/LobbyText.h"

#include "core/HiddenChars.h"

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
    return ReplaceHiddenChars(clean, QLatin1Char(' '));
}

} // namespace LobbyText
