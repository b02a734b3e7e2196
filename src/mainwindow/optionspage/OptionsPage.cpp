// The page frame: the group registry, the build order, the layout with its scroll bar and wheel, and
// dragging groups by their headings.

#include "mainwindow/optionspage/OptionsPage.h"

#include "app/App.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/options/OptionHost.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/optionspage/OptionsPageHost.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/shell/SaveNotice.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace OptionsPageFile {

const QLatin1String kLayoutKey("opt_layout");
const QLatin1String kDragTip("Drag to move this group (to another place or column)");

int LineHeight(const QWidget* label)
{
    // Rounded up, so that a height of 17.2 gets 18 pixels and the letters are not cut.
    return static_cast<int>(std::ceil(QFontMetricsF(label->font()).height()));
}

// The text a control needs to show in full, with its margin; empty when it does not count.
QString WidthText(const QWidget* control, int& margin)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        text = label->text();
        margin = 6;
    } else if (const auto* menu = qobject_cast<const QComboBox*>(control)) {
        // Measures the chosen entry, not the longest one in the menu.
        text = menu->currentText();
        margin = 40;
    }
    // A text with line breaks would be measured as one long line and would widen the whole page,
    // so it does not count. For controls that are neither label nor menu the margin is left unset,
    // so the caller has to give it a starting value.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return {};
    return text;
}

} // namespace OptionsPageFile

using namespace OptionsPageFile;

// No widget exists until Build runs, which is why later methods test scroll, dropMark and
// customArea before using them.
OptionsPage::OptionsPage(OptionPanel& optionPanel, OptionHost& options, OptionsPageHost& pageHost)
    : panel(optionPanel)
    , optionHost(options)
    , host(pageHost)
{
}

OptionsPage::~OptionsPage() = default;

// Registers the groups, builds the frame around them, then applies the saved arrangement. The
// controls end up hidden, and Layout decides which of them to show. With `late` set that first
// Layout is left out, so they stay hidden until a later call.
void OptionsPage::Build(bool late)
{
    LAST_STEP("MainController.BuildOptionsPage");
    panel.BeginBuild();
    groups.clear();
    // An index left from an earlier build would make the first GroupBegin close a group that is no
    // longer in the list.
    openGroup = -1;
    // The build columns; the layout moves each group to its own place afterwards.
    const int x1 = 30;
    const int x2 = 420;
    const int x3 = 810;
    // The sums continue down one build column: the controls section starts at 92 + 100 + 32 = 224
    // and the screenshots at 224 + 210 + 32 = 466.
    BuildVideo(x1, 92);
    BuildHistory(x1, 92 + 355);
    BuildSound(x2, 92);
    BuildControls(x2, 92 + 100 + 32);
    BuildScreenshots(x2, 92 + 100 + 32 + 210 + 32);
    BuildGameList(x2, 92 + 100 + 32 + 210 + 32 + 75 + 30);
    BuildOnline(x3, 92);
    BuildCleanup(x3, 92 + 230 + 30);
    BuildFsuae(x3, 92 + 230 + 30 + 75 + 25);
    BuildCustomPage();
    BuildFsuaeWindow(x3, 92 + 230 + 30 + 75 + 25 + 91 + 30);
    // A group is normally closed by the next GroupBegin, so the last one needs this call. It comes
    // before the frame is built, so the group's end is taken from the option controls alone.
    GroupEnd();
    BuildFrame();
    for (QWidget* control : host.OptionControls()) {
        if (control)
            control->hide();
    }
    // Has to follow the building, since a saved entry is applied only to a group already in the
    // list.
    LoadLayout();
    panel.SyncOptions();
    if (!late)
        Layout();
}

void OptionsPage::BuildFrame()
{
    scroll = new QScrollBar(Qt::Vertical);
    scroll->setRange(0, 0);
    scroll->setSingleStep(25);
    // Scrolling has no code of its own: a new bar value runs the whole layout, which reads that
    // value and moves the controls.
    connect(scroll, &QScrollBar::valueChanged, this, [this] { Layout(); });
    host.Place(scroll, QRect(1176, 56, 16, 600), true, false, false);
    scroll->hide();

    auto* mark = new Canvas;
    // Paints the bar that shows where a dragged group would land.
    mark->Paint = [](Canvas* canvas, QPainter& g) { g.fillRect(canvas->rect(), QColor(255, 140, 0)); };
    dropMark = mark;
    host.Place(mark, QRect(30, 56, 360, 4), true, false, false);
    mark->hide();
    // Lets eventFilter see wheel turns over the page's empty areas.
    if (QWidget* content = host.Content())
        content->installEventFilter(this);
}

