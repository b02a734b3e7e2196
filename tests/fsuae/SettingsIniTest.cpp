/*
 * Checks how the program's settings travel to and from FS-UAE's Data/Settings.ini, using a real
 * file on disk and comparing its exact bytes. A test puts a starting file, calls the export, the
 * import or the plain reader and writer, then looks at the file or at the stored settings. Export
 * goes from an option through the key map into the file's settings section, and import takes the
 * same way back. The stored settings and LocalDB's fault hooks live outside the fixture, so loops
 * clear the former between cases and a test that sets a hook takes it out again.
 */
#include "fsuae/SettingsIni.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/OptionSync.h"
#include "support/FsuaeFolder.h"
#include "support/SpecialFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "FakeRecords.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, but the cases looped over inside one test share
// its file. A case therefore puts the whole content anew before it acts.
class SettingsIni : public testing::Test {
protected:
    QString File() const { return folder.Fsuae("Data/Settings.ini"); }
    void Put(const QByteArray& content) const { folder.WriteFsuae("Data/Settings.ini", content); }
    QByteArray Content() const { return Bytes(File()); }
    // Gives the file the modification time of a file written then.
    void Stamp(const QDateTime& time) const
    {
        // ReadWrite opens the file without emptying it, so only the time changes. A failed ASSERT
        // here leaves this helper alone; the calling test runs on.
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    FsuaeFolder folder;
};

// Each case compares the whole file, so a change to any line other than the exported key's fails
// as well.
TEST_F(SettingsIni, ExportMergesIntoTheSettingsSection)
{
    // The key is the program's own name for the option. The line written may carry another one, as
    // audio_buffer becomes audio_buffer_target_size.
    struct Case {
        const char* what;
        QByteArray before;
        const char* key;
        const char* value;
        QByteArray after;
    };
    // A new key goes after the last line of the section that is not blank: with "zoom = 1", a
    // blank line and "[SETTINGS]", fullscreen lands between zoom and the blank. Without any
    // header, one is put on top and the old lines then belong to it, so their "fullscreen = 0" is
    // replaced and not doubled. The lone byte E9 is no valid UTF-8; decoding and encoding the file
    // as text would change it.
    const Case cases[] = {
        {"an empty file gets LF", "", "fullscreen", "1", "[settings]\nfullscreen = 1\n"},
        {"CR LF anywhere gives CR LF throughout", "[settings]\r\nzoom = 2\nscale = 1\n", "fullscreen", "1",
            "[settings]\r\nzoom = 2\r\nscale = 1\r\nfullscreen = 1\r\n"},
        {"CR alone gives LF", "[settings]\rzoom = 2\r", "fullscreen", "1",
            "[settings]\nzoom = 2\nfullscreen = 1\n"},
        {"a missing final line ending is added", "[settings]\nzoom = 2", "zoom", "3",
            "[settings]\nzoom = 3\n"},
        {"closing blank lines stay", "[settings]\nzoom = 2\n\n\n", "fullscreen", "1",
            "[settings]\nzoom = 2\nfullscreen = 1\n\n\n"},
        {"another section first", "[other]\na = 1\n", "fullscreen", "1",
            "[settings]\nfullscreen = 1\n\n[other]\na = 1\n"},
        {"no section at all", "zoom = 2\nfullscreen = 0\n", "fullscreen", "1",
            "[settings]\n\nzoom = 2\nfullscreen = 1\n"},
        {"of two lines of a key the last stays", "[settings]\nFullscreen=0\nzoom = 2\n   fullscreen  =  0\n",
            "fullscreen", "1", "[settings]\nzoom = 2\nfullscreen = 1\n"},
        {"the key keeps its spelling", "[Settings]\nFULLSCREEN=0\n", "fullscreen", "1",
            "[Settings]\nFULLSCREEN = 1\n"},
        {"an empty value removes every line of the key", "[settings]\nshader = crt\nzoom = 2\nshader=x\n",
            "shader", "", "[settings]\nzoom = 2\n"},
        {"an empty value adds nothing", "[settings]\nzoom = 2\n", "shader", "", "[settings]\nzoom = 2\n"},
        {"comments and other sections are not settings",
            "[settings]\n# fullscreen = 0\n; fullscreen = 0\n=fullscreen\n[other]\nfullscreen = 0\n",
            "fullscreen", "1",
            "[settings]\n# fullscreen = 0\n; fullscreen = 0\n=fullscreen\nfullscreen = "
            "1\n[other]\nfullscreen = 0\n"},
        {"only the first settings section is edited", "[settings]\nzoom = 1\n\n[SETTINGS]\nfullscreen = 0\n",
            "fullscreen", "1", "[settings]\nzoom = 1\nfullscreen = 1\n\n[SETTINGS]\nfullscreen = 0\n"},
        {"a header with text behind it is another section", "[settings] old\nfullscreen = 0\n", "fullscreen",
            "1", "[settings]\nfullscreen = 1\n\n[settings] old\nfullscreen = 0\n"},
        {"values keep inner blanks and =", "[settings]\ntheme = a\n", "theme", "My Frame = 2",
            "[settings]\ntheme = My Frame = 2\n"},
        {"renamed keys", "[settings]\n", "audio_buffer", "40", "[settings]\naudio_buffer_target_size = 40\n"},
        {"bytes of other lines stay", "[settings]\ntheme = caf\xe9\nzoom = 1\n", "zoom", "2",
            "[settings]\ntheme = caf\xe9\nzoom = 2\n"},
    };
    for (const Case& c : cases) {
        Put(c.before);
        FSUAE::ExportSetting(c.key, c.value);
        EXPECT_EQ(Content(), c.after) << c.what;
    }
}

TEST_F(SettingsIni, ExportCreatesTheFileAndItsFolder)
{
    // Only Data goes; the FS-UAE folder above it stays. Without that folder nothing would be
    // created, as NothingWithoutAnFsuaeFolder shows.
    QDir(folder.Fsuae("Data")).removeRecursively();
    FSUAE::ExportSetting("fullscreen", "1");
    // A file that did not exist gets CR LF, while one that exists but is empty gets LF.
    EXPECT_EQ(Content(), "[settings]\r\nfullscreen = 1\r\n");
}

TEST_F(SettingsIni, KeysOutsideTheMapLeaveTheFileUntouched)
{
    // Lone CRs make even a rewrite without a change visible, because writing turns them into LF.
    Put("[settings]\rzoom = 2\r");
    FSUAE::ExportSetting("controller", "Pad");
    // stretch is not an option of its own here: it reaches the file only as the inverse of
    // keep_aspect.
    FSUAE::ExportSetting("stretch", "1");
    EXPECT_EQ(Content(), "[settings]\rzoom = 2\r");
}

// One value or key must never become two lines, or a setting could bring in a section header or
// another setting.
TEST_F(SettingsIni, NoChangeAddsLines)
{
    const QByteArray before = "[settings]\nfullscreen = 0\nzoom = 2\n";
    // Besides CR and LF, the list holds the other characters that Unicode-aware line splitting
    // treats as breaks, such as U+0085 and U+2028.
    const QString breaks[] = {"\n", "\r", "\r\n", "\v", "\f", QString(QChar(0x1c)), QString(QChar(0x1d)),
        QString(QChar(0x1e)), QString(QChar(0x85)), QString(QChar(0x2028)), QString(QChar(0x2029))};
    for (const QString& br : breaks) {
        // The label takes the last character only, so CR LF shows as U+a, just as LF does.
        const std::string shown = "break U+" + QString::number(br.back().unicode(), 16).toStdString();
        Put(before);
        FSUAE::ExportSetting("fullscreen", "1" + br + "[other]");
        FSUAE::ExportSetting("theme", "frame" + br + "zoom = 9");
        EXPECT_EQ(Content(), before) << shown;

        // A refused key does not hold back the rest of the same call: volume is still added.
        FSUAE::WriteSettingsIni({{"scale" + br + "zoom", "9"}, {"volume", "40"}});
        EXPECT_EQ(Content(), before + "volume = 40\n") << shown;
    }
    Put(before);
    // Written out, these would read back as something else. "a=b" would give the key a, since a
    // line is split at its first "=", and " zoom" would be taken for zoom, since blanks around a
    // key are dropped.
    const QMap<QString, QString> refused{{"", "1"}, {"a=b", "1"}, {"# a", "1"}, {"; a", "1"},
        {"[other]", "1"}, {" zoom", "9"}, {"zoom\t", "9"}};
    for (auto change = refused.constBegin(); change != refused.constEnd(); ++change) {
        FSUAE::WriteSettingsIni({{change.key(), change.value()}});
        EXPECT_EQ(Content(), before) << change.key().toStdString();
    }
    EXPECT_EQ(FSUAE::ReadSettingsIni().value("zoom"), "2");
}

TEST_F(SettingsIni, UnreadableFileIsNeverOverwritten)
{
    const QByteArray precious = "[settings]\nzoom = 2\ntheme = mine\n";
    Put(precious);
    // If a failed read counted as an empty file, the export would write a file holding only
    // fullscreen, and zoom and theme would be lost.
    LocalDB::SetReadFaultForTest([](const QString& file) { return file.endsWith("Settings.ini"); });
    FSUAE::ExportSetting("fullscreen", "1");
    // The hook is not tied to the fixture, so without this it would go on failing reads in later
    // tests.
    LocalDB::SetReadFaultForTest({});
    EXPECT_EQ(Content(), precious);

    LocalDB::SetWriteFaultForTest([](const QString& file) { return file.endsWith("Settings.ini"); });
    FSUAE::ExportSetting("fullscreen", "1");
    LocalDB::SetWriteFaultForTest({});
    EXPECT_EQ(Content(), precious);
}

// A file far larger than FS-UAE's settings can be is not read: nothing comes from it and nothing is
// written into it.
TEST_F(SettingsIni, ATooLargeFileIsNeitherReadNorChanged)
{
    const QByteArray head = "[settings]\nfullscreen = 0\nzoom = 2\n";
    // One byte past the limit checks the boundary itself; the second size is far beyond it.
    for (const qint64 size : {LocalDB::kSmallFileMost + 1, 300LL * 1024 * 1024}) {
        SCOPED_TRACE(size);
        Put(head);
        {
            QFile huge(File());
            // Growing the file keeps its first bytes, so a reader that ignored the size would
            // still find zoom = 2 there.
            ASSERT_TRUE(huge.open(QIODevice::ReadWrite) && huge.resize(size));
        }
        // With the time a minute back, even a rewrite of the same bytes would show as a newer
        // time.
        const QDateTime modified = QDateTime::currentDateTimeUtc().addSecs(-60);
        Stamp(modified);
        Prefs::Clear();

        EXPECT_EQ(FSUAE::ReadSettingsIni(), (QMap<QString, QString>()));
        FSUAE::ImportSettings();
        EXPECT_EQ(Prefs::Read("zoom", "<none>"), "<none>");
        EXPECT_FALSE(FSUAE::ExportSetting("fullscreen", "1"));
        EXPECT_FALSE(FSUAE::WriteSettingsIni({{"zoom", "3"}}));

        const QFileInfo after(File());
        EXPECT_EQ(after.size(), size);
        EXPECT_EQ(after.lastModified(), modified);
        // Only the head is read back, which spares loading 300 MB.
        QFile kept(File());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.read(head.size()), head);
    }
}

