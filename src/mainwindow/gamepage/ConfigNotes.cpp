/*
 * Turns a game's configuration text into short notes for the player and joins them with the
 * catalogue's notes. Paragraphs trims the lines once, then has one helper read the settings and
 * another the rumble comments, and adds its paragraphs in a fixed order. GameLookNote makes a
 * separate sentence on the picture settings. Compose puts all of it together and records the
 * character ranges to colour. Nothing is kept between calls; the names of own settings files are
 * looked up beforehand by OwnSettingsFor and passed in.
 */
#include "mainwindow/gamepage/ConfigNotes.h"

#include "fsuae/ConfigText.h"
#include "fsuae/GameSettings.h"
#include "mainwindow/gamepage/PlainFileName.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace ConfigNotes {

namespace {

const QLatin1String kLF("\n");

QString WithLF(const QString& text)
{
    // The pair stands first in the pattern so that it becomes one line feed: "a\r\nb\rc" gives
    // "a\nb\nc". With the lone carriage return first, each pair would give two.
    static const QRegularExpression endings(QStringLiteral("\r\n|\r"));
    return QString(text).replace(endings, kLF);
}

QStringList TrimmedLines(const QString& text)
{
    QStringList lines = WithLF(text).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

QString WithoutActions(QString value)
{
    return value.remove(QLatin1String("action_"), Qt::CaseInsensitive);
}

bool Is(const QString& value, QLatin1String word)
{
    return value.compare(word, Qt::CaseInsensitive) == 0;
}

// What the setting lines of a configuration say.
struct Settings {
    bool ntsc = false;
    bool jit = false;
    bool zoom = false;
    bool floppySilent = false;
    QStringList keys;
    QStringList buttons;
};

// The 13 is the length of "keyboard_key_", which ReadSettings has already matched.
// "keyboard_key_left_shift" with the value "action_fire" gives "Left + Shift = fire". Doubled
// underscores leave empty pieces, which have no first letter to raise.
QString KeyLine(const QString& key, const QString& value)
{
    QStringList pieces = key.mid(13).split(QLatin1Char('_'));
    for (QString& piece : pieces) {
        if (!piece.isEmpty())
            piece[0] = piece.at(0).toUpper();
    }
    return pieces.join(QLatin1String(" + ")) + QLatin1String(" = ") + WithoutActions(value);
}

// Collects what the notes mention from the "key = value" lines and passes over the rest. A
// joystick key needs at least four pieces between underscores and no "_mode": "joystick_port_1"
// has three and is skipped, while "joystick_port_1_start_button" is listed as "joystick port 1
// start button = ...".
Settings ReadSettings(const QStringList& lines)
{
    Settings s;
    for (const QString& line : lines) {
        // The line is split at the first equals sign, so a value may contain more of them. A
        // position of 0 means an empty key, and such a line is skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        // Only the key is lowercased, to match the names below; the value keeps its case because
        // it may be shown.
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        // When a setting is repeated, the last line decides for NTSC, JIT and drive volume. Zoom
        // is different: one line with that key is enough, whatever its value.
        if (key == QLatin1String("ntsc_mode"))
            s.ntsc = value == QLatin1String("1");
        else if (key == QLatin1String("jit_compiler"))
            s.jit = value == QLatin1String("1");
        else if (key == QLatin1String("zoom"))
            s.zoom = true;
        else if (key == QLatin1String("floppy_drive_volume"))
            s.floppySilent = value == QLatin1String("0");
        else if (key.startsWith(QLatin1String("keyboard_key_")))
            s.keys.append(KeyLine(key, value));
        else if (key.startsWith(QLatin1String("joystick_port_")) && !key.contains(QLatin1String("_mode"))
            && key.split(QLatin1Char('_')).size() >= 4)
            s.buttons.append(QString(key).replace(QLatin1Char('_'), QLatin1Char(' ')) + QLatin1String(" = ")
                + WithoutActions(value));
    }
    return s;
}

// At most kMostNoteLines lines and kMostNoteChars characters of the notes, then the left-out line.
QString Bounded(const QString& notes)
{
    qsizetype end = std::min(notes.size(), kMostNoteChars);
    qsizetype lines = 1;
    for (qsizetype i = 0; i < end; ++i) {
        // Lowering the end to this line feed also stops the loop. The count starts at 1, so the
        // 200th line feed makes it 201 and the cut falls there, leaving exactly 200 lines.
        if (notes.at(i) == QLatin1Char('\n') && ++lines > kMostNoteLines)
            end = i;
    }
    if (end == notes.size())
        return notes;
    // A character outside the basic plane takes two units; if the cut fell between them, half a
    // character would remain, so the first half goes too.
    if (end > 0 && notes.at(end - 1).isHighSurrogate())
        --end;
    // The closing line comes on top of both limits, so a shortened result is slightly longer than
    // they say.
    return notes.left(end) + kLF + kNotesLeftOut;
}

// The rumble watch comment lines: whether there is one, and their descriptions without repeats.
bool ReadRumble(const QStringList& lines, QStringList& descriptions)
{
    bool watched = false;
    QSet<QString> seen;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1Char('#')))
            continue;
        const QString rest = line.mid(1).trimmed();
        const qsizetype equals = rest.indexOf(QLatin1Char('='));
        // Lines look like "# rumble_1 = watch,x # Explosion": the value is then "watch,x #
        // Explosion", the mark is found at 7 and the description starts at 10.
        if (!rest.startsWith(QLatin1String("rumble"), Qt::CaseInsensitive) || equals < 0)
            continue;
        const QString value = rest.mid(equals + 1).trimmed();
        if (!value.startsWith(QLatin1String("watch"), Qt::CaseInsensitive))
            continue;
        // Set before the description is looked for, so a watch line without one still gives the
        // general rumble paragraph.
        watched = true;
        const qsizetype mark = value.indexOf(QLatin1String(" # "));
        if (mark <= 0)
            continue;
        const QString description = value.mid(mark + 3).trimmed();
        // Repeats are found regardless of case: of "Engine" and "engine" only the first is kept,
        // in its own spelling and place.
        if (!description.isEmpty() && !seen.contains(description.toCaseFolded())) {
            seen.insert(description.toCaseFolded());
            descriptions.append(description);
        }
    }
    return watched;
}

