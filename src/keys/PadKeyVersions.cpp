/*
 * Edits the keyboard versions of controllers on a JSON object held in memory, and checks the PC
 * keys and version names meant for them. Reads go through PadOf, which turns a missing or
 * malformed pad into null. Commit and Delete work on a copy of one pad's versions and hand it to
 * StorePad, which alone changes the stored object. StoredName and RemoveVersion ignore letter
 * case, while Keys needs the exact stored name, so a typed name goes through StoredName first.
 */
#include "keys/PadKeyVersions.h"

#include "fsuae/Shortcuts.h"
#include "keys/ShortcutKeys.h"

#include <QRegularExpression>

#include <algorithm>

namespace Keys {

namespace {

using Json = nlohmann::ordered_json;

std::string Std(const QString& text)
{
    return text.toStdString();
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The pointer leads into the object passed in, so it must not be used after that pad is replaced
// or erased.
const Json* PadOf(const Json& all, const QString& pad)
{
    const auto found = all.find(Std(pad));
    return found != all.end() && found->is_object() ? &*found : nullptr;
}

} // namespace

QString PadKeyLabel(const QString& name)
{
    return QString(name).replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
}

QString CleanVersionName(const QString& text)
{
    // CR LF stands first so that the pair becomes one blank: "A\r\nB" gives "A B", not two blanks.
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    QString name = QString(text).replace(lineEnds, QStringLiteral(" "));
    // PadKeyUses puts this dot between the controller and the version name, so a name may not hold
    // one itself.
    name.remove(QChar(0x00B7));
    return name.trimmed().left(kVersionNameLimit);
}

QString PadKeyProblem(const QString& name)
{
    const QString label = PadKeyLabel(name);
    const QString reserved = FSUAE::ShortcutReserved(name);
    if (!reserved.isEmpty())
        return label + QStringLiteral(" is FS-UAE's own key for ") + reserved
            + QStringLiteral(": pick another key.");
    for (const ShortcutRow& row : LoadShortcuts()) {
        if (row.id.isEmpty() || !row.on)
            continue;
        for (const QString& key : {row.key1, row.key2}) {
            // The whole stored key is compared, modifier prefix included: a shortcut on "alt_f5"
            // leaves plain "f5" free.
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return label + QStringLiteral(" is the key of the shortcut \"") + row.label
                    + QStringLiteral(
                        "\" (Keyboard shortcuts): pick another key, or change the shortcut first.");
        }
    }
    return {};
}

// Anything but an object is replaced by an empty one, so the other methods can search and assign
// by name.
PadKeyStore::PadKeyStore(Json stored)
    : all(stored.is_object() ? std::move(stored) : Json::object())
{
}

QStringList PadKeyStore::Versions(const QString& pad) const
{
    QStringList names;
    if (const Json* versions = PadOf(all, pad)) {
        for (auto it = versions->begin(); it != versions->end(); ++it)
            names.append(Q(it.key()));
    }
    // Names that differ only in letter case fall back to an exact comparison, which keeps their
    // order fixed.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QString PadKeyStore::StoredName(const QString& pad, const QString& name) const
{
    for (const QString& version : Versions(pad)) {
        if (version.compare(name, Qt::CaseInsensitive) == 0)
            return version;
    }
    return {};
}

QMap<QString, QString> PadKeyStore::Keys(const QString& pad, const QString& version) const
{
    QMap<QString, QString> keys;
    const Json* versions = PadOf(all, pad);
    // Without a pad the iterator is only a placeholder; the test below checks the pointer first
    // and never reads it.
    const auto found = versions ? versions->find(Std(version)) : all.end();
    if (!versions || found == versions->end() || !found->is_object())
        return keys;
    for (auto it = found->begin(); it != found->end(); ++it) {
        if (it.value().is_string())
            keys.insert(Q(it.key()), Q(it.value().get<std::string>()));
    }
    return keys;
}

QString PadKeyStore::ProposedName(const QString& pad) const
{
    QString name = QStringLiteral("Keyboard");
    // With "keyboard" and "Keyboard 2" stored, the loop tries "Keyboard", then 2, and returns
    // "Keyboard 3".
    for (int n = 2; !StoredName(pad, name).isEmpty(); ++n)
        name = QStringLiteral("Keyboard ") + QString::number(n);
    return name;
}

bool PadKeyStore::Commit(
    const QString& pad, const QString& loadedName, const QString& name, const QMap<QString, QString>& keys)
{
    if (name.isEmpty())
        return false;
    const Json* stored = PadOf(all, pad);
    const bool withKeys = !keys.isEmpty();
    if (!stored && !withKeys)
        return false;
    Json versions = stored ? *stored : Json::object();
    Json version = Json::object();
    // What the window does not show stays as it stands.
    const auto loaded = loadedName.isEmpty() ? versions.end() : versions.find(Std(loadedName));
    // These entries must be gathered before RemoveVersion erases the version they are read from.
    if (loaded != versions.end() && loaded->is_object()) {
        for (auto it = loaded->begin(); it != loaded->end(); ++it) {
            if (!it.value().is_string())
                version[it.key()] = it.value();
        }
    }
    // Written after the kept entries, so a key from the window wins over a kept entry of the same
    // name.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        version[Std(it.key())] = Std(it.value());
    if (!loadedName.isEmpty())
        RemoveVersion(versions, loadedName);
    // Loaded as "Arcade" and saved as "keyboard" beside a stored "Keyboard", both old versions go
    // and one new "keyboard" remains. Without keys only the loaded version goes, and one stored
    // under the new name stays.
    if (withKeys) {
        RemoveVersion(versions, name);
        versions[Std(name)] = version;
    }
    StorePad(pad, versions);
    return withKeys;
}

void PadKeyStore::Delete(const QString& pad, const QString& version)
{
    const Json* stored = PadOf(all, pad);
    if (!stored || version.isEmpty())
        return;
    Json versions = *stored;
    RemoveVersion(versions, version);
    StorePad(pad, versions);
}

QString PadKeyStore::Text() const
{
    return Q(all.dump());
}

void PadKeyStore::RemoveVersion(Json& versions, const QString& name) const
{
    // The iterator moves on by erase's own result; a further step after an erase would skip an
    // entry.
    for (auto it = versions.begin(); it != versions.end();) {
        if (Q(it.key()).compare(name, Qt::CaseInsensitive) == 0)
            it = versions.erase(it);
        else
            ++it;
    }
}

void PadKeyStore::StorePad(const QString& pad, const Json& versions)
{
    // A pad without versions is dropped rather than kept as an empty object.
    if (versions.empty())
        all.erase(Std(pad));
    else
        all[Std(pad)] = versions;
}

} // namespace Keys
