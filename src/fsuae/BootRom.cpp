#include "fsuae/BootRom.h"

#include "fsuae/EmulatorNumbers.h"
#include "fsuae/EmulatorReading.h"
#include "fsuae/Folders.h"
#include "fsuae/TextRules.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace FSUAE {

namespace {

constexpr quint32 kTwoMegabytes = 2 * 1024 * 1024;
constexpr quint32 kHalfMegabyte = 512 * 1024;
constexpr quint32 kMegabyte = 1024 * 1024;

// UAE's settings that decide, as FS-UAE's own options leave them and the "uae_" lines then change them.
struct Machine {
    int bootRom = 0; // automatic, disabled, min, full
    bool units = false; // a drive or CD on UAE's own controller
    bool scsi = false;
    bool socket = false;
    bool serial = false;
    bool sana2 = false;
    bool tablet = false;
    bool automount = false;
    bool uaeBoard = false;
    quint32 chipBytes = kHalfMegabyte;
    quint32 megachipBytes = 0;
    quint32 rtgBytes = 0;
    bool rtgHardware = false;
};

// UAE's check_boot_rom, and UAE's own board (expansion.cpp), whose I/O area makes the same calls.
bool Maps(const Machine& m)
{
    if (m.uaeBoard)
        return true;
    if (m.bootRom == 1)
        return false;
    return m.units || m.socket || m.serial || m.scsi || m.sana2 || m.tablet
        || (m.rtgBytes != 0 && !m.rtgHardware) || m.automount || m.chipBytes > kTwoMegabytes
        || m.megachipBytes != 0 || m.bootRom >= 2 || m.uaeBoard;
}

bool IsFormula(const QString& value)
{
    return value.size() >= 2 && value.startsWith(QLatin1Char('[')) && value.endsWith(QLatin1Char(']'));
}

// A UAE whole number as cfgfile_intval reads it into its 32-bit field: "0x" and hex digits, or decimal;
// where the text is not a whole number, "false" and "no" are 0 and "true" and "yes" 1 (unscaled).
quint32 UaeNumber(const QString& value, quint32 scale)
{
    QByteArray text = value.toUtf8();
    int base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove(0, 2);
        base = 16;
    }
    const CNumber number = ReadC(text, base);
    if (!number.whole) {
        const QString rest = QString::fromUtf8(text);
        if (Rules::EqualsAny(rest, {QLatin1String("false"), QLatin1String("no")}))
            return 0;
        if (Rules::EqualsAny(rest, {QLatin1String("true"), QLatin1String("yes")}))
            return 1;
    }
    return quint32(number.value) * scale;
}

// Chip memory as UAE sets it from its "chipmem_size" number: 128 KB below 0, 256 KB at 0, else in
// 512 KB steps.
quint32 ChipBytes(qint32 steps)
{
    if (steps < 0)
        return 128 * 1024;
    if (steps == 0)
        return 256 * 1024;
    return quint32(steps) * kHalfMegabyte;
}

// FS-UAE's booleans.
bool FsuaeYes(const QString& value)
{
    return Rules::EqualsAny(
        value, {QLatin1String("1"), QLatin1String("true"), QLatin1String("yes"), QLatin1String("on")});
}

// A drive controller as FS-UAE hands it to UAE (resolve_controller) and UAE takes it
// (get_filesys_controller): FS-UAE's "ide", "scsi" and "scsi_cpuboard" become numbered IDE or SCSI ones;
// any other word goes as written, and UAE takes for its own controller all but "ide<n>", "scsi<n>...",
// "scsram..." and "scide".
bool OnUaeController(const QString& controller)
{
    if (Rules::EqualsAny(
            controller, {QLatin1String("ide"), QLatin1String("scsi"), QLatin1String("scsi_cpuboard")}))
        return false;
    const QByteArray name = controller.toUtf8();
    return !((name.size() >= 4 && name.startsWith("ide")) || (name.size() >= 5 && name.startsWith("scsi"))
        || name.startsWith("scsram") || name == "scide");
}