QWidget* OptionsPage::LastControl() const
{
    const QList<QPointer<QWidget>>& controls = host.OptionControls();
    // The list holds guarded pointers, so a control deleted in the meantime also gives null.
    return controls.isEmpty() ? nullptr : controls.last().data();
}

void OptionsPage::TipLast(const QString& tooltip)
{
    if (QWidget* control = LastControl())
        control->setToolTip(tooltip);
}

// The group starts at the present number of controls, which is the index the next control will
// get. That control must therefore be the heading, as offsets and dragging are based on it.
void OptionsPage::GroupBegin(const QString& id)
{
    LAST_STEP("MainController.OptGroupBegin");
    GroupEnd();
    groups.append(OptionGroups::Open(id, static_cast<int>(host.OptionControls().size())));
    openGroup = static_cast<int>(groups.size()) - 1;
}

void OptionsPage::GroupEnd()
{
    LAST_STEP("MainController.OptGroupEnd");
    if (openGroup < 0)
        return;
    OptionGroups::Group& group = groups[openGroup];
    // Cleared before the early return below, so a group without controls counts as closed too and
    // a second GroupEnd does nothing.
    openGroup = -1;
    const QList<QPointer<QWidget>>& controls = host.OptionControls();
    QList<QRect> rects;
    rects.reserve(controls.size());
    // A deleted control still takes an empty rectangle, which keeps the indexes of both lists
    // equal. The geometry must be read before Layout scales the controls, because these numbers
    // become the design sizes.
    for (QWidget* control : controls)
        rects.append(control ? control->geometry() : QRect());
    if (!OptionGroups::Close(group, static_cast<int>(controls.size()) - 1, rects, offsets))
        return;
    // Reached only when the group has a control, so the index is valid. A group whose first
    // control is not a label still works but cannot be dragged.
    if (auto* heading = qobject_cast<QLabel*>(controls[group.start].data())) {
        heading->setCursor(Qt::PointingHandCursor);
        heading->setToolTip(kDragTip);
        heading->installEventFilter(this);
    }
}

void OptionsPage::LoadLayout()
{
    LAST_STEP("MainController.LoadOptLayout");
    // With no saved value the text is empty, no entry applies, and the groups keep their default
    // places.
    OptionGroups::ApplyLayout(groups, Prefs::Read(kLayoutKey, QString()));
}

void OptionsPage::SaveLayout()
{
    LAST_STEP("MainController.SaveOptLayout");
    // Writes the places of all groups, not just the moved one, so the stored value is complete by
    // itself.
    SayIfNotSaved(host, Prefs::Write(kLayoutKey, OptionGroups::LayoutText(groups)),
        QStringLiteral("The arrangement of the options could not be saved"));
}

int OptionsPage::GroupOfHead(const QObject* label) const
{
    const QList<QPointer<QWidget>>& controls = host.OptionControls();
    for (int i = 0; i < groups.size(); ++i) {
        // The bounds test is needed because a group without controls can start one past the end of
        // the list.
        if (groups[i].start < controls.size() && controls[groups[i].start] == label)
            return i;
    }
    return -1;
}

// Compares how wide one sample text runs in the theme's font and in the system font: 180 against
// 150 pixels gives 1.2. The result stays between 1 and 2, so a narrow theme font does not shrink
// the page.
double OptionsPage::BaseScale()
{
    LAST_STEP("MainController.OptScale");
    const QString sample = QStringLiteral("Controller in background");
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont theme = Theme::FontOn(system);
    // Bold is left out here; HorizontalScale measures the controls in their real fonts and makes
    // up the extra width.
    theme.setBold(false);
    const double t = QFontMetricsF(system).horizontalAdvance(sample);
    // No usable measure from the system font: keep the design size and avoid dividing by zero.
    if (t <= 0)
        return 1.0;
    return std::clamp(QFontMetricsF(theme).horizontalAdvance(sample) / t, 1.0, 2.0);
}

