#pragma once

// The stand-in web service (pelloquin-standin) for one test: started on a free port of 127.0.0.1
// with its own root folder and request log, stopped when the object goes.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// One request as the stand-in saw it (its log line, or the reply of its "/echo" address).
struct StandInRequest {
    struct Part {
        QString name;
        QString filename;
        QString contentType;
        QByteArray content;
    };

    QByteArray method;
    QString target; // path and query as sent
    QString path;
    QString query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QList<QPair<QString, QString>> params; // of the query and of a form body
    QByteArray body; // empty for a multipart body, whose parts are in `parts`
    QList<Part> parts;

    bool HasHeader(const QByteArray& name) const;
    QByteArray Header(const QByteArray& name) const;
    QString Param(const QString& name) const;
    // The fields packed into the "p" parameter (the maker's form bodies), in order.
    QList<QPair<QString, QString>> Packed() const;

    // From the JSON text the stand-in writes; an empty request when the text is not one.
    static StandInRequest FromJson(const QByteArray& json);
};

// An answer the stand-in gives one address in place of its normal one (whose handler then does not
// run), or a delay before the normal answer.
struct StandInRule {
    int status = 0; // 0: 200, or the normal answer when the rule only delays it
    int delayMs = 0;
    std::optional<QByteArray> body;
    int times = 0; // 0: every request
    int endlessMs = 0; // above 0: a body without end, sent for at most this long
};

class StandIn {
public:
    explicit StandIn(const QString& program);
    ~StandIn();

    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    bool Running() const { return port > 0; }
    int Port() const { return port; }
    qint64 ProcessId() const { return process.processId(); }
    QString Base() const;
    QString Url(const QString& pathAndQuery) const;

    // The folder it serves; Put writes a file below it.
    QString Root() const;
    void Put(const QString& relative, const QByteArray& content) const;
    // The file its catalogue address answers.
    void PutCatalogue(const QByteArray& content) const;

    // `address`: a path, or a path with its query.
    bool SetRule(const QString& address, const StandInRule& rule) const;
    bool ClearRules() const;

    // Every request it logged so far, oldest first.
    QList<StandInRequest> Requests() const;

    // Points the program's service and site base addresses at it.
    void PointProgramAtIt() const;

private:
    bool Control(const QString& what, const QByteArray& json) const;

    QTemporaryDir dir;
    QProcess process;
    int port = 0;
};
