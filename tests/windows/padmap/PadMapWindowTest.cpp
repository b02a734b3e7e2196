// The mapping window driven with the fake device helper: the listing of two pads, scripted state
// streams, the files saved, restarts of a silent or ended helper, and the helpers ended on closing.

#include "windows/PadMapWindow.h"
#include "windows/padmap/PadMapDialog.h"

#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "fsuae/DataListings.h"
#include "support/FileSizeLimit.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/TextFitCheck.h"
#include "windows/keys/BoxAnswers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace pad_map_window_test {

const QByteArray kTwoPads = "J: Beta Pad\n"
                            "Buttons: 6 Hats: 0 Axes: 4 Balls: 0 GUID: 0300bb\n"
                            "J: Alpha Pad\n"
                            "Buttons: 4 Hats: 1 Axes: 2 Balls: 0 GUID: 0300aa\n";

QByteArray Record(const char* buttons, const char* hats)
{
    return QByteArray("buttons ") + buttons + "\nhats " + hats + "\naxes 0 0\n";
}

// The window while it is shown.
struct Shown {
    QDialog& w;

    template <typename T> T* Named(const char* name) const { return w.findChild<T*>(QLatin1String(name)); }
    QString Prompt() const { return Named<QLabel>("PromptLabel")->text(); }
    QString Note() const { return Named<QLabel>("NoteLabel")->text(); }
    QComboBox* Pads() const { return Named<QComboBox>("PadPop"); }
    QString Input(int row) const { return Named<QTreeWidget>("MapList")->topLevelItem(row)->text(1); }
    QPushButton* Button(const QString& caption) const
    {
        for (QPushButton* button : w.findChildren<QPushButton*>())
            if (button->text() == caption)
                return button;
        ADD_FAILURE() << "no button " << caption.toStdString();
        return nullptr;
    }
    void Press(const QString& caption) const
    {
        if (QPushButton* button = Button(caption))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    bool WaitFor(const std::function<bool()>& done) const { return QTest::qWaitFor(done, 10000); }
};

class PadMapWindowTest : public testing::Test {
protected:
    PadMapWindowTest()
    {
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        fsuae.WriteDeviceList(kTwoPads);
        Prefs::Write(QStringLiteral("pad_rumble"), QStringLiteral("0"));
        // A quick watchdog; a silence is long enough that a busy machine does not make one.
        PadMapDialog::SetTiming({50, 2'000'000, 500});
    }
    ~PadMapWindowTest() override { PadMapDialog::SetTiming({}); }

    void WriteScript(const QByteArray& script) const
    {
        QFile file(fsuae.PlatformFolder(QStringLiteral("FS-UAE")) + QStringLiteral("/fake-state.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
    }

    // Opens the window on the pad; the script runs once the listing has chosen a controller (or found
    // none).
    bool Run(const QString& pad, const std::function<void(Shown&)>& script,
        const PadMapWindow::TestGame& testGame = {})
    {
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(window);
            Shown shown{*window};
            EXPECT_TRUE(shown.WaitFor([&] {
                return shown.Pads()->count() > 0 || shown.Prompt().startsWith("No controller found");
            }));
            script(shown);
            if (window->isVisible())
                window->reject();
        });
        return PadMapWindow::Edit(nullptr, pad, testGame);
    }

    // The process ids of the device helpers that streamed a controller's state.
    QList<qint64> StreamStarts() const
    {
        QList<qint64> ids;
        for (const QString& name : QDir(fsuae.FakeLog()).entryList({QStringLiteral("helper-*.json")}))
            ids.append(name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toLongLong());
        return ids;
    }

    QString Log() const { return QString::fromUtf8(fsuae.Read(QStringLiteral("UserData/padmap-log.txt"))); }

