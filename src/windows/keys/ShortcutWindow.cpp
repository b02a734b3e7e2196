/*
 * Edits the keyboard shortcuts in a working copy and writes them to the settings on Save. Edit
 * builds the controls, then Load fills Rows and the list in the same order, so one row number
 * serves both. CurrentRow is the row the key boxes work on; it can differ from the selection,
 * which may span several rows, so presses, selection signals and a polling timer all set it
 * through MakeCurrent. A choice in the boxes goes into Rows and from there to the list through
 * ShowRow, while the ticks live only in the list until OnSave collects them.
 */
#include "windows/keys/ShortcutWindow.h"

#include "app/App.h"
#include "appearance/ThemeStyle.h"
#include "core/Prefs.h"
#include "fsuae/Shortcuts.h"
#include "windows/keys/KeyWidgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <utility>

using namespace Keys;
using KeyWidgets::NewButton;
using KeyWidgets::NewLabel;

namespace {

const QString kColumnsKey = QStringLiteral("keys_cols");
constexpr int kColumns = 6;
// The column that takes the width the others leave. Its own width is not stored; "*" holds its
// place in the setting.
constexpr int kRestColumn = 1;

// Keeps the order of the names, so an index in a box filled from the result is also the index in
// the list of names. ShowPops and OnKeyPicked rely on this.
QStringList Shown(const QStringList& names, QString (*text)(const QString&))
{
    QStringList items;
    for (const QString& name : names)
        items.append(text(name));
    return items;
}

} // namespace

ShortcutWindow::ShortcutWindow(QWidget* parent)
    : QDialog(parent)
{
    KeyWidgets::FixWindow(this, QStringLiteral("Keyboard shortcuts"), 780, 542);
}

void ShortcutWindow::Edit()
{
    LAST_STEP("ShortcutWindow.Edit");
    Build();
    // The timer needs a running event loop, here that of exec, so the list is filled after the
    // theme has been applied to the controls.
    QTimer::singleShot(1, this, [this] {
        LAST_STEP("ShortcutWindow.LoadNow");
        Load();
    });
    Theme::ApplyTo(this);
    exec();
    // exec returns however the window was closed, also by ways that pass neither Cancel nor Save,
    // so the column timer is stopped here for all of them.
    ColWatch->stop();
}

