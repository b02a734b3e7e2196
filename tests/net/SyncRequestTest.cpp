#include "NetFixture.h"
#include "support/Printers.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>

namespace {

using SyncRequest = RouteTest;

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort()
{
    // Port 0 lets the system pick a free port. The server closes when the function returns, which
    // leaves a number that was free a moment ago, so a connection to it is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

TEST_P(SyncRequest, FetchGetsAFileWithIdentityEncoding)
{
    const QByteArray content("binary\0\xff reply\r\n", 16);
    standIn.Put(QStringLiteral("files/a.bin"), content);
    // Starting from -1, which no request reports, shows that the call itself set the status.
    int status = -1;
    EXPECT_EQ(Net::Fetch(standIn.Url(QStringLiteral("/files/a.bin")), status), content);
    EXPECT_EQ(status, 200);

    const auto requests = standIn.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, QByteArray("GET"));
    EXPECT_EQ(requests[0].Header("Accept-Encoding"), QByteArray("identity"));
    EXPECT_FALSE(requests[0].HasHeader("Authorization"));
    EXPECT_TRUE(requests[0].body.isEmpty());
}

TEST_P(SyncRequest, PostSendsNoBodyAndNoContentType)
{
    int status = -1;
    Net::Post(standIn.Url(QStringLiteral("/echo?a=1&b=two")), status);
    EXPECT_EQ(status, 200);
    const auto requests = standIn.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, QByteArray("POST"));
    EXPECT_EQ(requests[0].query, QStringLiteral("a=1&b=two"));
    EXPECT_FALSE(requests[0].HasHeader("Content-Type"));
    EXPECT_TRUE(requests[0].body.isEmpty());
}

TEST_P(SyncRequest, RequestSendsAFormOnlyWithABody)
{
    struct Case {
        QByteArray method;
        QByteArray body;
        QByteArray authorization;
    };
    // The rows pair methods with and without a body and an authorization. The content type must
    // follow the body and not the method: PUT with a body has one, DELETE without a body has none.
    const Case cases[] = {
        {"POST", Net::Pack(QStringLiteral("action=join&game=Sky Race \u00e9")), "Bearer t0ken"},
        {"PUT", "a=1&b=2", {}},
        {"GET", {}, "Bearer t0ken"},
        {"DELETE", {}, {}},
    };
    for (const Case& c : cases) {
        int status = -1;
        const QString reply
            = Net::Request(c.method, standIn.Url(QStringLiteral("/echo")), c.body, c.authorization, status);
        EXPECT_EQ(status, 200) << c.method.constData();
        // The echo address answers with the request it received, written as JSON, so this also
        // proves that the reply came back whole.
        const StandInRequest echoed = StandInRequest::FromJson(reply.toUtf8());
        EXPECT_EQ(echoed.method, c.method);
        EXPECT_EQ(echoed.body, c.body);
        EXPECT_EQ(echoed.Header("Content-Type"),
            c.body.isEmpty() ? QByteArray() : QByteArray("application/x-www-form-urlencoded"));
        EXPECT_EQ(echoed.HasHeader("Authorization"), !c.authorization.isEmpty());
        EXPECT_EQ(echoed.Header("Authorization"), c.authorization);
    }
    // The packed text arrives whole and unpacks to the form text.
    const StandInRequest first = standIn.Requests().first();
    EXPECT_EQ(
        QByteArray::fromBase64(first.Param(QStringLiteral("p")).toLatin1(), QByteArray::Base64UrlEncoding),
        QStringLiteral("action=join&game=Sky Race \u00e9").toUtf8());
}

TEST_P(SyncRequest, ReplyIsReadAsUtf8)
{
    standIn.Put(QStringLiteral("t.txt"), QStringLiteral("Z\u00fcrich \u2713").toUtf8());
    int status = -1;
    EXPECT_EQ(Net::Request("GET", standIn.Url(QStringLiteral("/t.txt")), {}, {}, status),
        QStringLiteral("Z\u00fcrich \u2713"));
}

