/*
 * Lets the user edit a set of named lists held as three parallel string lists: name, definition as
 * JSON text and description. Edit copies the input into members, builds the controls and runs the
 * dialog; the button handlers then change the three lists in step and call Refill, which rebuilds
 * the rows from them. Choosing a row leads to OnPicked, which shows that list's name, limit and
 * order, while a change of limit or order goes back into its definition and description through
 * OnLimitPicked. Handlers find their list through Chosen, so the row number must equal the index
 * in the lists. The caller should use the edited lists only when Edit returns true, since
 * cancelling does not undo the changes in the members.
 */
#include "windows/ListsWindow.h"

#include "app/App.h"
#include "app/ScreenFit.h"
#include "appearance/FitLabel.h"
#include "appearance/ThemeStyle.h"
#include "catalogue/ListDefinition.h"
#include "core/JsonRead.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

#include <optional>

namespace {

using Json = nlohmann::ordered_json;

// Descriptions join their parts with two blanks, a middle dot and two blanks.
const QString kSeparator = QStringLiteral("  \u00B7  ");
// WithLimit both looks for these words and writes them, so changing one means that parts in
// descriptions made with the old wording are no longer recognised and stay in place.
const QString kAllGames = QStringLiteral("All games");
const QString kReverse = QStringLiteral("reverse order");
const QString kOnly = QStringLiteral("only ");

constexpr int kRowHeight = 22;

// Gives nothing for JSON that is not an object, so callers can look up and set members without
// checking the type again.
std::optional<Json> ParseObject(const QString& text)
{
    Json parsed = JsonRead::Parse(text.toStdString());
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

// The two settings of a definition that this window changes; a limit of 0 stands for no limit.
struct OrderAndLimit {
    qint64 limit = 0;
    bool reversed = false;
};

// Read as the description of the definition read them.
OrderAndLimit OrderAndLimitOf(const Json& definition)
{
    const Json* limit = ListDefinition::Member(definition, "limit");
    const Json* reverse = ListDefinition::Member(definition, "reverse");
    return {limit ? ListDefinition::IntOf(*limit) : 0, reverse && ListDefinition::BoolOf(*reverse)};
}

// The description with its order and limit parts made anew. Only the trailing parts the old settings
// wrote are taken off: a filter part may itself begin with "only " or read "reverse order".
QString WithLimit(const QString& sum, OrderAndLimit was, OrderAndLimit now)
{
    // Traced with "Amiga  ·  only 20", was {20, false} and now {50, true}: the last part equals
    // "only 20" and goes, then the new parts follow, giving "Amiga  ·  reverse order  ·  only 50".
    // The limit is taken off before the order because it is written after it. The size checks keep
    // at least one part, so a description that is nothing but "only 20" stays whole.
    QStringList parts = sum.split(kSeparator);
    if (was.limit > 0 && parts.size() > 1
        && parts.last().compare(kOnly + QString::number(was.limit), Qt::CaseInsensitive) == 0)
        parts.removeLast();
    if (was.reversed && parts.size() > 1 && parts.last().compare(kReverse, Qt::CaseInsensitive) == 0)
        parts.removeLast();
    // With neither order nor limit left, a lone "all games" in whatever case gets the standard
    // spelling.
    if (now.limit == 0 && !now.reversed && parts.size() == 1
        && parts[0].compare(kAllGames, Qt::CaseInsensitive) == 0)
        return kAllGames;
    if (now.reversed)
        parts.append(kReverse);
    if (now.limit > 0)
        parts.append(kOnly + QString::number(now.limit));
    return parts.join(kSeparator);
}

// Position in the "Show:" popup, where entry 0 is "All of them" and the limits follow, hence the
// added 1: 50 stands at index 2 of Limits and gives 3. A limit that is not offered, such as 30,
// gives 0.
int LimitIndex(qint64 limit)
{
    for (int i = 0; i < int(std::size(ListsWindow::Limits)); ++i) {
        if (ListsWindow::Limits[i] == limit)
            return i + 1;
    }
    return 0;
}

} // namespace

ListsWindow::ListsWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    LAST_STEP("ListsWindow.ListsWindow");
    setWindowTitle(QStringLiteral("Customize the list menu"));
    setFixedSize(640, 522);
    setModal(true);
    ScreenFit::Keep(this);
}

