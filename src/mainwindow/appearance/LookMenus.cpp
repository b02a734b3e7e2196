// The Appearance menu entries of the look: each item carries its tag, and one handler per submenu acts
// on the tag; the check marks are set again after every change.

#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"
#include "mainwindow/appearance/MainLook.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

// The connection holds its own copies of handler and tag, and ends when the owner is destroyed.
QAction* LookItem(QMenu* menu, const QString& caption, const QString& tag, QObject* owner,
    const std::function<void(const QString&)>& handler)
{
    // A separator carries no tag, so the loops that set the marks read an empty string from it.
    if (caption == QLatin1String("-"))
        return menu->addSeparator();
    QAction* item = menu->addAction(caption);
    item->setData(tag);
    item->setCheckable(true);
    // Qt sends triggered for a user's choice and not for setChecked, so setting the marks cannot
    // call the handlers again.
    QObject::connect(item, &QAction::triggered, owner, [handler, tag] { handler(tag); });
    return item;
}

// An entry is caption, bar, tag: "Tile (repeat)|tile" gives the tag tile. Everything after the
// first bar belongs to the tag, and "-|" becomes a separator.
QMenu* LookTable(QMenu* parent, const QString& title, const QStringList& entries, QObject* owner,
    const std::function<void(const QString&)>& handler)
{
    QMenu* menu = parent->addMenu(title);
    for (const QString& entry : entries)
        LookItem(
            menu, entry.section(QLatin1Char('|'), 0, 0), entry.section(QLatin1Char('|'), 1), owner, handler);
    return menu;
}

} // namespace

// Each submenu is filled before its marks are set, because the marking functions walk the items
// that exist at that moment.
void MainLook::AddMenus(QMenu* appearance)
{
    themesMenu = appearance->addMenu(QStringLiteral("Theme"));
    // A "-" among the ids goes through as the caption itself, since it stands for a separator and
    // not for a theme.
    for (const QString& id : Theme::IDs())
        LookItem(themesMenu, id == QLatin1String("-") ? id : Theme::Label(id), id, this,
            [this](const QString& tag) { OnThemeMenu(tag); });
    MarkThemesMenu();

    QStringList fontEntries{QStringLiteral("Bold text|bold"), QStringLiteral("-|"),
        QStringLiteral("System font|system"), QStringLiteral("-|")};
    for (const QString& name : Theme::FontChoices())
        fontEntries.append(name + QLatin1Char('|') + name);
    fontMenu = LookTable(appearance, QStringLiteral("Font"), fontEntries, this,
        [this](const QString& tag) { OnFontMenu(tag); });
    QStringList sizeEntries{QStringLiteral("Normal (each part's own size)|0"), QStringLiteral("-|")};
    // Gives nine entries from 8 to 16; arg replaces both %1, so 8 becomes "8 pt|8". MarkFontMenus
    // later rewrites these captions, but not that of tag 0.
    for (int size = 8; size <= 16; ++size)
        sizeEntries.append(QStringLiteral("%1 pt|%1").arg(size));
    sizeMenu = LookTable(appearance, QStringLiteral("Text size"), sizeEntries, this,
        [this](const QString& tag) { OnSizeMenu(tag); });
    // The screen the window stands on may have changed since the last mark.
    connect(sizeMenu, &QMenu::aboutToShow, this, &MainLook::MarkFontMenus);
    // Comes after both menus are made: without sizeMenu the function would stop after the fonts.
    MarkFontMenus();

    bgMenu = LookTable(appearance, QStringLiteral("Background picture"),
        {QStringLiteral("Choose a picture...|choose"), QStringLiteral("-|"),
            QStringLiteral("Shrink to fit (centred)|fit"), QStringLiteral("Tile (repeat)|tile"),
            QStringLiteral("Stretch to the window|stretch"), QStringLiteral("-|"),
            QStringLiteral("Fill around with color at pos 0,0|corner"), QStringLiteral("-|"),
            QStringLiteral("Lists and thumbnails: solid|see:0"),
            QStringLiteral("Lists and thumbnails: a little see-through|see:1"),
            QStringLiteral("Lists and thumbnails: half see-through|see:2"),
            QStringLiteral("Lists and thumbnails: very see-through|see:3"), QStringLiteral("-|"),
            QStringLiteral("No picture|none")},
        this, [this](const QString& tag) { OnBgMenu(tag); });
    // Choosing a picture is an action and not a state, so it takes no check mark. It is found by
    // its place and has to stay the first entry.
    bgMenu->actions().first()->setCheckable(false);
    MarkBgMenu();

    // A single item directly in the Appearance menu. Its mark is the opposite of Theme::Squared(),
    // and OnRoundMenu sets it again after a click.
    roundItem = LookItem(appearance, QStringLiteral("Rounded main buttons"), QStringLiteral("round"), this,
        [this](const QString&) { OnRoundMenu(); });
    roundItem->setChecked(!Theme::Squared());

    // The part before the colon names the setting after thumb_, the rest is the value saved. A new
    // kind also needs a branch in ThumbPref, or its current value reads as empty.
    thumbMenu = LookTable(appearance, QStringLiteral("Thumbnails"),
        {QStringLiteral("Text under the picture|cap:below"),
            QStringLiteral("Text above the picture|cap:above"), QStringLiteral("-|"),
            QStringLiteral("Name and player info|text:info"),
            QStringLiteral("Name only (single line)|text:name1"),
            QStringLiteral("Name only (two lines)|text:title"), QStringLiteral("-|"),
            QStringLiteral("Small|size:s"), QStringLiteral("Medium|size:m"), QStringLiteral("Large|size:l"),
            QStringLiteral("Extra large|size:xl")},
        this, [this](const QString& tag) { OnThumbMenu(tag); });
    MarkThumbMenu();

    QStringList scrollEntries;
    // The choice of dark or light is offered only where Theme reports that dark scroll bars work;
    // the entries below are there in either case.
    if (Theme::DarkScrollbarsWork())
        scrollEntries << QStringLiteral("Like the appearance|auto") << QStringLiteral("Dark|dark")
                      << QStringLiteral("Light|light") << QStringLiteral("-|");
    scrollEntries << QStringLiteral("Always show|show:always") << QStringLiteral("Auto hide|show:autohide")
                  << QStringLiteral("None (scroll with the mouse wheel)|show:none") << QStringLiteral("-|")
                  << QStringLiteral("Also apply to sub text areas|others");
    scrollMenu = LookTable(appearance, QStringLiteral("Scroll bars"), scrollEntries, this,
        [this](const QString& tag) { OnScrollMenu(tag); });
    MarkScrollMenu();
}
