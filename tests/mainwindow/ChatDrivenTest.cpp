// The global chat on the Friends page against the stand-in: a flood followed at the end and left
// alone when scrolled back, hostile texts shown literally, the right-click menu of a wrapped message,
// Return and Tab in the entry, muting across a restart, unmuting, blocking and reporting.

#include "mainwindow/social/ChatPanel.h"
#include "mainwindow/social/Friends.h"

#include "FriendsFakeHost.h"
#include "SocialActions.h"
#include "appearance/Theme.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/social/SocialClient.h"

#include "core/Net.h"
#include "core/Prefs.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"
#include "support/TestFont.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>

namespace chat_driven_test {

using Json = nlohmann::ordered_json;

class ChatDrivenTest : public testing::Test {
protected:
    ChatDrivenTest()
    {
        // The times are static and shared by the whole process, so they are saved before being
        // shortened and put back by the destructor.
        saved = SocialClient::times;
        SocialClient::times.soonMs = 1;
        SocialClient::times.friendsPageMs = 30;
        SocialClient::times.elsewhereMs = 60;
        standIn.PointProgramAtIt();
        Control({{"op", "ticket"}, {"ticket", "T1"}, {"login", "me"}});
        Control({{"op", "member"}, {"login", "ripley"}, {"name", "Ripley"}, {"online", true}});
        host.ticket = QStringLiteral("T1");
        host.signedIn = true;
        Theme::Load(QStringLiteral("wb13"));
        host.window.show();
        Open();
    }
    ~ChatDrivenTest() override { SocialClient::times = saved; }

    // A Friends page as a fresh start of the program makes it, shown with the chat placed.
    void Open()
    {
        // The controls outlive their page: a restart makes them anew.
        const QList<QPointer<QWidget>> before = page ? page->Controls().All : QList<QPointer<QWidget>>();
        // The list of controls was copied first, since it cannot be asked of a page that is gone.
        // Its QPointers turn null when a control dies with its parent, and deleting null does
        // nothing, so no control is deleted twice.
        page.reset();
        for (const QPointer<QWidget>& control : before)
            delete control.data();
        page = std::make_unique<Friends>(host);
        // Both hooks capture the fixture and look up the page when called, so they reach the
        // current page after a restart too.
        host.apply = [this](const Json& reply) { page->ApplySocial(reply); };
        host.since = [this] { return page->Chat().Since(); };
        host.shell.SetCurrentPage(Page::Friends);
        page->SyncFriendsArea();
        const FriendsControls& ui = page->Controls();
        // Wrapping depends on glyph widths, so a pinned font keeps the number of rows the same
        // from one machine to another.
        ui.FrChatList->setFont(PinnedTestFont());
        Friends::FrPut(ui.FrChatList, 300, 60, 600, 330);
        Friends::FrPut(ui.FrChatBox, 300, 400, 500, 30);
        Friends::FrPut(ui.FrChatHint, 304, 404, 480, 22);
        Friends::FrPut(ui.FrBlockList, 20, 400, 260, 120);
    }

    Json Control(const Json& given) const
    {
        int code = 0;
        const QByteArray reply = Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/social")),
            QByteArray::fromStdString(given.dump()), "application/json", {}, 15, code);
        EXPECT_EQ(code, 200) << given.dump();
        return Json::parse(reply.toStdString(), nullptr, false);
    }

    // Returns the id the service gave the message, for use with Reaches. The shown name is the
    // login with "_" added, so a test can tell which of the two a text was made from.
    qint64 Say(const std::string& login, const std::string& text)
    {
        return Control({{"op", "chat"}, {"login", login}, {"name", login + "_"}, {"text", text}})["id"];
    }

