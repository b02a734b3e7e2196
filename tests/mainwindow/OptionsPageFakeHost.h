/*
 * Implements both interfaces through which the options page and its makers reach the main window,
 * with one real widget as the parent of the controls. What they report is kept in public members
 * for a test to read, and their questions are answered from members a test can set or with fixed
 * values.
 */
#pragma once

#include "mainwindow/options/OptionHost.h"
#include "mainwindow/optionspage/OptionsPageHost.h"

#include <QHash>
#include <QLabel>
#include <QWidget>

// The main window as the Options page sees it: a plain window that holds the controls where they are
// placed (design coordinates as they are), and plain answers that a test sets.
class OptionsPageFakeHost : public OptionHost, public OptionsPageHost {
public:
    // The option makers' side.
    void PlaceOption(QWidget* control, const QRect& rect) override
    {
        Put(control, rect);
        // The groups' start and end are indexes into this list, so a control is appended here, in
        // the order of placement, and Place() merely moves it.
        controls.append(control);
    }
    void SetRole(QWidget* control, const QString& role) override { roles.insert(control, role); }
    QList<QLabel*> OtherCaptions() const override { return {}; }
    bool NameTagLocked() const override { return false; }
    bool BgBehind(QPainter&, const QWidget*) override { return false; }
    QString ThumbCacheFile() const override { return {}; }
    int ThumbsAgeDays() override { return -1; }
    int PrefetchTotal() const override { return 0; }

    // The page's side.
    const QList<QPointer<QWidget>>& OptionControls() const override { return controls; }
    QWidget* Content() const override { return const_cast<QWidget*>(&window); }
    QSize WindowSize() const override { return window.size(); }
    bool OptionsShown() const override { return optionsShown; }
    bool LayoutUnlocked() const override { return unlocked; }
    void Place(QWidget* control, const QRect& rect, bool, bool, bool) override { Put(control, rect); }
    void PlaceBottom(QWidget* control, const QRect& rect) override { Put(control, rect); }
    void SetBar(QWidget* bar, bool wanted) override
    {
        barWanted = wanted;
        bar->setVisible(wanted);
    }
    // Back at 0 once each freeze has been matched by a release.
    void FreezeDrawing(bool freeze) override { freezes += freeze ? 1 : -1; }
    void ShowStatus(const QString& text) override { status = text; }
    bool EditEveryGameSettings() override { return textWanted; }
    QString TwitchName() const override { return twitch; }
    bool IsBetaBuild() const override { return false; }

    QWidget window;
    // A QPointer turns null when its control is deleted, while the entry stays and keeps the later
    // indexes valid.
    QList<QPointer<QWidget>> controls;
    QHash<const QWidget*, QString> roles;
    bool optionsShown = true;
    bool unlocked = false;
    bool barWanted = false;
    bool textWanted = true;
    int freezes = 0;
    QString status;
    QString twitch;

private:
    void Put(QWidget* control, const QRect& rect)
    {
        // Qt hides a widget when its parent changes, so show() has to come after this; the
        // geometry is relative to the new parent.
        control->setParent(&window);
        control->setGeometry(rect);
        control->show();
    }
};
