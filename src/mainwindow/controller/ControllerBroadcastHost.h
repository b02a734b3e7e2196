/*
 * Lets broadcasting work against the abstract BroadcastHost without knowing the main window's
 * controller. The class keeps no state besides a reference to the controller, so several instances
 * would give the same answers.
 */
#pragma once

// Twitch and broadcasting's view of the main window in the program: answered from the controller,
// its subsystems and its controls.

#include "mainwindow/broadcast/BroadcastHost.h"

// A forward declaration is enough for a reference, and it keeps the controller's large header out
// of the files that include this one.
class MainController;

class ControllerBroadcastHost : public BroadcastHost {
public:
    explicit ControllerBroadcastHost(MainController& controller)
        : c(controller)
    {
    }

    WindowShell& Shell() override;
    void SetMode(Page page) override;
    void Tell(const QString& message) override;
    int Choose(const QString& title, const QString& heading, const QString& detail,
        const QStringList& answers) override;
    // Gives back the fallback while no catalogue is loaded.
    QString CatSetting(const QString& key, const QString& fallback) override;
    bool CatalogueLoaded() override;
    // Null when the window or the button does not exist.
    QPushButton* OptTwitchButton() override;
    bool InLobby() override;
    bool LobbyIsHost() override;
    bool LobbyLaunching() override;
    // Gives -1 while the lobby has no state data.
    double LobbyCountdown() override;
    CatGamePtr LobbyGame() override;
    void SetLobbyBroadcast(bool on) override;
    void LobbyPost(const QString& action, const QStringList& pairs) override;
    QString NameTag() override;
    bool BlockAdultBroadcast(const CatGamePtr& game) override;
    bool IsAdultGame(const CatGamePtr& game) override;
    bool EmuBusy() override;
    bool HooksBusy() override;
    bool UpdateBusy() override;
    QStringList ServerUrls() override;
    QStringList ServerNames() override;
    void JoinSessionWith(const NetSessionPtr& session, const QString& slot, const QString& controller,
        const QStringList& extra) override;
    // Returns the previous setting, not whether the change worked.
    bool SetUnattendedJoin(bool on) override;
    CatGamePtr GameForSession(const QString& gameName) override;
    QStringList PictureUrls(const CatGamePtr& game, int number) override;
    void RefreshThumb(const CatGamePtr& game) override;
    bool PrefetchRunning() override;
    void StartThumbUpdate(int maxAgeDays, bool quiet) override;
    // Gives an empty string when no folder picker is set.
    QString PickFolder(const QString& initial, const QString& title) override;
    QString ProgramFolder() override;

private:
    // Not owned: the controller must outlive this object.
    MainController& c;
};
