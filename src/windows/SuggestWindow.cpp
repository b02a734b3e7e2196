/*
 * Lays out a fixed-size dialog, takes the user through one game's fields and posts the changes in
 * a single request. Edit stores its arguments, calls Build and queues FirstFill for when exec is
 * running. Picking a field loads its values through Edits into the tick list or the entry box;
 * ticking or typing hands the new state back to Edits, which decides whether it counts as a
 * change. Busy separates the two directions: while it is set, the input handlers ignore signals
 * caused by the window's own filling. After a failed request the window stays open with the edits
 * kept.
 */
#include "windows/SuggestWindow.h"

#include "app/App.h"
#include "app/ScreenFit.h"
#include "appearance/FitLabel.h"
#include "appearance/LabelFit.h"
#include "appearance/ThemeStyle.h"
#include "catalogue/Catalog.h"
#include "core/Net.h"
#include "core/WebBase.h"
#include "windows/SuggestWindowRequest.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

int SuggestWindow::sendTimeoutSeconds = 20;

namespace {

const char* const kEntryStyle = "QLineEdit { background: #ffffff; color: #141414; }";
// Applies to the keys and the note separately, so FullNote can reach 190 + 190 characters plus 15
// for "Keyboard keys: " and 3 for " | ", 398 in total.
constexpr int kFreeTextLimit = 190;

// A size of 0 or less keeps the control's current size, which Build uses for its bold headings.
// Starting from the control's own font keeps the family.
void SetSuggestFont(QWidget* control, int points, bool bold)
{
    QFont font = control->font();
    if (points > 0)
        font.setPointSize(points);
    font.setBold(bold);
    control->setFont(font);
}

// The types accepted here have to match the branches in OnFieldPicked, where whatever is not
// option, bool or text is shown as a number.
bool Offered(const CatAttribute& attribute)
{
    if (attribute.HasNoWidget())
        return false;
    for (const char* type : {"option", "bool", "int", "text"}) {
        if (attribute.IsOfType(QLatin1StringView(type)))
            return true;
    }
    return false;
}

} // namespace

SuggestWindow::SuggestWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    LAST_STEP("SuggestWindow.SuggestWindow");
    setWindowTitle(QStringLiteral("Suggest changes"));
    setFixedSize(600, 526);
    setModal(true);
    ScreenFit::Keep(this);
}

// One call per window: Build makes new widgets, FillFields appends to FieldAttrs without clearing
// it, and Edits and Sent keep their earlier contents. The catalogue is held by address and
// FieldAttrs points to its attributes, so it has to outlive the call.
bool SuggestWindow::Edit(
    QWidget* parent, const Catalog& catalogue, const CatGamePtr& game, const QString& ticket)
{
    LAST_STEP("SuggestWindow.Edit");
    Cat = &catalogue;
    Game = game;
    Ticket = ticket;
    Build();
    // exec below blocks, so the first fill is queued here and runs once the dialog's event loop
    // has started.
    QTimer::singleShot(1, this, &SuggestWindow::FirstFill);
    Theme::ApplyTo(this);
    // setParent without flags would clear the window flags and make the dialog a child widget
    // inside the parent, so the current flags are passed on.
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    exec();
    return Sent;
}

QLabel* SuggestWindow::NewLabel(const QString& text, int left, int top, int width, int height)
{
    auto* label = new FitLabel(text, this);
    // Some of these texts come from the catalogue; as plain text, a "<" in them is shown instead
    // of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, width, height);
    return label;
}

QPushButton* SuggestWindow::NewButton(const QString& caption, int left, int top, int width)
{
    auto* button = new QPushButton(caption, this);
    button->setGeometry(left, top, width, 26);
    return button;
}

QLineEdit* SuggestWindow::NewBox(int left, int top, int width)
{
    auto* box = new QLineEdit(this);
    box->setGeometry(left, top, width, 24);
    box->setStyleSheet(QString::fromLatin1(kEntryStyle));
    return box;
}

