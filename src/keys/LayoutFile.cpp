/*
 * Converts between the bytes of a layout file and a list holding one key row per action, and
 * checks names, key clashes and paths around that. ParseLayout keeps the raw lines beside the keys
 * it finds in them. On a save, LayoutWriter reads those lines again, compares the present keys
 * with the ones loaded, and edits only what differs. The loaded keys must therefore belong to the
 * same lines, or changes go unnoticed. Key lists are read with a fallback of -1, so a short list
 * counts as having no key for the rest.
 */
#include "keys/LayoutFile.h"

#include "keys/LayoutKeys.h"
#include "keys/LayoutLines.h"

#include "core/LocalDB.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace Keys {

namespace {

// Each entry is "section:action=key", split by DefaultLayout. Both sections use the arrow keys,
// which is no clash because keys are compared within one section only.
const char* const kDefaults[] = {"amiga:up=up", "amiga:down=down", "amiga:left=left", "amiga:right=right",
    "amiga:1=rctrl", "amiga:2=ralt", "cd32:up=up", "cd32:down=down", "cd32:left=left", "cd32:right=right",
    "cd32:red=c", "cd32:blue=x", "cd32:green=d", "cd32:yellow=s", "cd32:play=return", "cd32:rewind=z",
    "cd32:forward=a"};

// Kept in lower case, since LayoutNameProblem lowers the name before it compares.
const char* const kDeviceNames[] = {"con", "prn", "aux", "nul", "com1", "com2", "com3", "com4", "com5",
    "com6", "com7", "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};

QByteArray AssignmentLine(int action, int key)
{
    return QByteArray("key_") + LayoutKeyAt(key).name + " = " + LayoutActionAt(action).value;
}

// The lines of a layout as they are to be written, each with the ending it is to have.
class LayoutWriter {
public:
    // Sorts the actions that have a key into three cases: a line gives the key and it is
    // unchanged, so nothing is noted; a line gives it but it changed, so that line will be
    // rewritten in place; no line gives it, so a new line is queued for its section. The last two
    // enter writtenAnew. Both arguments are held by reference and must outlive the writer.
    LayoutWriter(const LayoutContent& now, const QList<int>& loadedKeys)
        : now(now)
        , loadedKeys(loadedKeys)
        , reading(ReadLayoutLines(now.lines))
        , ending(FileEnding(now.lines))
    {
        QList<bool> given(LayoutActionCount(), false);
        for (const LineRole& role : reading.roles) {
            if (role.sets)
                given[role.action] = true;
        }
        for (int i = 0; i < LayoutActionCount(); ++i) {
            const int key = now.keys.value(i, -1);
            if (key < 0 || (given[i] && !Changed(i)))
                continue;
            const QString section = QLatin1String(LayoutActionAt(i).section);
            writtenAnew.insert(section + QLatin1Char(' ') + QLatin1String("key_") + LayoutKeyAt(key).name);
            if (!given[i])
                added[section].append(AssignmentLine(i, key) + ending);
        }
    }

    QByteArray Text()
    {
        // The order matters: AddLines needs the part ends and the head flag that the first pass
        // records. Both append to members, so Text is good for one call per writer.
        KeepOrChangeLines();
        AddLines();
        QByteArray text;
        for (qsizetype i = 0; i < out.size(); ++i) {
            text += out[i];
            // A last line read without an ending may now have lines after it; without this the two
            // would run together. The line that ends up last keeps its missing ending.
            if (i + 1 < out.size() && EndingOf(out[i]).isEmpty())
                text += ending;
        }
        return text;
    }

private:
    bool Changed(int action) const { return now.keys.value(action, -1) != loadedKeys.value(action, -1); }

    void KeepOrChangeLines()
    {
        QString open; // the layout section whose first part is being read
        for (qsizetype i = 0; i < now.lines.size(); ++i) {
            const LineRole& role = reading.roles[i];
            const QByteArray& line = now.lines[i];
            hasHead = hasHead || role.head;
            // A repeated header, such as a second [amiga], finds its section already in partEnds
            // and leaves nothing open, so the end recorded for the first part stays put.
            if (role.header)
                open = role.inLayout && !partEnds.contains(role.section) ? role.section : QString();
            if (role.sets && Changed(role.action)) {
                // With "up" moved from the arrow to W, "key_up = up" becomes "key_w = up" under
                // the same line ending. A cleared key (-1) appends nothing, which removes the
                // line.
                if (now.keys.value(role.action, -1) >= 0)
                    out.append(AssignmentLine(role.action, now.keys[role.action]) + EndingOf(line));
            } else if (!role.sets
                && ((role.action >= 0 && Changed(role.action))
                    || writtenAnew.contains(role.section + QLatin1Char(' ') + role.keyPart))) {
                // Dropped are further lines for a changed action, which would otherwise give it a
                // key again at the next load, and lines that set nothing but name a key now
                // written anew in the same section.
                continue;
            } else {
                out.append(line);
            }
            // Blank lines don't move the end, so an added line lands before the empty lines that
            // separate this section from the next. The header itself counts, so a section with no
            // bindings has a place too.
            if (!open.isEmpty() && role.section == open && !role.blank)
                partEnds[open] = out.size();
        }
    }

    void AddLines()
    {
        // The later place first, so that the earlier one stays where it is.
        QStringList present = partEnds.keys();
        std::sort(present.begin(), present.end(),
            [this](const QString& a, const QString& b) { return partEnds[a] > partEnds[b]; });
        for (const QString& section : present) {
            const QByteArrayList lines = added.value(section);
            for (qsizetype i = 0; i < lines.size(); ++i)
                out.insert(partEnds[section] + i, lines[i]);
        }
        for (const char* section : {"amiga", "cd32"}) {
            if (partEnds.contains(QLatin1String(section)))
                continue;
            // The ending alone makes an empty line before the header. The section is written even
            // when no action in it has a key.
            out << ending << '[' + QByteArray(section) + ']' + ending;
            out << added.value(QLatin1String(section));
        }
        // One nonblank line outside the two layout sections, be it a comment at the top, is enough
        // to count as a head.
        if (hasHead)
            return;
        QByteArrayList head{"[device]" + ending, "type = keyboard" + ending, "attached = 1" + ending};
        // A new file already starts with the empty line put before [amiga], so a separator is
        // added only when the first line has text.
        if (!out.isEmpty() && !BodyOf(out.first()).isEmpty())
            head.append(ending);
        out = head + out;
    }

    const LayoutContent& now;
    const QList<int>& loadedKeys;
    const LayoutReading reading;
    const QByteArray ending;
    QSet<QString> writtenAnew; // "<section> key_<name>" of the keys written anew
    QHash<QString, QByteArrayList> added; // per section, the lines of actions no line gives a key
    QHash<QString, qsizetype> partEnds; // per layout section, where its first part's lines end in `out`
    QByteArrayList out;
    bool hasHead = false;
};

} // namespace

bool LayoutContent::HasSpecialKey() const
{
    for (int i = 0; i < LayoutActionCount(); ++i) {
        if (LayoutActionAt(i).special && keys.value(i, -1) >= 0)
            return true;
    }
    return false;
}

LayoutContent EmptyLayout()
{
    LayoutContent content;
    content.keys = QList<int>(LayoutActionCount(), -1);
    return content;
}

LayoutContent DefaultLayout()
{
    LayoutContent content = EmptyLayout();
    for (const char* entry : kDefaults) {
        const QString text = QString::fromLatin1(entry);
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        // For "amiga:1=rctrl" the colon is at 5 and the equals sign at 7, so the action is the 7 -
        // 5 - 1 = 1 character from 6, "1", and the key is the text from 8, "rctrl".
        const int action = LayoutActionIndex(text.left(colon), text.mid(colon + 1, equals - colon - 1));
        if (action >= 0)
            content.keys[action] = LayoutKeyIndex(text.mid(equals + 1));
    }
    return content;
}

LayoutContent ParseLayout(const QByteArray& bytes)
{
    LayoutContent content;
    content.lines = LinesWithEndings(bytes);
    content.keys = ReadLayoutLines(content.lines).keys;
    return content;
}

QByteArray LayoutFileText(const LayoutContent& now, const QList<int>& loadedKeys)
{
    return LayoutWriter(now, loadedKeys).Text();
}

QString LayoutNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Give the layout a name first.");
    for (const QChar c : name) {
        if (c.unicode() < 32 || QStringLiteral("\\/:*?<>|\"").contains(c))
            return QStringLiteral("The name can't have any of these: \\ / : * ? < > | \"");
    }
    if (name.compare(QLatin1String("Keyboard"), Qt::CaseInsensitive) == 0
        || name.startsWith(QLatin1Char('-')))
        return QStringLiteral("Choose another name.");
    // The empty name has returned by now, which back() relies on.
    if (name.endsWith(QLatin1Char('.')) || name.back().isSpace())
        return QStringLiteral("The name can't end with a dot or a blank.");
    // Only the part before the first dot decides: "con.old" is refused as "con", while "console"
    // passes.
    const QString device = name.section(QLatin1Char('.'), 0, 0).trimmed().toLower();
    for (const char* reserved : kDeviceNames) {
        if (device == QLatin1String(reserved))
            return QStringLiteral("Choose another name.");
    }
    return {};
}

