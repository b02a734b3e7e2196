#include "core/Prefs.h"

#include "core/LocalDB.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QStringDecoder>

namespace Prefs {

namespace {

// A real settings file holds a few hundred short lines; its biggest value, the saved filters of both
// pages, stays in the tens of kilobytes. A value or a file far past that is hostile or damaged: it is
// refused rather than held in memory and rewritten on every change.
constexpr qsizetype kMaxValueBytes = 1024 * 1024;
constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
constexpr qsizetype kNamedKeys = 5;
constexpr qsizetype kNamedKeyBytes = 40;

QMutex storeLock;
bool loaded = false;
// Set when the file exists but could not be read whole: writing the part we have would lose the rest.
bool readIncomplete = false;
bool tooLarge = false;
QMap<QString, QString> values;
// Lines whose key or value is not UTF-8, or whose value is past the limit, by their raw key: no read
// sees them, and every save writes them back byte for byte until the key is written anew.
QMap<QByteArray, QByteArray> unreadable;
// The text of the last save, its room kept for the next: a file that keeps megabytes of unread lines
// is not laid out in fresh memory on every change.
QByteArray saveText;

void KeepUnread(QByteArrayView line, qsizetype equals)
{
    const QByteArray key = line.first(equals).trimmed().toByteArray();
    unreadable.insert(key, line.sliced(equals + 1).toByteArray());
    values.remove(QString::fromUtf8(key));
}

void ParseLine(QByteArrayView line, QStringDecoder& decoder)
{
    // A line without a key before its "=" sets nothing: a save could not write it back as read.
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0 || line.first(equals).trimmed().isEmpty())
        return;
    if (line.size() - equals - 1 > kMaxValueBytes) {
        KeepUnread(line, equals);
        return;
    }
    const QString text = decoder(line);
    if (decoder.hasError()) {
        decoder.resetState();
        KeepUnread(line, equals);
        return;
    }
    const qsizetype at = text.indexOf(QLatin1Char('='));
    const QString key = QStringView(text).left(at).trimmed().toString();
    if (key.isEmpty())
        return;
    unreadable.remove(key.toUtf8());
    values.insert(key, text.mid(at + 1));
}

void LoadLocked()
{
    values.clear();
    unreadable.clear();
    loaded = true;
    readIncomplete = false;
    tooLarge = false;
    const QFileInfo file(FileFor());
    if (!file.exists())
        return;
    if (file.size() > kMaxFileBytes) {
        readIncomplete = true;
        tooLarge = true;
        return;
    }
    QByteArray content;
    readIncomplete = !LocalDB::ReadFile(file.filePath(), content, kMaxFileBytes);
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    for (qsizetype start = 0; start <= content.size();) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        QByteArrayView line(content.constData() + start, end - start);
        // Every CR before the line end goes: a save ends the value's line with LF alone.
        while (line.endsWith('\r'))
            line.chop(1);
        ParseLine(line, decoder);
        start = end + 1;
    }
}

void EnsureLoadedLocked()
{
    if (!loaded)
        LoadLocked();
}

bool SaveLocked()
{
    if (!loaded || readIncomplete)
        return false;
    // Lines kept unread may be megabytes long: the text is made in one piece, not grown and copied.
    qsizetype size = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        size += 3 * (it.key().size() + it.value().size()) + 2;
    for (auto it = unreadable.cbegin(); it != unreadable.cend(); ++it)
        size += it.key().size() + it.value().size() + 2;
    QByteArray& text = saveText;
    text.resize(0);
    text.reserve(size);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        text.append(it.key().toUtf8()).append('=').append(it.value().toUtf8()).append('\n');
    for (auto it = unreadable.cbegin(); it != unreadable.cend(); ++it)
        text.append(it.key()).append('=').append(it.value()).append('\n');
    return LocalDB::WriteAll(FileFor(), text);
}

QString OneLine(QString text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.replace(lineBreak, QStringLiteral(" "));
}

