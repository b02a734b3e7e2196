/*
 * Keeps the order, size and saved place of the option groups without touching a widget. A group
 * starts in Open at its default place and gets its extent from Close once its controls are known;
 * ApplyLayout may then move it, and LayoutText writes the result back in the same format. Column
 * gives the order that the ranks stand for, and Renumber spaces those ranks out evenly again.
 */
#include "mainwindow/optionspage/OptionGroups.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace OptionGroups {

namespace {

struct KnownPlace {
    const char* id;
    Place place;
};

// Column first, then rank. The gaps of ten leave room to put a group between two others.
const KnownPlace kKnownPlaces[] = {
    {"controls", {0, 10}},
    {"video", {0, 20}},
    {"online", {1, 10}},
    {"sound", {1, 20}},
    {"screenshots", {1, 30}},
    {"gamelist", {1, 40}},
    {"fsuae", {2, 10}},
    {"fsuaewindow", {2, 20}},
    {"cleanup", {2, 30}},
    {"history", {2, 40}},
};

// A field's whole number: its leading digits with an optional sign and fraction dropped; 0 when it
// does not begin with a number.
int WholeNumber(const QString& field)
{
    // Compiled once and reused. Digits too large for an int also give 0, because toInt fails on
    // them.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d+)"));
    const QRegularExpressionMatch match = number.match(field);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

Place DefaultPlace(const QString& id)
{
    for (const KnownPlace& known : kKnownPlaces) {
        if (id.compare(QLatin1String(known.id), Qt::CaseInsensitive) == 0)
            return known.place;
    }
    return {2, 50};
}

Group Open(const QString& id, int start)
{
    Group group;
    group.id = id;
    group.start = start;
    const Place place = DefaultPlace(id);
    group.column = place.column;
    group.rank = place.rank;
    return group;
}

bool Close(Group& group, int end, const QList<QRect>& rects, QList<Offset>& offsets)
{
    group.end = end;
    // A group opened with no control after it has an end one below its start. It leaves here with
    // height and offsets untouched, and its empty range makes loops from start to end do nothing.
    if (end < group.start || end >= rects.size())
        return false;
    // Grows and does not shrink. Entries of controls outside any group stay zero, and a width of 0
    // marks them as not measured.
    if (offsets.size() <= end)
        offsets.resize(end + 1);
    const QRect heading = rects[group.start];
    int bottom = heading.top() + heading.height();
    for (int k = group.start; k <= end; ++k) {
        const QRect& r = rects[k];
        offsets[k] = {r.left() - heading.left(), r.top() - heading.top(), r.width(), r.height()};
        // Top plus height is used because QRect::bottom() is one pixel less. A heading at 92 and a
        // lowest control at 120 with height 24 give 144 - 92 = 52.
        bottom = std::max(bottom, r.top() + r.height());
    }
    group.height = bottom - heading.top();
    return true;
}

QList<int> Column(const QList<Group>& groups, int column)
{
    QList<int> result;
    for (int i = 0; i < groups.size(); ++i) {
        if (groups[i].column != column)
            continue;
        // Inserting before the first strictly greater rank keeps ties in registry order: ranks 20,
        // 10, 20 give the indexes 1, 0, 2.
        const auto later = std::find_if(
            result.begin(), result.end(), [&](int j) { return groups[j].rank > groups[i].rank; });
        result.insert(later, i);
    }
    return result;
}

void ApplyLayout(QList<Group>& groups, const QString& text)
{
    for (const QString& piece : text.split(QLatin1Char(';'))) {
        const QStringList fields = piece.split(QLatin1Char(':'));
        if (fields.size() < 3)
            continue;
        const QString id = fields[0].trimmed();
        for (Group& group : groups) {
            if (group.id.compare(id, Qt::CaseInsensitive) != 0)
                continue;
            // Column "7" becomes 2, and a column that is not a number becomes 0. The rank is not
            // limited. Groups without an entry keep the place they had.
            group.column = std::clamp(WholeNumber(fields[1]), 0, kSavedColumns - 1);
            group.rank = WholeNumber(fields[2]);
            break;
        }
    }
}

QString LayoutText(const QList<Group>& groups)
{
    QStringList entries;
    for (const Group& group : groups)
        entries.append(QStringLiteral("%1:%2:%3").arg(group.id).arg(group.column).arg(group.rank));
    return entries.join(QLatin1Char(';'));
}

void Renumber(QList<Group>& groups)
{
    for (int column = 0; column < kSavedColumns; ++column) {
        int rank = 10;
        // Column returns a finished list of indexes, so changing ranks inside the loop cannot
        // disturb the order. Ranks 10, 15 and 40 become 10, 20 and 30.
        for (int i : Column(groups, column)) {
            groups[i].rank = rank;
            rank += 10;
        }
    }
}

int ScaledHeight(const Group& group, double scale)
{
    // Halves round away from zero: 75 at scale 1.5 is 112.5 and gives 113.
    return static_cast<int>(std::lround(group.height * scale));
}

} // namespace OptionGroups
