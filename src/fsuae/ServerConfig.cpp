#include "fsuae/ServerConfig.h"

#include "core/HiddenChars.h"
#include "fsuae/EmulatorReading.h"
#include "fsuae/TextRules.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace FSUAE {

namespace {

// What a value of a server's key may be. A server's configuration names files only inside FS-UAE's
// own folders: a relative name without "..", or one below "$BASE/" (FS-UAE's base folder, which no
// server may move); never an absolute or device path, "~", or another "$" variable.
enum class Form {
    Media, // a file inside FS-UAE's folders, or a web address
    Mount, // an Amiga drive's fields: its path inside FS-UAE's folders
    Inside, // a file inside FS-UAE's folders
    Word, // a setting, never the start of a path that leaves them
    Never, // the folders FS-UAE uses and this computer's ports are not the server's to set
};

struct KeyForm {
    const char* keys;
    Form form;
};

// The first row whose keys match the whole key decides; the last row takes every other key.
constexpr KeyForm kKeyForms[] = {
    {"(floppy_drive|floppy_image|cdrom_drive|cdrom_image|hard_drive)_[0-9]+", Form::Media},
    {"uae_(filesystem|filesystem2|uaehf[0-9]+|hardfile|hardfile2)", Form::Mount},
    {"joystick_port_[0-9]+(_.*)?|netplay_.*", Form::Word},
    // FS-UAE's folders, this computer's ports, what makes FS-UAE pass over the user's own settings file,
    // and what opens this computer's network or its programs' libraries to the Amiga.
    {"base_dir|.*_dir|.*_port|end_config|network_card|bsdsocket_library|uaenative_library", Form::Never},
    {"theme|shader|kickstart_.*|.*_file|.*_path|.*_rom", Form::Inside},
    {".*", Form::Word},
};

// FS-UAE reads "-" in a key as "_" and any letter case alike.
Form FormOf(QString key)
{
    static const QList<std::pair<QRegularExpression, Form>> rows = [] {
        QList<std::pair<QRegularExpression, Form>> made;
        for (const KeyForm& row : kKeyForms)
            made.append(
                {QRegularExpression(QStringLiteral("^(") + QLatin1String(row.keys) + QStringLiteral(")$")),
                    row.form});
        return made;
    }();
    key = key.toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
    for (const auto& [keys, form] : rows)
        if (keys.match(key).hasMatch())
            return form;
    return Form::Word;
}

QStringList PathParts(const QString& path)
{
    QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (QString& part : parts)
        part = part.trimmed();
    return parts;
}

bool StepsUp(const QString& path)
{
    return PathParts(path).contains(QLatin1String(".."));
}

// ".", "./" and the like name the folder FS-UAE starts in.
bool NamesStartFolder(const QString& path)
{
    const QStringList parts = PathParts(path);
    return parts.contains(QLatin1String("."))
        && std::all_of(parts.cbegin(), parts.cend(),
            [](const QString& part) { return part.isEmpty() || part == QLatin1String("."); });
}

bool WebAddress(const QString& value)
{
    static const QRegularExpression web(
        QStringLiteral("^(https?|ftp)://[^/\\\\]"), QRegularExpression::CaseInsensitiveOption);
    return web.match(value.trimmed()).hasMatch();
}

// A value of a key that names no file; it may hold "/" ("A1200/020") but never begins a path that
// leaves FS-UAE's folders: no root, device, "~", "$", ".." or the start folder.
bool Word(const QString& value)
{
    const QString v = value.trimmed();
    static const QRegularExpression device(QStringLiteral("^[A-Za-z]:"));
    return !v.startsWith(QLatin1Char('/')) && !v.startsWith(QLatin1Char('\\'))
        && !v.startsWith(QLatin1Char('~')) && !v.startsWith(QLatin1Char('$')) && !NamesStartFolder(v)
        && !StepsUp(v) && !device.match(v).hasMatch();
}

// A path that stays inside FS-UAE's folders: such a word, relative and with no device at all.
bool Relative(const QString& path)
{
    const QString p = path.trimmed();
    return !p.isEmpty() && !p.contains(QLatin1Char(':')) && Word(p);
}

bool Inside(const QString& path)
{
    static const QRegularExpression base(
        QStringLiteral("^\\$BASE[/\\\\]"), QRegularExpression::CaseInsensitiveOption);
    const QString p = path.trimmed();
    const QRegularExpressionMatch below = base.match(p);
    return Relative(below.hasMatch() ? p.mid(below.capturedLength()) : p);
}

// "rw,DH0:label:path,0", "dir,rw,DH1:label:path,0", "rw,DH0:path,32,1,2,512,0,,uae": the path is the last
// part of the field that holds the device. A part of one letter would make the rest a drive's path
// ("DH0:label:C:x"), so no part is one.
bool MountInside(const QString& value)
{
    for (const QString& field : value.split(QLatin1Char(','))) {
        if (!field.contains(QLatin1Char(':'))) {
            if (!Word(field))
                return false;
            continue;
        }
        const QStringList parts = field.split(QLatin1Char(':'));
        for (qsizetype i = 0; i + 1 < parts.size(); ++i)
            if (!Word(parts.at(i)) || parts.at(i).trimmed().size() == 1)
                return false;
        if (!Inside(parts.last()))
            return false;
    }
    return true;
}

bool Allowed(Form form, QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    switch (form) {
    case Form::Media:
        return value.trimmed().isEmpty() || (WebAddress(value) && !StepsUp(value)) || Inside(value);
    case Form::Mount:
        return MountInside(value);
    case Form::Inside:
        return value.trimmed().isEmpty() || Inside(value);
    case Form::Word:
        return Word(value);
    case Form::Never:
        return false;
    }
    return false;
}

// The UAE options a server may set: the emulated Amiga's processor, chipset, memory, sound, display and
// floppy drives, the options game configurations use. None names a file, folder, device, network port
// or program of this computer; each takes a word or a number.
const QSet<QString>& UaeOptions()
{
    static const QSet<QString> options = [] {
        QSet<QString> made;
        for (const char* option : {"cpu_type", "cpu_model", "fpu_model", "mmu_model", "cpu_speed",
                 "cpu_compatible", "cpu_cycle_exact", "cpu_memory_cycle_exact", "cpu_24bit_addressing",
                 "cpu_multiplier", "cpu_frequency", "fpu_strict", "cachesize", "comp_trustbyte",
                 "comp_trustword", "comp_trustlong", "comp_trustnaddr", "comp_nf", "comp_constjump",
                 "comp_flushmode", "compfpu", "chipset", "chipset_compatible", "ntsc", "cycle_exact",
                 "blitter_cycle_exact", "immediate_blits", "waiting_blits", "fast_copper", "collision_level",
                 "ciaatod", "ksmirror_e0", "ksmirror_a8", "chipset_refreshrate", "display_optimizations",
                 "chipmem_size", "fastmem_size", "bogomem_size", "a3000mem_size", "mbresmem_size",
                 "z3mem_size", "z3mem2_size", "megachipmem_size", "z3mapping", "gfxcard_size", "gfxcard_type",
                 "sound_output", "sound_channels", "sound_stereo", "sound_stereo_separation",
                 "sound_stereo_mixing_delay", "sound_frequency", "sound_interpol", "sound_filter",
                 "sound_filter_type", "sound_volume", "sound_auto", "gfx_linemode", "gfx_lores",
                 "gfx_lores_mode", "gfx_resolution", "gfx_autoresolution", "gfx_center_horizontal",
                 "gfx_center_vertical", "gfx_framerate", "floppy_speed", "floppy_volume", "nr_floppies",
                 "floppy0type", "floppy1type", "floppy2type", "floppy3type"})
            made.insert(QLatin1String(option));
        return made;
    }();
    return options;
}

bool PlainWord(const QString& value)
{
    static const QRegularExpression plain(QStringLiteral("^[-+]?[A-Za-z0-9][A-Za-z0-9_.]*$"));
    return plain.match(value).hasMatch();
}

bool PlainKey(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(name).hasMatch();
}

// Why a setting was left out, the weightiest last.
enum class Reason { None, Otherwise, NotAllowed, Outside };

// Whether a server may set the key to the value.
Reason Permission(const QString& key, const QString& value)
{
    const Form form = FormOf(key);
    if (!Allowed(form, value))
        return form == Form::Never ? Reason::NotAllowed : Reason::Outside;
    if (key.startsWith(QLatin1String("uae_"), Qt::CaseInsensitive)
        && !(UaeOptions().contains(key.mid(4)) && PlainWord(value)))
        return Reason::NotAllowed;
    return Reason::None;
}

// The longest line written for a setting: FS-UAE reads 1023 bytes of a line at once, CR LF included.
constexpr qsizetype kMostLineBytes = 1000;

// The server's configuration as this program reads it: each line's setting at its first "=".
struct OwnReading {
    explicit OwnReading(const QStringList& lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            QStringView key;
            QStringView value;
            if (Comment(line) || !Rules::SplitSetting(line, key, value))
                continue;
            settings.insert(i, {key.toString().toLower(), value.toString()});
            last.insert(key.toString().toLower(), i);
        }
    }
    static bool Comment(const QString& line)
    {
        return line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'));
    }
    QHash<qsizetype, std::pair<QString, QString>> settings; // by line: key in lower case, value
    QHash<QString, qsizetype> last; // the last line that sets the key
};

