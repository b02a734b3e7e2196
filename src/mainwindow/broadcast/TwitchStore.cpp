// The Twitch account's state, `twitch.ini`, the queries the window asks and the reply readers.

#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchJson.h"
#include "mainwindow/broadcast/TwitchState.h"

#include "core/Clock.h"
#include "core/HiddenChars.h"
#include "core/JsonRead.h"
#include "core/LocalDB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <filesystem>

namespace Twitch {

namespace {

// The static inside the function is built on first use, whichever file asks first. SetClockForTest
// replaces the clock through the returned reference.
std::function<double()>& Clock()
{
    static std::function<double()> clock = &Net::UnixNow;
    return clock;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes a file that others could read owner-only; a failure is left as it is. A link is left alone: the
// file at its end is not this program's to change.
void KeepPrivate(const QString& file)
{
    if (QFileInfo(file).isSymLink())
        return;
    const QFileDevice::Permissions now = QFile::permissions(file);
    // Qt reports the current user's own access in the User bits as well, so these are let through
    // beside the Owner ones; a group, other or execute bit leads to the change.
    if (now & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
        QFile::setPermissions(file, kOwnerOnly);
}

// An expiry as a time the file can keep: whole seconds from 1970 within this millennium.
constexpr double kLatest = 32'503'680'000;

void TakeLine(Account& a, const QString& line)
{
    // "access_token=ab==" is split at the first "=", so the value keeps its own as "ab==". A line
    // without "=" or with nothing before it is skipped.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return;
    const QString key = line.left(eq).toLower();
    const QString value = line.mid(eq + 1);
    if (key == QLatin1String("login"))
        a.login = OneLine(value);
    else if (key == QLatin1String("display_name"))
        a.displayName = OneLine(value);
    else if (key == QLatin1String("user_id"))
        a.userId = OneLine(value);
    else if (key == QLatin1String("access_token"))
        a.accessToken = Secret(value);
    else if (key == QLatin1String("refresh_token"))
        a.refreshToken = Secret(value);
    else if (key == QLatin1String("expires_at")) {
        bool ok = false;
        const double at = value.toDouble(&ok);
        // NaN fails these comparisons too and becomes 0, like a negative or too late time. 0 lies
        // in the past, so Token then renews the access token.
        a.expiresAt = ok && at >= 0 && at <= kLatest ? at : 0;
    }
}

} // namespace

// The one account that the module's functions share. ForgetLocal and ResetForTest change it in
// place, so a reference taken earlier stays valid and sees the new values.
Account& Mutable()
{
    static Account account;
    return account;
}

const Account& State()
{
    return Mutable();
}

double NowSeconds()
{
    return Clock()();
}

QString FileFor()
{
    return QDir(LocalDB::DataFolder()).filePath(QStringLiteral("twitch.ini"));
}

void Load()
{
    Account& a = Mutable();
    if (a.loaded)
        return;
    // Set before reading, so a missing or unreadable file is tried once and not on every query.
    a.loaded = true;
    const QString path = FileFor();
    QByteArray content;
    if (!QFileInfo::exists(path) || !LocalDB::ReadSmallFile(path, content, &a.unread))
        return;
    KeepPrivate(path);
    for (const QString& line : QString::fromUtf8(content).split(QLatin1Char('\n')))
        TakeLine(a, line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line);
}

// A failure at any step is silent and leaves the account in memory in force. The text goes into a
// ".new" file first and is renamed over the old one, so an interrupted write does not leave half
// an account in `twitch.ini`.
void Save()
{
    const Account& a = Mutable();
    const QString path = FileFor();
    if (!LocalDB::Replaceable(path))
        return;
    const QString part = path + QStringLiteral(".new");
    QFile::remove(part);
    QFile out(part);
    // NewOnly fails on an existing file, hence the removal of a leftover before it. Giving the
    // permissions at creation keeps the tokens private from the first byte.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return;
    // The ticket, the ban and the device code are not written, so a new run needs a new account
    // check.
    const QString text = QStringLiteral("login=") + a.login + QStringLiteral("\ndisplay_name=")
        + a.displayName + QStringLiteral("\nuser_id=") + a.userId + QStringLiteral("\naccess_token=")
        + a.accessToken + QStringLiteral("\nrefresh_token=") + a.refreshToken
        + QStringLiteral("\nexpires_at=") + QString::number(static_cast<qint64>(std::llround(a.expiresAt)))
        + QLatin1Char('\n');
    const QByteArray bytes = text.toUtf8();
    // A full disk may show only at the flush, so both must succeed before the old file is
    // replaced.
    const bool written = out.write(bytes) == bytes.size() && out.flush();
    out.close();
    std::error_code error;
    if (written)
        std::filesystem::rename(
            QFile::encodeName(part).toStdString(), QFile::encodeName(path).toStdString(), error);
    if (!written || error)
        QFile::remove(part);
}

// Clears the account in memory and on disk. A pending device code and the loaded flag stay, so a
// sign-in under way can go on and Load does not read the file again.
void ForgetLocal()
{
    Account& a = Mutable();
    a.login.clear();
    a.displayName.clear();
    a.userId.clear();
    a.accessToken.clear();
    a.refreshToken.clear();
    a.bannedUntil.clear();
    a.ticket.clear();
    a.expiresAt = 0;
    a.ticketExpires = 0;
    a.banned = false;
    a.checked = false;
    QFile::remove(FileFor());
}

bool IsSignedIn()
{
    Load();
    // Either token is enough, and expiry is not looked at: Token can renew an expired access token
    // with the refresh token.
    return !State().refreshToken.isEmpty() || !State().accessToken.isEmpty();
}

QString Unread()
{
    Load();
    const QString unread = State().unread;
    return unread.isEmpty() ? QString() : unread + QStringLiteral(", so Twitch shows you signed out.");
}

bool IsSigningIn()
{
    return !State().deviceCode.isEmpty();
}

bool HasValidTicket()
{
    const Account& a = State();
    // More than 600 seconds must be left: at time 1000 a ticket ending at 1601 counts and one
    // ending at 1600 does not.
    return a.checked && !a.banned && !a.ticket.isEmpty() && a.ticketExpires > NowSeconds() + 600;
}

QString Name()
{
    Load();
    const Account& a = State();
    // The display name is shown only when it is the login in other capitals, such as "AnnaB" for
    // "annab"; otherwise the login is shown.
    if (!a.displayName.isEmpty() && a.displayName.compare(a.login, Qt::CaseInsensitive) == 0)
        return a.displayName;
    return a.login;
}

QString Login()
{
    return State().login;
}

QString Ticket()
{
    return State().ticket;
}

bool Banned()
{
    return State().banned;
}

bool Checked()
{
    return State().checked;
}

void Uncheck()
{
    // The ticket itself stays: ValidTicketHeader turns empty, while HeldTicketHeader can still
    // give it.
    Mutable().checked = false;
}

QByteArray ValidTicketHeader()
{
    return HasValidTicket() ? "Pelloquin-Ticket " + State().ticket.toUtf8() : QByteArray();
}

QByteArray HeldTicketHeader()
{
    return IsSignedIn() && !State().ticket.isEmpty() ? "Pelloquin-Ticket " + State().ticket.toUtf8()
                                                     : QByteArray();
}

QString OneLine(const QString& text)
{
    return PlainLine(text, kMostOutside);
}

QString Secret(const QString& text)
{
    if (text.size() > kLongestSecret)
        return {};
    // One hidden character refuses the whole text, since a token with a character replaced would
    // no longer be the same token.
    return ReplaceHiddenChars(text, QLatin1Char(' ')) == text ? text : QString();
}

std::optional<nlohmann::ordered_json> ParseJ(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    nlohmann::ordered_json parsed = JsonRead::Parse(trimmed.toStdString());
    // An array or a bare number is valid JSON but has no keys to look up, so it reads as none.
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

QString JStr(const std::optional<nlohmann::ordered_json>& object, const char* key)
{
    if (!object)
        return {};
    const auto found = object->find(key);
    if (found == object->end() || found->is_null())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    if (found->is_boolean())
        return found->get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    // Tested before is_number, which holds for integers too: an id such as 1234567890123456789
    // keeps its digits, where a double would round it.
    if (found->is_number_integer())
        return QString::number(found->get<qint64>());
    if (found->is_number())
        return QString::number(found->get<double>(), 'g', 17);
    // An array or object comes back as its JSON text.
    return QString::fromStdString(found->dump());
}

double JNum(const std::optional<nlohmann::ordered_json>& object, const char* key, double fallback)
{
    if (!object)
        return fallback;
    const auto found = object->find(key);
    if (found == object->end() || found->is_null())
        return fallback;
    if (found->is_number())
        return found->get<double>();
    if (found->is_string()) {
        bool ok = false;
        const double value = QString::fromStdString(found->get<std::string>()).trimmed().toDouble(&ok);
        // " 7200 " gives 7200, while "inf", "nan" and "soon" give the fallback.
        return ok && std::isfinite(value) ? value : fallback;
    }
    return fallback;
}

bool TakeCheck(int status, const QString& reply, QString& error)
{
    const auto json = ParseJ(reply);
    const QString login = OneLine(JStr(json, "login"));
    // Leaves before the account is touched, so a failed check keeps the ticket and ban held so
    // far.
    if (status != 200 || login.isEmpty()) {
        error = OneLine(JStr(json, "error"));
        return false;
    }
    Account& a = Mutable();
    a.login = login;
    const QString display = OneLine(JStr(json, "display_name"));
    // A missing display name keeps the old one; the fields after it are overwritten even when the
    // reply lacks them.
    if (!display.isEmpty())
        a.displayName = display;
    a.userId = OneLine(JStr(json, "user_id"));
    // JStr turns a JSON true into "True" and a 1 into "1", so Boolean, number and text forms all
    // count. A missing key means no ban.
    const QString banned = JStr(json, "banned");
    a.banned
        = banned.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || banned == QLatin1String("1");
    a.bannedUntil = OneLine(JStr(json, "banned_until"));
    a.ticket = Secret(JStr(json, "ticket"));
    a.ticketExpires = JNum(json, "ticket_expires", 0);
    // Set even when the reply brought no usable ticket; HasValidTicket tests the ticket
    // separately.
    a.checked = true;
    Save();
    return true;
}

void SetClockForTest(std::function<double()> clock)
{
    // An empty function brings the real clock back, as calling an empty one would throw.
    Clock() = clock ? std::move(clock) : std::function<double()>(&Net::UnixNow);
}

void ResetForTest()
{
    // This clears the loaded flag too, so the next Load reads `twitch.ini` again. The clock is not
    // reset.
    Mutable() = Account();
    ResetSignInForTest();
}

} // namespace Twitch
