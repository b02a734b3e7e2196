// The pages at the text sizes the Text size menu offers: the sizes it leaves unmarked for a screen are
// those at which every page and view reads whole there, a cut text ending in "…" with its tooltip.

#include "MainTextFit.h"
#include "PagesFixture.h"

#include "mainwindow/appearance/LookRules.h"
#include "mainwindow/appearance/MainLook.h"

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

    // What shows cut or covered on each page, in each view of the list pages. Where `byTip`, a text that
    // ends in "…" with the whole as its tooltip counts as read.
    QStringList EveryPageCut(bool byTip = false)
    {
        QStringList cut;
        EveryPageAndView(C(), [&](Page page, int view) {
            const QString name = QStringLiteral("size-page%1-view%2").arg(int(page)).arg(view);
            const QList<const QWidget*> read = byTip ? ReadByTip(C().Shell().Win()) : QList<const QWidget*>();
            for (const QString& text : MainEveryCut(C(), captions, name, read))
                cut << name + QStringLiteral(": ") + text;
        });
        return cut;
    }

    QHash<const QPushButton*, QString> captions;
};

TEST_F(TextSizeFit, EveryTextShowsWholeAt9PointsIn1024x768)
{
    ASSERT_NO_FATAL_FAILURE(OpenAt(9));
    const QStringList cut = EveryPageCut();
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
}

// In the room of common screens, the largest size the Text size menu leaves unmarked shows every page
// readable, and the next size does not: it cuts a text with no "…" and tooltip, or cuts off or covers a
// control (past the last size that fits some window, in any window).
TEST_F(TextSizeFit, TheUnmarkedSizesAreThoseThePagesFit)
{
    ASSERT_NO_FATAL_FAILURE(OpenAt(9));
    for (const QSize window : {QSize(1022, 740), QSize(1364, 740), QSize(1278, 772), QSize(1918, 1050)}) {
        const int fitting = LookRules::LargestFittingSize(window);
        for (const int points : {fitting, fitting + 1}) {
            SCOPED_TRACE(QStringLiteral("%1 pt in %2 x %3")
                             .arg(points)
                             .arg(window.width())
                             .arg(window.height())
                             .toStdString());
            C().Look().OnSizeMenu(QString::number(points));
            ASSERT_TRUE(MainWindowSize(shell, window));
            const QStringList cut = EveryPageCut(true);
            if (points == fitting)
                EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
            else
                EXPECT_FALSE(cut.isEmpty());
        }
    }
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
// few letters of their rows ending in "…": the tooltip gives the whole row, then the menu's own tooltip. On
// the Host page the controller menu has the row's room: its own tooltip alone.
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
        // The field shows the row whole, or its start ending in "…".
        QStringList shown;
        for (const TextFit::Painted& text : TextFit::TextsOf(c.menu))
            shown << text.text;
        ASSERT_EQ(shown.size(), 1) << qPrintable(shown.join(QLatin1Char('|')));
        if (c.cut)
            EXPECT_TRUE(shown[0].endsWith(QChar(0x2026)) && row.startsWith(shown[0].chopped(1)))
                << qPrintable(shown[0]);
        else
            EXPECT_EQ(shown[0], row);
    }
}

} // namespace
