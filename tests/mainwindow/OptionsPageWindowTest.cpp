#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/pages/TabGeometry.h"

#include "PagesFixture.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using OptionsPageWindow = PagesTest;

// Opens the Options tab of the running window at each size, checks that every group heading is laid
// out inside the page, and saves the window where a person can look at it:
// <build folder>/artefacts/options-page-<width>x<height>.png.
TEST_F(OptionsPageWindow, TheOptionsTabShowsEveryGroupAndIsSavedAsAPicture)
{
    const QSize sizes[] = {QSize(1280, 800), QSize(1920, 1080)};
    Start({}, sizes[0]);
    MainController& c = C();
    ClickTab(TabGeometry::IndexOf(Page::Options));
    ASSERT_EQ(c.Mode(), Page::Options);
    ASSERT_TRUE(c.WarmUp().OptionsBuilt());
    const OptionsPage& page = *c.OptionsPageUi();
    ASSERT_EQ(page.Groups().size(), 10);

    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        c.Shell().Win()->resize(c.Shell().Win()->size() + size - c.Ui().Content->size());
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return c.Ui().Content->size() == size; }));
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return !c.Layout()->ResizeWaiting(); }, 5'000));
        int shownHeadings = 0;
        for (const OptionGroups::Group& g : page.Groups()) {
            QWidget* heading = c.OptionsPanel()->Controls()[g.start];
            EXPECT_GE(heading->x(), 0);
            EXPECT_LE(heading->geometry().right(), size.width());
            EXPECT_EQ(heading->isVisible(), PageGeometry::InView(heading->geometry(), size.height()));
            shownHeadings += heading->isVisible() ? 1 : 0;
        }
        EXPECT_GE(page.LastStack().columnX.size(), size.width() >= 1900 ? 3 : 2);
        EXPECT_EQ(page.BarWanted(), shownHeadings < 10 || page.LastStack().scrollMax > 0);
        EXPECT_EQ(c.OptionsPageUi()->ScrollBar()->isVisible(), page.BarWanted());

        const QImage shot = c.Shell().Win()->grab().toImage();
        const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
        QDir().mkpath(folder);
        ASSERT_TRUE(shot.save(
            folder + QStringLiteral("/options-page-%1x%2.png").arg(size.width()).arg(size.height())));
    }

    // Back on the Play page nothing of the Options page shows.
    ClickTab(TabGeometry::IndexOf(Page::Play));
    for (QWidget* control : c.OptionsPanel()->Controls())
        EXPECT_FALSE(control->isVisible());
    EXPECT_FALSE(c.OptionsPageUi()->ScrollBar()->isVisible());
}

// What saving the custom settings says belongs to the Options tab: it is not carried to the game pages.
TEST_F(OptionsPageWindow, TheCustomSettingsStatusStaysOnTheOptionsTab)
{
    Start();
    MainController& c = C();
    ClickTab(TabGeometry::IndexOf(Page::Options));
    ASSERT_EQ(c.Mode(), Page::Options);
    OptionsPage& page = *c.OptionsPageUi();
    page.ShowCustomPage(true);
    page.CustomArea()->setPlainText(QStringLiteral("# nothing in use\n"));
    QTest::mouseClick(page.CustomDone(), Qt::LeftButton);
    const QString said = QStringLiteral("No custom settings in use.");
    ASSERT_EQ(c.Shell().StatusText(), said);
    for (const Page other : {Page::Play, Page::Join, Page::Host}) {
        ClickTab(TabGeometry::IndexOf(Page::Options));
        page.ShowCustomPage(true);
        QTest::mouseClick(page.CustomDone(), Qt::LeftButton);
        ASSERT_EQ(c.Shell().StatusText(), said);
        ClickTab(TabGeometry::IndexOf(other));
        ASSERT_EQ(c.Mode(), other);
        EXPECT_NE(c.Shell().StatusText(), said) << int(other);
    }
}

} // namespace
