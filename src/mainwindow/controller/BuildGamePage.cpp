// The game page of the main window: the picture with its buttons, the title row, facts and notes, the
// start area under them, and the status row at the bottom.

#include "appearance/AmigaCheck.h"
#include "appearance/FitLabel.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/BuildParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Anchors.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/MouseHooks.h"
#include "mainwindow/pages/widgets/WholeLinesText.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/social/Friends.h"
#include "options/OptionText.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

namespace PageBuild {

namespace {

// Makes an empty drop-down on the window's content; the caller fills and places it. The signal
// carries the new index, but the handler takes no argument, so Qt drops it and the handler has to
// read the menu itself. The connection is already live when entries arrive: adding the first one
// moves the index from -1 to 0 and so calls the handler.
template <typename Receiver>
QComboBox* Menu(MainController& c, Receiver* receiver, void (Receiver::*changed)())
{
    auto* menu = new QComboBox(c.Ui().Content);
    QObject::connect(menu, &QComboBox::currentIndexChanged, receiver, changed);
    return menu;
}

// Labels of the game page show names and messages from the catalogue and servers: never as markup,
// and cut with the whole text as tooltip where a name or message is wider than its place.
QLabel* Label(MainController& c, const QString& text)
{
    auto* label = new FitLabel(text, c.Ui().Content);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Shared base of the facts and notes areas: read-only, with lines wrapped at the widget's width,
// so long text grows downwards. Whether rich text is accepted, the colour role and the place are
// left to BuildTexts.
QTextEdit* TextArea(MainController& c)
{
    auto* area = new WholeLinesText(c.Ui().Content);
    area->setReadOnly(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
    return area;
}

// The picture is 364 by 273, a 4:3 shape, and the row under it fills the same width: button 820 to
// 864, label 868 to 1136, button 1140 to 1184. Neither the canvas nor the two buttons get a
// handler here; GamePageControls hands them to the game view, which has to come after this.
void BuildPicture(MainController& c)
{
    auto* shot = new Canvas(c.Ui().Content);
    c.Ui().Shot = shot;
    c.Place(shot, 820, 84, 364, 273, false, true, false);

    c.Ui().PrevButton = new QPushButton(QStringLiteral("<"), c.Ui().Content);
    c.Place(c.Ui().PrevButton, 820, 364, 44, 24, false, true, false);
    c.Ui().ShotLabel = Label(c, QString());
    c.Ui().ShotLabel->setAlignment(Qt::AlignCenter);
    c.Place(c.Ui().ShotLabel, 868, 366, 268, 20, false, true, false);
    c.Ui().NextButton = new QPushButton(QStringLiteral(">"), c.Ui().Content);
    c.Place(c.Ui().NextButton, 1140, 364, 44, 24, false, true, false);
}

// The places overlap as given: the title spans 820 to 1184, while the two icon buttons and the
// version menu lie inside that span. Qt stacks later siblings above earlier ones, so making the
// title first leaves the buttons and the menu on top, where they get the clicks.
void BuildTitleRow(MainController& c)
{
    c.Ui().TitleLabel = Label(c, QString());
    SetFontSize(c.Ui().TitleLabel, 15, true);
    c.Place(c.Ui().TitleLabel, 820, 394, 364, 24, false, true, false);

    c.Ui().SimilarButton = Button(c, QString(QChar(0x2248)), &c, &MainController::OnSimilarPressed);
    c.Ui().SimilarButton->setToolTip(QStringLiteral("Find similar games"));
    c.Place(c.Ui().SimilarButton, 854, 392, 30, 24, false, true, false);
    c.Ui().FavButton = Button(c, QString(QChar(0x2606)), &c, &MainController::OnFavPressed);
    c.Ui().FavButton->setToolTip(QStringLiteral("Add to / remove from my favorites"));
    c.Place(c.Ui().FavButton, 820, 392, 30, 24, false, true, false);
    c.IconButton(c.Ui().FavButton);
    c.IconButton(c.Ui().SimilarButton);

    c.Ui().VersionLabel = Label(c, QStringLiteral("Version"));
    c.Place(c.Ui().VersionLabel, 820, 87, 60, 20, false, true, false);
    c.Ui().VersionMenu = Menu(c, &c, &MainController::OnVersionChanged);
    // The menu has no entries yet, and nothing in this function enables it again; whoever fills it
    // must do so.
    c.Ui().VersionMenu->setEnabled(false);
    c.Ui().VersionMenu->setToolTip(
        QStringLiteral("This game comes in several versions (e.g. WHDLoad, AGA, CD32). Pick one to play."));
    c.Place(c.Ui().VersionMenu, 1030, 392, 154, 24, false, true, false);
    // The result list makes the chips and this line only places them. They are neither stored in
    // Ui() here nor named for the layout engine at the end of GamePageControls.
    c.Place(c.Results().MakeVerChips(c.Ui().Content), 820, 120, 300, 24, false, true, false);
}

void BuildTexts(MainController& c)
{
    c.Ui().FactsArea = TextArea(c);
    // In Qt this flag governs what a user pastes or drops in. Text set from code is read as markup
    // or not according to the call that sets it.
    c.Ui().FactsArea->setAcceptRichText(false);
    c.Role(c.Ui().FactsArea, QStringLiteral("deep"));
    c.Place(c.Ui().FactsArea, 820, 420, 364, 80, false, true, false);

    c.Ui().NotesArea = TextArea(c);
    c.Ui().NotesArea->setAcceptRichText(true);
    c.Role(c.Ui().NotesArea, QStringLiteral("deep"));
    c.Place(c.Ui().NotesArea, 820, 506, 364, 32, false, true, true);
}

// Rows follow a 28-unit step (544, 572, then 616, 644); the wider gap after the controller row
// holds the 16-high warning line at 597. Captions are 20 high and start 2 below their 24-high
// menus, so both share a centre line.
void BuildChoosers(MainController& c)
{
    c.Ui().StateLabel = Label(c, QStringLiteral("Start from"));
    c.PlaceBottom(c.Ui().StateLabel, 820, 546, 76, 20);
    c.Ui().StateMenu = Menu(c, &c.Servers(), &GameServers::OnStateChanged);
    c.PlaceBottom(c.Ui().StateMenu, 900, 544, 284, 24);

    c.Ui().ControllerLabel = Label(c, QStringLiteral("Controller"));
    c.PlaceBottom(c.Ui().ControllerLabel, 820, 574, 76, 20);
    c.Ui().ControllerMenu = Menu(c, &c.Pad(), &PadInput::OnControllerChanged);
    c.PlaceBottom(c.Ui().ControllerMenu, 900, 572, 190, 24);
    c.Ui().ControllerMore = Button(c, QStringLiteral("More options"), &c.Pad(), &PadInput::OnControllerMore);
    c.Ui().ControllerMore->setToolTip(QStringLiteral(
        "Who plays with which controller (or mouse) on this PC: the player setup, with every port"));
    // One unit above the menu beside it because it is two units taller: 571 + 13 and 572 + 12 both
    // centre on 584.
    c.PlaceBottom(c.Ui().ControllerMore, 1094, 571, 90, 26);

    c.Ui().MapWarning = Label(c, QString());
    SetFontSize(c.Ui().MapWarning, 11, true);
    c.Role(c.Ui().MapWarning, QStringLiteral("warn"));
    c.Ui().MapWarning->hide();
    c.Ui().MapWarning->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the press is caught by a hook. The lambda holds the
    // controller by reference, so the controller must outlive the label.
    MouseHooks::OnDown(c.Ui().MapWarning, [&c](int x, int y) { return c.Pad().OnMapWarningDown(x, y); });
    c.PlaceBottom(c.Ui().MapWarning, 900, 597, 284, 16);

    c.Ui().SlotLabel = Label(c, QStringLiteral("You are"));
    c.PlaceBottom(c.Ui().SlotLabel, 820, 618, 76, 20);
    c.Ui().SlotMenu = Menu(c, &c.Lobby(), &LobbyClient::OnSlotChanged);
    c.PlaceBottom(c.Ui().SlotMenu, 900, 616, 130, 24);

    c.Ui().PlayersLabel = Label(c, QStringLiteral("Players"));
    c.Ui().PlayersLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.PlaceBottom(c.Ui().PlayersLabel, 1036, 618, 60, 20);
    // Built by hand instead of through Menu(), so that filling and preselecting happen before the
    // handler is connected and do not count as a change by the user.
    c.Ui().PlayersMenu = new QComboBox(c.Ui().Content);
    for (int players = 1; players <= 8; ++players)
        c.Ui().PlayersMenu->addItem(QString::number(players));
    // Entries start at 1 player, so the index is the count less one: index 1 selects "2".
    c.Ui().PlayersMenu->setCurrentIndex(1);
    QObject::connect(
        c.Ui().PlayersMenu, &QComboBox::currentIndexChanged, &c.Servers(), &GameServers::OnPlayersChanged);
    c.PlaceBottom(c.Ui().PlayersMenu, 1100, 616, 84, 24);

    c.Ui().HostServerLabel = Label(c, QStringLiteral("Server"));
    c.PlaceBottom(c.Ui().HostServerLabel, 820, 646, 76, 20);
    // Only an exact "R" aligns right; any other value gives left. The option is read once, while
    // the page is built.
    const Qt::Alignment captions
        = Options::CaptionAlign() == QLatin1String("R") ? Qt::AlignRight : Qt::AlignLeft;
    // Each pointer is used without a null check, so every label in this list must have been made
    // by now. A caption added to it has to be created above this loop.
    for (QLabel* caption : c.Ui().OtherCaptions())
        caption->setAlignment(captions | Qt::AlignVCenter);
    c.Ui().HostServerMenu = Menu(c, &c.Servers(), &GameServers::OnHostServerChanged);
    c.PlaceBottom(c.Ui().HostServerMenu, 900, 644, 160, 24);
}

// The stored visibility is selected before the handler is connected, so restoring it is not
// reported as a new choice.
void BuildHosting(MainController& c)
{
    c.Ui().HostVisPop = new QComboBox(c.Ui().Content);
    c.Ui().HostVisPop->addItems(
        {QStringLiteral("Public"), QStringLiteral("Friends only"), QStringLiteral("Invite only")});
    const QString visibility = c.Social().HostVisibility();
    const auto is = [&visibility](const char* word) {
        return visibility.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    // The numbers are positions in the list added above and must stay in step with its order. Case
    // is ignored: "Friends" gives 1, "INVITE" gives 2, and a word that is neither gives 0, Public.
    c.Ui().HostVisPop->setCurrentIndex(is("friends") ? 1 : is("invite") ? 2 : 0);
    c.Ui().HostVisPop->setToolTip(QStringLiteral(
        "Who can see and join your game: everyone, only your friends, or only who you invite (Friends tab)"));
    QObject::connect(
        c.Ui().HostVisPop, &QComboBox::currentIndexChanged, &c.Social(), &Friends::OnHostVisChanged);
    c.PlaceBottom(c.Ui().HostVisPop, 1066, 644, 118, 24);

    c.Ui().StreamCheck = new AmigaCheck(c.Ui().Content);
    c.Ui().StreamCheck->SetCaption(QStringLiteral("Broadcast to Twitch"));
    QObject::connect(c.Ui().StreamCheck, &AmigaCheck::ValueChanged, &c.Twitch(), &Broadcast::OnStreamChanged);
    c.PlaceBottom(c.Ui().StreamCheck, 820, 673, 196, 20);
    c.Ui().TwitchButton
        = Button(c, QStringLiteral("Sign in with Twitch"), &c.Twitch(), &Broadcast::OnTwitchPressed);
    c.PlaceBottom(c.Ui().TwitchButton, 1020, 670, 164, 24);
}

void BuildActionRow(MainController& c)
{
    c.Ui().ActionButton = Button(c, QStringLiteral("Start game"), &c, &MainController::OnActionPressed);
    SetFontSize(c.Ui().ActionButton, 15, true);
    c.PlaceBottom(c.Ui().ActionButton, 820, 698, 364, 32);

    // The stop canvas takes exactly the action button's rectangle and starts hidden. Being made
    // later, it lies above the button once shown.
    auto* stop = new Canvas(c.Ui().Content);
    stop->hide();
    stop->setToolTip(QStringLiteral("Closes FS-UAE straight away (the game is not saved)"));
    RunGames& running = c.Running();
    // The canvas has no behaviour of its own here: painting and mouse events all go to the
    // running-games object, held by reference, which must therefore outlive the canvas. The press
    // passes on its result but not its position; the release passes the position too.
    stop->Paint = [&running](Canvas* canvas, QPainter& g) { running.PaintStop(canvas, g); };
    stop->MouseDown = [&running](Canvas* canvas, int, int) { return running.StopDown(canvas); };
    stop->MouseUp = [&running](Canvas* canvas, int x, int y) { running.StopUp(canvas, x, y); };
    stop->MouseExit = [&running](Canvas* canvas) { running.StopExit(canvas); };
    c.Ui().StopCanvas = stop;
    c.PlaceBottom(stop, 820, 698, 364, 32);

    c.Ui().ProgBar = new QProgressBar(c.Ui().Content);
    // With Qt's default minimum of 0, the bar's value is a percentage.
    c.Ui().ProgBar->setMaximum(100);
    c.Ui().ProgBar->setTextVisible(false);
    c.Ui().ProgBar->hide();
    c.Place(c.Ui().ProgBar, 984, 737, 200, 12, false, true, false);
    // Place comes first, then the bar is released from the top edge and tied to the bottom one, so
    // it follows the status row when the window's height changes.
    c.Ui().ControlAnchors->SetTop(c.Ui().ProgBar, false);
    c.Ui().ControlAnchors->SetBottom(c.Ui().ProgBar, true);

    QLabel* status = Label(c, QString());
    // The label is handed to the shell instead of being kept in Ui(), so status texts are set
    // through the shell.
    c.Shell().SetStatusLabel(status);
    SetFontSize(status, 11, false);
    c.Role(status, QStringLiteral("muted"));
    c.Place(status, 16, 734, 1168, 18, true, true, false);
    c.Ui().ControlAnchors->SetTop(status, false);
    c.Ui().ControlAnchors->SetBottom(status, true);
}

} // namespace

// Each builder stores its controls in Ui(), and the two calls at the end copy those pointers. Both
// must stay last: a control made after them would be handed over before it exists.
void GamePageControls(MainController& c)
{
    BuildPicture(c);
    BuildTitleRow(c);
    BuildTexts(c);
    BuildChoosers(c);
    BuildHosting(c);
    BuildActionRow(c);
    // Matched by position, not by name: the previous and next buttons are of the same type, so
    // swapping them would still compile.
    c.GamePageView().Attach({c.Ui().Shot, c.Ui().PrevButton, c.Ui().NextButton, c.Ui().ShotLabel,
        c.Ui().FactsArea, c.Ui().NotesArea});
    // The layout engine finds controls by these names, so a new control it should arrange needs a
    // pair here. The progress bar, the status label and the version chips are not in the list.
    NameControls(c,
        {{Ctl::Shot, c.Ui().Shot}, {Ctl::PrevButton, c.Ui().PrevButton}, {Ctl::NextButton, c.Ui().NextButton},
            {Ctl::ShotLabel, c.Ui().ShotLabel}, {Ctl::FavButton, c.Ui().FavButton},
            {Ctl::SimilarButton, c.Ui().SimilarButton}, {Ctl::TitleLabel, c.Ui().TitleLabel},
            {Ctl::FactsArea, c.Ui().FactsArea}, {Ctl::NotesArea, c.Ui().NotesArea},
            {Ctl::VersionLabel, c.Ui().VersionLabel}, {Ctl::VersionMenu, c.Ui().VersionMenu},
            {Ctl::StateLabel, c.Ui().StateLabel}, {Ctl::StateMenu, c.Ui().StateMenu},
            {Ctl::ControllerLabel, c.Ui().ControllerLabel}, {Ctl::ControllerMenu, c.Ui().ControllerMenu},
            {Ctl::ControllerMore, c.Ui().ControllerMore}, {Ctl::MapWarning, c.Ui().MapWarning},
            {Ctl::SlotLabel, c.Ui().SlotLabel}, {Ctl::SlotMenu, c.Ui().SlotMenu},
            {Ctl::PlayersLabel, c.Ui().PlayersLabel}, {Ctl::PlayersMenu, c.Ui().PlayersMenu},
            {Ctl::HostServerLabel, c.Ui().HostServerLabel}, {Ctl::HostServerMenu, c.Ui().HostServerMenu},
            {Ctl::HostVisPop, c.Ui().HostVisPop}, {Ctl::StreamCheck, c.Ui().StreamCheck},
            {Ctl::TwitchButton, c.Ui().TwitchButton}, {Ctl::ActionButton, c.Ui().ActionButton},
            {Ctl::StopCanvas, c.Ui().StopCanvas}});
}

} // namespace PageBuild
