/*
 * Runs the screen where the players of one game on this computer get their controllers before a
 * start. The slot list `seats` is the state: the handlers for choosing, emptying, adding, removing
 * and dragging change it and then call FillLocalList, which rebuilds the rows from it and
 * refreshes the buttons. OpenLocalSetup makes the controls once, sets up slots when the game is a
 * new one and shows the area through SyncLocalArea. A start then reads the port lines from
 * StartLines. The port and device rules come from LocalPlayers, fed by Facts, and the game, its
 * configuration and the dialogs come from the host.
 */
#include "mainwindow/lobbyroom/LocalSetup.h"

#include "app/App.h"
#include "appearance/Theme.h"
#include "mainwindow/lobbyroom/RoomGeometry.h"
#include "mainwindow/lobbyroom/RoomHost.h"
#include "mainwindow/lobbyroom/RoomPaint.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/shell/WindowShell.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidgetItem>

LocalSetup::LocalSetup(RoomHost& host)
    : host(host)
{
}

DragList* LocalSetup::List() const
{
    return list;
}

QLabel* LocalSetup::Title() const
{
    return title;
}

QPushButton* LocalSetup::Button(const QString& caption) const
{
    // The buttons are null until BuildLocalUI has run, so a search before that ends in null.
    for (QPushButton* button : {set.data(), clear.data(), less.data(), more.data(), back.data()}) {
        if (button && button->text() == caption)
            return button;
    }
    return nullptr;
}

QList<QWidget*> LocalSetup::PadButtons() const
{
    return {set, clear, less, more, back};
}

LocalGameFacts LocalSetup::Facts() const
{
    LocalGameFacts facts;
    facts.cfg = cfg;
    // Without a loaded catalogue the player and hot-seat numbers stay 0, and the slot rules rest
    // on the configuration text alone. That text is the one SetUpSlots stored, while the catalogue
    // values are asked for again on each call.
    facts.hasGame = game && host.CatalogueLoaded();
    if (facts.hasGame) {
        facts.playersMax = host.PlayersMax(game);
        facts.hotseat = host.HotseatOf(game);
    }
    return facts;
}

void LocalSetup::BuildLocalUI()
{
    // Without the window's content nothing is made and `built` stays false, so a later opening
    // tries again.
    if (built || !host.Content())
        return;
    built = true;
    QWidget* content = host.Content();
    // Each control starts hidden and joins `controls`, the list SyncLocalArea walks to show or
    // hide the whole area; one left out of it would stay hidden.
    const auto make = [this](QWidget* control) {
        control->hide();
        controls.append(control);
        return control;
    };
    // The background comes first because Qt stacks later siblings above earlier ones; made last,
    // it would cover the other controls.
    auto* canvas = new Canvas(content);
    canvas->Paint = [](Canvas* self, QPainter& g) { g.fillRect(self->rect(), Theme::Bg()); };
    bg = make(canvas);
    title = new QLabel(content);
    title->setFont(Theme::FontAt(16, true));
    // The title holds a game's name, which must not be read as rich text.
    title->setTextFormat(Qt::PlainText);
    make(title);
    info = new QLabel(
        QStringLiteral("Who plays with which controller on this PC. Drag a player to another slot "
                       "(they swap), double-click a slot to choose its controller. The game starts "
                       "when you press Start game."),
        content);
    info->setWordWrap(true);
    info->setFont(Theme::FontAt(11, false));
    host.SetRole(info, QStringLiteral("muted"));
    make(info);
    list = new DragList(content);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->SetHasHeading(true);
    list->SetHeading(0, QStringLiteral("Slot"));
    list->SetHeading(1, QStringLiteral("Uses (Amiga port)"));
    list->SetHeading(2, QStringLiteral("Controller / mouse"));
    list->SetColumnWidths(QStringLiteral("150,170,*"));
    list->SetDefaultRowHeight(RoomGeometry::kLocalRowHeight);
    list->SetDragOn(true);
    list->HeaderPressed = [](ListBox*, int) { return true; };
    list->PaintCellText
        = [this](ListBox* self, QPainter& g, const QRect& cell, int row, int column, int, int) {
              // FillLocalList empties and refills the colours and the rows in separate steps, so
              // the row is checked against both before a colour is read.
              if (row >= 0 && row < colours.size() && row < self->RowCount())
                  RoomPaint::SeatCell(g, cell, column, self->columnCount() - 1, colours[row]);
              return false;
          };
    list->DragRow
        = [this](DragList*, int newPosition, int rowUnder) { return OnLocalDragRow(newPosition, rowUnder); };
    connect(list, &ListBox::SelectionChanged, this, &LocalSetup::OnLocalRowChanged);
    connect(list, &ListBox::DoublePressed, this, &LocalSetup::OnLocalSet);
    make(list);
    const auto button = [&](const QString& caption, const QString& tip) {
        auto* made = new QPushButton(caption, content);
        made->setToolTip(tip);
        make(made);
        return made;
    };
    set = button(QStringLiteral("Choose controller..."), {});
    connect(set, &QPushButton::clicked, this, &LocalSetup::OnLocalSet);
    clear = button(QStringLiteral("Empty the slot"), {});
    connect(clear, &QPushButton::clicked, this, &LocalSetup::OnLocalClear);
    less = button(QStringLiteral("-"), QStringLiteral("One slot less"));
    connect(less, &QPushButton::clicked, this, [this] { OnLocalLessMore(false); });
    more = button(QStringLiteral("+"), {});
    connect(more, &QPushButton::clicked, this, [this] { OnLocalLessMore(true); });
    back = button(QStringLiteral("Back to the games"), {});
    connect(back, &QPushButton::clicked, this, &LocalSetup::CloseLocalSetup);
    // Called last, when all the controls of this area exist.
    host.ThemeNewControls();
}

