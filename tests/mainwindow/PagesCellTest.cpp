/*
 * Paints list widgets and checks their colours in two ways: from the pixels of a grabbed viewport,
 * and from the pen and font a text painter leaves on a scratch image. The CellPainting tests start
 * the main window in list view, fill a list and read the result through Grab or TextOf; the resize
 * test counts paint events instead. Some use the controller's own lists and paint methods, others
 * put new lists under its content widget. The last test needs no main window and checks how a
 * width specification becomes pixel widths.
 */
#include "PagesFixture.h"
#include "mainwindow/social/Friends.h"

namespace {

class CellPainting : public PagesTest {
protected:
    void SetUp() override
    {
        // The view kind must be in the folder before Start opens the window, because the result
        // tests rely on ListPlay being the control on show.
        shell.folder.Write("UserData/pref-view.txt", "list");
        Start();
    }

    // Replaces all rows with one row per name. Only column 0 gets text, so further columns show
    // bare background. Clearing also drops the selection, so rows have to be selected after the
    // fill.
    static void Fill(ListBox* list, const QStringList& names)
    {
        list->clear();
        for (const QString& name : names)
            list->addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
    }

    // The short wait lets pending layout and paint events run before the viewport is rendered. The
    // image leaves out header and frame, so its coordinates match those of visualItemRect at a
    // device pixel ratio of 1.
    static QImage Grab(ListBox* list)
    {
        QTest::qWait(1);
        return list->viewport()->grab().toImage();
    }

    // The pen and weight a text painter leaves for the row.
    struct Ink {
        QColor colour;
        bool bold;
    };
    // Calls a text painter directly, without a list paint, and reports the pen and weight it set.
    // The painter must return false, which leaves the drawing of the text to the list.
    template <typename Painter> static Ink TextOf(Painter paint, ListBox* list, int row)
    {
        QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter g(&image);
        // A marker colour: a painter that never touches the pen comes back as magenta, not as a
        // default black that might pass for the expected ink.
        g.setPen(Qt::magenta);
        const bool drew = paint(list, g, QRect(0, 0, 10, 10), row, 0, 0, 0);
        EXPECT_FALSE(drew);
        return {g.pen().color(), g.font().bold()};
    }

    // The match is exact, so blended glyph edges do not count and at least one pixel must be fully
    // covered. QRect's bottom and right are inclusive, hence the <= in both loops.
    static bool HasColour(const QImage& image, const QRect& area, const QColor& colour)
    {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixelColor(x, y) == colour)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(CellPainting, ResultRowsInTheThemesColours)
{
    MainController& c = C();
    ListBox* list = c.Ui().ListPlay;
    ASSERT_TRUE(Shows(list));
    Fill(list, {QStringLiteral("Lemmings"), QStringLiteral("MMMMMMMMMMMM"), QStringLiteral("Superfrog")});
    list->topLevelItem(1)->setSelected(true);
    const QImage image = Grab(list);
    const QRect first = list->visualItemRect(list->topLevelItem(0));
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    const QRect third = list->visualItemRect(list->topLevelItem(2));
    // Five pixels into column 1, which holds no text, so the samples below hit pure background.
    const int emptyColumn = list->header()->sectionViewportPosition(1) + 5;
    EXPECT_EQ(Pixel(image, emptyColumn, first.center().y()), Theme::Panel());
    EXPECT_EQ(Pixel(image, emptyColumn, second.center().y()), Theme::Sel());
    EXPECT_EQ(Pixel(image, emptyColumn, third.center().y()), Theme::Panel());
    // Below the last row the same colour as an unselected row: no bands.
    EXPECT_EQ(Pixel(image, emptyColumn, third.bottom() + 30), Theme::Panel());
    EXPECT_EQ(Pixel(image, 2, image.height() - 3), Theme::Panel());
    // The text in the row's colour.
    const QRect name(0, second.top(), list->header()->sectionSize(0), second.height());
    EXPECT_TRUE(HasColour(image, name, Theme::SelInk()));
    // Where the theme uses one colour for both inks the search cannot tell them apart, so the
    // inequality switches this check off.
    EXPECT_FALSE(HasColour(image, name, Theme::Ink()) && Theme::Ink() != Theme::SelInk());
}

TEST_F(CellPainting, AnEmptyListIsOneColour)
{
    ListBox* list = C().Ui().ListPlay;
    list->clear();
    const QImage image = Grab(list);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 11)
            ASSERT_EQ(Pixel(image, x, y), Theme::Panel()) << x << "," << y;
    }
}