// FS-UAE's Amiga models, in the order it matches them, with what decides here.
struct Model {
    const char* id;
    bool cdBuiltIn = false; // CD32 and CDTV: their own CD drive
    bool addressing32 = false; // the old "uaegfx_card" works
    const char* controller = "uae"; // for hard drives and CDs not given one
    const char* graphicsCard = nullptr;
};

const Model kModels[] = {
    {"A1000"},
    {"A500"},
    {"A500/512K"},
    {"A500+"},
    {"A600"},
    {"CDTV", true},
    {"CD32", true},
    {"CD32/FMV", true},
    {"A1200"},
    {"A1200/3.0"},
    {"A1200/020", false, true},
    {"A1200/1230", false, true},
    {"A1200/1240", false, true},
    {"A1200/1260", false, true},
    {"A1200/PPC", false, true},
    {"A3000", false, true},
    {"A4000", false, true},
    {"A4000/040", false, true},
    {"A4000/PPC", false, true},
    {"A4000/OS4", false, true, "scsi_cpuboard", "picasso-iv-z3"},
    {"SUPER", false, true},
};

const Model& ModelNamed(const QString& name)
{
    for (const Model& model : kModels) {
        if (SameWord(name, QLatin1String(model.id)))
            return model;
    }
    return kModels[1];
}

// FS-UAE's own settings: each key's values, one for each section and spelling that gives it; an empty
// value is none.
class OwnSettings {
public:
    explicit OwnSettings(const QList<EmulatorSetting>& settings)
    {
        for (const EmulatorSetting& setting : settings) {
            if (!setting.value.isEmpty())
                values[setting.key].append(setting.value);
        }
    }
    QStringList Values(const QString& key) const { return values.value(key); }
    bool Given(const QString& key) const { return values.contains(key); }
    template <typename Test> bool Any(const QString& key, Test test) const
    {
        const QStringList found = values.value(key);
        return std::any_of(found.cbegin(), found.cend(), test);
    }

private:
    QHash<QString, QStringList> values;
};

// The graphics card FS-UAE configures (fs_uae_configure_graphics_card).
void OwnGraphicsCard(const OwnSettings& own, const Model& model, Machine& m)
{
    QStringList cards = own.Values(QStringLiteral("graphics_card"));
    bool uae = false;
    if (cards.isEmpty()) {
        uae = model.addressing32 && own.Any(QStringLiteral("uaegfx_card"), FsuaeYes);
        if (!uae && model.graphicsCard)
            cards.append(QLatin1String(model.graphicsCard));
    }
    bool hardware = false;
    for (const QString& card : cards) {
        for (const char* word : {"uaegfx", "uaegfx-z2", "uaegfx-z3"})
            uae = uae || SameWord(card, QLatin1String(word));
        for (const char* word : {"picasso-ii", "picasso-ii+", "picasso-iv", "picasso-iv-z2", "picasso-iv-z3"})
            hardware = hardware || SameWord(card, QLatin1String(word));
    }
    // Memory of less than 1 MB given leaves the card out.
    if (own.Given(QStringLiteral("graphics_card_memory"))
        && !own.Any(QStringLiteral("graphics_card_memory"),
            [](const QString& value) { return MemoryKb(value, false) / 1024 != 0; }))
        return;
    if (uae || hardware) {
        m.rtgBytes = kMegabyte;
        m.rtgHardware = !uae;
    }
}

// The CD drive FS-UAE configures (fs_uae_configure_cdrom) on a model without one of its own.
bool OwnCdOnUae(const OwnSettings& own, const Model& model)
{
    if (model.cdBuiltIn)
        return false;
    const int found
        = own.Given(QStringLiteral("cdrom_drive_0")) || own.Given(QStringLiteral("cdrom_image_0")) ? 1 : 0;
    QList<qint64> counts;
    for (const QString& value : own.Values(QStringLiteral("cdrom_drive_count")))
        counts.append(value.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0
                ? found
                : Rules::LeadingWhole(value));
    if (counts.isEmpty())
        counts.append(found);
    if (!counts.contains(1))
        return false;
    QStringList controllers = own.Values(QStringLiteral("cdrom_drive_0_controller"));
    if (controllers.isEmpty())
        controllers.append(QLatin1String(model.controller));
    return std::any_of(controllers.cbegin(), controllers.cend(), OnUaeController);
}

