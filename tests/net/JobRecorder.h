#pragma once

#include "core/HttpJob.h"

#include <QList>
#include <QObject>
#include <QTest>

// Records every event of the jobs it watches, in order.
class JobRecorder : public QObject {
public:
    struct Event {
        QString kind; // "content", "file" or "error"
        HttpJob* job = nullptr;
        QString url;
        int status = 0;
        QByteArray content;
        QString file;
        QString message;
    };

    void Watch(HttpJob* job)
    {
        connect(job, &HttpJob::ContentReceived, this,
            [this](HttpJob* from, const QString& url, int status, const QByteArray& content) {
                events.append({QStringLiteral("content"), from, url, status, content, {}, {}});
            });
        connect(job, &HttpJob::FileReceived, this,
            [this](HttpJob* from, const QString& url, int status, const QString& file) {
                events.append({QStringLiteral("file"), from, url, status, {}, file, {}});
            });
        connect(job, &HttpJob::Error, this, [this](HttpJob* from, const QString& message) {
            events.append({QStringLiteral("error"), from, {}, 0, {}, {}, message});
        });
    }

    // Waits until an event came; then a moment more, so that a second event would show.
    bool WaitForEvent(int ms = 5000)
    {
        const bool came = QTest::qWaitFor([this] { return !events.isEmpty(); }, ms);
        QTest::qWait(50);
        return came;
    }

    QList<Event> events;
};
