/*
 * Lets the game servers' code reach the window through the ServersHost interface without depending
 * on the controller's full definition, which is only forward declared here. One object holds a
 * reference to the controller and, by value, a second adapter for the saved states that is tied to
 * the same controller. Requests for pages, dialogs, the lobby and Twitch are separate overrides,
 * while the states adapter is handed out directly.
 */
#pragma once

// The game servers' view of the main window in the program: answered from the controller, its
// subsystems and its controls.

#include "mainwindow/controller/ControllerStatesHost.h"
#include "mainwindow/sessions/ServersHost.h"

class MainController;

class ControllerServersHost : public ServersHost {
public:
    // The controller is kept by reference, so it must outlive this object; explicit stops a
    // controller from turning into a host unnoticed.
    explicit ControllerServersHost(MainController& controller)
        : c(controller)
        , states(controller)
    {
    }

    WindowShell& Shell() override;
    void SetMode(Page page) override;
    SQLite::Database* Database() const override;
    QSharedPointer<Catalog> Catalogue() const override;
    CatGamePtr CurrentGame() const override;
    void ShowGame(const CatGamePtr& game) override;
    void RefreshFacts(const CatGamePtr& game) override;
    bool IsBetaBuild() const override;
    void Tell(const QString& message) override;
    bool Ask(const QString& message, const QString& action, const QString& cancel) override;
    int Choose(const QString& title, const QString& heading, const QString& detail,
        const QStringList& answers) override;
    RunGames& Running() override;
    LobbyClient& Lobby() override;
    // Hands out the member itself, so the reference is good only as long as this host lives.
    StatesHost& States() override { return states; }
    QString NameTag() override;
    QString SelectedController() override;
    QString SelectedMouse() override;
    bool MouseMenu() override;
    qint64 SelectedState() override;
    void SelectSavedController() override;
    bool TwitchSignedIn() override;
    bool TwitchRequired() override;
    void BeginTwitchSignIn() override;
    bool EnsureCaster() override;
    QString TwitchLogin() override;
    QString TwitchTicket() override;
    bool IsStreamerClient() override;
    void AnnounceCast(const QString& base, const QString& port, const QString& config) override;
    void ShowStreamerStatus(const nlohmann::ordered_json& streamer) override;
    void ReportHosted(const CatGame& game, int players, const QString& server, bool broadcast) override;
    void ReportJoined(const QString& game, int players, const QString& server) override;

private:
    MainController& c;
    // Built from the constructor's argument and not from c, so the order of the two members does
    // not matter.
    ControllerStatesHost states;
};
