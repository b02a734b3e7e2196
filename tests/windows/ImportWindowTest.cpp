/*
 * Runs the import window against real folders: an older installation, this installation, and a
 * folder outside both that is reached through a link. Drive opens the window and runs a test's
 * steps inside its event loop: wait for the scan, set ticks and mode, press the import button,
 * wait for the end. The folder chooser, the messages and the restart are replaced by hooks, so
 * nothing waits for a person. The tests then compare the files on disk, the rows and labels shown,
 * and the message given at the end.
 */
#include "windows/ImportWindow.h"
#include "windows/import/ImportDialog.h"

#include "app/ChoiceWindow.h"
#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "import/OldSettings.h"
#include "import/OlderFolder.h"
#include "import/Worker.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"
#include "support/TextFitCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr qint64 kOld = 1'500'000'000; // the older installation's files
constexpr qint64 kNew = 1'700'000'000; // files changed here since

// Presses the choice window's buttons, one caption per question, as they open; "(close box)" closes it.
class Answers : public QObject {
public:
    // A timer does the pressing because the test's own code is held up while a question is open;
    // timers still run in the question's event loop.
    explicit Answers(QStringList captions)
        : captions(std::move(captions))
    {
        connect(&poll, &QTimer::timeout, this, [this] {
            auto* window = qobject_cast<ChoiceWindow*>(QApplication::activeModalWidget());
            // With the captions used up, a further question stays open, and the test fails when
            // its wait runs out.
            if (!window || this->captions.isEmpty())
                return;
            // The heading is noted before the press, which may close the window it belongs to.
            heads.append(window->findChildren<QLabel*>().value(0)->text());
            // Taken off the list before the press, so that a tick arriving during the click can't
            // give the same answer twice.
            const QString caption = this->captions.takeFirst();
            if (caption == QLatin1String("(close box)")) {
                window->close();
                return;
            }
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->text() == caption) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
            ADD_FAILURE() << "no choice " << caption.toStdString();
        });
        poll.start(10);
    }
    QStringList captions;
    QStringList heads;

private:
    QTimer poll;
};

