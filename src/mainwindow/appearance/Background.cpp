// The background picture, the cached rendering of the window behind the controls, the see-through
// painting over it, and the Background picture and Thumbnails menus.

#include "app/App.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "mainwindow/appearance/LookRules.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/pictures/PictureDecode.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QPainter>

namespace {

// Reads the setting on each call and keeps nothing here. Only two values outlive the call in the
// class: the decoded picture in bgPicture and the strength in seeA, which BgChanged resets.
QString BgSetting(const char* key, const char* fallback)
{
    return Prefs::Read(QLatin1String(key), QLatin1String(fallback));
}

QString ChooseBgPicture()
{
    // The dialog starts in the Backgrounds folder only if it exists; otherwise Qt picks the
    // folder. A cancelled dialog gives an empty string, which OnBgMenu takes as no change.
    const QString start = FSUAE::Home() + QStringLiteral("/Backgrounds");
    return QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Choose a background picture"), QFileInfo(start).isDir() ? start : QString());
}

} // namespace

// Replaces only the picture itself. The cached rendering and seeA still belong to the former one
// until BgChanged runs, which ApplyTheme does first.
void MainLook::LoadBgPicture()
{
    LAST_STEP("MainController.LoadBgPicture");
    // Dropped before anything can fail, so both early returns leave no picture rather than the
    // former one.
    bgPicture = QImage();
    const QString file = BgSetting("bg_image", "");
    if (file.isEmpty())
        return;
    const QImage picture = PictureDecode::FromFile(QDir::fromNativeSeparators(file), QSize());
    if (picture.isNull()) {
        host.ShowStatus(QStringLiteral("The background picture could not be read: ") + file);
        return;
    }
    bgPicture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Returns false and leaves the colour untouched without a picture or with the corner setting off;
// callers then use Theme::Bg(). The null test also keeps pixelColor off an empty image.
bool MainLook::BgFill(QColor& colour) const
{
    if (bgPicture.isNull() || BgSetting("bg_corner", "1") != QLatin1String("1"))
        return false;
    colour = bgPicture.pixelColor(0, 0);
    colour.setAlpha(255);
    return true;
}

// Needs a loaded picture: with an empty one the tile steps would be 0 and the loops would never
// end. BgCacheNow checks this before it calls.
void MainLook::DrawBg(QPainter& g, double width, double height) const
{
    QColor fill;
    if (BgFill(fill))
        g.fillRect(QRectF(0, 0, width, height), fill);
    // Every value other than stretch and tile is drawn as fit, so an unknown word in the settings
    // still shows the picture.
    const QString mode = BgSetting("bg_mode", "fit").toLower();
    const int pw = bgPicture.width();
    const int ph = bgPicture.height();
    if (mode == QLatin1String("stretch")) {
        g.drawImage(QRectF(0, 0, width, height), bgPicture);
    } else if (mode == QLatin1String("tile")) {
        // A 400 by 300 picture in a 1000 by 700 window starts at x 0, 400, 800 and y 0, 300, 600:
        // nine draws, the outer ones cut off at the edge.
        for (int y = 0; y < height; y += ph)
            for (int x = 0; x < width; x += pw)
                g.drawImage(x, y, bgPicture);
    } else {
        g.drawImage(LookRules::FitRect(width, height, pw, ph), bgPicture);
    }
}

// 0 means that controls paint solid. The 0 for a missing picture is not stored in seeA, so a
// picture loaded later gets its real value.
int MainLook::SeeAlpha()
{
    if (bgPicture.isNull())
        return 0;
    // A negative seeA means not worked out yet. Painting asks for this value over and over, so the
    // setting is looked up once per change.
    if (seeA < 0)
        seeA = LookRules::SeeAlphaFor(BgSetting("bg_see", "2"));
    return seeA;
}

// Renders on the first request after a change or a resize, then hands out the same image. The
// pointer is to a member: use it at once and do not keep it past BgChanged, ClearBgCache or a new
// size.
const QImage* MainLook::BgCacheNow()
{
    QWidget* surface = host.Surface();
    if (bgPicture.isNull() || !surface)
        return nullptr;
    // A surface with no width or height still gets one pixel, because a painter cannot work on an
    // empty image.
    const QSize size(std::max(1, surface->width()), std::max(1, surface->height()));
    if (!bgCache.isNull() && bgCache.size() == size)
        return &bgCache;
    // The old image lies on the memory in bgStore, which BgCanvas may free, so it has to go first.
    bgCache = QImage();
    bgCache = BgCanvas(size);
    QPainter g(&bgCache);
    // DrawBg fills with the picture's corner colour itself.
    QColor fill;
    // The memory may hold an earlier rendering or unset bytes, and a fitted picture can leave
    // margins. One of the two fills must therefore cover the whole canvas.
    if (!BgFill(fill))
        g.fillRect(bgCache.rect(), Theme::Bg());
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawBg(g, size.width(), size.height());
    return &bgCache;
}

// An opaque picture of the size over the kept memory, grown with room to spare when too small: a window
// dragged larger then rarely needs new memory. Every pixel of it is painted before it is shown.
QImage MainLook::BgCanvas(QSize size)
{
    // RGB32 takes four bytes a pixel. The widening to qsizetype comes before the multiplication,
    // so a large window cannot overflow an int.
    const qsizetype line = qsizetype(size.width()) * 4;
    const qsizetype need = line * size.height();
    // A 1200 by 760 window needs 3,648,000 bytes and gets 4,560,000. Growing to 1300 by 800 needs
    // 4,160,000 and reuses the block; 1400 by 900 needs 5,040,000 and gets a new one.
    if (bgStoreSize < need) {
        bgStore.reset();
        bgStoreSize = need + need / 4;
        bgStore = std::make_unique_for_overwrite<uchar[]>(bgStoreSize);
    }
    // QImage does not own a buffer handed to it this way: bgStore must stay in place for as long
    // as the image is used.
    return QImage(bgStore.get(), size.width(), size.height(), line, QImage::Format_RGB32);
}

// Drops the rendering only when the size no longer matches. After a change of picture or setting
// at the same size, BgChanged is the call that is needed.
void MainLook::ClearBgCache()
{
    const QWidget* surface = host.Surface();
    if (!surface || bgCache.size() != surface->size())
        bgCache = QImage();
}

// The image goes before the memory under it. With a picture the memory is kept for the next
// rendering; without one it is given back.
void MainLook::BgChanged()
{
    bgCache = QImage();
    if (bgPicture.isNull()) {
        bgStore.reset();
        bgStoreSize = 0;
    }
    seeA = -1;
}

// Turns a point of the control into one of the surface, which is also the pixel place in bgCache.
// The control must be the surface or lie inside it, as mapTo requires.
QPoint MainLook::InWindow(const QWidget* control, QPoint at) const
{
    QWidget* surface = host.Surface();
    return surface && control ? control->mapTo(surface, at) : at;
}

// False means that nothing was painted and the caller has to fill the rectangle itself. The piece
// copied has the rectangle's own size, so it is not scaled and lines up with the window around it.
bool MainLook::SeeFill(QPainter& g, const QWidget* control, const QRect& rect, const QColor& colour)
{
    const int alpha = SeeAlpha();
    const QImage* cache = alpha > 0 ? BgCacheNow() : nullptr;
    if (!cache)
        return false;
    g.drawImage(rect.topLeft(), *cache, QRect(InWindow(control, rect.topLeft()), rect.size()));
    g.fillRect(rect, LookRules::WithTransparency(colour, alpha));
    return true;
}

// Unlike SeeFill this paints the cell in either case, solid when there is no rendering to show.
void MainLook::ListFill(QPainter& g, const QWidget* list, const QRect& cell, const QColor& colour)
{
    const int alpha = SeeAlpha();
    const QImage* cache = alpha > 0 ? BgCacheNow() : nullptr;
    if (!cache) {
        g.fillRect(cell, colour);
        return;
    }
    // The painter stands on the cell inside the list's viewport.
    const QWidget* device = dynamic_cast<const QWidget*>(g.device());
    const QPoint origin = g.deviceTransform().map(cell.topLeft());
    const QPoint at = device ? InWindow(device, origin) : InWindow(list, origin);
    g.drawImage(cell.topLeft(), *cache, QRect(at, cell.size()));
    // A selected row gets a third in whole numbers, so 100 becomes 33. It is known only by its
    // colour, so the caller must pass exactly Theme::Sel().
    const int t = colour == Theme::Sel() ? alpha / 3 : alpha;
    g.fillRect(cell, LookRules::WithTransparency(colour, t));
}

// Puts the bare picture under the whole control, with no colour over it. On false the control
// still needs a ground of its own.
bool MainLook::BgBehind(QPainter& g, const QWidget* control)
{
    const QImage* cache = SeeAlpha() > 0 ? BgCacheNow() : nullptr;
    if (!cache || !control)
        return false;
    g.drawImage(QPoint(0, 0), *cache, QRect(InWindow(control), control->size()));
    return true;
}

QColor MainLook::SeeColor(const QColor& colour, int divisor)
{
    return LookRules::SeeColor(colour, SeeAlpha(), divisor);
}

void MainLook::RedrawSeeThrough()
{
    host.FreezeDrawing(true);
    host.FreezeDrawing(false);
    for (QWidget* control : host.SeeThroughControls())
        if (control)
            control->update();
    if (host.Surface())
        host.Surface()->update();
}

// The event is not consumed, so the surface's own painting follows on top. The painter lives in
// the inner block because it must end before that painting starts another on the same widget.
bool MainLook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched == host.Surface() && !bgPicture.isNull()) {
        QPainter g(host.Surface());
        OnWinPaint(g);
    }
    return QObject::eventFilter(watched, event);
}

