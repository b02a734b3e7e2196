// The text-fit check itself, on small windows built here: it finds cut captions, placeholders and
// painted texts, shortened buttons, cells that read the same, lines cut through and controls over one
// another, and stays quiet where each of those shows whole or lies apart on purpose.

#include "support/TextFitCheck.h"
#include "support/TestFont.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A control that paints its lines one under another, cut to its width.
class LinesCanvas : public QWidget {
public:
    // The parameter hides the member of the same name, so the move in the initialiser takes from
    // the parameter.
    LinesCanvas(QStringList lines, QWidget* parent)
        : QWidget(parent)
        , lines(std::move(lines))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        const QFontMetrics metrics(font());
        // Lines below the widget's bottom edge are drawn as well, and the test with a low canvas
        // depends on that. Text starts 2 pixels in and is elided to the width less 4, which leaves
        // the same gap on the right.
        for (qsizetype i = 0; i < lines.size(); ++i)
            g.drawText(2, metrics.ascent() + int(i) * metrics.height(),
                metrics.elidedText(lines[i], Qt::ElideRight, width() - 4));
    }

private:
    QStringList lines;
};

class TextFitCheck : public testing::Test {
protected:
    void SetUp() override
    {
        window.setFont(PinnedTestFont());
        window.resize(600, 400);
    }

    void Show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Tests put their controls on the stack with this window as parent. A control is destroyed
    // first and takes itself off its parent, so nothing is deleted twice.
    QWidget window;
};

TEST_F(TextFitCheck, FindsCaptionsAndPlaceholdersCutOnlyWhereTheyAre)
{
    struct Case {
        int width;
        bool cut;
    };
    for (const Case& c : {Case{60, true}, Case{260, false}}) {
        QPushButton button(QStringLiteral("Use this game in the lobby"), &window);
        button.setGeometry(10, 10, c.width, 28);
        QLineEdit search(&window);
        search.setPlaceholderText(QStringLiteral("Search games by name"));
        search.setGeometry(10, 50, c.width, 24);
        Show();
        const QStringList cut = TextFit::CutPainted(&window);
        // The narrow pass gives two findings, one naming the button's caption and one worded as
        // shortened; the total rules out any further one.
        EXPECT_EQ(cut.filter(QStringLiteral("Use this game")).size(), c.cut ? 1 : 0) << c.width;
        EXPECT_EQ(cut.filter(QStringLiteral("shortened")).size(), c.cut ? 1 : 0) << c.width;
        EXPECT_EQ(cut.size(), c.cut ? 2 : 0) << c.width;
    }
}

TEST_F(TextFitCheck, APaintedTextCutShortCountsUnlessItsTooltipCarriesTheWhole)
{
    const QString name = QStringLiteral("Sid Meier's Civilization (2 versions)");
    LinesCanvas canvas({name}, &window);
    canvas.setGeometry(10, 10, 120, 40);
    Show();
    EXPECT_EQ(TextFit::CutPainted(&window).size(), 1);
    canvas.setToolTip(name);
    EXPECT_EQ(TextFit::CutPainted(&window), QStringList());
    EXPECT_EQ(TextFit::CutPainted(&window, {&canvas}), QStringList());
}

// A list's cell carries its whole text in its own tooltip: another cell's does not count for it.
TEST_F(TextFitCheck, ACutCellCountsUnlessItsOwnTooltipCarriesTheWhole)
{
    const QString game = QStringLiteral("Indiana Jones and the Fate of Atlantis");
    QTreeWidget list(&window);
    list.setHeaderHidden(true);
    list.setGeometry(10, 10, 140, 100);
    // The list takes ownership of both items when they are added and deletes them, so these
    // pointers stay usable for the tooltip set later.
    auto* cut = new QTreeWidgetItem(QStringList{game});
    auto* whole = new QTreeWidgetItem(QStringList{QStringLiteral("Lotus")});
    whole->setToolTip(0, game);
    list.addTopLevelItems({cut, whole});
    Show();
    // Lotus fits but has the long title as its tooltip. If a tooltip anywhere in the list were
    // enough, this count would be 0.
    EXPECT_EQ(TextFit::CutPainted(&window).filter(QStringLiteral("shortened")).size(), 1);
    cut->setToolTip(0, game);
    EXPECT_EQ(TextFit::CutPainted(&window), QStringList());
}

TEST_F(TextFitCheck, RowsPastTheBottomCountOnlyWhereNothingScrolls)
{
    LinesCanvas canvas({"one", "two", "three", "four"}, &window);
    canvas.setGeometry(10, 10, 200, 30);
    Show();
    // Two of the four rows fall outside the 30 pixels. With a line height of 15 they would start
    // at 0, 15, 30 and 45, which puts the last two past the bottom.
    EXPECT_EQ(TextFit::CutPainted(&window).filter(QStringLiteral("past the top or bottom")).size(), 2);
    QScrollBar bar(Qt::Vertical, &window);
    bar.setGeometry(210, 10, 16, 30);
    // A child made after its parent was shown stays hidden until it is shown itself. Once visible
    // beside the canvas, the bar means that the rows can be scrolled to, so they no longer count.
    bar.show();
    EXPECT_EQ(TextFit::CutPainted(&window), QStringList());
}

