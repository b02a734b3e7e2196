#include "fsuae/ChatFont.h"

#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>

namespace FSUAE {

namespace {

const QString kDefaultFont = QStringLiteral("topaz-outline");
// FS-UAE's own data file is about 2 MB; a file many times that size is no font.
constexpr qint64 kMostFont = qint64(64) << 20;

} // namespace

void ApplyChatFont()
{
    const QString folder
        = SystemFile(QStringList{QStringLiteral("FS-UAE")} + Platform::ProgramPlatformLevels());
    if (folder.isEmpty())
        return;
    QString name = Prefs::Read(QStringLiteral("chat_font"), kDefaultFont);
    if (name.isEmpty())
        name = kDefaultFont;
    const QString fonts = folder + QStringLiteral("/chat-fonts");
    // A name that would reach outside the font folder is no font.
    if (!PlainName(name) || !QFileInfo(fonts).isDir())
        return;
    const QString source = fonts + QLatin1Char('/') + name + QStringLiteral(".dat");
    if (!QFileInfo(source).isFile())
        return;
    const QString font = LocalDB::FileMD5(source, kMostFont);
    if (font.isEmpty())
        return;
    const QString target = folder + QStringLiteral("/fs-uae.dat");
    if (QFileInfo::exists(target) && LocalDB::FileMD5(target, kMostFont) == font)
        return;
    // Left behind by an interrupted copy of an earlier version.
    QFile::remove(folder + QStringLiteral("/fs-uae.dat.new"));
    LocalDB::CopyFile(source, target, kMostFont);
}

} // namespace FSUAE
