#pragma once

// The game servers, the open games, hosting and saved states as far as the rest of the window reaches
// them. Completed with the game servers, hosting and saved states: until then there are no servers,
// sessions or states.

#include "catalogue/CatGame.h"

#include <QObject>
#include <QStringList>

class Canvas;
class QPainter;
struct PageControls;

class GameServers : public QObject {
    Q_OBJECT
public:
    explicit GameServers(PageControls& ui);

    // A request for the open games is on its way.
    bool Asking() const { return asking; }
    void SetAsking(bool on) { asking = on; }

    void FillServers();
    void FillStates();
    void RefreshSessions();
    void SizeHealthBar();
    void FillSlots(int players);
    void FillPlayersMenu();
    // The number of players chosen on the Host page; 0 without a choice.
    int PlayersChosen() const;
    void SuggestPlayers(const CatGamePtr& game);
    bool HostNoServer() const;
    void OnRefreshPressed();
    void OnServerHealthPaint(Canvas* canvas, QPainter& g);
    void OnSessionSelected();
    void OnSessionDoublePressed();
    void OnStateChanged();
    void OnPlayersChanged();
    void OnHostServerChanged();
    void HostSession();
    // The disk-change files kept for a game, and their removal.
    QStringList DiskChangeFiles(const CatGamePtr& game);
    void DeleteDiskChanges(const CatGamePtr& game);

private:
    PageControls& ui;
    bool asking = false;
};
