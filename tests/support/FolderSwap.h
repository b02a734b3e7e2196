#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <atomic>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

// Another user's trick on a walk that removes: a folder on the walk's way, full of files and holding a
// folder named as one in the person's home, is swapped for a link to that home as soon as its first
// file is removed.
class FolderSwap {
public:
    // Lays out the folder, its files each holding `content`, and watches it.
    FolderSwap(const QString& folder, const QByteArray& content, const QString& aside, const QString& home)
    {
        QDir().mkpath(folder + QStringLiteral("/Documents"));
        // Named to come before `Documents`, so that a walk in name order removes them first.
        for (int number = 0; number <= kFiles; ++number) {
            QFile file(number == kFiles
                    ? folder + QStringLiteral("/Documents/file")
                    : QStringLiteral("%1/%2").arg(folder).arg(number, 4, 10, QLatin1Char('0')));
            if (file.open(QIODevice::WriteOnly))
                file.write(content);
        }
        watch = inotify_init1(IN_CLOEXEC);
        inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_DELETE);
        swapper = std::thread([=, this] {
            pollfd removal{watch, POLLIN, 0};
            // The wait ends with the first removal in the folder; the limit only stops a broken run.
            swapped
                = poll(&removal, 1, 60'000) == 1 && QDir().rename(folder, aside) && QFile::link(home, folder);
        });
    }
    ~FolderSwap()
    {
        Swapped();
        close(watch);
    }
    // After the removal: whether the swap happened.
    bool Swapped()
    {
        if (swapper.joinable())
            swapper.join();
        return swapped;
    }

private:
    static constexpr int kFiles = 300;
    int watch = -1;
    std::atomic<bool> swapped = false;
    std::thread swapper;
};
