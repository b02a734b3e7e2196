/*
 * Measures the part in parentheses first and gives the words in front of it the width that is
 * left, falling back to a plain cut at the end.
 */
#include "appearance/TailElide.h"

#include <algorithm>

namespace TailElide {

QString Elided(const QFontMetrics& metrics, const QString& text, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    // An opening parenthesis at position 0 leaves no words in front to cut.
    if (open > 0 && text.endsWith(QLatin1Char(')'))) {
        const QString head = text.left(open).trimmed();
        const QString tail = QLatin1Char(' ') + text.mid(open);
        const int room = width - metrics.horizontalAdvance(tail);
        const QString cut = room > 0 ? metrics.elidedText(head, Qt::ElideRight, room) : QString();
        // Blanks between the two parts are reduced to one, which can make a text fit that was too
        // wide as written.
        if (!head.isEmpty() && cut == head)
            return head + tail;
        // The ellipsis right after the last letter kept, and at least one letter.
        const QString kept = cut.endsWith(QChar(0x2026)) ? cut.chopped(1).trimmed() : QString();
        if (!kept.isEmpty())
            return kept + QChar(0x2026) + tail;
    }
    return metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
}

} // namespace TailElide
