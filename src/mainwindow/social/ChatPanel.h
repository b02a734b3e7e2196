#pragma once

// The global chat of the Friends page: the chat list's rows (wrapped messages under a note row) with
// the view following the newest row, its painters, right-click menu and player column width; the
// entry with Return, Tab completion and its one line; muting, blocking and reporting a sender; and the
// blocked-and-muted list. It works on the page's controls once they are built. User-interface thread.

#include "mainwindow/social/ChatModel.h"
#include "mainwindow/social/ChatRules.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>

class Friends;
class FriendsHost;
class ListBox;
class QAction;
class QMenu;
class QPainter;
class QRect;
struct FriendsControls;

class ChatPanel : public QObject {
    Q_OBJECT
public:
    struct Times {
        int columnCheckMs = 250;
    };
    static Times times;

    ChatPanel(Friends& page, FriendsHost& host, const FriendsControls& ui);
    ~ChatPanel() override;

    // Sets up the chat's controls: painters, menu, handlers, the saved player column width.
    void Attach();

    // A poll's chat records, oldest first.
    void AddChat(const nlohmann::ordered_json& records);
    // Every row again: the note row and each message's rows, at the list's present widths.
    void RebuildChat();
    bool ChatAtEnd() const;
    void ChatToEnd();
    void RemoveChatFrom(const QString& login);
    // Drops every message and asks the service for its recent history again.
    void ReloadChat();
    qint64 Since() const { return model.Since(); }
    const Chat::Model& Messages() const { return model; }
    // The message of each row, -1 for the note row.
    const QList<int>& RowMessages() const { return rowMsg; }
    // The picked message's index, or -1.
    int ChatPicked() const;
    // The player column's saved width, clamped.
    static int ChatNameW();
    int ChatColW(int column) const;

    // The blocked people of the last reply that listed them.
    void SetServerBlocked(const nlohmann::ordered_json& blocked);
    void FillBlockList();
    const QList<Chat::BlockEntry>& BlockRows() const { return blockRows; }

    // The chat's and the block list's buttons from the selections.
    void SyncButtons();

    // The menu of a right-click at this point of the list's rows; false when there is no message there.
    bool BuildMenu(QMenu& menu, int x, int y);
    void OnMenuItem(const QString& tag);

    void OnFrChatSend();
    void OnFrChatAdd();
    void OnFrChatMute();
    void OnFrChatBlock();
    void OnFrChatReport();
    void OnFrUnblock();

private:
    void AddChatRows(int first);
    void ShowRows();
    bool PickedRow(int row) const;
    bool NoteRow(int row) const;
    bool PaintBackground(ListBox* list, QPainter& g, const QRect& cell, int row);
    bool PaintText(QPainter& g, int row);
    void ChatColsChanged();
    void OnChatSelection();
    void OnBlockSelection();
    int MessageWidth() const;
    bool OnEntryKey(int key);
    void ChatTabComplete();
    // The names the chat knows: its senders, the friends list and the person's own login.
    Chat::TabInputs NameInputs() const;
    void OnFrChatTyped();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Friends& page;
    FriendsHost& host;
    const FriendsControls& ui;
    Chat::Model model;
    QList<Chat::Row> rows;
    QList<int> rowMsg;
    int wrapW = 0;
    int wrapNameW = 0;
    QFont wrapFont; // the font the rows were wrapped for
    bool colsPending = false;
    // Rows being handed to the list: its selection signal is not the user's.
    bool filling = false;
    bool typing = false;
    Chat::TabState tab;
    std::optional<nlohmann::ordered_json> serverBlocked;
    QList<Chat::BlockEntry> blockRows;
    QString blockPicked; // the login of the selected block-list row
};
