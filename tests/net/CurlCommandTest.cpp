/*
 * Checks how a request becomes a curl command, and how curl's output becomes a status. The tests
 * hand a request to Net::CurlCommand, inspect the argument list, read back the files it names, and
 * pass the command to Net::RemoveFiles so that those files don't outlive the test. Others cover
 * the temporary file helpers and the choice between curl and the platform client, which depends on
 * a stored setting, a forcing switch and PATH. That state outlasts a single call, so these tests
 * set or reset it before asking.
 */
#include "NetFixture.h"

#include "core/Curl.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

class NetCurlCommand : public NetFixture, public testing::Test { };

// The value that follows an option, or an empty text when the option is absent.
QString After(const QStringList& arguments, const QString& option)
{
    // Compares whole arguments, case included, and takes the first match, so "-o" is not found
    // inside a longer argument.
    const qsizetype at = arguments.indexOf(option);
    // An option that comes last has no value and gives an empty text too. The result alone can't
    // tell an absent option from an empty value, so tests that care also use contains or count.
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

TEST_F(NetCurlCommand, StatusFromOutputAndExitCode)
{
    struct Case {
        const char* output;
        int exitCode;
        int status;
    };
    // The status is the first run of digits: "xx304" skips to 304, while "2x1" stops at the x and
    // gives 2. A non-zero exit code overrides the output, so "200" with exit code 28 still gives
    // 0. Curl prints "000" when it got no response, which also counts as 0.
    const Case cases[] = {
        {"200", 0, 200},
        {"  \r\n404\n", 0, 404},
        {"xx304", 0, 304},
        {"500", 7, 0},
        {"200", 28, 0},
        {"", 0, 0},
        {"abc", 0, 0},
        {"2x1", 0, 2},
        {"000", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Net::CurlStatus(c.output, c.exitCode), c.status) << c.output << " / " << c.exitCode;
}

TEST_F(NetCurlCommand, MethodOptionOnlyWhenNotGet)
{
    struct Case {
        const char* method;
        bool hasX;
    };
    // GET is recognised in any case and gets no -X. Other methods are passed on as written.
    const Case cases[] = {{"GET", false}, {"get", false}, {"Get", false}, {"POST", true}, {"DELETE", true}};
    for (const Case& c : cases) {
        const auto command = Net::CurlCommand(
            {c.method, QStringLiteral("http://h/x"), {}, {}, {}, 15, QStringLiteral("/r")});
        EXPECT_EQ(command.arguments.contains(QStringLiteral("-X")), c.hasX) << c.method;
        EXPECT_EQ(After(command.arguments, QStringLiteral("-X")),
            c.hasX ? QString::fromLatin1(c.method) : QString());
        Net::RemoveFiles(command);
    }
}

TEST_F(NetCurlCommand, FixedOptionsAndTimeLimit)
{
    const auto command
        = Net::CurlCommand({"GET", QStringLiteral("http://h/x"), {}, {}, {}, 15, QStringLiteral("/reply")});
    const QStringList& a = command.arguments;
    // Stops the test here if the list is empty, because first() must not be called on an empty
    // list.
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(a.first(), QStringLiteral("-q")); // only honoured first
    EXPECT_EQ(After(a, QStringLiteral("-m")), QStringLiteral("3")); // 15 s at the tests' 200 ms a second
    EXPECT_EQ(After(a, QStringLiteral("-A")), QStringLiteral("Pelloquin"));
    EXPECT_EQ(After(a, QStringLiteral("-o")), QStringLiteral("/reply"));
    EXPECT_EQ(After(a, QStringLiteral("-w")), QStringLiteral("%{http_code}"));
    // The leading "=" allows these protocols and no others. The redirect option needs the same
    // limit because -L makes curl follow redirects.
    EXPECT_EQ(After(a, QStringLiteral("--proto")), QStringLiteral("=http,https"));
    EXPECT_EQ(After(a, QStringLiteral("--proto-redir")), QStringLiteral("=http,https"));
    EXPECT_TRUE(a.contains(QStringLiteral("-sS")) && a.contains(QStringLiteral("-L")));
    EXPECT_FALSE(a.contains(QStringLiteral("-k")) || a.contains(QStringLiteral("--insecure")));
    // The address reaches curl through a config file named by -K, in curl's own url = "..."
    // syntax.
    EXPECT_EQ(a.mid(a.size() - 2), QStringList({QStringLiteral("-K"), command.urlFile}));
    EXPECT_EQ(Net::ReadFile(command.urlFile), QByteArray("url = \"http://h/x\"\n"));
    Net::RemoveFiles(command);

    // Back to the default timings, where a second counts in full and 180 stays "180". This has to
    // come after the checks above, which rely on the shortened second.
    Net::Timing() = Net::Timings{};
    const auto real
        = Net::CurlCommand({"GET", QStringLiteral("http://h/x"), {}, {}, {}, 180, QStringLiteral("/r")});
    EXPECT_EQ(After(real.arguments, QStringLiteral("-m")), QStringLiteral("180"));
    Net::RemoveFiles(real);
}

TEST_F(NetCurlCommand, HeadersAndBodyTravelInPrivateFiles)
{
    const Net::HeaderSet headers{{"Accept-Encoding", "identity"}, {"Authorization", "Bearer s3cret"}};
    const auto command = Net::CurlCommand({"POST", QStringLiteral("http://h/x"), "p=abc",
        "application/x-www-form-urlencoded", headers, 15, QStringLiteral("/r")});
    ASSERT_TRUE(command.ready);
    const QString joined = command.arguments.join(QLatin1Char(' '));
    EXPECT_FALSE(joined.contains(QLatin1String("s3cret")));
    EXPECT_FALSE(joined.contains(QLatin1String("p=abc")));
    // The "@" makes curl read the headers, and below the body, from the named file instead of
    // taking the text itself.
    EXPECT_EQ(After(command.arguments, QStringLiteral("-H")), QLatin1Char('@') + command.headerFile);
    EXPECT_EQ(After(command.arguments, QStringLiteral("--data-binary")), QLatin1Char('@') + command.bodyFile);

    for (const QString& file : {command.headerFile, command.bodyFile}) {
        const QFileInfo info(file);
        EXPECT_EQ(info.absolutePath(), Platform::PrivateTempFolder());
        // In Qt's flags the mask 0x0077 covers the group and other bits. The owner and user bits
        // lie above it, so they don't affect this check.
        EXPECT_EQ(info.permissions() & 0x0077, QFileDevice::Permissions())
            << qPrintable(file); // others: nothing
        EXPECT_TRUE(info.permissions().testFlag(QFileDevice::ReadOwner));
    }
    // Given headers keep their order, one to a line, and the content type is added after them.
    EXPECT_EQ(Net::ReadFile(command.headerFile),
        QByteArray("Accept-Encoding: identity\nAuthorization: Bearer s3cret\n"
                   "Content-Type: application/x-www-form-urlencoded\n"));
    EXPECT_EQ(Net::ReadFile(command.bodyFile), QByteArray("p=abc"));
    Net::RemoveFiles(command);
    EXPECT_EQ(TempFilesLeft(), QStringList());
}

TEST_F(NetCurlCommand, EmptyBodySendsNoDataAndNoContentType)
{
    // The content type is given on purpose: without a body it must be left out of the header file.
    const auto command = Net::CurlCommand({"POST", QStringLiteral("http://h/x"), {}, "text/plain",
        {{"Accept-Encoding", "identity"}}, 15, QStringLiteral("/r")});
    EXPECT_FALSE(command.arguments.contains(QStringLiteral("--data-binary")));
    EXPECT_TRUE(command.bodyFile.isEmpty());
    EXPECT_EQ(Net::ReadFile(command.headerFile), QByteArray("Accept-Encoding: identity\n"));
    Net::RemoveFiles(command);
}

TEST_F(NetCurlCommand, HostileValuesStayInsideTheirArgument)
{
    // The quote would end the quoted value in the config file, and the spaces and "-o" would read
    // as further options if the text were ever split.
    const QString url = QStringLiteral("http://h/x?a=\" -o /tmp/evil --url file:///etc/passwd");
    const Net::HeaderSet headers{{"X-A", "v\r\n-o /tmp/evil\nX-Injected: 1"}};
    const auto command = Net::CurlCommand({"GET", url, {}, {}, headers, 15, QStringLiteral("/r")});
    EXPECT_EQ(command.arguments.count(QStringLiteral("-o")), 1);
    EXPECT_EQ(command.arguments.count(QStringLiteral("-K")), 1);
    EXPECT_FALSE(command.arguments.contains(QStringLiteral("--url")));
    const QByteArray sent = Net::ReadFile(command.urlFile);
    ASSERT_TRUE(sent.startsWith("url = \"http://h/x?") && sent.endsWith("\"\n")) << sent.data();
    // Drops the 7 characters of url = " at the front and the closing quote and newline at the end,
    // 9 in all, leaving the address as written.
    const QByteArray inside = sent.mid(7, sent.size() - 9);
    EXPECT_FALSE(inside.contains(' ') || inside.contains('"') || inside.contains('\n')) << sent.data();
    // Each CR and each LF becomes one space, so "v\r\n-o" turns into "v", two spaces and "-o", and
    // the value stays on a single header line.
    EXPECT_EQ(Net::ReadFile(command.headerFile), QByteArray("X-A: v  -o /tmp/evil X-Injected: 1\n"));
    Net::RemoveFiles(command);
}

TEST_F(NetCurlCommand, AddressesStayOffTheCommandLine)
{
    const QString url = QStringLiteral("http://h/send.php?password=s3cret&casterticket=t1cket");
    const auto command = Net::CurlCommand({"POST", url, {}, {}, {}, 15, QStringLiteral("/r")});
    ASSERT_TRUE(command.ready);
    const QString joined = command.arguments.join(QLatin1Char(' '));
    EXPECT_FALSE(joined.contains(QLatin1String("s3cret")) || joined.contains(QLatin1String("t1cket")));
    const QFileInfo info(command.urlFile);
    EXPECT_EQ(info.absolutePath(), Platform::PrivateTempFolder());
    EXPECT_EQ(info.permissions() & 0x0077, QFileDevice::Permissions());
    // An address with nothing to escape is written unchanged, its "?", "=" and "&" included.
    EXPECT_EQ(Net::ReadFile(command.urlFile), "url = \"" + url.toLatin1() + "\"\n");
    Net::RemoveFiles(command);
    EXPECT_EQ(TempFilesLeft(), QStringList());
}

TEST_F(NetCurlCommand, TempFilesAreNamedInThePrivateFolder)
{
    // The run that made it, by its process id and start, so that a later run knows it for its own.
    const Platform::ProcessHandle self = Platform::ProcessHandleOf(Platform::ProcessId());
    const QRegularExpression name(
        QStringLiteral("^pelloquin-out-%1-%2-[0-9a-f]{12}$").arg(self.id).arg(self.started));
    // Both names share the label, process id and start, so only the 12 hex digits can tell them
    // apart.
    const QString first = Net::TempFile(QStringLiteral("out"));
    const QString second = Net::TempFile(QStringLiteral("out"));
    EXPECT_NE(first, second);
    EXPECT_EQ(QFileInfo(first).absolutePath(), Platform::PrivateTempFolder());
    EXPECT_TRUE(name.match(QFileInfo(first).fileName()).hasMatch()) << qPrintable(first);
    EXPECT_FALSE(QFileInfo::exists(first)); // naming creates nothing
}

TEST_F(NetCurlCommand, ReadAndRemoveFiles)
{
    // An empty name and a missing file both read as empty, so callers can't tell them from a file
    // with no content.
    EXPECT_EQ(Net::ReadFile(QString()), QByteArray());
    EXPECT_EQ(Net::ReadFile(folder.File(QStringLiteral("missing"))), QByteArray());
    // The length is given because the data starts with a zero byte, which would otherwise end it.
    // The CR LF pair shows that no line ending is translated.
    folder.Write(QStringLiteral("bin"), QByteArray("\0\xff\r\n", 4));
    EXPECT_EQ(Net::ReadFile(folder.File(QStringLiteral("bin"))), QByteArray("\0\xff\r\n", 4));
    Net::RemoveFile(folder.File(QStringLiteral("bin")));
    // Removing an empty name or a missing file must pass quietly.
    Net::RemoveFile(QString());
    Net::RemoveFile(folder.File(QStringLiteral("missing")));
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("bin"))));
}

