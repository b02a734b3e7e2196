// The game page of the main window: the picture with its buttons, the title row, facts and notes, the
// start area under them, and the status row at the bottom.

#include "appearance/AmigaCheck.h"
#include "mainwindow/MainController.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/pages/BuildParts.h"
#include "mainwindow/pages/widgets/Anchors.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/MouseHooks.h"
#include "mainwindow/results/ResultList.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

namespace PageBuild {

namespace {

// Creates the game page's widgets as children of the controller's Content, stores most of them in
// the controller's fields, connects them to its handlers and places them. GamePageControls runs
// the section builders in order, then hands the finished widgets to the game page view and to
// NameControls, so both calls must stay behind the builders. Menus made by the shared helper are
// connected while still empty, so entries added later can reach their handlers; the two menus with
// fixed entries are filled before they are connected.
QComboBox* Menu(MainController& c, void (MainController::*changed)())
{
    auto* menu = new QComboBox(c.Content);
    QObject::connect(menu, &QComboBox::currentIndexChanged, &c, changed);
    return menu;
}

// Labels of the game page show names and messages from the catalogue and servers: never as markup.
QLabel* Label(MainController& c, const QString& text)
{
    auto* label = new QLabel(text, c.Content);
    // QLabel's default format guesses from the text whether it is markup, so a name containing
    // tags would otherwise be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QTextEdit* TextArea(MainController& c)
{
    auto* area = new QTextEdit(c.Content);
    area->setReadOnly(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
    return area;
}

void BuildPicture(MainController& c)
{
    auto* shot = new Canvas(c.Content);
    c.Shot = shot;
    c.Place(shot, 820, 84, 364, 273, false, true, false);

    // The row fills the picture's width: 820 + 44 ends at 864, the label runs from 868 to 1136,
    // and the right button from 1140 to 1184, the picture's right edge.
    c.PrevButton = new QPushButton(QStringLiteral("<"), c.Content);
    c.Place(c.PrevButton, 820, 364, 44, 24, false, true, false);
    c.ShotLabel = Label(c, QString());
    c.ShotLabel->setAlignment(Qt::AlignCenter);
    c.Place(c.ShotLabel, 868, 366, 268, 20, false, true, false);
    c.NextButton = new QPushButton(QStringLiteral(">"), c.Content);
    c.Place(c.NextButton, 1140, 364, 44, 24, false, true, false);
}

void BuildTitleRow(MainController& c)
{
    c.TitleLabel = Label(c, QString());
    SetFontSize(c.TitleLabel, 15, true);
    c.Place(c.TitleLabel, 820, 394, 364, 24, false, true, false);

    // The caption is a single symbol, so the tooltip is the only wording that tells what the
    // button does.
    c.SimilarButton = Button(c, QString(QChar(0x2248)), &MainController::OnSimilarPressed);
    c.SimilarButton->setToolTip(QStringLiteral("Find similar games"));
    c.Place(c.SimilarButton, 854, 392, 30, 24, false, true, false);
    c.FavButton = Button(c, QString(QChar(0x2606)), &MainController::OnFavPressed);
    c.FavButton->setToolTip(QStringLiteral("Add to / remove from my favorites"));
    c.Place(c.FavButton, 820, 392, 30, 24, false, true, false);
    c.IconButton(c.FavButton);
    c.IconButton(c.SimilarButton);

    c.VersionLabel = Label(c, QStringLiteral("Version"));
    c.Place(c.VersionLabel, 820, 87, 60, 20, false, true, false);
    c.VersionMenu = Menu(c, &MainController::OnVersionChanged);
    // Starts disabled, as the menu has no entries yet.
    c.VersionMenu->setEnabled(false);
    c.VersionMenu->setToolTip(
        QStringLiteral("This game comes in several versions (e.g. WHDLoad, AGA, CD32). Pick one to play."));
    c.Place(c.VersionMenu, 1030, 392, 154, 24, false, true, false);
    c.Place(c.Results().MakeVerChips(c.Content), 820, 120, 300, 24, false, true, false);
}

void BuildTexts(MainController& c)
{
    c.FactsArea = TextArea(c);
    // This governs what a user may insert, not what code sets; how the facts are rendered depends
    // on the call that fills the area.
    c.FactsArea->setAcceptRichText(false);
    c.Role(c.FactsArea, QStringLiteral("deep"));
    c.Place(c.FactsArea, 820, 420, 364, 80, false, true, false);

    c.NotesArea = TextArea(c);
    c.NotesArea->setAcceptRichText(true);
    c.Role(c.NotesArea, QStringLiteral("deep"));
    // Unlike the facts above, the notes are also anchored at the bottom, so they take up the
    // change when the window's height changes.
    c.Place(c.NotesArea, 820, 506, 364, 32, false, true, true);
}

void BuildChoosers(MainController& c)
{
    c.StateLabel = Label(c, QStringLiteral("Start from"));
    // Captions sit 2 lower than their menus because they are 20 high beside 24: both 546 + 10 and
    // 544 + 12 give a middle of 556.
    c.PlaceBottom(c.StateLabel, 820, 546, 76, 20);
    c.StateMenu = Menu(c, &MainController::OnStateChanged);
    c.PlaceBottom(c.StateMenu, 900, 544, 284, 24);

    c.ControllerLabel = Label(c, QStringLiteral("Controller"));
    c.PlaceBottom(c.ControllerLabel, 820, 574, 76, 20);
    c.ControllerMenu = Menu(c, &MainController::OnControllerChanged);
    c.PlaceBottom(c.ControllerMenu, 900, 572, 190, 24);
    c.ControllerMore = Button(c, QStringLiteral("More options"), &MainController::OnControllerMore);
    c.ControllerMore->setToolTip(QStringLiteral(
        "Who plays with which controller (or mouse) on this PC: the player setup, with every port"));
    c.PlaceBottom(c.ControllerMore, 1094, 571, 90, 26);

    c.MapWarning = Label(c, QString());
    SetFontSize(c.MapWarning, 11, true);
    c.Role(c.MapWarning, QStringLiteral("warn"));
    // An explicit hide keeps the label hidden when its parent is shown. Its strip, 597 to 613,
    // lies between the controller row and the slot row.
    c.MapWarning->hide();
    c.MapWarning->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so the press comes through a hook. The lambda holds the
    // controller by reference, so the controller must outlive the label's mouse events.
    MouseHooks::OnDown(c.MapWarning, [&c](int x, int y) { return c.OnMapWarningDown(x, y); });
    c.PlaceBottom(c.MapWarning, 900, 597, 284, 16);

    c.SlotLabel = Label(c, QStringLiteral("You are"));
    c.PlaceBottom(c.SlotLabel, 820, 618, 76, 20);
    c.SlotMenu = Menu(c, &MainController::OnSlotChanged);
    c.PlaceBottom(c.SlotMenu, 900, 616, 130, 24);

    c.PlayersLabel = Label(c, QStringLiteral("Players"));
    c.PlayersLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.PlaceBottom(c.PlayersLabel, 1036, 618, 60, 20);
    // Made without the Menu helper: the first addItem and the setCurrentIndex both change the
    // index, and would call OnPlayersChanged during building if the signal were already connected.
    c.PlayersMenu = new QComboBox(c.Content);
    for (int players = 1; players <= 8; ++players)
        c.PlayersMenu->addItem(QString::number(players));
    // Index 1 is the entry "2", since the entries start at one player.
    c.PlayersMenu->setCurrentIndex(1);
    QObject::connect(c.PlayersMenu, &QComboBox::currentIndexChanged, &c, &MainController::OnPlayersChanged);
    c.PlaceBottom(c.PlayersMenu, 1100, 616, 84, 24);

    c.HostServerLabel = Label(c, QStringLiteral("Server"));
    c.PlaceBottom(c.HostServerLabel, 820, 646, 76, 20);
    const Qt::Alignment captions = c.CaptionAlign() == QLatin1String("R") ? Qt::AlignRight : Qt::AlignLeft;
    // The loop uses the pointers from OtherCaptions directly, so the captions listed there must
    // have been created by this point. A setting other than "R" aligns them left.
    for (QLabel* caption : c.OtherCaptions())
        caption->setAlignment(captions | Qt::AlignVCenter);
    c.HostServerMenu = Menu(c, &MainController::OnHostServerChanged);
    c.PlaceBottom(c.HostServerMenu, 900, 644, 160, 24);
}

void BuildHosting(MainController& c)
{
    c.HostVisPop = new QComboBox(c.Content);
    c.HostVisPop->addItems(
        {QStringLiteral("Public"), QStringLiteral("Friends only"), QStringLiteral("Invite only")});
    const QString visibility = c.HostVisibility();
    // The indexes must match the order of the entries above: "invite" selects 2, and an unknown
    // value falls back to 0, Public. The choice is set before the signal is connected, so
    // restoring it does not count as a change by the user.
    c.HostVisPop->setCurrentIndex(visibility == QLatin1String("friends") ? 1
            : visibility == QLatin1String("invite")                      ? 2
                                                                         : 0);
    c.HostVisPop->setToolTip(QStringLiteral(
        "Who can see and join your game: everyone, only your friends, or only who you invite (Friends tab)"));
    QObject::connect(c.HostVisPop, &QComboBox::currentIndexChanged, &c, &MainController::OnHostVisChanged);
    c.PlaceBottom(c.HostVisPop, 1066, 644, 118, 24);

    c.StreamCheck = new AmigaCheck(c.Content);
    c.StreamCheck->SetCaption(QStringLiteral("Broadcast to Twitch"));
    QObject::connect(c.StreamCheck, &AmigaCheck::ValueChanged, &c, &MainController::OnStreamChanged);
    c.PlaceBottom(c.StreamCheck, 820, 673, 196, 20);
    // Shares its handler with the Twitch button of the Options page.
    c.TwitchButton = Button(c, QStringLiteral("Sign in with Twitch"), &MainController::OnTwitchPressed);
    c.PlaceBottom(c.TwitchButton, 1020, 670, 164, 24);
}

void BuildActionRow(MainController& c)
{
    c.ActionButton = Button(c, QStringLiteral("Start game"), &MainController::OnActionPressed);
    SetFontSize(c.ActionButton, 15, true);
    c.PlaceBottom(c.ActionButton, 820, 698, 364, 32);

    auto* stop = new Canvas(c.Content);
    // The canvas has the same rectangle as the action button and, being created later, is stacked
    // above it. It has to start hidden, or it would cover the start button.
    stop->hide();
    stop->setToolTip(QStringLiteral("Closes FS-UAE straight away (the game is not saved)"));
    // The canvas calls these functions for painting and mouse input; each holds the controller by
    // reference, so the controller must stay alive as long as they can be called.
    stop->Paint = [&c](Canvas* canvas, QPainter& g) { c.OnStopPaint(canvas, g); };
    stop->MouseDown = [&c](Canvas* canvas, int x, int y) { return c.OnStopDown(canvas, x, y); };
    stop->MouseUp = [&c](Canvas* canvas, int x, int y) { c.OnStopUp(canvas, x, y); };
    stop->MouseExit = [&c](Canvas* canvas) { c.OnStopExit(canvas); };
    c.StopCanvas = stop;
    c.PlaceBottom(stop, 820, 698, 364, 32);

    c.ProgBar = new QProgressBar(c.Content);
    c.ProgBar->setMaximum(100);
    c.ProgBar->setTextVisible(false);
    c.ProgBar->hide();
    // The bar takes the right 200 of the status row, from 984 to 1184.
    c.Place(c.ProgBar, 984, 737, 200, 12, false, true, false);
    // Swaps the top anchor for a bottom one after placing, so the bar keeps its distance from the
    // window's lower edge. The status label below needs the same swap to stay on the row.
    c.ControlAnchors->SetTop(c.ProgBar, false);
    c.ControlAnchors->SetBottom(c.ProgBar, true);

    QLabel* status = Label(c, QString());
    // The shell receives this label; no controller field is set for it here.
    c.Shell.SetStatusLabel(status);
    SetFontSize(status, 11, false);
    c.Role(status, QStringLiteral("muted"));
    c.Place(status, 16, 734, 1168, 18, true, true, false);
    c.ControlAnchors->SetTop(status, false);
    c.ControlAnchors->SetBottom(status, true);
}

} // namespace

void GamePageControls(MainController& c)
{
    BuildPicture(c);
    BuildTitleRow(c);
    BuildTexts(c);
    BuildChoosers(c);
    BuildHosting(c);
    BuildActionRow(c);
    // The list is matched by position, so its order has to follow what Attach expects.
    c.GamePageView().Attach({c.Shot, c.PrevButton, c.NextButton, c.ShotLabel, c.FactsArea, c.NotesArea});
    // The table takes the pointers as they stand now, so a control added to it must be created by
    // one of the builders above.
    NameControls(c,
        {{Ctl::Shot, c.Shot}, {Ctl::PrevButton, c.PrevButton}, {Ctl::NextButton, c.NextButton},
            {Ctl::ShotLabel, c.ShotLabel}, {Ctl::FavButton, c.FavButton},
            {Ctl::SimilarButton, c.SimilarButton}, {Ctl::TitleLabel, c.TitleLabel},
            {Ctl::FactsArea, c.FactsArea}, {Ctl::NotesArea, c.NotesArea}, {Ctl::VersionLabel, c.VersionLabel},
            {Ctl::VersionMenu, c.VersionMenu}, {Ctl::StateLabel, c.StateLabel}, {Ctl::StateMenu, c.StateMenu},
            {Ctl::ControllerLabel, c.ControllerLabel}, {Ctl::ControllerMenu, c.ControllerMenu},
            {Ctl::ControllerMore, c.ControllerMore}, {Ctl::MapWarning, c.MapWarning},
            {Ctl::SlotLabel, c.SlotLabel}, {Ctl::SlotMenu, c.SlotMenu}, {Ctl::PlayersLabel, c.PlayersLabel},
            {Ctl::PlayersMenu, c.PlayersMenu}, {Ctl::HostServerLabel, c.HostServerLabel},
            {Ctl::HostServerMenu, c.HostServerMenu}, {Ctl::HostVisPop, c.HostVisPop},
            {Ctl::StreamCheck, c.StreamCheck}, {Ctl::TwitchButton, c.TwitchButton},
            {Ctl::ActionButton, c.ActionButton}, {Ctl::StopCanvas, c.StopCanvas}});
}

} // namespace PageBuild
