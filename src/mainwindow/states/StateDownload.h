#pragma once

// One saved state fetched from a list of addresses tried in order, without blocking the thread: each
// address's reply comes back as a signal of its request, and `Finished` follows the first reply of
// status 200 with at least one byte, the last address, or the bound on the whole download, whichever
// comes first. Every attempt is written to the states log: "GET <address> -> <status>, <n> bytes".
//
// The requests go through curl whenever curl can run: the platform's client can take a chunked reply
// closed before its last chunk as whole, curl never does. A reply larger than the state limit counts as
// none. A download that ends (or whose object goes) leaves no request running. When no state came, the
// note says why: the status of the last answer, a reply cut off or too slow, a state too large, or no
// answer at all. User-interface thread.

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class HttpJob;

class StateDownload : public QObject {
    Q_OBJECT
public:
    // The largest state taken, in bytes, and the longest the whole download may take, in milliseconds.
    StateDownload(QStringList addresses, qint64 mostBytes, int boundMs);
    ~StateDownload() override;

    // Tries the first address; with none, ends at once.
    void Start();
    bool Done() const { return done; }

    // The status of the last attempt (0 when none answered) and the state that came, when one did,
    // with the address that gave it.
    int Status() const { return status; }
    const QByteArray& Data() const { return data; }
    QString Source() const { return data.isEmpty() ? QString() : addresses.value(next - 1); }
    // Why no state came, in brackets: "(404)", "(too slow: cut after 15 s)", "(cut off)", "(larger than
    // 128 MB)" or "(no answer from the server)".
    QString Note() const;

signals:
    void Finished();

private:
    void TryNext();
    void Answered(int answered, const QByteArray& content, const QString& why = {});
    QString FailureOf(const QString& message) const;
    static QString TooSlow(double seconds);
    void Finish();

    const QStringList addresses;
    const qint64 mostBytes;
    const int boundMs;
    qsizetype next = 0;
    int status = 0;
    QString failure; // the last attempt's, when it brought no answer and something can be said
    QByteArray data;
    bool done = false;
    std::shared_ptr<HttpJob> job;
    QTimer bound;
    QElapsedTimer asking; // since the last attempt was sent
};
