#pragma once

// What every part of the main window shares, owned by the main controller and handed to the others by
// reference: the window, the page shown, the status line, the redraw freeze, the busy mark that tells
// the window's own change events from the user's, delayed calls, and the controls the layout engine
// places, by name. User-interface thread only.

#include "mainwindow/layout/LayoutControls.h"
#include "mainwindow/shell/Page.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <optional>

class QLabel;
class QMainWindow;
class QWidget;

class WindowShell : public QObject {
    Q_OBJECT
public:
    WindowShell();

    // The display name of the maker's web service in messages.
    static QString ServiceName() { return QStringLiteral("Pelloquin Online"); }

    // The main window; null until the controller is given one.
    QMainWindow* Win() const;
    void SetWin(QMainWindow* window);

    Page CurrentPage() const;
    // Announces a change by pageChanged.
    void SetCurrentPage(Page page);

    // The status line: the label that shows it, and its text. A status of the whole program stays from
    // page to page; one of a page's own work belongs to that page, and another page does not carry it.
    void SetStatusLabel(QLabel* label);
    QLabel* StatusLabel() const;
    void ShowStatus(const QString& text);
    // A status of that page's own work (or the answer to an action made on it), written only while
    // that page is shown.
    void ShowStatusOn(Page page, const QString& text);
    // The answer to an action made on the page shown: it belongs to that page.
    void ShowStatusHere(const QString& text);
    // Whether a screen covers the page's list for a while: the lobby room or the local players setup.
    // When the covering screen goes, the status it wrote (ShowCoverStatus) goes with it.
    void SetListCovered(bool covered);
    // A status of the lobby or the local players setup: while one of their screens covers the page's
    // list, it belongs to the page and to that screen; otherwise it is one of the whole program.
    void ShowCoverStatus(const QString& text);
    // A status about the game shown: it belongs to the page, and goes when another game is shown.
    void ShowGameStatus(const QString& text);
    // Another game is shown now.
    void OtherGameShown();
    QString StatusText() const;
    // Clears a status that belongs to another page; called as a page is entered.
    void DropOtherPageStatus();
    // Flashes the window once to draw the user's eye; the flashes are counted.
    void Alert();
    int Alerts() const { return alerts; }

    // Nested: drawing stops at the first freeze and the window repaints whole when the last one ends. A
    // window not on screen is not frozen: its first showing paints it whole anyway.
    void FreezeDrawing(bool on);
    int FreezeCount() const;
    // Drawing is stopped now.
    bool Frozen() const;

    // While busy, the window's own changes to its controls are not taken for the user's.
    bool Busy() const;
    // Marks the window busy while it lives, and then leaves the mark as it found it.
    class BusyScope {
    public:
        explicit BusyScope(WindowShell& shell);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        // Puts the mark back now rather than at the end of the scope.
        void End();

    private:
        WindowShell& shell;
        bool was;
        bool ended = false;
    };

    // Runs the receiver's operation after `ms` milliseconds on this thread; not when the receiver is gone.
    template <typename Receiver, typename Operation>
    void Later(int ms, Receiver* receiver, Operation operation)
    {
        QTimer::singleShot(ms, receiver, operation);
    }

    // The controls the layout engine places, by name; null for one not built (or gone).
    void SetControl(Ctl name, QWidget* control);
    // Shows or hides a control only when that changes it; nothing for none.
    static void SetShown(QWidget* control, bool shown);
    QWidget* Control(Ctl name) const;

signals:
    void pageChanged(Page page);

private:
    QPointer<QMainWindow> win;
    Page page = Page::Play;
    QPointer<QLabel> statusLabel;
    std::optional<Page> statusPage; // the page the status belongs to; none: the whole program's
    bool statusOfCover = false;
    bool statusOfGame = false;
    bool listCovered = false;
    int freezeCount = 0;
    bool frozen = false;
    bool busy = false;
    int alerts = 0;
    std::array<QPointer<QWidget>, kCtlCount> controls;
};
