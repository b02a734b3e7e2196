#include "appearance/LabelFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QObject>
#include <QVariant>

namespace LabelFit {

namespace {

constexpr const char* kLargest = "labelFitLargest";
constexpr double kSmallest = 8.0;
constexpr double kStep = 0.5;

// Fits a label again when its width changes.
class ResizeWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            Refit(qobject_cast<QLabel*>(watched));
        return false;
    }
};

} // namespace

void SetLargest(QLabel* label, double points)
{
    if (!label || points <= 0)
        return;
    if (!label->property(kLargest).isValid())
        label->installEventFilter(new ResizeWatch(label));
    label->setProperty(kLargest, points);
    Refit(label);
}

void Refit(QLabel* label)
{
    if (!label || !label->property(kLargest).isValid())
        return;
    QFont font = label->font();
    double points = label->property(kLargest).toDouble();
    const int room = label->contentsRect().width() - 2 * label->margin();
    font.setPointSizeF(points);
    while (points > kSmallest && QFontMetrics(font, label).horizontalAdvance(label->text()) > room) {
        points -= kStep;
        font.setPointSizeF(points);
    }
    if (font != label->font())
        label->setFont(font);
}

} // namespace LabelFit
