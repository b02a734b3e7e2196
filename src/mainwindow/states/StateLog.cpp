/*
 * Turns events into dated one-line entries and appends them to the saved-state log. Write gets the
 * path from File, has Line flatten the text, then appends; Excerpt prepares a reply for such a
 * text beforehand.
 */
#include "mainwindow/states/StateLog.h"

#include "core/BoundedLog.h"
#include "core/Clock.h"
#include "core/HiddenChars.h"
#include "core/LocalDB.h"

#include <QRegularExpression>

#include <stdexcept>

namespace StateLog {

QString Line(const QDateTime& when, const QString& text)
{
    // CR LF stands first so that the pair counts as one break: "a\r\nb" becomes "a | b", not two
    // separators.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QString flat = text;
    flat.replace(breaks, QStringLiteral(" | "));
    return Net::LogStamp(when) + QStringLiteral("  ") + flat + QStringLiteral("\r\n");
}

QString Excerpt(const QByteArray& reply)
{
    // The cut comes before the breaks widen to " | ", so the result can exceed kReplyExcerpt.
    QString text = QString::fromUtf8(reply).left(kReplyExcerpt);
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    for (QString& line : lines)
        line = ReplaceHiddenChars(line, QLatin1Char(' '));
    return lines.join(QStringLiteral(" | "));
}

QString File()
{
    try {
        return LocalDB::DataFolder() + QStringLiteral("/states-log.txt");
    } catch (const std::runtime_error&) {
        // Empty makes Write skip the entry.
        return {};
    }
}

void Write(const QString& text)
{
    const QString file = File();
    if (!file.isEmpty())
        AppendBoundedLine(file, Line(Net::NowDT(), text), kLogLimit - 1);
}

} // namespace StateLog
