// The "Start from" menu over a fake FS-UAE folder: its rows and tags on the Play and Host pages, the
// tooltip, the chosen state across refills, the two action rows, and deleting the saved disk changes.

#include "core/Clock.h"
#include "mainwindow/states/SavedStates.h"
#include "support/FsuaeFolder.h"

#include "StatesFakeHost.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace state_menu_test {

// Drives the real menu code with a plain combo box, a fake host and a throwaway FS-UAE folder. A
// test writes state files, picks a page, calls FillStates and compares the rows, or chooses a row
// and checks what the host was told, asked or made to open. Rows are known by their tag: 0 is the
// beginning, 1 to 9 a slot in the page's own folder, 100 plus the slot a save made alone on the
// Host page, -1 opens the folder and -2 deletes the disk changes. The tests call FillStates
// themselves after changing files, page or game.
class StateMenu : public testing::Test {
protected:
    StateMenu()
    {
        ui.StateMenu = &menu;
        // Both objects live on this thread, so the slot runs inside setCurrentIndex and its
        // effects are there when Choose returns. The signal comes only when the index changes:
        // choosing the current row again does nothing.
        QObject::connect(&menu, &QComboBox::currentIndexChanged, &states, &SavedStates::OnStateChanged);
        // The capitals in the suffix are deliberate: the folders are still Example_Game and
        // np_Example_Game, without suffix and with an underscore for the space.
        host.ShowGame(QStringLiteral("Example Game.FS-UAE"));
    }

    // Writes a file below "Save States".
    QString Put(const QString& relative, const QByteArray& content = "state") const
    {
        fsuae.WriteFsuae(QStringLiteral("Save States/") + relative, content);
        return fsuae.Fsuae(QStringLiteral("Save States/") + relative);
    }

    // Builds the expected text from the file's own time stamp, so no test depends on a fixed date.
    // The word brings its own trailing space: "Saved State " and 2 give "Saved State 2:  " and
    // then the stamp.
    static QString Row(const QString& word, int slot, const QString& file)
    {
        return word + QString::number(slot) + QStringLiteral(":  ") + Net::FileStamp(file, QString());
    }

    // Text and tag of each row in menu order. A row without a number as its data would read as tag
    // 0, like the beginning.
    QList<QPair<QString, qint64>> Rows() const
    {
        QList<QPair<QString, qint64>> rows;
        for (int i = 0; i < menu.count(); ++i)
            rows.append({menu.itemText(i), menu.itemData(i).toLongLong()});
        return rows;
    }

    // Finds the row by tag because row numbers shift with the files present. A failed ASSERT only
    // leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE where going on would be
    // pointless.
    void Choose(qint64 tag)
    {
        const int row = menu.findData(tag);
        // Without this check a missing tag would give row -1, and setCurrentIndex(-1) would
        // quietly clear the choice.
        ASSERT_GE(row, 0) << tag;
        menu.setCurrentIndex(row);
    }

    FsuaeFolder fsuae;
    StatesFakeHost host;
    PageControls ui;
    QComboBox menu;
    // Declared last, so it is built after the controls, host and menu it works with, and destroyed
    // before them.
    SavedStates states{ui, host};
};

