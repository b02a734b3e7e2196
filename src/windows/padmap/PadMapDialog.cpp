/*
 * Lets the user assign controller inputs to buttons and directions, one target at a time. State
 * holds the mapping, the current step and the texts, and the controls mirror it. A handler reaches
 * State through Session, which first copies the choices in the boxes into it, then takes a step
 * and calls Show to display the result. Run builds the controls, calls StartList and opens the
 * window modally, leaving the first fill to the event loop. Both done and the destructor call
 * StopShells, so it runs however the window ends.
 */
#include "windows/padmap/PadMapDialog.h"

#include "app/App.h"
#include "app/ScreenFit.h"
#include "appearance/LabelFit.h"
#include "appearance/ThemeStyle.h"
#include "core/Prefs.h"
#include "fsuae/CoreVersion.h"
#include "fsuae/TextRules.h"
#include "input/padmap/PadTargets.h"
#include "windows/keys/KeyWidgets.h"
#include "windows/padmap/PadPicture.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using namespace PadMap;

namespace {

// One set of values for all windows of this kind, since it lies outside the class; SetTiming
// replaces it as a whole.
PadMapTiming timing;

// Hands the list's mouse presses to the window before the list selects the row.
class PressWatch : public QObject {
public:
    // The parent owns the watcher. The position handed on is relative to the watched widget, here
    // the list's viewport, which is what itemAt expects.
    PressWatch(QObject* parent, std::function<void(const QPoint&)> onPress)
        : QObject(parent)
        , onPress(std::move(onPress))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            onPress(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The press is not consumed, so the list still handles it afterwards.
        return false;
    }

private:
    std::function<void(const QPoint&)> onPress;
};

// Used for the label's font and again in FactsLine to measure text; the two must agree, or a line
// judged to fit might not.
constexpr int kInfoPoints = 11;

// Bold is set on every call, so leaving the argument out also takes bold away.
void SetFontSize(QWidget* control, int size, bool bold = false)
{
    QFont font = control->font();
    font.setPointSize(size);
    font.setBold(bold);
    control->setFont(font);
}

} // namespace

PadMapDialog::PadMapDialog(
    QWidget* parent, const QString& controllersFolder, const PadMapWindow::TestGame& testGame)
    : QDialog(parent)
    , Folder(controllersFolder)
    , TestGame(testGame)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Map controller buttons"));
    setModal(true);
    // The controls sit at fixed coordinates, so the window has one size.
    setFixedSize(640, 590);
    ScreenFit::Keep(this);
}

// Covers a window destroyed without passing through done. After a normal close this is a second
// call, so StopShells has to cope with having nothing left to stop.
PadMapDialog::~PadMapDialog()
{
    StopShells();
}

void PadMapDialog::SetTiming(const PadMapTiming& value)
{
    timing = value;
}

PadMapTiming PadMapDialog::Timing()
{
    return timing;
}

// Answers with Saved, not with the way exec ended. The controls are built first, because Show uses
// them without testing for null.
bool PadMapDialog::Run(const QString& pad)
{
    LAST_STEP("PadMapWindow.Edit");
    Preferred = pad;
    // Read once: the installed FS-UAE does not change while the window is open.
    State.buttonTwo = FSUAE::ButtonTwoTarget();
    BuildControls();
    StartList();
    Theme::ApplyTo(this);
    // A zero timer waits for the event loop, so the first fill runs once exec has started.
    QTimer::singleShot(0, this, &PadMapDialog::FirstFill);
    exec();
    return Saved;
}

// accept, reject and the window's close button all lead here, so StopShells runs before the dialog
// closes.
void PadMapDialog::done(int result)
{
    StopShells();
    QDialog::done(result);
}

QLabel* PadMapDialog::NewLabel(const QString& text, int left, int top, int width)
{
    LAST_STEP("PadMapWindow.NewLabel");
    return KeyWidgets::NewLabel(this, text, left, top, width);
}

QPushButton* PadMapDialog::NewButton(const QString& caption, int left, int top, int width)
{
    LAST_STEP("PadMapWindow.NewButton");
    return KeyWidgets::NewButton(this, caption, left, top, width, 26);
}

