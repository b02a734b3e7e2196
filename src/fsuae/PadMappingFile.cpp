/*
 * Works out the names of controller mapping files, writes their text and reads it back.
 * MappingText turns a mapping into sections of "key = value" lines, with one line from each input
 * to its target. ReadMappingText goes the other way and gives the input for each target, in the
 * order of the caller's target list. The text methods touch no disk; only WriteMappingFile does.
 */
#include "fsuae/PadMappingFile.h"

#include "core/Build.h"
#include "core/LocalDB.h"
#include "fsuae/DataListings.h"
#include "fsuae/Folders.h"
#include "fsuae/TextRules.h"

#include <QRegularExpression>

#include <algorithm>

namespace FSUAE {

namespace {

// Empty text is not a number, so a name that ends in a bare " #" keeps it.
bool AllDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

bool ButtonTwoValue(const QString& value)
{
    return value == QLatin1String("west_button") || value == QLatin1String("east_button")
        || value == QLatin1String("2");
}

} // namespace

QString PadBaseName(const QString& listed)
{
    // "Pad #2" gives "Pad". "Pad #1 #2" stays whole, because the text after the first mark is not
    // all digits, and a mark at the very start is left alone so that the name can't become empty.
    const qsizetype mark = listed.indexOf(QLatin1String(" #"));
    if (mark > 0 && AllDigits(QStringView(listed).mid(mark + 2)))
        return listed.left(mark);
    return listed;
}

QString MappingFileName(const QString& baseName, qint64 buttons, qint64 axes, qint64 hats, qint64 balls)
{
    // With 12 buttons, 6 axes, 1 hat and no balls the name goes on "_12_6_1_0_" and ends with the
    // system's name. Axes come before hats here, the reverse of their order in the file's text.
    return QStringLiteral("%1_%2_%3_%4_%5_%6.conf")
        .arg(MappingName(baseName))
        .arg(buttons)
        .arg(axes)
        .arg(hats)
        .arg(balls)
        .arg(OSName().toLower());
}

QString GuidFileName(const QString& guid)
{
    // The id becomes part of a file name, so an empty one or one with other characters, such as a
    // slash, gives no name.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]+$"));
    return hex.match(guid).hasMatch() ? guid + QStringLiteral(".fs-uae-controller") : QString();
}

QByteArray MappingText(const PadMapping& mapping)
{
    // Sorts a copy, by input name as text, so "button_10" comes before "button_2". Lines with the
    // same input keep their given order.
    QList<QPair<QString, QString>> lines = mapping.lines;
    std::stable_sort(
        lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Author, system and picture are filled in by a single call, so a "%2" inside the author's
    // name stays as it is instead of being replaced.
    QStringList out = {
        QStringLiteral("# Made with Pelloquin 1.0.2 build %1 (controller mapping format 1), %2")
            .arg(Build::Number)
            .arg(mapping.date.toString(QStringLiteral("yyyy-MM-dd"))),
        QStringLiteral("# By: %1  -  %2  -  picture: %3")
            .arg(mapping.author.isEmpty() ? QStringLiteral("?") : mapping.author, OSName(), mapping.picture),
        QString(),
        QStringLiteral("[fs-uae-controller]"),
        QStringLiteral("name = ") + mapping.name,
        QStringLiteral("platform = ") + OSName().toLower(),
        QString(),
        QStringLiteral("[device]"),
        QStringLiteral("type = gamepad"),
        QString(),
        QStringLiteral("[sdl]"),
    };
    if (!mapping.guid.isEmpty())
        out.append(QStringLiteral("guid = ") + mapping.guid);
    out.append(QStringLiteral("buttons = %1").arg(mapping.buttons));
    out.append(QStringLiteral("hats = %1").arg(mapping.hats));
    out.append(QStringLiteral("axes = %1").arg(mapping.axes));
    out.append(QStringLiteral("balls = %1").arg(mapping.balls));
    out.append(QString());
    out.append(QStringLiteral("[default]"));
    out.append(QStringLiteral("include = universal_gamepad"));
    for (const auto& [input, target] : lines)
        out.append(input + QStringLiteral(" = ") + target);
    // ReadMappingText takes this line back only when its value is "west_button", "east_button" or
    // "2".
    if (!mapping.key.isEmpty()) {
        out.append(QString());
        out.append(QStringLiteral(
            "# Button 2 from the keyboard: while this controller is in a port, this key works as its"));
        out.append(
            QStringLiteral("# button 2 and can't be used as a normal key (in the game or for typing)"));
        out.append(QStringLiteral("key_") + mapping.key + QStringLiteral(" = ") + mapping.buttonTwo);
    }
    // The join puts line ends only between lines; the extra one ends the last line too.
    return (out.join(Rules::kCrLf) + Rules::kCrLf).toUtf8();
}

ReadMapping ReadMappingText(const QString& text, const QStringList& targets)
{
    ReadMapping read;
    // One empty slot per target, at the same index as in `targets`; a slot still empty at the end
    // means that no line named that target.
    read.maps = QStringList(targets.size());
    for (const QString& raw : Rules::SplitLines(text)) {
        QStringView keyView;
        QStringView valueView;
        if (!Rules::SplitSetting(QStringView(raw).trimmed(), keyView, valueView))
            continue;
        // Key and value are lowered before the lookup, so `targets` must be in lower case to be
        // found. Sections are not tracked: a line is judged by its key and value alone.
        const QString key = keyView.toString().toLower();
        const QString value = valueView.toString().toLower();
        if (key.startsWith(QLatin1String("key_"))) {
            // "key_space = 2" gives "space". Such a line does not set `taken`, which stands for
            // button, axis and hat lines only.
            if (ButtonTwoValue(value))
                read.key = key.mid(4);
            continue;
        }
        if (!key.startsWith(QLatin1String("button_")) && !key.startsWith(QLatin1String("axis_"))
            && !key.startsWith(QLatin1String("hat_")))
            continue;
        const qsizetype target = targets.indexOf(value);
        if (target < 0)
            continue;
        // When several lines name the same target, the last one wins.
        read.maps[target] = key;
        read.taken = true;
    }
    return read;
}

// The first guid line decides, even when its value is empty, and its value is returned in lower
// case.
QString MappingGuid(const QString& text)
{
    for (const QString& raw : Rules::SplitLines(text)) {
        QStringView key;
        QStringView value;
        if (Rules::SplitSetting(QStringView(raw).trimmed(), key, value)
            && key.compare(QLatin1String("guid"), Qt::CaseInsensitive) == 0)
            return value.toString().toLower();
    }
    return {};
}

QString WriteMappingFile(const QString& path, const QByteArray& text)
{
    QString failure;
    // The reason for a failure is the whole result, so callers test it for empty.
    LocalDB::WriteSmallFile(path, text, &failure);
    return failure;
}

QString MappingAuthor(const QString& nameTag, const QString& twitchLogin)
{
    // "Tag" and "login" give "Tag / login", and one alone stands without the slash. With neither
    // the result is empty, which MappingText shows as "?" when it is given as the author.
    if (twitchLogin.isEmpty())
        return nameTag;
    return nameTag.isEmpty() ? twitchLogin : nameTag + QStringLiteral(" / ") + twitchLogin;
}

} // namespace FSUAE
