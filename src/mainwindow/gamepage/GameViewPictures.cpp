/*
 * Fetches the shown game's pictures, paints them in the page's picture box and in a big picture
 * laid over the window content, and turns clicks and keys into steps between them. LoadPicture
 * either reads a local game's files at once or starts a loader, whose result comes back through
 * PictureLoaded to PlacePicture; the arrival of picture 1 starts the others. The pictures gather
 * in the shared pics, which both paint routines read. Each loader carries the generation of its
 * start, so late results can be told apart. CreateBigPicture has to run before ShowBigPicture can
 * show anything.
 */
#include "mainwindow/gamepage/GameView.h"

#include "app/App.h"
#include "appearance/Theme.h"
#include "catalogue/Catalog.h"
#include "core/Net.h"
#include "fsuae/Folders.h"
#include "mainwindow/gamepage/GameViewHost.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pictures/ImageLoader.h"
#include "mainwindow/pictures/LocalPictures.h"
#include "mainwindow/pictures/PictureDecode.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// A filter that hands the big picture's keys to the page: every key is consumed.
class BigPicKeyFilter : public QObject {
public:
    BigPicKeyFilter(QObject* parent, std::function<bool(QKeyEvent*)> onKey)
        : QObject(parent)
        , onKey(std::move(onKey))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt asks with ShortcutOverride before it matches shortcuts. Accepting it keeps the key
        // from a window shortcut, so that it comes back as an ordinary KeyPress.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress)
            return onKey(static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    std::function<bool(QKeyEvent*)> onKey;
};

// The character code the big picture's key table uses for a key.
int BigPicKeyCode(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        return 28;
    case Qt::Key_Right:
        return 29;
    case Qt::Key_Up:
        return 30;
    case Qt::Key_Down:
        return 31;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
        return 13;
    // Qt reports the keypad's Enter apart from the main Return key, hence the two codes 3 and 13.
    case Qt::Key_Enter:
        return 3;
    case Qt::Key_Space:
        return 32;
    default:
        // A key without text, such as Shift alone, gives 0; the key "a" gives 97.
        return event->text().isEmpty() ? 0 : event->text().at(0).unicode();
    }
}

} // namespace

// Pictures.

QWidget* GameView::CreateBigPicture()
{
    LAST_STEP("MainController.CreateOverlays");
    // A second call replaces the overlay instead of stacking another one. The key filter is the
    // canvas's child and goes with it.
    delete bigPic.data();
    auto* canvas = new Canvas(host.WindowContent());
    canvas->hide();
    canvas->setFocusPolicy(Qt::StrongFocus);
    canvas->Paint = [this](Canvas* c, QPainter& g) { OnBigPicPaint(c, g); };
    canvas->MouseDown = [this](Canvas* c, int x, int y) { return OnBigPicMouseDown(c, x, y); };
    canvas->installEventFilter(
        new BigPicKeyFilter(canvas, [this](QKeyEvent* event) { return OnBigPicKey(event); }));
    bigPic = canvas;
    return canvas;
}

void GameView::LoadPicture(qint64 number)
{
    LAST_STEP("MainController.LoadPicture");
    const CatGamePtr game = host.CurrentGame();
    if (!game)
        return;
    // A local game's pictures are all read in the call for picture 1. Other numbers do nothing
    // here, or the same files would be appended again.
    if (!game->LocalPath.isEmpty()) {
        if (number == 1)
            LoadOwnPictures(game);
        return;
    }
    const QSharedPointer<Catalog> cat = host.Catalogue();
    if (!cat)
        return;
    // resolvedBase is empty until picture 1 has been found, and from then on holds the folder of
    // its address.
    const QStringList urls = cat->ImageUrls(*game, ::Pictures::Suffix(number), resolvedBase);
    if (urls.isEmpty())
        return;
    StartPictureLoad(urls, number);
}

void GameView::StartPictureLoad(const QStringList& urls, qint64 number)
{
    const std::shared_ptr<ImageLoader> loader = ImageLoader::Make(urls);
    loader->Index = number;
    loader->Generation = generation;
    connect(loader.get(), &ImageLoader::Loaded, this, &GameView::PictureLoaded);
    // The map keeps the loader alive while it runs. It is filled before Start, because
    // PictureLoaded ignores a loader it does not find there.
    loaders.insert(loader.get(), loader);
    loader->Start();
}

void GameView::LoadOwnPictures(const CatGamePtr& game)
{
    const QSize most = PictureDecode::LargestShown();
    for (const QString& file : LocalPictures::Files(FSUAE::Folder(), game->Name, false)) {
        // Files that give no picture are skipped and the rest appended, so the local pictures have
        // no gaps in their order.
        const QImage picture = PictureDecode::FromFile(file, most);
        if (!picture.isNull())
            pics.Append(picture);
    }
    UpdateShotNav();
    RepaintShot();
}