bool ListsWindow::Edit(QWidget* parent, const QStringList& names, const QStringList& defs,
    const QStringList& sums, const QStringList& readyNames, const QStringList& readyDefs,
    const QStringList& readySums, const QString& curDef, const QString& curSum)
{
    LAST_STEP("ListsWindow.Edit");
    // value(i) gives an empty text past the end, so a shorter defs or sums still leaves the three
    // lists equally long, as the indexing elsewhere needs.
    for (qsizetype i = 0; i < names.size(); ++i)
        Append(names[i], defs.value(i), sums.value(i));
    for (qsizetype i = 0; i < readyNames.size(); ++i) {
        ReadyNames.append(readyNames[i]);
        ReadyDefs.append(readyDefs.value(i));
        ReadySums.append(readySums.value(i));
    }
    // The ready-made names and this description must be in place before Build, which puts them
    // into the popup and the label.
    CurDefText = curDef;
    CurSumText = curSum;
    Build();
    Theme::ApplyTo(this);
    // The timer can fire only once an event loop runs, so the rows are normally filled inside
    // exec, after the controls exist and are themed.
    QTimer::singleShot(1, this, &ListsWindow::FirstFill);
    // The flags are passed on because setParent without them would reset them and turn the dialog
    // into a plain child widget.
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    exec();
    return Saved;
}

QString ListsWindow::CleanName(const QString& text) const
{
    LAST_STEP("ListsWindow.CleanName");
    // "\r\n" comes first in the pattern so that a Windows line end becomes one blank, not two.
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    QString name = QString(text).replace(lineEnds, QStringLiteral(" ")).trimmed();
    // The number is the count of lists plus one, so with three lists an empty text becomes "My
    // list 4".
    if (name.isEmpty())
        name = QStringLiteral("My list ") + QString::number(Names.size() + 1);
    return name.left(NameLimit);
}

void ListsWindow::keyPressEvent(QKeyEvent* event)
{
    LAST_STEP("ListsWindow.keyPressEvent");
    // "Cancel" is no cancel button: only it and the close box leave without saving.
    if (event->key() == Qt::Key_Escape)
        return;
    // Other keys keep their normal meaning in a dialog; Enter, for one, clicks the default button,
    // which is Save.
    QDialog::keyPressEvent(event);
}

QLabel* ListsWindow::NewLabel(const QString& text, int left, int top, int width)
{
    LAST_STEP("ListsWindow.NewLabel");
    auto* label = new FitLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, width, 22);
    return label;
}

QPushButton* ListsWindow::NewButton(const QString& caption, int left, int top, int width)
{
    LAST_STEP("ListsWindow.NewButton");
    auto* button = new QPushButton(caption, this);
    // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would
    // then take Enter away from Save.
    button->setAutoDefault(false);
    button->setGeometry(left, top, width, 26);
    return button;
}

// Filling an empty combo box moves its index from -1 to 0 and signals that. Callers connect their
// handler after this returns, so the first fill does not reach it.
QComboBox* ListsWindow::NewPopup(const char* name, const QStringList& items, int left, int top, int width)
{
    LAST_STEP("ListsWindow.NewPopup");
    auto* popup = new QComboBox(this);
    popup->setObjectName(QLatin1StringView(name));
    popup->addItems(items);
    popup->setGeometry(left, top, width, 24);
    return popup;
}

