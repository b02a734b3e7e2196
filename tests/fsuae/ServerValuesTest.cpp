// A game server's values judged by what FS-UAE's and UAE's own readers do with them, the keys its key
// lines may take, and what its settings may not do together: each line left out says why.

#include "fsuae/ServerConfig.h"
#include "fsuae/ServerTogether.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <gtest/gtest.h>

namespace server_values_test {

const QString kFsuae = QStringLiteral("/fs/FS-UAE");

struct Judged {
    QString line;
    QString written; // the line written; empty when left out
};

// Each line alone: written as given, or left out for the reason given.
void ExpectEach(const QList<Judged>& cases, FSUAE::LeftWhy why)
{
    for (const Judged& c : cases) {
        FSUAE::LeftOut left;
        const QString written = FSUAE::ServerSettings(c.line, kFsuae, left);
        const std::string shown = c.line.toStdString();
        EXPECT_EQ(written, c.written) << shown;
        EXPECT_EQ(left.Total(), c.written.isEmpty() ? 1 : 0) << shown;
        EXPECT_EQ(left.Count(why), c.written.isEmpty() ? 1 : 0) << shown;
    }
}

// FS-UAE's reader takes four fields of "*" or up to three digits, "=>" and a blank, four more, groups
// apart by "," or ";"; on anything else it steps past the value's end. An RTG crop lies within the
// rectangle its pattern matched, as FS-UAE does not clamp it to the RTG frame.
TEST(ServerValues, ViewportsAreKeptOnlyInTheFormFsuaesReaderTakes)
{
    const QList<Judged> cases = {
        {"viewport = 74 * 640 400 => * 20 * *", "viewport = 74 * 640 400 => * 20 * *"},
        {"viewport = * * * * => 0 0 752 574", "viewport = * * * * => 0 0 752 574"},
        {"viewport = 74 28 640 524 => * * * *, * * * * => 74 36 640 512",
            "viewport = 74 28 640 524 => * * * *, * * * * => 74 36 640 512"},
        {"viewport = 74 28 640 524 => * * * *;* * * * => 74 36 640 512",
            "viewport = 74 28 640 524 => * * * *;* * * * => 74 36 640 512"},
        {"viewport = 1 2 3 4=>  5 6 7 8", "viewport = 1 2 3 4=>  5 6 7 8"},
        {"viewport = 1", ""},
        {"viewport = *", ""},
        {"viewport = 1 2 3 4", ""},
        {"viewport = 999 999 999 999 =>-", ""},
        {"viewport = 74 * 640 400 =>* 20 * *", ""},
        {"viewport = 74 * 640 400 => * 20 * *,", ""},
        {"viewport = 1000 0 0 0 => * * * *", ""},
        {"viewport = -1 * * * => * * * *", ""},
        {"viewport = *5 * * * => * * * *", ""},
        {"viewport = * * * * => 0 0 640", ""},
        {"viewport = * * * * [1 2 3 4] => * * * *", ""},
        {"viewport = 1 2 3 4 = 5 6 7 8", ""},
        {"viewport = 1 2 3 4 => 5 6 7 8 x", ""},
        {"rtg_viewport = * * 640 480 => 0 0 640 480", "rtg_viewport = * * 640 480 => 0 0 640 480"},
        {"rtg_viewport = 0 0 800 600 => 80 60 640 480", "rtg_viewport = 0 0 800 600 => 80 60 640 480"},
        {"rtg_viewport = * * 800 600 => * * 640 480", "rtg_viewport = * * 800 600 => * * 640 480"},
        {"rtg_viewport = 80 60 * * => 0 0 * *", "rtg_viewport = 80 60 * * => 0 0 * *"},
        {"rtg_viewport = * * * * => * * * *", "rtg_viewport = * * * * => * * * *"},
        {"rtg_viewport = * * * * => 0 0 640 480", ""},
        {"rtg_viewport = 0 0 640 480 => 10 0 640 480", ""},
        {"rtg_viewport = * * 640 480 => * * 800 600", ""},
        {"rtg_viewport = * * 640 480 => 0 0 0 480", ""},
        {"rtg_viewport = * * * * => 10 * * *", ""},
        {"rtg_viewport = * * 640 480 => * * 640 480, * * * * => 0 0 640 480", ""},
    };
    ExpectEach(cases, FSUAE::LeftWhy::BadValue);
}

// Each value in a form the reader UAE or FS-UAE uses for the option takes without a warning: UAE's
// yes and no only where it reads them, whole numbers where it reads an integer, a quit key as the two
// hex digits FS-UAE reads, a dongle by the number UAE reads before its words, a size FS-UAE reads in
// decimal into its int of KB.
TEST(ServerValues, EachValueIsWrittenAsItsReaderTakesIt)
{
    const QList<Judged> cases = {
        {"uae_gfx_lores = true", "uae_gfx_lores = true"},
        {"uae_gfx_lores = No", "uae_gfx_lores = no"},
        {"uae_gfx_lores = y", ""},
        {"uae_gfx_lores = t", ""},
        {"uae_gfx_lores = 1", ""},
        {"uae_gfx_lores = 0", ""},
        {"uae_cpu_frequency = 14187580", "uae_cpu_frequency = 14187580"},
        {"uae_cpu_frequency = 14.187580", ""},
        {"uae_cpu_frequency = 7093790.5", ""},
        {"whdload_quit_key = 59", "whdload_quit_key = 59"},
        {"whdload_quit_key = 0x59", "whdload_quit_key = 59"},
        {"whdload_quit_key = 0X5A", "whdload_quit_key = 5a"},
        {"whdload_quit_key = 5", "whdload_quit_key = 05"},
        {"whdload_quit_key = num_lock", ""},
        {"whdload_quit_key = 80", ""},
        {"whdload_quit_key = 159", ""},
        {"uae_dongle = robocop 3", "uae_dongle = 1"},
        {"uae_dongle = Leviathan", "uae_dongle = 8"},
        {"uae_dongle = 3", "uae_dongle = 3"},
        {"uae_dongle = 9", ""},
        {"uae_dongle = robocop3", ""},
        {"fast_memory = 8M", "fast_memory = 8M"},
        {"chip_memory = 0512", ""},
        {"zorro_iii_memory = 0x100", ""},
        {"zorro_iii_memory = 1048576", "zorro_iii_memory = 1048576"},
        {"chip_memory = 2048", "chip_memory = 2048"},
        {"chip_memory = 2097152M", ""},
    };
    ExpectEach(cases, FSUAE::LeftWhy::BadValue);
}

// A memory size FS-UAE or its UAE refuses (FS-UAE's steps, UAE's sizes of each board) is left out as
// a value FS-UAE does not take: UAE would warn and set up another memory, or none.
TEST(ServerValues, MemorySizesFsuaeRefusesAreLeftOut)
{
    const QList<Judged> cases = {
        {"chip_memory = 1536", "chip_memory = 1536"},
        {"chip_memory = 8M", "chip_memory = 8M"},
        {"chip_memory = 0", "chip_memory = 0"},
        {"chip_memory = 9999999", ""},
        {"chip_memory = 999999M", ""},
        {"chip_memory = 16M", ""},
        {"chip_memory = 768", ""},
        {"slow_memory = 1792", "slow_memory = 1792"},
        {"slow_memory = 9999872", ""},
        {"slow_memory = 256", ""},
        {"fast_memory = 8M", "fast_memory = 8M"},
        {"fast_memory = 1K", ""},
        {"fast_memory = 3M", ""},
        {"fast_memory = 16M", ""},
        {"zorro_iii_memory = 64M", "zorro_iii_memory = 64M"},
        {"zorro_iii_memory = 384M", ""},
        {"zorro_iii_memory = 1023", ""},
        {"zorro_iii_memory = 1500K", ""},
        {"motherboard_ram = 64M", "motherboard_ram = 64M"},
        {"motherboard_ram = 128M", ""},
        {"graphics_card_memory = 16M", "graphics_card_memory = 16M"},
        {"graphics_card_memory = 12M", ""},
        {"uae_chipmem_size = 3", "uae_chipmem_size = 3"},
        {"uae_chipmem_size = 5", ""},
        {"uae_bogomem_size = 7", "uae_bogomem_size = 7"},
        {"uae_bogomem_size = 1", ""},
        {"uae_fastmem_size = 3", ""},
        {"uae_fastmem_size_k = 512", "uae_fastmem_size_k = 512"},
        {"uae_fastmem_size_k = 32", ""},
        {"uae_z3mem_size = 0x100", "uae_z3mem_size = 0x100"},
        {"uae_z3mem_size = 384", ""},
        {"uae_gfxcard_size = 24", ""},
        {"uae_megachipmem_size = 384", "uae_megachipmem_size = 384"},
        {"uae_megachipmem_size = 100", ""},
        {"uae_a3000mem_size = 65", ""},
        {"uae_mbresmem_size = 129", ""},
    };
    ExpectEach(cases, FSUAE::LeftWhy::Refused);
}

// A line without a value, which FS-UAE hands UAE as it stands, and UAE's own default dongle are not
// written: FS-UAE runs as it would without them, and no line is lost.
TEST(ServerValues, LinesOfNoValueOrUaesDefaultAreNotWritten)
{
    const QList<Judged> cases = {
        {"uae_cpu_model =", ""},
        {"uae_sound_frequency = ", ""},
        {"uae_chipset =", ""},
        {"amiga_model =", ""},
        {"hard_drive_0 =", ""},
        {"uae_dongle = none", ""},
        {"uae_dongle = NONE", ""},
        {"uae_dongle = 0", ""},
        {"uae_dongle = 1", "uae_dongle = 1"},
        {"dongle_type = 0", "dongle_type = 0"},
    };
    for (const Judged& c : cases) {
        FSUAE::LeftOut left;
        EXPECT_EQ(FSUAE::ServerSettings(c.line, kFsuae, left), c.written) << c.line.toStdString();
        EXPECT_EQ(left.Total(), 0) << c.line.toStdString();
    }
}

// A byte that is no UTF-8 reaches this program as U+FFFD and FS-UAE as the byte: a line that holds one
// is left out as read otherwise, never written with U+FFFD for FS-UAE to look for.
TEST(ServerValues, AValueHoldingABytesReplacementIsLeftOut)
{
    const QList<Judged> cases = {
        {QStringLiteral("floppy_drive_0 = Ga") + QChar(QChar::ReplacementCharacter) + "me.adf", ""},
        {QStringLiteral("cdrom_drive_0 = Disc") + QChar(QChar::ReplacementCharacter) + ".iso", ""},
        {QStringLiteral("floppy_drive_0 = Gam\u00e9.adf"),
            QStringLiteral("floppy_drive_0 = /fs/FS-UAE/Floppies/Gam\u00e9.adf")},
    };
    ExpectEach(cases, FSUAE::LeftWhy::Otherwise);
}

// F11 and F12 with any modifier and every F12 combination ("mod_") are FS-UAE's; the keys of this
// program's shortcuts its own. The game's other keys stay the game's.
TEST(ServerValues, AKeyLineTakesNoKeyFsuaeOrThisProgramKeeps)
{
    // The person's shortcut keys are read from the settings.
    const ProgramFolder program;
    const QList<Judged> cases = {
        {"keyboard_key_mod_q = action_key_q", ""},
        {"keyboard_key_mod_left = action_key_cursor_left", ""},
        {"keyboard_key_f12 = action_key_f10", ""},
        {"keyboard_key_F11 = action_key_a", ""},
        {"keyboard_key_ctrl_f12 = action_key_a", ""},
        {"keyboard_key_shift_alt_f11 = action_joy_0_fire_button", ""},
        {"keyboard_key_alt_f4 = action_key_a", ""},
        {"keyboard_key_alt_return = action_key_return", ""},
        {"keyboard_key_alt_f = action_key_f", ""},
        {"keyboard_key_ctrl_alt_escape = action_key_escape", ""},
        {"keyboard_key_backquote = action_key_a", ""},
        {"keyboard_key_ctrl_m = action_key_m", ""},
        {"keyboard_key_tab = action_key_tab", ""},
        {"keyboard_key_print = action_key_a", ""},
        {"keyboard_key_pause = action_pause", ""},
        {"keyboard_key_ctrl_f1 = action_joy_1_fire_button", ""},
        {"keyboard_key_f10 = action_key_f10", "keyboard_key_f10 = action_key_f10"},
        {"keyboard_key_f1 = action_key_f1", "keyboard_key_f1 = action_key_f1"},
        {"keyboard_key_alt_q = action_key_q", "keyboard_key_alt_q = action_key_q"},
        {"keyboard_key_ctrl_f5 = action_joy_1_fire_button",
            "keyboard_key_ctrl_f5 = action_joy_1_fire_button"},
        {"keyboard_key_p = action_pause", "keyboard_key_p = action_pause"},
    };
    ExpectEach(cases, FSUAE::LeftWhy::Reserved);
}

// Settings each allowed alone that FS-UAE 3.1.66 cannot start with together, the CPU read from FS-UAE's
// model, accelerator and CPU options and UAE's own after them: its JIT compiler beside a 68020 or later
// on a 24-bit address bus; an MMU beside another CPU; the Picasso IV's Zorro II form beside the JIT or a
// fast CPU without MMU on a 32-bit bus; a Blizzard board's memory off whole 4 MB from 8 MB; memory
// boards past UAE's reserve or past the Zorro II space. The lines that would take FS-UAE there are left
// out, the others written.
TEST(ServerValues, SettingsFsuaeCannotStartWithTogetherAreLeftOut)
{
    const struct {
        QString config;
        QStringList left;
    } cases[] = {
        // The JIT compiler where UAE runs it on a 24-bit bus; kept where UAE's CPU has a 32-bit bus or
        // UAE runs no compiler (below a 68020).
        {"amiga_model = A1200\njit_compiler = 1", {"jit_compiler = 1"}},
        {"model = CD32\njit_compiler = 1", {"jit_compiler = 1"}},
        {"amiga_model = A4000\ncpu = 68EC020\njit_compiler = 1", {"jit_compiler = 1"}},
        {"amiga_model = A1200\nuae_cpu_type = 68ec020/68881\njit_compiler = 1", {"jit_compiler = 1"}},
        {"amiga_model = A1200/020\nuae_cpu_24bit_addressing = yes\nuae_cachesize = 8192",
            {"uae_cachesize = 8192"}},
        {"amiga_model = A1200\njit_compiler = 1\nuae_cachesize = 0x800",
            {"jit_compiler = 1", "uae_cachesize = 0x800"}},
        {"jit_compiler = 1", {}},
        {"amiga_model = A500\nuae_cachesize = 8192", {}},
        {"amiga_model = A1200/020\njit_compiler = 1", {}},
        {"amiga_model = A4000/040\nuae_cpu_24bit_addressing = yes\njit_compiler = 1", {}},
        {"amiga_model = A4000/040\nuae_cpu_type = 68ec020\njit_compiler = 1", {}},
        {"amiga_model = A1200\nuae_cpu_24bit_addressing = false\nuae_cpu_model = 68000\njit_compiler = 1",
            {}},
        {"amiga_model = A1200/1230\ncpu = 68EC020\njit_compiler = 1", {}},
        {"amiga_model = A1200\njit_compiler = 1\nuae_cachesize = 0", {}},
        {"amiga_model = A1200\njit_compiler = 0", {}},
        {"amiga_model = A4000/040\njit_compiler = 1", {}},
        {"amiga_model = A1200/1230\njit_compiler = 1", {}},
        {"amiga_model = A1200\ncpu = 68020\njit_compiler = 1", {}},
        {"amiga_model = A1200\nuae_cpu_24bit_addressing = N\njit_compiler = 1", {}},
        {"accelerator = blizzard-1260\njit_compiler = 1", {}},
        // An MMU only as the CPU that has it: UAE's MMU model where it is not the CPU's, or UAE's CPU
        // where FS-UAE's MMU is not its.
        {"amiga_model = A1200\nuae_cpu_type = 68040\nuae_mmu_model = 68030", {"uae_mmu_model = 68030"}},
        {"uae_cpu_model = 68060\nuae_mmu_model = 68030", {"uae_mmu_model = 68030"}},
        {"cpu = 68040\nuae_mmu_model = 68030", {"uae_mmu_model = 68030"}},
        {"amiga_model = A1200/1260\nuae_mmu_model = 68030", {"uae_mmu_model = 68030"}},
        {"accelerator = blizzard-1240\nuae_mmu_model = 68060", {"uae_mmu_model = 68060"}},
        {"amiga_model = A3000\nuae_cpu_model = 68040", {"uae_cpu_model = 68040"}},
        {"amiga_model = A3000\nuae_cpu_type = 68060", {"uae_cpu_type = 68060"}},
        {"amiga_model = A3000\nuae_cpu_model = 68060\nuae_mmu_model = 68040",
            {"uae_cpu_model = 68060", "uae_mmu_model = 68040"}},
        {"amiga_model = A3000\nuae_cpu_model = 68040\nuae_mmu_model = 0", {}},
        {"amiga_model = A3000\nuae_cpu_model = 68040\nmmu = 0", {}},
        {"amiga_model = A3000\nuae_cpu_model = 68040\njit_compiler = 1", {}},
        {"cpu = 68040\nuae_mmu_model = 68040", {}},
        {"uae_cpu_model = 68030\nuae_mmu_model = 68030", {}},
        {"amiga_model = A1200\nuae_mmu_model = 68030", {}},
        // The Picasso IV's Zorro II form where UAE's CPU reads its memory through UAE's banks: on a 24-bit
        // bus, with an MMU, or UAE's compatible CPU.
        {"amiga_model = A4000\ngraphics_card = picasso-iv-z2", {"graphics_card = picasso-iv-z2"}},
        {"amiga_model = A1200/1260\ngraphics_card = picasso-iv-z2", {"graphics_card = picasso-iv-z2"}},
        {"amiga_model = A1200/020\naccuracy = -1\ngraphics_card = picasso-iv-z2",
            {"graphics_card = picasso-iv-z2"}},
        {"amiga_model = A3000\nuae_mmu_model = 0\ngraphics_card = picasso-iv-z2",
            {"graphics_card = picasso-iv-z2"}},
        {"amiga_model = A1200/020\njit_compiler = 1\ngraphics_card = picasso-iv-z2",
            {"graphics_card = picasso-iv-z2"}},
        {"amiga_model = A1200\nuae_cpu_24bit_addressing = no\naccuracy = -1\ngraphics_card = picasso-iv",
            {"graphics_card = picasso-iv"}},
        {"amiga_model = A1200\ngraphics_card = picasso-iv-z2", {}},
        {"amiga_model = A1200/020\ngraphics_card = picasso-iv-z2", {}},
        {"amiga_model = A3000\ngraphics_card = picasso-iv-z2", {}},
        {"amiga_model = A4000\ncpu = 68030\ngraphics_card = picasso-iv-z2", {}},
        {"amiga_model = A4000\nuae_cpu_compatible = true\ngraphics_card = picasso-iv-z2", {}},
        {"amiga_model = A4000\nuae_cycle_exact = memory\ngraphics_card = picasso-iv-z2", {}},
        {"amiga_model = A4000\ngraphics_card = picasso-iv", {}},
        {"amiga_model = A4000\ngraphics_card = picasso-iv-z2\ngraphics_card_memory = 0", {}},
        // A Blizzard board's memory in whole 4 MB from 8 MB; the CyberStorm's any.
        {"amiga_model = A1200/1230\naccelerator_memory = 4M", {"accelerator_memory = 4M"}},
        {"amiga_model = A1200/1260\naccelerator_memory = 1M", {"accelerator_memory = 1M"}},
        {"amiga_model = A1200/PPC\naccelerator_memory = 2048", {"accelerator_memory = 2048"}},
        {"amiga_model = A1200/1240\naccelerator_memory = 10M", {"accelerator_memory = 10M"}},
        {"accelerator = blizzard-1260\naccelerator_memory = 8M\nuae_cpuboardmem1_size = 2",
            {"uae_cpuboardmem1_size = 2"}},
        {"amiga_model = A1200/1230\naccelerator_memory = 0", {}},
        {"amiga_model = A1200/1230\naccelerator_memory = 1023K\nuae_cpuboardmem1_size = 2", {}},
        {"amiga_model = A1200/1260\naccelerator_memory = 8M", {}},
        {"amiga_model = A1200/PPC\naccelerator_memory = 12M", {}},
        {"amiga_model = A1200/1260\naccelerator_memory = 8200K", {}},
        {"amiga_model = A4000/PPC\naccelerator_memory = 1M", {}},
        {"amiga_model = A1200\naccelerator_memory = 1M", {}},
        // Memory boards within UAE's reserve and the Zorro II space.
        {"uae_z3mem2_size = 2048\nuae_gfxcard_size = 2048",
            {"uae_z3mem2_size = 2048", "uae_gfxcard_size = 2048"}},
        {"uae_z3mem_size = 512\nuae_gfxcard_size = 512", {}},
        {"uae_z3mem_size = 512\nuae_gfxcard_size = 1024", {"uae_gfxcard_size = 1024"}},
        {"zorro_iii_memory = 1048576\ngraphics_card_memory = 16M", {"graphics_card_memory = 16M"}},
        {"uae_z3mem_size = 0x400\nuae_megachipmem_size = 1", {"uae_megachipmem_size = 1"}},
        {"zorro_iii_memory = 1024M\naccelerator_memory = 8\nuae_z3mem_size = 0", {"accelerator_memory = 8"}},
        {"uae_mbresmem_size = 64\nuae_a3000mem_size = 64\nuae_cpuboardmem1_size = 128\nuae_z3mem_size = 512\n"
         "graphics_memory = 262144",
            {}},
        {"uae_fastmem_size = 8\nuae_fastmem2_size = 8", {"uae_fastmem2_size = 8"}},
        {"uae_fastmem_size_k = 4096\nfast_memory = 4M\nuae_fastmem2_size_k = 64",
            {"uae_fastmem2_size_k = 64"}},
        {"uae_fastmem_size = 4\nuae_fastmem2_size = 4", {}},
    };
    for (const auto& c : cases) {
        FSUAE::LeftOut left;
        const QString written = FSUAE::ServerSettings(c.config, kFsuae, left);
        const std::string shown = c.config.toStdString();
        QStringList leftLines;
        for (const FSUAE::LeftLine& line : left.lines) {
            leftLines << line.text;
            EXPECT_EQ(line.why, FSUAE::LeftWhy::Together) << line.text.toStdString() << "\nin " << shown;
        }
        EXPECT_EQ(leftLines, c.left) << shown;
        QStringList kept = c.config.split('\n');
        for (const QString& line : c.left)
            kept.removeOne(line);
        EXPECT_EQ(written, kept.join('\n')) << shown;
        FSUAE::LeftOut again;
        EXPECT_EQ(FSUAE::ServerSettings(written, kFsuae, again), written) << shown;
        EXPECT_EQ(again.Total(), 0) << shown;
    }
}

} // namespace server_values_test
