// The top of the main window and its list pages: logo, tab bar, the list's top bar, filters, the two
// result lists, the card grid and the Join page's server row and list of open games.

#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/cardgrid/GridParts.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/pages/BuildParts.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/PageTabs.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/splash/SplashScreen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace PageBuild {

// The button's parent is the content widget, so Qt deletes it together with that widget. `pressed`
// takes no arguments, so the flag that `clicked` carries is dropped. The controller is the
// receiver, so the connection ends when the controller is destroyed.
QPushButton* Button(MainController& c, const QString& caption, void (MainController::*pressed)())
{
    auto* button = new QPushButton(caption, c.Content);
    QObject::connect(button, &QPushButton::clicked, &c, pressed);
    return button;
}

// Zero or negative `points` keeps the control's present size and changes only the weight. The
// weight is set on every call, so passing false also takes bold away from a font that had it.
void SetFontSize(QWidget* control, double points, bool bold)
{
    // A copy is changed and handed back, because a widget takes up a new font only through
    // `setFont`.
    QFont font = control->font();
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    control->setFont(font);
}

// The pairs hold the pointers as they were when the call was made. A control has to be built
// before it is listed here, or its name is bound to whatever its member held earlier.
void NameControls(MainController& c, std::initializer_list<std::pair<Ctl, QWidget*>> controls)
{
    for (const auto& [name, control] : controls)
        c.Shell.SetControl(name, control);
}

