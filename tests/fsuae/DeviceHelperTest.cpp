/*
 * Checks how the device helper is started and how its output becomes controller and mouse names.
 * ControllerNames and MouseNames are given listings as plain text, and HelperLine is checked
 * without starting anything. The Listing tests install fake programs and call Controllers, which
 * runs the helper, keeps its output for LastHelperOutput and returns the names. That output and
 * the values in Timing outlive a call, so tests set the output they start from and the fixture
 * puts the times back.
 */
#include "fsuae/DeviceHelper.h"
#include "core/Prefs.h"
#include "fsuae/Timings.h"
#include "support/FsuaeFolder.h"

#include <QElapsedTimer>
#include <QFile>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// A listing in the form FS-UAE's own device helper prints with "--list".
const char* const kHelperListing
    = "# FS-UAE device helper 3.1.66\n"
      "# SDL 2.26.5\n"
      "K: Keyboard\n"
      "M: Mouse\n"
      "M: Logitech USB Optical Mouse\n"
      "J: Microsoft X-Box 360 pad\n"
      "Buttons: 11 Hats: 1 Axes: 6 Balls: 0 GUID: 030000005e0400008e02000014010000\n"
      "J: Arcade Stick\n"
      "Buttons: 8 Hats: 0 Axes: 2 Balls: 0 GUID: 03000000790000001100000010010000\n"
      "J: Microsoft X-Box 360 pad\n"
      "Buttons: 11 Hats: 1 Axes: 6 Balls: 0 GUID: 030000005e0400008e02000014010000\n"
      "M: Logitech USB Optical Mouse\n";

