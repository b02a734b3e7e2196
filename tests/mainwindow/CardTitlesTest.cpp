// Game names cut to a card's or a list column's width keep their version: two versions of one game whose
// names are too long still read apart, on the cards and in the result list.

#include "mainwindow/cardgrid/CardGrid.h"
#include "mainwindow/cardgrid/CardGridHost.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include "GridFakeHost.h"
#include "ThumbTestParts.h"
#include "appearance/TailElide.h"
#include "core/Prefs.h"
#include "support/PaintedTexts.h"
#include "support/ProgramFolder.h"
#include "support/TestFont.h"
#include "support/TextFitCheck.h"

#include <QPainter>
#include <QScrollBar>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

// The texts painted, in the order they were painted.
QStringList TextsAmong(const QList<TextFit::Painted>& painted)
{
    QStringList texts;
    for (const TextFit::Painted& one : painted)
        texts.append(one.text);
    return texts;
}

class NoThumbs : public GridThumbs {
public:
    QImage ThumbFor(const CatGamePtr&) override { return {}; }
    QImage HeldThumb(qint64) const override { return {}; }
    bool ThumbMayAsk(qint64) const override { return false; }
    void QueueThumb(const CatGamePtr&) override { }
    void PumpThumbs() override { }
};

const QStringList kVersions{QStringLiteral("Alien Breed Special Edition 92 (ADF)"),
    QStringLiteral("Alien Breed Special Edition 92 (AGA)"),
    QStringLiteral("Sid Meier's Civilization  (2 versions)")};

// The drawn texts that begin like one of the names.
QStringList NamesAmong(const QStringList& texts)
{
    QStringList names;
    for (const QString& text : texts) {
        if (text.startsWith(QStringLiteral("Alien")) || text.startsWith(QStringLiteral("Sid")))
            names.append(text);
    }
    return names;
}

void ExpectVersionsKept(const QStringList& drawn)
{
    ASSERT_EQ(drawn.size(), kVersions.size()) << drawn.join(QStringLiteral(" | ")).toStdString();
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        EXPECT_NE(drawn[i], kVersions[i]) << "the name must be too long for this check";
        const QString version = kVersions[i].mid(kVersions[i].lastIndexOf(QLatin1Char('(')));
        EXPECT_TRUE(drawn[i].endsWith(QLatin1Char(' ') + version)) << drawn[i].toStdString();
        EXPECT_TRUE(drawn[i].contains(QChar(0x2026))) << drawn[i].toStdString();
        EXPECT_EQ(drawn[i].left(3), kVersions[i].left(3)) << drawn[i].toStdString();
    }
}

// The texts a grid of cards of about 200 pixels, one card a name, paints in the caption style set.
QStringList PaintedCards(const QStringList& names)
{
    GridFakeHost host;
    for (qsizetype i = 0; i < names.size(); ++i) {
        CatGamePtr game = ThumbGame(i + 1, {});
        game->Name = names[i];
        host.shown.append(game);
    }
    NoThumbs thumbs;
    Canvas canvas;
    QScrollBar scroll(Qt::Vertical);
    canvas.resize(640, 400);
    CardGrid grid(host, thumbs, &canvas, &scroll);
    TextFit::TextDevice device(&canvas);
    QPainter g(&device);
    grid.Paint(g);
    g.end();
    return TextsAmong(device.recorder.texts);
}

TEST(CardTitles, ACutNameOnACardKeepsItsVersion)
{
    ProgramFolder folder;
    for (const char* text : {"info", "name1"}) {
        SCOPED_TRACE(text);
        Prefs::Write(QStringLiteral("thumb_text"), QLatin1String(text));
        ExpectVersionsKept(NamesAmong(PaintedCards(kVersions)));
    }
}

