/*
 * Drives the appearance menus of a running main window and checks that a choice reaches the stored
 * preference, the Theme state and what is drawn. A test calls Start, takes the controller with
 * C(), finds a menu entry by its data tag and triggers it, or hands the tag straight to OnBgMenu.
 * Results are read back through Prefs, Theme's static functions, widget properties and grabbed
 * pixels. Theme is reached without an object, so a choice is not tied to one window, and several
 * tests go back to text size 0 or plain weight before they end. Hooks such as PickPicture and
 * ScreenRoom are replaced before the step that uses them.
 */
#include "PagesFixture.h"

#include "appearance/ThemeStyle.h"
#include "mainwindow/appearance/LookRules.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "support/FileSizeLimit.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

using Look = PagesTest;

// Matches the data tag and not the caption, because captions can change: those of the text sizes
// gain a note when the screen is too small. Only the menu's own entries are searched, not those of
// submenus. Gives null when no entry has the tag, so a caller that triggers the result at once
// relies on the tag being there.
QAction* ItemTagged(QMenu* menu, const QString& tag)
{
    for (QAction* item : menu->actions())
        if (item->data().toString() == tag)
            return item;
    return nullptr;
}

// A spot of the window content that no control covers: between the status line and the bottom.
QColor ContentPixel(MainController& c)
{
    // grab() renders the widget and its children at the moment of the call, so the tests need not
    // wait for a paint event after a change.
    const QImage shot = c.Ui().Content->grab().toImage();
    return shot.pixelColor(c.Ui().Content->width() - 3, c.Ui().Content->height() - 2);
}

TEST_F(Look, EveryBuiltInThemeFromTheMenuRecoloursTheWindow)
{
    Start();
    MainController& c = C();
    QMenu* themes = c.Look().ThemesMenu();
    ASSERT_TRUE(themes);
    // Gathers the background colour of each theme to show that the window really changes between
    // them.
    QSet<QRgb> seen;
    for (const char* id : {"wb2", "magicwb", "boing", "ks2", "wb13", "midnight"}) {
        SCOPED_TRACE(id);
        QAction* item = ItemTagged(themes, QLatin1String(id));
        ASSERT_TRUE(item);
        item->trigger();
        EXPECT_EQ(Theme::ID(), QLatin1String(id));
        EXPECT_EQ(Prefs::Read(QStringLiteral("appearance"), QString()), QLatin1String(id));
        EXPECT_EQ(ContentPixel(c), Theme::Bg());
        EXPECT_EQ(c.Shell().StatusLabel()->palette().color(QPalette::WindowText), Theme::Muted());
        EXPECT_EQ(c.Ui().SearchBox->palette().color(QPalette::Base), Theme::EntryTint(Theme::Panel()));
        // Counts ticks over the whole menu, entries outside the list above included, so a tick
        // left on the theme before would make it 2.
        int ticked = 0;
        for (QAction* other : themes->actions())
            ticked += other->isChecked() ? 1 : 0;
        EXPECT_EQ(ticked, 1);
        EXPECT_TRUE(item->isChecked());
        seen.insert(ContentPixel(c).rgb());
    }
    // Six themes must give at least five backgrounds, so two of them may share a colour, while a
    // window that kept its first colour would give 1.
    EXPECT_GE(seen.size(), 5);
}

