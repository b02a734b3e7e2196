/*
 * Lets the user recolour the program's parts over a base look and see each change at once. The
 * state is the base id and `over`, a map from lower-case role name to hex text; an edit changes
 * one of them and calls ApplyNow, which loads the theme from both, calls the preview and redraws
 * the window. The chosen list row links the role list, label, hex box and palette ring. Edit runs
 * the dialog and afterwards loads the theme from the stored settings, so a cancel drops the
 * preview. Settings are written in Save alone.
 */
#include "windows/CustomColoursWindow.h"

#include "app/App.h"
#include "app/ScreenFit.h"
#include "appearance/FitLabel.h"
#include "appearance/FontFit.h"
#include "appearance/LabelFit.h"
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"
#include "core/Prefs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

namespace {

constexpr double kSmallestTitle = 7;

// Paired by position with Theme::Roles(): row, role name and text share one index, so a role added
// or moved there must be added or moved here too.
const QStringList& ColourRoleTexts()
{
    static const QStringList texts{QStringLiteral("Window background"),
        QStringLiteral("Lists and text boxes"), QStringLiteral("Filter headings, Friends lists"),
        QStringLiteral("Thumbnail cards"), QStringLiteral("Text"), QStringLiteral("Quiet text"),
        QStringLiteral("Headings"), QStringLiteral("Chosen tab, highlights"), QStringLiteral("Text on those"),
        QStringLiteral("Selected row"), QStringLiteral("Text of the selected row"),
        QStringLiteral("Picture and notes areas"), QStringLiteral("Their text"), QStringLiteral("Links"),
        QStringLiteral("Warnings"), QStringLiteral("3D edges: the light side"),
        QStringLiteral("3D edges: the dark side")};
    return texts;
}

// Paints the swatch of a role in the first column of the role list.
class RoleSwatchDelegate : public QStyledItemDelegate {
public:
    RoleSwatchDelegate(const QStringList& roles, QObject* parent)
        : QStyledItemDelegate(parent)
        , roles(roles)
    {
    }
    void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Row numbers serve as role indexes, which holds because the list is flat and in role
        // order.
        if (index.column() != 0 || index.row() < 0 || index.row() >= roles.size()) {
            QStyledItemDelegate::paint(g, option, index);
            return;
        }
        // The base painter is skipped for this column, so the highlight has to be filled in here
        // or it would be missing around the swatch.
        if (option.state & QStyle::State_Selected)
            g->fillRect(option.rect, option.palette.highlight());
        const QRect swatch = option.rect.adjusted(5, 3, -5, -3);
        g->fillRect(swatch, Theme::RoleColor(roles[index.row()]));
        g->setPen(Qt::black);
        g->drawRect(swatch.adjusted(0, 0, -1, -1));
    }

private:
    QStringList roles;
};

// A canvas whose painting and mouse go to the window.
class ColourCanvas : public QWidget {
public:
    std::function<void(QPainter&)> paint;
    std::function<void(int, int)> press;
    std::function<void(int, int)> move;
    explicit ColourCanvas(QWidget* parent)
        : QWidget(parent)
    {
        // Without tracking Qt sends moves only while a button is held, and those are the ones
        // mouseMoveEvent ignores.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        if (paint)
            paint(g);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (press)
            press(event->position().toPoint().x(), event->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (move && event->buttons() == Qt::NoButton)
            move(event->position().toPoint().x(), event->position().toPoint().y());
    }
};

// A label of a fixed text: at `points` the largest, smaller where the text needs it to show whole.
QLabel* NewLabel(QWidget* parent, const QString& text, int left, int top, int width, int points = 0)
{
    auto* label = new FitLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, width, 22);
    LabelFit::SetLargest(label, points);
    return label;
}

QPushButton* NewButton(QWidget* parent, const QString& caption, int left, int top, int width)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(left, top, width, 26);
    return button;
}

} // namespace

