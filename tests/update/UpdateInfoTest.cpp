// Reading version.json, the package entry's rules and the download area's addresses.

#include "update/UpdateInfo.h"
#include "update/UpdateAddress.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

using Updater::ReadUpdateInfo;

// Thirty-two digits in mixed case: both cases must pass the check, and the record must hand the
// text back unchanged.
const QString kInfoMd5 = QStringLiteral("0123456789abcdef0123456789ABCDEF");

// Puts the fields, given without their outer braces, into the "linux" entry of an otherwise
// complete record. The three closing braces end the entry, the packages and the record.
QByteArray Entry(const QString& fields)
{
    return (
        QStringLiteral(R"({"min_build": 5, "notes": "n", "min_build_message": "m", "packages": {"linux": {)")
        + fields + QStringLiteral("}}}"))
        .toUtf8();
}

TEST(UpdateInfo, ReadsTheRecordOfAChannel)
{
    // The raw strings break off inside an open quotation mark, so that each digest lands between
    // the quotes of its JSON value.
    const auto info
        = ReadUpdateInfo(Entry(QStringLiteral(R"("build": 345, "size": 10, "file": "p/x.tgz", "md5": ")")
                             + kInfoMd5 + QStringLiteral(R"(", "version": "2.1", "sha256": ")")
                             + QString(64, QLatin1Char('a')) + QStringLiteral("\"")),
            QStringLiteral("_beta/"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->beta);
    EXPECT_EQ(info->minBuild, 5);
    EXPECT_EQ(info->notes, QStringLiteral("n"));
    EXPECT_EQ(info->message, QStringLiteral("m"));
    ASSERT_TRUE(info->package);
    EXPECT_EQ(info->package->build, 345);
    EXPECT_EQ(info->package->size, 10);
    // The channel's folder is put before the file name: "_beta/" and "p/x.tgz" give
    // "_beta/p/x.tgz". The same prefix is what sets the beta mark.
    EXPECT_EQ(info->package->file, QStringLiteral("_beta/p/x.tgz"));
    EXPECT_EQ(info->package->md5, kInfoMd5);
    EXPECT_EQ(info->package->version, QStringLiteral("2.1"));
    EXPECT_EQ(info->package->sha256, QString(64, QLatin1Char('a')));
}

// One content and its expected outcome. Without a record the other two answers are not looked at;
// with one, a missing package is either plainly absent or refused with a reason.
struct InfoCase {
    const char* name;
    QByteArray content;
    bool record;
    bool package;
    bool refused;
};

TEST(UpdateInfo, KeepsOrDiscardsAsTheEntryDeserves)
{
    const QString ok = QStringLiteral(R"("build": 345, "size": 10, "file": "x.tgz", "md5": ")") + kInfoMd5
        + QStringLiteral("\"");
    // Two kinds of failure are kept apart. A required field that is missing or of the wrong type,
    // such as a size given as text, loses the whole record. A field of the right type with an
    // unacceptable value, such as size 0 or an md5 of 31 digits, keeps the record and its notes
    // but refuses the package. An entry for another system alone is neither: the record stands,
    // with no package and no reason.
    const QList<InfoCase> cases = {
        {"empty object", "{}", true, false, false},
        {"not JSON", "<html>", false, false, false},
        {"an array", "[1]", false, false, false},
        {"no entry for this system", R"({"packages": {"windows": {"build": 1}}})", true, false, false},
        {"packages a text", R"({"packages": "x"})", false, false, false},
        {"entry a number", R"({"packages": {"linux": 3}})", false, false, false},
        {"fine", Entry(ok), true, true, false},
        {"no size",
            Entry(QStringLiteral(R"("build": 345, "file": "x.tgz", "md5": ")") + kInfoMd5
                + QStringLiteral("\"")),
            false, false, false},
        {"no md5", Entry(QStringLiteral(R"("build": 345, "size": 10, "file": "x.tgz")")), false, false,
            false},
        {"size a text",
            Entry(QStringLiteral(R"("build": 345, "size": "10", "file": "x.tgz", "md5": ")") + kInfoMd5
                + QStringLiteral("\"")),
            false, false, false},
        {"empty md5", Entry(QStringLiteral(R"("build": 345, "size": 10, "file": "x.tgz", "md5": "")")), true,
            false, true},
        {"md5 of 31 digits",
            Entry(QStringLiteral(R"("build": 345, "size": 10, "file": "x.tgz", "md5": ")") + kInfoMd5.left(31)
                + QStringLiteral("\"")),
            true, false, true},
        {"md5 not hexadecimal",
            Entry(QStringLiteral(R"("build": 345, "size": 10, "file": "x.tgz", "md5": ")")
                + QString(32, QLatin1Char('g')) + QStringLiteral("\"")),
            true, false, true},
        {"size 0",
            Entry(QStringLiteral(R"("build": 345, "size": 0, "file": "x.tgz", "md5": ")") + kInfoMd5
                + QStringLiteral("\"")),
            true, false, true},
        {"bad sha256", Entry(ok + QStringLiteral(R"(, "sha256": "abc")")), true, false, true},
        {"file leaves the area",
            Entry(QStringLiteral(R"("build": 345, "size": 10, "file": "../x.tgz", "md5": ")") + kInfoMd5
                + QStringLiteral("\"")),
            true, false, true},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = ReadUpdateInfo(c.content, QString());
        // An ASSERT, because the lines below read through the result: going on with a record
        // expected but not returned would be of no use.
        ASSERT_EQ(bool(info), c.record);
        if (!info)
            continue;
        EXPECT_EQ(bool(info->package), c.package);
        EXPECT_EQ(!info->refused.isEmpty(), c.refused);
    }
}

TEST(UpdateInfo, FileRules)
{
    // A space and subfolders are allowed. Refused are an empty name, a leading slash, empty or dot
    // segments, a backslash, a full address, and the signs that would start a query or a fragment.
    // "a/./x.tgz" is refused too, although it would resolve inside the area: the rule looks at the
    // segments, not at where they lead.
    const QList<QPair<const char*, bool>> cases = {
        {"pelloquin.tgz", true},
        {"linux/339/pelloquin build.zip", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x.tgz", false},
        {"a/../../x.tgz", false},
        {"a/./x.tgz", false},
        {"a//x.tgz", false},
        {"x.tgz?y=1", false},
        {"x.tgz#frag", false},
        {"a\\x.tgz", false},
        {"https://elsewhere.example/x.tgz", false},
    };
    for (const auto& [file, ok] : cases)
        EXPECT_EQ(Updater::FileRuleOk(QString::fromUtf8(file)), ok) << file;
}

TEST(UpdateAddress, PackageAddressIsEncodedAndStaysInTheArea)
{
    const QString base = QStringLiteral("https://www.site.example/downloads/");
    // The space becomes %20 and the percent sign %25 while the slash stays a separator. The digest
    // goes into the query in lower case, "ABCDEF" as "abcdef".
    EXPECT_EQ(Updater::PackageUrl(base, QStringLiteral("_beta/a b%.tgz"), QStringLiteral("ABCDEF")),
        QStringLiteral("https://www.site.example/downloads/_beta/a%20b%25.tgz?md5=abcdef"));
    // A file that breaks the rules yields an empty address instead of a repaired one, so callers
    // have to check for empty.
    EXPECT_TRUE(Updater::PackageUrl(base, QStringLiteral("../x.tgz"), kInfoMd5).isEmpty());
    EXPECT_TRUE(Updater::PackageUrl(base, QStringLiteral("x.tgz?a=b"), kInfoMd5).isEmpty());
}

TEST(UpdateAddress, OnlyHttpsOrLoopbackIsTrusted)
{
    // With https the host is not restricted; plain http passes just for this machine, by number or
    // as localhost, with or without a port. Loopback does not excuse another scheme, as the ftp
    // case shows.
    EXPECT_TRUE(Updater::AreaTrusted(QStringLiteral("https://www.site.example/downloads/")));
    EXPECT_TRUE(Updater::AreaTrusted(QStringLiteral("http://127.0.0.1:8080/downloads/")));
    EXPECT_TRUE(Updater::AreaTrusted(QStringLiteral("http://localhost/downloads/")));
    EXPECT_FALSE(Updater::AreaTrusted(QStringLiteral("http://www.site.example/downloads/")));
    EXPECT_FALSE(Updater::AreaTrusted(QStringLiteral("ftp://127.0.0.1/downloads/")));
    EXPECT_FALSE(Updater::AreaTrusted(QStringLiteral("not an address")));
}

TEST(UpdateAddress, PackageAndTemporaryNames)
{
    // The file's ending alone chooses between the two package kinds, whatever its case. "x.tar.gz"
    // gets ".tgz", and so does "zip", which has no dot and therefore no ending.
    EXPECT_EQ(Updater::PackageName(340, QStringLiteral("x.ZIP")), QStringLiteral("update-340.zip"));
    EXPECT_EQ(Updater::PackageName(340, QStringLiteral("x.tar.gz")), QStringLiteral("update-340.tgz"));
    EXPECT_EQ(Updater::PackageName(340, QStringLiteral("zip")), QStringLiteral("update-340.tgz"));
    // An own name is "update-", then a number, then nothing or one of the two package endings, in
    // upper or lower case. The whole name has to match: "update-340.zip.part" has more after the
    // ending and "my-update-340" more before the start, so neither counts as the updater's.
    const QList<QPair<const char*, bool>> names = {{"update-340", true}, {"UPDATE-340.ZIP", true},
        {"update-1.tgz", true}, {"update-", false}, {"update-notes.txt", false}, {"update-340.exe", false},
        {"update-340.zip.part", false}, {"my-update-340", false}};
    for (const auto& [name, own] : names)
        EXPECT_EQ(Updater::IsUpdaterName(QString::fromUtf8(name)), own) << name;
}

TEST(UpdateAddress, InfoAddressesOfBothChannels)
{
    const QString base = QStringLiteral("https://s.example/downloads/");
    // The 339 is not passed in here; it comes from the code under test, so a change of that number
    // there has to be followed in both lines.
    EXPECT_EQ(Updater::InfoUrl(base, false), base + QStringLiteral("version.json?from=339"));
    EXPECT_EQ(Updater::InfoUrl(base, true), base + QStringLiteral("_beta/version.json?from=339"));
}

} // namespace