// Finds how far the page must be stretched sideways for its texts to fit, starting from the
// general scale.
double OptionsPage::HorizontalScale(double base)
{
    const QList<QPointer<QWidget>>& controls = host.OptionControls();
    // Layout runs on each scroll step, and measuring every text there would be slow. The result is
    // reused until the scale, the theme font or the number of controls changes.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(base, 0, 'f', 3)
                            .arg(Theme::FontName())
                            .arg(Theme::FontSize())
                            .arg(Theme::FontBold() ? QStringLiteral("b") : QString())
                            .arg(controls.size());
    if (key == hScaleKey)
        return hScale;
    double q = base;
    for (int i = 0; i < controls.size() && i < offsets.size(); ++i) {
        // Deleted controls cannot be measured, and a design width of 0 would be a division by
        // zero.
        if (!controls[i] || offsets[i].w < 1)
            continue;
        int margin = 0;
        const QString text = WidthText(controls[i], margin);
        if (text.isEmpty())
            continue;
        const double width = QFontMetricsF(controls[i]->font()).horizontalAdvance(text);
        // The neediest control decides for all: a text of 150 pixels with margin 6 in a design
        // width of 120 asks for 156 / 120 = 1.3.
        q = std::max(q, (width + margin) / offsets[i].w);
    }
    hScaleKey = key;
    // One very long text may not stretch the page by more than half of the base scale.
    hScale = std::min(q, 1.5 * base);
    return hScale;
}

// Places every group for the present window, theme and scroll value, then shows the controls in
// view. Order matters: scales first, then the stacking that depends on them, then the bar's range,
// and last the controls, which need the final scroll value. It is safe to call before the page is
// complete, as it then returns at once.
void OptionsPage::Layout()
{
    LAST_STEP("MainController.LayoutOptions");
    if (!scroll || groups.isEmpty() || !host.Content())
        return;
    const QSize window = host.WindowSize();
    scale = BaseScale();
    scaleX = HorizontalScale(scale);
    stack = PageGeometry::StackGroups(groups, window.width(), window.height(), scale, scaleX);
    // Positions are worked out even while the page is hidden; this decides only about visibility
    // and the bar.
    const bool shown = host.OptionsShown() && !customShown;
    // Paired with the call at the end. A return added in between would leave drawing frozen.
    if (shown)
        host.FreezeDrawing(true);
    scroll->setGeometry(window.width() - 22, PageGeometry::kTop, 16, stack.viewHeight);
    {
        // A smaller maximum can change the value, and the signal would start Layout again from
        // inside itself. The block ends with these braces, so scrolling by the user is heard
        // again.
        const QSignalBlocker quiet(scroll);
        scroll->setMaximum(stack.scrollMax);
        scroll->setPageStep(stack.pageStep);
        // Everything fits, so an old scroll position must not leave the top out of sight.
        if (stack.tallest <= stack.viewHeight)
            scroll->setValue(0);
    }
    barWanted = shown && stack.tallest > stack.viewHeight;
    host.SetBar(scroll, barWanted);
    const int s = std::clamp(scroll->value(), 0, stack.scrollMax);
    const QList<QPointer<QWidget>>& controls = host.OptionControls();
    for (const OptionGroups::Group& group : std::as_const(groups)) {
        QList<QWidget*> placed;
        QList<QRect> rects;
        // The end is checked against both lists because the offsets can be shorter than the
        // controls. An empty group has its end below its start and is skipped.
        for (int k = group.start; k <= group.end && k < controls.size() && k < offsets.size(); ++k) {
            QWidget* control = controls[k];
            if (!control)
                continue;
            QRect rect
                = PageGeometry::ControlRect(offsets[k], group, stack, scale, scaleX, s, control->geometry());
            // Captions of check boxes are set by the height of their own font instead of keeping
            // the plain scaled rectangle.
            if (panel.IsCheckCaption(control))
                rect = PageGeometry::CaptionRect(rect, scale, LineHeight(control));
            // Controls already in place are left alone, which spares them needless resize and
            // repaint work.
            if (rect != control->geometry())
                control->setGeometry(rect);
            // Both lists grow together and skip deleted controls, so index i below means the same
            // control in each.
            placed.append(control);
            rects.append(rect);
        }
        const QList<bool> inView = PageGeometry::InViewByRows(rects, window.height());
        for (qsizetype i = 0; i < placed.size(); ++i) {
            const bool visible = shown && inView[i];
            // isVisible is also false when a parent is hidden, while isHidden tells what was asked
            // of the control itself. Testing both avoids repeating a request: a control already
            // asked to show under a hidden parent is left alone.
            if (placed[i]->isVisible() != visible && placed[i]->isHidden() == visible)
                placed[i]->setVisible(visible);
        }
    }
    if (shown)
        host.FreezeDrawing(false);
}

