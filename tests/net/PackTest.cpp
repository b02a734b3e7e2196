/*
 * Checks the pure building blocks of a web request without sending one: packed text, form and
 * multipart bodies, headers, address and method checks, and the joining of base and path. Most
 * tests run a table of inputs beside the exact bytes expected, so a change of format shows up as a
 * failed row. Form bodies are also decoded again and compared with the pairs that went in. Only
 * the test of the base addresses touches settings, and it makes a program folder first.
 */
#include "core/Net.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "support/ProgramFolder.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(NetPack, Base64UrlOfUtf8WithoutPadding)
{
    struct Case {
        const char* text;
        const char* packed;
    };
    // One, two and three bytes cover the three padding cases. "f" is 0x66, whose bits split into
    // 011001 and 10 filled up to 100000, so 25 and 32, which are "Z" and "g"; the usual "==" is
    // left off.
    const Case cases[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"},
        {"\xc3\xbf\xc3\xbe?>", "w7_Dvj8-"}, // "ÿþ?>": the standard alphabet would give "+" and "/"
        {"caf\xc3\xa9", "Y2Fmw6k"}, // "café": packed from its UTF-8 bytes
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Net::B64Url(text), QByteArray(c.packed)) << c.text;
        EXPECT_EQ(Net::Pack(text), "p=" + QByteArray(c.packed)) << c.text;
        EXPECT_EQ(Net::PackQuery(text), QStringLiteral("q=") + QString::fromLatin1(c.packed)) << c.text;
    }
}

TEST(NetPack, NeverHoldsPlusSlashOrEquals)
{
    // The text grows by one character a round, two UTF-8 bytes each at first, so its byte length
    // runs through 2, 4, 6 and thus through each padding case. The last character is 0xA0 + 299 *
    // 7 = 0x8CD, well below the surrogates, so toUtf8 loses nothing.
    QString text;
    for (int i = 0; i < 300; ++i) {
        text += QChar(0xA0 + i * 7);
        const QByteArray packed = Net::B64Url(text);
        ASSERT_FALSE(packed.contains('+') || packed.contains('/') || packed.contains('=')) << i;
        ASSERT_EQ(QByteArray::fromBase64(packed, QByteArray::Base64UrlEncoding), text.toUtf8()) << i;
    }
}

TEST(NetMultipart, BodyHasOnePartByteForByte)
{
    // The length is passed because the content holds a NUL, at which a plain C string would end.
    // The line break and the two dashes in it resemble a boundary line and must still pass through
    // untouched.
    const QByteArray file("line\r\n--not-a-boundary\0end", 27);
    const QByteArray body
        = Net::MultipartBody("----PelloquinB", QStringLiteral("file"), QStringLiteral("a.hi"), file);
    const QByteArray head = "------PelloquinB\r\n"
                            "Content-Disposition: form-data; name=\"file\"; filename=\"a.hi\"\r\n"
                            "Content-Type: application/octet-stream\r\n\r\n";
    ASSERT_TRUE(body.startsWith(head));
    EXPECT_EQ(body.mid(head.size(), file.size()), file);
    EXPECT_EQ(body.mid(head.size() + file.size()), QByteArray("\r\n------PelloquinB--\r\n"));
    // The closing part is 22 bytes: a line break (2), two dashes and the 14-byte boundary (16),
    // two more dashes (2) and the last line break (2).
    EXPECT_EQ(body.size(), head.size() + file.size() + 22);
}

TEST(NetMultipart, EmptyFileLiesBetweenBlankLineAndClosingBoundary)
{
    const QByteArray body = Net::MultipartBody("B", QStringLiteral("f"), QStringLiteral("n"), {});
    EXPECT_TRUE(body.endsWith("application/octet-stream\r\n\r\n\r\n--B--\r\n"));
}

