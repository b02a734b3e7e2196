#include "fsuae/SettingsIni.h"

#include "core/LocalDB.h"
#include "fsuae/Folders.h"
#include "fsuae/TextRules.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

namespace FSUAE {

namespace {

const QByteArray kSettingsHeader = "[settings]";

// A file changed less than this long ago may change again without its modification time moving.
constexpr qint64 kSettledMs = 2000;

// The settings file as the last read found it, and what it held.
struct LastRead {
    QString file;
    qint64 size = -1;
    QDateTime modified;
    QMap<QString, QString> settings;
};

QMutex lastReadLock;
LastRead lastRead;

bool IsSettingsHeader(const QByteArray& trimmed)
{
    return trimmed.compare(kSettingsHeader, Qt::CaseInsensitive) == 0;
}

// A trimmed line of a section that sets a key: not a comment, with "=" after its first character.
bool SplitSetting(const QByteArray& trimmed, QByteArray& key, QByteArray& value)
{
    if (trimmed.startsWith('#') || trimmed.startsWith(';'))
        return false;
    const qsizetype equals = trimmed.indexOf('=');
    if (equals <= 0)
        return false;
    key = trimmed.left(equals).trimmed();
    value = trimmed.mid(equals + 1).trimmed();
    return true;
}

qsizetype SectionStart(QByteArrayList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsSettingsHeader(lines[i].trimmed()))
            return i;
    }
    lines.prepend(kSettingsHeader);
    if (lines.size() > 1)
        lines.insert(1, QByteArray());
    return 0;
}

qsizetype SectionEnd(const QByteArrayList& lines, qsizetype start)
{
    for (qsizetype i = start + 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().startsWith('['))
            return i;
    }
    return lines.size();
}

QByteArray SettingLine(const QByteArray& key, const QByteArray& value)
{
    return key + " = " + value;
}

// A change that would not read back as itself is refused: a key that is empty, padded, holds "=" or
// begins like a comment or a section head, or a key or value that holds a line break.
bool Writable(const QString& key, const QString& value)
{
    const bool plainKey = !key.isEmpty() && key.trimmed() == key && !key.contains(QLatin1Char('='))
        && !key.startsWith(QLatin1Char('#')) && !key.startsWith(QLatin1Char(';'))
        && !key.startsWith(QLatin1Char('['));
    return plainKey && !Rules::BreaksLine(key) && !Rules::BreaksLine(value);
}

// Replaces the last line of each changed key in the section, removes its earlier lines and the
// lines of keys being removed; the keys met, in lower case. The section's end moves up with removals.
QSet<QByteArray> MergeInto(
    QByteArrayList& lines, qsizetype start, qsizetype& end, const QHash<QByteArray, QByteArray>& changes)
{
    QSet<QByteArray> met;
    QByteArray key;
    QByteArray value;
    for (qsizetype i = end - 1; i > start; --i) {
        if (!SplitSetting(lines[i].trimmed(), key, value))
            continue;
        const QByteArray lower = key.toLower();
        const auto change = changes.constFind(lower);
        if (change == changes.constEnd())
            continue;
        if (change->isEmpty() || met.contains(lower)) {
            lines.removeAt(i);
            --end;
        } else {
            lines[i] = SettingLine(key, *change);
        }
        met.insert(lower);
    }
    return met;
}

QMap<QString, QString> SettingsOf(const QByteArrayList& lines)
{
    QMap<QString, QString> settings;
    bool inside = false;
    QByteArray key;
    QByteArray value;
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('['))
            inside = IsSettingsHeader(trimmed);
        else if (inside && SplitSetting(trimmed, key, value))
            settings.insert(QString::fromUtf8(key).toLower(), QString::fromUtf8(value));
    }
    return settings;
}

bool MakeDataFolder(const QString& file)
{
    const QFileInfo data(QFileInfo(file).path());
    if (data.isDir())
        return true;
    return QDir(data.path()).mkdir(data.fileName());
}

} // namespace

QString SettingsFile()
{
    const QString folder = Folder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Data/Settings.ini");
}

void RemoveStaleSettingsWrites()
{
    const QFileInfo file(SettingsFile());
    if (!file.filePath().isEmpty())
        LocalDB::RemoveStaleWrites(file.path(), {file.fileName()});
}

IniText IniLines(const QString& file)
{
    IniText text;
    if (file.isEmpty() || !QFileInfo::exists(file))
        return text;
    QByteArray content;
    if (!LocalDB::ReadSmallFile(file, content, &text.failure)) {
        text.readable = false;
        return text;
    }
    text.ending = content.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    content.replace("\r\n", "\n");
    content.replace('\r', '\n');
    text.lines = content.split('\n');
    if (text.lines.last().isEmpty())
        text.lines.removeLast();
    return text;
}

QMap<QString, QString> ReadSettingsIni(QString* unread)
{
    const QString file = SettingsFile();
    // Taken before the read: a change during it shows as another time at the next call.
    const QFileInfo before(file);
    const QDateTime modified = before.lastModified();
    const bool settled = before.exists() && modified.msecsTo(QDateTime::currentDateTimeUtc()) >= kSettledMs;
    {
        const QMutexLocker hold(&lastReadLock);
        if (settled && lastRead.file == file && lastRead.size == before.size()
            && lastRead.modified == modified)
            return lastRead.settings;
    }
    const IniText text = IniLines(file);
    if (unread)
        *unread = text.failure;
    const QMap<QString, QString> settings = SettingsOf(text.lines);
    const QMutexLocker hold(&lastReadLock);
    lastRead = settled ? LastRead{file, before.size(), modified, settings} : LastRead{};
    return settings;
}

bool WriteSettingsIni(const QMap<QString, QString>& changes, QString* unread)
{
    const QString file = SettingsFile();
    if (file.isEmpty())
        return true;
    IniText text = IniLines(file);
    if (!text.readable) {
        if (unread)
            *unread = text.failure;
        return false;
    }
    if (!QFileInfo::exists(file) && !MakeDataFolder(file))
        return false;
    QMap<QString, QString> kept;
    for (auto change = changes.constBegin(); change != changes.constEnd(); ++change) {
        if (Writable(change.key(), change.value()))
            kept.insert(change.key(), change.value());
    }
    QHash<QByteArray, QByteArray> wanted;
    for (auto change = kept.constBegin(); change != kept.constEnd(); ++change)
        wanted.insert(change.key().toUtf8().toLower(), change.value().toUtf8());

    QByteArrayList& lines = text.lines;
    const qsizetype start = SectionStart(lines);
    qsizetype end = SectionEnd(lines, start);
    const QSet<QByteArray> met = MergeInto(lines, start, end, wanted);
    qsizetype insertAt = end;
    while (insertAt - 1 > start && lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    for (auto change = kept.constBegin(); change != kept.constEnd(); ++change) {
        const QByteArray key = change.key().toUtf8();
        if (!met.contains(key.toLower()) && !change.value().isEmpty())
            lines.insert(insertAt++, SettingLine(key, change.value().toUtf8()));
    }
    QString failure;
    if (LocalDB::WriteSmallFile(file, lines.join(text.ending) + text.ending, &failure))
        return true;
    if (unread)
        *unread = QStringLiteral("FS-UAE's settings file could not be written (%1): %2")
                      .arg(failure, QDir::toNativeSeparators(file));
    return false;
}

} // namespace FSUAE