void SuggestWindow::Build()
{
    LAST_STEP("SuggestWindow.Build");
    SetSuggestFont(NewLabel(QStringLiteral("Suggest changes: ") + Game->Name, 20, 12, 560), 0, true);
    QLabel* intro = NewLabel(
        QStringLiteral(
            "Pick a field, then tick or type what is right for this game - also for fields that are "
            "still empty. Change as many fields as you like, then press Send: the Pelloquin team looks "
            "at it before it is changed."),
        20, 36, 560, 36);
    intro->setWordWrap(true);
    // Its two lines' room holds the whole text only a little smaller than the size asked for.
    LabelFit::SetLargest(intro, 11);
    NewLabel(QStringLiteral("Field:"), 20, 80, 50);
    FieldPop = new QComboBox(this);
    FieldPop->setGeometry(74, 78, 506, 24);
    // Filled before the signal is connected: the first addItem moves the current index from -1 to
    // 0 and would otherwise run OnFieldPicked while DescLabel and ValueList are still null.
    FillFields();
    connect(FieldPop, &QComboBox::currentIndexChanged, this, &SuggestWindow::OnFieldPicked);
    DescLabel = NewLabel(QString(), 20, 106, 560);
    SetSuggestFont(DescLabel, 11, false);

    ValueList = new QTreeWidget(this);
    ValueList->setGeometry(20, 130, 560, 230);
    ValueList->setColumnCount(1);
    ValueList->setHeaderLabels({QStringLiteral("Tick what is right for this game")});
    ValueList->setRootIsDecorated(false);
    ValueList->setUniformRowHeights(true);
    ValueList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(ValueList, &QTreeWidget::itemChanged, this, &SuggestWindow::OnValueTicked);

    // The entry box takes the same place as the list; ShowNumber makes one of the two visible.
    NumberLabel = NewLabel(QStringLiteral("Number:"), 20, 133, 60, 20);
    NumberBox = NewBox(84, 130, 120);
    connect(NumberBox, &QLineEdit::textChanged, this, &SuggestWindow::OnNumberChanged);

    SetSuggestFont(
        NewLabel(QStringLiteral("Keyboard keys this game uses (they can be put on controller buttons):"), 20,
            368, 560),
        0, true);
    KeysBox = NewBox(20, 392, 560);
    KeysBox->setMaxLength(kFreeTextLimit);
    KeysBox->setPlaceholderText(
        QStringLiteral("e.g.  Space = smart bomb,  P = pause,  F1 = 1 player start,  M = map"));
    connect(KeysBox, &QLineEdit::textChanged, this, &SuggestWindow::UpdateCount);
    NewLabel(
        QStringLiteral("Anything else, or a choice that is missing from a list (optional):"), 20, 424, 560);
    NoteBox = NewBox(20, 448, 560);
    NoteBox->setMaxLength(kFreeTextLimit);
    connect(NoteBox, &QLineEdit::textChanged, this, &SuggestWindow::UpdateCount);
    // Two lines beside the buttons, down to the window's foot: the longer hints need both.
    CountLabel = NewLabel(QString(), 20, 488, 352, 36);
    CountLabel->setWordWrap(true);
    CountLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetSuggestFont(CountLabel, 11, false);

    QPushButton* cancel = NewButton(QStringLiteral("Cancel"), 380, 484, 96);
    // Push buttons in a dialog are auto-default, so without this a focused Cancel would take the
    // Enter key from Send.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    SendButton = NewButton(QStringLiteral("Send"), 484, 484, 96);
    SendButton->setDefault(true);
    connect(SendButton, &QPushButton::clicked, this, &SuggestWindow::OnSend);

    ShowNumber(false);
    Busy = true;
    // Row 0 is normally current since the first addItem, so this changes nothing then; the field's
    // values are loaded later, by FirstFill.
    if (FieldPop->count() > 0)
        FieldPop->setCurrentIndex(0);
    Busy = false;
    UpdateCount();
}

