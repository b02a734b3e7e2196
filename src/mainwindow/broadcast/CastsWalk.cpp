/*
 * Decides which announced casts deserve a look and whether a looked-up session can be joined,
 * without any network access of its own. Read sorts a reply into casts to look up and keys to
 * record as done; Judge then rates each session found, JoinKey identifies it, and NamesFor picks
 * the announced names of its players. Tags are compared through TagKey throughout.
 */
#include "mainwindow/broadcast/CastsWalk.h"

#include "mainwindow/broadcast/TwitchJson.h"

#include <QRegularExpression>
#include <QSet>

#include <nlohmann/json.hpp>

namespace CastsWalk {

namespace {

// present tells a missing or unusable value from an empty string, which counts as present.
QString Text(const nlohmann::ordered_json& cast, const char* key, bool& present)
{
    const auto found = cast.find(key);
    present = found != cast.end() && (found->is_string() || found->is_number());
    return present ? Twitch::JStr(std::optional<nlohmann::ordered_json>(cast), key) : QString();
}

QString WithSlash(const QString& url)
{
    return url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}

// Makes differently written tags equal: "Bob__ " and "bob" both give "bob".
QString TagKey(const QString& tag)
{
    QString key = tag.trimmed().toLower();
    while (key.endsWith(QLatin1Char('_')))
        key.chop(1);
    return key;
}

} // namespace

// The limit of five digits keeps toInt from overflowing; the range test then refuses 70000.
bool IsPort(const QString& port)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    return digits.match(port).hasMatch() && port.toInt() <= 65535;
}

Plan Read(const nlohmann::ordered_json& reply, const QStringList& done, const QStringList& serverUrls,
    const QStringList& serverNames)
{
    Plan plan;
    if (!reply.is_object() || !reply.contains("casts") || !reply["casts"].is_array())
        return plan;
    const nlohmann::ordered_json& casts = reply["casts"];
    // Holds the finished keys and those met in this reply, so a repeated cast is taken once.
    QSet<QString> seen(done.cbegin(), done.cend());
    // Read from the end, so the last entries of the reply are looked up first.
    for (auto it = casts.rbegin(); it != casts.rend(); ++it) {
        if (!it->is_object())
            continue;
        bool hasServer = false;
        bool hasPort = false;
        bool hasAt = false;
        Candidate c;
        c.server = Text(*it, "server", hasServer);
        c.port = Text(*it, "port", hasPort);
        const QString at = Text(*it, "at", hasAt);
        // Without all three parts there is no key to record, so the cast is merely passed over.
        if (!hasServer || !hasPort || !hasAt)
            continue;
        // Server "S/", port "80" and at "5" give "S/80|5"; a new at makes the same port a new
        // cast.
        c.key = c.server + c.port + QLatin1Char('|') + at;
        if (seen.contains(c.key))
            continue;
        seen.insert(c.key);
        qsizetype server = -1;
        // Only the configured address gets a slash added, so a cast's server must end in one to
        // match.
        for (qsizetype i = 0; i < serverUrls.size(); ++i)
            if (WithSlash(serverUrls[i]).compare(c.server, Qt::CaseInsensitive) == 0)
                server = i;
        if (!IsPort(c.port)) {
            plan.record.append(c.key);
            continue;
        }
        if (server < 0) {
            plan.record.append(c.key);
            continue;
        }
        c.serverName = serverNames.value(server);
        const auto names = it->find("names");
        if (names != it->end() && names->is_object())
            for (const auto& [tag, name] : names->items())
                if (name.is_string())
                    c.names.insert(QString::fromStdString(tag).toLower(),
                        QString::fromStdString(name.get<std::string>()));
        plan.look.append(c);
    }
    return plan;
}

// Ready needs every player spot filled: 3 of 4 joined is Later. Permission is tested first, so a
// session without StreamerAllow is Later even when slot "s" is taken.
Verdict Judge(const NetSession* session)
{
    if (!session || !session->StreamerAllow)
        return Verdict::Later;
    if (session->TakenSlots.contains(QStringLiteral("s")))
        return Verdict::Taken;
    return session->PlayersJoined < session->PlayerSpots() ? Verdict::Later : Verdict::Ready;
}

// Started sets apart two sessions that use the same port one after the other.
QString JoinKey(const QString& server, const QString& port, const NetSession& session)
{
    return server + port + QLatin1Char('|') + session.Started;
}

// Keeps only names whose tag belongs to a player of the session, keyed by TagKey as FullName
// expects. Blank names are left out, so FullName falls back to the tag.
QHash<QString, QString> NamesFor(const QHash<QString, QString>& castNames, const NetSession& session)
{
    QHash<QString, QString> names;
    for (const QString& tag : session.PlayerTags) {
        const QString key = TagKey(tag);
        for (auto it = castNames.cbegin(); it != castNames.cend(); ++it)
            if (TagKey(it.key()) == key && !it.value().trimmed().isEmpty())
                names.insert(key, Twitch::OneLine(it.value()).left(kMostName));
    }
    return names;
}

QString FullName(const QHash<QString, QString>& names, const QString& tag)
{
    const QString name = names.value(TagKey(tag));
    return name.isEmpty() ? tag : name;
}

} // namespace CastsWalk