// The import reads FS-UAE's file again only when it changed (another size or time), and an unchanged
// file still gives its values. A file changed moments ago is read at each import, as a second change
// within the same tick of the clock would keep its time.
TEST_F(SettingsIni, AnUnchangedFileIsNotReadAgain)
{
    const QString ini = File();
    int reads = 0;
    // The hook only counts: it returns false, so reads succeed as usual. It holds a reference to
    // the local counter and must be removed before the test ends.
    LocalDB::SetReadFaultForTest([ini, &reads](const QString& file) {
        reads += file == ini ? 1 : 0;
        return false;
    });
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime hourAgo = now.addSecs(-3600);
    Put("[settings]\nzoom = 2\n");
    Stamp(hourAgo);
    FSUAE::ImportSettings();
    EXPECT_EQ(reads, 1);
    // The setting is changed while the file is not, so the 2 expected below can come only from
    // values remembered from the first read.
    Prefs::Write("zoom", "5");
    FSUAE::ImportSettings();
    EXPECT_EQ(reads, 1) << "unchanged";
    EXPECT_EQ(Prefs::Read("zoom", ""), "2") << "FS-UAE's value wins all the same";

    struct Case {
        const char* what;
        QByteArray content;
        QDateTime time;
        const char* zoom;
    };
    // The cases build on each other. The first keeps the size and moves the time by a second; the
    // second keeps that time, and only the extra digit of 44 gives it away.
    const Case cases[] = {
        {"the same size, another time", "[settings]\nzoom = 3\n", hourAgo.addSecs(1), "3"},
        {"another size, the same time", "[settings]\nzoom = 44\n", hourAgo.addSecs(1), "44"},
        // A time not yet settled, whatever the test's own pace: a little ahead of the clock.
        {"changed moments ago", "[settings]\nzoom = 55\n", now.addSecs(60), "55"},
    };
    for (const Case& c : cases) {
        Put(c.content);
        Stamp(c.time);
        const int before = reads;
        FSUAE::ImportSettings();
        EXPECT_EQ(reads, before + 1) << c.what;
        EXPECT_EQ(Prefs::Read("zoom", ""), c.zoom) << c.what;
    }
    FSUAE::ImportSettings();
    // One first read, three for the cases and this one make 5.
    EXPECT_EQ(reads, 5) << "a file changed moments ago is read again";
    LocalDB::SetReadFaultForTest({});
}

