#pragma once

// What the option controls ask of the rest of the main window. The controller answers in the
// program; tests answer with a fake.

#include <QList>
#include <QRect>
#include <QString>

class QLabel;
class QPainter;
class QWidget;

class OptionHost {
public:
    virtual ~OptionHost() = default;

    // Places a control of the Options page in design coordinates, anchored to the left edge only,
    // and appends it to the page's controls.
    virtual void PlaceOption(QWidget* control, const QRect& rect) = 0;
    // Gives a control its colour role for the theme ("accent", "band", ...).
    virtual void SetRole(QWidget* control, const QString& role) = 0;
    // The main window's captions that follow the caption alignment, those that exist.
    virtual QList<QLabel*> OtherCaptions() const = 0;
    // The name-tag cannot change: a game started here runs, or the user is in a lobby.
    virtual bool NameTagLocked() const = 0;
    // Paints the window background behind the control; false when there is none to paint.
    virtual bool BgBehind(QPainter& g, const QWidget* control) = 0;
    // The thumbnail cache: its file, the whole days since all thumbnails were last fetched (-1 for
    // never), and how many a running fetch of all thumbnails queued (0 when none runs).
    virtual QString ThumbCacheFile() const = 0;
    virtual int ThumbsAgeDays() = 0;
    virtual int PrefetchTotal() const = 0;
};
