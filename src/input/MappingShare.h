#pragma once

// Sending FS-UAE's controller mappings to the maker's service: which files qualify, the form each is
// sent as, and what a reply means. Pure rules; the sending itself is the caller's.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace MappingShare {

// Files larger than this are passed over.
constexpr qint64 kMaxFile = 1024 * 1024;

// The value of the first "key = value" line with that key (letter case ignored); "" when none.
// Lines beginning with "#" or ";" and lines without a name before "=" are no entries.
QString IniValue(const QString& text, const QString& key);

// The files of the folder (not its sub-folders) whose names end with ".fs-uae-controller" or ".conf",
// letter case ignored, in the folder's order.
QStringList MappingFiles(const QString& folder);

// The text of a file that is sent: a readable file of at most kMaxFile bytes holding a controller
// mapping ("[fs-uae-controller]") that is not a keyboard's. Empty for a file that is passed over.
QString SentText(const QString& file);

// The form of one mapping, every value URL-encoded.
QByteArray Form(const QString& content, const QString& app, const QString& os, const QString& who);

enum class Reply { Sent, Known, Refused, NoService };

struct Answer {
    Reply kind = Reply::NoService;
    QString reason; // for Refused and NoService
};

// A reply: accepted (a JSON object with status 200, "known" in it when the service had it), refused
// with the service's reason, or no service at that address (`domain` names it in the reason).
Answer ReadReply(int status, const QByteArray& body, const QString& domain);

} // namespace MappingShare