TEST_P(SyncRequest, UploadsOneFileAsMultipart)
{
    struct Case {
        const char* field;
        const char* fileName;
        QByteArray content;
    };
    // The first content holds a line break, dashes and a NUL, so it must be carried by length. The
    // second is empty and must still arrive as one part.
    const Case cases[] = {
        {"fileToUpload", "Sky Race.uss", QByteArray("state\r\n--\0bytes", 15)},
        {"file", "scores.hi", {}},
    };
    for (const Case& c : cases) {
        int status = -1;
        Net::UploadAuth(standIn.Url(QStringLiteral("/echo")), QString::fromUtf8(c.field),
            QString::fromUtf8(c.fileName), c.content, "Ticket 42", status);
        EXPECT_EQ(status, 200) << c.field;
    }
    static const QRegularExpression type(
        QStringLiteral("^multipart/form-data; boundary=----Pelloquin[0-9a-f]{24}$"));
    const auto requests = standIn.Requests();
    ASSERT_EQ(requests.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const StandInRequest& r = requests[i];
        EXPECT_EQ(r.method, QByteArray("POST"));
        EXPECT_TRUE(type.match(QString::fromLatin1(r.Header("Content-Type"))).hasMatch());
        EXPECT_EQ(r.Header("Authorization"), QByteArray("Ticket 42"));
        // This must stop the test on failure, because the lines below read the first part.
        ASSERT_EQ(r.parts.size(), 1);
        EXPECT_EQ(r.parts[0].name, QString::fromUtf8(cases[i].field));
        EXPECT_EQ(r.parts[0].filename, QString::fromUtf8(cases[i].fileName));
        EXPECT_EQ(r.parts[0].contentType, QStringLiteral("application/octet-stream"));
        EXPECT_EQ(r.parts[0].content, cases[i].content);
    }
    // Each upload draws a new boundary, so the two content types differ.
    EXPECT_NE(requests[0].Header("Content-Type"), requests[1].Header("Content-Type"));
}

TEST_P(SyncRequest, HostileUploadNamesMakeNoExtraPart)
{
    int status = -1;
    // Both names try to close their quotes, and the file name goes on to start a header, a body
    // and a boundary. With quotes and line breaks escaped they stay plain text inside one part.
    Net::Upload(standIn.Url(QStringLiteral("/echo")), QStringLiteral("file\"; name=\"evil"),
        QStringLiteral("a.hi\"\r\nContent-Type: text/html\r\n\r\nfake\r\n--"), "real", status);
    EXPECT_EQ(status, 200);
    const auto requests = standIn.Requests();
    ASSERT_EQ(requests.size(), 1);
    ASSERT_EQ(requests[0].parts.size(), 1);
    EXPECT_EQ(requests[0].parts[0].contentType, QStringLiteral("application/octet-stream"));
    EXPECT_EQ(requests[0].parts[0].content, QByteArray("real"));
    EXPECT_FALSE(requests[0].parts[0].name.contains(QLatin1Char('"')));
}

TEST_P(SyncRequest, ErrorStatusesAreReplies)
{
    standIn.SetRule(QStringLiteral("/broken"), {500, 0, QByteArray("server fell over"), 0});
    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    const Case cases[] = {{"/missing.txt", 404, "not found"}, {"/broken", 500, "server fell over"}};
    for (const Case& c : cases) {
        int status = -1;
        EXPECT_EQ(Net::Fetch(standIn.Url(QString::fromUtf8(c.path)), status), QByteArray(c.body));
        EXPECT_EQ(status, c.status) << c.path;
    }
}

TEST_P(SyncRequest, NoAnswerWithinTheTimeOutIsStatusZero)
{
    standIn.Put(QStringLiteral("slow.txt"), "late");
    standIn.SetRule(QStringLiteral("/slow.txt"), {0, 3000, std::nullopt, 0});
    const int timeoutSeconds = 2; // 400 ms at the tests' pace
    QElapsedTimer clock;
    clock.start();
    int status = -1;
    const QByteArray reply
        = Net::SendSync("GET", standIn.Url(QStringLiteral("/slow.txt")), {}, {}, {}, timeoutSeconds, status);
    const qint64 waited = clock.elapsed();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_GE(waited, 350);
    // The bounds bracket the 400 ms time-out: 350 allows for coarse timers, and 2500 lies below
    // the 3000 ms delay, so waiting for the late answer would fail. The single request noted
    // afterwards shows that a time-out is not followed by a retry.
    EXPECT_LT(waited, 2500);
    EXPECT_EQ(standIn.Requests().size(), 1);
}

