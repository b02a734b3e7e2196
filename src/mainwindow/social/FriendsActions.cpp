// The buttons of the friends list and the requests list: their states from the selections, and the
// actions they send. The rows are looked up by the person the selected row stands for, so a reply that
// moved the rows since never makes an action hit someone not picked.

#include "mainwindow/social/Friends.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/social/ChatPanel.h"
#include "mainwindow/social/FriendsHost.h"
#include "mainwindow/social/SocialClient.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {

// The selected row's index, or -1 for none.
int FrPickedRow(const ListBox* list)
{
    // A tree widget keeps its current item even when the selection is cleared, so the item must
    // also be selected to count as picked.
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

// Gives null for -1 and for an index past the end, as when the rows have shrunk since the list was
// drawn. The pointer leads into the list itself and is good only until the rows are replaced.
template <typename Row> const Row* FrRowAt(const QList<Row>& rows, int index)
{
    return index >= 0 && index < rows.size() ? &rows.at(index) : nullptr;
}

} // namespace

// Runs from BuildFriendsUI after the controls have their first values, so filling the pop-ups and
// ticking the boxes there reaches none of these handlers. A second run would connect each signal
// twice and send each action twice.
void Friends::ConnectHandlers()
{
    connect(ui.FrAddB, &QPushButton::clicked, this, &Friends::OnFrAdd);
    ui.FrAddBox->installEventFilter(this);
    connect(ui.FrList, &ListBox::SelectionChanged, this, &Friends::SyncFriendButtons);
    connect(ui.FrList, &ListBox::DoublePressed, this, &Friends::OnFrListDouble);
    connect(ui.FrJoinB, &QPushButton::clicked, this, &Friends::OnFrJoin);
    connect(ui.FrInviteB, &QPushButton::clicked, this, &Friends::OnFrInvite);
    connect(ui.FrUnfriendB, &QPushButton::clicked, this, &Friends::OnFrUnfriend);
    connect(ui.FrBlockB, &QPushButton::clicked, this, &Friends::OnFrBlock);
    connect(ui.FrReqList, &ListBox::SelectionChanged, this, &Friends::SyncFriendButtons);
    connect(ui.FrReqList, &ListBox::DoublePressed, this, &Friends::OnFrReqDouble);
    connect(ui.FrAcceptB, &QPushButton::clicked, this, &Friends::OnFrAccept);
    connect(ui.FrDeclineB, &QPushButton::clicked, this, &Friends::OnFrDecline);
    connect(ui.FrReqBlockB, &QPushButton::clicked, this, &Friends::OnFrReqBlock);
    connect(ui.FrVisPop, &QComboBox::currentIndexChanged, this, &Friends::OnFrVisChanged);
    connect(ui.FrShowGame, &AmigaCheck::ValueChanged, this, &Friends::SaveSocialSettings);
    connect(ui.FrAllowInv, &AmigaCheck::ValueChanged, this, &Friends::SaveSocialSettings);
    ConnectAvailHandlers();
}

// Swallows Return in the add box once the name is sent. Other keys go on to the box, since the
// base class filter returns false.
bool Friends::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.FrAddBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt tells the main Return key from the keypad's Enter, so both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnFrAdd();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Finds the row by its index, then checks it against the login stored in the item. If row 2 was
// drawn for "ann" and the model now has "bob" at 2, the result is null and no action goes out. Use
// the pointer before anything that may replace the rows.
const Social::FriendRow* Friends::PickedFriend() const
{
    const Social::FriendRow* row = FrRowAt(model.friends, FrPickedRow(ui.FrList));
    const QTreeWidgetItem* item = ui.FrList->currentItem();
    // The item can't be null once a row was found: FrPickedRow needed it for the index.
    return row && item->data(0, Qt::UserRole).toString() == row->login ? row : nullptr;
}