void LocalSetup::SetUpSlots(const CatGamePtr& current)
{
    // The game and its configuration must be stored before Facts is called below, since it reads
    // both. The old slots are dropped, so this is for a change of game, not for a refresh.
    game = current;
    cfg = host.GameConfig(current);
    seats = LocalPlayers::FreshSlots(Facts(), host.SelectedController(), host.SelectedMouse());
    if (title)
        title->setText(QStringLiteral("Play: ") + host.ShowName(current->Name));
}

void LocalSetup::OpenLocalSetup()
{
    LAST_STEP("MainController.OpenLocalSetup");
    const CatGamePtr current = host.CurrentGame();
    if (!current)
        return;
    BuildLocalUI();
    if (!built)
        return;
    // Opening the setup again for the same game keeps the slots as the user left them.
    if (current != game || seats.isEmpty())
        SetUpSlots(current);
    // Set before SyncLocalArea, which shows the controls just when this is true and the Play page
    // is up.
    open = true;
    title->setText(QStringLiteral("Play: ") + host.ShowName(current->Name));
    SyncLocalArea();
    host.ShowStatus(QStringLiteral("Choose the controllers, then press Start game."));
}

void LocalSetup::CloseLocalSetup()
{
    LAST_STEP("MainController.CloseLocalSetup");
    if (!open)
        return;
    // The slots stay in memory; closing hides the controls and then lets the host apply its page
    // again.
    open = false;
    SyncLocalArea();
    host.ApplyPage();
}

void LocalSetup::SyncLocalArea()
{
    LAST_STEP("MainController.SyncLocalArea");
    if (!built)
        return;
    host.CheckFAway();
    // Leaving the Play page hides the area without closing the setup, so it comes back with the
    // page.
    const bool shown = open && host.Mode() == Page::Play;
    // Placed before they are shown, so the controls do not appear at old positions.
    if (shown)
        LayoutLocal();
    for (const QPointer<QWidget>& control : std::as_const(controls))
        WindowShell::SetShown(control, shown);
    if (SyncCovered)
        SyncCovered();
    host.RefreshControllerMenu();
    if (shown) {
        // The current game may have changed while the area was hidden; its slots must be in place
        // before the list is filled.
        FollowCurrentGame();
        FillLocalList();
        if (QPushButton* action = host.ActionButton())
            action->setText(QStringLiteral("Start game"));
    }
}

