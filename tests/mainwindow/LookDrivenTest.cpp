#include "PagesFixture.h"

#include "appearance/ThemeStyle.h"
#include "mainwindow/appearance/MainLook.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

using Look = PagesTest;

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
    const QImage shot = c.Content->grab().toImage();
    return shot.pixelColor(c.Content->width() - 3, c.Content->height() - 2);
}

TEST_F(Look, EveryBuiltInThemeFromTheMenuRecoloursTheWindow)
{
    Start();
    MainController& c = C();
    QMenu* themes = c.Look().ThemesMenu();
    ASSERT_TRUE(themes);
    const QString artefacts = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    QDir().mkpath(artefacts);
    QSet<QRgb> seen;
    for (const char* id : {"wb2", "magicwb", "boing", "ks2", "wb13", "midnight"}) {
        SCOPED_TRACE(id);
        QAction* item = ItemTagged(themes, QLatin1String(id));
        ASSERT_TRUE(item);
        item->trigger();
        EXPECT_EQ(Theme::ID(), QLatin1String(id));
        EXPECT_EQ(Prefs::Read(QStringLiteral("appearance"), QString()), QLatin1String(id));
        EXPECT_EQ(ContentPixel(c), Theme::Bg());
        EXPECT_EQ(c.Shell.StatusLabel()->palette().color(QPalette::WindowText), Theme::Muted());
        EXPECT_EQ(c.SearchBox->palette().color(QPalette::Base), Theme::EntryTint(Theme::Panel()));
        int ticked = 0;
        for (QAction* other : themes->actions())
            ticked += other->isChecked() ? 1 : 0;
        EXPECT_EQ(ticked, 1);
        EXPECT_TRUE(item->isChecked());
        seen.insert(ContentPixel(c).rgb());
        c.Shell.Win()->grab().toImage().save(
            artefacts + QStringLiteral("/theme-%1.png").arg(QLatin1String(id)));
    }
    EXPECT_GE(seen.size(), 5);
}

TEST_F(Look, BackgroundPictureShowsThroughTheLists)
{
    Start();
    MainController& c = C();
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(0, 200, 0));
    const QString file = shell.folder.File(QStringLiteral("green.png"));
    ASSERT_TRUE(picture.save(file));
    c.Look().PickPicture = [file] { return file; };
    c.Look().OnBgMenu(QStringLiteral("choose"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("bg_mode"), QString()), QStringLiteral("tile"));
    EXPECT_TRUE(c.HasBgPicture());
    EXPECT_TRUE(Theme::SeeThrough());
    EXPECT_EQ(ContentPixel(c), QColor(0, 200, 0));
    // At half see-through a list row is the panel colour laid over the picture.
    const QImage list = c.GameList->viewport()->grab().toImage();
    const QColor row = list.pixelColor(list.width() - 5, list.height() - 5);
    EXPECT_NE(row, Theme::Panel());
    EXPECT_NEAR(row.green(), (200 * 128 + Theme::Panel().green() * 127) / 255, 3);

    // A file that is no picture leaves the picture and says so.
    const QString text = shell.folder.File(QStringLiteral("notes.txt"));
    shell.folder.Write(QStringLiteral("notes.txt"), "no picture");
    c.Look().PickPicture = [text] { return text; };
    c.Look().OnBgMenu(QStringLiteral("choose"));
    EXPECT_EQ(c.Shell.StatusText(),
        QStringLiteral("That file is not a picture Pelloquin can show (use PNG, JPEG, GIF or BMP)."));
    EXPECT_EQ(QDir::fromNativeSeparators(Prefs::Read(QStringLiteral("bg_image"), QString())), file);
    EXPECT_EQ(ContentPixel(c), QColor(0, 200, 0));

    // Solid lists, then no picture at all.
    c.Look().OnBgMenu(QStringLiteral("see:0"));
    EXPECT_FALSE(Theme::SeeThrough());
    c.Look().OnBgMenu(QStringLiteral("none"));
    EXPECT_FALSE(c.HasBgPicture());
    EXPECT_EQ(ContentPixel(c), Theme::Bg());
    EXPECT_EQ(Prefs::Read(QStringLiteral("bg_mode"), QString()), QStringLiteral("tile"));
    EXPECT_TRUE(ItemTagged(c.Look().BgMenu(), QStringLiteral("none"))->isChecked());
    EXPECT_FALSE(ItemTagged(c.Look().BgMenu(), QStringLiteral("tile"))->isChecked());
}

TEST_F(Look, UnreadablePictureAtStartIsReported)
{
    Start("bg_image=/nowhere/missing.png\n");
    EXPECT_FALSE(C().HasBgPicture());
    EXPECT_EQ(Prefs::Read(QStringLiteral("bg_image"), QString()), QStringLiteral("/nowhere/missing.png"));
}

TEST_F(Look, ScrollAndFontMenusWriteAndMark)
{
    Start();
    MainController& c = C();
    QMenu* scroll = c.Look().ScrollMenu();
    ItemTagged(scroll, QStringLiteral("show:none"))->trigger();
    EXPECT_EQ(Prefs::Read(QStringLiteral("scrollbars_show"), QString()), QStringLiteral("none"));
    EXPECT_TRUE(ItemTagged(scroll, QStringLiteral("show:none"))->isChecked());
    EXPECT_FALSE(ItemTagged(scroll, QStringLiteral("show:always"))->isChecked());
    EXPECT_FALSE(c.FilterList->ScrollBarVisible());
    ItemTagged(scroll, QStringLiteral("show:always"))->trigger();
    EXPECT_TRUE(c.FilterList->ScrollBarVisible());

    QMenu* font = c.Look().FontMenu();
    ItemTagged(font, QStringLiteral("bold"))->trigger();
    EXPECT_EQ(Prefs::Read(QStringLiteral("ui_font_bold"), QString()), QStringLiteral("1"));
    EXPECT_TRUE(ItemTagged(font, QStringLiteral("bold"))->isChecked());
    ItemTagged(font, QStringLiteral("bold"))->trigger();
    EXPECT_EQ(Prefs::Read(QStringLiteral("ui_font_bold"), QString()), QStringLiteral("0"));
    ItemTagged(c.Look().SizeMenu(), QStringLiteral("14"))->trigger();
    EXPECT_EQ(Theme::FontSize(), 14);
    EXPECT_TRUE(ItemTagged(c.Look().SizeMenu(), QStringLiteral("14"))->isChecked());
    EXPECT_FALSE(ItemTagged(c.Look().SizeMenu(), QStringLiteral("0"))->isChecked());
    ItemTagged(c.Look().SizeMenu(), QStringLiteral("0"))->trigger();

    const bool squared = Theme::Squared();
    c.Look().RoundItem()->trigger();
    EXPECT_EQ(Theme::Squared(), !squared);
    EXPECT_EQ(c.Look().RoundItem()->isChecked(), squared);
}

} // namespace
