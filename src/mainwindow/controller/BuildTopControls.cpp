// The top of the main window and its list pages: logo, tab bar, the list's top bar, filters, the two
// result lists, the card grid and the Join page's server row and list of open games.

#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/BuildParts.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/PageTabs.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/splash/SplashScreen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace PageBuild {

// The button belongs to the page's content widget, which deletes it. No signal is connected and no
// position is set here; the caller does both.
QPushButton* NewButton(MainController& c, const QString& caption)
{
    return new QPushButton(caption, c.Ui().Content);
}

// A size of 0 or less keeps the control's present size, but the weight is set in either case, so
// passing false also takes bold away. The change is made on a copy of the font and takes effect
// only when setFont hands it back.
void SetFontSize(QWidget* control, double points, bool bold)
{
    QFont font = control->font();
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    control->setFont(font);
}

// The pointers are read when the list is written at the call, so each control must have been
// created by then. Controls made anew later have to be registered again.
void NameControls(MainController& c, std::initializer_list<std::pair<Ctl, QWidget*>> controls)
{
    for (const auto& [name, control] : controls)
        c.Shell().SetControl(name, control);
}

namespace {

// The four numbers given to Place are left, top, width and height in the window's design size, not
// in final pixels. The search box and the two menus end at 808 (648 + 160), the same right edge as
// the result lists below them (290 + 518), with gaps of 6 between them: 290 + 206 = 496, then 502.
void BuildHeaderRow(MainController& c)
{
    Canvas* logo = c.Splash().MakeLogo(c.Ui().Content);
    c.Place(logo, 14, 9, 204, 34, true, false, false);

    c.Ui().SearchBox = c.Filters().MakeSearchBox(c.Ui().Content);
    c.Place(c.Ui().SearchBox, 290, 52, 206, 24, true, false, false);

    c.Ui().PresetMenu = c.Filters().MakePresetMenu(c.Ui().Content);
    c.Place(c.Ui().PresetMenu, 502, 52, 140, 24, true, false, false);

    c.Ui().ViewMenu = new QComboBox(c.Ui().Content);
    c.Ui().ViewMenu->addItems({QStringLiteral("List view"), QStringLiteral("Thumbnail view"),
        QStringLiteral("List, all versions"), QStringLiteral("Thumbnails, all versions")});
    // Filling an empty combo box selects its first row by itself. Clearing that choice before the
    // signal is connected keeps OnViewChanged from running while the window is still being built,
    // and makes a later choice of row 0 count as a change.
    c.Ui().ViewMenu->setCurrentIndex(-1);
    QObject::connect(
        c.Ui().ViewMenu, &QComboBox::currentIndexChanged, &c.Pages(), &PageSwitch::OnViewChanged);
    c.Place(c.Ui().ViewMenu, 648, 52, 160, 24, true, false, false);
    // The layout gives these menus the width of their widest row, also of rows added after they were
    // first shown.
    for (QComboBox* menu : {c.Ui().PresetMenu.data(), c.Ui().ViewMenu.data()})
        menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c.Ui().ViewMenu->setToolTip(QStringLiteral(
        "List or thumbnails. 'All versions' shows every version (WHD, AGA, CD32...) separately."));

    c.Ui().CountLabel = new QLabel(c.Ui().Content);
    // As plain text, a caption holding characters such as < or & is shown as it stands and not
    // read as markup.
    c.Ui().CountLabel->setTextFormat(Qt::PlainText);
    c.Ui().CountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetFontSize(c.Ui().CountLabel, 16, true);
    c.Place(c.Ui().CountLabel, 1044, 15, 140, 24, false, false, false);

    c.Ui().TabBar = c.Tabs().Make(c.Ui().Content);
    c.Place(c.Ui().TabBar, 234, 9, 660, 34, true, false, false);
}

void BuildFilters(MainController& c)
{
    c.Ui().FiltersTitle = new QLabel(QStringLiteral("FILTERS"), c.Ui().Content);
    SetFontSize(c.Ui().FiltersTitle, 11, true);
    c.Role(c.Ui().FiltersTitle, QStringLiteral("muted"));
    c.Place(c.Ui().FiltersTitle, 18, 86, 120, 20, true, false, false);

    // The right edge at 278 (172 + 106) is also that of the filter list below (16 + 262), so a
    // change to one width needs the other changed as well.
    c.Ui().ClearButton = Button(c, QStringLiteral("Clear filters"), &c, &MainController::OnClearPressed);
    c.Place(c.Ui().ClearButton, 172, 82, 106, 24, true, false, false);

    c.Ui().FilterList = c.Filters().MakePanel(c.Ui().Content);
    c.Place(c.Ui().FilterList, 16, 112, 262, 616, true, false, true);
}

// The seven handlers of a result list, the same for Play and Host.
ListBox* ResultList(MainController& c)
{
    // Play and Host each get a list of their own from here. The handlers receive the list they
    // were called for, so one set of controller methods serves both.
    auto* list = new ListBox(c.Ui().Content);
    list->SetKeepsTails(true);
    // The list is captured because the slot has to know which of the two lists changed. Naming the
    // controller as context ends the connection when the controller is destroyed.
    QObject::connect(list, &ListBox::SelectionChanged, &c, [&c, list] { c.OnGameSelected(list); });
    // This and the other assigned callbacks hand a result back to the list, which the signal
    // connections here do not. They keep a reference to the controller, so it must outlive any
    // call the list makes.
    list->HeaderPressed
        = [&c](ListBox* box, int column) { return c.Results().OnGameHeaderPressed(box, column); };
    list->PaintCellBackground = [&c](ListBox* box, QPainter& g, const QRect& cell, int row, int column) {
        return c.OnListPaintBackground(box, g, cell, row, column);
    };
    list->PaintCellText = [&c](ListBox* box, QPainter& g, const QRect& cell, int row, int column, int x,
                              int y) { return c.OnListPaintText(box, g, cell, row, column, x, y); };
    list->ConstructContextualMenu
        = [&c](ListBox* box, QMenu& base, int x, int y) { return c.Results().OnListMenu(box, base, x, y); };
    list->ContextualMenuItemSelected
        = [&c](ListBox* box, QAction* item) { return c.Results().OnListMenuPicked(box, item); };
    QObject::connect(list, &ListBox::DoublePressed, &c, [&c, list] { c.OnGameDoublePressed(list); });
    return list;
}

// Both lists and the card grid with its scroll bar fill the same rectangle, so only one view can
// be of use at a time. Grid and bar together are as wide as a list: 502 + 16 = 518.
void BuildResults(MainController& c)
{
    c.Ui().GameList = ResultList(c);
    c.Place(c.Ui().GameList, 290, 84, 518, 644, true, true, true);
    // GameList and ListPlay are the same object at first. Code that goes through GameList reaches
    // whichever list it points to, while ListPlay and ListHost keep naming their own.
    c.Ui().ListPlay = c.Ui().GameList;

    c.Ui().ListHost = ResultList(c);
    c.Place(c.Ui().ListHost, 290, 84, 518, 644, true, true, true);
    // It lies exactly over the Play list and was made after it, so it would cover that list if it
    // were left visible.
    c.Ui().ListHost->hide();

    auto* grid = new Canvas(c.Ui().Content);
    c.Ui().Grid = grid;
    c.Place(grid, 290, 84, 502, 644, true, true, true);

    c.Ui().GridScroll = new QScrollBar(Qt::Vertical, c.Ui().Content);
    c.Place(c.Ui().GridScroll, 792, 84, 16, 644, false, true, true);
    // The cards need both the canvas and the scroll bar, so this comes after both have been
    // created.
    c.Cards().Attach(grid, c.Ui().GridScroll);
}

// The row and the session list start at 16, left of where the result lists begin, so they share
// their area with the filter panel, which starts at 16 too. The health bar ends at 134 (84 + 50),
// 6 above the session list.
void BuildJoinRow(MainController& c)
{
    c.Ui().RefreshButton = Button(c, QStringLiteral("Refresh"), &c.Servers(), &GameServers::OnRefreshPressed);
    c.Place(c.Ui().RefreshButton, 16, 84, 90, 24, true, false, false);

    auto* health = new Canvas(c.Ui().Content);
    health->setToolTip(QStringLiteral(
        "The game servers: green = answering (live), red = not answering, grey = being checked"));
    // The canvas asks for its picture through this callback on each paint, so the server states
    // are read at that time and not stored in the control.
    health->Paint = [&c](Canvas* canvas, QPainter& g) { c.Servers().OnServerHealthPaint(canvas, g); };
    c.Ui().ServerHealthBar = health;
    c.Place(health, 112, 84, 336, 50, true, false, false);

    c.Ui().StreamerCheck = new AmigaCheck(c.Ui().Content);
    c.Ui().StreamerCheck->SetCaption(QStringLiteral("Streamer: auto-join"));
    c.Ui().StreamerCheck->setToolTip(QStringLiteral(
        "Join broadcast games by itself: checks every game server for games that may be broadcast, joins the "
        "next ready one as the spectator, writes the OBS files and tells the Twitch chat. Remembered, and on "
        "again at the next start."));
    QObject::connect(
        c.Ui().StreamerCheck, &AmigaCheck::ValueChanged, &c.Twitch(), &Broadcast::OnStreamerChanged);
    c.Place(c.Ui().StreamerCheck, 452, 86, 172, 20, true, false, false);

    c.Ui().ScriptsCheck = new AmigaCheck(c.Ui().Content);
    c.Ui().ScriptsCheck->SetCaption(QStringLiteral("Hide scripts"));
    c.Ui().ScriptsCheck->setToolTip(
        QStringLiteral("Run the Scripts folder's scripts (1-game-start ... 5-game-uploaded) "
                       "hidden, without their windows (the ones that are waited for still are)"));
    // Only a stored "1" ticks the box; a missing preference reads as empty and leaves it clear.
    // The value is set before the signal is connected, so restoring it cannot call
    // SetScriptsHidden.
    c.Ui().ScriptsCheck->SetValue(
        Prefs::Read(QStringLiteral("scripts_background"), QString()) == QLatin1String("1"));
    // The slot reads the new state from the check box itself. The box is captured by value and the
    // running part by reference, so the lambda does not look them up in the controller again.
    QObject::connect(c.Ui().ScriptsCheck, &AmigaCheck::ValueChanged, &c.Running(),
        [check = c.Ui().ScriptsCheck, &running = c.Running()] { running.SetScriptsHidden(check->Value()); });
    // Wide to 2 pixels before the OBS button: the caption's room then holds "Hide scripts" in DejaVu Sans.
    c.Place(c.Ui().ScriptsCheck, 628, 86, 96, 20, true, false, false);

    c.Ui().ObsButton
        = Button(c, QStringLiteral("OBS folder..."), &c.Twitch(), &Broadcast::OnObsFolderPressed);
    c.Ui().ObsButton->setToolTip(
        QStringLiteral("Where StreamerModeTitle.txt and the StreamerModeImage pictures are written for OBS"));
    c.Place(c.Ui().ObsButton, 726, 84, 82, 24, true, false, false);

    c.Ui().SessionList = new ListBox(c.Ui().Content);
    // A plain pointer for the connections and callbacks below; the content widget stays the owner.
    ListBox* sessions = c.Ui().SessionList;
    QObject::connect(sessions, &ListBox::SelectionChanged, &c.Servers(), &GameServers::OnSessionSelected);
    QObject::connect(sessions, &ListBox::DoublePressed, &c.Servers(), &GameServers::OnSessionDoublePressed);
    QObject::connect(sessions, &ListBox::ColumnDragged, &c.Servers(), &GameServers::OnSessionColumnDragged);
    // The menu of an open game is answered by the lobby, while selecting, double-pressing and
    // column dragging go to the game servers. Both menu callbacks must stay with the same part, as
    // one builds the items that the other receives.
    sessions->ConstructContextualMenu
        = [&c](ListBox* box, QMenu& base, int x, int y) { return c.Lobby().OnSessionMenu(box, base, x, y); };
    sessions->ContextualMenuItemSelected
        = [&c](ListBox* box, QAction* item) { return c.Lobby().OnSessionMenuPicked(box, item); };
    // The same painters as for the result lists, so a selected row looks alike in all three.
    sessions->PaintCellBackground = [&c](ListBox* box, QPainter& g, const QRect& cell, int row, int column) {
        return c.OnListPaintBackground(box, g, cell, row, column);
    };
    sessions->PaintCellText = [&c](ListBox* box, QPainter& g, const QRect& cell, int row, int column, int x,
                                  int y) { return c.OnListPaintText(box, g, cell, row, column, x, y); };
    c.Place(sessions, 16, 140, 792, 588, true, true, true);
}

} // namespace

