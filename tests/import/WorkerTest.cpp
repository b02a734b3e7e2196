/*
 * Runs the import's worker thread on real folders and checks what it posts, what it copies and
 * what it writes in its report. A test fills an older folder and a program folder, describes the
 * job in a Plan, and RunJob starts the worker and gathers its messages on the main thread until it
 * ends. The Shared object links the two threads: it holds the counts, the open question, its
 * answer and the stop. The last test also calls the single operations directly, to check the step
 * name each leaves behind.
 */
#include "OlderFolder.h"

#include "app/App.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "import/Copier.h"
#include "import/OldSettings.h"
#include "import/Report.h"
#include "import/Worker.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace {

using namespace Import;

class ImportWorker : public testing::Test {
protected:
    // The hook is static and outlives the test, so one left set would run in the next test, with
    // references to locals that are gone.
    void TearDown() override { Worker::beforeRowForTest = {}; }

    // A copy of the custom setting lines alone, every line taken.
    Plan CustomCopy() const
    {
        Plan plan;
        plan.kind = "copy";
        plan.mode = Mode::All;
        // A row is a position in rowItem, which holds indexes into ItemTable. The copy queue holds
        // rows, not item indexes, so 0 here means the custom item wherever it stands in the table.
        plan.rowItem = {Row("custom")};
        plan.copyQueue = {0};
        return plan;
    }

    // Finds the item by its key, so the tests do not depend on the order of the table. An unknown
    // key gives -1, which is no valid index.
    int Row(const char* key) const
    {
        for (int i = 0; i < ItemTable().size(); ++i) {
            if (ItemTable()[i].key == QLatin1String(key))
                return i;
        }
        return -1;
    }

    // Runs the job to its end; the messages as "key=value" texts in posting order. The handler may
    // answer a question.
    QStringList RunJob(Plan plan, std::function<void(const QVariantMap&)> handler = {})
    {
        plan.source = older.Path();
        // A test that sets its own target folders fills in home, and its choice is then kept.
        if (plan.here.home.isEmpty())
            plan.here = {here.Path(), here.File("FS-UAE"), here.File("Game-Settings")};
        Worker worker(plan, shared);
        QStringList seen;
        // With qApp as the context, a message posted on the worker's thread is queued and handled
        // on the main thread, during processEvents. So the list needs no lock, and a handler can
        // answer a question while the worker waits for it.
        QObject::connect(&worker, &Worker::posted, qApp, [&](const QVariantMap& message) {
            QStringList parts;
            // A QVariantMap is ordered by key, so the parts come alphabetically, as in "here=7
            // row=1 there=3", whatever order the worker set them in.
            for (auto it = message.cbegin(); it != message.cend(); ++it)
                parts.append(it.key() + QLatin1Char('=') + it.value().toString());
            seen.append(parts.join(QLatin1Char(' ')));
            if (handler)
                handler(message);
        });
        worker.start();
        // Waiting without a limit would hang in the ask mode: the question would stay in the queue
        // and the worker would wait for an answer that cannot come. Short waits of 10 ms let the
        // events through.
        while (!worker.wait(10))
            QCoreApplication::processEvents();
        // Messages posted just before the thread ended may still be queued; without this pass the
        // last one could be lost.
        QCoreApplication::processEvents();
        return seen;
    }

