#pragma once

// One web request that does not block. The owner makes it (always in a std::shared_ptr), sets
// headers and perhaps a body, connects to its signals and sends it; exactly one signal follows
// each send, on the user-interface thread. Through the platform's client a job its owner drops
// before the answer raises nothing; through curl the running child holds the job until it ends,
// or until the program quits: the quit ends every curl still running, without an event, and
// removes its files. A finished job is kept alive a moment (Net::KeepAlive), so that a handler
// that drops the owner's last reference can still use it until it returns.
//
// A reply longer than the job's limit is refused on both routes: the request ends with an Error
// and nothing of the reply is kept.
//
// A subclass that handles an event itself overrides its `Event_` function; the default raises the
// signal.

#include "core/Net.h"

#include <QObject>
#include <QPointer>
#include <QProcess>

#include <memory>

class HttpConn;

class HttpJob : public QObject, public std::enable_shared_from_this<HttpJob> {
    Q_OBJECT

public:
    HttpJob();
    ~HttpJob() override;

    // Request headers of the next send.
    Net::HeaderSet Headers;

    // Sets one request header; a later value for the same name replaces the earlier one.
    void RequestHeader(const QByteArray& name, const QByteArray& value);

    // The body of the next send and its content type; an empty body sends none.
    void SetRequestContent(const QByteArray& body, const QByteArray& type);

    // The longest reply the next sends take, in bytes; without it, the limit of the timings.
    void SetReplyLimit(qint64 bytes);

    // The next sends go through curl whenever curl can run, whatever road the other requests take:
    // for replies that must not be taken when cut short, which the platform's client may miss.
    void PreferCurl() { mPreferCurl = true; }

    // Ends every request still running through curl, without an event; the program's quit calls it.
    static void EndCurlRuns();

    // Ends this job's request if it still runs, without an event: for an owner that goes away and
    // must leave no child process behind.
    void Stop() { StopRunning(); }

    // Starts the request; the answer comes as ContentReceived or Error.
    void Send(const QByteArray& method, const QString& url, int timeoutSeconds);

    // Starts the request with the reply saved into the file; the answer comes as FileReceived or
    // Error. The file is replaced only by a whole reply.
    void Send(const QByteArray& method, const QString& url, const QString& file, int timeoutSeconds);

    // Bytes of the request's reply that have arrived so far; after its end, until the next send, all that
    // came (nothing is kept of a failed request's reply: this only counts it).
    qint64 Arrived() const;

signals:
    void ContentReceived(HttpJob* job, const QString& url, int status, const QByteArray& content);
    void FileReceived(HttpJob* job, const QString& url, int status, const QString& file);
    void Error(HttpJob* job, const QString& message);

protected:
    virtual void Event_ContentReceived(const QString& url, int status, const QByteArray& content);
    virtual void Event_FileReceived(const QString& url, int status, const QString& file);
    virtual void Event_Error(const QString& message);

private:
    void Start(const QByteArray& method, const QString& url, const QString& file, int timeoutSeconds);
    void StartConn(const QByteArray& method, const QString& url, int timeoutSeconds);
    void StartShell(const QByteArray& method, const QString& url, int timeoutSeconds);
    void ShellDone(int exitCode);
    void ShellFailedToStart();
    void StopRunning();
    void StopShell();
    void ConnContent(const QString& url, int status, const QByteArray& content);
    void ConnFile(const QString& url, int status, const QString& file);
    void ConnError(const QString& message);
    void ErrorLater(const QString& message);
    void RemoveShellFiles();
    qint64 ReplyLimit() const;

    QByteArray Body;
    QByteArray BodyType;
    qint64 mReplyLimit = 0;
    bool mPreferCurl = false;
    QPointer<HttpConn> mConn;
    QPointer<QProcess> mShell;
    std::shared_ptr<HttpJob> mSelf; // while curl runs: the child's completion holds the job
    QString mOut; // curl's reply file: in the private temporary folder, or beside the target
    QString mHeaderFile;
    QString mBodyFile;
    QString mUrlFile;
    qint64 mArrived = 0; // what curl wrote of the reply, counted at its end
    QString mTarget;
    QString mUrl;
    quint64 mSends = 0;
};
