// Being available to play: the check box and the wished game that every poll reports, and the list of
// available players with its double click and its menu. Rows are acted on by the player's login, so a
// reply that moved them since never makes an action hit someone not picked.

#include "mainwindow/social/Friends.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "mainwindow/menus/LinkEntries.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/ChatRules.h"
#include "mainwindow/social/FriendsHost.h"
#include "mainwindow/social/SocialClient.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTextEdit>
#include <QTreeWidgetItem>

namespace {

// The game a pop-up row holds; no file for "Any game".
Social::WishedGame FrRowWish(const QComboBox* pop, int row)
{
    // Row 0 is "Any game" and an empty pop-up's current row is -1; both give a wish with no file.
    // The later rows hold the name first and the file second, as FillAvailPop stores them.
    const QStringList held = row > 0 ? pop->itemData(row).toStringList() : QStringList();
    return held.size() == 2 ? Social::WishedGame{held.at(0), held.at(1)} : Social::WishedGame{};
}

} // namespace

// Called at the end of ConnectHandlers, when the pop-up has already been filled, so that first
// filling is not taken for a choice of the user.
void Friends::ConnectAvailHandlers()
{
    connect(ui.FrAvailCheck, &AmigaCheck::ValueChanged, this, &Friends::OnFrAvailChanged);
    connect(ui.FrAvailPop, &QComboBox::currentIndexChanged, this, &Friends::OnFrAvailGame);
    connect(ui.FrAvailList, &ListBox::DoublePressed, this, &Friends::OnFrAvailDouble);
    ui.FrAvailList->ConstructContextualMenu
        = [this](ListBox* list, QMenu& menu, int x, int y) { return AvMenuBuild(list, menu, x, y); };
    ui.FrAvailList->ContextualMenuItemSelected = [this](ListBox*, QAction* item) {
        AvMenuPicked(item);
        return true;
    };
}

// Asking for the text can also end the availability: a running game or a passed time limit unticks
// the box here and gives an empty text. Without this the box would stay ticked during a game.
QString Friends::AvailText()
{
    LAST_STEP("MainController.AvailText");
    if (!built || !ui.FrAvailCheck->Value())
        return {};
    // The clock is tested for being valid first, since an invalidated timer has no start to
    // measure from.
    if (host.GameRunning() || (availOn.isValid() && availOn.hasExpired(times.availMaxMs))) {
        // While the shell is busy OnFrAvailChanged returns at once, so this untick shows no status
        // and asks for no poll. That is also why the clock is stopped by hand below.
        WindowShell::BusyScope busy(host.Shell());
        ui.FrAvailCheck->SetValue(false);
        availOn.invalidate();
        return {};
    }
    return Social::AvailField(FrRowWish(ui.FrAvailPop, ui.FrAvailPop->currentIndex()));
}

// Rebuilds the rows as "Any game", then the game wished before, then the one now chosen on the
// game pages. With a wish for file A and B now chosen there are three rows and A stays selected;
// with A chosen as well there are two.
void Friends::FillAvailPop()
{
    LAST_STEP("MainController.FillAvailPop");
    QComboBox* pop = ui.FrAvailPop;
    if (!pop)
        return;
    // Read before the pop-up is cleared, which throws the row data away.
    const Social::WishedGame wished = FrRowWish(pop, pop->currentIndex());
    // Clearing and adding rows moves the current index and signals it; being busy keeps
    // OnFrAvailGame from taking that for a choice.
    WindowShell::BusyScope busy(host.Shell());
    pop->clear();
    pop->addItem(QStringLiteral("Any game"));
    for (const Social::WishedGame& game : {wished, host.CurrentWish()}) {
        if (game.file.isEmpty())
            continue;
        // Games are the same when their files are, whatever their names. Row 0 is skipped as it
        // holds no file.
        bool listed = false;
        for (int row = 1; row < pop->count(); ++row)
            listed = listed || FrRowWish(pop, row).file == game.file;
        if (!listed)
            pop->addItem(QStringLiteral("Wants to play: ") + game.name, QStringList{game.name, game.file});
    }
    // The earlier wish is added first, so if there was one it stands in row 1.
    pop->setCurrentIndex(wished.file.isEmpty() ? 0 : 1);
}

void Friends::OnFrAvailChanged()
{
    LAST_STEP("MainController.OnFrAvailChanged");
    // Changes made by the code under a BusyScope stop here; only the user's own clicks go on.
    if (host.Shell().Busy())
        return;
    const bool on = ui.FrAvailCheck->Value();
    if (on) {
        // Each tick starts the time limit afresh. The pop-up is then refilled, to offer the game
        // chosen by now.
        availOn.start();
        FillAvailPop();
    } else {
        availOn.invalidate();
    }
    host.Shell().ShowStatus(on
            ? QStringLiteral("You show as available to play: everyone signed in can invite "
                             "you or join your lobby.")
            : QStringLiteral("You no longer show as available to play."));
    client->Soon();
}

void Friends::OnFrAvailGame()
{
    LAST_STEP("MainController.OnFrAvailGame");
    // With the box off AvailText gives an empty text whatever the game, so a new choice has
    // nothing to report.
    if (!host.Shell().Busy() && ui.FrAvailCheck->Value())
        client->Soon();
}