void LocalSetup::LayoutLocal()
{
    LAST_STEP("MainController.LayoutLocal");
    const QRect place = host.SessionListRect();
    if (!built || place.isNull())
        return;
    // The rectangles depend on the number of slots and on the height of the wrapped information
    // text, so this has to run again after a slot is added or removed or the width changes.
    const LocalRects r = RoomGeometry::Local(place, int(seats.size()), info->heightForWidth(place.width()));
    const std::pair<QWidget*, QRect> placed[] = {{bg, r.bg}, {title, r.title}, {back, r.back}, {info, r.info},
        {list, r.list}, {set, r.set}, {clear, r.clear}, {less, r.less}, {more, r.more}};
    for (const auto& [control, rect] : placed) {
        if (control && control->geometry() != rect)
            control->setGeometry(rect);
    }
}

int LocalSetup::SelectedRow() const
{
    if (!list)
        return -1;
    const QList<QTreeWidgetItem*> chosen = list->selectedItems();
    return chosen.isEmpty() ? -1 : list->indexOfTopLevelItem(chosen.first());
}

void LocalSetup::FillLocalList()
{
    if (!list)
        return;
    // Read before the list is cleared, which loses the selection; it is put back by row number
    // below.
    const int selected = SelectedRow();
    const LocalGameFacts facts = Facts();
    const CatGamePtr current = host.CurrentGame();
    const int hotseat = LocalPlayers::Hotseat(facts);
    const bool turns = hotseat > 1 && LocalPlayers::HotseatShared(facts);
    colours.clear();
    {
        // Keeps clearing and refilling from calling OnLocalRowChanged on a half-filled list. The
        // block ends with this scope, and the handler is then called once by hand.
        const QSignalBlocker quiet(list);
        list->clear();
        QList<QTreeWidgetItem*> items;
        for (int i = 0; i < seats.size(); ++i) {
            const int p = i + 1;
            QColor colour = current ? host.SeatColour(current, p) : QColor();
            QString first = current ? host.SlotText(current, p) : QStringLiteral("Player %1").arg(p);
            // In a shared hot-seat game no single player owns a row, so it gets no seat colour.
            // One slot with a hot-seat count of 4 reads "Players 1-4 (take turns)".
            if (turns) {
                colour = QColor();
                first = seats.size() == 1 ? QStringLiteral("Players 1-%1 (take turns)").arg(hotseat)
                                          : QStringLiteral("Player %1 (takes turns)").arg(p);
            }
            if (colour.isValid())
                first.prepend(QStringLiteral("     "));
            colours.append(colour);
            const QString device = seats[i].isEmpty()
                ? QStringLiteral("(nobody)")
                : (seats[i].compare(QLatin1String("mouse"), Qt::CaseInsensitive) == 0
                        ? QStringLiteral("Mouse (any mouse)")
                        : seats[i]);
            items.append(new QTreeWidgetItem({first, LocalPlayers::PortName(facts, p), device}));
        }
        list->addTopLevelItems(items);
        if (selected >= 0 && selected < seats.size())
            list->setCurrentItem(list->topLevelItem(selected));
    }
    OnLocalRowChanged();
}

void LocalSetup::FollowCurrentGame()
{
    const CatGamePtr current = host.CurrentGame();
    // Does nothing while the setup is closed; OpenLocalSetup makes the same comparison when it
    // opens.
    if (!open || !current || current == game)
        return;
    SetUpSlots(current);
    if (host.Mode() == Page::Play) {
        LayoutLocal();
        FillLocalList();
    }
}

bool LocalSetup::StartLines(QStringList& lines, bool& allEmpty)
{
    // Set first so that the caller finds a defined value even when the result is false.
    allEmpty = false;
    FollowCurrentGame();
    // After the call above, the games still differ when there is no current game. A setup with
    // nobody in it gives true with `allEmpty` set and no lines.
    if (!open || !game || game != host.CurrentGame() || seats.isEmpty())
        return false;
    lines = LocalPlayers::StartLines(Facts(), seats, host.SelectedController(), allEmpty);
    return true;
}