void ShortcutWindow::Build()
{
    LAST_STEP("ShortcutWindow.Build");
    KeyWidgets::NewNote(this,
        QStringLiteral(
            "The keys for every game. Tick to use a shortcut; pick a row to change its keys (two of your "
            "own per shortcut). A key the game's own configuration maps is left to the game."),
        20, 12, 740, 36);

    KeyList = new QTreeWidget(this);
    KeyList->setObjectName(QStringLiteral("KeyList"));
    KeyList->setColumnCount(kColumns);
    KeyList->setHeaderLabels({QStringLiteral("On"), QStringLiteral("What it does"),
        QStringLiteral("Custom 1"), QStringLiteral("Custom 2"), QStringLiteral("FS-UAE (built-in)"),
        QStringLiteral("FS-UAE (built-in)")});
    KeyList->setRootIsDecorated(false);
    KeyList->setUniformRowHeights(true);
    KeyList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    KeyList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    KeyList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::HookList(KeyList);
    KeyList->setGeometry(20, 52, 740, 330);
    QHeaderView* header = KeyList->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(kRestColumn, QHeaderView::Stretch);
    // A setting without exactly six parts is dropped whole for the defaults. With six parts a bad
    // width falls back alone: "34,*,0,100,106,136" gives the third column its default 144 and
    // keeps the others.
    QStringList widths = Prefs::Read(kColumnsKey, QString()).split(QLatin1Char(','));
    if (widths.size() != kColumns)
        widths = QString::fromLatin1(kDefaultColumns).split(QLatin1Char(','));
    const QStringList defaults = QString::fromLatin1(kDefaultColumns).split(QLatin1Char(','));
    for (int column = 0; column < kColumns; ++column) {
        bool number = false;
        const int width = widths[column].toInt(&number);
        if (column != kRestColumn)
            header->resizeSection(column, number && width > 0 ? width : defaults[column].toInt());
    }
    connect(KeyList, &QTreeWidget::itemSelectionChanged, this, &ShortcutWindow::OnRowPicked);
    // Mouse presses go to the viewport and key events to the list itself, so both are filtered;
    // eventFilter tells them apart by the watched object.
    KeyList->viewport()->installEventFilter(this);
    KeyList->installEventFilter(this);

    ColWatch = new QTimer(this);
    connect(ColWatch, &QTimer::timeout, this, &ShortcutWindow::OnColWatch);
    ColWatch->start(1000);
    SelWatch = new QTimer(this);
    SelWatch->setObjectName(QStringLiteral("SelWatch"));
    connect(SelWatch, &QTimer::timeout, this, &ShortcutWindow::OnSelWatch);
    SelWatch->start(160);

    ModNames = FSUAE::ShortcutMods();
    const QStringList modItems = Shown(ModNames, ModText);
    const QStringList keyItems = Shown(ShortcutKeyNames(), KeyText);
    for (int slot = 0; slot < 2; ++slot) {
        const int top = 392 + 30 * slot;
        const QString custom = QStringLiteral("Custom %1").arg(slot + 1);
        NewLabel(this, custom + QLatin1Char(':'), 20, top + 2, 70);
        ModPops[slot]
            = KeyWidgets::NewPop(this, QStringLiteral("ModPop%1").arg(slot + 1), modItems, 94, top, 150);
        KeyPops[slot]
            = KeyWidgets::NewPop(this, QStringLiteral("KeyPop%1").arg(slot + 1), keyItems, 250, top, 170);
        QPushButton* none = NewButton(this, QStringLiteral("No key"), 426, top - 1, 80, 26);
        none->setObjectName(QStringLiteral("NoKey%1").arg(slot + 1));
        none->setToolTip(QStringLiteral("Take ") + custom.toLower()
            + QStringLiteral(" away from the selected shortcuts (Ctrl / Shift + click to pick several)."));
        // The slot is captured by value, because the loop is long over when the button is clicked.
        connect(none, &QPushButton::clicked, this, [this, slot] { ClearSlot(slot); });
        // Either box rewrites the whole key of its slot, since OnKeyPicked joins the modifier and
        // the key from both.
        for (QComboBox* pop : {ModPops[slot], KeyPops[slot]})
            connect(pop, &QComboBox::currentIndexChanged, this, [this, slot] { OnKeyPicked(slot); });
    }
    KeyWidgets::NewNote(this,
        QStringLiteral(
            "Only these modifier combinations work in FS-UAE (left or right Ctrl / Shift / Alt both "
            "count). FS-UAE's own keys (F12 + ..., F11, Print Scrn, Pause, Tab, Ctrl + F1 ...) always "
            "work and cannot be changed."),
        20, 456, 740, 34);
    CountLabel = NewLabel(this, QString(), 130, 503, 200);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    KeyWidgets::Smaller(CountLabel);

    QPushButton* defaultsButton = NewButton(this, QStringLiteral("Defaults"), 20, 500, 100, 26);
    connect(defaultsButton, &QPushButton::clicked, this, &ShortcutWindow::OnDefaults);
    QPushButton* cancel = NewButton(this, QStringLiteral("Cancel"), 560, 500, 96, 26);
    connect(cancel, &QPushButton::clicked, this, [this] {
        LAST_STEP("ShortcutWindow.OnCancel");
        ColWatch->stop();
        reject();
    });
    QPushButton* save = NewButton(this, QStringLiteral("Save"), 664, 500, 96, 26);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &ShortcutWindow::OnSave);
}

// Polls the column widths and stores them in the form Build reads, such as "34,*,144,100,106,136".
// This is independent of Save, so a dragged width can persist even if the window is then
// cancelled.
void ShortcutWindow::OnColWatch()
{
    LAST_STEP("ShortcutWindow.OnColWatch");
    QStringList parts;
    for (int column = 0; column < KeyList->columnCount(); ++column) {
        const int width = KeyList->header()->sectionSize(column);
        if (column != kRestColumn && width < 1)
            return; // not laid out yet
        parts.append(column == kRestColumn ? QStringLiteral("*") : QString::number(width));
    }
    const QString joined = parts.join(QLatin1Char(','));
    if (parts.size() == kColumns && joined != Prefs::Read(kColumnsKey, QString()))
        Prefs::Write(kColumnsKey, joined);
}

