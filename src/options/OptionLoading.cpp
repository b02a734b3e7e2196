/*
 * Corrects stored settings before the option controls are filled, reading through Prefs and
 * writing either straight to it or through the caller's save. Migrate runs the pad-mode and
 * appearance steps on each call, and these stop by themselves once their keys are settled. The
 * remaining steps go through Once, which ties each to a mark in the settings. RepairNameTag stands
 * apart and works on the name-tag alone.
 */
#include "options/OptionLoading.h"

#include "core/Prefs.h"
#include "options/NameTags.h"
#include "options/OptionRegistry.h"

namespace Options {

namespace {

// Passed as the default of a read to tell a missing key from an empty value; a stored text equal
// to it would count as unset too.
const QString kUnset = QStringLiteral("<unset>");
const QString kOne = QStringLiteral("1");

QString Stored(const QString& key)
{
    return Prefs::Read(key, QString());
}

bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Runs the conversion once: while its mark is not "1", then sets the mark.
void Once(const QString& flag, const std::function<void()>& conversion)
{
    if (Same(Stored(flag), kOne))
        return;
    conversion();
    // Set only after the conversion has returned: one cut short runs again next time, so a
    // conversion must bear being repeated.
    Prefs::Write(flag, kOne);
}

// An older `pad_nav` of "0" wins over `pad_lr_areas`; with neither deciding, `pad_mode` stays
// unset and the next call looks again.
void PadModeFromOlderKeys()
{
    const QString padMode = QStringLiteral("pad_mode");
    if (!IsUnset(padMode))
        return;
    if (Same(Prefs::Read(QStringLiteral("pad_nav"), kUnset), QStringLiteral("0")))
        Prefs::Write(padMode, QStringLiteral("0"));
    else if (Same(Prefs::Read(QStringLiteral("pad_lr_areas"), kUnset), kOne))
        Prefs::Write(padMode, QStringLiteral("2"));
}

void AppearanceOutOfTheme(const QStringList& themeIds, const SaveOption& save)
{
    const QString theme = Stored(QStringLiteral("theme"));
    if (theme.isEmpty())
        return;
    for (const QString& id : themeIds) {
        if (id != QLatin1String("-") && Same(id, theme)) {
            Prefs::Write(QStringLiteral("appearance"), id);
            // Emptied so that the next call returns at the check above instead of overwriting a
            // later choice of appearance.
            save(QStringLiteral("theme"), QString());
            return;
        }
    }
}

// Empty stored values of the keys get their option defaults; unset keys are left to the fill.
void EmptyToDefaults(const QStringList& keys, const OptionRegistry* registry, const SaveOption& save)
{
    for (const QString& key : keys) {
        if (!IsUnset(key) && Stored(key).isEmpty() && registry)
            save(key, registry->Default(key));
    }
}

} // namespace

bool IsUnset(const QString& key)
{
    return Prefs::Read(key, kUnset) == kUnset;
}

void RepairNameTag(const SaveOption& save)
{
    const QString key = QStringLiteral("nametag");
    if (Prefs::Held(key))
        return;
    const QString tag = Stored(key);
    const QString repaired = PadTag(CleanTag(tag));
    if (!tag.isEmpty() && tag != repaired)
        save(key, repaired);
    // Read afresh, because the save above may have changed the tag; an empty tag skips that save
    // and is judged here.
    if (CleanTag(Stored(key)).isEmpty())
        save(key, RandomTag());
}

void Migrate(const MigrationInputs& inputs, const SaveOption& save)
{
    const QString whdquit = QStringLiteral("shortcut_whdquit");
    PadModeFromOlderKeys();
    AppearanceOutOfTheme(inputs.themeIds, save);
    // ResetSettings removes this mark and those of v149 and v148, so these three run again after a
    // reset, while the other marks are kept.
    Once(QStringLiteral("options_v258"), [&] {
        QString shortcut = Stored(whdquit);
        const qsizetype at = shortcut.indexOf(QLatin1String("ctrl_shift_alt_f10"), 0, Qt::CaseInsensitive);
        // 18 is the length of the text searched for: "1|ctrl_shift_alt_f10" becomes
        // "1|ctrl_alt_escape", with whatever surrounds the match kept.
        if (at >= 0)
            Prefs::Write(whdquit, shortcut.replace(at, 18, QStringLiteral("ctrl_alt_escape")));
        if (Stored(QStringLiteral("language")).isEmpty())
            save(QStringLiteral("language"), QStringLiteral("en"));
    });
    Once(QStringLiteral("options_v332"), [&] {
        const QString filter = QStringLiteral("texture_filter");
        if (!IsUnset(filter) && Stored(filter).isEmpty())
            save(filter, QStringLiteral("linear"));
    });
    Once(QStringLiteral("options_v149"), [&] {
        const QString shortcut = Stored(whdquit);
        // Only the leading digit changes, as mid(1) keeps the bar: "0|x" becomes "1|x".
        if (shortcut.startsWith(QLatin1String("0|")))
            Prefs::Write(whdquit, kOne + shortcut.mid(1));
    });
    Once(QStringLiteral("options_v148"), [&] {
        if (Same(Stored(QStringLiteral("localhost_port")), QStringLiteral("25100")))
            Prefs::Write(QStringLiteral("localhost_port"), QString());
        if (Same(Stored(QStringLiteral("password")), QStringLiteral("tulip")))
            Prefs::Write(QStringLiteral("password"), QString());
    });
    Once(QStringLiteral("options_v59"), [&] {
        EmptyToDefaults({QStringLiteral("zoom"), QStringLiteral("scale"), QStringLiteral("stereo_separation"),
                            QStringLiteral("fullscreen_mode")},
            inputs.registry, save);
    });
    // When v59 has just run, these keys are already filled, and only one whose default is itself
    // empty is saved again.
    Once(QStringLiteral("options_v56"), [&] {
        EmptyToDefaults(
            {QStringLiteral("zoom"), QStringLiteral("scale"), QStringLiteral("stereo_separation")},
            inputs.registry, save);
    });
}

} // namespace Options
