#include "PagesFixture.h"

#include "app/App.h"
#include "core/Net.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/menus/AppearanceOrder.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/shell/Browser.h"
#include "support/AnswerBox.h"
#include "windows/import/ImportDialog.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopeGuard>
#include <QUrl>

namespace MenuDrivenTestFile {

// Takes the addresses the program hands to the browser.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    // Kept in the order of opening, so a test can compare the whole list and also notice an
    // address opened twice.
    QStringList opened;
public slots:
    // QDesktopServices finds this by the name given to setUrlHandler, so it must stay a slot named
    // Open that takes one QUrl.
    void Open(const QUrl& url) { opened.append(url.toString()); }
};

// Searches the menu's own entries and does not go down into submenus. The result is null when no
// entry has the tag; the callers here trigger it directly, so the tag must be one the menu really
// holds.
QAction* Tagged(const QMenu* menu, const QString& tag)
{
    for (QAction* item : menu->actions()) {
        if (item->data().toString() == tag)
            return item;
    }
    return nullptr;
}

QString Status(MainController& c)
{
    return c.Shell().StatusText();
}

// Notices a step between any two events, as a later handler may record its own step before the test
// looks again.
class StepWatch : public QObject {
public:
    // The filter sits on the application object, so it sees the events of all objects in the main
    // thread, whichever window the command opens.
    explicit StepWatch(const char* step)
        : step(QLatin1String(step))
    {
        qApp->installEventFilter(this);
    }
    ~StepWatch() override { qApp->removeEventFilter(this); }
    // Once true it stays true: a step recorded afterwards replaces App::LastStep but can't undo
    // the sighting.
    bool Seen() { return seen = seen || App::LastStep() == step; }

private:
    // Runs before an event is delivered, so a step left by the handler before it is noted before
    // the next handler can replace it. Returning false lets the event go on to its receiver.
    bool eventFilter(QObject*, QEvent*) override
    {
        Seen();
        return false;
    }

    QString step;
    bool seen = false;
};

