#include "JobRecorder.h"
#include "NetFixture.h"
#include "support/Printers.h"
#include "support/SpecialFiles.h"

#include "core/HttpJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

using HttpJobRoutes = RouteTest;

TEST_P(HttpJobRoutes, ContentArrivesWithItsStatus)
{
    standIn.Put(QStringLiteral("a.txt"), "hello");
    standIn.SetRule(QStringLiteral("/broken"), {503, 0, QByteArray("try later"), 0});
    struct Case {
        const char* path;
        int status;
        const char* content;
    };
    // A 404 or 503 is an answer like the 200: it arrives as content with its body, not as an
    // error.
    const Case cases[]
        = {{"/a.txt", 200, "hello"}, {"/nothing-here", 404, "not found"}, {"/broken", 503, "try later"}};
    for (const Case& c : cases) {
        const auto job = std::make_shared<HttpJob>();
        JobRecorder recorder;
        recorder.Watch(job.get());
        const QString url = standIn.Url(QString::fromUtf8(c.path));
        job->Send("GET", url, 15);
        ASSERT_TRUE(recorder.WaitForEvent()) << c.path;
        ASSERT_EQ(recorder.events.size(), 1) << c.path;
        const auto& event = recorder.events[0];
        EXPECT_EQ(event.kind, QStringLiteral("content")) << c.path;
        EXPECT_EQ(event.job, job.get());
        EXPECT_EQ(event.url, url);
        EXPECT_EQ(event.status, c.status) << c.path;
        EXPECT_EQ(event.content, QByteArray(c.content)) << c.path;
    }
}

TEST_P(HttpJobRoutes, HeadersAndBodyAreSentOnlyWhenGiven)
{
    struct Case {
        QByteArray body;
        QByteArray type;
    };
    const Case cases[] = {{"p=abc", "application/x-www-form-urlencoded"}, {{}, "text/plain"}};
    for (const Case& c : cases) {
        const auto job = std::make_shared<HttpJob>();
        JobRecorder recorder;
        recorder.Watch(job.get());
        job->RequestHeader("X-Game", "first");
        // The same name in other letter case: the server must see this second value, not the
        // first.
        job->RequestHeader("x-game", "Sky Race");
        job->SetRequestContent(c.body, c.type);
        job->Send("POST", standIn.Url(QStringLiteral("/echo")), 15);
        ASSERT_TRUE(recorder.WaitForEvent());
        const StandInRequest echoed = StandInRequest::FromJson(recorder.events[0].content);
        EXPECT_EQ(echoed.method, QByteArray("POST"));
        EXPECT_EQ(echoed.body, c.body);
        // A content type without a body is not sent, so the second case expects the header to be
        // empty.
        EXPECT_EQ(echoed.Header("Content-Type"), c.body.isEmpty() ? QByteArray() : c.type);
        EXPECT_EQ(echoed.Header("X-Game"), QByteArray("Sky Race"));
    }
}

TEST_P(HttpJobRoutes, SendIntoAFileRaisesOnlyFileReceived)
{
    const QByteArray content("sqlite\0bytes", 12);
    standIn.Put(QStringLiteral("db/file.bin"), content);
    struct Case {
        const char* path;
        int status;
        QByteArray saved;
    };
    // Both cases save to the same target. The second body has 9 bytes and the first 12, so writing
    // over the old file without shortening it would leave 3 stale bytes and fail the comparison.
    const Case cases[] = {{"/db/file.bin", 200, content}, {"/db/none.bin", 404, "not found"}};
    for (const Case& c : cases) {
        const QString target = folder.File(QStringLiteral("download.tmp"));
        const auto job = std::make_shared<HttpJob>();
        JobRecorder recorder;
        recorder.Watch(job.get());
        job->Send("GET", standIn.Url(QString::fromUtf8(c.path)), target, 15);
        ASSERT_TRUE(recorder.WaitForEvent());
        ASSERT_EQ(recorder.events.size(), 1);
        EXPECT_EQ(recorder.events[0].kind, QStringLiteral("file")) << c.path;
        EXPECT_EQ(recorder.events[0].status, c.status);
        EXPECT_EQ(recorder.events[0].file, target);
        EXPECT_EQ(Net::ReadFile(target), c.saved);
    }
}

