/*
 * Declares a thin layer between PadHost and one main controller. Since the controller menus see
 * PadHost alone, they can work with another host that answers the same questions.
 */
#pragma once

// The controller menus' view of the main window in the program: answered from the game page, the
// running games, the lobby and the tools' windows.

#include "mainwindow/controllers/PadHost.h"

class MainController;

class ControllerPadHost : public PadHost {
public:
    explicit ControllerPadHost(MainController& controller)
        : c(controller)
    {
    }

    QString CurrentConfigText() const override;
    bool EmuBusy() const override;
    void Tell(const QString& message) override;
    bool InLobby() const override;
    Page LobbyTab() const override;
    const nlohmann::json* LobbyState() const override;
    // Pairs are sent in the order given, and a repeated name is passed on twice, not merged.
    void LobbyPost(const QString& action, const QList<std::pair<QString, QString>>& pairs) override;
    bool LocalOpen() const override;
    void OpenLocalSetup() override;
    void CloseLocalSetup() override;
    QSharedPointer<Catalog> Catalogue() const override;
    // The configuration text is the return value; status is filled in through the reference as a
    // second result.
    QString FetchConfig(const CatGame& game, int& status) override;
    // Returns whether the run succeeded. The lines are passed by reference, so the caller's own
    // list can be changed.
    bool RunGame(const CatGame& game, const QString& config, QStringList& lines) override;
    bool Ask(const QString& title, const QString& message, const QString& explanation,
        const QString& action) override;
    void ShowProgress(const QString& text, int done, int total) override;
    void HideProgress() override;
    QString NameTag() const override;
    QString TwitchLogin() const override;
    void SetupDone(const QString& word) override;
    bool EditPadMapping(const QString& pad) override;
    QString EditPadKeys(const QStringList& pads, const QString& pad, const QString& version) override;
    QString EditKeyLayout(const QString& layout) override;

private:
    // Not owned; the controller must outlive this host.
    MainController& c;
};
