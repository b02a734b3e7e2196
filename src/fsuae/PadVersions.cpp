/*
 * Rewrites configuration lines so that a joystick port naming a versioned controller gets the
 * plain controller, with the version's keys bound in lines of their own at the end.
 * ResolvePadVersions leads: it splits the port's value with PadBase and PadVersion, then
 * PadVersionLines looks both names up in the stored JSON and builds the key lines. PadVersionKeys
 * runs the same rewrite and reads the keys off its tail, so the two agree on what is bound. No
 * parsed setting is kept between calls.
 */
#include "fsuae/PadVersions.h"

#include "core/JsonRead.h"
#include "core/Prefs.h"
#include "fsuae/PadKeyTables.h"
#include "fsuae/TextRules.h"

#include <algorithm>

namespace FSUAE {

namespace {

using Json = nlohmann::ordered_json;

const QString kSeparator = QStringLiteral(" \u00B7 ");
const QString kKeyLine = QStringLiteral("keyboard_key_");

// The key of a "keyboard_key_<key> = ..." line, lower case.
QString BoundKey(const QString& line)
{
    // The prefix is cut by length without a check, so a caller must pass a line that starts with
    // it: "keyboard_key_F1 = ..." gives "f1".
    return line.mid(kKeyLine.size()).section(QLatin1Char(' '), 0, 0).toLower();
}

// The member of the object with this name, the exact spelling first, else ignoring letter case.
const Json* Member(const Json& object, const QString& name)
{
    if (!object.is_object())
        return nullptr;
    const std::string wanted = name.toStdString();
    const auto exact = object.find(wanted);
    if (exact != object.end())
        return &exact.value();
    // Reached only without an exact match; among names that differ just in letter case, the first
    // in stored order wins. The pointer returned points into the object, which must outlive it.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (QString::fromStdString(it.key()).compare(name, Qt::CaseInsensitive) == 0)
            return &it.value();
    }
    return nullptr;
}

} // namespace

QString PadBase(const QString& entry)
{
    const qsizetype at = entry.indexOf(kSeparator);
    return at < 0 ? entry : entry.left(at);
}

QString PadVersion(const QString& entry)
{
    const qsizetype at = entry.indexOf(kSeparator);
    // Only the first separator splits, so "Pad · A · B" gives "A · B".
    return at < 0 ? QString() : entry.mid(at + kSeparator.size());
}

Json PadVersions()
{
    const QString text = Prefs::Read(QStringLiteral("pad_keys"), QString());
    if (!text.isEmpty()) {
        Json parsed = JsonRead::Parse(text.toStdString());
        // Text that parses to anything but an object falls through to the empty one, so callers
        // can search the result unchecked.
        if (parsed.is_object())
            return parsed;
    }
    return Json::object();
}

QStringList PadVersionNames(const QString& padBase)
{
    QStringList names;
    // Kept in a local because pad points into it.
    const Json versions = PadVersions();
    const Json* pad = Member(versions, padBase);
    if (!pad || !pad->is_object())
        return names;
    for (auto it = pad->begin(); it != pad->end(); ++it)
        names.append(QString::fromStdString(it.key()));
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        // Names equal but for letter case are ordered by plain comparison, "Fire" before "fire",
        // which keeps the order fixed.
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QStringList PadVersionLines(qint64 port, const QString& padBase, const QString& version)
{
    QStringList lines;
    const Json versions = PadVersions();
    const Json* pad = Member(versions, padBase);
    const Json* keys = pad ? Member(*pad, version) : nullptr;
    if (!keys || !keys->is_object())
        return lines;
    // The blank before "=" is where BoundKey ends the key.
    const QString action = QStringLiteral(" = action_joy_%1_").arg(port);
    for (auto it = keys->begin(); it != keys->end(); ++it) {
        // Only a key and a job of the window's tables become a line: any other text in the setting
        // would reach FS-UAE as configuration of its own.
        const QString key = PadKeyOf(QString::fromStdString(it.key()));
        const QString job = it.value().is_string()
            ? PadJobOf(QString::fromStdString(it.value().get<std::string>()))
            : QString();
        if (!key.isEmpty() && !job.isEmpty())
            lines.append(kKeyLine + key + action + job);
    }
    return lines;
}

QStringList ResolvePadVersions(const QStringList& lines)
{
    QStringList result;
    QStringList trailer;
    QStringList bound;
    result.reserve(lines.size());
    for (const QString& line : lines) {
        const QStringView copy = QStringView(line).trimmed();
        QStringView key;
        QStringView value;
        const bool candidate = copy.startsWith(QLatin1String("joystick_port_"), Qt::CaseInsensitive)
            && Rules::SplitSetting(copy, key, value);
        const QString version = candidate ? PadVersion(value.toString()) : QString();
        const QList<QStringView> parts = candidate ? key.split(QLatin1Char('_')) : QList<QStringView>();
        // "joystick_port_1" has three parts and goes on; "joystick_port_1_mode" has four and stays
        // as written, as does a port without a version.
        if (parts.size() != 3 || version.isEmpty()) {
            result.append(line);
            continue;
        }
        const QString base = PadBase(value.toString());
        // Both branches add exactly one line per line given; PadVersionKeys relies on that to find
        // where the trailer starts.
        result.append(key.toString() + QStringLiteral(" = ") + base);
        trailer.append(QStringLiteral("# ") + base + QStringLiteral(": keyboard version \"") + version
            + QStringLiteral("\" (Pelloquin)"));
        for (const QString& keyLine : PadVersionLines(Rules::LeadingDigits(parts[2]), base, version)) {
            const QString key = BoundKey(keyLine);
            // The list spans all the port lines, so if ports 0 and 1 both bind "a", the line of
            // whichever comes first stays.
            if (!bound.contains(key)) {
                bound.append(key);
                trailer.append(keyLine);
            }
        }
    }
    return result + trailer;
}

QStringList PadVersionKeys(const QStringList& lines)
{
    QStringList keys;
    const QStringList resolved = ResolvePadVersions(lines);
    // The keyboard blocks follow the lines, one resolved line for each given.
    for (qsizetype i = lines.size(); i < resolved.size(); ++i) {
        // Passes over the "# " heading of each block. Keyboard lines among the given ones lie
        // before the starting index and are not reported.
        if (resolved[i].startsWith(kKeyLine))
            keys.append(BoundKey(resolved[i]));
    }
    return keys;
}

} // namespace FSUAE