namespace {

// Builds the row above the lists, which all list pages share. The search box and preset menu come
// from the filter box and the tab bar from the tabs object; this function keeps the pointers in
// the controller, where the page code finds them, and gives them their places.
void BuildHeaderRow(MainController& c)
{
    Canvas* logo = c.Splash().MakeLogo(c.Content);
    c.Place(logo, 14, 9, 204, 34, true, false, false);

    c.SearchBox = c.Filters().MakeSearchBox(c.Content);
    c.Place(c.SearchBox, 290, 52, 206, 24, true, false, false);

    c.PresetMenu = c.Filters().MakePresetMenu(c.Content);
    c.Place(c.PresetMenu, 502, 52, 140, 24, true, false, false);

    c.ViewMenu = new QComboBox(c.Content);
    c.ViewMenu->addItems({QStringLiteral("List view"), QStringLiteral("Thumbnail view"),
        QStringLiteral("List, all versions"), QStringLiteral("Thumbnails, all versions")});
    // Filling an empty combo box selects row 0 by itself. Going back to no row means that choosing
    // any of the four rows later, row 0 included, is a change and reaches `OnViewChanged`. Both
    // steps come before the connection, so building the menu doesn't switch the view.
    c.ViewMenu->setCurrentIndex(-1);
    QObject::connect(c.ViewMenu, &QComboBox::currentIndexChanged, &c.Pages(), &PageSwitch::OnViewChanged);
    c.Place(c.ViewMenu, 648, 52, 160, 24, true, false, false);
    c.ViewMenu->setToolTip(QStringLiteral(
        "List or thumbnails. 'All versions' shows every version (WHD, AGA, CD32...) separately."));

    c.CountLabel = new QLabel(c.Content);
    // Keeps Qt from guessing the format, so a text with angle brackets in it is shown as written
    // instead of being read as markup.
    c.CountLabel->setTextFormat(Qt::PlainText);
    c.CountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetFontSize(c.CountLabel, 16, true);
    c.Place(c.CountLabel, 1044, 15, 140, 24, false, false, false);

    c.TabBar = c.Tabs().Make(c.Content);
    c.Place(c.TabBar, 234, 9, 660, 34, true, false, false);
}

// This column starts at the same height as the Join row and overlaps it: the title is at 18, 86
// and the Refresh button at 16, 84. Nothing is hidden here; which of the two shows is decided when
// a page's controls are switched.
void BuildFilters(MainController& c)
{
    c.FiltersTitle = new QLabel(QStringLiteral("FILTERS"), c.Content);
    SetFontSize(c.FiltersTitle, 11, true);
    c.Role(c.FiltersTitle, QStringLiteral("muted"));
    c.Place(c.FiltersTitle, 18, 86, 120, 20, true, false, false);

    c.ClearButton = Button(c, QStringLiteral("Clear filters"), &MainController::OnClearPressed);
    c.Place(c.ClearButton, 172, 82, 106, 24, true, false, false);

    c.FilterList = c.Filters().MakePanel(c.Content);
    // The panel ends at 112 + 616 = 728, the same bottom edge as the result lists (84 + 644) and
    // the session list (140 + 588). Change one and the others have to follow.
    c.Place(c.FilterList, 16, 112, 262, 616, true, false, true);
}

// The seven handlers of a result list, the same for Play and Host.
ListBox* ResultList(MainController& c)
{
    // Each handler is told which list it was called for, so the controller can serve both lists
    // with one set of methods. The lambdas hold the controller by reference, so it has to outlive
    // the list.
    auto* list = new ListBox(c.Content);
    QObject::connect(list, &ListBox::SelectionChanged, &c, [&c, list] { c.OnGameSelected(list); });
    // Handlers whose answer the list needs are plain function members that return a value.
    // Selection and double press have nothing to answer and are signals.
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

// Builds both result lists in one spot, with the card grid over the same area. `GameList` owns no
// list of its own: it is a second pointer to the list in use and starts on Play's.
void BuildResults(MainController& c)
{
    c.GameList = ResultList(c);
    c.Place(c.GameList, 290, 84, 518, 644, true, true, true);
    c.ListPlay = c.GameList;

    c.ListHost = ResultList(c);
    c.Place(c.ListHost, 290, 84, 518, 644, true, true, true);
    // Play's list is the one in use at first, so Host's must not cover it.
    c.ListHost->hide();

    auto* grid = new Canvas(c.Content);
    c.Grid = grid;
    // The grid gives up 16 pixels to its scroll bar: 290 + 502 = 792, where the bar starts, and
    // 792 + 16 = 808, the right edge of the lists (290 + 518). Switching between list and
    // thumbnails therefore leaves the edges where they were.
    c.Place(grid, 290, 84, 502, 644, true, true, true);

    c.GridScroll = new QScrollBar(Qt::Vertical, c.Content);
    c.Place(c.GridScroll, 792, 84, 16, 644, false, true, true);
    // Comes last because it needs both the canvas and its scroll bar.
    c.Cards().Attach(grid, c.GridScroll);
}

// Builds the Join page's controls. The row is packed to the right edge with gaps of 4: the
// streamer box ends at 452 + 172 = 624, the scripts box runs from 628 to 722, and the OBS button
// from 726 to 808.
void BuildJoinRow(MainController& c)
{
    c.RefreshButton = Button(c, QStringLiteral("Refresh"), &MainController::OnRefreshPressed);
    c.Place(c.RefreshButton, 16, 84, 90, 24, true, false, false);

    auto* health = new Canvas(c.Content);
    health->setToolTip(QStringLiteral(
        "The game servers: green = answering (live), red = not answering, grey = being checked"));
    health->Paint = [&c](Canvas* canvas, QPainter& g) { c.OnServerHealthPaint(canvas, g); };
    c.ServerHealthBar = health;
    c.Place(health, 112, 84, 336, 50, true, false, false);

    c.StreamerCheck = new AmigaCheck(c.Content);
    c.StreamerCheck->SetCaption(QStringLiteral("Streamer: auto-join"));
    c.StreamerCheck->setToolTip(QStringLiteral(
        "Join broadcast games by itself: checks every game server for games that may be broadcast, joins the "
        "next ready one as the spectator, writes the OBS files and tells the Twitch chat. Remembered, and on "
        "again at the next start."));
    QObject::connect(c.StreamerCheck, &AmigaCheck::ValueChanged, &c, &MainController::OnStreamerChanged);
    c.Place(c.StreamerCheck, 452, 86, 172, 20, true, false, false);

    c.ScriptsCheck = new AmigaCheck(c.Content);
    c.ScriptsCheck->SetCaption(QStringLiteral("Hide scripts"));
    c.ScriptsCheck->setToolTip(
        QStringLiteral("Run the Scripts folder's scripts (1-game-start ... 5-game-uploaded) "
                       "hidden, without their windows (the ones that are waited for still are)"));
    // The stored choice is put in before the handler is connected, so restoring it isn't taken for
    // a click by the user. Only the text "1" ticks the box; any other value leaves it clear.
    c.ScriptsCheck->SetValue(
        Prefs::Read(QStringLiteral("scripts_background"), QString()) == QLatin1String("1"));
    QObject::connect(c.ScriptsCheck, &AmigaCheck::ValueChanged, &c, &MainController::OnScriptsCheckChanged);
    c.Place(c.ScriptsCheck, 628, 86, 94, 20, true, false, false);

    c.ObsButton = Button(c, QStringLiteral("OBS folder..."), &MainController::OnObsFolderPressed);
    c.ObsButton->setToolTip(
        QStringLiteral("Where StreamerModeTitle.txt and the StreamerModeImage pictures are written for OBS"));
    c.Place(c.ObsButton, 726, 84, 82, 24, true, false, false);

    c.SessionList = new ListBox(c.Content);
    // Sessions have their own selection, double press and menu handlers, but share the two cell
    // painting methods with the result lists. Those methods must therefore tell the lists apart by
    // the `box` they are given. No header handler is set here.
    ListBox* sessions = c.SessionList;
    QObject::connect(sessions, &ListBox::SelectionChanged, &c, &MainController::OnSessionSelected);
    QObject::connect(sessions, &ListBox::DoublePressed, &c, &MainController::OnSessionDoublePressed);
    sessions->ConstructContextualMenu
        = [&c](ListBox* box, QMenu& base, int x, int y) { return c.OnSessionMenu(box, base, x, y); };
    sessions->ContextualMenuItemSelected
        = [&c](ListBox* box, QAction* item) { return c.OnSessionMenuPicked(box, item); };
    sessions->PaintCellBackground = [&c](ListBox* box, QPainter& g, const QRect& cell, int row, int column) {
        return c.OnListPaintBackground(box, g, cell, row, column);
    };
    sessions->PaintCellText = [&c](ListBox* box, QPainter& g, const QRect& cell, int row, int column, int x,
                                  int y) { return c.OnListPaintText(box, g, cell, row, column, x, y); };
    c.Place(sessions, 16, 140, 792, 588, true, true, true);
}

} // namespace

// Naming the controls comes after all four builders, since it reads the pointers they store. A
// control added to a builder also needs its entry in the list below to be known to the shell by
// name.
void TopControls(MainController& c)
{
    BuildHeaderRow(c);
    BuildFilters(c);
    BuildResults(c);
    BuildJoinRow(c);
    // The game list stands for ListPlay or ListHost, whichever the page shows: the layout host follows it.
    NameControls(c,
        {{Ctl::LogoCanvas, c.Splash().Logo()}, {Ctl::SearchBox, c.SearchBox}, {Ctl::PresetMenu, c.PresetMenu},
            {Ctl::ViewMenu, c.ViewMenu}, {Ctl::CountLabel, c.CountLabel}, {Ctl::TabBar, c.TabBar},
            {Ctl::FiltersTitle, c.FiltersTitle}, {Ctl::ClearButton, c.ClearButton},
            {Ctl::FilterList, c.FilterList}, {Ctl::ListPlay, c.ListPlay}, {Ctl::ListHost, c.ListHost},
            {Ctl::Grid, c.Grid}, {Ctl::GridScroll, c.GridScroll}, {Ctl::RefreshButton, c.RefreshButton},
            {Ctl::ServerHealthBar, c.ServerHealthBar}, {Ctl::StreamerCheck, c.StreamerCheck},
            {Ctl::ScriptsCheck, c.ScriptsCheck}, {Ctl::ObsButton, c.ObsButton},
            {Ctl::SessionList, c.SessionList}});
}

} // namespace PageBuild
