/*
 * Connects the card grid, the thumbnail queue and the prefetch to the main window, and handles
 * double presses on games. One bridge object serves all three, answering from the results, pages,
 * look and catalogue of the controller. The queue and the prefetch share one cache and exist from
 * the start, whereas the grid is added once its canvas is ready. A double press in a list ends in
 * the same method as one in the grid, where the state of lobby, emulator and page decides what
 * happens.
 */
#include "mainwindow/controller/GridParts.h"

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/cardgrid/DoublePress.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/pictures/LocalPictures.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/running/RunGames.h"

#include <QPushButton>
#include <QScrollBar>

ControllerGridHost::ControllerGridHost(MainController& controller)
    : c(controller)
{
}

const QList<CatGamePtr>& ControllerGridHost::Shown() const
{
    return c.Results().Shown();
}

CatGamePtr ControllerGridHost::CurrentGame() const
{
    return c.CurrentGame();
}

bool ControllerGridHost::Grouped() const
{
    return c.Pages().Grouped();
}

void ControllerGridHost::PadFollowMouse()
{
    c.Pad().PadFollowMouse(2, nullptr);
}

void ControllerGridHost::SelectShown(qsizetype index)
{
    c.Results().SelectShown(index);
}

void ControllerGridHost::GameMenu(QMenu& menu, const CatGamePtr& game)
{
    c.Results().GameMenu(menu, game);
}

void ControllerGridHost::GameMenuPicked(const QString& tag)
{
    c.Results().GameMenuPicked(tag);
}

void ControllerGridHost::GameDoublePressed()
{
    c.GameDoublePressed();
}

QString ControllerGridHost::ListName(const CatGamePtr& game)
{
    return c.Results().ListName(game);
}

QString ControllerGridHost::ShortFacts(const CatGame& game)
{
    // Before the catalogue is loaded the facts are simply empty, and the grid can still draw its
    // cards.
    return c.Cat() ? c.Cat()->ShortFacts(game) : QString();
}

bool ControllerGridHost::SeeFill(QPainter& g, QWidget* control, const QRect&, const QColor&)
{
    // The area and colour are ignored: the look paints the background behind the control by
    // itself, and its result is passed on.
    return c.Look().BgBehind(g, control);
}

int ControllerGridHost::SeeAlpha()
{
    // Opaque until the see-through background is built.
    return 0;
}

QColor ControllerGridHost::SeeColor(const QColor& colour, int divisor)
{
    return c.Look().SeeColor(colour, divisor);
}

QStringList ControllerGridHost::ThumbUrls(const CatGame& game)
{
    return c.Cat() ? c.Cat()->ImageUrls(game, QString(), QString()) : QStringList();
}

QImage ControllerGridHost::LocalThumb(const CatGamePtr& game)
{
    // Uses the game's name directly, so the game must not be null.
    return LocalPictures::Thumb(FSUAE::Folder(), game->Name);
}

void ControllerGridHost::ThumbsChanged()
{
    // Repaints only while thumbnails are the chosen view and the grid's canvas exists; otherwise
    // there is nothing on screen to refresh.
    if (c.Pages().ThumbView() && c.Ui().Grid)
        c.Ui().Grid->update();
}

bool ControllerGridHost::HasCatalogue()
{
    return bool(c.Cat());
}

QList<CatGamePtr> ControllerGridHost::CatalogueGames()
{
    // An empty list can also mean that no catalogue is loaded; HasCatalogue() tells the two apart.
    return c.Cat() ? c.Cat()->Games : QList<CatGamePtr>();
}

bool ControllerGridHost::EmuBusy()
{
    return c.Running().EmuBusy();
}

void ControllerGridHost::ShowStatus(const QString& text)
{
    c.ShowStatus(text);
}

void ControllerGridHost::ForgetThumbsInMemory()
{
    // Reaches the queue through the controller, so the grid parts must already be stored there.
    // The repaint comes after the queue's state has changed, so the cards are drawn from the new
    // state.
    c.Cards().thumbs.State().PrefetchDone();
    ThumbsChanged();
}

// The queue and the prefetch take references to the bridge and the cache, which is why those two
// are declared first in the class. Members are destroyed in reverse, so the grid goes first and
// the bridge last.
GridParts::GridParts(MainController& controller)
    : bridge(controller)
    , thumbs(bridge, cache)
    , prefetch(bridge, cache)
{
}

void GridParts::Attach(Canvas* canvas, QScrollBar* scroll)
{
    // A second call replaces the grid, and the new one is built before the old one is destroyed.
    grid = std::make_unique<CardGrid>(bridge, thumbs, canvas, scroll);
}

// The double press in the result lists and the card grid.

void MainController::OnGameDoublePressed(ListBox* list)
{
    LAST_STEP("MainController.OnGameDoublePressed");
    // A double press on the empty part of a list selects nothing and is ignored, as is one with no
    // current game.
    if (list && !list->selectedItems().isEmpty() && currentGame)
        GameDoublePressed();
}

void MainController::GameDoublePressed()
{
    LAST_STEP("MainController.GameDoublePressed");
    // The facts are gathered first and judged by DoublePressFor() in one place, so the rule itself
    // needs no access to the window. A new condition needs a field filled here.
    DoublePressFacts facts;
    facts.inLobby = lobby->InLobby();
    facts.lobbyPicking = lobby->Picking();
    facts.lobbyIsHost = lobby->IsHost();
    facts.onLobbyTab = Mode() == lobby->Tab();
    facts.emuBusy = running->EmuBusy();
    facts.page = Mode();
    facts.playSetup = Prefs::Read(QStringLiteral("play_setup"), QStringLiteral("1"));
    // A button that is not built counts as disabled.
    facts.actionEnabled = Ui().ActionButton && Ui().ActionButton->isEnabled();
    switch (DoublePressFor(facts)) {
    case DoublePressAction::LobbyUseGame:
        room->LobbyUseGame();
        break;
    case DoublePressAction::PressAction:
        OnActionPressed();
        break;
    case DoublePressAction::LocalSetup:
        room->OpenLocalSetup();
        break;
    case DoublePressAction::Nothing:
        break;
    }
}

void MainController::GridMetrics(
    int width, int& columns, int& cardWidth, int& cardHeight, int& imageHeight) const
{
    LAST_STEP("MainController.GridMetrics");
    // The leading :: is needed because inside this method the plain name means the method and not
    // the type.
    const ::GridMetrics metrics = CardGrid::MetricsFor(width);
    columns = metrics.columns;
    cardWidth = metrics.cardWidth;
    cardHeight = metrics.cardHeight;
    imageHeight = metrics.imageHeight;
}

void MainController::UpdateGridScroll()
{
    LAST_STEP("MainController.UpdateGridScroll");
    // Both tests count: the parts can exist before their grid is attached.
    if (cards && cards->grid)
        cards->grid->UpdateScroll();
}

void MainController::UpdateNewThumbs()
{
    LAST_STEP("MainController.UpdateNewThumbs");
    // Unlike the scroll update this needs no grid, but the parts must have been created.
    cards->prefetch.UpdateNewThumbs();
}
