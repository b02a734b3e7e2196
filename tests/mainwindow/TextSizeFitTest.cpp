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
    const QStringList cut = EveryPageCut();
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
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

// At the largest size the Play page's controller and "Start from" menus, beside "More options", show a
// few letters of their rows: the tooltip gives the whole row, then the menu's own tooltip. On the Host
// page the controller menu has the row's room: its own tooltip alone.
TEST_F(TextSizeFit, MenusGiveTheirCutRowAsTooltipAt16Points)
{
    ASSERT_NO_FATAL_FAILURE(OpenAt(16));
    const struct Case {
        const char* what;
        QComboBox* menu;
        Page page;
        bool cut;
    } cases[] = {
        {"controller, Play", C().Ui().ControllerMenu, Page::Play, true},
        {"controller, Host", C().Ui().ControllerMenu, Page::Host, false},
        {"start from, Play", C().Ui().StateMenu, Page::Play, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.menu);
        C().SetMode(c.page);
        QApplication::processEvents();
        ASSERT_TRUE(c.menu->isVisible());
        const QString row = c.menu->currentText();
        ASSERT_FALSE(row.isEmpty());
        QStringList cut;
        TextFit::CheckMenu(c.menu, cut);
        ASSERT_EQ(!cut.isEmpty(), c.cut);
        const QString own = c.menu->toolTip();
        const QString whole = own.isEmpty() ? row : row + QLatin1Char('\n') + own;
        EXPECT_EQ(TextFit::TipOver(c.menu, c.menu->rect()), c.cut ? whole : own);
    }
}

} // namespace
