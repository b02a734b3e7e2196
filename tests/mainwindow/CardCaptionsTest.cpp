/*
 * Checks a cache of caption lines that lives from one paint to the next. Every paint starts with
 * StartPaint and its context, then asks For once per card with a function that makes the lines on
 * a miss. Lines survive only if the context is equal and the card was also asked for in the paint
 * before.
 */
#include "mainwindow/cardgrid/CardCaptions.h"

#include <gtest/gtest.h>

namespace {

CatGamePtr CaptionGame(qint64 id)
{
    auto game = CatGamePtr::create();
    game->ConfigID = id;
    return game;
}

class CardCaptionsTest : public ::testing::Test {
protected:
    // The lines as the cache gives them; `made` counts the misses.
    QString Lines(const CatGamePtr& game, const QString& text)
    {
        return captions
            .For(game,
                [&] {
                    ++made;
                    return QStringList{text};
                })
            .join(u'|');
    }

    CardCaptions::Context Paint(int width = 200) const
    {
        CardCaptions::Context context;
        // Only the address counts, as the mark of which list is shown, so an int will do.
        context.shown = &list;
        context.width = width;
        context.dpi = 96;
        context.name = QFont(QStringLiteral("Sans"), 12);
        context.facts = QFont(QStringLiteral("Sans"), 11);
        return context;
    }

    CardCaptions captions;
    int made = 0;
    int list = 0;
    CatGamePtr one = CaptionGame(1);
    CatGamePtr two = CaptionGame(2);
};

TEST_F(CardCaptionsTest, KeepsTheLinesOfCardsPaintedAgainInTheSameContext)
{
    captions.StartPaint(Paint());
    EXPECT_EQ(Lines(one, "a"), "a");
    EXPECT_EQ(Lines(two, "b"), "b");
    captions.StartPaint(Paint());
    EXPECT_EQ(Lines(one, "new"), "a");
    EXPECT_EQ(Lines(two, "new"), "b");
    EXPECT_EQ(made, 2);
    EXPECT_EQ(captions.Count(), 2);
}

TEST_F(CardCaptionsTest, DropsCardsLeftOutOfAPaint)
{
    captions.StartPaint(Paint());
    Lines(one, "a");
    Lines(two, "b");
    captions.StartPaint(Paint());
    Lines(one, "a");
    // Already in the second paint only the card asked for is counted. "b" was not asked for, so
    // the third paint makes its lines anew: a, b and b2 are three misses.
    EXPECT_EQ(captions.Count(), 1);
    captions.StartPaint(Paint());
    EXPECT_EQ(Lines(two, "b2"), "b2");
    EXPECT_EQ(made, 3);
}

TEST_F(CardCaptionsTest, DropsEverythingWhenTheContextChanges)
{
    int otherList = 0;
    const QList<std::function<void(CardCaptions::Context&)>> changes{
        [&](CardCaptions::Context& c) { c.shown = &otherList; },
        [](CardCaptions::Context& c) { c.width = 180; },
        [](CardCaptions::Context& c) { c.kind = 1; },
        [](CardCaptions::Context& c) { c.dpi = 144; },
        [](CardCaptions::Context& c) { c.name.setFamily(QStringLiteral("Serif")); },
        [](CardCaptions::Context& c) { c.facts.setPointSize(13); },
    };
    for (qsizetype i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        // A new cache for each change, so that the miss can come only from the one member changed.
        CardCaptions fresh;
        fresh.StartPaint(Paint());
        fresh.For(one, [] { return QStringList{"old"}; });
        CardCaptions::Context changed = Paint();
        changes.at(i)(changed);
        fresh.StartPaint(changed);
        EXPECT_EQ(fresh.For(one, [] { return QStringList{"new"}; }), QStringList{"new"});
    }
}

TEST_F(CardCaptionsTest, AGameOfANewCatalogueMissesEvenWithTheSameId)
{
    captions.StartPaint(Paint());
    Lines(one, "old catalogue");
    captions.StartPaint(Paint());
    // A second object with the ID 1. The first is still held by the fixture, so the two cannot
    // share an address, and an equal ID alone must not count as a hit.
    EXPECT_EQ(Lines(CaptionGame(1), "new catalogue"), "new catalogue");
    EXPECT_EQ(made, 2);
}

} // namespace