void ListsWindow::Build()
{
    LAST_STEP("ListsWindow.Build");
    QLabel* title = NewLabel(
        QStringLiteral("Your lists in the menu above the games (All games and Favorites are always there):"),
        20, 6, 600);
    QFont titleFont = title->font();
    titleFont.setPointSize(12);
    title->setFont(titleFont);
    // Two lines: the sentence is wider than the window at this size.
    title->setWordWrap(true);
    // Taken from the enlarged font: a line spacing of 20 gives a height of 42, so the label ends
    // at 48, above the list at 52.
    title->setFixedHeight(2 * QFontMetrics(titleFont).lineSpacing() + 2);

    PList = new QTreeWidget(this);
    PList->setObjectName(QStringLiteral("PList"));
    PList->setColumnCount(2);
    PList->setHeaderLabels({QStringLiteral("Name in the menu"), QStringLiteral("What it shows")});
    PList->header()->setStretchLastSection(true);
    PList->setColumnWidth(0, 170);
    PList->setRootIsDecorated(false);
    PList->setUniformRowHeights(true);
    PList->setSelectionMode(QAbstractItemView::SingleSelection);
    PList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::HookList(PList);
    PList->setGeometry(20, 52, 470, 236);
    connect(PList, &QTreeWidget::itemSelectionChanged, this, &ListsWindow::OnPicked);

    UpB = NewButton(QStringLiteral("Move up"), 500, 52, 120);
    connect(UpB, &QPushButton::clicked, this, &ListsWindow::OnUp);
    DownB = NewButton(QStringLiteral("Move down"), 500, 84, 120);
    connect(DownB, &QPushButton::clicked, this, &ListsWindow::OnDown);
    RemoveB = NewButton(QStringLiteral("Remove"), 500, 128, 120);
    connect(RemoveB, &QPushButton::clicked, this, &ListsWindow::OnRemove);

    NewLabel(QStringLiteral("Name:"), 20, 300, 50);
    NameBox = new QLineEdit(this);
    NameBox->setObjectName(QStringLiteral("NameBox"));
    NameBox->setMaxLength(NameLimit);
    // textEdited reports only the user's edits, so the setText in ShowName does not lead to
    // OnNameEdited.
    connect(NameBox, &QLineEdit::textEdited, this, &ListsWindow::OnNameEdited);
    NameBox->setGeometry(74, 299, 250, 24);
    RenameB = NewButton(QStringLiteral("Rename"), 332, 298, 100);
    connect(RenameB, &QPushButton::clicked, this, &ListsWindow::OnRename);

    NewLabel(QStringLiteral("Show:"), 446, 300, 40);
    LimitPop = NewPopup("LimitPop",
        {QStringLiteral("All of them"), QStringLiteral("Only 10"), QStringLiteral("Only 20"),
            QStringLiteral("Only 50"), QStringLiteral("Only 100"), QStringLiteral("Only 200")},
        490, 298, 130);
    connect(LimitPop, &QComboBox::currentIndexChanged, this, &ListsWindow::OnLimitPicked);
    NewLabel(QStringLiteral("Order:"), 446, 336, 44);
    OrderPop = NewPopup("OrderPop", {QStringLiteral("Normal"), QStringLiteral("Reversed")}, 490, 334, 130);
    OrderPop->setToolTip(
        QStringLiteral("Reversed: the list the other way round (e.g. the least played first, or Z to A)"));
    // Both popups share one handler, which reads the two of them each time.
    connect(OrderPop, &QComboBox::currentIndexChanged, this, &ListsWindow::OnLimitPicked);

    NewLabel(QStringLiteral("Ready-made:"), 20, 336, 86);
    ReadyPop = NewPopup("ReadyPop", ReadyNames, 110, 334, 170);
    connect(NewButton(QStringLiteral("Add to the menu"), 286, 333, 146), &QPushButton::clicked, this,
        &ListsWindow::OnAddReady);

    QLabel* filtersNow = NewLabel(
        QStringLiteral(
            "The filters you have set now (tick them on the left of the game list, then come back here):"),
        20, 364, 600);
    QFont small = filtersNow->font();
    small.setPointSize(11);
    filtersNow->setFont(small);
    filtersNow->setWordWrap(true);
    filtersNow->setFixedHeight(2 * QFontMetrics(small).lineSpacing() + 2);
    CurLabel = new FitLabel(CurSumText, this);
    CurLabel->setObjectName(QStringLiteral("CurLabel"));
    // Plain text shows characters such as "<" in a description as they are instead of reading them
    // as markup.
    CurLabel->setTextFormat(Qt::PlainText);
    CurLabel->setWordWrap(true);
    CurLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont bold = CurLabel->font();
    bold.setBold(true);
    CurLabel->setFont(bold);
    CurLabel->setGeometry(20, 402, 600, 34);

    QPushButton* addCurrent = NewButton(QStringLiteral("Add them as a new list"), 20, 442, 210);
    addCurrent->setToolTip(QStringLiteral("Uses the name typed above (or makes one up)"));
    connect(addCurrent, &QPushButton::clicked, this, &ListsWindow::OnAddCurrent);
    UseB = NewButton(QStringLiteral("Use them for the chosen list"), 238, 442, 230);
    connect(UseB, &QPushButton::clicked, this, &ListsWindow::OnUseCurrent);
    connect(NewButton(QStringLiteral("Cancel"), 432, 480, 90), &QPushButton::clicked, this,
        &ListsWindow::OnCancel);
    QPushButton* save = NewButton(QStringLiteral("Save"), 530, 480, 90);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &ListsWindow::OnSave);
    setFixedSize(640, 522);
}

void ListsWindow::FirstFill()
{
    LAST_STEP("ListsWindow.FirstFill");
    Refill(0);
}

