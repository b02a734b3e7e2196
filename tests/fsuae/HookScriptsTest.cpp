/*
 * Checks the steps from a game event to the command that runs its hook script. HookNumber turns
 * the event into a number, HookFileIn uses numbered and plain names to find the script,
 * ScriptWaits decides whether to wait for it, and HookCommand builds the command line. The tests
 * check these one by one and run no script; the wait settings come from Prefs, which is emptied
 * before each row.
 */
#include "fsuae/HookScripts.h"
#include "core/Prefs.h"
#include "support/ProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace hook_scripts_test {

class HookScripts : public testing::Test {
protected:
    QString Scripts() const { return folder.File("Scripts"); }
    void Make(const QString& name) const { folder.Write("Scripts/" + name, "echo\n"); }

    ProgramFolder folder;
};

TEST_F(HookScripts, NumbersTheFiveEvents)
{
    // The letter case of the event doesn't matter, and 0 stands for an event that has no hook.
    const std::pair<const char*, int> cases[] = {{"game-start", 1}, {"GAME-STARTED", 2}, {"game-closed", 3},
        {"game-stopped", 4}, {"game-uploaded", 5}, {"game-paused", 0}, {"", 0}};
    for (const auto& [event, number] : cases)
        EXPECT_EQ(FSUAE::HookNumber(event), number) << event;
}

TEST_F(HookScripts, LooksForTheNumberedNameFirst)
{
    struct Case {
        const char* what;
        QStringList files;
        QStringList folders;
        const char* event;
        const char* found; // "" for none
    };
    // The number must be the event's own: game-stopped has number 4, so "1-game-stopped.sh" is not
    // taken for it. Unlike the event names above, file names must match in letter case too.
    const Case cases[] = {
        {"numbered before plain", {"1-game-start.sh", "game-start.sh"}, {}, "game-start", "1-game-start.sh"},
        {"plain alone", {"game-started.sh"}, {}, "game-started", "game-started.sh"},
        {"another event's number", {"1-game-stopped.sh"}, {}, "game-stopped", ""},
        {"a folder of that name is passed over", {"game-closed.sh"}, {"3-game-closed.sh"}, "game-closed",
            "game-closed.sh"},
        {"names are matched exactly", {"Game-Start.sh", "1-GAME-START.sh"}, {}, "game-start", ""},
        {"other endings are not scripts", {"game-start.cmd", "game-start.bat", "game-start"}, {},
            "game-start", ""},
    };
    for (const Case& c : cases) {
        // The folder is made anew for each row, or a script left from the row before could be
        // found instead.
        QDir(Scripts()).removeRecursively();
        QDir().mkpath(Scripts());
        for (const QString& file : c.files)
            Make(file);
        for (const QString& sub : c.folders)
            QDir().mkpath(Scripts() + "/" + sub);
        const QString found = FSUAE::HookFileIn(Scripts(), c.event);
        const QString expected = *c.found ? Scripts() + "/" + c.found : QString();
        EXPECT_EQ(found, expected) << c.what;
    }
    EXPECT_EQ(FSUAE::HookFileIn(folder.File("missing"), "game-start"), "") << "no scripts folder";
}

TEST_F(HookScripts, WaitsByEventAndSetting)
{
    struct Case {
        const char* event;
        // A null pointer leaves the setting unwritten, which tests the default; that differs from
        // writing "0".
        const char* waitStart; // the settings; nullptr: not set
        const char* waitStarted;
        bool optionsOn;
        bool waits;
    };
    // By default game-start doesn't wait and game-started does. A setting changes this only while
    // options are on: "0" for game-started has no effect with optionsOn false. The other events
    // keep a fixed answer whatever both settings say.
    const Case cases[] = {
        {"game-start", nullptr, nullptr, true, false},
        {"game-start", "1", nullptr, true, true},
        {"game-start", "1", nullptr, false, false},
        {"game-started", nullptr, nullptr, true, true},
        {"game-started", nullptr, "0", true, false},
        {"game-started", nullptr, "0", false, true},
        {"game-closed", "1", "1", true, false},
        {"GAME-STOPPED", "0", "0", true, true},
        {"game-uploaded", "0", "0", false, true},
    };
    for (const Case& c : cases) {
        Prefs::Clear();
        if (c.waitStart)
            Prefs::Write("script_wait_game_start", c.waitStart);
        if (c.waitStarted)
            Prefs::Write("script_wait_game_started", c.waitStarted);
        EXPECT_EQ(FSUAE::ScriptWaits(c.event, c.optionsOn), c.waits)
            << c.event << " start=" << (c.waitStart ? c.waitStart : "-")
            << " started=" << (c.waitStarted ? c.waitStarted : "-") << " options=" << c.optionsOn;
    }
}

TEST_F(HookScripts, EachValueIsOneArgument)
{
    // The title holds quotes, a semicolon, a command substitution and a line break, which a shell
    // would act on if the values were joined into one command text.
    const FSUAE::HookEntry entry{
        "game-start", "/tmp/a b/Game.fs-uae", "Evil \"game\"; rm -rf ~ $(id)\nx", "offline"};
    const FSUAE::ChildCommand command = FSUAE::HookCommand("/p/Scripts/1-game-start.sh", entry, "/p");
    EXPECT_EQ(command.program, "/bin/sh");
    // The script's path is an argument to sh, which reads the file itself, so the script needs no
    // execute permission. The event is not passed on as an argument.
    EXPECT_EQ(command.arguments,
        (QStringList{"/p/Scripts/1-game-start.sh", entry.config, entry.game, "offline", "/p"}));
}

} // namespace hook_scripts_test