TEST_F(SettingsIni, NothingWithoutAnFsuaeFolder)
{
    // With the whole folder gone, the export must not bring it back, and the import has nothing to
    // store.
    QDir(folder.Fsuae()).removeRecursively();
    FSUAE::ExportSetting("fullscreen", "1");
    FSUAE::ImportSettings();
    EXPECT_FALSE(QFileInfo::exists(folder.Fsuae()));
    EXPECT_EQ(FSUAE::SettingsFile(), QString());
    EXPECT_EQ(Prefs::Read("fullscreen", "<none>"), "<none>");
}

// What a cut-short write of the settings file left goes at start; the person's copies stay.
TEST_F(SettingsIni, StaleWritesOfTheFileAreRemoved)
{
    Put("[settings]\nzoom = 2\n");
    const QStringList stale
        = {"Settings.ini.pelloquin-part-abcdef", "Settings.ini.pelloquin-part-abcdef.GhIjKl"};
    // The near misses: a copy without the marker, a random suffix alone, and the marker behind
    // another file's name.
    const QStringList kept
        = {"Settings.ini", "Settings.ini.backup", "Settings.ini.AbCdEf", "Other.ini.pelloquin-part-abcdef"};
    // Settings.ini itself is skipped, as its content was put above and is compared at the end.
    for (const QString& name : stale + kept.mid(1))
        folder.WriteFsuae("Data/" + name, "x");

    FSUAE::RemoveStaleSettingsWrites();
    QStringList left = QDir(folder.Fsuae("Data")).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(Content(), "[settings]\nzoom = 2\n");
}