// Holds the folders and the hooks' data: "picks" feeds the folder chooser and "told" collects the
// window's messages. Each test starts with a freshly made older installation and files here that
// partly clash with it.
class ImportWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedPicker = ImportDialog::pickFolder;
        ImportDialog::times = {0, 10, Import::kMaxEntries};
        // Hands out the prepared folders in order. Once they run out it returns an empty name,
        // which is what a cancelled choice looks like.
        ImportDialog::pickFolder
            = [this](QWidget*, const QString&) { return picks.isEmpty() ? QString() : picks.takeFirst(); };
        MakeOlder();
    }
    // The hooks are static and outlive the fixture. The chooser refers to this object, so it has
    // to be put back before the object goes; the worker's hook would otherwise act in the next
    // test too.
    void TearDown() override
    {
        ImportDialog::pickFolder = savedPicker;
        ImportDialog::times = {};
        Import::Worker::beforeRowForTest = {};
    }

    // The older installation: several items, a Windows-1252 Pelloquin.ini with CR LF, a tree deeper than
    // the limit, a link out and a link loop, a named pipe, an oversized ini; and files here.
    void MakeOlder()
    {
        older.Write("Game-Settings/Alpha.fs-uae", "older alpha", kOld);
        // Beta is 100 seconds newer there than here, while Alpha is older there, so a mode that
        // compares times has to treat the two differently.
        older.Write("Game-Settings/Beta.fs-uae", "older beta", kNew + 100);
        older.Write("Backgrounds/sky.png", "png", kOld);
        older.Write("fs-uae/floppies/Disk1.adf", QByteArray(3000, 'd'), kOld);
        older.Write("fs-uae/floppies/Disk2.adf", "older disk 2", kOld);
        // The link's target lies outside the older installation: a copy of it turning up here
        // would show that the link was followed.
        older.Link("fs-uae/floppies/out.adf", outside.Write("secret.adf", "not yours"));
        older.Link("fs-uae/floppies/loop", older.File("fs-uae"));
        older.Pipe("fs-uae/floppies/pipe.adf");
        older.Write("fs-uae/Hard Drives/small/file.txt", "hd", kOld);
        // One level more than the 16 that are copied, so the limit is crossed by exactly one
        // folder.
        older.Deep("fs-uae/Hard Drives/deep", 17, "too deep");
        older.Write("fs-uae/Data/Settings.ini", "fullscreen = 1\r\n", kOld);
        // The byte E9 is an accented e in Windows-1252 and has to arrive here as UTF-8. The volume
        // is set here already, so this one must not be taken over.
        older.Write("Pelloquin.ini",
            "[Main]\r\nCustomSetting: zoom = full\r\nCustomSetting: window_title = Caf\xE9\r\n"
            "CustomSetting: volume=80\r\n");
        // The setting comes first and the padding alone already reaches the limit, so the file is
        // over it. A "big" line among the imported settings would show that it had been read all
        // the same.
        older.Write("Huge.ini", "CustomSetting: big=1\r\n" + QByteArray(Import::kMaxIniBytes, ';'));

        Here("Game-Settings/Alpha.fs-uae", "mine alpha", kNew);
        Here("Game-Settings/Beta.fs-uae", "mine beta", kNew);
        // Older here by 100 seconds, so this file is replaced where newer files are kept.
        Here("FS-UAE/Floppies/Disk2.adf", "mine disk 2", kOld - 100);
        here.Write("UserData/custom-settings.txt", "volume=50\r\nscanlines=1\r\n");
    }

    // A file here with its modification time.
    void Here(const QString& relative, const QByteArray& content, qint64 time)
    {
        here.Write(relative, content);
        QFile file(here.File(relative));
        // Append opens the file without emptying it; setting a time needs an open file, and the
        // content just written must stay.
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(time), QFileDevice::FileModificationTime));
    }

    QTreeWidget* List(ImportDialog& w) { return w.findChild<QTreeWidget*>("Items"); }
    QString Label(ImportDialog& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }
    // The caption has to match exactly. Callers use the result without a check, so they may ask
    // only for buttons that the window has.
    QPushButton* Button(ImportDialog& w, const char* caption)
    {
        for (QPushButton* button : w.findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String(caption))
                return button;
        }
        return nullptr;
    }
    // One text per row: the tick, the title, the size in the older folder, then the size here,
    // which gives way to the result once a copy has run.
    QStringList Rows(ImportDialog& w)
    {
        QStringList rows;
        for (int i = 0; i < List(w)->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = List(w)->topLevelItem(i);
            rows.append(QStringLiteral("%1|%2|%3|%4")
                            .arg(row->checkState(0) == Qt::Checked ? "x" : " ", row->text(1), row->text(2),
                                row->text(3)));
        }
        return rows;
    }
    // A title that matches no row changes nothing, so the spelling has to be that of the list.
    void Untick(ImportDialog& w, const QString& title)
    {
        for (int i = 0; i < List(w)->topLevelItemCount(); ++i) {
            if (List(w)->topLevelItem(i)->text(1) == title)
                List(w)->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        }
    }
    // The import button becomes usable when the scan has found something to copy, so it serves as
    // the sign of the end. The wait keeps handling events, which the scan needs to report back.
    bool Scanned(ImportDialog& w)
    {
        return QTest::qWaitFor([&] { return Button(w, "Import and restart")->isEnabled(); }, 20'000);
    }

    // Opens a window, runs the steps inside it, and closes it if the steps left it open. True when the
    // window asked for the restart.
    bool Drive(const std::function<void(ImportDialog&)>& steps)
    {
        ImportDialog window;
        window.Tell = [this](const QString& message) { told.append(message); };
        // Run does not return until the window closes, so the steps are queued first and start in
        // its event loop. A failed ASSERT leaves the steps only; the window is then closed here,
        // and Run can return instead of hanging.
        QTimer::singleShot(0, &window, [&] {
            steps(window);
            if (window.isVisible())
                window.reject();
        });
        return window.Run(nullptr);
    }

    // Every file below the folder, relative to it.
    static QStringList Files(const QString& folder)
    {
        QStringList files;
        // Hidden and system entries are included so that stray leftovers, links and pipes show up
        // as well. Linked folders are not entered, so the link loop can't make the walk endless.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(folder).relativeFilePath(it.next()));
        // The order in which a folder is read is not fixed, so the names are sorted before they
        // are compared.
        files.sort();
        return files;
    }

    ProgramFolder here;
    OlderFolder older;
    OlderFolder outside;
    QStringList picks;
    QStringList told;
    ImportDialog::FolderPicker savedPicker;
};

