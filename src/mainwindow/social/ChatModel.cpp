/*
 * Turns the poll's JSON records into a bounded list of messages and wraps them into rows for the
 * chat list. Take filters and appends records, with `since` as the highest id seen; RowsFrom then
 * wraps whichever messages have no lines for the asked width. Rows and the selection refer to
 * messages by index, so whatever removes messages also has to shift or clear the selection, and
 * rows built earlier no longer match.
 */
#include "mainwindow/social/ChatModel.h"

#include "core/Clock.h"
#include "core/HiddenChars.h"

namespace Chat {

namespace {

using Json = nlohmann::ordered_json;

QString Plain(const std::string& text, int limit)
{
    return PlainLine(QString::fromStdString(text), limit);
}

// Null stands for a missing field or one that is not a string. The pointer leads into the record
// itself, so it is good only while the record lives.
const std::string* TextField(const Json& record, const char* key)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

// The longest start of the text that fits, found by halving; at least one character, never half of one.
qsizetype FittingStart(const QString& text, const QFontMetrics& metrics, int maxWidth)
{
    // Expects at least two characters that are too wide together. `tooLong` stays a length that
    // does not fit: with 8 characters of which 3 fit, the middles 4, 2 and 3 are tried and 3 is
    // returned.
    qsizetype fits = 1;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= maxWidth)
            fits = middle;
        else
            tooLong = middle;
    }
    // Stepping back keeps a surrogate pair together for the next piece. The result stays at least
    // 1, so Wrap's loop shortens its text on every pass.
    if (fits > 1 && text.at(fits - 1).isHighSurrogate())
        --fits;
    return fits;
}

} // namespace

QStringList Wrap(const QString& text, const QFontMetrics& metrics, int maxWidth)
{
    QStringList lines;
    QString current;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        // Two blanks in a row split into an empty word, so "a  b" keeps both blanks when it fits
        // on one line.
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(candidate) <= maxWidth) {
            current = candidate;
            continue;
        }
        if (!current.isEmpty())
            lines.append(current);
        current = word;
        // A single character wider than the column ends the loop, which could not shorten it
        // further. What remains stays in `current`, so the next word may join it.
        while (current.size() >= 2 && metrics.horizontalAdvance(current) > maxWidth) {
            const qsizetype cut = FittingStart(current, metrics, maxWidth);
            lines.append(current.left(cut));
            current.remove(0, cut);
        }
    }
    // An empty text still gives one empty line, so its message gets a row.
    if (!current.isEmpty() || lines.isEmpty())
        lines.append(current);
    return lines;
}

int MessageWidth(int room)
{
    return std::max(80, room - 1);
}

QStringList MutedLogins(const QString& setting)
{
    // ",a,,b" gives "a" and "b"; blanks around a comma are not trimmed.
    return setting.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

Model::Taken Model::Take(const nlohmann::ordered_json& records, const QStringList& muted)
{
    if (!records.is_array())
        return Taken::Nothing;
    QList<Message> fresh;
    for (const Json& record : records) {
        if (!record.is_object())
            continue;
        const auto id = record.find("id");
        if (id == record.end() || !id->is_number_integer() || id->get<qint64>() <= since)
            continue;
        // Raised before the other checks, so a record with a missing field is not looked at again.
        // It also expects rising ids: of 7, 9, 8 the last is skipped.
        since = id->get<qint64>();
        const std::string* login = TextField(record, "login");
        const std::string* name = TextField(record, "name");
        const std::string* text = TextField(record, "text");
        if (!login || !name || !text)
            continue;
        Message message;
        message.id = since;
        message.login = Plain(*login, kNameMax);
        if (muted.contains(message.login, Qt::CaseInsensitive))
            continue;
        message.name = Plain(*name, kNameMax);
        message.text = Plain(*text, kTextMax);
        const auto ts = record.find("ts");
        // A missing or non-numeric time counts as 0 seconds instead of costing the message.
        const double seconds = ts != record.end() && ts->is_number() ? ts->get<double>() : 0.0;
        message.time = Net::AtSeconds(seconds).toString(QStringLiteral("HH:mm"));
        fresh.append(message);
    }
    if (fresh.isEmpty())
        return Taken::Nothing;
    if (fresh.size() > kKeep)
        fresh.remove(0, fresh.size() - kKeep);
    messages += fresh;
    if (messages.size() <= kKeep)
        return Taken::Appended;
    // With 190 held and 20 new, 10 go: selection 25 becomes 15, and selection 4 becomes -1.
    const qsizetype dropped = messages.size() - kKeep;
    messages.remove(0, dropped);
    if (selected >= 0)
        selected = selected >= dropped ? int(selected - dropped) : -1;
    return Taken::Dropped;
}

void Model::RemoveFrom(const QString& login)
{
    messages.removeIf(
        [&](const Message& message) { return message.login.compare(login, Qt::CaseInsensitive) == 0; });
    // The removal shifts the indexes behind it, so the old one could point at another message.
    // `since` stays, so removed messages are not taken again.
    selected = -1;
}

void Model::Clear()
{
    messages.clear();
    since = 0;
    selected = -1;
}

void Model::Unwrap()
{
    // No width from MessageWidth is negative, so -1 forces a new wrap.
    for (Message& message : messages)
        message.wrappedAt = -1;
}

QList<Row> Model::Rows(const QFontMetrics& metrics, int maxWidth)
{
    QList<Row> rows{Row{-1, QString(), QString(), NoteRow()}};
    rows += RowsFrom(0, metrics, maxWidth);
    return rows;
}

QList<Row> Model::RowsFrom(int first, const QFontMetrics& metrics, int maxWidth)
{
    QList<Row> rows;
    for (int m = std::max(0, first); m < messages.size(); ++m) {
        Message& message = messages[m];
        // Only the width is compared; after a font change Unwrap has to come first.
        if (message.wrappedAt != maxWidth) {
            message.lines = Wrap(message.text, metrics, maxWidth);
            message.wrappedAt = maxWidth;
        }
        // Each line carries the message's index, so a click on a continuation line still finds its
        // message.
        for (int line = 0; line < message.lines.size(); ++line) {
            rows.append(line == 0 ? Row{m, message.time, message.name, message.lines.first()}
                                  : Row{m, QString(), QString(), message.lines.at(line)});
        }
    }
    return rows;
}

} // namespace Chat
