/*
 * Builds a modal settings dialog in code and moves the person between its four pages. `Start`
 * stores which game is meant, creates the controls, loads the data and shows the common page;
 * `Edit` does the same and then blocks in `exec`. The three list pages share one set of controls
 * that `ShowPage` refills, while the pad page has its own canvas working directly on `buttons`.
 * Two flags carry unsaved work: `iniDirty` for the common file and `listDirty` for a list page
 * with its own file. Leaving a page, opening the text editor and `OnClose` go by these flags or
 * save first, and a failed save leaves the person where they were.
 */
#include "windows/gamesettings/GameSettingsWindow.h"

#include "app/App.h"
#include "app/ScreenFit.h"
#include "appearance/AmigaCheck.h"
#include "appearance/FitLabel.h"
#include "appearance/MenuList.h"
#include "appearance/ThemeStyle.h"
#include "core/HttpJob.h"
#include "fsuae/GameSettingsTables.h"
#include "windows/gamesettings/GameSettingsDesk.h"
#include "windows/gamesettings/PadCanvas.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace GS = GameSettings;

namespace {

// The order must match `tabPlaces` in `Build`: index i ties together a tab's caption, the page it
// opens and the tab that `ShowPage` makes bold.
const GS::Page kTabPages[] = {GS::Page::Common, GS::Page::Pad, GS::Page::Alone, GS::Page::Online};
const QString kLabelDot = QStringLiteral("\u00B7");
// The game's configuration is read a moment after the window opened.
constexpr int kGameDelayMs = 30;

} // namespace

