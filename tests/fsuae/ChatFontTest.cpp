/*
 * Copies the chat font chosen in the settings over the core's data file, and leaves that file as
 * it was when there is no such font to copy. The fixture lays the fonts in a folder beside the
 * program; each test then prepares the data file and the setting, applies the font and compares
 * bytes.
 */
#include "fsuae/ChatFont.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FakeRecords.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

class ChatFont : public testing::Test {
protected:
    ChatFont()
    {
        Font("topaz-outline", "OUTLINE");
        // Padded to the seven bytes of "OUTLINE", so that a comparison by size alone would take
        // the two fonts for the same.
        Font("topaz", "TOPAZ--");
        Font("fsuae", "FSUAE-FONT");
        folder.Write("FS-UAE/System/FS-UAE/Linux/evil.dat", "NOT A FONT");
    }
    void Font(const QString& name, const QByteArray& content) const
    {
        folder.Write(Program() + "/chat-fonts/" + name + ".dat", content);
    }
    static QString Program() { return "FS-UAE/System/FS-UAE/Linux/x86-64"; }
    QString Data() const { return folder.File(Program() + "/fs-uae.dat"); }

    FsuaeFolder folder;
};

TEST_F(ChatFont, PutsTheChosenFontInPlace)
{
    struct Case {
        const char* setting; // nullptr: never set
        QByteArray before; // "" : no data file yet
        QByteArray after;
    };
    const Case cases[] = {
        {nullptr, "FS-UAE'S OWN", "OUTLINE"},
        {"", "FS-UAE'S OWN", "OUTLINE"},
        {"topaz", "", "TOPAZ--"},
        {"topaz", "OUTLINE", "TOPAZ--"}, // the same length, other bytes
        {"fsuae", "FSUAE-FONT", "FSUAE-FONT"},
        {"missing", "KEPT", "KEPT"},
        {"../../Linux/evil", "KEPT", "KEPT"},
        {"..", "KEPT", "KEPT"},
    };
    for (const Case& c : cases) {
        // Without this the setting of the case before would still be there and "never set" would
        // not be tested.
        Prefs::Clear();
        if (c.setting)
            Prefs::Write("chat_font", c.setting);
        // The last case's file has to go, or an empty `before` would not mean a missing file.
        QFile::remove(Data());
        if (!c.before.isEmpty())
            folder.Write(Program() + "/fs-uae.dat", c.before);
        FSUAE::ApplyChatFont();
        EXPECT_EQ(Bytes(Data()), c.after) << (c.setting ? c.setting : "<unset>");
    }
}

TEST_F(ChatFont, FontAlreadyInPlaceIsLeftAlone)
{
    folder.Write(Program() + "/fs-uae.dat", "OUTLINE");
    // A copy uses up this file, as the second half shows when it is gone after the change to
    // "topaz". That it survives the first call therefore proves that no copy was begun.
    folder.Write(Program() + "/fs-uae.dat.new", "left over");
    FSUAE::ApplyChatFont();
    EXPECT_TRUE(QFileInfo::exists(folder.File(Program() + "/fs-uae.dat.new"))) << "nothing was copied";

    Prefs::Write("chat_font", "topaz");
    FSUAE::ApplyChatFont();
    EXPECT_EQ(Bytes(Data()), "TOPAZ--");
    EXPECT_FALSE(QFileInfo::exists(folder.File(Program() + "/fs-uae.dat.new")));
}

TEST_F(ChatFont, FailedCopyKeepsTheDataFileWhole)
{
    folder.Write(Program() + "/fs-uae.dat", "FS-UAE'S OWN");
    LocalDB::SetWriteFaultForTest([](const QString& file) { return file.endsWith("fs-uae.dat"); });
    FSUAE::ApplyChatFont();
    // An empty function takes the fault off again; left in place, it could fail the writes of
    // later tests in the same program.
    LocalDB::SetWriteFaultForTest({});
    EXPECT_EQ(Bytes(Data()), "FS-UAE'S OWN");
}

TEST_F(ChatFont, NothingWithoutTheFontFolder)
{
    folder.Write(Program() + "/fs-uae.dat", "FS-UAE'S OWN");
    // The setting is unset here, which would otherwise choose the outline font; with its folder
    // gone the core's own data has to stay.
    QDir(folder.File(Program() + "/chat-fonts")).removeRecursively();
    FSUAE::ApplyChatFont();
    EXPECT_EQ(Bytes(Data()), "FS-UAE'S OWN");
}

} // namespace