// Starts again from the settings, so edits not yet saved are dropped. It runs at opening and after
// Defaults.
void ShortcutWindow::Load()
{
    LAST_STEP("ShortcutWindow.Load");
    int count = 0;
    Rows = LoadShortcuts(&count);
    KeyList->clear();
    for (int row = 0; row < Rows.size(); ++row) {
        const ShortcutRow& shortcut = Rows[row];
        auto* item = new QTreeWidgetItem(
            KeyList, {QString(), shortcut.label, QString(), QString(), shortcut.fsuae1, shortcut.fsuae2});
        // Rows without an id only show keys that cannot be changed here. They get no check state,
        // and an item without one has no tick box.
        if (!IsShortcut(row)) {
            item->setText(2, QStringLiteral("-"));
            item->setText(3, QStringLiteral("-"));
            continue;
        }
        ShowRow(row);
        item->setCheckState(0, shortcut.on ? Qt::Checked : Qt::Unchecked);
    }
    // An old row number means nothing in the new list, so no row is current and the boxes stay
    // disabled until one is picked.
    CurrentRow = -1;
    ShowPops(-1);
    CountLabel->setText(QString::number(count) + QStringLiteral(" shortcuts"));
}

// Takes any number, -1 included, so callers can test a row before they index Rows with it.
bool ShortcutWindow::IsShortcut(int row) const
{
    return row >= 0 && row < Rows.size() && !Rows[row].id.isEmpty();
}

void ShortcutWindow::ShowRow(int row)
{
    LAST_STEP("ShortcutWindow.ShowRow");
    QTreeWidgetItem* item = KeyList->topLevelItem(row);
    item->setText(2, Rows[row].key1.isEmpty() ? QStringLiteral("(none)") : KeysText(Rows[row].key1));
    item->setText(3, KeysText(Rows[row].key2));
}

void ShortcutWindow::ShowPops(int row)
{
    LAST_STEP("ShortcutWindow.ShowPops");
    const bool exists = row >= 0 && row < Rows.size();
    // Setting an index emits currentIndexChanged, which OnKeyPicked would take for a choice by the
    // user and write into the current row. Busy holds it off.
    Busy = true;
    for (int slot = 0; slot < 2; ++slot) {
        QString mods;
        QString key;
        if (exists)
            SplitKeys(slot == 0 ? Rows[row].key1 : Rows[row].key2, mods, key);
        // A modifier that is not in the list falls back to the first entry, while an unknown key
        // gives -1 and leaves its box blank.
        ModPops[slot]->setCurrentIndex(int(std::max<qsizetype>(0, ModNames.indexOf(mods.toLower()))));
        KeyPops[slot]->setCurrentIndex(int(ShortcutKeyNames().indexOf(key.toLower())));
        ModPops[slot]->setEnabled(IsShortcut(row));
        KeyPops[slot]->setEnabled(IsShortcut(row));
    }
    Busy = false;
}

// Empties the slot in the current row, and in the other selected shortcuts only if the current row
// is selected too. With rows 2, 3 and 5 selected and 3 current, all three lose the key; with 7
// current but not selected, only 7 does.
void ShortcutWindow::ClearSlot(int slot)
{
    LAST_STEP("ShortcutWindow.ClearSlot");
    if (CurrentRow < 0 || CurrentRow >= Rows.size())
        return;
    const bool currentSelected = KeyList->topLevelItem(CurrentRow)->isSelected();
    for (int row = 0; row < Rows.size(); ++row) {
        if (!IsShortcut(row)
            || (row != CurrentRow && !(currentSelected && KeyList->topLevelItem(row)->isSelected())))
            continue;
        (slot == 0 ? Rows[row].key1 : Rows[row].key2).clear();
        ShowRow(row);
        // A shortcut left without a key in both slots is unticked; OnKeyPicked ticks it again.
        if (Rows[row].key1.isEmpty() && Rows[row].key2.isEmpty())
            KeyList->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    }
    ShowPops(CurrentRow);
}

