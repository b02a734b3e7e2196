/*
 * Plain text and list rules behind the chat, holding no state of their own: the caller passes in
 * the entry's text, the mute setting and the Tab state and stores what comes back. A Tab goes
 * through Complete, which either steps an existing cycle or gathers new names, and both ways end
 * in Put, which records where the inserted name stands for the next Tab. Completion and People
 * draw on the same collected names. Muting works on one comma-joined string, which the block list
 * reads after the service's own list.
 */
#include "mainwindow/social/ChatRules.h"

#include "core/HiddenChars.h"
#include "mainwindow/social/ChatModel.h"

#include <QRegularExpression>

namespace Chat {

namespace {

QString Lower(const QString& text)
{
    return text.toLower();
}

// A friends-list name without the available player's marks.
QString FriendName(QString shown)
{
    // Two characters go, the star and the blank behind it, so the bare name can be compared with
    // what is typed.
    if (const qsizetype star = shown.indexOf(QStringLiteral("\u2605 ")); star >= 0)
        shown.remove(star, 2);
    const QLatin1String notFriend("  (not a friend)");
    if (const qsizetype mark = shown.indexOf(notFriend); mark >= 0)
        shown.remove(mark, notFriend.size());
    return shown.trimmed();
}

// The first spelling met is kept and later ones differing only in letter case are dropped. Senders
// are stored oldest first, so walking them backwards offers whoever spoke last first, ahead of the
// friends.
QStringList Collected(const TabInputs& in)
{
    QStringList collected;
    const auto collect = [&](const QString& name) {
        if (!name.isEmpty() && !collected.contains(name, Qt::CaseInsensitive))
            collected.append(name);
    };
    for (auto it = in.chatNames.crbegin(); it != in.chatNames.crend(); ++it)
        collect(*it);
    for (const QString& row : in.friendRows)
        collect(FriendName(row));
    return collected;
}

// Keeps the collected order. The person's own login is left out here because they may be among the
// chat's senders.
QStringList Candidates(const TabInputs& in, const QString& word)
{
    const QStringList collected = Collected(in);
    const QString own = Lower(in.ownLogin);
    const QString start = Lower(word);
    QStringList kept;
    for (const QString& name : std::as_const(collected)) {
        const QString lower = Lower(name);
        if (lower != own && lower.startsWith(start))
            kept.append(name);
    }
    return kept;
}

// Replaces the characters from `from` up to `rest`. With "hi @al", from 3 and rest 6, the name
// Alice gives "hi @Alice " and `to` becomes 10; the next Tab passes that 10 as `rest`, so the
// whole insertion, blank included, is swapped. `names` must not be empty and `pick` must lie
// within it.
TabResult Put(const QString& text, int from, int rest, TabState& state)
{
    const QString inserted = state.at + state.names.at(state.pick) + QLatin1Char(' ');
    state.to = from + int(inserted.size());
    return {text.left(from) + inserted + text.mid(rest), state.to};
}

} // namespace

QStringList People(const TabInputs& in)
{
    QStringList people = Collected(in);
    if (!in.ownLogin.isEmpty() && !people.contains(in.ownLogin, Qt::CaseInsensitive))
        people.append(in.ownLogin);
    return people;
}

std::optional<TabResult> Complete(const TabInputs& in, TabState& state)
{
    const QString& text = in.text;
    // A further Tab cycles only while the caret still stands right after the inserted blank; the
    // size check keeps `to` inside a text that has become shorter. After the last name the pick
    // wraps to the first.
    if (state.names.size() >= 2 && text.size() >= state.to && in.caret == state.to) {
        state.pick = (state.pick + 1) % int(state.names.size());
        return Put(text, state.from, state.to, state);
    }
    // Cleared before the early returns below, so a Tab that finds nothing leaves no old cycle to
    // resume.
    state.names.clear();
    const int caret = std::clamp(in.caret, 0, int(text.size()));
    int start = caret;
    while (start > 0 && text.at(start - 1) != QLatin1Char(' '))
        --start;
    QString word = text.mid(start, caret - start);
    state.at.clear();
    // The "@" is set aside for matching but `start` still points at it, so Put overwrites it and
    // writes it back from `state.at`.
    if (word.startsWith(QLatin1Char('@'))) {
        state.at = QStringLiteral("@");
        word.remove(0, 1);
    }
    // Without this, a Tab after a blank or a lone "@" would match every name.
    if (word.isEmpty())
        return std::nullopt;
    const QStringList names = Candidates(in, word);
    if (names.isEmpty())
        return std::nullopt;
    state.names = names;
    state.pick = 0;
    state.from = start;
    return Put(text, start, caret, state);
}

QString OneLine(const QString& text, int limit)
{
    // The pair comes first in the pattern, so "a\r\nb" becomes "a b" with one blank rather than
    // two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString line = text;
    if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
        line.replace(lineEnd, QStringLiteral(" "));
    return line.size() > limit ? PlainLine(line, limit) : line;
}

QString Mention(const QString& entry, const QString& name)
{
    QString text = entry;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(' ')))
        text += QLatin1Char(' ');
    return text + QLatin1Char('@') + name + QLatin1Char(' ');
}

