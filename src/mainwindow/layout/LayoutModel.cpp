// Layout model: the saved column widths and box heights as the layout holds and saves them, and the
// place of the versions chooser.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/layout/LayoutIds.h"

using LayoutIds::Same;

namespace {

// The saved form is "key=value" entries joined by semicolons, which LoadSizes splits again: F at
// 262 and L at 300 give "F=262;L=300". An empty table gives an empty text, which reads back as no
// sizes.
QString SizesText(const NoCaseTable<int>& sizes)
{
    QStringList entries;
    for (const QString& key : sizes.Keys())
        entries.append(key + QLatin1Char('=') + QString::number(sizes.Value(key)));
    return entries.join(QLatin1Char(';'));
}

} // namespace

void PanelLayout::LayInit()
{
    LAST_STEP("MainController.LayInit");
    // A table already held is left alone, so sizes changed in memory but not yet saved survive
    // repeated calls.
    if (!layWD)
        layWD = LoadSizes(QStringLiteral("lay2_w"));
    if (!layHD)
        layHD = LoadSizes(QStringLiteral("lay2_h"));
}

NoCaseTable<int>& PanelLayout::LayWD()
{
    LayInit();
    return *layWD;
}

NoCaseTable<int>& PanelLayout::LayHD()
{
    LayInit();
    return *layHD;
}

// References handed out by LayWD and LayHD end here and must be fetched again.
void PanelLayout::DropLaySizes()
{
    layWD.reset();
    layHD.reset();
}

bool PanelLayout::SaveLaySizes()
{
    LAST_STEP("MainController.SaveLaySizes");
    LayInit();
    const bool widths = Prefs::Write(QStringLiteral("lay2_w"), SizesText(*layWD));
    // The write stands before "&& widths" so that the heights are written even when the widths
    // failed.
    return Prefs::Write(QStringLiteral("lay2_h"), SizesText(*layHD)) && widths;
}

QString PanelLayout::VerWhere() const
{
    LAST_STEP("MainController.VerWhere");
    const QString where = Prefs::Read(QStringLiteral("ver_where"), QStringLiteral("chips"));
    if (Same(where, QStringLiteral("menu")) || Same(where, QStringLiteral("start")))
        return where;
    return QStringLiteral("chips");
}