// Creates no controls; they come with `Start`. Without a given desk the window makes its own, so
// `desk` is set before `BuildPad` dereferences it.
GameSettingsWindow::GameSettingsWindow(QWidget* parent, std::shared_ptr<GameSettingsDesk> given)
    : QDialog(parent)
    , desk(given ? std::move(given) : std::make_shared<GameSettingsDesk>())
{
    setWindowTitle(QStringLiteral("My own settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    ScreenFit::Keep(this);
}

// `gameJob` stays empty until a job has been stored in it, hence the test.
GameSettingsWindow::~GameSettingsWindow()
{
    if (gameJob)
        gameJob->Stop();
}

void GameSettingsWindow::Edit(
    QWidget* parent, const QString& base, const QString& shownName, const QString& source)
{
    LAST_STEP("GameSettingsWindow.Edit");
    // The flags are passed on because `setParent` with a parent alone clears the window flags,
    // which would turn the dialog into a widget embedded in its parent.
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    Start(base, shownName, source);
    exec();
}

// Call it once per window: `Build` creates its controls anew on each call. `everyone` is set first
// because the title, the intro texts and the file line depend on it.
void GameSettingsWindow::Start(const QString& base, const QString& shownName, const QString& source)
{
    baseName = base;
    gameSource = source;
    everyone = base.isEmpty();
    setWindowTitle(everyone ? QStringLiteral("Custom settings: every game")
                            : QStringLiteral("My own settings: ") + shownName);
    // Must come before `ShowPage`, which uses the tabs, the pad, the list and the file line
    // without testing for null.
    Build();
    Theme::ApplyTo(this);
    LoadIni();
    // The pad starts without game maps, since the game's configuration is asked for only by the
    // timer below, after the first page is up.
    buttons.SetGameMaps({});
    ShowPage(GS::Page::Common);
    // With `this` as the context, Qt drops the call if the window is destroyed before the delay is
    // over.
    if (!gameSource.isEmpty())
        QTimer::singleShot(kGameDelayMs, this, &GameSettingsWindow::LoadGame);
}

QPushButton* GameSettingsWindow::NewButton(const QString& caption, int left, int top, int width)
{
    LAST_STEP("GameSettingsWindow.NewButton");
    auto* button = new QPushButton(caption, this);
    button->setGeometry(left, top, width, 26);
    // In a dialog, push buttons are auto-default: Return typed in `lineBox` would also click one
    // of them.
    button->setAutoDefault(false);
    return button;
}

QLabel* GameSettingsWindow::NewLabel(const QString& text, int left, int top, int width)
{
    LAST_STEP("GameSettingsWindow.NewLabel");
    // A long game name or file path is cut, whole in the tooltip.
    auto* label = new FitLabel(text, this);
    label->setGeometry(left, top, width, 22);
    return label;
}

// `BuildPad` and `BuildList` create the page controls; the file line and the end buttons belong to
// every page. `PlaceBelowPad` comes last because it moves controls from both groups.
void GameSettingsWindow::Build()
{
    LAST_STEP("GameSettingsWindow.Build");
    // Tabs stand 6 pixels apart: the first ends at 10 + 150 = 160 and the second starts at 166.
    // Keep the rows in the order of `kTabPages`.
    const struct {
        const char* caption;
        int left, width;
    } tabPlaces[] = {{"Common settings", 10, 150}, {"Controller buttons", 166, 150},
        {"Settings for playing alone", 322, 200}, {"Settings for playing online", 528, 200}};
    for (int i = 0; i < 4; ++i) {
        tabs[i]
            = NewButton(QString::fromLatin1(tabPlaces[i].caption), tabPlaces[i].left, 10, tabPlaces[i].width);
        // Copied into the lambda by value, as the loop variable is gone by the time a tab is
        // clicked.
        const GS::Page to = kTabPages[i];
        connect(tabs[i], &QPushButton::clicked, this, [this, to] { OnTab(to); });
    }
    BuildPad();
    BuildList();
    // The file line takes the room up to the buttons, which stand together at the right.
    fileLabel = NewLabel(QString(), 10, 684, 544);
    fileLabel->setObjectName(QStringLiteral("FileLabel"));
    QFont small = fileLabel->font();
    small.setPointSize(11);
    fileLabel->setFont(small);
    QPushButton* textB = NewButton(QStringLiteral("Edit as text..."), 564, 680, 120);
    textB->setToolTip(QStringLiteral("Opens the file of this page in your text editor (every line, also the "
                                     "ones this window doesn't show)"));
    connect(textB, &QPushButton::clicked, this, &GameSettingsWindow::OnEditText);
    QPushButton* saveB = NewButton(QStringLiteral("Save"), 690, 680, 96);
    connect(saveB, &QPushButton::clicked, this, &GameSettingsWindow::OnSave);
    QPushButton* closeB = NewButton(QStringLiteral("Close"), 794, 680, 96);
    connect(closeB, &QPushButton::clicked, this, &GameSettingsWindow::OnClose);
    endButtons = {textB, saveB, closeB};
    PlaceBelowPad();
    connect(padCanvas, &PadCanvas::heightChanged, this, &GameSettingsWindow::PlaceBelowPad);
}

// Sets the tops of the lower rows and the window's height from the canvas's bottom edge, leaving
// the left positions alone. With the starting geometry the bottom is 44 + 600 = 644, so the check
// goes to 652, the end buttons to 680 and the window is 716 high. A canvas 40 pixels taller moves
// all of these down by 40.
void GameSettingsWindow::PlaceBelowPad()
{
    // The pad picture grows when its texts need more room than it has; the rows under it follow.
    const int below = padCanvas->y() + padCanvas->height();
    fillNone->move(fillNone->x(), below + 8);
    clearB->move(clearB->x(), below + 6);
    // The file line and the end buttons also show on the list pages, so the pad's height decides
    // their place there too.
    fileLabel->move(fileLabel->x(), below + 40);
    for (QPushButton* button : std::as_const(endButtons))
        button->move(button->x(), below + 36);
    ScreenFit::Resize(this, QSize(900, below + 72));
}

void GameSettingsWindow::BuildPad()
{
    playerPop = new QComboBox(this);
    playerPop->setObjectName(QStringLiteral("PlayerPop"));
    playerPop->setGeometry(740, 11, 150, 24);
    playerPop->setToolTip(
        QStringLiteral("Whose buttons: Player 1 = port 1 (the joystick port), Player 2 = port 0 "
                       "(the mouse port), then the adapter ports"));
    for (int player = 1; player <= 8; ++player) {
        // Players 1 and 2 are crossed over, the rest are one lower: player 1 has port 1, player 2
        // port 0, player 3 port 2 and player 8 port 7. The port travels as the item's data, which
        // `OnPlayerChanged` reads.
        const int port = player == 1 ? 1 : player == 2 ? 0 : player - 1;
        playerPop->addItem(QStringLiteral("Player %1 (port %2)").arg(player).arg(port), port);
    }
    // Qt selects the first item added to an empty box. Undoing that makes the later
    // `setCurrentIndex(0)` in `ShowPage` a real change, which emits the signal and sets the port.
    playerPop->setCurrentIndex(-1);
    // Connected only after the filling: `OnPlayerChanged` redraws `padCanvas`, which doesn't exist
    // yet while the items are added.
    connect(playerPop, &QComboBox::currentIndexChanged, this, &GameSettingsWindow::OnPlayerChanged);

    // The canvas edits this window's own `buttons` through a reference, so nothing has to be
    // copied back before saving.
    padCanvas = new PadCanvas(buttons, *desk, this);
    padCanvas->setGeometry(10, 44, 880, 600);
    connect(padCanvas, &PadCanvas::changed, this, [this] { iniDirty = true; });

    fillNone = new AmigaCheck(this);
    fillNone->setObjectName(QStringLiteral("FillNone"));
    fillNone->SetCaption(QStringLiteral("Buttons not set do nothing (action_none)"));
    fillNone->setToolTip(
        QStringLiteral("On: every button you didn't set does nothing for that player. Off: they "
                       "keep what the game's configuration gives them."));
    fillNone->setGeometry(10, 652, 300, 22);
    // The choice belongs to the button model and so to the common file, hence `iniDirty` and not
    // `listDirty`.
    connect(fillNone, &AmigaCheck::ValueChanged, this, [this] {
        buttons.fillNone = fillNone->Value();
        iniDirty = true;
    });

    clearB = NewButton(QStringLiteral("Back to the game's buttons"), 320, 650, 200);
    clearB->setToolTip(QStringLiteral(
        "Takes away your changes for this player: the buttons do what the game's configuration says again"));
    connect(clearB, &QPushButton::clicked, this, &GameSettingsWindow::OnClearPlayer);
}

// Creates the one list, menu and entry line that serve the common, alone and online pages. Texts,
// menu items and rows are left to `ShowPage`, since they differ by page.
void GameSettingsWindow::BuildList()
{
    intro = NewLabel(QString(), 10, 44, 880);
    intro->setObjectName(QStringLiteral("Intro"));
    intro->resize(880, 40);
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    optList = new QTreeWidget(this);
    optList->setObjectName(QStringLiteral("OptList"));
    optList->setGeometry(10, 88, 880, 460);
    optList->setColumnCount(3);
    optList->setHeaderLabels({QStringLiteral("Setting"), QStringLiteral("Value (double-click to change)"),
        QStringLiteral("What it does")});
    optList->setColumnWidth(0, 240);
    optList->setColumnWidth(1, 200);
    optList->setRootIsDecorated(false);
    optList->setUniformRowHeights(true);
    // Qt's own ways of starting an edit are off. The double-click handler below opens column 1
    // whichever cell was hit, so setting names and descriptions aren't edited in place.
    optList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Theme::HookList(optList);
    connect(optList, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem* item, int) { optList->editItem(item, 1); });
    // Qt emits `itemChanged` for changes made by code as well as by the person. `filling` marks
    // the former, so that putting rows in the list doesn't count as unsaved work.
    connect(optList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        LAST_STEP("GameSettingsWindow.OnCellEdited");
        if (!filling && column == 1)
            MarkDirty();
    });

    addPop = new QComboBox(this);
    addPop->setObjectName(QStringLiteral("AddPop"));
    addPop->setGeometry(10, 556, 330, 24);
    // `activated` comes only from a choice by the person; `currentIndexChanged` would also fire
    // when `ShowPage` clears and refills the menu.
    connect(addPop, &QComboBox::activated, this, &GameSettingsWindow::OnAddKnown);

    lineBox = new QLineEdit(this);
    lineBox->setObjectName(QStringLiteral("LineBox"));
    lineBox->setGeometry(350, 556, 330, 24);
    lineBox->setPlaceholderText(QStringLiteral("or type a line: setting = value"));
    connect(lineBox, &QLineEdit::returnPressed, this, &GameSettingsWindow::OnAddLine);

    addLineB = NewButton(QStringLiteral("Add"), 686, 555, 80);
    connect(addLineB, &QPushButton::clicked, this, &GameSettingsWindow::OnAddLine);
    removeB = NewButton(QStringLiteral("Remove"), 772, 555, 118);
    connect(removeB, &QPushButton::clicked, this, &GameSettingsWindow::OnRemoveRow);
}

