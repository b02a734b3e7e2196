// The main window's texts fit their controls in the font in use, on every page and view at two
// window sizes, with a game of a long name chosen and a long status line: every shown label, check box
// and pop-up menu, and the fixed captions and menu items whole. CTest runs these cases once more at
// twice the scale.

#include "MainTextFit.h"
#include "PagesFixture.h"

#include "appearance/FitLabel.h"

#include <QDir>
#include <QHelpEvent>
#include <QToolTip>

namespace {

const QString kLongTitle = QStringLiteral("Indiana Jones and the Fate of Atlantis");

class TextFitMain : public PagesTest {
protected:
    void SetUp() override
    {
        UseShippedStarter();
        // The Join page's streamer and scripts controls show too.
        shell.Settings("streamer_client=1\nrun_scripts=1\n");
        shell.OpenShown(QSize(1280, 800));
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_TRUE(C().Cat());
    }

    bool Resize(QSize size) const
    {
        return shell.Resize(size)
            && ShellFixture::WaitFor([&] { return !C().Layout()->ResizeWaiting(); }, 5'000);
    }

    // The texts cut off in the window as it stands, after the status line got a long message.
    QStringList CutNow() const
    {
        C().Shell().ShowStatus(QStringLiteral("The background picture could not be read: ")
            + QDir::toNativeSeparators(
                shell.folder.File("UserData/Backgrounds/Amiga Workbench 3.1 "
                                  "desktop with the MagicWB icons and a long name.png")));
        QApplication::processEvents();
        return MainNotWhole(C());
    }
};

TEST_F(TextFitMain, EveryPageAndViewAtTwoWindowSizes)
{
    MainController& c = C();
    ASSERT_TRUE(SelectTitle(kLongTitle));
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        ASSERT_TRUE(Resize(size));
        for (const Page page : {Page::Play, Page::Join, Page::Host, Page::Friends, Page::Options}) {
            c.SetMode(page);
            const int views = IsListPage(page) ? c.Ui().ViewMenu->count() : 1;
            for (int view = 0; view < views; ++view) {
                if (IsListPage(page))
                    c.Ui().ViewMenu->setCurrentIndex(view);
                EXPECT_EQ(CutNow(), QStringList())
                    << size.width() << " x " << size.height() << ", page " << int(page) << ", view " << view;
            }
            if (IsListPage(page))
                c.Ui().ViewMenu->setCurrentIndex(0);
        }
    }
}

TEST_F(TextFitMain, ACutTitleShowsTheWholeNameAsTooltip)
{
    ASSERT_TRUE(SelectTitle(kLongTitle));
    ASSERT_TRUE(Resize(QSize(1280, 800)));
    auto* title = qobject_cast<FitLabel*>(C().Ui().TitleLabel.data());
    ASSERT_TRUE(title);
    ASSERT_TRUE(title->text().startsWith(kLongTitle));
    ASSERT_NE(title->Shown(), title->text()) << "the name needs to be too wide for this check";
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), title->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(title, &help);
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return QToolTip::isVisible(); }, 5'000));
    EXPECT_EQ(QToolTip::text(), title->text());
    QToolTip::hideText();
}

} // namespace
