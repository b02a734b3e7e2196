// Page composition: an area's columns and their widths, the boxes of a column and their heights,
// the split bars between them, and the placing of each box.

#include "mainwindow/layout/PanelLayout.h"

#include "app/App.h"
#include "mainwindow/layout/LayoutIds.h"

#include <algorithm>

using LayoutIds::Holds;
using LayoutIds::Same;

namespace {

constexpr int kColumnGap = 14;
constexpr int kBoxGap = 10;
constexpr int kGripBand = 20;
// Between the flex box and the invitation notice below it.
constexpr int kNoticeGap = 8;
// A saved size above this is taken as this, so that sums of sizes stay far from overflow.
constexpr int kLargestSavedSize = 100'000;

// A key without a saved size gives 0, which callers take as "use the default".
int SavedSize(const NoCaseTable<int>& sizes, const QString& key)
{
    return std::min(sizes.Value(key), kLargestSavedSize);
}

// The tests run from the largest minimum to the smallest, so the first match is the strictest one:
// a column holding both L and 3 gets 250, not 200.
int ColumnMinimum(const QStringList& boxes)
{
    if (Holds(boxes, QStringLiteral("C")))
        return 320;
    if (Holds(boxes, QStringLiteral("G")))
        return 300;
    if (Holds(boxes, QStringLiteral("3")))
        return 250;
    if (Holds(boxes, QStringLiteral("L")))
        return 200;
    return 150;
}

} // namespace

// Columns whose boxes are all away disappear, so column indexes count shown columns only, and the
// list can be empty.
QList<PanelLayout::Column> PanelLayout::ShownColumns(const QString& area) const
{
    QList<Column> columns;
    for (const QString& columnText : LayStr(area).split(QLatin1Char('|'))) {
        Column column;
        for (const QString& box : columnText.split(QLatin1Char(','))) {
            if (!BoxAway(box))
                column.boxes.append(box);
        }
        if (!column.boxes.isEmpty())
            columns.append(column);
    }
    return columns;
}

// Gives each column its saved or default width, then lets the flex column take what is left. The
// list must not be empty, since the flex index falls back to the last column. In a 1200 pixel
// window with avail 1140, columns led by F, G and 1 and nothing saved, F gets 262, the last 364
// and G the remaining 514.
qsizetype PanelLayout::ChooseWidths(const QString& area, QList<Column>& columns, int avail) const
{
    const int windowWidth = host.WindowRect().width();
    const int filtersDefault = windowWidth >= 1150 ? 262 : windowWidth >= 960 ? 220 : 190;
    const int otherDefault = windowWidth >= 1150 ? 364 : windowWidth >= 960 ? 320 : 270;
    // Being const, this method cannot load the table itself: LayInit must have run before.
    const NoCaseTable<int>& saved = *layWD;
    for (Column& column : columns) {
        // A column's width is saved under its first shown box, so hiding or moving that box
        // changes which saved width applies.
        const QString& first = column.boxes.first();
        int wanted = SavedSize(saved, first);
        if (wanted <= 0) {
            if (Same(first, QStringLiteral("F")))
                wanted = filtersDefault;
            else if (Same(first, QStringLiteral("L")))
                wanted = std::min(360, avail * 36 / 100);
            else if (Holds({QStringLiteral("I"), QStringLiteral("R"), QStringLiteral("B")}, first))
                wanted = std::min(320, avail * 31 / 100);
            else
                wanted = otherDefault;
        }
        column.minimum = ColumnMinimum(column.boxes);
        // The minimum also overrides a saved width that is too small for the boxes now in the
        // column.
        column.width = std::max(column.minimum, wanted);
    }

    const QString mainBox = area == QLatin1String("p") ? QStringLiteral("G") : QStringLiteral("C");
    // When the area's main box is not shown, the last column becomes the flexible one.
    qsizetype flex = columns.size() - 1;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (Holds(columns[i].boxes, mainBox)) {
            flex = i;
            break;
        }
    }
    auto othersWidth = [&] {
        qint64 sum = 0;
        for (qsizetype i = 0; i < columns.size(); ++i)
            sum += i == flex ? 0 : columns[i].width;
        return sum;
    };
    qint64 sum = othersWidth();
    const int flexMinimum = columns[flex].minimum;
    if (avail - sum < flexMinimum) {
        // With avail 800, G as flex and saved widths of 300 and 364 beside it, 136 is left where G
        // needs 300, so need is 164. The others have 150 and 114 above their minimums, a slack of
        // 264.
        const qint64 need = flexMinimum + sum - avail;
        qint64 slack = 0;
        for (qsizetype i = 0; i < columns.size(); ++i)
            slack += i == flex ? 0 : columns[i].width - columns[i].minimum;
        if (slack > 0) {
            // Each other column gives in proportion to what it has above its minimum, rounded up.
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (i == flex)
                    continue;
                // Kept in 64 bits because spare times need can pass the int range with sizes near
                // 100,000. Continuing the example, the columns give 94 and 71 and end at 206 and
                // 293, which leaves G 301. Rounding up keeps G from ending a pixel short, and the
                // cap at spare protects each minimum.
                const qint64 spare = columns[i].width - columns[i].minimum;
                columns[i].width -= static_cast<int>(std::min(spare, spare * need / slack + 1));
            }
        }
        sum = othersWidth();
    }
    // When even the minimums do not fit, the flex column still keeps its own and the columns
    // together run wider than avail.
    columns[flex].width = static_cast<int>(std::max<qint64>(flexMinimum, avail - sum));
    return flex;
}

