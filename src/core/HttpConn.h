#pragma once

// One request through the platform's HTTP client (Qt Network), for a job or a blocking request.
// Exactly one signal follows each send, never from inside the send; destroying the connection
// ends its request without a signal.

#include "core/Net.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <memory>

class QNetworkReply;

class HttpConn : public QObject {
    Q_OBJECT

public:
    explicit HttpConn(QObject* parent = nullptr);
    ~HttpConn() override;

    // Starts the request. The body and its type are sent only when the body is not empty. With a
    // file, the reply is saved into it, replacing it only once the whole reply has arrived. A reply
    // longer than `mostBytes` bytes is refused: the request ends as it passes the limit (or at once
    // when the reply states a longer length) and nothing of it is kept.
    void Send(const QByteArray& method, const QString& url, const Net::HeaderSet& headers,
        const QByteArray& body, const QByteArray& bodyType, const QString& file, int timeoutSeconds,
        qint64 mostBytes);

    // Bytes of the reply that have arrived so far.
    qint64 Received() const { return received; }

signals:
    // A reply arrived, whatever its HTTP status; `url` is the address that answered.
    void ContentReceived(const QString& url, int status, const QByteArray& content);
    void FileReceived(const QString& url, int status, const QString& file);
    // No reply could be obtained (or saved).
    void Failed(const QString& message);

private:
    void FailLater(const QString& message);
    void CheckStatedLength();
    void TakeArrived();
    void Refuse();
    void WriteFailed();
    bool TargetWhole();
    void Finish();

    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
    QTimer limit;
    int limitSeconds = 0;
    bool timedOut = false;
    qint64 replyLimit = 0;
    qint64 received = 0;
    bool tooLong = false;
    bool cutShort = false; // the reply file could not take the reply
    QByteArray content; // the reply so far, when it is not saved into a file
    std::unique_ptr<QSaveFile> target;
};