TEST_F(Look, BackgroundPictureShowsThroughTheLists)
{
    Start();
    MainController& c = C();
    // One flat colour makes every tile look the same, so the pixel checks below hold wherever a
    // tile begins.
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    const QString file = shell.folder.File(QStringLiteral("green.png"));
    ASSERT_TRUE(picture.save(file));
    // Gives "choose" a path without anyone picking a file; it has to be set before OnBgMenu runs.
    c.Look().PickPicture = [file] { return file; };
    c.Look().OnBgMenu(QStringLiteral("choose"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("bg_mode"), QString()), QStringLiteral("tile"));
    EXPECT_TRUE(c.Look().HasBgPicture());
    EXPECT_TRUE(Theme::SeeThrough());
    EXPECT_EQ(ContentPixel(c), QColor(0, 200, 0));
    // At half see-through a list row is the panel colour laid over the picture.
    const QImage list = c.Ui().GameList->viewport()->grab().toImage();
    const QColor row = list.pixelColor(list.width() - 5, list.height() - 5);
    EXPECT_NE(row, Theme::Panel());
    // The picture's green counts 128 parts of 255 and the panel's the other 127. A panel green of
    // 170, for example, gives (25600 + 21590) / 255 = 185. The margin of 3 leaves room for
    // rounding in the blending.
    EXPECT_NEAR(row.green(), (200 * 128 + Theme::Panel().green() * 127) / 255, 3);

    // A file that is no picture leaves the picture and says so.
    const QString text = shell.folder.File(QStringLiteral("notes.txt"));
    shell.folder.Write(QStringLiteral("notes.txt"), "no picture");
    c.Look().PickPicture = [text] { return text; };
    c.Look().OnBgMenu(QStringLiteral("choose"));
    EXPECT_EQ(c.Shell().StatusText(),
        QStringLiteral("That file is not a picture Pelloquin can show (use PNG, JPEG, GIF or BMP)."));
    // The preference may hold the path with the platform's own separators, so it is turned to
    // forward slashes before the comparison.
    EXPECT_EQ(QDir::fromNativeSeparators(Prefs::Read(QStringLiteral("bg_image"), QString())), file);
    EXPECT_EQ(ContentPixel(c), QColor(0, 200, 0));

    // Solid lists, then no picture at all.
    c.Look().OnBgMenu(QStringLiteral("see:0"));
    EXPECT_FALSE(Theme::SeeThrough());
    c.Look().OnBgMenu(QStringLiteral("none"));
    EXPECT_FALSE(c.Look().HasBgPicture());
    EXPECT_EQ(ContentPixel(c), Theme::Bg());
    // Taking the picture away leaves the stored mode alone, yet "tile" loses its tick below: the
    // marks go by whether there is a picture as well as by the mode.
    EXPECT_EQ(Prefs::Read(QStringLiteral("bg_mode"), QString()), QStringLiteral("tile"));
    EXPECT_TRUE(ItemTagged(c.Look().BgMenu(), QStringLiteral("none"))->isChecked());
    EXPECT_FALSE(ItemTagged(c.Look().BgMenu(), QStringLiteral("tile"))->isChecked());
}

// Making the background is the dearest part of a resize: a relayout at the size a paint already made it
// for keeps it, a new size makes it anew.
TEST_F(Look, BackgroundIsMadeOncePerWindowSize)
{
    Start();
    MainController& c = C();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 0, 0));
    const QString file = shell.folder.File(QStringLiteral("red.png"));
    ASSERT_TRUE(picture.save(file));
    c.Look().PickPicture = [file] { return file; };
    c.Look().OnBgMenu(QStringLiteral("choose"));
    const QImage* made = c.Look().BgCacheNow();
    ASSERT_TRUE(made);
    // The key identifies the image's contents: it changes when the image is painted on or
    // replaced. It is kept as a number because the pointer leads to whatever the cache holds
    // later.
    const qint64 first = made->cacheKey();

    c.Layout()->LayoutForSize();
    EXPECT_EQ(c.Look().BgCacheNow()->cacheKey(), first);

    // A new size must give both a new key and an image of exactly that size; an old background
    // merely stretched while painting would fail the size check.
    ASSERT_TRUE(shell.Resize(QSize(1000, 700)));
    c.Layout()->LayoutForSize();
    const QImage* resized = c.Look().BgCacheNow();
    EXPECT_NE(resized->cacheKey(), first);
    EXPECT_EQ(resized->size(), QSize(1000, 700));
    EXPECT_EQ(ContentPixel(c), QColor(200, 0, 0));
}

