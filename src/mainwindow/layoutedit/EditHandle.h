#pragma once

// A small control laid over the main window by the layout editor (split bars, the ghost bar, grips,
// the drop bar): painted by its owner, with a transparent background, and handing its press, drag and
// release to its owner in its own coordinates. A press the owner refuses starts no drag.

#include <QWidget>

#include <functional>

class EditHandle : public QWidget {
    Q_OBJECT
public:
    explicit EditHandle(QWidget* parent);

    std::function<void(EditHandle*, QPainter&)> Paint;
    std::function<bool(EditHandle*, int x, int y)> Down;
    std::function<void(EditHandle*, int x, int y)> Drag;
    std::function<void(EditHandle*, int x, int y)> Up;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging = false;
};
