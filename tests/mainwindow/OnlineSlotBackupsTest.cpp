// The slots backed up last before an online start: those of the game's online folder for a start that
// keeps UAE's boot ROM off; for one that maps it, those of its own folder, the online folder's slots set
// aside and logged; and a slot that cannot be backed up stops the start, saying which and why.

#include "fsuae/ConfigWriter.h"
#include "mainwindow/states/SavedStates.h"
#include "support/FsuaeFolder.h"

#include "StatesFakeHost.h"

#include <QDir>

#include <gtest/gtest.h>

namespace online_slot_backups_test {

class OnlineSlotBackups : public testing::Test {
protected:
    OnlineSlotBackups()
    {
        host.shell.SetCurrentPage(Page::Join);
        fsuae.WriteFsuae(kOnline + QStringLiteral("Saved State 1.uss"), "from the network");
        fsuae.WriteFsuae(kOnline + QStringLiteral("Saved State 4.uss"), "also from the network");
        fsuae.WriteFsuae(kOwn + QStringLiteral("Saved State 2.uss"), "saved with the boot ROM");
    }

    QStringList Backups(const QString& folder) const
    {
        return QDir(fsuae.Fsuae(folder + QStringLiteral("Backups"))).entryList(QDir::Files);
    }

    const QString kOnline = QStringLiteral("Save States/np_Two_Words/");
    const QString kOwn = QStringLiteral("Save States/np_Two_Words boot ROM/");
    FsuaeFolder fsuae;
    StatesFakeHost host;
    PageControls ui;
    SavedStates states{ui, host};
};

TEST_F(OnlineSlotBackups, EachStartBacksUpTheFolderItsFsuaeUses)
{
    ASSERT_EQ(FSUAE::BootRomStateFolderName(QStringLiteral("Two Words")) + QLatin1Char('/'),
        kOwn.mid(QStringLiteral("Save States/").size()));

    // The boot ROM mapped: the network's slots are set aside, the start's own are backed up.
    EXPECT_TRUE(states.BackUpOnlineSlots(QStringLiteral("Two Words"), true));
    const QString aside = QStringLiteral(" of np_Two_Words is set aside: UAE's boot ROM is mapped for this "
                                         "online start, which keeps its states "
                                         "in np_Two_Words boot ROM");
    EXPECT_EQ(StateLogLines(),
        QStringList({QStringLiteral("Saved State 1") + aside, QStringLiteral("Saved State 4") + aside,
            QStringLiteral("Saved State 2 backed up before the online start")}));
    EXPECT_EQ(Backups(kOwn).size(), 1);
    EXPECT_TRUE(Backups(kOnline).isEmpty());

    // Kept off: the online folder's slots are backed up, and nothing is set aside.
    EXPECT_TRUE(states.BackUpOnlineSlots(QStringLiteral("Two Words"), false));
    EXPECT_EQ(StateLogLines().mid(3),
        QStringList({QStringLiteral("Saved State 1 backed up before the online start"),
            QStringLiteral("Saved State 4 backed up before the online start")}));
    EXPECT_EQ(Backups(kOnline).size(), 2);
    EXPECT_EQ(Backups(kOwn).size(), 1);
    EXPECT_TRUE(host.told.isEmpty());
}

TEST_F(OnlineSlotBackups, ASlotThatCannotBeBackedUpStopsTheStart)
{
    const struct {
        QString folder;
        bool bootRom;
    } cases[] = {{kOnline, false}, {kOwn, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // A file stands where the backups go.
        fsuae.WriteFsuae(c.folder + QStringLiteral("Backups"), "in the way");
        host.told.clear();
        EXPECT_FALSE(states.BackUpOnlineSlots(QStringLiteral("Two Words"), c.bootRom));
        const QString folder = QDir::toNativeSeparators(fsuae.Fsuae(c.folder.chopped(1)));
        const QString why = QStringLiteral("the folder ") + folder + QDir::separator()
            + QStringLiteral("Backups could not be made");
        const int slot = c.bootRom ? 2 : 1;
        const QString said = QStringLiteral("The game was not started: Saved State ") + QString::number(slot)
            + QStringLiteral(" in ") + folder + QStringLiteral(" could not be backed up (") + why
            + QStringLiteral("), and the online game could make FS-UAE save over it.");
        EXPECT_EQ(host.told, QStringList{said});
        EXPECT_EQ(host.shell.StatusText(), said);
        EXPECT_TRUE(StateLogLines().contains(QStringLiteral("Saved State ") + QString::number(slot)
            + QStringLiteral(" could not be backed up before the online start: ") + why))
            << qPrintable(StateLogLines().join(QLatin1Char('\n')));
    }
}

} // namespace online_slot_backups_test
