#pragma once

// A game's usual configuration from a game server, as FS-UAE documents its options and games set them:
// the game's picture, drives and sounds, whether states may be saved, the older spelling of the model,
// UAE's options of the emulated machine in every form UAE reads (its yes and no each way), a hard drive's
// file system and controller ("Hard Drives/Game.hdf" and "Hard Drives/PFS3"), the game's own keys, and
// the keys this program reads. No netplay port.

#include <QString>

inline QString UsualServerConfig()
{
    return QStringLiteral("[fs-uae]\n"
                          "model = A1200\n"
                          "viewport = 74 * 640 400 => * 20 * *\n"
                          "zoom = 640x512+border\n"
                          "floppy_drive_volume = 0\n"
                          "floppy_drive_volume_empty = 10\n"
                          "cdrom_drive_0_delay = 1\n"
                          "save_states = 0\n"
                          "uae_chipset_compatible = A1200\n"
                          "uae_cpu_compatible = 1\n"
                          "uae_immediate_blits = 0\n"
                          "uae_ntsc = t\n"
                          "uae_cycle_exact = memory\n"
                          "uae_a1000ram = y\n"
                          "uae_denise_noehb = n\n"
                          "uae_agnus_bltbusybug = yes\n"
                          "uae_ics_agnus = no\n"
                          "uae_cd32nvram = true\n"
                          "uae_cdtvram = false\n"
                          "uae_pcmcia = T\n"
                          "uae_resetwarning = F\n"
                          "uae_bogomem_fast = Y\n"
                          "uae_ksmirror_e0 = N\n"
                          "uae_rtc = MSM6242B\n"
                          "uae_ide = a600/a1200\n"
                          "uae_cpu_multiplier = 4\n"
                          "uae_cpu_frequency = 14187580\n"
                          "uae_cpu_throttle = -200.0\n"
                          "uae_waiting_blits = automatic\n"
                          "uae_gfx_linemode = double\n"
                          "uae_fastmem_size_k = 512\n"
                          "uae_mbresmem_size = 8\n"
                          "uae_a3000mem_size = 8\n"
                          "uae_z3mem_start = 0x10000000\n"
                          "uae_fatgary = 0\n"
                          "uae_ramsey = 0x0f\n"
                          "uae_finegrain_cpu_speed = 1024\n"
                          "uae_megachipmem_size = 0\n"
                          "uae_cpuboardmem1_size = 0\n"
                          "uae_gfxcard_size = 0\n"
                          "uae_z3mem2_size = 0\n"
                          "uae_fastmem2_size_k = 0\n"
                          "uae_ppc_cpu_idle = disabled\n"
                          "uae_cdtvramcard = 0\n"
                          "uae_toccata = 0\n"
                          "hard_drive_0 = Game.hdf\n"
                          "hard_drive_0_file_system = PFS3\n"
                          "hard_drive_0_controller = ide\n"
                          "keyboard_key_p = action_pause\n"
                          "keyboard_key_f10 = action_disk_swapper_next\n"
                          "unsafe_save_states = 0\n"
                          "load_state = 3.9\n"
                          "savescorefile = Saves/High.dat\n"
                          "savescorefolder = Data/\n");
}
