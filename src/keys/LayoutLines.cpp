/*
 * Cuts a layout file into lines without losing a byte and works out what each line does.
 * ReadLayoutLines carries the current section from line to line and gives each line a role in the
 * same order, so roles and lines share their indexes. Text is decoded only to be examined; the raw
 * lines stay as they were.
 */
#include "keys/LayoutLines.h"

#include "keys/LayoutKeys.h"

namespace Keys {

namespace {

// Compares exactly, so the name must already be in lower case.
bool IsLayoutSection(const QString& section)
{
    return section == QLatin1String("amiga") || section == QLatin1String("cd32");
}

// The action a trimmed line of a section names a key for ("key_<name> = <action>"); -1 for none.
int BoundAction(const QString& section, const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1Char('='));
    // A line with no "=", or with nothing before it, binds nothing, nor does a comment.
    if (at <= 0 || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
        return -1;
    if (!line.left(at).trimmed().toLower().startsWith(QLatin1String("key_")))
        return -1;
    return LayoutActionIndex(section, line.mid(at + 1).trimmed().toLower());
}

} // namespace

QByteArrayList LinesWithEndings(const QByteArray& bytes)
{
    QByteArrayList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        // CR LF counts as one ending: "a\r\nb\rc" gives "a\r\n", "b\r" and "c". Joined again, the
        // lines are the input.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lines.append(bytes.mid(start, i + 1 - start));
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

QByteArray BodyOf(const QByteArray& line)
{
    qsizetype size = line.size();
    while (size > 0 && (line[size - 1] == '\n' || line[size - 1] == '\r'))
        --size;
    return line.left(size);
}

QByteArray EndingOf(const QByteArray& line)
{
    return line.mid(BodyOf(line).size());
}

QByteArray FileEnding(const QByteArrayList& lines)
{
    // In a file of mixed endings the first one found decides.
    for (const QByteArray& line : lines) {
        const QByteArray ending = EndingOf(line);
        if (!ending.isEmpty())
            return ending;
    }
    return "\r\n";
}

LayoutReading ReadLayoutLines(const QByteArrayList& lines)
{
    LayoutReading reading{{}, QList<int>(LayoutActionCount(), -1)};
    reading.roles.reserve(lines.size());
    QString section;
    for (const QByteArray& line : lines) {
        LineRole role;
        const QString q = QString::fromUtf8(BodyOf(line)).trimmed();
        role.header = q.startsWith(QLatin1Char('[')) && q.endsWith(QLatin1Char(']')) && q.size() >= 2;
        if (role.header)
            section = q.mid(1, q.size() - 2).trimmed().toLower();
        // Lines before the first header have an empty section name and so lie outside the layout.
        role.section = section;
        role.inLayout = IsLayoutSection(section);
        role.blank = q.isEmpty();
        role.head = !role.blank && !role.inLayout;
        if (role.inLayout && !role.header && !role.blank) {
            role.keyPart = q.section(QLatin1Char('='), 0, 0).trimmed().toLower();
            role.action = BoundAction(section, q);
            // Skips the 4 characters of "key_", which BoundAction has made sure of: "key_rctrl"
            // leaves "rctrl".
            const int key = role.action >= 0 ? LayoutKeyIndex(role.keyPart.mid(4)) : -1;
            // The first line with a known key wins. A later one, or one with an unknown key, keeps
            // its action but sets nothing, which lets a save drop it when that action changes.
            role.sets = key >= 0 && reading.keys[role.action] < 0;
            if (role.sets)
                reading.keys[role.action] = key;
        }
        reading.roles.append(role);
    }
    return reading;
}

} // namespace Keys
