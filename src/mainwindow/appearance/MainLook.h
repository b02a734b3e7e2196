#pragma once

// The main window's look: the theme pass over every control, the background picture with the
// see-through painting of lists and canvases over it, the scroll-bar modes with their two timers, the
// fitting and shaping of the push buttons, and the Appearance menu entries that change all of these.
// Each menu handler writes its setting at once and re-applies what the change needs. Painters ask
// BgBehind, SeeFill, ListFill and SeeColor at paint time. User-interface thread only.

#include "appearance/ButtonCaptions.h"
#include "appearance/ControlFonts.h"
#include "mainwindow/shell/Page.h"

#include <QAction>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QAbstractScrollArea;
class QPainter;
class QScrollBar;
class QWidget;

// What the look asks of the main window.
class LookHost {
public:
    virtual ~LookHost() = default;
    // The window content that holds every control; null before it is built.
    virtual QWidget* Surface() const = 0;
    // A control's colour role word; empty for none.
    virtual QString RoleOf(const QObject* control) const = 0;
    virtual QWidget* StatusLabel() const = 0;
    virtual void ShowStatus(const QString& text) = 0;
    // The lists and canvases that paint see-through, repainted after a background change.
    virtual QList<QWidget*> SeeThroughControls() const = 0;
    virtual QWidget* Grid() const = 0;
    virtual QScrollBar* GridScroll() const = 0;
    virtual QScrollBar* OptScroll() const = 0;
    virtual Page Mode() const = 0;
    virtual void FreezeDrawing(bool freeze) = 0;
    virtual void Relayout() = 0;
    virtual void StyleNoteLinks() = 0;
    virtual void UpdateGridScroll() = 0;
    // A control whose font the pass leaves alone (the custom settings text); may be null.
    virtual const QObject* FontAside() const = 0;
    // The custom colours window, shown modally; it calls `preview` after each change it makes.
    virtual void EditCustomTheme(const std::function<void()>& preview) = 0;
};

class MainLook : public QObject {
public:
    explicit MainLook(LookHost& host);

    // The theme pass and the theme menu.
    void ApplyTheme();
    void ThemeApply();
    void OpenThemeEditor();
    bool OnThemeMenu(const QString& tag);

    // Background picture and see-through painting. The transparency is 0 (opaque) to 255.
    void LoadBgPicture();
    bool HasBgPicture() const { return !bgPicture.isNull(); }
    const QImage& BgPicture() const { return bgPicture; }
    bool BgFill(QColor& colour) const;
    void DrawBg(QPainter& g, double width, double height) const;
    int SeeAlpha();
    const QImage* BgCacheNow();
    void BgChanged();
    // Painting behind a control: each answers false, painting nothing, when see-through is off.
    bool SeeFill(QPainter& g, const QWidget* control, const QRect& rect, const QColor& colour);
    void ListFill(QPainter& g, const QWidget* list, const QRect& cell, const QColor& colour);
    bool BgBehind(QPainter& g, const QWidget* control);
    QColor SeeColor(const QColor& colour, int divisor);
    void RedrawSeeThrough();
    // Drops a cached background of another size than the window's; the next paint makes it anew. One
    // that a paint already made at the new size is kept: making it is the dearest part of a resize.
    void ClearBgCache();

    // Background and thumbnail menus. The picker answers the chosen file, empty when cancelled.
    bool OnBgMenu(const QString& tag);
    void MarkBgMenu();
    std::function<QString()> PickPicture;
    // The room the window has on its screen; unset, the screen's available geometry less the window's
    // frame. Tests set a screen.
    std::function<QSize()> ScreenRoom;
    static QString ThumbPref(const QString& kind);
    bool OnThumbMenu(const QString& tag);
    void MarkThumbMenu();

    // Scroll-bar modes.
    static QString ScrollShowMode();
    static bool SubAreasOn();
    bool BarNeeded(const QWidget* control) const;
    void SetBar(QWidget* bar, bool wanted);
    bool BarWanted(const QWidget* bar) const;
    void ApplyScrollMode();
    void OnScrollerTick();
    void OnHoverTick();
    // The control whose bar shows in the "autohide" mode; the hover tick moves it.
    QWidget* HoverBar() const { return hoverBar; }
    void SetHoverBar(QWidget* control) { hoverBar = control; }
    bool OnScrollMenu(const QString& tag);
    void MarkScrollMenu();

    // Buttons and fonts.
    void ShapeButtons();
    bool OnRoundMenu();
    bool OnFontMenu(const QString& tag);
    bool OnSizeMenu(const QString& tag);
    void FontChanged();
    void MarkFontMenus();

    // Adds the theme, font, text size, background, button shape, thumbnail and scroll-bar entries.
    void AddMenus(QMenu* appearance);
    QMenu* ThemesMenu() const { return themesMenu; }
    QMenu* BgMenu() const { return bgMenu; }
    QMenu* ScrollMenu() const { return scrollMenu; }
    QMenu* FontMenu() const { return fontMenu; }
    QMenu* SizeMenu() const { return sizeMenu; }
    QMenu* ThumbMenu() const { return thumbMenu; }
    QAction* RoundItem() const { return roundItem; }

    // How often the upkeep and hover ticks run, in milliseconds; tests shorten them.
    static int scrollerMs;
    static int hoverMs;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnWinPaint(QPainter& g);
    void Reapply();
    // Tells the person when a menu's setting could not be written; the change still holds this session.
    void TellIfNotSaved(bool saved);
    // The largest text size whose pages fit the window's screen.
    int FittingSize() const;
    void MarkThemesMenu();
    void ApplyToControl(QWidget* control, int alpha);
    bool SteadyNeed(QAbstractScrollArea* area);
    bool SubBarShownFor(QWidget* control, const QString& mode);
    void ShowBarOf(QWidget* control, bool shown);
    void NoteScrollers();
    QPoint InWindow(const QWidget* control, QPoint at = QPoint(0, 0)) const;

    LookHost& host;
    QImage BgCanvas(QSize size);

    QPointer<QWidget> hooked;
    ControlFonts fonts;
    ButtonCaptions captions;
    QImage bgPicture;
    QImage bgCache;
    // The memory under bgCache, kept across sizes: fresh memory for a whole window costs more to touch
    // than painting the picture into it.
    std::unique_ptr<uchar[]> bgStore;
    qsizetype bgStoreSize = 0;
    int seeA = -1;

    QHash<const QWidget*, QPointer<QWidget>> scrollWanted;
    QHash<const QWidget*, bool> barWants;
    QPointer<QWidget> hoverBar;
    QHash<const QWidget*, QString> needKeys;
    QHash<const QWidget*, bool> needVals;
    QHash<const QWidget*, QString> textBarShown;
    QHash<const QWidget*, bool> barCycled;
    QTimer scrollerTimer;
    QTimer hoverTimer;

    QPointer<QMenu> themesMenu;
    QPointer<QMenu> bgMenu;
    QPointer<QMenu> thumbMenu;
    QPointer<QMenu> scrollMenu;
    QPointer<QMenu> fontMenu;
    QPointer<QMenu> sizeMenu;
    QPointer<QAction> roundItem;
};
