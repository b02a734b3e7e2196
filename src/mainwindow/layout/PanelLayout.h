#pragma once

// The panel layout engine of the main window: the game pages (area "p") and the Friends page
// (area "f") are columns of boxes read from saved layout strings, and every box and control gets its
// rectangle from here, again on every resize, page switch, font or layout change. It works on the
// window only through a LayoutHost. Settings are read afresh at every use; a damaged value is repaired
// as it is read and never written back.

#include "mainwindow/layout/LayoutHost.h"
#include "mainwindow/layout/NoCaseTable.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <optional>

class QAction;
class QMenu;

class PanelLayout : public QObject {
    Q_OBJECT
public:
    explicit PanelLayout(LayoutHost& host, QObject* parent = nullptr);

    // Layout model and saved layout strings.
    void LayInit();
    // Read from the settings alone.
    static QString LayStr(const QString& area);
    static QString LayMigrate(const QString& area, const QString& defaultLayout);
    static QString LayOrder(const QString& key, const QString& defaultOrder);
    static QString LayCols();
    static QString LayPanel();
    static QString LayFrCols();
    static QString LayFrMid();
    static NoCaseTable<int> LoadSizes(const QString& key);
    // False when the settings file could not be written.
    bool SaveLaySizes();
    // Says in the status line that a change of the layout was not saved, when it was not.
    void TellIfNotSaved(bool saved);
    QString VerWhere() const;
    // Forgets the saved sizes so that the next LayInit reads them again (the layout reset).
    void DropLaySizes();

    // Page composition. With `notice` (the invitation notice, sized and at its own place) the last
    // column's flex box gives up the notice's height and a gap at its bottom, and on the page shown the
    // notice moves into that room; every other box keeps its place. Where the flex box cannot give that
    // much above its floor, the whole column is laid above the notice instead.
    void LayPage(const QString& area, int left, int top, int right, int bottom, const QRect& notice = {});
    // Lays a column out, its flex box `keep` pixels shorter with the boxes below it in their places, or,
    // where that would take the flex box below its floor, the column `keep` pixels shorter; answers where
    // the notice ends, -1 without a flex box.
    int LayColumn(const QString& area, const QStringList& boxes, int left, int top, int width, int bottom,
        int gripBand, int keep = 0);
    QString ColFlex(const QStringList& boxes) const;
    // The boxes' heights in a column of that width and height, the flex box taking the rest.
    QList<int> ColumnHeights(const QStringList& boxes, qsizetype flexAt, int width, int height, int gripBand);
    void PlaceBox(const QString& box, int left, int top, int width, int height);
    // Places a split bar by name and records it as placed by the current pass of its area.
    void PutSplit(const QString& name, int left, int top, int width, int height);
    // Where the page shown begins its last column: the invitation notice stands over that column alone,
    // so that the others keep their places whether it shows or not. 0 on a page without columns.
    int NoticeLeft();

    // Box height rules. The four box answers are virtual so that a column can be tested with any rules.
    int TextRowsH(double fontSize, int rows) const;
    int ListRowsH(Ctl list, int rows) const;
    bool StartNarrow(int width) const;
    int StartBoxH(int width) const;
    int TitleRowH() const;
    int PicFixedH() const;
    int FactsHeight() const;
    virtual int BoxMinH(const QString& box) const;
    virtual int BoxNatH(const QString& box, int width) const;
    virtual int BoxFloorH(const QString& box) const;
    virtual bool BoxResizable(const QString& box) const;

    // Window resize, fit to screen and relayout.
    void OnWindowResized();
    void ResizeWhenLetGo();
    void LayoutForSize();
    void FitToScreen();
    // Fits the window again by its real frame, the first time it is called after the window system
    // framed the window, when the fit at start-up could only guess the title bar.
    void FitOnceFramed();
    void Relayout();
    void CheckFAway();
    // Applies a change of the layout at once: lays out the game pages and the built Friends page.
    void LayoutChanged();

    // Box hiding and the "Panels shown" menu.
    bool BoxHideable(const QString& id) const;
    bool BoxHidden(const QString& id) const;
    bool SetBoxHidden(const QString& id, bool hidden);
    bool AreaCovered() const;
    bool BoxAway(const QString& box) const;
    bool PageShown(const QString& area) const;
    void ApplyBoxHiding();
    void UnhideBox(const QString& id);
    void HideBox(const QString& id);
    bool OnPanelMenu(QAction* item);
    // Takes "Panels shown", fills it and marks the boxes shown.
    void SetPanelMenu(QMenu* menu);
    void MarkPanelMenu();
    // The entries of "Panels shown", each "text|tag" ("-|" a separator), and the filling of the menu.
    static QStringList PanelMenuEntries();
    void FillPanelMenu(QMenu& menu);
    // The label a box or sub-part grip shows, as "Filters" for "box:F".
    QString GripLabel(const QString& gripId) const;

    // Sub-parts at a box's top and bottom.
    QString LayBlue(const QString& subPart) const;
    bool SetLayBlue(const QString& subPart, const QString& edge);
    QStringList SubOrder(const QString& box) const;
    QHash<QString, int> SubSpots(const QString& box, int top, int bottom) const;
    static int SubPartH(const QString& subPart);
    static QStringList BlueIds(const QStringList& subParts);

