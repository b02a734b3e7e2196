#pragma once

// What the Twitch buttons, the broadcast check box and the streamer status say, worked out from the
// state alone: plain code, no widgets.

#include <QString>

namespace BroadcastTexts {

// The maker's Twitch channel as messages name it.
QString Channel();
// The check box's standing tip when the catalogue gives none.
QString DefaultStreamInfo();

struct ButtonState {
    bool signingIn = false;
    bool signedIn = false;
    QString login;
    QString name;
    bool banned = false; // checked and banned
    bool hasClientId = false;
};
QString ButtonCaption(const ButtonState& s);
bool ButtonEnabled(const ButtonState& s);
QString ButtonTip(bool hasClientId);

// The standing tip, or none (std::nullopt semantics: `keep` set) when it stays as it was.
struct BaseTip {
    QString text;
    bool keep = false;
};
BaseTip StandingTip(bool banned, const QString& name, const QString& bannedUntil, bool blocked,
    bool catalogueLoaded, const QString& streamInfo);

struct StreamerStatus {
    QString state;
    QString game;
    qint64 minutes = 0;
    qint64 line = 0;
};
QString StatusCaption(const QString& state);
QString StatusSentence(const StreamerStatus& s);
QString LineText(qint64 line);
// The sentence, two line ends and the standing tip; whichever is not empty when one is.
QString StatusTip(const QString& sentence, const QString& baseTip);
QString Ordinal(qint64 n);

} // namespace BroadcastTexts
