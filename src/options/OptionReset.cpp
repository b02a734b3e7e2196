#include "options/OptionReset.h"

#include "core/Prefs.h"
#include "options/OptionRegistry.h"

#include <QSet>

namespace Options {

namespace {

// Settings of the options that the reset removes besides the options themselves: the undo position,
// the Options page's arrangement, the caption alignment, the custom colours, the first-run marks and
// the conversion marks of the conversions that are to run again.
const char* const kResetExtras[] = {"opt_undo_pos", "opt_layout", "caption_align", "custom_colors",
    "custom_base", "setup_todo", "options_v148", "options_v149", "options_v258"};

} // namespace

QStringList KeptKeys()
{
    return {QStringLiteral("fsuae_folder"), QStringLiteral("device_id"), QStringLiteral("controller"),
        QStringLiteral("server"), QStringLiteral("view"), QStringLiteral("nametag"),
        QStringLiteral("appearance"), QStringLiteral("options_v56"), QStringLiteral("options_v59"),
        QStringLiteral("options_v332"), QStringLiteral("opt_history"), QStringLiteral("ui_font"),
        QStringLiteral("ui_font_size"), QStringLiteral("ui_font_bold"), QStringLiteral("bg_image"),
        QStringLiteral("bg_mode"), QStringLiteral("players"), QStringLiteral("host_server"),
        QStringLiteral("filters_closed"), QStringLiteral("dev_updates")};
}

bool ResetSettings(const OptionRegistry& registry, const SaveOption& save)
{
    QSet<QString> kept;
    QStringList removed;
    for (const QString& key : KeptKeys()) {
        if (Prefs::Read(key, QString()).isEmpty())
            removed.append(key);
        else
            kept.insert(key);
    }
    for (const char* key : kResetExtras)
        removed.append(QString::fromLatin1(key));
    const bool saved = Prefs::Remove(removed);
    for (const QString& key : registry.DefaultKeys()) {
        if (!kept.contains(key))
            save(key, registry.Default(key));
    }
    return saved;
}

} // namespace Options
