#pragma once

// The program's look: the loaded colour theme with its seventeen colour roles and flags, and the
// interface font. Painters read the roles at paint time; loading a theme repaints nothing, the
// caller re-applies the look. User-interface thread only.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

namespace Theme {

// Loads a theme by id: "wb2", "magicwb", "boing", "ks2", "wb13", "midnight", "system" (follows the
// desktop) or "custom" (the settings `custom_base` and `custom_colors`). Any other id loads "wb2".
void Load(const QString& id);
// Loads the base theme, then the overrides ("Role=colour" items joined by ";"); the id becomes "custom".
void LoadCustom(const QString& base, const QString& overrides);

// The theme menu's ids in order, "-" marking a separator.
QStringList IDs();
QString Label(const QString& id);
// The role names in role order.
QStringList Roles();
// Black for a name that is no role.
QColor RoleColor(const QString& role);
void SetRoleColor(const QString& role, const QColor& colour);

// Six upper-case hexadecimal digits RRGGBB, no "#".
QString HexOf(const QColor& colour);
// Reads RRGGBB or the Amiga's short RGB, ignoring blanks around it and any "#", "&c" or "&h".
// Leaves the colour alone and answers false when the text is no colour.
bool ColorOfHex(const QString& text, QColor& colour);
// Whether the brightness of `Bg` is below 140.
bool IsDark();
// Whether the desktop is set to a dark look.
bool SystemDark();

const QString& ID();
bool Dark();
bool Amiga();
bool Native();
bool SeeThrough();
// Set by the main window's theme pass.
void SetSeeThrough(bool on);

const QColor& Bg();
const QColor& Panel();
const QColor& Band();
const QColor& Card();
const QColor& Ink();
const QColor& Muted();
const QColor& Heading();
const QColor& Accent();
const QColor& AccentInk();
const QColor& Sel();
const QColor& SelInk();
const QColor& Deep();
const QColor& DeepInk();
const QColor& Link();
const QColor& Warn();
const QColor& Shine();
const QColor& Shadow();

// One-line text fields: a panel colour moved 86 % of the way to white, and fixed dark text.
QColor EntryTint(const QColor& panel);
QColor EntryColor();
QColor EntryInk();

// The interface font: `FontName` "System" is the platform's own; `FontSize` 0 keeps each part's size.
void LoadFont();
const QString& FontName();
int FontSize();
bool FontBold();
// The base font with the interface family and, when one is chosen, its size (bold is left alone).
QFont FontOn(QFont base);
// The base font with the interface family only ("System" keeps the base's).
QFont FamilyOn(QFont base);
// The application's font in the interface family at this size and weight.
QFont FontAt(int points, bool bold);
// The families the Font menu offers: the installed candidates in their order, then the current
// family when it is no candidate. The first form reads the installed families from the system.
QStringList FontChoices();
QStringList FontChoices(const QStringList& installed);

} // namespace Theme