// Unlike the export, which edits only the first settings section, the reader merges them all.
TEST_F(SettingsIni, ReaderTakesEverySettingsSectionLaterLinesWinning)
{
    // zoom = 9 stands before any header and does not count. FullScreen is read in lower case, and
    // its 0 gives way to the 1 of the second section.
    Put("zoom = 9\n[settings]\nFullScreen = 0\n# zoom = 7\nshader = a=b\nnoequals\n[other]\nscale = 3\n"
        "[settings]\nfullscreen = 1\n");
    const QMap<QString, QString> expected{{"fullscreen", "1"}, {"shader", "a=b"}};
    EXPECT_EQ(FSUAE::ReadSettingsIni(), expected);
}

TEST_F(SettingsIni, LinesAndLineEnding)
{
    struct Case {
        QByteArray content;
        QByteArrayList lines;
        QByteArray ending;
    };
    // A line ending closes a line and does not open another: "a" gives one line, and a lone LF
    // gives one empty line. A single CR LF decides the ending for the whole file.
    const Case cases[] = {
        {"", {}, "\n"},
        {"a", {"a"}, "\n"},
        {"a\r\n\r\n", {"a", ""}, "\r\n"},
        {"a\rb\nc\r\n", {"a", "b", "c"}, "\r\n"},
        {"\n", {""}, "\n"},
    };
    for (const Case& c : cases) {
        Put(c.content);
        const FSUAE::IniText text = FSUAE::IniLines(File());
        EXPECT_EQ(text.lines, c.lines) << c.content.toStdString();
        EXPECT_EQ(text.ending, c.ending) << c.content.toStdString();
        EXPECT_TRUE(text.readable);
    }
    // A missing file reports CR LF, the ending it then gets when an export creates it.
    EXPECT_EQ(FSUAE::IniLines(folder.File("missing.ini")).ending, "\r\n");
    EXPECT_TRUE(FSUAE::IniLines(folder.File("missing.ini")).lines.isEmpty());
}

