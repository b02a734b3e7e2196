#pragma once

// What the loading of the option values does to the settings before the controls are filled: the
// name-tag repaired or made, and the one-time conversions of settings written by older versions.
// Every write of an option goes through the given save, so that it reaches FS-UAE's settings file and
// has its side effects; the conversion marks (`options_v...`) and a few older keys are written to the
// settings only.

#include <QString>
#include <QStringList>

#include <functional>

namespace Options {

class OptionRegistry;

using SaveOption = std::function<void(const QString& key, const QString& value)>;

// True when the settings hold no value under the key (an empty value counts as set).
bool IsUnset(const QString& key);

// A stored tag that is not in its cleaned and filled form is stored so; one that cleans to nothing
// is replaced by a random tag. A tag the settings file holds unread is left as it is.
void RepairNameTag(const SaveOption& save);

struct MigrationInputs {
    const OptionRegistry* registry = nullptr; // gives the defaults restored by the later conversions
    QStringList themeIds; // the colour theme ids that once were stored under `theme`
};

// Runs the conversions in their fixed order; each flagged one once per settings file.
void Migrate(const MigrationInputs& inputs, const SaveOption& save);

} // namespace Options
