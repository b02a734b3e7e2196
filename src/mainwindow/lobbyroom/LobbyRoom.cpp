// The lobby room's controls: made once, placed over the open-games list, shown by the lobby's marks,
// and the background, banner and list painted.

#include "mainwindow/lobbyroom/LobbyRoom.h"

#include "app/App.h"
#include "appearance/ButtonCaptions.h"
#include "appearance/FontFit.h"
#include "appearance/Theme.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LocalSetup.h"
#include "mainwindow/lobbyroom/RoomGeometry.h"
#include "mainwindow/lobbyroom/RoomHost.h"
#include "mainwindow/lobbyroom/RoomPaint.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/sessions/ServerLights.h"
#include "mainwindow/shell/WindowShell.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTreeWidgetItem>

#include <cmath>

int LobbyRoom::pendingLocalMs = 1'200;

namespace {

// The start button's caption while the host picks shrinks no further.
constexpr double kLeastActionPoints = 7;

// The order must match LobbyRow::cells, since a cell's index there is its column here.
const QStringList kHeadings{QStringLiteral("Slot"), QStringLiteral("Player"), QStringLiteral("Location"),
    QStringLiteral("Controller"), QStringLiteral("Ready")};

// Draws one line that never wraps: text too long for the width ends in an ellipsis. A negative
// width, as in a very narrow window, counts as 0.
void DrawLine(QPainter& g, const QString& text, int x, qreal baseline, int width)
{
    const QFontMetrics metrics(g.font());
    g.drawText(QPointF(x, baseline), metrics.elidedText(text, Qt::ElideRight, std::max(0, width)));
}

// The three font functions serve both the measuring in Bands and the painting. A font changed at
// only one of these places would give the text a band of the wrong height.
QFont TitleFont()
{
    return Theme::FontAt(16, true);
}

QFont InfoFont()
{
    return Theme::FontAt(11, Theme::FontBold());
}

QFont BannerFont(bool hot)
{
    return hot ? Theme::FontAt(15, true) : Theme::FontAt(13, false);
}

// The width is at least 1, so a room without width still gives a usable rectangle. The great
// height leaves wrapping as the only limit.
QRect WrappedRect(const QString& text, const QFont& font, int width)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width), 100'000), Qt::TextWordWrap, text);
}

// The height of the text wrapped to the width, no more than `most` lines of it.
int WrappedHeight(const QString& text, const QFont& font, int width, int most)
{
    if (text.isEmpty())
        return 0;
    return std::min(WrappedRect(text, font, width).height(), most * QFontMetrics(font).lineSpacing());
}

// The text wrapped in its place, centred on its height; from the top where it needs more lines than it has.
void DrawWrapped(QPainter& g, const LobbyRoom::RoomText& text, QPoint origin)
{
    g.setFont(text.font);
    const bool fits = WrappedRect(text.text, text.font, text.place.width()).height() <= text.place.height();
    g.drawText(text.place.translated(-origin),
        Qt::AlignLeft | (fits ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextWordWrap, text.text);
}

} // namespace

// LocalSetup can't cover the list area by itself, as the room may need it covered too. It calls
// back here, and SyncCovered weighs both.
LobbyRoom::LobbyRoom(RoomHost& host, LobbyClient& lobby)
    : host(host)
    , lobby(lobby)
    , local(std::make_unique<LocalSetup>(host))
{
    local->SyncCovered = [this] { SyncCovered(); };
}

// Defined here, where LocalSetup is a complete type, because the unique_ptr's deletion needs that.
LobbyRoom::~LobbyRoom() = default;

// This and the members down to LocalStartLines hand their work to LocalSetup, so callers deal with
// the room alone.
bool LobbyRoom::LocalOpen() const
{
    return local->Open();
}

void LobbyRoom::SyncLocalArea()
{
    local->SyncLocalArea();
}

void LobbyRoom::LayoutLocal()
{
    local->LayoutLocal();
}

void LobbyRoom::OpenLocalSetup()
{
    local->OpenLocalSetup();
}

void LobbyRoom::CloseLocalSetup()
{
    local->CloseLocalSetup();
}

void LobbyRoom::CurrentGameChanged()
{
    local->FollowCurrentGame();
}

bool LobbyRoom::LocalStartLines(QStringList& lines, bool& allEmpty)
{
    return local->StartLines(lines, allEmpty);
}

DragList* LobbyRoom::List() const
{
    return list;
}

