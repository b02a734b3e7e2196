#include "keys/LayoutFile.h"

#include "keys/LayoutKeys.h"

#include "core/LocalDB.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace Keys {

namespace {

const QString kAmiga = QStringLiteral("amiga");
const QString kCD32 = QStringLiteral("cd32");
const QString kLineEnd = QStringLiteral("\r\n");

const char* const kDefaults[] = {"amiga:up=up", "amiga:down=down", "amiga:left=left", "amiga:right=right",
    "amiga:1=rctrl", "amiga:2=ralt", "cd32:up=up", "cd32:down=down", "cd32:left=left", "cd32:right=right",
    "cd32:red=c", "cd32:blue=x", "cd32:green=d", "cd32:yellow=s", "cd32:play=return", "cd32:rewind=z",
    "cd32:forward=a"};

const char* const kDeviceNames[] = {"con", "prn", "aux", "nul", "com1", "com2", "com3", "com4", "com5",
    "com6", "com7", "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};

bool IsLayoutSection(const QString& section)
{
    return section == kAmiga || section == kCD32;
}

// A line of a section that names a key for an action: its key part and the action; -1 when it is none.
int BoundAction(const QString& section, const QString& line, QString* keyPart = nullptr)
{
    const qsizetype at = line.indexOf(QLatin1Char('='));
    if (at <= 0 || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
        return -1;
    const QString key = line.left(at).trimmed().toLower();
    if (keyPart)
        *keyPart = key;
    if (!key.startsWith(QLatin1String("key_")))
        return -1;
    return LayoutActionIndex(section, line.mid(at + 1).trimmed().toLower());
}

QString RightTrimmed(const QString& line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end);
}

void AppendSection(QStringList& lines, const QString& section, const LayoutContent& now,
    const QList<int>& loadedKeys, const QStringList& extra)
{
    lines.append(QString());
    lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
    QSet<QString> written;
    for (int i = 0; i < LayoutActionCount(); ++i) {
        const LayoutAction& action = LayoutActionAt(i);
        const int key = now.keys.value(i, -1);
        if (section != QLatin1String(action.section) || key < 0)
            continue;
        const QString keyPart = QStringLiteral("key_") + QLatin1String(LayoutKeyAt(key).name);
        lines.append(keyPart + QStringLiteral(" = ") + QLatin1String(action.value));
        written.insert(keyPart);
    }
    for (const QString& line : extra) {
        QString keyPart = line.trimmed().toLower();
        const int action = BoundAction(section, line, &keyPart);
        const bool changed = action >= 0 && now.keys.value(action, -1) != loadedKeys.value(action, -1);
        if (!written.contains(keyPart) && !changed)
            lines.append(line);
    }
}

} // namespace

bool LayoutContent::HasSpecialKey() const
{
    for (int i = 0; i < LayoutActionCount(); ++i) {
        if (LayoutActionAt(i).special && keys.value(i, -1) >= 0)
            return true;
    }
    return false;
}

LayoutContent EmptyLayout()
{
    LayoutContent content;
    content.keys = QList<int>(LayoutActionCount(), -1);
    return content;
}

LayoutContent DefaultLayout()
{
    LayoutContent content = EmptyLayout();
    for (const char* entry : kDefaults) {
        const QString text = QString::fromLatin1(entry);
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        const int action = LayoutActionIndex(text.left(colon), text.mid(colon + 1, equals - colon - 1));
        if (action >= 0)
            content.keys[action] = LayoutKeyIndex(text.mid(equals + 1));
    }
    return content;
}

LayoutContent ParseLayout(const QString& text)
{
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    LayoutContent content = EmptyLayout();
    QStringList head;
    QString section;
    for (const QString& line : text.split(lineEnds)) {
        const QString q = line.trimmed();
        if (q.startsWith(QLatin1Char('[')) && q.endsWith(QLatin1Char(']')) && q.size() >= 2) {
            section = q.mid(1, q.size() - 2).trimmed().toLower();
            if (!IsLayoutSection(section))
                head.append(q);
            continue;
        }
        if (!IsLayoutSection(section)) {
            head.append(RightTrimmed(line));
            continue;
        }
        if (q.isEmpty())
            continue;
        QString keyPart;
        const int action = BoundAction(section, q, &keyPart);
        const int key = action >= 0 ? LayoutKeyIndex(keyPart.mid(4)) : -1;
        if (key >= 0 && content.keys[action] < 0)
            content.keys[action] = key;
        else
            (section == kAmiga ? content.extraAmiga : content.extraCD32).append(q);
    }
    while (!head.isEmpty() && head.last().trimmed().isEmpty())
        head.removeLast();
    content.otherText = head.join(kLineEnd);
    return content;
}

QByteArray LayoutFileText(const LayoutContent& now, const QList<int>& loadedKeys)
{
    QStringList lines;
    if (!now.otherText.trimmed().isEmpty())
        lines.append(now.otherText);
    else
        lines << QStringLiteral("[device]") << QStringLiteral("type = keyboard")
              << QStringLiteral("attached = 1");
    AppendSection(lines, kAmiga, now, loadedKeys, now.extraAmiga);
    AppendSection(lines, kCD32, now, loadedKeys, now.extraCD32);
    return (lines.join(kLineEnd) + kLineEnd).toUtf8();
}

QString LayoutNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Give the layout a name first.");
    for (const QChar c : name) {
        if (c.unicode() < 32 || QStringLiteral("\\/:*?<>|\"").contains(c))
            return QStringLiteral("The name can't have any of these: \\ / : * ? < > | \"");
    }
    if (name.compare(QLatin1String("Keyboard"), Qt::CaseInsensitive) == 0
        || name.startsWith(QLatin1Char('-')))
        return QStringLiteral("Choose another name.");
    if (name.endsWith(QLatin1Char('.')) || name.back().isSpace())
        return QStringLiteral("The name can't end with a dot or a blank.");
    const QString device = name.section(QLatin1Char('.'), 0, 0).trimmed().toLower();
    for (const char* reserved : kDeviceNames) {
        if (device == QLatin1String(reserved))
            return QStringLiteral("Choose another name.");
    }
    return {};
}

