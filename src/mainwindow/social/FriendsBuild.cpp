// The Friends page's controls, made once on its first showing, in the order they stack: the later
// above the earlier (the chat hint lies over the chat entry).

#include "mainwindow/social/Friends.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "appearance/FitLabel.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/ChatPanel.h"
#include "mainwindow/social/FriendsHost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shared by every list of the page, through FrAddList.
constexpr int kFrRowHeight = 22;
// The most characters the add box takes; a longer pasted text is cut to this.
constexpr int kFrAddMax = 25;

// A text that does not fit its place ends in "…" and shows whole as its tooltip.
QLabel* FrLabel(const QString& text, double points)
{
    // Starts from the label's own font and changes only the size, so the family and style stay as
    // they are.
    auto* label = new FitLabel(text);
    QFont font = label->font();
    font.setPointSizeF(points);
    label->setFont(font);
    return label;
}

AmigaCheck* FrCheck(const QString& caption, bool value)
{
    auto* check = new AmigaCheck;
    check->SetCaption(caption);
    check->SetValue(value);
    return check;
}

} // namespace

// Each control of the page comes through here, which sets the stacking order: a new child goes on
// top of its siblings. The content becomes the parent and so the owner, which means callers keep
// no duty to delete. The content must exist by now, or the control would become a window of its
// own.
template <typename Control> Control* Friends::FrMake(Control* control)
{
    // An explicit hide keeps Qt from showing the control along with its parent; the place far to
    // the left holds until the layout gives it a real one.
    control->hide();
    control->setGeometry(-5000, 0, 40, 24);
    control->setParent(host.Content());
    ui.All.append(control);
    return control;
}

// The text is set as plain, so it is never read as markup, and the colour comes from the "accent"
// role rather than from a fixed value here.
QLabel* Friends::FrHeader(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    host.Role(label, QStringLiteral("accent"));
    return FrMake(label);
}

QPushButton* Friends::FrButton(const QString& caption)
{
    return FrMake(new QPushButton(caption));
}

// Gives a list the set-up common to the page, with one width entry per column: three columns go
// with "44,120,*". Lists that want a heading turn it on after this call, since it is switched off
// here.
ListBox* Friends::FrAddList(ListBox* list, int columns, const QString& widths)
{
    // The chat list goes without the window's deep painters. The test compares pointers, so
    // ui.FrChatList has to be assigned before the call; otherwise the chat list would get them
    // too.
    if (list != ui.FrChatList)
        host.DeepPainters(list);
    FrMake(list);
    list->setColumnCount(columns);
    list->SetHasHeading(false);
    list->SetColumnWidths(widths);
    list->SetDefaultRowHeight(kFrRowHeight);
    list->SetScrollBarVisible(true);
    return list;
}

// The order matters: first the controls, then the names and the pop-up's rows, then the signals,
// and the layout last. Connecting before FillAvailPop would let the handlers hear the filling.
void Friends::BuildFriendsUI()
{
    LAST_STEP("MainController.BuildFriendsUI");
    if (built)
        return;
    // Set before the controls are made, so a call that comes back here during the building does
    // not make them twice.
    built = true;
    BuildFriendsBox();
    BuildRequestsBox();
    BuildStatusBox();
    BuildBlockAndChat();
    // Made after the boxes, so the sign-in text and its button lie above them.
    ui.FrSignIn
        = FrMake(FrLabel(QStringLiteral("Friends, invites and the chat use your Twitch account: sign in "
                                        "with Twitch to see who is online, add friends and invite them "
                                        "to your games."),
            14));
    ui.FrSignIn->setWordWrap(true);
    ui.FrSignInB = FrButton(QStringLiteral("Sign in with Twitch"));
    connect(ui.FrSignInB, &QPushButton::clicked, this, [this] { host.SignIn(); });
    // Pairs the controls with the names the shell knows them by; the sign-in text and button have
    // none. It copies the pointers as they are now, so it has to come after the last box is built.
    // A new named control needs an entry here as well as its field.
    const std::initializer_list<std::pair<Ctl, QWidget*>> named{{Ctl::FrTitle, ui.FrTitle},
        {Ctl::FrMe, ui.FrMe}, {Ctl::FrAddBox, ui.FrAddBox}, {Ctl::FrAddB, ui.FrAddB},
        {Ctl::FrList, ui.FrList}, {Ctl::FrJoinB, ui.FrJoinB}, {Ctl::FrInviteB, ui.FrInviteB},
        {Ctl::FrUnfriendB, ui.FrUnfriendB}, {Ctl::FrBlockB, ui.FrBlockB}, {Ctl::FrReqTitle, ui.FrReqTitle},
        {Ctl::FrReqList, ui.FrReqList}, {Ctl::FrAcceptB, ui.FrAcceptB}, {Ctl::FrDeclineB, ui.FrDeclineB},
        {Ctl::FrReqBlockB, ui.FrReqBlockB}, {Ctl::FrAvailList, ui.FrAvailList},
        {Ctl::FrStatusTitle, ui.FrStatusTitle}, {Ctl::FrVisLabel, ui.FrVisLabel},
        {Ctl::FrVisPop, ui.FrVisPop}, {Ctl::FrShowGame, ui.FrShowGame}, {Ctl::FrAllowInv, ui.FrAllowInv},
        {Ctl::FrAvailCheck, ui.FrAvailCheck}, {Ctl::FrAvailPop, ui.FrAvailPop},
        {Ctl::FrBlockTitle, ui.FrBlockTitle}, {Ctl::FrBlockList, ui.FrBlockList},
        {Ctl::FrUnblockB, ui.FrUnblockB}, {Ctl::FrChatTitle, ui.FrChatTitle},
        {Ctl::FrChatList, ui.FrChatList}, {Ctl::FrChatBox, ui.FrChatBox}, {Ctl::FrChatHint, ui.FrChatHint},
        {Ctl::FrChatSend, ui.FrChatSend}, {Ctl::FrChatAddB, ui.FrChatAddB},
        {Ctl::FrChatMuteB, ui.FrChatMuteB}, {Ctl::FrChatBlockB, ui.FrChatBlockB},
        {Ctl::FrChatReportB, ui.FrChatReportB}};
    for (const auto& [name, control] : named)
        host.Shell().SetControl(name, control);
    FillAvailPop();
    ConnectHandlers();
    // Comes after the last control is made: each new one went on top, over the overlays that this
    // call raises again.
    host.PageBuilt();
    LayoutFriends();
}