TEST_F(NetCurlCommand, ChoiceOfCurl)
{
    struct Case {
        const char* setting; // nullptr: absent
        bool forced;
        bool curl;
    };
    // The setting matches "curl" in any case but is not trimmed, so " curl" doesn't count. Forcing
    // wins over an absent setting and over "wininet".
    const Case cases[] = {
        {nullptr, false, false},
        {"curl", false, true},
        {"CURL", false, true},
        {"Curl", false, true},
        {" curl", false, false},
        {"wininet", false, false},
        {"", false, false},
        {nullptr, true, true},
        {"wininet", true, true},
    };
    for (const Case& c : cases) {
        // Forcing lasts beyond one call, so without this reset an earlier test or row could turn
        // the unforced rows true.
        Net::ResetForceCurlForTest();
        if (c.setting)
            Prefs::Write(QStringLiteral("http"), QString::fromUtf8(c.setting));
        else
            Prefs::Clear();
        if (c.forced)
            Net::StartForcingCurl();
        EXPECT_EQ(Net::UseCurl(), c.curl) << (c.setting ? c.setting : "(absent)") << " forced " << c.forced;
    }
}

TEST_F(NetCurlCommand, NoCurlProgramMeansThePlatformClient)
{
    const QByteArray oldPath = qgetenv("PATH");
    // Curl is then asked for by both the setting and the forcing, yet with no program to be found
    // on this PATH neither may select it.
    qputenv("PATH", QFile::encodeName(runtime.path()));
    Prefs::Write(QStringLiteral("http"), QStringLiteral("curl"));
    Net::StartForcingCurl();
    const bool used = Net::UseCurl();
    const QString exe = Net::CurlExe();
    // Both answers are taken before PATH is restored, as they depend on it.
    qputenv("PATH", oldPath);
    EXPECT_FALSE(used);
    EXPECT_TRUE(exe.isEmpty());
    // With the old PATH back curl is found again, so the failed search was not remembered. This
    // needs curl installed on the machine running the tests.
    EXPECT_FALSE(Net::CurlExe().isEmpty());
}

} // namespace
