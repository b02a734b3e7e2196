#pragma once

// What the streamer client writes for OBS and says in the Twitch chat about a game it joins, and the
// pictures it draws for OBS: plain code, no files and no requests.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

namespace StreamerTexts {

// "<tags joined by blanks> playing: <title>", or "playing: <title>" without players.
QString TitleLine(const QStringList& tags, const QString& title);
// One name; "a & b"; "a, b & c".
QString PlayerList(const QStringList& names);
QString ChatMessage(const QString& title, const QStringList& names, const QString& server);
// The form text of the chat line: message, game, players, count and server, each URL-encoded.
QString ChatForm(const QString& title, const QStringList& names, const QString& server);
// Line breaks (CR LF, CR, LF) each as one blank.
QString OneLineSay(const QString& message);

// The thumbnail box of picture n: 140 x 112 for picture 0, 110 x 88 for the others.
QSize ThumbBox(int n);
// Where the picture goes in the box: scaled to fit (also enlarged), centred, at least 1 x 1.
QRect ThumbPlace(const QSize& box, const QSize& picture);
QImage Thumbnail(const QImage& picture, int n);
// 640 x 512, black, the title in white bold 28-point type wrapped at 580 pixels.
QImage TitleCard(const QString& title);

} // namespace StreamerTexts
