// The pages at the text sizes the Text size menu offers, in a 1024 x 768 window: at the size the menu
// counts as fitting 1024 x 768 every page and view shows every text whole and no control over another.

#include "MainTextFit.h"
#include "PagesFixture.h"

#include "mainwindow/appearance/LookRules.h"

namespace {

class TextSizeFit : public PagesTest {
protected:
    // Opens the window with the long-named game chosen at text size `points`, with every caption as a
    // wide window shows it.
    void OpenAt(int points)
    {
        UseShippedStarter();
        shell.Settings(
            QStringLiteral("streamer_client=1\nrun_scripts=1\nui_font_size=%1\n").arg(points).toUtf8());
        shell.OpenShown(QSize(1920, 1080));
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_TRUE(C().Cat());
        ASSERT_TRUE(SelectTitle(QStringLiteral("Indiana Jones and the Fate of Atlantis")));
        for (const Page page : {Page::Play, Page::Join, Page::Host, Page::Friends, Page::Options}) {
            C().SetMode(page);
            captions.insert(TextFit::Captions(C().Shell().Win()));
        }
        ASSERT_TRUE(MainWindowSize(shell, QSize(1024, 768)));
    }

    // What shows cut or covered on each page, in each view of the list pages.
    QStringList EveryPageCut()
    {
        QStringList cut;
        EveryPageAndView(C(), [&](Page page, int view) {
            const QString name = QStringLiteral("size-page%1-view%2").arg(int(page)).arg(view);
            for (const QString& text : MainEveryCut(C(), captions, name))
                cut << name + QStringLiteral(": ") + text;
        });
        return cut;
    }

    QHash<const QPushButton*, QString> captions;
};

TEST_F(TextSizeFit, EveryPageFits1024x768AtTheSizeCountedAsFitting)
{
    ASSERT_NO_FATAL_FAILURE(OpenAt(LookRules::kSizeFitting1024x768));
    EXPECT_EQ(EveryPageCut(), QStringList());
}

// The size counted as fitting is the largest that does: the next one cuts a text or covers a control.
TEST_F(TextSizeFit, TheNextSizeNeedsALargerWindow)
{
    ASSERT_NO_FATAL_FAILURE(OpenAt(LookRules::kSizeFitting1024x768 + 1));
    EXPECT_NE(EveryPageCut(), QStringList());
}

// At the largest size the Host page's server menu keeps its least width and the visibility menu starts
// after it.
TEST_F(TextSizeFit, TheServerMenuIsNeverUnderTheVisibilityMenuAt16Points)
{
    ASSERT_NO_FATAL_FAILURE(OpenAt(16));
    C().SetMode(Page::Host);
    QApplication::processEvents();
    const QComboBox* server = C().Ui().HostServerMenu;
    const QComboBox* visibility = C().Ui().HostVisPop;
    ASSERT_TRUE(server && visibility);
    ASSERT_TRUE(server->isVisible() && visibility->isVisible());
    EXPECT_FALSE(server->geometry().intersects(visibility->geometry()))
        << server->geometry().right() << " past " << visibility->geometry().left();
}

// At the largest size the Play page's controller menu, beside "More options", shows a few letters of its
// row: the tooltip gives the whole row. On the Host page the menu has the row's room: no tooltip.
TEST_F(TextSizeFit, TheControllerMenuGivesItsCutRowAsTooltipAt16Points)
{
    ASSERT_NO_FATAL_FAILURE(OpenAt(16));
    QComboBox* menu = C().Ui().ControllerMenu;
    ASSERT_TRUE(menu);
    const auto cut = [&] {
        QStringList cut;
        TextFit::CheckMenu(menu, cut);
        return !cut.isEmpty();
    };
    for (const Page page : {Page::Play, Page::Host}) {
        C().SetMode(page);
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible());
        const QString row = menu->currentText();
        ASSERT_FALSE(row.isEmpty());
        ASSERT_EQ(cut(), page == Page::Play) << "page " << int(page);
        EXPECT_EQ(TextFit::TipOver(menu, menu->rect()), page == Page::Play ? row : QString()) << int(page);
    }
}

} // namespace