void GameView::PictureLoaded(ImageLoader* loader, const QImage& picture)
{
    LAST_STEP("MainController.ImageLoaded");
    // Taking the entry out means each loader is answered once; a repeated signal finds nothing and
    // ends here.
    const std::shared_ptr<ImageLoader> held = loaders.take(loader);
    if (!held)
        return;
    // The loader is still inside its own signal and the map has just given up its reference, so
    // another holder is needed beyond this method.
    Net::KeepAlive(held);
    PlacePicture(held->Index, held->Generation, held->FoundUrl, picture);
}

void GameView::PlacePicture(qint64 number, qint64 stamp, const QString& foundUrl, const QImage& picture)
{
    const CatGamePtr game = host.CurrentGame();
    // A picture asked for before the page showed another game (or the same game again) is dropped.
    if (stamp != generation || !game)
        return;
    // A failed download places nothing, but the steps below still run: a missing picture 1 does
    // not hold back the others.
    if (!picture.isNull())
        pics.Place(number, picture);
    if (number == 1) {
        // Has to be set before the loop, since LoadPicture reads it for each further picture.
        if (!foundUrl.isEmpty())
            resolvedBase = ::Pictures::FolderOf(foundUrl);
        // With a count of 4 this starts pictures 2, 3 and 4 together; with a count of 1 it starts
        // none. The calls cannot come back here in a circle, as only picture 1 enters this branch.
        for (qint64 i = 2;; ++i) {
            const QSharedPointer<Catalog> cat = host.Catalogue();
            if (!cat || i > cat->PictureCountFor(*game))
                break;
            LoadPicture(i);
        }
    }
    UpdateShotNav();
    RepaintShot();
}

void GameView::UpdateShotNav()
{
    LAST_STEP("MainController.UpdateShotNav");
    const bool several = pics.Count() >= 2;
    if (ui.prev)
        ui.prev->setEnabled(several);
    if (ui.next)
        ui.next->setEnabled(several);
    if (ui.counter)
        ui.counter->setText(pics.Counter());
}

void GameView::StepPicture(int delta)
{
    LAST_STEP("MainController.StepPicture");
    // When the step changes nothing, the counter and the box are left as they are.
    if (!pics.Step(delta))
        return;
    UpdateShotNav();
    RepaintShot();
}

void GameView::RepaintShot()
{
    // Only schedules a paint. Qt merges several requests, so pictures arriving close together do
    // not each cost a full repaint.
    if (ui.shot)
        ui.shot->update();
}

void GameView::OnShotPaint(Canvas* canvas, QPainter& g)
{
    const int W = canvas->width();
    const int H = canvas->height();
    QFont font = g.font();
    font.setFamily(Theme::FontName());
    if (!pics.HasShown()) {
        g.fillRect(0, 0, W, H, Theme::Deep());
        const CatGamePtr game = host.CurrentGame();
        if (!game)
            return;
        font.setPointSize(16);
        g.setFont(font);
        g.setPen(Theme::DeepInk());
        const QString name = host.ShowName(game->TitleName);
        const int tw = Canvas::TextWidth(g, name);
        // In a box 300 wide a name of up to 280 stands on one line, a 200 wide one at x = 50. A
        // wider one wraps inside margins of 10.
        if (tw > W - 20)
            g.drawText(QRect(10, 0, W - 20, H), Qt::AlignVCenter | Qt::TextWordWrap, name);
        else
            g.drawText((W - tw) / 2, H / 2, name);
        return;
    }
    if (!host.SeeFill(g, canvas))
        g.fillRect(0, 0, W, H, Theme::Bg());
    const QImage& picture = pics.ShownPicture();
    const QRectF place = ::Pictures::ShotPlace(QSize(W, H), picture.size());
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.drawImage(place, picture);
    // Kept for OnShotMouseDown, which judges a click by the edges last painted. A picture 300 wide
    // in a box of 400 gives 50 and 350. The sum uses the width alone and so counts on the picture
    // being centred.
    shotLeft = int(W - place.width()) / 2;
    shotRight = shotLeft + int(place.width());
}

bool GameView::OnShotMouseDown(Canvas* canvas, int x, int)
{
    LAST_STEP("MainController.OnShotMouseDown");
    if (!pics.HasShown())
        return true;
    // A right click is passed on as a flag, so ShotClick can answer it differently at the same
    // place.
    const bool contextual = canvas->PressedButton() == Qt::RightButton;
    switch (::Pictures::ShotClick(canvas->width(), shotLeft, shotRight, x, contextual)) {
    case ::Pictures::Click::Back:
        StepPicture(-1);
        break;
    case ::Pictures::Click::Forward:
        StepPicture(1);
        break;
    case ::Pictures::Click::BigPicture:
        ShowBigPicture();
        break;
    default:
        break;
    }
    return true;
}