    FsuaeFolder fsuae;
};

// At rest, then the hat's four directions and buttons 0 and 1 in turn, then button 0 pressed and
// released again and again.
QByteArray MappingScript()
{
    const QByteArray rest = Record("0 0 0 0", "0");
    return rest + rest + rest + rest + Record("0 0 0 0", "1") + rest + Record("0 0 0 0", "4") + rest
        + Record("0 0 0 0", "8") + rest + Record("0 0 0 0", "2") + rest + Record("1 0 0 0", "0") + rest
        + Record("0 1 0 0", "0") + rest + "@loop\n" + Record("1 0 0 0", "0") + "@pause 100\n" + rest
        + "@pause 100\n";
}

// The south button lights while button 0 is held: a pixel inside it, above its letter.
bool SouthShowsLit(const Shown& s)
{
    return s.Named<QWidget>("Pic")->grab().toImage().pixelColor(90 + 325, 118 - 7) == QColor("#4FE3FF");
}

bool SouthLit(const Shown& s)
{
    return s.WaitFor([&] { return SouthShowsLit(s); });
}

TEST_F(PadMapWindowTest, MapsARunLightsThePressedTargetAndSavesBothFiles)
{
    WriteScript(MappingScript());
    EXPECT_FALSE(FSUAE::HasMapping(QStringLiteral("Alpha Pad")));
    const bool saved = Run(QStringLiteral("alpha pad"), [](Shown& s) {
        EXPECT_EQ(s.Pads()->currentText(), "Alpha Pad");
        EXPECT_EQ(s.Named<QLabel>("InfoLabel")->text(), "4 buttons, 2 axes, 1 hats    GUID 0300aa");
        ASSERT_TRUE(s.WaitFor([&] { return s.Prompt() == "Press: B (right face button)"; }))
            << s.Prompt().toStdString();
        EXPECT_EQ(s.Input(0), "Hat 0 up");
        EXPECT_EQ(s.Input(3), "Hat 0 right");
        EXPECT_EQ(s.Input(4), "Button 0");
        EXPECT_EQ(s.Input(5), "Button 1");
        EXPECT_TRUE(SouthLit(s));
        s.Press("Save");
    });
    EXPECT_TRUE(saved);
    const QByteArray name = fsuae.Read(QStringLiteral("FS-UAE/Controllers/alpha_pad_4_2_1_0_linux.conf"));
    EXPECT_EQ(fsuae.Read(QStringLiteral("FS-UAE/Controllers/0300aa.fs-uae-controller")), name);
    EXPECT_TRUE(
        name.contains("\r\nbutton_0 = south_button\r\nbutton_1 = west_button\r\nhat_0_down = dpad_down\r\n"))
        << name.toStdString();
    EXPECT_TRUE(FSUAE::HasMapping(QStringLiteral("Alpha Pad")));
    EXPECT_TRUE(Log().startsWith("Pelloquin 1.0.2 - Map controller buttons - "));
    EXPECT_TRUE(Log().contains(" buttons 0 1 0 0\n"));
}

// A name whose first characters are dropped gives its name file a leading "_", which the mapping
// warning then finds.
TEST_F(PadMapWindowTest, ANameStartingWithPunctuationSavesTheFileTheWarningFinds)
{
    fsuae.WriteDeviceList("J: (Pad)\nButtons: 8 Hats: 0 Axes: 2 Balls: 0 GUID: 0300cc\n");
    fsuae.WriteFsuae(QStringLiteral("Controllers/0300cc.fs-uae-controller"), "button_0 = south_button\n");
    fsuae.WriteFsuae(QStringLiteral("Controllers/pad_8_2_0_0_linux.conf"), "button_1 = south_button\n");
    EXPECT_FALSE(FSUAE::HasMapping(QStringLiteral("(Pad)")));
    EXPECT_TRUE(Run(QStringLiteral("(Pad)"), [](Shown& s) {
        EXPECT_EQ(s.Input(4), "Button 0");
        s.Press("Save");
    }));
    EXPECT_TRUE(fsuae.Read(QStringLiteral("FS-UAE/Controllers/_pad_8_2_0_0_linux.conf"))
                    .contains("\r\nbutton_0 = south_button\r\n"));
    EXPECT_EQ(
        fsuae.Read(QStringLiteral("FS-UAE/Controllers/pad_8_2_0_0_linux.conf")), "button_1 = south_button\n")
        << "another pad's file stays";
    EXPECT_TRUE(FSUAE::HasMapping(QStringLiteral("(Pad)")));
}

// Screenshots of the window in each picture style, with the south button lit and the step asked for
// outlined: <build folder>/artefacts/pad-mapping-<style>.png.
TEST_F(PadMapWindowTest, Screenshots)
{
    WriteScript(MappingScript());
    Theme::Load(QStringLiteral("midnight"));
    const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    QDir().mkpath(folder);
    Run(QStringLiteral("Alpha Pad"), [&](Shown& s) {
        ASSERT_TRUE(s.WaitFor([&] { return s.Prompt() == "Press: B (right face button)"; }))
            << s.Prompt().toStdString();
        const char* const styles[] = {"xbox", "playstation", "cd32", "switch"};
        for (int style = 0; style < 4; ++style) {
            s.Named<QComboBox>("StylePop")->setCurrentIndex(style);
            EXPECT_TRUE(SouthLit(s)) << styles[style];
            EXPECT_TRUE(s.w.grab().save(folder + "/pad-mapping-" + styles[style] + ".png"));
        }
        EXPECT_EQ(Prefs::Read(QStringLiteral("padmap_style"), QString()), "3");
    });
}

// From FS-UAE 3.2.35 on the right face button is the second fire button: the prompt, the gold ring
// and the key line name it.
TEST_F(PadMapWindowTest, ButtonTwoFollowsTheFsuaeVersion)
{
    fsuae.WriteFsuae(QStringLiteral("System/FS-UAE/Plugin.ini"), "[plugin]\nversion = 3.2.35\n");
    fsuae.WriteFsuae(QStringLiteral("Controllers/alpha_pad_4_2_1_0_linux.conf"), "button_0 = south_button\n");
    const QColor gold("#FFC83D");
    Run(QStringLiteral("Alpha Pad"), [&](Shown& s) {
        s.Named<QComboBox>("KeyPop")->setCurrentIndex(1);
        QTest::mouseClick(s.Named<QWidget>("Pic"), Qt::LeftButton, {}, QPoint(90 + 348, 95));
        EXPECT_TRUE(s.WaitFor([&] { return s.Prompt().endsWith("  (button 2)"); }))
            << s.Prompt().toStdString();
        const QImage picture = s.Named<QWidget>("Pic")->grab().toImage();
        EXPECT_EQ(picture.pixelColor(90 + 348, 95 - 16), gold);
        EXPECT_NE(picture.pixelColor(90 + 302, 95 - 16), gold);
        s.Press("Save");
    });
    EXPECT_TRUE(fsuae.Read(QStringLiteral("FS-UAE/Controllers/0300aa.fs-uae-controller"))
                    .contains("\r\nkey_space = east_button\r\n"));
}

TEST_F(PadMapWindowTest, ASavedMappingIsLoadedAndRefreshKeepsTheChosenRow)
{
    fsuae.WriteFsuae(QStringLiteral("Controllers/beta_pad_6_4_0_0_linux.conf"),
        "[default]\nbutton_5 = south_button\nkey_tab = 2\n");
    // The GUID file counts first: one without mapping lines leaves the pad unmapped.
    fsuae.WriteFsuae(QStringLiteral("Controllers/0300aa.fs-uae-controller"), "[sdl]\nguid = 0300aa\n");
    fsuae.WriteFsuae(QStringLiteral("Controllers/alpha_pad_4_2_1_0_linux.conf"), "button_1 = south_button\n");
    Run(QString(), [](Shown& s) {
        EXPECT_EQ(s.Pads()->currentText(), "Alpha Pad");
        EXPECT_EQ(s.Prompt(), "Don't touch the controller for a moment...");
        EXPECT_EQ(s.Input(4), "");
        s.Pads()->setCurrentIndex(1);
        EXPECT_EQ(
            s.Prompt(), "Already set up: click one to change it (Continue mapping: the ones not set yet).");
        EXPECT_EQ(s.Input(4), "Button 5");
        EXPECT_EQ(s.Named<QComboBox>("KeyPop")->currentText(), "Tab");
        s.Press("Refresh controllers");
        EXPECT_TRUE(s.WaitFor([&] { return s.Prompt() != "Looking for controllers..."; }));
        EXPECT_EQ(s.Pads()->currentText(), "Beta Pad");
    });
}

TEST_F(PadMapWindowTest, APadsNameReachesTheHelperWholeAsOneArgument)
{
    fsuae.WriteDeviceList("J: Gamma \"Pro\" Pad; --list\nButtons: 2 Hats: 1 Axes: 2 Balls: 0\n");
    Run(QString(), [](Shown& s) {
        EXPECT_EQ(s.Named<QLabel>("InfoLabel")->text(), "2 buttons, 2 axes, 1 hats");
        EXPECT_TRUE(s.WaitFor([&] { return s.Prompt() == "Press: D-pad up"; })) << s.Prompt().toStdString();
    });
}

TEST_F(PadMapWindowTest, ASilentHelperIsStartedAgainThreeTimesThenGivenUp)
{
    WriteScript("@silence\n");
    PadMapDialog::SetTiming({50, 300'000, 500});
    Run(QStringLiteral("Alpha Pad"), [](Shown& s) {
        EXPECT_TRUE(s.WaitFor([&] { return s.Note().startsWith("The controller is not answering"); }))
            << s.Note().toStdString();
    });
    EXPECT_EQ(Log().count("-- no answer for 2.5 s: helper started again\n"), 3);
}

TEST_F(PadMapWindowTest, AnEndedHelperIsStartedAgainThreeTimesThenGivenUp)
{
    WriteScript("# No devices matched\n@end 1\n");
    Run(QStringLiteral("Alpha Pad"), [this](Shown& s) {
        EXPECT_TRUE(s.WaitFor([&] { return s.Note().startsWith("The controller stopped answering"); }))
            << s.Note().toStdString();
        EXPECT_EQ(StreamStarts().size(), 4);
    });
    EXPECT_EQ(Log().count("-- helper ended: started again\n"), 3);
    EXPECT_EQ(Log().count(" # No devices matched\n"), 4);
}

TEST_F(PadMapWindowTest, ClosingEndsOnlyTheWindowsOwnHelpers)
{
    QProcess own;
    own.start(fsuae.DeviceHelperPath(), {QStringLiteral("Alpha Pad")});
    ASSERT_TRUE(own.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return StreamStarts().contains(own.processId()); }, 10000));
    QList<qint64> windows;
    Run(QStringLiteral("Beta Pad"), [&](Shown& s) {
        ASSERT_TRUE(s.WaitFor([&] { return StreamStarts().size() > 1; }));
        s.Press("Cancel");
    });
    for (qint64 id : StreamStarts())
        if (id != own.processId())
            windows.append(id);
    ASSERT_FALSE(windows.isEmpty());
    for (qint64 id : windows)
        EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(id))) << id;
    EXPECT_EQ(own.state(), QProcess::Running);
    own.kill();
    own.waitForFinished();
}

