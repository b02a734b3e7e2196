#pragma once

// What gamepad navigation asks of the main window: the areas of the page shown and their controls,
// as data the pages give, and the few operations of the window that the pad's moves run. The
// controller answers in the program; tests answer with a fake.

#include "mainwindow/controllers/PadZone.h"

#include <QList>
#include <QString>

class ListBox;
class QWidget;

class PadNavHost {
public:
    virtual ~PadNavHost() = default;

    // The areas of the page shown, in the order LB and RB walk them.
    virtual QList<PadZone> Zones() const = 0;
    // Where B sends the pad on the page shown.
    virtual PadZone BackZone() const = 0;
    // The controls an area of controls offers, in pad order, hidden and disabled ones included; empty
    // for the other areas.
    virtual QList<QWidget*> Controls(PadZone zone) const = 0;
    // The list of a list area; null when it has none.
    virtual ListBox* List(PadZone zone) const = 0;

    // The page tabs: the tab shown, how many there are, and showing one (also the one shown).
    virtual int Tab() const = 0;
    virtual int TabCount() const = 0;
    virtual void ShowTab(int tab) = 0;

    // The filter panel: the row the pad is on (-1: none), whether a row carries a filter record and
    // whether it is a heading, a press on a heading (opens or closes it), and a row's tick turned.
    virtual int FilterRow() const = 0;
    virtual void SetFilterRow(int row) = 0;
    virtual bool IsFilterRow(int row) const = 0;
    virtual bool IsFilterHeading(int row) const = 0;
    virtual void PressFilterHeading(int row) = 0;
    virtual void ToggleFilterRow(int row) = 0;

    // The card grid, when the games show as cards: the grid, its card columns and height for its width,
    // its scroll offset and largest offset, the games shown, the card of the game shown (0 when none) and
    // showing a card's game.
    virtual bool CardView() const = 0;
    virtual QWidget* Grid() const = 0;
    virtual void CardMetrics(int width, int& columns, int& cardHeight) const = 0;
    virtual int GridOffset() const = 0;
    virtual int GridMaxOffset() const = 0;
    virtual void SetGridOffset(int offset) = 0;
    virtual int CardCount() const = 0;
    virtual int CurrentCard() const = 0;
    virtual bool HasCurrentGame() const = 0;
    virtual void SelectCard(int card) = 0;

    // Start: the page's action button, on the pages that have one.
    virtual void Start() = 0;
    // The window's action button (the panel area starts on it).
    virtual QWidget* ActionButton() const = 0;
    // The menu whose choice applies only on A (every other pop-up applies each row reached).
    virtual QWidget* ApplyOnConfirmMenu() const = 0;
    // The pad choice menu's canvas and the area it lies in; null before they are made.
    virtual QWidget* PadMenu() const = 0;

    virtual void Status(const QString& text) = 0;
    // The highlights painted by the tab bar and the filter panel follow.
    virtual void RepaintHighlights() = 0;
    // The pad is acting: selection and focus changes are its own.
    virtual void SetActing(bool acting) = 0;
    // `pad_mode`: "0" off, "1" move around, "2" left and right also jump between areas.
    virtual QString Mode() const = 0;
};
