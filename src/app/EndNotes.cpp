#include "app/EndNotes.h"

#include "app/App.h"
#include "core/BoundedLog.h"
#include "core/LocalDB.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtDebug>

namespace EndNotes {

namespace {

const QLatin1String kFileName("end-notes.txt");

// Where the notes go, in order: the data folder, then the private temporary folder, named there after
// the installation that other installations of this user share. Empty names for places not at hand.
QStringList Places()
{
    QString data;
    try {
        data = LocalDB::DataFolder() + QLatin1Char('/') + kFileName;
    } catch (const std::exception&) {
    }
    const QString temp = Platform::PrivateTempFolder();
    return {data,
        temp.isEmpty() ? QString()
                       : temp + QLatin1Char('/') + App::InstanceName() + QLatin1Char('-') + kFileName};
}

// Adds the notes of the file, one a line; false when it holds none that can be read. A link at its name
// is not read: it leads to no note of the program's. Notes that cannot be read (a file past the limit,
// one the person may not read, a FIFO) are set aside, and a note says where.
bool Read(const QString& file, QStringList& notes)
{
    const QFileInfo there(file);
    if (file.isEmpty() || there.isSymLink() || !there.exists())
        return false;
    QByteArray content;
    QString failure;
    if (LocalDB::ReadOwnFile(file, content, LocalDB::kSmallFileMost, &failure)) {
        notes += QString::fromUtf8(content).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return true;
    }
    if (const QString aside = LocalDB::SetAside(file); !aside.isEmpty())
        notes += QStringLiteral("The notes of the last run could not be read (") + failure
            + QStringLiteral("), so they were set aside as ") + QDir::toNativeSeparators(aside)
            + QLatin1Char('.');
    return false;
}

} // namespace

void Keep(const QString& message)
{
    const QString line = QString(message).replace(QLatin1Char('\n'), QLatin1Char(' '));
    qWarning().noquote() << line;
    // Added in place, within what the next start reads: the notes before it are never read again here.
    for (const QString& file : Places()) {
        if (!file.isEmpty() && AppendWithin(file, line.toUtf8() + '\n', LocalDB::kSmallFileMost))
            return;
    }
}

QString Take()
{
    QStringList notes;
    for (const QString& file : Places()) {
        if (Read(file, notes))
            QFile::remove(file);
    }
    return notes.join(QLatin1Char(' '));
}

} // namespace EndNotes
