/*
 * Walks a window's widget tree and tells plain containers, which are searched, from controls,
 * which are listed. The walk goes depth first through the QObject children, so a container's
 * controls stand in the list where the container would have stood. Containers are told by exact
 * class, while KindOf() goes by inheritance.
 */
#include "appearance/Controls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace Theme {

namespace {

// An exact match is needed because QLabel derives from QFrame: a cast would take labels for
// containers and drop them from the list.
bool IsContainer(const QWidget* w)
{
    const QMetaObject* meta = w->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject
        || meta == &QGroupBox::staticMetaObject || meta == &QStackedWidget::staticMetaObject
        || meta == &QSplitter::staticMetaObject || meta == &QTabWidget::staticMetaObject
        || meta == &QDialogButtonBox::staticMetaObject;
}

void Collect(const QObject* parent, QList<QWidget*>& out)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A child that is a window itself, such as a dialog, is left out together with its
        // controls.
        if (!w || w->isWindow())
            continue;
        // Goes straight to the content, so the area's own viewport and scroll bars stay out of the
        // list.
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (area->widget())
                Collect(area->widget(), out);
            continue;
        }
        if (IsContainer(w))
            Collect(w, out);
        else
            out.append(w);
    }
}

} // namespace

ControlKind KindOf(const QObject* control)
{
    // The casts accept derived classes too, so a FitLabel is a Label.
    if (qobject_cast<const QLabel*>(control))
        return ControlKind::Label;
    if (qobject_cast<const QPushButton*>(control))
        return ControlKind::PushButton;
    if (qobject_cast<const QComboBox*>(control))
        return ControlKind::PopupMenu;
    if (qobject_cast<const QLineEdit*>(control))
        return ControlKind::TextField;
    if (qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control))
        return ControlKind::TextArea;
    if (qobject_cast<const QAbstractItemView*>(control))
        return ControlKind::ListBox;
    if (qobject_cast<const QScrollBar*>(control))
        return ControlKind::ScrollBar;
    return ControlKind::Other;
}

QList<QWidget*> Controls(const QWidget* window)
{
    QList<QWidget*> controls;
    if (window)
        Collect(window, controls);
    return controls;
}

} // namespace Theme
