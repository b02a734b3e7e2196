/*
 * Paints the check box by hand and turns mouse and keyboard input into value changes. A left
 * release inside the control or the space key goes through SetValue, which repaints and emits the
 * signal. Painting and tooltip share ShownCaption, so the tip adds the full caption exactly when
 * the painted one is cut.
 */
#include "appearance/AmigaCheck.h"

#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kBox = 14;
constexpr int kCaptionX = kBox + 8;

} // namespace

AmigaCheck::AmigaCheck(QWidget* parent)
    : QWidget(parent)
{
}

void AmigaCheck::SetValue(bool value)
{
    // Stops here on an equal value, so a slot that sets the same value again starts no loop of
    // signals.
    if (value == mValue)
        return;
    mValue = value;
    update();
    emit ValueChanged();
}

void AmigaCheck::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setFont(Theme::FontOn(font()));
    if (!Theme::SeeThrough())
        g.fillRect(rect(), Theme::Bg());
    const int top = (height() - kBox) / 2;
    g.fillRect(1, top, kBox, kBox, Theme::Panel());
    const bool squared = Theme::Squared();
    if (squared) {
        Theme::Bevel(g, 1, top, kBox, kBox, false);
    } else {
        g.setPen(Theme::Muted());
        // An outline drawn with a one-pixel pen covers one pixel more than its size, so 13 gives
        // the 14 of the box.
        g.drawRect(1, top, kBox - 1, kBox - 1);
    }
    if (mValue) {
        g.setPen(QPen(squared ? Theme::Ink() : Theme::Accent(), 2));
        g.drawLine(4, top + 7, 7, top + 10);
        g.drawLine(7, top + 10, 12, top + 3);
    }
    if (CaptionRoom() <= 0)
        return;
    const QFontMetricsF metrics(g.font());
    g.setPen(isEnabled() ? Theme::Ink() : Theme::Muted());
    // Centres the ascent in the height and lifts it by 2: height 26 and ascent 12 give a baseline
    // at 17.
    const qreal baseline = (metrics.ascent() + height()) / 2 - 2;
    g.drawText(QPointF(kCaptionX, baseline), ShownCaption());
}

int AmigaCheck::CaptionRoom() const
{
    // The caption starts at 22, which leaves 2 pixels free at the right edge.
    return width() - 24;
}

QString AmigaCheck::ShownCaption() const
{
    if (mCaption.isEmpty() || CaptionRoom() <= 0)
        return {};
    return QFontMetricsF(Theme::FontOn(font())).elidedText(mCaption, Qt::ElideRight, CaptionRoom());
}

QString AmigaCheck::Tip() const
{
    if (mCaption.isEmpty() || ShownCaption() == mCaption)
        return toolTip();
    return toolTip().isEmpty() ? mCaption : mCaption + QLatin1Char('\n') + toolTip();
}

bool AmigaCheck::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && Tip() != toolTip()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Tip(), this);
        return true;
    }
    return QWidget::event(event);
}

void AmigaCheck::mousePressEvent(QMouseEvent* event)
{
    // An accepted press makes this control receive the release; other buttons pass on to the
    // parent.
    event->setAccepted(isEnabled() && event->button() == Qt::LeftButton);
}

void AmigaCheck::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    // Dragging out of the control before letting go cancels the click.
    const QPointF at = event->position();
    if (at.x() >= 0 && at.x() < width() && at.y() >= 0 && at.y() < height())
        SetValue(!mValue);
}

void AmigaCheck::keyPressEvent(QKeyEvent* event)
{
    if (isEnabled() && event->key() == Qt::Key_Space) {
        SetValue(!mValue);
        event->accept();
        return;
    }
    event->ignore();
}