QPlainTextEdit* LobbyRoom::Chat() const
{
    return chat;
}

QLineEdit* LobbyRoom::ChatField() const
{
    return chatField;
}

// "Back to lobby" is left out: it shows only while the host picks a game, when these buttons are
// hidden.
QList<QWidget*> LobbyRoom::PadButtons() const
{
    return {cancel, go, addLocal, removeLocal, kick, block, makeHost, less, more, reserve, changeGame, invite,
        leave};
}

QList<QWidget*> LobbyRoom::PadChat() const
{
    return {chatField, send};
}

RoomCanvas* LobbyRoom::Head() const
{
    return head;
}

QWidget* LobbyRoom::Background() const
{
    return bg;
}

QWidget* LobbyRoom::Banner() const
{
    return banner;
}

QWidget* LobbyRoom::Health() const
{
    return health;
}

// Compares the captions as they read now, not as they were made. Once ShowView has set the leave
// button to "Close lobby", a search for "Leave lobby" finds nothing. The back button is tried last
// because it isn't in the list of controls.
QPushButton* LobbyRoom::Button(const QString& caption) const
{
    for (const QPointer<QWidget>& control : controls) {
        auto* button = qobject_cast<QPushButton*>(control.data());
        if (button && button->text() == caption)
            return button;
    }
    return backButton && backButton->text() == caption ? backButton.data() : nullptr;
}

// Registers a control as part of the room: it starts hidden, and SyncLobbyArea shows or hides it
// with the others. A control that skips this call needs its own handling, as the back button has.
QWidget* LobbyRoom::LobbyMake(QWidget* control)
{
    control->hide();
    controls.append(control);
    return control;
}

QPushButton* LobbyRoom::MakeButton(const QString& caption, const QString& tip)
{
    auto* button = new QPushButton(caption, host.Content());
    button->setToolTip(tip);
    // A click doesn't take the keyboard focus, so someone typing in the chat field can press a
    // button and go on typing.
    button->setFocusPolicy(Qt::TabFocus);
    LobbyMake(button);
    return button;
}