// Leaves the old page first, then switches the controls and fills the new page. A false return
// comes before `page` is touched, so the old page stays whole.
bool GameSettingsWindow::ShowPage(GS::Page next)
{
    LAST_STEP("GameSettingsWindow.ShowPage");
    // The common rows must be taken before the shared list is refilled. On the first call `page`
    // already reads Common although no rows were ever shown; `pageShown` keeps that empty list
    // from being taken.
    if (pageShown && page == GS::Page::Common)
        KeepCommon();
    if (pageShown && GS::IsListPage(page) && listDirty && next != page) {
        // `SaveList` runs only after the answer "Save". After "Don't save", or a save that worked,
        // the flag is cleared and the page may go.
        if (desk->Ask(this, QStringLiteral("Save the changes on this page first?"), QStringLiteral("Save"),
                QStringLiteral("Don't save"))
            && !SaveList())
            return false; // the rows stay, with their changes, for another try
        listDirty = false;
    }
    page = next;
    pageShown = true;
    const bool isPad = page == GS::Page::Pad;
    for (QWidget* control : {static_cast<QWidget*>(padCanvas), static_cast<QWidget*>(playerPop),
             static_cast<QWidget*>(fillNone), static_cast<QWidget*>(clearB)})
        control->setVisible(isPad);
    for (QWidget* control :
        {static_cast<QWidget*>(intro), static_cast<QWidget*>(optList), static_cast<QWidget*>(addPop),
            static_cast<QWidget*>(lineBox), static_cast<QWidget*>(addLineB), static_cast<QWidget*>(removeB)})
        control->setVisible(!isPad);
    for (int i = 0; i < 4; ++i) {
        QFont font = tabs[i]->font();
        font.setBold(kTabPages[i] == page);
        tabs[i]->setFont(font);
    }
    ShowFileLabel();
    const QString which = everyone ? QStringLiteral("a game") : QStringLiteral("this game");
    switch (page) {
    case GS::Page::Common:
        intro->setText((everyone ? QStringLiteral("For every game") : QStringLiteral("For this game"))
            + QStringLiteral(
                ", alone and online: how it looks and sounds. Only settings that can't make an "
                "online game go out of sync. Pick one below or type a line; double-click a value "
                "to change it."));
        break;
    case GS::Page::Alone:
        intro->setText(QStringLiteral("Any FS-UAE setting, used only when you play ") + which
            + QStringLiteral(" alone (never online). Pick one below or type a line; double-click a value to "
                             "change it."));
        break;
    case GS::Page::Online:
        intro->setText(QStringLiteral("Used only when you play ") + which
            + QStringLiteral(" online: how it looks and sounds, and your own keys and controller buttons. "
                             "Anything that could make the game go out of sync is not allowed here."));
        break;
    case GS::Page::Pad:
        // True on the first visit only: it selects player 1 and, through the signal, port 1. Later
        // visits keep the player last chosen.
        if (playerPop->currentIndex() < 0)
            playerPop->setCurrentIndex(0);
        padCanvas->Redraw();
        // Gives the canvas the keyboard, so that a key pressed over a field reaches it.
        padCanvas->setFocus();
        // The pad page ends here; what follows fills the list controls, which are hidden on it.
        return true;
    }
    addPop->clear();
    addPop->addItem(QStringLiteral("Add a setting..."));
    const std::vector<GS::Known>& known = GS::KnownSettings();
    // Each item carries its index in `KnownSettings`, because the page filter makes menu positions
    // differ from table positions. If the page's first setting is entry 5 of the table, it is menu
    // item 1 with data 5.
    for (int i = 0; i < int(known.size()); ++i) {
        if (known[i].page == GS::WordOf(page))
            addPop->addItem(known[i].key + QStringLiteral("  -  ") + known[i].what, i);
    }
    addPop->setCurrentIndex(0);
    // The menu's field always reads "Add a setting...": its items read whole in its list.
    MenuList::FitToItems(addPop);
    // The common page is shown from the rows held in memory, so its unsaved edits survive a visit
    // to another tab.
    if (page == GS::Page::Common)
        FillRows(common.rows);
    else
        LoadList();
    return true;
}

