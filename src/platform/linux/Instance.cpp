#include "platform/platform.h"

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

// A socket's name holds at most this many bytes; a long runtime or temporary folder would pass it.
constexpr qsizetype kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 1;

// The raise socket: in the private folder while its name fits there, else in the private folder of
// the system's short temporary folder; every copy makes the same choice.
QString SocketFor(const QString& name)
{
    const QString file = QLatin1Char('/') + name + QStringLiteral(".socket");
    for (const QString& folder : {PrivateTempFolder(), ShortPrivateTempFolder()}) {
        if (!folder.isEmpty() && QFile::encodeName(folder + file).size() <= kLongestSocketPath)
            return folder + file;
    }
    return {};
}

// A lock on the file: the open descriptor that holds it, kHeldElsewhere, or kUnusable.
constexpr int kHeldElsewhere = -2;
constexpr int kUnusable = -1;

int LockFile(const QString& path)
{
    if (path.isEmpty())
        return kUnusable;
    const int fd = open(
        QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return kUnusable;
    // A FIFO or device in the lock file's place is opened without waiting and not used.
    struct stat info { };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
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

bool AskInstanceToRaise(const QString& name, quint32 processId, qint64 windowId)
{
    const QString path = SocketFor(name);
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kRaiseAnswerMs))
        return false;
    socket.write(
        QByteArray("raise ") + QByteArray::number(processId) + ' ' + QByteArray::number(windowId) + '\n');
    if (!socket.waitForBytesWritten(kRaiseAnswerMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kRaiseAnswerMs))
            return false;
    }
    return socket.readLine().trimmed() == "ok";
}

QString ListenForRaiseRequests(const QString& name, std::function<bool(quint32, qint64)> handler)
{
    const QString path = SocketFor(name);
    if (path.isEmpty())
        return QStringLiteral("there is no private folder for its socket");
    delete raiseServer;
    raiseServer = new QLocalServer;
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