// Runs once, from SyncLobbyArea, when the first lobby is entered. Without a content widget it
// leaves roomBuilt false, so a later call can try again.
void LobbyRoom::BuildLobbyUI()
{
    if (roomBuilt || !host.Content())
        return;
    roomBuilt = true;
    QWidget* content = host.Content();
    // Made first because Qt stacks later siblings above earlier ones: the background must lie
    // under the other controls.
    bg = new Canvas(content);
    bg->Paint = [this](Canvas*, QPainter& g) { PaintBg(g); };
    LobbyMake(bg);
    leave = MakeButton(QStringLiteral("Leave lobby"), {});
    connect(leave, &QPushButton::clicked, &lobby, &LobbyClient::OnLobbyLeave);
    invite = MakeButton(QStringLiteral("Invite friend..."),
        QStringLiteral("Invite a friend who is online (Friends tab) to this game"));
    connect(invite, &QPushButton::clicked, this, &LobbyRoom::OnLobbyInvite);
    changeGame = MakeButton(QStringLiteral("Change game..."),
        QStringLiteral("Pick another game for this lobby: everyone stays in it"));
    connect(changeGame, &QPushButton::clicked, this, &LobbyRoom::OnLobbyChangeGame);
    // Not made through MakeButton, which would add it to the room's controls: those show with the
    // room, while this one shows when the room gives way to the game list.
    backButton = new QPushButton(QStringLiteral("Back to lobby"), content);
    backButton->hide();
    host.PlaceBackButton(backButton);
    connect(backButton, &QPushButton::clicked, this, &LobbyRoom::OnLobbyBack);
    banner = new Canvas(content);
    banner->Paint = [this](Canvas*, QPainter& g) { PaintBanner(g); };
    LobbyMake(banner);
    cancel = MakeButton(QStringLiteral("Cancel"), {});
    connect(cancel, &QPushButton::clicked, this, &LobbyRoom::OnLobbyCancel);
    go = MakeButton(QStringLiteral("Go!"),
        QStringLiteral("You are set: when everyone has pressed it, the countdown can't be cancelled"));
    connect(go, &QPushButton::clicked, this, &LobbyRoom::OnLobbyGo);
    MakeList();
    addLocal = MakeButton(QStringLiteral("+ Player on this PC"), {});
    connect(addLocal, &QPushButton::clicked, this, &LobbyRoom::OnLobbyAddLocal);
    removeLocal = MakeButton(QStringLiteral("Remove"),
        QStringLiteral("Removes the selected 2nd player of this PC (double-click them for their name)"));
    connect(removeLocal, &QPushButton::clicked, this, &LobbyRoom::OnLobbyRemoveLocal);
    kick = MakeButton(QStringLiteral("Kick"), {});
    connect(kick, &QPushButton::clicked, this, [this] { OnLobbyKick(false); });
    block = MakeButton(QStringLiteral("Block"), {});
    connect(block, &QPushButton::clicked, this, [this] { OnLobbyKick(true); });
    makeHost = MakeButton(QStringLiteral("Make host"),
        QStringLiteral("Passes the lobby to the selected player: they pick the games and start them; you "
                       "stay in it as a player"));
    connect(makeHost, &QPushButton::clicked, this, &LobbyRoom::OnLobbyMakeHost);
    less
        = MakeButton(QStringLiteral("-"), QStringLiteral("One player slot less (the last one must be open)"));
    connect(less, &QPushButton::clicked, this, [this] { OnLobbyLessMore(false); });
    more = MakeButton(QStringLiteral("+"), QStringLiteral("One more player slot"));
    connect(more, &QPushButton::clicked, this, [this] { OnLobbyLessMore(true); });
    reserve = MakeButton(QStringLiteral("Keep free: classic client"),
        QStringLiteral("Keeps the selected open slot free for a player with the classic Pelloquin (no lobby "
                       "there: they join the game on the game server once it starts)"));
    connect(reserve, &QPushButton::clicked, this, &LobbyRoom::OnLobbyReserve);
    chat = new QPlainTextEdit(content);
    chat->setReadOnly(true);
    // Qt drops the oldest lines beyond this number, so a long session can't let the chat grow
    // without end.
    chat->setMaximumBlockCount(LobbyClient::ChatKeeps);
    // A bar that is always there keeps the text width, and so the line wrapping, the same before
    // and after the chat overflows.
    chat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chat->setFont(Theme::FontAt(12, false));
    host.SetRole(chat, QStringLiteral("entry"));
    LobbyMake(chat);
    KeepChatAtItsEnd();
    chatField = new QLineEdit(content);
    chatField->setPlaceholderText(QStringLiteral("Say something to the lobby (Return sends)"));
    // The same length as LobbyText::kMessageMax, the bound for chat lines.
    chatField->setMaxLength(300);
    host.SetRole(chatField, QStringLiteral("entry"));
    connect(chatField, &QLineEdit::returnPressed, this, &LobbyRoom::OnLobbySend);
    LobbyMake(chatField);
    send = MakeButton(QStringLiteral("Send"), {});
    connect(send, &QPushButton::clicked, this, &LobbyRoom::OnLobbySend);
    host.ThemeNewControls();
    // Comes last: the layout reads the fonts of the reserve button and the chat and places all the
    // controls made above.
    LayoutLobby();
}

