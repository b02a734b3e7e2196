/*
 * Builds the layout window and moves key choices between the layout file, the pop-ups and a key
 * capture. `Run` builds the controls, loads a layout into `Loaded` and shows it in the rows;
 * `OnSave` reads the rows back, checks them and writes the file. A row number is the index of an
 * action in the action table and serves `Pops`, `PressButtons` and the capture alike. A capture is
 * a chain of single-shot timers that ends when the key is taken or the capture is over. `Busy`
 * marks changes made by the code, so that the pop-ups' handlers ignore them.
 */
#include "windows/keys/KeyLayoutDialog.h"

#include "app/App.h"
#include "app/ScreenFit.h"
#include "appearance/ThemeStyle.h"
#include "fsuae/DataListings.h"
#include "keys/LayoutKeys.h"
#include "platform/platform.h"
#include "windows/keys/KeyCatcher.h"
#include "windows/keys/KeyWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using namespace Keys;
using KeyWidgets::NewButton;
using KeyWidgets::NewLabel;

namespace {

const QString kAmiga = QStringLiteral("amiga");
constexpr int kWindowWidth = 640;

// The joystick actions the copy button gives to the CD32 pad, with their CD32 actions.
const char* const kCopyPairs[][2]
    = {{"up", "up"}, {"down", "down"}, {"left", "left"}, {"right", "right"}, {"1", "red"}, {"2", "blue"}};

// BuildControls compares the result with 20 to pick the row counter of the column, so a change of
// that number must be made in both places.
int ColumnLeft(const LayoutAction& action)
{
    return kAmiga == QLatin1String(action.section) ? 20 : 330;
}

} // namespace

KeyLayoutDialog::KeyLayoutDialog(QWidget* parent, const QString& folder)
    : QDialog(parent)
    , Clock(Platform::MicrosecondClock)
    , Folder(folder)
{
    KeyWidgets::FixWindow(this, QStringLiteral("Map virtual joystick keys"), kWindowWidth, 560);
}

// The controls are made here and not in the constructor, so a second call on the same window would
// build them twice. They must exist before the layout is loaded, and the theme comes after them so
// that it finds them all. `SavedName` starts empty and is filled only after a successful write;
// closing the window in another way therefore answers "".
QString KeyLayoutDialog::Run(const QString& layout)
{
    LAST_STEP("KeyLayoutWindow.Edit");
    BuildControls();
    FillLayoutPop(layout);
    LoadLayout(layout);
    SavedName.clear();
    Theme::ApplyTo(this);
    exec();
    return SavedName;
}

