#include "mainwindow/sessions/ServerRequests.h"

#include "fsuae/ConfigWriter.h"
#include "fsuae/EmulatorReading.h"
#include "fsuae/TextRules.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace ServerRequests {

namespace {

QString Encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// What a value of a server's key may be. A server's configuration names files only inside FS-UAE's
// own folders: a relative name without "..", or one below "$BASE/" (FS-UAE's base folder, which no
// server may move); never an absolute or device path, "~", or another "$" variable.
enum class Form {
    Media, // a file inside FS-UAE's folders, or a web address
    Mount, // an Amiga drive's fields: its path inside FS-UAE's folders
    Inside, // a file inside FS-UAE's folders
    Word, // a setting, never the start of a path that leaves them
    Never, // the folders FS-UAE uses and this computer's ports are not the server's to set
};

struct KeyForm {
    const char* keys;
    Form form;
};

// The first row whose keys match the whole key decides; the last row takes every other key.
constexpr KeyForm kKeyForms[] = {
    {"(floppy_drive|floppy_image|cdrom_drive|cdrom_image|hard_drive)_[0-9]+", Form::Media},
    {"uae_(filesystem|filesystem2|uaehf[0-9]+|hardfile|hardfile2)", Form::Mount},
    {"joystick_port_[0-9]+(_.*)?|netplay_.*", Form::Word},
    {"base_dir|.*_dir|.*_port", Form::Never},
    {"theme|shader|kickstart_.*|.*_file|.*_path|.*_rom", Form::Inside},
    {".*", Form::Word},
};

// FS-UAE reads "-" in a key as "_" and any letter case alike.
Form FormOf(QString key)
{
    static const QList<std::pair<QRegularExpression, Form>> rows = [] {
        QList<std::pair<QRegularExpression, Form>> made;
        for (const KeyForm& row : kKeyForms)
            made.append(
                {QRegularExpression(QStringLiteral("^(") + QLatin1String(row.keys) + QStringLiteral(")$")),
                    row.form});
        return made;
    }();
    key = key.toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
    for (const auto& [keys, form] : rows)
        if (keys.match(key).hasMatch())
            return form;
    return Form::Word;
}

QStringList PathParts(const QString& path)
{
    QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (QString& part : parts)
        part = part.trimmed();
    return parts;
}

bool StepsUp(const QString& path)
{
    return PathParts(path).contains(QLatin1String(".."));
}

// ".", "./" and the like name the folder FS-UAE starts in.
bool NamesStartFolder(const QString& path)
{
    const QStringList parts = PathParts(path);
    return parts.contains(QLatin1String("."))
        && std::all_of(parts.cbegin(), parts.cend(),
            [](const QString& part) { return part.isEmpty() || part == QLatin1String("."); });
}

bool WebAddress(const QString& value)
{
    static const QRegularExpression web(
        QStringLiteral("^(https?|ftp)://[^/\\\\]"), QRegularExpression::CaseInsensitiveOption);
    return web.match(value.trimmed()).hasMatch();
}

// A value of a key that names no file; it may hold "/" ("A1200/020") but never begins a path that
// leaves FS-UAE's folders: no root, device, "~", "$", ".." or the start folder.
bool Word(const QString& value)
{
    const QString v = value.trimmed();
    static const QRegularExpression device(QStringLiteral("^[A-Za-z]:"));
    return !v.startsWith(QLatin1Char('/')) && !v.startsWith(QLatin1Char('\\'))
        && !v.startsWith(QLatin1Char('~')) && !v.startsWith(QLatin1Char('$')) && !NamesStartFolder(v)
        && !StepsUp(v) && !device.match(v).hasMatch();
}

// A path that stays inside FS-UAE's folders: such a word, relative and with no device at all.
bool Relative(const QString& path)
{
    const QString p = path.trimmed();
    return !p.isEmpty() && !p.contains(QLatin1Char(':')) && Word(p);
}

bool Inside(const QString& path)
{
    static const QRegularExpression base(
        QStringLiteral("^\\$BASE[/\\\\]"), QRegularExpression::CaseInsensitiveOption);
    const QString p = path.trimmed();
    const QRegularExpressionMatch below = base.match(p);
    return Relative(below.hasMatch() ? p.mid(below.capturedLength()) : p);
}

// "rw,DH0:label:path,0", "dir,rw,DH1:label:path,0", "rw,DH0:path,32,1,2,512,0,,uae": the path is the last
// part of the field that holds the device. A part of one letter would make the rest a drive's path
// ("DH0:label:C:x"), so no part is one.
bool MountInside(const QString& value)
{
    for (const QString& field : value.split(QLatin1Char(','))) {
        if (!field.contains(QLatin1Char(':'))) {
            if (!Word(field))
                return false;
            continue;
        }
        const QStringList parts = field.split(QLatin1Char(':'));
        for (qsizetype i = 0; i + 1 < parts.size(); ++i)
            if (!Word(parts.at(i)) || parts.at(i).trimmed().size() == 1)
                return false;
        if (!Inside(parts.last()))
            return false;
    }
    return true;
}

bool Allowed(Form form, QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    switch (form) {
    case Form::Media:
        return value.trimmed().isEmpty() || (WebAddress(value) && !StepsUp(value)) || Inside(value);
    case Form::Mount:
        return MountInside(value);
    case Form::Inside:
        return value.trimmed().isEmpty() || Inside(value);
    case Form::Word:
        return Word(value);
    case Form::Never:
        return false;
    }
    return false;
}

// The line's setting, as this program splits it (at the first "=") and as FS-UAE does, takes a form
// its key allows.
bool SettingInside(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString key = eq > 0 ? line.left(eq).trimmed() : QString();
    if (!key.isEmpty() && !key.startsWith(QLatin1Char('#')) && !Allowed(FormOf(key), line.mid(eq + 1)))
        return false;
    QString fsuaeKey;
    QString fsuaeValue;
    return !FSUAE::EmulatorSetting(line, fsuaeKey, fsuaeValue) || fsuaeKey.isEmpty()
        || Allowed(FormOf(fsuaeKey), fsuaeValue);
}

} // namespace