// A key that the next read of the file would not give back as the same key.
bool KeyReadsBack(const QString& key)
{
    return !key.isEmpty() && key == key.trimmed() && !key.contains(QLatin1Char('='))
        && !key.contains(QLatin1Char('\n')) && !key.contains(QLatin1Char('\r'));
}

QString NativeFile()
{
    return QDir::toNativeSeparators(FileFor());
}

// Why the file itself was not read, said for the person; "" when it was read whole.
QString FileRefusalLocked()
{
    if (!readIncomplete)
        return {};
    return (tooLarge ? QStringLiteral("The settings file is too large to read")
                     : QStringLiteral("The settings file could not be read whole"))
        + QStringLiteral(", so it is left as it is and no setting can be saved: ") + NativeFile();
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

QMap<QString, QString> ReadPrefixed(const QString& prefix)
{
    QMutexLocker hold(&storeLock);
    EnsureLoadedLocked();
    QMap<QString, QString> found;
    for (auto it = values.lowerBound(prefix); it != values.cend() && it.key().startsWith(prefix); ++it)
        found.insert(it.key(), it.value());
    return found;
}

bool Write(const QString& key, const QString& value)
{
    return WriteMany({{key, value}});
}

bool WriteMany(const QList<QPair<QString, QString>>& pairs)
{
    QList<QPair<QString, QString>> lines;
    lines.reserve(pairs.size());
    for (const auto& [key, value] : pairs) {
        if (!KeyReadsBack(key))
            return false;
        const QString line = OneLine(value);
        if (line.size() > kMaxValueBytes || line.toUtf8().size() > kMaxValueBytes)
            return false;
        lines.append({key, line});
    }
    QMutexLocker hold(&storeLock);
    EnsureLoadedLocked();
    for (const auto& [key, line] : lines) {
        values.insert(key, line);
        unreadable.remove(key.toUtf8());
    }
    return SaveLocked();
}

bool Held(const QString& key)
{
    QMutexLocker hold(&storeLock);
    EnsureLoadedLocked();
    return readIncomplete || unreadable.contains(key.toUtf8());
}

QString Refusal()
{
    QMutexLocker hold(&storeLock);
    EnsureLoadedLocked();
    if (readIncomplete || unreadable.isEmpty())
        return FileRefusalLocked();
    // A hostile file may hold thousands of such lines, or keys of megabytes: a few names say enough.
    QStringList keys;
    for (auto it = unreadable.cbegin(); it != unreadable.cend() && keys.size() < kNamedKeys; ++it)
        keys.append(QString::fromUtf8(it.key().left(kNamedKeyBytes)));
    if (unreadable.size() > kNamedKeys)
        keys.append(QStringLiteral("and %1 more").arg(unreadable.size() - kNamedKeys));
    return QStringLiteral("Settings that are not UTF-8 text or are too long are kept unused in ")
        + NativeFile() + QStringLiteral(": ") + keys.join(QStringLiteral(", "));
}

QString SaveFailure(const QString& what)
{
    QMutexLocker hold(&storeLock);
    EnsureLoadedLocked();
    return readIncomplete ? FileRefusalLocked() : what + QStringLiteral(": ") + NativeFile();
}

bool IsOn(const QString& key, bool defaultValue)
{
    return Read(key, defaultValue ? QStringLiteral("1") : QStringLiteral("0")) == QLatin1String("1");
}

bool Clear()
{
    QMutexLocker hold(&storeLock);
    values.clear();
    unreadable.clear();
    loaded = true;
    readIncomplete = false;
    tooLarge = false;
    return SaveLocked();
}

bool Remove(const QStringList& keys)
{
    QMutexLocker hold(&storeLock);
    EnsureLoadedLocked();
    for (const QString& key : keys) {
        values.remove(key);
        unreadable.remove(key.toUtf8());
    }
    return SaveLocked();
}

void ResetForTest()
{
    QMutexLocker hold(&storeLock);
    values.clear();
    unreadable.clear();
    loaded = false;
    readIncomplete = false;
    tooLarge = false;
}

} // namespace Prefs