// Makes the friends box from its title down to its buttons. The captions and states are only the
// first ones; SyncFriendButtons sets them from the selection.
void Friends::BuildFriendsBox()
{
    ui.FrTitle = FrHeader(QStringLiteral("FRIENDS"));
    // Empty at first, and plain text, so a "<" in what it shows later appears as itself.
    ui.FrMe = FrMake(FrLabel(QString(), 11));
    ui.FrMe->setTextFormat(Qt::PlainText);
    host.Role(ui.FrMe, QStringLiteral("muted"));
    auto* add = new QLineEdit;
    add->setPlaceholderText(QStringLiteral("Add a friend: their Twitch name"));
    add->setMaxLength(kFrAddMax);
    ui.FrAddBox = FrMake(add);
    ui.FrAddB = FrButton(QStringLiteral("Add"));
    ui.FrList = new ListBox;
    FrAddList(ui.FrList, 2, QStringLiteral("40%,*"));
    ui.FrJoinB = FrButton(QStringLiteral("Join"));
    ui.FrJoinB->setToolTip(QStringLiteral("Join the lobby your friend is in"));
    ui.FrInviteB = FrButton(QStringLiteral("Invite"));
    ui.FrInviteB->setToolTip(QStringLiteral("Invite your friend to the lobby you are in"));
    ui.FrUnfriendB = FrButton(QStringLiteral("Unfriend"));
    ui.FrBlockB = FrButton(QStringLiteral("Block"));
}

// Accept and Decline change their captions with the kind of the selected request, to Join for an
// invite and to Cancel for a request the user sent.
void Friends::BuildRequestsBox()
{
    ui.FrReqTitle = FrHeader(QStringLiteral("INVITES AND REQUESTS"));
    ui.FrReqList = new ListBox;
    FrAddList(ui.FrReqList, 1, QStringLiteral("*"));
    ui.FrAcceptB = FrButton(QStringLiteral("Accept"));
    ui.FrDeclineB = FrButton(QStringLiteral("Decline"));
    ui.FrReqBlockB = FrButton(QStringLiteral("Block"));
}