QString Base(const QString& url)
{
    return url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}

QString SendAddress(const Creation& c)
{
    QString name = Encoded(c.fileName.left(std::max<qsizetype>(0, c.fileName.size() - 7)));
    if (c.folder.compare(QLatin1String("single-player/"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("single-player/") + name;
    QString a = c.base + QStringLiteral("send.php?gamename=") + name;
    a += QStringLiteral("&players=") + QString::number(c.computers);
    a += QStringLiteral("&password=") + Encoded(c.password);
    a += QStringLiteral("&OS=") + Encoded(c.os);
    a += QStringLiteral("&timeout=") + c.waiting;
    a += QStringLiteral("&connectedplayer=") + c.slot + Encoded(c.tag);
    if (c.broadcast)
        a += QStringLiteral("&streamerallow=on");
    if (c.ntsc)
        a += QStringLiteral("&ntsc=1");
    if (!c.localPort.isEmpty())
        a += QStringLiteral("&localhost=on&gameport=") + c.localPort;
    return a;
}

QByteArray SendForm(const Creation& c)
{
    if (!c.broadcast || c.casterTicket.isEmpty())
        return {};
    return "caster=" + QUrl::toPercentEncoding(c.casterLogin)
        + "&casterticket=" + QUrl::toPercentEncoding(c.casterTicket);
}

QString JoinAddress(const QString& base, const QString& gameName, const QString& port, const QString& slot,
    const QString& tag)
{
    return base + QStringLiteral("join.php?gamename=") + Encoded(gameName) + QStringLiteral("&gameport=")
        + port + QStringLiteral("&connectedplayer=") + slot + Encoded(tag);
}

bool JoinFoundGone(int status)
{
    return status == 404 || status == 410;
}

QString WaitingTime(const QString& stored, int players)
{
    static const QRegularExpression seconds(QStringLiteral("^[0-9]{1,6}$"));
    const QString t = stored.trimmed();
    if (seconds.match(t).hasMatch())
        return QString::number(t.toInt());
    return QString::number(std::max(180, 180 * players));
}

bool Refused(const QString& reply, QString& reason)
{
    const QLatin1String mark("#Refused#");
    const qsizetype at = reply.indexOf(mark);
    if (at < 0)
        return false;
    reason = Shown(reply.mid(at + mark.size()));
    return true;
}

QString Shown(const QString& text)
{
    return text.trimmed().left(kMostShown);
}

QString SafeGameName(const QString& name)
{
    QString safe = FSUAE::SafeName(name);
    for (QChar& c : safe) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char('_');
    }
    return safe.left(kMostGameName);
}

QString DropOutsidePaths(const QString& config, int& dropped)
{
    dropped = 0;
    QStringList kept;
    for (const QString& line : FSUAE::Rules::SplitLines(config)) {
        if (FSUAE::ReadOtherwise(line) || !SettingInside(line)) {
            dropped++;
            continue;
        }
        kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

QString DroppedNote(int dropped)
{
    if (dropped == 0)
        return {};
    return QStringLiteral(
        "The server's configuration named %1 file, drive or folder line(s) outside FS-UAE's folders: "
        "they were left out.")
        .arg(dropped);
}

} // namespace ServerRequests
