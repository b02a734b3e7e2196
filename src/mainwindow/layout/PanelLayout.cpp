/*
 * Holds what the layout passes share: reading recorded geometry, changing controls through the
 * host only when something differs, measuring text, and the timer that runs ResizeWhenLetGo once
 * its interval has passed.
 */
#include "mainwindow/layout/PanelLayout.h"

#include "mainwindow/layout/TextMeasure.h"

namespace {
// The window's size has to stay this long before the layout follows a resize.
constexpr int kResizeQuietMs = 80;
} // namespace

PanelLayout::PanelLayout(LayoutHost& host, QObject* parent)
    : QObject(parent)
    , host(host)
{
    resizeTimer.setSingleShot(true);
    resizeTimer.setInterval(kResizeQuietMs);
    connect(&resizeTimer, &QTimer::timeout, this, &PanelLayout::ResizeWhenLetGo);
}

int PanelLayout::Geo(const QString& key, int fallback) const
{
    // A recorded 0 is a valid answer and is returned as such; the fallback stands only for a key
    // that was never recorded.
    const QVariant value = layGeo.Value(key);
    return value.isValid() ? value.toInt() : fallback;
}

void PanelLayout::Set(Ctl control, const Geometry& geometry)
{
    if (!host.Exists(control))
        return;
    const QRect old = host.Rect(control);
    QRect rect = old;
    // Moving keeps the size, and setting the size keeps the left and top edges, so a field that is
    // not given stays exactly as it was.
    rect.moveLeft(geometry.left.value_or(old.left()));
    rect.moveTop(geometry.top.value_or(old.top()));
    rect.setWidth(geometry.width.value_or(old.width()));
    rect.setHeight(geometry.height.value_or(old.height()));
    if (rect != old)
        host.SetRect(control, rect);
}

void PanelLayout::SetVis(Ctl control, bool visible)
{
    if (host.Exists(control) && host.Visible(control) != visible)
        host.SetVisible(control, visible);
}

double PanelLayout::MeasureWidth(const QFont& font, const QString& text) const
{
    return TextMeasure::Width(font, text);
}

double PanelLayout::MeasureLine(const QFont& font) const
{
    return TextMeasure::LineHeight(font);
}