// Works like PickedFriend, but compares the item's shown text with the row's text instead of a
// login.
const Social::RequestRow* Friends::PickedRequest() const
{
    const int index = FrPickedRow(ui.FrReqList);
    const Social::RequestRow* row = FrRowAt(model.requests, index);
    return row && ui.FrReqList->topLevelItem(index)->text(0) == row->text ? row : nullptr;
}

// The list control is null until the page is built, so built is tested before PickedFriend touches
// it.
QString Friends::FrSelLogin() const
{
    const Social::FriendRow* row = built ? PickedFriend() : nullptr;
    return row ? row->login : QString();
}

// Serves both lists, and each call works out all the buttons anew from the two picks.
// OnFrListDouble and OnFrReqDouble read the enabled states set here to choose their action, so a
// changed condition changes the double click too.
void Friends::SyncFriendButtons()
{
    LAST_STEP("MainController.SyncFriendButtons");
    if (!built)
        return;
    const bool inLobby = host.InLobby();
    const Social::FriendRow* f = PickedFriend();
    ui.FrJoinB->setEnabled(f && !f->lobby.isEmpty() && !inLobby);
    // OnFrInvite makes the same test to choose between hosting and inviting; the two must stay
    // alike or the caption would promise the wrong action. An available friend gives "Host it"
    // while you are in no lobby; once you are in one, the same row gives "Invite", which also
    // needs them online and taking invites.
    if (f && f->available && !inLobby) {
        ui.FrInviteB->setText(QStringLiteral("Host it"));
        ui.FrInviteB->setToolTip(QStringLiteral(
            "Host the game they would like (Host a game); they are invited when your lobby is open"));
        ui.FrInviteB->setEnabled(true);
    } else {
        ui.FrInviteB->setText(QStringLiteral("Invite"));
        ui.FrInviteB->setToolTip(QStringLiteral("Invite them to the lobby you are in"));
        ui.FrInviteB->setEnabled(f && inLobby && f->online && f->canInvite);
    }
    // The list can hold people who are not friends: they can be blocked but not unfriended.
    ui.FrUnfriendB->setEnabled(f && f->isFriend);
    ui.FrBlockB->setEnabled(f != nullptr);
    const Social::RequestRow* r = PickedRequest();
    // With no request picked the kind is empty and matches none of the names below, so the
    // captions fall back to Accept and Decline and Accept is off.
    const QString kind = r ? r->kind : QString();
    ui.FrAcceptB->setText(
        kind == QLatin1String("invite") ? QStringLiteral("Join") : QStringLiteral("Accept"));
    // A request the user sent waits for the other person, so it leaves only Cancel and Block.
    ui.FrAcceptB->setEnabled(kind == QLatin1String("invite") || kind == QLatin1String("request"));
    ui.FrDeclineB->setText(
        kind == QLatin1String("sent") ? QStringLiteral("Cancel") : QStringLiteral("Decline"));
    ui.FrDeclineB->setEnabled(r != nullptr);
    ui.FrReqBlockB->setEnabled(r != nullptr);
    chat->SyncButtons();
}

void Friends::OnFrAdd()
{
    // A name of nothing but spaces becomes empty and is not sent; the box then keeps its text.
    const QString name = ui.FrAddBox->text().trimmed();
    if (name.isEmpty())
        return;
    ui.FrAddBox->clear();
    client->Act(QStringLiteral("add"), {QStringLiteral("name"), name});
}

void Friends::OnFrJoin()
{
    // The row is looked up afresh, as it may have lost its lobby since the button was enabled.
    if (const Social::FriendRow* f = PickedFriend(); f && !f->lobby.isEmpty())
        host.JoinFriendLobby(f->lobby);
}

void Friends::OnFrInvite()
{
    const Social::FriendRow* f = PickedFriend();
    if (!f)
        return;
    // Being in a lobby decides first: an available friend is then invited to it rather than hosted
    // for.
    if (!host.InLobby() && f->available) {
        HostForRow(*f);
    } else {
        host.InviteFriend(f->login);
    }
}

