/*
 * Edits the versions of a controller, each a set of PC keys that work as its buttons. Data flows
 * downwards: the controller fills the versions, the version fills `Maps`, and `Maps` fills the key
 * list. Adding and removing keys change `Maps` and rebuild the list from it; `OnSave` commits
 * `Maps` to `All` and writes the text of `All` to the preferences. `Filling` silences the pop-ups'
 * handlers while the code fills them, and an empty `LoadedName` means that a new version is being
 * made.
 */
#include "windows/keys/PadKeysDialog.h"

#include "app/App.h"
#include "appearance/ThemeStyle.h"
#include "core/Prefs.h"
#include "fsuae/PadKeyTables.h"
#include "fsuae/PadVersions.h"
#include "windows/keys/KeyWidgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using KeyWidgets::NewButton;
using KeyWidgets::NewLabel;

namespace {

// Stands between controller and version in the answer of `Run`, as in "Pad · Keyboard".
const QString kSeparator = QStringLiteral(" \u00B7 ");

} // namespace

PadKeysDialog::PadKeysDialog(QWidget* parent)
    : QDialog(parent)
    , All(FSUAE::PadVersions())
{
    KeyWidgets::FixWindow(this, QStringLiteral("Controller + keyboard keys"), 620, 540);
}

QString PadKeysDialog::Run(const QStringList& pads, const QString& padBase, const QString& version)
{
    LAST_STEP("PadKeysWindow.Edit");
    Build();
    Filling = true; // the first fill of the versions comes once the window shows
    PadPop->addItems(pads);
    // A controller not in the list has index -1, which is raised to 0, so the first one is chosen.
    PadPop->setCurrentIndex(std::max<qsizetype>(0, pads.indexOf(padBase)));
    Filling = false;
    WantVersion = version;
    Theme::ApplyTo(this);
    // The timer can fire only once `exec` runs its event loop, so FirstFill finds `WantVersion`
    // set and the theme applied.
    QTimer::singleShot(1, this, &PadKeysDialog::FirstFill);
    exec();
    return Result;
}

void PadKeysDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return; // only "Cancel" and the close box leave without saving
    QDialog::keyPressEvent(event);
}

void PadKeysDialog::Build()
{
    LAST_STEP("PadKeysWindow.Build");
    NewLabel(this, QStringLiteral("Controller:"), 20, 16, 86);
    PadPop = KeyWidgets::NewPop(this, QStringLiteral("PadPop"), {}, 110, 14, 490);
    connect(PadPop, &QComboBox::currentIndexChanged, this, &PadKeysDialog::OnPadPicked);
    NewLabel(this, QStringLiteral("Version:"), 20, 50, 86);
    VerPop = KeyWidgets::NewPop(this, QStringLiteral("VerPop"), {}, 110, 48, 200);
    connect(VerPop, &QComboBox::currentIndexChanged, this, &PadKeysDialog::OnVersionPicked);
    NewLabel(this, QStringLiteral("Name:"), 320, 50, 44);
    NameBox = new QLineEdit(this);
    NameBox->setObjectName(QStringLiteral("NameBox"));
    NameBox->setGeometry(366, 49, 130, 24);
    NameBox->setMaxLength(Keys::kVersionNameLimit);
    NameBox->setToolTip(
        QStringLiteral("Shown in the controller menu after the controller's name, e.g. Keyboard"));
    DeleteB = NewButton(this, QStringLiteral("Delete"), 504, 48, 96, 26);
    DeleteB->setToolTip(QStringLiteral("Deletes this version (the controller itself stays as it is)"));
    connect(DeleteB, &QPushButton::clicked, this, &PadKeysDialog::OnDelete);
    KeyWidgets::NewNote(this,
        QStringLiteral("PC keys that work as this controller's buttons when you choose this version in the "
                       "controller menu (e.g. Space as the 2nd button of a 1-button pad). Choose the plain "
                       "controller and the keys type on the Amiga as usual."),
        20, 80, 580, 40); // three lines

    KeyList = new QTreeWidget(this);
    KeyList->setObjectName(QStringLiteral("KeyList"));
    KeyList->setColumnCount(2);
    KeyList->setHeaderLabels({QStringLiteral("PC key"), QStringLiteral("Works as the controller's")});
    KeyList->setRootIsDecorated(false);
    KeyList->setUniformRowHeights(true);
    KeyList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    KeyList->header()->setStretchLastSection(true);
    KeyList->header()->resizeSection(0, 260);
    Theme::HookList(KeyList);
    KeyList->setGeometry(20, 124, 580, 274);
    connect(KeyList, &QTreeWidget::itemSelectionChanged, this, &PadKeysDialog::OnRowPicked);

    NewLabel(this, QStringLiteral("PC key:"), 20, 412, 60);
    // One label is added per key name, in the same order, so OnAdd can use the pop-up's index to
    // look up the name.
    QStringList keyLabels;
    for (const QString& key : FSUAE::PadKeyNames())
        keyLabels.append(Keys::PadKeyLabel(key));
    KeyPop = KeyWidgets::NewPop(this, QStringLiteral("KeyPop"), keyLabels, 84, 410, 150);
    NewLabel(this, QStringLiteral("works as:"), 242, 412, 64);
    JobPop = KeyWidgets::NewPop(this, QStringLiteral("JobPop"), FSUAE::PadJobLabels(), 308, 410, 160);
    JobPop->setCurrentIndex(1);
    QPushButton* add = NewButton(this, QStringLiteral("Add / change"), 476, 409, 124, 26);
    connect(add, &QPushButton::clicked, this, &PadKeysDialog::OnAdd);
    RemoveB = NewButton(this, QStringLiteral("Remove the chosen key"), 20, 444, 200, 26);
    connect(RemoveB, &QPushButton::clicked, this, &PadKeysDialog::OnRemove);
    QPushButton* cancel = NewButton(this, QStringLiteral("Cancel"), 404, 500, 96, 26);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* save = NewButton(this, QStringLiteral("Save"), 508, 500, 92, 26);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &PadKeysDialog::OnSave);
}