QString LayoutClash(const QList<int>& keys)
{
    for (int k = 0; k < LayoutActionCount(); ++k) {
        const int key = keys.value(k, -1);
        if (key < 0)
            continue;
        for (int l = k + 1; l < LayoutActionCount(); ++l) {
            if (qstrcmp(LayoutActionAt(k).section, LayoutActionAt(l).section) == 0
                && keys.value(l, -1) == key)
                return QLatin1String(LayoutKeyAt(key).label) + QStringLiteral(" is used for both ")
                    + QLatin1String(LayoutActionAt(k).label) + QStringLiteral(" and ")
                    + QLatin1String(LayoutActionAt(l).label) + QLatin1Char('.');
        }
    }
    return {};
}

QString LayoutPath(const QString& folder, const QString& name)
{
    const QString file = name + QStringLiteral(".ini");
    const QString exact = folder + QLatin1Char('/') + file;
    if (Platform::FileNameCase() == Qt::CaseInsensitive || QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(file, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    }
    return exact;
}

LayoutRead ReadLayoutFile(const QString& path, LayoutContent& content, QString* failure)
{
    content = EmptyLayout();
    if (!QFileInfo(path).isFile())
        return LayoutRead::Missing;
    QByteArray bytes;
    if (!LocalDB::ReadSmallFile(path, bytes, failure))
        return LayoutRead::Failed;
    content = ParseLayout(QString::fromUtf8(bytes));
    return LayoutRead::Read;
}

QString WriteLayoutFile(const QString& path, const QByteArray& text)
{
    QString failure;
    if (!LocalDB::WriteAll(path, text, &failure))
        return failure.isEmpty() ? QStringLiteral("the file could not be written") : failure;
    return {};
}

} // namespace Keys