TEST_F(PadMapWindowTest, ReplacingAnotherControllersNameFileIsAsked)
{
    const QString nameFile = QStringLiteral("Controllers/alpha_pad_4_2_1_0_linux.conf");
    const QByteArray other = "[sdl]\nguid = 0300ff\n\n[default]\nbutton_3 = south_button\n";
    fsuae.WriteFsuae(nameFile, other);
    const auto save = [&](const char* answer) {
        BoxAnswers answers{QString::fromLatin1(answer)};
        const bool saved = Run(QStringLiteral("Alpha Pad"), [](Shown& s) {
            EXPECT_EQ(s.Input(4), "Button 3");
            s.Press("Save");
        });
        EXPECT_EQ(answers.texts.size(), 1) << answer;
        return saved;
    };
    EXPECT_FALSE(save("Cancel"));
    EXPECT_EQ(fsuae.Read("FS-UAE/" + nameFile), other);
    EXPECT_FALSE(QFile::exists(fsuae.Fsuae(QStringLiteral("Controllers/0300aa.fs-uae-controller"))));
    EXPECT_TRUE(save("Replace"));
    EXPECT_TRUE(fsuae.Read("FS-UAE/" + nameFile).contains("guid = 0300aa\r\n"));
}

// On a full disk the saved mapping and the log stay as they were, and the window says so and stays open.
TEST_F(PadMapWindowTest, AFullDiskKeepsTheOldFilesAndTheWindowOpen)
{
    const QByteArray old = "[sdl]\nguid = 0300aa\n\n[default]\nbutton_3 = south_button\n";
    const QStringList files = {QStringLiteral("Controllers/0300aa.fs-uae-controller"),
        QStringLiteral("Controllers/alpha_pad_4_2_1_0_linux.conf")};
    for (const QString& file : files)
        fsuae.WriteFsuae(file, old);
    const QByteArray oldLog = "Pelloquin 1.0.2 - Map controller buttons - an earlier run\n buttons 0 0 0 0\n";
    fsuae.Write(QStringLiteral("UserData/padmap-log.txt"), oldLog);
    // Button 3 pressed again and again: the state lines the log takes down.
    const QByteArray rest = Record("0 0 0 0", "0");
    WriteScript(rest + rest + rest + rest + "@loop\n" + Record("0 0 0 1", "0") + "@pause 100\n" + rest
        + "@pause 100\n");
    QString note;
    bool stayedOpen = false;
    BoxAnswers told(QStringLiteral("OK"));
    const bool saved = Run(QStringLiteral("Alpha Pad"), [&](Shown& s) {
        EXPECT_EQ(s.Input(4), "Button 3");
        EXPECT_TRUE(SouthLit(s));
        const FileSizeLimitScope fullDisk(16);
        s.Press("Save");
        note = s.Note();
        stayedOpen = s.w.isVisible();
        s.w.reject();
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(note.startsWith("Could not save 0300aa.fs-uae-controller: ")) << note.toStdString();
    for (const QString& file : files)
        EXPECT_EQ(fsuae.Read("FS-UAE/" + file), old) << file.toStdString();
    EXPECT_EQ(fsuae.Read(QStringLiteral("UserData/padmap-log.txt")), oldLog);
    // The window's closing wrote the log: the note goes with the window, so a message says so.
    ASSERT_EQ(told.texts.size(), 1);
    EXPECT_TRUE(told.texts[0].startsWith("Could not save padmap-log.txt: ")) << told.texts[0].toStdString();
}

// The log written by "Refresh controllers" on a full disk: the window says so, keeps the old log and
// goes on with the listing.
TEST_F(PadMapWindowTest, ALogThatCannotBeWrittenOnRefreshIsTold)
{
    fsuae.WriteFsuae(QStringLiteral("Controllers/0300aa.fs-uae-controller"),
        "[sdl]\nguid = 0300aa\n\n[default]\nbutton_3 = south_button\n");
    const QByteArray oldLog = "Pelloquin 1.0.2 - Map controller buttons - an earlier run\n";
    fsuae.Write(QStringLiteral("UserData/padmap-log.txt"), oldLog);
    // Button 3, south, pressed again and again: the state lines the log takes down.
    const QByteArray rest = Record("0 0 0 0", "0");
    WriteScript(rest + rest + rest + rest + "@loop\n" + Record("0 0 0 1", "0") + "@pause 100\n" + rest
        + "@pause 100\n");
    BoxAnswers told(QStringLiteral("OK"));
    QStringList toldOnRefresh;
    Run(QStringLiteral("Alpha Pad"), [&](Shown& s) {
        EXPECT_TRUE(SouthLit(s));
        const qsizetype streams = StreamStarts().size();
        {
            const FileSizeLimitScope fullDisk(16);
            s.Press("Refresh controllers");
        }
        toldOnRefresh = told.texts;
        EXPECT_EQ(fsuae.Read(QStringLiteral("UserData/padmap-log.txt")), oldLog);
        // The listing went on: the controller streams again, its release and press seen anew.
        EXPECT_TRUE(s.WaitFor([&] { return StreamStarts().size() > streams; }));
        EXPECT_TRUE(s.WaitFor([&] { return !SouthShowsLit(s); }));
        EXPECT_TRUE(SouthLit(s));
        EXPECT_TRUE(s.w.isVisible());
    });
    ASSERT_EQ(toldOnRefresh.size(), 1);
    EXPECT_TRUE(toldOnRefresh[0].startsWith("Could not save padmap-log.txt: "))
        << toldOnRefresh[0].toStdString();
    EXPECT_EQ(told.texts.size(), 1) << "the closing wrote its log";
    EXPECT_TRUE(Log().contains(" buttons 0 0 0 1")) << Log().toStdString();
}

// A mapping file far larger than a mapping can be is not read: the window says which file it passed
// over and starts the controller unmapped.
TEST_F(PadMapWindowTest, AHugeMappingFileIsNamedAndNotRead)
{
    fsuae.WriteFsuae(QStringLiteral("Controllers/0300aa.fs-uae-controller"),
        "[sdl]\nguid = 0300aa\n\n[default]\nbutton_3 = south_button\n");
    QFile huge(fsuae.Fsuae(QStringLiteral("Controllers/0300aa.fs-uae-controller")));
    ASSERT_TRUE(huge.open(QIODevice::ReadWrite) && huge.resize(299LL * 1024 * 1024));
    huge.close();
    BoxAnswers told(QStringLiteral("OK"));
    Run(QStringLiteral("Alpha Pad"), [](Shown& s) { EXPECT_EQ(s.Input(4), ""); });
    EXPECT_EQ(told.texts,
        QStringList{QStringLiteral("0300aa.fs-uae-controller was not read: it is larger than 1 MB")});
}

TEST(PadMapWindowOpening, WithoutFsuaeNothingOpens)
{
    ProgramFolder folder;
    QTimer guard; // a window that opened would block the test: close it, and fail below
    bool opened = false;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            opened = true;
            window->close();
        }
    });
    guard.start(10);
    EXPECT_FALSE(PadMapWindow::Edit(nullptr, QString(), {}));
    EXPECT_FALSE(opened);
}