CustomColoursWindow::CustomColoursWindow(QWidget* parent)
    : QDialog(parent)
    , Tell(App::TellUser)
{
    setWindowTitle(QStringLiteral("Custom colors"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    const QString stored = Prefs::Read(QStringLiteral("custom_colors"), QString());
    // Stored colours are taken up again even while another look is in use. With none stored and a
    // look other than custom, that look becomes the base and `over` starts empty.
    if (!stored.isEmpty() || Theme::ID() == QLatin1String("custom")) {
        base = Prefs::Read(QStringLiteral("custom_base"), QStringLiteral("wb13"));
        for (const QString& item : stored.split(QLatin1Char(';'))) {
            // Text before the "=" is required: "=0055AA" and the empty item that splitting ""
            // gives are dropped. Lower-case keys match the lookups elsewhere.
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            if (eq >= 1)
                over.insert(item.left(eq).toLower(), item.mid(eq + 1));
        }
    } else {
        base = Theme::ID();
    }
    // The custom look cannot be its own base; it and "system" are left out of the base menu as
    // well.
    if (base.isEmpty() || base.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0
        || base.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0)
        base = QStringLiteral("wb13");
    // Taken once: ApplyNow loads other themes later, yet the palette titles keep the ink the
    // window opened with.
    dlgInk = Theme::Ink();
    Build();
    Theme::ApplyTo(this);
    FirstFill();
    ScreenFit::Keep(this);
}

void CustomColoursWindow::Build()
{
    LAST_STEP("ThemeWindow.Build");
    roles = Theme::Roles();
    roleText = ColourRoleTexts();
    palette = ColourPalette::Standard();
    // Four one-row groups of 43 pixels and one of 106 make the palette 278 high, so the controls
    // below it start at y = 324.
    const int y = 38 + palette.Height() + 8;
    NewLabel(this,
        QStringLiteral(
            "Pick a part on the left, then click a color on the right. The main window shows it as "
            "you go."),
        20, 10, 660, 12);
    roleList = new QTreeWidget(this);
    roleList->setGeometry(20, 38, 300, 408);
    roleList->setColumnCount(2);
    roleList->setHeaderLabels({QStringLiteral("Color"), QStringLiteral("Used for")});
    roleList->setColumnWidth(0, 46);
    roleList->setRootIsDecorated(false);
    // The view does not own its delegate; the list, as its parent, deletes it.
    roleList->setItemDelegate(new RoleSwatchDelegate(roles, roleList));
    NewLabel(this, QStringLiteral("Start from:"), 20, 456, 76);
    basePop = new QComboBox(this);
    basePop->setGeometry(100, 454, 220, 24);
    basePop->setToolTip(
        QStringLiteral("The look your colors go over: the colors you haven't changed come from it"));
    for (const QString& id : Theme::IDs()) {
        // Ids left out get no entry in baseIds either, so a menu row is directly its index there.
        if (id == QLatin1String("-") || id == QLatin1String("custom") || id == QLatin1String("system"))
            continue;
        baseIds.append(id);
        basePop->addItem(Theme::Label(id));
        if (id.compare(base, Qt::CaseInsensitive) == 0)
            basePop->setCurrentIndex(basePop->count() - 1);
    }
    auto* palCanvas = new ColourCanvas(this);
    palCanvas->setGeometry(344, 38, 336, palette.Height());
    palCanvas->paint = [this](QPainter& g) { PaintPalette(g); };
    palCanvas->press = [this](int x, int py) { PalettePress(x, py); };
    palCanvas->move = [this](int x, int py) { PaletteMove(x, py); };
    pal = palCanvas;
    auto* bigCanvas = new ColourCanvas(this);
    bigCanvas->setGeometry(344, y, 70, 52);
    bigCanvas->paint = [this, bigCanvas](QPainter& g) {
        if (Role().isEmpty())
            return;
        g.fillRect(bigCanvas->rect(), Theme::RoleColor(Role()));
        g.setPen(Qt::black);
        g.drawRect(bigCanvas->rect().adjusted(0, 0, -1, -1));
    };
    big = bigCanvas;
    roleLabel = NewLabel(this, QString(), 424, y, 256);
    QFont bold = roleLabel->font();
    bold.setBold(true);
    roleLabel->setFont(bold);
    hexBox = new QLineEdit(this);
    hexBox->setGeometry(424, y + 28, 84, 24);
    hexBox->setMaxLength(7);
    hexBox->setToolTip(
        QStringLiteral("RRGGBB (e.g. 0055AA) or an Amiga color: red, green, blue 0-F (e.g. 05A)"));
    connect(NewButton(this, QStringLiteral("Use"), 514, y + 27, 56), &QPushButton::clicked, this,
        [this] { UseHex(hexBox->text()); });
    QPushButton* any = NewButton(this, QStringLiteral("Any color..."), 576, y + 27, 104);
    any->setToolTip(QStringLiteral("Choose any color at all"));
    connect(any, &QPushButton::clicked, this, [this] {
        const QString role = Role();
        if (role.isEmpty())
            return;
        const QColor chosen = QColorDialog::getColor(Theme::RoleColor(role), this,
            QStringLiteral("Color for: ") + roleText.value(roles.indexOf(role)));
        // A cancelled dialog returns an invalid colour, which leaves the role as it was.
        if (chosen.isValid())
            SetColor(chosen);
    });
    NewLabel(this, QStringLiteral("Type RRGGBB (0055AA) or an Amiga color R G B from 0 to F (05A)."), 344,
        y + 58, 336, 10);
    QPushButton* one = NewButton(this, QStringLiteral("This one as it started"), 344, y + 82, 168);
    one->setToolTip(QStringLiteral("This color back to the one of the look you start from"));
    connect(one, &QPushButton::clicked, this, &CustomColoursWindow::BackOne);
    connect(NewButton(this, QStringLiteral("All as they started"), 520, y + 82, 160), &QPushButton::clicked,
        this, &CustomColoursWindow::BackAll);
    QLabel* backgroundNote = NewLabel(this,
        QStringLiteral(
            "With a background picture, the window takes the color of the picture's top-left corner "
            "(Appearance > Background picture)."),
        20, 482, 660, 10);
    // Two lines fit between the base menu and the buttons.
    backgroundNote->setWordWrap(true);
    backgroundNote->resize(660, 34);
    connect(NewButton(this, QStringLiteral("Cancel"), 496, 518, 88), &QPushButton::clicked, this,
        &QDialog::reject);
    QPushButton* save = NewButton(this, QStringLiteral("Save"), 592, 518, 88);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &CustomColoursWindow::Save);
    setFixedSize(700, 560);
    // The ring marks the chosen role's colour, so the palette is redrawn with each new choice.
    connect(roleList, &QTreeWidget::itemSelectionChanged, this, [this] {
        ShowChosen();
        pal->repaint();
    });
    // Connected after the menu is filled, so addItem and setCurrentIndex above do not reach
    // PickBase.
    connect(basePop, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (row >= 0 && row < baseIds.size())
            PickBase(baseIds[row]);
    });
}