// Lists the attributes group by group in the order of GroupIDs, then those with GroupID -1; an
// attribute whose group is neither is left out. A group's label goes in front: group "Play" and
// attribute "Players" give "Play:  Players".
void SuggestWindow::FillFields()
{
    QList<qint64> groups = Cat->GroupIDs;
    groups.append(-1);
    for (qint64 group : std::as_const(groups)) {
        for (const CatAttributePtr& attribute : Cat->AttrList) {
            if (attribute->GroupID != group || !Offered(*attribute))
                continue;
            const auto label = Cat->GroupLabel.constFind(group);
            FieldPop->addItem(label != Cat->GroupLabel.cend()
                    ? *label + QStringLiteral(":  ") + attribute->Label
                    : attribute->Label);
            // Added in the same pass as the combo row, so a row number is also the index into
            // FieldAttrs, as CurrentAttr expects.
            FieldAttrs.append(attribute.data());
        }
    }
}

// The count needs the rows that OnFieldPicked has just added. It replaces the text set at the end
// of Build and stays until the next edit brings the counter back.
void SuggestWindow::FirstFill()
{
    LAST_STEP("SuggestWindow.FirstFill");
    OnFieldPicked();
    const CatAttribute* attribute = CurrentAttr();
    if (attribute && attribute->IsOfType(QLatin1StringView("option")))
        CountLabel->setText(QString::number(ValueList->topLevelItemCount()) + QStringLiteral(" choices for ")
            + attribute->Label + QLatin1Char('.'));
}

void SuggestWindow::ShowNumber(bool show)
{
    ValueList->setVisible(!show);
    NumberLabel->setVisible(show);
    NumberBox->setVisible(show);
}

const CatAttribute* SuggestWindow::CurrentAttr() const
{
    // The box is null before Build and its index is -1 when it has no rows; both give nullptr, on
    // which the handlers return.
    const int row = FieldPop ? FieldPop->currentIndex() : -1;
    return row >= 0 && row < FieldAttrs.size() ? FieldAttrs.at(row) : nullptr;
}

// Describes the field by the game's stored values, without the user's edits, because Edits
// measures changes against them. When the game has no values for the attribute, now and nowText
// stay empty.
SuggestEdits::Field SuggestWindow::FieldOf(const CatAttribute& attribute) const
{
    SuggestEdits::Field field;
    field.id = attribute.ID;
    field.type = attribute.ValueType.toLower();
    if (field.type == QLatin1String("bool")) {
        // A yes/no field has one row, with tag 1. A game holding the integer 1 gets it ticked; one
        // holding 0 matches no row and shows it unticked.
        field.rows = {1};
    } else {
        for (const CatOptionPtr& option : attribute.Options)
            field.rows.append(option->ID);
    }
    if (const CatValues* values = Game->ValuesFor(attribute.ID)) {
        field.now = field.type == QLatin1String("option") ? values->Opts.toList() : values->Ints.toList();
        field.nowText = values->Texts.join(QStringLiteral(", ")).trimmed();
    }
    return field;
}

// Shows the user's change where there is one, else the game's own values, so going to another
// field and back loses nothing.
void SuggestWindow::OnFieldPicked()
{
    LAST_STEP("SuggestWindow.OnFieldPicked");
    const CatAttribute* attribute = CurrentAttr();
    if (!attribute)
        return;
    const SuggestEdits::Field field = FieldOf(*attribute);
    // Setting check marks and text below emits the same signals as the user's input. With Busy set
    // the handlers drop them, so showing a field is not recorded as editing it.
    Busy = true;
    DescLabel->setText(attribute->Description);
    const QList<qint64> wanted = Edits.Wanted(field);
    ValueList->clear();
    const auto addRow = [this, &wanted](const QString& text, qint64 tag) {
        auto* item = new QTreeWidgetItem(ValueList, {text});
        // OnValueTicked reads this tag back to identify the row; the row's text plays no part in
        // the change.
        item->setData(0, Qt::UserRole, tag);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, wanted.contains(tag) ? Qt::Checked : Qt::Unchecked);
    };
    if (field.type == QLatin1String("option")) {
        ShowNumber(false);
        for (const CatOptionPtr& option : attribute->Options)
            addRow(option->Label, option->ID);
    } else if (field.type == QLatin1String("bool")) {
        ShowNumber(false);
        addRow(QStringLiteral("Yes: ") + attribute->Label, 1);
    } else if (field.type == QLatin1String("text")) {
        ShowNumber(true);
        NumberLabel->setText(QStringLiteral("Text:"));
        // From 84, a width of 496 ends at 580, level with the list's right edge (20 + 560).
        // Numbers go back to 120 below, as the same box serves both.
        NumberBox->resize(496, NumberBox->height());
        NumberBox->setText(Edits.WantedText(field));
    } else {
        ShowNumber(true);
        NumberLabel->setText(QStringLiteral("Number:"));
        NumberBox->resize(120, NumberBox->height());
        // The box holds one number, so of several stored values the first is shown.
        NumberBox->setText(wanted.isEmpty() ? QString() : QString::number(wanted.first()));
    }
    Busy = false;
}