TEST_F(PadMapWindowTest, NothingMappedIsNotSavedAndTheTestSaysSo)
{
    QString tested;
    const bool saved = Run(
        QStringLiteral("Beta Pad"),
        [](Shown& s) {
            ASSERT_TRUE(s.WaitFor([&] { return s.Prompt() == "Press: D-pad up"; }))
                << s.Prompt().toStdString();
            s.Press("Save");
            EXPECT_EQ(s.Note(), "Nothing is mapped yet.");
            s.Press("Stop mapping");
            s.Press("Save and Test in FS-UAE");
            EXPECT_EQ(
                s.Note(), "FS-UAE is starting - Test-Controller - with Beta Pad (no mapping was saved).");
        },
        [&](const QString& pad) {
            tested = pad;
            return QString();
        });
    EXPECT_FALSE(saved);
    EXPECT_EQ(tested, "Beta Pad");
    EXPECT_FALSE(QFile::exists(fsuae.Fsuae(QStringLiteral("Controllers/beta_pad_6_4_0_0_linux.conf"))));
}

// Without a controller the buttons that need one say so, and nothing claims to have happened.
TEST_F(PadMapWindowTest, WithoutAControllerClearAndSaveAskForOne)
{
    fsuae.WriteDeviceList("");
    EXPECT_FALSE(Run(QString(), [](Shown& s) {
        const QString prompt = "No controller found: plug one in, then press Refresh controllers.";
        ASSERT_EQ(s.Prompt(), prompt);
        s.Press("Clear all mappings");
        EXPECT_EQ(s.Prompt(), prompt);
        EXPECT_EQ(s.Note(), "Pick a controller first.");
        ASSERT_TRUE(s.Button("Start mapping"));
        EXPECT_FALSE(s.Button("Start mapping")->isEnabled());
        s.Named<QLabel>("NoteLabel")->clear();
        s.Press("Save");
        EXPECT_EQ(s.Note(), "Pick a controller first.");
        EXPECT_TRUE(s.w.isVisible());
    }));
}

