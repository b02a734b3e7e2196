#pragma once

// The page tab bar: five painted tabs of one width, Friends before Options, with the count badges of
// the Friends and Options pages and the gamepad's focus ring. It builds its canvas; a click on a tab is
// announced by `chosen`. User-interface thread only.

#include "mainwindow/shell/Page.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class Canvas;
class QPainter;
class QWidget;
class WindowShell;

// What the tab bar asks of the window around it.
class TabsHost {
public:
    virtual ~TabsHost() = default;
    // Paints the window's background behind the bar; false when there is none to paint.
    virtual bool Background(QPainter& g, const QWidget* control) = 0;
    // A theme colour made easier to see on the window's background.
    virtual QColor SeeColor(const QColor& colour, int divisor) = 0;
    // The count on a page's tab; 0 for none.
    virtual int Badge(Page page) const = 0;
    // The gamepad's focus is on the tab bar.
    virtual bool PadFocus() const = 0;
};

class PageTabs : public QObject {
    Q_OBJECT
public:
    PageTabs(WindowShell& shell, TabsHost& host);

    Canvas* Make(QWidget* content);
    QWidget* Bar() const;
    // The width every tab has now.
    int TabWidth() const;

    void Paint(Canvas* canvas, QPainter& g);
    bool MouseDown(int x);

signals:
    // The mouse went down on the bar.
    void pressed();
    void chosen(Page page);

private:
    WindowShell& shell;
    TabsHost& host;
    QPointer<Canvas> bar;
};