    // Keeps the event loop running, so polls and their replies go through while it waits. Since
    // also moves past messages that are left out, which lets a test wait for one that must not
    // appear.
    bool Reaches(qint64 since) const
    {
        return QTest::qWaitFor([&] { return page->Chat().Since() >= since; }, 15'000);
    }

    // The actions other than polls the service was sent, each as its fields "name=value" in order.
    QList<QStringList> Actions() const { return SocialActions(standIn); }

    // Returns as soon as at least this many actions have arrived; a test that cares about extra
    // ones compares the list itself afterwards.
    bool ActionsReach(int count) const
    {
        return QTest::qWaitFor([&] { return Actions().size() >= count; }, 15'000);
    }

    ListBox* List() const { return page->Controls().FrChatList; }

    // The senders of the messages held, oldest first.
    QStringList Senders() const
    {
        QStringList logins;
        for (const Chat::Message& message : page->Chat().Messages().Messages())
            logins.append(message.login);
        return logins;
    }

    // A last row that is only partly visible counts: its top edge has to lie above the bottom of
    // the viewport.
    bool ViewAtEnd() const
    {
        const ListBox* list = List();
        const QRect last = list->visualItemRect(list->topLevelItem(list->RowCount() - 1));
        return last.isValid() && last.top() < list->viewport()->height();
    }

    // Right-clicks the row; the items of the menu that opened ("caption=enabled"), none when none did.
    QStringList RightClick(int row)
    {
        ListBox* list = List();
        const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
        QStringList items;
        // The menu runs its own event loop inside the sendEvent call below, so nothing after that
        // call runs while it is open. This timer fires within that loop, reads the menu and closes
        // it.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (const QAction* action : menu->actions())
                items.append(action->isSeparator()
                        ? QStringLiteral("-")
                        : action->text() + QLatin1Char('=') + (action->isEnabled() ? "on" : "off"));
            // Closing ends the menu's loop; without it sendEvent would not return.
            menu->close();
        });
        watch.start();
        // The position is in the viewport's coordinates, as visualItemRect gives it, so the event
        // goes to the viewport and not to the list around it.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &click);
        return items;
    }

    // The colour painted at the left of the row's message cell.
    QColor RowColour(int row) const
    {
        // The sample is taken two pixels inside the cell's corner, to hit the background and not
        // the text. The row must be in view, as only the visible part is painted.
        const QRect rect = List()->visualItemRect(List()->topLevelItem(row));
        return List()->viewport()->grab().toImage().pixelColor(
            List()->header()->sectionPosition(2) + 2, rect.top() + 2);
    }

    ProgramFolder folder;
    SocialClient::Times saved;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    FriendsFakeHost host;
    // Declared last, so it is destroyed first, while the host it was built with still exists.
    std::unique_ptr<Friends> page;
};

TEST_F(ChatDrivenTest, AFloodKeepsTheNewestTwoHundredAndTheViewFollowsOnlyAtTheEnd)
{
    qint64 last = 0;
    for (int poll = 0; poll < 4; ++poll) {
        // Each flood alone exceeds the limit of 200, so after every round the list has been
        // replaced by the newest messages and the count stays the same.
        last = Control({{"op", "chat_flood"}, {"count", 500}})["last"];
        ASSERT_TRUE(Reaches(last)) << poll;
        EXPECT_EQ(page->Chat().Messages().Messages().size(), 200);
        EXPECT_EQ(List()->RowCount(), 201) << "the note row and one row per short message";
        EXPECT_TRUE(ViewAtEnd()) << poll;
    }
    EXPECT_EQ(page->Chat().Messages().Messages().last().id, last);
    EXPECT_EQ(List()->topLevelItem(0)->text(2), "Only the last 200 messages are kept.");
    // RowMessages maps a row to the index of its message, and the note row has none, hence -1.
    EXPECT_EQ(page->Chat().RowMessages().first(), -1);

    List()->SetScrollPosition(20);
    // At the limit, one new message pushes out the oldest and the number of rows stays the same.
    // The scroll position can therefore remain 20 while the text found at row 20 moves on by one
    // message.
    const QString shown = List()->topLevelItem(20)->text(2);
    last = Control({{"op", "chat_flood"}, {"count", 1}})["last"];
    ASSERT_TRUE(Reaches(last));
    EXPECT_EQ(List()->ScrollPosition(), 20) << "scrolled back, the view stays put";
    EXPECT_EQ(page->Chat().Messages().Messages().size(), 200);
    EXPECT_FALSE(ViewAtEnd());
    EXPECT_NE(List()->topLevelItem(20)->text(2), shown) << "the oldest message went";
}

