/*
 * Stands between the menus and the rest of the program: tests set the public fields as answers,
 * pick a menu entry and then read what was recorded. Commands add one line each to asked, in the
 * order they came, while messages and addresses go into lists of their own. Only the latest status
 * is kept.
 */
#pragma once

// A menu host that answers from plain data and records what the menus asked, for the menu tests.

#include "mainwindow/menus/MenuHost.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

class MenuFakeHost : public MenuHost {
public:
    // The Appearance entries, added in a scrambled order: the menu bar puts them in theirs.
    void AddAppearanceEntries(QMenu* appearance) override
    {
        for (const char* title : {"Theme", "Font", "Text size", "Background picture"})
            appearance->addMenu(QLatin1String(title));
        Item(appearance, "Rounded main buttons", "round");
        for (const char* title : {"Thumbnails", "Scroll bars"})
            appearance->addMenu(QLatin1String(title));
        Item(appearance, "Lock the layout", "lock");
        appearance->addSeparator();
        for (const char* title : {"Panels shown", "Game versions", "Search bar"})
            appearance->addMenu(QLatin1String(title));
        Item(appearance, "Icons in Options", "icons");
        appearance->addMenu(QStringLiteral("Captions"));
        Item(appearance, "Reset the layout", "reset");
    }
    void ShowStatus(const QString& text) override { status = text; }
    // Shares one field with ShowStatus, so a test sees the latest text but not which of the two
    // calls brought it.
    void ShowGameStatus(const QString& text) override { status = text; }
    void Tell(const QString& message) override { told.append(message); }
    bool OpenAddress(const QString& address) override
    {
        opened.append(address);
        // The address is recorded even when browser is false, so a failed opening still leaves its
        // trace.
        return browser;
    }
    CatGamePtr CurrentGame() const override { return game; }
    // The prefix lets a test tell a shown name from a stored one: "Lotus" becomes "Shown Lotus".
    QString ShowName(const QString& name) override { return QStringLiteral("Shown ") + name; }
    QString ConfigUrl(const CatGame& g) override
    {
        return QStringLiteral("https://cfg.example/") + g.FileName;
    }
    QString TwitchLogin() override { return login; }
    bool ScriptOptionsOn() override { return scripts; }
    // Takes the current status into the record, which proves that the menus set it before they
    // asked for the check.
    void CheckForNewDatabase() override { Ask(QStringLiteral("db check, status: ") + status); }
    void StopPrograms(bool server) override
    {
        Ask(server ? QStringLiteral("stop server") : QStringLiteral("stop emu"));
    }
    void OpenImport() override { Ask(QStringLiteral("import")); }
    void OpenPadMapper() override { Ask(QStringLiteral("pad mapper")); }
    void ShareControllerMappings() override { Ask(QStringLiteral("share pads")); }
    void CheckForUpdates(bool asked) override
    {
        Ask(asked ? QStringLiteral("update asked") : QStringLiteral("update"));
    }
    void EditGameSettings(const QString& base, const QString& shown, const QString& source) override
    {
        Ask(QStringLiteral("settings ") + base + QLatin1Char('|') + shown + QLatin1Char('|') + source);
    }

    void Ask(const QString& what) { asked.append(what); }

    CatGamePtr game;
    QString login;
    bool scripts = false;
    QString status;
    QStringList told;
    QStringList opened;
    bool browser = true;
    QStringList asked;

private:
    // The tag goes into the action's data, where the tests look it up. Nothing is connected to the
    // action here.
    static void Item(QMenu* menu, const char* caption, const char* tag)
    {
        menu->addAction(QLatin1String(caption))->setData(QLatin1String(tag));
    }
};
