#include "fsuae/ServerOptionRows.h"

namespace FSUAE {

namespace {

// How an option FS-UAE reads is classed, so that the next one is classed alike. Three families:
//
// 1. The game and its emulated Amiga: model, CPU, FPU, MMU, the chipset and its quirks, timing, memory
//    sizes and boards, expansion and graphics cards, CD32/CDTV hardware, the video standard, the game's
//    picture crop and zoom, drive counts, speeds and sounds, media timing, whether states may be saved,
//    what is plugged into the Amiga's ports, the keys the game maps to its own actions, WHDLoad's
//    arguments. Allowed with the values FS-UAE or UAE reads for it, in every form they read (UAE's yes
//    and no in each of its forms; a word of UAE's own set), and never with a word that FS-UAE passes
//    as it stands into one of UAE's fields. An option whose set of values cannot be told from FS-UAE's
//    and UAE's source (a board or model UAE looks up by a name of its own) is left off.
// 2. Media: a file or folder FS-UAE reads, writes or mounts in the Amiga (floppies, CDs, hard drives and
//    their file-system handlers, Kickstarts). Allowed as a name inside its media folder of the FS-UAE
//    folder; never a web address, which FS-UAE takes for a name in its working folder.
// 3. Everything else: never. This computer's files, folders, devices, ports and network; FS-UAE's
//    window, input devices and grabbing, logs, theme, shaders, screenshots, recording, the state folder;
//    UAE's options for any of these and for the media (FS-UAE's own options set those); the keys a
//    game's actions must not reach (screenshots, saved states, quitting, resets, menus, anything that
//    writes a file).
//
// Besides these, the keys this program reads from a server's configuration reach it with the value it
// reads.
const ServerRow kRows[] = {
    // 1. The emulated Amiga. Words from FS-UAE's own sets and sizes.
    {"amiga_model|model", ServerKind::Word,
        "A500|A500/512K|A500+|A600|A1000|A1200|A1200/020|A1200/3.0|A1200/1230|A1200/1240|A1200/1260|"
        "A1200/PPC|A3000|A4000|A4000/040|A4000/PPC|A4000/OS4|CD32|CD32/FMV|CDTV"},
    {"accuracy", ServerKind::Number, "", -1, 1},
    {"cpu", ServerKind::Word,
        "auto|68000|68010|68EC020|68020|68EC030|68030|68EC040|68LC040|68040|68040-NOMMU|68EC060|68LC060|"
        "68060|68060-NOMMU"},
    {"fpu", ServerKind::Word, "auto|0|68881|68882|68040|68060"},
    {"mmu", ServerKind::Word, "auto|0|68030|68040|68060"},
    {"(chip|slow|fast|accelerator|graphics|graphics_card)_memory|zorro_iii_memory|motherboard_ram",
        ServerKind::Memory},
    {"accelerator", ServerKind::Word,
        "none|blizzard-1230-iv|blizzard-1240|blizzard-1260|blizzard-ppc|cyberstorm-ppc"},
    {"graphics_card", ServerKind::Word,
        "none|uaegfx|uaegfx-z2|uaegfx-z3|picasso-ii|picasso-ii+|picasso-iv|picasso-iv-z2|picasso-iv-z3"},
    {"jit_compiler|ntsc_mode|blizzard_scsi_kit|uaegfx_card|cdfs|cdrom_drive_0_delay|save_states",
        ServerKind::Number, "", 0, 1},
    {"jit_memory", ServerKind::Word, "direct|indirect"},
    {"cpu_idle", ServerKind::Number, "", 0, 10},
    {"sound_card", ServerKind::Word, "0|toccata"},
    {"stereo_separation|floppy_drive_volume|floppy_drive_volume_empty", ServerKind::Number, "", 0, 100},
    {"dongle_type", ServerKind::Word,
        "0|robocop 3|leaderboard|b.a.t. ii|italy'90 soccer|dames grand maitre|rugby coach|cricket captain|"
        "leviathan"},
    // The game's picture: its crop, zoom and first lines (shaders name files, so not those).
    {"viewport", ServerKind::Viewport},
    {"rtg_viewport", ServerKind::RtgViewport},
    {"zoom", ServerKind::Pattern, "(auto|full|[0-9]{3,4}x[0-9]{3,4})(\\+border)?"},
    {"crop", ServerKind::Word, "0|1|border"},
    {"min_first_line_(ntsc|pal)", ServerKind::Number, "", 0, 312},
    {"line_doubling|low_resolution", ServerKind::Number, "", 0, 1},
    {"texture_filter", ServerKind::Word, "linear|nearest"},
    // UAE's own options, each with the values UAE reads for it: FS-UAE ends before the Amiga starts on
    // any other. Those UAE lists as obsolete it answers "Option failed" whatever their value: left out.
    {"uae_(fast_copper|force_0x10000000_z3|z3chipmem_size)", ServerKind::Obsolete},
    // Yes/no options; words of UAE's tables (with the yes and no these tables also read).
    {"uae_(cpu_compatible|cpu_cycle_exact|cpu_memory_cycle_exact|cpu_24bit_addressing|fpu_strict|compfpu|"
     "comp_nf|comp_constjump|ntsc|blitter_cycle_exact|immediate_blits|ksmirror_e0|ksmirror_a8|"
     "sound_auto|a1000ram|agnus_bltbusybug|bogomem_fast|cd32c2p|cd32cd|cd32fmv|cd32nvram|cdtvcd|"
     "cdtvram|cpu_reset_pause|denise_noehb|fastmem_autoconfig|"
     "gfxcard_hardware_sprite|gfxcard_hardware_vblank|ics_agnus|pcmcia|resetwarning|scsi_a3000|"
     "scsi_a4000t|scsi_cdtv|toccata)",
        ServerKind::YesNo},
    {"uae_cycle_exact", ServerKind::Word, "false|memory|true|yes|no"},
    {"uae_gfx_lores", ServerKind::Word, "true|false|yes|no"},
    {"uae_waiting_blits", ServerKind::Word, "disabled|automatic|noidleonly|always|yes|true|no|false"},
    {"uae_chipset_compatible", ServerKind::Word,
        "-|Generic|CDTV|CDTV-CR|CD32|A500|A500+|A600|A1000|A1200|A2000|A3000|A3000T|A4000|A4000T|Velvet|"
        "yes|true|no|false"},
    {"uae_rtc", ServerKind::Word, "none|MSM6242B|RP5C01A|MSM6242B_A2000|yes|true|no|false"},
    {"uae_ide", ServerKind::Word, "none|a600/a1200|a4000|yes|true|no|false"},
    {"uae_gfx_linemode", ServerKind::Word,
        "none|double|scanlines|scanlines2p|scanlines3p|double2|scanlines2|scanlines2p2|scanlines2p3|double3|"
        "scanlines3|scanlines3p2|scanlines3p3|yes|true|no|false"},
    {"uae_ppc_cpu_idle", ServerKind::Word, "disabled|1|2|3|4|5|6|7|8|9|max|yes|true|no|false"},
    // UAE reads a dongle's number first and warns before it looks up a word, so the word is written as
    // its number.
    {"uae_dongle", ServerKind::UaeIndex,
        "none|robocop 3|leaderboard|b.a.t. ii|italy'90 soccer|dames grand maitre|rugby coach|"
        "cricket captain|leviathan",
        0, 8},
    {"uae_cpu_model", ServerKind::Word, "68000|68010|68020|68030|68040|68060"},
    {"uae_cpu_type", ServerKind::Word, "68000|68010|68ec020|68020|68ec020/68881|68020/68881|68040|68060"},
    {"uae_fpu_model", ServerKind::Word, "0|68881|68882|68040|68060"},
    {"uae_mmu_model", ServerKind::Word, "0|68030|68040|68060"},
    {"uae_cpu_speed", ServerKind::Pattern, "max|real|[0-9]{1,2}"},
    {"uae_comp_trust(byte|word|long|naddr)", ServerKind::Word, "direct|indirect|indirectKS|afterPic"},
    {"uae_comp_flushmode", ServerKind::Word, "soft|hard"},
    {"uae_chipset", ServerKind::Word, "ocs|ecs_agnus|ecs_denise|ecs|aga"},
    {"uae_collision_level", ServerKind::Word, "none|sprites|playfields|full"},
    {"uae_ciaatod", ServerKind::Word, "vblank|50hz|60hz"},
    {"uae_z3mapping", ServerKind::Word, "auto|uae|real"},
    {"uae_sound_output", ServerKind::Word, "none|interrupts|normal|exact"},
    {"uae_sound_channels", ServerKind::Word, "mono|stereo|clonedstereo|4ch"},
    {"uae_sound_interpol", ServerKind::Word, "none|anti|sinc|rh|crux"},
    {"uae_sound_filter", ServerKind::Word, "off|emulated|on"},
    {"uae_sound_filter_type", ServerKind::Word, "standard|enhanced"},
    {"uae_gfx_resolution", ServerKind::Word, "lores|hires|superhires"},
    {"uae_gfx_lores_mode", ServerKind::Word, "normal|filtered"},
    {"uae_gfx_center_(horizontal|vertical)", ServerKind::Word, "none|simple|smart"},
    // UAE's numbers. Sizes in UAE's units: chip memory in 512 KB, slow memory in 256 KB, "_k" sizes in
    // KB, other sizes in MB; timing as UAE reads it (a fraction where UAE reads one).
    {"uae_chipmem_size", ServerKind::UaeNumber, "", 0, 16},
    {"uae_bogomem_size", ServerKind::UaeNumber, "", 0, 7},
    {"uae_fastmem_size|uae_fastmem2_size", ServerKind::UaeNumber, "", 0, 8},
    {"uae_fastmem_size_k|uae_fastmem2_size_k", ServerKind::UaeNumber, "", 0, 8192},
    {"uae_(z3mem|z3mem2|megachipmem|cpuboardmem1|gfxcard)_size", ServerKind::UaeNumber, "", 0, 2048},
    {"uae_a3000mem_size", ServerKind::UaeNumber, "", 0, 65536},
    {"uae_mbresmem_size", ServerKind::UaeNumber, "", 0, 131072},
    {"uae_z3mem_start|uae_maprom", ServerKind::UaeNumber, "", 0, 0xffffffffLL},
    {"uae_fatgary|uae_ramsey", ServerKind::UaeNumber, "", -1, 255},
    {"uae_cdtvramcard", ServerKind::UaeNumber, "", 0, 1024},
    {"uae_finegrain_cpu_speed", ServerKind::UaeNumber, "", -1, 100000},
    {"uae_cachesize", ServerKind::UaeNumber, "", 0, 16384},
    {"uae_cpu_frequency", ServerKind::UaeNumber, "", 0, 999999999},
    {"uae_cpu_multiplier", ServerKind::Pattern, "[0-9]{1,3}(\\.[0-9]{1,6})?"},
    {"uae_cpu_throttle", ServerKind::Pattern, "-?[0-9]{1,4}(\\.[0-9]{1,6})?"},
    {"uae_sound_stereo_separation|uae_sound_stereo_mixing_delay", ServerKind::UaeNumber, "", 0, 10},
    {"uae_sound_frequency", ServerKind::UaeNumber, "", 8000, 96000},
    {"uae_sound_volume|uae_floppy_volume", ServerKind::UaeNumber, "", 0, 100},
    {"uae_gfx_framerate", ServerKind::UaeNumber, "", 1, 20},
    {"uae_floppy_speed", ServerKind::UaeNumber, "", 0, 800},
    {"uae_nr_floppies", ServerKind::UaeNumber, "", 0, 4},
    {"uae_floppy[0-3]type", ServerKind::UaeNumber, "", -1, 3},
    // Its drives. A hard drive's controller goes into UAE's field as FS-UAE's own word makes it, and any
    // other word as it stands, so only FS-UAE's words and "uae" in any case (FS-UAE compares its words
    // so; UAE takes a word it does not know for its own controller) and UAE's IDE units 0-3 and SCSI
    // units 0-6 in small letters, as UAE compares them; a label goes into the field UAE mounts the drive
    // by: a plain name, never a ":" or "," that would begin a field of its own.
    {"floppy_drive_count", ServerKind::Word, "auto|0|1|2|3|4"},
    {"floppy_drive_speed", ServerKind::Number, "", 0, 800},
    {"cdrom_drive_count", ServerKind::Word, "auto|0|1"},
    {"hard_drive_[0-9]_controller", ServerKind::Pattern,
        "(?i:ide|scsi|scsi_cpuboard|uae)|ide[0-3]|scsi[0-6]"},
    {"hard_drive_[0-9]_label", ServerKind::Pattern, "[A-Za-z0-9 _.-]+"},
    {"hard_drive_[0-9]_priority", ServerKind::Number, "", -128, 127},
    {"hard_drive_[0-9]_read_only", ServerKind::Number, "", 0, 1},
    {"hard_drive_[0-9]_type", ServerKind::Word, "auto|rdb|hdf"},
    // Its ports: what is plugged into each, how it is read, and the keys the game maps to the Amiga's
    // keys, joysticks, mouse and CD32 pad, pause and its own disk swaps (FS-UAE's table of actions).
    {"joystick_port_[0-3]", ServerKind::Pattern, "[A-Za-z0-9 _.-]+"},
    {"joystick_port_[0-3]_mode", ServerKind::Word, "joystick|mouse|cd32 gamepad|nothing|none"},
    {"joystick_port_[0-3]_autofire|joystick_port_0_autoswitch", ServerKind::Number, "", 0, 1},
    {"keyboard_key_[a-z0-9_]+", ServerKind::Action,
        "action_(key_[a-z0-9_]+|(par_)?joy_[01]_[a-z0-9_]+|mouse_(0|1|cdtv)_[a-z_]+|mousewheel_(up|down)|"
        "pause|disk_swapper_(next|prev|insert_[0-3])|disk_(prev|next)_[0-3]|drive_[0-3]_insert_floppy_1?[0-9]"
        ")"},
    // WHDLoad's arguments and keys for an installed game.
    {"whdload_args", ServerKind::Pattern, "[A-Za-z0-9 _.=+-]+"},
    {"whdload_quit_key", ServerKind::RawKey, "", 0, 0x7f},
    {"whdload_splash_delay", ServerKind::Number, "", 0, 10000},
    {"whdload_version", ServerKind::Pattern, "[0-9][0-9.]*"},
    // 2. Media, each inside its own media folder; a hard drive never that folder itself.
    {"floppy_drive_[0-3]", ServerKind::Media, "Floppies"},
    {"floppy_image_(0|[1-9]|1[0-9])", ServerKind::Media, "Floppies"},
    {"cdrom_drive_0", ServerKind::Media, "CD-ROMs"},
    {"cdrom_image_(0|[1-9]|1[0-9])", ServerKind::Media, "CD-ROMs"},
    {"hard_drive_[0-9]|hard_drive_[0-9]_file_system", ServerKind::Media, "Hard Drives"},
    {"kickstart_file|kickstart_ext_file", ServerKind::Media, "Kickstarts"},
    // What this program reads from a server: the game on the netplay server; the saved-state slot every
    // player loads (written as the slot this program reads, which FS-UAE then loads too); whether saved
    // states are off; the score files this program reads from plain lines as from "#" lines.
    {"netplay_server", ServerKind::Pattern, "[A-Za-z0-9.:-]+"},
    {"netplay_port", ServerKind::Number, "", 1, 65535},
    {"netplay_password|netplay_tag", ServerKind::Pattern, "[^\\s]+"},
    {"load_state", ServerKind::Slot, "", 0, 9},
    {"unsafe_save_states", ServerKind::Word, "0|1"},
    {"savescorefile|savescorefolder", ServerKind::Pattern, "[^\\x00-\\x1f\\x7f]+"},
};

} // namespace

std::span<const ServerRow> ServerRows()
{
    return kRows;
}

} // namespace FSUAE
