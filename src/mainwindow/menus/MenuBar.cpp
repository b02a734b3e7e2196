// The menu bar's own menus and the commands put into its first menu.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/layoutedit/LayoutEditor.h"
#include "mainwindow/options/OptionPanel.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace {

// A command item with its tag; enabled whatever the menu bar's opening enables.
QAction* Command(
    QObject* owner, const QString& caption, const QString& tag, const std::function<void(QAction*)>& handler)
{
    // The tag is stored as the item's data, which is where the handlers read it back.
    auto* item = new QAction(caption, owner);
    item->setData(tag);
    item->setEnabled(true);
    // The owner is both the item's parent and the connection's context, so the handler can no
    // longer run once the owner is gone. The captured item is the sender itself.
    QObject::connect(item, &QAction::triggered, owner, [item, handler] { handler(item); });
    return item;
}

// Fills a submenu from entries written as caption and tag joined by "|"; "-|" makes a separator.
void FillFromTable(QMenu* menu, const QStringList& entries, const std::function<void(QAction*)>& handler)
{
    for (const QString& entry : entries) {
        // The part before the first "|" is the caption and everything after it is the tag:
        // "Buttons under the game name|chips" gives the tag "chips", and "-|" gives the caption
        // "-", which adds a separator.
        const QString caption = entry.section(QLatin1Char('|'), 0, 0);
        if (caption == QLatin1String("-"))
            menu->addSeparator();
        else
            menu->addAction(Command(menu, caption, entry.section(QLatin1Char('|'), 1), handler));
    }
}

} // namespace

// Completed with the menus.
void MainController::BuildMenus()
{
    LAST_STEP("MainController.BuildMenus");
    QMenuBar* bar = Shell.Win() ? Shell.Win()->menuBar() : nullptr;
    if (!bar)
        return;
    // The bar's menus are listed before Appearance is added. Read later, an empty bar would make
    // Appearance the first menu, and the import command would land in it.
    const QList<QAction*> menus = bar->actions();
    QMenu* first = menus.isEmpty() ? nullptr : menus.first()->menu();

    ThemeMenu = bar->addMenu(QStringLiteral("&Appearance"));
    Look().AddMenus(ThemeMenu);
    LayoutEdit->AddLockItem(ThemeMenu);
    PanelMenu = ThemeMenu->addMenu(QStringLiteral("Panels shown"));
    Layout->FillPanelMenu(*PanelMenu);
    Layout->MarkPanelMenu();
    VerWhereMenu = new QMenu(QStringLiteral("Game versions"), ThemeMenu);
    FillFromTable(VerWhereMenu,
        {QStringLiteral("Buttons under the game name|chips"), QStringLiteral("Menu under the game name|menu"),
            QStringLiteral("Menu in the Start panel|start")},
        [this](QAction* item) { OnVerWhereMenu(item); });
    MarkVerWhereMenu();
    ThemeMenu->addMenu(VerWhereMenu);
    OptionsPanel->AddMenus(ThemeMenu);
    LayoutEdit->AddResetItem(ThemeMenu);

    if (first) {
        // An empty menu gives a null action here, and inserting before null appends. Otherwise
        // both inserts go before the old top item, so the order becomes import command, separator,
        // old top item.
        QAction* top = first->actions().value(0);
        ImportItem = Command(first, QStringLiteral("Import from an older Pelloquin..."),
            QStringLiteral("import"), [this](QAction* item) { OnImportMenu(item); });
        first->insertAction(top, ImportItem);
        first->insertSeparator(top);
    }
}