TEST_F(CellPainting, TextColoursOfTheNormalPair)
{
    MainController& c = C();
    ListBox* list = c.Ui().SessionList;
    Fill(list, {QStringLiteral("a"), QStringLiteral("b")});
    list->topLevelItem(0)->setSelected(true);
    const auto normal = [&c](ListBox* l, QPainter& g, const QRect& cell, int row, int column, int x, int y) {
        return c.OnListPaintText(l, g, cell, row, column, x, y);
    };
    EXPECT_EQ(TextOf(normal, list, 0).colour, Theme::SelInk());
    EXPECT_EQ(TextOf(normal, list, 1).colour, Theme::Ink());
    // The list has two rows, so 5 and -1 name no item; both are expected to get the ink of an
    // unselected row.
    EXPECT_EQ(TextOf(normal, list, 5).colour, Theme::Ink());
    EXPECT_EQ(TextOf(normal, list, -1).colour, Theme::Ink());
}

TEST_F(CellPainting, AvailableFriendsStandOutInTheFriendsList)
{
    MainController& c = C();
    auto* friends = new ListBox(c.Ui().Content);
    auto* requests = new ListBox(c.Ui().Content);
    c.Ui().FrList = friends;
    c.Social().ApplySocial(nlohmann::ordered_json::parse(R"({"available": [{"login": "ann", "name": "Ann"}],
        "friends": [{"login": "bob", "name": "Bob", "online": true}]})"));
    // One flag per friend, the available one first: Ann true, Bob false, although Bob is online.
    // The third row, Cy, has no flag and is expected to look like Bob's.
    ASSERT_EQ(c.Social().Available(), (QList<bool>{true, false}));
    for (ListBox* list : {friends, requests})
        Fill(list, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    const auto deep = [&c](ListBox* l, QPainter& g, const QRect& cell, int row, int column, int x, int y) {
        return c.OnDeepPaintText(l, g, cell, row, column, x, y);
    };
    // Selection replaces the accent colour but keeps the weight: Ann selected is SelInk and still
    // bold. The same row in `requests` stays plain, because only the list held in FrList gets the
    // accent.
    struct Case {
        ListBox* list;
        int row;
        bool selected;
        QColor colour;
        bool bold;
    } const cases[] = {
        {friends, 0, false, Theme::Accent(), true},
        {friends, 0, true, Theme::SelInk(), true},
        {friends, 1, false, Theme::Ink(), false},
        {friends, 1, true, Theme::SelInk(), false},
        {friends, 2, false, Theme::Ink(), false},
        {requests, 0, false, Theme::Ink(), false},
        {requests, 0, true, Theme::SelInk(), false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.row);
        // The cases share two lists, so a row selected by an earlier case must not carry over into
        // the next.
        t.list->clearSelection();
        t.list->topLevelItem(t.row)->setSelected(t.selected);
        const Ink ink = TextOf(deep, t.list, t.row);
        EXPECT_EQ(ink.colour, t.colour);
        EXPECT_EQ(ink.bold, t.bold);
    }
    // Their backgrounds lie on the band.
    friends->clearSelection();
    friends->topLevelItem(1)->setSelected(true);
    friends->PaintCellBackground = [&c](ListBox* l, QPainter& g, const QRect& cell, int row, int column) {
        return c.OnDeepPaintBackground(l, g, cell, row, column);
    };
    friends->setGeometry(10, 10, 200, 120);
    friends->SetColumnWidths(QStringLiteral("*"));
    friends->show();
    const QImage image = Grab(friends);
    const int x = image.width() - 5;
    EXPECT_EQ(Pixel(image, x, friends->visualItemRect(friends->topLevelItem(0)).center().y()), Theme::Band());
    EXPECT_EQ(Pixel(image, x, friends->visualItemRect(friends->topLevelItem(1)).center().y()), Theme::Sel());
    EXPECT_EQ(Pixel(image, x, image.height() - 3), Theme::Band());
}

// The text takes the ink the painter gives for each paint, and the list's own text colour when the
// painter leaves the pen: a change of either, or of the selection, shows at the next paint.
TEST_F(CellPainting, TextFollowsEachChangeOfInkPaletteAndSelection)
{
    auto* list = new ListBox(C().Ui().Content);
    Fill(list, {QStringLiteral("MMMMMMMM"), QStringLiteral("WWWWWWWW")});
    list->setGeometry(10, 10, 220, 120);
    list->SetColumnWidths(QStringLiteral("*"));
    list->show();
    // White under every row, selected ones included, so a red, blue or green pixel can only come
    // from the text.
    list->PaintCellBackground = [](ListBox*, QPainter& g, const QRect& cell, int, int) {
        g.fillRect(cell, Qt::white);
        return true;
    };
    QColor ink;
    // The ink is captured by reference, so a test step changes it by plain assignment. An invalid
    // colour stands for a painter that leaves the pen alone.
    list->PaintCellText = [&ink](ListBox*, QPainter& g, const QRect&, int, int, int, int) {
        if (ink.isValid())
            g.setPen(ink);
        return false;
    };
    const QRect first = list->visualItemRect(list->topLevelItem(0));
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    const auto shows
        = [&](const QRect& row, const QColor& colour) { return HasColour(Grab(list), row, colour); };

    const QColor red(220, 0, 0);
    const QColor blue(0, 0, 220);
    const QColor green(0, 160, 0);
    ink = red;
    EXPECT_TRUE(shows(first, red));
    ink = blue;
    EXPECT_TRUE(shows(first, blue));
    EXPECT_FALSE(shows(first, red));
    list->topLevelItem(1)->setSelected(true);
    ink = green;
    EXPECT_TRUE(shows(second, green));
    EXPECT_FALSE(shows(second, blue));

    // The painter leaves the pen: the list's text colour, whatever it is now.
    ink = QColor();
    list->clearSelection();
    QPalette palette = list->palette();
    palette.setColor(QPalette::Text, red);
    list->setPalette(palette);
    EXPECT_TRUE(shows(first, red));
    palette.setColor(QPalette::Text, blue);
    list->setPalette(palette);
    EXPECT_TRUE(shows(first, blue));
    EXPECT_FALSE(shows(first, red));
    // Must go before the test ends: the window's content would otherwise still own a list whose
    // painter refers to the local `ink`.
    delete list;
}

// A resize paints the rows once, with the shared column already as wide as the list.
TEST_F(CellPainting, AResizedListPaintsItsRowsOnce)
{
    auto* list = new ListBox(C().Ui().Content);
    list->setColumnCount(3);
    Fill(list, {QStringLiteral("Lemmings"), QStringLiteral("Superfrog")});
    list->setGeometry(10, 10, 300, 150);
    list->SetColumnWidths(QStringLiteral("*,60,40"));
    list->show();
    // Gets the paints caused by showing the list out of the way, so that the counter sees those of
    // the resize alone.
    Grab(list);
    QTest::qWait(20);
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } count;
    list->viewport()->installEventFilter(&count);
    list->setGeometry(10, 10, 360, 170);
    QTest::qWait(50);
    EXPECT_EQ(count.paints, 1);
    // The star column takes what the fixed ones leave, and 60 + 40 = 100.
    EXPECT_EQ(list->header()->sectionSize(0), list->viewport()->width() - 100);
    list->viewport()->removeEventFilter(&count);
    delete list;
}

} // namespace

TEST(ListBoxWidths, PixelsSharesAndPercentagesOfTheWidth)
{
    ListBox list;
    list.setColumnCount(3);
    list.resize(400, 200);
    list.show();
    list.SetColumnWidths(QStringLiteral("40%,50,*"));
    const int whole = list.viewport()->width();
    ASSERT_GT(whole, 100);
    EXPECT_FALSE(list.isColumnHidden(0));
    // Shares are taken from the viewport's width, in whole pixels rounded down. A viewport of 398
    // would give 159, 50 and 189, and the star column absorbs the rounding, so the three add up to
    // 398 again.
    EXPECT_EQ(list.columnWidth(0), whole * 40 / 100);
    EXPECT_EQ(list.columnWidth(1), 50);
    EXPECT_EQ(list.columnWidth(2), whole - whole * 40 / 100 - 50);
}