TEST_F(TextFitCheck, TwoGamesReadingTheSameAreFoundByTheirTitles)
{
    const QStringList titles{QStringLiteral("Alien Breed"), QStringLiteral("Battle Isle")};
    // At 100 pixels the first two lines are cut to the same text. So are the last two, but they
    // begin with neither title, and that is why the expected count is 1 and not 2.
    LinesCanvas same({"Alien Breed (WHDLoad, 1 disk)", "Alien Breed (ADF, 2 disks)", "2 players · WHDLoad",
                         "2 players · WHDLoad and more"},
        &window);
    same.setGeometry(10, 10, 100, 80);
    LinesCanvas apart({"Alien Breed (WHDLoad)", "Battle Isle (ADF)"}, &window);
    apart.setGeometry(10, 100, 100, 80);
    Show();
    EXPECT_EQ(TextFit::SameCutTitles(&same, titles).size(), 1);
    EXPECT_EQ(TextFit::SameCutTitles(&apart, titles), QStringList());
}

TEST_F(TextFitCheck, OneTitleCutAlikeOnEveryVersionsCardIsNoFault)
{
    // Three versions of one game show its title as their picture placeholder; a sequel shares the cut.
    const QStringList titles{QStringLiteral("Shadow of the Beast"), QStringLiteral("Shadow of the Beast"),
        QStringLiteral("Shadow of the Beast"), QStringLiteral("Shadow of the Beast II")};
    LinesCanvas versions({"Shadow of the Beast", "Shadow of the Beast", "Shadow of the Beast"}, &window);
    versions.setGeometry(10, 10, 90, 80);
    LinesCanvas sequel({"Shadow of the Beast", "Shadow of the Beast II"}, &window);
    sequel.setGeometry(10, 100, 90, 80);
    Show();
    // The first three titles are equal, so lines that read the same here still name one game.
    EXPECT_EQ(TextFit::SameCutTitles(&versions, titles.first(3)), QStringList());
    // Both lines are cut before the II could show, so two different titles read the same.
    EXPECT_EQ(TextFit::SameCutTitles(&sequel, titles).size(), 1);
}

TEST_F(TextFitCheck, AButtonShortenedToItsFirstWordCountsUnlessItsTooltipCarriesTheWhole)
{
    QPushButton more(QStringLiteral("More options"), &window);
    QPushButton start(QStringLiteral("Start game"), &window);
    // Taken while both captions are still whole, because the later comparison needs the full
    // texts. The keys are the buttons' addresses, so the buttons must outlive the map's use.
    const QHash<const QPushButton*, QString> whole = TextFit::Captions(&window);
    more.setText(QStringLiteral("More"));
    // Stop is not the first word of Start game, so it counts as a new caption and not as a
    // shortened one.
    start.setText(QStringLiteral("Stop"));
    Show();
    EXPECT_EQ(TextFit::ShortenedButtons(&window, whole).size(), 1);
    more.setToolTip(QStringLiteral("More options"));
    EXPECT_EQ(TextFit::ShortenedButtons(&window, whole), QStringList());
}

TEST_F(TextFitCheck, ALineCutThroughAtTheBoxsBottomIsFound)
{
    QTextEdit facts(&window);
    facts.setPlainText(
        QStringLiteral("Players: 1\nControls: Mouse\nVideo: PAL\nReleased: 1992\nDeveloper: Art"));
    const int line = QFontMetrics(facts.font()).lineSpacing();
    // Room for three lines and part of a fourth: with a line spacing of 15 this is 45 + 10 = 55
    // pixels. The text has five lines, so one is cut through at the bottom edge.
    facts.setGeometry(10, 10, 300, 3 * line + 2 * line / 3);
    Show();
    EXPECT_EQ(TextFit::HalfLines(&facts).size(), 1);
    // Eight lines of height hold all five, so no line meets the edge.
    facts.resize(300, 8 * line);
    EXPECT_EQ(TextFit::HalfLines(&facts), QStringList());
}

TEST_F(TextFitCheck, ControlsOverOneAnotherButNotOnABackdropPastAShortLabelOrEdgeToEdge)
{
    QWidget backdrop(&window);
    backdrop.setGeometry(10, 10, 300, 100);
    QPushButton onIt(QStringLiteral("Join"), &window);
    // Lies wholly within the backdrop, which makes it a control on a background and not an
    // overlap.
    onIt.setGeometry(20, 20, 90, 26);
    QLabel heading(QStringLiteral("FILTERS"), &window);
    heading.setGeometry(20, 60, 200, 20);
    QPushButton beside(QStringLiteral("Clear filters"), &window);
    // Starts at x 150, inside the heading's rectangle, which reaches to 219. The heading's short
    // text ends before that, so nothing readable is covered.
    beside.setGeometry(150, 56, 100, 26);
    QPushButton start(QStringLiteral("Start game"), &window);
    // Covers x 240 to 439 and y 75 to 106. It overlaps the button beside the heading, which ends
    // at x 249 and y 81, and it sticks out of the backdrop, which ends at x 309, so it is not
    // simply lying on it.
    start.setGeometry(240, 75, 200, 32);
    QWidget grip(&window);
    // Shares just columns 438 and 439 with the start button, which passes as two controls meeting
    // at their edges.
    grip.setGeometry(438, 10, 8, 200);
    Show();
    const QStringList found = TextFit::Covered(&window);
    ASSERT_EQ(found.size(), 2) << found.join('\n').toStdString();
    // Both findings involve the start button, one with the backdrop and one with the button beside
    // the heading.
    EXPECT_EQ(found.filter(QStringLiteral("Start game")).size(), 2);
    // Naming these two pairs as allowed silences exactly those findings.
    EXPECT_EQ(TextFit::Covered(&window, {{&backdrop, &start}, {&beside, &start}}), QStringList());
}

} // namespace
