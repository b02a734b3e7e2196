/*
 * Drives the View menu and the game-list pages of a started shell, then checks the menu's row, the
 * page's state, the widgets on show and the preference files under UserData. A choice runs from
 * the menu's index change to the page's view and grouping, on to the result list when the grouping
 * changed, and into the current page's file when it differs from what is stored. Play and Host
 * share this path but have a file each, so tests switch pages to see which file counts. Anything
 * start-up has to read must be written before the shell opens.
 */
#include "PagesFixture.h"

#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/results/ResultList.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

namespace {

class ViewKind : public PagesTest {
protected:
    // The key is the end of the file name: "view" gives pref-view.txt, Play's file, and
    // "view_host" gives pref-view_host.txt, Host's.
    QString ViewFile(const char* key) const
    {
        return shell.folder.File(QStringLiteral("UserData/pref-%1.txt").arg(QLatin1String(key)));
    }
    bool Exists(const char* key) const { return QFileInfo::exists(ViewFile(key)); }
    QByteArray Stored(const char* key) const
    {
        return shell.folder.Read(QStringLiteral("UserData/pref-%1.txt").arg(QLatin1String(key)));
    }
    // Qt signals an index change only when the row differs from the current one, so choosing the
    // row already shown sets nothing going.
    void Choose(int row) const { C().Ui().ViewMenu->setCurrentIndex(row); }
};

TEST_F(ViewKind, StoredWordGivesTheViewMenuRow)
{
    Start();
    // A null word means no file. Case and surrounding white space do not count, so " LIST\r\n"
    // gives row 0. Host without a file takes Play's row, but a Host file with an unknown word
    // gives the default row 3: "list" with "nonsense" ends as 0 and 3, not 0 and 0.
    struct Case {
        const char* play;
        const char* host;
        int playRow;
        int hostRow;
    } const cases[] = {
        {nullptr, nullptr, 3, 3},
        {" LIST\r\n", nullptr, 0, 0},
        {"thumbnails", nullptr, 1, 1},
        {"All", "list", 2, 0},
        {"thumbnails_all", "thumbnails", 3, 1},
        {"cards", "", 3, 3},
        {"list", "nonsense", 0, 3},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.play ? t.play : "(none)");
        // Both files go first, so that a null word really means a missing file and not one left by
        // the case before.
        QFile::remove(ViewFile("view"));
        QFile::remove(ViewFile("view_host"));
        if (t.play)
            shell.folder.Write("UserData/pref-view.txt", t.play);
        if (t.host)
            shell.folder.Write("UserData/pref-view_host.txt", t.host);
        // SavedViewIndex answers for the current page, so the page is set before each reading. The
        // files changed after start-up and still have to count.
        C().Shell().SetCurrentPage(Page::Play);
        EXPECT_EQ(C().Pages().SavedViewIndex(), t.playRow);
        C().Shell().SetCurrentPage(Page::Host);
        EXPECT_EQ(C().Pages().SavedViewIndex(), t.hostRow);
    }
    C().Shell().SetCurrentPage(Page::Play);
}

TEST_F(ViewKind, AChoiceIsSavedOnlyWhenItDiffersFromTheStoredOne)
{
    Start();
    // Without a file the page starts on row 3, cards with every version on its own. The later
    // checks build on this.
    ASSERT_EQ(C().Ui().ViewMenu->currentIndex(), 3);
    ASSERT_TRUE(C().Pages().ThumbView());
    // Set by the controller itself: nothing is applied or saved.
    WindowShell::BusyScope busy(C().Shell());
    Choose(0);
    // The menu now stands on row 0 while the page still shows cards. That makes the next choice of
    // row 3 a real index change, which still has nothing to save.
    busy.End();
    EXPECT_TRUE(C().Pages().ThumbView());
    EXPECT_FALSE(Exists("view"));
    // The kind a page without a file shows anyway: still no file.
    Choose(3);
    EXPECT_FALSE(Exists("view"));
    // Row 0 is the first choice to differ from the default, so it creates the file; rows 2 and 1
    // then replace its word.
    Choose(0);
    EXPECT_EQ(Stored("view"), "list");
    Choose(2);
    EXPECT_EQ(Stored("view"), "all");
    Choose(1);
    EXPECT_EQ(Stored("view"), "thumbnails");
    // Choices made on Play leave Host's file alone.
    EXPECT_FALSE(Exists("view_host"));
}