// Gives the topmost selected row, not the one clicked last: with 2 selected and 5 added by Ctrl +
// click it answers 2. Presses are therefore handled on their own.
int ShortcutWindow::PickedRow() const
{
    for (int row = 0; row < KeyList->topLevelItemCount(); ++row) {
        if (KeyList->topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

void ShortcutWindow::MakeCurrent(int row)
{
    CurrentRow = row;
    ShowPops(row);
}

// Sees a press before the list changes its selection. On empty space indexAt gives row -1, and the
// current row stays.
bool ShortcutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == KeyList->viewport() && event->type() == QEvent::MouseButtonPress) {
        const int row = KeyList->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
        if (row >= 0)
            OnCellPressed(row);
    } else if (watched == KeyList && event->type() == QEvent::KeyRelease) {
        OnListKeyUp(static_cast<QKeyEvent*>(event)->key());
    }
    return false; // the list goes on with its own handling
}

// A selection signal during a click is ignored, as PickedRow may name a higher row than the one
// pressed.
void ShortcutWindow::OnRowPicked()
{
    LAST_STEP("ShortcutWindow.OnRowPicked");
    const int row = PickedRow();
    if (row >= 0 && !ClickPending)
        MakeCurrent(row);
}

// Both flags are set before the list reacts: ClickPending shuts out OnRowPicked until ClickDone,
// and PressSinceWatch tells the next OnSelWatch that a press came first.
void ShortcutWindow::OnCellPressed(int row)
{
    LAST_STEP("ShortcutWindow.OnCellPressed");
    ClickPending = true;
    PressSinceWatch = true;
    // Fires only when control is back in the event loop, so after the list has dealt with this
    // press.
    QTimer::singleShot(1, this, &ShortcutWindow::ClickDone);
    MakeCurrent(row);
}

void ShortcutWindow::ClickDone()
{
    LAST_STEP("ShortcutWindow.ClickDone");
    ClickPending = false;
    ShowPops(CurrentRow);
}

void ShortcutWindow::OnSelWatch()
{
    LAST_STEP("ShortcutWindow.OnSelWatch");
    if (!isVisible()) {
        SelWatch->stop();
        return;
    }
    const int row = PickedRow();
    // A press decides the current row itself, also one still held or one the list did not select: the
    // selection found after it is taken as it stands, and only later changes make a row current.
    const bool pressed = std::exchange(PressSinceWatch, false);
    if (row == WatchedRow)
        return;
    // Remembered after a press as well, so the next look does not take the same selection for a
    // new change.
    WatchedRow = row;
    if (row >= 0 && !pressed)
        MakeCurrent(row);
}

void ShortcutWindow::OnListKeyUp(int key)
{
    LAST_STEP("ShortcutWindow.OnListKeyUp");
    if (key == Qt::Key_Up)
        MakeCurrent(std::max(0, CurrentRow - 1));
    else if (key == Qt::Key_Down)
        MakeCurrent(std::min(KeyList->topLevelItemCount() - 1, CurrentRow + 1));
}

// Stores the modifier directly followed by the key name, the form SplitKeys takes apart in
// ShowPops. Nothing is written while either box has no entry chosen (index -1).
void ShortcutWindow::OnKeyPicked(int slot)
{
    LAST_STEP("ShortcutWindow.OnKeyPicked");
    if (Busy || !IsShortcut(CurrentRow))
        return;
    const int mod = ModPops[slot]->currentIndex();
    const int key = KeyPops[slot]->currentIndex();
    if (mod < 0 || mod >= ModNames.size() || key < 0 || key >= ShortcutKeyNames().size())
        return;
    (slot == 0 ? Rows[CurrentRow].key1 : Rows[CurrentRow].key2) = ModNames[mod] + ShortcutKeyNames()[key];
    ShowRow(CurrentRow);
    KeyList->topLevelItem(CurrentRow)->setCheckState(0, Qt::Checked);
}

// Acts on the settings at once, so Cancel does not undo it. The reload follows a failed reset too,
// and unsaved edits are gone either way.
void ShortcutWindow::OnDefaults()
{
    LAST_STEP("ShortcutWindow.OnDefaults");
    if (!ForgetShortcuts(Rows))
        KeyWidgets::Tell(
            this, Prefs::SaveFailure(QStringLiteral("The keyboard shortcuts could not be reset")));
    Load();
}

void ShortcutWindow::OnSave()
{
    LAST_STEP("ShortcutWindow.OnSave");
    // The ticks must be in Rows before the check and the save, which both work from Rows. Rows
    // without an id come out as off.
    for (int row = 0; row < Rows.size(); ++row)
        Rows[row].on = IsShortcut(row) && KeyList->topLevelItem(row)->checkState(0) == Qt::Checked;
    const ShortcutRefusal refusal = CheckShortcuts(Rows, PadKeyUses());
    if (refusal.row >= 0) {
        KeyWidgets::Tell(this, refusal.message);
        // Leaves just the refused row selected. MakeCurrent is called as well, because no
        // selection signal comes if that row was already the only one selected.
        KeyList->setCurrentItem(KeyList->topLevelItem(refusal.row), 0, QItemSelectionModel::ClearAndSelect);
        MakeCurrent(refusal.row);
        return;
    }
    // A failed write leaves the window open with the edits still in Rows, so Save can be pressed
    // again.
    if (!SaveShortcuts(Rows)) {
        KeyWidgets::Tell(
            this, Prefs::SaveFailure(QStringLiteral("The keyboard shortcuts could not be saved")));
        return;
    }
    ColWatch->stop();
    accept();
}