// Only the file's name comes from `FileFor`; the folder shown before it is a fixed word. For a
// game file named `abc.ini` the common page reads "Game-Settings/abc.ini", the dot and "used alone
// and online". With no file name the line starts at the dot.
void GameSettingsWindow::ShowFileLabel()
{
    const QString file = FileFor(page);
    const QString path = file.isEmpty()
        ? QString()
        : (everyone ? QStringLiteral("UserData/") : QStringLiteral("Game-Settings/"))
            + QFileInfo(file).fileName();
    const QString ending = page == GS::Page::Alone ? QStringLiteral("  only when playing alone")
        : page == GS::Page::Online                 ? QStringLiteral("  only when playing online")
                                                   : QStringLiteral("  used alone and online");
    fileLabel->setText(path + QStringLiteral("  ") + kLabelDot + ending);
}

// Keys the focused child ignores arrive here as well. Escape is accepted so that it goes no
// further; `QDialog` would turn it into `reject`, past the question in `OnClose`.
void GameSettingsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

// The result needs no handling: when `ShowPage` refuses, the bold tab and the rows are still those
// of the old page.
void GameSettingsWindow::OnTab(GS::Page to)
{
    LAST_STEP("GameSettingsWindow.OnTab");
    ShowPage(to);
}

void GameSettingsWindow::OnPlayerChanged()
{
    LAST_STEP("GameSettingsWindow.OnPlayerChanged");
    const QVariant port = playerPop->currentData();
    // With no player selected the data is invalid and port 1 is used. The port must be set before
    // the redraw, which shows that player's buttons.
    buttons.port = port.isValid() ? port.toInt() : 1;
    padCanvas->Redraw();
}