// The window's texts show whole in the font in use in each state a person sees: every label (the
// prompt, the facts line with a real 32-digit GUID, the button-2 note), every item of every menu. CTest
// runs these cases once more at twice the scale.
class TextFitPadMap : public PadMapWindowTest {
protected:
    static QStringList NotWhole(const QDialog& w) { return TextFit::NotWhole(&w); }
    static void UseRealGuid(const FsuaeFolder& fsuae)
    {
        fsuae.WriteDeviceList(
            "J: Wireless Controller\n"
            "Buttons: 15 Hats: 1 Axes: 6 Balls: 0 GUID: 030000004c050000cc09000011810000\n");
    }
};

TEST_F(TextFitPadMap, WhileMapping)
{
    UseRealGuid(fsuae);
    WriteScript(MappingScript());
    Run(QString(), [](Shown& s) {
        ASSERT_TRUE(s.WaitFor([&] { return s.Prompt().startsWith("Press: "); })) << s.Prompt().toStdString();
        EXPECT_EQ(s.Named<QLabel>("InfoLabel")->text(),
            "15 buttons, 6 axes, 1 hats\nGUID 030000004c050000cc09000011810000")
            << "the GUID whole, on a line of its own";
        EXPECT_EQ(NotWhole(s.w), QStringList());
    });
}

