#pragma once

// Editing the main window's layout by mouse: split bars that resize columns and boxes, grips that
// name boxes and sub-parts and can be clicked or dragged, the drop bar, and the layout lock and reset.
// It changes only the layout engine's settings and size stores and then asks for one relayout; it
// never moves a box itself. Its controls are made on first use over the window and live as long as
// it. User-interface thread only.

#include "mainwindow/layoutedit/EditHandle.h"
#include "mainwindow/shell/Page.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

class PanelLayout;
class QAction;
class QMenu;
class QPainter;
class QWidget;

// What the editor asks of the main window.
class LayoutEditHost {
public:
    virtual ~LayoutEditHost() = default;
    // The window content its controls are laid over; null before it is built.
    virtual QWidget* Surface() const = 0;
    virtual bool Unlocked() const = 0;
    virtual void SetUnlocked(bool unlocked) = 0;
    virtual Page Mode() const = 0;
    virtual void ShowStatus(const QString& text) = 0;
    virtual void FreezeDrawing(bool freeze) = 0;
    virtual void LayoutFriends() = 0;
    // The control that stays above the editor's own (the splash); may be null.
    virtual QWidget* TopMost() const = 0;
};

class LayoutEditor : public QObject {
public:
    LayoutEditor(LayoutEditHost& host, PanelLayout& layout);

    // Split bars: placed by the layout engine at every layout of their area.
    void PlaceSplitBar(const QString& key, const QRect& rect, bool visible);
    void HideSplitBar(const QString& key);
    EditHandle* SplitBar(const QString& key);
    // Every split bar and grip made so far.
    QList<EditHandle*> Handles() const { return splits.values() + grips.values(); }
    bool OnSplitDown(EditHandle* bar);
    void OnSplitDrag(EditHandle* bar, int x, int y);
    void OnSplitUp();
    bool SplitDragging() const { return !splitDrag.isEmpty(); }
    EditHandle* GhostBar();

    // Grips: placed at the end of each layout of an area, and brought in line with the page shown.
    void PlaceBoxGrips(const QString& area);
    void RepaintGrips();
    void HideMainGrips();
    EditHandle* Grip(const QString& id);
    // Null for a grip not made yet.
    EditHandle* FindGrip(const QString& id) const;
    static bool GripCanHide(const QString& id);
    int SubGripWidth(const QString& id) const;
    QString GripLabel(const QString& id) const;

    // Grip dragging; positions are relative to the grip.
    bool OnGripDown(EditHandle* grip, int x, int y);
    void OnGripDrag(EditHandle* grip, int x, int y);
    void OnGripUp(EditHandle* grip, int x, int y);
    // A grip held or dropped at a window point: the preview shows the drop bar, the apply rewrites the
    // layout's settings and answers whether one changed.
    bool GripTarget(const QString& id, int x, int y, bool apply);
    void ShowDropBar(const QRect& rect);
    EditHandle* DropBar() const { return dropBar; }

    // "Lock the layout" and "Reset the layout" of the Appearance menu.
    void AddLockItem(QMenu* menu);
    void AddResetItem(QMenu* menu);
    bool OnLayoutMenu(const QString& tag);
    void MarkLockMenu();

private:
    void PutGrip(const QString& id, int x, int y, int w, bool show);
    // Raises the control over the boxes, below the top-most control.
    void Lift(QWidget* control);
    void PutSubGrips(const QStringList& ids, const QString& boxGrip, bool show);
    void PaintGrip(EditHandle* grip, QPainter& g) const;
    static void PaintSplit(EditHandle* bar, QPainter& g);
    void DragColumn(const QString& area, int column, int px);
    void DragBox(const QString& area, const QString& box, int py);
    void Reset();

    LayoutEditHost& host;
    PanelLayout& layout;
    QHash<QString, EditHandle*> splits; // by split key, lower case
    QHash<const EditHandle*, QString> splitIds;
    QHash<QString, EditHandle*> grips; // by grip id, lower case
    QHash<const EditHandle*, QString> gripIds;
    QPointer<EditHandle> ghost;
    QPointer<EditHandle> dropBar;
    QPointer<QAction> lockItem;
    QString splitDrag;
    QString dragGrip;
    int dragX = 0;
    int dragY = 0;
};
