#pragma once

// What the import window and its worker share while the worker runs: the stop request, the counters
// and the one pending question. Safe from both threads.

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <functional>

namespace Import {

class Shared {
public:
    std::atomic<bool> stop{false};
    std::atomic<qint64> copied{0};
    std::atomic<qint64> kept{0};

    // Raises the stop request and wakes a worker that waits for an answer.
    void Stop();

    // On the worker: the answer ("skip", "overwrite" or "cancel") to the question. The answer for all
    // conflicts when one was given, "cancel" at once after a stop; otherwise the question is stored,
    // `post` tells the window, and the worker waits for the answer or a stop.
    QString AskWhat(const QString& title, const QString& text, const std::function<void()>& post);

    // On the window: the pending question.
    void Question(QString& title, QString& text) const;
    // On the window: the answer, and the answer for all further conflicts of this copy when not empty
    // (stored first, so that the worker finds it with its next question).
    void Answer(const QString& answer, const QString& all);
    // At the start of a copy: no answer for all conflicts yet, counters at 0.
    void StartCopy();

private:
    mutable QMutex mutex;
    QWaitCondition answered;
    QString askTitle;
    QString askText;
    QString askAnswer;
    QString askAll;
};

} // namespace Import
