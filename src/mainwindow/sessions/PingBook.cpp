/*
 * Tracks requests by id and keeps the lowest time per server. After Begin, the caller reports each
 * request with Sent and closes it with Answered, Failed or Forget; the check counts as running
 * while a record is left. When Answered names a next round, that request needs its own Sent before
 * Running is asked, or the check may look finished.
 */
#include "mainwindow/sessions/PingBook.h"

void PingBook::Begin()
{
    pending.clear();
    best.clear();
}

void PingBook::Sent(quint64 id, int server, int round, double sentUs)
{
    pending.insert(id, Record{server, round, sentUs});
}

void PingBook::Forget(quint64 id)
{
    pending.remove(id);
}

bool PingBook::Answered(quint64 id, double nowUs, int& server, int& next)
{
    // An id from before Begin, or one already closed, is not found, and the outputs stay
    // untouched.
    const auto found = pending.constFind(id);
    if (found == pending.constEnd())
        return false;
    const Record record = *found;
    pending.erase(found);
    // The fraction is dropped: 25900 microseconds become 25 ms.
    const auto ms = qint64((nowUs - record.sentUs) / 1000);
    if (!best.contains(record.server) || ms < best.value(record.server))
        best.insert(record.server, ms);
    server = record.server;
    // Rounds 1 and 2 lead to 2 and 3; round 3 gives 0.
    next = record.round < kRounds ? record.round + 1 : 0;
    return true;
}

bool PingBook::Failed(quint64 id)
{
    return pending.remove(id) > 0;
}

QStringList PingBook::RowTexts(const QStringList& names) const
{
    QStringList rows;
    // A server's number is its index in the names.
    for (int i = 0; i < names.size(); ++i) {
        if (best.contains(i))
            rows << names.at(i) + QStringLiteral("   (%1 ms)").arg(best.value(i));
        else
            rows << (Running() ? names.at(i) : names.at(i) + QStringLiteral("   (no answer)"));
    }
    return rows;
}

QString PingBook::Status(const QStringList& names) const
{
    if (Running())
        return {};
    int fastest = -1;
    for (int i = 0; i < names.size(); ++i) {
        // On equal times the earlier server wins.
        if (best.contains(i) && (fastest < 0 || best.value(i) < best.value(fastest)))
            fastest = i;
    }
    if (fastest < 0)
        return QStringLiteral("No server answered. Check your internet connection.");
    return QStringLiteral(
        "Fastest answer: %1 (%2 ms). These are web answer times: good for comparing servers, a "
        "little higher than the game's own ping.")
        .arg(names.at(fastest))
        .arg(best.value(fastest));
}

QString PingBook::CheckingText()
{
    return QStringLiteral("Checking how fast each server answers...");
}
