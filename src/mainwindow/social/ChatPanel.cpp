// The chat list: its rows from the messages held, the view that follows the newest row, the cells in
// the theme's colours with a whole message selected, the player column's width and the right-click menu.

#include "mainwindow/social/ChatPanel.h"

#include "app/App.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/menus/LinkEntries.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/pages/widgets/ListRows.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/Availability.h"
#include "mainwindow/social/ChatSpell.h"
#include "mainwindow/social/Friends.h"
#include "mainwindow/social/FriendsHost.h"
#include "mainwindow/social/SocialClient.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidgetItem>
#include <QUrl>

// Storage for the delays that panels share; PaintText takes columnCheckMs from it.
ChatPanel::Times ChatPanel::times;

namespace {

constexpr int kTimeColumnW = 44;
// Used when no width is saved and when the list cannot tell its column's width.
constexpr int kNameDefaultW = 110;

// The rows as the list asks for them: they share the panel's list, copied only when it changes.
class ChatRowSource : public ListRows {
public:
    explicit ChatRowSource(QList<Chat::Row> rows)
        : rows(std::move(rows))
    {
    }
    int Count() const override { return int(rows.size()); }
    QVariant Data(int row, int column, int role) const override
    {
        // Fonts, colours and the other roles get an empty value; PaintText and PaintBackground see
        // to the looks.
        if (role != Qt::DisplayRole)
            return {};
        const Chat::Row& r = rows.at(row);
        // The note row is painted across the whole row from its first column.
        if (r.message < 0 && column == 0)
            return r.line;
        return column == 0 ? r.time : column == 1 ? r.name : column == 2 ? r.line : QString();
    }

private:
    // A snapshot: rows appended to the panel's list do not show up here, so count and content
    // agree until ShowRows hands over a new source.
    QList<Chat::Row> rows;
};

} // namespace

// Only stores what it is given; no signal, callback or event filter is set up before Attach.
ChatPanel::ChatPanel(Friends& page, FriendsHost& host, const FriendsControls& ui)
    : page(page)
    , host(host)
    , ui(ui)
{
}

ChatPanel::~ChatPanel() = default;

// Meant to run once, when the controls exist. A second call would connect the signals again, so
// one click on Send or Mute would run its handler twice.
void ChatPanel::Attach()
{
    ListBox* list = ui.FrChatList;
    list->SetColumnWidths(QStringLiteral("%1,%2,*").arg(kTimeColumnW).arg(ChatNameW()));
    // These callbacks hold `this`, so the list must not paint or open its menu after the panel is
    // gone.
    list->PaintCellBackground = [this](ListBox* box, QPainter& g, const QRect& cell, int row, int) {
        return PaintBackground(box, g, cell, row);
    };
    list->PaintCellText
        = [this](ListBox*, QPainter& g, const QRect&, int row, int, int, int) { return PaintText(g, row); };
    list->ConstructContextualMenu
        = [this](ListBox*, QMenu& menu, int x, int y) { return BuildMenu(menu, x, y); };
    // The action's data holds the tag BuildMenu gave it, so the choice does not depend on the
    // caption, which contains a player's name.
    list->ContextualMenuItemSelected = [this](ListBox*, QAction* item) {
        OnMenuItem(item->data().toString());
        return true;
    };
    list->installEventFilter(this);
    connect(list, &ListBox::SelectionChanged, this, &ChatPanel::OnChatSelection);
    connect(ui.FrBlockList, &ListBox::SelectionChanged, this, &ChatPanel::OnBlockSelection);
    connect(ui.FrUnblockB, &QPushButton::clicked, this, &ChatPanel::OnFrUnblock);
    connect(ui.FrChatSend, &QPushButton::clicked, this, &ChatPanel::OnFrChatSend);
    connect(ui.FrChatAddB, &QPushButton::clicked, this, &ChatPanel::OnFrChatAdd);
    connect(ui.FrChatMuteB, &QPushButton::clicked, this, &ChatPanel::OnFrChatMute);
    connect(ui.FrChatBlockB, &QPushButton::clicked, this, &ChatPanel::OnFrChatBlock);
    connect(ui.FrChatReportB, &QPushButton::clicked, this, &ChatPanel::OnFrChatReport);
    connect(ui.FrChatBox, &QTextEdit::textChanged, this, &ChatPanel::OnFrChatTyped);
    // The filter sees keys before the entry does, which is what lets OnEntryKey keep Return and
    // Tab from it.
    ui.FrChatBox->installEventFilter(this);
    ui.FrChatHint->installEventFilter(this);
    // Owned by the entry's document.
    auto* spell = new ChatSpell(ui.FrChatBox);
    // The names are collected whenever they are asked for, so new senders and friends count
    // without another call here.
    spell->SetPeople([this] { return Chat::People(NameInputs()); });
}