// Clears only the port in `buttons.port`, the player now shown. The flag is set here because the
// canvas's `changed` signal isn't involved.
void GameSettingsWindow::OnClearPlayer()
{
    LAST_STEP("GameSettingsWindow.OnClearPlayer");
    buttons.ClearPort();
    iniDirty = true;
    padCanvas->Redraw();
}

// Picks the flag by the page on screen, so an edit is counted towards the file it will be saved
// in.
void GameSettingsWindow::MarkDirty()
{
    LAST_STEP("GameSettingsWindow.MarkDirty");
    if (GS::IsListPage(page))
        listDirty = true;
    else
        iniDirty = true;
}

// The window stays open whether or not the save worked.
void GameSettingsWindow::OnSave()
{
    LAST_STEP("GameSettingsWindow.OnSave");
    SaveAll();
}

// Saves first, so that the editor opens what the window shows; a failed save ends the attempt.
void GameSettingsWindow::OnEditText()
{
    LAST_STEP("GameSettingsWindow.OnEditText");
    if (!SaveAll())
        return;
    // The common text for every game isn't opened here. The dialog closes with `wantText` set, and
    // the caller of `Edit` finds the wish in `TextWanted`.
    if (everyone && !GS::IsListPage(page)) {
        wantText = true;
        accept();
        return;
    }
    const QString file = FileFor(page);
    if (file.isEmpty())
        return;
    // The editor needs a file to open, so a missing one is created with a single line holding its
    // name, such as "# abc.ini".
    if (!QFileInfo::exists(file)) {
        const QStringList first{QStringLiteral("# ") + QFileInfo(file).fileName()};
        if (GS::WriteLines(file, first, nullptr))
            seen.insert(file, GS::BytesOf(first));
    }
    // `Open` answers with the reason for a failure; an empty answer means there is nothing to
    // report.
    const QString refused = desk->Open(file);
    if (!refused.isEmpty())
        desk->Tell(QStringLiteral("The file could not be opened: ") + refused);
}

void GameSettingsWindow::OnClose()
{
    LAST_STEP("GameSettingsWindow.OnClose");
    // Rows of the common page still on screen are taken over before the flags are tested and
    // anything is saved.
    if (page == GS::Page::Common)
        KeepCommon();
    if (!iniDirty && !listDirty) {
        accept();
        return;
    }
    // "Don't save" closes with `reject`, whereas a close with nothing left to save ends in
    // `accept`.
    if (!desk->Ask(this, QStringLiteral("Save the changes before closing?"), QStringLiteral("Save"),
            QStringLiteral("Don't save"))) {
        reject();
        return;
    }
    // Both flags can be set at once, for example after changing a pad button and then a row on the
    // alone page. The list is saved first; if either save fails, the window stays open.
    if (listDirty && !SaveList())
        return;
    if (iniDirty && !SaveIni())
        return;
    accept();
}
