#include "fsuae/ServerOptions.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace FSUAE {

namespace {

enum class Kind {
    Number, // a whole number from low to high
    Memory, // a size in KB, or with "K" or "M" behind it
    Word, // one of the words, "|" between them, as FS-UAE compares them (case and marks aside)
    Pattern, // text the pattern matches whole
    Media, // a name inside the media folder given
};

struct Row {
    const char* keys; // a pattern that matches the whole key
    Kind kind;
    const char* values = "";
    qint64 low = 0;
    qint64 high = 0;
};

// The first row whose keys match the whole key decides; a key no row matches is no server's to set.
const Row kRows[] = {
    // The emulated Amiga: the machine the game was made for. Words from FS-UAE's own sets and sizes;
    // none names a file, folder, device or port of this computer.
    {"amiga_model", Kind::Word,
        "A500|A500/512K|A500+|A600|A1000|A1200|A1200/020|A1200/3.0|A1200/1230|A1200/1240|A1200/1260|"
        "A1200/PPC|A3000|A4000|A4000/040|A4000/PPC|A4000/OS4|CD32|CD32/FMV|CDTV"},
    {"accuracy", Kind::Number, "", -1, 1},
    {"cpu", Kind::Word,
        "auto|68000|68010|68EC020|68020|68EC030|68030|68EC040|68LC040|68040|68040-NOMMU|68EC060|68LC060|"
        "68060|68060-NOMMU"},
    {"fpu", Kind::Word, "auto|0|68881|68882|68040|68060"},
    {"mmu", Kind::Word, "auto|0|68030|68040|68060"},
    {"(chip|slow|fast|accelerator|graphics_card)_memory|zorro_iii_memory|motherboard_ram", Kind::Memory},
    {"accelerator", Kind::Word,
        "none|blizzard-1230-iv|blizzard-1240|blizzard-1260|blizzard-ppc|cyberstorm-ppc"},
    {"graphics_card", Kind::Word,
        "none|uaegfx|uaegfx-z2|uaegfx-z3|picasso-ii|picasso-ii+|picasso-iv|picasso-iv-z2|picasso-iv-z3"},
    {"jit_compiler|ntsc_mode|blizzard_scsi_kit", Kind::Number, "", 0, 1},
    {"dongle_type", Kind::Word,
        "robocop 3|leaderboard|b.a.t. ii|italy'90 soccer|dames grand maitre|rugby coach|cricket captain|"
        "leviathan"},
    // UAE's own options for the emulated Amiga, each with the values UAE reads for it: FS-UAE ends before
    // the Amiga starts on any other. None names a file, folder, device, port or program of this computer.
    {"uae_(cpu_compatible|cpu_cycle_exact|cpu_memory_cycle_exact|cpu_24bit_addressing|fpu_strict|compfpu|"
     "comp_nf|comp_constjump|ntsc|cycle_exact|blitter_cycle_exact|immediate_blits|fast_copper|ksmirror_e0|"
     "ksmirror_a8|sound_auto|gfx_lores)",
        Kind::Word, "true|false|yes|no"},
    {"uae_cpu_model", Kind::Word, "68000|68010|68020|68030|68040|68060"},
    {"uae_cpu_type", Kind::Word, "68000|68010|68ec020|68020|68ec020/68881|68020/68881|68040|68060"},
    {"uae_fpu_model", Kind::Word, "0|68881|68882|68040|68060"},
    {"uae_mmu_model", Kind::Word, "0|68030|68040|68060"},
    {"uae_cpu_speed", Kind::Pattern, "max|real|[0-9]{1,2}"},
    {"uae_cachesize", Kind::Number, "", 0, 16384},
    {"uae_comp_trust(byte|word|long|naddr)", Kind::Word, "direct|indirect|indirectKS|afterPic"},
    {"uae_comp_flushmode", Kind::Word, "soft|hard"},
    {"uae_chipset", Kind::Word, "ocs|ecs_agnus|ecs_denise|ecs|aga"},
    {"uae_collision_level", Kind::Word, "none|sprites|playfields|full"},
    {"uae_ciaatod", Kind::Word, "vblank|50hz|60hz"},
    // Sizes in UAE's units: chip memory in 512 KB, slow memory in 256 KB, fast and Zorro III memory in MB.
    {"uae_chipmem_size", Kind::Number, "", 0, 16},
    {"uae_bogomem_size", Kind::Number, "", 0, 7},
    {"uae_fastmem_size", Kind::Number, "", 0, 8},
    {"uae_z3mem_size", Kind::Number, "", 0, 1024},
    {"uae_z3mapping", Kind::Word, "auto|uae|real"},
    {"uae_sound_output", Kind::Word, "none|interrupts|normal|exact"},
    {"uae_sound_channels", Kind::Word, "mono|stereo|clonedstereo|4ch"},
    {"uae_sound_stereo_separation|uae_sound_stereo_mixing_delay", Kind::Number, "", 0, 10},
    {"uae_sound_frequency", Kind::Number, "", 8000, 96000},
    {"uae_sound_interpol", Kind::Word, "none|anti|sinc|rh|crux"},
    {"uae_sound_filter", Kind::Word, "off|emulated|on"},
    {"uae_sound_filter_type", Kind::Word, "standard|enhanced"},
    {"uae_sound_volume|uae_floppy_volume", Kind::Number, "", 0, 100},
    {"uae_gfx_resolution", Kind::Word, "lores|hires|superhires"},
    {"uae_gfx_lores_mode", Kind::Word, "normal|filtered"},
    {"uae_gfx_center_(horizontal|vertical)", Kind::Word, "none|simple|smart"},
    {"uae_gfx_framerate", Kind::Number, "", 1, 20},
    {"uae_floppy_speed", Kind::Number, "", 0, 800},
    {"uae_nr_floppies", Kind::Number, "", 0, 4},
    {"uae_floppy[0-3]type", Kind::Number, "", -1, 3},
    // Its media: FS-UAE reads and writes these files and mounts these folders in the Amiga, so each names
    // a file or folder inside its own media folder, and a hard drive never that folder itself.
    {"floppy_drive_[0-3]", Kind::Media, "Floppies"},
    {"floppy_image_(0|[1-9]|1[0-9])", Kind::Media, "Floppies"},
    {"floppy_drive_count", Kind::Word, "auto|0|1|2|3|4"},
    {"floppy_drive_speed", Kind::Number, "", 0, 800},
    {"cdrom_drive_0", Kind::Media, "CD-ROMs"},
    {"cdrom_image_(0|[1-9]|1[0-9])", Kind::Media, "CD-ROMs"},
    {"cdrom_drive_count", Kind::Word, "auto|0|1"},
    {"hard_drive_[0-9]", Kind::Media, "Hard Drives"},
    // A label goes into the field UAE mounts the drive by: a plain name, never a ":" or "," that would
    // begin a field of its own.
    {"hard_drive_[0-9]_label", Kind::Pattern, "[A-Za-z0-9 _.-]+"},
    {"hard_drive_[0-9]_priority", Kind::Number, "", -128, 127},
    {"hard_drive_[0-9]_read_only", Kind::Number, "", 0, 1},
    {"hard_drive_[0-9]_type", Kind::Word, "rdb|hdf"},
    {"kickstart_file|kickstart_ext_file", Kind::Media, "Kickstarts"},
    // Its input ports: what is plugged into each, how it is read, and the keys the game maps.
    {"joystick_port_[0-3]", Kind::Pattern, "[A-Za-z0-9 _.-]+"},
    {"joystick_port_[0-3]_mode", Kind::Word, "joystick|mouse|cd32 gamepad|nothing|none"},
    {"joystick_port_[0-3]_autofire|joystick_port_0_autoswitch", Kind::Number, "", 0, 1},
    {"keyboard_key_[a-z0-9_]+", Kind::Pattern, "action_[a-z0-9_]+"},
    // WHDLoad's arguments and keys for an installed game.
    {"whdload_args", Kind::Pattern, "[A-Za-z0-9 _.=+-]+"},
    {"whdload_quit_key", Kind::Pattern, "[a-z0-9_]+"},
    {"whdload_splash_delay", Kind::Number, "", 0, 10000},
    {"whdload_version", Kind::Pattern, "[0-9][0-9.]*"},
    // The picture the game decides (shaders name files, so not those).
    {"line_doubling|low_resolution", Kind::Number, "", 0, 1},
    {"texture_filter", Kind::Word, "linear|nearest"},
    // What this program reads from a server: the game on the netplay server, and the saved-state slot
    // every player loads.
    {"netplay_server", Kind::Pattern, "[A-Za-z0-9.:-]+"},
    {"netplay_port", Kind::Number, "", 1, 65535},
    {"netplay_password|netplay_tag", Kind::Pattern, "[^\\s]+"},
    {"load_state", Kind::Number, "", 0, 9},
};

QRegularExpression Whole(const char* pattern)
{
    return QRegularExpression(QStringLiteral("^(") + QLatin1String(pattern) + QStringLiteral(")$"));
}

struct CompiledRow {
    QRegularExpression keys;
    QRegularExpression values; // a Pattern row's
    const Row* row;
};

const CompiledRow* RowOf(const QString& key)
{
    static const QList<CompiledRow> rows = [] {
        QList<CompiledRow> made;
        for (const Row& row : kRows)
            made.append({Whole(row.keys), Whole(row.values), &row});
        return made;
    }();
    for (const CompiledRow& row : rows)
        if (row.keys.match(key).hasMatch())
            return &row;
    return nullptr;
}

// FS-UAE compares such words by their letters, digits and "+" alone, in any case.
QString Compared(const QString& word)
{
    QString kept;
    for (const QChar c : word)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+'))
            kept += c.toLower();
    return kept;
}

std::optional<QString> FromWords(const char* words, const QString& value)
{
    const QString compared = Compared(value);
    for (const QString& word : QString::fromLatin1(words).split(QLatin1Char('|')))
        if (Compared(word) == compared)
            return word;
    return std::nullopt;
}

std::optional<QString> Number(const QString& value, qint64 low, qint64 high)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]{1,10}$"));
    if (!number.match(value).hasMatch())
        return std::nullopt;
    const qint64 n = value.toLongLong();
    return n >= low && n <= high ? std::optional(QString::number(n)) : std::nullopt;
}