TEST_F(ChatDrivenTest, OnceThePageHasSettledTheNewestMessageIsInView)
{
    Json chat = Json::array();
    for (int n = 1; n <= 60; ++n)
        chat.push_back({{"id", n}, {"login", "ripley"}, {"name", "Ripley"},
            {"text", "line " + std::to_string(n)}, {"ts", 1'700'000'000 + n}});
    // The messages go straight to the page without a poll, so the box can be changed right after
    // they arrive and before the event loop runs.
    page->ApplySocial(Json{{"chat", chat}});
    // The page's boxes settle after the messages came: the chat's box ends lower than it began.
    Friends::FrPut(List(), 300, 60, 600, 120);
    // Confirms that the smaller box really left the end out of view; otherwise the wait below
    // would pass without the page doing anything.
    ASSERT_FALSE(ViewAtEnd());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ViewAtEnd(); }, 5'000));
    EXPECT_EQ(List()->topLevelItem(List()->RowCount() - 1)->text(2), "line 60");
}

TEST_F(ChatDrivenTest, HostileTextsShowLiterallyOnPlainBoundedRows)
{
    const qint64 last = Control({{"op", "chat_flood"}, {"count", 4}, {"hostile", true}})["last"];
    ASSERT_TRUE(Reaches(last));
    QStringList texts;
    for (const Chat::Message& message : page->Chat().Messages().Messages())
        texts.append(message.text);
    // The exact lookups below need all four texts, so a wrong count must stop the test here.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts.at(0), "<b>bold</b> <a href=\"x\">link</a> &amp; <img src=x>");
    EXPECT_EQ(texts.at(1), QString(500, QLatin1Char('W')));
    EXPECT_EQ(texts.at(2), QStringLiteral("abc  evil   iso  end"));
    EXPECT_EQ(texts.at(3), "one  two three four five");
    const QFontMetricsF metrics(List()->font(), List());
    // Section 2 is the message column. TextRoom gives the part of its width that text may use, so
    // a row that fits it is not cut off.
    const int room = List()->TextRoom(List()->header()->sectionSize(2));
    int wordRows = 0;
    for (int row = 1; row < List()->RowCount(); ++row) {
        const QString line = List()->topLevelItem(row)->text(2);
        EXPECT_LE(metrics.horizontalAdvance(line), room) << row;
        // Message 1 is the 500 letters without a space. The comparison adds one for each row that
        // belongs to it.
        wordRows += page->Chat().RowMessages().at(row) == 1;
    }
    EXPECT_GT(wordRows, 3) << "the long word is cut over several rows";
    EXPECT_EQ(List()->topLevelItem(1)->text(2), texts.at(0)) << "markup stays text";
}

TEST_F(ChatDrivenTest, RightClickOnAContinuationRowPicksTheWholeMessage)
{
    Say("me", "my own words");
    // A long word without spaces makes the message wrap, which gives the test continuation rows to
    // click.
    const qint64 long_ = Say("ripley", "start " + std::string(120, 'x'));
    ASSERT_TRUE(Reaches(long_));
    const QList<int>& rows = page->Chat().RowMessages();
    const int first = int(rows.indexOf(1));
    ASSERT_GE(first, 0);
    // The lookup gives 0 when there is no such row, so the check fails without reading past the
    // end.
    ASSERT_EQ(rows.value(first + 1), 1) << "the message wraps";
    // Takes the third row of the message if there is one, else the second. With rows -1, 0, 1, 1,
    // 1 the message starts at row 2 and row 4 is picked; with one row fewer it is row 3.
    const int continuation = first + 2 < rows.size() && rows.at(first + 2) == 1 ? first + 2 : first + 1;

    // Inviting is off because the host is not in a lobby yet; that is switched on further down.
    EXPECT_EQ(RightClick(continuation),
        QStringList({"Add ripley_ as a friend=on", "Invite ripley_ to my lobby=off",
            "Mention ripley_ in my message=on", "ripley_'s Twitch channel=on", "-", "Copy the message=on",
            "-", "Mute ripley_ (on this computer)=on", "Block ripley_...=on", "Report this message...=on"}));
    // The pick is the index of the message, not of the row that was clicked.
    EXPECT_EQ(page->Chat().ChatPicked(), 1);
    // The colours can be told apart only if the theme paints its own and the selection differs
    // from the band, so both are required before comparing.
    ASSERT_FALSE(Theme::Native());
    ASSERT_NE(Theme::Sel(), Theme::Band());
    for (int row = first; row <= continuation; ++row)
        EXPECT_EQ(RowColour(row), Theme::Sel()) << row;
    EXPECT_EQ(RowColour(rows.indexOf(0)), Theme::Band());
    host.inLobby = true;
    EXPECT_TRUE(RightClick(continuation).contains("Invite ripley_ to my lobby=on"));

    // On one's own message only Mention, the channel and Copy are offered.
    EXPECT_EQ(RightClick(int(rows.indexOf(0))),
        QStringList({"Add me_ as a friend=off", "Invite me_ to my lobby=off", "Mention me_ in my message=on",
            "me_'s Twitch channel=on", "-", "Copy the message=on", "-", "Mute me_ (on this computer)=off",
            "Block me_...=off", "Report this message...=off"}));
    // The note row opens nothing and keeps the selection.
    EXPECT_TRUE(RightClick(0).isEmpty());
    EXPECT_EQ(page->Chat().ChatPicked(), 0);

    // Menu items act on the picked message, which is one's own after the clicks above. The copy
    // holds its text without the name or time.
    page->Chat().OnMenuItem("copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "my own words");
    page->Controls().FrChatBox->setPlainText("hi");
    page->Chat().OnMenuItem("mention");
    EXPECT_EQ(page->Controls().FrChatBox->toPlainText(), "hi @me_ ");
}

TEST_F(ChatDrivenTest, ReturnSendsAndTabCompletes)
{
    // Completion needs a sender to offer, so this message has to arrive before anything is typed.
    ASSERT_TRUE(Reaches(Say("ripley", "anyone?")));
    QTextEdit* box = page->Controls().FrChatBox;
    box->setFocus();
    QTest::keyClicks(box, "hi ri");
    QTest::keyClick(box, Qt::Key_Tab);
    // The name is completed as shown in the chat, "ripley_", followed by a space. That space is
    // trimmed when the message is sent, as the posted text shows.
    EXPECT_EQ(box->toPlainText(), "hi ripley_ ");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_FALSE(page->Controls().FrChatHint->isHidden()) << "the hint is back over the empty entry";
    ASSERT_TRUE(ActionsReach(1));
    EXPECT_EQ(Actions().first(), QStringList({"action=chat", "text=hi ripley_"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Senders().contains("me"); }, 15'000)) << "a poll brings it back";

    // Without a ticket the message stays in the entry.
    host.signedIn = false;
    QTest::keyClicks(box, "later");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), "later");
    EXPECT_EQ(host.status.text(), "Sign in with Twitch first (Friends tab).");
    // The count is still one, so the second Return posted nothing.
    EXPECT_EQ(Actions().size(), 1);
}

TEST_F(ChatDrivenTest, AMuteHidesTheSenderAcrossARestartAndAnUnmuteBringsTheHistoryBack)
{
    Say("ripley", "one");
    Say("hicks", "two");
    ASSERT_TRUE(Reaches(Say("ripley", "three")));
    // Row 0 is the note, so row 1 is message 0, from ripley.
    List()->setCurrentItem(List()->topLevelItem(1));
    ASSERT_EQ(page->Chat().ChatPicked(), 0);
    QTest::mouseClick(page->Controls().FrChatMuteB, Qt::LeftButton);
    EXPECT_EQ(Senders(), QStringList({"hicks"}));
    EXPECT_EQ(Prefs::Read("social_muted", ""), "ripley");
    // The selected message went with its sender, so nothing is picked any more and the index must
    // not slide on to a neighbour.
    EXPECT_EQ(page->Chat().ChatPicked(), -1);
    ListBox* blocks = page->Controls().FrBlockList;
    ASSERT_EQ(blocks->topLevelItemCount(), 1);
    EXPECT_EQ(blocks->topLevelItem(0)->text(0), QStringLiteral("ripley  \u00B7  muted"));

    // The new page begins with no messages and reads the history again; the mute has to come from
    // the preferences.
    Open();
    const qint64 last = Say("hicks", "four");
    Say("ripley", "not shown");
    // The muted message has the next id after "four". Waiting for it shows that it was read and
    // left out, not that it was still on its way.
    ASSERT_TRUE(Reaches(last + 1));
    EXPECT_EQ(Senders(), QStringList({"hicks", "hicks"}));

    // Open deleted the old list, so the pointer must be fetched again.
    blocks = page->Controls().FrBlockList;
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocks->topLevelItemCount() == 1; }, 15'000));
    blocks->setCurrentItem(blocks->topLevelItem(0));
    EXPECT_EQ(page->Controls().FrUnblockB->text(), "Unmute");
    QTest::mouseClick(page->Controls().FrUnblockB, Qt::LeftButton);
    // The default "x" tells an empty stored value from a missing one.
    EXPECT_EQ(Prefs::Read("social_muted", "x"), "");
    EXPECT_EQ(host.status.text(), "Unmuted: their messages show again.");
    // The messages left out earlier are not held anywhere on the page, so they return through a
    // new poll of the history. This includes "not shown", which arrived during the mute.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Senders().size() == 5; }, 15'000));
    EXPECT_EQ(Senders(), QStringList({"ripley", "hicks", "ripley", "hicks", "ripley"}));
}

TEST_F(ChatDrivenTest, BlockAndReportPostTheirFieldsOnlyAfterConfirmation)
{
    Say("hicks", "fine");
    const qint64 bad = Say("ripley", "bad words");
    ASSERT_TRUE(Reaches(bad));
    List()->setCurrentItem(List()->topLevelItem(2));
    ASSERT_EQ(page->Chat().ChatPicked(), 1);

    // Both questions are first answered with no; the messages stay, and the list of actions
    // further down shows that nothing was posted for them.
    host.confirmYes = false;
    QTest::mouseClick(page->Controls().FrChatReportB, Qt::LeftButton);
    QTest::mouseClick(page->Controls().FrChatBlockB, Qt::LeftButton);
    EXPECT_EQ(Senders(), QStringList({"hicks", "ripley"}));
    host.confirmYes = true;
    // The report has to come before the block, because blocking removes the message it refers to.
    // Waiting for the first action also fixes the order in which the service receives the two.
    QTest::mouseClick(page->Controls().FrChatReportB, Qt::LeftButton);
    ASSERT_TRUE(ActionsReach(1));
    QTest::mouseClick(page->Controls().FrChatBlockB, Qt::LeftButton);
    EXPECT_EQ(Senders(), QStringList({"hicks"})) << "a block removes the sender's messages at once";
    ASSERT_TRUE(ActionsReach(2));
    EXPECT_EQ(Actions(),
        (QList<QStringList>{
            {"action=report", "login=ripley", "message=" + QString::number(bad), "reason=Chat: bad words"},
            {"action=block", "login=ripley"}}));
    // Two questions were declined and two accepted. The host records each as its text, "|" and the
    // caption of the button.
    ASSERT_EQ(host.confirms.size(), 4);
    EXPECT_EQ(host.confirms.at(0), "Report this message to the Pelloquin team?\n\nbad words|Report");
    EXPECT_TRUE(host.confirms.at(1).startsWith("Block ripley_? You won't see each other's chat messages"));
    EXPECT_EQ(Control({{"op", "chat_state"}})["reports"].size(), 1);
    // The service leaves the blocked sender out, and the list names them.
    Say("ripley", "still here?");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->Controls().FrBlockList->topLevelItem(0)->text(0).endsWith("blocked"); }, 15'000));
    // This message is newer than the blocked one, so once it is here the other has been passed
    // over for good.
    ASSERT_TRUE(Reaches(Say("hicks", "bye")));
    EXPECT_EQ(Senders(), QStringList({"hicks", "hicks"}));
}

TEST_F(ChatDrivenTest, TheBlockListKeepsItsSelectionOnThePerson)
{
    Prefs::Write("social_muted", "bert");
    ChatPanel& chat = page->Chat();
    chat.SetServerBlocked(Json::parse(R"([{"login":"carl","name":"Carl"}])"));
    ListBox* blocks = page->Controls().FrBlockList;
    // Blocked people stand before muted ones, so carl is row 0 and bert row 1.
    blocks->setCurrentItem(blocks->topLevelItem(1));
    ASSERT_EQ(page->Controls().FrUnblockB->text(), "Unmute");
    // Adding anna moves bert from row 1 to row 2. A selection kept by row number would now be on
    // carl, and the button would lift a block instead of a mute.
    chat.SetServerBlocked(Json::parse(R"([{"login":"anna","name":"Anna"},{"login":"carl","name":"Carl"}])"));
    ASSERT_EQ(blocks->topLevelItemCount(), 3);
    ASSERT_NE(blocks->currentItem(), nullptr);
    EXPECT_EQ(blocks->currentItem()->text(0), QStringLiteral("bert  \u00B7  muted"));
    EXPECT_TRUE(blocks->currentItem()->isSelected());
    EXPECT_EQ(page->Controls().FrUnblockB->text(), "Unmute");
    chat.SetServerBlocked(Json::array());
    Prefs::Write("social_muted", "");
    // Writing the preference does not refresh the list, so it has to be filled again.
    chat.FillBlockList();
    ASSERT_EQ(blocks->topLevelItemCount(), 1);
    // An empty list shows one placeholder row, which is no person, so the button must be off.
    EXPECT_EQ(blocks->topLevelItem(0)->text(0), "Nobody");
    EXPECT_FALSE(page->Controls().FrUnblockB->isEnabled());
}

// At every text size and over a range of list widths, each message's rows fit the message cells' room
// as the list measures it, and together read as the message, word for word: no row is cut with "…".
// The font changed after the messages came wraps them anew.
TEST_F(ChatDrivenTest, WrappedMessagesReadWholeAtEveryTextSize)
{
    const QStringList texts = {
        QStringLiteral("Anyone up for a round of Banshee? I have the second disk ready and the pads mapped."),
        QStringLiteral("The new filters on the Play page are great, the card grid is quick too."),
        QStringLiteral("ok")};
    qint64 last = 0;
    for (const QString& text : texts)
        last = Say("ripley", text.toStdString());
    ASSERT_TRUE(Reaches(last));
    for (const int points : {8, 9, 10, 11, 12, 13, 14, 16}) {
        QFont font = List()->font();
        font.setPointSize(points);
        List()->setFont(font);
        // Ten widths from 330 to 699, for each of the eight sizes.
        for (int width = 330; width <= 700; width += 41) {
            SCOPED_TRACE(QStringLiteral("%1 pt, %2 px").arg(points).arg(width).toStdString());
            Friends::FrPut(List(), 300, 60, width, 120);
            // Lets the list handle the new font and size before its rows are measured.
            QApplication::processEvents();
            const QFontMetricsF metrics(List()->font(), List());
            const int room = List()->TextRoom(List()->header()->sectionSize(2));
            QStringList read(texts.size());
            for (int row = 1; row < List()->RowCount(); ++row) {
                const QString line = List()->topLevelItem(row)->text(2);
                EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
                const int message = page->Chat().RowMessages().at(row);
                // Puts the rows of a message back together with one space between them. The result
                // equals the original only if rows break at single spaces and no word is split or
                // lost.
                read[message] += (read[message].isEmpty() ? QString() : QStringLiteral(" ")) + line;
            }
            EXPECT_EQ(read, texts);
        }
    }
}

TEST_F(ChatDrivenTest, ScreenshotOfWrappedMessagesWithASelection)
{
    Say("ripley", "Anyone up for a round of Banshee? I have the second disk ready and the pads mapped.");
    Say("hicks", "gg everyone");
    const qint64 last
        = Say("bishop", "The new filters on the Play page are great, the card grid is quick too.");
    ASSERT_TRUE(Reaches(last));
    List()->setCurrentItem(List()->topLevelItem(1));
    ASSERT_EQ(page->Chat().ChatPicked(), 0);
    const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    QDir().mkpath(folder);
    // The picture is saved for people to look at; the test itself checks only that it could be
    // written.
    EXPECT_TRUE(List()->grab().save(folder + "/global-chat.png"));
}

} // namespace chat_driven_test