TEST_P(HttpJobRoutes, FailedDownloadLeavesTheTargetAlone)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const int port = closed.serverPort();
    closed.close();
    // Gives the failure something to destroy: emptying the target before a reply has come would
    // show up in the last check.
    folder.Write(QStringLiteral("download.tmp"), "earlier answer");
    const auto job = std::make_shared<HttpJob>();
    JobRecorder recorder;
    recorder.Watch(job.get());
    job->Send("GET", QStringLiteral("http://127.0.0.1:%1/x").arg(port),
        folder.File(QStringLiteral("download.tmp")), 15);
    ASSERT_TRUE(recorder.WaitForEvent());
    ASSERT_EQ(recorder.events.size(), 1);
    EXPECT_EQ(recorder.events[0].kind, QStringLiteral("error"));
    EXPECT_FALSE(recorder.events[0].message.isEmpty());
    EXPECT_EQ(folder.Read(QStringLiteral("download.tmp")), QByteArray("earlier answer"));
}

// A target that is a FIFO or a link to a device is refused before anything is asked, and left as it was.
TEST_P(HttpJobRoutes, ATargetThatIsNotARegularFileIsRefused)
{
    standIn.Put(QStringLiteral("db/file.bin"), "the reply");
    for (const Odd kind : {Odd::Fifo, Odd::LinkToNull}) {
        SCOPED_TRACE(int(kind));
        const QString target = folder.File(QStringLiteral("download.tmp"));
        QFile::remove(target);
        ASSERT_TRUE(MakeOdd(folder.Path(), {kind, "download.tmp"}));
        // Set up before the send, because opening a FIFO for writing normally blocks until
        // somebody has it open for reading. It also shows afterwards whether a byte was written.
        const FifoReader reader(target);
        const auto job = std::make_shared<HttpJob>();
        JobRecorder recorder;
        recorder.Watch(job.get());
        job->Send("GET", standIn.Url(QStringLiteral("/db/file.bin")), target, 15);
        ASSERT_TRUE(recorder.WaitForEvent());
        ASSERT_EQ(recorder.events.size(), 1);
        EXPECT_EQ(recorder.events[0].kind, QStringLiteral("error"));
        EXPECT_EQ(recorder.events[0].message,
            QStringLiteral("could not write ") + target + QStringLiteral(": it is not a regular file"));
        // isFile follows links, so it is false for a FIFO and for a link to a device alike.
        // isSymLink looks at the entry itself and shows that the link was not replaced by a file.
        EXPECT_FALSE(QFileInfo(target).isFile());
        EXPECT_EQ(QFileInfo(target).isSymLink(), kind == Odd::LinkToNull);
        if (kind == Odd::Fifo)
            EXPECT_TRUE(reader.Open() && reader.Empty());
    }
}

TEST_P(HttpJobRoutes, TimeOutIsAnError)
{
    standIn.Put(QStringLiteral("slow.txt"), "late");
    standIn.SetRule(QStringLiteral("/slow.txt"), {0, 3000, std::nullopt, 0});
    const auto job = std::make_shared<HttpJob>();
    JobRecorder recorder;
    recorder.Watch(job.get());
    QElapsedTimer clock;
    clock.start();
    job->Send("GET", standIn.Url(QStringLiteral("/slow.txt")), 2); // 400 ms
    ASSERT_TRUE(recorder.WaitForEvent());
    // The server holds its answer for 3000 ms, so an end before 2500 ms can come from the time-out
    // but not from the reply. curl's exit code for a time-out is 28.
    EXPECT_LT(clock.elapsed(), 2500);
    ASSERT_EQ(recorder.events.size(), 1);
    EXPECT_EQ(recorder.events[0].kind, QStringLiteral("error"));
    if (GetParam() == Route::Curl)
        EXPECT_EQ(recorder.events[0].message, QStringLiteral("curl failed (28)"));
    else
        EXPECT_FALSE(recorder.events[0].message.isEmpty());
}