// Returns false when there is nothing to scroll, so that the wheel event goes on to its usual
// receiver.
bool OptionsPage::OnWheel(int steps)
{
    if (!scroll || !host.OptionsShown() || customShown || !barWanted)
        return false;
    // The changed value signals Layout, which does the moving.
    scroll->setValue(PageGeometry::WheelScroll(scroll->value(), scroll->maximum(), steps));
    return true;
}

// Begins a drag if the layout is unlocked. Nothing moves yet; the index kept in `dragging` is what
// makes the later moves and the release count.
bool OptionsPage::OnHeadDown(QLabel* label)
{
    LAST_STEP("MainController.OnOptHeadDown");
    if (!host.LayoutUnlocked())
        return false;
    dragging = GroupOfHead(label);
    return dragging >= 0;
}

void OptionsPage::OnHeadDrag(QLabel* label, const QPoint& at)
{
    LAST_STEP("MainController.OnOptHeadDrag");
    if (dragging < 0 || !dropMark)
        return;
    const int s = scroll ? scroll->value() : 0;
    // The mouse position is relative to the heading, so the heading's own place is added: (5, 4)
    // on a label at (420, 224) is (425, 228) on the page.
    const PageGeometry::DropTarget target
        = PageGeometry::TargetAt(groups, stack, scale, at.x() + label->x(), at.y() + label->y(), s, dragging);
    dropMark->setGeometry(PageGeometry::MarkRect(groups, stack, target, scaleX, s));
    // Shown and raised once per drag; raising puts it above the controls it crosses. Later moves
    // only change its geometry.
    if (dropMark->isHidden()) {
        dropMark->show();
        dropMark->raise();
    }
}

void OptionsPage::OnHeadUp(QLabel* label, const QPoint& at)
{
    LAST_STEP("MainController.OnOptHeadUp");
    // The index is copied and cleared first, so the drag is over on every way out of this method.
    const int dragged = dragging;
    dragging = -1;
    if (dropMark)
        dropMark->hide();
    if (dragged < 0)
        return;
    const int s = scroll ? scroll->value() : 0;
    const PageGeometry::DropTarget target
        = PageGeometry::TargetAt(groups, stack, scale, at.x() + label->x(), at.y() + label->y(), s, -1);
    // Without a change of place there is nothing to save or lay out.
    if (!PageGeometry::Drop(groups, dragged, target, static_cast<int>(stack.columnX.size())))
        return;
    SaveLayout();
    Layout();
}

// Receives the wheel events of the page and the mouse events of the headings. Returning true ends
// the event here; the other cases go on to the base class or the widget.
bool OptionsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host.Content() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Qt reports 120 units per notch, positive when turned away from the user. The sign is
        // turned, so -240 becomes 2 steps down and 120 becomes -1, one step up.
        return OnWheel(-wheel->angleDelta().y() / 120);
    }
    auto* label = qobject_cast<QLabel*>(watched);
    // Labels that do not head a group are passed through.
    if (!label || GroupOfHead(label) < 0)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            return OnHeadDown(label);
        break;
    case QEvent::MouseMove:
        if (dragging >= 0) {
            // Qt keeps sending moves to the widget that was pressed, so the position can lie far
            // outside the heading or be negative.
            OnHeadDrag(label, static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Without a drag the release is passed on, so a click on a locked heading behaves as
        // usual.
        if (dragging >= 0) {
            OnHeadUp(label, static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