TEST(CardTitles, TheSecondLineOfATitleCaptionKeepsItsVersion)
{
    ProgramFolder folder;
    Prefs::Write(QStringLiteral("thumb_text"), QStringLiteral("title"));
    const QStringList texts = PaintedCards(
        {QStringLiteral("Indiana Jones and the Fate of Atlantis: The Graphic Adventure (CD32)"),
            QStringLiteral("Indiana Jones and the Fate of Atlantis: The Graphic Adventure (WHD)")});
    for (const QString& version : {QStringLiteral(" (CD32)"), QStringLiteral(" (WHD)")}) {
        const QStringList second = texts.filter(version);
        ASSERT_EQ(second.size(), 1) << texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(second.first().endsWith(QChar(0x2026) + version)) << second.first().toStdString();
    }
}

TEST(CardTitles, ACutNameInTheResultListKeepsItsVersion)
{
    ListBox list;
    list.setFont(PinnedTestFont());
    list.SetKeepsTails(true);
    list.setColumnCount(1);
    for (const QString& name : kVersions)
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
    list.resize(240, 200);
    list.setColumnWidth(0, 180);
    list.show();
    ExpectVersionsKept(NamesAmong(TextsAmong(TextFit::TextsOf(list.viewport()))));
}

// Whatever the column's width, a name the list shows ending in "…" (where the list cuts it or where the
// style, measuring to the fraction of a pixel, does) shows whole as its tooltip.
TEST(CardTitles, EveryNameTheListCutsShowsWholeAsItsTooltip)
{
    const QStringList names{QStringLiteral("Dungeon Master  (2 versions)"),
        QStringLiteral("Cannon Fodder (CD32)"), QStringLiteral("Sid Meier's Civilization")};
    for (const bool tails : {true, false}) {
        ListBox list;
        list.setFont(PinnedTestFont(11));
        list.SetKeepsTails(tails);
        list.setColumnCount(2);
        for (const QString& name : names)
            list.addTopLevelItem(new QTreeWidgetItem(QStringList{name, QString()}));
        list.resize(400, 200);
        list.show();
        int cut = 0;
        for (int width = 90; width <= 230; ++width) {
            list.setColumnWidth(0, width);
            for (const TextFit::Painted& text : TextFit::TextsOf(list.viewport())) {
                if (!text.text.contains(QChar(0x2026)))
                    continue;
                ++cut;
                EXPECT_TRUE(TextFit::CarriesWhole(TextFit::TipOver(list.viewport(), text.place), text.text))
                    << "tails " << tails << ", width " << width << ": " << text.text.toStdString();
            }
        }
        EXPECT_GT(cut, 100) << "tails " << tails;
    }
}

TEST(CardTitles, ANameThatFitsOrHasNoVersionIsCutAtItsEnd)
{
    const QFontMetrics metrics(PinnedTestFont());
    const QString plain = QStringLiteral("Indiana Jones and the Fate of Atlantis");
    EXPECT_EQ(TailElide::Elided(metrics, plain, 1000), plain);
    EXPECT_EQ(TailElide::Elided(metrics, plain, 90), metrics.elidedText(plain, Qt::ElideRight, 90));
    // A version wider than the room leaves no letter in front of it: the end is cut instead.
    const QString wide = QStringLiteral("Zool (Aga Chipset With Extra Levels)");
    EXPECT_EQ(TailElide::Elided(metrics, wide, 80), metrics.elidedText(wide, Qt::ElideRight, 80));
    // Blanks in front of the version shrink to one when that makes the name fit.
    const QString spaced = QStringLiteral("Lemmings  (2 versions)");
    const int oneBlank = metrics.horizontalAdvance(QStringLiteral("Lemmings (2 versions)"));
    EXPECT_EQ(TailElide::Elided(metrics, spaced, oneBlank), QStringLiteral("Lemmings (2 versions)"));
    for (const int width : {30, 60, 120, 200}) {
        for (const QString& name : kVersions)
            EXPECT_LE(metrics.horizontalAdvance(TailElide::Elided(metrics, name, width)), width) << width;
    }
}

} // namespace
