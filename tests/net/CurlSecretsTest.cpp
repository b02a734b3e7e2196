/*
 * Checks that requests sent through curl keep their authorization value and body off the command
 * line, where a process listing would show them. The fixture puts a shell script in curl's place,
 * and both the blocking call and the job must succeed with what that script answers. The script
 * leaves its records in one folder, which the shared check reads once a request has ended. PATH is
 * changed for the whole process, so set-up and tear-down must stay paired.
 */
#include "JobRecorder.h"
#include "NetFixture.h"

#include <QFile>

namespace {

// A curl found first on the search path that records what it was given (its arguments, the header
// and body files it was pointed at, and the header file's mode), answers "fake reply" and prints 201.
class NetCurlSecrets : public NetFixture, public testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(runtime.filePath(QStringLiteral("bin")));
        const QString script = runtime.filePath(QStringLiteral("bin/curl"));
        QFile out(script);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The script sets its own PATH, since the test's one holds just the fake curl and cp and
        // stat would not be found. A NUL ends each recorded argument, so spaces or line breaks
        // cannot split it. ${a#@} strips the @ that tells curl to read a file; a header given in
        // place would make cp fail and leave no record.
        out.write("#!/bin/sh\nPATH=/usr/bin:/bin\nrec='" + QFile::encodeName(Recorded(QString()))
            + "'\n"
              "printf '%s\\0' \"$@\" > \"$rec/argv\"\n"
              "prev=\n"
              "for a in \"$@\"; do\n"
              "  case \"$prev\" in\n"
              "    -H) cp \"${a#@}\" \"$rec/headers\"; stat -c %a \"${a#@}\" > \"$rec/mode\" ;;\n"
              "    --data-binary) cp \"${a#@}\" \"$rec/body\" ;;\n"
              "    -o) printf 'fake reply' > \"$a\" ;;\n"
              "  esac\n"
              "  prev=$a\n"
              "done\n"
              "printf 201\n");
        out.close();
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(Recorded(QString()));
        qputenv("PATH", QFile::encodeName(runtime.filePath(QStringLiteral("bin"))));
        Use(Route::Curl);
        ASSERT_TRUE(Net::UseCurl());
    }

    void TearDown() override
    {
        qputenv("PATH", oldPath);
        EXPECT_EQ(TempFilesLeft(), QStringList());
    }

    QString Recorded(const QString& name) const
    {
        return runtime.filePath(QStringLiteral("recorded/") + name);
    }

    void ExpectSecretsOffTheCommandLine() const
    {
        const QList<QByteArray> arguments = Net::ReadFile(Recorded(QStringLiteral("argv"))).split('\0');
        // An empty or absent record would pass the loop below without a real check, so several
        // arguments are demanded first.
        ASSERT_GT(arguments.size(), 5);
        for (const QByteArray& argument : arguments) {
            EXPECT_FALSE(argument.contains("s3cret")) << argument.constData();
            EXPECT_FALSE(argument.contains("secret-body")) << argument.constData();
        }
        EXPECT_TRUE(
            Net::ReadFile(Recorded(QStringLiteral("headers"))).contains("Authorization: Bearer s3cret\n"));
        EXPECT_EQ(Net::ReadFile(Recorded(QStringLiteral("mode"))).trimmed(), QByteArray("600"));
        EXPECT_EQ(Net::ReadFile(Recorded(QStringLiteral("body"))), QByteArray("p=secret-body"));
    }

    // Read while the fixture is constructed, before SetUp replaces PATH.
    QByteArray oldPath = qgetenv("PATH");
};

TEST_F(NetCurlSecrets, BlockingRequest)
{
    int status = -1;
    const QByteArray reply = Net::SendSync("POST", QStringLiteral("http://127.0.0.1:9/x"), "p=secret-body",
        "application/x-www-form-urlencoded", "Bearer s3cret", 15, status);
    // The status is what the script printed; the reply comes from the file named after -o.
    EXPECT_EQ(status, 201);
    EXPECT_EQ(reply, QByteArray("fake reply"));
    ExpectSecretsOffTheCommandLine();
}

TEST_F(NetCurlSecrets, Job)
{
    const auto job = std::make_shared<HttpJob>();
    JobRecorder recorder;
    recorder.Watch(job.get());
    job->RequestHeader("Authorization", "Bearer s3cret");
    job->SetRequestContent("p=secret-body", "application/x-www-form-urlencoded");
    job->Send("POST", QStringLiteral("http://127.0.0.1:9/x"), 15);
    ASSERT_TRUE(recorder.WaitForEvent());
    ASSERT_EQ(recorder.events.size(), 1);
    EXPECT_EQ(recorder.events[0].kind, QStringLiteral("content"));
    EXPECT_EQ(recorder.events[0].status, 201);
    EXPECT_EQ(recorder.events[0].content, QByteArray("fake reply"));
    ExpectSecretsOffTheCommandLine();
}

} // namespace