// The content widget must exist before this is called, as it is the parent of the controls made
// here. Qt stacks later children above earlier ones, so the order of the four builders also
// decides what covers what. Registration comes last because it reads the pointers the builders
// have filled in; the logo is asked from the splash, since the header row keeps no pointer to it.
void TopControls(MainController& c)
{
    BuildHeaderRow(c);
    BuildFilters(c);
    BuildResults(c);
    BuildJoinRow(c);
    // The game list stands for ListPlay or ListHost, whichever the page shows: the layout host follows it.
    NameControls(c,
        {{Ctl::LogoCanvas, c.Splash().Logo()}, {Ctl::SearchBox, c.Ui().SearchBox},
            {Ctl::PresetMenu, c.Ui().PresetMenu}, {Ctl::ViewMenu, c.Ui().ViewMenu},
            {Ctl::CountLabel, c.Ui().CountLabel}, {Ctl::TabBar, c.Ui().TabBar},
            {Ctl::FiltersTitle, c.Ui().FiltersTitle}, {Ctl::ClearButton, c.Ui().ClearButton},
            {Ctl::FilterList, c.Ui().FilterList}, {Ctl::ListPlay, c.Ui().ListPlay},
            {Ctl::ListHost, c.Ui().ListHost}, {Ctl::Grid, c.Ui().Grid}, {Ctl::GridScroll, c.Ui().GridScroll},
            {Ctl::RefreshButton, c.Ui().RefreshButton}, {Ctl::ServerHealthBar, c.Ui().ServerHealthBar},
            {Ctl::StreamerCheck, c.Ui().StreamerCheck}, {Ctl::ScriptsCheck, c.Ui().ScriptsCheck},
            {Ctl::ObsButton, c.Ui().ObsButton}, {Ctl::SessionList, c.Ui().SessionList}});
}

} // namespace PageBuild
