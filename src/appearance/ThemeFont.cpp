/*
 * Keeps the user's font choice in one shared state and turns it into fonts. LoadFont fills that
 * state from the preferences; until it runs, the readers see "System", size 0 and not bold, which
 * leave a base font as it is. The functions that build fonts take a copy of a base font and change
 * only what the user chose.
 */
#include "appearance/Theme.h"

#include "core/Prefs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace Theme {

namespace {

struct FontState {
    QString name = QStringLiteral("System");
    int size = 0;
    bool bold = false;
};

FontState& F()
{
    static FontState state;
    return state;
}

// Interface families first, then Amiga-style ones; names as they are offered in the menu.
const char* const kCandidates[] = {"Segoe UI", "Tahoma", "Verdana", "Arial", "Calibri", "Trebuchet MS",
    "Consolas", "Topaz", "Topaz New", "Amiga Topaz", "Topaz a600a1200a400", "Topaz a500a1000a2000",
    "TopazPlus a600a1200a4000", "P0T-NOoDLE", "MicroKnight", "mO'sOul"};

// The number at the start of the text, as far as one is written there; 0 when none is.
double LeadingNumber(const QString& text)
{
    // The pattern is tied to the start only, so "12.5pt" gives 12.5 while "pt12" gives 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

bool Holds(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

void LoadFont()
{
    FontState& f = F();
    const QString name = Prefs::Read(QStringLiteral("ui_font"), QString()).trimmed();
    // Empty text and "system" in any letter case end up as the exact word "System", because the
    // later tests compare with case.
    const bool system = name.isEmpty() || name.compare(QLatin1String("system"), Qt::CaseInsensitive) == 0;
    f.name = system ? QStringLiteral("System") : name;
    const double size = LeadingNumber(Prefs::Read(QStringLiteral("ui_font_size"), QString()).trimmed());
    // Limited to 0 to 24 first, then cut to a whole number: "9.8" gives 9, "40" gives 24 and "-3"
    // gives 0, which keeps the base font's size.
    f.size = static_cast<int>(std::max(0.0, std::min(24.0, size)));
    f.bold = Prefs::Read(QStringLiteral("ui_font_bold"), QStringLiteral("0")) == QLatin1String("1");
}

const QString& FontName()
{
    return F().name;
}
int FontSize()
{
    return F().size;
}
bool FontBold()
{
    return F().bold;
}

QFont FontOn(QFont base)
{
    if (FontName() != QLatin1String("System"))
        base.setFamilies({FontName()});
    if (FontSize() > 0)
        base.setPointSize(FontSize());
    return base;
}

QFont FamilyOn(QFont base)
{
    if (FontName() != QLatin1String("System") && !FontName().isEmpty())
        base.setFamily(FontName());
    return base;
}

QFont FontAt(int points, bool bold)
{
    // Only the family follows the user here; the chosen size and weight give way to the arguments.
    // Qt needs `points` above 0.
    QFont font = FamilyOn(QApplication::font());
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

QStringList FontChoices()
{
    return FontChoices(QFontDatabase::families());
}

QStringList FontChoices(const QStringList& installed)
{
    // Folded names make the lookup ignore case, as Holds does.
    QSet<QString> present;
    for (const QString& family : installed)
        present.insert(family.toCaseFolded());
    QStringList choices;
    for (const char* candidate : kCandidates) {
        const QString name = QString::fromUtf8(candidate);
        if (present.contains(name.toCaseFolded()) && !Holds(choices, name))
            choices.append(name);
    }
    // A chosen font that is not installed or not a candidate still gets an entry, at the end.
    if (FontName() != QLatin1String("System") && !Holds(choices, FontName()))
        choices.append(FontName());
    return choices;
}

} // namespace Theme