TEST_P(HttpJobRoutes, OnlyWebAddressesAreRequested)
{
    // curl itself can fetch both of these schemes, so the job has to refuse them rather than leave
    // it to the program it runs.
    for (const QString& url : {QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1/")}) {
        const auto job = std::make_shared<HttpJob>();
        JobRecorder recorder;
        recorder.Watch(job.get());
        job->Send("GET", url, 3);
        EXPECT_TRUE(recorder.events.isEmpty()); // never from inside the send
        ASSERT_TRUE(recorder.WaitForEvent());
        ASSERT_EQ(recorder.events.size(), 1);
        EXPECT_EQ(recorder.events[0].kind, QStringLiteral("error"));
    }
}

TEST_P(HttpJobRoutes, OwnerGoneDropsTheReply)
{
    standIn.Put(QStringLiteral("a.txt"), "hello");
    standIn.SetRule(QStringLiteral("/a.txt"), {0, 300, std::nullopt, 0});
    auto job = std::make_shared<HttpJob>();
    const std::weak_ptr<HttpJob> watch = job;
    JobRecorder recorder;
    auto owner = std::make_unique<JobRecorder>();
    owner->Watch(job.get());
    recorder.Watch(job.get());
    job->Send("GET", standIn.Url(QStringLiteral("/a.txt")), 15);
    // Two things go here. Destroying the owner cuts its connection to the job's signals; resetting
    // the pointer below then drops the test's last reference to the job. The second recorder stays
    // connected and shows whether the job still reports.
    owner.reset();
    job.reset();
    if (GetParam() == Route::Platform) {
        // The job went with its owner's reference, and its request with it.
        EXPECT_TRUE(watch.expired());
        // Twice the server's 300 ms delay, so a reply that was still on its way would have
        // arrived.
        QTest::qWait(600);
        EXPECT_TRUE(recorder.events.isEmpty());
    } else {
        // curl holds the job until it ends; the gone owner hears nothing of it.
        EXPECT_FALSE(watch.expired());
        ASSERT_TRUE(recorder.WaitForEvent());
        EXPECT_EQ(recorder.events[0].kind, QStringLiteral("content"))
            << qPrintable(recorder.events[0].message);
    }
    // On either route nothing may hold the job for good; a reference cycle would keep this from
    // expiring.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.expired(); }, 5000));
}

TEST_P(HttpJobRoutes, FinishedJobOutlivesItsHandlerForTheKeepAlive)
{
    standIn.Put(QStringLiteral("a.txt"), "hello");
    auto job = std::make_shared<HttpJob>();
    const std::weak_ptr<HttpJob> watch = job;
    job->RequestHeader("X-Mark", "kept");
    QByteArray seenAfterDrop;
    bool aliveRightAfter = false;
    QElapsedTimer clock;
    // The handler drops the last outside reference while the job is still emitting its signal.
    // Without a reference of its own the job would be destroyed in the middle of that call, and
    // reading Headers through the argument would touch freed memory.
    QObject::connect(job.get(), &HttpJob::ContentReceived, job.get(),
        [&](HttpJob* from, const QString&, int, const QByteArray&) {
            job.reset(); // the owner lets go of its last reference
            seenAfterDrop = from->Headers.value(0).second; // and the job is still whole
            clock.start();
        });
    job->Send("GET", standIn.Url(QStringLiteral("/a.txt")), 15);
    // A QElapsedTimer is invalid until started, so the clock doubles as the sign that the handler
    // has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.isValid(); }, 5000));
    aliveRightAfter = !watch.expired();
    EXPECT_EQ(seenAfterDrop, QByteArray("kept"));
    EXPECT_TRUE(aliveRightAfter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.expired(); }, 5000));
    // Measured from the handler, with 60 ms allowed for timers that fire early.
    EXPECT_GE(clock.elapsed(), kTestKeepAliveMs - 60);
}

