/*
 * Turns the sign-in state and the streamer's reported state into the wording the window shows;
 * nothing is kept between calls. The sentence about the streamer takes its queue part from
 * LineText, and StatusTip puts such a sentence above a standing tip. State words are compared in
 * lower case, and an unknown one yields the plain caption and no sentence.
 */
#include "mainwindow/broadcast/BroadcastTexts.h"

#include "mainwindow/shell/WindowShell.h"

namespace BroadcastTexts {

QString Channel()
{
    return QStringLiteral("twitch.tv/pelloquin");
}

QString DefaultStreamInfo()
{
    return QStringLiteral(
        "Lets the Pelloquin streamer-client join your session as a spectator and broadcast it "
        "to www.twitch.tv/pelloquin.");
}

// The order of the tests decides: a running sign-in wins over a signed-in account, so the button
// then offers to cancel. An empty login gets neutral words, even for a banned account.
QString ButtonCaption(const ButtonState& s)
{
    if (s.signingIn)
        return QStringLiteral("Cancel sign-in");
    if (!s.signedIn)
        return QStringLiteral("Sign in with Twitch");
    if (s.login.isEmpty())
        return QStringLiteral("Twitch: signed in");
    return s.banned ? s.name + QStringLiteral(" (banned)") : QStringLiteral("Twitch: ") + s.name;
}

// A signed-in account keeps its button enabled even without a client id.
bool ButtonEnabled(const ButtonState& s)
{
    return s.hasClientId || s.signedIn;
}

QString ButtonTip(bool hasClientId)
{
    return hasClientId
        ? QStringLiteral("Broadcasts show the Twitch name of who is casting. Accounts banned on ") + Channel()
            + QStringLiteral(" can still join games.")
        : QStringLiteral("Twitch sign-in is not set up on ") + WindowShell::ServiceName()
            + QStringLiteral(" yet.");
}

// The first matching case wins: a ban, then blocked broadcasting, then the catalogue's text. With
// none of them keep is set, and the empty text is not meant to replace the old tip.
BaseTip StandingTip(bool banned, const QString& name, const QString& bannedUntil, bool blocked,
    bool catalogueLoaded, const QString& streamInfo)
{
    if (banned) {
        QString until;
        if (!bannedUntil.isEmpty()) {
            // Sixteen characters reach to the minute: YYYY-MM-DDTHH:MM:SSZ becomes YYYY-MM-DD
            // HH:MM. Nothing is converted, so the value must already be in UTC.
            QString shown = bannedUntil.left(16);
            const qsizetype t = shown.indexOf(QLatin1Char('T'));
            if (t >= 0)
                shown[t] = QLatin1Char(' ');
            until = QStringLiteral(" (until ") + shown + QStringLiteral(" UTC)");
        }
        return {QStringLiteral("Your Twitch account ") + name + QStringLiteral(" is banned on ") + Channel()
                + until
                + QStringLiteral(
                    ", so you can't start broadcasts. You can still join any game, also ones being "
                    "broadcast."),
            false};
    }
    if (blocked)
        return {QStringLiteral("Broadcasting needs a Twitch sign-in, which is not set up on ")
                + WindowShell::ServiceName() + QStringLiteral(" yet."),
            false};
    if (catalogueLoaded)
        return {streamInfo, false};
    return {QString(), true};
}

QString StatusCaption(const QString& state)
{
    const QString s = state.toLower();
    if (s == QLatin1String("free"))
        return QStringLiteral("Broadcast (streamer free)");
    if (s == QLatin1String("playing") || s == QLatin1String("busy"))
        return QStringLiteral("Broadcast (streamer busy)");
    if (s == QLatin1String("paused") || s == QLatin1String("offline"))
        return QStringLiteral("Broadcast (streamer offline)");
    return QStringLiteral("Broadcast to Twitch");
}

// The result starts with a space because it is appended to a finished sentence. A line of 1 gives
// "1 lobby waits", 3 gives "3 lobbies wait", each followed by the hint; zero or less gives the
// hint alone.
QString LineText(qint64 line)
{
    const QString hint
        = QStringLiteral(" Host with the lobby (Options > Lobby before hosting): your game waits in "
                         "line and starts by itself on its turn.");
    if (line <= 0)
        return hint;
    return QLatin1Char(' ') + QString::number(line)
        + (line == 1 ? QStringLiteral(" lobby waits") : QStringLiteral(" lobbies wait"))
        + QStringLiteral(" for the stream.") + hint;
}

QString StatusSentence(const StreamerStatus& st)
{
    const QString s = st.state.toLower();
    if (s == QLatin1String("free"))
        return QStringLiteral("The streamer is free: your game is broadcast as soon as it starts.");
    if (s == QLatin1String("playing")) {
        // Zero or negative minutes leave the duration out of the sentence.
        const QString minutes = st.minutes > 0
            ? QStringLiteral(" (for ") + QString::number(st.minutes) + QStringLiteral(" min)")
            : QString();
        return QStringLiteral("The streamer is busy broadcasting ")
            + (st.game.isEmpty() ? QStringLiteral("a game") : st.game) + minutes + QLatin1Char('.')
            + LineText(st.line);
    }
    if (s == QLatin1String("busy"))
        return QStringLiteral("The streamer is finishing the last game (saving / uploading).")
            + LineText(st.line);
    if (s == QLatin1String("paused") || s == QLatin1String("offline"))
        return QStringLiteral(
            "The streamer client is not running right now: your game is only broadcast if it "
            "comes back within 10 minutes.");
    // With an empty sentence StatusTip shows the standing tip alone.
    return {};
}

QString StatusTip(const QString& sentence, const QString& baseTip)
{
    if (!sentence.isEmpty() && !baseTip.isEmpty())
        return sentence + QStringLiteral("\n\n") + baseTip;
    return sentence.isEmpty() ? baseTip : sentence;
}

// The last two digits are tested first because 11, 12 and 13 take "th": 111 gives 111th, while 121
// gives 121st and 22 gives 22nd.
QString Ordinal(qint64 n)
{
    const qint64 hundred = n % 100;
    const qint64 ten = n % 10;
    QString suffix = QStringLiteral("th");
    if (hundred != 11 && hundred != 12 && hundred != 13) {
        if (ten == 1)
            suffix = QStringLiteral("st");
        else if (ten == 2)
            suffix = QStringLiteral("nd");
        else if (ten == 3)
            suffix = QStringLiteral("rd");
    }
    return QString::number(n) + suffix;
}

} // namespace BroadcastTexts
