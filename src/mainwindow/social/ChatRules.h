#pragma once

// The global chat's rules that need no window: completing a name with Tab, keeping the entry on one
// line, the mention, muting by login and the rows of the blocked-and-muted list.

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace Chat {

inline constexpr int kEntryMax = 300;

// A completion in progress: the names offered, the one standing in the text and where it stands.
struct TabState {
    QStringList names; // empty: none in progress
    int pick = 0;
    int from = 0; // where the completed word begins (at its "@")
    int to = 0; // just after the inserted name and its blank
    QString at; // "@" when the word began with one
};

struct TabInputs {
    QString text;
    int caret = 0; // the start of the selection when text is selected
    QStringList chatNames; // the chat's senders, oldest first
    QStringList friendRows; // the friends list's names as shown
    QString ownLogin;
};

// The entry's text and caret after a Tab; nothing when the text stays as it is. `state` carries the
// cycle from one Tab to the next.
struct TabResult {
    QString text;
    int caret = 0;
};
std::optional<TabResult> Complete(const TabInputs& in, TabState& state);
// The names of the people Tab could complete, and the person's own: the chat's senders, newest
// first, then the friends.
QStringList People(const TabInputs& in);

// The text on one line: every line end (CR LF, CR, LF) one blank, and at most `limit` characters.
QString OneLine(const QString& text, int limit = kEntryMax);

// The entry's text with "@name " appended, a blank before it unless the text is empty or ends in one.
QString Mention(const QString& entry, const QString& name);

// Muting keeps a comma-joined list of logins in a setting; letter case is ignored.
bool IsMuted(const QString& setting, const QString& login);
QString WithMuted(const QString& setting, const QString& login);
QString WithoutMuted(const QString& setting, const QString& login);

struct BlockEntry {
    QString login;
    QString name;
    bool muted = false; // else blocked on the service
    QString Row() const;
};

// The blocked people (the poll's list, when known) and then the muted ones not already listed.
QList<BlockEntry> BlockEntries(const nlohmann::ordered_json* blocked, const QString& mutedSetting);

} // namespace Chat
