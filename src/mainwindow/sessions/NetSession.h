#pragma once

// One open network game as the Join page lists it: a game a game server created and lists in its
// session file, or an open lobby of the lobby service. Built once, then only read. Also the game
// server's session-file parser and the link reader of its listing pages: pure text in, no state, no
// failure. Outside data is bounded: a line longer than kLongestLine is skipped and the "Who joined"
// text is cut to kMostWhoJoined characters.

#include <QHash>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

struct NetSession {
    QString GameName; // the game's name on the server (the session file's name, decoded)
    QString ServerName;
    QString ServerUrl; // the server's base address, ending in "/"
    QString Port; // the port folder's name (digits); empty for a lobby
    qint64 Needed = 0; // places the server waits for
    qint64 Joined = 0; // connections so far, players and spectators
    QString Players; // the "Who joined" text
    QString Started;
    QHash<QString, bool> TakenSlots; // one key per taken seat: "1" to "9", "s"
    bool StreamerAllow = false; // one place is kept for the streamer client
    qint64 PlayersJoined = 0; // players that joined, spectators not counted
    QString LobbyId; // not empty for a lobby
    QString LobbyHost;
    QStringList PlayerTags;
    QString Config; // the session file's whole text
    bool LobbyMine = false;

    // The places players can take: the streamer's place is not one of them.
    qint64 PlayerSpots() const;
    // The places column of the open-games list: "joined / places".
    QString PlacesText() const;
};

using NetSessionPtr = QSharedPointer<const NetSession>;
Q_DECLARE_METATYPE(NetSessionPtr)

namespace Net {

inline constexpr qsizetype kLongestLine = 4096;
inline constexpr qsizetype kMostWhoJoined = 300;

// A session for one session file: the file's name as the listing links it (with ".fs-uae" and its
// URL encoding) and its body.
NetSession ParseSession(const QString& serverName, const QString& serverUrl, const QString& port,
    const QString& fileName, const QString& text);

// The distinct first captures of the pattern in the text, in order of first appearance.
QStringList Links(const QString& text, const QString& pattern);

// The link patterns of a game server's listing pages: port folders, and session files in one.
QString PortLinkPattern();
QString SessionLinkPattern();

} // namespace Net
