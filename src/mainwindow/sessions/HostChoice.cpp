/*
 * Turns server names and the stored choice into pop-up rows and back, keeping no state; RestoreRow
 * relies on the order in which Rows appends its extra rows.
 */
#include "mainwindow/sessions/HostChoice.h"

namespace HostChoice {

QString HereText()
{
    return QStringLiteral("Host server on this PC");
}

QString NoneText()
{
    return QStringLiteral("(no server - local play)");
}

QString CheckText()
{
    return QStringLiteral("-- Check response times --");
}

QStringList Rows(const QStringList& serverRows)
{
    if (serverRows.isEmpty())
        return {};
    return serverRows + QStringList{HereText(), NoneText(), CheckText()};
}

int ListingIndex(const QStringList& names, const QString& saved)
{
    return std::max<int>(0, names.indexOf(saved));
}

int RestoreRow(const QStringList& names, const QString& saved, const QString& where)
{
    // With three names, "local" gives row 3 and "none" row 4, just past the servers' rows 0 to 2.
    if (where.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0)
        return int(names.size());
    if (where.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return int(names.size()) + 1;
    return ListingIndex(names, saved);
}

} // namespace HostChoice
