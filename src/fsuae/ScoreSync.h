#pragma once

// Score and save files kept with the maker's service ("stream_sync.php"): the request addresses,
// the listing the service answers, which listed files a game's score entries ask for, and the checks
// that keep every path from outside inside the game's save folder.
//
// Every path that comes from a listing or a lobby reply is refused when a part is empty, ".", "..",
// holds ":" or "\", or when an item on its way is a link that leads out of the folder.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace FSUAE {

// The address for one file of the game, or for the game's listing when the path is empty: the
// service's "/api/stream_sync.php?" with the packed query "game=" and "&path=".
QString SyncPathUrl(const QString& game, const QString& path);
QString SyncUrl(const QString& game);

// Whether the entries ask for the listed file: it is an entry (trailing "/" aside) or lies below
// one; letter case ignored.
bool ScoreWanted(const QString& listedPath, const QStringList& entries);

// The "/"-separated parts of a path from outside, or nothing when one of them is refused.
QStringList SafeParts(const QString& path);

// The path's parts percent-encoded one by one ("+" as "%20"), joined by "/".
QString EncodedPath(const QString& path);

// The game's save folder: `Save States`, then "np_" for network play and the game's safe name.
// None without an FS-UAE folder, and when that name is no plain folder name (`PlainName`).
QString GameSaveFolder(const QString& game, bool network);

// The save folder FS-UAE uses for a start of the game with its text: GameSaveFolder, but for an online start
// whose configuration maps UAE's boot ROM the folder of its own (BootRomStateFolderName) that WriteConfig
// names for it.
QString StartSaveFolder(const QString& game, const QString& text, bool network);

// The item the parts name below the folder, when nothing on the way leads out of it; none when
// something does, or when an item on the way is a file. With `make`, missing folders on the way are
// created (the folder itself included); a failure to create one gives none.
QString ItemInside(const QString& folder, const QStringList& parts, bool make);
// The file a download writes for the parts below the game's save folder (ItemInside, made); none for
// a saved state (StateFileName), which reaches a slot only through the saved states' own transfer,
// where it is read first.
QString DownloadTarget(const QString& folder, const QStringList& parts);

// A file the service holds for a game.
struct ListedFile {
    QString path;
    QString md5;
};

// The service's listing of a game: `read` when the answer was a JSON object with a "files" array.
// A "files" element that is no object or has no "path" ends the reading; those before it stay.
struct SyncListing {
    bool read = false;
    QString base;
    QList<ListedFile> files;
};
SyncListing ParseListing(const QByteArray& body);

// A download address: the listing's base followed by the encoded path; none when the base is not
// an http or https address.
QString DownloadAddress(const QString& base, const QString& path);

// The host name of the maker's web site, for the status texts.
QString SiteName();

} // namespace FSUAE