TEST_F(ImportWindowTest, AScanListsWhatTheOlderFolderHoldsWithBothSizes)
{
    Theme::Load(QStringLiteral("wb2"));
    picks = {older.File("fs-uae")}; // its FS-UAE folder stands for the installation
    const bool restart = Drive([&](ImportDialog& w) {
        ASSERT_TRUE(Scanned(w));
        EXPECT_EQ(Label(w, "SourceLabel"), "From: " + QDir::toNativeSeparators(older.Path()));
        // The sizes follow from MakeOlder: the game settings are 11 + 10 = 21 bytes there and 10 +
        // 9 = 19 here; the floppies are 3000 + 12 bytes, shown as 2.9 KB. The link out, the pipe
        // and the file below the depth limit add nothing, and custom settings are counted in
        // lines.
        EXPECT_EQ(Rows(w),
            QStringList({"x|Game settings|21 bytes|19 bytes", "x|Backgrounds|3 bytes|not here",
                "x|Floppies|2.9 KB|11 bytes", "x|Hard drives|2 bytes|not here",
                "x|FS-UAE settings|16 bytes|not here", "x|Custom settings|3 lines|2 lines"}));
        // 21 + 3 + 3012 + 2 + 16 = 3054 bytes; the custom settings count as an item but add no
        // bytes. Without the floppies' 3012, 42 bytes remain.
        EXPECT_EQ(Label(w, "TotalLabel"), "Total to copy: 3.0 KB  (6 of 6 items)");
        Untick(w, "Floppies");
        EXPECT_EQ(Label(w, "TotalLabel"), "Total to copy: 42 bytes  (5 of 6 items)");
        List(w)->setCurrentItem(List(w)->topLevelItem(1));
        EXPECT_EQ(Label(w, "DescLabel"), "Background pictures (Backgrounds folder).");
        // The description follows whatever was changed last: first the row chosen, now the mode.
        w.findChild<QComboBox*>("ModeMenu")->setCurrentIndex(2);
        EXPECT_TRUE(Label(w, "DescLabel").startsWith("Do not overwrite existing files:"));

        const QImage shot = w.grab().toImage();
        const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
        QDir().mkpath(folder);
        EXPECT_TRUE(shot.save(folder + QStringLiteral("/import-window.png")));
        // The picture is in device pixels and the window's measures are not, so at twice the scale
        // it is twice as large each way. The pixel checks below depend on this size, so a mismatch
        // ends the steps here.
        ASSERT_EQ(shot.size(), QSize(540, 748) * w.devicePixelRatio());
        // The theme's colours: the window's own, and the list's rows under the selected first one.
        const auto pixel = [&](QPoint at) { return shot.pixelColor(at * w.devicePixelRatio()); };
        EXPECT_EQ(pixel(QPoint(10, 740)), Theme::Bg());
        const QRect second = List(w)->visualItemRect(List(w)->topLevelItem(1));
        const QPoint inList
            = List(w)->viewport()->mapTo(&w, QPoint(second.center().x(), second.center().y()));
        // Four row heights below the second row lies the sixth and last one, away from the row
        // chosen above, so its background is the list's plain colour.
        EXPECT_EQ(pixel(inList + QPoint(0, 4 * second.height())), Theme::Panel());
    });
    EXPECT_FALSE(restart);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(ImportWindowTest, TheCopyInTheFirstModeKeepsNewerFilesAndRefusesHostileEntries)
{
    picks = {older.Path()};
    const QByteArray customBefore = here.Read("UserData/custom-settings.txt");
    // Listed before the copy to show at the end that the older installation lost and gained
    // nothing.
    const QStringList olderFiles = Files(older.Path());
    const bool restart = Drive([&](ImportDialog& w) {
        ASSERT_TRUE(Scanned(w));
        Untick(w, "Backgrounds");
        // Without room for what goes there the copy does not start.
        w.FreeSpace = [](const QString&) { return qint64(100); };
        QTest::mouseClick(Button(w, "Import and restart"), Qt::LeftButton);
        ASSERT_EQ(told.size(), 1);
        // Taking the message off the list leaves the later count of one for the result alone.
        EXPECT_TRUE(told.takeFirst().endsWith(", which has 100 bytes free."));
        EXPECT_TRUE(Button(w, "Import and restart")->isEnabled());
        EXPECT_EQ(here.Read("FS-UAE/Floppies/Disk2.adf"), "mine disk 2");
        w.FreeSpace = Import::FreeBytes;
        QTest::mouseClick(Button(w, "Import and restart"), Qt::LeftButton);
        // After a finished copy the window closes by itself; that is the sign waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 20'000));
    });
    EXPECT_TRUE(restart);
    ASSERT_EQ(told.size(), 1);
    // Copied: Beta (newer there), Disk1, Disk2 (older here), file.txt, the deep tree to 16 levels,
    // Settings.ini, and the custom lines zoom and window_title; kept: Alpha (newer here), volume.
    EXPECT_TRUE(told[0].startsWith(
        "7 files and settings imported, 2 kept as they were here (newer, or already set).\n"
        "1 item(s) could not be copied completely (in use, or no room?).\n"
        "4 entries were left out on purpose"))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith("\n\nPelloquin restarts now.")) << told[0].toStdString();

    EXPECT_EQ(here.Read("Game-Settings/Alpha.fs-uae"), "mine alpha");
    EXPECT_EQ(here.Read("Game-Settings/Beta.fs-uae"), "older beta");
    // The copied file keeps the time it had in the older folder. With the time of copying it would
    // look newer than its source the next time the two are compared.
    EXPECT_EQ(
        QFileInfo(here.File("Game-Settings/Beta.fs-uae")).lastModified().toSecsSinceEpoch(), kNew + 100);
    // The older folder spells it "fs-uae/floppies", but the copy goes into the folder here under
    // its existing spelling, so no second tree appears beside it.
    EXPECT_EQ(here.Read("FS-UAE/Floppies/Disk2.adf"), "older disk 2");
    EXPECT_EQ(QFileInfo(here.File("FS-UAE/Floppies/Disk1.adf")).lastModified().toSecsSinceEpoch(), kOld);
    EXPECT_EQ(here.Read("FS-UAE/Data/Settings.ini"), "fullscreen = 1\r\n");
    // The full list of what may be here afterwards. Backgrounds was unticked and is absent, and so
    // are the two links, the pipe and the file at the bottom of the deep tree.
    QStringList expected{"FS-UAE/Data/Settings.ini", "FS-UAE/Floppies/Disk1.adf", "FS-UAE/Floppies/Disk2.adf",
        "FS-UAE/Hard Drives/small/file.txt", "Game-Settings/Alpha.fs-uae", "Game-Settings/Beta.fs-uae",
        "UserData/custom-settings.txt", "UserData/import-report.txt"};
    // The 17th folder level below the item's folder is not made.
    QString deep = "FS-UAE/Hard Drives/deep";
    // "deep" itself is the first level, so d1 to d15 are levels 2 to 16, and d16 would be the
    // seventeenth.
    for (int i = 1; i <= 15; ++i)
        deep += QStringLiteral("/d%1").arg(i);
    EXPECT_TRUE(QFileInfo(here.File(deep)).isDir());
    EXPECT_FALSE(QFileInfo::exists(here.File(deep + "/d16")));
    QStringList files = Files(here.Path());
    // The application data and the stored preferences are not the import's work, so they are left
    // out of the comparison.
    files.removeIf(
        [](const QString& file) { return file.startsWith("appdata/") || file.startsWith("UserData/pref"); });
    expected.sort();
    EXPECT_EQ(files, expected);
    EXPECT_EQ(Files(outside.Path()), QStringList({"secret.adf"}));
    EXPECT_EQ(Files(older.Path()), olderFiles);

    // The text already here stays in front, with the blank space at its end trimmed. A comment
    // line naming the source follows, then the new settings without their "CustomSetting:" prefix.
    // The volume keeps its value from here, and the accented letter is now two bytes of UTF-8.
    EXPECT_EQ(here.Read("UserData/custom-settings.txt"),
        customBefore.trimmed() + "\r\n\r\n; from the older Pelloquin ("
            + QDir::toNativeSeparators(older.Path()).toUtf8()
            + ")\r\nzoom = full\r\nwindow_title = Caf\xC3\xA9\r\n");
    // The report names each of the four entries left out with its reason: the link out, the link
    // loop, the pipe and the folder beyond the depth limit.
    const QString report = QString::fromUtf8(here.Read("UserData/import-report.txt"));
    for (const char* line : {"fs-uae/floppies/out.adf: the link leads out of the older folder",
             "fs-uae/floppies/loop: the link loops", "fs-uae/floppies/pipe.adf: not a plain file or folder",
             "/d16: more than 16 folder levels deep",
             "kept as it was here (1):\r\n    Game-Settings/Alpha.fs-uae"})
        EXPECT_TRUE(report.contains(QLatin1String(line))) << line << "\n" << report.toStdString();
}