TEST_P(SyncRequest, MissingAnswersAreStatusZero)
{
    const QString addresses[] = {
        QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort()),
        QStringLiteral("http://no-such-host.invalid/x"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("ftp://127.0.0.1:%1/x").arg(standIn.Port()),
        QStringLiteral("not an address"),
    };
    for (const QString& address : addresses) {
        int status = -1;
        EXPECT_TRUE(Net::Fetch(address, status).isEmpty()) << qPrintable(address);
        EXPECT_EQ(status, 0) << qPrintable(address);
        EXPECT_EQ(Net::AnswerNote(status), QStringLiteral("(no answer from the server)"))
            << qPrintable(address);
    }
    EXPECT_TRUE(standIn.Requests().isEmpty());
}

// A status as a person reads it: an answer's status in brackets, and never a bare "(0)".
TEST(NetAnswerNote, SaysTheStatusOrThatNoAnswerCame)
{
    const std::pair<int, const char*> cases[] = {
        {200, "(200)"}, {404, "(404)"}, {503, "(503)"}, {101, "(101)"}, {0, "(no answer from the server)"}};
    for (const auto& [status, note] : cases)
        EXPECT_EQ(Net::AnswerNote(status), QString::fromUtf8(note)) << status;
}

TEST_P(SyncRequest, HostileHeaderOrAddressCannotAddAnything)
{
    const QString evil = folder.File(QStringLiteral("evil"));
    // The quotes and the -o, curl's option for an output file, would make curl write the file if
    // the address were ever split into arguments. The authorization tries the same with line
    // breaks.
    const QString url = standIn.Url(QStringLiteral("/echo?x=\" -o ") + evil + QStringLiteral(" \""));
    int status = -1;
    Net::SendSync(
        "GET", url, {}, {}, "Bearer t\r\nX-Injected: yes\r\n-o " + QFile::encodeName(evil), 15, status);
    EXPECT_EQ(status, 200);
    EXPECT_FALSE(QFileInfo::exists(evil));
    const auto requests = standIn.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_FALSE(requests[0].HasHeader("X-Injected"));
    EXPECT_TRUE(requests[0].Header("Authorization").startsWith("Bearer t"));
    // The extra text is not cut off but stays within the one value, since line breaks in a header
    // value turn into spaces.
    EXPECT_TRUE(requests[0].Header("Authorization").contains("X-Injected: yes"));
    EXPECT_EQ(requests[0].path, QStringLiteral("/echo"));
}

TEST_P(SyncRequest, RepliesPastTheLimitAreRefusedWhole)
{
    // Set after the fixture's own timings and put back by its destructor, so the low limit does
    // not reach other tests.
    Net::Timing().replyLimit = 1024;
    standIn.Put(QStringLiteral("fits.bin"), QByteArray(1024, 'f'));
    standIn.Put(QStringLiteral("big.bin"), QByteArray(1025, 'b'));
    standIn.SetRule(QStringLiteral("/endless"), {200, 0, std::nullopt, 0, 20'000});
    struct Case {
        const char* path;
        int status;
        qsizetype size;
    };
    // The limit is inclusive: 1024 bytes pass, and 1025 are refused. A refused reply gives status
    // 0 and no bytes, even though the server said 200, so a caller cannot mistake a cut-off reply
    // for a complete one.
    const Case cases[] = {{"/fits.bin", 200, 1024}, {"/big.bin", 0, 0}, {"/endless", 0, 0}};
    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        int status = -1;
        const QByteArray reply = Net::Fetch(standIn.Url(QString::fromUtf8(c.path)), status);
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_EQ(reply.size(), c.size) << c.path;
        EXPECT_LT(clock.elapsed(), 2'500) << c.path; // refused as it passed the limit, not at the time-out
    }
}

// Each TEST_P above runs twice, with the route's name at the end, as in
// "Net/SyncRequest.ReplyIsReadAsUtf8/Curl". The NetAnswerNote test needs no route and runs once.
INSTANTIATE_TEST_SUITE_P(Net, SyncRequest, testing::Values(Route::Platform, Route::Curl), RouteName);

} // namespace
