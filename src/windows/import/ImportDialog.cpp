/*
 * Runs the import window: the user picks the older folder, a worker measures what is in it, and a
 * second run of the worker copies the ticked rows. AskFolder checks the folder, Scan fills the
 * list, and OnImport turns the ticks into a queue; both hand over to StartWork, which runs one
 * worker at a time. The worker reports through queued messages that OnWorkUI spreads over the
 * rows, the total and the final message. Work is the object shared with the worker and carries
 * stop requests, questions, answers and counts. RowItem and RowSize run parallel to the list's
 * rows and must be changed together with them.
 */
#include "windows/import/ImportDialog.h"

#include "app/App.h"
#include "app/ChoiceWindow.h"
#include "app/ScreenFit.h"
#include "appearance/FitLabel.h"
#include "appearance/ThemeStyle.h"
#include "fsuae/CustomSettings.h"
#include "fsuae/Folders.h"
#include "import/OldSettings.h"
#include "import/Report.h"
#include "import/Worker.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kFsuae = QStringLiteral("FS-UAE");

// Column numbers of the list, in the order of the header labels set in Build.
enum Column { Tick = 0, Title = 1, There = 2, HereCol = 3 };

QString Lines(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" line") : QStringLiteral(" lines"));
}

} // namespace

// Held in a variable, so another picker can be put in its place. An empty string means that no
// folder was chosen, which is how AskFolder reads it.
ImportDialog::FolderPicker ImportDialog::pickFolder = [](QWidget* parent, const QString& title) {
    return QFileDialog::getExistingDirectory(parent, title, QString(), QFileDialog::ShowDirsOnly);
};

ImportDialog::Times ImportDialog::times;

// The order is part of the meaning: the chosen index is cast to Import::Mode in StartWork and
// picks the explanation in OnModeChanged, so all three must change together.
const QStringList& ImportDialog::ModeNames()
{
    static const QStringList names{QStringLiteral("Overwrite only older ones (keep the newer file here)"),
        QStringLiteral("Overwrite all"), QStringLiteral("Do not overwrite existing files"),
        QStringLiteral("Ask me what to do")};
    return names;
}

ImportDialog::ImportDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
    , Tell(&App::TellUser)
{
    setWindowTitle(QStringLiteral("Import from an older Pelloquin"));
    setFixedSize(540, 748);
    setModal(true);
    Build();
    ScreenFit::Keep(this);
}

// The stop request has to come before the wait, which blocks until the worker's thread has
// returned. Without the wait a running thread object would be destroyed, which Qt treats as fatal.
ImportDialog::~ImportDialog()
{
    Work->Stop();
    if (Worker)
        Worker->wait();
}

bool ImportDialog::Run(QWidget* parent)
{
    // Changing the parent without passing the flags again would reset them and turn the dialog
    // into a plain child widget.
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    Theme::ApplyTo(this);
    // The timer fires inside exec's event loop, so the folder question comes up with this window
    // already open behind it.
    QTimer::singleShot(times.askFolder, this, &ImportDialog::AskFolder);
    exec();
    // The window may have been closed while a scan was still running; its result is no longer
    // wanted.
    Work->Stop();
    return RestartWanted;
}