void KeyLayoutDialog::BuildControls()
{
    LAST_STEP("KeyLayoutWindow.BuildControls");
    NewLabel(this, QStringLiteral("Layout:"), 20, 16, 60);
    LayoutPop = KeyWidgets::NewPop(this, QStringLiteral("LayoutPop"), {}, 84, 14, 240);
    connect(LayoutPop, &QComboBox::currentIndexChanged, this, &KeyLayoutDialog::OnLayoutPicked);
    NewLabel(this, QStringLiteral("Name:"), 20, 48, 60);
    NameField = new QLineEdit(this);
    NameField->setObjectName(QStringLiteral("NameField"));
    NameField->setGeometry(84, 46, 240, 24);
    NameField->setPlaceholderText(QStringLiteral("e.g. Keys WSAD Space"));
    KeyWidgets::Smaller(
        NewLabel(this, QStringLiteral("The name is what Pelloquin's controller menu shows."), 334, 48, 296));
    for (const auto& [text, left] :
        {std::pair{"Amiga joystick (most games)", 20}, {"CD32 pad (CD32 games)", 330}}) {
        QLabel* heading = NewLabel(this, QString::fromUtf8(text), left, 86, 260);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }

    // "(none)" takes index 0, which puts key k of the table at index k + 1. SetKey and ChosenKey
    // rely on this shift.
    QStringList keyItems{QStringLiteral("(none)")};
    for (int k = 0; k < LayoutKeyCount(); ++k)
        keyItems.append(QString::fromUtf8(LayoutKeyAt(k).label));
    int normalRows[2] = {0, 0};
    int specialRows[2] = {0, 0};
    for (int i = 0; i < LayoutActionCount(); ++i) {
        const LayoutAction& action = LayoutActionAt(i);
        const int x = ColumnLeft(action);
        const int column = x == 20 ? 0 : 1;
        // Each column counts its normal and special rows separately, 30 pixels apart. The third
        // normal row of a column stands at 114 + 30 * 2 = 174, the second special one at 488 + 30
        // = 518.
        const int y
            = action.special ? kSpecialTop + 30 * specialRows[column]++ : 114 + 30 * normalRows[column]++;
        QLabel* label = NewLabel(this, QString::fromUtf8(action.label), x, y + 1, 92);
        KeyWidgets::SmallerIfWide(label);
        QComboBox* pop = KeyWidgets::NewPop(this, QStringLiteral("Pop%1").arg(i), keyItems, x + 94, y, 132);
        connect(pop, &QComboBox::currentIndexChanged, this, &KeyLayoutDialog::OnKeyPicked);
        Pops.append(pop);
        QPushButton* press = NewButton(this, QStringLiteral("Press"), x + 230, y, 58, 24);
        press->setObjectName(QStringLiteral("Press%1").arg(i));
        press->setToolTip(QStringLiteral("Click, then press the key on your keyboard (Esc to cancel)"));
        connect(press, &QPushButton::clicked, this, [this, i] { OnPressKey(i); });
        PressButtons.append(press);
        if (action.special)
            SpecialControls << label << pop << press;
    }

    // The row counters are final only after the loop, so the button and the note below it follow
    // the last joystick row: seven rows would put the button at 114 + 210 + 8 = 332.
    QPushButton* copy = NewButton(this, QStringLiteral("Use these keys on the CD32 pad too"), 20,
        114 + 30 * normalRows[0] + 8, 288, 24);
    connect(copy, &QPushButton::clicked, this, &KeyLayoutDialog::OnCopyToCD32);
    KeyWidgets::NewNote(this,
        QStringLiteral(
            "Only a few Amiga games use the 2nd button. CD32 games use the CD32 pad: Red is fire, Blue the "
            "2nd button, Play usually pauses.\n\nFS-UAE's own keys (F12 menu, Alt+F full screen...) "
            "still work; avoid them here."),
        20, 114 + 30 * normalRows[0] + 42, 290, 110);

    SpecialCheck
        = new QCheckBox(QStringLiteral("Special keys (advanced): emulator menu, pause and autofire"), this);
    SpecialCheck->setGeometry(20, 456, 500, 22);
    connect(SpecialCheck, &QCheckBox::toggled, this, &KeyLayoutDialog::OnSpecialToggled);
    // The box starts unticked, so no toggle signal comes to hide these rows; ticking it later
    // shows them through OnSpecialToggled.
    for (QWidget* control : SpecialControls)
        control->hide();

    const int w = width();
    InfoLabel = KeyWidgets::NewNote(this,
        QStringLiteral(
            "When this is chosen as your controller, its keys only work the virtual joystick: they don't "
            "reach the Amiga as keyboard keys until you choose another controller."),
        20, 0, w - 40, 34);
    NoteLabel = NewLabel(this, QString(), 20, 0, w - 40);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    FolderButton = NewButton(this, QStringLiteral("Open folder"), 20, 0, 110, 24);
    connect(FolderButton, &QPushButton::clicked, this, &KeyLayoutDialog::OnOpenFolder);
    CancelButton = NewButton(this, QStringLiteral("Cancel"), w - 220, 0, 96, 24);
    connect(CancelButton, &QPushButton::clicked, this, &KeyLayoutDialog::OnCancel);
    SaveButton = NewButton(this, QStringLiteral("Save"), w - 116, 0, 96, 24);
    SaveButton->setDefault(true);
    connect(SaveButton, &QPushButton::clicked, this, &KeyLayoutDialog::OnSave);
    // The controls of the bottom part were made at top 0 and get their real height here.
    LayoutBottom();

    CatchField = new QLineEdit(this);
    CatchField->setObjectName(QStringLiteral("CatchField"));
    // Left of the window's edge the field is out of sight but not hidden: a hidden widget could
    // not take the focus, and the catcher would get no keys.
    CatchField->setGeometry(-200, 0, 20, 20);
    Catcher = new KeyCatcher(CatchField);
    // A source of key states set before `Run` stays in place; the catcher serves only when there
    // is none.
    if (!States)
        States = Catcher;
}