// Compares each action with those after it, so the message names the two in table order. Actions
// without a key are passed over, or two empty ones would count as sharing -1.
QString LayoutClash(const QList<int>& keys)
{
    for (int k = 0; k < LayoutActionCount(); ++k) {
        const int key = keys.value(k, -1);
        if (key < 0)
            continue;
        for (int l = k + 1; l < LayoutActionCount(); ++l) {
            if (qstrcmp(LayoutActionAt(k).section, LayoutActionAt(l).section) == 0
                && keys.value(l, -1) == key)
                return QLatin1String(LayoutKeyAt(key).label) + QStringLiteral(" is used for both ")
                    + QLatin1String(LayoutActionAt(k).label) + QStringLiteral(" and ")
                    + QLatin1String(LayoutActionAt(l).label) + QLatin1Char('.');
        }
    }
    return {};
}

QString LayoutPath(const QString& folder, const QString& name)
{
    const QString file = name + QStringLiteral(".ini");
    const QString exact = folder + QLatin1Char('/') + file;
    // An exact match wins over one that differs in letter case, so "foo" opens "foo.ini" even
    // beside "Foo.ini". With no match at all the exact path is returned, which is where a new
    // layout goes.
    if (Platform::FileNameCase() == Qt::CaseInsensitive || QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(file, Qt::CaseInsensitive) == 0)
            return folder + QLatin1Char('/') + entry;
    }
    return exact;
}

LayoutRead ReadLayoutFile(const QString& path, LayoutContent& content, QString* failure)
{
    // Emptied before the first return, so a missing or failed file can't leave the previous
    // layout's keys behind.
    content = EmptyLayout();
    const QFileInfo there(path);
    if (!there.exists() || there.isDir())
        return LayoutRead::Missing;
    QByteArray bytes;
    if (!LocalDB::ReadSmallFile(path, bytes, failure))
        return LayoutRead::Failed;
    content = ParseLayout(bytes);
    return LayoutRead::Read;
}

QString WriteLayoutFile(const QString& path, const QByteArray& text)
{
    QString failure;
    // An empty string means success to the caller, so a failure without a message needs a text of
    // its own.
    if (!LocalDB::WriteSmallFile(path, text, &failure))
        return failure.isEmpty() ? QStringLiteral("the file could not be written") : failure;
    return {};
}

} // namespace Keys
