/*
 * Declares the adapter that gives the result list its view of the main window: the shown catalogue
 * and settings, the current game, card metrics, colours and the lobby's state. The list works
 * against ResultsHost, and this class passes its calls on to the controller, which is only forward
 * declared here. It stores nothing but the controller reference, so what it returns reflects the
 * controller at the time of the call.
 */
#pragma once

// The main window as the result list sees it.

#include "mainwindow/results/ResultsHost.h"

class MainController;

class ControllerResultsHost : public ResultsHost {
public:
    explicit ControllerResultsHost(MainController& controller);

    QSharedPointer<Catalog> ShownCatalog() const override;
    // Refers to the page switch's live settings, not a copy: a reference kept across SetList shows
    // the new values. Copy it to compare before and after.
    const ListSettings& List() const override;
    bool Grouped() const override;
    bool ThumbView() const override;
    ListBox* GameList() const override;
    // Empty when the controller has no page to give for the list, so check it before use.
    std::optional<Page> ListId(const ListBox* list) const override;
    bool Ready() const override;
    CatGamePtr CurrentGame() const override;
    void ShowGame(const CatGamePtr& game) override;
    QList<CatGamePtr> LocalGames() const override;
    double LocalScanned() const override;
    void ScanLocalGames(bool forgetThumbs) override;
    QString LocalConfigFolder() const override;
    qint64 PlaysFor(const CatGame& game) override;
    std::function<qint64(const CatGame&)> PlaysNow() override;
    QString PlaysHeader() const override;
    void DropThumbQueue() override;
    void UpdateGridScroll() override;
    QString VerWhere() const override;
    void LayoutChanged() override;
    bool BgBehind(QPainter& g, const QWidget* control) override;
    QColor SeeColor(const QColor& colour, int divisor) override;
    void SetCurrentGame(const CatGamePtr& game) override;
    void SetList(const ListSettings& list) override;
    void ShowPage(Page page) override;
    void ClearAll() override;
    void GridMetrics(
        int width, int& columns, int& cardWidth, int& cardHeight, int& imageHeight) const override;
    bool HasDiskChanges(const CatGamePtr& game) override;
    void DeleteDiskChanges(const CatGamePtr& game) override;
    void SuggestChanges(const CatGamePtr& game) override;
    void EditGameSettings() override;
    void ReportProblem() override;
    bool TwitchSignedIn() override;
    bool PutInChatBox(const QString& text) override;
    bool InLobby() const override;
    bool LobbyIsHost() const override;
    // A borrowed pointer from the lobby client; the caller must not delete it.
    const nlohmann::json* LobbyState() const override;
    Page LobbyTab() const override;
    void LobbyUseGame() override;
    void HostSession() override;
    bool EmulatorBusy() const override;

private:
    // Must outlive this host. Constness doesn't reach through a reference, so the const methods
    // above can still call non-const methods of the controller.
    MainController& c;
};
