/*
 * Gives the gamepad navigator a window made of plain fields. The navigator reads areas, controls,
 * lists and card measures from here and writes its moves back into the same fields, so the next
 * query sees the result of the last move. Tab changes, heading presses, filter ticks and starts go
 * into one shared list, which keeps their order across kinds. Values are stored as given, without
 * range checks, so a wrong number from the navigator reaches the test unaltered.
 */
#pragma once

// A gamepad-navigation host for tests: the areas, lists and controls are plain fields, the window's
// operations are recorded.

#include "mainwindow/controllers/PadNavHost.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>

class PadNavFakeHost : public PadNavHost {
public:
    QList<PadZone> zones{PadZone::Tabs, PadZone::Toolbar, PadZone::Filters, PadZone::Games, PadZone::Panel};
    PadZone back = PadZone::Games;
    // An area without an entry answers with an empty list here, and with null in lists.
    QHash<PadZone, QList<QWidget*>> controls;
    QHash<PadZone, ListBox*> lists;
    int tab = 0;
    int filterRow = -1;
    QSet<int> filterRows; // rows that carry a filter record
    QSet<int> headings;
    QStringList done; // what the window was asked to do
    bool cards = false;
    QWidget* grid = nullptr;
    int columns = 6;
    int cardHeight = 162;
    int gridOffset = 0;
    int gridMax = 10'000;
    int cardCount = 0;
    int currentCard = -1; // -1: no game shown
    QWidget* actionButton = nullptr;
    QWidget* confirmMenu = nullptr;
    QWidget* padMenu = nullptr;
    QString status;
    bool acting = false;
    QString mode = QStringLiteral("1");

    QList<PadZone> Zones() const override { return zones; }
    PadZone BackZone() const override { return back; }
    QList<QWidget*> Controls(PadZone zone) const override { return controls.value(zone); }
    ListBox* List(PadZone zone) const override { return lists.value(zone); }
    int Tab() const override { return tab; }
    // Tabs run from 0 to 4.
    int TabCount() const override { return 5; }
    void ShowTab(int shown) override
    {
        // The tab moves as well, so a second step starts from the new one; showing the same tab
        // again is still recorded.
        tab = shown;
        done.append(QStringLiteral("tab %1").arg(shown));
    }
    int FilterRow() const override { return filterRow; }
    void SetFilterRow(int row) override { filterRow = row; }
    bool IsFilterRow(int row) const override { return filterRows.contains(row); }
    bool IsFilterHeading(int row) const override { return headings.contains(row); }
    void PressFilterHeading(int row) override { done.append(QStringLiteral("heading %1").arg(row)); }
    void ToggleFilterRow(int row) override { done.append(QStringLiteral("tick %1").arg(row)); }
    bool CardView() const override { return cards; }
    QWidget* Grid() const override { return grid; }
    // The first argument is ignored, so columns and height do not depend on it.
    void CardMetrics(int, int& cols, int& height) const override
    {
        cols = columns;
        height = cardHeight;
    }
    int GridOffset() const override { return gridOffset; }
    int GridMaxOffset() const override { return gridMax; }
    // Not held to gridMax: a test sees exactly the offset asked for.
    void SetGridOffset(int offset) override { gridOffset = offset; }
    int CardCount() const override { return cardCount; }
    // With no game shown this says 0, like the first card; HasCurrentGame tells the two apart.
    int CurrentCard() const override { return std::max(0, currentCard); }
    bool HasCurrentGame() const override { return currentCard >= 0; }
    void SelectCard(int card) override { currentCard = card; }
    void Start() override { done.append(QStringLiteral("start")); }
    QWidget* ActionButton() const override { return actionButton; }
    QWidget* ApplyOnConfirmMenu() const override { return confirmMenu; }
    QWidget* PadMenu() const override { return padMenu; }
    void Status(const QString& text) override { status = text; }
    void RepaintHighlights() override { }
    void SetActing(bool on) override { acting = on; }
    QString Mode() const override { return mode; }
};
