// Names and texts from the catalogue reach labels and tooltips as plain text, never as markup.

#include "appearance/AmigaCheck.h"
#include "mainwindow/filters/FilterPanelRows.h"
#include "mainwindow/results/ResultList.h"

#include "ResultsTestWindow.h"

#include <QLabel>
#include <QTextDocument>

namespace {

using namespace SmallCat;

// A markup reading would swallow the tags, so the comparisons below fail if this name is shown as
// anything but plain text.
const QString kName = QStringLiteral("<b>Bold</b> <img src=\"x.png\"> Run");
const QString kAbout = QStringLiteral("<i>Fast</i> machines <img src=\"y.png\">");
const QString kStreamInfo = QStringLiteral("<a href=\"https://x.test\">Watch</a> <b>us</b>");
constexpr qint64 kCpu = 12;

// What the toolkit shows for a text it may read as markup.
QString AsShown(const QString& text, Qt::TextFormat format)
{
    // Under AutoText a text is parsed only if it looks like markup: kName does, "How many play at
    // once" does not.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// A missing label gives an empty text, so the comparison fails instead of crashing.
QString LabelShows(const QLabel* label)
{
    return label ? AsShown(label->text(), label->textFormat()) : QString();
}

// Where the mouse rests on a row of the filter panel.
QPoint RowMiddle(ListBox& panel, int row)
{
    // The rectangle is in viewport coordinates, so the row is scrolled into view before its middle
    // is taken.
    panel.scrollToItem(panel.topLevelItem(row));
    return panel.visualItemRect(panel.topLevelItem(row)).center();
}

// A tooltip has no text format property, so it is judged as AutoText.
QString TipShows(const QWidget* widget)
{
    return widget ? AsShown(widget->toolTip(), Qt::AutoText) : QString();
}

CatalogueFixture WithMarkup()
{
    CatalogueFixture catalogue = SmallCatalogue();
    CatalogueFixture::AttributeRow cpu = CatalogueFixture::AttributeOf(kCpu, "cpu", "int");
    cpu.label = QStringLiteral("CPU");
    cpu.group = 2;
    cpu.sortOrder = 12;
    cpu.description = kAbout;
    catalogue.Attribute(cpu)
        .Setting(QStringLiteral("stream_info"), kStreamInfo)
        .Setting(QStringLiteral("twitch_required"), QStringLiteral("0"))
        .Title(9, kName)
        .Config(91, 9, kName)
        .TitleValue(9, kCpu, {}, 3)
        .TitleValue(9, SmallCat::Similar, Football);
    return catalogue;
}

class PlainTexts : public ResultsTestWindow {
protected:
    void SetUp() override { Start(WithMarkup()); }
};

TEST_F(PlainTexts, GameNamesShowAsTypedInTheTitleAndTheStatusLine)
{
    // Only title 9 may match, so that the first row is known to be configuration 91.
    Search("bold");
    ASSERT_EQ(C().Results().Shown().size(), 1);
    C().Results().SelectShown(0);
    ASSERT_EQ(C().CurrentGame()->ConfigID, 91);
    EXPECT_EQ(LabelShows(C().Ui().TitleLabel), C().ShowName(kName));

    C().Results().FindSimilar(C().CurrentGame());
    EXPECT_TRUE(LabelShows(C().Shell().StatusLabel()).contains(kName))
        << LabelShows(C().Shell().StatusLabel()).toStdString();

    // Which game is picked is not known beforehand, so the expected text is built from the current
    // game afterwards.
    C().Results().PickRandomGame();
    EXPECT_EQ(LabelShows(C().Shell().StatusLabel()), "Random pick: " + C().ShowName(C().CurrentGame()->Name));
}

TEST_F(PlainTexts, TooltipsShowDescriptionsAsTyped)
{
    EXPECT_EQ(TipShows(C().Ui().StreamCheck), kStreamInfo);

    const int row = FilterPanelDriver::RowFor(C(), "min", kCpu, 2);
    // The row goes straight into an item lookup, which needs a valid index.
    ASSERT_GE(row, 0);
    const QPoint at = RowMiddle(*C().Ui().FilterList, row);
    // The handler is called directly, so no real pointer has to move; it leaves the tip on the
    // list widget itself.
    C().Filters().OnFilterMouseMove(C().Ui().FilterList, at.x(), at.y());
    EXPECT_EQ(TipShows(C().Ui().FilterList), kAbout);

    // A plain description stays exactly as it is.
    const int players = FilterPanelDriver::RowFor(C(), "min", Players, 2);
    ASSERT_GE(players, 0);
    // The description changes after the row was looked up, so the tip has to come from the
    // attribute as it is at the move.
    C().Cat()->AttrByID.value(Players)->Description = QStringLiteral("How many play at once");
    const QPoint plain = RowMiddle(*C().Ui().FilterList, players);
    C().Filters().OnFilterMouseMove(C().Ui().FilterList, plain.x(), plain.y());
    // This compares the raw tooltip, not the rendered one, so any escaping added to a plain text
    // would show.
    EXPECT_EQ(C().Ui().FilterList->toolTip(), "How many play at once");
}

} // namespace
