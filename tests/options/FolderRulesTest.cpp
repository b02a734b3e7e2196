/*
 * Checks which folder is taken when the user picks one for FS-UAE, whether the folder dialog's
 * title fits its title bar, and how the menu of screenshot folders is built. The tests on the
 * FS-UAE folder lay out real directories first, since the outcome depends on what is on disk. The
 * menu tests pass their places, stored value and current folder in as plain data and compare the
 * rows that come back. The tests share a fixture whose program folder holds the directories and
 * the settings.
 */
#include "options/FolderRules.h"

#include "core/Prefs.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class Folders : public testing::Test {
protected:
    // Creates the folder with its missing parents, so one call for "a/FS-UAE/System" makes all
    // three levels. Returns the full path.
    QString Make(const QString& relative) const
    {
        QDir().mkpath(folder.File(relative));
        return folder.File(relative);
    }
    // Puts a plain file at the path, for cases where the name exists but is no folder.
    void File(const QString& relative) const { folder.Write(relative, "x"); }

    ProgramFolder folder;
};

TEST_F(Folders, TheFsuaeFolderNeedsASystemFolder)
{
    // The layouts differ in where System lies: in a only inside FS-UAE, in b in both places, in c
    // only beside an FS-UAE folder that lacks one, in d nowhere. In e and f it is a file, which
    // does not count as a system folder.
    Make("a/FS-UAE/System");
    Make("b/System");
    Make("b/FS-UAE/System");
    Make("c/System");
    Make("c/FS-UAE/Data");
    Make("d/Data");
    File("e/System");
    Make("f");
    File("f/FS-UAE/System");
    const struct {
        const char* chosen;
        const char* taken; // null: refused
        // An existing folder is then taken even without a System folder: d, refused before, is
        // taken as itself. A missing folder stays refused.
        const char* takenWithSystemFsuae; // when FS-UAE installed by the system runs the games
    } cases[] = {
        {"a", "a/FS-UAE", "a/FS-UAE"},
        {"b", "b/FS-UAE", "b/FS-UAE"},
        {"c", "c", "c"},
        {"d", nullptr, "d"},
        {"e", nullptr, "e"},
        {"f", nullptr, "f"},
        {"missing", nullptr, nullptr},
    };
    // A refusal is expected as an empty string. Other paths are cleaned, so the comparison does
    // not hang on how the path was joined.
    const auto expected
        = [&](const char* taken) { return taken ? QDir::cleanPath(folder.File(taken)) : QString(); };
    for (const auto& c : cases) {
        EXPECT_EQ(Options::FsuaeFolderFor(folder.File(c.chosen), false), expected(c.taken)) << c.chosen;
        EXPECT_EQ(Options::FsuaeFolderFor(folder.File(c.chosen), true), expected(c.takenWithSystemFsuae))
            << c.chosen;
    }
}

// The folder dialog's title reads whole in its title bar at the dialog's usual width, beside the bar's
// icon and buttons (160 pixels), in the window's bold font.
TEST_F(Folders, TheFsuaeFolderTitleFitsTheDialogsTitleBar)
{
    // A file dialog keeps its state in Qt's own settings file as it goes: here in this test's folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.File("qt"));
    // The settings path holds for the whole process, so it is put back however the test ends. The
    // guard stands before the dialog because locals are destroyed in reverse: the dialog goes
    // first, while the path still points into the test's folder.
    const auto restore = qScopeGuard([] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    });
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    QFont bold = dialog.font();
    bold.setBold(true);
    const int room = dialog.sizeHint().width() - 160;
    for (const bool systemFsuae : {false, true}) {
        const QString title = Options::FsuaeFolderTitle(systemFsuae);
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(title), room) << title.toStdString();
        EXPECT_TRUE(title.contains(QLatin1String("'System'"))) << title.toStdString();
    }
}

TEST_F(Folders, ShotRowsMarkTheFolderInUse)
{
    // Turns the symbols off, so that the row texts compare as bare names.
    Prefs::Write("option_icons", "0");
    const QList<QPair<QString, QString>> places{{"Pictures", "/home/me/Pictures"},
        {"Downloads", "/home/me/Downloads"}, {"Desktop", "/home/me/Desktop"}};
    const struct {
        const char* what;
        QList<QPair<QString, QString>> places;
        QString stored;
        QString current;
        QStringList texts;
        // Index from 0 of the row in use. With /data/Shots in use, the three places take rows 0 to
        // 2, the extra folder row 3, and the chooser comes last.
        int selected;
    } cases[] = {
        {"nothing stored: the desktop", places, "", "/home/me/Desktop",
            {"Pictures", "Downloads", "Desktop", "Choose a folder..."}, 2},
        {"another folder gets its row", places, "/data/Shots", "/data/Shots",
            {"Pictures", "Downloads", "Desktop", "Shots", "Choose a folder..."}, 3},
        {"a place in other letter case", places, "/home/me/pictures", "/home/me/pictures",
            {"Pictures", "Downloads", "Desktop", "Choose a folder..."}, 0},
        {"a gone folder resolves to the desktop", places, "/gone", "/home/me/Desktop",
            {"Pictures", "Downloads", "Desktop", "Choose a folder..."}, 2},
        {"no downloads folder", {places[0], places[2]}, "", "/home/me/Desktop",
            {"Pictures", "Desktop", "Choose a folder..."}, 1},
        {"no folder at all", {}, "", "", {"Choose a folder..."}, 0},
    };
    for (const auto& c : cases) {
        const Options::ShotMenu menu = Options::ShotDirRows({c.places, c.stored, c.current});
        QStringList texts;
        for (const Options::ShotRow& row : menu.rows)
            texts.append(row.text);
        EXPECT_EQ(texts, c.texts) << c.what;
        EXPECT_EQ(menu.selected, c.selected) << c.what;
        // The chooser row carries "?" in place of a path, which tells it from the folder rows.
        EXPECT_EQ(menu.rows.last().tag, "?") << c.what;
        // The tooltip begins with the folder in use, not the stored value: for "/gone" it names
        // the desktop.
        EXPECT_TRUE(menu.tooltip.startsWith(c.current + "  (where FS-UAE saves screenshots")) << c.what;
    }
    const Options::ShotMenu menu = Options::ShotDirRows({places, "", "/home/me/Desktop"});
    // A row's tag is its path, except for the desktop, whose tag is empty like the setting when
    // nothing is stored.
    EXPECT_EQ(menu.rows[0].tag, "/home/me/Pictures");
    EXPECT_EQ(menu.rows[2].tag, "") << "the desktop is the empty value";
}

TEST_F(Folders, ShotRowsCarryTheSymbols)
{
    // With a single place, row 0 is the desktop and row 1 the chooser. The icon setting is left
    // unwritten here, and the symbols appear.
    const Options::ShotMenu menu = Options::ShotDirRows({{{"Desktop", "/d"}}, "", "/d"});
    EXPECT_EQ(menu.rows[0].text, QString::fromUtf16(u"\u25AD  Desktop"));
    EXPECT_EQ(menu.rows[1].text, QString::fromUtf16(u"\u25A4  Choose a folder..."));
}

} // namespace
