// The global chat's messages and rows: wrapping with the pinned font, taking records (order, muting,
// the cap, damaged records) and the rows a rebuild gives.

#include "mainwindow/social/ChatModel.h"

#include "core/Clock.h"
#include "support/Printers.h"
#include "support/TestFont.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace chat_model_test {

using Json = nlohmann::ordered_json;

// Tests the chat's wrapping and its message model directly, without a page or a service. Record
// and Records build replies as the service would send them, Take reads them into a Model, and Rows
// turns the messages held into lines for a given width. The ids link these steps: Take accepts
// only what is newer than Since, and Clear sets Since back so that a history can be read again.
Json Record(qint64 id, const std::string& login, const std::string& text, double ts = 0)
{
    return {{"id", id}, {"login", login}, {"name", login + "!"}, {"text", text}, {"ts", ts}};
}

// Both ends are included, so 1 to 150 gives 150 records.
Json Records(qint64 first, qint64 last, const std::string& login = "ann")
{
    Json records = Json::array();
    for (qint64 id = first; id <= last; ++id)
        records.push_back(Record(id, login, std::string("m") + std::to_string(id)));
    return records;
}

TEST(ChatWrap, RowsFitTheColumn)
{
    const QFontMetrics metrics(PinnedTestFont());
    // The column is exactly as wide as this text, so the cases also check that a line filling it
    // completely still fits.
    const int width = metrics.horizontalAdvance(QStringLiteral("abcd efgh"));
    // Empty text still gives one empty row, so a message cannot vanish from the list. Spaces at
    // the start are dropped, while double spaces inside a line stay.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {QString(), {""}},
        {QStringLiteral("abcd efgh"), {"abcd efgh"}},
        {QStringLiteral("abcd efgh ijkl"), {"abcd efgh", "ijkl"}},
        {QStringLiteral(" abcd"), {"abcd"}},
        {QStringLiteral("ab  cd"), {"ab  cd"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Chat::Wrap(c.text, metrics, width), c.lines) << c.text.toStdString();

    // A word wider than the column is cut into pieces that each fit and together make the word.
    const QString word(300, QLatin1Char('w'));
    const QStringList pieces = Chat::Wrap(QStringLiteral("go ") + word, metrics, width);
    ASSERT_GT(pieces.size(), 3);
    EXPECT_EQ(pieces.first(), "go");
    EXPECT_EQ(pieces.mid(1).join(QString()), word);
    for (const QString& piece : pieces)
        EXPECT_LE(metrics.horizontalAdvance(piece), width) << piece.toStdString();
    // Leaves out the last piece, which may be short. The others must be so full that one more
    // letter would not fit.
    for (const QString& piece : pieces.mid(1, pieces.size() - 2))
        EXPECT_GT(metrics.horizontalAdvance(piece + QLatin1Char('w')), width) << "a piece could hold more";
    // A single character wider than the column still gets its own row.
    EXPECT_EQ(Chat::Wrap(QStringLiteral("WW"), metrics, 1), QStringList({"W", "W"}));
    // The width is one less than the column, but no less than 80.
    EXPECT_EQ(Chat::MessageWidth(50), 80);
    EXPECT_EQ(Chat::MessageWidth(416), 415);
}

TEST(ChatModel, TakesNewRecordsInOrderAndLeavesMutedSendersOut)
{
    // Times are shown in the local zone; fixing it to UTC makes 32700 seconds read 09:05 anywhere.
    Net::SetZoneForTest(QTimeZone::utc());
    Chat::Model model;
    // Ids 3, 5 and 7 remain. "Mute" matches the muted "mute" despite its case, while "muted2"
    // stays because whole logins are compared. The bare number and the record without a text are
    // skipped.
    Json records = {Record(3, "ann", "hi", 9 * 3600 + 5 * 60), Record(2, "bo", "late"),
        Record(4, "Mute", "x"), Record(5, "muted2", "y"), Json(7), {{"id", 6}, {"login", "cy"}},
        Record(7, "cy", "line\r\nbreak\u202Eok")};
    EXPECT_EQ(
        model.Take(records, Chat::MutedLogins(QStringLiteral("mute,bo"))), Chat::Model::Taken::Appended);
    ASSERT_EQ(model.Messages().size(), 3);
    EXPECT_EQ(model.Messages()[0].time, "09:05");
    EXPECT_EQ(model.Messages()[1].login, "muted2");
    // Each line break character and the direction override become one space, so CR LF leaves two.
    EXPECT_EQ(model.Messages()[2].text, "line  break ok");
    EXPECT_EQ(model.Messages()[2].time, "00:00");
    EXPECT_EQ(model.Since(), 7);
    // Since is already 7, so the same records add nothing even with no one muted. Showing an
    // unmuted sender's old messages takes a Clear first.
    EXPECT_EQ(model.Take(records, {}), Chat::Model::Taken::Nothing);
    Net::SetZoneForTest(QTimeZone());
}

TEST(ChatModel, AtMost200MessagesAndTheSelectionFollowsItsMessage)
{
    Chat::Model model;
    model.Take(Records(1, 150), {});
    // Index 120 is the message with id 121. Ten of the 210 messages are dropped from the front, so
    // it moves to index 110.
    model.Select(120);
    EXPECT_EQ(model.Take(Records(151, 210), {}), Chat::Model::Taken::Dropped);
    EXPECT_EQ(model.Messages().size(), Chat::kKeep);
    EXPECT_EQ(model.Messages().first().id, 11);
    EXPECT_EQ(model.Selected(), 110);
    // Index 5 is now id 16. The next ten records push out ids 11 to 20, and the selection goes
    // with it.
    model.Select(5);
    model.Take(Records(211, 220), {});
    EXPECT_EQ(model.Selected(), -1);

    // A flood in one reply keeps only its newest 200.
    Chat::Model flooded;
    // This counts as Appended, not Dropped: the model was empty, so no message already held was
    // lost.
    EXPECT_EQ(flooded.Take(Records(1, 2000), {}), Chat::Model::Taken::Appended);
    EXPECT_EQ(flooded.Messages().size(), Chat::kKeep);
    EXPECT_EQ(flooded.Messages().first().id, 1801);
    EXPECT_EQ(flooded.Since(), 2000);
}

TEST(ChatModel, RowsRemovalAndReload)
{
    const QFontMetrics metrics(PinnedTestFont());
    Chat::Model model;
    Json records = Records(1, 3);
    records.push_back(Record(4, "bo", std::string(100, 'z')));
    model.Take(records, {});
    const QList<Chat::Row> rows = model.Rows(metrics, 80);
    ASSERT_GT(rows.size(), 5);
    EXPECT_EQ(rows[0].message, -1);
    EXPECT_EQ(rows[0].line, Chat::NoteRow());
    EXPECT_EQ(rows[4].name, "bo!");
    // The note and three short messages fill rows 0 to 3, so row 4 starts the long one. Row 5
    // continues it, with the same index but no name or time.
    EXPECT_EQ(rows[5].message, 3);
    EXPECT_TRUE(rows[5].name.isEmpty() && rows[5].time.isEmpty());
    // Rows from message 3 on leave out the note and the three short messages, four rows in all.
    EXPECT_EQ(model.RowsFrom(3, metrics, 80).size(), rows.size() - 4);

    model.Select(1);
    // The login is matched without regard to case. The selected message was one of ann's, so the
    // selection is cleared.
    model.RemoveFrom(QStringLiteral("ANN"));
    EXPECT_EQ(model.Messages().size(), 1);
    EXPECT_EQ(model.Selected(), -1);
    model.Clear();
    EXPECT_EQ(model.Since(), 0);
    EXPECT_EQ(model.Rows(metrics, 80).size(), 1);
}

} // namespace chat_model_test