TEST_F(StateMenu, PlayPageListsTheAloneSavesAndTheDiskChanges)
{
    const QString two = Put(QStringLiteral("Example_Game/Saved State 2.uss"));
    const QString five = Put(QStringLiteral("Example_Game/Saved State 5.uss"));
    Put(QStringLiteral("Example_Game/Disk1.sdf"));
    // An online save: slot 3 must not show up on the Play page.
    Put(QStringLiteral("np_Example_Game/Saved State 3.uss"));
    // A folder with the suffix of a disk change. It must not be counted, so the tooltip below
    // still says 1 file.
    QDir().mkpath(fsuae.Fsuae(QStringLiteral("Save States/Example_Game/Disk.sdf")));
    host.shell.SetCurrentPage(Page::Play);
    states.FillStates();
    const QList<QPair<QString, qint64>> expected = {{QStringLiteral("Beginning, with saved disk changes"), 0},
        {Row(QStringLiteral("Saved State "), 2, two), 2}, {Row(QStringLiteral("Saved State "), 5, five), 5},
        {QStringLiteral("Delete the saved disk changes (.sdf)..."), -2},
        {QStringLiteral("Open saved states folder..."), -1}};
    EXPECT_EQ(Rows(), expected);
    const QString saved
        = QStringLiteral("Continue from a saved state. When hosting, it is sent to everyone who joins.");
    const QString changes = QStringLiteral(
        "): it starts from the disks as the game last wrote them. If it misbehaves, choose Delete the saved "
        "disk changes.");
    EXPECT_EQ(menu.toolTip(),
        saved + QStringLiteral("\n\nThis game has saved disk changes (1 .sdf file") + changes);

    // The suffix counts in capitals too: Disk1.sdf, DISK2.SDF and Disk3.sdf make 3, and the
    // tooltip turns to the plural.
    Put(QStringLiteral("Example_Game/DISK2.SDF"));
    Put(QStringLiteral("Example_Game/Disk3.sdf"));
    states.FillStates();
    EXPECT_EQ(menu.toolTip(),
        saved + QStringLiteral("\n\nThis game has saved disk changes (3 .sdf files") + changes);
    EXPECT_EQ(states.DiskChangeFiles(host.game).size(), 3);
}

TEST_F(StateMenu, HostPageListsOnlineSavesThenTheSavesMadeAlone)
{
    const QString online = Put(QStringLiteral("np_Example_Game/Saved State 3.uss"));
    const QString alone = Put(QStringLiteral("Example_Game/Saved State 1.uss"));
    // Disk changes from playing alone alter nothing on the Host page: the first row keeps its
    // plain words and there is no delete row.
    Put(QStringLiteral("Example_Game/Disk1.sdf"));
    // Slots end at 9, so this file gets no row.
    Put(QStringLiteral("np_Example_Game/Saved State 10.uss"));
    host.shell.SetCurrentPage(Page::Host);
    states.FillStates();
    // The save made alone in slot 1 has tag 101, so it cannot be confused with an online save in
    // slot 1.
    const QList<QPair<QString, qint64>> expected = {{QStringLiteral("Beginning (no saved state)"), 0},
        {Row(QStringLiteral("Online save "), 3, online), 3},
        {Row(QStringLiteral("Saved alone "), 1, alone), 101},
        {QStringLiteral("Open saved states folder..."), -1}};
    EXPECT_EQ(Rows(), expected);

    // The Join page names the online folder with the Play page's words.
    host.shell.SetCurrentPage(Page::Join);
    states.FillStates();
    // The beginning, online slot 3 and the folder row; the save made alone is not offered here.
    ASSERT_EQ(menu.count(), 3);
    EXPECT_EQ(menu.itemText(1), Row(QStringLiteral("Saved State "), 3, online));
}