    ProgramFolder here;
    OlderFolder older;
    // One object for all jobs of a test; the counts can still be read after RunJob has destroyed
    // its worker.
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

TEST_F(ImportWorker, TheScanMeasuresEachRowThereAndHere)
{
    older.Write("Game-Settings/a.fs-uae", "12345");
    older.Write("FS-UAE/Floppies/x.adf", "123");
    here.Write("FS-UAE/Floppies/y.adf", "1234567");
    Plan plan;
    plan.kind = "scan";
    plan.rowItem = {Row("settings"), Row("floppies"), Row("custom"), Row("cdroms")};
    // A side that does not exist measures -1. The custom item, row 2, is lines and not a folder,
    // and it posts no sizes.
    EXPECT_EQ(RunJob(plan),
        QStringList(
            {"here=-1 row=0 there=5", "here=7 row=1 there=3", "here=-1 row=3 there=-1", "scanned=true"}));
}

TEST_F(ImportWorker, ACopyReportsEachRowAndEndsAlsoAfterAFailure)
{
    older.Write("Game-Settings/a.fs-uae", "new", 1'600'000'000);
    older.Write("Backgrounds/b.png", "png");
    older.Write("FS-UAE/Floppies/x.adf", "adf");
    // A file with the folder's name keeps the folder from being made, so the row fails at its
    // target before anything is copied.
    here.Write("Backgrounds", "a file where the folder belongs");
    Plan plan;
    plan.kind = "copy";
    plan.rowItem = {Row("settings"), Row("backgrounds"), Row("floppies")};
    plan.copyQueue = {0, 1, 2};
    // The step counts places in the queue from 1, while the row is the position in rowItem. In the
    // second run the queue is {0, 2}, so row 2 becomes step 2.
    EXPECT_EQ(RunJob(plan),
        QStringList({"row=0 state=copying... step=1", "row=0 state=imported", "row=1 state=copying... step=2",
            "row=1 state=some failed", "row=2 state=copying... step=3", "row=2 state=imported",
            "copied=true failed=1 refused=1 stopped=false"}));
    EXPECT_EQ(here.Read("Game-Settings/a.fs-uae"), "new");
    EXPECT_EQ(
        QFileInfo(here.File("Game-Settings/a.fs-uae")).lastModified().toSecsSinceEpoch(), 1'600'000'000);
    EXPECT_EQ(here.Read("FS-UAE/Floppies/x.adf"), "adf");
    EXPECT_EQ(shared->copied, 2);
    const QString report = QString::fromUtf8(here.Read("UserData/import-report.txt"));
    EXPECT_TRUE(report.contains("Backgrounds/*: its place here cannot be made")) << report.toStdString();

    // A failure the worker did not expect ends that row, and the copy still ends; the floppy is here
    // already, so that row copies nothing.
    Worker::beforeRowForTest = [](int row) {
        // Thrown from inside the worker's row loop. It counts as a failed row but not as a
        // refusal, hence failed=1 with refused=0.
        if (row == 0)
            throw std::runtime_error("injected");
    };
    plan.copyQueue = {0, 2};
    EXPECT_EQ(RunJob(plan),
        QStringList(
            {"row=0 state=copying... step=1", "row=0 state=some failed", "row=2 state=copying... step=2",
                "row=2 state=nothing copied", "copied=true failed=1 refused=0 stopped=false"}));
}

TEST_F(ImportWorker, TheAskModeWaitsForTheAnswerAndAStopEndsTheCopy)
{
    older.Write("Game-Settings/a", "older a", 1'600'000'000);
    older.Write("Game-Settings/b", "older b", 1'600'000'000);
    older.Write("Game-Settings/c", "older c", 1'600'000'000);
    here.Write("Game-Settings/a", "here a");
    here.Write("Game-Settings/b", "here b");
    here.Write("Game-Settings/c", "here c");
    Plan plan;
    plan.kind = "copy";
    plan.rowItem = {Row("settings"), Row("floppies")};
    plan.copyQueue = {0, 1};
    plan.mode = Mode::Ask;
    QStringList titles;
    const QStringList seen = RunJob(plan, [&](const QVariantMap& message) {
        if (!message.contains("ask"))
            return;
        // The message only says that there is a question; its words are fetched from the shared
        // object.
        QString title, text;
        shared->Question(title, text);
        titles.append(title);
        if (titles.size() == 1) {
            // The first conflict is overwritten. The second is met with a stop instead of an
            // answer, which must also release the waiting worker, or RunJob would never return.
            shared->Answer("overwrite", {});
        } else {
            shared->Stop();
        }
    });
    EXPECT_EQ(titles.size(), 2);
    EXPECT_TRUE(titles.value(0).startsWith("The file ")) << titles.value(0).toStdString();
    EXPECT_EQ(seen.last(), "copied=true failed=0 refused=0 stopped=true");
    EXPECT_FALSE(seen.contains("row=1 state=copying... step=2"));
    // Counts the replaced files instead of naming one, as the order in which the folder is read is
    // not fixed: one of the three was overwritten, one was stopped at and one never reached.
    int replaced = 0;
    for (const char* name : {"Game-Settings/a", "Game-Settings/b", "Game-Settings/c"})
        replaced += here.Read(name).startsWith("older") ? 1 : 0;
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(shared->copied, 1);
    EXPECT_EQ(shared->kept, 0); // the file kept by the stop is not counted
}

TEST_F(ImportWorker, CustomLinesThatCannotBeWrittenCountNothing)
{
    older.Write("Pelloquin.ini", "CustomSetting: zoom=2\r\nCustomSetting: volume=1\r\n");
    here.Write("UserData/custom-settings.txt", "zoom=1\r\n");
    // Makes the writing of this one file fail, while the report and other files can still be
    // written.
    LocalDB::SetWriteFaultForTest([](const QString& file) { return file.endsWith("custom-settings.txt"); });
    const Plan plan = CustomCopy();
    // The first message is "copying...", the second the outcome. value() gives an empty text when
    // there are fewer messages, so the test fails instead of crashing.
    EXPECT_EQ(RunJob(plan).value(1), "row=0 state=some failed");
    EXPECT_EQ(here.Read("UserData/custom-settings.txt"), "zoom=1\r\n");
    EXPECT_EQ(shared->copied, 0);
    EXPECT_EQ(shared->kept, 0);

    // The fault is global, so it is taken away for the second run and for the tests that follow.
    LocalDB::SetWriteFaultForTest({});
    EXPECT_EQ(RunJob(plan).value(1), "row=0 state=imported");
    // A setting that is here already is replaced in its place, zoom=1 by zoom=2. A new one,
    // volume, goes to the end below a heading that names its source. Both count as copied, which
    // makes 2.
    EXPECT_EQ(here.Read("UserData/custom-settings.txt"),
        "zoom=2\r\n\r\n; from the older Pelloquin (" + QDir::toNativeSeparators(older.Path()).toUtf8()
            + ")\r\nvolume=1\r\n");
    EXPECT_EQ(shared->copied, 2);
}

// This installation's custom settings that could not be read (larger than they may be) are never
// merged away as if there were none: the row fails, says why, and the file stays byte for byte.
TEST_F(ImportWorker, CustomLinesThatCannotBeReadHereAreNotWrittenOver)
{
    older.Write("Pelloquin.ini", "CustomSetting: zoom=2\r\n");
    // The first line is 8 bytes with its line end, so the file is 8 bytes over the most that is
    // read.
    const QByteArray persons = "zoom=1\r\n" + QByteArray(LocalDB::kSmallFileMost, '#');
    here.Write("UserData/custom-settings.txt", persons);
    const Plan plan = CustomCopy();
    EXPECT_EQ(RunJob(plan).value(1), "row=0 state=some failed");
    EXPECT_EQ(here.Read("UserData/custom-settings.txt"), persons);
    EXPECT_EQ(shared->copied, 0);
}

TEST_F(ImportWorker, TargetsFollowTheFsuaeFolderSettingAndNeverLieInsideTheirSource)
{
    OlderFolder elsewhere;
    Prefs::Write("fsuae_folder", elsewhere.Path());
    // Compared through RealPath because the temporary folder's own path may run through a link.
    EXPECT_EQ(Here::Now().fsuae, RealPath(elsewhere.Path()));
    // An empty setting brings back the default, the FS-UAE folder beside the program.
    Prefs::Write("fsuae_folder", QString());
    EXPECT_EQ(Here::Now().fsuae, here.File("FS-UAE"));
    EXPECT_EQ(Here::Now().gameSettings, here.File("Game-Settings"));

    // This installation's FS-UAE folder is the older one's: its items would copy into themselves.
    older.Write("FS-UAE/Floppies/a.adf", "a");
    older.Write("Backgrounds/b.png", "b");
    Plan plan;
    plan.kind = "copy";
    // Only the FS-UAE target points into the older folder. Backgrounds still goes to the program
    // folder, so one row succeeds and one fails.
    plan.here = {here.Path(), older.File("FS-UAE"), here.File("Game-Settings")};
    plan.rowItem = {Row("backgrounds"), Row("floppies")};
    plan.copyQueue = {0, 1};
    EXPECT_EQ(RunJob(plan).last(), "copied=true failed=1 refused=1 stopped=false");
    EXPECT_EQ(here.Read("Backgrounds/b.png"), "b");
    // Hidden files are listed too, so that a temporary copy left in the source would show.
    EXPECT_EQ(
        QDir(older.File("FS-UAE/Floppies")).entryList(QDir::Files | QDir::Hidden), QStringList({"a.adf"}));
    EXPECT_TRUE(
        QString::fromUtf8(here.Read("UserData/import-report.txt"))
            .contains("FS-UAE/Floppies/*: this installation's folder lies inside it (a copy into itself)"));
}

TEST_F(ImportWorker, AnItemCopiesAtMostItsEntryLimit)
{
    for (const char* name : {"a", "b", "c", "d"})
        older.Write(QStringLiteral("Game-Settings/") + name, name);
    Plan plan;
    plan.kind = "copy";
    // Two of the four files are copied and stay, then the limit refuses the rest with one entry in
    // the report. Such a refusal makes the row fail, unlike that of a single bad name. Which two
    // files are copied is left open.
    plan.maxEntries = 2;
    plan.rowItem = {Row("settings")};
    plan.copyQueue = {0};
    EXPECT_EQ(RunJob(plan).last(), "copied=true failed=1 refused=1 stopped=false");
    EXPECT_EQ(QDir(here.File("Game-Settings")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_EQ(shared->copied, 2);
    EXPECT_TRUE(QString::fromUtf8(here.Read("UserData/import-report.txt")).contains("more than 2 entries"));
}

// An entry of the older folder whose name is these raw bytes: a file with that content, or a folder.
void RawEntry(const QString& folder, const QByteArray& name, const QByteArray* content)
{
    QDir().mkpath(folder);
    // The name is joined as bytes and given to the system directly, since a QString cannot carry
    // invalid UTF-8 through unchanged. A null content asks for a folder.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    if (!content) {
        // A failed ASSERT leaves only this function, so the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
        return;
    }
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // EXPECT and not ASSERT, so that the file is closed after a failed write too.
    EXPECT_EQ(::write(fd, content->constData(), size_t(content->size())), content->size());
    ::close(fd);
}

TEST_F(ImportWorker, NamesThatCannotBeMadeHereAreRefusedWithTheirReason)
{
    const QString floppies = older.File("FS-UAE/Floppies");
    // The folder's own removal reads names as text: these go by their bytes.
    const auto cleanUp = qScopeGuard([&] {
        // The guard runs when the test body ends, also after a failed ASSERT, and so before the
        // fixture removes the older folder.
        const QByteArray raw = QFile::encodeName(floppies) + '/';
        ::unlink(raw + "bad\xff.adf");
        ::rmdir(raw + "dir\xfe");
    });
    // Four bytes, so the scan's 16 stands for four files.
    const QByteArray disk = "disk";
    older.Write("FS-UAE/Floppies/good.adf", disk);
    ASSERT_NO_FATAL_FAILURE(RawEntry(floppies, "bad\xff.adf", &disk));
    ASSERT_NO_FATAL_FAILURE(RawEntry(floppies, "dir\xfe", nullptr));
    // These two bytes are the UTF-8 form of U+00FE. The folder above has the single byte FE, so
    // the pair shows that validity is judged, not just the presence of bytes above 7F.
    ASSERT_NO_FATAL_FAILURE(RawEntry(floppies + "/dir\xc3\xbe", "inside.adf", &disk)); // a valid name
    ASSERT_NO_FATAL_FAILURE(RawEntry(floppies, "back\\slash.adf", &disk));
    ASSERT_NO_FATAL_FAILURE(RawEntry(floppies, "ctl\x01.adf", &disk));

    Plan plan;
    plan.kind = "scan";
    plan.rowItem = {Row("floppies")};
    // The sizes count what can be copied: the good file, the valid folder's file, the backslash's and
    // the control character's (those two are refused only when a name here is made).
    EXPECT_EQ(RunJob(plan).value(0), "here=-1 row=0 there=16");

    plan.kind = "copy";
    plan.copyQueue = {0};
    // Refused names do not fail the row: the two valid files are copied, so it is imported, with
    // failed=0 beside refused=4.
    EXPECT_EQ(RunJob(plan),
        QStringList({"row=0 state=copying... step=1", "row=0 state=imported",
            "copied=true failed=0 refused=4 stopped=false"}));
    EXPECT_EQ(here.Read("FS-UAE/Floppies/good.adf"), disk);
    EXPECT_EQ(here.Read(QStringLiteral("FS-UAE/Floppies/dir\u00fe/inside.adf")), disk);
    EXPECT_EQ(shared->copied, 2);
    const QString report = QString::fromUtf8(here.Read("UserData/import-report.txt"));
    // The report shows this character for a byte that cannot be decoded and for a control
    // character; a backslash is shown as it is.
    const QString odd = QString(QChar(QChar::ReplacementCharacter));
    for (const QString& line : {"FS-UAE/Floppies/bad" + odd + ".adf: the name is not valid UTF-8",
             "FS-UAE/Floppies/dir" + odd + ": the name is not valid UTF-8",
             QStringLiteral("FS-UAE/Floppies/back\\slash.adf: the name holds a backslash"),
             "FS-UAE/Floppies/ctl" + odd + ".adf: the name holds a control character"})
        EXPECT_TRUE(report.contains(line)) << line.toStdString() << "\n" << report.toStdString();
}

TEST_F(ImportWorker, AnItemThatCopiedNothingIsNotCalledImported)
{
    older.Folder("FS-UAE/Kickstarts");
    older.Write("FS-UAE/Floppies/a.adf", "a");
    // The same content is on both sides, so there is nothing to copy and no conflict. Like the
    // empty Kickstarts folder, that is not a failure.
    older.Write("Game-Settings/same", "same");
    here.Write("Game-Settings/same", "same");
    Plan plan;
    plan.kind = "copy";
    plan.rowItem = {Row("kickstarts"), Row("floppies"), Row("settings")};
    plan.copyQueue = {0, 1, 2};
    const QStringList seen = RunJob(plan);
    for (const char* state :
        {"row=0 state=nothing copied", "row=1 state=imported", "row=2 state=nothing copied"})
        EXPECT_TRUE(seen.contains(state)) << state << "\n" << seen.join('\n').toStdString();
    EXPECT_EQ(seen.last(), "copied=true failed=0 refused=0 stopped=false");
}

// Each operation of the import, on whichever thread it runs, names itself as the application's last
// step, so that a crash during an import names the import's step.
TEST_F(ImportWorker, EachOperationNamesItselfAsTheLastStep)
{
    older.Write("Pelloquin.ini", "CustomSetting: zoom=2\r\n");
    older.Write("FS-UAE/Floppies/a.adf", "a");
    const Tree tree(older.Path(), true);
    Report report;
    report.Begin("Floppies", older.Path());
    Budget budget;
    Copier copier(tree, Mode::All, *shared, report, budget, {});
    const Item floppies = tree.Walk("FS-UAE/Floppies/*");
    // Walk names its own step, but as an argument it runs before CopyFile or CopyChildren, whose
    // name is then the last. Kickstarts does not exist in this tree, so CopyChildren meets no file
    // whose copy would name a later step.
    const struct {
        const char* step;
        std::function<void()> run;
    } cases[] = {
        {"ImportWindow.Walk", [&] { tree.Walk("FS-UAE/Floppies/*"); }},
        {"ImportWindow.MakePath", [&] { MakePath(here.File("FS-UAE"), "Floppies/*"); }},
        {"ImportWindow.FolderSize", [&] { FolderSize(tree, floppies, 0, budget); }},
        {"ImportWindow.SizeText", [] { SizeText(10); }},
        {"ImportWindow.DateText", [] { DateText(10); }},
        {"ImportWindow.ReadText", [&] { ReadText(tree, older.File("Pelloquin.ini")); }},
        {"ImportWindow.OldIniFile", [&] { OldIniFile(tree); }},
        {"ImportWindow.NormLine", [] { NormLine("zoom=2"); }},
        {"ImportWindow.LineKey", [] { LineKey("zoom=2"); }},
        {"ImportWindow.CopyFile",
            [&] { copier.CopyFile(tree.Walk("FS-UAE/Floppies/a.adf"), here.File("a")); }},
        {"ImportWindow.CopyChildren",
            [&] { copier.CopyChildren(tree.Walk("FS-UAE/Kickstarts/*"), here.File("k"), 0); }},
    };
    for (const auto& c : cases) {
        // A name that no operation uses, so a match proves that the operation set its own.
        LAST_STEP("Test.Before");
        c.run();
        EXPECT_EQ(App::LastStep(), QString::fromLatin1(c.step));
    }

    // On the worker: its run, and a conflict question while it waits for the answer.
    here.Write("FS-UAE/Floppies/a.adf", "here a");
    QStringList seenSteps;
    // Appended on the worker's thread before the row begins; the handler appends on the main
    // thread while the worker waits for its answer, so the two do not overlap.
    Worker::beforeRowForTest = [&](int) { seenSteps.append(App::LastStep()); };
    Plan plan;
    plan.kind = "copy";
    plan.mode = Mode::Ask;
    plan.rowItem = {Row("floppies")};
    plan.copyQueue = {0};
    RunJob(plan, [&](const QVariantMap& message) {
        if (!message.contains("ask"))
            return;
        // The last step belongs to the whole application, so the main thread reads the name that
        // the waiting worker set.
        seenSteps.append(App::LastStep());
        shared->Answer("skip", {});
    });
    EXPECT_EQ(seenSteps, QStringList({"ImportWindow.OnWorkRun", "ImportWindow.AskWhat"}));
}

} // namespace