TEST_P(HttpJobRoutes, RepliesPastTheLimitAreRefusedAndLeaveNothing)
{
    standIn.Put(QStringLiteral("fits.bin"), QByteArray(1024, 'f'));
    standIn.Put(QStringLiteral("big.bin"), QByteArray(1025, 'b'));
    standIn.SetRule(QStringLiteral("/endless"), {200, 0, std::nullopt, 0, 20'000});
    struct Case {
        const char* path;
        bool intoFile;
        bool refused;
    };
    // With a limit of 1024, the 1024-byte file must pass and the 1025-byte one must not, so the
    // limit itself is still allowed. The refused cases that save to a file expect no target at
    // all, which is why the target is removed after each round.
    const Case cases[] = {{"/endless", true, true}, {"/endless", false, true}, {"/big.bin", true, true},
        {"/big.bin", false, true}, {"/fits.bin", true, false}, {"/fits.bin", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.intoFile ? " into a file" : " in memory"));
        const QString target = folder.File(QStringLiteral("download.tmp"));
        const auto job = std::make_shared<HttpJob>();
        job->SetReplyLimit(1024);
        JobRecorder recorder;
        recorder.Watch(job.get());
        QElapsedTimer clock;
        clock.start();
        const QString url = standIn.Url(QString::fromUtf8(c.path));
        if (c.intoFile)
            job->Send("GET", url, target, 15);
        else
            job->Send("GET", url, 15);
        ASSERT_TRUE(recorder.WaitForEvent());
        EXPECT_LT(clock.elapsed(), 2'500); // refused as it passed the limit, not at the time-out
        ASSERT_EQ(recorder.events.size(), 1);
        const JobRecorder::Event& event = recorder.events[0];
        if (c.refused) {
            EXPECT_EQ(event.kind, QStringLiteral("error"));
            EXPECT_EQ(event.message, QStringLiteral("the reply is longer than 1024 bytes"));
            EXPECT_FALSE(QFileInfo::exists(target));
        } else {
            EXPECT_EQ(event.kind, c.intoFile ? QStringLiteral("file") : QStringLiteral("content"));
            EXPECT_EQ(
                c.intoFile ? folder.Read(QStringLiteral("download.tmp")).size() : event.content.size(), 1024);
        }
        // The pattern and the hidden flag also catch a partial file kept beside the target under a
        // longer name, which checking the target alone would miss.
        EXPECT_EQ(QDir(folder.Path()).entryList({QStringLiteral("download*")}, QDir::Files | QDir::Hidden),
            c.refused || !c.intoFile ? QStringList() : QStringList({QStringLiteral("download.tmp")}));
        QFile::remove(target);
    }
}

// The curl processes this test program started that still run.
int RunningCurls()
{
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    int running = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        // Entries of /proc that are not processes have no such file to read, and a process may end
        // between the listing and this open; both are passed over.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('(');
        // The command name stands in parentheses and may contain some itself, so the last closing
        // one is taken. For "812 (curl) S 800", open is 4 and close is 9: the name is the 4
        // characters from 5, and the rest starts at 11 with state S and parent 800.
        const qsizetype close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = line.mid(close + 2).split(' '); // state, parent, ...
        // State Z is a process that has ended but has not been collected by its parent, so it does
        // not count as running.
        if (line.mid(open + 1, close - open - 1) == "curl" && rest.size() > 1 && rest[0] != "Z"
            && rest[1] == self)
            ++running;
    }
    return running;
}

TEST_P(HttpJobRoutes, QuitEndsEveryRequestWithItsProcessAndFiles)
{
    standIn.Put(QStringLiteral("slow.txt"), "late");
    standIn.SetRule(QStringLiteral("/slow.txt"), {0, 4000, std::nullopt, 0});
    auto kept = std::make_shared<HttpJob>();
    auto dropped = std::make_shared<HttpJob>();
    const std::weak_ptr<HttpJob> droppedWatch = dropped;
    JobRecorder recorder;
    recorder.Watch(kept.get());
    recorder.Watch(dropped.get());
    for (const auto& job : {kept, dropped}) {
        // A header and a body give the curl route temporary files, so that the check for leftovers
        // has something to find.
        job->RequestHeader("X-Mark", "a header file for curl");
        job->SetRequestContent("p=abc", "application/x-www-form-urlencoded");
    }
    kept->Send("POST", standIn.Url(QStringLiteral("/slow.txt")), 15);
    dropped->Send(
        "POST", standIn.Url(QStringLiteral("/slow.txt")), folder.File(QStringLiteral("download.tmp")), 15);
    dropped.reset();
    // The dropped job's request goes with it at once through the platform's client.
    const qsizetype reaching = GetParam() == Route::Curl ? 2 : 1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return standIn.Requests().size() >= reaching; }, 5000));
    // The answers are held for 4000 ms, so both curls are still waiting here. Without this check,
    // the zero expected after quitting could be met by processes that never started.
    EXPECT_EQ(RunningCurls(), GetParam() == Route::Curl ? 2 : 0);

    // A quit called before exec starts has no effect, so it is queued for the event loop to run
    // first. The kept job still has its owner at that point, so its request must end through the
    // quit and not through a dropped reference.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();

    EXPECT_EQ(RunningCurls(), 0);
    EXPECT_EQ(TempFilesLeft(), QStringList());
    EXPECT_EQ(QDir(folder.Path()).entryList({QStringLiteral("download*")}, QDir::Files | QDir::Hidden),
        QStringList());
    EXPECT_TRUE(droppedWatch.expired());
    // Quitting is silent: time is given for a late signal, and neither job may report an error or
    // content.
    QTest::qWait(200);
    EXPECT_TRUE(recorder.events.isEmpty());
}

