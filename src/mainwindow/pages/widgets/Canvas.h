#pragma once

// A control that the program paints itself: the tab bar, the logo, the splash, the card grid, the
// picture and the other canvases of the main window. Its owner gives it a paint handler and, where it
// needs them, mouse handlers; a mouse handler that answers true has handled the press.

#include <QWidget>

#include <functional>

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    // The width of the text in the painter's font.
    static int TextWidth(const QPainter& g, const QString& text);

    std::function<void(Canvas*, QPainter&)> Paint;
    std::function<bool(Canvas*, int x, int y)> MouseDown;
    std::function<void(Canvas*, int x, int y)> MouseUp;
    std::function<void(Canvas*)> MouseExit;
    std::function<void(Canvas*, int x, int y)> DoublePressed;
    // Steps of the wheel, one a notch, positive towards the user (down) and to the right.
    std::function<bool(Canvas*, int x, int y, int deltaX, int deltaY)> MouseWheel;
    // The tooltip at a point and the place it belongs to; an empty text leaves the control's own tooltip.
    std::function<QString(Canvas*, int x, int y, QRect& place)> TipAt;

    // The button of the press being handled: a right-button press is a contextual click.
    Qt::MouseButton PressedButton() const { return pressed; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Qt::MouseButton pressed = Qt::NoButton;
};
