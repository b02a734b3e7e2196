#pragma once

// What may stand at the name of one of the program's own files (a note, a log, a record) when the
// program writes it, and the checks that the write lost nothing and wrote through nothing.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class FifoReader;

enum class AtName {
    Nothing,
    Earlier, // a regular file with earlier lines
    LinkToLargeFile, // a link to a 2 MB file elsewhere
    LinkToSmallFile, // a link to a small file elsewhere
    LinkToFifo, // a link to a FIFO elsewhere
    Fifo,
    Folder,
    Huge, // a sparse file far larger than any limit
};

struct AtNameCase {
    AtName kind;
    const char* what;
};

// Every case above.
extern const QList<AtNameCase> kAtNameCases;

// Makes the case at the file's name (what lies elsewhere, in a folder of its own) and afterwards checks,
// with GoogleTest's expectations, that what lies elsewhere is as it was, that the name holds a regular
// file with what the write put there, that a FIFO, folder or huge file was
// set aside whole as "<name>.unreadable", that nothing went into a FIFO and that no large file was read.
class AtNameSetUp {
public:
    AtNameSetUp(const QString& file, AtName kind);
    ~AtNameSetUp();
    AtNameSetUp(const AtNameSetUp&) = delete;
    AtNameSetUp& operator=(const AtNameSetUp&) = delete;

    bool Made() const { return made; }
    // The FIFOs of the case, for `EndsInTime`.
    QStringList Fifos() const;
    static QByteArray EarlierLines() { return "an earlier line\n"; }
    // What the name holds once `line` was added to it.
    QByteArray Appended(const QByteArray& line) const;

    // The name holds a regular file with `atName`, and nothing was lost or written through.
    void ExpectKept(const QByteArray& atName) const;
    // What lies elsewhere is as it was, what stood at the name was set aside whole when it was no link,
    // nothing went into a FIFO and no large file was read.
    void ExpectNothingLost() const;

private:
    QString file;
    AtName kind;
    QTemporaryDir elsewhere;
    QString target;
    QByteArray targetContent;
    std::unique_ptr<FifoReader> reader; // held open on the case's FIFO: what goes into it shows there
    qint64 readBefore = 0;
    bool made = false;
};
