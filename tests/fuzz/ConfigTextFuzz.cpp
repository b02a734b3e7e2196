// FS-UAE configuration text from the catalogue and the servers: how it is cut into lines and settings,
// the questions the program asks of it, the game page's notes and links drawn from it, and the
// normal form of the older installation's setting lines.

#include "FuzzTarget.h"

#include "fsuae/ConfigText.h"
#include "fsuae/TextRules.h"
#include "import/OldSettings.h"
#include "mainwindow/gamepage/ConfigNotes.h"
#include "mainwindow/gamepage/NoteLinks.h"

namespace {

// Works out the expected lines a second way and compares: marks at the front dropped, each kind of
// line end turned into LF. "a\r\nb\rc" becomes "a\nb\nc", which must equal the lines a, b and c
// joined by LF.
void Lines(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    const QStringList lines = FSUAE::Rules::SplitLines(text);
    // Even an empty text counts as one empty line.
    FUZZ_CHECK(!lines.isEmpty());
    qsizetype marks = 0;
    while (marks < text.size() && text[marks] == QChar(0xFEFF))
        ++marks;
    QString plain = text.mid(marks);
    // CR LF must be replaced before the lone CR; the other way round, each CR LF would turn into
    // two line ends.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    FUZZ_CHECK(lines.join(QLatin1Char('\n')) == plain);
    const QString crLf = FSUAE::Rules::ToCrLf(text);
    FUZZ_CHECK(FSUAE::Rules::SplitLines(crLf) == lines);
    FUZZ_CHECK(FSUAE::Rules::ToCrLf(crLf) == crLf);
    for (const QString& line : lines) {
        FUZZ_CHECK(!Fuzz::HasLineBreak(line));
        QStringView key;
        QStringView value;
        if (FSUAE::Rules::SplitSetting(line, key, value)) {
            FUZZ_CHECK(!key.contains(QLatin1Char('=')) || key.isEmpty());
            FUZZ_CHECK(key == key.trimmed() && value == value.trimmed());
        }
        const qint64 whole = FSUAE::Rules::LeadingWhole(line);
        const qint64 digits = FSUAE::Rules::LeadingDigits(line);
        // The smallest qint64 is ruled out because its negation does not fit in the type.
        FUZZ_CHECK(digits >= 0 && whole >= -std::numeric_limits<qint64>::max());
    }
}

void Questions(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    FUZZ_CHECK(FSUAE::FloppyCount(text) >= 0);
    FUZZ_CHECK(!Fuzz::HasLineBreak(FSUAE::PlayerFileOf(text)));
    // The result is not used: the call only has to return for any text.
    FSUAE::HotseatShared(text, 2, FSUAE::HotseatOf(text));
    for (const QString& key : {QStringLiteral("floppy_image_0"), QStringLiteral("amiga_model"),
             QStringLiteral("joystick_port_1_mode")}) {
        const QStringList values = FSUAE::ConfigValues(text, key);
        for (const QString& value : values)
            FUZZ_CHECK(!Fuzz::HasLineBreak(value) && value == value.trimmed());
        // With no values, value(0) is an empty text; whatever it is, a setting found with a value
        // must also be found by its key alone.
        if (FSUAE::ConfigHas(text, key, values.value(0)))
            FUZZ_CHECK(FSUAE::ConfigHasKey(text, key));
    }
    FSUAE::PortOff(text, 1);
}

void Notes(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    const QString paragraphs = ConfigNotes::Paragraphs(text, true, {});
    // Text that was cut may still carry the words about what was left out, so they are added to
    // the limit.
    const qsizetype bound = ConfigNotes::kMostNoteChars + ConfigNotes::kNotesLeftOut.size() + 2;
    FUZZ_CHECK(paragraphs.size() <= bound);
    FUZZ_CHECK(paragraphs.count(QLatin1Char('\n')) <= ConfigNotes::kMostNoteLines);
    // A cut in the middle of a surrogate pair would leave half a character, which this finds.
    FUZZ_CHECK(paragraphs.isValidUtf16());
    const QString look = ConfigNotes::GameLookNote(text);
    FUZZ_CHECK(look.size() <= bound && look.isValidUtf16());
    const QString notes = ConfigNotes::CatalogueNotes(text);
    FUZZ_CHECK(!notes.contains(QLatin1Char('\r')));
    const ConfigNotes::Layout layout = ConfigNotes::Compose(notes, paragraphs, look);
    FUZZ_CHECK(layout.notesStart >= 0 && layout.notesStart + layout.notesLength <= layout.text.size());
    // A negative start means the layout has no such part, so there is no range to check.
    if (layout.lookStart >= 0)
        FUZZ_CHECK(layout.lookStart + layout.lookLength <= layout.text.size());
}

void Links(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    const QList<NoteLinks::Link> links = NoteLinks::Find(text);
    // The end of the last link. A link at 5 with length 10 sets it to 15, and the next may not
    // start before that, so links are in order and never overlap.
    qsizetype after = 0;
    for (const NoteLinks::Link& link : links) {
        FUZZ_CHECK(link.start >= after && link.length > 0);
        FUZZ_CHECK(link.start + link.length <= text.size());
        FUZZ_CHECK(text.mid(link.start, link.length) == link.url);
        FUZZ_CHECK(NoteLinks::At(links, link.start) == link.url);
        FUZZ_CHECK(NoteLinks::Openable(link.url).startsWith(QLatin1String("http"), Qt::CaseInsensitive));
        after = link.start + link.length;
    }
}

// Normalizing twice must change nothing more, and must not change the key a line is known by.
void OldLines(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    for (const QString& line : FSUAE::Rules::SplitLines(text)) {
        const QString norm = Import::NormLine(line);
        FUZZ_CHECK(Import::NormLine(norm) == norm);
        FUZZ_CHECK(Import::LineKey(norm) == Import::LineKey(line));
        FUZZ_CHECK(!Import::LineKey(line).contains(QLatin1Char('=')));
    }
}

} // namespace

PELLOQUIN_FUZZ_TARGET(config_text)
{
    // The order is part of the kept inputs' meaning: a first byte of 7 gives 7 % 5 = 2, which is
    // Notes. Adding or moving a reader sends old inputs to other readers.
    Fuzz::OneOf(data, {Lines, Questions, Notes, Links, OldLines});
}
