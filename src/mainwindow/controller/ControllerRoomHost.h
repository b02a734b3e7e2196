/*
 * Declares the adapter behind RoomHost, through which the lobby room and the local players setup
 * reach the window's controls, dialogs, preferences and game data. They depend on the interface
 * alone; the controller is forward declared and reached through the one reference stored here. The
 * methods aren't const, since many of them change the window or open a dialog.
 */
#pragma once

// The main window's answers to the lobby room and the local players setup.

#include "mainwindow/lobbyroom/RoomHost.h"

class MainController;

class ControllerRoomHost : public RoomHost {
public:
    explicit ControllerRoomHost(MainController& controller);

    QWidget* Content() override;
    QRect SessionListRect() override;
    Page Mode() override;
    void CoverListArea(bool covered) override;
    void CheckFAway() override;
    void ThemeNewControls() override;
    void SetRole(QWidget* control, const QString& role) override;
    void PlaceBackButton(QPushButton* button) override;
    QPushButton* ActionButton() override;
    void ShowStatus(const QString& text) override;
    void SyncStreamCheck(bool memberNotHost) override;
    bool WindowCovered() override;
    // Three outcomes are possible: true, false, or empty when there is no answer to give. Don't
    // treat empty as false without meaning to.
    std::optional<bool> ServerAnswered(const QString& base) override;
    void ApplyPage() override;
    void RefreshControllerMenu() override;

    QString Pref(const QString& key, const QString& fallback) override;
    void SetPref(const QString& key, const QString& value) override;

    void Tell(const QString& message) override;
    bool Ask(const QString& message, const QString& explanation, const QString& action) override;
    int Choose(const QString& title, const QString& heading, const QString& detail,
        const QStringList& choices, int preselected, const QSet<int>& disabled) override;
    void InviteOnlineFriend() override;
    // Needs a QString from the caller to receive the text, in addition to the returned flag.
    bool AskText(const QString& title, const QString& heading, const QString& detail, const QString& initial,
        int maxLength, QString& text) override;

    CatGamePtr CurrentGame() override;
    void ShowGame(const CatGamePtr& game) override;
    void ShowUnlistedGame(const QString& name) override;
    bool LocalOnlyRefused(const CatGamePtr& game) override;
    bool BlockAdultBroadcast(const CatGamePtr& game) override;
    bool BlockMissingGame(const CatGamePtr& game) override;
    QString ConfigBase(const CatGamePtr& game) override;
    QString ShowName(const QString& name) override;
    int LobbySeatsFor(const CatGamePtr& game) override;
    // 0 stands for no state selected.
    qint64 SelectedState() override;
    // Empty on failure, so a caller can't tell a failed fetch from a configuration that is itself
    // empty. May have to fetch, so don't call it where a wait would hurt.
    QString GameConfig(const CatGamePtr& game) override;
    bool CatalogueLoaded() override;
    qint64 PlayersMax(const CatGamePtr& game) override;
    qint64 HotseatOf(const CatGamePtr& game) override;
    QString SlotText(const CatGamePtr& game, int seat) override;
    // Check isValid() before painting with the result.
    QColor SeatColour(const CatGamePtr& game, int seat) override;

    QString NameTag() override;
    bool MouseMenu() override;
    QString SelectedController() override;
    QString SelectedMouse() override;
    QStringList LocalPads() override;
    QStringList LocalMice() override;

private:
    // Borrowed, and must stay alive as long as this host does.
    MainController& c;
};