// Lays one area out from left to right and records the result in layGeo under "p:" or "f:". The
// order matters: the used bars are cleared before the columns place theirs, the notice moves after
// the columns are known, and bars are hidden last.
void PanelLayout::LayPage(
    const QString& areaId, int left, int top, int right, int bottom, const QRect& notice)
{
    LAST_STEP("MainController.LayPage");
    LayInit();
    const QString area = LayoutIds::Area(areaId);
    const int band = host.LayoutUnlocked() ? kGripBand : 0;
    QList<Column> columns = ShownColumns(area);
    const QString prefix = area + QLatin1Char(':');
    // Only this area's names are cleared, so the bars of the other area still count as used.
    splitUsed.RemoveWithPrefix(prefix);

    QStringList shown;
    for (const Column& column : columns)
        shown.append(column.boxes.join(QLatin1Char(',')));
    layGeo.Set(prefix + QStringLiteral("n"), static_cast<int>(columns.size()));
    layGeo.Set(prefix + QStringLiteral("cols"), shown.join(QLatin1Char('|')));
    layGeo.Set(prefix + QStringLiteral("top"), top);
    layGeo.Set(prefix + QStringLiteral("bottom"), bottom);

    // Stays -1 when no column keeps room, which tells PlaceNotice to leave the notice where it is.
    int noticeBottom = -1;
    if (!columns.isEmpty()) {
        const int count = static_cast<int>(columns.size());
        // The gaps are taken off first: three columns have two gaps, so 28 pixels are not shared
        // out.
        const qsizetype flex = ChooseWidths(area, columns, right - left - kColumnGap * (count - 1));
        layGeo.Set(prefix + QStringLiteral("fi"), static_cast<int>(flex));
        int x = left;
        for (int i = 0; i < count; ++i) {
            const int width = columns[i].width;
            layGeo.Set(prefix + QStringLiteral("x") + QString::number(i), x);
            layGeo.Set(prefix + QStringLiteral("w") + QString::number(i), width);
            // The notice stands over the last column of the page shown, in room its flex box gives up.
            const bool last = i + 1 == count;
            // A notice 60 high asks for 68 pixels, its height and the gap above it. An area laid
            // while its page is not shown keeps no room.
            const int keep = last && notice.isValid() && PageShown(area) ? notice.height() + kNoticeGap : 0;
            const int flexBottom = LayColumn(area, columns[i].boxes, x, top, width, bottom, band, keep);
            if (last && keep > 0)
                noticeBottom = flexBottom;
            // The bar fills the middle 8 pixels of the gap.
            if (!last)
                PutSplit(
                    prefix + QStringLiteral("v") + QString::number(i), x + width + 3, top, 8, bottom - top);
            x += width + kColumnGap;
        }
    }
    // PlaceNotice reads this value back through Geo, so it must be stored first, also when it is
    // -1, or an earlier pass's value would be used.
    layGeo.Set(prefix + QStringLiteral("nb"), noticeBottom);
    PlaceNotice(notice);

    // A bar under the notice would show through it: the bars are lifted above the controls.
    const QRect over = notice.isValid() ? host.Rect(Ctl::ToastBg) : QRect();
    // This table remembers every bar ever placed, so bars left over from an earlier arrangement
    // are found here and hidden. The notice's rectangle was read after PlaceNotice moved it, so
    // the overlap test uses its final place.
    for (const QString& name : splits.Keys()) {
        if (name.startsWith(prefix, Qt::CaseInsensitive)
            && (!splitUsed.Has(name) || splitPlaces.Value(name).intersects(over)))
            host.HideSplitBar(name);
    }
}

