/*
 * Keeps the loaded theme in one shared State, which the accessors read and the loading functions
 * fill. Load() turns an id into a built-in palette or hands "custom" to LoadCustom(), which calls
 * Load() for a base and then lays single colours over it. Until the first load the id is empty and
 * each role is black.
 */
#include "appearance/Theme.h"

#include "core/Prefs.h"

#include <array>

namespace Theme {

namespace {

// The enum, kRoleNames and the `roles` of each palette share one order, so a new role goes in the
// same place in all of them and raises this count. A list that is one entry short still compiles
// and leaves a null name or a black colour at its end.
constexpr int kRoleCount = 17;

enum Role {
    RBg,
    RPanel,
    RBand,
    RCard,
    RInk,
    RMuted,
    RHeading,
    RAccent,
    RAccentInk,
    RSel,
    RSelInk,
    RDeep,
    RDeepInk,
    RLink,
    RWarn,
    RShine,
    RShadow
};

const char* const kRoleNames[kRoleCount] = {"Bg", "Panel", "Band", "Card", "Ink", "Muted", "Heading",
    "Accent", "AccentInk", "Sel", "SelInk", "Deep", "DeepInk", "Link", "Warn", "Shine", "Shadow"};

struct Palette {
    const char* id;
    const char* label;
    bool dark;
    bool amiga;
    QRgb roles[kRoleCount]; // in role order
};

// The built-in themes in menu order; the first is also what an unknown id loads.
const Palette kPalettes[] = {
    {"wb2", "Workbench 2.04 (light grey)", false, true,
        {0xAAAAAA, 0xBBBBBB, 0x999999, 0xBBBBBB, 0x000000, 0x000000, 0x000000, 0x6688BB, 0xFFFFFF, 0x6688BB,
            0xFFFFFF, 0x4B3D82, 0xFFFFFF, 0xFFE066, 0xB00000, 0xFFFFFF, 0x000000}},
    {"magicwb", "MagicWB (light)", false, true,
        {0x959595, 0xAFAFAF, 0x7B7B7B, 0xAFAFAF, 0x000000, 0x000000, 0x000000, 0x3B67A2, 0xFFFFFF, 0x3B67A2,
            0xFFFFFF, 0x2B2B2B, 0xAA907C, 0xFFA997, 0x8B0000, 0xFFFFFF, 0x000000}},
    {"boing", "Boing Ball (red and white)", false, true,
        {0xA8A6BA, 0xBEBCCD, 0x8A78A8, 0xC9C7D6, 0x000000, 0x2B2340, 0xC8102E, 0xCC1030, 0xFFFFFF, 0xCC1030,
            0xFFFFFF, 0x3B2A5E, 0xFFFFFF, 0xFFB3C0, 0x9A0000, 0xFFFFFF, 0x2A1F40}},
    {"ks2", "Kickstart 2.04 (dark purple)", true, true,
        {0x3A2F63, 0x2C2350, 0x4A3E7A, 0x463B73, 0xFFFFFF, 0xC2B8E6, 0xFF8800, 0xFF8800, 0x000000, 0x6688BB,
            0xFFFFFF, 0x1E1838, 0xC2B8E6, 0xFF8800, 0xFF7A7A, 0x7A6DB8, 0x140F2A}},
    {"wb13", "Workbench 1.3 (dark blue)", true, true,
        {0x0055AA, 0x004A94, 0x003F80, 0x0A5FB4, 0xFFFFFF, 0xBFD6EE, 0xFF8800, 0xFF8800, 0x000022, 0xFF8800,
            0x000022, 0x000022, 0xFF8800, 0xFF8800, 0xFFB0B0, 0xFFFFFF, 0x000022}},
    {"midnight", "Midnight (dark)", true, false,
        {0x1E2128, 0x22262E, 0x2E3442, 0x272C36, 0xE6E8EC, 0x8B93A1, 0xFF9A2E, 0xFF9A2E, 0x1B1E24, 0x4F6A8A,
            0xFFFFFF, 0x000000, 0x8899AA, 0x6CB4FF, 0xE5484D, 0x3A4150, 0x101216}},
};

struct State {
    QString id;
    bool dark = false;
    bool amiga = false;
    bool native = false;
    // Loading a theme leaves this flag as it is; it changes through SetSeeThrough() alone.
    bool seeThrough = false;
    std::array<QColor, kRoleCount> roles{};
};

// Built at the first call, so it is ready whenever it is asked for. The roles are filled because a
// default QColor is invalid, not black.
State& S()
{
    static State state = [] {
        State s;
        s.roles.fill(QColor(Qt::black));
        return s;
    }();
    return state;
}

bool Same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Case is ignored, blanks are not: "ink" finds the role, " ink" gives -1.
int RoleIndex(const QString& role)
{
    for (int i = 0; i < kRoleCount; ++i)
        if (Same(role, kRoleNames[i]))
            return i;
    return -1;
}

// Null for ids without a palette of their own, such as "custom", "system" and the separator "-".
const Palette* BuiltIn(const QString& id)
{
    for (const Palette& p : kPalettes)
        if (Same(id, p.id))
            return &p;
    return nullptr;
}

void LoadPalette(const Palette& p, const QString& id)
{
    State& s = S();
    // The id stays as the caller spelled it: loading "WB2" makes ID() answer "WB2", so comparisons
    // with it should ignore case.
    s.id = id;
    s.dark = p.dark;
    s.amiga = p.amiga;
    s.native = false;
    for (int i = 0; i < kRoleCount; ++i)
        s.roles[i] = QColor::fromRgb(p.roles[i]);
}

} // namespace

void Load(const QString& id)
{
    QString chosen = id.isEmpty() ? QStringLiteral("wb2") : id;
    // "system" is resolved here and not remembered: ID() then answers "midnight" or "wb2", and a
    // later change of the desktop counts only at the next Load().
    if (Same(chosen, "system"))
        chosen = SystemDark() ? QStringLiteral("midnight") : QStringLiteral("wb2");
    if (Same(chosen, "custom")) {
        LoadCustom(Prefs::Read(QStringLiteral("custom_base"), QStringLiteral("wb13")),
            Prefs::Read(QStringLiteral("custom_colors"), QString()));
        return;
    }
    if (const Palette* p = BuiltIn(chosen))
        LoadPalette(*p, chosen);
    else
        LoadPalette(kPalettes[0], QStringLiteral("wb2"));
}

void LoadCustom(const QString& base, const QString& overrides)
{
    // "custom" as its own base would send Load() and LoadCustom() round in an endless circle.
    // "system" is refused as well, so the base does not depend on the desktop.
    const bool noBase = base.isEmpty() || Same(base, "custom") || Same(base, "system");
    Load(noBase ? QStringLiteral("wb13") : base);
    // Must follow Load(), which stores the base's id.
    S().id = QStringLiteral("custom");
    for (const QString& piece : overrides.split(QLatin1Char(';'))) {
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        // Skips a piece without "=" or without a name before it, including the empty piece after a
        // closing ";". In "Bg=FFFFFF;Ink=12" the background turns white, while "12" is no colour
        // and Ink keeps the base's.
        if (equals < 1)
            continue;
        QColor colour;
        if (ColorOfHex(piece.mid(equals + 1), colour))
            SetRoleColor(piece.left(equals), colour);
    }
    // The overrides may have changed the background, so the base's flag no longer counts: "wb13"
    // is dark, but with Bg=FFFFFF the theme is light. The `amiga` flag stays the base's.
    S().dark = IsDark();
}

// Written out apart from kPalettes: a palette added only there can be loaded but is not offered
// here.
QStringList IDs()
{
    return {QStringLiteral("wb2"), QStringLiteral("magicwb"), QStringLiteral("boing"), QStringLiteral("-"),
        QStringLiteral("ks2"), QStringLiteral("wb13"), QStringLiteral("midnight"), QStringLiteral("-"),
        QStringLiteral("custom")};
}

QString Label(const QString& id)
{
    if (const Palette* p = BuiltIn(id))
        return QString::fromLatin1(p->label);
    if (Same(id, "custom"))
        return QStringLiteral("Custom colors...");
    // An id without a label, such as "system" or "-", comes back unchanged.
    return id;
}

QStringList Roles()
{
    QStringList names;
    names.reserve(kRoleCount);
    for (const char* name : kRoleNames)
        names.append(QString::fromLatin1(name));
    return names;
}

QColor RoleColor(const QString& role)
{
    const int i = RoleIndex(role);
    return i < 0 ? QColor(Qt::black) : S().roles[i];
}

// A name that is no role is ignored. Only the colour changes: after a new Bg, IsDark() answers for
// it at once, while Dark() keeps the flag stored at the last load.
void SetRoleColor(const QString& role, const QColor& colour)
{
    const int i = RoleIndex(role);
    if (i >= 0)
        S().roles[i] = colour;
}

const QString& ID()
{
    return S().id;
}
bool Dark()
{
    return S().dark;
}
bool Amiga()
{
    return S().amiga;
}
bool Native()
{
    return S().native;
}
bool SeeThrough()
{
    return S().seeThrough;
}
void SetSeeThrough(bool on)
{
    S().seeThrough = on;
}

// This and the accessors below return references into the shared state. A reference that is kept
// shows the new colour after the next load; copy the QColor to hold on to the old one.
const QColor& Bg()
{
    return S().roles[RBg];
}
const QColor& Panel()
{
    return S().roles[RPanel];
}
const QColor& Band()
{
    return S().roles[RBand];
}
const QColor& Card()
{
    return S().roles[RCard];
}
const QColor& Ink()
{
    return S().roles[RInk];
}
const QColor& Muted()
{
    return S().roles[RMuted];
}
const QColor& Heading()
{
    return S().roles[RHeading];
}
const QColor& Accent()
{
    return S().roles[RAccent];
}
const QColor& AccentInk()
{
    return S().roles[RAccentInk];
}
const QColor& Sel()
{
    return S().roles[RSel];
}
const QColor& SelInk()
{
    return S().roles[RSelInk];
}
const QColor& Deep()
{
    return S().roles[RDeep];
}
const QColor& DeepInk()
{
    return S().roles[RDeepInk];
}
const QColor& Link()
{
    return S().roles[RLink];
}
const QColor& Warn()
{
    return S().roles[RWarn];
}
const QColor& Shine()
{
    return S().roles[RShine];
}
const QColor& Shadow()
{
    return S().roles[RShadow];
}

} // namespace Theme
