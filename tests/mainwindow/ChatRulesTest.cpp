// The chat's rules without a window: Tab completion and its cycle, the one-line rule, the mention,
// the muted setting and the rows of the blocked-and-muted list.

#include "mainwindow/social/ChatRules.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace chat_rules_test {

using Json = nlohmann::ordered_json;

// Tabs pressed in turn, the caret left where the last one put it; the texts after each.
QStringList Tabs(Chat::TabInputs in, int count, Chat::TabState& state)
{
    QStringList texts;
    for (int n = 0; n < count; ++n) {
        const auto done = Chat::Complete(in, state);
        // A Tab that completes nothing leaves the text and caret as they were and still adds an
        // entry, so the list always has count entries.
        if (done) {
            in.text = done->text;
            in.caret = done->caret;
        }
        texts.append(in.text + QLatin1Char('|') + QString::number(in.caret));
    }
    return texts;
}

TEST(ChatTabCompletion, CompletesAndCyclesThroughTheCandidates)
{
    const QStringList chat{"Bobby", "Bob"}; // Bob wrote last
    // The star and the bracketed note around Alice must be stripped before matching, since "al"
    // completes to plain "Alice ". The lower-case bob repeats a sender and must not come up a
    // second time in the cycle.
    const QStringList friends{QStringLiteral("\u2605 Alice  (not a friend)"), "bob", "Boris", "Me", ""};
    const struct {
        QString text;
        int caret;
        int tabs;
        QStringList after;
    } cases[] = {
        {"hi bo", 5, 3, {"hi Bob |7", "hi Bobby |9", "hi Boris |9"}},
        {"hi bo", 5, 4, {"hi Bob |7", "hi Bobby |9", "hi Boris |9", "hi Bob |7"}},
        {"@bo", 3, 1, {"@Bob |5"}},
        {"say @bor now", 8, 2, {"say @Boris  now|11", "say @Boris  now|11"}},
        // Only what stands before the caret is the word.
        {"bob", 2, 1, {"Bob b|4"}},
        {"al", 2, 1, {"Alice |6"}},
        // The own name is never offered, in any letter case.
        {"m", 1, 1, {"m|1"}},
        {"hi ", 3, 1, {"hi |3"}},
        {"", 0, 1, {"|0"}},
        {"@", 1, 1, {"@|1"}},
        {"zed", 3, 1, {"zed|3"}},
    };
    for (const auto& c : cases) {
        // For "hi bo" the candidates are Bob as the last sender, then Bobby, then Boris from the
        // friends; a fourth Tab wraps round to Bob. The state starts empty for each case, so no
        // cycle carries over.
        Chat::TabInputs in{c.text, c.caret, chat, friends, "ME"};
        Chat::TabState state;
        // In "say @bor now" the completion brings its own blank and the old one stays, so two
        // blanks follow Boris and the caret stands between them at 11. With one candidate the
        // second Tab gives the same text.
        EXPECT_EQ(Tabs(in, c.tabs, state), c.after) << c.text.toStdString();
    }
}

TEST(ChatTabCompletion, ACandidateIsOfferedOnceAtItsPlaceAmongTheSenders)
{
    Chat::TabInputs in{"b", 1, {"bob", "Bea", "BOB"}, {"Bob", "Bert"}, "me"};
    Chat::TabState state;
    ASSERT_TRUE(Chat::Complete(in, state));
    // Senders are taken from the newest back: BOB, then Bea, and the older bob is dropped as a
    // repeat. Of the friends, Bob is a repeat too and Bert is added last.
    EXPECT_EQ(state.names, QStringList({"BOB", "Bea", "Bert"}));
    // A caret moved away ends the cycle: the next Tab starts again from the word there.
    in.text = "BOB be";
    in.caret = 6;
    const auto again = Chat::Complete(in, state);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, "BOB Bea ");
    // The names are gathered anew for "be", so BOB no longer fits and the completion starts with
    // Bea.
    EXPECT_EQ(state.names, QStringList({"Bea", "Bert"}));
}

TEST(ChatEntryLine, KeepsOneLineAndTheLimit)
{
    // A "\r\n" pair is one break and gives one blank, while two "\n" give two. A text of 301
    // letters loses its last one.
    const struct {
        QString text;
        QString line;
    } cases[] = {
        {"a\r\nb", "a b"},
        {"a\rb\nc", "a b c"},
        {"a\n\nb", "a  b"},
        {"plain", "plain"},
        {QString(301, QLatin1Char('x')), QString(300, QLatin1Char('x'))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Chat::OneLine(c.text), c.line) << c.text.toStdString();
}

TEST(ChatEntryLine, MentionPutsOneBlankBeforeTheName)
{
    EXPECT_EQ(Chat::Mention("", "Ann"), "@Ann ");
    EXPECT_EQ(Chat::Mention("hi ", "Ann"), "hi @Ann ");
    // The blank is added only where the text is not empty and does not already end in one.
    EXPECT_EQ(Chat::Mention("hi", "Ann"), "hi @Ann ");
}

TEST(ChatMuting, TheSettingHoldsEachLoginOnce)
{
    const struct {
        QString setting;
        QString login;
        bool muted;
        QString with;
        QString without;
    } cases[] = {
        {"", "anna", false, "anna", ""},
        {"anna", "Anna", true, "anna", ""},
        {"anna,bert_77", "bert_77", true, "anna,bert_77", "anna"},
        {"anna", "ann", false, "anna,ann", "anna"},
        {"ann", "anna", false, "ann,anna", "ann"},
        {",anna,,bert,", "bert", true, ",anna,,bert,", "anna"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString() + " / " + c.login.toStdString());
        EXPECT_EQ(Chat::IsMuted(c.setting, c.login), c.muted);
        // Adding a login that is already there returns the setting untouched, stray commas
        // included. Logins are compared whole, so ann is added beside anna.
        EXPECT_EQ(Chat::WithMuted(c.setting, c.login), c.with);
        // Removing rebuilds the list without its empty parts: ",anna,,bert," without bert becomes
        // "anna".
        EXPECT_EQ(Chat::WithoutMuted(c.setting, c.login), c.without);
    }
}

TEST(ChatBlockList, BlockedFirstThenMutedNotAlreadyListed)
{
    const Json blocked = Json::parse(R"([{"login":"anna","name":"Anna"},{"login":"carl","name":"Carl"}])");
    // ANNA is muted as well as blocked and gets just the blocked row, the match ignoring letter
    // case. A muted login has no name to show, so bert stands for both.
    const QList<Chat::BlockEntry> entries = Chat::BlockEntries(&blocked, ",ANNA,,bert,");
    QStringList rows;
    for (const Chat::BlockEntry& entry : entries)
        rows.append(entry.login + QLatin1Char('=') + entry.Row());
    EXPECT_EQ(rows,
        QStringList({QStringLiteral("anna=Anna  \u00B7  blocked"),
            QStringLiteral("carl=Carl  \u00B7  blocked"), QStringLiteral("bert=bert  \u00B7  muted")}));
    EXPECT_TRUE(Chat::BlockEntries(nullptr, QString()).isEmpty());
    // A null block list is accepted and counts as empty, leaving the two muted logins.
    EXPECT_EQ(Chat::BlockEntries(nullptr, "x,y").size(), 2);
}

} // namespace chat_rules_test