// Picking a saved state on the Host page for a game whose hard drive maps UAE's boot ROM says at once that
// the players who join will not load it; a floppy game, a game whose configuration is not fetched yet, the
// Play page and the beginning say nothing.
TEST_F(StateMenu, PickingAHardDriveGamesStateToHostSaysJoinersWillNotLoadIt)
{
    Put(QStringLiteral("np_Example_Game/Saved State 3.uss"));
    Put(QStringLiteral("Example_Game/Saved State 1.uss"));
    fsuae.WriteFsuae(QStringLiteral("Hard Drives/Game/s/startup-sequence"), "game");
    const QString said = QStringLiteral(
        "Players who join will not load this saved state: with this game's hard drive, the Amiga programs a "
        "saved state carries can reach their computer's files.");
    EXPECT_EQ(SavedStates::NotLoadedByJoiners(), said);
    const struct {
        Page page;
        const char* config; // none: not fetched yet
        bool says;
    } cases[]
        = {{Page::Host, "hard_drive_0 = Game\n", true}, {Page::Host, "floppy_drive_0 = Game.adf\n", false},
            {Page::Host, nullptr, false}, {Page::Play, "hard_drive_0 = Game\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config ? c.config : "not fetched");
        // A null string stands for a configuration not fetched yet.
        host.gameConfig = c.config ? QString::fromUtf8(c.config) : QString();
        host.shell.SetCurrentPage(c.page);
        states.FillStates();
        int picked = 0;
        for (int row = 1; row < menu.count(); ++row) {
            const qint64 tag = menu.itemData(row).toLongLong();
            // Skips the action rows, since choosing one would act at once.
            if (tag <= 0)
                continue;
            // Emptied before each choice, so that a message left from the one before cannot pass
            // for a new one.
            host.shell.ShowStatus(QString());
            Choose(tag);
            EXPECT_EQ(host.shell.StatusText(), c.says ? said : QString()) << tag;
            host.shell.ShowStatus(QString());
            Choose(0);
            EXPECT_EQ(host.shell.StatusText(), QString());
            ++picked;
        }
        // Guards against a loop that checked nothing: Host offers tags 3 and 101, Play only tag 1.
        EXPECT_EQ(picked, c.page == Page::Host ? 2 : 1);
    }
}

TEST_F(StateMenu, AGameWithoutSavesAndWithoutAnFsuaeFolder)
{
    states.FillStates();
    const QList<QPair<QString, qint64>> expected = {{QStringLiteral("Beginning (no saved state)"), 0},
        {QStringLiteral("Open saved states folder..."), -1}};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(menu.toolTip(),
        QStringLiteral("No saved states for this game yet. In FS-UAE press F12 to save one (slots 1-9)."));

    // With the whole folder gone there is nothing to open, so one row remains, and lookups give
    // empty results instead of paths.
    ASSERT_TRUE(QDir(fsuae.Fsuae()).removeRecursively());
    states.FillStates();
    ASSERT_EQ(menu.count(), 1);
    EXPECT_TRUE(states.StateFile(QStringLiteral("Example Game"), 1).isEmpty());
    EXPECT_TRUE(states.DiskChangeFiles(host.game).isEmpty());
}

TEST_F(StateMenu, TheChosenStateSurvivesARefillOnlyForTheSameGameAndAnExistingFile)
{
    const QString five = Put(QStringLiteral("np_Example_Game/Saved State 5.uss"));
    // The same slot in another game, hence the same tag 5: only the change of game can tell the
    // two choices apart.
    Put(QStringLiteral("np_Other/Saved State 5.uss"));
    Put(QStringLiteral("Example_Game/Saved State 2.uss"));
    host.shell.SetCurrentPage(Page::Host);
    states.FillStates();
    ASSERT_NO_FATAL_FAILURE(Choose(5));
    states.FillStates();
    EXPECT_EQ(states.SelectedState(), 5);
    ASSERT_NO_FATAL_FAILURE(Choose(102));
    states.FillStates();
    EXPECT_EQ(states.SelectedState(), 102);
    ASSERT_NO_FATAL_FAILURE(Choose(5));
    ASSERT_TRUE(QFile::remove(five));
    states.FillStates();
    EXPECT_EQ(states.SelectedState(), 0);

    Put(QStringLiteral("np_Example_Game/Saved State 5.uss"));
    states.FillStates();
    ASSERT_NO_FATAL_FAILURE(Choose(5));
    host.ShowGame(QStringLiteral("Other.fs-uae"));
    states.FillStates();
    EXPECT_EQ(states.SelectedState(), 0);
    // Slot 5 of the new game is on offer in row 1, yet was not chosen for the player.
    EXPECT_EQ(menu.findData(qint64(5)), 1);

    // No current row, and below no menu at all, both count as the beginning.
    menu.setCurrentIndex(-1);
    EXPECT_EQ(states.SelectedState(), 0);
    ui.StateMenu = nullptr;
    EXPECT_EQ(states.SelectedState(), 0);
}

TEST_F(StateMenu, OpenFolderRowOpensTheGamesFolderOrTheRootAndReturnsToTheBeginning)
{
    Put(QStringLiteral("np_Example_Game/Saved State 5.uss"));
    host.shell.SetCurrentPage(Page::Host);
    states.FillStates();
    ASSERT_NO_FATAL_FAILURE(Choose(5));
    ASSERT_NO_FATAL_FAILURE(Choose(-1));
    EXPECT_EQ(host.opened, QStringList{fsuae.Fsuae(QStringLiteral("Save States/np_Example_Game"))});
    EXPECT_EQ(menu.currentIndex(), 0);
    EXPECT_EQ(states.SelectedState(), 0);

    host.shell.SetCurrentPage(Page::Play);
    states.FillStates();
    ASSERT_NO_FATAL_FAILURE(Choose(-1));
    // Only the online folder exists, so the Play page falls back to the root. value(1) gives an
    // empty string, not a crash, if nothing was opened.
    EXPECT_EQ(host.opened.value(1), fsuae.Fsuae(QStringLiteral("Save States")));
}

// On the Host page the folder row opens the folder of the state picked before it: a save made alone
// lies in the game's folder for playing alone, an online save in the online one.
TEST_F(StateMenu, OpenFolderRowOpensThePickedStatesFolder)
{
    Put(QStringLiteral("np_Example_Game/Saved State 5.uss"));
    Put(QStringLiteral("Example_Game/Saved State 1.uss"));
    host.shell.SetCurrentPage(Page::Host);
    states.FillStates();
    const QString alone = fsuae.Fsuae(QStringLiteral("Save States/Example_Game"));
    const QString online = fsuae.Fsuae(QStringLiteral("Save States/np_Example_Game"));
    // With nothing picked (0), the page's own online folder is opened.
    const struct {
        qint64 picked;
        QString folder;
    } cases[] = {{101, alone}, {5, online}, {0, online}};
    for (const auto& c : cases) {
        host.opened.clear();
        ASSERT_NO_FATAL_FAILURE(Choose(c.picked));
        ASSERT_NO_FATAL_FAILURE(Choose(-1));
        EXPECT_EQ(host.opened, QStringList{c.folder}) << c.picked;
        EXPECT_EQ(menu.currentIndex(), 0);
    }
    // A pick that a refill keeps counts too.
    ASSERT_NO_FATAL_FAILURE(Choose(101));
    states.FillStates();
    host.opened.clear();
    ASSERT_NO_FATAL_FAILURE(Choose(-1));
    EXPECT_EQ(host.opened, QStringList{alone});
}

TEST_F(StateMenu, DeletingTheDiskChangesAsksThenDeletesAndRefills)
{
    const QString sdf = Put(QStringLiteral("Example_Game/Disk1.sdf"));
    const QString state = Put(QStringLiteral("Example_Game/Saved State 1.uss"));
    host.shell.SetCurrentPage(Page::Play);
    states.FillStates();
    {
        // The answer is set up beforehand because Choose does not return until the question is
        // closed. An empty captions list afterwards shows that the button was pressed.
        PressAnswers answers({QStringLiteral("Cancel")});
        ASSERT_NO_FATAL_FAILURE(Choose(-2));
        EXPECT_TRUE(answers.captions.isEmpty());
        EXPECT_EQ(answers.headings,
            QStringList{QStringLiteral("Delete the saved disk changes of Shown Example Game.FS-UAE?")});
    }
    EXPECT_TRUE(QFileInfo::exists(sdf));
    // Back on row 0 after Cancel, so choosing -2 again is a real change of index and asks again.
    EXPECT_EQ(menu.currentIndex(), 0);
    {
        PressAnswers answers({QStringLiteral("Delete")});
        ASSERT_NO_FATAL_FAILURE(Choose(-2));
        EXPECT_TRUE(answers.captions.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(sdf));
    // Only the .sdf files go; the saved state beside them stays.
    EXPECT_TRUE(QFileInfo::exists(state));
    EXPECT_EQ(host.shell.StatusText(),
        QStringLiteral("The saved disk changes of Shown Example Game.FS-UAE are deleted."));
    // No FillStates was called since the deletion: it refilled the menu itself.
    EXPECT_EQ(menu.itemText(0), QStringLiteral("Beginning (no saved state)"));
    EXPECT_EQ(menu.findData(qint64(-2)), -1);

    // The game menu's way in, for a game without any.
    states.DeleteDiskChanges(host.game);
    EXPECT_EQ(host.told, QStringList{QStringLiteral("This game has no saved disk changes.")});
}

} // namespace state_menu_test
