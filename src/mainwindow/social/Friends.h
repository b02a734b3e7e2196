#pragma once

// The Friends page: its controls (made on the first showing), their places through the panel layout
// engine, what shows signed in and signed out, the social client's poll and the lists each reply
// fills. The global chat's list and the block list are filled by the chat. User-interface thread only.

#include "mainwindow/social/FriendsControls.h"
#include "mainwindow/social/SocialReply.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QTextEdit>

#include <memory>

class ChatPanel;
class FriendsHost;
class QAction;
class QMenu;
class SocialClient;

class Friends : public QObject {
    Q_OBJECT
public:
    // Delays of the page's follow-up work; tests shorten them.
    struct Times {
        int fixScrollbarsMs = 50;
        int fixHeadersMs = 80;
        int toastMs = 90'000;
        qint64 availMaxMs = 2 * 3600 * 1000; // availability ends by itself after this long
    };
    static Times times;

    explicit Friends(FriendsHost& host);
    ~Friends() override;

    bool Built() const { return built; }
    // Friend requests and invitations not answered yet, shown on the Friends tab.
    int Pending() const { return model.pending; }
    QTextEdit* ChatBox() const { return ui.FrChatBox; }
    QLabel* ChatHint() const { return ui.FrChatHint; }
    // For each row of the friends list: that person is available to play.
    const QList<bool>& Available() const { return available; }
    const FriendsControls& Controls() const { return ui; }
    // What the last good reply gave.
    const Social::Model& Model() const { return model; }
    SocialClient& Client() const { return *client; }
    ChatPanel& Chat() const { return *chat; }

    void SyncFriendsArea();
    void LayoutFriends();
    void LayoutToast();
    // Who sees a hosted game: the stored "friends" or "invite" as stored, in any letter case, else
    // "public".
    static QString HostVisibility();
    void OnHostVisChanged();

    // The poll's "avail" field; it switches availability off, silently, once a game runs or after two
    // hours.
    QString AvailText();
    // The wished-game pop-up: "Any game", the game wished so far and the game chosen now.
    void FillAvailPop();
    // An action ("join", "invite", "host", "add", "mention", "twitch") on the available player `login`.
    void AvAct(const QString& login, const QString& action);
    // The lobby room's "Invite friend...": the person picks one online friend who takes invitations.
    void InviteFromLobby();

    // A parsed poll reply: nothing changes unless the whole reply is sound.
    void ApplySocial(const nlohmann::ordered_json& reply);

    // The invitation notice at the window's bottom right, with Join and Later; -1 when none shows.
    void ShowInviteToast(qint64 id, const QString& name, const QString& game, const QString& lobby);
    void HideToast();
    qint64 ToastInvite() const { return toastInvite; }
    // The person is in that lobby now: the invitation accepted for it is answered.
    void LobbyEntered(const QString& lobbyId);
    QLabel* ToastLabel() const { return toastLabel; }
    QPushButton* ToastJoin() const { return toastJoin; }
    QPushButton* ToastLater() const { return toastLater; }

    // The buttons' states and captions from the selections and the last reply.
    void SyncFriendButtons();
    // The login of the selected friends-list row; empty for none or the placeholder.
    QString FrSelLogin() const;

    // One control placed, never narrower or lower than 10 pixels.
    static void FrPut(QWidget* control, int left, int top, int width, int height);

signals:
    // The invitation notice came or went: the pages make room for it, and put it there.
    void toastChanged();

private:
    void BuildFriendsUI();
    void BuildFriendsBox();
    void BuildRequestsBox();
    void BuildStatusBox();
    void BuildBlockAndChat();
    template <typename Control> Control* FrMake(Control* control);
    QLabel* FrHeader(const QString& text);
    QPushButton* FrButton(const QString& caption);
    ListBox* FrAddList(ListBox* list, int columns, const QString& widths);
    bool WantedVisible(const QWidget* control, bool shown, bool signedIn) const;
    void FrFixHeaders();
    void FrFixScrollbars();
    void FillFriendList();
    // The header's "You: " line: the name, and the friends online once a reply counted them.
    void ShowMe();
    void FillAvailList();
    void FillRequestList();
    void ConnectHandlers();
    void ConnectAvailHandlers();
    const Social::FriendRow* PickedFriend() const;
    const Social::RequestRow* PickedRequest() const;
    void OnFrAdd();
    void OnFrJoin();
    void OnFrInvite();
    // Asks first; on yes sends the action for that login.
    void AskThenAct(const QString& question, const QString& word, const QString& action, QString login);
    void OnFrUnfriend();
    void OnFrBlock();
    void OnFrAccept();
    void OnFrDecline();
    void OnFrReqBlock();
    void OnFrListDouble();
    void OnFrReqDouble();
    void OnFrAvailChanged();
    void OnFrAvailGame();
    // The selected available player's login; empty for none or the placeholder row.
    QString AvPicked() const;
    void OnFrAvailDouble();
    bool AvMenuBuild(ListBox* list, QMenu& menu, int x, int y);
    void AvMenuPicked(const QAction* item);
    // Prepares hosting the game the available player in this friends-list row would like.
    void HostForRow(const Social::FriendRow& row);
    void ApplyOwnSettings();
    void OnFrVisChanged();
    void SaveSocialSettings();
    void SyncChatHint();
    bool SettingsCurrent();
    void MakeToast();
    // The panel, and the words and two buttons on it.
    QList<QWidget*> ToastParts() const;
    void OnToastJoin();
    void OnToastLater();
    bool eventFilter(QObject* watched, QEvent* event) override;

    FriendsHost& host;
    std::unique_ptr<SocialClient> client;
    FriendsControls ui;
    std::unique_ptr<ChatPanel> chat;
    // The size of the hint over the chat's entry, at the reference text size.
    static constexpr double kChatHintPoints = 11;
    bool built = false;
    bool scrollFixed = false;
    Social::Model model;
    // A reply gave `model` its counts.
    bool counted = false;
    QSet<qint64> seenInvites;
    QList<bool> available;
    // The own settings shown came from the service, for this signed-in account.
    bool settingsLoaded = false;
    QString settingsAccount;
    // Since the person ticked "Available to play now"; invalid while not available.
    QElapsedTimer availOn;
    QPointer<QWidget> toastBg;
    QPointer<QLabel> toastLabel;
    QPointer<QPushButton> toastJoin;
    QPointer<QPushButton> toastLater;
    qint64 toastInvite = -1;
    QString toastLobby;
    // The invitation whose Join was pressed: answered once its lobby lets the person in, and kept on
    // the Friends page while it has not.
    struct AcceptedInvite {
        qint64 id = -1;
        QString lobby;
    };
    AcceptedInvite accepted;
    void JoinInvitedLobby(qint64 id, const QString& lobby);
};
