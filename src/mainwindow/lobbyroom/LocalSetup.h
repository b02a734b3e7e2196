#pragma once

// The local players setup: before a game starts on the Play page, one to eight players of this
// computer get their Amiga ports and controllers or mice. It covers the Play page's list area with its
// own controls (made once), and the start takes its slots as port lines.
//
// The slots belong to the game they were set up for; a setup shown while another game became the
// current one is set up anew for it, so that what it shows is what the start uses.
// User-interface thread only.

#include "catalogue/CatGame.h"
#include "mainwindow/lobbyroom/LocalPlayers.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class DragList;
class QLabel;
class QPainter;
class QPushButton;
class RoomHost;
class QWidget;

class LocalSetup : public QObject {
    Q_OBJECT
public:
    explicit LocalSetup(RoomHost& host);

    bool Open() const { return open; }
    const QStringList& Seats() const { return seats; }
    CatGamePtr Game() const { return game; }
    DragList* List() const;
    QLabel* Title() const;
    QPushButton* Button(const QString& caption) const;
    // The setup's buttons, in the gamepad's order.
    QList<QWidget*> PadButtons() const;

    void OpenLocalSetup();
    void CloseLocalSetup();
    void SyncLocalArea();
    void LayoutLocal();
    void FillLocalList();
    // The port lines for a start of the current game: false when the setup does not apply.
    bool StartLines(QStringList& lines, bool& allEmpty);
    // Another game became the current one: an open setup is set up anew for it.
    void FollowCurrentGame();
    // Shows or hides the list area's own controls as this setup and the lobby room leave it.
    std::function<void()> SyncCovered;

    // The editing handlers.
    void OnLocalRowChanged();
    void OnLocalSet();
    void OnLocalClear();
    void OnLocalLessMore(bool more);
    bool OnLocalDragRow(int newPosition, int rowUnder);

private:
    void BuildLocalUI();
    void SetUpSlots(const CatGamePtr& current);
    LocalGameFacts Facts() const;
    int SelectedRow() const;

    RoomHost& host;
    bool built = false;
    bool open = false;
    CatGamePtr game;
    QString cfg;
    QStringList seats;
    QList<QColor> colours; // per row, invalid for none
    QList<QPointer<QWidget>> controls;
    QPointer<QWidget> bg;
    QPointer<QLabel> title, info;
    QPointer<DragList> list;
    QPointer<QPushButton> set, clear, less, more, back;
};