void PadKeysDialog::FirstFill()
{
    LAST_STEP("PadKeysWindow.FirstFill");
    FillVersions(WantVersion);
}

QString PadKeysDialog::Pad() const
{
    return PadPop->currentIndex() < 0 ? QString() : PadPop->currentText();
}

// Lists the controller's versions with the entry for a new one last, and picks a row. With
// versions A and B, "b" picks row 1 as case is ignored, an unknown name falls back to row 0, and
// an empty name picks row 2, the new version. A controller without versions also opens on the new
// one, whatever was wanted.
void PadKeysDialog::FillVersions(const QString& want)
{
    LAST_STEP("PadKeysWindow.FillVersions");
    Filling = true;
    VerPop->clear();
    const QStringList names = All.Versions(Pad());
    VerPop->addItems(names);
    VerPop->addItem(QLatin1String(kNewVersion));
    qsizetype row = names.size();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(want, Qt::CaseInsensitive) == 0) {
            row = i;
            break;
        }
    }
    if (row == names.size() && !names.isEmpty() && !want.isEmpty())
        row = 0;
    VerPop->setCurrentIndex(int(row));
    Filling = false;
    // The pop-up's own signal was ignored during the fill, so the chosen version is loaded by
    // hand.
    LoadVersion();
}

// Replaces the keys being edited with those of the chosen version. A new version starts without
// keys and with a proposed name; it has nothing stored under it yet, which is why "Delete" is off
// for it.
void PadKeysDialog::LoadVersion()
{
    LAST_STEP("PadKeysWindow.LoadVersion");
    Maps.clear();
    const QString chosen = VerPop->currentText();
    if (chosen.compare(QLatin1String(kNewVersion), Qt::CaseInsensitive) != 0) {
        LoadedName = chosen;
        NameBox->setText(chosen);
        Maps = All.Keys(Pad(), chosen);
    } else {
        LoadedName.clear();
        NameBox->setText(All.ProposedName(Pad()));
    }
    DeleteB->setEnabled(!LoadedName.isEmpty());
    FillKeys(QString());
}

// Rebuilds the list from `Maps` and selects the row of the given key; an empty name selects none.
// `RowKeys` holds the key of each row in the same order. The hint shown for an empty map has no
// entry there, so the range checks in the handlers keep it from being treated as a key.
void PadKeysDialog::FillKeys(const QString& select)
{
    LAST_STEP("PadKeysWindow.FillKeys");
    KeyList->clear();
    RowKeys.clear();
    for (auto it = Maps.cbegin(); it != Maps.cend(); ++it) {
        const qsizetype job = FSUAE::PadJobIds().indexOf(it.value());
        // A job that the table doesn't know is shown by its stored id.
        auto* row = new QTreeWidgetItem(
            KeyList, {Keys::PadKeyLabel(it.key()), job >= 0 ? FSUAE::PadJobLabels()[job] : it.value()});
        // This must come before the selection below, whose signal makes OnRowPicked look the row
        // up in `RowKeys`.
        RowKeys.append(it.key());
        if (it.key().compare(select, Qt::CaseInsensitive) == 0)
            row->setSelected(true);
    }
    if (Maps.isEmpty()) {
        auto* hint = new QTreeWidgetItem(
            KeyList, {QStringLiteral("(no keys yet: choose one below and press Add)"), QString()});
        // The hint is wider than the key column; its second cell is empty, so it reads across both.
        hint->setFirstColumnSpanned(true);
    }
    // Set here as well, since a rebuild that selects nothing gives no new selection to react to.
    RemoveB->setEnabled(PickedRow() >= 0 && PickedRow() < RowKeys.size());
}