// The big picture.

void GameView::ShowBigPicture()
{
    LAST_STEP("MainController.ShowBigPicture");
    QWidget* content = host.WindowContent();
    if (!bigPic || !content)
        return;
    // Sized anew at each opening, because the window content may have changed size since. Raising
    // puts it above its siblings, and the focus is what brings keys to its filter.
    bigPic->setGeometry(0, 0, content->width(), content->height());
    bigPic->raise();
    bigPic->show();
    bigPic->setFocus(Qt::OtherFocusReason);
    bigPic->update();
}

void GameView::HideBigPicture()
{
    LAST_STEP("MainController.HideBigPicture");
    if (bigPic && bigPic->isVisible())
        bigPic->hide();
}

bool GameView::BigPictureOpen() const
{
    // Qt calls a widget visible only while its parents are shown too, so an overlay in a hidden
    // window counts as closed.
    return bigPic && bigPic->isVisible();
}

bool GameView::CloseOverlay(bool quitting)
{
    LAST_STEP("MainController.CloseOverlay");
    // True tells the caller that the request was used up by closing the picture. When quitting,
    // the overlay is left alone and false is returned.
    if (quitting || !BigPictureOpen())
        return false;
    HideBigPicture();
    return true;
}

void GameView::OnBigPicPaint(Canvas* canvas, QPainter& g)
{
    const int W = canvas->width();
    const int H = canvas->height();
    g.fillRect(0, 0, W, H, QColor(0x0B, 0x0D, 0x12));
    if (!pics.HasShown())
        return;
    const QImage& picture = pics.ShownPicture();
    g.setRenderHint(QPainter::Antialiasing, false);
    // Without smoothing an enlarged picture keeps its hard pixel edges, unlike in the page's
    // picture box.
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    g.drawImage(::Pictures::BigPlace(QSize(W, H), picture.size()), picture);

    QFont font = g.font();
    font.setFamily(Theme::FontName());
    font.setPointSize(13);
    g.setFont(font);
    g.setPen(QColor(0xD0, 0xD4, 0xDC));
    const CatGamePtr game = host.CurrentGame();
    // Whole at any width: on two lines, in a smaller size where one line is too wide.
    const ::Pictures::CaptionLines caption = ::Pictures::FitBigCaption(
        font, game ? host.ShowName(game->Name) : QString(), pics.ShownIndex(), pics.Count(), W - 20);
    g.setFont(caption.font);
    // The last line stands 16 above the bottom and earlier ones above it. With a height of 600,
    // two lines and a spacing of 20, the baselines are 564 and 584.
    int baseline = H - 16 - static_cast<int>(caption.lines.size() - 1) * g.fontMetrics().lineSpacing();
    for (const QString& line : caption.lines) {
        g.drawText(std::max(10, (W - Canvas::TextWidth(g, line)) / 2), baseline, line);
        baseline += g.fontMetrics().lineSpacing();
    }
    if (pics.Count() >= 2) {
        // Starts from the 13 point font again, not from the caption's, which may have been made
        // smaller.
        font.setPointSize(40);
        g.setFont(font);
        g.drawText(20, H / 2, QString(QChar(0x2039)));
        g.drawText(W - 40, H / 2, QString(QChar(0x203A)));
    }
}

bool GameView::OnBigPicMouseDown(Canvas* canvas, int x, int)
{
    LAST_STEP("MainController.OnBigPicMouseDown");
    switch (::Pictures::BigClick(canvas->width(), pics.Count(), x)) {
    case ::Pictures::Click::Back:
        StepPicture(-1);
        // StepPicture repaints only the page's picture box, so the overlay has to ask for its own
        // repaint.
        canvas->update();
        break;
    case ::Pictures::Click::Forward:
        StepPicture(1);
        canvas->update();
        break;
    default:
        HideBigPicture();
        break;
    }
    return true;
}

bool GameView::OnBigPicKey(QKeyEvent* event)
{
    LAST_STEP("MainController.OnBigPicKey");
    switch (::Pictures::BigKey(BigPicKeyCode(event))) {
    case ::Pictures::Click::Back:
        StepPicture(-1);
        break;
    case ::Pictures::Click::Forward:
        StepPicture(1);
        break;
    case ::Pictures::Click::Close:
        HideBigPicture();
        break;
    default:
        break;
    }
    // Repainted after each key, as a step may have changed the picture. True is returned even for
    // keys without a meaning here, so none reaches the page beneath.
    if (bigPic)
        bigPic->update();
    return true;
}
