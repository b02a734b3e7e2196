// The poll's reply applied to the Friends page: the friends list, the available players and the
// requests list, each refilled with the selection kept on the same person.

#include "mainwindow/social/Friends.h"

#include "app/App.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/social/ChatPanel.h"
#include "mainwindow/social/FriendsHost.h"

#include <QStyle>
#include <QTreeWidgetItem>

namespace {

// The person a row stands for; the placeholder rows have none.
QString FrRowKey(const ListBox* list)
{
    const QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->data(0, Qt::UserRole).toString() : QString();
}

// Adds a row for the person `key` and selects it when it is the one picked before. A name or status
// too long for its column ends in "…": each cell shows its whole text as its tooltip.
void FrAddRow(ListBox* list, const QStringList& cells, const QString& key, const QString& picked)
{
    auto* item = new QTreeWidgetItem(cells);
    for (int column = 0; column < cells.size(); ++column)
        item->setToolTip(column, cells.at(column));
    item->setData(0, Qt::UserRole, key);
    list->addTopLevelItem(item);
    if (!key.isEmpty() && key.compare(picked, Qt::CaseInsensitive) == 0)
        list->setCurrentItem(item);
}

QString FrRequestKey(const Social::RequestRow& row)
{
    return row.kind + QLatin1Char(':')
        + (row.kind == QLatin1String("invite") ? QString::number(row.id) : row.login);
}

} // namespace

void Friends::ApplySocial(const nlohmann::ordered_json& reply)
{
    LAST_STEP("MainController.ApplySocial");
    std::optional<Social::Model> read = Social::ReadReply(reply, seenInvites);
    if (!read)
        return;
    const int pendingBefore = model.pending;
    model = std::move(*read);
    counted = true;
    for (const qint64 id : std::as_const(model.newInvites))
        seenInvites.insert(id);
    available.clear();
    for (const Social::FriendRow& row : std::as_const(model.friends))
        available.append(row.available);
    if (model.pending != pendingBefore)
        host.PendingChanged();
    if (!model.newInvites.isEmpty()) {
        for (const Social::RequestRow& row : std::as_const(model.requests)) {
            if (row.kind == QLatin1String("invite") && row.id == model.newInvites.first()) {
                host.AlertUser();
                ShowInviteToast(row.id, row.name, row.game, row.lobby);
                break;
            }
        }
    }
    if (!built)
        return;
    ApplyOwnSettings();
    FillFriendList();
    FillAvailList();
    FillRequestList();
    ui.FrChatTitle->setText(Social::ChatTitle(model.online));
    if (model.chat)
        chat->AddChat(*model.chat);
    if (model.blocked)
        chat->SetServerBlocked(*model.blocked);
    SyncFriendButtons();
}

void Friends::FillFriendList()
{
    LAST_STEP("MainController.FillFriendList");
    ListBox* list = ui.FrList;
    const QString picked = FrRowKey(list);
    list->clear();
    for (const Social::FriendRow& row : std::as_const(model.friends)) {
        const QString mark = row.online ? QStringLiteral("\u25CF  ") : QStringLiteral("\u25CB  ");
        FrAddRow(list, {mark + row.name, row.text}, row.login, picked);
    }
    const QString none = QStringLiteral("No friends yet");
    if (model.friends.isEmpty())
        FrAddRow(list, {none, QStringLiteral("Add one by their Twitch name above")}, {}, {});
    // With nobody listed, the hint beside "No friends yet" takes the room the names would have.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 4;
    list->SetColumnWidths(model.friends.isEmpty()
            ? QStringLiteral("%1,*").arg(list->fontMetrics().horizontalAdvance(none) + margins)
            : QStringLiteral("40%,*"));
    ShowMe();
}

void Friends::ShowMe()
{
    QString me;
    if (host.SignedIn()) {
        me = QStringLiteral("You: ") + host.TwitchName();
        if (counted)
            me += QStringLiteral("  \u00B7  ") + QString::number(model.friendsOnline) + QStringLiteral(" of ")
                + QString::number(model.friendsTotal) + QStringLiteral(" friends online");
    }
    ui.FrMe->setText(me);
}

void Friends::FillAvailList()
{
    LAST_STEP("MainController.FillAvailList");
    ListBox* list = ui.FrAvailList;
    const QString picked = FrRowKey(list);
    list->clear();
    for (const Social::AvailableRow& row : std::as_const(model.available))
        FrAddRow(list, {row.text}, row.login, picked);
    if (model.available.isEmpty())
        FrAddRow(list, {QStringLiteral("None - set Available to appear here")}, {}, {});
}

void Friends::FillRequestList()
{
    ListBox* list = ui.FrReqList;
    const QString picked = FrRowKey(list);
    list->clear();
    for (const Social::RequestRow& row : std::as_const(model.requests))
        FrAddRow(list, {row.text}, FrRequestKey(row), picked);
    if (model.requests.isEmpty())
        FrAddRow(list, {Social::NoRequestsRow()}, {}, {});
}