// Rebuilds the rows from the lists and chooses the given row; a row out of range, such as -1,
// leaves nothing chosen. Handlers must change the lists first and call this last.
void ListsWindow::Refill(int row)
{
    LAST_STEP("ListsWindow.Refill");
    PList->clear();
    const auto add = [this](const QString& name, const QString& sum) {
        auto* item = new QTreeWidgetItem(PList, {name, sum});
        item->setSizeHint(0, QSize(0, kRowHeight));
    };
    for (qsizetype i = 0; i < Names.size(); ++i)
        add(Names[i], Sums[i]);
    // This row only informs: Chosen answers -1 for it because no name stands behind it.
    if (Names.isEmpty())
        add(QStringLiteral("(none)"), QStringLiteral("Only All games and Favorites in the menu"));
    if (row >= 0 && row < Names.size())
        PList->setCurrentItem(PList->topLevelItem(row));
    PList->viewport()->repaint();
    // Needed even though choosing a row syncs the buttons too, since with no row chosen that may
    // not happen.
    SyncButtons();
}

// Index of the chosen list, or -1 when no row is selected or the selected one is the "(none)" row.
int ListsWindow::Chosen() const
{
    LAST_STEP("ListsWindow.Chosen");
    const QList<QTreeWidgetItem*> selected = PList->selectedItems();
    if (selected.isEmpty())
        return -1;
    const int row = PList->indexOfTopLevelItem(selected.first());
    return row >= 0 && row < Names.size() ? row : -1;
}

// With three lists, row 0 can only move down, row 1 both ways and row 2 only up. The controls that
// act on a chosen list are off when there is none.
void ListsWindow::SyncButtons()
{
    LAST_STEP("ListsWindow.SyncButtons");
    const int chosen = Chosen();
    const int last = int(Names.size()) - 1;
    UpB->setEnabled(chosen > 0);
    DownB->setEnabled(chosen >= 0 && chosen < last);
    for (QWidget* control : {static_cast<QWidget*>(RemoveB), static_cast<QWidget*>(RenameB),
             static_cast<QWidget*>(UseB), static_cast<QWidget*>(LimitPop), static_cast<QWidget*>(OrderPop)})
        control->setEnabled(chosen >= 0);
}

// The one place where lists change order; all three must be swapped or a name would end up with
// another list's definition.
void ListsWindow::Swap(int a, int b)
{
    LAST_STEP("ListsWindow.Swap");
    Names.swapItemsAt(a, b);
    Defs.swapItemsAt(a, b);
    Sums.swapItemsAt(a, b);
}

void ListsWindow::Append(const QString& name, const QString& def, const QString& sum)
{
    LAST_STEP("ListsWindow.Append");
    Names.append(name);
    Defs.append(def);
    Sums.append(sum);
}

// Shows the chosen list in the controls. With none chosen the name box keeps its text, so a typed
// name stays available for a new list.
void ListsWindow::OnPicked()
{
    LAST_STEP("ListsWindow.OnPicked");
    const int chosen = Chosen();
    if (chosen >= 0)
        ShowName(Names[chosen]);
    // Setting the popups signals OnLimitPicked. Without this flag, setting the limit would write
    // the order still showing from the previously chosen list into this one.
    Filling = true;
    qint64 limit = 0;
    bool reversed = false;
    if (chosen >= 0) {
        if (const std::optional<Json> definition = ParseObject(Defs[chosen])) {
            // The type is checked first because get throws on a mismatch, for instance a limit
            // stored as text; such a value shows as no limit.
            if (const auto found = definition->find("limit");
                found != definition->end() && found->is_number())
                limit = found->get<qint64>();
            if (const auto found = definition->find("reverse");
                found != definition->end() && found->is_boolean())
                reversed = found->get<bool>();
        }
    }
    LimitPop->setCurrentIndex(LimitIndex(limit));
    OrderPop->setCurrentIndex(reversed ? 1 : 0);
    Filling = false;
    SyncButtons();
}

// A name put in from a list is shown whole, however long: only typing is held to the limit.
void ListsWindow::ShowName(const QString& name)
{
    LAST_STEP("ListsWindow.ShowName");
    // The room must grow before the text goes in, since setText cuts at the current maximum: a
    // name of 55 characters needs 55, a short one keeps 40.
    NameBox->setMaxLength(std::max(NameLimit, int(name.size())));
    NameBox->setText(name);
}

// Deleting from a long name shrinks the room down to the limit; typing never adds beyond it.
void ListsWindow::OnNameEdited()
{
    LAST_STEP("ListsWindow.OnNameEdited");
    // A 55 character name cut down to 45 leaves room for 45, and from 40 downwards the room stays
    // at 40.
    NameBox->setMaxLength(std::max(NameLimit, int(NameBox->text().size())));
}

