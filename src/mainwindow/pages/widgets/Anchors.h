#pragma once

// Anchors of the controls of one page: each control keeps its distance to the page's edges it is
// anchored to when the page changes size. Anchored left and right, a control's width follows the
// page's width; right only, it keeps its distance to the right edge; top and bottom, its height
// follows; bottom only, it keeps its distance to the bottom edge.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class QWidget;

class Anchors : public QObject {
public:
    struct Locks {
        bool left = true;
        bool right = false;
        bool top = true;
        bool bottom = false;
    };

    // Watches the page, whose size is taken to be `designSize` until it says otherwise.
    Anchors(QWidget* page, QSize designSize);

    void Set(QWidget* control, Locks locks);
    Locks Of(QWidget* control) const { return locks.value(control); }
    void SetTop(QWidget* control, bool on);
    void SetBottom(QWidget* control, bool on);

    // The page's size as the anchors last followed it.
    QSize Size() const { return size; }
    // Follows the page's size now: a hidden page gets its resize event only when it is shown, and a
    // layout pass before that must find the anchored controls where they belong.
    void CatchUp();

    // Runs after the anchored controls followed a change of the page's size.
    std::function<void()> Resized;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(QSize now);

    QPointer<QWidget> page;
    QSize size;
    QHash<QWidget*, Locks> locks;
};
