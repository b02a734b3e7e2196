#pragma once

// Two controls of the lobby room and the setup: a painted canvas that reports moves, presses, drags
// and releases (the member list's header), and a list whose rows are dragged onto one another, the
// owner deciding what a drop does (the list never moves a row itself).

#include "mainwindow/pages/widgets/ListBox.h"

#include <QWidget>

#include <functional>

class RoomCanvas : public QWidget {
    Q_OBJECT
public:
    explicit RoomCanvas(QWidget* parent = nullptr);

    std::function<void(RoomCanvas*, QPainter&)> Paint;
    // A move with no button held.
    std::function<void(RoomCanvas*, int x, int y)> MouseMove;
    // True when a drag follows: then MouseDrag and MouseUp come.
    std::function<bool(RoomCanvas*, int x, int y)> MouseDown;
    std::function<void(RoomCanvas*, int x, int y)> MouseDrag;
    std::function<void(RoomCanvas*, int x, int y)> MouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging = false;
};

class DragList : public ListBox {
    Q_OBJECT
public:
    explicit DragList(QWidget* parent = nullptr);

    // Rows may be dragged now.
    bool DragOn() const { return dragOn; }
    void SetDragOn(bool on);
    // A row was dropped: where the list would have put it, and the row under the drop (-1 for none).
    std::function<bool(DragList*, int newPosition, int rowUnder)> DragRow;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragOn = false;
    int pressRow = -1;
    QPoint pressAt;
    bool dragging = false;
};
