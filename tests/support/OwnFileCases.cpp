/*
 * Builds what stands at a file's name before a write, then checks what the write did to it. The
 * constructor makes the case, with link targets in the object's own temporary folder, and keeps
 * the target's content, a FIFO reader and a byte count as the state before. The write comes next,
 * and ExpectKept or ExpectNothingLost compares the disk, the reader and the count with that state.
 */
#include "support/OwnFileCases.h"

#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

const QList<AtNameCase> kAtNameCases = {
    {AtName::Nothing, "nothing"},
    {AtName::Earlier, "earlier lines"},
    {AtName::LinkToLargeFile, "a link to a 2 MB file elsewhere"},
    {AtName::LinkToSmallFile, "a link to a small file elsewhere"},
    {AtName::LinkToFifo, "a link to a FIFO elsewhere"},
    {AtName::Fifo, "a FIFO"},
    {AtName::Folder, "a folder"},
    {AtName::Huge, "a huge file"},
};

namespace {

// Empty for what is no regular file (links followed): a FIFO would be waited on.
QByteArray Content(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return {};
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool Write(const QString& file, const QByteArray& content)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size();
}

// A FIFO, not a link to one.
bool IsFifo(const QString& file)
{
    // QFileInfo follows links in isFile and isDir, so a link is ruled out by itself; what exists
    // and is neither file nor folder is taken for a FIFO.
    const QFileInfo there(file);
    return there.exists() && !there.isSymLink() && !there.isFile() && !there.isDir();
}

} // namespace

AtNameSetUp::AtNameSetUp(const QString& file, AtName kind)
    : file(file)
    , kind(kind)
{
    switch (kind) {
    case AtName::Nothing:
        made = true;
        break;
    case AtName::Earlier:
        made = Write(file, EarlierLines());
        break;
    case AtName::LinkToLargeFile:
        target = elsewhere.filePath("large.txt");
        // 2 << 20 is 2,097,152 bytes, twice the 1 << 20 that ExpectNothingLost allows, so reading
        // it whole through the link shows.
        targetContent = QByteArray(2 << 20, 'L');
        made = Write(target, targetContent) && QFile::link(target, file);
        break;
    case AtName::LinkToSmallFile:
        target = elsewhere.filePath("small.txt");
        targetContent = "the person's own words\n";
        made = Write(target, targetContent) && QFile::link(target, file);
        break;
    case AtName::LinkToFifo:
        target = elsewhere.filePath("elsewhere.fifo");
        made = MakeFifo(target) && QFile::link(target, file);
        break;
    case AtName::Fifo:
        made = MakeFifo(file);
        break;
    case AtName::Folder:
        made = QDir().mkdir(file) && Write(file + "/inside.txt", "inside\n");
        break;
    case AtName::Huge:
        made = MakeHugeFile(file, kHugeFile);
        break;
    }
    if (kind == AtName::LinkToFifo || kind == AtName::Fifo)
        reader = std::make_unique<FifoReader>(kind == AtName::Fifo ? file : target);
    // Taken last, so that nothing read during the set-up counts against the write.
    readBefore = BytesReadSoFar();
}

// Defined here because unique_ptr needs the complete FifoReader, which the header only declares.
AtNameSetUp::~AtNameSetUp() = default;

QStringList AtNameSetUp::Fifos() const
{
    if (kind == AtName::LinkToFifo)
        return {target};
    // The write may move the FIFO aside, so both names are given.
    if (kind == AtName::Fifo)
        return {file, file + ".unreadable"};
    return {};
}

QByteArray AtNameSetUp::Appended(const QByteArray& line) const
{
    return (kind == AtName::Earlier ? EarlierLines() : QByteArray()) + line;
}

void AtNameSetUp::ExpectKept(const QByteArray& atName) const
{
    const QFileInfo there(file);
    EXPECT_TRUE(there.isFile() && !there.isSymLink()) << "no regular file of the program's own at the name";
    EXPECT_EQ(Content(file), atName);
    ExpectNothingLost();
}

void AtNameSetUp::ExpectNothingLost() const
{
    // Checked before the switch, because Content(target) there reads the large file itself and
    // would push the count past the limit.
    EXPECT_LT(BytesReadSoFar() - readBefore, 1 << 20) << "a large file was read";
    if (reader) {
        EXPECT_TRUE(reader->Open() && reader->Empty()) << "written into the FIFO";
    }
    const QString aside = file + ".unreadable";
    switch (kind) {
    case AtName::LinkToLargeFile:
    case AtName::LinkToSmallFile:
        EXPECT_EQ(Content(target), targetContent) << "the file elsewhere changed";
        break;
    case AtName::LinkToFifo:
        EXPECT_TRUE(IsFifo(target));
        break;
    case AtName::Fifo:
        EXPECT_TRUE(IsFifo(aside)) << "the FIFO was not set aside";
        break;
    case AtName::Folder:
        EXPECT_EQ(Content(aside + "/inside.txt"), QByteArray("inside\n")) << "the folder was not set aside";
        break;
    case AtName::Huge:
        // Only the size is compared, since reading the content would mean reading the huge file.
        EXPECT_EQ(QFileInfo(aside).size(), kHugeFile) << "the huge file was not set aside";
        break;
    case AtName::Nothing:
    case AtName::Earlier:
        break;
    }
    if (kind != AtName::Fifo && kind != AtName::Folder && kind != AtName::Huge) {
        // exists() follows links and is false for a dangling one, so isSymLink() is asked as well.
        EXPECT_FALSE(QFileInfo::exists(aside) || QFileInfo(aside).isSymLink()) << "set aside for nothing";
    }
}
