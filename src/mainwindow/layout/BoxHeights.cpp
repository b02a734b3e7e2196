// Box height rules: how tall each box is by nature, the least height it gets while its column has
// room, the height below which it is never squeezed, and whether the user may set its height.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"

#include <algorithm>
#include <cmath>

namespace {

// Used when the list does not exist or reports no row height.
constexpr int kDefaultRowHeight = 22;
// The start area's width before the first composition has recorded one.
constexpr int kStartWidthBeforeFirstPass = 400;

} // namespace

int PanelLayout::TextRowsH(double fontSize, int rows) const
{
    LAST_STEP("MainController.TextRowsH");
    QFont font = host.ThemeFont();
    if (fontSize > 0)
        font.setPointSizeF(fontSize);
    // Rounded up once, after multiplying: 4 rows of 14.3 make 57.2, so 58 + 12 = 70.
    return static_cast<int>(std::ceil(MeasureLine(font) * rows)) + 12;
}

int PanelLayout::ListRowsH(Ctl list, int rows) const
{
    LAST_STEP("MainController.ListRowsH");
    int rowHeight = kDefaultRowHeight;
    if (host.Exists(list)) {
        if (host.ListRowHeight(list) > 0)
            rowHeight = host.ListRowHeight(list);
        // A header takes the room of one more row: 4 rows of 22 need 92, with a header 114.
        if (host.ListHasHeader(list))
            ++rows;
    }
    return rowHeight * rows + 4;
}

int PanelLayout::FactsHeight() const
{
    LAST_STEP("MainController.FactsHeight");
    QFont font = host.ThemeFont();
    if (host.Exists(Ctl::FactsArea) && host.FontSize(Ctl::FactsArea) > 0)
        font.setPointSizeF(host.FontSize(Ctl::FactsArea));
    // Six lines and a margin, never under 96: lines of 16 give 106.
    return std::max(96, static_cast<int>(std::ceil(MeasureLine(font) * 6)) + 10);
}

int PanelLayout::TitleRowH() const
{
    LAST_STEP("MainController.TitleRowH");
    const bool versionsInStart = VerWhere().compare(QLatin1String("start"), Qt::CaseInsensitive) == 0;
    return versionsInStart ? 28 : 56;
}

int PanelLayout::PicFixedH() const
{
    LAST_STEP("MainController.PicFixedH");
    // What box 1 needs besides the picture. With the versions in the start area and box A shown
    // this is 28 + 28 + 4 = 60.
    return TitleRowH() + (BoxHidden(QStringLiteral("A")) ? 0 : 28) + 4;
}

bool PanelLayout::StartNarrow(int width) const
{
    LAST_STEP("MainController.StartNarrow");
    return host.Mode() == Page::Host && width < 380;
}

int PanelLayout::StartBoxH(int width) const
{
    LAST_STEP("MainController.StartBoxH");
    const bool versionsHere = VerWhere().compare(QLatin1String("start"), Qt::CaseInsensitive) == 0;
    int base;
    // On the host page with the versions here, a width of 350 gives 222 + 60 = 282, and a scale of
    // 1.5 makes that 423.
    if (host.Mode() == Page::Play)
        base = versionsHere ? 143 : 113;
    else
        base = (versionsHere ? 222 : 192) + (StartNarrow(width) ? 60 : 0);
    return static_cast<int>(std::lround(base * host.OptScale()));
}

int PanelLayout::BoxMinH(const QString& box) const
{
    LAST_STEP("MainController.BoxMinH");
    const QString id = box.toUpper();
    if (id == QLatin1String("F"))
        return ListRowsH(Ctl::FilterList, 4) + 30;
    // Takes the greater need of the two lists, so the height suits either.
    if (id == QLatin1String("G"))
        return std::max(ListRowsH(Ctl::ListPlay, 4) + 32, ListRowsH(Ctl::SessionList, 4) + 56);
    if (id == QLatin1String("1"))
        return BoxHidden(id) ? TitleRowH() : PicFixedH() + 60;
    if (id == QLatin1String("2"))
        return TextRowsH(host.Exists(Ctl::FactsArea) ? host.FontSize(Ctl::FactsArea) : 0, 4);
    if (id == QLatin1String("4"))
        return TextRowsH(host.Exists(Ctl::NotesArea) ? host.FontSize(Ctl::NotesArea) : 0, 4);
    if (id == QLatin1String("3")) {
        // This height depends on the width, which the caller does not pass, so the last recorded
        // one is used. The 400 used before that does not count as narrow.
        const int lastWidth = Geo(QStringLiteral("bw3"), kStartWidthBeforeFirstPass);
        return StartBoxH(lastWidth);
    }
    if (id == QLatin1String("L"))
        return ListRowsH(Ctl::FrList, 4) + 116;
    if (id == QLatin1String("I"))
        return ListRowsH(Ctl::FrReqList, 3) + ListRowsH(Ctl::FrAvailList, 3) + 90;
    if (id == QLatin1String("R"))
        return 170;
    if (id == QLatin1String("B"))
        return ListRowsH(Ctl::FrBlockList, 4) + 60;
    if (id == QLatin1String("C"))
        return ListRowsH(Ctl::FrChatList, 4) + 114;
    return 60;
}

int PanelLayout::BoxNatH(const QString& box, int width) const
{
    LAST_STEP("MainController.BoxNatH");
    const QString id = box.toUpper();
    // Leaves room for a 4:3 picture across the full width: 400 wide adds 300 to the fixed part. A
    // hidden box shrinks to its title row.
    if (id == QLatin1String("1"))
        return BoxHidden(id) ? TitleRowH() : PicFixedH() + width * 3 / 4;
    // The facts may need less than the least height, and the natural height must not fall below
    // it.
    if (id == QLatin1String("2"))
        return std::max(BoxMinH(id), FactsHeight());
    if (id == QLatin1String("4"))
        return TextRowsH(host.Exists(Ctl::NotesArea) ? host.FontSize(Ctl::NotesArea) : 0, 8);
    if (id == QLatin1String("3"))
        return StartBoxH(width);
    if (id == QLatin1String("I"))
        return 346;
    // The remaining boxes have no greater natural height than their least one.
    return BoxMinH(id);
}

int PanelLayout::BoxFloorH(const QString& box) const
{
    LAST_STEP("MainController.BoxFloorH");
    const QString id = box.toUpper();
    // Boxes 1, 2 and 4 may be squeezed below their least height, the text boxes from 4 rows to 2.
    // For the others the two heights are the same.
    if (id == QLatin1String("1"))
        return BoxHidden(id) ? TitleRowH() : PicFixedH() + 24;
    if (id == QLatin1String("2"))
        return TextRowsH(host.Exists(Ctl::FactsArea) ? host.FontSize(Ctl::FactsArea) : 0, 2);
    if (id == QLatin1String("4"))
        return TextRowsH(host.Exists(Ctl::NotesArea) ? host.FontSize(Ctl::NotesArea) : 0, 2);
    return BoxMinH(id);
}

bool PanelLayout::BoxResizable(const QString& box) const
{
    LAST_STEP("MainController.BoxResizable");
    const QString id = box.toUpper();
    // A hidden box 1 is only a title row of fixed height, which leaves nothing to resize.
    if (id == QLatin1String("1"))
        return !BoxHidden(id);
    return id != QLatin1String("3") && id != QLatin1String("R");
}
