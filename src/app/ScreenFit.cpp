#include "app/ScreenFit.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Room for a title bar above a window whose frame the window system has not told yet.
constexpr int kTitleRoom = 30;

bool Framed(const QWidget* window)
{
    return !ScreenFit::FrameOf(window).isNull();
}

// The window's frame; before the window system has framed it, the frame of the window it opens over,
// which the same window system drew, or else room for a title bar.
QMargins GuessFrame(const QWidget* window)
{
    if (Framed(window))
        return ScreenFit::FrameOf(window);
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (parent && Framed(parent))
        return ScreenFit::FrameOf(parent);
    return QMargins(0, kTitleRoom, 0, 0);
}

// Moves the outer rectangle into the area; its top left corner (the title bar) wins when it is larger.
QRect Inside(QRect outer, const QRect& area)
{
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    return outer;
}

class Keeper : public QObject {
public:
    explicit Keeper(QWidget* kept)
        : QObject(kept)
        , window(kept)
    {
        setObjectName(QStringLiteral("ScreenFit"));
        window->installEventFilter(this);
    }

    // The size the window's controls need: the whole of the scroll area's canvas once there is one.
    QSize Needed() const { return canvas ? canvas->size() : window->size(); }

    void Resize(QSize size)
    {
        if (canvas)
            canvas->resize(size);
        else
            window->setFixedSize(size);
        if (window->isVisible())
            Fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::Show)
            Fit();
        return false;
    }

private:
    void Fit()
    {
        const QScreen* screen = window->screen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QMargins frame = GuessFrame(window);
        const QSize room = area.marginsRemoved(frame).size();
        const QSize needed = Needed();
        if (!canvas && (needed.width() > room.width() || needed.height() > room.height()))
            Scroll();
        const QSize size = canvas ? Scrolled(needed, room) : needed;
        const QSize before = window->size();
        // A window's position is its frame's top left corner.
        const QPoint corner = window->frameGeometry().topLeft();
        if (before != size)
            window->setFixedSize(size);
        if (scroll)
            scroll->setGeometry(window->rect());
        QRect outer(corner, size.grownBy(frame));
        // A window that changed its size keeps its middle where it was.
        if (before != size)
            outer.moveCenter(QRect(corner, before.grownBy(frame)).center());
        window->move(Inside(outer, area).topLeft());
    }

    // The window's size for controls of the needed size in the room: a scroll bar takes its width (or
    // height) beside them where they do not fit.
    QSize Scrolled(QSize needed, QSize room) const
    {
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
        if (needed.height() > room.height())
            needed.rwidth() += bar;
        if (needed.width() > room.width())
            needed.rheight() += bar;
        return needed.boundedTo(room);
    }

    // Moves the window's controls onto a canvas of their size in a scroll area that fills the window.
    void Scroll()
    {
        const QPointer<QWidget> focused = window->focusWidget();
        auto* inner = new QWidget;
        inner->resize(window->size());
        // A copy: each control taken onto the canvas leaves the window's list of children.
        const QObjectList children = window->children();
        for (QObject* child : children) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control || control->isWindow())
                continue;
            const bool hidden = control->isHidden();
            const QRect place = control->geometry();
            control->setParent(inner);
            control->setGeometry(place);
            control->setHidden(hidden);
        }
        scroll = new QScrollArea(window);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(inner);
        scroll->setGeometry(window->rect());
        scroll->show();
        canvas = inner;
        if (focused)
            focused->setFocus();
    }

    QWidget* window;
    QPointer<QScrollArea> scroll;
    QPointer<QWidget> canvas;
};

Keeper* KeeperOf(QWidget* window)
{
    // Only a keeper carries this name.
    return static_cast<Keeper*>(
        window->findChild<QObject*>(QStringLiteral("ScreenFit"), Qt::FindDirectChildrenOnly));
}

} // namespace

namespace ScreenFit {

QMargins FrameOf(const QWidget* window)
{
    // Asked of the window system: a widget's own frame geometry may hold what it knew before.
    const QWindow* surface = window->windowHandle();
    return surface && surface->isVisible() ? surface->frameMargins() : QMargins();
}

void Keep(QWidget* window)
{
    if (window && !KeeperOf(window))
        new Keeper(window);
}

void Resize(QWidget* window, QSize size)
{
    if (Keeper* keeper = KeeperOf(window))
        keeper->Resize(size);
    else
        window->setFixedSize(size);
}

} // namespace ScreenFit
