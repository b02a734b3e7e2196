// The layout texts read from the settings as the window starts: the panel layout strings and saved box
// sizes, the open-games list's column shares and a list's column widths; and keyboard layout files
// taken through the file road (read, written in place, read again).

#include "FuzzTarget.h"

#include "core/Prefs.h"
#include "keys/LayoutFile.h"
#include "keys/LayoutKeys.h"
#include "mainwindow/layout/LayoutIds.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/lobbyroom/RoomGeometry.h"
#include "mainwindow/pages/widgets/ColumnWidths.h"

#include "support/FsuaeFolder.h"

#include <QRegularExpression>

#include <numeric>

namespace {

// Every box of the area once, in columns that are never empty.
void WholeLayout(const QString& area, const QStringList& boxes)
{
    const QString layout = PanelLayout::LayStr(area);
    QStringList seen;
    for (const QString& column : layout.split(QLatin1Char('|'))) {
        FUZZ_CHECK(!column.isEmpty());
        for (const QString& id : column.split(QLatin1Char(','))) {
            FUZZ_CHECK(LayoutIds::Holds(boxes, id) && !LayoutIds::Holds(seen, id));
            seen.append(id);
        }
    }
    FUZZ_CHECK(seen.size() == boxes.size());
}

// An order is the default's letters in some order.
void IsOrder(const QString& order, const QString& fallback)
{
    FUZZ_CHECK(order.size() == fallback.size());
    for (const QChar c : fallback)
        FUZZ_CHECK(order.contains(c, Qt::CaseInsensitive));
}

// Lines of the input become the settings the panel layout reads.
void Panels(const QByteArray& input)
{
    static const QStringList keys{QStringLiteral("lay2_p"), QStringLiteral("lay2_f"),
        QStringLiteral("lay_cols"), QStringLiteral("lay_panel"), QStringLiteral("lay_frcols"),
        QStringLiteral("lay_frmid"), QStringLiteral("lay2_w")};
    const QList<QByteArray> lines = input.split('\n');
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (!Prefs::Write(keys[i], QString::fromUtf8(lines.value(i))))
            return;
    WholeLayout(QStringLiteral("p"), LayoutIds::GameBoxes());
    WholeLayout(QStringLiteral("f"), LayoutIds::FriendBoxes());
    IsOrder(PanelLayout::LayCols(), QStringLiteral("FGP"));
    FUZZ_CHECK(!LayoutIds::Same(PanelLayout::LayCols().mid(1, 1), QStringLiteral("P")));
    IsOrder(PanelLayout::LayPanel(), QStringLiteral("123"));
    IsOrder(PanelLayout::LayFrCols(), QStringLiteral("FMC"));
    IsOrder(PanelLayout::LayFrMid(), QStringLiteral("IRB"));
    const NoCaseTable<int> sizes = PanelLayout::LoadSizes(QStringLiteral("lay2_w"));
    for (const QString& key : sizes.Keys()) {
        FUZZ_CHECK(!key.isEmpty() && !key.contains(QLatin1Char('=')) && !key.contains(QLatin1Char(';')));
        FUZZ_CHECK(sizes.Value(key) > 0);
    }
}

char Byte(const QByteArray& input, qsizetype at)
{
    return at < input.size() ? input[at] : '\0';
}

int Number(const QByteArray& input, qsizetype at)
{
    return int(static_cast<signed char>(Byte(input, at))) * 40
        + int(static_cast<unsigned char>(Byte(input, at + 1)));
}

// Five shares fill the list exactly, each column at least the narrowest width; a border dragged
// keeps the sum.
void LobbyShares(const QByteArray& input)
{
    const int listWidth = Number(input, 0);
    const int colMin = std::max(1, Number(input, 2));
    const QList<double> shares = RoomColumns::Shares(QString::fromUtf8(input.mid(4)));
    FUZZ_CHECK(shares.size() == RoomColumns::kCount);
    for (const double share : shares)
        FUZZ_CHECK(share > 0 && share <= 1);
    const QList<int> widths = RoomColumns::Fit(shares, listWidth, colMin);
    const int avail = std::max(120, listWidth - 18);
    FUZZ_CHECK(widths.size() == RoomColumns::kCount);
    FUZZ_CHECK(std::accumulate(widths.cbegin(), widths.cend(), 0) == avail);
    for (const int width : widths)
        FUZZ_CHECK(width >= std::min(colMin, avail / RoomColumns::kCount));
    FUZZ_CHECK(RoomColumns::Shares(RoomColumns::SharesText(widths)).size() == RoomColumns::kCount);
    const int edge = RoomColumns::Edge(widths, Number(input, 1));
    FUZZ_CHECK(edge >= -1 && edge < RoomColumns::kCount - 1);
    if (edge < 0)
        return;
    const QList<int> dragged = RoomColumns::Drag(
        widths, edge, widths[edge], widths[edge + 1], Number(input, 1), Number(input, 3), colMin);
    FUZZ_CHECK(std::accumulate(dragged.cbegin(), dragged.cend(), 0) == avail);
}

void ListColumns(const QByteArray& input)
{
    const int columns = static_cast<unsigned char>(Byte(input, 0)) % 8;
    const int whole = Number(input, 1) * 10;
    const QList<int> widths = ColumnWidths::Read(QString::fromUtf8(input.mid(3)), columns, whole);
    FUZZ_CHECK(widths.size() <= columns);
    for (const int width : widths)
        FUZZ_CHECK(width >= 0 && width <= ColumnWidths::kMost);
}

// A layout file read and written back in place keeps its keys and every byte of it (a missing head or
// section may come around them); then one binding changed from the input reads back as changed, with
// every other key as it was.
void KeyboardFile(const QByteArray& input)
{
    Fuzz::Folder().Write(QStringLiteral("keyboard.ini"), input);
    const QString path = Fuzz::Folder().File(QStringLiteral("keyboard.ini"));
    Keys::LayoutContent read;
    FUZZ_CHECK(Keys::ReadLayoutFile(path, read) == Keys::LayoutRead::Read);
    const QByteArray unchanged = Keys::LayoutFileText(read, read.keys);
    FUZZ_CHECK(unchanged.contains(input));
    FUZZ_CHECK(Keys::WriteLayoutFile(path, unchanged).isEmpty());
    Keys::LayoutContent again;
    FUZZ_CHECK(Keys::ReadLayoutFile(path, again) == Keys::LayoutRead::Read);
    FUZZ_CHECK(again.keys == read.keys);

    Keys::LayoutContent now = again;
    const int action = static_cast<unsigned char>(Byte(input, 0)) % Keys::LayoutActionCount();
    now.keys[action] = static_cast<unsigned char>(Byte(input, 1)) % (Keys::LayoutKeyCount() + 1) - 1;
    FUZZ_CHECK(Keys::WriteLayoutFile(path, Keys::LayoutFileText(now, again.keys)).isEmpty());
    Keys::LayoutContent changed;
    FUZZ_CHECK(Keys::ReadLayoutFile(path, changed) == Keys::LayoutRead::Read);
    FUZZ_CHECK(changed.keys == now.keys);
}

} // namespace

PELLOQUIN_FUZZ_TARGET(layouts)
{
    Fuzz::OneOf(data, {Panels, LobbyShares, ListColumns, KeyboardFile});
}