TEST(ControllerNames, SortedWithEqualNamesNumbered)
{
    struct Case {
        const char* output;
        QStringList expected;
    };
    // Lines count only when they begin with "J:" in either case, after blanks are trimmed. Names
    // are sorted before they are numbered, and numbering ignores case: "Pad" and "PAD" sort as
    // "PAD", "Pad", so the second becomes "Pad #2". A "J:" with no name still gives an entry, an
    // empty one.
    const Case cases[] = {
        {"", {}},
        {"J: Pad\nJ: Arcade\nJ: Pad\nJ: Pad\n", {"Arcade", "Pad", "Pad #2", "Pad #3"}},
        {"  j:  Pad  \nJ:Arcade", {"Arcade", "Pad"}},
        {"J:\nJ: Pad", {"", "Pad"}},
        {"J: Pad\nJ: PAD", {"PAD", "Pad #2"}},
        {"J: B\nJ: A\nJ: B\nJ: A\nJ: C", {"A", "A #2", "B", "B #2", "C"}},
        {"M: Mouse\nK: Keyboard\nButtons: 1\nJoystick: x\n#J: hidden", {}},
        {kHelperListing, {"Arcade Stick", "Microsoft X-Box 360 pad", "Microsoft X-Box 360 pad #2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ControllerNames(c.output), c.expected) << c.output;
}

TEST(MouseNames, AnyMouseFirstThenTheHelpersOrder)
{
    struct Case {
        const char* output;
        QStringList expected;
    };
    // The leading "mouse" is there even with no output. It also takes the place of the first
    // device called Mouse, in any case, so "Mouse" and "mouse" give "mouse" and "mouse #2". Other
    // names keep the helper's order and are numbered from their second appearance: B, A, B gives
    // B, A, "B #2".
    const Case cases[] = {
        {"", {"mouse"}},
        {"J: Pad", {"mouse"}},
        {"M: B\nM: A\nM: B", {"mouse", "B", "A", "B #2"}},
        {"M: Mouse\nm: Optical\nJ: Gamepad\nM: Optical", {"mouse", "Optical", "Optical #2"}},
        {"M: Mouse\nM: mouse", {"mouse", "mouse #2"}},
        {"M: MOUSE\nM: Trackball", {"mouse", "Trackball"}},
        {kHelperListing, {"mouse", "Logitech USB Optical Mouse", "Logitech USB Optical Mouse #2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::MouseNames(c.output), c.expected) << c.output;
}

TEST(ControllerNames, AnyLineEndingReadsTheSame)
{
    const QString lf = "J: Pad\nM: Optical\nJ: Arcade\nM: Optical\n";
    // The CR LF and CR texts are made from the LF one, so the three differ in nothing but line
    // ends. The last check pins real names, since equal but empty lists would pass the loop too.
    QString crlf = lf;
    crlf.replace("\n", "\r\n");
    QString cr = lf;
    cr.replace("\n", "\r");
    const QString mixed = "J: Pad\r\nM: Optical\rJ: Arcade\nM: Optical";
    for (const QString& output : {crlf, cr, mixed}) {
        EXPECT_EQ(FSUAE::ControllerNames(output), FSUAE::ControllerNames(lf));
        EXPECT_EQ(FSUAE::MouseNames(output), FSUAE::MouseNames(lf));
    }
    EXPECT_EQ(FSUAE::ControllerNames(lf), (QStringList{"Arcade", "Pad"}));
}

TEST(HelperLine, ArgumentsStayAListAndTheControllerVariablesAreSet)
{
    FsuaeFolder folder;
    Prefs::Write("sdl_xinput", "0");
    const FSUAE::ChildCommand list = FSUAE::HelperLine("/opt/fs uae/helper", {"--list", "--multiple-mice"});
    EXPECT_EQ(list.arguments, (QStringList{"--list", "--multiple-mice"}));
    // The program is quoted in the printed line because of its blank, while the argument list
    // holds the parts unquoted.
    EXPECT_EQ(list.Line(), "\"/opt/fs uae/helper\" --list --multiple-mice");
    EXPECT_EQ(list.environment.value("SDL_XINPUT_ENABLED"), "0");
    EXPECT_EQ(list.environment.value("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS"), "1");
    // The variables go into the child's environment and leave this process's own as it was.
    EXPECT_FALSE(qEnvironmentVariableIsSet("SDL_XINPUT_ENABLED"));

    // One argument with blanks, quotes and "--list" inside it stays one argument and is not split
    // into options.
    const FSUAE::ChildCommand stream = FSUAE::HelperLine("/opt/helper", {"Pad \"One\" --list"});
    EXPECT_EQ(stream.arguments, QStringList{"Pad \"One\" --list"});
    EXPECT_EQ(FSUAE::HelperLine("/opt/helper", {}).Line(), "\"/opt/helper\" ");
}

// Runs the helper calls against fake programs in a folder of the test's own.
class Listing : public testing::Test {
protected:
    Listing() { folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE)); }
    // Timing() gives the shared values themselves, so a shortened time-out would reach later tests
    // if it were not reset here.
    ~Listing() override { FSUAE::Timing() = FSUAE::Timings{}; }
    FsuaeFolder folder;
};

TEST_F(Listing, ControllersComeFromTheDeviceHelper)
{
    folder.WriteDeviceList(kHelperListing);
    Prefs::Write("sdl_background", "0");
    EXPECT_EQ(FSUAE::Controllers(),
        (QStringList{"Arcade Stick", "Microsoft X-Box 360 pad", "Microsoft X-Box 360 pad #2"}));
    const QString output = FSUAE::LastHelperOutput();
    // The fake helper prints the variables it was given before the listing, hence endsWith and not
    // equality. The 0 comes from the sdl_background setting written above; sdl_xinput is not
    // written here and arrives as 1.
    EXPECT_TRUE(output.endsWith(kHelperListing)) << output.toStdString();
    EXPECT_TRUE(output.contains("# SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=0\n"));
    EXPECT_TRUE(output.contains("# SDL_XINPUT_ENABLED=1\n"));
    EXPECT_EQ(FSUAE::MouseNames(output),
        (QStringList{"mouse", "Logitech USB Optical Mouse", "Logitech USB Optical Mouse #2"}));
}

TEST_F(Listing, MissingHelperEmptiesTheLastOutput)
{
    // An earlier output is put in so that an emptied one can be told from one that was never
    // filled.
    FSUAE::SetLastHelperOutput("J: Earlier");
    QFile::remove(folder.DeviceHelperPath());
    EXPECT_EQ(FSUAE::Controllers(), QStringList());
    EXPECT_EQ(FSUAE::LastHelperOutput(), "");
}

TEST_F(Listing, HelperThatCannotRunKeepsTheLastOutput)
{
    FSUAE::SetLastHelperOutput("J: Earlier");
    // The file is still there but may not be executed. Unlike a missing helper, this leaves the
    // last output alone, though the list of controllers is empty in both cases.
    QFile::setPermissions(folder.DeviceHelperPath(), QFileDevice::ReadOwner);
    EXPECT_EQ(FSUAE::Controllers(), QStringList());
    EXPECT_EQ(FSUAE::LastHelperOutput(), "J: Earlier");
}

TEST_F(Listing, HelperStillRunningAtTheTimeOutIsEndedAndItsOutputCounts)
{
    folder.WriteDeviceList("J: Slow Pad\n");
    // The helper would stay for 30 s and the time-out is 3 s. Ending within 20 s shows that the
    // call did not wait for the helper to finish, with room for a slow computer; the name printed
    // before the time-out is still returned.
    folder.SetHelperStay(30000);
    FSUAE::Timing().helperTimeoutMs = 3000;
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(FSUAE::Controllers(), QStringList{"Slow Pad"});
    EXPECT_LT(waited.elapsed(), 20000);
    EXPECT_TRUE(FSUAE::LastHelperOutput().contains("J: Slow Pad"));
}

} // namespace
