/*
 * Works out from the settings text which boards and chipset switches an Amiga has, then judges the
 * chunks of a saved state against them. StateMachineOf starts from the model's chipset, adds the
 * hardware of FS-UAE's own options and then applies the UAE options in line order, so that a later
 * step can change what an earlier one set. MachineHas and CheckChipset only consult the finished
 * machine, the first by a chunk's name, the second through a table of byte offsets.
 */
#include "fsuae/StateMachine.h"

#include "fsuae/ConfigText.h"
#include "fsuae/EmulatorNumbers.h"
#include "fsuae/EmulatorReading.h"
#include "fsuae/StateMemory.h"
#include "fsuae/TextRules.h"

#include <QList>

#include <algorithm>

namespace FSUAE {

namespace {

// UAE's chipset_compatible values (cfgfile.cpp cscompa, in the order of their names), the chipset a
// model copies.
enum Chipset : quint8 {
    // These numbers are compared with byte 0 of the chipset's chunk and are also the positions in
    // SetMachineOption's list of names, so neither may be reordered alone.
    kNone = 0, // "-": the switches stay as they are
    kGeneric = 1,
    kCdtv = 2,
    kCdtvCr = 3,
    kCd32 = 4,
    kA500 = 5,
    kA500Plus = 6,
    kA600 = 7,
    kA1000 = 8,
    kA1200 = 9,
    kA2000 = 10,
    kA3000 = 11,
    kA3000T = 12,
    kA4000 = 13,
    kA4000T = 14,
    kVelvet = 15,
};

struct ModelChipset {
    const char* model; // FS-UAE's name
    Chipset chipset; // of the UAE quick-start FS-UAE starts the model from (config-model.c)
    bool cpu32 = false; // a 68020 or later, by which the generic chipset is a big box's
};

// The first row must stay the A500, as ModelChipsetOf falls back to it when no name matches.
const ModelChipset kModelChipsets[] = {
    {"A500", kA500},
    {"A500/512K", kA500},
    {"A500+", kA500Plus},
    {"A600", kA600},
    {"A1000", kA1000},
    {"A1200", kA1200},
    {"A1200/3.0", kA1200},
    {"A1200/020", kA1200},
    {"A1200/1230", kA1200},
    {"A1200/1240", kA1200},
    {"A1200/1260", kA1200},
    {"A1200/PPC", kA1200},
    {"A3000", kA3000},
    {"A4000", kA4000},
    {"A4000/040", kA4000},
    {"A4000/PPC", kA4000},
    {"A4000/OS4", kA4000},
    {"CD32", kCd32},
    {"CD32/FMV", kCd32},
    {"CDTV", kCdtv},
    {"SUPER", kGeneric, true},
};

const ModelChipset& ModelChipsetOf(const QString& settings)
{
    const QString named = ModelNamed(settings);
    for (const ModelChipset& model : kModelChipsets) {
        if (SameWord(named, QLatin1String(model.model)))
            return model;
    }
    return kModelChipsets[0]; // FS-UAE's choice for a model it does not know
}

// UAE's built_in_chipset_prefs: the switches the chipset sets, from the ones before for those it keeps.
ChipsetSwitches SwitchesOf(quint8 chipset, bool cpu32, const ChipsetSwitches& before)
{
    if (chipset == kNone) {
        ChipsetSwitches kept = before;
        kept.compatible = kNone;
        return kept;
    }
    // Starts again from the struct's defaults, so whatever earlier options switched on is dropped,
    // except for the two values carried over here. The cases below state only what the chipset
    // sets on top.
    ChipsetSwitches s;
    s.compatible = chipset;
    s.cdtvCard = before.cdtvCard;
    s.oneMbChipJumper = before.oneMbChipJumper;
    switch (chipset) {
    case kGeneric:
        s.ide = cpu32 ? 0xff : 0;
        s.motherboardDmac = cpu32 ? 0xff : 0;
        break;
    case kCdtvCr:
        s.cdtvCr = true;
        s.ide = 1;
        s.pcmcia = 1;
        s.romMirrorA8 = 1;
        // A CDTV-CR gets the CDTV's CD and RAM switches too. cdtvCr still tells the two apart, and
        // by it MachineHas refuses the CDTV chunk.
        [[fallthrough]];
    case kCdtv:
        s.cdtvCd = s.cdtvRam = 1;
        s.romMirrorE0 = 0;
        break;
    case kCd32:
        s.cd32C2p = s.cd32Cd = s.cd32Nvram = 1;
        s.romMirrorE0 = 0;
        s.romMirrorA8 = 1;
        break;
    case kA600:
    case kA1200:
        s.ide = 1;
        s.pcmcia = 1;
        s.romMirrorA8 = 1;
        break;
    case kA1000:
        s.a1000Ram = 1;
        s.romMirrorE0 = 0;
        break;
    case kVelvet:
        s.romMirrorE0 = 0;
        break;
    case kA3000:
    case kA3000T:
        s.motherboardDmac = 1;
        s.romMirrorE0 = 0;
        s.zorroIIIAutoconfig = 1;
        break;
    case kA4000:
    case kA4000T:
        s.ide = 2;
        // 1 and 2 are the same values that scsi_a3000 and scsi_a4000t set in SetMachineOption.
        s.motherboardDmac = chipset == kA4000T ? 2 : 0;
        s.romMirrorE0 = 0;
        s.zorroIIIAutoconfig = 1;
        break;
    // The A500, A500+ and A2000 end here and keep the defaults.
    default:
        break;
    }
    return s;
}

// UAE's yes-or-no options of the switches.
struct SwitchOption {
    const char* name;
    quint8 ChipsetSwitches::*value;
};

const SwitchOption kSwitchOptions[] = {
    {"a1000ram", &ChipsetSwitches::a1000Ram},
    {"bogomem_fast", &ChipsetSwitches::slowIsFast},
    {"scsi_cdtv", &ChipsetSwitches::cdtvScsi},
    {"pcmcia", &ChipsetSwitches::pcmcia},
    {"cd32c2p", &ChipsetSwitches::cd32C2p},
    {"cd32cd", &ChipsetSwitches::cd32Cd},
    {"cd32nvram", &ChipsetSwitches::cd32Nvram},
    {"cdtvcd", &ChipsetSwitches::cdtvCd},
    {"cdtvram", &ChipsetSwitches::cdtvRam},
    {"ksmirror_a8", &ChipsetSwitches::romMirrorA8},
    {"ksmirror_e0", &ChipsetSwitches::romMirrorE0},
    {"z3_autoconfig", &ChipsetSwitches::zorroIIIAutoconfig},
    {"1mchipjumper", &ChipsetSwitches::oneMbChipJumper},
};

// One "uae_" line, as UAE's cfgfile.cpp sets the option.
void SetMachineOption(const QString& name, const QString& value, bool cpu32, StateMachine& m)
{
    ChipsetSwitches& s = m.chipset;
    // A name found in this table is done with here and does not reach the chain of special cases
    // below.
    for (const SwitchOption& option : kSwitchOptions) {
        if (name == QLatin1String(option.name)) {
            s.*option.value = UaeYes(value) ? 1 : 0;
            return;
        }
    }
    if (name == QLatin1String("chipset_compatible")) {
        // The position in this list is the chipset's number: "A600" stands at 7, which is kA600. A
        // negative result leaves the switches alone.
        const int chipset = UaeTable(value,
            {QLatin1String("-"), QLatin1String("Generic"), QLatin1String("CDTV"), QLatin1String("CDTV-CR"),
                QLatin1String("CD32"), QLatin1String("A500"), QLatin1String("A500+"), QLatin1String("A600"),
                QLatin1String("A1000"), QLatin1String("A1200"), QLatin1String("A2000"),
                QLatin1String("A3000"), QLatin1String("A3000T"), QLatin1String("A4000"),
                QLatin1String("A4000T"), QLatin1String("Velvet")});
        // Replaces the switches as a whole, which is why line order matters: a bogomem_fast on an
        // earlier line falls back to its default, one on a later line stands.
        if (chipset >= 0)
            s = SwitchesOf(quint8(chipset), cpu32, s);
    } else if (name == QLatin1String("cdtv-cr")) {
        s.cdtvCr = UaeYes(value);
    } else if (name == QLatin1String("ide")) {
        const int ide
            = UaeTable(value, {QLatin1String("none"), QLatin1String("a600/a1200"), QLatin1String("a4000")});
        // The position is the value, so "a600/a1200" gives 1 and "a4000" gives 2, as in
        // SwitchesOf. A word not in the list keeps the value from before.
        s.ide = ide < 0 ? s.ide : quint8(ide);
    } else if (name == QLatin1String("cdtvramcard")) {
        s.cdtvCard = quint8(ReadC(value.toLatin1(), 0).value);
    } else if (name == QLatin1String("scsi_a3000") || name == QLatin1String("scsi_a4000t")) {
        // A "no" changes nothing, so it does not take away a controller the chipset brought.
        if (UaeYes(value))
            s.motherboardDmac = name == QLatin1String("scsi_a3000") ? 1 : 2;
    } else if (name == QLatin1String("a2065")) {
        // The last line decides, so an empty value removes even the card that network_card set up.
        // Cartridges and hard drives below are only added.
        m.networkCard = !value.isEmpty();
    } else if (name == QLatin1String("cart_file") || name == QLatin1String("cart")) {
        m.cartridge = m.cartridge || !value.isEmpty();
    } else if (name == QLatin1String("cdimage0")) {
        m.cdDrive = true;
    } else if (UaeDriveOption(name)) {
        m.hardDrives = m.hardDrives || !value.isEmpty();
        m.ideDrives = m.ideDrives || value.contains(QLatin1String("ide"), Qt::CaseInsensitive);
    }
}

bool NamesOne(const QString& settings, const QString& key)
{
    const QStringList values = ConfigValues(settings, key);
    // The last value decides, so a key that is named first and emptied later names nothing.
    return !values.isEmpty() && !values.last().isEmpty();
}

// The drives, network card and cartridge FS-UAE's own options set up (config-drives.c, config.c).
void OwnHardware(const QString& settings, StateMachine& m)
{
    for (int drive = 0; drive < 10; ++drive) {
        const QString key = QStringLiteral("hard_drive_%1").arg(drive);
        if (!NamesOne(settings, key))
            continue;
        m.hardDrives = true;
        // Without a controller key this is an empty string, so the drive counts as a hard drive
        // but not as an IDE one.
        const QString controller = ConfigValues(settings, key + QStringLiteral("_controller")).value(0);
        m.ideDrives = m.ideDrives || controller.startsWith(QLatin1String("ide"), Qt::CaseInsensitive);
    }
    const QStringList counts = ConfigValues(settings, QStringLiteral("cdrom_drive_count"));
    const bool noCd = !counts.isEmpty() && SameWord(counts.last(), QLatin1String("0"));
    // A chipset with its own CD drive has one whatever the count says. Otherwise a last count of 0
    // rules it out, a 1 is enough without a disc, and with no count or another one, drive 0 or
    // image 0 must be named.
    m.cdDrive = m.chipset.cd32Cd || m.chipset.cdtvCd
        || (!noCd
            && (NamesOne(settings, QStringLiteral("cdrom_drive_0"))
                || NamesOne(settings, QStringLiteral("cdrom_image_0"))
                || (!counts.isEmpty() && SameWord(counts.last(), QLatin1String("1")))));
    const QString card = ConfigValues(settings, QStringLiteral("network_card")).value(0);
    m.networkCard = SameWord(card, QLatin1String("a2065"));
    const QString freezer = ConfigValues(settings, QStringLiteral("freezer_cartridge")).value(0);
    m.cartridge = Rules::EqualsAny(freezer,
        {QLatin1String("hrtmon"), QLatin1String("action-replay-2"), QLatin1String("action-replay-3")});
}

// Where each switch stands in the chunk: its mode word (the chipset in the top byte), then single bytes.
struct SwitchField {
    qsizetype at;
    quint8 ChipsetSwitches::*value;
};

// Bytes without a row, such as 12, 13 and 36, are read but not compared.
const SwitchField kSwitchFields[] = {
    {0, &ChipsetSwitches::compatible},
    {10, &ChipsetSwitches::a1000Ram},
    {11, &ChipsetSwitches::slowIsFast},
    {14, &ChipsetSwitches::cdtvScsi},
    {15, &ChipsetSwitches::pcmcia},
    {24, &ChipsetSwitches::cd32C2p},
    {25, &ChipsetSwitches::cd32Cd},
    {26, &ChipsetSwitches::cd32Nvram},
    {27, &ChipsetSwitches::cdtvCd},
    {28, &ChipsetSwitches::cdtvRam},
    {29, &ChipsetSwitches::cdtvCard},
    {32, &ChipsetSwitches::ide},
    {33, &ChipsetSwitches::motherboardDmac},
    {34, &ChipsetSwitches::romMirrorA8},
    {35, &ChipsetSwitches::romMirrorE0},
    {37, &ChipsetSwitches::zorroIIIAutoconfig},
    {38, &ChipsetSwitches::oneMbChipJumper},
};

// One more than the last offset in the table, 38. A row further in needs this raised as well, or
// CheckChipset would index past the bytes it read.
constexpr qsizetype kChipsetBytes = 39;
constexpr quint32 kHalfMegabyte = 512 * 1024;
constexpr qsizetype kModeFlags = 3; // the mode word's low byte: bit 0 set, else the chipset is read as none

} // namespace

StateMachine StateMachineOf(const QString& settings)
{
    const ModelChipset& model = ModelChipsetOf(settings);
    StateMachine m;
    m.chipset = SwitchesOf(model.chipset, model.cpu32, ChipsetSwitches());
    // Must follow SwitchesOf, because the CD drive is derived from the chipset's cd32Cd and
    // cdtvCd.
    OwnHardware(settings, m);
    QList<const EmulatorSetting*> options;
    // Owns the options the pointers lead to, so it has to outlive the loop that applies them.
    const EmulatorReading reading = ReadAsEmulator(settings);
    for (const EmulatorSetting& option : reading.options)
        options.append(&option);
    std::sort(options.begin(), options.end(),
        [](const EmulatorSetting* a, const EmulatorSetting* b) { return a->lines.last() < b->lines.last(); });
    for (const EmulatorSetting* option : std::as_const(options))
        SetMachineOption(option->name.mid(4), option->value, model.cpu32, m);
    // UAE sets the jumper for more than 512 KB of chip memory once every option is read.
    if (StateMemoryOf(settings).chip > kHalfMegabyte)
        m.chipset.oneMbChipJumper = 1;
    return m;
}

bool MachineHas(const QByteArray& name, const StateMachine& machine, const StateMemory& memory)
{
    const ChipsetSwitches& s = machine.chipset;
    // The generic chipset with a 32-bit processor has 0xff here, outside 1 to 0x7f, so GAYL and
    // IDE are refused for it unless an ide option sets 1 or 2.
    const bool gayle = s.ide > 0 && s.ide < 0x80;
    if (name == "P96 " || name == "PRAM")
        return !memory.graphics.isEmpty();
    if (name == "CD32")
        return s.cd32Cd;
    if (name == "CDTV")
        return s.cdtvCd && !s.cdtvCr;
    if (name == "GAYL")
        return gayle;
    if (name == "IDE ")
        return gayle && machine.ideDrives;
    if (name == "CDU0")
        return machine.cdDrive;
    // Reading the fourth byte relies on chunk names being 4 bytes long. The machine has at most
    // the one CD drive, CDU0, so CDU1 to CDU7 are refused.
    if (name.startsWith("CDU") && name[3] >= '1' && name[3] <= '7')
        return false;
    if (name == "FSYC" || name == "FSYS")
        return machine.hardDrives;
    if (name == "2065")
        return machine.networkCard;
    if (name == "ACTR" || name == "HRTM")
        return machine.cartridge;
    return true;
}

StateFault CheckChipset(StateFields& fields, const ChipsetSwitches& switches)
{
    QByteArray bytes;
    // Reads past the end give zeros, so the bytes mean nothing until Ok is checked below. A short
    // chunk is thus Damaged, not a mismatch.
    for (qsizetype i = 0; i < kChipsetBytes; ++i)
        bytes.append(char(fields.U8()));
    if (!fields.Ok())
        return StateFault::Damaged;
    // A mode word of 07 00 00 01 fits an A600: byte 3 has bit 0 set and byte 0 is 7.
    if (!(bytes[kModeFlags] & 1))
        return StateFault::Chipset;
    for (const SwitchField& field : kSwitchFields) {
        // The values must be equal, not just both nonzero, as ide 1 and 2 are different boards.
        // The cast keeps a 0xff byte at 255 where char is signed, as it would otherwise compare as
        // -1.
        if (quint8(bytes[field.at]) != switches.*field.value)
            return StateFault::Chipset;
    }
    return StateFault::None;
}

} // namespace FSUAE
