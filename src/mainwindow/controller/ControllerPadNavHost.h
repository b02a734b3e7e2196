/*
 * Lets the pad's navigation work in numbers and zones while the widgets stay behind PadNavHost.
 * The queries are const and the moves are not, so code holding a const host can look but not
 * change the selection.
 */
#pragma once

// Gamepad navigation's view of the main window in the program: the areas of each page and their
// controls, answered from the pages' controls, and the window's operations the pad's moves run.

#include "mainwindow/controllers/PadNavHost.h"

class MainController;

class ControllerPadNavHost : public PadNavHost {
public:
    explicit ControllerPadNavHost(MainController& controller)
        : c(controller)
    {
    }

    QList<PadZone> Zones() const override;
    PadZone BackZone() const override;
    QList<QWidget*> Controls(PadZone zone) const override;
    // May be null when the zone's list has not been built.
    ListBox* List(PadZone zone) const override;
    int Tab() const override;
    int TabCount() const override;
    void ShowTab(int tab) override;
    // This name hides the global FilterRow type within the class; write ::FilterRow to mean the
    // type.
    int FilterRow() const override;
    void SetFilterRow(int row) override;
    bool IsFilterRow(int row) const override;
    bool IsFilterHeading(int row) const override;
    void PressFilterHeading(int row) override;
    void ToggleFilterRow(int row) override;
    bool CardView() const override;
    QWidget* Grid() const override;
    // Columns and card height are results, written through the references for a grid of the given
    // width.
    void CardMetrics(int width, int& columns, int& cardHeight) const override;
    int GridOffset() const override;
    int GridMaxOffset() const override;
    void SetGridOffset(int offset) override;
    int CardCount() const override;
    // An index into the shown results, to be read together with HasCurrentGame because 0 is also
    // the answer when there is no game.
    int CurrentCard() const override;
    bool HasCurrentGame() const override;
    void SelectCard(int card) override;
    void Start() override;
    QWidget* ActionButton() const override;
    QWidget* ApplyOnConfirmMenu() const override;
    QWidget* PadMenu() const override;
    void Status(const QString& text) override;
    void RepaintHighlights() override;
    void SetActing(bool acting) override;
    QString Mode() const override;

private:
    // Not owned; the controller must outlive this host.
    MainController& c;
};
