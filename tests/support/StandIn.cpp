#include "support/StandIn.h"

#include "core/Prefs.h"
#include "core/WebBase.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <csignal>

#include <sys/prctl.h>

namespace {

// Guards against a stand-in that hangs, long enough for one on a busy machine.
constexpr int kStartMs = 30000;
// Limits both a control request and the wait for the process to end after terminate().
constexpr int kControlMs = 30000;

QString Text(const nlohmann::json& value, const char* key)
{
    return QString::fromStdString(value.value(key, std::string()));
}

QByteArray Bytes64(const nlohmann::json& value, const char* key)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(value.value(key, std::string())));
}

} // namespace

// Tells an absent header from one that is present but empty, for which Header gives the same
// result.
bool StandInRequest::HasHeader(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Header names match in any case, and the first of several equal names wins.
QByteArray StandInRequest::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QString StandInRequest::Param(const QString& name) const
{
    for (const auto& [key, value] : params)
        if (key == name)
            return value;
    return {};
}

// Undoes two layers: base64url first, then a query string. A "p" of "YT0x" decodes to "a=1" and
// gives the one pair ("a", "1"); without "p" the list is empty.
QList<QPair<QString, QString>> StandInRequest::Packed() const
{
    const QByteArray form = QByteArray::fromBase64(Param(QStringLiteral("p")).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QUrlQuery(QString::fromUtf8(form)).queryItems(QUrl::FullyDecoded);
}

StandInRequest StandInRequest::FromJson(const QByteArray& json)
{
    // With exceptions turned off, text that does not parse gives a discarded value, which is not
    // an object and so ends in the empty request below.
    const nlohmann::json line = nlohmann::json::parse(json.toStdString(), nullptr, false);
    StandInRequest request;
    if (!line.is_object())
        return request;
    request.method = QByteArray::fromStdString(line.value("method", std::string()));
    request.target = Text(line, "target");
    request.path = Text(line, "path");
    request.query = Text(line, "query");
    request.body = Bytes64(line, "body");
    // Headers come as an array of name and value pairs, which keeps their order and repeated
    // names; an absent key counts as an empty array.
    for (const auto& pair : line.value("headers", nlohmann::json::array()))
        request.headers.append({QByteArray::fromStdString(pair.at(0).get<std::string>()),
            QByteArray::fromStdString(pair.at(1).get<std::string>())});
    for (const auto& pair : line.value("params", nlohmann::json::array()))
        request.params.append({QString::fromStdString(pair.at(0).get<std::string>()),
            QString::fromStdString(pair.at(1).get<std::string>())});
    for (const auto& part : line.value("parts", nlohmann::json::array()))
        request.parts.append({Text(part, "name"), Text(part, "filename"), Text(part, "content_type"),
            Bytes64(part, "content")});
    return request;
}

// Returns once the port is known or the start has failed. In the second case port stays 0 and
// Running() is false.
StandIn::StandIn(const QString& program)
{
    // The stand-in is reached directly, whatever proxy the environment names.
    qputenv("no_proxy", "127.0.0.1,localhost");
    QDir().mkpath(Root());
    process.setProgram(program);
    // Port 0 lets the system choose a free port, so the real number has to be read from the
    // output.
    process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--root"), Root(),
        QStringLiteral("--log"), dir.filePath(QStringLiteral("requests.jsonl"))});
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // A test program that dies (a crash, a failed sanitizer check) takes its stand-in with it.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start();
    static const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QByteArray said;
    // The time limit holds for each wait, not for the whole start; a process that exits also ends
    // the loop.
    while (process.waitForReadyRead(kStartMs)) {
        said += process.readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(said));
        if (match.hasMatch()) {
            port = match.captured(1).toInt();
            break;
        }
    }
}

// Asks the process to end and kills it only when it does not. This happens before the members go,
// so the folder it serves and logs to is still there until it has ended.
StandIn::~StandIn()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kControlMs)) {
        process.kill();
        process.waitForFinished();
    }
}

QString StandIn::Base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Nothing is put between the two parts, so the path must bring its own leading slash.
QString StandIn::Url(const QString& pathAndQuery) const
{
    return Base() + pathAndQuery;
}

QString StandIn::Root() const
{
    return dir.filePath(QStringLiteral("root"));
}

void StandIn::Put(const QString& relative, const QByteArray& content) const
{
    const QString path = Root() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(content);
}

void StandIn::PutCatalogue(const QByteArray& content) const
{
    Put(QStringLiteral("catalogue/pelloquin.sqlite"), content);
}

bool StandIn::SetRule(const QString& address, const StandInRule& rule) const
{
    nlohmann::json json{{"address", address.toStdString()}, {"status", rule.status},
        {"delay_ms", rule.delayMs}, {"times", rule.times}, {"endless_ms", rule.endlessMs}};
    // The key is left out when no body is set, which differs from an empty body. Base64 carries
    // bytes that JSON text could not: "ok" is sent as "b2s=".
    if (rule.body)
        json["body_base64"] = rule.body->toBase64().toStdString();
    return Control(QStringLiteral("rule"), QByteArray::fromStdString(json.dump()));
}

bool StandIn::ClearRules() const
{
    return Control(QStringLiteral("clear"), "{}");
}

// Waits in a local event loop, so other events of this thread are handled before it returns.
bool StandIn::Control(const QString& what, const QByteArray& json) const
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(Url(QStringLiteral("/__standin/") + what)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    QNetworkReply* reply = manager.post(request, json);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kControlMs, &loop, &QEventLoop::quit);
    loop.exec();
    // After a time-out the reply is not finished, which counts as a failure just as a network or
    // HTTP error does.
    const bool done = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    delete reply;
    return done;
}

// Reads the whole log anew at each call; a log that cannot be opened gives an empty list.
QList<StandInRequest> StandIn::Requests() const
{
    QFile log(dir.filePath(QStringLiteral("requests.jsonl")));
    QList<StandInRequest> requests;
    if (!log.open(QIODevice::ReadOnly))
        return requests;
    // The newline after the last entry leaves an empty piece, which is skipped. A line that is not
    // a JSON object still adds an empty request.
    for (const QByteArray& line : log.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            requests.append(StandInRequest::FromJson(line));
    return requests;
}

// The addresses live in the settings store, so they must be written again after the settings are
// replaced, as ShellFixture::Settings does.
void StandIn::PointProgramAtIt() const
{
    Prefs::Write(QString::fromLatin1(Net::ServiceBaseKey), Base());
    Prefs::Write(QString::fromLatin1(Net::SiteBaseKey), Base());
}
