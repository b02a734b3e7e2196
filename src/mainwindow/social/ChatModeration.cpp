// Acting on a chat message's sender (add, mute, block, report) and the blocked-and-muted list, whose
// selection stays on the same person when the list is filled again.

#include "mainwindow/social/ChatPanel.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/Friends.h"
#include "mainwindow/social/FriendsHost.h"
#include "mainwindow/social/SocialClient.h"

#include <QPushButton>
#include <QTreeWidgetItem>

namespace {

QString Muted()
{
    return Prefs::Read(QStringLiteral("social_muted"), QString());
}

// A current item can remain without being selected, so both are checked; -1 means no selection.
int SelectedRow(const ListBox* list)
{
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

} // namespace

void ChatPanel::SetServerBlocked(const nlohmann::ordered_json& blocked)
{
    // Kept so that muting and unmuting can fill the list again without a new answer from the
    // server.
    serverBlocked = blocked;
    FillBlockList();
}

void ChatPanel::FillBlockList()
{
    LAST_STEP("MainController.FillBlockList");
    ListBox* list = ui.FrBlockList;
    const QString picked = blockPicked;
    // A null pointer stands for no blocked list received yet; the muted logins are read afresh
    // from the setting.
    blockRows = Chat::BlockEntries(serverBlocked ? &*serverBlocked : nullptr, Muted());
    // clear() and setCurrentItem change the selection. With the flag set, OnBlockSelection ignores
    // those changes and does not overwrite blockPicked halfway through.
    filling = true;
    list->clear();
    for (const Chat::BlockEntry& entry : std::as_const(blockRows)) {
        auto* item = new QTreeWidgetItem(QStringList{entry.Row()});
        list->addTopLevelItem(item);
        if (!picked.isEmpty() && entry.login.compare(picked, Qt::CaseInsensitive) == 0)
            list->setCurrentItem(item);
    }
    // This row has no entry in blockRows, so the range checks on the row treat a selected "Nobody"
    // as no selection.
    if (blockRows.isEmpty())
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Nobody")}));
    filling = false;
    // Run once by hand for the finished list: if the picked person is gone, blockPicked becomes
    // empty, and the buttons are updated either way.
    OnBlockSelection();
}

void ChatPanel::OnBlockSelection()
{
    if (filling)
        return;
    const int row = SelectedRow(ui.FrBlockList);
    blockPicked = row >= 0 && row < blockRows.size() ? blockRows.at(row).login : QString();
    page.SyncFriendButtons();
}

void ChatPanel::SyncButtons()
{
    const int m = ChatPicked();
    // The person's own messages allow none of the four actions; logins are compared without regard
    // to letter case.
    const bool actionable
        = m >= 0 && model.Messages().at(m).login.compare(host.TwitchLogin(), Qt::CaseInsensitive) != 0;
    for (QPushButton* button :
        {ui.FrChatAddB.data(), ui.FrChatMuteB.data(), ui.FrChatBlockB.data(), ui.FrChatReportB.data()})
        button->setEnabled(actionable);
    // The list's rows and blockRows share their order, so the row number is the index of the
    // entry.
    const int row = SelectedRow(ui.FrBlockList);
    const bool entry = row >= 0 && row < blockRows.size();
    ui.FrUnblockB->setEnabled(entry);
    ui.FrUnblockB->setText(
        entry && blockRows.at(row).muted ? QStringLiteral("Unmute") : QStringLiteral("Unblock"));
}

void ChatPanel::OnFrChatAdd()
{
    // The value sent as "name" is the login, not the shown name.
    if (const int m = ChatPicked(); m >= 0)
        page.Client().Act(QStringLiteral("add"), {QStringLiteral("name"), model.Messages().at(m).login});
}

void ChatPanel::OnFrChatMute()
{
    const int m = ChatPicked();
    if (m < 0)
        return;
    // A copy, because RemoveChatFrom deletes the message it comes from.
    const QString login = model.Messages().at(m).login;
    // Written before the list is filled, since FillBlockList reads the setting again, as AddChat
    // does for later records.
    Prefs::Write(QStringLiteral("social_muted"), Chat::WithMuted(Muted(), login));
    RemoveChatFrom(login);
    FillBlockList();
    page.SyncFriendButtons();
    host.Shell().ShowStatus(QStringLiteral(
        "Muted: their messages are hidden on this computer (Unmute them under BLOCKED AND MUTED)."));
}

void ChatPanel::OnFrChatBlock()
{
    const int m = ChatPicked();
    if (m < 0)
        return;
    // Copies: a poll reply may replace the messages while the question shows.
    const QString login = model.Messages().at(m).login;
    const QString name = model.Messages().at(m).name;
    if (!host.Confirm(QStringLiteral("Block ") + name
                + QStringLiteral(
                    "? You won't see each other's chat messages, they can't send you requests or "
                    "invites, and they don't see the lobbies you host. You can unblock them on "
                    "this tab."),
            QStringLiteral("Block")))
        return;
    // Their messages go at once, without waiting for an answer. Nothing is written to the
    // settings: the block list shows the person only after SetServerBlocked brings them.
    page.Client().Act(QStringLiteral("block"), {QStringLiteral("login"), login});
    RemoveChatFrom(login);
    page.SyncFriendButtons();
}

void ChatPanel::OnFrChatReport()
{
    const int m = ChatPicked();
    if (m < 0)
        return;
    // The whole message is copied before the question, so the id and text sent are those the
    // person confirmed, even if the model changes meanwhile.
    const Chat::Message message = model.Messages().at(m);
    if (!host.Confirm(QStringLiteral("Report this message to the Pelloquin team?\n\n") + message.text,
            QStringLiteral("Report")))
        return;
    // Keys and values alternate in this list of strings, which is why the id is turned into text.
    page.Client().Act(QStringLiteral("report"),
        {QStringLiteral("login"), message.login, QStringLiteral("message"), QString::number(message.id),
            QStringLiteral("reason"), QStringLiteral("Chat: ") + message.text});
}

void ChatPanel::OnFrUnblock()
{
    const int row = SelectedRow(ui.FrBlockList);
    if (row < 0 || row >= blockRows.size())
        return;
    // A copy, because FillBlockList replaces blockRows while the entry is in use.
    const Chat::BlockEntry entry = blockRows.at(row);
    if (entry.muted) {
        Prefs::Write(QStringLiteral("social_muted"), Chat::WithoutMuted(Muted(), entry.login));
        FillBlockList();
        page.SyncFriendButtons();
        // Messages of muted senders were never stored, yet `since` has moved past their ids. Only
        // starting again from 0 lets them in.
        ReloadChat();
        host.Shell().ShowStatus(QStringLiteral("Unmuted: their messages show again."));
        return;
    }
    // The row stays after the request; it goes when SetServerBlocked delivers a list without this
    // person.
    if (host.Confirm(QStringLiteral("Unblock ") + entry.name
                + QStringLiteral("? They can send you friend requests and see your chat messages and lobbies "
                                 "again."),
            QStringLiteral("Unblock")))
        page.Client().Act(QStringLiteral("unblock"), {QStringLiteral("login"), entry.login});
}
