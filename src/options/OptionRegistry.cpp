/*
 * Keeps the controls in a list in registration order, with a hash from a control's address to its
 * index for Find. Defaults and captions are hashed by key apart from the controls, so they outlast
 * a destroyed control. Those hashes match letter case exactly, whereas ControlOf ignores it.
 */
#include "options/OptionRegistry.h"

namespace Options {

int RowOfValue(const QStringList& values, const QString& value)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i].compare(value, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void OptionRegistry::Clear()
{
    entries.clear();
    byControl.clear();
    defaults.clear();
    defaultKeys.clear();
}

void OptionRegistry::Add(QObject* control, const QString& key, const QString& defaultValue, OptionKind kind,
    const QStringList& values)
{
    // The size before the append is the new entry's index, so this must come first.
    byControl.insert(control, entries.size());
    entries.append({control, key, kind, values});
    // Asked before the insert below, which would make every key look known and leave the key order
    // empty.
    if (!defaults.contains(key))
        defaultKeys.append(key);
    defaults.insert(key, defaultValue);
}

const OptionEntry* OptionRegistry::Find(const QObject* control) const
{
    const auto at = byControl.constFind(control);
    // The QPointer turns null when its control is destroyed, so a new object at the same address
    // does not get the old entry.
    if (at == byControl.constEnd() || entries[*at].control != control)
        return nullptr;
    return &entries[*at];
}

QObject* OptionRegistry::ControlOf(const QString& key) const
{
    for (const OptionEntry& entry : entries) {
        if (entry.control && entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return entry.control;
    }
    return nullptr;
}

QList<const OptionEntry*> OptionRegistry::Entries() const
{
    QList<const OptionEntry*> standing;
    for (const OptionEntry& entry : entries) {
        // The pointers lead into the list itself and hold only until the next Add or Clear.
        if (entry.control)
            standing.append(&entry);
    }
    return standing;
}

QString OptionRegistry::Default(const QString& key) const
{
    return defaults.value(key);
}

bool OptionRegistry::HasDefault(const QString& key) const
{
    return defaults.contains(key);
}

QStringList OptionRegistry::DefaultKeys() const
{
    return defaultKeys;
}

void OptionRegistry::SetCaption(const QString& key, const QString& caption)
{
    captions.insert(key, caption.trimmed());
}

QString OptionRegistry::Caption(const QString& key) const
{
    return captions.value(key, key);
}

bool OptionRegistry::HasCaption(const QString& key) const
{
    return captions.contains(key);
}

} // namespace Options