// Reads the leading digits only and then limits the width: "180.5" gives 180, "900" gives 400, and
// an empty or wordy value gives 0 and so 50. Nine digits at most keep the number within an int.
int ChatPanel::ChatNameW()
{
    const QString saved = Prefs::Read(QStringLiteral("chat_name_w"), QString::number(kNameDefaultW));
    qsizetype digits = 0;
    while (digits < saved.size() && digits < 9 && saved.at(digits).isDigit())
        ++digits;
    return std::clamp(saved.left(digits).toInt(), 50, 400);
}

int ChatPanel::ChatColW(int column) const
{
    const ListBox* list = ui.FrChatList;
    const int fallback = column == 0 ? kTimeColumnW : kNameDefaultW;
    if (!list || column < 0 || column >= list->columnCount())
        return fallback;
    const int width = list->header()->sectionSize(column);
    // A section without width says nothing about the user's choice, so the saved width stands in
    // for the name column.
    return width >= 1 ? width : column == 0 ? kTimeColumnW : ChatNameW();
}

int ChatPanel::MessageWidth() const
{
    // The message column as it is with the scroll bar shown, whether or not it is now.
    const ListBox* list = ui.FrChatList;
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // A list 600 wide with a frame of 1, a scroll bar of 16 and columns of 44 and 110 leaves 428.
    // Counting the scroll bar at all times means the text need not be wrapped again when it
    // appears.
    const int column = list->width() - 2 * list->frameWidth() - scrollBar - ChatColW(0) - ChatColW(1);
    return Chat::MessageWidth(list->TextRoom(column));
}

void ChatPanel::AddChat(const nlohmann::ordered_json& records)
{
    LAST_STEP("MainController.AddChat");
    // The index of the first new message, valid only if none were dropped: dropping shifts the
    // indexes, which is why that case rebuilds everything.
    const int before = int(model.Messages().size());
    const QStringList muted = Chat::MutedLogins(Prefs::Read(QStringLiteral("social_muted"), QString()));
    const Chat::Model::Taken taken = model.Take(records, muted);
    // The model has taken the records by now even if there is no list to show them.
    if (taken == Chat::Model::Taken::Nothing || !ui.FrChatList)
        return;
    // Asked before rows are added; afterwards the longer list would look as if the person had
    // scrolled up.
    const bool atEnd = ChatAtEnd();
    // An empty rowMsg means the note row is still missing, and another font makes the existing
    // rows' wrapping wrong. Appending would suit neither case.
    if (taken == Chat::Model::Taken::Dropped || rowMsg.isEmpty() || ui.FrChatList->font() != wrapFont) {
        RebuildChat();
    } else {
        AddChatRows(before);
        ShowRows();
    }
    if (atEnd)
        ChatToEnd();
}

void ChatPanel::AddChatRows(int first)
{
    const QList<Chat::Row> added = model.RowsFrom(first, ui.FrChatList->fontMetrics(), MessageWidth());
    // `rows` and rowMsg grow together: entry i of rowMsg is the message shown in row i, and
    // painting, selection and menu rely on that.
    rows += added;
    for (const Chat::Row& row : added)
        rowMsg.append(row.message);
}

void ChatPanel::ShowRows()
{
    // New rows can disturb the list's selection. The flag makes OnChatSelection ignore that, so
    // the model keeps the selected message. FillBlockList uses the same plain flag, so the two
    // must not nest: the inner one would end the guard of the outer.
    filling = true;
    ui.FrChatList->SetRows(QSharedPointer<const ListRows>(new ChatRowSource(rows)));
    // The note has no time or player: it takes their room too, so that it reads whole in a narrow list.
    ui.FrChatList->setFirstColumnSpanned(0, QModelIndex(), !rows.isEmpty() && rows.first().message < 0);
    filling = false;
}

void ChatPanel::RebuildChat()
{
    LAST_STEP("MainController.RebuildChat");
    ListBox* list = ui.FrChatList;
    if (!list)
        return;
    // The end and the scroll position are noted first, because ShowRows replaces the rows they
    // refer to.
    const bool atEnd = ChatAtEnd();
    const int first = list->ScrollPosition();
    // What the rows are wrapped for: eventFilter compares wrapW and PaintText compares wrapNameW
    // to see whether another rebuild is due.
    wrapW = list->width();
    wrapNameW = ChatColW(1);
    // Rows wrapped for another font would be cut where this one is wider.
    if (list->font() != wrapFont) {
        model.Unwrap();
        wrapFont = list->font();
    }
    rows = model.Rows(list->fontMetrics(), MessageWidth());
    rowMsg.clear();
    rowMsg.reserve(rows.size());
    for (const Chat::Row& row : std::as_const(rows))
        rowMsg.append(row.message);
    ShowRows();
    // Someone reading older messages keeps the same first row, limited to the rows there are: row
    // 50 of a list now 30 long becomes 29.
    if (atEnd)
        ChatToEnd();
    else
        list->SetScrollPosition(std::max(0, std::min(first, int(rows.size()) - 1)));
}

