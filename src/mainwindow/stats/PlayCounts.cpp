/*
 * Keeps play counts per title and turns them into display text. Parse builds the table from a
 * server's reply, Bump adds a play to it locally, and Count reads it for FactsLine, giving 0 for
 * whatever is missing. Counters are found by position in each title's list, so reply, table and
 * readers must agree on the order. ReportForm separately encodes a play as form fields.
 */
#include "mainwindow/stats/PlayCounts.h"

#include "core/Build.h"
#include "core/JsonRead.h"
#include "mainwindow/results/CountText.h"

#include <QUrl>

#include <cmath>

namespace PlayCounts {

namespace {

// Anything but a number counts as 0, so one odd entry does not spoil the table. Fractions are cut:
// 12.9 gives 12. The bound lies just under the qint64 limit of about 9.22e18, because converting a
// larger double is undefined.
qint64 CounterOf(const nlohmann::ordered_json& value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    // A count past what a counter holds is no count either.
    if (value.is_number() && std::abs(value.get<double>()) < 9e18)
        return qint64(value.get<double>());
    return 0;
}

// Encodes "&", "=" and the like, so a value cannot start a field of its own; the result is plain
// ASCII.
QString FormValue(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

// A wrong structure rejects the whole reply, a wrong counter does not. {"titles":{"12":[5,"x"]}}
// gives title 12 the list 5, 0; a key "abc" gives no table.
std::optional<Table> Parse(const QByteArray& reply)
{
    const auto json = JsonRead::Parse(reply.toStdString());
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    const auto titles = json.find("titles");
    if (titles == json.end() || !titles->is_object())
        return std::nullopt;
    Table table;
    for (auto member = titles->begin(); member != titles->end(); ++member) {
        bool ok = false;
        const qint64 id = QString::fromStdString(member.key()).toLongLong(&ok);
        if (!ok || !member.value().is_array())
            return std::nullopt;
        // Counters past the known positions are never shown: they are not kept.
        QList<qint64> counters;
        for (const auto& value : member.value()) {
            if (counters.size() == Positions)
                break;
            counters.append(CounterOf(value));
        }
        table.insert(id, counters);
    }
    return table;
}

qint64 Count(const Table* table, qint64 titleId, int position)
{
    if (!table || position < 0)
        return 0;
    const auto found = table->constFind(titleId);
    // Parsed lists may be shorter than Positions, hence the check against the actual size.
    if (found == table->constEnd() || position >= found->size())
        return 0;
    return found->at(position);
}

void Bump(Table& table, qint64 titleId, bool online, bool broadcast)
{
    if (titleId < 1)
        return;
    QList<qint64>& counters = table[titleId];
    // A new or short list is filled with zeros first, since the increments below index it
    // directly.
    while (counters.size() < Positions)
        counters.append(0);
    ++counters[AllTime];
    ++counters[Week];
    ++counters[Day];
    // A broadcast that is not online raises OnStream but not Local; one that is online raises both
    // Multiplayer and OnStream.
    if (online)
        ++counters[Multiplayer];
    else if (!broadcast)
        ++counters[Local];
    if (broadcast)
        ++counters[OnStream];
}

// Modes other than 1 and 2 mean all time; ColumnHeader must keep the same mapping.
int ColumnPosition(int hotMode)
{
    if (hotMode == 1)
        return Day;
    return hotMode == 2 ? Week : AllTime;
}

QString ColumnHeader(int hotMode)
{
    if (hotMode == 1)
        return QStringLiteral("24h");
    return hotMode == 2 ? QStringLiteral("7 days") : QStringLiteral("Plays");
}

// Counts of 12 in all, 3 this week, 0 today, 10 local and 2 multiplayer read "Played: 12 times, 3
// this week (10 local, 2 multiplayer)".
QString FactsLine(const Table* table, qint64 titleId)
{
    if (!table)
        return {};
    const auto count = [&](int position) { return Count(table, titleId, position); };
    if (count(AllTime) == 0)
        return QStringLiteral("Played: not yet from Pelloquin\n");
    QString line = QStringLiteral("Played: ") + GroupedNumber(count(AllTime)) + QStringLiteral(" times");
    if (count(Week) > 0)
        line += QStringLiteral(", ") + GroupedNumber(count(Week)) + QStringLiteral(" this week");
    if (count(Day) > 0)
        line += QStringLiteral(", ") + GroupedNumber(count(Day)) + QStringLiteral(" today");
    line += QStringLiteral(" (") + GroupedNumber(count(Local)) + QStringLiteral(" local, ")
        + GroupedNumber(count(Multiplayer)) + QStringLiteral(" multiplayer");
    if (count(OnStream) > 0)
        line += QStringLiteral(", ") + GroupedNumber(count(OnStream)) + QStringLiteral(" on stream");
    return line + QStringLiteral(")\n");
}

QString ReportForm(const Report& report, const QString& os)
{
    QString form = QStringLiteral("mode=") + FormValue(report.mode) + QStringLiteral("&config_id=")
        + QString::number(report.configId) + QStringLiteral("&file=") + FormValue(report.file)
        + QStringLiteral("&players=") + QString::number(report.players) + QStringLiteral("&server=")
        + FormValue(report.server) + QStringLiteral("&os=") + FormValue(os) + QStringLiteral("&v=")
        + FormValue(QStringLiteral("1.0.2 build %1").arg(Build::Number));
    // Optional fields are left out entirely when unset, not sent empty.
    if (report.broadcast)
        form += QStringLiteral("&broadcast=1");
    if (!report.ticket.isEmpty())
        form += QStringLiteral("&ticket=") + FormValue(report.ticket);
    return form;
}

} // namespace PlayCounts
