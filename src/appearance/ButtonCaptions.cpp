/*
 * Fits button captions to their width and keeps them fitted. CapFull holds the caption the program
 * wants and CapSet what FitCaption last left on the button; comparing the button's text with
 * CapSet shows whether someone else has changed it. The first fit installs the event filter, which
 * then refits on size or font changes and answers tooltips.
 */
#include "appearance/ButtonCaptions.h"

#include "appearance/Controls.h"
#include "appearance/ThemeStyle.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

int ButtonCaptions::ButtonH(const QPushButton* button)
{
    if (!button)
        return 26;
    const double line = QFontMetricsF(button->font()).height();
    // A line height of 16.3 gives 17 + 10 = 27; one of 16 or less stays at 26.
    return std::max(26, static_cast<int>(std::ceil(line)) + 10);
}

int ButtonCaptions::CaptionW(const QPushButton* button, const QString& caption)
{
    return static_cast<int>(std::ceil(QFontMetricsF(button->font()).horizontalAdvance(caption))) + 16;
}

void ButtonCaptions::FitCaption(QPushButton* button)
{
    if (!button || button->width() < 1)
        return;
    const QString current = button->text();
    const auto set = CapSet.constFind(button);
    // Text that differs from what was last left here came from outside, so it replaces the full
    // caption. Without this test a cut caption would be taken for the full one.
    if (set == CapSet.cend() || set->compare(current, Qt::CaseInsensitive) != 0) {
        if (!CapFull.contains(button)) {
            connect(button, &QObject::destroyed, this, &ButtonCaptions::Forget);
            button->installEventFilter(this);
        }
        CapFull.insert(button, current);
    }
    const QString full = CapFull.value(button);
    QString shown = full;
    const qsizetype blank = full.indexOf(QLatin1Char(' '));
    // A caption without a blank, or with one at its start, stays whole. "Play now" with a text
    // width of 50.2 needs 51 + 16 = 67 pixels, so a button 60 wide shows "Play".
    if (blank >= 1 && button->width() < CaptionW(button, full))
        shown = full.left(blank);
    if (shown.compare(current, Qt::CaseInsensitive) != 0)
        button->setText(shown);
    CapSet.insert(button, shown);
}

void ButtonCaptions::ShapeButtons(const QWidget* window)
{
    if (!window)
        return;
    for (QWidget* control : Theme::Controls(window)) {
        if (Theme::KindOf(control) != Theme::ControlKind::PushButton)
            continue;
        auto* button = static_cast<QPushButton*>(control);
        FitCaption(button);
        Theme::ButtonShape(button);
    }
}

bool ButtonCaptions::eventFilter(QObject* watched, QEvent* event)
{
    if (!CapFull.contains(watched))
        return false;
    if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange) {
        FitCaption(static_cast<QPushButton*>(watched));
    } else if (event->type() == QEvent::ToolTip && CapSet.value(watched) != CapFull.value(watched)) {
        // A caption cut to its first word reads whole in the tooltip, before the button's own.
        auto* button = static_cast<QPushButton*>(watched);
        const QString own = button->toolTip();
        const QString full = CapFull.value(watched);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
            own.isEmpty() ? full : full + QLatin1Char('\n') + own, button);
        return true;
    }
    return false;
}

// The button is already being destroyed, so the pointer serves only as a key. A new button at the
// same address must not inherit the old caption.
void ButtonCaptions::Forget(const QObject* button)
{
    CapFull.remove(button);
    CapSet.remove(button);
}
