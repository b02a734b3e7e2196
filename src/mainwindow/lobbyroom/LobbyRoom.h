#pragma once

// The lobby room: the screen of an online lobby over the list area of the lobby's page (title and
// information line, banner with the countdown buttons, the member list under its painted header, the
// seat buttons, the chat), and the local players setup over the Play page's list area.
//
// The room's controls are made once, the first time the room is synced in a lobby, and then only moved,
// shown and hidden. It draws what the lobby client made of the last state (ShowView) and turns every
// press into one lobby action; nothing of the lobby changes here. User-interface thread only.

#include "mainwindow/lobby/LobbyView.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <memory>

class Canvas;
class DragList;
class LobbyClient;
class LocalSetup;
class QLineEdit;
class QPainter;
class QPushButton;
class QPlainTextEdit;
class RoomCanvas;
class RoomHost;
class QWidget;
struct LobbyMemberEntry;
struct RoomBands;

class LobbyRoom : public QObject {
    Q_OBJECT
public:
    // The wait before a further player's "add_local" follows the request for a new seat; tests shorten it.
    static int pendingLocalMs;

    LobbyRoom(RoomHost& host, LobbyClient& lobby);
    ~LobbyRoom() override;

    // The lobby room's controls are made; the local players' setup is open.
    bool RoomBuilt() const { return roomBuilt; }
    // The title over the room ("Lobby: " and the lobby's title or game).
    const QString& Title() const { return title; }
    // A text the room paints itself: its words, its font and its place in the window's content.
    struct RoomText {
        QString text;
        QFont font;
        QRect place;
    };
    // The title, the information line and the banner's text, where they are painted now.
    QList<RoomText> PaintedTexts() const;
    bool LocalOpen() const;

    void SyncLobbyArea();
    void SyncLocalArea();
    void LayoutLobby();
    void LayoutLocal();
    void SyncCovered();
    void LobbyUseGame();
    // The lobby room's rows, texts and buttons from the last lobby state, and its chat area's lines.
    void ShowView(const LobbyView& view);
    void AddChatLine(const QString& line);
    // The game server's light repaints (its server's health changed); what it says.
    void RepaintHealth();
    QString HealthText() const;
    void ClearChat();

    // The local players' setup: opened before a start on the Play page, closed once FS-UAE runs.
    void OpenLocalSetup();
    void CloseLocalSetup();
    // The port lines a start on the Play page takes from the open setup: false when the setup does not
    // apply (closed, or set up for another game); `allEmpty` when it applies with nobody in it.
    bool LocalStartLines(QStringList& lines, bool& allEmpty);
    // Another game became the current one.
    void CurrentGameChanged();

    // The controls, for the window's tests and the pad's zones; null before they are made.
    DragList* List() const;
    QPlainTextEdit* Chat() const;
    QLineEdit* ChatField() const;
    QPushButton* Button(const QString& caption) const;
    RoomCanvas* Head() const;
    QWidget* Background() const;
    QWidget* Banner() const;
    QWidget* Health() const;
    LocalSetup& Local() const { return *local; }
    // The column widths the list has now.
    QList<int> ColumnWidths() const;
    // The room covers its page now (not while the host picks a game).
    bool RoomShown() const;
    // The room's buttons and its chat line with Send, in the gamepad's order.
    QList<QWidget*> PadButtons() const;
    QList<QWidget*> PadChat() const;

    // The handlers, as the controls call them.
    void UpdateLobbyButtons();
    void OnLobbyCancel();
    void OnLobbyGo();
    void OnLobbyChangeGame();
    void OnLobbyBack();
    void OnLobbyLessMore(bool more);
    void OnLobbySend();
    void OnLobbyReserve();
    void OnLobbyDoublePressed();
    bool OnLobbyDragRow(int newPosition, int rowUnder);
    void OnLobbyKick(bool block);
    void OnLobbyMakeHost();
    void OnLobbyAddLocal();
    void OnLobbyRemoveLocal();
    void AddPendingLocal(const QString& pad, const QString& own);
    void OnLobbyInvite();
    bool AskLocalTag(const QString& key, QString& name);
    static QString LobbyTurnsPad() { return QStringLiteral("Takes turns on this PC"); }

private:
    void KeepChatAtItsEnd();
    void BuildLobbyUI();
    QWidget* LobbyMake(QWidget* control);
    QPushButton* MakeButton(const QString& caption, const QString& tip);
    void MakeList();
    bool CountdownRunning() const;
    void FitPickCaption();
    void ShowLobbyGame();
    void ShowConnecting();
    RoomBands Bands(int listW) const;
    RoomText BannerText() const;
    void PaintBg(QPainter& g);
    void PaintBanner(QPainter& g);
    void PaintHealth(QPainter& g);
    static QSize LightSize();
    int ReserveWidth() const;
    void FitColumns();
    void SetColumnWidths(const QList<int>& widths);
    void PaintHead(QPainter& g);
    bool HeadDown(int x);
    void HeadDrag(int x);
    void HeadUp();
    bool PaintCell(QPainter& g, const QRect& cell, int row, int column);
    // The selected row's member entry; null for none, an open or a kept-free seat.
    const LobbyMemberEntry* LobbySelected() const;
    bool LobbyRowReserved(int row) const;
    int SelectedRow() const;
    bool OpenSeatListed() const;
    int MineCount() const;
    QString SlotUsing(const QString& device) const;

    RoomHost& host;
    LobbyClient& lobby;
    std::unique_ptr<LocalSetup> local;
    bool roomBuilt = false;
    QList<QPointer<QWidget>> controls;
    QPointer<Canvas> bg;
    QPointer<QPushButton> leave, invite, changeGame, backButton, cancel, go;
    QPointer<Canvas> banner;
    QPointer<DragList> list;
    QPointer<RoomCanvas> head;
    QPointer<Canvas> health;
    QPointer<QPushButton> addLocal, removeLocal, kick, block, makeHost, less, more, reserve, send;
    QPointer<QPlainTextEdit> chat;
    bool chatAtEnd = true;
    QPointer<QLineEdit> chatField;
    QString title;
    QString info;
    QString bannerText;
    QRect titlePlace;
    QRect infoPlace;
    bool bannerHot = false;
    QList<LobbyRow> rows;
    // The header's drag: the border held (-1: none), where it began and the two columns' widths then.
    int headDrag = -1;
    int headX = 0;
    int headW = 0;
    int headW2 = 0;
    bool actionNarrowed = false;
    int actionWidth = 0;
    double actionPoints = 0;
};
