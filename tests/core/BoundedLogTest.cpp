// The program's own logs and notes take a line in place, whatever stands at their names.

#include "core/BoundedLog.h"
#include "core/LocalDB.h"
#include "support/FileSizeLimit.h"
#include "support/OwnFileCases.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Writer {
    const char* name;
    std::function<void(const QString& file, const QByteArray& line)> write;
};

const Writer kWriters[] = {
    {"a log",
        [](const QString& file, const QByteArray& line) {
            AppendBoundedLine(file, QString::fromUtf8(line), 100'000);
        }},
    {"notes",
        [](const QString& file, const QByteArray& line) {
            EXPECT_TRUE(AppendWithin(file, line, LocalDB::kSmallFileMost));
        }},
};

bool MadeWith(const QString& file, const QByteArray& text)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}

QByteArray Held(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Adds the line to notes or to a log, within 1,000 bytes; false when notes refused it.
bool AddLine(bool notes, const QString& file, const QByteArray& line)
{
    if (notes)
        return AppendWithin(file, line, 1'000);
    AppendBoundedLine(file, QString::fromLatin1(line), 1'000);
    return true;
}

// A link at the name is replaced and what it leads to stays as it was; a FIFO, folder or huge file is
// set aside whole and never read; earlier lines stay before the new one.
TEST(BoundedLog, ALineIsAddedInPlaceAndNothingEarlierIsLost)
{
    for (const Writer& writer : kWriters) {
        for (const AtNameCase& c : kAtNameCases) {
            SCOPED_TRACE(std::string(writer.name) + ": " + c.what);
            QTemporaryDir folder;
            const QString file = folder.filePath("a-log.txt");
            const AtNameSetUp standing(file, c.kind);
            ASSERT_TRUE(standing.Made());
            EXPECT_TRUE(EndsInTime([&] { writer.write(file, "a new line\n"); }, standing.Fifos()));
            standing.ExpectKept(standing.Appended("a new line\n"));
        }
    }
}

// A log longer than it keeps starts again with the line (its own growth); one longer than its lines
// ever make it is set aside. Notes that a line would take past their limit are set aside.
TEST(BoundedLog, WhatOutgrowsItsLimitRestartsOrIsSetAside)
{
    enum After { Kept, Restarted, SetAside };
    struct Case {
        const char* what;
        bool notes;
        qsizetype oldSize;
        After after;
    } const cases[] = {
        {"a log at its limit", false, 1'000, Kept},
        {"a log past its limit", false, 1'001, Restarted},
        {"a log at twice its limit", false, 2'000, Restarted},
        {"a log past twice its limit", false, 2'001, SetAside},
        {"notes the line fits", true, 990, Kept},
        {"notes the line would take past the limit", true, 991, SetAside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString file = folder.filePath("a-log.txt");
        const QByteArray old(c.oldSize, 'x');
        ASSERT_TRUE(MadeWith(file, old));
        const QByteArray line("0123456789");
        AddLine(c.notes, file, line);
        EXPECT_EQ(Held(file), c.after == Kept ? old + line : line);
        QFile aside(file + ".unreadable");
        EXPECT_EQ(aside.exists(), c.after == SetAside);
        if (aside.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(aside.readAll(), old);
        }
    }
}

// A full disk: a line that cannot be added whole leaves the file as it was, with no cut line for the
// next to run into, and a log's restart that cannot be written leaves the old text, never an empty log.
TEST(BoundedLog, ALineThatDoesNotFitLeavesTheFileAsItWas)
{
    struct Case {
        const char* what;
        bool notes;
        qsizetype oldSize;
        qint64 room; // the most any file may hold
    } const cases[] = {
        {"a log's line", false, 500, 505},
        {"a log's restart", false, 1'001, 5},
        {"a note", true, 500, 505},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString file = folder.filePath("a-log.txt");
        const QByteArray old(c.oldSize, 'x');
        ASSERT_TRUE(MadeWith(file, old));
        const QByteArray line("0123456789\n");
        EXPECT_EQ(
            RunWithFileSizeLimit(c.room, [&] { return AddLine(c.notes, file, line); }).value_or(c.notes),
            !c.notes);
        EXPECT_EQ(Held(file), old);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a-log.txt"});
    }
}

} // namespace
