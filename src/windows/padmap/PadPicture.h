#pragma once

// The pad picture of the mapping window: the 25 targets on a pad in the session's style, showing
// which are mapped, which one is asked for and which are pressed now. It holds no state of its own
// and reports clicks; the window decides what they do.

#include <QWidget>

namespace PadMap {
struct MapSession;
}

class PadPicture : public QWidget {
    Q_OBJECT
public:
    PadPicture(QWidget* parent, const PadMap::MapSession& session);

signals:
    void clicked(const QPoint& at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const PadMap::MapSession& session;
};