TEST_F(SettingsIni, KeepAspectGoesWithTheInverseStretch)
{
    FSUAE::ExportSetting("keep_aspect", "1");
    QMap<QString, QString> settings = FSUAE::ReadSettingsIni();
    EXPECT_EQ(settings.value("keep_aspect"), "1");
    EXPECT_EQ(settings.value("stretch"), "0");
    FSUAE::ExportSetting("keep_aspect", "0");
    settings = FSUAE::ReadSettingsIni();
    EXPECT_EQ(settings.value("keep_aspect"), "0");
    EXPECT_EQ(settings.value("stretch"), "1");
    // The second export replaced the stretch line and did not add another.
    EXPECT_EQ(Content().count("stretch"), 1);
}

TEST_F(SettingsIni, MapHoldsTheOptionsWithACounterpart)
{
    const auto map = FSUAE::IniMap();
    // An assertion that ends the test, since first() and last() below need a map that is not
    // empty. Adding an option to the map means changing this number too.
    ASSERT_EQ(map.size(), 22);
    EXPECT_EQ(map.first(), qMakePair(QString("fullscreen"), QString("fullscreen")));
    EXPECT_EQ(map.last(), qMakePair(QString("language"), QString("language")));
    EXPECT_TRUE(map.contains(qMakePair(QString("audio_buffer"), QString("audio_buffer_target_size"))));
    EXPECT_TRUE(map.contains(qMakePair(QString("autoswitch"), QString("joystick_port_0_autoswitch"))));
    EXPECT_TRUE(map.contains(qMakePair(QString("nametag"), QString("netplay_tag"))));
}

TEST_F(SettingsIni, EveryMappedOptionTravelsThereAndBack)
{
    // Each value names its own key, so two options swapped in the map would show.
    for (const auto& [key, fsuaeKey] : FSUAE::IniMap())
        FSUAE::ExportSetting(key, "v-" + key);
    const QMap<QString, QString> written = FSUAE::ReadSettingsIni();
    for (const auto& [key, fsuaeKey] : FSUAE::IniMap())
        EXPECT_EQ(written.value(fsuaeKey), "v-" + key) << key.toStdString();
    // keep_aspect holds "v-keep_aspect" here, which is not 1, so its inverse is written as 1.
    EXPECT_EQ(written.value("stretch"), "1");

    Prefs::Clear();
    FSUAE::ImportSettings();
    for (const auto& [key, fsuaeKey] : FSUAE::IniMap())
        EXPECT_EQ(Prefs::Read(key, "<none>"), "v-" + key) << key.toStdString();
}

TEST_F(SettingsIni, ImportTakesWhatDiffers)
{
    struct Case {
        const char* what;
        QByteArray file;
        QList<QPair<QString, QString>> before; // settings stored first
        QList<QPair<QString, QString>> after; // settings expected ("<none>": absent)
    };
    // stretch counts only when keep_aspect is absent, and is turned round: 1 gives 0, while 0 or
    // an empty value gives 1. With neither in the section, keep_aspect stays unset.
    const Case cases[] = {
        {"a setting never stored takes FS-UAE's value", "[settings]\nnetplay_tag = ZQ\n", {},
            {{"nametag", "ZQ"}, {"fullscreen", "<none>"}}},
        {"letter case alone is no difference", "[settings]\ntexture_filter = LINEAR\n",
            {{"texture_filter", "linear"}}, {{"texture_filter", "linear"}}},
        {"an empty value is copied", "[settings]\nshader =\n", {{"shader", "crt"}}, {{"shader", ""}}},
        {"stretch 1 without keep_aspect", "[settings]\nstretch = 1\n", {}, {{"keep_aspect", "0"}}},
        {"stretch 0 without keep_aspect", "[settings]\nstretch = 0\n", {{"keep_aspect", "0"}},
            {{"keep_aspect", "1"}}},
        {"empty stretch", "[settings]\nstretch =\n", {}, {{"keep_aspect", "1"}}},
        {"keep_aspect wins over stretch", "[settings]\nstretch = 1\nkeep_aspect = 1\n", {},
            {{"keep_aspect", "1"}}},
        {"an empty section changes nothing", "[settings]\n[other]\nstretch = 1\nzoom = 2\n", {{"zoom", "1"}},
            {{"zoom", "1"}, {"keep_aspect", "<none>"}}},
        {"renamed keys", "[settings]\naudio_buffer_target_size = 60\njoystick_port_0_autoswitch = 0\n", {},
            {{"audio_buffer", "60"}, {"autoswitch", "0"}}},
        {"FS-UAE's own keys stay there", "[settings]\nfloppy_drive_speed = 800\n", {},
            {{"floppy_drive_speed", "<none>"}}},
    };
    for (const Case& c : cases) {
        // Stored settings outlast a case, so without this an earlier value could pass for an
        // imported one.
        Prefs::Clear();
        for (const auto& [key, value] : c.before)
            Prefs::Write(key, value);
        Put(c.file);
        FSUAE::ImportSettings();
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(Prefs::Read(key, "<none>"), value) << c.what << ": " << key.toStdString();
    }
}