void PadMapDialog::BuildControls()
{
    LAST_STEP("PadMapWindow.BuildControls");
    NewLabel(QStringLiteral("Controller:"), 20, 16, 86);
    PadPop = new QComboBox(this);
    PadPop->setObjectName(QStringLiteral("PadPop"));
    PadPop->setGeometry(110, 14, 358, 24);
    // The box is still empty when connected. The first entry added later changes the index from -1
    // to 0 and so calls OnPadPicked, unless signals are blocked.
    connect(PadPop, &QComboBox::currentIndexChanged, this, &PadMapDialog::OnPadPicked);
    connect(NewButton(QStringLiteral("Refresh controllers"), 476, 13, 144), &QPushButton::clicked, this,
        &PadMapDialog::OnRefresh);
    InfoLabel = NewLabel(QString(), 110, 42, 320);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    // A whole GUID takes a second line, down to the picture.
    InfoLabel->resize(320, 28);
    InfoLabel->setWordWrap(true);
    InfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetFontSize(InfoLabel, kInfoPoints);
    QLabel* picture = NewLabel(QStringLiteral("Picture:"), 436, 42, 52);
    SetFontSize(picture, 11);
    LabelFit::ShowWhole(picture, picture->text());
    StylePop = new QComboBox(this);
    StylePop->setObjectName(QStringLiteral("StylePop"));
    // As wide as its longest style name needs.
    StylePop->setGeometry(490, 40, 130, 24);
    StylePop->addItems(StyleNames());
    const qint64 stored
        = FSUAE::Rules::LeadingWhole(Prefs::Read(QStringLiteral("padmap_style"), QStringLiteral("0")));
    // Clamped to the four styles, so a stored 7 selects 3. The index is set before the signal is
    // connected: otherwise OnStylePicked would write the setting back and call Show while the list
    // and most buttons do not exist yet.
    StylePop->setCurrentIndex(int(std::clamp<qint64>(stored, 0, 3)));
    connect(StylePop, &QComboBox::currentIndexChanged, this, &PadMapDialog::OnStylePicked);
    Pic = new PadPicture(this, State);
    Pic->setGeometry(20, 70, 600, 204);
    connect(Pic, &PadPicture::clicked, this, &PadMapDialog::OnPicClicked);
    PromptLabel = NewLabel(QStringLiteral("Looking for controllers..."), 20, 280, 600);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    PromptLabel->resize(600, 26);
    SetFontSize(PromptLabel, 16, true);
    // ShowPrompt overwrites the label with State.prompt, so State starts with the same text to
    // keep it until another prompt is set.
    State.prompt = PromptLabel->text();
    BackButton = NewButton(QStringLiteral("Back"), 20, 310, 80);
    // The buttons that act on the mapping share one pattern: Session brings State up to date with
    // the boxes, one call changes it, and Show displays the outcome.
    connect(BackButton, &QPushButton::clicked, this, [this] {
        LAST_STEP("PadMapWindow.OnBack");
        Session().Back();
        Show();
    });
    SkipButton = NewButton(QStringLiteral("Next"), 106, 310, 80);
    connect(SkipButton, &QPushButton::clicked, this, [this] {
        LAST_STEP("PadMapWindow.OnSkip");
        Session().Skip();
        Show();
    });
    ClearOneButton = NewButton(QStringLiteral("Clear this one"), 192, 310, 120);
    ClearOneButton->setToolTip(
        QStringLiteral("Empties the chosen button's mapping (e.g. one your controller doesn't have)"));
    connect(ClearOneButton, &QPushButton::clicked, this, [this] {
        LAST_STEP("PadMapWindow.OnClearOne");
        Session().ClearOne();
        Show();
    });
    QPushButton* clearAll = NewButton(QStringLiteral("Clear all mappings"), 336, 310, 150);
    clearAll->setToolTip(
        QStringLiteral("Clears every mapping of this controller, so you can map it again from the start"));
    connect(clearAll, &QPushButton::clicked, this, [this] {
        LAST_STEP("PadMapWindow.OnStartOver");
        Session().StartOver();
        Show();
    });
    MapButton = NewButton(QStringLiteral("Start mapping"), 494, 310, 126);
    MapButton->setToolTip(
        QStringLiteral("Asks for every button in turn: up, down, left, right, fire, button 2, "
                       "then the rest. Press Next for the ones your controller doesn't have."));
    connect(MapButton, &QPushButton::clicked, this, [this] {
        LAST_STEP("PadMapWindow.OnMapPressed");
        Session().MapPressed();
        Show();
    });
    NoteLabel = NewLabel(QString(), 20, 340, 600);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    SetFontSize(NoteLabel, 11);

    MapList = new QTreeWidget(this);
    MapList->setObjectName(QStringLiteral("MapList"));
    MapList->setRootIsDecorated(false);
    MapList->setUniformRowHeights(true);
    MapList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Installed on the viewport because that is where a scrolling list gets its mouse events. The
    // list is the parent, so the watcher goes away with it.
    MapList->viewport()->installEventFilter(
        new PressWatch(MapList, [this](const QPoint& at) { OnListMouseDown(at); }));
    Theme::HookList(MapList);
    MapList->setGeometry(20, 364, 600, 140);
    LAST_STEP("PadMapWindow.BuildControls (list)");
    MapList->setColumnCount(2);
    MapList->setHeaderLabels(
        {QStringLiteral("Button / direction (click one to change it)"), QStringLiteral("Controller input")});
    MapList->header()->resizeSection(0, 380);
    MapList->header()->setStretchLastSection(true);

    LAST_STEP("PadMapWindow.BuildControls (buttons)");
    KeyLabel = NewLabel(QStringLiteral("Key for button 2:"), 20, 513, 116);
    KeyPop = new QComboBox(this);
    KeyPop->setObjectName(QStringLiteral("KeyPop"));
    KeyPop->setGeometry(138, 511, 150, 24);
    // Entries keep the order of KeyChoices, so ButtonTwoKey can use the box's index to look the
    // choice up again.
    for (const QString& choice : KeyChoices())
        KeyPop->addItem(KeyChoiceLabel(choice));
    // Entry 0 stands for no key. It is chosen before the signal is connected, so that building the
    // window does not count as a change to the mapping.
    KeyPop->setCurrentIndex(0);
    KeyPop->setToolTip(
        QStringLiteral("For a controller with one button: this keyboard key works as button 2. "
                       "(Only when button 2 isn't mapped to the controller.)"));
    connect(KeyPop, &QComboBox::currentIndexChanged, this, &PadMapDialog::OnKeyPicked);
    KeyNote = NewLabel(QString(), 296, 513, 324);
    KeyNote->setObjectName(QStringLiteral("KeyNote"));
    KeyNote->resize(324, 30);
    KeyNote->setWordWrap(true);
    KeyNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetFontSize(KeyNote, 10);
    connect(NewButton(QStringLiteral("Cancel"), 236, 548, 96), &QPushButton::clicked, this, [this] {
        LAST_STEP("PadMapWindow.OnCancel");
        reject();
    });
    QPushButton* test = NewButton(QStringLiteral("Save and Test in FS-UAE"), 338, 548, 180);
    test->setToolTip(
        QStringLiteral("Saves the mapping so far and starts the game - Test-Controller - with this "
                       "controller, to try the buttons."));
    connect(test, &QPushButton::clicked, this, &PadMapDialog::OnTestPressed);
    SaveButton = NewButton(QStringLiteral("Save"), 524, 548, 96);
    // Enter presses this button, unless another button has taken the focus.
    SaveButton->setDefault(true);
    connect(SaveButton, &QPushButton::clicked, this, &PadMapDialog::OnSave);
}

