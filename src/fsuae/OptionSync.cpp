/*
 * Carries option values between this program's settings and FS-UAE's settings file, both ways
 * through one table of key pairs. Import walks the whole table and stores the values that differ;
 * export looks up the one saved key and writes its counterpart. The aspect option needs extra care
 * in both directions, because FS-UAE also knows it as its inverse, "stretch". A new shared option
 * needs only a new table entry, unless it has such a second form.
 */
#include "fsuae/OptionSync.h"

#include "core/Prefs.h"
#include "fsuae/SettingsIni.h"

#include <QMap>

namespace FSUAE {

namespace {

// An entry without "=" names the same key on both sides.
const QLatin1String kMapEntries[] = {
    QLatin1String("fullscreen"),
    QLatin1String("fullscreen_mode"),
    QLatin1String("monitor"),
    QLatin1String("keep_aspect"),
    QLatin1String("video_sync"),
    QLatin1String("scanlines"),
    QLatin1String("zoom"),
    QLatin1String("scale"),
    QLatin1String("line_doubling"),
    QLatin1String("low_resolution"),
    QLatin1String("texture_filter"),
    QLatin1String("bezel"),
    QLatin1String("shader"),
    QLatin1String("theme"),
    QLatin1String("volume"),
    QLatin1String("stereo_separation"),
    QLatin1String("audio_frequency"),
    QLatin1String("audio_buffer=audio_buffer_target_size"),
    QLatin1String("mouse_speed"),
    QLatin1String("autoswitch=joystick_port_0_autoswitch"),
    QLatin1String("nametag=netplay_tag"),
    QLatin1String("language"),
};

const QString kKeepAspect = QStringLiteral("keep_aspect");
const QString kStretch = QStringLiteral("stretch");
// Reads as different from every stored value, so that a setting never written takes FS-UAE's value.
const QString kUnset = QStringLiteral("<unset>");

// Only "1" counts as on: "1" gives "0", and any other text, even an empty one, gives "1".
QString Inverse(const QString& flag)
{
    return flag == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
}

// A value the settings file holds unread is not replaced behind the person's back.
void Take(const QString& key, const QString& value)
{
    if (!Prefs::Held(key) && Prefs::Read(key, kUnset).compare(value, Qt::CaseInsensitive) != 0)
        Prefs::Write(key, value);
}

} // namespace

QList<QPair<QString, QString>> IniMap()
{
    QList<QPair<QString, QString>> map;
    map.reserve(std::size(kMapEntries));
    for (QLatin1String entry : kMapEntries) {
        // In "audio_buffer=audio_buffer_target_size" the sign is at 12, so the first 12 characters
        // are the settings key and the text from 13 on is FS-UAE's key.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals < 0)
            map.append({entry, entry});
        else
            map.append({entry.left(equals), entry.mid(equals + 1)});
    }
    return map;
}

QString ImportSettings()
{
    QString unread;
    const QMap<QString, QString> fsuae = ReadSettingsIni(&unread);
    // With no values there is nothing to take; the message tells a file that could not be read
    // from one with nothing to import.
    if (fsuae.isEmpty())
        return unread;
    for (const auto& [key, fsuaeKey] : IniMap()) {
        const auto value = fsuae.constFind(fsuaeKey.toLower());
        if (value != fsuae.constEnd())
            Take(key, *value);
    }
    // FS-UAE's own keep_aspect wins when present. Without it, stretch "1" is taken as keep_aspect
    // "0".
    const auto stretch = fsuae.constFind(kStretch);
    if (!fsuae.contains(kKeepAspect) && stretch != fsuae.constEnd())
        Take(kKeepAspect, Inverse(*stretch));
    return {};
}

QMap<QString, QString> ExportChanges(const QString& key, const QString& value)
{
    for (const auto& [optionKey, fsuaeKey] : IniMap()) {
        if (optionKey.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QMap<QString, QString> changes{{fsuaeKey, value}};
        // Saving keep_aspect as "1" gives two changes, keep_aspect "1" and stretch "0". The test
        // uses the table's spelling, so it also holds when the caller's key differs in letter
        // case.
        if (optionKey == kKeepAspect)
            changes.insert(kStretch, Inverse(value));
        return changes;
    }
    return {};
}

bool ExportSetting(const QString& key, const QString& value, QString* unread)
{
    const QMap<QString, QString> changes = ExportChanges(key, value);
    // An option without a counterpart counts as done, and FS-UAE's file is not touched.
    return changes.isEmpty() || WriteSettingsIni(changes, unread);
}

} // namespace FSUAE
