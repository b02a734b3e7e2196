/*
 * Chooses the file behind each settings page and moves its content between disk, bytes and lines.
 * FileFor gives the path, Snapshot and ReadLines read it through the checks of ReadSettingsFile,
 * and WriteLines stores lines as BytesOf lays them out. An empty path stands for "no file"
 * throughout: FileFor returns it, Snapshot gives nothing for it and WriteLines refuses it.
 */
#include "fsuae/GameSettingsFiles.h"

#include "core/LocalDB.h"
#include "fsuae/CustomSettings.h"
#include "fsuae/Folders.h"
#include "fsuae/GameSettings.h"
#include "fsuae/TextRules.h"

#include <QFileInfo>

namespace GameSettings {

namespace {

// A page's suffixes for one game, the one a new file gets first.
QStringList SuffixesOf(Page page)
{
    switch (page) {
    case Page::Alone:
        return {QStringLiteral(".local"), QStringLiteral(".loc")};
    case Page::Online:
        return {QStringLiteral(".netplay"), QStringLiteral(".net")};
    // The common and pad pages share one file.
    default:
        return {QStringLiteral(".ini")};
    }
}

QString EveryGameName(Page page)
{
    switch (page) {
    case Page::Alone:
        return QStringLiteral("custom-settings.local");
    case Page::Online:
        return QStringLiteral("custom-settings.netplay");
    default:
        return QStringLiteral("custom-settings.txt");
    }
}

} // namespace

QString WordOf(Page page)
{
    switch (page) {
    case Page::Pad:
        return QStringLiteral("pad");
    case Page::Alone:
        return QStringLiteral("alone");
    case Page::Online:
        return QStringLiteral("online");
    default:
        return QStringLiteral("common");
    }
}

bool IsListPage(Page page)
{
    return page == Page::Alone || page == Page::Online;
}

bool UsedOnline(Page page)
{
    return page == Page::Common || page == Page::Online;
}

bool UsableBaseName(const QString& baseName)
{
    return FSUAE::PlainName(baseName);
}

QString FileFor(Page page, const QString& baseName)
{
    if (baseName.isEmpty()) {
        QString folder;
        // A data folder that cannot be had is reported by an exception, which becomes the empty
        // path here.
        try {
            folder = LocalDB::DataFolder();
        } catch (const std::exception&) {
            return {};
        }
        return FSUAE::ChildOf(folder, EveryGameName(page));
    }
    if (!UsableBaseName(baseName))
        return {};
    const QStringList suffixes = SuffixesOf(page);
    // Every spelling of the name is tried with the first suffix before the second, so a ".local"
    // file wins over a ".loc" one.
    for (const QString& suffix : suffixes) {
        const QString found = FSUAE::GameSettingsFile(baseName, suffix);
        if (!found.isEmpty())
            return found;
    }
    // No file yet: the path for a new one, with the name as given and the page's first suffix.
    return FSUAE::ChildOf(FSUAE::GameSettingsFolder(), baseName + suffixes.first());
}

std::optional<QByteArray> Snapshot(const QString& file, QString* failure)
{
    const QFileInfo there(file);
    // A missing file is no failure, so `failure` stays untouched; only a refused read can fill it.
    if (file.isEmpty() || !there.exists() || there.isDir())
        return std::nullopt;
    QByteArray bytes;
    if (!FSUAE::ReadSettingsFile(file, bytes, failure))
        return std::nullopt;
    return bytes;
}

QStringList LinesOf(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    return FSUAE::Rules::SplitLines(QString::fromUtf8(bytes));
}

// A missing, a refused and an empty file all give an empty list here. Use Snapshot where the
// difference matters, such as before overwriting.
QStringList ReadLines(const QString& file)
{
    return LinesOf(Snapshot(file).value_or(QByteArray()));
}

// The last line gets its ending too, and an empty list gives no bytes at all.
QByteArray BytesOf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += QByteArray(FSUAE::Rules::kCrLf.data(), FSUAE::Rules::kCrLf.size());
    }
    return bytes;
}

bool WriteLines(const QString& file, const QStringList& lines, QString* failure)
{
    // FileFor's empty path ends here, without a message in `failure`.
    if (file.isEmpty())
        return false;
    return LocalDB::WriteSmallFile(file, BytesOf(lines), failure);
}

bool SafeKey(const QString& key)
{
    return FSUAE::OnlineSafe(key);
}

} // namespace GameSettings