void MainLook::OnWinPaint(QPainter& g)
{
    // The rendering is opaque and as large as the surface, which keeps the promise of
    // WA_OpaquePaintEvent set in ApplyTheme.
    if (const QImage* cache = BgCacheNow())
        g.drawImage(0, 0, *cache);
    const int alpha = SeeAlpha();
    const QWidget* status = host.StatusLabel();
    // At 0 the labels fill their own ground, see ApplyToControl, so no strip is needed behind the
    // status line.
    if (alpha == 0 || !status)
        return;
    // The strip reaches 5 pixels past the label on both sides: y 700 and height 20 give 695 to
    // 725.
    g.fillRect(0, status->y() - 5, host.Surface()->width(), status->height() + 10,
        LookRules::WithTransparency(Theme::Bg(), alpha));
}

// The Background picture menu.

bool MainLook::OnBgMenu(const QString& given)
{
    LAST_STEP("MainController.OnBgMenu");
    const QString tag = given.toLower();
    bool saved = true;
    if (tag == QLatin1String("choose")) {
        // PickPicture, when set, stands in for the file dialog.
        const QString file = PickPicture ? PickPicture() : ChooseBgPicture();
        if (file.isEmpty())
            return true;
        // Decoded before anything is written, so an unreadable file changes neither the saved path
        // nor the picture on show.
        const QImage picture = PictureDecode::FromFile(file, QSize());
        if (picture.isNull()) {
            host.ShowStatus(
                QStringLiteral("That file is not a picture Pelloquin can show (use PNG, JPEG, GIF or BMP)."));
            return true;
        }
        saved = Prefs::Write(QStringLiteral("bg_image"), QDir::toNativeSeparators(file));
        bgPicture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Only a first picture, with no mode saved yet, chooses a mode from its size. The write
        // stands before the && so that it runs even after a failed first one, and either failure
        // is told.
        if (BgSetting("bg_mode", "").isEmpty())
            saved = Prefs::Write(
                        QStringLiteral("bg_mode"), LookRules::FirstMode(picture.width(), picture.height()))
                && saved;
    } else if (tag == QLatin1String("fit") || tag == QLatin1String("tile")
        || tag == QLatin1String("stretch")) {
        saved = Prefs::Write(QStringLiteral("bg_mode"), tag);
    } else if (tag == QLatin1String("corner")) {
        saved = Prefs::Write(QStringLiteral("bg_corner"),
            BgSetting("bg_corner", "1") == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
    } else if (tag.startsWith(QLatin1String("see:"))) {
        saved = Prefs::Write(QStringLiteral("bg_see"), tag.mid(4));
    } else if (tag == QLatin1String("none")) {
        saved = Prefs::Write(QStringLiteral("bg_image"), QString());
        bgPicture = QImage();
    }
    // An unknown tag writes nothing and still comes here, which sets right the check mark Qt
    // flipped on the click.
    Reapply();
    TellIfNotSaved(saved);
    return true;
}

void MainLook::Reapply()
{
    MarkBgMenu();
    // ApplyTheme does this too, but returns early without a surface; the stale rendering has to go
    // in that case as well.
    BgChanged();
    ApplyTheme();
    RedrawSeeThrough();
}

void MainLook::MarkBgMenu()
{
    if (!bgMenu)
        return;
    const LookRules::BgSettings settings{BgSetting("bg_image", ""), BgSetting("bg_mode", "fit"),
        BgSetting("bg_corner", "1"), BgSetting("bg_see", "2")};
    // An item for which BgMark gives no answer keeps its state.
    for (QAction* item : bgMenu->actions())
        if (const std::optional<bool> mark = LookRules::BgMark(item->data().toString(), settings))
            item->setChecked(*mark);
}

// The Thumbnails menu.

QString MainLook::ThumbPref(const QString& kind)
{
    const QString k = kind.toLower();
    if (k == QLatin1String("cap"))
        return BgSetting("thumb_cap", "below");
    if (k == QLatin1String("text"))
        return BgSetting("thumb_text", "info");
    if (k == QLatin1String("size"))
        return BgSetting("thumb_size", "m");
    // An unknown kind gives an empty string rather than a default.
    return {};
}

void MainLook::MarkThumbMenu()
{
    if (!thumbMenu)
        return;
    const LookRules::ThumbSettings settings{ThumbPref(QStringLiteral("cap")),
        ThumbPref(QStringLiteral("text")), ThumbPref(QStringLiteral("size"))};
    for (QAction* item : thumbMenu->actions())
        if (const std::optional<bool> mark = LookRules::ThumbMark(item->data().toString(), settings))
            item->setChecked(*mark);
}

bool MainLook::OnThumbMenu(const QString& tag)
{
    LAST_STEP("MainController.OnThumbMenu");
    const QStringList parts = tag.split(QLatin1Char(':'));
    // The tag size:xl is saved as thumb_size with the value xl. A tag that is not two parts writes
    // nothing and counts as saved, so no message appears.
    const bool saved
        = parts.size() != 2 || Prefs::Write(QStringLiteral("thumb_") + parts[0].toLower(), parts[1]);
    MarkThumbMenu();
    host.UpdateGridScroll();
    if (host.Grid())
        host.Grid()->update();
    TellIfNotSaved(saved);
    return true;
}