TEST_F(ViewKind, HostFollowsPlayUntilItChoosesOtherwise)
{
    shell.folder.Write("UserData/pref-view.txt", "thumbnails");
    Start();
    C().SetMode(Page::Host);
    EXPECT_EQ(C().Ui().ViewMenu->currentIndex(), 1);
    Choose(1);
    EXPECT_FALSE(Exists("view_host"));
    // Row 0 differs from the row 1 taken over from Play, so from here Host has a file of its own
    // and no longer follows.
    Choose(0);
    EXPECT_EQ(Stored("view_host"), "list");
    EXPECT_EQ(Stored("view"), "thumbnails");
    // Each page gets its own choice back.
    C().SetMode(Page::Play);
    EXPECT_EQ(C().Ui().ViewMenu->currentIndex(), 1);
    EXPECT_TRUE(C().Pages().ThumbView());
    C().SetMode(Page::Host);
    EXPECT_EQ(C().Ui().ViewMenu->currentIndex(), 0);
    EXPECT_FALSE(C().Pages().ThumbView());
}

TEST_F(ViewKind, RowsSetListOrCardsAndGrouping)
{
    Start();
    // Odd rows show cards and rows below 2 group the versions: row 1 is grouped cards, row 2 an
    // ungrouped list.
    struct Case {
        int row;
        bool thumbs;
        bool grouped;
    } const cases[] = {{0, false, true}, {1, true, true}, {2, false, false}, {3, true, false}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.row);
        Choose(t.row);
        EXPECT_EQ(C().Pages().ThumbView(), t.thumbs);
        EXPECT_EQ(C().Pages().Grouped(), t.grouped);
        EXPECT_EQ(Shows(C().Ui().Grid), t.thumbs);
        EXPECT_EQ(Shows(C().Ui().GameList), !t.thumbs);
        EXPECT_FALSE(Shows(C().OtherList()));
    }
}

TEST_F(ViewKind, OnlyAChangeOfGroupingRebuildsTheList)
{
    Start();
    MainController& c = C();
    Choose(0);
    // Result keys are stored by page, and ListId gives the page that a list widget belongs to.
    const Page list = *c.ListId(c.Ui().GameList);
    // Holding this array keeps its memory in use, so an equal constData() later means the very
    // same entries, not a new array at a reused address.
    const GameArray grouped = c.Results().Shown();
    const QString groupedKey = c.Results().ResultKeys().value(list);
    ASSERT_FALSE(grouped.isEmpty());
    ASSERT_FALSE(groupedKey.isEmpty());
    // From list to cards the same entries are shown: nothing is computed anew.
    Choose(1);
    EXPECT_TRUE(c.Pages().ThumbView());
    EXPECT_EQ(c.Results().Shown().constData(), grouped.constData());
    EXPECT_EQ(c.Results().ResultKeys().value(list), groupedKey);
    // Every version on its own: the entries are computed anew, more of them.
    Choose(3);
    EXPECT_NE(c.Results().Shown().constData(), grouped.constData());
    EXPECT_GT(c.Results().Shown().size(), grouped.size());
    EXPECT_NE(c.Results().ResultKeys().value(list), groupedKey);
    const GameArray all = c.Results().Shown();
    // Rows 3 and 2 are both ungrouped, so going from cards back to the list keeps the array too.
    Choose(2);
    EXPECT_FALSE(c.Pages().ThumbView());
    EXPECT_EQ(c.Results().Shown().constData(), all.constData());
}

TEST_F(ViewKind, ClearFiltersResetsTheListButNotTheView)
{
    Start();
    MainController& c = C();
    Choose(1);
    c.Ui().SearchBox->setText(QStringLiteral("frog"));
    // The box's text and the catalogue's query are separate state; setting both gives the clear
    // something to undo in each.
    c.Cat()->SetQuery(QStringLiteral("frog"));
    c.Cat()->State(SmallCat::Year).HasMin = true;
    c.Pages().List().HotMode = 2;
    c.Pages().List().FavOnly = true;
    c.Pages().List().LocalOnly = true;
    c.Pages().List().NeverOnly = true;
    c.Pages().List().ListLimit = 10;
    c.Pages().List().ListReverse = true;
    c.Pages().List().SimilarTo = c.Cat()->Games.first();
    c.Filters().SetPresetTag(QStringLiteral("own"));
    c.OnClearPressed();
    EXPECT_TRUE(c.Ui().SearchBox->text().isEmpty());
    EXPECT_TRUE(c.Cat()->QueryWords.isEmpty());
    EXPECT_TRUE(c.Cat()->States->isEmpty());
    // Comparing with a default ListSettings covers every list field set above at once, from
    // HotMode to SimilarTo.
    EXPECT_EQ(c.Pages().List(), ListSettings());
    EXPECT_EQ(c.Filters().PresetTag(), "all");
    EXPECT_EQ(c.Ui().ViewMenu->currentIndex(), 1);
    // A busy scope left open would keep later menu choices from being applied or saved.
    EXPECT_FALSE(c.Shell().Busy());
}

