#pragma once

// The option groups of the Options page as plain data: each group's range of the page's controls,
// its height, its saved column and rank (setting `opt_layout`) and where the last layout put it; the
// order of groups inside a column; reading and writing `opt_layout`. No widgets: the page fills the
// rectangles in, the layout and the drag rules read them. User-interface thread only.

#include <QList>
#include <QRect>
#include <QString>

namespace OptionGroups {

inline constexpr int kSavedColumns = 3;

struct Group {
    QString id;
    int start = 0; // index of the heading among the page's controls
    int end = -1; // index of the last control; -1 while the group is open
    int height = 0; // design pixels, from the heading's top to the lowest bottom of its controls
    int column = 2; // saved column, 0 to 2
    int rank = 50; // order inside the saved column, smaller first
    int y = 0; // top in the page's content, scaled pixels; written by the layout
    int shownColumn = 0; // displayed column; written by the layout
};

// A control's place relative to its group's heading, in design pixels.
struct Offset {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct Place {
    int column;
    int rank;
};
// The default column and rank of a group id; any unknown id goes last into the third column.
Place DefaultPlace(const QString& id);

// A new open group starting at the control index `start`, at its default place.
Group Open(const QString& id, int start);

// Closes a group whose last control is `end`: records each control's offset from the heading
// (`rects` indexed like the page's controls; `offsets` grows to reach `end`) and the group's height.
// False when the group holds no control, so that its heading gets no drag handle.
bool Close(Group& group, int end, const QList<QRect>& rects, QList<Offset>& offsets);

// The registry indexes of the groups saved in the column, by ascending rank, ties in registry order.
QList<int> Column(const QList<Group>& groups, int column);

// Applies an `opt_layout` value: "id:column:rank" entries joined by ";". Unknown ids, short
// entries and other junk are skipped; columns are kept within 0 to 2; a later entry wins.
void ApplyLayout(QList<Group>& groups, const QString& text);

// The `opt_layout` value of the groups, one entry each in registry order.
QString LayoutText(const QList<Group>& groups);

// Gives the groups of every saved column the ranks 10, 20, 30... in their present order.
void Renumber(QList<Group>& groups);

// The group's height scaled, to the nearest pixel.
int ScaledHeight(const Group& group, double scale);

} // namespace OptionGroups