// Writes the state of both popups into the chosen list's definition and adapts its description. A
// definition that is not a JSON object is left as it is.
void ListsWindow::OnLimitPicked()
{
    LAST_STEP("ListsWindow.OnLimitPicked");
    const int chosen = Chosen();
    if (Filling || chosen < 0)
        return;
    std::optional<Json> definition = ParseObject(Defs[chosen]);
    if (!definition)
        return;
    // Read before the definition changes, because WithLimit needs the old values to recognise the
    // parts to take off.
    const OrderAndLimit was = OrderAndLimitOf(*definition);
    const int picked = LimitPop->currentIndex();
    // Reverses LimitIndex: entry 3 is Limits[2], which is 50, while entry 0 or no entry gives 0.
    const int limit = picked >= 1 && picked <= int(std::size(Limits)) ? Limits[picked - 1] : 0;
    if (limit > 0)
        (*definition)["limit"] = limit;
    else
        definition->erase("limit");
    const bool reversed = OrderPop->currentIndex() == 1;
    if (reversed)
        (*definition)["reverse"] = true;
    else
        definition->erase("reverse");
    // Writes compact JSON; bytes that are not valid UTF-8 are replaced, where the default handler
    // would throw. The ordered JSON type keeps the other members in their order.
    Defs[chosen] = QString::fromStdString(definition->dump(-1, ' ', false, Json::error_handler_t::replace));
    Sums[chosen] = WithLimit(Sums[chosen], was, {limit, reversed});
    // Changing just this cell keeps the selection, so the popup in use is not filled again.
    if (QTreeWidgetItem* item = PList->topLevelItem(chosen))
        item->setText(1, Sums[chosen]);
}

void ListsWindow::OnUp()
{
    LAST_STEP("ListsWindow.OnUp");
    const int chosen = Chosen();
    if (chosen <= 0)
        return;
    Swap(chosen, chosen - 1);
    // The selection follows the moved list, so repeated clicks carry it further up.
    Refill(chosen - 1);
}

void ListsWindow::OnDown()
{
    LAST_STEP("ListsWindow.OnDown");
    const int chosen = Chosen();
    if (chosen < 0 || chosen >= Names.size() - 1)
        return;
    Swap(chosen, chosen + 1);
    Refill(chosen + 1);
}

void ListsWindow::OnRemove()
{
    LAST_STEP("ListsWindow.OnRemove");
    const int chosen = Chosen();
    if (chosen < 0)
        return;
    Names.removeAt(chosen);
    Defs.removeAt(chosen);
    Sums.removeAt(chosen);
    // The list that moves up into the gap is chosen, or the new last one: removing row 2 of rows 0
    // to 2 chooses row 1. Removing the only list gives -1 and so no choice.
    Refill(std::min(chosen, int(Names.size()) - 1));
}

void ListsWindow::OnRename()
{
    LAST_STEP("ListsWindow.OnRename");
    const int chosen = Chosen();
    if (chosen < 0)
        return;
    // Refill then chooses the row anew, which puts the cleaned name into the box.
    Names[chosen] = CleanName(NameBox->text());
    Refill(chosen);
}

void ListsWindow::OnAddReady()
{
    LAST_STEP("ListsWindow.OnAddReady");
    const int ready = ReadyPop->currentIndex();
    // Also covers -1, the index of a popup without entries.
    if (ready < 0 || ready >= ReadyNames.size())
        return;
    Append(ReadyNames[ready], ReadyDefs[ready], ReadySums[ready]);
    Refill(int(Names.size()) - 1);
}

void ListsWindow::OnAddCurrent()
{
    LAST_STEP("ListsWindow.OnAddCurrent");
    const int chosen = Chosen();
    QString typed = NameBox->text();
    // Choosing a list puts its name into the box, so a text equal to that name counts as not
    // typed. Clearing it makes CleanName invent one instead of repeating the chosen list's name.
    if (chosen >= 0 && typed.compare(Names[chosen], Qt::CaseInsensitive) == 0)
        typed.clear();
    Append(CleanName(typed), CurDefText, CurSumText);
    Refill(int(Names.size()) - 1);
}

void ListsWindow::OnUseCurrent()
{
    LAST_STEP("ListsWindow.OnUseCurrent");
    const int chosen = Chosen();
    if (chosen < 0)
        return;
    // The name stays; Refill then shows the limit and order of the new definition in the popups.
    Defs[chosen] = CurDefText;
    Sums[chosen] = CurSumText;
    Refill(chosen);
}

void ListsWindow::OnCancel()
{
    LAST_STEP("ListsWindow.OnCancel");
    reject();
}

void ListsWindow::OnSave()
{
    LAST_STEP("ListsWindow.OnSave");
    // Edit returns this flag, not the dialog's result, so it must be set before accept ends exec.
    Saved = true;
    accept();
}
