// The game page's text areas end on a whole line: with more text than fits, the last line shown at
// the top of the text ends inside the area, at any height of the area.

#include "mainwindow/pages/widgets/WholeLinesText.h"

#include "support/TestFont.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The lines that show at least in part in the area's view, each as how far its bottom lies past the
// view's bottom (0 or less when whole).
QList<qreal> PastTheBottom(const QTextEdit& area)
{
    QList<qreal> past;
    const int view = area.viewport()->height();
    const QTextDocument* document = area.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const qreal top = document->documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QRectF line = block.layout()->lineAt(i).rect().translated(0, top);
            if (line.top() < view)
                past.append(line.bottom() - view);
        }
    }
    return past;
}

TEST(WholeLinesText, TheLastLineShownIsWholeAtEveryHeight)
{
    for (const char* kind : {"facts", "notes"}) {
        SCOPED_TRACE(kind);
        WholeLinesText area;
        area.setFont(PinnedTestFont(10));
        area.setReadOnly(true);
        const QString facts
            = QStringLiteral("Players: 1\nControls: Joystick\nVideo: PAL\nDeveloper: Art & "
                             "Magic\nPublisher: Psygnosis\nReleased: 1992\nLanguages: English");
        if (QLatin1String(kind) == QLatin1String("facts"))
            area.setPlainText(facts);
        else
            area.setHtml(
                QStringLiteral("<p>Disks: use Ctrl+F1 to Ctrl+F2 to insert the disks.</p><p>Keyboard "
                               "keys:<br>P: pause<br>Esc: menu<br>F1: help<br>F2: map</p>"));
        area.resize(300, 200);
        area.show();
        int cut = 0;
        for (int height = 40; height <= 110; ++height) {
            area.resize(300, height);
            QApplication::processEvents();
            ASSERT_GT(area.verticalScrollBar()->maximum(), 0)
                << "the text must run past the area at " << height;
            const QList<qreal> past = PastTheBottom(area);
            ASSERT_FALSE(past.isEmpty()) << height;
            for (const qreal p : past) {
                if (p > 0.5)
                    ++cut;
                EXPECT_LE(p, 0.5) << "height " << height;
            }
        }
        EXPECT_EQ(cut, 0);
    }
}

TEST(WholeLinesText, TextThatFitsKeepsTheWholeArea)
{
    WholeLinesText area;
    area.setFont(PinnedTestFont(10));
    area.setPlainText(QStringLiteral("Players: 1"));
    area.resize(300, 97);
    area.show();
    QApplication::processEvents();
    EXPECT_EQ(area.SpareBottom(), 0);
    EXPECT_EQ(area.viewport()->height(), area.contentsRect().height());
}

} // namespace