void PadMapDialog::FirstFill()
{
    LAST_STEP("PadMapWindow.FirstFill");
    UpdateAll();
}

// Falls back to style 0 when the box is missing or has nothing chosen.
int PadMapDialog::PadStyle() const
{
    LAST_STEP("PadMapWindow.PadStyle");
    return StylePop && StylePop->currentIndex() >= 0 ? StylePop->currentIndex() : 0;
}

// An entry with no controller behind it counts as none: if the box shows one line while Listed is
// empty, row 0 is not below 0 and the answer is -1.
int PadMapDialog::PadRow() const
{
    const int row = PadPop ? PadPop->currentIndex() : -1;
    return row < Listed.size() ? row : -1;
}

// The way to State for anything that depends on the boxes. Going to State directly would leave the
// style, the chosen controller and the key's label as they were at the last call.
MapSession& PadMapDialog::Session()
{
    State.style = PadStyle();
    State.padChosen = PadRow() >= 0;
    State.keyLabel = KeyPop && KeyPop->currentIndex() > 0 ? KeyPop->currentText() : QString();
    return State;
}

// For changes made in the boxes rather than by a mapping step: Refresh lets State react to the new
// values before they are shown.
void PadMapDialog::UpdateAll()
{
    LAST_STEP("PadMapWindow.UpdateAll");
    Session().Refresh();
    Show();
}