class Rewrite {
public:
    explicit Rewrite(const QString& config)
        : lines(Rules::SplitLines(config))
        , own(lines)
        , reading(ReadAsEmulator(config))
        , reasons(lines.size(), Reason::None)
    {
    }

    QString Text(LeftOut& left)
    {
        Settings();
        Options();
        OwnSettings();
        QStringList written;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (out.contains(i))
                written.append(out.value(i));
            else if (KeptComment(i))
                written.append(lines[i].trimmed());
            else if (OwnReading::Comment(lines[i].trimmed()))
                Mark({i}, Reason::Otherwise);
        }
        left = {};
        for (const Reason reason : reasons) {
            left.outside += reason == Reason::Outside;
            left.notAllowed += reason == Reason::NotAllowed;
            left.otherwise += reason == Reason::Otherwise;
        }
        return written.join(QLatin1Char('\n'));
    }

private:
    void Mark(const QList<qsizetype>& at, Reason reason)
    {
        for (const qsizetype line : at) {
            reasons[line] = std::max(reasons[line], reason);
            taken.insert(line);
        }
    }

    // FS-UAE's INI reader, its reader of UAE options and this program read the setting alike, and the
    // setting stands where FS-UAE's own do.
    bool ReadAlike(const EmulatorSetting& setting, const QHash<QString, int>& spellings) const
    {
        if (!(setting.section.isEmpty() || setting.section == QLatin1String("fs-uae"))
            || !PlainKey(setting.name) || spellings.value(setting.key) != 1 || HoldsControlChar(setting.value)
            || (setting.key + QStringLiteral(" = ") + setting.value).toUtf8().size() > kMostLineBytes)
            return false;
        const auto last = own.last.constFind(setting.key);
        if (last == own.last.cend() || own.settings.value(*last).second != setting.value)
            return false;
        if (!setting.key.startsWith(QLatin1String("uae_")))
            return true;
        const auto option = std::find_if(reading.options.cbegin(), reading.options.cend(),
            [&](const EmulatorSetting& o) { return o.name == setting.name; });
        return setting.name == setting.key && option != reading.options.cend()
            && option->value == setting.value;
    }

    void Settings()
    {
        QHash<QString, int> spellings;
        for (const EmulatorSetting& setting : reading.settings)
            spellings[setting.key]++;
        for (const EmulatorSetting& setting : reading.settings) {
            const Reason permission = Permission(setting.key, setting.value);
            const Reason reason = permission != Reason::None ? permission
                : ReadAlike(setting, spellings)              ? Reason::None
                                                             : Reason::Otherwise;
            Mark(setting.lines, reason);
            if (reason != Reason::None)
                continue;
            kept.insert(setting.key);
            out.insert(own.last.value(setting.key), setting.key + QStringLiteral(" = ") + setting.value);
        }
    }

    void Options()
    {
        for (const EmulatorSetting& option : reading.options) {
            const Reason permission = Permission(option.name, option.value);
            Mark(option.lines,
                kept.contains(option.name)       ? Reason::None
                    : permission != Reason::None ? permission
                                                 : Reason::Otherwise);
        }
    }

    // A line that sets a key for this program alone is left out with its key.
    void OwnSettings()
    {
        for (auto it = own.settings.cbegin(); it != own.settings.cend(); ++it) {
            if (kept.contains(it->first))
                continue;
            const Reason permission = Permission(it->first, it->second);
            Mark({it.key()}, permission != Reason::None ? permission : Reason::Otherwise);
        }
    }

    // A comment line that neither FS-UAE reader takes for a setting, that stands in one line of FS-UAE's
    // and that hides nothing.
    bool KeptComment(qsizetype i) const
    {
        const QString line = lines[i].trimmed();
        return OwnReading::Comment(line) && !taken.contains(i)
            && !HoldsControlChar(QString(line).remove(QLatin1Char('\t')))
            && line.toUtf8().size() <= kMostLineBytes;
    }

    const QStringList lines;
    const OwnReading own;
    const EmulatorReading reading;
    QList<Reason> reasons; // by line
    QSet<qsizetype> taken; // the lines a reader takes for a setting
    QSet<QString> kept; // the keys written
    QHash<qsizetype, QString> out; // the setting lines written, by the line that sets them last
};

} // namespace

QString ServerSettings(const QString& config, LeftOut& left)
{
    return Rewrite(config).Text(left);
}

} // namespace FSUAE