bool ChatPanel::ChatAtEnd() const
{
    const ListBox* list = ui.FrChatList;
    if (!list || list->RowCount() == 0)
        return true;
    // A height of 200 with rows of 20 shows 10. With 100 rows, position 89 counts as the end and
    // 88 does not, so one row short of the bottom still follows new messages. The inner maximum
    // prevents a division by zero.
    const int visible = std::max(1, list->height() / std::max(1, list->RowHeightNow()));
    return list->ScrollPosition() + visible >= list->RowCount() - 1;
}

void ChatPanel::ChatToEnd()
{
    ListBox* list = ui.FrChatList;
    if (!list)
        return;
    // The scroll bar's last position shows the newest line whole, whatever the heights of the rows.
    list->SetScrollPosition(list->RowCount());
}

void ChatPanel::RemoveChatFrom(const QString& login)
{
    model.RemoveFrom(login);
    // Removing messages shifts the indexes in rowMsg, so the rows cannot just be thinned out.
    RebuildChat();
}

void ChatPanel::ReloadChat()
{
    model.Clear();
    // The model is empty here, so only the note row shows until records arrive again.
    RebuildChat();
    page.Client().Soon();
}

int ChatPanel::ChatPicked() const
{
    const int selected = model.Selected();
    // Callers index Messages() with the result, so whatever is out of range becomes -1.
    return selected >= 0 && selected < model.Messages().size() ? selected : -1;
}

bool ChatPanel::PickedRow(int row) const
{
    // Every wrapped line of the selected message matches, so it is highlighted whole. Without the
    // check for a negative selection, the note row, stored as -1, would match whenever nothing is
    // selected.
    return row >= 0 && row < rowMsg.size() && model.Selected() >= 0 && rowMsg.at(row) == model.Selected();
}

bool ChatPanel::NoteRow(int row) const
{
    return row >= 0 && row < rowMsg.size() && rowMsg.at(row) < 0;
}

bool ChatPanel::PaintBackground(ListBox* list, QPainter& g, const QRect& cell, int row)
{
    // The fill goes by the model's selection, not the list's, which knows only the one row
    // clicked. False means nothing was filled here, as for unselected rows in the native look.
    const bool selected = PickedRow(row);
    if (Theme::Native()) {
        if (!selected)
            return false;
        host.ListFill(g, list, cell, list->palette().color(QPalette::Highlight));
        return true;
    }
    host.ListFill(g, list, cell, selected ? Theme::Sel() : Theme::Band());
    return true;
}

bool ChatPanel::PaintText(QPainter& g, int row)
{
    // Painting is where a dragged column edge gets noticed. The rebuild waits for a later call, as
    // it replaces the very rows being painted, and colsPending keeps the many cells of one repaint
    // from asking more than once.
    if (!colsPending && ChatColW(1) != wrapNameW) {
        colsPending = true;
        host.Shell().Later(times.columnCheckMs, this, &ChatPanel::ChatColsChanged);
    }
    if (Theme::Native())
        return false;
    if (PickedRow(row)) {
        g.setPen(Theme::SelInk());
    } else if (NoteRow(row)) {
        g.setPen(Theme::Muted());
        QFont font = g.font();
        font.setItalic(true);
        g.setFont(font);
    } else {
        g.setPen(Theme::Ink());
    }
    // Only the pen and font were set; no text has been drawn here.
    return false;
}

void ChatPanel::ChatColsChanged()
{
    // Cleared before the early return, or no later change of the column would be noticed.
    colsPending = false;
    ListBox* list = ui.FrChatList;
    // The edge may have been dragged back in the meantime; then the rows still fit.
    if (!list || ChatColW(1) == wrapNameW)
        return;
    const int width = ChatColW(1);
    Prefs::Write(QStringLiteral("chat_name_w"), QString::number(width));
    // Later resizes of the list keep the width the user gave.
    list->SetColumnWidths(QStringLiteral("%1,%2,*").arg(ChatColW(0)).arg(width));
    // This also stores the new width in wrapNameW, which stops PaintText from asking for another
    // check.
    RebuildChat();
}

void ChatPanel::OnChatSelection()
{
    if (filling)
        return;
    QTreeWidgetItem* item = ui.FrChatList->currentItem();
    const int row = item && item->isSelected() ? ui.FrChatList->indexOfTopLevelItem(item) : -1;
    // The note row's entry is -1, so clicking it clears the selection, just like a click that
    // selects nothing.
    model.Select(row >= 0 && row < rowMsg.size() ? rowMsg.at(row) : -1);
    // The list knows of one changed row, but the message's other lines change colour too.
    ui.FrChatList->viewport()->update();
    page.SyncFriendButtons();
}