int PadKeysDialog::PickedRow() const
{
    const QList<QTreeWidgetItem*> picked = KeyList->selectedItems();
    return picked.isEmpty() ? -1 : KeyList->indexOfTopLevelItem(picked.first());
}

void PadKeysDialog::OnPadPicked()
{
    LAST_STEP("PadKeysWindow.OnPadPicked");
    // An empty name opens the newly chosen controller on its new version entry, even if it has
    // stored ones.
    if (!Filling)
        FillVersions(QString());
}

void PadKeysDialog::OnVersionPicked()
{
    LAST_STEP("PadKeysWindow.OnVersionPicked");
    if (!Filling)
        LoadVersion();
}

void PadKeysDialog::OnRowPicked()
{
    LAST_STEP("PadKeysWindow.OnRowPicked");
    const int row = PickedRow();
    RemoveB->setEnabled(row >= 0 && row < RowKeys.size());
    if (row < 0 || row >= RowKeys.size())
        return;
    // Brings the row's key and job into the pop-ups below, so that "Add / change" starts from
    // them. A key or job missing from its table gives -1, raised to 0, and the first entry shows
    // instead.
    KeyPop->setCurrentIndex(int(std::max<qsizetype>(0, FSUAE::PadKeyNames().indexOf(RowKeys[row]))));
    JobPop->setCurrentIndex(
        int(std::max<qsizetype>(0, FSUAE::PadJobIds().indexOf(Maps.value(RowKeys[row])))));
}

void PadKeysDialog::OnAdd()
{
    LAST_STEP("PadKeysWindow.OnAdd");
    if (KeyPop->currentIndex() < 0 || JobPop->currentIndex() < 0)
        return;
    const QString key = FSUAE::PadKeyNames()[KeyPop->currentIndex()];
    const QString problem = Keys::PadKeyProblem(key);
    if (!problem.isEmpty()) {
        // A key with a problem is told to the user and leaves `Maps` and the list as they were.
        KeyWidgets::Tell(this, problem);
        return;
    }
    // Keyed by the PC key, the map gives a key already listed its new job instead of a second row.
    Maps.insert(key, FSUAE::PadJobIds()[JobPop->currentIndex()]);
    FillKeys(key);
}

void PadKeysDialog::OnRemove()
{
    LAST_STEP("PadKeysWindow.OnRemove");
    const int row = PickedRow();
    // The hint row is row 0 while `RowKeys` is empty, so it is turned away here too.
    if (row < 0 || row >= RowKeys.size())
        return;
    Maps.remove(RowKeys[row]);
    FillKeys(QString());
}

// Takes the loaded version out of `All` and opens the new version entry. This window writes `All`
// to the preferences in OnSave, not here.
void PadKeysDialog::OnDelete()
{
    LAST_STEP("PadKeysWindow.OnDelete");
    if (LoadedName.isEmpty())
        return;
    All.Delete(Pad(), LoadedName);
    FillVersions(QString());
}

void PadKeysDialog::OnSave()
{
    LAST_STEP("PadKeysWindow.OnSave");
    const QString pad = Pad();
    const QString name = Keys::CleanVersionName(NameBox->text());
    const QString other = All.StoredName(pad, name);
    // Asks only when there are keys to store and the name belongs to a version other than the
    // loaded one. With "Keyboard" loaded, typing "keyboard" asks nothing, while typing the name of
    // another stored version does.
    if (!Maps.isEmpty() && !other.isEmpty() && other.compare(LoadedName, Qt::CaseInsensitive) != 0
        && !KeyWidgets::Ask(this,
            QStringLiteral("A version called \"") + other + QStringLiteral("\" already exists for ") + pad
                + QStringLiteral(". Replace it?"),
            QStringLiteral("Replace")))
        return;
    const bool stored = All.Commit(pad, LoadedName, name, Maps);
    // Set before the write, so that a second "Save" after a failed one doesn't take the version
    // just committed for another and ask to replace it.
    if (stored)
        LoadedName = name;
    if (!Prefs::Write(QStringLiteral("pad_keys"), All.Text())) {
        KeyWidgets::Tell(
            this, Prefs::SaveFailure(QStringLiteral("The controller's keyboard keys could not be saved")));
        // The window stays open and `Result` unchanged, so the user can try again or cancel.
        return;
    }
    // When the commit stored no version, the answer is the plain controller without the separator.
    Result = stored ? pad + kSeparator + LoadedName : pad;
    accept();
}