TEST_F(TextFitPadMap, WithoutAController)
{
    fsuae.WriteDeviceList("");
    Run(QString(), [](Shown& s) {
        ASSERT_TRUE(s.Prompt().startsWith("No controller found"));
        EXPECT_EQ(NotWhole(s.w), QStringList());
    });
}

// A saved mapping: the longest prompt, and the button-2 note in each of its two forms.
TEST_F(TextFitPadMap, ASavedMappingAndTheButtonTwoNotes)
{
    UseRealGuid(fsuae);
    fsuae.WriteFsuae(QStringLiteral("Controllers/030000004c050000cc09000011810000.fs-uae-controller"),
        "button_0 = south_button\n");
    Run(
        QString(),
        [](Shown& s) {
            ASSERT_TRUE(s.Prompt().startsWith("Already set up"));
            EXPECT_EQ(NotWhole(s.w), QStringList());
            auto* keys = s.Named<QComboBox>("KeyPop");
            for (int row = 1; row < keys->count(); ++row) {
                keys->setCurrentIndex(row);
                EXPECT_EQ(NotWhole(s.w), QStringList()) << keys->currentText().toStdString();
            }
            s.Named<QComboBox>("KeyPop")->setCurrentIndex(0);
            s.Press("Save and Test in FS-UAE");
            ASSERT_TRUE(s.Note().startsWith("FS-UAE is starting"));
            EXPECT_EQ(NotWhole(s.w), QStringList());
        },
        [](const QString&) { return QString(); });
    fsuae.WriteFsuae(QStringLiteral("Controllers/030000004c050000cc09000011810000.fs-uae-controller"),
        "button_0 = south_button\nbutton_1 = west_button\nbutton_2 = east_button\n");
    Run(QString(), [](Shown& s) {
        ASSERT_TRUE(s.Named<QLabel>("KeyNote")->text().startsWith("Button 2 is on the controller"));
        EXPECT_EQ(NotWhole(s.w), QStringList());
    });
}

} // namespace pad_map_window_test