// The area comes from the page shown, not from the one just laid, so a pass over the other area
// uses the "nb" value recorded earlier. Only the vertical place changes: with "nb" at 700 and a
// height of 60 the top becomes 640.
void PanelLayout::PlaceNotice(const QRect& notice)
{
    if (!notice.isValid())
        return;
    const QString area = host.Mode() == Page::Friends ? QStringLiteral("f") : QStringLiteral("p");
    const int bottom = Geo(area + QStringLiteral(":nb"), -1);
    if (!PageShown(area) || bottom < 0)
        return;
    host.SetRect(
        Ctl::ToastBg, QRect(notice.left(), bottom - notice.height(), notice.width(), notice.height()));
}

// Runs the same width calculation as LayPage without placing anything, so both must use the same
// margins and gaps. In a 1200 pixel window with widths 262, 514 and 364 the answer is 16 + 262 +
// 14 + 514 + 14 = 820.
int PanelLayout::NoticeLeft()
{
    const Page page = host.Mode();
    if (page == Page::Options)
        return 0;
    LayInit();
    const QString area = page == Page::Friends ? QStringLiteral("f") : QStringLiteral("p");
    QList<Column> columns = ShownColumns(area);
    if (columns.isEmpty())
        return 0;
    // The margins both page passes use.
    const int count = static_cast<int>(columns.size());
    ChooseWidths(area, columns, host.WindowRect().width() - 32 - kColumnGap * (count - 1));
    int x = 16;
    for (int i = 0; i + 1 < count; ++i)
        x += columns[i].width + kColumnGap;
    return x;
}

// Boxes other than the flex box get their saved or natural height first, and the flex box takes
// the rest. With flexAt at -1 nothing adapts, so the heights may sum to less or more than the
// column. LayInit must have run, since the saved heights are read directly.
QList<int> PanelLayout::ColumnHeights(
    const QStringList& boxes, qsizetype flexAt, int width, int height, int gripBand)
{
    const qsizetype n = boxes.size();
    const QString flex = flexAt >= 0 ? boxes[flexAt] : QString();
    const NoCaseTable<int>& saved = *layHD;
    QList<int> heights(n, 0);
    int sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (i == flexAt)
            continue;
        int natural = BoxNatH(boxes[i], width);
        // A saved height counts only while the box is resizable; otherwise the natural height
        // stands.
        if (BoxResizable(boxes[i]) && SavedSize(saved, boxes[i]) > 0)
            natural = SavedSize(saved, boxes[i]);
        heights[i] = std::max(BoxMinH(boxes[i]), natural);
        sum += heights[i];
    }

    if (flexAt >= 0) {
        int flexMin = BoxMinH(flex);
        // Each box has a grip band above it and there is a gap between neighbours: 800 high with
        // three boxes, bands of 20 and 400 taken by the others leaves 800 - 60 - 20 - 400 = 320.
        // The result can be negative.
        int room = height - static_cast<int>(n) * gripBand - kBoxGap * static_cast<int>(n - 1) - sum;
        // Height for the flex box is taken from these boxes, first down to their minimum, then to their
        // floor.
        auto squeeze = [&](const QStringList& order, bool toFloor) {
            // A box gives all it can before the next is asked, so the order decides which boxes
            // shrink first. Boxes R and 3 stand in neither order and keep their height.
            for (const QString& id : order) {
                if (room >= flexMin)
                    return;
                const qsizetype at = LayoutIds::IndexOf(boxes, id);
                if (at < 0 || at == flexAt)
                    continue;
                const int floor = toFloor ? BoxFloorH(boxes[at]) : BoxMinH(boxes[at]);
                const int give = std::min(heights[at] - floor, flexMin - room);
                if (give > 0) {
                    heights[at] -= give;
                    room += give;
                }
            }
        };
        if (room < flexMin)
            squeeze({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("I"), QStringLiteral("F"),
                        QStringLiteral("B"), QStringLiteral("L"), QStringLiteral("4")},
                false);
        if (room < flexMin)
            squeeze({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}, true);
        // The last resort is the flex box's own minimum. With a minimum of 120 and a floor of 60,
        // room of 90 makes it 90 high; room of 40 makes it 60, and the column runs 20 past its
        // height.
        if (room < flexMin)
            flexMin = std::max(BoxFloorH(flex), room);
        // A flex box with a bar of its own below it keeps its saved height; the rest stays empty.
        if (flexAt + 1 < n && BoxResizable(flex) && !BoxResizable(boxes[flexAt + 1])
            && SavedSize(saved, flex) > 0)
            room = std::min(room, SavedSize(saved, flex));
        // The larger of the two wins, so a saved height applied just above cannot push the box
        // under its minimum.
        heights[flexAt] = std::max(flexMin, room);
    }
    return heights;
}

