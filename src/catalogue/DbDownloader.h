#pragma once

// The job of the catalogue check: a GET whose answer is saved into a file, handed to the controller
// that sent it; an answer past the size limit is a failure. The controller is known only through a weak
// reference: a controller that is gone, or that gave the job up by clearing `Owner`, gets nothing.

#include "core/HttpJob.h"

#include <QObject>
#include <QPointer>

// What the sender of a catalogue check does with its outcome; the main controller implements it.
class DbDownloadOwner {
public:
    virtual ~DbDownloadOwner() = default;
    // The saved answer with its HTTP status, whatever it is (200, 304, 500...).
    virtual void DatabaseDownloaded(int status, const QString& file) = 0;
    // The request got no answer.
    virtual void DatabaseDownloadFailed(const QString& message) = 0;
};

class DbDownloader : public HttpJob {
    Q_OBJECT

public:
    DbDownloader();

    // The longest catalogue taken, in bytes: many times a full catalogue's size. Tests lower it.
    static qint64 replyLimit;

    // The controller that sent the check (an object that is also a DbDownloadOwner); set right
    // after making the job, cleared to drop the job's answer.
    QPointer<QObject> Owner;

protected:
    void Event_FileReceived(const QString& url, int status, const QString& file) override;
    void Event_Error(const QString& message) override;

private:
    DbDownloadOwner* Controller() const;
};