QLabel* ImportDialog::NewLabel(const QString& text, const QRect& place)
{
    // The older folder's path may be longer than its place: cut, whole in the tooltip.
    auto* label = new FitLabel(text, this);
    // A folder name may hold characters that look like markup; as plain text they are shown as
    // they are.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

void ImportDialog::Build()
{
    LAST_STEP("ImportWindow.Build");
    NewLabel(QStringLiteral("Import your files and settings from an older Pelloquin into this one."),
        QRect(20, 14, 500, 22));
    SourceLabel
        = NewLabel(QStringLiteral("From: (choose the older Pelloquin's folder)"), QRect(20, 42, 360, 22));
    SourceLabel->setObjectName(QStringLiteral("SourceLabel"));
    QFont small = SourceLabel->font();
    small.setPointSize(11);
    SourceLabel->setFont(small);
    auto* choose = new QPushButton(QStringLiteral("Choose folder..."), this);
    choose->setGeometry(390, 40, 130, 26);
    // Keeps Enter for the Import button, which is made the default one below.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &ImportDialog::OnPickFolder);
    NewLabel(QStringLiteral("Items to import:"), QRect(20, 76, 300, 20));

    Items = new QTreeWidget(this);
    Items->setObjectName(QStringLiteral("Items"));
    Items->setColumnCount(4);
    Items->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Item"), QStringLiteral("Older Pelloquin"),
        QStringLiteral("This Pelloquin")});
    Items->header()->setStretchLastSection(false);
    Items->header()->setSectionResizeMode(Title, QHeaderView::Stretch);
    Items->header()->setSectionsClickable(true);
    Items->setColumnWidth(Tick, 28);
    Items->setColumnWidth(There, 110);
    Items->setColumnWidth(HereCol, 110);
    Items->setRootIsDecorated(false);
    Items->setUniformRowHeights(true);
    Items->setSortingEnabled(false);
    Items->setSelectionMode(QAbstractItemView::SingleSelection);
    Items->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Items->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::HookList(Items);
    Items->setGeometry(20, 98, 500, 424);
    // ApplyRow also changes the texts of the size columns, which raises this signal too; only a
    // change in the tick column alters the total.
    connect(Items, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == Tick)
            UpdateTotal();
    });
    connect(Items, &QTreeWidget::itemSelectionChanged, this, &ImportDialog::OnRowPicked);

    NewLabel(QStringLiteral("Files already here:"), QRect(20, 533, 130, 22));
    ModeMenu = new QComboBox(this);
    ModeMenu->setObjectName(QStringLiteral("ModeMenu"));
    ModeMenu->addItems(ModeNames());
    ModeMenu->setCurrentIndex(0);
    ModeMenu->setGeometry(150, 530, 370, 26);
    // Connected after the entries are in and the first is chosen: OnModeChanged writes to
    // DescLabel, which is only created further down, and the opening description should stay until
    // the user picks a mode.
    connect(ModeMenu, &QComboBox::currentIndexChanged, this, &ImportDialog::OnModeChanged);
    TotalLabel = NewLabel(QString(), QRect(20, 564, 500, 22));
    TotalLabel->setObjectName(QStringLiteral("TotalLabel"));
    auto* box = new QGroupBox(QStringLiteral("Description"), this);
    box->setGeometry(20, 592, 500, 100);
    // A child of the dialog, not of the group box, so its place is in dialog coordinates. It is
    // created after the box and therefore lies on top of it.
    DescLabel
        = NewLabel(QStringLiteral("Everything is ticked: untick what you don't want. Files already here are "
                                  "treated as \"Files already here\" says; nothing here is deleted. "
                                  "Pelloquin restarts after importing."),
            QRect(32, 614, 476, 70));
    DescLabel->setObjectName(QStringLiteral("DescLabel"));
    DescLabel->setWordWrap(true);
    DescLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    CancelB = new QPushButton(QStringLiteral("Cancel"), this);
    CancelB->setGeometry(420, 706, 100, 26);
    CancelB->setAutoDefault(false);
    connect(CancelB, &QPushButton::clicked, this, &ImportDialog::OnCancel);
    ImportB = new QPushButton(QStringLiteral("Import and restart"), this);
    ImportB->setGeometry(270, 706, 140, 26);
    ImportB->setDefault(true);
    // Stays off until a scan has ended with at least one row ticked; UpdateTotal decides that.
    ImportB->setEnabled(false);
    connect(ImportB, &QPushButton::clicked, this, &ImportDialog::OnImport);
}

void ImportDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape presses Cancel, which only stops a running copy.
    if (event->key() == Qt::Key_Escape) {
        OnCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ImportDialog::OnPickFolder()
{
    LAST_STEP("ImportWindow.OnPickFolder");
    AskFolder();
}

// Asks for the older folder and starts a scan only when it passes every check. SourceDir is set
// last, so a cancelled or refused choice leaves the earlier folder and its list as they were.
void ImportDialog::AskFolder()
{
    LAST_STEP("ImportWindow.AskFolder");
    const QString chosen
        = pickFolder(this, QStringLiteral("The older Pelloquin's folder (the one with FS-UAE inside)"));
    if (chosen.isEmpty()) {
        if (SourceDir.isEmpty())
            TotalLabel->setText(QStringLiteral("Choose the older Pelloquin's folder (Choose folder...)."));
        return;
    }
    // Cleaning removes a trailing slash, without which fileName below would be empty for such a
    // path.
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    const QFileInfo picked(folder);
    // Picking the FS-UAE folder itself is accepted as meaning the folder around it: "/old/FS-UAE"
    // becomes "/old". The second test keeps a path that is its own parent from being taken.
    if (picked.fileName().compare(kFsuae, Qt::CaseInsensitive) == 0 && picked.path() != folder)
        folder = picked.path();
    const QString home = Import::RealPath(FSUAE::Home());
    const QString real = Import::RealPath(folder);
    // Both this test and the next are skipped when this program's own folder gives no real path,
    // since an empty one proves nothing.
    if (!home.isEmpty() && real == home) {
        Tell(QStringLiteral("That is this Pelloquin's own folder: choose the older Pelloquin's folder."));
        return;
    }
    if (!home.isEmpty() && Import::Inside(home, real)) {
        Tell(QStringLiteral("That folder is inside this Pelloquin: choose the older Pelloquin's folder."));
        return;
    }
    const Import::Tree tree(folder, true);
    const Import::Item root = tree.Root();
    // Either of the two folders is enough; the choice is refused only when both are absent.
    if (!tree.Child(root, kFsuae).Exists() && !tree.Child(root, QStringLiteral("Game-Settings")).Exists()) {
        Tell(QStringLiteral(
            "That doesn't look like an Pelloquin folder (there is no FS-UAE folder in it). Choose "
            "the folder Pelloquin was in."));
        return;
    }
    SourceDir = folder;
    Scan();
}

// Starts over for the folder in SourceDir. The rows and their two parallel lists are emptied
// together, because a row number is used as an index into all of them. The sizes come later from
// the worker, so the list shows at once with placeholders.
void ImportDialog::Scan()
{
    LAST_STEP("ImportWindow.Scan");
    Work->Stop();
    Items->clear();
    RowItem.clear();
    RowSize.clear();
    SourceLabel->setText(QStringLiteral("From: ") + QDir::toNativeSeparators(SourceDir));
    HomeDir = Import::Here::Now();
    FillRows();
    if (RowItem.isEmpty()) {
        TotalLabel->setText(QStringLiteral("Nothing to import in that folder."));
        // With no rows UpdateTotal leaves the text just set alone and only switches the Import
        // button off.
        UpdateTotal();
        return;
    }
    // Selecting the first row also shows its description, through OnRowPicked.
    Items->setCurrentItem(Items->topLevelItem(0));
    // Set before UpdateTotal, so that the label says the sizes are being checked and Import stays
    // off until the "scanned" message.
    Scanning = true;
    UpdateTotal();
    StartWork(QStringLiteral("scan"));
}

// Adds one row for each item of the table that the older folder has. Absent items get no row, so
// row numbers and table indexes differ: if only items 0 and 2 exist, RowItem is {0, 2} and row 1
// stands for item 2.
void ImportDialog::FillRows()
{
    const Import::Tree older(SourceDir, true);
    const QList<Import::ItemKind>& table = Import::ItemTable();
    // Filling the list is no tick of the user's.
    const QSignalBlocker quiet(Items);
    for (int i = 0; i < table.size(); ++i) {
        QString there = QStringLiteral("checking...");
        QString here = there;
        // Custom settings are counted in lines, not looked up as files, and both counts are known
        // here without waiting for the worker.
        if (table[i].pattern == Import::kCustomPattern) {
            const QStringList lines = Import::OldCustomLines(older);
            if (lines.isEmpty())
                continue;
            there = Lines(lines.size());
            QString unread;
            FSUAE::CustomText(&unread);
            const QStringList ours = FSUAE::CustomLines();
            // A failed read is tested first, since it would otherwise pass for having no lines.
            here = !unread.isEmpty() ? QStringLiteral("cannot be read")
                : ours.isEmpty()     ? QStringLiteral("none")
                                     : Lines(ours.size());
        } else if (!older.Walk(table[i].pattern).Exists()) {
            continue;
        }
        auto* row = new QTreeWidgetItem(Items, {QString(), table[i].title, there, here});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Tick, Qt::Checked);
        RowItem.append(i);
        // Counts as nothing in the total until ApplyRow puts the measured size here.
        RowSize.append(0);
    }
}