// Moves the bottom controls below the special rows or up into their place, then fits the window's
// height. Ticked, b is 488 + 128 = 616 and the height asked for is 720; unticked, b is 488 and the
// height 592. The left positions stay as BuildControls set them.
void KeyLayoutDialog::LayoutBottom()
{
    LAST_STEP("KeyLayoutWindow.LayoutBottom");
    const int b = SpecialCheck && SpecialCheck->isChecked() ? kSpecialTop + 128 : 488;
    InfoLabel->move(InfoLabel->x(), b);
    NoteLabel->move(NoteLabel->x(), b + 38);
    for (QPushButton* button : {FolderButton, CancelButton, SaveButton})
        button->move(button->x(), b + 66);
    ScreenFit::Resize(this, QSize(kWindowWidth, b + 104));
}

void KeyLayoutDialog::FillLayoutPop(const QString& name)
{
    LAST_STEP("KeyLayoutWindow.FillLayoutPop");
    // Clearing, filling and choosing each can signal an index change, which would load a layout
    // for every step without this flag.
    Busy = true;
    LayoutPop->clear();
    LayoutPop->addItem(QStringLiteral("New layout"));
    LayoutPop->setCurrentIndex(0);
    for (const QString& layout : FSUAE::KeyboardLayouts()) {
        LayoutPop->addItem(layout);
        // Case is ignored in the match. When no layout matches, the pop-up stays on "New layout",
        // chosen above.
        if (layout.compare(name, Qt::CaseInsensitive) == 0)
            LayoutPop->setCurrentIndex(LayoutPop->count() - 1);
    }
    Busy = false;
}

// Puts a layout into the rows and makes it the one being edited; an empty name starts from the
// default keys. OnSave later compares the typed name with `EditingName`, and `ReadFailed` makes it
// ask before it replaces a file whose content could not be shown.
void KeyLayoutDialog::LoadLayout(const QString& name)
{
    LAST_STEP("KeyLayoutWindow.LoadLayout");
    EditingName = name;
    ReadFailed = false;
    Note(QString(), NoteLabel->palette().color(QPalette::WindowText));
    Loaded = name.isEmpty() ? DefaultLayout() : EmptyLayout();
    NameField->setText(name);
    if (!name.isEmpty()) {
        const QString path = LayoutPath(Folder, name);
        QString failure;
        if (ReadLayoutFile(path, Loaded, &failure) == LayoutRead::Failed) {
            ReadFailed = true;
            Note(failure, kWarningColour);
        }
    }
    // A row without an entry in the list gets -1 and so shows "(none)".
    for (int i = 0; i < Pops.size(); ++i)
        SetKey(i, Loaded.keys.value(i, -1));
    // The box is ticked when needed but not unticked, so special rows that are open stay open when
    // a layout without special keys follows.
    if (Loaded.HasSpecialKey())
        SpecialCheck->setChecked(true);
}

// Shows a key of the table, or -1 for none: key 0 selects index 1, -1 selects index 0. `Busy`
// keeps OnKeyPicked from clearing the note. It ends as false whatever it was before, so a caller
// can't hold its own `Busy` stretch across this call.
void KeyLayoutDialog::SetKey(int row, int key)
{
    Busy = true;
    Pops[row]->setCurrentIndex(key + 1);
    Busy = false;
}

int KeyLayoutDialog::ChosenKey(int row) const
{
    return Pops[row]->currentIndex() - 1;
}

QList<int> KeyLayoutDialog::ChosenKeys() const
{
    QList<int> keys;
    for (int i = 0; i < Pops.size(); ++i)
        keys.append(ChosenKey(i));
    return keys;
}

void KeyLayoutDialog::Note(const QString& text, const QColor& colour)
{
    NoteLabel->setText(text);
    KeyWidgets::SetTextColour(NoteLabel, colour);
}