// The commas around both sides make only whole logins match: "anna,bob" holds ",bob," but not
// ",ann,". An empty login is ruled out first, since with an empty setting both sides would be
// ",,".
bool IsMuted(const QString& setting, const QString& login)
{
    return !login.isEmpty()
        && (QLatin1Char(',') + setting + QLatin1Char(','))
               .contains(QLatin1Char(',') + login + QLatin1Char(','), Qt::CaseInsensitive);
}

QString WithMuted(const QString& setting, const QString& login)
{
    if (IsMuted(setting, login))
        return setting;
    return setting.isEmpty() ? login : setting + QLatin1Char(',') + login;
}

// Splits and joins the list again without the login, whatever its letter case; removing the only
// one leaves an empty setting.
QString WithoutMuted(const QString& setting, const QString& login)
{
    QStringList kept;
    for (const QString& part : MutedLogins(setting)) {
        if (part.compare(login, Qt::CaseInsensitive) != 0)
            kept.append(part);
    }
    return kept.join(QLatin1Char(','));
}

QString BlockEntry::Row() const
{
    return name + QStringLiteral("  \u00B7  ")
        + (muted ? QStringLiteral("muted") : QStringLiteral("blocked"));
}

// Blocked people go in first, so someone both blocked and muted gets a single row, shown as
// blocked. A null pointer or a value that is not an array leaves just the muted logins.
QList<BlockEntry> BlockEntries(const nlohmann::ordered_json* blocked, const QString& mutedSetting)
{
    QList<BlockEntry> entries;
    const auto listed = [&](const QString& login) {
        return std::any_of(entries.cbegin(), entries.cend(),
            [&](const BlockEntry& e) { return e.login.compare(login, Qt::CaseInsensitive) == 0; });
    };
    if (blocked && blocked->is_array()) {
        for (const auto& person : *blocked) {
            if (!person.is_object())
                continue;
            const auto login = person.find("login");
            const auto name = person.find("name");
            // The login is what identifies a row, so a record without a text login is skipped,
            // while a missing name is merely replaced by the login.
            if (login == person.end() || !login->is_string())
                continue;
            BlockEntry entry;
            entry.login = PlainLine(QString::fromStdString(login->get<std::string>()), kNameMax);
            entry.name = name != person.end() && name->is_string()
                ? PlainLine(QString::fromStdString(name->get<std::string>()), kNameMax)
                : entry.login;
            // The limit holds for the service's records alone; muted logins are added below
            // regardless of it.
            if (!entry.login.isEmpty() && entries.size() < kKeep * 5)
                entries.append(entry);
        }
    }
    for (const QString& login : MutedLogins(mutedSetting)) {
        // The check runs against the growing list, so a login repeated in the setting is also
        // added once.
        if (!listed(login))
            entries.append(BlockEntry{login, login, true});
    }
    return entries;
}

} // namespace Chat
