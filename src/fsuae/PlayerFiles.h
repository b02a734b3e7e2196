#pragma once

// Lobby player files: files a configuration asks the lobby service for (its "playerfile" comment
// line gives the recipe) when a lobby launches it, written into the game's network save folder just
// before FS-UAE starts. Files fetched for one game are written only for that game, at most once.
// Blocking: the request waits at most 15 s on the calling thread.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace FSUAE {

// The recipe of a configuration: its "playerfile" value up to the first ",", trimmed and lower-cased;
// empty when it has none.
QString PlayerFileRecipe(const QString& configText);

struct PlayerFile {
    QString path;
    QByteArray data;
};

// The files of a lobby reply ("playerfiles", else "playerfile"); nothing when it is malformed.
std::optional<QList<PlayerFile>> ParsePlayerFiles(const QByteArray& body);

class PlayerFiles {
public:
    struct Request {
        QString lobbyUrl;
        QString lobbyId;
        QString lobbyKey;
        QString configText;
        QString game; // the name the game's configuration is written under
        QByteArray authorization; // the whole header value; empty sends none
    };

    // Forgets waiting files, then asks for the request's recipe. The HTTP status (0 without an
    // answer, -1 when nothing was asked because the configuration has no recipe).
    int Fetch(const Request& request);

    // Keeps the files of a reply for the game; an empty list leaves nothing waiting.
    void Hold(const QString& forRecipe, const QString& forGame, QList<PlayerFile> replyFiles);

    // Files are waiting for a start.
    bool Waiting() const { return !files.isEmpty(); }
    QString Recipe() const { return recipe; }

    // Writes the waiting files into the save folder FS-UAE uses for the game's online start with the
    // configuration they were fetched for (StartSaveFolder) and forgets them, when the game
    // is the one they were fetched for (the same name, letter case included: it names the folder); for
    // another game they are dropped unwritten. Path parts that are empty, "." or ".." are dropped; a path
    // with ":" or a link leading out, and a saved state (DownloadTarget), is skipped. The files written.
    int Write(const QString& game);

private:
    QString recipe;
    QString game;
    QString configText; // the configuration they were fetched for
    QList<PlayerFile> files;
};

} // namespace FSUAE
