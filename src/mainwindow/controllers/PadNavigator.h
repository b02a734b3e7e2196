#pragma once

// Gamepad navigation of the main window: the area the pad is in and its place there, the highlight,
// the moves of the D-pad, A and B in every kind of area, the page moves and the pad choice menu that
// picks a pop-up's row. The areas of a page and their controls come from PadNavHost; nothing here
// knows a page. It follows the mouse and the keyboard too: a control focused or an area clicked by
// the user moves the pad there and hides the highlight.
// User-interface thread only; every move runs inside one poll, with the host told the pad is acting.

#include "mainwindow/controllers/PadPoll.h"
#include "mainwindow/controllers/PadZone.h"

#include <QList>
#include <QPointer>

class ListBox;
class PadNavHost;
class QComboBox;
class QPainter;
class QWidget;

class PadNavigator : public PadActions {
public:
    explicit PadNavigator(PadNavHost& host);

    PadZone Zone() const { return zone; }
    void SetZone(PadZone area) { zone = area; }
    int Index() const { return index; }
    void SetVisible(bool shown) { visible = shown; }
    // Set while the pad's own moves run: the focus changes they cause are not followed back.
    bool Acting() const { return acting; }
    void SetActing(bool on) { acting = on; }

    // The controls of an area of controls that the pad can reach now (shown and enabled), in pad order.
    QList<QWidget*> ZoneControls(PadZone area) const;
    // The control the pad is on in an area of controls; null elsewhere.
    QWidget* CurrentControl() const;
    // The area a control belongs to: the toolbar's, the options', else the game panel's.
    PadZone ZoneOf(QWidget* control) const;

    // The user clicked an area or focused a control there (null for a list, the cards or the tabs).
    void FollowMouse(PadZone area, QWidget* control);
    // Focuses what the pad is on and repaints the highlights.
    void Focus();

    // The pad choice menu: the pop-up whose row is being picked (null when closed), the row the
    // highlight is on, its end (kept or cancelled), and its painting.
    QComboBox* Editing() const { return editing; }
    int EditRow() const { return editRow; }
    void EndEdit(bool keep);
    void PaintMenu(QWidget* canvas, QPainter& g) const;
    // The window of rows the menu shows: the first row shown and how many, for a pop-up of `rows` rows.
    static void MenuWindow(int rows, int highlighted, int& first, int& count);

    // The filter panel's next row with a filter record from `from` in the step's direction; `from` when
    // there is none (-1 when `from` is outside the panel).
    int NextFilterRow(int from, int step) const;

    // PadActions: what the poll asks.
    bool Visible() const override { return visible; }
    void Wake() override;
    bool InListZone() const override { return IsListZone(zone); }
    bool LeftRightAreas() const override;
    int PageSize() const override;
    void MoveZone(int delta) override;
    void Dir(int dx, int dy) override;
    void A() override;
    void B() override;
    void Start() override;
    void Hint(const QString& text) override;

    // The pad choice menu's figures.
    static constexpr int kMenuRows = 12;
    static constexpr int kMenuRowHeight = 26;
    static constexpr int kMenuMinWidth = 260;

private:
    int ActionIndex() const;
    void EnterPanel();
    void FocusControls(PadZone area);
    void FocusList(ListBox* list);
    // Moves to the neighbouring area left or right among the page's side-by-side areas.
    bool Jump(int dx);
    void KeepFilterRowVisible();
    void DirMenu(int dx, int dy);
    void DirControls(int dx, int dy);
    void DirList(ListBox* list, int dx, int dy);
    void DirFilters(int dx, int dy);
    void DirCards(int dx, int dy);
    void AFilters();
    void AControl(QWidget* control);
    void OpenMenu(QComboBox* popup);
    void ShowMenu();

    PadNavHost& host;
    PadZone zone = PadZone::Games;
    int index = 0;
    bool visible = false;
    bool acting = false;
    QPointer<QComboBox> editing;
    int editStart = -1;
    int editRow = -1;
};
