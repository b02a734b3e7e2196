// The option control makers, the caption alignment and the menu bar's entries for both.

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "appearance/FitLabel.h"
#include "core/Prefs.h"
#include "mainwindow/options/OptionHost.h"
#include "mainwindow/options/OptionPanel.h"
#include "options/OptionText.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>

#include <cmath>

namespace OptionMakersFile {

// Only the exact code "R" aligns to the right; another value falls back to the left.
Qt::Alignment CaptionAlignment()
{
    return (Options::CaptionAlign() == QLatin1String("R") ? Qt::AlignRight : Qt::AlignLeft)
        | Qt::AlignVCenter;
}

// At a large text size a caption may need more than its place: it ends in "…" and shows whole as its tooltip.
QLabel* PlainLabel(const QString& text)
{
    auto* label = new FitLabel(text);
    // Plain text keeps a caption containing "<" from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Each row is a caption and a code. FillCaptionMenu and PickCaption both cut the four characters
// "all:" from the code to reach the stored letter, so a new row must keep that prefix length.
const char* const kCaptionRows[] = {"On the left|all:L", "On the right|all:R"};

} // namespace OptionMakersFile

using namespace OptionMakersFile;

// Makes a section heading. It is not added to captionLabels, so the caption alignment leaves it as
// it is.
QLabel* OptionPanel::OptHeader(const QString& text, int x, int y)
{
    LAST_STEP("MainController.OptHeader");
    QLabel* heading = PlainLabel(text);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    host.SetRole(heading, QStringLiteral("accent"));
    Place(heading, x, y, 360, 22);
    return heading;
}

QLabel* OptionPanel::OptLabel(const QString& text, int x, int y)
{
    LAST_STEP("MainController.OptLabel");
    QLabel* caption = PlainLabel(text.trimmed());
    caption->setAlignment(CaptionAlignment());
    // Being in this list is what lets ApplyCaptionAlign move the caption later.
    captionLabels.append(caption);
    // The caption is 20 high and starts 2 lower, which centres it beside a control 24 high. It
    // ends at x + 170, leaving a gap of 5 before the control that the other makers put at x + 175.
    Place(caption, x, y + 2, 170, 20);
    return caption;
}

AmigaCheck* OptionPanel::OptCheck(const QString& label, const QString& key, const QString& defaultValue,
    int x, int y, const QString& tooltip)
{
    LAST_STEP("MainController.OptCheck");
    QLabel* caption = PlainLabel(label.trimmed());
    // The caption stands to the right of its box, so it is fixed to the left and kept out of
    // captionLabels; aligned to the right it would drift away from the box.
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (!tooltip.isEmpty())
        caption->setToolTip(tooltip);
    // The panel watches the caption's events, and checkOfLabel, filled below, leads from the
    // caption to its box.
    caption->installEventFilter(this);
    Place(caption, x + 26, y + 2, 150, 20);
    // The registry receives the label as given, while the caption on screen is trimmed.
    registry.SetCaption(key, label);
    auto* box = new AmigaCheck;
    if (!tooltip.isEmpty())
        box->setToolTip(tooltip);
    connect(box, &AmigaCheck::ValueChanged, this, [this, box] { OnOptCheck(box); });
    Place(box, x, y, 24, 22);
    Register(box, key, defaultValue, Options::OptionKind::Check);
    checkOfLabel.insert(caption, box);
    return box;
}

QComboBox* OptionPanel::OptPopup(const QString& label, const QString& key, const QStringList& texts,
    const QStringList& values, const QString& defaultValue, int x, int y)
{
    LAST_STEP("MainController.OptPopup");
    OptLabel(label, x, y);
    registry.SetCaption(key, label);
    auto* menu = new QComboBox;
    QStringList stored;
    // Texts and values are paired up to the end of the shorter list, so row i stands for stored
    // value i. ShowPopupValue relies on this when it looks up rows.
    for (qsizetype i = 0; i < texts.size() && i < values.size(); ++i) {
        menu->addItem(texts[i]);
        stored.append(values[i]);
    }
    // Adding the first item selects it, so the selection is cleared again until a value is loaded.
    // The handler is connected only afterwards; earlier, building the menu would count as a choice
    // by the user.
    menu->setCurrentIndex(-1);
    connect(menu, &QComboBox::currentIndexChanged, this, [this, menu] { OnOptPopup(menu); });
    Place(menu, x + 175, y, 185, 24);
    Register(menu, key, defaultValue, Options::OptionKind::Popup, stored);
    return menu;
}

QSlider* OptionPanel::OptSlider(
    const QString& label, const QString& key, int min, int max, const QString& defaultValue, int x, int y)
{
    LAST_STEP("MainController.OptSlider");
    OptLabel(label, x, y);
    registry.SetCaption(key, label);
    auto* slider = new QSlider(Qt::Horizontal);
    // The range is set before the handler is connected, because a minimum above 0 moves the
    // slider: a range of 10 to 100 takes it from 0 to 10 and sends valueChanged.
    slider->setRange(min, max);
    connect(slider, &QSlider::valueChanged, this, [this, slider] { OnOptSlider(slider); });
    Place(slider, x + 175, y, 140, 24);
    QLabel* value = PlainLabel(QString());
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The number ends at x + 360, the same right edge as the popups and text fields, which start
    // at x + 175 and are 185 wide.
    Place(value, x + 318, y + 2, 42, 20);
    sliderLabels.insert(slider, value);
    Register(slider, key, defaultValue, Options::OptionKind::Slider);
    return slider;
}

QLineEdit* OptionPanel::OptText(
    const QString& label, const QString& key, const QString& defaultValue, int x, int y)
{
    LAST_STEP("MainController.OptText");
    OptLabel(label, x, y);
    registry.SetCaption(key, label);
    auto* field = new QLineEdit;
    WireText(field);
    Place(field, x + 175, y, 185, 24);
    Register(field, key, defaultValue, Options::OptionKind::Text);
    return field;
}

// Makes a text field without a caption and gives the registry none; a caller that wants one has to
// supply it separately.
QLineEdit* OptionPanel::OptInline(const QString& key, const QString& defaultValue, int x, int y, int width)
{
    LAST_STEP("MainController.OptInline");
    auto* field = new QLineEdit;
    WireText(field);
    Place(field, x, y, width, 24);
    Register(field, key, defaultValue, Options::OptionKind::Text);
    return field;
}

QLineEdit* OptionPanel::OptNumber(const QString& key, const QString& defaultValue, int x, int y)
{
    LAST_STEP("MainController.OptNumber");
    auto* field = new QLineEdit;
    // The limit counts characters and cuts longer text, also when it is set by the program: a
    // stored "12000" would appear as "1200". It does not itself refuse letters.
    field->setMaxLength(4);
    field->setAlignment(Qt::AlignCenter);
    field->setToolTip(QStringLiteral("Pixels (digits only). Used when Window size is Custom size."));
    WireText(field);
    Place(field, x, y, 70, 24);
    Register(field, key, defaultValue, Options::OptionKind::Text);
    return field;
}

// Stacks the change list and its three buttons below y, leaving the top 28 units free. The list is
// filled as soon as it is registered, and ShowHistory runs again once the buttons are registered
// too.
void OptionPanel::MakeHistoryControls(int x, int y)
{
    LAST_STEP("MainController.MakeHistoryControls");
    auto* list = new QTextEdit;
    list->setReadOnly(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = list->font();
    font.setPointSize(11);
    list->setFont(font);
    host.SetRole(list, QStringLiteral("band"));
    // Room for four lines, rounded up so that the last is not clipped, plus 8 for the edges. A
    // line spacing of 17.6 gives 70.4, so 71 + 8 = 79, and the button row then starts at y + 28 +
    // 79 + 6 = y + 113.
    const int height = static_cast<int>(std::ceil(4 * QFontMetricsF(font).lineSpacing())) + 8;
    Place(list, x, y + 28, 360, height);
    SetControl(OptionCtl::HistoryLabel, list);
    ShowHistory();

    const int row = y + 28 + height + 6;
    // Left edges and widths fill the list's width of 360 with gaps of 10: 0 to 170, 180 to 265 and
    // 275 to 360.
    const struct {
        OptionCtl name;
        const char* icon;
        const char* caption;
        const char* tooltip;
        int left;
        int width;
        std::function<void()> pressed;
    } buttons[] = {
        {OptionCtl::ResetB, "reset", "Reset to defaults", "All options back to how Pelloquin comes", 0, 170,
            [this] { OnResetOptions(); }},
        {OptionCtl::UndoB, "undo", "Undo", "Puts back the newest change in the list", 180, 85,
            [this] { StepHistory(true); }},
        {OptionCtl::RedoB, "redo", "Redo", "Makes the change you undid again", 275, 85,
            [this] { StepHistory(false); }},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(Options::OptIcon(QLatin1String(b.icon)) + QLatin1String(b.caption));
        button->setToolTip(QLatin1String(b.tooltip));
        // The connection keeps its own copy of the function, so it outlives this local table.
        connect(button, &QPushButton::clicked, this, b.pressed);
        Place(button, x + b.left, row, b.width, 26);
        SetControl(b.name, button);
    }
    ShowHistory();
}

void OptionPanel::AddMenus(QMenu* menu)
{
    LAST_STEP("MainController.BuildMenus");
    auto* icons = new QAction(QStringLiteral("Icons in Options"), menu);
    icons->setData(QStringLiteral("icons"));
    icons->setCheckable(true);
    // Whether icons are on is read from the icon text itself: an empty one for "undo" means they
    // are off.
    icons->setChecked(Options::OptIcon(QStringLiteral("undo")) != QString());
    connect(icons, &QAction::triggered, this, [this, icons] { OnIconsMenu(icons); });
    menu->addAction(icons);
    iconsItem = icons;
    // The submenu must be stored before it is filled, since FillCaptionMenu returns at once
    // without it.
    captionMenu = menu->addMenu(QStringLiteral("Captions"));
    FillCaptionMenu();
}

void OptionPanel::FillCaptionMenu()
{
    LAST_STEP("MainController.MarkCaptionMenu");
    if (!captionMenu)
        return;
    captionMenu->clear();
    for (const char* row : kCaptionRows) {
        const QString definition = QLatin1String(row);
        // For the first row the code is "all:L", the item's tag becomes "caption|all:L", and the
        // check mark compares the stored alignment with "L", the code without its first four
        // characters.
        const QString code = definition.section(QLatin1Char('|'), 1);
        auto* item = new QAction(definition.section(QLatin1Char('|'), 0, 0), captionMenu);
        item->setData(QStringLiteral("caption|") + code);
        item->setCheckable(true);
        item->setEnabled(true);
        item->setChecked(Options::CaptionAlign() == code.mid(4));
        connect(item, &QAction::triggered, this, [this, item] { PickCaption(item->data().toString()); });
        captionMenu->addAction(item);
    }
}

bool OptionPanel::PickCaption(const QString& tag)
{
    LAST_STEP("MainController.PickCaption");
    const QString prefix = QStringLiteral("caption|");
    // A tag of another kind is refused with false, and nothing is stored.
    if (!tag.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    // The cut is 8 characters for "caption|" and 4 for "all:", so "caption|all:R" stores "R". It
    // is stored first because ApplyCaptionAlign takes no argument and asks for the current
    // alignment itself.
    Store(QStringLiteral("caption_align"), tag.mid(prefix.size() + 4));
    ApplyCaptionAlign();
    return true;
}

void OptionPanel::ApplyCaptionAlign()
{
    LAST_STEP("MainController.ApplyCaptionAlign");
    const Qt::Alignment alignment = CaptionAlignment();
    for (QLabel* caption : std::as_const(captionLabels)) {
        // Null entries in the panel's own list are skipped. The host's list is used without this
        // test, as it promises only captions that exist.
        if (caption)
            caption->setAlignment(alignment);
    }
    for (QLabel* caption : host.OtherCaptions())
        caption->setAlignment(alignment);
    // Filling the menu again moves the check mark to the new choice.
    FillCaptionMenu();
}

bool OptionPanel::OnIconsMenu(QAction* item)
{
    LAST_STEP("MainController.OnIconsMenu");
    const QString key = QStringLiteral("option_icons");
    // The new state is the opposite of the stored one, not of the item's check mark. A missing
    // setting counts as "1", so the first choice turns the icons off.
    const QString now = Prefs::Read(key, QStringLiteral("1")) == QLatin1String("0") ? QStringLiteral("1")
                                                                                    : QStringLiteral("0");
    Store(key, now);
    // The mark is then set from the stored state. Setting it sends toggled but not triggered, so
    // this handler is not called again.
    if (item)
        item->setChecked(now != QLatin1String("0"));
    // Icons and captions repeat those in MakeHistoryControls and must be changed together with
    // them, or a button would alter its words when the icons are switched.
    const struct {
        OptionCtl name;
        const char* icon;
        const char* caption;
    } buttons[] = {{OptionCtl::ResetB, "reset", "Reset to defaults"}, {OptionCtl::UndoB, "undo", "Undo"},
        {OptionCtl::RedoB, "redo", "Redo"}};
    for (const auto& b : buttons) {
        // A button that has not been made yet is skipped, so the menu item also works before the
        // history controls exist.
        if (auto* button = qobject_cast<QPushButton*>(Control(b.name)))
            button->setText(Options::OptIcon(QLatin1String(b.icon)) + QLatin1String(b.caption));
    }
    // The rows of the screenshot menu are made anew as well, under the guard that keeps this from
    // counting as a choice.
    FillShotDirMenu();
    return true;
}