// A hard drive FS-UAE puts on UAE's own controller: every folder (and zip file); an image file unless
// its controller ("hard_drive_<n>_controller", else the model's) is IDE or SCSI.
bool OwnDriveOnUae(const OwnSettings& own, const Model& model, int drive, const QStringList& hardFiles)
{
    const QString key = QStringLiteral("hard_drive_%1").arg(drive);
    QStringList controllers = own.Values(key + QStringLiteral("_controller"));
    if (controllers.isEmpty())
        controllers.append(QLatin1String(model.controller));
    const bool offUae = std::none_of(controllers.cbegin(), controllers.cend(), OnUaeController);
    return own.Any(key, [&](const QString& path) { return !(offUae && hardFiles.contains(path)); });
}

// FS-UAE's launcher lays a WHDLoad game out as a folder on its hard drive, whatever that drive was.
bool WhdloadBesideADrive(const OwnSettings& own)
{
    if (!own.Given(QStringLiteral("whdload_args")))
        return false;
    for (int drive = 0; drive < 10; ++drive) {
        if (own.Given(QStringLiteral("hard_drive_%1").arg(drive)))
            return true;
    }
    return false;
}

// UAE's settings as FS-UAE's own options make them for the model.
Machine OwnMachine(const OwnSettings& own, const Model& model, const QStringList& hardFiles)
{
    Machine m;
    for (int drive = 0; drive < 10; ++drive)
        m.units = m.units || OwnDriveOnUae(own, model, drive, hardFiles);
    m.units = m.units || WhdloadBesideADrive(own);
    if (OwnCdOnUae(own, model)) {
        m.units = true;
        m.scsi = true;
    }
    for (const QString& value : own.Values(QStringLiteral("chip_memory"))) {
        const qint32 kb = MemoryKb(value, true);
        if (kb != 128 && kb != 256 && kb % 512 == 0)
            m.chipBytes = std::max(m.chipBytes, ChipBytes(kb / 512));
    }
    OwnGraphicsCard(own, model, m);
    m.socket = own.Any(QStringLiteral("bsdsocket_library"), FsuaeYes);
    m.tablet = own.Any(QStringLiteral("mouse_integration"), FsuaeYes);
    return m;
}

