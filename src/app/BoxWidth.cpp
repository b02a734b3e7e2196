#include "app/BoxWidth.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace BoxWidth {

namespace {

const QString kKeeperName = QStringLiteral("BoxWidth");
// The frame's icon and its three buttons beside the title, with their gaps, in lines of the font.
constexpr int kFrameButtonLines = 8;
// What the frame's edges may take of the screen's width.
constexpr int kScreenMargin = 40;
// The widest the toolkit lets a box's main text be before it wraps it.
constexpr int kTextMost = 500;

// The button row spans the box: its least width is the box's. The box keeps the row when it builds
// its layout anew (on gaining an explanation), and measures its width each time it is shown.
class Keeper : public QObject {
public:
    explicit Keeper(QMessageBox& box)
        : QObject(&box)
        , box(box)
    {
        setObjectName(kKeeperName);
        box.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Seen before the box's own show step, which measures it.
        if (watched == &box && event->type() == QEvent::Show)
            Widen();
        return false;
    }

private:
    int Needed() const
    {
        QFont bold = box.font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        const QFontMetrics text(box.font());
        int widest = 0;
        for (const QString& line : box.informativeText().split(QLatin1Char('\n')))
            widest = std::max(widest, text.horizontalAdvance(line));
        const int screen = box.screen()->availableGeometry().width();
        const int wanted
            = std::max(title.horizontalAdvance(box.windowTitle()) + kFrameButtonLines * title.height(),
                std::min({widest, kTextMost, screen / 2}));
        return std::min(wanted, screen - kScreenMargin);
    }

    void Widen()
    {
        auto* buttons = box.findChild<QDialogButtonBox*>();
        if (!buttons || !box.layout())
            return;
        const QMargins margins = box.layout()->contentsMargins();
        buttons->setMinimumWidth(std::max(0, Needed() - margins.left() - margins.right()));
    }

    QMessageBox& box;
};

} // namespace

void Keep(QMessageBox& box)
{
    if (!box.findChild<QObject*>(kKeeperName, Qt::FindDirectChildrenOnly))
        new Keeper(box);
}

} // namespace BoxWidth
