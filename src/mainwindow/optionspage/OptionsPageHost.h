#pragma once

// What the Options page asks of the rest of the main window. The controller answers in the program;
// tests answer with a fake.

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

class OptionsPageHost {
public:
    virtual ~OptionsPageHost() = default;

    // Every control of the option groups, in the order the makers placed them.
    virtual const QList<QPointer<QWidget>>& OptionControls() const = 0;
    // The main window's content area, where the page's controls live.
    virtual QWidget* Content() const = 0;
    virtual QSize WindowSize() const = 0;
    // The Options page is the page shown.
    virtual bool OptionsShown() const = 0;
    // The window's layout is unlocked for editing: groups may be dragged.
    virtual bool LayoutUnlocked() const = 0;
    // Places a control that belongs to no group in design coordinates, with its anchors.
    virtual void Place(QWidget* control, const QRect& rect, bool lockLeft, bool lockRight, bool lockBottom)
        = 0;
    // Places a control anchored to the bottom left, in design coordinates.
    virtual void PlaceBottom(QWidget* control, const QRect& rect) = 0;
    virtual void SetRole(QWidget* control, const QString& role) = 0;
    // Shows or hides a scroll bar as the scroll bar setting allows.
    virtual void SetBar(QWidget* bar, bool wanted) = 0;
    virtual void FreezeDrawing(bool freeze) = 0;
    // A status of the page's own work: it stays with the Options page.
    virtual void ShowStatus(const QString& text) = 0;
    // Opens the settings for every game; true when the person asked there to edit them as text.
    virtual bool EditEveryGameSettings() = 0;
    // The Twitch account's name when signed in; empty when not.
    virtual QString TwitchName() const = 0;
    virtual bool IsBetaBuild() const = 0;
};