bool ChatPanel::BuildMenu(QMenu& menu, int x, int y)
{
    ListBox* list = ui.FrChatList;
    const int row = list->indexAt(QPoint(x, y)).row();
    if (row < 0 || row >= rowMsg.size() || NoteRow(row))
        return false;
    // The clicked row becomes the list's current one with OnChatSelection held off; the lines
    // after it then do that handler's work for this row.
    filling = true;
    list->setCurrentItem(list->topLevelItem(row));
    filling = false;
    model.Select(rowMsg.at(row));
    list->viewport()->update();
    page.SyncFriendButtons();
    const int m = ChatPicked();
    if (m < 0)
        return false;
    const Chat::Message& message = model.Messages().at(m);
    const QString name = MenuLinks::Caption(message.name);
    // Taken from the Add button after the buttons were updated, so menu and buttons agree:
    // SyncButtons turns it off for the person's own messages.
    const bool actionable = ui.FrChatAddB->isEnabled();
    const auto item = [&](const QString& caption, const char* tag, bool enabled) {
        QAction* action = menu.addAction(caption);
        // These tags are the words OnMenuItem compares with; a new entry needs a branch there as
        // well.
        action->setData(QString::fromLatin1(tag));
        action->setEnabled(enabled);
    };
    item(QStringLiteral("Add ") + name + QStringLiteral(" as a friend"), "add", actionable);
    item(QStringLiteral("Invite ") + name + QStringLiteral(" to my lobby"), "invite",
        actionable && host.InLobby());
    item(QStringLiteral("Mention ") + name + QStringLiteral(" in my message"), "mention", true);
    item(name + QStringLiteral("'s Twitch channel"), "twitch", !message.login.isEmpty());
    menu.addSeparator();
    item(QStringLiteral("Copy the message"), "copy", true);
    menu.addSeparator();
    item(QStringLiteral("Mute ") + name + QStringLiteral(" (on this computer)"), "mute", actionable);
    item(QStringLiteral("Block ") + name + QStringLiteral("..."), "block", actionable);
    item(QStringLiteral("Report this message..."), "report", actionable);
    return true;
}

void ChatPanel::OnMenuItem(const QString& tag)
{
    // Looked up anew rather than remembered from BuildMenu. If records came in between, Take has
    // moved the selected index along with its message, or set it to -1 when the message was
    // dropped.
    const int m = ChatPicked();
    if (m < 0)
        return;
    // A copy, since muting and blocking remove the message from the model.
    const Chat::Message message = model.Messages().at(m);
    if (tag == QLatin1String("add")) {
        OnFrChatAdd();
    } else if (tag == QLatin1String("invite")) {
        host.InviteFriend(message.login);
    } else if (tag == QLatin1String("mention")) {
        QTextEdit* box = ui.FrChatBox;
        box->setPlainText(Chat::Mention(box->toPlainText(), message.name));
        box->setFocus();
        // setPlainText leaves the cursor at the start, so it is moved for typing to go on after
        // the mention.
        box->moveCursor(QTextCursor::End);
    } else if (tag == QLatin1String("twitch")) {
        const QString address = Social::ChannelAddress(host.TwitchWebBase(), message.login);
        // The address is empty for a refused web base or an empty login; then no browser opens.
        if (!address.isEmpty())
            QDesktopServices::openUrl(QUrl(address));
    } else if (tag == QLatin1String("copy")) {
        QApplication::clipboard()->setText(message.text);
    } else if (tag == QLatin1String("mute")) {
        // The buttons' handlers are reused, so blocking and reporting ask their question from the
        // menu too.
        OnFrChatMute();
    } else if (tag == QLatin1String("block")) {
        OnFrChatBlock();
    } else if (tag == QLatin1String("report")) {
        OnFrChatReport();
    }
}

bool ChatPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.FrChatList && event->type() == QEvent::Resize) {
        // A change of height alone leaves the wrapping valid; rebuilding for it would be wasted
        // work.
        if (ui.FrChatList->width() != wrapW)
            RebuildChat();
    } else if (watched == ui.FrChatList && event->type() == QEvent::FontChange) {
        RebuildChat();
    } else if (watched == ui.FrChatBox && event->type() == QEvent::KeyPress) {
        // The answer is returned directly: false lets the entry handle the key as usual.
        return OnEntryKey(static_cast<QKeyEvent*>(event)->key());
    } else if (watched == ui.FrChatHint && event->type() == QEvent::MouseButtonPress) {
        // The click lands on the hint, not on the entry, so the focus has to be passed on for
        // typing to work.
        ui.FrChatBox->setFocus();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