TEST_F(ViewKind, ClearFiltersWithoutACatalogueDoesNothing)
{
    // The rule has to stand before the shell opens. With 404 as the answer no catalogue arrives,
    // yet start-up still finishes, with Cat() null.
    shell.standIn.SetRule("/api/", {404, 0, QByteArray(), 0});
    shell.OpenShown();
    ASSERT_TRUE(shell.WaitUntilStarted());
    ASSERT_FALSE(C().Cat());
    C().Ui().SearchBox->setText(QStringLiteral("kept"));
    C().Pages().List().HotMode = 2;
    C().OnClearPressed();
    EXPECT_EQ(C().Ui().SearchBox->text(), "kept");
    EXPECT_EQ(C().Pages().List().HotMode, 2);
}

TEST_F(ViewKind, ListNeedsRefillUnlessMarkedClean)
{
    Start();
    MainController& c = C();
    c.Results().RefillAll();
    EXPECT_TRUE(c.ListDirty());
    // The set passed here names the lists that are clean: an empty set leaves Play's list in need
    // of a refill, Host's entry does not help it, and only its own entry does.
    c.Results().SetDirtyLists(QSet<Page>{});
    EXPECT_TRUE(c.ListDirty());
    c.Results().SetDirtyLists(QSet<Page>{*c.ListId(c.Ui().ListHost)});
    EXPECT_TRUE(c.ListDirty());
    c.Results().SetDirtyLists(QSet<Page>{*c.ListId(c.Ui().ListPlay)});
    EXPECT_FALSE(c.ListDirty());
}

TEST_F(ViewKind, ListChromeFollowsTheScrollBarMode)
{
    for (const char* mode : {"always", "autohide", "none"}) {
        SCOPED_TRACE(mode);
        // The scroll bar mode comes from the settings written before opening, so each mode gets
        // its own shell.
        ShellFixture fresh;
        fresh.WriteStarter(SmallCatalogue());
        fresh.Settings(QByteArray("scrollbars_show=") + mode + "\n");
        fresh.OpenShown();
        ASSERT_TRUE(fresh.WaitUntilStarted());
        MainController& c = fresh.Controller();
        // The list under the mouse shows its bar in all three modes, even "none"; the other lists
        // show theirs only with "always".
        c.Look().SetHoverBar(c.Ui().FilterList.data());
        // Wrong titles go in first, so that the check below passes only if the refresh writes
        // every column.
        for (int column = 0; column < c.Ui().GameList->columnCount(); ++column)
            c.Ui().GameList->SetHeading(column, QStringLiteral("stale"));
        c.RefreshListChrome();
        const bool always = QByteArray(mode) == "always";
        EXPECT_EQ(c.Ui().GameList->ScrollBarVisible(), always);
        EXPECT_EQ(c.Ui().SessionList->ScrollBarVisible(), always);
        EXPECT_TRUE(c.Ui().FilterList->ScrollBarVisible());
        EXPECT_TRUE(c.Ui().GameList->HasHeading());
        EXPECT_EQ(c.Ui().SessionList->Heading(3), "Who joined");
        EXPECT_EQ(c.Ui().SessionList->Heading(4), "Started");
        // The game list's titles are set anew, the sort column's with its mark.
        const QStringList headers = c.GameHeaders();
        // This must stop the test on a wrong size, since headers[0] and the loop index the list
        // directly.
        ASSERT_EQ(headers.size(), 6);
        EXPECT_TRUE(headers[0].startsWith(QLatin1String("Game")));
        for (int column = 0; column < headers.size(); ++column)
            EXPECT_EQ(c.Ui().GameList->Heading(column), headers[column]) << column;
    }
}

} // namespace