bool WebAddress(const QString& value)
{
    static const QRegularExpression web(
        QStringLiteral("^(https?|ftp)://[^/\\\\]"), QRegularExpression::CaseInsensitiveOption);
    return web.match(value).hasMatch()
        && !QString(value)
                .replace(QLatin1Char('\\'), QLatin1Char('/'))
                .split(QLatin1Char('/'))
                .contains(QLatin1String(".."));
}

// A part of a name that steps up or stays where it is, on any system: dots and blanks alone.
bool Steps(const QString& part)
{
    return std::all_of(
        part.cbegin(), part.cend(), [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); });
}

// The name below the media folder that the value gives, with "/" between its parts: a relative name, or
// one below the folder given with "$BASE/" or the FS-UAE folder in front. None when it leaves the media
// folder, names the folder itself, or holds a ":" (a device, or a field of UAE's).
std::optional<QString> MediaName(QString value, const QString& folder, const QString& fsuaeFolder)
{
    value.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& root : {QStringLiteral("$BASE/"), fsuaeFolder + QLatin1Char('/')}) {
        const bool base = root.startsWith(QLatin1Char('$'));
        if (root.size() > 1 && value.startsWith(root, base ? Qt::CaseInsensitive : Qt::CaseSensitive)) {
            value = value.mid(root.size());
            if (!value.startsWith(folder + QLatin1Char('/')))
                return std::nullopt;
            value = value.mid(folder.size() + 1);
            break;
        }
    }
    if (value.startsWith(QLatin1Char('/')) || value.startsWith(QLatin1Char('~'))
        || value.startsWith(QLatin1Char('$')) || value.contains(QLatin1Char(':')))
        return std::nullopt;
    QStringList parts;
    for (const QString& part : value.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (Steps(part))
            return std::nullopt;
        parts.append(part);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('/'));
}