void SuggestWindow::OnValueTicked(QTreeWidgetItem*)
{
    LAST_STEP("SuggestWindow.OnValueTicked");
    const CatAttribute* attribute = CurrentAttr();
    if (Busy || !attribute)
        return;
    // The whole list is read again, not just the changed row, because Edits.Ticked expects the
    // full set of ticked tags.
    QList<qint64> ticked;
    for (int row = 0; row < ValueList->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = ValueList->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            ticked.append(item->data(0, Qt::UserRole).toLongLong());
    }
    Edits.Ticked(FieldOf(*attribute), ticked);
    UpdateCount();
}

// Runs as the text changes, so half-typed input such as "-" reaches Edits too and counts as no
// number until digits follow.
void SuggestWindow::OnNumberChanged()
{
    LAST_STEP("SuggestWindow.OnNumberChanged");
    const CatAttribute* attribute = CurrentAttr();
    if (Busy || !attribute)
        return;
    Edits.Typed(FieldOf(*attribute), NumberBox->text());
    UpdateCount();
}

QString SuggestWindow::FullNote() const
{
    return SuggestText::FullNote(KeysBox->text(), NoteBox->text());
}

void SuggestWindow::UpdateCount()
{
    CountLabel->setText(SuggestText::Counter(Edits.Count(), FullNote()));
    SendButton->setEnabled(true);
}

void SuggestWindow::OnSend()
{
    LAST_STEP("SuggestWindow.OnSend");
    // Send stays enabled with nothing to send, so that is checked here. Keys and a note made of
    // spaces count as empty, because FullNote trims them.
    if (Edits.Count() == 0 && FullNote().isEmpty()) {
        CountLabel->setText(
            QStringLiteral("Nothing changed yet: tick what is right, or write the keys or a note."));
        return;
    }
    // The first three members are all strings, so their order has to follow
    // SuggestRequest::Content; a swap would still compile.
    const SuggestRequest::Content content{
        Game->Folder + Game->FileName, Game->Name, FullNote(), Edits.Changes(), Edits.TextChanges()};
    // Starting from 0, the status cannot be taken for success unless the call sets it to 200.
    int status = 0;
    const QByteArray reply = Net::SendSync("POST", Net::ServiceUrl(QStringLiteral("/api/suggest.php")),
        SuggestRequest::Body(content), "application/x-www-form-urlencoded",
        QByteArrayLiteral("Pelloquin-Ticket ") + Ticket.toUtf8(), sendTimeoutSeconds, status);
    if (status == 200) {
        // Set before accept ends exec, because Edit returns Sent right afterwards.
        Sent = true;
        App::TellUser(QStringLiteral("Thank you! Your suggestion was sent to the Pelloquin team."));
        accept();
        return;
    }
    // The host name is needed for the message when the reply holds no error text of its own.
    const QString domain = QUrl(Net::ServiceBase()).host();
    App::TellUser(
        QStringLiteral("The suggestion was not sent: ") + SuggestRequest::Failure(status, reply, domain));
}
