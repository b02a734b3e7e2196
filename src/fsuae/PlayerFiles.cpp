/*
 * Fetches the files a server holds for a configuration's recipe, keeps them in memory and writes
 * them to the save folder of the game they were fetched for. Fetch posts the form and passes the
 * parsed reply to Hold; Write comes later and uses up what is held, so a second Write does nothing
 * until more files arrive. The reply is taken whole or not at all, while writing goes file by
 * file.
 */
#include "fsuae/PlayerFiles.h"

#include "core/JsonRead.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "fsuae/ConfigText.h"
#include "fsuae/ScoreSync.h"

#include <QUrl>

#include <utility>

namespace FSUAE {

namespace {

constexpr int kPlayerFileSeconds = 15;

std::optional<PlayerFile> PlayerFileFrom(const nlohmann::ordered_json& object)
{
    if (!object.is_object())
        return std::nullopt;
    PlayerFile file;
    const auto path = object.find("path");
    if (path != object.end() && path->is_string())
        file.path = QString::fromStdString(path->get<std::string>());
    const auto data = object.find("data");
    if (data != object.end() && data->is_string()) {
        // Strict decoding, since the default skips invalid characters and would yield altered
        // bytes. A failure here rejects the file, whereas a missing "path" or "data" just leaves
        // that field at its default.
        const auto decoded = QByteArray::fromBase64Encoding(
            QByteArray::fromStdString(data->get<std::string>()), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        file.data = *decoded;
    }
    return file;
}

QString PlayerFileForm(const PlayerFiles::Request& request, const QString& recipe)
{
    // Encoding keeps a "&" or "=" inside a value from splitting the form: "a&b" is sent as
    // "a%26b".
    const auto pair = [](const char* name, const QString& value) {
        return QString::fromLatin1(name) + QLatin1Char('=')
            + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    return QStringList{pair("action", QStringLiteral("playerfile")), pair("id", request.lobbyId),
        pair("key", request.lobbyKey), pair("recipe", recipe)}
        .join(QLatin1Char('&'));
}

// The parts that lead somewhere below the folder; nothing when a part is refused.
QStringList PlayerFileParts(const QString& path)
{
    QStringList parts;
    // Parts are dropped, not resolved: "/a\..\b.sav" gives "a" and "b.sav". A colon, as in "C:/x",
    // empties the whole list.
    for (const QString& part :
        QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'))) {
        if (part.contains(QLatin1Char(':')))
            return {};
        if (!part.isEmpty() && part != QLatin1String(".") && part != QLatin1String(".."))
            parts.append(part);
    }
    return parts;
}

} // namespace

QString PlayerFileRecipe(const QString& configText)
{
    // Only the text before the first comma counts: " Robo , 2" gives "robo".
    return PlayerFileOf(configText).section(QLatin1Char(','), 0, 0).trimmed().toLower();
}

std::optional<QList<PlayerFile>> ParsePlayerFiles(const QByteArray& body)
{
    const auto json = JsonRead::Parse(body.toStdString());
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    QList<nlohmann::ordered_json> taken;
    // "playerfiles" takes precedence, and one that is not an array fails the reply even if
    // "playerfile" is there too. With neither, the result is an empty list, which is distinct from
    // a failure.
    if (const auto many = json.find("playerfiles"); many != json.end()) {
        if (!many->is_array())
            return std::nullopt;
        for (const auto& element : *many)
            taken.append(element);
    } else if (const auto one = json.find("playerfile"); one != json.end()) {
        taken.append(*one);
    }
    QList<PlayerFile> files;
    for (const auto& object : taken) {
        const auto file = PlayerFileFrom(object);
        if (!file)
            return std::nullopt;
        files.append(*file);
    }
    return files;
}

int PlayerFiles::Fetch(const Request& request)
{
    // Cleared ahead of every early return, so that a failed fetch leaves no earlier files for
    // Write to pick up.
    recipe.clear();
    game.clear();
    files.clear();
    const QString wanted = PlayerFileRecipe(request.configText);
    // -1 tells the caller that no request was sent.
    if (wanted.isEmpty())
        return -1;
    int status = 0;
    const QByteArray body
        = Net::SendSync("POST", request.lobbyUrl, Net::Pack(PlayerFileForm(request, wanted)),
            "application/x-www-form-urlencoded", request.authorization, kPlayerFileSeconds, status);
    if (status != 200)
        return status;
    const auto parsed = ParsePlayerFiles(body);
    // A body that cannot be parsed leaves nothing held, though the status returned is still 200.
    if (parsed) {
        Hold(wanted, request.game, *parsed);
        configText = request.configText;
    }
    return status;
}

void PlayerFiles::Hold(const QString& forRecipe, const QString& forGame, QList<PlayerFile> replyFiles)
{
    files = std::move(replyFiles);
    // An empty reply counts as nothing held, so no recipe or game is recorded for it.
    recipe = files.isEmpty() ? QString() : forRecipe;
    game = files.isEmpty() ? QString() : forGame;
}

int PlayerFiles::Write(const QString& startedGame)
{
    // Emptied before the game is compared: a call for a different game discards the files too.
    const QList<PlayerFile> waiting = std::exchange(files, {});
    const QString fetchedFor = std::exchange(game, {});
    recipe.clear();
    if (waiting.isEmpty() || fetchedFor != startedGame)
        return 0;
    const QString folder = StartSaveFolder(startedGame, std::exchange(configText, {}), true);
    int written = 0;
    for (const PlayerFile& file : waiting) {
        const QStringList parts = PlayerFileParts(file.path);
        const QString target = DownloadTarget(folder, parts);
        // A file without a target or with a failed write is left out of the count, and the others
        // are still tried.
        if (!target.isEmpty() && LocalDB::WriteAll(target, file.data))
            ++written;
    }
    return written;
}

} // namespace FSUAE
