// The label that cuts a text it cannot hold: what it paints, and the whole text as its tooltip.

#include "appearance/FitLabel.h"

#include "support/Printers.h"
#include "support/TestFont.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

const QString kSentence = QStringLiteral("Pick a part on the left, then click a color on the right.");
const QChar kEllipsis(0x2026);

// Judges the shown text by measuring it against the label's size, not by comparing it with a fixed
// cut.
TEST(FitLabel, ShowsWhatItsRoomHolds)
{
    struct Case {
        const char* what;
        QSize size;
        bool wrap;
        bool cut;
    } const cases[] = {
        {"one line, room enough", {400, 20}, false, false},
        {"one line, too narrow", {200, 20}, false, true},
        {"wrapped, lines enough", {200, 60}, true, false},
        {"wrapped, one line too few", {200, 20}, true, true},
        {"no room at all", {0, 20}, false, true},
    };
    for (const Case& c : cases) {
        FitLabel label(kSentence);
        label.setFont(PinnedTestFont(9));
        label.setWordWrap(c.wrap);
        label.resize(c.size);
        const QString shown = label.Shown();
        EXPECT_EQ(shown != kSentence, c.cut) << c.what;
        // Without any width nothing is shown, not even the ellipsis, yet the tooltip still carries
        // the sentence. The checks below need a text to measure, so the case ends here.
        if (shown.isEmpty()) {
            EXPECT_EQ(label.Tip(), kSentence) << c.what;
            continue;
        }
        const QFontMetrics metrics(label.font(), &label);
        // The height of 1000 lets the text wrap freely, so the result is the size it really needs
        // at the label's width.
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, c.size.width(), 1000), c.wrap ? int(Qt::TextWordWrap) : 0, shown);
        EXPECT_LE(needed.width(), c.size.width()) << c.what;
        EXPECT_LE(needed.height(), c.size.height()) << c.what;
        if (c.cut) {
            EXPECT_TRUE(shown.endsWith(kEllipsis)) << c.what;
            // With the ellipsis taken off, the rest has to be an unchanged beginning of the
            // sentence.
            EXPECT_TRUE(kSentence.startsWith(shown.chopped(1))) << c.what;
        }
        EXPECT_EQ(label.Tip(), c.cut ? kSentence : QString()) << c.what;
    }
}

TEST(FitLabel, ACutWrappedTextEndsAfterAWord)
{
    FitLabel label(kSentence);
    label.setFont(PinnedTestFont(9));
    label.setWordWrap(true);
    label.resize(200, 20);
    const QString start = label.Shown().chopped(1);
    ASSERT_FALSE(start.isEmpty());
    // The character after the shown part is a blank when the cut falls between words. The index
    // stays inside the sentence because the label is too small for all of it.
    EXPECT_TRUE(kSentence.at(start.size()).isSpace()) << start.toStdString();
}

TEST(FitLabel, ItsOwnTooltipFollowsTheWholeText)
{
    FitLabel label(kSentence);
    label.setFont(PinnedTestFont(9));
    label.setToolTip(QStringLiteral("Also this"));
    label.resize(400, 20);
    EXPECT_EQ(label.Tip(), QStringLiteral("Also this"));
    label.resize(100, 20);
    EXPECT_EQ(label.Tip(), kSentence + QStringLiteral("\nAlso this"));

    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    // This is the event Qt sends when the pointer rests on a widget; sending it directly runs the
    // label's own tooltip handling.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&label, &help);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5'000));
    EXPECT_EQ(QToolTip::text(), label.Tip());
    // The tooltip is shared by the whole application, so it is put away before other tests run.
    QToolTip::hideText();
}

} // namespace
