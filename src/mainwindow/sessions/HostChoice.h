#pragma once

// Where a hosted game runs, as rows of the host server pop-up: one row per listed game server, then
// this computer, no server, and the response-time check (the three only when a server is listed).
// Pure: the names and the stored choice in, rows and indexes out.

#include <QString>
#include <QStringList>

namespace HostChoice {

QString HereText(); // "Host server on this PC"
QString NoneText(); // "(no server - local play)"
QString CheckText(); // "-- Check response times --"

// The pop-up's rows for the servers' row texts.
QStringList Rows(const QStringList& serverRows);

// The index of the saved server's name (`host_server`, else `server`), 0 when it is not listed.
int ListingIndex(const QStringList& names, const QString& saved);

// The row to restore: "local" (any case) is this computer, "none" no server, else the saved server.
int RestoreRow(const QStringList& names, const QString& saved, const QString& where);

} // namespace HostChoice