TEST_F(SettingsIni, ImportThatFindsNothingNewWritesNoSettings)
{
    Prefs::Write("fullscreen", "1");
    Prefs::Write("texture_filter", "Linear");
    Put("[settings]\nfullscreen = 1\ntexture_filter = linear\n");
    // With the settings file deleted, its return would show that the import stored something.
    // Linear against linear must not count as a difference.
    ASSERT_TRUE(QFile::remove(Prefs::FileFor()));
    FSUAE::ImportSettings();
    EXPECT_FALSE(QFileInfo::exists(Prefs::FileFor()));
}

// FS-UAE's settings file made a FIFO: reading it, and a save into it, end at once, say why, and leave
// it as it is.
TEST_F(SettingsIni, AFifoIsRefusedAtOnce)
{
    QDir().mkpath(QFileInfo(File()).path());
    ASSERT_TRUE(MakeFifo(File()));
    QString unread;
    // The map starts filled, and written below starts as true, so the results expected can come
    // only from calls that really returned.
    QMap<QString, QString> read{{"earlier", "1"}};
    // Opening a FIFO that has no writer can block for good, hence the time limit.
    EXPECT_TRUE(EndsInTime([&] { read = FSUAE::ReadSettingsIni(&unread); }, {File()}));
    EXPECT_EQ(read, (QMap<QString, QString>()));
    EXPECT_EQ(unread, "Settings.ini is not a regular file");

    unread.clear();
    bool written = true;
    EXPECT_TRUE(EndsInTime([&] { written = FSUAE::WriteSettingsIni({{"zoom", "3"}}, &unread); }, {File()}));
    EXPECT_FALSE(written);
    EXPECT_EQ(unread, "Settings.ini is not a regular file");
    // Still there and still no regular file: the save did not put a new file in its place.
    EXPECT_TRUE(QFileInfo(File()).exists() && !QFileInfo(File()).isFile());
}

// A file of exactly the most that is read stays readable: a change that would grow it past that is
// refused with the reason, and the file stays as it was.
TEST_F(SettingsIni, AFileAtTheLimitIsNotSavedPastIt)
{
    QByteArray content = "[settings]\nzoom = 2\n# ";
    // The text so far is 22 bytes, so the limit less 23 of filler plus the final LF meets the
    // limit exactly. The filler belongs to a comment line, which the reader skips.
    content += QByteArray(LocalDB::kSmallFileMost - content.size() - 1, 'x') + "\n";
    ASSERT_EQ(content.size(), LocalDB::kSmallFileMost);
    Put(content);
    QString unread;
    // The new line "fullscreen = 1" and its LF would add 15 bytes.
    EXPECT_FALSE(FSUAE::WriteSettingsIni({{"fullscreen", "1"}}, &unread));
    EXPECT_EQ(unread,
        "FS-UAE's settings file could not be written (it would be larger than 1 MB, too large to be read "
        "again): "
            + QDir::toNativeSeparators(FSUAE::SettingsFile()));
    EXPECT_EQ(Content(), content);
    EXPECT_EQ(FSUAE::ReadSettingsIni(), (QMap<QString, QString>{{"zoom", "2"}}));

    // A change that keeps it within the limit is saved, and read again.
    EXPECT_TRUE(FSUAE::WriteSettingsIni({{"zoom", "3"}}));
    EXPECT_EQ(Content().size(), LocalDB::kSmallFileMost);
    EXPECT_EQ(FSUAE::ReadSettingsIni(), (QMap<QString, QString>{{"zoom", "3"}}));
}

} // namespace
