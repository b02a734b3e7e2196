/*
 * Describes what can be imported and turns an item's pattern into a path in this installation. The
 * first part of a pattern picks one of three starting folders, and the rest is then walked from
 * there, with missing folders made on the way. A folder that is not known stays an empty string,
 * which ends in an empty path and not in one relative to the working folder.
 */
#include "import/Items.h"

#include "app/App.h"
#include "fsuae/Folders.h"
#include "import/Tree.h"

#include <QDir>

namespace Import {

namespace {

const QString kFsuae = QStringLiteral("FS-UAE");
const QString kGameSettings = QStringLiteral("Game-Settings");

} // namespace

const QList<ItemKind>& ItemTable()
{
    static const QList<ItemKind> table{
        {"settings", "Game settings", "Game-Settings/*",
            "Your own settings for single games (Game-Settings folder)."},
        {"backgrounds", "Backgrounds", "Backgrounds/*", "Background pictures (Backgrounds folder)."},
        {"floppies", "Floppies", "FS-UAE/Floppies/*", "Floppy disk images (FS-UAE/Floppies)."},
        {"harddrives", "Hard drives", "FS-UAE/Hard Drives/*",
            "Hard drive images and folders (FS-UAE/Hard Drives)."},
        {"cdroms", "CD-ROMs", "FS-UAE/CD-ROMs/*", "CD images (FS-UAE/CD-ROMs)."},
        {"states", "Saved states", "FS-UAE/Save States/*", "The games' saved states (FS-UAE/Save States)."},
        {"themes", "Themes", "FS-UAE/Themes/*", "FS-UAE monitor frames and themes (FS-UAE/Themes)."},
        {"kickstarts", "Kickstarts", "FS-UAE/Kickstarts/*", "Kickstart ROMs (FS-UAE/Kickstarts)."},
        {"plugins", "Plugins", "FS-UAE/Plugins/*", "FS-UAE plugins (FS-UAE/Plugins)."},
        {"configs", "Configurations", "FS-UAE/Configurations/*",
            "Your own FS-UAE configurations (FS-UAE/Configurations), listed under Local configurations."},
        {"covers", "Covers", "FS-UAE/Covers/*", "Cover pictures of your own configurations (FS-UAE/Covers)."},
        {"titles", "Title screens", "FS-UAE/Titles/*",
            "Title screen pictures of your own configurations (FS-UAE/Titles)."},
        {"screenshots", "Screenshots", "FS-UAE/Screenshots/*",
            "Screenshots of your own configurations (FS-UAE/Screenshots)."},
        {"controllers", "Controllers", "FS-UAE/Controllers/*",
            "Controller button mappings (FS-UAE/Controllers)."},
        {"keyboards", "Keyboards", "FS-UAE/Data/Devs/Keyboards/*",
            "Keyboard mappings (FS-UAE/Data/Devs/Keyboards)."},
        {"shaders", "Shaders", "FS-UAE/Data/Shaders/*", "Picture shaders (FS-UAE/Data/Shaders)."},
        {"fsuaesettings", "FS-UAE settings", "FS-UAE/Data/Settings.ini",
            "FS-UAE's own settings file (FS-UAE/Data/Settings.ini). Replaces this one."},
        {"custom", "Custom settings", kCustomPattern,
            "The CustomSetting: lines of the older Pelloquin.ini, added to Options > Custom settings (lines "
            "already there are not added twice)."},
    };
    return table;
}

bool FolderPattern(const QString& pattern)
{
    return pattern.endsWith(QLatin1String("/*"));
}

Here Here::Now()
{
    Here here;
    here.home = FSUAE::Home();
    here.fsuae = FSUAE::Folder();
    // Joined only when the program's folder is known; otherwise `fsuae` stays empty and `MakePath`
    // gives none for it.
    if (here.fsuae.isEmpty() && !here.home.isEmpty())
        here.fsuae = QDir(here.home).filePath(kFsuae);
    here.gameSettings = FSUAE::GameSettingsFolder();
    return here;
}

QString Here::Base(const QString& pattern, QString& rest) const
{
    const QString first = pattern.section(QLatin1Char('/'), 0, 0);
    rest = pattern.section(QLatin1Char('/'), 1);
    if (first.compare(kFsuae, Qt::CaseInsensitive) == 0)
        return fsuae;
    if (first.compare(kGameSettings, Qt::CaseInsensitive) == 0)
        return gameSettings;
    rest = pattern;
    return home;
}

QString MakePath(const QString& base, const QString& pattern)
{
    LAST_STEP("ImportWindow.MakePath");
    if (base.isEmpty())
        return {};
    QStringList parts = pattern.split(QLatin1Char('/'));
    const bool folder = parts.last() == QLatin1String("*");
    if (folder)
        parts.removeLast();
    const Tree here(base, false);
    Item current = here.Look(base);
    // `mkdir` makes one level only, so a base whose parent folder is missing gives none.
    if (current.kind == Kind::Missing && QDir().mkdir(base))
        current = here.Look(base);
    if (!current.IsFolder())
        return {};
    for (int i = 0; i < parts.size(); ++i) {
        current = here.Child(current, parts[i]);
        if (current.None() || current.kind == Kind::Refused)
            return {};
        const bool needsFolder = i < parts.size() - 1 || folder;
        // The last part of a file pattern is not checked for being a folder; `Copier::CopyFile`
        // does that.
        if (!needsFolder)
            break;
        if (current.kind == Kind::Missing) {
            if (!QDir().mkdir(current.path))
                return {};
            // The item still says it is missing from the look before `mkdir`; without a second
            // look the folder test below would fail.
            current = here.Look(current.path);
        }
        if (!current.IsFolder())
            return {};
    }
    return current.path;
}

} // namespace Import
