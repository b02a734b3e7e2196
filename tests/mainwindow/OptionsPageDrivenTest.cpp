/*
 * Sends mouse, wheel and key events to the controls of the options page and checks the controls,
 * the stored preferences and the custom settings file afterwards. Each test first calls Build(),
 * which fills the fake host's control list and shows the window. The page's groups are index
 * ranges into that list, so the helpers find headings and texts by index and buttons by caption.
 * Flags on the host set the page's conditions, and messages to the user are read back from its
 * status.
 */
#include "appearance/AmigaCheck.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "fsuae/Shortcuts.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/shell/WindowShell.h"
#include "support/FsuaeFolder.h"

#include "OptionsPageFakeHost.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The whole Options page built on a plain window over a temporary FS-UAE installation.
class OptionsPageDriven : public testing::Test {
protected:
    // The size is settled before the page is built, so that the page meets it when it first asks
    // the host. The window must be shown as well, since a child widget reports isVisible() as true
    // only while its window is shown.
    void Build(QSize size = QSize(1200, 760))
    {
        host.window.resize(size);
        page.Build(false);
        host.window.show();
    }

    // A group's start is the index of its heading in host.controls. An unknown id gives nullptr,
    // which callers that use the result at once do not check.
    QLabel* Heading(const QString& id) const
    {
        for (const OptionGroups::Group& g : page.Groups()) {
            if (g.id == id)
                return qobject_cast<QLabel*>(host.controls[g.start].data());
        }
        return nullptr;
    }
    // The texts of the group's labels and buttons, and its menus' current texts.
    QStringList TextsOf(const QString& id) const
    {
        QStringList texts;
        for (const OptionGroups::Group& g : page.Groups()) {
            if (g.id != id)
                continue;
            // The end index belongs to the group, hence <=. Controls of other kinds are passed
            // over, and so is a deleted one, whose null QPointer makes all three casts fail.
            for (int k = g.start; k <= g.end; ++k) {
                if (auto* label = qobject_cast<QLabel*>(host.controls[k].data()))
                    texts.append(label->text());
                else if (auto* button = qobject_cast<QPushButton*>(host.controls[k].data()))
                    texts.append(button->text());
                else if (auto* menu = qobject_cast<QComboBox*>(host.controls[k].data()))
                    texts.append(menu->currentText());
            }
        }
        return texts;
    }
    // The caption must match in full, so a button with an icon in front of its words is not found
    // by the words alone. Of two equal captions the one placed first wins.
    QPushButton* ButtonOf(const QString& caption) const
    {
        for (QWidget* control : host.controls) {
            if (auto* button = qobject_cast<QPushButton*>(control); button && button->text() == caption)
                return button;
        }
        return nullptr;
    }
    // Counts the distinct left edges of the headings: ten groups at three x positions give 3.
    // Hidden headings count too, but a column without a group does not.
    int ShownColumns() const
    {
        QSet<int> columns;
        for (const OptionGroups::Group& g : page.Groups())
            columns.insert(host.controls[g.start]->x());
        return static_cast<int>(columns.size());
    }
    // Turns a point in the window into the target's own coordinates, which works because the
    // controls are direct children of the window: a heading at (420, 56) and the point (425, 61)
    // give (5, 5). The event goes straight to the target even when the point lies over another
    // control, just as a pressed widget keeps receiving the moves of a real drag.
    void Mouse(QWidget* target, QEvent::Type type, QPoint windowPoint)
    {
        const QPoint local = windowPoint - target->pos();
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    QString CustomFile() const { return folder.DataFolder() + "/custom-settings.txt"; }

    // The order of these members matters: shell and host must exist before the panel that is given
    // them, and the panel before the page. Destruction runs in reverse, so page and panel go
    // before the host, whose window owns the controls.
    FsuaeFolder folder;
    WindowShell shell;
    OptionsPageFakeHost host;
    OptionPanel panel{shell, host};
    OptionsPage page{panel, host, host};
};

TEST_F(OptionsPageDriven, EveryGroupStandsWithItsControlsAndStoredValues)
{
    // This width gives three columns while a scaled column is 365 to 495 pixels wide: three need
    // at most 3 * 495 + 114 = 1599, and four at least 4 * 365 + 144 = 1604.
    Build(QSize(1600, 1000));
    const struct {
        const char* id;
        const char* heading;
        QStringList some;
    } groups[] = {
        {"video", "VIDEO",
            {"Full screen", "Resizable window", "Custom width/height", "x", "Auto", "Max scaling"}},
        {"history", "RECENT CHANGES", {"Reset to defaults", "Undo", "Redo"}},
        {"sound", "SOUND (Alt+, quieter or Alt+. louder in a game)", {"Volume", "70%", "Default"}},
        {"controls", "CONTROLS",
            {"Map controller buttons...", "Map virtual joystick keys...", "Mouse speed", "SDL XInput", "Off",
                "Show player port options", "Keyboard shortcuts..."}},
        {"screenshots", "SCREENSHOTS (Alt+S or Print Screen in a game)",
            {"Cropped frames", "Game name", "Save in"}},
        {"gamelist", "GAME LIST", {"Check for Beta Builds", "Keep thumbnails", "Download all thumbnails"}},
        {"online", "ONLINE",
            {"Your name-tag", "Twitch account", "Sign in with Twitch", "Auto",
                "When all slots are full and Ready", "Server port on this PC"}},
        {"cleanup", "CLEAN UP BEFORE EACH GAME",
            {"FS-UAE cache", "download cache", "Online saved-states folder"}},
        {"fsuae", "FS-UAE",
            {"Choose FS-UAE folder...", "Check FS-UAE Launcher", "Custom settings...",
                "Import from older Pelloquin..."}},
        {"fsuaewindow", "FS-UAE WINDOW",
            {"10 seconds", "English", "Amiga Topaz, outlined", "Blank", "Compress states"}},
    };
    ASSERT_EQ(page.Groups().size(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(groups[i].id);
        EXPECT_EQ(page.Groups()[i].id, groups[i].id) << "build order";
        QLabel* heading = Heading(groups[i].id);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), groups[i].heading);
        EXPECT_EQ(heading->toolTip(), "Drag to move this group (to another place or column)");
        EXPECT_EQ(heading->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(heading->isVisible());
        const QStringList texts = TextsOf(groups[i].id);
        for (const QString& text : groups[i].some) {
            // Buttons may carry an icon in front of their caption.
            const bool found = std::any_of(texts.cbegin(), texts.cend(),
                [&](const QString& t) { return t == text || t.endsWith(' ' + text); });
            EXPECT_TRUE(found) << text.toStdString();
        }
    }
    EXPECT_EQ(ShownColumns(), 3);
    // The fallback differs from the expected value, so this passes just when the value is really
    // stored.
    EXPECT_EQ(Prefs::Read("lobby_autostart", ""), "full") << "defaults are stored when loading";
    EXPECT_EQ(TextsOf("cleanup").last(), "") << "all clean-ups on: no warning";
    EXPECT_NE(panel.Control(OptionCtl::FolderLabel), nullptr);
    EXPECT_FALSE(qobject_cast<QLabel*>(panel.Control(OptionCtl::FolderLabel))->text().isEmpty());
    EXPECT_FALSE(panel.Control(OptionCtl::TitleBox)->isEnabled());
    EXPECT_EQ(panel.Control(OptionCtl::TitleBox)->width(), qRound(99 * page.ScaleX()));
    EXPECT_FALSE(page.DropMark()->isVisible());
    EXPECT_TRUE(page.CustomControls().size() == 5 && !page.CustomControls()[2]->isVisible())
        << "the custom page waits hidden";
}

// The Sound heading names the keys that FS-UAE is given for the volume, read back from its lines.
TEST_F(OptionsPageDriven, TheSoundHeadingNamesTheVolumeKeysFsuaeIsGiven)
{
    Build();
    const QString heading = Heading(QStringLiteral("sound"))->text();
    // Captures 1 and 2 are the modifiers and the key for quieter, 3 and 4 those for louder. The
    // last plus sign before the key is the separator, so "Ctrl+Alt+," would give "Ctrl+Alt" and
    // ",".
    static const QRegularExpression keys(
        QStringLiteral("^SOUND \\(([A-Za-z+]+)\\+(.) quieter or ([A-Za-z+]+)\\+(.) louder in a game\\)$"));
    const QRegularExpressionMatch named = keys.match(heading);
    ASSERT_TRUE(named.hasMatch()) << qPrintable(heading);
    const QHash<QString, QString> keyNames{
        {QStringLiteral(","), QStringLiteral("comma")}, {QStringLiteral("."), QStringLiteral("period")}};
    const QStringList lines = FSUAE::ShortcutLines(QString());
    const struct {
        int mods;
        const char* action;
    } volume[] = {{1, "action_volume_down"}, {3, "action_volume_up"}};
    for (const auto& v : volume) {
        // For "Alt" and "," with the first action this builds "keyboard_key_alt_comma =
        // action_volume_down"; a plus between two modifiers becomes an underscore.
        const QString line = QStringLiteral("keyboard_key_")
            + named.captured(v.mods).toLower().replace(QLatin1Char('+'), QLatin1Char('_')) + QLatin1Char('_')
            + keyNames.value(named.captured(v.mods + 1)) + QStringLiteral(" = ") + QLatin1String(v.action);
        EXPECT_TRUE(lines.contains(line)) << qPrintable(line) << "\n" << qPrintable(lines.join('\n'));
    }
}

// Ticking "Host server on this PC" where FS-UAE's launcher is missing says why at once and leaves it
// off, so later hosting is not refused for it; with the launcher the tick stays and nothing is said.
TEST_F(OptionsPageDriven, HostingHereWithoutFsuaesLauncherIsSaidWhenTicked)
{
    Build();
    AmigaCheck* here = nullptr;
    // The tick box is found as the control placed right after its label, so nothing may come
    // between the two. The loop ends one short of the list to keep k + 1 inside it.
    for (qsizetype k = 0; k + 1 < host.controls.size(); ++k) {
        const auto* label = qobject_cast<QLabel*>(host.controls[k].data());
        if (label && label->text() == QStringLiteral("Host server on this PC"))
            here = qobject_cast<AmigaCheck*>(host.controls[k + 1].data());
    }
    ASSERT_NE(here, nullptr);
    here->SetValue(true);
    EXPECT_TRUE(host.status.isEmpty()) << qPrintable(host.status);
    // The fallback is the opposite of what is expected, here and in the last check, so a
    // preference that was not stored at all would fail both.
    EXPECT_TRUE(Prefs::IsOn(QStringLiteral("localhost"), false));
    here->SetValue(false);

    folder.UseSystemEmulatorWithoutLauncher();
    ASSERT_FALSE(QFile::exists(folder.LauncherPath()));
    here->SetValue(true);
    EXPECT_TRUE(host.status.startsWith(QStringLiteral("The game server on this PC needs FS-UAE's launcher")))
        << qPrintable(host.status);
    EXPECT_FALSE(here->Value());
    EXPECT_FALSE(Prefs::IsOn(QStringLiteral("localhost"), true));
}

TEST_F(OptionsPageDriven, TheColumnsFollowTheWidthAndTheWheelScrolls)
{
    Build(QSize(2400, 1000));
    // One scaled column. Wide layouts have a left edge and gaps of 30 and keep 24 free on the
    // right, so three columns need 3k + 30 + 60 + 24 = 3k + 114; two make do with 14 instead of
    // 30, which gives 2k + 52. At a scale of 1, k is 360 and these are 1194 and 772. It is taken
    // once, so the cases rely on the scale staying the same through the resizes.
    const int k = qRound(360 * page.ScaleX());
    const struct {
        int width;
        int columns;
    } cases[] = {{5 * k + 174, 5}, {4 * k + 144, 4}, {3 * k + 114, 3}, {3 * k + 113, 2}, {2 * k + 52, 2},
        {2 * k + 51, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        host.window.resize(c.width, 1000);
        page.Layout();
        EXPECT_EQ(ShownColumns(), c.columns);
        EXPECT_EQ(page.LastStack().columnX.size(), c.columns);
    }

    // One column does not fit in 1000 pixels: the bar is wanted and the wheel moves the page.
    ASSERT_TRUE(page.BarWanted());
    EXPECT_TRUE(page.ScrollBar()->isVisible());
    // The window still has the last case's width, 2k + 51. The bar starts 22 pixels in from the
    // right edge and is as high as the view, 1000 - 88 = 912.
    EXPECT_EQ(page.ScrollBar()->geometry(), QRect(2 * k + 51 - 22, 56, 16, 1000 - 88));
    QLabel* video = Heading("video");
    const int top = video->y();
    // A delta of 120 is one wheel step and negative means down, so -360 is three steps. At 25
    // pixels a step the page moves 75, or less where the range ends sooner.
    QWheelEvent down(QPointF(50, 300), host.window.mapToGlobal(QPointF(50, 300)), {}, QPoint(0, -360),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&host.window, &down);
    EXPECT_EQ(page.ScrollBar()->value(), std::min(75, page.ScrollBar()->maximum()));
    EXPECT_EQ(video->y(), top - page.ScrollBar()->value());

    // Everything fits again: the value goes back to 0 and the wheel is left to the window.
    host.window.resize(3 * k + 114, 1400);
    page.Layout();
    EXPECT_EQ(page.ScrollBar()->value(), 0);
    EXPECT_FALSE(page.BarWanted());
    EXPECT_FALSE(page.OnWheel(3));

    host.optionsShown = false;
    page.Layout();
    EXPECT_FALSE(video->isVisible()) << "another page: every option control hides";
}

TEST_F(OptionsPageDriven, DraggingAHeadingMovesTheGroupWhenTheLayoutIsUnlocked)
{
    Build(QSize(1600, 1000));
    QLabel* history = Heading("history");
    QLabel* controls = Heading("controls");
    // Five pixels below the top of this heading lies in its group's upper half, which means a drop
    // before that group. The point is worked out now because the drop moves the heading.
    const QPoint target = controls->pos() + QPoint(20, 5);

    // Locked: the press starts nothing.
    Mouse(history, QEvent::MouseButtonPress, history->pos() + QPoint(5, 5));
    Mouse(history, QEvent::MouseMove, target);
    EXPECT_FALSE(page.DropMark()->isVisible());
    Mouse(history, QEvent::MouseButtonRelease, target);
    // Read() gives back its fallback when nothing is stored, so the locked drag has saved no
    // layout.
    EXPECT_EQ(Prefs::Read("opt_layout", "<none>"), "<none>");

    host.unlocked = true;
    Mouse(history, QEvent::MouseButtonPress, history->pos() + QPoint(5, 5));
    Mouse(history, QEvent::MouseMove, target);
    EXPECT_TRUE(page.DropMark()->isVisible());
    // The mark belongs 7 pixels above the group, which is 0 + 56 - 7 = 49 for the first one in a
    // column, but it is held at 52 to stay within the page.
    EXPECT_EQ(page.DropMark()->geometry(), QRect(controls->x(), 52, qRound(360 * page.ScaleX()), 4));
    Mouse(history, QEvent::MouseButtonRelease, target);
    EXPECT_FALSE(page.DropMark()->isVisible());
    const QString saved = Prefs::Read("opt_layout", "");
    // A layout entry is id, column and rank. The drop numbers the column afresh in steps of 10:
    // history takes 10, and controls and video move to 20 and 30.
    EXPECT_TRUE(saved.contains("history:0:10")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("controls:0:20"));
    EXPECT_TRUE(saved.contains("video:0:30"));
    EXPECT_EQ(history->x(), controls->x()) << "laid out again in the first column";
    EXPECT_LT(history->y(), controls->y());

    // Dropped onto its own upper half: nothing changes and nothing is written.
    Prefs::Write("opt_layout", "untouched");
    Mouse(history, QEvent::MouseButtonPress, history->pos() + QPoint(5, 5));
    Mouse(history, QEvent::MouseButtonRelease, history->pos() + QPoint(5, 5));
    EXPECT_EQ(Prefs::Read("opt_layout", ""), "untouched");
}

TEST_F(OptionsPageDriven, TheCustomSettingsAreEditedWithExamplesAndSaved)
{
    Build();
    QFile seed(CustomFile());
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    // The file is not opened in text mode, so CR LF reaches the disk as written here; the editor
    // must show the same lines with LF alone.
    seed.write("#!written by the settings window\r\nfloppy_drive_volume = 0\r\n");
    seed.close();

    host.textWanted = false;
    QTest::mouseClick(ButtonOf("Custom settings..."), Qt::LeftButton);
    EXPECT_FALSE(page.CustomShown()) << "the settings window was closed without asking for the text";

    host.textWanted = true;
    QTest::mouseClick(ButtonOf("Custom settings..."), Qt::LeftButton);
    ASSERT_TRUE(page.CustomShown());
    QPlainTextEdit* area = page.CustomArea();
    EXPECT_TRUE(area->isVisible());
    EXPECT_FALSE(Heading("video")->isVisible()) << "the page covers the groups";
    EXPECT_FALSE(page.ScrollBar()->isVisible());
    EXPECT_EQ(area->toPlainText(), "#!written by the settings window\nfloppy_drive_volume = 0\n");

    page.CustomExamples()->setCurrentIndex(1);
    EXPECT_EQ(page.CustomExamples()->currentIndex(), 0) << "the menu rests again";
    EXPECT_TRUE(area->toPlainText().contains("floppy_drive_volume = 0\n\n; You can un-comment"));
    EXPECT_EQ(host.status, "Example added at the end. Remove the # in front of a line to use it, then Save.");
    // Entry 9 takes the # from the front of lines throughout the text, not just in the example, so
    // "#!written" becomes "!written".
    page.CustomExamples()->setCurrentIndex(9);
    EXPECT_TRUE(area->toPlainText().contains("\nnetplay_port = 27886\n"));
    EXPECT_TRUE(area->toPlainText().startsWith("!written by the settings window\n"))
        << "the settings window's own lines lose their # too";

    // One of these lines counts as a setting: the blanks before "a = 1" do not matter, and the two
    // lines starting with # are not counted. All three are still saved, with CR LF line ends.
    area->setPlainText("  a = 1\n# b = 2\n#!mine\n");
    QTest::mouseClick(page.CustomDone(), Qt::LeftButton);
    EXPECT_FALSE(page.CustomShown());
    EXPECT_FALSE(area->isVisible());
    EXPECT_TRUE(Heading("video")->isVisible());
    QFile saved(CustomFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "  a = 1\r\n# b = 2\r\n#!mine\r\n");
    EXPECT_EQ(host.status, "1 custom setting(s) will be added to every game.");
}

// The server port takes a port number from 1 to 65535 or nothing: whatever else is typed or pasted
// never reaches the field, so it is never stored.
TEST_F(OptionsPageDriven, TheServerPortTakesOnlyAPortNumber)
{
    Build(QSize(1600, 1000));
    QLineEdit* port = nullptr;
    for (QWidget* control : host.controls) {
        if (auto* field = qobject_cast<QLineEdit*>(control);
            field && field->placeholderText() == "27886 (default)")
            port = field;
    }
    ASSERT_NE(port, nullptr);
    // Keys arrive one at a time, and one that would make the text invalid is dropped while the
    // others stay: "65536" stops at "6553" because the last 6 would pass 65535, and "1e3" loses
    // its e and becomes "13". A 0 in front is refused.
    const std::pair<const char*, const char*> cases[]
        = {{"25101", "25101"}, {"2x5", "25"}, {"abc", ""}, {"0", ""}, {"-1", "1"}, {" 8 ", "8"},
            {"65535", "65535"}, {"65536", "6553"}, {"70000", "7000"}, {"1e3", "13"}};
    for (const auto& [typed, stored] : cases) {
        port->selectAll();
        QTest::keyClick(port, Qt::Key_Backspace);
        QTest::keyClicks(port, QString::fromUtf8(typed));
        EXPECT_EQ(port->text(), QString::fromUtf8(stored)) << typed;
        EXPECT_EQ(Prefs::Read("localhost_port", ""), QString::fromUtf8(stored)) << typed;
    }
    port->selectAll();
    QTest::keyClick(port, Qt::Key_Backspace);
    // A paste is judged as a single change, so its leading digits are not kept as typed ones would
    // be.
    QApplication::clipboard()->setText("8080; rm -rf");
    port->paste();
    EXPECT_EQ(Prefs::Read("localhost_port", "<none>"), "")
        << "a pasted text that is no number is refused whole";
}

// Custom settings that could not be read are said when the page opens and never written over.
TEST_F(OptionsPageDriven, CustomSettingsThatCannotBeReadAreNotWrittenOver)
{
    Build();
    // The first line with its CR LF is 10 bytes long, which puts the file 10 bytes above
    // kSmallFileMost. It is also a setting that an overwrite would lose.
    const QByteArray persons = "zoom = 2\r\n" + QByteArray(LocalDB::kSmallFileMost, ';');
    folder.Write("UserData/custom-settings.txt", persons);
    page.ShowCustomPage(true);
    const QString refused
        = "custom-settings.txt was not read: it is larger than 1 MB, so it is not written over";
    EXPECT_EQ(page.CustomHelp()->text(), refused + ".");
    EXPECT_EQ(host.status, refused + ".");
    page.CustomArea()->setPlainText("a = 1\n");
    QTest::mouseClick(page.CustomDone(), Qt::LeftButton);
    EXPECT_TRUE(page.CustomShown());
    EXPECT_EQ(page.CustomArea()->toPlainText(), "a = 1\n");
    EXPECT_EQ(host.status,
        "Could not save custom-settings.txt (" + refused
            + "): your text is still here and the file is unchanged.");
    EXPECT_EQ(folder.Read("UserData/custom-settings.txt"), persons);
}

TEST_F(OptionsPageDriven, AFailedSaveKeepsThePageOpenWithTheEdits)
{
    Build();
    // A folder in the file's place cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(CustomFile()));
    page.ShowCustomPage(true);
    page.CustomArea()->setPlainText("a = 1\n");
    QTest::mouseClick(page.CustomDone(), Qt::LeftButton);
    EXPECT_TRUE(page.CustomShown());
    EXPECT_TRUE(page.CustomArea()->isVisible());
    // The second click below relies on this text still being there, as no new text is set before
    // it.
    EXPECT_EQ(page.CustomArea()->toPlainText(), "a = 1\n");
    EXPECT_TRUE(page.CustomHelp()->text().startsWith("Could not save custom-settings.txt"));
    EXPECT_TRUE(host.status.startsWith("Could not save custom-settings.txt"));
    EXPECT_TRUE(QDir(CustomFile()).exists()) << "nothing was removed";
    // The folder has to be gone before the second try, or the save would fail for the same reason
    // again.
    ASSERT_TRUE(QDir(CustomFile()).removeRecursively());

    // Once saving works again, the same text is saved and the page closes.
    QTest::mouseClick(page.CustomDone(), Qt::LeftButton);
    EXPECT_FALSE(page.CustomShown());
    EXPECT_EQ(host.status, "1 custom setting(s) will be added to every game.");
}

} // namespace
