#include "core/Prefs.h"

#include "core/LocalDB.h"

#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>

namespace Prefs {

namespace {

QMutex storeLock;
bool loaded = false;
// Set when the file exists but could not be read whole: writing the part we have would lose the rest.
bool readIncomplete = false;
QMap<QString, QString> values;

void ParseLine(QStringView line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return;
    values.insert(line.left(equals).trimmed().toString(), line.mid(equals + 1).toString());
}

void LoadLocked()
{
    values.clear();
    loaded = true;
    readIncomplete = false;
    const QString file = FileFor();
    if (!QFileInfo::exists(file))
        return;
    QByteArray content;
    readIncomplete = !LocalDB::ReadFile(file, content);
    const QString text = QString::fromUtf8(content);
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        ParseLine(line);
    }
}

void EnsureLoadedLocked()
{
    if (!loaded)
        LoadLocked();
}

void SaveLocked()
{
    if (!loaded || readIncomplete)
        return;
    QByteArray text;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        text += it.key().toUtf8();
        text += '=';
        text += it.value().toUtf8();
        text += '\n';
    }
    LocalDB::WriteAll(FileFor(), text);
}

QString OneLine(QString text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.replace(lineBreak, QStringLiteral(" "));
}

} // namespace

QString FileFor()
{
    return LocalDB::DataFolder() + QStringLiteral("/pelloquin-settings.ini");
}

QString Read(const QString& key, const QString& defaultValue)
{
    QMutexLocker hold(&storeLock);
    EnsureLoadedLocked();
    const auto found = values.constFind(key);
    return found == values.cend() ? defaultValue : *found;
}

void Write(const QString& key, const QString& value)
{
    QMutexLocker hold(&storeLock);
    EnsureLoadedLocked();
    values.insert(OneLine(key), OneLine(value));
    SaveLocked();
}

bool IsOn(const QString& key, bool defaultValue)
{
    return Read(key, defaultValue ? QStringLiteral("1") : QStringLiteral("0")) == QLatin1String("1");
}

void Clear()
{
    QMutexLocker hold(&storeLock);
    values.clear();
    loaded = true;
    readIncomplete = false;
    SaveLocked();
}

void ResetForTest()
{
    QMutexLocker hold(&storeLock);
    values.clear();
    loaded = false;
    readIncomplete = false;
}

} // namespace Prefs
