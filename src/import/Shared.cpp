/*
 * Hands one question at a time from a worker thread to the thread that answers it. AskWhat stores
 * the question and waits on the condition; Answer or Stop wakes it, with the texts guarded by one
 * mutex.
 */
#include "import/Shared.h"

namespace Import {

namespace {
// How often a waiting worker looks at the stop request.
constexpr unsigned long kLookMs = 50;
} // namespace

void Shared::Stop()
{
    const QMutexLocker lock(&mutex);
    stop = true;
    answered.wakeAll();
}

QString Shared::AskWhat(const QString& title, const QString& text, const std::function<void()>& post)
{
    QMutexLocker lock(&mutex);
    if (!askAll.isEmpty())
        return askAll;
    if (stop)
        return QStringLiteral("cancel");
    askTitle = title;
    askText = text;
    askAnswer.clear();
    // The lock is let go first, since the callback may reach Question or Answer, which take the
    // same non-recursive mutex.
    lock.unlock();
    post();
    lock.relock();
    while (askAnswer.isEmpty() && !stop)
        answered.wait(&mutex, kLookMs);
    return stop ? QStringLiteral("cancel") : askAnswer;
}

void Shared::Question(QString& title, QString& text) const
{
    const QMutexLocker lock(&mutex);
    title = askTitle;
    text = askText;
}

void Shared::Answer(const QString& answer, const QString& all)
{
    const QMutexLocker lock(&mutex);
    if (!all.isEmpty())
        askAll = all;
    askAnswer = answer;
    answered.wakeAll();
}

void Shared::StartCopy()
{
    const QMutexLocker lock(&mutex);
    askAll.clear();
    copied = 0;
    kept = 0;
}

} // namespace Import
