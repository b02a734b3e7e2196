#pragma once

// The option registry of the Options page: which control edits which settings key, each key's
// default as stored text, the stored values of a pop-up menu's rows, and the caption that names an
// option in the change history. Controls are known by identity only; one gone is skipped.
// User-interface thread only.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace Options {

enum class OptionKind { Check, Popup, Slider, Text };

struct OptionEntry {
    QPointer<QObject> control;
    QString key;
    OptionKind kind = OptionKind::Text;
    QStringList values; // a pop-up menu's stored values, in row order
};

// The first row of a pop-up menu whose stored value is the value, letter case ignored; -1 when none.
int RowOfValue(const QStringList& values, const QString& value);

class OptionRegistry {
public:
    // Forgets every control, key and default; the captions stay, as they name keys, not controls.
    void Clear();

    // Registers a control under its key with the option's default; a later default of a key wins.
    void Add(QObject* control, const QString& key, const QString& defaultValue, OptionKind kind,
        const QStringList& values = {});

    // The entry of a registered control; null for any other.
    const OptionEntry* Find(const QObject* control) const;
    // The first registered control of the key (letter case ignored); null when there is none.
    QObject* ControlOf(const QString& key) const;
    // Every registered control still standing, in registration order.
    QList<const OptionEntry*> Entries() const;

    // The default of a key; empty when it has none.
    QString Default(const QString& key) const;
    bool HasDefault(const QString& key) const;
    // The keys with a default, in the order they were first registered.
    QStringList DefaultKeys() const;

    // The caption an option is named by, trimmed; a later one for the same key replaces it.
    void SetCaption(const QString& key, const QString& caption);
    // The caption of the key, or the key itself without one.
    QString Caption(const QString& key) const;
    bool HasCaption(const QString& key) const;

private:
    QList<OptionEntry> entries;
    QHash<const QObject*, qsizetype> byControl;
    QHash<QString, QString> defaults;
    QStringList defaultKeys;
    QHash<QString, QString> captions;
};

} // namespace Options