// A request's connection carries no other request: it is closed once the answer has come, though the
// job is still kept, so that a server answering many requests at once is not left holding idle
// connections while more requests wait for it.
TEST_P(HttpJobRoutes, AnAnsweredRequestLeavesNoConnectionOpen)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray request;
    bool answered = false;
    bool closed = false;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        // The peer is captured by value because this handler outlives the call that accepted the
        // connection; the flags belong to the test and are shared by reference.
        QObject::connect(peer, &QTcpSocket::readyRead, [&, peer] {
            request += peer->readAll();
            // A request may come in several pieces, so the bytes are gathered until the blank line
            // that ends the headers. The flag keeps further data from being answered a second
            // time.
            if (answered || !request.contains("\r\n\r\n"))
                return;
            answered = true;
            peer->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello");
            // Like a web server, it closes the connection after the answer only when asked to.
            if (request.toLower().contains("connection: close"))
                peer->disconnectFromHost();
        });
        QObject::connect(peer, &QTcpSocket::disconnected, [&] { closed = true; });
    });
    const auto job = std::make_shared<HttpJob>();
    JobRecorder recorder;
    recorder.Watch(job.get());
    job->Send("GET", QStringLiteral("http://127.0.0.1:%1/a.txt").arg(server.serverPort()), 15);
    ASSERT_TRUE(recorder.WaitForEvent());
    EXPECT_EQ(recorder.events[0].content, QByteArray("hello"));
    // Met in either of two ways: the request asks the server to close, or the client closes its
    // own end. The length in the answer lets the client finish reading without a close, so a
    // connection held open would fail here and not earlier.
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 5000)) << request.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Net, HttpJobRoutes, testing::Values(Route::Platform, Route::Curl), RouteName);

TEST(NetHttpJobOwnership, SendingNeedsASharedPointer)
{
    // No shared pointer owns a job on the stack, so it could not be kept alive while its request
    // runs. The send must say so with an exception instead of starting.
    HttpJob job;
    EXPECT_THROW(job.Send("GET", QStringLiteral("http://127.0.0.1:1/"), 1), std::logic_error);
}

} // namespace