// One "uae_" line; a formula, whose value this reading cannot work out, counts as one that maps.
void SetUaeOption(const QString& name, const QString& value, Machine& m)
{
    const bool formula = IsFormula(value);
    if (name == QLatin1String("boot_rom_uae")) {
        const int index = formula ? 3
                                  : UaeTable(value,
                                      {QLatin1String("automatic"), QLatin1String("disabled"),
                                          QLatin1String("min"), QLatin1String("full")});
        m.bootRom = index < 0 ? m.bootRom : index;
    } else if (name == QLatin1String("scsi")) {
        const int index = formula
            ? 1
            : UaeTable(value, {QLatin1String("false"), QLatin1String("true"), QLatin1String("scsi")});
        m.scsi = index < 0 ? m.scsi : index == 1;
    } else if (name == QLatin1String("sana2")) {
        m.sana2 = formula || UaeYes(value);
    } else if (name == QLatin1String("uaeserial")) {
        m.serial = formula || UaeYes(value);
    } else if (name == QLatin1String("chipmem_size")) {
        m.chipBytes = formula ? std::numeric_limits<quint32>::max() : ChipBytes(qint32(UaeNumber(value, 1)));
    } else if (name == QLatin1String("megachipmem_size")) {
        m.megachipBytes = formula ? 1 : UaeNumber(value, kMegabyte);
    } else if (name == QLatin1String("gfxcard_size")) {
        m.rtgBytes = formula ? 1 : UaeNumber(value, kMegabyte);
    } else if (name == QLatin1String("uaeboard_mode")) {
        m.uaeBoard = formula || UaeNumber(value, 1) != 0;
    } else if (name == QLatin1String("gfxcard_type")) {
        // Which of UAE's names are real hardware is not known here: every one counts as UAE's own.
        m.rtgHardware = false;
    } else if (UaeDriveOption(name)) {
        m.units = m.units || !value.isEmpty();
    } else {
        // UAE's host options, whose names it reads in any case.
        const QString host = name.toLower();
        if (host == QLatin1String("bsdsocket_emu")) {
            m.socket = formula || UaeYes(value);
        } else if (host == QLatin1String("absolute_mouse")) {
            const int index = formula
                ? 1
                : UaeTable(
                    value, {QLatin1String("none"), QLatin1String("mousehack"), QLatin1String("tablet")});
            m.tablet = index < 0 ? m.tablet : index > 0;
        } else if (host.section(QLatin1Char('.'), 1) == QLatin1String("automount_removable")) {
            m.automount = formula || UaeYes(value);
        }
    }
}

bool MapsFor(const OwnSettings& own, const Model& model, const QList<const EmulatorSetting*>& options,
    const QStringList& hardFiles)
{
    Machine m = OwnMachine(own, model, hardFiles);
    for (const EmulatorSetting* option : options)
        SetUaeOption(option->name.mid(4), option->value, m);
    return Maps(m);
}

} // namespace

QStringList HardFilesIn(const QString& configText, const QString& fsuaeFolder)
{
    QStringList files;
    if (fsuaeFolder.isEmpty())
        return files;
    const QDir drives(QDir::cleanPath(fsuaeFolder) + QStringLiteral("/Hard Drives"));
    const QString inside = drives.path() + QLatin1Char('/');
    for (const EmulatorSetting& setting : ReadAsEmulator(configText).settings) {
        if (!setting.key.startsWith(QLatin1String("hard_drive_")) || setting.key.size() != 12
            || !setting.key.back().isDigit())
            continue;
        const QFileInfo file(QDir::cleanPath(drives.filePath(setting.value)));
        if (file.filePath().startsWith(inside) && file.isFile() && !file.isSymLink()
            && !file.fileName().endsWith(QLatin1String(".zip")) && !files.contains(setting.value))
            files.append(setting.value);
    }
    return files;
}

bool BootRomMapped(const QString& configText)
{
    const QList<EmulatorSetting> settings = ReadAsEmulator(configText).settings;
    const bool drives = std::any_of(settings.cbegin(), settings.cend(),
        [](const EmulatorSetting& setting) { return setting.key.startsWith(QLatin1String("hard_drive_")); });
    return BootRomMapped(configText, drives ? HardFilesIn(configText, Folder()) : QStringList());
}

bool BootRomMapped(const QString& configText, const QStringList& hardFiles)
{
    const EmulatorReading reading = ReadAsEmulator(configText);
    const OwnSettings own(reading.settings);
    // FS-UAE sets the "uae_" options after its own, in the order of their last lines.
    QList<const EmulatorSetting*> options;
    for (const EmulatorSetting& option : reading.options)
        options.append(&option);
    std::sort(options.begin(), options.end(),
        [](const EmulatorSetting* a, const EmulatorSetting* b) { return a->lines.last() < b->lines.last(); });
    QStringList models = own.Values(QStringLiteral("amiga_model"));
    if (models.isEmpty())
        models = own.Values(QStringLiteral("model"));
    if (models.isEmpty())
        models.append(QStringLiteral("A500"));
    return std::any_of(models.cbegin(), models.cend(),
        [&](const QString& name) { return MapsFor(own, ModelNamed(name), options, hardFiles); });
}

} // namespace FSUAE