void KeyLayoutDialog::OnLayoutPicked()
{
    LAST_STEP("KeyLayoutWindow.OnLayoutPicked");
    if (Busy || LayoutPop->currentIndex() < 0)
        return;
    // The capture belongs to a row of the layout being left; still running, it would put its key
    // into the new one.
    EndCapture();
    LoadLayout(LayoutPop->currentIndex() == 0 ? QString() : LayoutPop->currentText());
}

void KeyLayoutDialog::OnKeyPicked()
{
    LAST_STEP("KeyLayoutWindow.OnKeyPicked");
    // A choice by the user may settle the clash or double use that the note tells of, so the note
    // goes.
    if (!Busy)
        NoteLabel->clear();
}

void KeyLayoutDialog::OnSpecialToggled()
{
    LAST_STEP("KeyLayoutWindow.OnSpecialToggled");
    for (QWidget* control : SpecialControls)
        control->setVisible(SpecialCheck->isChecked());
    LayoutBottom();
}

// Works in two passes. The first copies the six joystick keys to their CD32 actions, "(none)"
// included. The second clears the other CD32 rows that hold one of the copied keys. With Space on
// joystick action "1" and on a further CD32 action, "red" takes Space and that further action
// becomes "(none)", which spares the pad a key with two jobs.
void KeyLayoutDialog::OnCopyToCD32()
{
    LAST_STEP("KeyLayoutWindow.OnCopyToCD32");
    const QString cd32 = QStringLiteral("cd32");
    QList<int> copied;
    for (const auto& pair : kCopyPairs) {
        const int j = LayoutActionIndex(kAmiga, QLatin1String(pair[0]));
        const int c = LayoutActionIndex(cd32, QLatin1String(pair[1]));
        // An action absent from the table has a negative index and its pair is passed over.
        if (j >= 0 && c >= 0) {
            SetKey(c, ChosenKey(j));
            copied.append(c);
        }
    }
    for (int i = 0; i < Pops.size(); ++i) {
        if (cd32 != QLatin1String(LayoutActionAt(i).section) || copied.contains(i) || ChosenKey(i) < 0)
            continue;
        for (int c : copied) {
            if (ChosenKey(c) == ChosenKey(i)) {
                SetKey(i, -1);
                break;
            }
        }
    }
    NoteLabel->clear();
}

void KeyLayoutDialog::OnOpenFolder()
{
    LAST_STEP("KeyLayoutWindow.OnOpenFolder");
    QDesktopServices::openUrl(QUrl::fromLocalFile(Folder));
}

void KeyLayoutDialog::OnCancel()
{
    LAST_STEP("KeyLayoutWindow.OnCancel");
    EndCapture();
    SavedName.clear();
    reject();
}

void KeyLayoutDialog::OnSave()
{
    LAST_STEP("KeyLayoutWindow.OnSave");
    // Ending the capture also clears the note, so it has to come before the checks that write
    // their messages there.
    EndCapture();
    const QString name = NameField->text().trimmed();
    const QString problem = LayoutNameProblem(name);
    if (!problem.isEmpty()) {
        Note(problem, kWarningColour);
        NameField->setFocus();
        return;
    }
    // Starting from `Loaded` keeps the lines read from the file; only the keys are taken from the
    // rows. The keys as loaded go to LayoutFileText as well, beside the new ones.
    LayoutContent now = Loaded;
    now.keys = ChosenKeys();
    const QString clash = LayoutClash(now.keys);
    if (!clash.isEmpty()) {
        Note(clash, kWarningColour);
        return;
    }
    const QString path = LayoutPath(Folder, name);
    const QString file = QFileInfo(path).fileName();
    // A change of case alone is no other layout: "keys wsad" typed over the loaded "Keys WSAD" is
    // saved without a question if the file was read. For a new layout `EditingName` is empty, so
    // an existing file of the typed name brings the question.
    const bool other = name.compare(EditingName, Qt::CaseInsensitive) != 0;
    if (QFileInfo::exists(path) && (other || ReadFailed)) {
        const QString question = other
            ? QStringLiteral("A layout called \"") + name + QStringLiteral("\" already exists. Replace it?")
            : QStringLiteral("The layout \"") + name
                + QStringLiteral("\" could not be read, so what it held is not shown here. Replace it?");
        if (!KeyWidgets::Ask(this, question, QStringLiteral("Replace")))
            return;
    }
    const QString error = WriteLayoutFile(path, LayoutFileText(now, Loaded.keys));
    if (!error.isEmpty()) {
        Note(QStringLiteral("Could not save ") + file + QStringLiteral(": ") + error, kWarningColour);
        // After a failed write the window stays open with the choices in place, and `SavedName`
        // stays empty.
        return;
    }
    SavedName = name;
    accept();
}