void PadMapDialog::Show()
{
    const int count = int(State.maps.size());
    // Rows are rebuilt only when their number changes; otherwise the items stay and just their
    // texts are replaced. Row i always belongs to State.maps[i].
    if (MapList->topLevelItemCount() != count) {
        MapList->clear();
        for (int i = 0; i < count; ++i)
            new QTreeWidgetItem(MapList);
    }
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* row = MapList->topLevelItem(i);
        row->setText(0, LabelFor(State.style, i));
        row->setText(1, InputText(State.maps[i]));
    }
    // The highlighted row follows the step in State, also when the step was reached by a button or
    // the picture. Without a step (-1) the list keeps its current row.
    if (State.step >= 0)
        MapList->setCurrentItem(MapList->topLevelItem(State.step));
    ShowPrompt();
    ShowNote();
    SkipButton->setEnabled(true);
    ClearOneButton->setEnabled(State.ClearOneEnabled());
    MapButton->setText(State.MapCaption());
    MapButton->setEnabled(State.MapEnabled());
    // With button 2 mapped on the controller the key box is only disabled, not reset, so the
    // earlier choice is back if that mapping is cleared.
    const bool onPad = State.ButtonTwoOnPad();
    KeyPop->setEnabled(!onPad);
    KeyLabel->setEnabled(!onPad);
    LabelFit::ShowWhole(KeyNote, State.KeyNote());
    Pic->update();
}

void PadMapDialog::ShowPrompt()
{
    LabelFit::ShowWhole(PromptLabel, State.prompt);
}

void PadMapDialog::ShowNote()
{
    LabelFit::ShowWhole(NoteLabel, State.note);
}

// The controller's counts and GUID; a GUID too long to follow them on the line gets a line of its own.
QString PadMapDialog::FactsLine(const FSUAE::PadFacts& pad) const
{
    const QString counts
        = QStringLiteral("%1 buttons, %2 axes, %3 hats").arg(pad.buttons).arg(pad.axes).arg(pad.hats);
    if (pad.guid.isEmpty())
        return counts;
    const QString guid = QStringLiteral("GUID ") + pad.guid;
    // Measures with the size the label was built with. If counts, gap and GUID need 340 pixels and
    // the label has 320, the GUID moves to the second line; at 300 it stays on the first.
    QFont font = InfoLabel->font();
    font.setPointSize(kInfoPoints);
    const QString oneLine = counts + QStringLiteral("    ") + guid;
    if (QFontMetrics(font, InfoLabel).horizontalAdvance(oneLine) <= InfoLabel->contentsRect().width())
        return oneLine;
    return counts + QLatin1Char('\n') + guid;
}

void PadMapDialog::OnStylePicked()
{
    LAST_STEP("PadMapWindow.OnStylePicked");
    if (Busy)
        return;
    // Stored at once, so the picture style persists even when the mapping is cancelled.
    Prefs::Write(QStringLiteral("padmap_style"), QString::number(StylePop->currentIndex()));
    UpdateAll();
}

void PadMapDialog::OnKeyPicked()
{
    LAST_STEP("PadMapWindow.OnKeyPicked");
    if (KeyBusy)
        return;
    // The key for button 2 counts as part of the mapping, so picking one marks it as changed.
    Session().mapChanged = true;
    UpdateAll();
}

void PadMapDialog::OnListMouseDown(const QPoint& at)
{
    LAST_STEP("PadMapWindow.OnListMouseDown");
    QTreeWidgetItem* row = MapList->itemAt(at);
    // A press below the last row has no item and leaves the step alone, unlike a click beside the
    // targets in the picture, which deselects.
    if (!row)
        return;
    Session().GoToStep(MapList->indexOfTopLevelItem(row));
    Show();
}

void PadMapDialog::OnPicClicked(const QPoint& at)
{
    // Takes the style and width in use now, so the hit areas match what is drawn. The result is a
    // target number, the same as a row in the list.
    const int hit = HitTarget(PadStyle(), Pic->width(), at);
    if (hit >= 0)
        Session().GoToStep(hit);
    else
        Session().Deselect();
    Show();
}

// Empty means no key is to act as button 2. That holds for entry 0 and also when button 2 is
// mapped on the controller, even if the disabled box still shows a key.
QString PadMapDialog::ButtonTwoKey() const
{
    LAST_STEP("PadMapWindow.ButtonTwoKey");
    const int row = KeyPop ? KeyPop->currentIndex() : -1;
    if (row <= 0 || State.ButtonTwoOnPad())
        return {};
    const QStringList choices = KeyChoices();
    return row < choices.size() ? KeyChoiceKey(choices[row]) : QString();
}
