// The main window at every width it may take, not only the screens' sizes: every shown control lies
// inside the window on every page (the custom settings page too, built while the window was narrow,
// its texts whole from the smallest screen's width on), and on the list pages the game count shows
// whole, on the top bar or in the header row, also at every width in between the top bar's forms.
// CTest runs these cases once more at twice the scale.

#include "MainTextFit.h"
#include "PagesFixture.h"

#include "mainwindow/optionspage/OptionsPage.h"

namespace {

class TextFitWidths : public PagesTest {
protected:
    void SetUp() override
    {
        UseShippedStarter();
        // The window opens narrow, so that the pages built late are built at that width.
        shell.OpenShown(QSize(800, 560));
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_TRUE(C().Cat());
    }

    // The widths from the window's least to a wide screen's (at twice the scale: to the 2560 x 1600
    // screen's), every `step` pixels, and `also`.
    QList<int> Widths(int step, QList<int> also = {}) const
    {
        const int widest = qApp->devicePixelRatio() > 1 ? 1280 : 1920;
        for (int width = shell.window->minimumWidth(); width <= widest; width += step)
            also.append(width);
        std::sort(also.begin(), also.end());
        return also;
    }

    // What the window shows wrong on the page: a control outside it, and on a list page a game count
    // that does not show whole, and in a window as wide as the smallest screen's at least, a cut text.
    QStringList Faults(Page page) const
    {
        MainController& c = C();
        QApplication::processEvents();
        QStringList faults = TextFit::Outside(c.Shell().Win());
        if (!IsListPage(page))
            return faults;
        const QLabel* count = c.Ui().CountLabel;
        if (!count->isVisible())
            faults << QStringLiteral("the game count shows nowhere");
        else if (count->fontMetrics().horizontalAdvance(count->text()) > count->contentsRect().width())
            faults << QStringLiteral("the game count \"%1\" is cut").arg(count->text());
        if (c.Shell().Win()->width() < 1016)
            return faults;
        return faults + TextFit::CutOff(c.Shell().Win());
    }
};

TEST_F(TextFitWidths, EveryControlLiesInTheWindowAtEveryWidth)
{
    MainController& c = C();
    for (const int width : Widths(48, {1016, 1100})) {
        ASSERT_TRUE(MainWindowSize(shell, QSize(width, 768)));
        for (const Page page : {Page::Play, Page::Join, Page::Host, Page::Friends, Page::Options}) {
            c.SetMode(page);
            EXPECT_EQ(Faults(page), QStringList()) << width << " wide, page " << int(page);
        }
    }
}

TEST_F(TextFitWidths, TheGameCountShowsWholeAtEveryWidthOfTheTopBar)
{
    MainController& c = C();
    for (const Page page : {Page::Play, Page::Host}) {
        c.SetMode(page);
        for (int width = shell.window->minimumWidth(); width <= 1400; width += 12) {
            ASSERT_TRUE(MainWindowSize(shell, QSize(width, 768)));
            EXPECT_EQ(Faults(page), QStringList()) << width << " wide, page " << int(page);
        }
    }
}

TEST_F(TextFitWidths, TheCustomSettingsPageBuiltNarrowStaysInTheWindow)
{
    MainController& c = C();
    ASSERT_TRUE(MainWindowSize(shell, QSize(1016, 740)));
    c.SetMode(Page::Options);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return c.OptionsPageUi() != nullptr; }, 10'000));
    c.OptionsPageUi()->ShowCustomPage(true);
    ASSERT_TRUE(c.OptionsPageUi()->CustomExamples()->isVisible());
    ASSERT_TRUE(c.OptionsPageUi()->CustomHelp()->text().endsWith(
        QLatin1String("All options: fs-uae.net/docs/options")));
    // The examples menu's field always reads "Add an example...": its items read whole in its list.
    const QComboBox* examples = c.OptionsPageUi()->CustomExamples();
    for (const int width : Widths(96, {1016})) {
        ASSERT_TRUE(MainWindowSize(shell, QSize(width, 740)));
        EXPECT_EQ(TextFit::Outside(c.Shell().Win()), QStringList()) << width << " wide";
        // From the smallest screen's width on, every text of the page reads whole, the hint too.
        if (width >= 1016) {
            EXPECT_EQ(TextFit::NotWhole(c.Shell().Win(), {c.Shell().StatusLabel(), examples})
                    + TextFit::CutInList(examples),
                QStringList())
                << width << " wide";
        }
    }
}

} // namespace