// Gives the login only if the selected item and the model's row at its index agree on it, and an
// empty string otherwise. Being a copy, the login stays good when the rows are replaced.
QString Friends::AvPicked() const
{
    QTreeWidgetItem* item = ui.FrAvailList->currentItem();
    if (!item || !item->isSelected())
        return {};
    const int row = ui.FrAvailList->indexOfTopLevelItem(item);
    if (row < 0 || row >= model.available.size())
        return {};
    const QString login = item->data(0, Qt::UserRole).toString();
    return login == model.available.at(row).login ? login : QString();
}

void Friends::OnFrAvailDouble()
{
    LAST_STEP("MainController.OnFrAvailDouble");
    const QString login = AvPicked();
    for (const Social::AvailableRow& row : std::as_const(model.available)) {
        if (!login.isEmpty() && row.login == login) {
            // The search ends right after the action, so the loop never goes on over rows that the
            // action may have changed.
            AvAct(login, Social::AvDoubleAction(!row.lobby.isEmpty(), host.InLobby()));
            return;
        }
    }
}

// Takes a login and looks the player up again, because a menu can stay open while a reply replaces
// the rows. A player who has left the list, or an unknown action, leads to nothing.
void Friends::AvAct(const QString& login, const QString& action)
{
    LAST_STEP("MainController.AvAct");
    qsizetype i = 0;
    while (i < model.available.size() && model.available.at(i).login != login)
        ++i;
    if (login.isEmpty() || i == model.available.size())
        return;
    const Social::AvailableRow& player = model.available.at(i);
    if (action == QLatin1String("join")) {
        host.JoinFriendLobby(player.lobby);
    } else if (action == QLatin1String("invite")) {
        host.InviteFriend(player.login);
    } else if (action == QLatin1String("host")) {
        // Hosting needs the fuller friends row, which is looked for at the same index. The login
        // is compared too, so if the two lists don't run alike there, nothing is hosted.
        if (i < model.friends.size() && model.friends.at(i).login == player.login)
            HostForRow(model.friends.at(i));
    } else if (action == QLatin1String("add")) {
        client->Act(QStringLiteral("add"), {QStringLiteral("name"), player.login});
    } else if (action == QLatin1String("twitch")) {
        const QString address = Social::ChannelAddress(host.TwitchWebBase(), player.login);
        if (!address.isEmpty())
            host.OpenLink(address);
    } else if (action == QLatin1String("mention") && ui.FrChatBox) {
        QTextEdit* entry = ui.FrChatBox;
        entry->setPlainText(Chat::Mention(entry->toPlainText(), player.name));
        entry->setFocus();
        // Setting the text puts the cursor at its start, so it is moved to the end for the user to
        // type on.
        entry->moveCursor(QTextCursor::End);
    }
}

// Takes the first star and its space out of the shown name: "★ Ann" has the star at 0, loses two
// characters and becomes "Ann". A name without it gives -1 and stays whole.
void Friends::HostForRow(const Social::FriendRow& row)
{
    QString name = row.name;
    if (const qsizetype star = name.indexOf(QStringLiteral("\u2605 ")); star >= 0)
        name.remove(star, 2);
    host.HostForAvailable(row.login, name, row.availFile);
}

// Works on the row under the pointer, not the one selected before, and gives false when no
// player's row is there.
bool Friends::AvMenuBuild(ListBox* list, QMenu& menu, int x, int y)
{
    QTreeWidgetItem* item = list->itemAt(x, y);
    const int row = item ? list->indexOfTopLevelItem(item) : -1;
    if (row < 0 || row >= model.available.size())
        return false;
    list->setCurrentItem(item);
    const Social::AvailableRow& player = model.available.at(row);
    for (const Social::AvMenuItem& entry :
        Social::AvMenu(player.name, !player.lobby.isEmpty(), host.InLobby())) {
        if (entry.tag.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(entry.caption);
        action->setEnabled(entry.enabled);
        // The tag goes first and the login second, the order AvMenuPicked reads them in. The login
        // stands in for the row number, which may be another player's by the time an entry is
        // picked.
        action->setData(QStringList{entry.tag, player.login});
    }
    return true;
}

void Friends::AvMenuPicked(const QAction* item)
{
    // No item, or one without the two strings, gives a list of another length and is ignored.
    const QStringList held = item ? item->data().toStringList() : QStringList();
    if (held.size() == 2)
        AvAct(held.at(1), held.at(0));
}

void Friends::InviteFromLobby()
{
    LAST_STEP("MainController.OnLobbyInvite");
    if (!host.SignedIn()) {
        host.Tell(QStringLiteral("Inviting friends needs your Twitch sign-in: open the Friends tab."));
        return;
    }
    // The two lists grow together, so the index chosen among the captions is also the index of the
    // login. Both hold copies: a reply that replaces the friends while the window is open changes
    // nobody's place.
    QStringList logins;
    QStringList choices;
    for (const Social::FriendRow& row : std::as_const(model.friends)) {
        if (row.online && row.canInvite) {
            logins.append(row.login);
            // The choices are button captions: "&" in a name shows as itself.
            choices.append(MenuLinks::Caption(row.name + QStringLiteral("  -  ") + row.text));
        }
    }
    if (logins.isEmpty()) {
        host.Tell(QStringLiteral("None of your friends is online right now (or they don't take invites)."));
        return;
    }
    const int chosen = host.Choose(QStringLiteral("Invite a friend"),
        QStringLiteral("Which friend do you invite to this game?"),
        QStringLiteral(
            "They get a pop-up with Join. Friends only and invite only games let invited friends in."),
        choices);
    // Closing the window without a choice gives -1, which invites nobody.
    if (chosen >= 0 && chosen < logins.size())
        host.InviteFriend(logins.at(chosen));
}