// Starts a worker for "scan" or "copy". While an earlier one still runs, it is told to stop, the
// kind is kept in PendingWork and RestartWork tries again after a delay, so the window never
// blocks on the thread. A later request replaces a waiting one.
void ImportDialog::StartWork(const QString& kind)
{
    LAST_STEP("ImportWindow.StartWork");
    if (Worker && Worker->isRunning()) {
        Work->Stop();
        QTimer::singleShot(times.restartWork, this, &ImportDialog::RestartWork);
        PendingWork = kind;
        return;
    }
    WorkKind = kind;
    // The same Work object serves one run after another, so the stop request of an earlier run
    // must be cleared before the next begins.
    Work->stop = false;
    Import::Plan plan{
        kind, SourceDir, HomeDir, RowItem, CopyQueue, Import::Mode(ExistMode), times.maxEntries};
    // This destroys the previous worker, which is allowed only because the check above found it no
    // longer running.
    Worker = std::make_unique<Import::Worker>(std::move(plan), Work);
    // Messages are sent from the worker's thread; the queued connection runs OnWorkUI in the
    // window's thread, the only one that may touch widgets.
    connect(Worker.get(), &Import::Worker::posted, this, &ImportDialog::OnWorkUI, Qt::QueuedConnection);
    Worker->start();
}

void ImportDialog::RestartWork()
{
    LAST_STEP("ImportWindow.RestartWork");
    // Two requests in a row leave two timers: the first to fire takes the kind, and the second
    // finds nothing and returns.
    if (PendingWork.isEmpty())
        return;
    // The kind is emptied before the call, because StartWork stores it again if the worker still
    // hasn't ended.
    StartWork(std::exchange(PendingWork, QString()));
}

// Sorts the worker's messages by the keys they hold: "ask" wants an answer, "row" updates one row,
// "scanned" ends the measuring and "copied" ends the copy, whether complete or stopped.
void ImportDialog::OnWorkUI(const QVariantMap& message)
{
    LAST_STEP("ImportWindow.OnWorkUI");
    // What arrives once the window has closed finds nothing to update.
    if (!isVisible())
        return;
    if (message.contains(QStringLiteral("ask"))) {
        AskNow();
        return;
    }
    if (message.contains(QStringLiteral("row"))) {
        const qint64 row = message.value(QStringLiteral("row")).toLongLong();
        // The row number comes from another thread's message, so it is checked against the list as
        // it stands now.
        if (row >= 0 && row < Items->topLevelItemCount())
            ApplyRow(int(row), message);
        return;
    }
    if (message.contains(QStringLiteral("scanned"))) {
        Scanning = false;
        UpdateTotal();
    }
    if (!message.contains(QStringLiteral("copied")))
        return;
    Copying = false;
    Items->setEnabled(true);
    if (!message.value(QStringLiteral("stopped")).toBool()) {
        Finish(message.value(QStringLiteral("failed")).toLongLong(),
            message.value(QStringLiteral("refused")).toLongLong());
        return;
    }
    // Comes before the text below, because UpdateTotal writes to the same label and would replace
    // it. It also makes Import available again for the rows still ticked.
    UpdateTotal();
    TotalLabel->setText(QStringLiteral("Stopped. What was copied stays; nothing else changed."));
}

// Takes two sorts of row message: "there" and "here" bring the measured sizes, "state" the
// progress of the copy. During a copy the state takes the place of this side's size in the last
// column.
void ImportDialog::ApplyRow(int row, const QVariantMap& message)
{
    QTreeWidgetItem* item = Items->topLevelItem(row);
    if (message.contains(QStringLiteral("there"))) {
        const qint64 there = message.value(QStringLiteral("there")).toLongLong();
        const qint64 here = message.value(QStringLiteral("here")).toLongLong();
        // A negative size is counted as 0, so it can't lower the total.
        RowSize[row] = qMax<qint64>(0, there);
        item->setText(There, Import::SizeText(there));
        item->setText(HereCol, here < 0 ? QStringLiteral("not here") : Import::SizeText(here));
        UpdateTotal();
    }
    if (!message.contains(QStringLiteral("state")))
        return;
    const QString state = message.value(QStringLiteral("state")).toString();
    item->setText(HereCol, state);
    if (message.contains(QStringLiteral("step")))
        TotalLabel->setText(QStringLiteral("Importing ") + message.value(QStringLiteral("step")).toString()
            + QStringLiteral(" of ") + QString::number(CopyQueue.size()) + QStringLiteral(": ")
            + item->text(Title) + QStringLiteral("..."));
    // An item that ended without a failure is done; one that failed stays ticked for a further copy.
    if (state.compare(QLatin1String("imported"), Qt::CaseInsensitive) == 0
        || state.compare(QLatin1String("nothing copied"), Qt::CaseInsensitive) == 0)
        item->setCheckState(Tick, Qt::Unchecked);
}

