#pragma once

// The keyboard versions of controllers as the pad keys window edits them: a copy of the setting
// `pad_keys` ({pad: {version: {PC key: job}}}) changed in memory and written back whole on "Save".
// Entries whose value is no text are not shown and stay in a version as they stand.

#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace Keys {

// The label of a PC key: its name in capitals with blanks for "_" ("KP ENTER").
QString PadKeyLabel(const QString& name);

// A version name from the typed text: one line, no middle dot, trimmed, at most 24 characters.
QString CleanVersionName(const QString& text);
constexpr int kVersionNameLimit = 24;

// Why the PC key cannot be a controller's key (a message for the window), or "" when it can: FS-UAE
// keeps it for itself, or it is the plain key of a keyboard shortcut that is on.
QString PadKeyProblem(const QString& name);

class PadKeyStore {
public:
    explicit PadKeyStore(nlohmann::ordered_json all);

    // The pad's version names, sorted.
    QStringList Versions(const QString& pad) const;
    // The stored name of the pad's version that equals the name ignoring letter case; "" for none.
    QString StoredName(const QString& pad, const QString& name) const;
    // The version's keys with their jobs.
    QMap<QString, QString> Keys(const QString& pad, const QString& version) const;
    // "Keyboard" while the pad has no version of that name, else the first free "Keyboard <n>".
    QString ProposedName(const QString& pad) const;

    // Stores the edited version, loaded under `loadedName` ("" for a new one), under `name` with its
    // keys: a renamed version leaves its old name, and one left without keys is removed. Another
    // version is never removed, only replaced by a version with keys. True when a version with keys
    // was stored.
    bool Commit(const QString& pad, const QString& loadedName, const QString& name,
        const QMap<QString, QString>& keys);
    // Removes the version; the pad goes with its last version.
    void Delete(const QString& pad, const QString& version);

    // The whole setting as compact JSON text.
    QString Text() const;

private:
    void RemoveVersion(nlohmann::ordered_json& versions, const QString& name) const;
    void StorePad(const QString& pad, const nlohmann::ordered_json& versions);

    nlohmann::ordered_json all;
};

} // namespace Keys