// Nothing is sent unless the question's own button was pressed. The callers pass the other strings
// as temporaries, which last until this returns, so only the login needs its own copy.
void Friends::AskThenAct(const QString& question, const QString& word, const QString& action, QString login)
{
    // The login is a copy: a poll reply may replace the rows while the question shows.
    if (host.Confirm(question, word))
        client->Act(action, {QStringLiteral("login"), login});
}

void Friends::OnFrUnfriend()
{
    if (const Social::FriendRow* f = PickedFriend()) {
        AskThenAct(QStringLiteral("Remove ") + f->name + QStringLiteral(" from your friends?"),
            QStringLiteral("Unfriend"), QStringLiteral("unfriend"), f->login);
    }
}

void Friends::OnFrBlock()
{
    if (const Social::FriendRow* f = PickedFriend()) {
        AskThenAct(QStringLiteral("Block ") + f->name
                + QStringLiteral("? They are removed from your friends and can't add you again."),
            QStringLiteral("Block"), QStringLiteral("block"), f->login);
    }
}

// An invite leads to a lobby and is closed later, in LobbyEntered; a friend request is answered at
// once by login.
void Friends::OnFrAccept()
{
    const Social::RequestRow* r = PickedRequest();
    if (!r)
        return;
    if (r->kind == QLatin1String("invite")) {
        JoinInvitedLobby(r->id, r->lobby);
    } else if (r->kind == QLatin1String("request")) {
        client->Act(QStringLiteral("accept"), {QStringLiteral("login"), r->login});
    }
}

// Remembers the invite only when the join was not refused, and does not report it done yet. A
// newer accepted invite replaces the one remembered.
void Friends::JoinInvitedLobby(qint64 id, const QString& lobby)
{
    if (host.JoinFriendLobby(lobby))
        accepted = {id, lobby};
}

void Friends::LobbyEntered(const QString& lobbyId)
{
    // A negative id means no accepted invite is waiting. Lobby ids are compared without regard to
    // case, so "AB12" matches "ab12"; entering some other lobby leaves the invite waiting.
    if (accepted.id < 0 || accepted.lobby.compare(lobbyId, Qt::CaseInsensitive) != 0)
        return;
    client->Act(QStringLiteral("invite_done"), {QStringLiteral("id"), QString::number(accepted.id)});
    // Cleared so that entering the same lobby again does not report the invite twice.
    accepted = {};
}

// The kind decides what is sent: an invite is closed by its id without joining, a received request
// is declined by login, and a sent one is withdrawn with the same "unfriend" action that removes a
// friend.
void Friends::OnFrDecline()
{
    const Social::RequestRow* r = PickedRequest();
    if (!r)
        return;
    if (r->kind == QLatin1String("invite"))
        client->Act(QStringLiteral("invite_done"), {QStringLiteral("id"), QString::number(r->id)});
    else if (r->kind == QLatin1String("request"))
        client->Act(QStringLiteral("decline"), {QStringLiteral("login"), r->login});
    else if (r->kind == QLatin1String("sent"))
        client->Act(QStringLiteral("unfriend"), {QStringLiteral("login"), r->login});
}

void Friends::OnFrReqBlock()
{
    if (const Social::RequestRow* r = PickedRequest()) {
        AskThenAct(QStringLiteral("Block ") + r->name + QStringLiteral("?"), QStringLiteral("Block"),
            QStringLiteral("block"), r->login);
    }
}

// Join goes before Invite: with you in no lobby, an available friend who has a lobby enables both,
// and the double click joins.
void Friends::OnFrListDouble()
{
    if (ui.FrJoinB->isEnabled())
        OnFrJoin();
    else if (ui.FrInviteB->isEnabled())
        OnFrInvite();
}

void Friends::OnFrReqDouble()
{
    if (ui.FrAcceptB->isEnabled())
        OnFrAccept();
}
