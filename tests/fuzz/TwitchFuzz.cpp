// The Twitch module's readers: `twitch.ini`, the token and account check replies that it keeps there,
// and the announced casts that the streamer client walks.

#include "FuzzTarget.h"

#include "core/JsonRead.h"
#include "mainwindow/broadcast/CastsWalk.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchJson.h"

#include "support/FsuaeFolder.h"

#include <QSet>

#include <cmath>

namespace {

// What `twitch.ini` keeps of the account, as a list for comparing.
QStringList Kept(const Twitch::Account& a)
{
    return {a.login, a.displayName, a.userId, a.accessToken, a.refreshToken,
        QString::number(static_cast<qint64>(std::llround(a.expiresAt)))};
}

// Whatever the module holds goes into the file and reads back as the same account; tokens and the
// ticket, which go into headers, are single plain lines of a bounded length.
void KeepsWhatItSaved()
{
    const Twitch::Account& a = Twitch::State();
    FUZZ_CHECK(std::isfinite(a.expiresAt) && std::abs(a.expiresAt) < 1e15);
    FUZZ_CHECK(Fuzz::IsPlain(a.accessToken) && Fuzz::IsPlain(a.refreshToken) && Fuzz::IsPlain(a.ticket));
    for (const QString& secret : {a.accessToken, a.refreshToken, a.ticket})
        FUZZ_CHECK(secret.size() <= Twitch::kLongestSecret);
    for (const QString& text : {a.login, a.displayName, a.userId})
        FUZZ_CHECK(!Fuzz::HasLineBreak(text));
    const QStringList held = Kept(a);
    Twitch::Save();
    Twitch::ResetForTest();
    Twitch::Load();
    FUZZ_CHECK(Kept(Twitch::State()) == held);
}

void Start()
{
    Twitch::ResetForTest();
    Twitch::SetClockForTest([] { return 1.8e9; });
}

void Ini(const QByteArray& input)
{
    Start();
    Fuzz::Folder().Write(QStringLiteral("UserData/twitch.ini"), input);
    Twitch::Load();
    KeepsWhatItSaved();
}

void Tokens(const QByteArray& input)
{
    Start();
    if (!Twitch::TakeTokens(Twitch::ParseJ(QString::fromUtf8(input)))) {
        // A refused reply keeps nothing of itself.
        FUZZ_CHECK(Kept(Twitch::State()) == Kept(Twitch::Account()));
        return;
    }
    KeepsWhatItSaved();
}

void Check(const QByteArray& input)
{
    Start();
    QString error;
    const int status = input.isEmpty() || input[0] & 1 ? 200 : 500;
    if (!Twitch::TakeCheck(status, QString::fromUtf8(input.mid(1)), error)) {
        FUZZ_CHECK(error.size() <= Twitch::kMostOutside && !Fuzz::HasLineBreak(error));
        FUZZ_CHECK(!Twitch::State().checked);
        return;
    }
    FUZZ_CHECK(!Twitch::State().login.isEmpty() && Twitch::State().checked);
    FUZZ_CHECK(std::isfinite(Twitch::State().ticketExpires));
    KeepsWhatItSaved();
}

// Only servers of the list and checked ports are looked up, each announcement once.
void Casts(const QByteArray& input)
{
    const auto reply = JsonRead::Parse(input.toStdString());
    const QStringList urls{QStringLiteral("http://a.test/"), QStringLiteral("https://b.test")};
    const QStringList names{QStringLiteral("A"), QStringLiteral("B")};
    const QStringList done{QStringLiteral("http://a.test/25100|1")};
    const CastsWalk::Plan plan = CastsWalk::Read(reply, done, urls, names);
    QSet<QString> keys;
    for (const QString& key : plan.record) {
        FUZZ_CHECK(!done.contains(key) && !keys.contains(key));
        keys.insert(key);
    }
    for (const CastsWalk::Candidate& c : plan.look) {
        FUZZ_CHECK(CastsWalk::IsPort(c.port) && c.port.toInt() <= 65535);
        const qsizetype at = c.server.compare(QLatin1String("http://a.test/"), Qt::CaseInsensitive) == 0 ? 0
            : c.server.compare(QLatin1String("https://b.test/"), Qt::CaseInsensitive) == 0               ? 1
                                                                                                         : -1;
        FUZZ_CHECK(at >= 0 && c.serverName == names[at]);
        FUZZ_CHECK(!done.contains(c.key) && !keys.contains(c.key));
        keys.insert(c.key);
    }
}

// Texts and numbers of any reply: a number is finite, a line is one bounded line.
void Fields(const QByteArray& input)
{
    const auto json = Twitch::ParseJ(QString::fromUtf8(input));
    if (!json) {
        FUZZ_CHECK(Twitch::JStr(json, "a").isEmpty() && Twitch::JNum(json, "a", 7) == 7);
        return;
    }
    for (auto it = json->begin(); it != json->end(); ++it) {
        const std::string& key = it.key();
        const double number = Twitch::JNum(json, key.c_str(), 0);
        FUZZ_CHECK(!std::isnan(number));
        const QString line = Twitch::OneLine(Twitch::JStr(json, key.c_str()));
        FUZZ_CHECK(line.size() <= Twitch::kMostOutside && !Fuzz::HasLineBreak(line));
    }
}

} // namespace

PELLOQUIN_FUZZ_TARGET(twitch)
{
    Fuzz::OneOf(data, {Ini, Tokens, Check, Casts, Fields});
}