void CustomColoursWindow::FirstFill()
{
    roleList->clear();
    for (const QString& text : std::as_const(roleText))
        roleList->addTopLevelItem(new QTreeWidgetItem({QString(), text}));
}

bool CustomColoursWindow::Edit(const std::function<void()>& previewer)
{
    LAST_STEP("ThemeWindow.Edit");
    preview = previewer;
    // exec blocks until the dialog closes, so the first choice and preview are queued to run
    // inside its event loop.
    QTimer::singleShot(1, this, [this] {
        SelectRole(0);
        ApplyNow();
    });
    exec();
    // ApplyNow has changed the running theme; after a cancel this brings back the stored look.
    Theme::Load(saved ? QStringLiteral("custom") : Prefs::Read(QStringLiteral("appearance"), QString()));
    return saved;
}

QString CustomColoursWindow::Role() const
{
    const QList<QTreeWidgetItem*> chosen = roleList->selectedItems();
    if (chosen.isEmpty())
        return {};
    return roles.value(roleList->indexOfTopLevelItem(chosen.first()));
}

void CustomColoursWindow::SelectRole(int row)
{
    if (QTreeWidgetItem* item = roleList->topLevelItem(row))
        roleList->setCurrentItem(item);
    else
        roleList->clearSelection();
}

// Walks the roles instead of the map, so the text has a fixed order and the theme's own spelling,
// and stored names that match no role are dropped. With roles A and B and both set, it reads
// "A=0055AA;B=FFFFFF", the form the constructor splits.
QString CustomColoursWindow::OverText() const
{
    QStringList items;
    for (const QString& role : roles)
        if (over.contains(role.toLower()))
            items.append(role + QLatin1Char('=') + over.value(role.toLower()));
    return items.join(QLatin1Char(';'));
}

// The theme is loaded first because the label, hex box, swatches and ring all read their colours
// from it. The edits end here, so the theme, the caller's preview and this window stay in step.
void CustomColoursWindow::ApplyNow()
{
    LAST_STEP("ThemeWindow.ApplyNow");
    Theme::LoadCustom(base, OverText());
    if (preview)
        preview();
    ShowChosen();
    roleList->viewport()->repaint();
    pal->repaint();
}

// Shows the theme's colour, so a role without an override has a value as well, and overwrites
// whatever was typed in the hex box. The "(as it started)" mark goes by the key in `over`, not by
// comparing colours.
void CustomColoursWindow::ShowChosen()
{
    const QString role = Role();
    if (role.isEmpty()) {
        roleLabel->clear();
        hexBox->clear();
    } else {
        roleLabel->setText(roleText.value(roles.indexOf(role))
            + (over.contains(role.toLower()) ? QString() : QStringLiteral("  (as it started)")));
        hexBox->setText(Theme::HexOf(Theme::RoleColor(role)));
    }
    big->repaint();
}

void CustomColoursWindow::SetColor(const QColor& colour)
{
    const QString role = Role();
    if (role.isEmpty())
        return;
    // The override is kept even when it equals the base's colour; a later change of base then
    // leaves this role alone.
    over.insert(role.toLower(), Theme::HexOf(colour));
    ApplyNow();
}

// Overrides stay in `over` across a change of base, so just the untouched roles take new colours.
// The count test holds ApplyNow back while the role list is still empty.
void CustomColoursWindow::PickBase(const QString& id)
{
    if (id.compare(base, Qt::CaseInsensitive) == 0)
        return;
    base = id;
    if (roleList->topLevelItemCount() > 0)
        ApplyNow();
}