ServerOption Media(const QString& folder, const QString& value, const QString& fsuaeFolder)
{
    // Floppies alone may come from the web: FS-UAE pastes a hard drive's or CD's path into UAE's fields,
    // which a ":" or "," would cut.
    const bool floppy = folder == QLatin1String("Floppies");
    if (floppy && WebAddress(value))
        return {ServerVerdict::Allowed, value};
    const std::optional<QString> name = MediaName(value, folder, fsuaeFolder);
    const bool field = folder == QLatin1String("Hard Drives") || folder == QLatin1String("CD-ROMs");
    if (!name || (field && name->contains(QLatin1Char(','))))
        return {ServerVerdict::Outside, {}};
    const QString root = fsuaeFolder.isEmpty() ? QStringLiteral("$BASE") : fsuaeFolder;
    return {ServerVerdict::Allowed, root + QLatin1Char('/') + folder + QLatin1Char('/') + *name};
}

std::optional<QString> Valued(const CompiledRow& compiled, const QString& value)
{
    const Row& row = *compiled.row;
    static const QRegularExpression memory(QStringLiteral("^[0-9]{1,7}[KkMm]?$"));
    switch (row.kind) {
    case Kind::Number:
        return Number(value, row.low, row.high);
    case Kind::Memory:
        return memory.match(value).hasMatch() ? std::optional(value) : std::nullopt;
    case Kind::Word:
        return FromWords(row.values, value);
    case Kind::Pattern:
        return compiled.values.match(value).hasMatch() ? std::optional(value) : std::nullopt;
    case Kind::Media:
        break;
    }
    return std::nullopt;
}

} // namespace

ServerOption JudgeServerOption(const QString& key, const QString& value, const QString& fsuaeFolder)
{
    const CompiledRow* compiled = RowOf(key);
    const Row* row = compiled ? compiled->row : nullptr;
    if (!row)
        return {ServerVerdict::NotListed, {}};
    // FS-UAE takes an empty value for none.
    if (value.isEmpty())
        return {ServerVerdict::Allowed, {}};
    QString folder = fsuaeFolder;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (row->kind == Kind::Media)
        return Media(QLatin1String(row->values), value, folder);
    const std::optional<QString> written = Valued(*compiled, value);
    return written ? ServerOption{ServerVerdict::Allowed, *written}
                   : ServerOption{ServerVerdict::BadValue, {}};
}

QString MediaFolderOf(const QString& key)
{
    const CompiledRow* row = RowOf(key);
    return row && row->row->kind == Kind::Media ? QLatin1String(row->row->values) : QString();
}

} // namespace FSUAE
