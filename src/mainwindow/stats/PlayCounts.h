#pragma once

// The play counts of the maker's service and what is shown of them: reading the reply, looking a
// counter up, counting a start made here, the plays column's position and title, the facts line,
// and the form text of the report sent at a game start. Pure functions, no state.

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace PlayCounts {

// Counters by title id, in the positions of the enum.
using Table = QHash<qint64, QList<qint64>>;

enum Position : int {
    AllTime = 0,
    Week = 1,
    Day = 2,
    Local = 3,
    Multiplayer = 4,
    OnStream = 5,
    Positions = 6
};

// A reply {"titles":{"<id>":[counters...], ...}}; nothing when it is no JSON, has no "titles"
// object, names a title with other than digits, or gives a title something other than an array.
// A counter that is no number reads 0; counters past the last position are left out.
std::optional<Table> Parse(const QByteArray& reply);

// One counter; 0 without a table, a title or a position.
qint64 Count(const Table* table, qint64 titleId, int position);

// Counts one start on this computer: all time, week and day, then multiplayer when online, else
// local unless broadcast; on stream when broadcast. Nothing for a title id below 1.
void Bump(Table& table, qint64 titleId, bool online, bool broadcast);

// The counter the plays column shows for a list's "hot" mode (1: a day, 2: a week, else all time),
// and the column's title.
int ColumnPosition(int hotMode);
QString ColumnHeader(int hotMode);

// The first line of a game's facts with its line end; empty without a table.
QString FactsLine(const Table* table, qint64 titleId);

// What a game-start report carries.
struct Report {
    QString mode; // "offline", "host" or "join"
    qint64 configId = 0;
    QString file;
    qint64 players = 1;
    QString server;
    bool broadcast = false;
    QString ticket; // empty: not signed in
};

// The report's form text: "mode=...&config_id=...&file=...&players=...&server=...&os=...&v=..."
// then "&broadcast=1" when broadcast and "&ticket=..." with a ticket.
QString ReportForm(const Report& report, const QString& os);

} // namespace PlayCounts