QString RumbleParagraph(const QStringList& descriptions, bool rumbleOn)
{
    QString text = QStringLiteral("Rumble: your controller vibrates");
    text += descriptions.isEmpty() ? QStringLiteral(" when things happen in the game")
                                   : QLatin1String(" - ") + descriptions.join(QLatin1String(", "));
    text += rumbleOn ? QStringLiteral(".")
                     : QStringLiteral(". (Off: turn on Rumble in games on the Options page.)");
    return text + QLatin1String(" Xbox-type controllers.");
}

// Three disks give "Ctrl+F1 to Ctrl+F3" and "1 to 3". The number stops at 12, the last function
// key on usual keyboards, so 20 disks still read "Ctrl+F12". Paragraphs calls this only for more
// than one disk.
QString DisksParagraph(qint64 floppies)
{
    const QString n = QString::number(std::min<qint64>(floppies, 12));
    return QStringLiteral("Disks: use the sequence Ctrl+F1 to Ctrl+F") + n
        + QStringLiteral(" to insert the corresponding disk image (1 to ") + n
        + QStringLiteral(") into drive DF0:");
}

// The short suffix is tried only when the first finds nothing, so ".local" goes before ".loc". A
// null short suffix means there is no second try.
QString FirstFile(const QString& base, const char* suffix, const char* shortSuffix)
{
    QString file = FSUAE::GameSettingsFile(base, QString::fromLatin1(suffix));
    if (file.isEmpty() && shortSuffix)
        file = FSUAE::GameSettingsFile(base, QString::fromLatin1(shortSuffix));
    // The notes name the file without its folder.
    return file.isEmpty() ? QString() : QFileInfo(file).fileName();
}

} // namespace

OwnSettings OwnSettingsFor(const QString& base)
{
    // The name is tested before any lookup, so GameSettingsFile gets only base names that passed.
    if (!PlainFileName::IsPlain(base))
        return {};
    return {FirstFile(base, ".ini", nullptr), FirstFile(base, ".local", ".loc"),
        FirstFile(base, ".netplay", ".net")};
}