TEST(NetMultipart, NamesCannotAddHeadersOrParts)
{
    struct Case {
        const char* given;
        const char* written;
    };
    const Case cases[] = {
        {"plain name.uss", "plain name.uss"},
        {"a\"; filename=\"evil", "a%22; filename=%22evil"},
        {"x\r\nContent-Type: text/html\r\n\r\n--B", "x%0D%0AContent-Type: text/html%0D%0A%0D%0A--B"},
        {"lone\nline", "lone%0Aline"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.given);
        const QByteArray body = Net::MultipartBody("B", name, name, "x");
        const QByteArray written(c.written);
        EXPECT_TRUE(body.contains("name=\"" + written + "\"; filename=\"" + written + "\"\r\n")) << c.given;
        // The six are the ends of the opening boundary, the two header lines and the blank line,
        // then the one before the closing boundary and the one after it. A line break let through
        // from a name would raise the count.
        EXPECT_EQ(body.count("\r\n"), 6) << c.given; // the lines of one part and nothing more
    }
}

TEST(NetMultipart, EachBoundaryIsNew)
{
    static const QRegularExpression form(QStringLiteral("^----Pelloquin[0-9a-f]{24}$"));
    QSet<QByteArray> seen;
    for (int i = 0; i < 20; ++i) {
        const QByteArray boundary = Net::NewBoundary();
        EXPECT_TRUE(form.match(QString::fromLatin1(boundary)).hasMatch()) << boundary.constData();
        seen.insert(boundary);
    }
    EXPECT_EQ(seen.size(), 20);
}

TEST(NetHeaders, LaterValueReplacesEarlierWhateverTheCase)
{
    Net::HeaderSet headers;
    Net::SetHeader(headers, "Accept-Encoding", "gzip");
    Net::SetHeader(headers, "If-None-Match", "\"a\"");
    Net::SetHeader(headers, "accept-encoding", "identity");
    // Replacing changes the value in place: the entry keeps its position and the spelling of the
    // name that was set first.
    ASSERT_EQ(headers.size(), 2);
    EXPECT_EQ(headers[0].first, QByteArray("Accept-Encoding"));
    EXPECT_EQ(headers[0].second, QByteArray("identity"));
}

TEST(NetHeaders, CleaningKeepsOneLine)
{
    struct Case {
        QByteArray name, value, cleanName, cleanValue;
    };
    // In a value the CR, the LF and the NUL each become one space, so the would-be second header
    // stays part of the first one's text. In a name such characters are removed instead, along
    // with the space and the colon.
    const Case cases[] = {
        {"Authorization", "Bearer abc", "Authorization", "Bearer abc"},
        {"X-A", QByteArray("v\r\nX-Injected: 1\0z", 18), "X-A", "v  X-Injected: 1 z"},
        {"Bad Name:\r\n", "v", "BadName", "v"},
    };
    for (const Case& c : cases) {
        const auto [name, value] = Net::CleanHeader(c.name, c.value);
        EXPECT_EQ(name, c.cleanName);
        EXPECT_EQ(value, c.cleanValue);
    }
}

TEST(NetAddresses, OnlyHttpAndHttpsWithAHost)
{
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/x", true},
        {"HTTPS://service.pelloquin.example/api/?action=database", true},
        {"file:///etc/passwd", false},
        {"ftp://host/file", false},
        {"gopher://host/", false},
        {"http:///no-host", false},
        {"/relative/path", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Net::IsWebAddress(QString::fromUtf8(c.url)), c.web) << c.url;
}

TEST(NetAddresses, MethodsAreTokens)
{
    EXPECT_TRUE(Net::IsMethod("GET"));
    // Lower case passes, so the check does not insist on the usual spelling. Spaces and line
    // breaks fail, as they would end the method early in a request line.
    EXPECT_TRUE(Net::IsMethod("post"));
    EXPECT_FALSE(Net::IsMethod(""));
    EXPECT_FALSE(Net::IsMethod("GET -o /tmp/x"));
    EXPECT_FALSE(Net::IsMethod("GET\r\nX: y"));
}

