/*
 * Checks the address of the problem report in two layers: first the plain query text with its
 * fields, their order and their escaping, then the complete address that carries this text packed
 * as base64 in its q parameter. The second test unpacks the address and compares it with the text
 * function, so it relies on the first for the contents.
 */
#include "mainwindow/menus/ReportQuery.h"

#include "core/Prefs.h"
#include "core/WebBase.h"
#include "fsuae/Folders.h"
#include "support/ProgramFolder.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace MenuReportTestFile {

struct ReportCase {
    const char* name;
    ReportQuery::Fields fields;
    QString rest; // what follows "app=...&os=..."
};

TEST(MenuReport, QueryFieldsInOrder)
{
    // The version and build are written out here, so they have to follow the program's own. The
    // system name differs from machine to machine and is asked for.
    const QString start = QStringLiteral("app=1.0.2%20build%20339&os=") + FSUAE::OSName();
    // The file and name are left out when the report is not about a game, even if they are filled
    // in, as in the first case. A slash becomes %2F and an ampersand %26, so neither can be read
    // as part of the query's structure.
    const ReportCase cases[] = {
        {"about the emulator", {false, QStringLiteral("f"), QStringLiteral("n"), {}},
            QStringLiteral("&about=emulator")},
        {"about a game",
            {true, QStringLiteral("single-player/Lotus 2.fs-uae"), QStringLiteral("Lotus & Co"), {}},
            QStringLiteral("&about=game&file=single-player%2FLotus%202.fs-uae&name=Lotus%20%26%20Co")},
        {"a game without a folder", {true, QStringLiteral("Solo.fs-uae"), QStringLiteral("Solo"), {}},
            QStringLiteral("&about=game&file=Solo.fs-uae&name=Solo")},
        {"signed in", {false, {}, {}, QStringLiteral("pl@yer one")},
            QStringLiteral("&about=emulator&who=pl%40yer%20one")},
        {"unicode name", {true, QStringLiteral("a"), QStringLiteral("Über"), {}},
            QStringLiteral("&about=game&file=a&name=%C3%9Cber")},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportQuery::Text(c.fields), start + c.rest);
    }
}

TEST(MenuReport, AddressCarriesThePackedQueryOnTheService)
{
    ProgramFolder folder;
    // The base ends in a slash, yet the path expected below has a single one before "api".
    Prefs::Write(QString::fromLatin1(Net::ServiceBaseKey), QStringLiteral("http://127.0.0.1:9/"));
    const ReportQuery::Fields fields{true, QStringLiteral("x/y.fs-uae"), QStringLiteral("Y"), {}};
    const QUrl address(ReportQuery::Address(fields));
    EXPECT_EQ(address.scheme(), QStringLiteral("http"));
    EXPECT_EQ(address.path(), QStringLiteral("/api/report.php"));
    const QByteArray packed = QUrlQuery(address).queryItemValue(QStringLiteral("q")).toLatin1();
    // The URL alphabet of base64 has no plus or slash, and the padding is omitted, so the value
    // passes through the query unescaped. Unpacking needs the same two options.
    const QString text = QString::fromUtf8(
        QByteArray::fromBase64(packed, QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    EXPECT_EQ(text, ReportQuery::Text(fields));
}

} // namespace MenuReportTestFile
