/*
 * Reads and saves the user's custom settings and picks out the lines that may differ between the
 * players of an online game. CustomText supplies the raw text, CustomLines drops blanks and
 * comments from it, and OnlineLines filters whatever lines it is given through OnlineSafe. Saving
 * reads the stored file first, so that an unreadable one is kept. The online filter is a list of
 * permitted keys: a key that is not named here is refused.
 */
#include "fsuae/CustomSettings.h"

#include "core/LocalDB.h"
#include "fsuae/Folders.h"
#include "fsuae/TextRules.h"

#include <QFileInfo>

namespace FSUAE {

namespace {

// How the game looks and sounds here, and the player's own keys and buttons: nothing that can
// take an online game out of step.
const QLatin1String kSafeKeys[] = {
    QLatin1String("fullscreen"),
    QLatin1String("fullscreen_mode"),
    QLatin1String("window_width"),
    QLatin1String("window_height"),
    QLatin1String("window_resizable"),
    QLatin1String("zoom"),
    QLatin1String("scale"),
    QLatin1String("keep_aspect"),
    QLatin1String("scanlines"),
    QLatin1String("shader"),
    QLatin1String("texture_filter"),
    QLatin1String("line_doubling"),
    QLatin1String("low_resolution"),
    QLatin1String("bezel"),
    QLatin1String("theme"),
    QLatin1String("monitor"),
    QLatin1String("volume"),
    QLatin1String("stereo_separation"),
    QLatin1String("audio_buffer_target_size"),
    QLatin1String("mouse_speed"),
    QLatin1String("automatic_input_grab"),
};

// Compared with the start of a key, while the list above needs the whole key. The ending
// "_controller_" matters: "joystick_port_1" alone does not match, so a port's other settings stay
// out.
const QLatin1String kSafePrefixes[] = {
    QLatin1String("keyboard_key_"),
    QLatin1String("joystick_port_0_controller_"),
    QLatin1String("joystick_port_1_controller_"),
    QLatin1String("joystick_port_2_controller_"),
    QLatin1String("joystick_port_3_controller_"),
    QLatin1String("joystick_port_4_controller_"),
    QLatin1String("joystick_port_5_controller_"),
    QLatin1String("joystick_port_6_controller_"),
    QLatin1String("joystick_port_7_controller_"),
};

} // namespace

QString CustomText(QString* unread)
{
    const QString file = CustomFile();
    // A missing file is no failure and leaves `unread` alone, which lets SaveCustomText create the
    // first one.
    if (!QFileInfo::exists(file))
        return {};
    QByteArray content;
    QString failure;
    if (!LocalDB::ReadSmallFile(file, content, &failure)) {
        if (unread)
            *unread = failure;
        return {};
    }
    return QString::fromUtf8(content);
}

bool SaveCustomText(const QString& text, QString* failure)
{
    // A file that could not be read is never written over as if it were empty: its lines are the
    // person's.
    QString unread;
    // The returned text is of no use here, since it is empty for an empty file and for an
    // unreadable one alike; only the reason tells them apart.
    CustomText(&unread);
    if (!unread.isEmpty()) {
        if (failure)
            *failure = unread + QStringLiteral(", so it is not written over");
        return false;
    }
    return LocalDB::WriteSmallFile(CustomFile(), Rules::ToCrLf(text).toUtf8(), failure);
}

QStringList CustomLines()
{
    QStringList lines;
    for (const QString& raw : Rules::SplitLines(CustomText())) {
        const QString line = raw.trimmed();
        // Only a mark at the start makes a comment; a "#" further on stays part of the line.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        lines.append(line);
    }
    return lines;
}

bool OnlineSafe(const QString& key)
{
    // OnlineLines passes everything before the "=", so "zoom = full" arrives as "zoom " and would
    // not equal "zoom" untrimmed.
    const QString trimmed = key.trimmed();
    for (QLatin1String safe : kSafeKeys) {
        if (trimmed.compare(safe, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (QLatin1String prefix : kSafePrefixes) {
        if (trimmed.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QStringList OnlineLines(const QStringList& lines)
{
    QStringList safe;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Above 0, not from 0: a line without "=" (-1) and one with nothing before it (0) have no
        // key to judge and are dropped.
        if (equals > 0 && OnlineSafe(line.left(equals)))
            safe.append(line);
    }
    return safe;
}

} // namespace FSUAE