class MenuWindow : public PagesTest {
protected:
    void SetUp() override
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "Open");
    }
    void TearDown() override
    {
        // The registration is global to the process and points at this fixture's member, so it
        // must not outlive the test.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // The window on a catalogue with two links, one of them no web address.
    void StartWithLinks()
    {
        // The tables go into the catalogue before it is written as the starter and before the
        // window opens, because the Links menu is checked right after the start.
        CatalogueFixture catalogue = SmallCatalogue();
        catalogue.Statement(QStringLiteral(
            "CREATE TABLE link_categories (category_id INTEGER PRIMARY KEY, sort_order INTEGER);"
            "CREATE TABLE links (link_id INTEGER PRIMARY KEY, category_id INTEGER, label TEXT, url TEXT,"
            " is_active INTEGER DEFAULT 1, sort_order INTEGER DEFAULT 0);"
            "INSERT INTO link_categories (category_id, sort_order) VALUES (1, 0);"
            "INSERT INTO links (link_id, category_id, label, url) VALUES (1, 1, 'Amiga & more', "
            "'https://amiga.example/'), (2, 1, 'Local file', 'file:///etc/passwd');"));
        shell.WriteStarter(catalogue);
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    // The index counts from the left of the bar: 0 is File, 1 Appearance, 2 Links and 3 Help. A
    // new menu in between would shift the numbers used by the tests below.
    QMenu* Menu(int index) const { return C().Shell().Win()->menuBar()->actions().at(index)->menu(); }

    BrowserStandIn browser;
};

TEST_F(MenuWindow, TheBarHoldsItsMenusInOrder)
{
    StartWithLinks();
    QStringList titles;
    for (const QAction* item : C().Shell().Win()->menuBar()->actions())
        titles.append(item->text());
    EXPECT_EQ(titles, QStringList({"&File", "&Appearance", "&Links", "&Help"}));
    QStringList keys;
    for (const QAction* item : Menu(1)->actions()) {
        keys.append(AppearanceOrder::KeyOf(item));
        // An entry that opens a submenu must have something in it once the window has started.
        if (item->menu()) {
            EXPECT_FALSE(item->menu()->actions().isEmpty()) << item->text().toStdString();
        }
    }
    EXPECT_EQ(keys, AppearanceOrder::Keys());
    QStringList links;
    for (const QAction* item : Menu(2)->actions())
        links.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    // The home page comes first although the catalogue does not list it, and the file address is
    // left out. The ampersand of "Amiga & more" is doubled because Qt takes a single one as the
    // mark of a shortcut letter.
    EXPECT_EQ(links, QStringList({"FS-UAE Homepage", "-", "Amiga && more"}));
}

TEST_F(MenuWindow, EveryMenuCommandReachesItsHandler)
{
    StartWithLinks();
    MainController& c = C();
    QMenu* file = Menu(0);
    QMenu* help = Menu(3);

    // The count is compared with its value just before the command, so checks asked for earlier do
    // not matter.
    const qint64 asked = c.Catalogue().Asked();
    Tagged(file, QStringLiteral("dbupdate"))->trigger();
    EXPECT_EQ(c.Catalogue().Asked(), asked + 1);
    EXPECT_EQ(Status(c), QStringLiteral("Checking 127.0.0.1 for a new game list..."));

    // The stop commands find no FS-UAE here and say so.
    for (const char* tag : {"stopemu", "stopserver"}) {
        SCOPED_TRACE(tag);
        // Both stop commands give the same message, so the line is emptied first; otherwise the
        // first answer could pass for the second.
        c.Shell().ShowStatus(QString());
        Tagged(file, QLatin1String(tag))->trigger();
        EXPECT_EQ(
            Status(c), "FS-UAE was not found: install fs-uae, or choose its folder on the Options tab.");
    }

    // The arrays seams, steps and statuses belong together by index. For i = 1 the entry "update"
    // of the Help menu is triggered, and either the step MainController.CheckForUpdates or the
    // "Looking for" status ends the wait.
    const std::pair<QMenu*, const char*> seams[]
        = {{file, "import"}, {help, "update"}, {help, "share_pads"}, {help, "options"}};
    // The import window asks for a folder, which is not given, and is closed.
    const ImportDialog::FolderPicker picker = ImportDialog::pickFolder;
    // The picker is shared by all import windows, so the guard puts the old one back even when an
    // assertion leaves the test early.
    const auto restorePicker = qScopeGuard([&] { ImportDialog::pickFolder = picker; });
    ImportDialog::pickFolder = [](QWidget* window, const QString&) {
        // The close is queued and runs when control is back in the event loop, after the picker
        // has returned its empty answer.
        QTimer::singleShot(0, window, &QWidget::close);
        return QString();
    };
    const char* steps[] = {"ImportWindow.AskFolder", "MainController.CheckForUpdates",
        "MainController.ShareControllerMappings", "MainController.OpenPadMapper"};
    // A check for updates by hand that goes ahead says so at once, in the same step.
    const QString statuses[] = {{}, QStringLiteral("Looking for a new Pelloquin version..."), {}, {}};
    for (size_t i = 0; i < std::size(seams); ++i) {
        SCOPED_TRACE(seams[i].second);
        // Replaces the last recorded step, so a step left from the round before cannot count for
        // this one.
        App::RecordStep("test");
        const QPointer<QTimer> answer = AnswerNextBox(QStringLiteral("Cancel"));
        // Must be in place before the trigger, as the step can be recorded and replaced while the
        // command is still running.
        StepWatch watch(steps[i]);
        Tagged(seams[i].first, QLatin1String(seams[i].second))->trigger();
        // An empty entry in statuses means that only the step counts. Without the isEmpty test an
        // empty status line would match it at once.
        EXPECT_TRUE(ShellFixture::WaitFor(
            [&] { return watch.Seen() || (!statuses[i].isEmpty() && Status(c) == statuses[i]); }, 5'000));
        // A box may never have come up, and a timer still waiting would then answer one in the
        // next round. If the timer is already gone, the QPointer is null and the delete does
        // nothing.
        delete answer.data();
    }

    // The separator is triggered too and must open nothing, so three entries lead to only two
    // addresses.
    for (QAction* item : Menu(2)->actions())
        item->trigger();
    EXPECT_EQ(browser.opened, QStringList({"https://fs-uae.net/", "https://amiga.example/"}));

    browser.opened.clear();
    // The windows opened took the focus; the shortcuts belong to the active window.
    c.Shell().Win()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.Shell().Win()));
    QTest::keyClick(c.Shell().Win(), Qt::Key_F1);
    QTest::keyClick(c.Shell().Win(), Qt::Key_F2);
    ASSERT_EQ(browser.opened.size(), 2);
    // Only the ends are compared, as the base address of the site comes from the settings.
    EXPECT_TRUE(browser.opened.at(0).endsWith(QStringLiteral("/instructions")));
    EXPECT_TRUE(browser.opened.at(1).endsWith(QStringLiteral("/")));
}

TEST_F(MenuWindow, ProblemReportOpensTheFormOfTheService)
{
    StartWithLinks();
    MainController& c = C();
    // The report about a game needs a selected one, so this is checked before the command is
    // picked.
    ASSERT_TRUE(c.CurrentGame());
    Tagged(Menu(3), QStringLiteral("report_game"))->trigger();
    Tagged(Menu(3), QStringLiteral("report_app"))->trigger();
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(Status(c), QStringLiteral("The report form opened in your web browser."));
    int status = 0;
    // The address handed to the browser is fetched as a browser would do it, so the answer shows
    // that the service could unpack the query and not just that an address was built.
    const QString aboutGame = QString::fromUtf8(Net::Fetch(browser.opened.at(0), status));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(aboutGame.contains(QStringLiteral("<dd>game</dd>")));
    // The page is HTML, so the file name has to be looked for in its escaped form.
    EXPECT_TRUE(aboutGame.contains(c.CurrentGame()->FileName.toHtmlEscaped()));
    const QString aboutApp = QString::fromUtf8(Net::Fetch(browser.opened.at(1), status));
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(aboutApp.contains(QStringLiteral("<dd>emulator</dd>")));
}

TEST_F(MenuWindow, WithoutABrowserTheInstructionsAndTheReportFormShowTheirAddresses)
{
    StartWithLinks();
    MainController& c = C();
    QStringList tried;
    // Returning false stands for a browser that could not be opened. The lambda holds a reference
    // to tried, so the guard below, declared later and therefore destroyed earlier, removes it
    // while the list still exists.
    Browser::SetOpenerForTest([&tried](const QUrl& url) {
        tried.append(url.toString());
        return false;
    });
    const auto desktop = qScopeGuard([] { Browser::SetOpenerForTest({}); });
    // Gives the text of the address field only while the window is visible. A missing, hidden or
    // differently built window gives an empty string, which cannot equal an address that was
    // tried.
    const auto shownAddress = [] {
        const QDialog* shown = Browser::Unopened();
        const auto* field
            = shown && shown->isVisible() ? shown->findChild<QLineEdit*>(QStringLiteral("address")) : nullptr;
        return field ? field->text() : QString();
    };
    c.Shell().Win()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.Shell().Win()));
    QTest::keyClick(c.Shell().Win(), Qt::Key_F1);
    ASSERT_EQ(tried.size(), 1);
    EXPECT_TRUE(tried[0].endsWith(QStringLiteral("/instructions")));
    EXPECT_EQ(shownAddress(), tried[0]);

    Tagged(Menu(3), QStringLiteral("report_app"))->trigger();
    ASSERT_EQ(tried.size(), 2);
    EXPECT_EQ(
        Status(c), QStringLiteral("No web browser could be opened: the report form's address is shown."));
    EXPECT_EQ(shownAddress(), tried[1]);
    // With the opener replaced, nothing may get through to the desktop's handlers as well.
    EXPECT_TRUE(browser.opened.isEmpty());
    Browser::Unopened()->close();
}