void KeyLayoutDialog::OnPressKey(int row)
{
    LAST_STEP("KeyLayoutWindow.OnPressKey");
    // There is one capture for all rows. Ending a running one first gives its button the caption
    // "Press" back before `Start` takes the new row.
    EndCapture();
    Capture.Start(row, Clock());
    PressButtons[row]->setText(QStringLiteral("..."));
    const LayoutAction& action = LayoutActionAt(row);
    Note(QStringLiteral("Press the key for ") + QString::fromUtf8(action.label) + QStringLiteral(" (")
            + (kAmiga == QLatin1String(action.section) ? QStringLiteral("joystick")
                                                       : QStringLiteral("CD32 pad"))
            + QStringLiteral("), or Esc to cancel."),
        kPromptColour);
    // The click leaves the focus elsewhere, and the catcher sees only the keys that reach this
    // field.
    CatchField->setFocus();
    QTimer::singleShot(KeyCapture::kPollMs, this, &KeyLayoutDialog::PollKeys);
}

void KeyLayoutDialog::PollKeys()
{
    LAST_STEP("KeyLayoutWindow.PollKeys");
    // EndCapture doesn't stop the timer, so a last call can arrive after the capture is over.
    if (Capture.Row() < 0)
        return;
    const KeyCapture::Poll poll = Capture.Check(*States, Clock());
    switch (poll.outcome) {
    case KeyCapture::Outcome::Going:
        // Each poll orders the next one, so the chain ends by itself with any other outcome.
        QTimer::singleShot(KeyCapture::kPollMs, this, &KeyLayoutDialog::PollKeys);
        return;
    case KeyCapture::Outcome::Taken:
        PressButtons[poll.row]->setText(QStringLiteral("Press"));
        Note(QString(), kWarningColour);
        SetKey(poll.row, poll.key);
        // The warning must follow SetKey, as it reads the key back from the row's pop-up.
        WarnTwice(poll.row);
        return;
    // Without a key taken the row keeps the one it had; only the button and the prompt are put
    // back.
    default:
        PressButtons[poll.row]->setText(QStringLiteral("Press"));
        Note(QString(), kWarningColour);
        return;
    }
}

// Warns when another action of the same section has the row's key; the joystick and the CD32 pad
// may share one. It names the first such action and leaves both choices as they are. The empty
// note at the start sets the colour in which the later text appears.
void KeyLayoutDialog::WarnTwice(int row)
{
    LAST_STEP("KeyLayoutWindow.WarnTwice");
    Note(QString(), kWarningColour);
    const int key = ChosenKey(row);
    if (key < 0)
        return;
    for (int i = 0; i < Pops.size(); ++i) {
        if (i != row && qstrcmp(LayoutActionAt(i).section, LayoutActionAt(row).section) == 0
            && ChosenKey(i) == key) {
            NoteLabel->setText(QString::fromUtf8(LayoutKeyAt(key).label)
                + QStringLiteral(" is also used for ") + QString::fromUtf8(LayoutActionAt(i).label)
                + QStringLiteral(": change one of them."));
            return;
        }
    }
}

void KeyLayoutDialog::EndCapture()
{
    LAST_STEP("KeyLayoutWindow.EndCapture");
    const int row = Capture.End();
    // The row is negative when no capture ran; the note is cleared in either case.
    if (row >= 0 && row < PressButtons.size())
        PressButtons[row]->setText(QStringLiteral("Press"));
    Note(QString(), kWarningColour);
}
