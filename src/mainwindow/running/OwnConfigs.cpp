/*
 * Turns the ".fs-uae" files below a folder into game records and words the texts shown about them.
 * Scan starts the recursive ScanIn, which asks RecordFor for the record of each matching file.
 * Records are kept in byPath under the file's absolute native path, so a later scan returns the
 * same object; the record of a file that has gone stays there but is absent from the new list.
 */
#include "mainwindow/running/OwnConfigs.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kOwnConfigDepth = 3;
constexpr qint64 kFirstOwnId = -1'000'000;
const QString kOwnEnding = QStringLiteral(".fs-uae");

bool OwnIsConfigFile(const QString& name)
{
    // At least one character must stand before the ending: ".fs-uae" is 7 long, so a name needs 8.
    return name.size() >= kOwnEnding.size() + 1 && name.endsWith(kOwnEnding, Qt::CaseInsensitive);
}

QString OwnWithoutThe(const QString& name)
{
    return name.startsWith(QLatin1String("The "), Qt::CaseInsensitive) ? name.mid(4) : name;
}

QString OwnModifiedText(const QFileInfo& file)
{
    const QDateTime changed = file.lastModified();
    return changed.isValid() ? changed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

} // namespace

QList<CatGamePtr> OwnConfigs::Scan(const QString& configurationsFolder)
{
    QList<CatGamePtr> games;
    if (!configurationsFolder.isEmpty() && QFileInfo(configurationsFolder).isDir())
        ScanIn(configurationsFolder, QString(), games, 0);
    return games;
}

void OwnConfigs::ScanIn(const QString& folder, const QString& prefix, QList<CatGamePtr>& games, int depth)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // The filter lets hidden entries through, so files hidden by attribute are still found;
        // names with a leading dot are left out here, folders included.
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (entry.isDir()) {
            // The top folder is depth 0, so files in a/b/c/ are read and a/b/c/d/ is not entered.
            if (depth < kOwnConfigDepth)
                ScanIn(entry.filePath(), prefix + name + QLatin1Char('/'), games, depth + 1);
            continue;
        }
        if (!entry.isFile() || !OwnIsConfigFile(name))
            continue;
        const CatGamePtr game = RecordFor(QDir::toNativeSeparators(entry.absoluteFilePath()), name, prefix);
        // This also refreshes a record known from an earlier scan; when the time cannot be read,
        // the earlier text stays.
        if (const QString modified = OwnModifiedText(entry); !modified.isEmpty())
            game->Modified = modified;
        games.append(game);
    }
}

CatGamePtr OwnConfigs::RecordFor(const QString& path, const QString& fileName, const QString& prefix)
{
    if (const CatGamePtr known = byPath.value(path))
        return known;
    // Zero means no id was given yet. The count is lowered before use, so the first record gets
    // -1,000,001 and the next -1,000,002.
    if (nextId == 0)
        nextId = kFirstOwnId;
    --nextId;
    auto game = CatGamePtr::create();
    game->ConfigID = nextId;
    game->TitleID = nextId;
    game->Name = fileName.left(fileName.size() - kOwnEnding.size());
    game->SortName = OwnWithoutThe(game->Name);
    game->Folder = QStringLiteral("local/");
    game->FileName = fileName;
    game->PictureCount = 0;
    // For Sub/Game.fs-uae this is "Sub/Game"; OwnConfigFacts builds the shown file path from it.
    game->SearchText = prefix + game->Name;
    game->LocalPath = path;
    byPath.insert(path, game);
    return game;
}

QStringList LocalNameForms(const QString& name)
{
    QStringList forms{name};
    QString bare;
    if (name.startsWith(QLatin1String("The "), Qt::CaseInsensitive))
        bare = name.mid(4).trimmed();
    // ", The" is 5 characters, so 6 leaves at least one for the name itself.
    if (name.size() >= 6 && name.endsWith(QLatin1String(", The"), Qt::CaseInsensitive))
        bare = name.left(name.size() - 5).trimmed();
    // A name without the article, such as "Turrican", has just its own form.
    if (bare.isEmpty())
        return forms;
    // "The Pawn" gives "The Pawn", "Pawn" and "Pawn, The": the form equal to the given name is not
    // added twice, whatever its letter case.
    for (const QString& form : {bare, QStringLiteral("The ") + bare, bare + QStringLiteral(", The")}) {
        if (!forms.contains(form, Qt::CaseInsensitive))
            forms.append(form);
    }
    return forms;
}

QString OwnConfigFacts(const CatGame& game)
{
    const QString end = QStringLiteral("\n");
    QString facts = QStringLiteral("Your own configuration: FS-UAE/Configurations/") + game.SearchText
        + QStringLiteral(".fs-uae") + end
        + QStringLiteral("Plays on this computer only (Play a game), not online.") + end;
    // The first 10 characters of "yyyy-MM-dd HH:mm:ss" are the date.
    if (!game.Modified.isEmpty())
        facts += QStringLiteral("Changed: ") + game.Modified.left(10);
    return facts;
}

QString LocalOnlyMessage(const QString& shownName)
{
    return shownName + QStringLiteral(" is one of your own configurations (FS-UAE/Configurations).\n\n")
        + QStringLiteral("It can only be played on this computer, in Play a game, not online.");
}
