#include "PagesFixture.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>

namespace {

// The main window at 1280 x 800 on the shipped starter catalogue, saved where a person can look at it:
// <build folder>/artefacts/main-window-1280x800.png.
TEST_F(PagesTest, MainWindowScreenshot)
{
    const QString starter = QStringLiteral(PELLOQUIN_BUILD_DIR "/Data/pelloquin-starter.sqlite");
    ASSERT_TRUE(QFile::exists(starter));
    QDir().mkpath(shell.folder.File("Data"));
    ASSERT_TRUE(QFile::copy(starter, shell.folder.File("Data/pelloquin-starter.sqlite")));
    shell.folder.Write("UserData/pref-view.txt", "list");
    shell.OpenShown(QSize(1280, 800));
    ASSERT_TRUE(shell.WaitUntilStarted());
    MainController& c = C();
    ASSERT_TRUE(c.Cat());
    ASSERT_EQ(c.Ui().Content->size(), QSize(1280, 800));
    ASSERT_TRUE(shell.WaitFor([&] { return !c.Layout()->ResizeWaiting(); }, 5'000));
    QTest::qWait(200);

    const QImage shot = c.Shell().Win()->grab().toImage();
    const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    QDir().mkpath(folder);
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/main-window-1280x800.png")));

    // The splash is gone and the Play page shows: its tab selected, the list and the game page laid out.
    EXPECT_TRUE(c.Splash().Cover()->isHidden());
    const QPoint content = c.Ui().Content->mapTo(c.Shell().Win(), QPoint(0, 0));
    const QPoint tabs = c.Ui().TabBar->mapTo(c.Shell().Win(), QPoint(0, 0));
    EXPECT_EQ(Pixel(shot, tabs.x() + 12, tabs.y() + 4), Theme::Accent());
    EXPECT_EQ(Pixel(shot, tabs.x() + TabWidthNow() + 8 + 12, tabs.y() + 4), Theme::Band());
    EXPECT_GT(c.Ui().ListPlay->width(), 400);
    EXPECT_GT(c.Ui().Shot->x(), c.Ui().ListPlay->geometry().right());
    EXPECT_LT(c.Shell().StatusLabel()->geometry().bottom(), 800);
    EXPECT_GT(c.Ui().ActionButton->geometry().top(), c.Ui().FactsArea->geometry().bottom());
    EXPECT_LT(c.Ui().ActionButton->geometry().bottom(), c.Shell().StatusLabel()->geometry().top());
    const QRect list = c.Ui().ListPlay->geometry().translated(content);
    EXPECT_EQ(Pixel(shot, list.right() - 20, list.bottom() - 20), Theme::Panel());
}

} // namespace
