/*
 * Chooses between dark and light scroll bars and gives a control's bars the matching palette.
 * Scrollbars() collects the bars and asks ScrollbarsDark(), which weighs the setting against the
 * theme and asks DarkScrollbarsWork() whether the style heeds a palette. The palette is set once
 * per call, so Scrollbars() has to run again after the setting or the theme changes. TextBar() and
 * TextBarVisible() deal with the vertical bar's visibility alone.
 */
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"

#include "core/Prefs.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>

namespace Theme {

namespace {

QPalette DarkBarPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    p.setColor(QPalette::WindowText, QColor(0xDD, 0xDD, 0xDD));
    p.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
    p.setColor(QPalette::ButtonText, QColor(0xDD, 0xDD, 0xDD));
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::Dark, QColor(0x1A, 0x1A, 0x1A));
    p.setColor(QPalette::Shadow, QColor(0x00, 0x00, 0x00));
    return p;
}

// A scroll bar stands for itself and a scrolling widget gives both its bars; anything else gives
// an empty list, which Scrollbars() passes over.
QList<QScrollBar*> BarsOf(QWidget* control)
{
    if (auto* bar = qobject_cast<QScrollBar*>(control))
        return {bar};
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        return {area->verticalScrollBar(), area->horizontalScrollBar()};
    return {};
}

} // namespace

bool DarkScrollbarsWork()
{
    // -1 means not yet asked. The first answer is kept until the program ends, so the first call
    // must come after the QApplication and its style exist; otherwise "no" would stick.
    static int known = -1;
    if (known < 0) {
        known = 0;
        // Native styles of other desktops draw their own bars and ignore the palette.
        const QStyle* style
            = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
        if (style && style->name().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) != 0
            && style->name().compare(QLatin1String("macos"), Qt::CaseInsensitive) != 0)
            known = 1;
    }
    return known == 1;
}

bool ScrollbarsDark()
{
    // "dark" and "light" overrule the theme; any other value, or none, follows the brightness of
    // the theme's background. Even "dark" gives false where the style ignores the palette.
    const QString choice = Prefs::Read(QStringLiteral("scrollbars"), QString());
    if (choice.compare(QLatin1String("dark"), Qt::CaseInsensitive) == 0)
        return DarkScrollbarsWork();
    if (choice.compare(QLatin1String("light"), Qt::CaseInsensitive) == 0)
        return false;
    return IsDark() && DarkScrollbarsWork();
}

void Scrollbars(QWidget* control)
{
    const QList<QScrollBar*> bars = BarsOf(control);
    if (bars.isEmpty())
        return;
    // The light case sets the style's standard palette outright, so bars that were dark before
    // turn light again.
    const QPalette palette = ScrollbarsDark() ? DarkBarPalette() : QApplication::style()->standardPalette();
    for (QScrollBar* bar : bars)
        bar->setPalette(palette);
}

void TextBar(QAbstractScrollArea* area, bool show, bool vanish)
{
    if (!area)
        return;
    Qt::ScrollBarPolicy policy = Qt::ScrollBarAlwaysOff;
    // `vanish` matters only with `show`: the bar then appears just while the text overflows.
    if (show)
        policy = vanish ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    area->setVerticalScrollBarPolicy(policy);
}

bool TextBarVisible(const QAbstractScrollArea* area)
{
    // Asks relative to the area, so the answer also holds while the window itself is hidden.
    return area && area->verticalScrollBar()->isVisibleTo(area);
}

} // namespace Theme
