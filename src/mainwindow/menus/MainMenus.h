#pragma once

// The main window's menu bar: the commands put at the top of its first menu, the Appearance menu in
// its order, the Links menu filled from the catalogue and the Help menu. Every command item carries a
// text tag; one handler per menu acts on the tag. Everything runs on the user-interface thread.
//
// Built once (`Build`); the Links menu is refilled after each catalogue load (`FillLinks`). Others
// are asked through `MenuHost`.

#include "mainwindow/menus/LinkEntries.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>

class MenuHost;
class QMenuBar;

class MainMenus : public QObject {
    Q_OBJECT
public:
    // Delays in milliseconds; tests shorten them.
    struct Times {
        int padMapper = 10; // the mapper opens after the menu has closed
    };
    static Times times;

    explicit MainMenus(MenuHost& host, QObject* parent = nullptr);

    // Builds the menus into the bar: the first menu's commands (when the bar has a menu), then
    // "&Appearance", "&Links" and "&Help" appended.
    void Build(QMenuBar* bar);
    bool Built() const { return !links.isNull(); }
    // Enables every entry again, the stop-server command only while a local server may run.
    void EnableAll();

    // Replaces the Links menu's items by the fixed home page and these catalogue rows.
    void FillLinks(const QList<MenuLinks::Row>& rows);

    // The selection handlers, by the item's tag; each reports the selection as handled.
    bool OnHelpMenu(QAction* item);
    bool OnLinkMenu(QAction* item);
    bool OnStopMenu(QAction* item);
    bool OnUpdateDbMenu(QAction* item);
    bool OnImportMenu(QAction* item);

    // The commands the game context menu shares.
    void ReportProblem(bool aboutGame);
    void EditGameSettings();

    QMenu* AppearanceMenu() const { return appearance; }
    QMenu* LinksMenu() const { return links; }
    QMenu* HelpMenu() const { return help; }
    QAction* ImportItem() const { return importItem; }
    QAction* UpdateDbItem() const { return updateDbItem; }
    QAction* StopEmuItem() const { return stopEmuItem; }

    // Whether the program waits for the hook script of this event, as the user stored it.
    static bool StoredWait(const QString& event);

private:
    QAction* Command(
        QObject* owner, const QString& caption, const QString& tag, bool (MainMenus::*handler)(QAction*));
    void BuildFirstMenu(QMenu* first);
    void BuildHelp();
    void AddHelpItem(const QString& caption, const QString& shortcut, const QString& tag);
    void AddScriptWaits();
    void ToggleWait(QAction* item, const QString& event);

    MenuHost& host;
    QPointer<QMenu> appearance;
    QPointer<QMenu> links;
    QPointer<QMenu> help;
    QPointer<QAction> importItem;
    QPointer<QAction> updateDbItem;
    QPointer<QAction> stopEmuItem;
    QPointer<QAction> stopSrvItem;
};