// The background of each size is painted whole over the memory kept from other sizes: going back to a
// size gives the very pixels it had, with nothing left over from the sizes between.
TEST_F(Look, BackgroundKeptAcrossSizesIsPaintedWhole)
{
    Start();
    MainController& c = C();
    QImage picture(40, 30, QImage::Format_RGB32);
    // Red rises to 39 * 6 = 234 and green to 29 * 8 = 232, both below 255, so no two pixels of the
    // picture are alike and a shifted or leftover part shows up in the comparison.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(x * 6, y * 8, 120));
    const QString file = shell.folder.File(QStringLiteral("ramp.png"));
    ASSERT_TRUE(picture.save(file));
    c.Look().PickPicture = [file] { return file; };
    c.Look().OnBgMenu(QStringLiteral("choose"));
    // Choosing a picture this small sets tiling, so "fit" has to come after "choose".
    c.Look().OnBgMenu(QStringLiteral("fit"));
    const auto madeAt = [&](QSize size) {
        EXPECT_TRUE(shell.Resize(size));
        c.Layout()->LayoutForSize();
        // The cache's memory is painted over for the next size, so the pixels are taken out with a
        // deep copy. A plain QImage copy would share the memory and make the next paint detach
        // from it, and the reuse under test would not take place.
        const QImage* made = c.Look().BgCacheNow();
        return made ? made->copy() : QImage();
    };
    const QImage wide = madeAt(QSize(1000, 600));
    const QImage tall = madeAt(QSize(820, 700));
    ASSERT_EQ(wide.size(), QSize(1000, 600));
    ASSERT_EQ(tall.size(), QSize(820, 700));
    // From 820 x 700 back to 1000 x 600 the width grows while the height shrinks. The next size,
    // 1100 x 760, is larger than all before it both ways, and the last step shrinks both at once.
    EXPECT_EQ(madeAt(QSize(1000, 600)), wide);
    EXPECT_EQ(madeAt(QSize(1100, 760)).size(), QSize(1100, 760));
    EXPECT_EQ(madeAt(QSize(820, 700)), tall);

    // Another picture at the same size is painted anew.
    QImage blue(40, 30, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 210));
    const QString other = shell.folder.File(QStringLiteral("blue.png"));
    ASSERT_TRUE(blue.save(other));
    c.Look().PickPicture = [other] { return other; };
    c.Look().OnBgMenu(QStringLiteral("choose"));
    const QImage* made = c.Look().BgCacheNow();
    ASSERT_TRUE(made);
    // This is the middle of the 820 x 700 background; with the corner pixel below it shows that
    // nothing of the ramp is left at either spot.
    EXPECT_EQ(made->pixelColor(410, 350), QColor(0, 0, 210));
    EXPECT_EQ(ContentPixel(c), QColor(0, 0, 210));
}

// A stored path that leads nowhere does not stop the start: no picture is held, and the preference
// keeps the path as it was instead of being cleared.
TEST_F(Look, UnreadablePictureAtStartIsReported)
{
    Start("bg_image=/nowhere/missing.png\n");
    EXPECT_FALSE(C().Look().HasBgPicture());
    EXPECT_EQ(Prefs::Read(QStringLiteral("bg_image"), QString()), QStringLiteral("/nowhere/missing.png"));
}

