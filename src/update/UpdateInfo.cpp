/*
 * Turns the JSON text of one channel into an UpdateInfo and holds the checks a package entry must
 * pass. ReadUpdateInfo parses the text, picks the entry named by Target() and hands it to
 * ReadPackage. Faults take two roads: a malformed field throws and costs the whole record, while a
 * well-formed entry with unacceptable values leaves its reason in `refused` and the rest of the
 * record stands.
 */
#include "update/UpdateInfo.h"

#include "core/Build.h"
#include "core/JsonRead.h"
#include "fsuae/Folders.h"

#include <QRegularExpression>

namespace Updater {

namespace {

using Json = nlohmann::ordered_json;

QString TextOf(const Json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return {};
    // A value that is not a string, null included, makes get throw; ReadUpdateInfo catches that
    // and drops the record.
    return QString::fromStdString(found->get<std::string>());
}

qint64 WholeOf(const Json& object, const char* key, qint64 absent)
{
    const auto found = object.find(key);
    if (found == object.end())
        return absent;
    // Without this test get would quietly turn 7.9 into 7. A number written 7.0 counts as a float
    // and is refused too.
    if (!found->is_number_integer())
        throw std::runtime_error("not a whole number");
    return found->get<qint64>();
}

// The entry's fields, or the reason it is not offered; throws when a required field is missing.
std::optional<Package> ReadPackage(const Json& entry, const QString& prefix, QString& refused)
{
    if (!entry.is_object())
        throw std::runtime_error("entry is not an object");
    // Once this loop has passed, the 0 given to WholeOf for an absent field cannot apply to build
    // or size.
    for (const char* key : {"build", "size", "file", "md5"})
        if (!entry.contains(key))
            throw std::runtime_error("required field missing");
    Package package;
    package.build = WholeOf(entry, "build", 0);
    package.size = WholeOf(entry, "size", 0);
    const QString file = TextOf(entry, "file");
    package.md5 = TextOf(entry, "md5");
    package.sha256 = TextOf(entry, "sha256");
    package.version = TextOf(entry, "version");
    // An empty sha256 passes, as the field is optional, but one that is present has to pass the
    // digest test too.
    if (!IsHexDigest(package.md5, 32) || package.size < 1
        || (!package.sha256.isEmpty() && !IsHexDigest(package.sha256, 64))) {
        refused = QStringLiteral("it has no usable check-sum and size");
        return std::nullopt;
    }
    if (!FileRuleOk(file)) {
        refused = QStringLiteral("its file name is not allowed");
        return std::nullopt;
    }
    package.file = prefix + file;
    return package;
}

} // namespace

int BuildNumber()
{
    return Build::Number;
}

bool IsBetaBuild()
{
    return false;
}

QString Target()
{
    return FSUAE::OSName().toLower();
}

bool FileRuleOk(const QString& file)
{
    if (file.isEmpty() || file.startsWith(QLatin1Char('/')))
        return false;
    for (const QChar bad : {QLatin1Char('?'), QLatin1Char('#'), QLatin1Char('\\'), QLatin1Char(':')})
        if (file.contains(bad))
            return false;
    // split keeps empty parts, so "a//b" and "a/" fail here as well as "a/../b".
    for (const QString& name : file.split(QLatin1Char('/')))
        if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
            return false;
    return true;
}

bool IsHexDigest(const QString& text, int digits)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]+$"));
    return text.size() == digits && hex.match(text).hasMatch();
}

std::optional<UpdateInfo> ReadUpdateInfo(const QByteArray& content, const QString& prefix)
{
    const Json file = JsonRead::Parse(content.toStdString());
    if (file.is_discarded() || !file.is_object())
        return std::nullopt;
    try {
        UpdateInfo info;
        info.beta = !prefix.isEmpty();
        info.minBuild = WholeOf(file, "min_build", 0);
        info.notes = TextOf(file, "notes");
        info.message = TextOf(file, "min_build_message");
        // A missing "packages" or entry is no error: min_build, notes and message are still
        // returned, with no package and no reason.
        if (const auto packages = file.find("packages"); packages != file.end()) {
            if (!packages->is_object())
                return std::nullopt;
            if (const auto entry = packages->find(Target().toStdString()); entry != packages->end())
                info.package = ReadPackage(*entry, prefix, info.refused);
        }
        return info;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace Updater