TEST_F(ImportWindowTest, EachModeTreatsTheFilesHere)
{
    // A mode by its place in the menu, the answers to its questions, and what must come of it. Of
    // the four files copied, three exist here and Disk1 does not, so overwriting imports 4 while
    // keeping imports 1 and keeps 3. With "Overwrite" then "Cancel", one game setting is replaced
    // and the copy stops before the floppies.
    struct Case {
        int mode;
        QStringList answers;
        int gameSettingsReplaced;
        const char* disk2;
        const char* first; // the result message's beginning; empty when the copy stopped
    } const cases[] = {
        {1, {}, 2, "older disk 2", "4 files and settings imported."},
        {2, {}, 0, "mine disk 2", "1 file or setting imported, 3 kept"},
        {3, {"Skip all"}, 0, "mine disk 2", "1 file or setting imported, 3 kept"},
        {3, {"Overwrite all"}, 2, "older disk 2", "4 files and settings imported."},
        {3, {"Overwrite", "Cancel"}, 1, "mine disk 2", ""},
        {3, {"(close box)"}, 0, "mine disk 2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SCOPED_TRACE(c.answers.join(",").toStdString());
        // The case before has changed files here, so they are written again. Disk1 is not among
        // those, so it has to be removed by hand or it would count as already here.
        MakeOlder();
        QFile::remove(here.File("FS-UAE/Floppies/Disk1.adf"));
        told.clear();
        picks = {older.Path()};
        Answers answers(c.answers);
        QString stoppedLabel;
        const bool restart = Drive([&](ImportDialog& w) {
            ASSERT_TRUE(Scanned(w));
            // Leaves the game settings and the floppies, the two items whose files clash with
            // those here.
            for (const char* title : {"Backgrounds", "Hard drives", "FS-UAE settings", "Custom settings"})
                Untick(w, title);
            w.findChild<QComboBox*>("ModeMenu")->setCurrentIndex(c.mode);
            QTest::mouseClick(Button(w, "Import and restart"), Qt::LeftButton);
            // A finished copy closes the window, while a stopped one leaves it open with this
            // label. Waiting for either lets one loop serve both endings.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !w.isVisible() || Label(w, "TotalLabel").startsWith("Stopped."); }, 20'000));
            if (w.isVisible())
                stoppedLabel = Label(w, "TotalLabel");
        });
        // Answers left over would mean fewer questions than expected; the "all" answers must
        // settle the rest after a single question.
        EXPECT_TRUE(answers.captions.isEmpty());
        if (*c.first) {
            EXPECT_TRUE(restart);
            EXPECT_TRUE(told.value(0).startsWith(QLatin1String(c.first))) << told.value(0).toStdString();
        } else {
            EXPECT_FALSE(restart);
            EXPECT_EQ(stoppedLabel, "Stopped. What was copied stays; nothing else changed.");
            EXPECT_TRUE(told.isEmpty());
            EXPECT_TRUE(answers.heads.value(0).endsWith(".fs-uae is already here."))
                << answers.heads.value(0).toStdString();
        }
        // The order in which the two files are asked about is left open, so the replaced ones are
        // counted, not named.
        const int replaced = (here.Read("Game-Settings/Alpha.fs-uae") == "older alpha" ? 1 : 0)
            + (here.Read("Game-Settings/Beta.fs-uae") == "older beta" ? 1 : 0);
        EXPECT_EQ(replaced, c.gameSettingsReplaced);
        EXPECT_EQ(here.Read("FS-UAE/Floppies/Disk2.adf"), c.disk2);
    }
}

TEST_F(ImportWindowTest, AFailedWriteLeavesTheFileHereAndAWorkerFailureStillEndsTheCopy)
{
    // Newer than the file here, so the default mode tries to replace it, and at 64 KB it is too
    // large for the 16 KB limit set below. Disk1 with its 3000 bytes still fits.
    older.Write("fs-uae/floppies/Disk2.adf", QByteArray(64 * 1024, 'o'), kNew + 500);
    picks = {older.Path()};
    // Row 0 is the game settings. The failure thrown there must be counted against that item and
    // must not keep the floppies from being copied.
    Import::Worker::beforeRowForTest = [](int row) {
        if (row == 0)
            throw std::runtime_error("injected");
    };
    bool restart = false;
    {
        restart = Drive([&](ImportDialog& w) {
            ASSERT_TRUE(Scanned(w));
            for (const char* title : {"Backgrounds", "Hard drives", "FS-UAE settings", "Custom settings"})
                Untick(w, title);
            // Has to last until the copy has ended, so the wait for the window to close stands in
            // the same scope.
            const FileSizeLimitScope limit(16 * 1024);
            QTest::mouseClick(Button(w, "Import and restart"), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 20'000));
        });
    }
    EXPECT_TRUE(restart);
    // The two are the game settings, through the failure thrown, and the floppies, through the
    // write that hit the limit. The restart is still asked for.
    EXPECT_TRUE(told.value(0).contains("2 item(s) could not be copied completely"))
        << told.value(0).toStdString();
    // The content here survives the failed write whole, which it could not if the new bytes went
    // straight over it.
    EXPECT_EQ(here.Read("FS-UAE/Floppies/Disk2.adf"), "mine disk 2");
    EXPECT_EQ(here.Read("Game-Settings/Alpha.fs-uae"), "mine alpha");
    EXPECT_EQ(here.Read("FS-UAE/Floppies/Disk1.adf").size(), 3000);
    // Exactly these two names: the broken copy has left no partial file behind.
    EXPECT_EQ(Files(here.File("FS-UAE/Floppies")), QStringList({"Disk1.adf", "Disk2.adf"}));
}

TEST_F(ImportWindowTest, TheWindowSaysWhatTheCopyDid)
{
    // An existing but empty folder is still listed as an item, which gives a row with nothing to
    // copy.
    older.Folder("fs-uae/Kickstarts");
    picks = {older.Path()};
    QString before;
    QStringList rows;
    QString label;
    const bool restart = Drive([&](ImportDialog& w) {
        // Read before the scan is waited for and before a row is chosen, so this is the
        // description that the window opens with.
        before = Label(w, "DescLabel");
        ASSERT_TRUE(Scanned(w));
        // The message comes after the copy has ended but before the window closes, the one moment
        // when the rows and the label can be read in their final state.
        w.Tell = [&](const QString& message) {
            told.append(message);
            rows = Rows(w);
            label = Label(w, "TotalLabel");
        };
        QTest::mouseClick(Button(w, "Import and restart"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 20'000));
    });
    EXPECT_TRUE(restart);
    // The first description leaves the files here to the mode chosen, whose default keeps newer ones.
    EXPECT_TRUE(before.contains("\"Files already here\"")) << before.toStdString();
    EXPECT_FALSE(before.contains("replaced")) << before.toStdString();
    // An empty item copied nothing; the progress line gives way to the result.
    EXPECT_TRUE(rows.contains(" |Kickstarts|0 bytes|nothing copied")) << rows.join('\n').toStdString();
    // The blank first column shows that the tick is gone, and the last column now gives the result
    // in place of the size here.
    EXPECT_TRUE(rows.contains(" |Backgrounds|3 bytes|imported")) << rows.join('\n').toStdString();
    ASSERT_EQ(told.size(), 1);
    // The label repeats just the first line of the message.
    EXPECT_EQ(label, "Finished: " + told[0].section('\n', 0, 0));
}

TEST_F(ImportWindowTest, TheFolderChoiceRefusesThisInstallationAndFoldersWithoutItems)
{
    OlderFolder empty;
    here.Write("FS-UAE/Floppies/x.adf", "x");
    // The first, empty choice answers the chooser that opens with the window; the four presses
    // below take the rest. The roundabout path must be seen as this installation's own folder. The
    // last choice is cancelled and adds no message, so three messages come from five choices.
    picks = {QString(), here.File("fs-uae/../FS-UAE"), here.File("FS-UAE/Floppies"), empty.Path(), QString()};
    Drive([&](ImportDialog& w) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Label(w, "TotalLabel").isEmpty(); }, 5'000));
        EXPECT_EQ(Label(w, "TotalLabel"), "Choose the older Pelloquin's folder (Choose folder...).");
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(Button(w, "Choose folder..."), Qt::LeftButton);
        // No refused folder may leave rows or a source name behind.
        EXPECT_EQ(List(w)->topLevelItemCount(), 0);
        EXPECT_EQ(Label(w, "SourceLabel"), "From: (choose the older Pelloquin's folder)");
    });
    EXPECT_EQ(told,
        QStringList({"That is this Pelloquin's own folder: choose the older Pelloquin's folder.",
            "That folder is inside this Pelloquin: choose the older Pelloquin's folder.",
            "That doesn't look like an Pelloquin folder (there is no FS-UAE folder in it). Choose the "
            "folder Pelloquin was in."}));
}

TEST_F(ImportWindowTest, EditAsksForTheRestartOnlyAfterAFinishedCopy)
{
    // Static, so that the function set below can count without capturing anything. It is set to
    // zero here because its value would last into a repeated run.
    static int restarts = 0;
    restarts = 0;
    ImportWindow::restartAfterImport = [](MainController*) { ++restarts; };
    // Merely a pointer that is not null, to be handed through to the restart function, which
    // ignores it. There is no controller behind it, so nothing on this path may use it.
    auto* controller = reinterpret_cast<MainController*>(&restarts);
    for (const char* press : {"Cancel", "Import and restart"}) {
        picks = {older.Path()};
        // Edit returns only after its window has closed, so the steps are queued beforehand and
        // find the window as the active modal one.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return qobject_cast<ImportDialog*>(QApplication::activeModalWidget()); }, 5'000));
            auto* w = qobject_cast<ImportDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            w->Tell = [](const QString&) {};
            ASSERT_TRUE(Scanned(*w));
            QTest::mouseClick(Button(*w, press), Qt::LeftButton);
        });
        ImportWindow::Edit(nullptr, controller);
    }
    // Two rounds, one restart: cancelling must not ask for it.
    EXPECT_EQ(restarts, 1);
    // The function is shared by the whole process and must not stay set for later tests.
    ImportWindow::restartAfterImport = nullptr;
}

