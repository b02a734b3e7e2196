#pragma once

// Every text a control paints, with where it lands: the control is painted once into a device that
// draws nothing and keeps the texts the painter is asked to draw, with the font's line box around each.
// This sees what a control paints itself (cells, cards, tabs, painted rooms) as well as what the style
// paints for it (button captions, placeholders), without the control reporting anything.
// Header-only, user-interface thread only.

#include <QFontMetricsF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

namespace TextFit {

// A text a control paints itself, where it lands.
struct Painted {
    QString text;
    QRect place; // the font's line box around the text
    QRect caps = {}; // from the capitals' tops to the baseline: where the eye finds the line
};

class TextRecorder : public QPaintEngine {
public:
    TextRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform = state.transform();
    }
    // Shapes and pictures draw nothing here; the engine's own fallbacks for these would warn.
    void drawPath(const QPainterPath&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        if (item.text().trimmed().isEmpty())
            return;
        const QRectF box(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QFontMetricsF metrics(item.font());
        const QRectF caps(at.x(), at.y() - metrics.capHeight(), item.width(), metrics.capHeight());
        texts.append({item.text(), transform.mapRect(box).toAlignedRect(), transform.mapRect(caps).toRect()});
    }

    QTransform transform;
    QList<Painted> texts;
};

class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(const QWidget* control)
        : size(control->size())
        , dpi(control->logicalDpiX())
    {
    }
    QPaintEngine* paintEngine() const override { return &recorder; }

    mutable TextRecorder recorder;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            return size.width() * 254 / (10 * dpi);
        case PdmHeightMM:
            return size.height() * 254 / (10 * dpi);
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        // Places in the control's own pixels, whatever the screen's scale.
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return qRound(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize size;
    int dpi;
};

// The texts the control paints, without its children, in its own coordinates: texts drawn as
// several runs (a star before a name) come as several pieces.
inline QList<Painted> TextsOf(QWidget* control)
{
    TextDevice device(control);
    control->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.recorder.texts;
}

} // namespace TextFit