void CustomColoursWindow::BackOne()
{
    const QString role = Role();
    if (role.isEmpty())
        return;
    // Without its key the role is absent from OverText, so the base's colour shows again.
    over.remove(role.toLower());
    ApplyNow();
}

void CustomColoursWindow::BackAll()
{
    over.clear();
    ApplyNow();
}

// Text that is no colour changes nothing and stays in the box to be corrected; a valid one is
// written back by ShowChosen as six digits.
void CustomColoursWindow::UseHex(const QString& text)
{
    QColor colour;
    if (Theme::ColorOfHex(text, colour)) {
        SetColor(colour);
        return;
    }
    if (Tell)
        Tell(QStringLiteral(
            "Type a color as RRGGBB (for example 0055AA) or as an Amiga color R G B from 0 to F "
            "(for example 05A)."));
}

void CustomColoursWindow::Save()
{
    // Each is written even after a failure: the theme loaded on closing reads them back from the store.
    bool written = Prefs::Write(QStringLiteral("custom_base"), base);
    // Write stands on the left of && so that it runs even when `written` is already false; the
    // other way round, one failure would skip the rest.
    written = Prefs::Write(QStringLiteral("custom_colors"), OverText()) && written;
    written = Prefs::Write(QStringLiteral("appearance"), QStringLiteral("custom")) && written;
    if (!written && Tell)
        Tell(Prefs::SaveFailure(QStringLiteral("The custom colours could not be saved")));
    // Set before accept, as Edit reads it once exec returns.
    saved = true;
    accept();
}

QString CustomColoursWindow::RoleText() const
{
    return roleLabel->text();
}

QString CustomColoursWindow::HexText() const
{
    return hexBox->text();
}

QString CustomColoursWindow::PaletteTip() const
{
    return pal->toolTip();
}

void CustomColoursWindow::PalettePress(int x, int y)
{
    // Gaps and title lines give -1 and are ignored; SetColor in turn does nothing while no role is
    // chosen.
    const int k = palette.SwatchAt(x, y);
    if (k >= 0)
        SetColor(palette.Swatches()[k].colour);
}

void CustomColoursWindow::PaletteMove(int x, int y)
{
    const int k = palette.SwatchAt(x, y);
    // Moves within one swatch stop here; the tooltip is set just when the swatch changes, and
    // emptied over a gap.
    if (k == hoverIndex)
        return;
    hoverIndex = k;
    pal->setToolTip(k < 0 ? QString() : ColourPalette::Tooltip(palette.Swatches()[k].colour));
}

QList<CustomColoursWindow::PaintedTitle> CustomColoursWindow::PaletteTitles() const
{
    QList<PaintedTitle> titles;
    for (const ColourPalette::Group& group : palette.Groups()) {
        // 10 points, or as much smaller as a title needs to read whole on the palette.
        const QFont font = FontFit::Largest(pal->font(), 10, kSmallestTitle, [&](const QFont& tried) {
            return QFontMetrics(tried, pal).horizontalAdvance(group.title) <= pal->width();
        });
        const QFontMetrics metrics(font, pal);
        // Places the baseline at titleY + 11 whatever the font size: an ascent of 9 puts the top
        // at titleY + 2, and PaintPalette adds the 9 back.
        titles.append({group.title, font,
            QRect(0, group.titleY + 11 - metrics.ascent(), metrics.horizontalAdvance(group.title),
                metrics.height())});
    }
    return titles;
}

void CustomColoursWindow::PaintPalette(QPainter& g) const
{
    g.setPen(dlgInk);
    for (const PaintedTitle& title : PaletteTitles()) {
        g.setFont(title.font);
        g.drawText(
            title.place.left(), title.place.top() + QFontMetrics(title.font, pal).ascent(), title.text);
    }
    const QString role = Role();
    const QColor mark = role.isEmpty() ? QColor() : Theme::RoleColor(role);
    for (const ColourPalette::Swatch& swatch : palette.Swatches()) {
        const QRect square(swatch.corner, QSize(20, 20));
        g.fillRect(square, swatch.colour);
        g.setPen(QPen(Qt::black, 1));
        g.drawRect(square.adjusted(0, 0, -1, -1));
        // Each swatch of the same colour gets a ring, so white can be marked in several groups.
        // The role test is needed because an invalid QColor reads as black and would ring the
        // black swatches.
        if (!role.isEmpty() && swatch.colour.rgb() == mark.rgb()) {
            g.setPen(QPen(ColourPalette::RingColour(swatch.colour), 2));
            g.drawRect(QRect(swatch.corner + QPoint(3, 3), QSize(14, 14)));
        }
    }
}