// The window's texts fit their controls in the font in use and show whole, after a scan, for each row
// and mode described. CTest runs these cases once more at twice the scale.
class TextFitImport : public ImportWindowTest { };

TEST_F(TextFitImport, ScannedWithEveryRowAndMode)
{
    picks = {older.Path()};
    Drive([&](ImportDialog& w) {
        ASSERT_TRUE(Scanned(w));
        // The folder chosen is named whole in the tooltip of its line.
        const QList<const QWidget*> free{w.findChild<QLabel*>(QStringLiteral("SourceLabel"))};
        // Texts are checked once as the scan leaves them, then again for each row with each mode.
        // A text is noted the first time it is cut, so a failure lists it once and not for each
        // combination.
        QStringList cut = TextFit::NotWhole(&w, free);
        auto* modes = w.findChild<QComboBox*>("ModeMenu");
        for (int row = 0; row < List(w)->topLevelItemCount(); ++row) {
            List(w)->setCurrentItem(List(w)->topLevelItem(row));
            for (int mode = 0; mode < modes->count(); ++mode) {
                modes->setCurrentIndex(mode);
                for (const QString& line : TextFit::NotWhole(&w, free))
                    if (!cut.contains(line))
                        cut.append(line);
            }
        }
        // Compared with an empty list instead of being tested for emptiness, so that a failure has
        // the cut texts at hand to print.
        EXPECT_EQ(cut, QStringList());
    });
}

} // namespace
