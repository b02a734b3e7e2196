#include "appearance/LabelFit.h"

#include "appearance/FitLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QObject>
#include <QVariant>

namespace LabelFit {

namespace {

constexpr const char* kLargest = "labelFitLargest";
constexpr double kSmallest = 7.0;
constexpr double kStep = 0.5;

// Fits a label again when its room changes.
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

// Whether the label shows its whole text in its room, over all its lines when it wraps.
bool Whole(const QLabel* label, const QFont& font)
{
    if (const auto* fitting = qobject_cast<const FitLabel*>(label);
        fitting && fitting->Shown() != label->text())
        return false;
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const QFontMetrics metrics(font, label);
    const QSize needed = label->wordWrap()
        ? metrics
              .boundingRect(QRect(0, 0, room.width(), 100'000),
                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text())
              .size()
        : QSize(metrics.horizontalAdvance(label->text()), metrics.height());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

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
    font.setPointSizeF(points);
    // A shortening label measures its shown text at its own font: the new size is set for each try.
    for (label->setFont(font); points > kSmallest && !Whole(label, font); label->setFont(font)) {
        points -= kStep;
        font.setPointSizeF(points);
    }
}

void ShowWhole(QLabel* label, const QString& text)
{
    const bool first = !label->property(kLargest).isValid();
    if (!first && text == label->text())
        return;
    label->setText(text);
    if (first && label->font().pointSizeF() > 0)
        SetLargest(label, label->font().pointSizeF());
    else
        Refit(label);
}

} // namespace LabelFit