void LocalSetup::OnLocalRowChanged()
{
    if (!list)
        return;
    const int row = SelectedRow();
    const int last = int(seats.size()) - 1;
    const LocalGameFacts facts = Facts();
    const int most = LocalPlayers::MaxSlots(facts);
    set->setEnabled(row >= 0);
    clear->setEnabled(row >= 0 && row <= last && !seats[row].isEmpty());
    // Slots go from the end, and just when empty, so a player is not dropped by accident and the
    // other slots keep their numbers and ports.
    less->setEnabled(seats.size() >= 2 && seats.last().isEmpty());
    more->setEnabled(seats.size() < most);
    QString tip = QStringLiteral(
        "One more slot (up to %1). The game decides which ports it reads: a slot past its own "
        "players may do nothing.")
                      .arg(most);
    if (LocalPlayers::HotseatShared(facts)) {
        tip = QStringLiteral(
            "Everyone takes turns on player 1's %1: one slot is all this game uses on one PC.")
                  .arg(LocalPlayers::IsMouse(facts, 0) ? QStringLiteral("mouse")
                                                       : QStringLiteral("controller"));
    }
    more->setToolTip(tip);
}

void LocalSetup::OnLocalSet()
{
    const int row = SelectedRow();
    if (row < 0 || row >= seats.size())
        return;
    const LocalGameFacts facts = Facts();
    // The port decides the kind of device offered: mice for a mouse port, otherwise controllers
    // and keyboards.
    const bool mouseSlot = LocalPlayers::IsMouse(facts, row);
    const QStringList choices = mouseSlot ? host.LocalMice() : host.LocalPads();
    if (choices.isEmpty())
        return;
    const LocalChoice choice = LocalPlayers::Choice(seats, row, choices, LocalPlayers::HotseatShared(facts));
    const int n = row + 1;
    const int picked = mouseSlot
        ? host.Choose(QStringLiteral("Player %1").arg(n),
            QStringLiteral("Which mouse does player %1 use? (the game has a mouse in this port)").arg(n),
            QStringLiteral(
                "Mouse (any mouse) = every mouse together. To give two players a mouse each, pick a "
                "mouse by its name for each one."),
            choice.shown, choice.preselected, choice.disabled)
        : host.Choose(QStringLiteral("Player %1").arg(n),
            QStringLiteral("Which controller does player %1 use?").arg(n),
            QStringLiteral(
                "A controller can only play one slot: the greyed ones are used. Drag players in the list "
                "to swap them."),
            choice.shown, choice.preselected, choice.disabled);
    // The index points into `choices`, whose order the shown texts share. A result outside the
    // list or on a greyed entry changes nothing.
    if (picked < 0 || picked >= choices.size() || choice.disabled.contains(picked))
        return;
    LocalPlayers::Choose(seats, row, choices[picked]);
    FillLocalList();
}

void LocalSetup::OnLocalClear()
{
    const int row = SelectedRow();
    if (row < 0 || row >= seats.size())
        return;
    // The slot itself stays, so the players after it keep their ports; an emptied last slot can
    // then be removed with "-".
    seats[row].clear();
    FillLocalList();
}

void LocalSetup::OnLocalLessMore(bool wantMore)
{
    const LocalGameFacts facts = Facts();
    if (wantMore && seats.size() < LocalPlayers::MaxSlots(facts)) {
        // The present size is the index of the slot about to be added: with 2 slots this asks
        // about slot 2. A new mouse slot starts filled, so it must be emptied before "-" can
        // remove it.
        const bool mouse = LocalPlayers::IsMouse(facts, int(seats.size()));
        seats.append(mouse ? QStringLiteral("mouse") : QString());
    } else if (!wantMore && seats.size() >= 2 && seats.last().isEmpty()) {
        seats.removeLast();
    }
    // The layout comes from the new slot count, so it is redone along with the rows.
    LayoutLocal();
    FillLocalList();
}

bool LocalSetup::OnLocalDragRow(int newPosition, int rowUnder)
{
    // The dragged row is taken to be the selected one; the call brings just the drop place.
    const int from = SelectedRow();
    if (from < 0 || from >= seats.size())
        return true;
    const int target = LocalPlayers::DropTarget(from, rowUnder, newPosition, int(seats.size()));
    if (target == from || target < 0)
        return true;
    // The two entries trade places and the rows between stay: {A, B, C} dragged from 0 to 2
    // becomes {C, B, A}.
    seats.swapItemsAt(from, target);
    FillLocalList();
    // The refill selected the old row number again, so the selection is moved to follow the
    // dragged player.
    list->setCurrentItem(list->topLevelItem(target));
    return true;
}
