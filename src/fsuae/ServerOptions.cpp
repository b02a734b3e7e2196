#include "fsuae/ServerOptions.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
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
    Uae, // a UAE option on the list, set to a plain word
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
    {"dongle_type", Kind::Pattern, "[A-Za-z0-9 _.-]+"},
    {"uae_.*", Kind::Uae},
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
    static const QRegularExpression plainWord(QStringLiteral("^[-+]?[A-Za-z0-9][A-Za-z0-9_.]*$"));
    switch (row.kind) {
    case Kind::Number:
        return Number(value, row.low, row.high);
    case Kind::Memory:
        return memory.match(value).hasMatch() ? std::optional(value) : std::nullopt;
    case Kind::Word:
        return FromWords(row.values, value);
    case Kind::Pattern:
        return compiled.values.match(value).hasMatch() ? std::optional(value) : std::nullopt;
    case Kind::Uae:
        return plainWord.match(value).hasMatch() ? std::optional(value) : std::nullopt;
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
    if (!row || (row->kind == Kind::Uae && !UaeOptions().contains(key.mid(4))))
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
