/*
 * Declares the Options page's link to one main controller, so the page can be built against
 * OptionsPageHost alone.
 */
#pragma once

// The main window's answers to the Options page.

#include "mainwindow/optionspage/OptionsPageHost.h"

class MainController;

class ControllerOptionsPageHost : public OptionsPageHost {
public:
    explicit ControllerOptionsPageHost(MainController& controller);

    // A reference to the panel's own list, not a copy. The entries are QPointers, which turn null
    // when their widget is deleted, so test each before use.
    const QList<QPointer<QWidget>>& OptionControls() const override;
    QWidget* Content() const override;
    QSize WindowSize() const override;
    bool OptionsShown() const override;
    bool LayoutUnlocked() const override;
    void Place(QWidget* control, const QRect& rect, bool lockLeft, bool lockRight, bool lockBottom) override;
    void PlaceBottom(QWidget* control, const QRect& rect) override;
    void SetRole(QWidget* control, const QString& role) override;
    void SetBar(QWidget* bar, bool wanted) override;
    void FreezeDrawing(bool freeze) override;
    void ShowStatus(const QString& text) override;
    // Returns the window's TextWanted answer, not whether settings were saved.
    bool EditEveryGameSettings() override;
    QString TwitchName() const override;
    bool IsBetaBuild() const override;

private:
    // Not owned; the controller must outlive this host.
    MainController& c;
};