// Chooses the heights, makes room for the notice, then places the boxes from top to bottom and
// records each one for Geo, BoxTop and BoxBottom. The bars depend on those same heights, so they
// are placed in the same loop.
int PanelLayout::LayColumn(const QString& area, const QStringList& boxes, int left, int top, int width,
    int bottom, int gripBand, int keep)
{
    LAST_STEP("MainController.LayColumn");
    LayInit();
    const qsizetype n = boxes.size();
    const QString flex = ColFlex(boxes);
    // An exact search is enough, because ColFlex answers the id as it is written in this list.
    const qsizetype flexAt = flex.isEmpty() ? -1 : boxes.indexOf(flex);
    QList<int> heights = ColumnHeights(boxes, flexAt, width, bottom - top, gripBand);
    // The room kept comes off the flex box's bottom alone, down to its floor: the other boxes stay. A
    // flex box with sub-parts at its bottom keeps its height and gives the room from its list instead,
    // so that those sub-parts stay too.
    const int bottomParts = flexAt >= 0 ? BottomPartsH(area, flex) : 0;
    // With a floor of 160 and 68 to keep, a flex box 300 high gives all 68. One 200 high can give
    // only 40, which leads to the raised layout below. The lower bound of 0 covers a box already
    // under its floor.
    int given = flexAt >= 0 && bottomParts == 0 ? std::clamp(heights[flexAt] - BoxFloorH(flex), 0, keep) : 0;
    // A flex box that cannot give it all would leave the notice over the boxes above it: the column is
    // then laid in the room above the notice, every box giving its share, and the notice takes the bottom.
    const bool raised = flexAt >= 0 && bottomParts == 0 && given < keep;
    if (raised) {
        heights = ColumnHeights(boxes, flexAt, width, bottom - keep - top, gripBand);
        // The shorter heights already contain the room, so taking it off the flex box again would
        // count it twice.
        given = 0;
    }
    int flexBottom = -1;

    int y = top;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& box = boxes[i];
        // Recorded before the grip band is added, so BoxTop includes the band while "by" is where
        // the box's content starts.
        boxTop.Set(box, y);
        y += gripBand;
        layGeo.Set(QStringLiteral("bx") + box, left);
        layGeo.Set(QStringLiteral("by") + box, y);
        layGeo.Set(QStringLiteral("bw") + box, width);
        const bool isFlex = i == flexAt;
        const int height = heights[i] - (isFlex ? given : 0);
        layGeo.Set(QStringLiteral("bh") + box, height);
        // PlaceBox has no parameter for this room, so it travels through the two members. They are
        // cleared right after the call so that it cannot reach the next box.
        if (isFlex && bottomParts > 0) {
            listKeepBox = box;
            listKeep = keep;
        }
        PlaceBox(box, left, y, width, height);
        listKeepBox.clear();
        listKeep = 0;
        const int b = y + height;
        boxBottom.Set(box, b);
        if (i + 1 < n) {
            const QString& next = boxes[i + 1];
            const bool resizable = BoxResizable(box);
            const bool nextResizable = BoxResizable(next);
            // A bar appears only where a drag can change a height that counts: a resizable
            // neighbour other than the flex box, or a resizable flex box above a fixed one, whose
            // saved height ColumnHeights respects. The 8 pixel bar sits in the middle of the 10
            // pixel gap.
            if ((resizable && !isFlex) || (nextResizable && i + 1 != flexAt)
                || (isFlex && resizable && !nextResizable))
                PutSplit(area + QStringLiteral(":h") + box, left, b + 1, width, 8);
        }
        if (isFlex)
            flexBottom = b + given - bottomParts;
        // The given room is skipped here, so the boxes below the notice stay where they were.
        y = b + (isFlex ? given : 0) + kBoxGap;
    }
    return raised ? bottom : flexBottom;
}

