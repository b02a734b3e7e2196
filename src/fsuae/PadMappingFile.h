#pragma once

// The controller mapping files FS-UAE reads from its `Controllers` folder: one named after the
// controller's GUID, its twin after its name and counts, with the same text. Made, read back and
// written here; which inputs go to which targets is the caller's.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace FSUAE {

// A listed controller's name without the " #<number>" that tells equal names apart.
QString PadBaseName(const QString& listed);

// "<mapping name>_<buttons>_<axes>_<hats>_<balls>_<system>.conf", as FS-UAE looks for it.
QString MappingFileName(const QString& baseName, qint64 buttons, qint64 axes, qint64 hats, qint64 balls);

// "<guid>.fs-uae-controller" for a GUID of hexadecimal digits only; "" for any other GUID, which
// could name a file outside the folder.
QString GuidFileName(const QString& guid);

struct PadMapping {
    QString name; // the controller's base name
    QString guid; // "" for none
    qint64 buttons = 0;
    qint64 hats = 0;
    qint64 axes = 0;
    qint64 balls = 0;
    QString author; // "" is written as "?"
    QString picture; // the picture style's name
    QDate date;
    QList<QPair<QString, QString>> lines; // (controller input, target)
    QString key; // the keyboard key acting as button 2; "" for none
    QString buttonTwo; // FS-UAE's button-2 target
};

// The file's text: UTF-8, CR LF after every line, mapping lines sorted by input name.
QByteArray MappingText(const PadMapping& mapping);

struct ReadMapping {
    QStringList maps; // per target, the input read for it; "" for none
    QString key; // the key named by a button-2 key line; "" for none
    bool taken = false; // at least one mapping line was read
};

// Reads a mapping file's text for the targets (letter case and blanks around "=" do not matter).
ReadMapping ReadMappingText(const QString& text, const QStringList& targets);

// The "guid = " value of a mapping file's text, lower case; "" when it has none.
QString MappingGuid(const QString& text);

// The author of a mapping: the name tag, and the signed-in Twitch login after " / ".
QString MappingAuthor(const QString& nameTag, const QString& twitchLogin);

// Replaces the file with the text in one step; a failed write, a full disk's included, leaves the old
// file whole. "" when written, else why not.
QString WriteMappingFile(const QString& path, const QByteArray& text);

} // namespace FSUAE