// Sets the values the page starts with: seen by friends, the game shown, invites allowed, not
// available. No handler is connected yet, so none of these counts as a change by the user.
void Friends::BuildStatusBox()
{
    ui.FrStatusTitle = FrHeader(QStringLiteral("MY STATUS"));
    ui.FrVisLabel = FrMake(new FitLabel(QStringLiteral("Who sees me online")));
    auto* visibility = new QComboBox;
    // The rows carry no data of their own, so a choice is known only by its place or its caption.
    // Moving a row changes what its index means.
    visibility->addItems(
        {QStringLiteral("My friends"), QStringLiteral("Everyone"), QStringLiteral("Nobody (invisible)")});
    visibility->setCurrentIndex(0);
    ui.FrVisPop = FrMake(visibility);
    ui.FrShowGame = FrMake(FrCheck(QStringLiteral("Show the game I am playing"), true));
    ui.FrAllowInv = FrMake(FrCheck(QStringLiteral("Friends can invite me to games"), true));
    ui.FrAvailCheck = FrMake(FrCheck(QStringLiteral("Available to play now"), false));
    // The limit itself is times.availMaxMs, tested in AvailText, so a change there needs a change
    // of this text.
    ui.FrAvailCheck->setToolTip(QStringLiteral(
        "Everyone signed in sees you at the top of their Friends list, with the game below, and can invite "
        "you "
        "to their lobby or join yours. Off again when you start a game, close Pelloquin, or after 2 hours."));
    // Has no rows until FillAvailPop runs near the end of BuildFriendsUI.
    ui.FrAvailPop = FrMake(new QComboBox);
    ui.FrAvailPop->setToolTip(QStringLiteral(
        "The game you would like to play (the one chosen on Play a game / Host a game), or any game"));
    ui.FrStatusTitle->setToolTip(
        QStringLiteral("Friends see your Twitch name. Invisible: you still see your friends, they see you as "
                       "offline. Friends "
                       "only / invite only games: Host a game, next to the server."));
}

// Makes the blocked list, the chat and the list of available players. The chat entry comes before
// its hint, as the hint must lie over it.
void Friends::BuildBlockAndChat()
{
    ui.FrBlockTitle = FrHeader(QStringLiteral("BLOCKED AND MUTED"));
    ui.FrBlockTitle->setToolTip(QStringLiteral(
        "Blocked people can't send you friend requests or invites, you don't see each other's chat messages, "
        "and they don't see or join the lobbies you host (a lobby someone else hosts can still have you "
        "both). "
        "Muted people: only their chat messages are hidden, on this computer."));
    ui.FrBlockList = new ListBox;
    FrAddList(ui.FrBlockList, 1, QStringLiteral("*"));
    ui.FrUnblockB = FrButton(QStringLiteral("Unblock"));
    ui.FrChatTitle = FrHeader(QStringLiteral("GLOBAL CHAT"));
    // Assigned before FrAddList is called, which knows the chat list by this pointer.
    ui.FrChatList = new ListBox;
    FrAddList(ui.FrChatList, 3, QStringLiteral("44,120,*"));
    ui.FrAvailList = new ListBox;
    FrAddList(ui.FrAvailList, 1, QStringLiteral("*"));
    // FrAddList has just switched the heading off; this list and the chat list are the two that
    // show one.
    ui.FrAvailList->SetHasHeading(true);
    ui.FrAvailList->SetHeading(0, QStringLiteral("Available to play"));
    ui.FrChatList->SetHasHeading(true);
    ui.FrChatList->SetHeading(0, QStringLiteral("Time"));
    ui.FrChatList->SetHeading(1, QStringLiteral("Player"));
    ui.FrChatList->SetHeading(2, QStringLiteral("Message"));
    auto* entry = new QTextEdit;
    // Text pasted with formatting comes in as plain text.
    entry->setAcceptRichText(false);
    entry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab has to reach the entry, where it completes a name, instead of moving the focus to the
    // next control.
    entry->setTabChangesFocus(false);
    ui.FrChatBox = FrMake(entry);
    host.Role(entry, QStringLiteral("entry"));
    ui.FrChatHint = FrMake(FrLabel(
        QStringLiteral("Say something to everyone (Return sends, Tab completes a name)"), kChatHintPoints));
    host.Role(ui.FrChatHint, QStringLiteral("hint"));
    // The entry has the room of two lines: the hint takes both where one is too short for it.
    ui.FrChatHint->setWordWrap(true);
    // Starts the hint at the top left, where the typed text starts too.
    ui.FrChatHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui.FrChatSend = FrButton(QStringLiteral("Send"));
    ui.FrChatAddB = FrButton(QStringLiteral("Add as friend"));
    ui.FrChatMuteB = FrButton(QStringLiteral("Mute"));
    ui.FrChatMuteB->setToolTip(QStringLiteral("Hide this person's messages (on this computer)"));
    ui.FrChatBlockB = FrButton(QStringLiteral("Block"));
    ui.FrChatBlockB->setToolTip(QStringLiteral(
        "Block this person: no requests, invites or chat either way, and they don't see your lobbies"));
    ui.FrChatReportB = FrButton(QStringLiteral("Report"));
    ui.FrChatReportB->setToolTip(QStringLiteral("Tell the Pelloquin team about this message"));
    // Last, so that the chat panel finds its lists, entry and buttons already made.
    chat->Attach();
}