bool ImportDialog::Ticked(int row) const
{
    return Items->topLevelItem(row)->checkState(Tick) == Qt::Checked;
}

// Adds up the ticked rows and decides whether Import can be pressed. With sizes 100, 250 and 400
// and the middle row unticked, the sum is 500 and the label says 2 of 3 items.
void ImportDialog::UpdateTotal()
{
    LAST_STEP("ImportWindow.UpdateTotal");
    qint64 sum = 0;
    int ticked = 0;
    const int rows = Items->topLevelItemCount();
    for (int row = 0; row < rows; ++row) {
        if (Ticked(row)) {
            sum += RowSize.value(row);
            ++ticked;
        }
    }
    // During a copy the label belongs to the progress text, and with an empty list to the message
    // of whoever emptied it.
    if (rows > 0 && !Copying)
        TotalLabel->setText((Scanning ? QStringLiteral("Checking the sizes...  ") : QString())
            + QStringLiteral("Total to copy: ") + Import::SizeText(sum) + QStringLiteral("  (")
            + QString::number(ticked) + QStringLiteral(" of ") + QString::number(rows)
            + QStringLiteral(" items)"));
    ImportB->setEnabled(ticked > 0 && !Copying && !Scanning);
}

void ImportDialog::OnRowPicked()
{
    LAST_STEP("ImportWindow.OnRowPicked");
    // Gives -1 when no row is current, as after the list was cleared; the description then stays.
    const int row = Items->indexOfTopLevelItem(Items->currentItem());
    if (row >= 0 && row < RowItem.size())
        DescLabel->setText(Import::ItemTable().at(RowItem[row]).tip);
}

void ImportDialog::OnModeChanged()
{
    LAST_STEP("ImportWindow.OnModeChanged");
    static const QString explanations[] = {
        QStringLiteral(
            "Overwrite only older ones: a file here is replaced only when the older Pelloquin's copy is "
            "newer; files you changed since are kept. Custom settings already here are kept."),
        QStringLiteral(
            "Overwrite all: every file of the same name here is replaced by the older Pelloquin's, also "
            "when yours is newer. Custom settings: a setting with the same name takes the older value."),
        QStringLiteral(
            "Do not overwrite existing files: only what isn't here yet is copied; every file and custom "
            "setting already here stays as it is."),
        QStringLiteral(
            "Ask me what to do: for each file (or custom setting) already here you choose Skip, Overwrite "
            "or Cancel - or Skip all / Overwrite all for the rest."),
    };
    const int index = ModeMenu->currentIndex();
    // An index outside the list, such as -1 for no choice, shows the first explanation.
    DescLabel->setText(explanations[index >= 1 && index <= 3 ? index : 0]);
}

// During a copy this only asks the worker to stop; the window stays open until the "copied"
// message arrives and OnWorkUI reports the stop. At other times it closes the window.
void ImportDialog::OnCancel()
{
    LAST_STEP("ImportWindow.OnCancel");
    Work->Stop();
    if (Copying) {
        TotalLabel->setText(QStringLiteral("Stopping..."));
        return;
    }
    reject();
}

// Lists the folder and size of each queued item for Import::SpaceShortfall; OnImport takes an
// empty answer as enough room. It reads CopyQueue, which must be filled first. Custom settings are
// left out, having no measured size.
QString ImportDialog::SpaceShortfall() const
{
    QList<Import::Destination> destinations;
    for (const int row : CopyQueue) {
        const QString pattern = Import::ItemTable().at(RowItem[row]).pattern;
        if (pattern == Import::kCustomPattern)
            continue;
        QString rest;
        const QString base = HomeDir.Base(pattern, rest);
        // The last part of the path is cut off to get the folder: a rest of "a/b/c" gives "a/b",
        // and one without a slash gives nothing, which leaves the base folder itself.
        if (!base.isEmpty())
            destinations.append(
                {QDir(base).filePath(rest.section(QLatin1Char('/'), 0, -2)), RowSize.value(row)});
    }
    return Import::SpaceShortfall(destinations, FreeSpace);
}