TEST(NetWebBase, SettingsPointTheProgramElsewhere)
{
    // The default bases are checked before the loop, which overwrites both settings.
    ProgramFolder folder;
    EXPECT_TRUE(Net::ServiceBase().endsWith(QLatin1String(".example")));
    EXPECT_TRUE(Net::SiteBase().endsWith(QLatin1String(".example")));
    struct Case {
        const char* base;
        const char* path;
        const char* joined;
    };
    // Base and path meet at exactly one slash: extra ones at the end of the base are dropped, and
    // a missing one is added, even for an empty path.
    const Case cases[] = {
        {"http://127.0.0.1:5000", "/api/?action=database&v=1.0.2",
            "http://127.0.0.1:5000/api/?action=database&v=1.0.2"},
        {"http://127.0.0.1:5000/", "/api/", "http://127.0.0.1:5000/api/"},
        {"http://h/base//", "files/a.png", "http://h/base/files/a.png"},
        {"http://h", "", "http://h/"},
    };
    for (const Case& c : cases) {
        Prefs::Write(QString::fromLatin1(Net::ServiceBaseKey), QString::fromUtf8(c.base));
        Prefs::Write(QString::fromLatin1(Net::SiteBaseKey), QString::fromUtf8(c.base));
        EXPECT_EQ(Net::ServiceUrl(QString::fromUtf8(c.path)), QString::fromUtf8(c.joined)) << c.base;
        EXPECT_EQ(Net::SiteUrl(QString::fromUtf8(c.path)), QString::fromUtf8(c.joined)) << c.base;
    }
}

} // namespace

namespace {

// The pairs a standard form decoder reads out of a packed form body.
QList<QPair<QString, QString>> DecodeForm(const QByteArray& body)
{
    EXPECT_TRUE(body.startsWith("p="));
    const QByteArray form = QByteArray::fromBase64(body.mid(2), QByteArray::Base64UrlEncoding);
    QList<QPair<QString, QString>> pairs;
    // Splitting an empty array gives one empty part, which would be read as a pair of two empty
    // strings.
    if (form.isEmpty())
        return pairs;
    for (const QByteArray& part : form.split('&')) {
        const qsizetype eq = part.indexOf('=');
        // Percent decoding leaves a "+" as it is, so a space has to arrive as %20 to compare
        // equal.
        pairs.append({QUrl::fromPercentEncoding(part.left(eq)), QUrl::fromPercentEncoding(part.mid(eq + 1))});
    }
    return pairs;
}

TEST(NetFormBody, PairsArriveUnchangedThroughAFormDecoder)
{
    struct Case {
        QStringList items;
        QList<QPair<QString, QString>> pairs;
    };
    const QString odd = QStringLiteral("a&b=c+d e%f/\u00e9\u6f22\U0001F600\n");
    // Items are taken two at a time as name and value. A last item without a partner is dropped,
    // while an empty value still makes a pair.
    const Case cases[] = {
        {{}, {}},
        {{QStringLiteral("lonely")}, {}},
        {{QStringLiteral("action"), QStringLiteral("poll"), QStringLiteral("dropped")},
            {{QStringLiteral("action"), QStringLiteral("poll")}}},
        {{odd, odd, QStringLiteral("empty"), QString()}, {{odd, odd}, {QStringLiteral("empty"), QString()}}},
    };
    for (const Case& c : cases) {
        const QByteArray body = Net::FormBody(c.items);
        EXPECT_EQ(DecodeForm(body), c.pairs) << body.toStdString();
        // The "p=" in front has an equals sign of its own, so that check starts behind it.
        EXPECT_FALSE(body.contains('+') || body.contains('/') || body.mid(2).contains('='));
    }
    EXPECT_EQ(Net::FormBody({}), QByteArray("p="));
}

} // namespace
