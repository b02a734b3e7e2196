#pragma once

// The global chat's messages and the rows they wrap into. The chat is where strangers' text reaches
// the window, so it stays plain, one line per row, and bounded: at most 200 messages, each text at
// most 500 characters, and a message is wrapped again only when the message column's width changed.

#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace Chat {

inline constexpr int kKeep = 200;
inline constexpr int kTextMax = 500;
inline constexpr int kNameMax = 64;

// The text's rows in a column `maxWidth` pixels wide: split at single blanks, words wider than the
// column cut into pieces that fit (a character that does not fit alone keeps a row of its own).
QStringList Wrap(const QString& text, const QFontMetrics& metrics, int maxWidth);

// The width messages are wrapped at in a column whose cells leave `room` pixels for their text: a pixel
// short, as the list measures a text to the fraction of a pixel, and at least 80.
int MessageWidth(int room);

// The first row of a rebuilt list.
inline QString NoteRow()
{
    return QStringLiteral("Only the last 200 messages are kept.");
}

struct Message {
    qint64 id = 0;
    QString login;
    QString name;
    QString time; // "HH:mm" in the local time zone
    QString text;
    QStringList lines; // the text wrapped at `wrappedAt` pixels
    int wrappedAt = -1;
};

struct Row {
    int message = -1; // -1: the note row
    QString time;
    QString name;
    QString line;
};

class Model {
public:
    enum class Taken { Nothing, Appended, Dropped };

    // Takes a poll's chat records, oldest first: records already taken are skipped, muted senders'
    // are left out (their ids still count as taken), and of the new ones only the newest 200 kept.
    // Appended: rows for the new messages follow; Dropped: old messages went, so the rows are rebuilt.
    Taken Take(const nlohmann::ordered_json& records, const QStringList& muted);
    // Forgets every message of the login (letter case ignored) and the selection.
    void RemoveFrom(const QString& login);
    // Forgets everything, so that the next poll brings the recent history back.
    void Clear();
    // Forgets how the messages wrapped: the next rows wrap them anew (for another font).
    void Unwrap();

    const QList<Message>& Messages() const { return messages; }
    qint64 Since() const { return since; }
    // The selected message, or -1.
    int Selected() const { return selected; }
    void Select(int message) { selected = message; }

    // Every row: the note row, then each message's rows.
    QList<Row> Rows(const QFontMetrics& metrics, int maxWidth);
    // The rows of the messages from `first` on.
    QList<Row> RowsFrom(int first, const QFontMetrics& metrics, int maxWidth);

private:
    QList<Message> messages;
    qint64 since = 0;
    int selected = -1;
};

// The logins of the `social_muted` setting.
QStringList MutedLogins(const QString& setting);

} // namespace Chat