// Turns the ticks into CopyQueue, a list of row numbers in list order, and starts the copy.
// Nothing ticked or too little room ends it before any state or button changes, so the user can
// untick something and try again.
void ImportDialog::OnImport()
{
    LAST_STEP("ImportWindow.OnImport");
    CopyQueue.clear();
    for (int row = 0; row < Items->topLevelItemCount(); ++row) {
        if (Ticked(row))
            CopyQueue.append(row);
    }
    if (CopyQueue.isEmpty())
        return;
    const QString shortfall = SpaceShortfall();
    if (!shortfall.isEmpty()) {
        Tell(shortfall);
        return;
    }
    // A menu without a choice gives -1, which becomes the first mode, the one that keeps newer
    // files.
    ExistMode = qMax(0, ModeMenu->currentIndex());
    Work->StartCopy();
    Copying = true;
    ImportB->setEnabled(false);
    // The ticks must not change under a running copy; ApplyRow can still change rows of a disabled
    // list.
    Items->setEnabled(false);
    ModeMenu->setEnabled(false);
    StartWork(QStringLiteral("copy"));
}

// Puts the worker's question to the user and passes the answer back. The second argument of Answer
// is filled only for the two "all" choices, which settle the rest as well; for a single file it
// stays empty.
void ImportDialog::AskNow()
{
    LAST_STEP("ImportWindow.AskNow");
    QString title;
    QString text;
    Work->Question(title, text);
    ChoiceWindow question;
    const int chosen = question.Ask(this, QStringLiteral("Already here"), title, text,
        {QStringLiteral("Skip"), QStringLiteral("Overwrite"), QStringLiteral("Skip all"),
            QStringLiteral("Overwrite all"), QStringLiteral("Cancel")},
        0);
    switch (chosen) {
    case 0:
        Work->Answer(QStringLiteral("skip"), {});
        break;
    case 1:
        Work->Answer(QStringLiteral("overwrite"), {});
        break;
    case 2:
        Work->Answer(QStringLiteral("skip"), QStringLiteral("skip"));
        break;
    case 3:
        Work->Answer(QStringLiteral("overwrite"), QStringLiteral("overwrite"));
        break;
    default:
        // The stop is requested before the answer goes out, so it already stands when the worker
        // receives its "cancel".
        Work->Stop();
        Work->Answer(QStringLiteral("cancel"), {});
        TotalLabel->setText(QStringLiteral("Stopping..."));
        break;
    }
}

// Tells the result and closes the window with a restart wanted, also when some items failed. With
// 1 copied and 2 kept the message starts "1 file or setting imported, 2 kept as they were here".
void ImportDialog::Finish(qint64 failed, qint64 refused)
{
    const qint64 copied = Work->copied;
    const qint64 kept = Work->kept;
    QString message = QString::number(copied)
        + (copied == 1 ? QStringLiteral(" file or setting") : QStringLiteral(" files and settings"))
        + QStringLiteral(" imported");
    if (kept > 0)
        message += QStringLiteral(", ") + QString::number(kept)
            + QStringLiteral(" kept as they were here (newer, or already set)");
    message += QLatin1Char('.');
    // The label gets the counts only; failures, left out entries and the restart are added
    // afterwards for the message box.
    TotalLabel->setText(QStringLiteral("Finished: ") + message);
    if (failed > 0)
        message += QLatin1Char('\n') + QString::number(failed)
            + QStringLiteral(" item(s) could not be copied completely (in use, or no room?).");
    if (refused > 0)
        message += QLatin1Char('\n') + QString::number(refused)
            + QStringLiteral(
                " entries were left out on purpose (links out of the folder, loops, special files, names "
                "that are not valid UTF-8 or hold a backslash, too deep or too many): see ")
            + QDir::toNativeSeparators(Import::Report::File()) + QLatin1Char('.');
    message += failed > 0 ? QStringLiteral("\n\nPelloquin restarts now.")
                          : QStringLiteral("\n\nPelloquin restarts now to use everything.");
    Tell(message);
    // Set before accept, since Run returns it as soon as exec ends.
    RestartWanted = true;
    accept();
}
