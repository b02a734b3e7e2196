// What FS-UAE's device helper prints about controllers (the listing's facts and the state stream of
// one controller) and the controller mapping files made from it and read back.

#include "FuzzTarget.h"

#include "fsuae/DeviceHelper.h"
#include "fsuae/HelperState.h"
#include "fsuae/PadMappingFile.h"

#include <QDate>

namespace {

// Cut into lines whole or at any two places, the stream gives the same lines; no line is longer than
// the limit or holds a line feed.
void StateStream(const QByteArray& input)
{
    const qsizetype size = input.size();
    const qsizetype a = size ? static_cast<unsigned char>(input[0]) % (size + 1) : 0;
    const qsizetype b
        = size ? std::max(a, qsizetype(static_cast<unsigned char>(input[size - 1]) % (size + 1))) : 0;
    FSUAE::LineCutter whole;
    const QStringList lines = whole.Add(input);
    FSUAE::LineCutter parts;
    QStringList pieces = parts.Add(input.left(a));
    pieces += parts.Add(input.mid(a, b - a));
    pieces += parts.Add(input.mid(b));
    FUZZ_CHECK(pieces == lines);
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && line == line.trimmed());
        const FSUAE::StateLine state = FSUAE::ReadStateLine(line);
        if (state.kind != FSUAE::StateLine::Buttons && state.kind != FSUAE::StateLine::Hats
            && state.kind != FSUAE::StateLine::Axes)
            FUZZ_CHECK(state.values.isEmpty());
        FUZZ_CHECK(state.values.size() <= line.size() / 2);
        FUZZ_CHECK(!state.noDevice || state.kind == FSUAE::StateLine::Comment);
    }
}

const QStringList kTargets{QStringLiteral("action_joy_1_fire_button"), QStringLiteral("action_joy_1_up"),
    QStringLiteral("west_button"), QStringLiteral("2")};

// A controller of a listing gives a mapping file of whole lines that reads back as what was mapped.
void Listing(const QByteArray& input)
{
    for (const FSUAE::PadFacts& pad : FSUAE::ControllerFacts(QString::fromUtf8(input))) {
        FUZZ_CHECK(!Fuzz::HasLineBreak(pad.name) && pad.guid == pad.guid.toLower());
        FUZZ_CHECK(!Fuzz::HasLineBreak(pad.guid));
        const QString guidFile = FSUAE::GuidFileName(pad.guid);
        FUZZ_CHECK(!guidFile.contains(QLatin1Char('/')) && !guidFile.contains(QLatin1Char('\\')));
        const QString file = FSUAE::MappingFileName(
            FSUAE::PadBaseName(pad.name), pad.buttons, pad.axes, pad.hats, pad.balls);
        FUZZ_CHECK(!Fuzz::HasLineBreak(file));
        FSUAE::PadMapping mapping;
        mapping.name = FSUAE::PadBaseName(pad.name);
        mapping.guid = guidFile.isEmpty() ? QString() : pad.guid;
        mapping.buttons = pad.buttons;
        mapping.hats = pad.hats;
        mapping.axes = pad.axes;
        mapping.balls = pad.balls;
        mapping.date = QDate(2026, 1, 2);
        mapping.lines
            = {{QStringLiteral("button_0"), kTargets[0]}, {QStringLiteral("hat_0_up"), kTargets[1]}};
        const QString text = QString::fromUtf8(FSUAE::MappingText(mapping));
        FUZZ_CHECK(FSUAE::MappingGuid(text) == mapping.guid);
        const FSUAE::ReadMapping back = FSUAE::ReadMappingText(text, kTargets);
        FUZZ_CHECK(back.maps.value(0) == QLatin1String("button_0")
            && back.maps.value(1) == QLatin1String("hat_0_up"));
    }
}

// A mapping file's inputs for the targets are setting names; written again, they read back the same.
void MappingFile(const QByteArray& input)
{
    const QString text = QString::fromUtf8(input);
    const FSUAE::ReadMapping read = FSUAE::ReadMappingText(text, kTargets);
    FUZZ_CHECK(read.maps.size() == kTargets.size());
    FSUAE::PadMapping mapping;
    mapping.name = QStringLiteral("Pad");
    for (qsizetype i = 0; i < kTargets.size(); ++i) {
        const QString& map = read.maps[i];
        if (map.isEmpty())
            continue;
        FUZZ_CHECK(!Fuzz::HasLineBreak(map) && !map.contains(QLatin1Char('=')) && map == map.trimmed());
        mapping.lines.append({map, kTargets[i]});
    }
    FUZZ_CHECK(read.taken == !mapping.lines.isEmpty());
    FUZZ_CHECK(!Fuzz::HasLineBreak(read.key) && !read.key.contains(QLatin1Char('=')));
    const QString guid = FSUAE::MappingGuid(text);
    FUZZ_CHECK(!Fuzz::HasLineBreak(guid));
    mapping.key = read.key;
    mapping.buttonTwo = QStringLiteral("west_button");
    const FSUAE::ReadMapping back
        = FSUAE::ReadMappingText(QString::fromUtf8(FSUAE::MappingText(mapping)), kTargets);
    FUZZ_CHECK(back.key == read.key && back.maps == read.maps);
}

} // namespace

PELLOQUIN_FUZZ_TARGET(pad_helper)
{
    Fuzz::OneOf(data, {StateStream, Listing, MappingFile});
}
