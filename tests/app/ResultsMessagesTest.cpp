// The message boxes of the game context menu and of the import entry points, under the program's own
// application object, whose message helpers show them.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/running/RunGames.h"
#include "support/ShellFixture.h"
#include "update/Updater.h"
#include "windows/import/ImportDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Answers every message box that opens while it lives, keeping the texts in order.
class MessageWatch {
public:
    MessageWatch()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts.append(box->text());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        });
        timer.start();
    }

    QStringList texts;

private:
    QTimer timer;
};

class ResultsMessages : public testing::Test {
protected:
    void SetUp() override
    {
        shell.WriteStarter(SmallCatalogue());
        shell.Open();
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_FALSE(C().Results().Shown().isEmpty());
    }

    void TearDown() override { Updater::SetRestartForTest({}); }

    MainController& C() const { return shell.Controller(); }

    ShellFixture shell;
};

TEST_F(ResultsMessages, PlayWithOthersRefusesWhileAnotherLobbyOrTheCountdownHoldsTheGame)
{
    const CatGamePtr shown = C().CurrentGame();
    const CatGamePtr other = C().Results().Shown().last() == shown ? C().Results().Shown().first()
                                                                   : C().Results().Shown().last();
    struct Case {
        const char* name;
        bool host;
        std::shared_ptr<const nlohmann::json> state;
        const char* message;
    } const cases[] = {
        {"someone else's lobby", false, nullptr,
            "You are in someone else's lobby. Leave it first to host this game."},
        {"countdown running", true, std::make_shared<const nlohmann::json>(nlohmann::json{{"countdown", 3}}),
            "The countdown is running: cancel it first to change the game."},
        {"countdown at zero", true, std::make_shared<const nlohmann::json>(nlohmann::json{{"countdown", 0}}),
            "The countdown is running: cancel it first to change the game."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        C().Lobby().SetInLobby(true);
        C().Lobby().SetIsHost(c.host);
        C().Lobby().SetState(c.state);
        C().Lobby().SetTab(Page::Host);
        MessageWatch watch;
        C().Results().PlayWithOthers(other);
        EXPECT_EQ(watch.texts, QStringList{c.message});
        EXPECT_EQ(C().Shell().CurrentPage(), Page::Play);
        EXPECT_EQ(C().CurrentGame(), shown);
        EXPECT_NE(App::LastStep(), "MainController.LobbyUseGame");
    }

    // Without a countdown the game goes to the lobby, with no message. The stand-in knows no lobby of
    // the test's making: it takes the game without a word instead of answering that the lobby has gone,
    // whenever that answer arrives.
    StandInRule taken;
    taken.status = 200;
    taken.body = QByteArray("{}");
    ASSERT_TRUE(shell.standIn.SetRule(QStringLiteral("/api/lobby.php"), taken));
    C().Lobby().SetState(std::make_shared<const nlohmann::json>(nlohmann::json{{"seats", 4}}));
    MessageWatch watch;
    C().Results().PlayWithOthers(other);
    EXPECT_EQ(C().Lobby().Game(), other);
    EXPECT_EQ(watch.texts, QStringList());
    EXPECT_EQ(C().Shell().CurrentPage(), Page::Host);
    EXPECT_EQ(C().CurrentGame(), other);
}

TEST_F(ResultsMessages, ImportIsRefusedWhileAGameRuns)
{
    // The import window asks for the older folder as it opens: count the openings, and close each.
    int opened = 0;
    const ImportDialog::FolderPicker picker = ImportDialog::pickFolder;
    const auto restorePicker = qScopeGuard([&] { ImportDialog::pickFolder = picker; });
    ImportDialog::pickFolder = [&opened](QWidget* window, const QString&) {
        ++opened;
        QTimer::singleShot(0, window, &QWidget::close);
        return QString();
    };
    ASSERT_NE(C().Menus().ImportItem(), nullptr);
    C().Running().SetBusyForTest(true);
    {
        MessageWatch watch;
        C().Menus().ImportItem()->trigger();
        C().OnImportPressed();
        EXPECT_EQ(watch.texts,
            QStringList(2, QStringLiteral("Close the game (FS-UAE) first: its files are in use.")));
        EXPECT_EQ(opened, 0);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(C().Menus().ImportItem()->isEnabled());

    // Without a game running the window opens, and nothing is told.
    C().Running().SetBusyForTest(false);
    MessageWatch watch;
    C().Menus().ImportItem()->trigger();
    EXPECT_EQ(opened, 1);
    C().OnImportPressed();
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(watch.texts.isEmpty());
}

TEST_F(ResultsMessages, RestartAfterImportArrangesTheRestartBeforeTelling)
{
    MessageWatch watch;
    QStringList events;
    Updater::SetRestartForTest(
        [&] { events.append(watch.texts.isEmpty() ? "restart" : "restart after telling"); });
    C().RestartAfterImport();
    events.append(watch.texts);
    EXPECT_EQ(events, (QStringList{"restart", "Imported. Please close Pelloquin and open it again."}));
}

} // namespace