    // Game list box and its top bar.
    void PlaceGames(int x, int y, int w, int h);
    void PlaceServerRow(int x, int y, int w);
    void PlaceCount();
    QStringList BarOrder() const;
    QString BarAlign(const QString& id) const;
    static Ctl BarControl(const QString& id);
    // Takes "Search bar" and builds its entries.
    void SetBarMenu(QMenu* menu);
    void BuildBarMenu();
    bool OnBarMenu(QAction* item);

    // Picture box and title row.
    void PlaceTitleRow(int left, int top, int width);
    void PlacePicture(int left, int top, int width, int height);

    // Start area.
    int ActionLabelWidth() const;
    int MoreWidth() const;
    void PlaceStart(int left, int top, int width);

    // Friends page boxes.
    void PlaceFrBox(const QString& box, int left, int top, int width, int height);
    void FrPut(Ctl control, int left, int top, int width, int height);

    // What the passes record, for the layout editor and the main window.
    const NoCaseTable<QVariant>& LayGeo() const { return layGeo; }
    int Geo(const QString& key, int fallback = 0) const;
    const NoCaseTable<int>& BoxTop() const { return boxTop; }
    const NoCaseTable<int>& BoxBottom() const { return boxBottom; }
    const NoCaseTable<bool>& SplitUsed() const { return splitUsed; }
    // The saved sizes, loaded by LayInit on first use; the split-bar drag changes them.
    NoCaseTable<int>& LayWD();
    NoCaseTable<int>& LayHD();

    bool ResizeWaiting() const { return resizeWaiting; }
    bool LaidFAway() const { return laidFAway; }
    bool CountOnBar() const { return countOnBar; }
    bool CountNoRoom() const { return countNoRoom; }
    bool CountTopRoom() const { return countTopRoom; }
    int BarCountLeft() const { return barCountLeft; }
    int BarCountRight() const { return barCountRight; }
    int BarCountTop() const { return barCountTop; }
    int ColTier() const { return colTier; }

    // How long the window's size must stay still before the layout follows it.
    void SetResizeQuietMs(int ms) { resizeTimer.setInterval(ms); }

protected:
    // Text measuring, in one place; virtual so that a rule can be tried with exact line heights.
    virtual double MeasureWidth(const QFont& font, const QString& text) const;
    virtual double MeasureLine(const QFont& font) const;

private:
    // The count label at the right end of the header row, and the room the header keeps for it: the
    // tabs end where the label begins.
    static constexpr int kHeaderCountWidth = 160;
    static constexpr int kHeaderRightMargin = 16;

    QPointer<QMenu> panelMenu;
    QPointer<QMenu> barMenu;
    // The box whose list, above its bottom sub-parts, gives up room for the notice, and how much.
    QString listKeepBox;
    int listKeep = 0;
    struct Column {
        QStringList boxes;
        int minimum = 0;
        int width = 0;
    };

    QList<Column> ShownColumns(const QString& area) const;
    // The height of the sub-parts at the bottom of a box of the area (a Friends box's entry and buttons).
    int BottomPartsH(const QString& area, const QString& box) const;
    // Moves the notice into the room the page shown keeps for it, when it keeps any.
    void PlaceNotice(const QRect& notice);
    // Sets each column's width and answers the index of the flex column.
    qsizetype ChooseWidths(const QString& area, QList<Column>& columns, int avail) const;
    void PlaceFilters(int left, int top, int width, int height);
    int TabWidth() const;
    void LayHeaderRow(int windowWidth, bool countWasOnBar);
    // The width the count label needs for its widest text on the top bar.
    int BarCountNeeds() const;
    void SetVis(Ctl control, bool visible);
    void PlaceFriendsList(int a, int t, int w, int h);
    void PlaceRequests(int a, int t, int w, int h);
    void PlaceStatus(int a, int t, int w);
    void PlaceBlocked(int a, int t, int w, int h);
    void PlaceChat(int a, int t, int w, int h);
    void AddBarEntry(QMenu& menu, const QString& text, const QString& tag, bool checkable, bool checked);

    // Sets whichever of left, top, width and height are given and keeps the others.
    struct Geometry {
        std::optional<int> left = {};
        std::optional<int> top = {};
        std::optional<int> width = {};
        std::optional<int> height = {};
    };
    void Set(Ctl control, const Geometry& geometry);

    LayoutHost& host;

    NoCaseTable<int> boxTop;
    NoCaseTable<int> boxBottom;
    NoCaseTable<QVariant> layGeo;
    NoCaseTable<bool> splits;
    NoCaseTable<bool> splitUsed;
    NoCaseTable<QRect> splitPlaces;
    std::optional<NoCaseTable<int>> layWD;
    std::optional<NoCaseTable<int>> layHD;

    QTimer resizeTimer;
    bool resizeWaiting = false;
    bool fittedByFrame = false;
    bool relayoutAgain = false;
    bool laidFAway = false;
    bool countOnBar = false;
    bool countNoRoom = false;
    bool countTopRoom = false;
    bool headerHoldsCount = true; // the header row has room for the count, wherever it stands now
    int barCountLeft = 0;
    int barCountRight = 0;
    int barCountTop = 0;
    int colTier = -1;
    QString colWidths;
};