TEST_F(MenuWindow, GameMenuOpensTheOwnSettings)
{
    StartWithLinks();
    MainController& c = C();
    ASSERT_TRUE(c.CurrentGame());
    QString title;
    // The window opens modally; it is closed again as soon as it shows.
    QTimer::singleShot(0, [&title] {
        QWidget* window = nullptr;
        // The timer may fire before the window is up, so it waits for a modal window instead of
        // expecting one at once.
        ShellFixture::WaitFor([&] { return (window = QApplication::activeModalWidget()) != nullptr; });
        ASSERT_NE(window, nullptr);
        title = window->windowTitle();
        window->close();
    });
    // Does not return until the timer has closed the window, so the title is filled in by the time
    // it is checked.
    c.Results().GameMenuPicked(QStringLiteral("gamesettings"));
    EXPECT_TRUE(title.startsWith(QStringLiteral("My own settings: "))) << title.toStdString();
    EXPECT_EQ(Status(c), QStringLiteral("Your own settings for this game are used the next time it starts."));
    EXPECT_TRUE(QFileInfo(shell.folder.File(QStringLiteral("Game-Settings"))).isDir());
}

// What closing the own settings says is about the game they were opened for: another game shown, or
// another page, and it goes.
TEST_F(MenuWindow, TheOwnSettingsStatusGoesWithAnotherGameOrPage)
{
    StartWithLinks();
    MainController& c = C();
    const QString said = QStringLiteral("Your own settings for this game are used the next time it starts.");
    const auto openAndClose = [&] {
        QTimer::singleShot(0, [] {
            QWidget* window = nullptr;
            ShellFixture::WaitFor([&] { return (window = QApplication::activeModalWidget()) != nullptr; });
            if (window)
                window->close();
        });
        c.Results().GameMenuPicked(QStringLiteral("gamesettings"));
        // Tells whether the status is the expected one right after closing, so each use can assert
        // its starting point before it changes game or page.
        return Status(c) == said;
    };
    ListBox& list = *c.Ui().GameList;
    // The test moves from the first row to the second, so it needs two games.
    ASSERT_GE(list.RowCount(), 2);
    list.setCurrentItem(list.topLevelItem(0));
    const CatGamePtr first = c.CurrentGame();
    ASSERT_TRUE(first);

    ASSERT_TRUE(openAndClose()) << qPrintable(Status(c));
    // Picking the row that is already current changes no game, so the message has to stay.
    list.setCurrentItem(list.topLevelItem(0));
    EXPECT_EQ(Status(c), said) << "the same game is still shown";
    list.setCurrentItem(list.topLevelItem(1));
    // Makes sure the game really changed; otherwise the status check after it would say nothing
    // about a change of game.
    ASSERT_NE(c.CurrentGame(), first);
    EXPECT_NE(Status(c), said);

    // The message went with the change of game, so it is brought back, now for the second row,
    // before the page is changed.
    ASSERT_TRUE(openAndClose()) << qPrintable(Status(c));
    c.SetMode(Page::Host);
    EXPECT_NE(Status(c), said);
}

} // namespace MenuDrivenTestFile

#include "MenuDrivenTest.moc"
