/*
 * Registers the DejaVu Sans file once per process, at the first call, and builds each requested
 * size from that family.
 */
#include "support/TestFont.h"

#include <QFontDatabase>

QFont PinnedTestFont(int pointSize)
{
    static const bool loaded = [] {
        return QFontDatabase::addApplicationFont(
                   QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
            >= 0;
    }();
    Q_UNUSED(loaded);
    QFont font(QStringLiteral("DejaVu Sans"), pointSize);
    // A character the font lacks is not borrowed from another installed font, whose widths could
    // differ.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
