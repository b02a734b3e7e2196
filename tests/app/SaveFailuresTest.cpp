#include "app/App.h"
#include "platform/platform.h"
#include "support/FileSizeLimit.h"
#include "support/ShellFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Takes down the text of every message box that opens while it lives, and closes each.
class BoxRecorder {
public:
    BoxRecorder()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->buttons().isEmpty())
                return;
            texts.append(box->text());
            box->buttons().first()->click();
        });
        poll.start(10);
    }

    QStringList texts;

private:
    QTimer poll;
};

QString SettingsFile()
{
    return QDir::toNativeSeparators(Prefs::FileFor());
}

TEST(SaveFailures, ClosingOnAFullDiskSaysTheFiltersWereNotKept)
{
    ShellFixture shell;
    shell.WriteStarter(SmallCatalogue());
    shell.Open();
    ASSERT_TRUE(shell.WaitUntilStarted());
    const BoxRecorder boxes;
    {
        const FileSizeLimitScope fullDisk(16);
        shell.window->close();
    }
    EXPECT_EQ(boxes.texts,
        QStringList{"Your searches and filters could not be kept for next time: " + SettingsFile()});
    EXPECT_FALSE(shell.folder.Read("UserData/pelloquin-settings.ini").contains("saved_filters"));
}

TEST(SaveFailures, TheStartSaysWhichSettingsWereLeftUnread)
{
    ShellFixture shell;
    MainController::times.reminders = 1;
    shell.WriteStarter(SmallCatalogue());
    shell.Settings("nametag=\xff\xfe\n");
    const BoxRecorder boxes;
    shell.Open();
    ASSERT_TRUE(shell.WaitUntilStarted());
    ASSERT_TRUE(shell.WaitFor([&] { return !boxes.texts.isEmpty(); }));
    EXPECT_EQ(boxes.texts,
        QStringList{"Settings that are not UTF-8 text or are too long are kept unused in " + SettingsFile()
            + ": nametag"});
    EXPECT_TRUE(shell.folder.Read("UserData/pelloquin-settings.ini").contains("nametag=\xff\xfe\n"));
}

// What a run could not say while the system ended it (kept in the data folder, or in the private
// temporary folder when the disk was full) shows in the status line of the next start, and goes.
TEST(SaveFailures, TheNextStartShowsWhatTheEndedRunCouldNotSay)
{
    ShellFixture shell;
    MainController::times.reminders = 1;
    MainController::times.splashTimeout = 1;
    shell.WriteStarter(SmallCatalogue());
    // The check for new games, whose answer would take the status line, stays unanswered meanwhile.
    ASSERT_TRUE(shell.standIn.SetRule("/api/", {0, 60'000, std::nullopt, 0}));
    shell.folder.Write("UserData/end-notes.txt", "The custom colours could not be saved: here\n");
    const QString spare = Platform::PrivateTempFolder() + "/" + App::InstanceName() + "-end-notes.txt";
    {
        QFile kept(spare);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("Your searches and filters could not be kept for next time: there\n");
    }
    const BoxRecorder boxes;
    shell.Open();
    ASSERT_TRUE(shell.WaitUntilStarted());
    const WindowShell& window = shell.Controller().Shell();
    EXPECT_TRUE(shell.WaitFor([&] { return window.StatusText().contains("could not be kept"); }))
        << window.StatusText().toStdString();
    EXPECT_EQ(window.StatusText(),
        "The custom colours could not be saved: here "
        "Your searches and filters could not be kept for next time: there");
    EXPECT_FALSE(QFileInfo::exists(shell.folder.File("UserData/end-notes.txt")));
    EXPECT_FALSE(QFileInfo::exists(spare));
    EXPECT_EQ(boxes.texts, QStringList());
}

} // namespace