// Makes the player list, the separately painted header and the server light. The list's own
// heading is off; the header canvas paints the headings and takes the mouse for the column widths.
void LobbyRoom::MakeList()
{
    QWidget* content = host.Content();
    list = new DragList(content);
    list->SetHasHeading(false);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->PaintCellText = [this](ListBox*, QPainter& g, const QRect& cell, int row, int column, int, int) {
        return PaintCell(g, cell, row, column);
    };
    list->HeaderPressed = [](ListBox*, int) { return true; };
    list->DragRow
        = [this](DragList*, int newPosition, int rowUnder) { return OnLobbyDragRow(newPosition, rowUnder); };
    connect(list, &ListBox::SelectionChanged, this, &LobbyRoom::UpdateLobbyButtons);
    connect(list, &ListBox::DoublePressed, this, &LobbyRoom::OnLobbyDoublePressed);
    LobbyMake(list);
    head = new RoomCanvas(content);
    head->Paint = [this](RoomCanvas*, QPainter& g) { PaintHead(g); };
    // Edge gives a negative number away from a column border, so the resize cursor appears only
    // where a border can be taken.
    head->MouseMove = [this](RoomCanvas* canvas, int x, int) {
        canvas->setCursor(RoomColumns::Edge(ColumnWidths(), x) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    };
    head->MouseDown = [this](RoomCanvas*, int x, int) { return HeadDown(x); };
    head->MouseDrag = [this](RoomCanvas*, int x, int) { HeadDrag(x); };
    head->MouseUp = [this](RoomCanvas*, int, int) { HeadUp(); };
    LobbyMake(head);
    for (int i = 0; i < kHeadings.size(); ++i)
        list->SetHeading(i, kHeadings[i]);
    health = new Canvas(content);
    health->setToolTip(
        QStringLiteral("Green: the game server answers. Red: it doesn't (the game can't start there)."));
    health->Paint = [this](Canvas*, QPainter& g) { PaintHealth(g); };
    LobbyMake(health);
    list->SetDefaultRowHeight(22);
}

// Places the controls over the area of the session list. The heights of the bands depend on the
// wrapped texts, so this must run again when a text or the window's width changes. It does nothing
// before the room is built or while that area is null.
void LobbyRoom::LayoutLobby()
{
    LAST_STEP("MainController.LayoutLobby");
    // Ahead of the early return, so the start button's caption is fitted even when the room itself
    // can't be placed.
    FitPickCaption();
    const QRect place = host.SessionListRect();
    if (!roomBuilt || place.isNull())
        return;
    // Only the host sees the keep-free button, so for others its width counts as 0.
    const RoomRects r = RoomGeometry::Room(place, ButtonCaptions::ButtonH(invite), LightSize(),
        lobby.IsHost() ? ReserveWidth() : 0, Bands(place.width()));
    // Title and info are painted on the background and are no widgets. Moving them causes no
    // repaint by itself, so it is asked for here.
    if (r.title != titlePlace || r.info != infoPlace) {
        titlePlace = r.title;
        infoPlace = r.info;
        bg->update();
    }
    const std::pair<QWidget*, QRect> placed[] = {{bg, r.bg}, {changeGame, r.changeGame}, {invite, r.invite},
        {health, r.health}, {leave, r.leave}, {banner, r.banner}, {go, r.go}, {cancel, r.cancel},
        {list, r.list}, {head, r.head}, {addLocal, r.addLocal}, {removeLocal, r.removeLocal},
        {block, r.block}, {kick, r.kick}, {makeHost, r.makeHost}, {less, r.less}, {more, r.more},
        {reserve, r.reserve}, {chat, r.chat}, {chatField, r.chatField}, {send, r.send}};
    // A control already in its place is left alone. The null check lets the layout run while some
    // controls aren't made yet.
    for (const auto& [control, rect] : placed) {
        if (control && control->geometry() != rect)
            control->setGeometry(rect);
    }
    FitColumns();
}

// While the host picks, the narrowed start button reads its whole caption, which the status line names:
// its font gives up points until the caption fits.
void LobbyRoom::FitPickCaption()
{
    // Does nothing unless SyncLobbyArea has narrowed the button, since actionPoints holds its
    // normal font size only from then on.
    QPushButton* action = host.ActionButton();
    if (!actionNarrowed || !action)
        return;
    const QString caption = QStringLiteral("Use this game in the lobby");
    // Each fit starts from the normal size and not from the current one, so the caption can grow
    // again when the window widens. The 16 pixels are kept free beside the text: a caption 180
    // wide needs a button of at least 196.
    action->setFont(
        FontFit::Largest(action->font(), actionPoints, kLeastActionPoints, [&](const QFont& font) {
            return QFontMetricsF(font).horizontalAdvance(caption) + 16 <= action->width();
        }));
    action->setText(caption);
}

// The heights the texts need at the room's widths, and three lines of chat.
RoomBands LobbyRoom::Bands(int listW) const
{
    RoomBands bands;
    // Title and info get at most two lines and the banner three; an empty text gets no height. The
    // widths must match those used for painting, which is why the banner loses kBannerKeeps here
    // and in BannerText alike.
    bands.title = WrappedHeight(title, TitleFont(), RoomGeometry::TextWidth(listW), 2);
    bands.info = WrappedHeight(info, InfoFont(), RoomGeometry::TextWidth(listW), 2);
    bands.banner = WrappedHeight(bannerText, BannerFont(bannerHot), listW - RoomGeometry::kBannerKeeps, 3);
    if (chat) {
        // With a line spacing of 15, a document margin of 4 and a frame of 1, three lines need 45
        // + 2 * 5 = 55 pixels.
        const int margin = int(std::ceil(chat->document()->documentMargin()));
        bands.chat = 3 * QFontMetrics(chat->font()).lineSpacing() + 2 * (chat->frameWidth() + margin);
    }
    return bands;
}

// Gives the texts that no widget holds, with their fonts and places in the content's coordinates.
// Before the build there is no banner to ask for its place, so the list is empty.
QList<LobbyRoom::RoomText> LobbyRoom::PaintedTexts() const
{
    if (!roomBuilt)
        return {};
    return {{title, TitleFont(), titlePlace}, {info, InfoFont(), infoPlace}, BannerText()};
}

// The banner's text starts 12 pixels in and leaves its right end to Cancel and Go!.
LobbyRoom::RoomText LobbyRoom::BannerText() const
{
    // The place is in the content's coordinates, like titlePlace and infoPlace; DrawWrapped takes
    // the canvas's position off again.
    const QRect place = banner->geometry();
    return {bannerText, BannerFont(bannerHot),
        {place.left() + 12, place.top() + 4, place.width() - RoomGeometry::kBannerKeeps, place.height() - 8}};
}

// The room gives way to the game list while the host picks, although the lobby goes on.
bool LobbyRoom::RoomShown() const
{
    return roomBuilt && lobby.InLobby() && host.Mode() == lobby.Tab() && !lobby.Picking();
}

// Zero still counts as running; only a negative number, -1 by default, means no countdown.
bool LobbyRoom::CountdownRunning() const
{
    return lobby.StateData() && lobby.StateData()->countdown >= 0;
}

// Two things can cover the list area: the room on its own page and the open local setup on the
// Play page. Both are asked each time, so closing one doesn't uncover the area under the other.
void LobbyRoom::SyncCovered()
{
    LAST_STEP("MainController.SyncCovered");
    host.CoverListArea(RoomShown() || (local->Open() && host.Mode() == Page::Play));
}

// Brings the page in line with the lobby: builds the room at need, shows or hides its controls,
// swaps the start button's width while the host picks, and fills the room. It works from the
// present state alone, so it can be called again after a change of page, role or lobby.
void LobbyRoom::SyncLobbyArea()
{
    LAST_STEP("MainController.SyncLobbyArea");
    if (!roomBuilt && lobby.InLobby())
        BuildLobbyUI();
    if (!roomBuilt)
        return;
    // Must come before RoomShown and the picking test below: a pick left over from a lobby that
    // has ended would otherwise last into the next one.
    if (!lobby.InLobby())
        lobby.SetPicking(false);
    host.CheckFAway();
    const bool shown = RoomShown();
    if (shown)
        LayoutLobby();
    const QList<QWidget*> hostOnly{kick, block, less, more, reserve, changeGame};
    for (const QPointer<QWidget>& control : std::as_const(controls)) {
        bool want = shown;
        // These two belong to the highlighted banner. This is a first setting from the last view;
        // ShowView then decides each of them by its own flag.
        if (control == cancel || control == go)
            want = shown && bannerHot;
        if (hostOnly.contains(control.data()))
            want = want && lobby.IsHost();
        WindowShell::SetShown(control, want);
    }
    SyncCovered();
    const bool picking = lobby.InLobby() && lobby.Picking() && host.Mode() == lobby.Tab();
    WindowShell::SetShown(backButton, picking);
    QPushButton* action = host.ActionButton();
    // The start button is shared with other pages, so it is resized only while the lobby's page is
    // on show.
    if (action && backButton && host.Mode() == lobby.Tab()) {
        // While the host picks, the start button gives the back button its place, and takes it back after.
        if (picking && !actionNarrowed) {
            // Width and font size are saved only on the change into picking. Saving them on a
            // repeated call would take the narrowed values for the normal ones.
            actionWidth = action->width();
            actionPoints = action->font().pointSizeF();
            actionNarrowed = true;
            // The button ends 6 pixels before the back button: with x at 100 and the back button
            // at 300, it becomes 194 wide.
            action->resize(std::max(0, backButton->x() - action->x() - 6), action->height());
        } else if (!picking && actionNarrowed) {
            // Cleared before the size comes back, so a layout run in between doesn't fit the
            // picking caption again.
            actionNarrowed = false;
            action->resize(actionWidth, action->height());
            QFont font = action->font();
            font.setPointSizeF(actionPoints);
            action->setFont(font);
        }
    }
    if (picking) {
        if (action)
            action->setText(QStringLiteral("Use this game in the lobby"));
        FitPickCaption();
        host.ShowStatus(QStringLiteral(
            "Pick the lobby's new game, then press Use this game in the lobby (or Back to lobby)."));
    }
    // Rows can be dragged by the host alone; a change of host takes effect with the next call.
    list->SetDragOn(lobby.InLobby() && lobby.IsHost());
    host.SyncStreamCheck(lobby.InLobby() && !lobby.IsHost());
    if (shown)
        ShowLobbyGame();
    // Before the first state arrives there is nothing to apply, so the room shows that it is
    // connecting.
    if (shown && lobby.StateData())
        lobby.ApplyStored();
    else if (shown)
        ShowConnecting();
}

// The room's page shows the lobby's game, whatever that page or another one showed before.
void LobbyRoom::ShowLobbyGame()
{
    // A lobby game missing from this catalogue is shown by its title alone. The page is changed
    // only for a different game, so repeated calls leave it as it is.
    const CatGamePtr game = lobby.Game();
    if (!game)
        host.ShowUnlistedGame(lobby.GameTitle());
    else if (game != host.CurrentGame())
        host.ShowGame(game);
}

void LobbyRoom::ShowConnecting()
{
    title = QStringLiteral("Lobby");
    info = QStringLiteral("Connecting to ") + WindowShell::ServiceName() + QStringLiteral("...");
    bg->update();
    bannerHot = false;
    bannerText.clear();
    banner->update();
    LayoutLobby();
    // Emptied before the list, so nothing that the clearing sets off finds rows of an earlier
    // state.
    rows.clear();
    list->clear();
    if (QPushButton* action = host.ActionButton())
        action->setText(lobby.IsHost() ? QStringLiteral("Start now") : QStringLiteral("Ready"));
}

// Takes over a finished view: texts and buttons first, then the rows, then the layout and the
// repaints. Before the build it does nothing.
void LobbyRoom::ShowView(const LobbyView& view)
{
    if (!roomBuilt)
        return;
    // The texts' heights shape the room; it is laid out again only when they may have changed, and not
    // under a header drag, which the column fit would undo.
    const bool textsChanged = title != view.title || info != view.info || bannerText != view.bannerText
        || bannerHot != view.bannerHot;
    // The stored texts are replaced only after the comparison above, which needs the old ones.
    title = view.title;
    info = view.info;
    bannerText = view.bannerText;
    bannerHot = view.bannerHot;
    leave->setText(view.leaveCaption.isEmpty() ? QStringLiteral("Leave lobby") : view.leaveCaption);
    const bool shown = RoomShown();
    WindowShell::SetShown(cancel, shown && view.cancelVisible);
    WindowShell::SetShown(go, shown && view.goVisible);
    cancel->setText(view.cancelCaption);
    cancel->setEnabled(view.cancelEnabled);
    go->setEnabled(view.goEnabled);
    // Read before the list is emptied, since clearing it loses the selection.
    const int selected = SelectedRow();
    rows = view.rows;
    {
        // Clearing and refilling would report a changed selection each time and update the buttons
        // from a half-filled list. The signals stay blocked until the list is complete, and
        // UpdateLobbyButtons is called once at the end instead.
        const QSignalBlocker quiet(list);
        list->clear();
        QList<QTreeWidgetItem*> items;
        for (const LobbyRow& row : std::as_const(rows)) {
            QStringList cells;
            for (const QString& cell : row.cells)
                cells.append(cell);
            items.append(new QTreeWidgetItem(cells));
        }
        list->addTopLevelItems(items);
        // The selection is kept by row number, not by member: row 2 stays selected if the new list
        // has at least three rows, otherwise nothing is.
        if (selected >= 0 && selected < rows.size())
            list->setCurrentItem(list->topLevelItem(selected));
    }
    // A hidden room only stores the new texts; SyncLobbyArea lays it out when it is shown again.
    if (shown && textsChanged && headDrag < 0)
        LayoutLobby();
    bg->update();
    banner->update();
    health->update();
    UpdateLobbyButtons();
}

void LobbyRoom::RepaintHealth()
{
    if (health)
        health->update();
}

// Empty without a server address; PaintHealth then draws no light either.
QString LobbyRoom::HealthText() const
{
    const QString base = lobby.LobbyServerBase();
    return base.isEmpty() ? QString() : ServerLights::LobbyText(host.ServerAnswered(base));
}

// A line that comes before the chat is built is dropped here.
void LobbyRoom::AddChatLine(const QString& line)
{
    if (!chat)
        return;
    chat->appendPlainText(line);
}

void LobbyRoom::KeepChatAtItsEnd()
{
    // Lines that come while the room is hidden or small (a return through an invitation replays the chat)
    // would otherwise leave the view on the oldest ones: the chat stays at its newest line unless the
    // person scrolled up to read.
    QScrollBar* bar = chat->verticalScrollBar();
    // A new line raises the maximum but leaves the value, so chatAtEnd keeps its answer from
    // before. With value and maximum at 40, a maximum of 41 moves the view to 41; a reader who had
    // scrolled to 25 stays there.
    connect(bar, &QScrollBar::valueChanged, this,
        [this, bar](int value) { chatAtEnd = value == bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int last) {
        if (chatAtEnd)
            bar->setValue(last);
    });
}

void LobbyRoom::ClearChat()
{
    if (chat)
        chat->clear();
}

// Gives -1 without a list or a selection. The list allows a single selection, so the first item is
// the only one.
int LobbyRoom::SelectedRow() const
{
    if (!list)
        return -1;
    const QList<QTreeWidgetItem*> chosen = list->selectedItems();
    return chosen.isEmpty() ? -1 : list->indexOfTopLevelItem(chosen.first());
}

void LobbyRoom::PaintBg(QPainter& g)
{
    g.fillRect(bg->rect(), Theme::Bg());
    if (!leave || !health)
        return;
    g.setPen(Theme::Ink());
    // The painter counts from the canvas's corner and the place from the content's, so the canvas
    // position is taken off: a text at x 40 on a background at x 30 is drawn at 10.
    DrawWrapped(g, {title, TitleFont(), titlePlace}, bg->pos());
    g.setPen(Theme::Muted());
    DrawWrapped(g, {info, InfoFont(), infoPlace}, bg->pos());
}

void LobbyRoom::PaintBanner(QPainter& g)
{
    // The highlighted banner has a fixed background and a fixed text colour. They must change
    // together to stay readable, since the theme supplies neither.
    g.fillRect(banner->rect(), bannerHot ? QColor(255, 140, 26) : Theme::Panel());
    g.setPen(bannerHot ? QColor(16, 33, 63) : Theme::Ink());
    DrawWrapped(g, BannerText(), banner->pos());
}

// The keep-free button shows either of its captions whole at this width.
int LobbyRoom::ReserveWidth() const
{
    if (!reserve)
        return 0;
    const QFontMetricsF metrics(reserve->font());
    const qreal widest = std::max(metrics.horizontalAdvance(QStringLiteral("Keep free: classic client")),
        metrics.horizontalAdvance(QStringLiteral("Open the slot again")));
    return int(std::ceil(widest)) + 17;
}

// Room for the light and the longest of its texts in the light's font.
QSize LobbyRoom::LightSize()
{
    const QFontMetrics metrics(Theme::FontAt(11, false));
    int widest = 0;
    // Measures all three states the light can have, so the room needs no new layout when the
    // server's answer changes.
    for (const std::optional<bool> answered :
        {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)})
        widest = std::max(widest, metrics.horizontalAdvance(ServerLights::LobbyText(answered)));
    // The 16 pixels before the text must match where PaintHealth starts it; the 4 after it are
    // spare.
    return {16 + widest + 4, metrics.height()};
}

void LobbyRoom::PaintHealth(QPainter& g)
{
    g.fillRect(health->rect(), Theme::Bg());
    const QString base = lobby.LobbyServerBase();
    if (base.isEmpty())
        return;
    const int h = health->height();
    // Centres ten pixels in the height: with a height of 16, the light starts at 3.
    ServerLights::Draw(g, 2, (h - 10) / 2, ServerLights::Colour(host.ServerAnswered(base)));
    g.setPen(Theme::Ink());
    g.setFont(Theme::FontAt(11, false));
    DrawLine(g, HealthText(), 16, (QFontMetricsF(g.font()).ascent() + h) / 2 - 2, health->width() - 16);
}

bool LobbyRoom::PaintCell(QPainter& g, const QRect& cell, int row, int column)
{
    // The rows and the list are filled one after the other, so their counts can differ for a
    // moment. Checking both keeps a paint in between from reading past the end.
    if (row < 0 || row >= rows.size() || row >= list->RowCount())
        return false;
    RoomPaint::SeatCell(g, cell, column, list->columnCount() - 1, rows[row].seatColour);
    return false;
}