// The first id of the list found in the column wins, so G or C is preferred to all others. A
// column holding only R or 3 has no flex box and gives an empty string, which LayColumn turns into
// index -1.
QString PanelLayout::ColFlex(const QStringList& boxes) const
{
    LAST_STEP("MainController.ColFlex");
    static const QStringList order{QStringLiteral("G"), QStringLiteral("C"), QStringLiteral("4"),
        QStringLiteral("L"), QStringLiteral("I"), QStringLiteral("B"), QStringLiteral("F"),
        QStringLiteral("2"), QStringLiteral("1")};
    for (const QString& id : order) {
        const qsizetype at = LayoutIds::IndexOf(boxes, id);
        if (at >= 0)
            return boxes[at];
    }
    return QString();
}

void PanelLayout::PlaceBox(const QString& box, int left, int top, int width, int height)
{
    LAST_STEP("MainController.PlaceBox");
    // The comparisons below are exact, so the id is brought to upper case first. An id that
    // matches none of them places nothing.
    const QString id = box.toUpper();
    if (id == QLatin1String("F"))
        PlaceFilters(left, top, width, height);
    else if (id == QLatin1String("G"))
        PlaceGames(left, top, width, height);
    else if (id == QLatin1String("1"))
        PlacePicture(left, top, width, height);
    else if (id == QLatin1String("2"))
        Set(Ctl::FactsArea, {left, top, width, height});
    else if (id == QLatin1String("4"))
        Set(Ctl::NotesArea, {left, top, width, height});
    else if (id == QLatin1String("3"))
        PlaceStart(left, top, width);
    else if (Holds(LayoutIds::FriendBoxes(), id))
        PlaceFrBox(id, left, top, width, height);
}

// Sets the horizontal places first, then the vertical ones by the edge the title row is on. Set
// keeps whatever is not given, so each call changes only its own part.
void PanelLayout::PlaceFilters(int left, int top, int width, int height)
{
    // The title row takes 30 pixels. The list keeps at least 40, so in a box under 70 high the
    // parts need more than the height given.
    const int listHeight = std::max(40, height - 30);
    Set(Ctl::FilterList, {.left = left, .width = width});
    Set(Ctl::FiltersTitle, {.left = left + 2});
    if (host.Exists(Ctl::ClearButton))
        Set(Ctl::ClearButton, {.left = left + width - host.Rect(Ctl::ClearButton).width()});
    // With the title row at the bottom, a box 200 high has a list of 170 from its top, the button
    // at 174 and the title at 178. Otherwise the list starts 30 below the top.
    if (LayBlue(QStringLiteral("fh")) == QLatin1String("b")) {
        Set(Ctl::FilterList, {.top = top, .height = listHeight});
        Set(Ctl::FiltersTitle, {.top = top + height - 22});
        Set(Ctl::ClearButton, {.top = top + height - 26});
    } else {
        Set(Ctl::FiltersTitle, {.top = top + 4});
        Set(Ctl::ClearButton, {.top = top});
        Set(Ctl::FilterList, {.top = top + 30, .height = listHeight});
    }
}

// The name must begin with the area's letter, as in "p:v0" or "f:hL": the first character decides
// whether the bar's page is shown, and LayPage finds its bars by that prefix.
void PanelLayout::PutSplit(const QString& name, int left, int top, int width, int height)
{
    LAST_STEP("MainController.PutSplit");
    // At least 4 pixels each way, so a bar in a very small column keeps an area that can be
    // grabbed.
    const QRect place(left, top, std::max(4, width), std::max(4, height));
    splits.Set(name, true);
    splitUsed.Set(name, true);
    splitPlaces.Set(name, place);
    host.PlaceSplitBar(name, place, PageShown(name.left(1)));
}