QString Paragraphs(const QString& text, bool rumbleOn, const OwnSettings& own)
{
    const QStringList lines = TrimmedLines(text);
    const Settings s = ReadSettings(lines);
    QStringList descriptions;
    const bool rumble = ReadRumble(lines, descriptions);

    QStringList paragraphs;
    const qint64 floppies = FSUAE::FloppyCount(text);
    if (floppies > 1)
        paragraphs.append(DisksParagraph(floppies));
    if (rumble)
        paragraphs.append(RumbleParagraph(descriptions, rumbleOn));
    // A word joiner after each "!" keeps the chat commands whole: a line may otherwise break after it.
    if (s.ntsc)
        paragraphs.append(
            QStringLiteral("Runs in NTSC mode. Online, type !\u2060NTSC or !\u2060PAL in the chat "
                           "(Tab) to switch the server's frame rate."));
    if (s.jit)
        paragraphs.append(
            QStringLiteral("Uses the JIT compiler: not available on ARM computers, and online it "
                           "goes out of sync with players who have it."));
    if (s.zoom)
        paragraphs.append(
            QStringLiteral("This configuration sets its own zoom (your Zoom option is not used)."));
    if (s.floppySilent)
        paragraphs.append(QStringLiteral("Floppy drive sounds are off in this configuration."));
    if (!s.keys.isEmpty())
        paragraphs.append(QStringLiteral("Keyboard keys:\n") + s.keys.join(kLF));
    if (!s.buttons.isEmpty())
        paragraphs.append(QStringLiteral("Controller buttons:\n") + s.buttons.join(kLF));
    if (!own.always.isEmpty())
        paragraphs.append(QStringLiteral("Your own settings are added: Game-Settings/") + own.always);
    if (!own.alone.isEmpty())
        paragraphs.append(
            QStringLiteral("Your own settings are added when you play alone: Game-Settings/") + own.alone);
    if (!own.online.isEmpty())
        paragraphs.append(
            QStringLiteral("Your own settings are added when you play online: Game-Settings/") + own.online);
    // The limits apply to the joined text, not to each paragraph, so a very long key list can push
    // out the paragraphs after it, such as those on own settings files.
    return Bounded(paragraphs.join(QLatin1String("\n\n")));
}

// Lists the picture settings in the order of the table, not of the text. With low_resolution = 1
// and texture_filter = nearest the sentence names "Low-res pixels on, Picture Sharp".
QString GameLookNote(const QString& text)
{
    struct Look {
        const char* key;
        const char* label;
    };
    static const Look looks[] = {{"low_resolution", "Low-res pixels"}, {"line_doubling", "Line doubling"},
        {"texture_filter", "Picture"}, {"shader", "Shader"}};
    QStringList items;
    for (const Look& look : looks) {
        const QString key = QString::fromLatin1(look.key);
        // Presence is tested apart from the value because a key with an empty value still counts:
        // an empty shader is shown as "None".
        if (!FSUAE::ConfigHasKey(text, key))
            continue;
        const QStringList values = FSUAE::ConfigValues(text, key);
        // If the key is set more than once, the last value is the one shown.
        const QString value = values.isEmpty() ? QString() : values.last().trimmed();
        // The raw value is the fallback, so a filter or shader without a friendly word below
        // appears as written. For the two switches anything but "1" reads "off".
        QString shown = value;
        if (key == QLatin1String("low_resolution") || key == QLatin1String("line_doubling"))
            shown = value == QLatin1String("1") ? QStringLiteral("on") : QStringLiteral("off");
        else if (key == QLatin1String("texture_filter") && Is(value, QLatin1String("nearest")))
            shown = QStringLiteral("Sharp");
        else if (key == QLatin1String("texture_filter") && Is(value, QLatin1String("linear")))
            shown = QStringLiteral("Smooth");
        else if (key == QLatin1String("shader") && value.isEmpty())
            shown = QStringLiteral("None");
        items.append(QString::fromLatin1(look.label) + QLatin1Char(' ') + shown);
    }
    if (items.isEmpty())
        return {};
    return Bounded(QStringLiteral("This game sets its own picture: ") + items.join(QLatin1String(", "))
        + QStringLiteral(". These override your Options for this game."));
}

// Unlike Compose, this does not trim the text, so blank lines at either end remain.
QString CatalogueNotes(const QString& notes)
{
    return WithLF(notes);
}

// Offsets are measured on the pieces as they are joined. Catalogue notes "Hi", paragraphs "AB" and
// look "XYZ" give a head of 4 characters with its blank line, so notesStart is 4, lookStart 8,
// lookLength 3 and notesLength 7.
Layout Compose(const QString& catalogueNotes, const QString& paragraphs, const QString& look)
{
    Layout layout;
    // Line endings are unified before anything is measured; doing it later would shorten the text
    // and shift the ranges.
    QString notes = WithLF(paragraphs);
    QString head = WithLF(catalogueNotes).trimmed();
    if (!head.isEmpty())
        head += QLatin1String("\n\n");
    layout.notesStart = head.size();
    if (!look.isEmpty()) {
        // The blank line is added before lookStart is taken, so the coloured range begins at the
        // note itself. Without paragraphs no gap is needed.
        if (!notes.isEmpty())
            notes += QLatin1String("\n\n");
        layout.lookStart = layout.notesStart + notes.size();
        layout.lookLength = look.size();
        notes += look;
    }
    layout.notesLength = notes.size();
    layout.text = head + notes;
    return layout;
}

} // namespace ConfigNotes
