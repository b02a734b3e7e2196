#include "Owners.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr int kRaiseAnswerMs = 2000;

// Names live in this user's private folder, so other users can neither take nor answer them.
QString PathFor(const QString& name, const char* ending)
{
    const QString folder = PrivateTempFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name + QLatin1String(ending);
}

// A socket's name holds at most this many bytes; a long runtime or temporary folder would pass it. Qt
// keeps room for the two null bytes of an abstract name in every socket address, so one byte less
// than the address holds.
constexpr qsizetype kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 2;

// The raise socket: in the private folder while its name fits there, else in the private folder of a
// shorter temporary folder; every copy makes the same choice. None, with why, when there is no room.
QString SocketFor(const QString& name, QString* why)
{
    const QString file = name + QStringLiteral(".socket");
    const QString folder = ShortPrivateTempFolder(file, kLongestSocketPath, why);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + file;
}

// A lock on the file: the open descriptor that holds it, kHeldElsewhere, or kUnusable.
constexpr int kHeldElsewhere = -2;
constexpr int kUnusable = -1;

int LockFile(const QString& path)
{
    if (path.isEmpty())
        return kUnusable;
    // A link at the name is not followed, and a FIFO or device there is opened without waiting.
    const int fd = open(QFile::encodeName(path).constData(),
        O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return kUnusable;
    // Only a regular file of this user's is used: another user who holds a lock file of theirs open
    // must not keep this one from starting.
    struct stat info { };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || CountedOwner(info) != geteuid()) {
        close(fd);
        return kUnusable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(fd);
    return heldElsewhere ? kHeldElsewhere : kUnusable;
}

QLocalServer* raiseServer = nullptr;

void Answer(QLocalSocket* socket, const std::function<bool(quint32, qint64)>& handler)
{
    const QList<QByteArray> words = socket->readLine().trimmed().split(' ');
    bool agreed = false;
    if (words.size() == 3 && words[0] == "raise")
        agreed = handler(words[1].toUInt(), words[2].toLongLong());
    socket->write(agreed ? "ok\n" : "no\n");
    socket->flush();
    socket->disconnectFromServer();
}

} // namespace

bool TakeInstanceLock(const QString& name, const QString& dataFolder)
{
    const int inPrivate = LockFile(PathFor(name, ".lock"));
    if (inPrivate == kHeldElsewhere)
        return false;
    // The private folder may be missing or differ between sessions; a lock beside the data itself is
    // met by every copy that uses this data folder.
    const int besideData = dataFolder.isEmpty()
        ? kUnusable
        : LockFile(dataFolder + QStringLiteral("/.") + name + QStringLiteral(".lock"));
    if (besideData != kHeldElsewhere)
        return true; // The descriptors stay open: the locks last as long as the process.
    if (inPrivate >= 0)
        close(inPrivate);
    return false;
}

bool AskInstanceToRaise(const QString& name, quint32 processId, qint64 windowId, QString* why)
{
    QString unusable;
    const QString path = SocketFor(name, &unusable);
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(unusable);
    const QString unanswered = QStringLiteral("it does not answer at ") + QDir::toNativeSeparators(path);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kRaiseAnswerMs))
        return fail(unanswered + QStringLiteral(" (") + socket.errorString() + QLatin1Char(')'));
    socket.write(
        QByteArray("raise ") + QByteArray::number(processId) + ' ' + QByteArray::number(windowId) + '\n');
    if (!socket.waitForBytesWritten(kRaiseAnswerMs))
        return fail(unanswered);
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kRaiseAnswerMs))
            return fail(unanswered);
    }
    if (socket.readLine().trimmed() != "ok")
        return fail(QStringLiteral("the window it named is not its own any more"));
    return true;
}

QString ListenForRaiseRequests(const QString& name, std::function<bool(quint32, qint64)> handler)
{
    QString unusable;
    const QString path = SocketFor(name, &unusable);
    if (path.isEmpty())
        return unusable;
    delete raiseServer;
    // A child of the application: its end closes the server, which removes the socket.
    raiseServer = new QLocalServer(QCoreApplication::instance());
    QObject::connect(raiseServer, &QObject::destroyed, [] { raiseServer = nullptr; });
    QLocalServer::removeServer(path);
    raiseServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!raiseServer->listen(path))
        return QDir::toNativeSeparators(path) + QStringLiteral(": ") + raiseServer->errorString();
    QObject::connect(raiseServer, &QLocalServer::newConnection, raiseServer, [handler] {
        while (QLocalSocket* socket = raiseServer->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, handler] {
                if (socket->canReadLine())
                    Answer(socket, handler);
            });
        }
    });
    return {};
}

quint32 ProcessId()
{
    return quint32(getpid());
}

} // namespace Platform