TEST_F(Look, ScrollAndFontMenusWriteAndMark)
{
    Start();
    MainController& c = C();
    QMenu* scroll = c.Look().ScrollMenu();
    // The "show:" entries exclude one another, so choosing one must also untick the other, and the
    // list's bar has to follow at once without a restart.
    ItemTagged(scroll, QStringLiteral("show:none"))->trigger();
    EXPECT_EQ(Prefs::Read(QStringLiteral("scrollbars_show"), QString()), QStringLiteral("none"));
    EXPECT_TRUE(ItemTagged(scroll, QStringLiteral("show:none"))->isChecked());
    EXPECT_FALSE(ItemTagged(scroll, QStringLiteral("show:always"))->isChecked());
    EXPECT_FALSE(c.Ui().FilterList->ScrollBarVisible());
    ItemTagged(scroll, QStringLiteral("show:always"))->trigger();
    EXPECT_TRUE(c.Ui().FilterList->ScrollBarVisible());

    QMenu* font = c.Look().FontMenu();
    ItemTagged(font, QStringLiteral("bold"))->trigger();
    EXPECT_EQ(Prefs::Read(QStringLiteral("ui_font_bold"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(ItemTagged(font, QStringLiteral("bold"))->isChecked());
    // The bold entry is a toggle: the second trigger writes "0" instead of removing the key.
    ItemTagged(font, QStringLiteral("bold"))->trigger();
    EXPECT_EQ(Prefs::Read(QStringLiteral("ui_font_bold"), QString()), QStringLiteral("0"));
    ItemTagged(c.Look().SizeMenu(), QStringLiteral("14"))->trigger();
    EXPECT_EQ(Theme::FontSize(), 14);
    EXPECT_TRUE(ItemTagged(c.Look().SizeMenu(), QStringLiteral("14"))->isChecked());
    EXPECT_FALSE(ItemTagged(c.Look().SizeMenu(), QStringLiteral("0"))->isChecked());
    ItemTagged(c.Look().SizeMenu(), QStringLiteral("0"))->trigger();

    // The item is ticked for round buttons, the opposite of Squared(). Starting round, squared is
    // false; after the trigger Squared() is true and the item unticked, which again equals the old
    // value. Reading the state first makes the check hold from either start.
    const bool squared = Theme::Squared();
    c.Look().RoundItem()->trigger();
    EXPECT_EQ(Theme::Squared(), !squared);
    EXPECT_EQ(c.Look().RoundItem()->isChecked(), squared);
}

// A full disk: each Appearance entry still changes the look for this session and says it was not saved.
TEST_F(Look, EveryAppearanceEntryOnAFullDiskSaysItWasNotSaved)
{
    Start();
    MainController& c = C();
    MainLook& look = c.Look();
    // Pairs an entry of each menu with the preference key it writes. The item must differ from the
    // setting in force, or the check that the value changed would fail.
    const struct {
        const char* name;
        QAction* item;
        const char* key;
    } entries[] = {
        {"theme", ItemTagged(look.ThemesMenu(), QStringLiteral("midnight")), "appearance"},
        {"bold text", ItemTagged(look.FontMenu(), QStringLiteral("bold")), "ui_font_bold"},
        {"text size", ItemTagged(look.SizeMenu(), QStringLiteral("14")), "ui_font_size"},
        {"scroll bars", ItemTagged(look.ScrollMenu(), QStringLiteral("show:none")), "scrollbars_show"},
        {"button shape", look.RoundItem(), "round_buttons"},
        {"background", ItemTagged(look.BgMenu(), QStringLiteral("see:0")), "bg_see"},
        {"thumbnails", ItemTagged(look.ThumbMenu(), QStringLiteral("size:xl")), "thumb_size"},
    };
    const QString failed = "The appearance could not be saved: " + QDir::toNativeSeparators(Prefs::FileFor());
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(entry.item);
        // All entries give the same message, so the line is cleared first; otherwise the text left
        // by the entry before would pass for this one's.
        c.Shell().ShowStatus(QString());
        // The default "<absent>" tells a key that was never written from one stored with an empty
        // value.
        const QString before = Prefs::Read(QLatin1String(entry.key), QStringLiteral("<absent>"));
        {
            // The limit is held only around the trigger, so the checks after the block run without
            // it.
            const FileSizeLimitScope fullDisk(16);
            entry.item->trigger();
        }
        EXPECT_EQ(c.Shell().StatusText(), failed);
        EXPECT_NE(Prefs::Read(QLatin1String(entry.key), QStringLiteral("<absent>")), before)
            << "the change holds for this session";
    }
    // The first and third choices still hold after all the later saves have failed too.
    EXPECT_EQ(Theme::ID(), QStringLiteral("midnight"));
    EXPECT_EQ(Theme::FontSize(), 14);
}

// The custom settings text keeps the fixed-width font its page gives it while every other control
// follows the text size, the weight and the family chosen.
TEST_F(Look, TheCustomSettingsTextKeepsItsFont)
{
    Start();
    MainController& c = C();
    // The page's controls have to be built before the text area can be asked for, and opening the
    // tab sees to that.
    ClickTab(TabGeometry::IndexOf(Page::Options));
    ASSERT_TRUE(c.WarmUp().OptionsBuilt());
    const QPlainTextEdit* area = c.OptionsPageUi()->CustomArea();
    ASSERT_TRUE(area);
    const double searchBefore = c.Ui().SearchBox->font().pointSizeF();
    const auto keeps = [&] {
        EXPECT_EQ(area->font().pointSizeF(), 12);
        EXPECT_FALSE(area->font().bold());
        EXPECT_EQ(area->font().families().value(0), QStringLiteral("Courier New"));
    };
    keeps();
    // One size above the area's 12 pt and one below it, so a font that followed in either
    // direction is noticed.
    for (const char* size : {"16", "8"}) {
        SCOPED_TRACE(size);
        ItemTagged(c.Look().SizeMenu(), QLatin1String(size))->trigger();
        keeps();
    }
    // Shows that the size choice did reach another control; without this, keeps() would also pass
    // if the menu did nothing.
    EXPECT_NE(c.Ui().SearchBox->font().pointSizeF(), searchBefore);
    ItemTagged(c.Look().FontMenu(), QStringLiteral("bold"))->trigger();
    EXPECT_TRUE(c.Ui().SearchBox->font().bold());
    keeps();
    ItemTagged(c.Look().FontMenu(), QStringLiteral("bold"))->trigger();
    ItemTagged(c.Look().SizeMenu(), QStringLiteral("0"))->trigger();
}

// The Text size menu marks the sizes whose pages need a larger screen than the window's, and choosing one
// says at once on the status line which size fits; a size that fits says nothing of it.
TEST_F(Look, TheTextSizeMenuSaysWhichSizesNeedALargerScreen)
{
    Start();
    MainController& c = C();
    // A screen of 1024 x 768 less a title bar.
    c.Look().ScreenRoom = [] { return QSize(1022, 740); };
    const int fitting = 11;
    QMenu* sizes = c.Look().SizeMenu();
    // The captions are brought up to date when the menu is about to show. The menu is never opened
    // here, so the signal is sent by hand, after ScreenRoom is replaced so that the new room
    // counts.
    emit sizes->aboutToShow();
    for (int size = 8; size <= 16; ++size) {
        SCOPED_TRACE(size);
        const QAction* item = ItemTagged(sizes, QString::number(size));
        ASSERT_TRUE(item);
        // Sizes 8 to 11 carry no note. Those above 11 up to kLargestFitting ask for a larger
        // screen, and those beyond it are too large on any screen, so an entry never carries both
        // notes.
        EXPECT_EQ(item->text().endsWith(QLatin1String(" (needs a larger screen)")),
            size > fitting && size <= LookRules::kLargestFitting);
        EXPECT_EQ(item->text().endsWith(QLatin1String(" (too large for the pages)")),
            size > LookRules::kLargestFitting);
    }
    c.Shell().ShowStatus(QString());
    ItemTagged(sizes, QStringLiteral("13"))->trigger();
    EXPECT_EQ(c.Shell().StatusText(),
        QStringLiteral("At 13 pt the pages need a larger window than this screen gives: %1 pt fits.")
            .arg(fitting));
    // Cleared again, so the empty text below shows that the fitting size wrote nothing.
    c.Shell().ShowStatus(QString());
    ItemTagged(sizes, QString::number(fitting))->trigger();
    EXPECT_EQ(c.Shell().StatusText(), QString());
    ItemTagged(sizes, QStringLiteral("0"))->trigger();
    EXPECT_EQ(c.Shell().StatusText(), QString());
}

// Back at each part's own size, the search field is as high as it was, level with the menus beside it.
TEST_F(Look, BackAtEachPartsOwnSizeTheSearchFieldIsAsHighAsBefore)
{
    Start();
    MainController& c = C();
    const int before = c.Ui().SearchBox->height();
    ASSERT_EQ(before, c.Ui().PresetMenu->height());
    ItemTagged(c.Look().SizeMenu(), QStringLiteral("14"))->trigger();
    // Makes sure that 14 pt really raised the row; without a change the comparison after going
    // back would prove nothing.
    ASSERT_GT(c.Ui().PresetMenu->height(), before);
    ItemTagged(c.Look().SizeMenu(), QStringLiteral("0"))->trigger();
    EXPECT_EQ(c.Ui().SearchBox->height(), before);
    EXPECT_EQ(c.Ui().PresetMenu->height(), before);
}

// A theme change puts the notes' text back plain; its links are found and styled again at once.
TEST_F(Look, NoteLinksKeepTheirStyleAcrossAThemeChange)
{
    Start();
    MainController& c = C();
    QTextEdit& notes = *c.Ui().NotesArea;
    notes.setPlainText(QStringLiteral("More at www.example.org today."));
    // The links are styled by hand only this once; after each theme change below the window has to
    // do it by itself.
    c.GamePageView().StyleNoteLinks();
    ASSERT_EQ(c.GamePageView().Links().size(), 1);
    // QTextCursor gives the format of the character before its position. The address covers
    // characters 8 to 22, so position 12 reads inside it and position 5 reads the plain text ahead
    // of it.
    const auto formatAt = [&](int position) {
        QTextCursor cursor(notes.document());
        cursor.setPosition(position);
        return cursor.charFormat();
    };
    for (const char* id : {"midnight", "wb2"}) {
        SCOPED_TRACE(id);
        ItemTagged(c.Look().ThemesMenu(), QLatin1String(id))->trigger();
        ASSERT_EQ(c.GamePageView().Links().size(), 1);
        EXPECT_TRUE(formatAt(12).fontUnderline());
        EXPECT_EQ(formatAt(12).foreground().color(), Theme::Link());
        EXPECT_FALSE(formatAt(5).fontUnderline());
    }
}

} // namespace
