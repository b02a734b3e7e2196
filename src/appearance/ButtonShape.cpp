/*
 * Gives push buttons square or rounded outlines by means of a widget mask. ButtonShape builds a
 * key from shape and size and does nothing when the button already has it; otherwise it stores the
 * key and sets or clears the mask. One shared ResizeWatch calls it again after each resize.
 */
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"

#include "core/Prefs.h"

#include <QEvent>
#include <QHash>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace Theme {

namespace {

// The shape key last applied to each button: round or square, then its size ("True96x26").
QHash<const QObject*, QString> ShapeKeys;

// Reshapes a button whose size changes, so that a layout that sizes it later never leaves an old outline.
class ResizeWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ButtonShape(static_cast<QPushButton*>(watched));
        return false;
    }
};

ResizeWatch& Watch()
{
    static ResizeWatch watch;
    return watch;
}

void Remember(QPushButton* button, const QString& key)
{
    // The filter and the cleanup are set up once per button; later calls only replace the key.
    if (!ShapeKeys.contains(button)) {
        QObject::connect(button, &QObject::destroyed, &Watch(), [button] { ShapeKeys.remove(button); });
        button->installEventFilter(&Watch());
    }
    ShapeKeys.insert(button, key);
}

} // namespace

bool Squared()
{
    // Until the user chooses, the theme decides; after that only "1" means round.
    const QString choice = Prefs::Read(QStringLiteral("round_buttons"), QString());
    if (choice.isEmpty())
        return Amiga();
    return choice != QLatin1String("1");
}

bool SwitchRoundButtons()
{
    return Prefs::Write(
        QStringLiteral("round_buttons"), Squared() ? QStringLiteral("1") : QStringLiteral("0"));
}

int RoundCorner(int pixelHeight, int unitHeight)
{
    // A diameter of 16 units scaled to pixels: 39 pixels for 26 units give 24. The height caps it,
    // so a button 10 high gets 10.
    const int d = static_cast<int>(std::lround(16.0 * pixelHeight / std::max(1, unitHeight)));
    return std::min(d, pixelHeight);
}

void ButtonShape(QPushButton* button)
{
    if (!button)
        return;
    const bool round = !Squared();
    const int w = button->width();
    const int h = button->height();
    if (w < 1 || h < 1)
        return;
    const QString key
        = QStringLiteral("%1%2x%3").arg(round ? QLatin1String("True") : QLatin1String("False")).arg(w).arg(h);
    if (ShapeKeys.value(button) == key)
        return;
    Remember(button, key);
    if (!round) {
        button->clearMask();
        return;
    }
    // The corner is rounded in device pixels and turned back into widget units: at ratio 1.5 a
    // height of 26 gives 24 / 1.5 = 16, a radius of 8.
    const qreal ratio = button->devicePixelRatioF();
    const qreal corner = RoundCorner(static_cast<int>(std::lround(h * ratio)), h) / ratio;
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, w, h), corner / 2, corner / 2);
    button->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

} // namespace Theme
