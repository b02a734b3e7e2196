/*
 * Checks that the filters of the Play and Host pages reach the saved_filters preference as JSON
 * and come back from it. Closing the window, or the restart after an import, writes the text;
 * loading turns it into one PageState per page, kept in ModeStates until SetMode brings that page
 * up. In the text, key "0" is Play and key "2" is Host. The page in front is saved from the shared
 * controls, the other one from its stored state, so the tests depend on which page is current when
 * they close, load or switch.
 */
#include "PagesFixture.h"
#include "mainwindow/pages/PageSwitch.h"

#include "mainwindow/results/ResultList.h"
#include "support/AnswerBox.h"
#include "update/Updater.h"

#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScopeGuard>

#include <nlohmann/json.hpp>

#include <optional>

namespace {

class SavedFilters : public PagesTest {
protected:
    void SetUp() override
    {
        // Written before Start, so that the window already finds the list view chosen when it
        // opens.
        shell.folder.Write("UserData/pref-view.txt", "list");
        Start();
    }

    // Returns the loaded catalogue's own object, or null if no configuration has this id. After
    // SetCat it searches the new catalogue.
    CatGamePtr Game(qint64 configId) const
    {
        for (const CatGamePtr& game : C().Cat()->Games) {
            if (game->ConfigID == configId)
                return game;
        }
        return {};
    }

    // Reads this text as the saved filters of the last run.
    void Load(const QByteArray& text) const
    {
        Prefs::Write("saved_filters", QString::fromUtf8(text));
        // States left from an earlier call are dropped first; otherwise a page that failed to load
        // could still seem to be there.
        C().Pages().ForgetModeStates();
        C().Pages().LoadSavedFilters();
    }
};

TEST_F(SavedFilters, ClosingWritesBothPagesAsCompactJson)
{
    MainController& c = C();
    // The quotes in the query must come out escaped in the JSON.
    c.Ui().SearchBox->setText(QStringLiteral("a=b \"q\""));
    c.Filters().SetPresetTag(QStringLiteral("fav"));
    c.Pages().List().HotMode = 2;
    c.Pages().List().NeverOnly = true;
    c.Pages().List().ListLimit = 50;
    c.Pages().List().ListReverse = true;
    c.Pages().List().FavOnly = true;
    // This setting is not saved: the expected text has "fav" but no key for local only.
    c.Pages().List().LocalOnly = true;
    c.SetCurrentGame(Game(SmallCat::SensibleSoccer));
    c.Cat()->State(SmallCat::Genre).Opts.insert(SmallCat::Sports);
    // Only the flag is set, so the bound is written with its default value, as "min":0.
    c.Cat()->State(SmallCat::HotSeat).HasMin = true;
    c.Cat()->State(SmallCat::Format).NotOpts.insert(SmallCat::Cd32);
    // Asking for a state creates an empty entry. It filters nothing, so the expected text lists
    // only attributes 3, 5 and 6.
    c.Cat()->State(SmallCat::Year);
    PageState host;
    // Host is not the current page, so it is saved from this stored state. Its SimilarTo game is
    // left out of the text, and with no game selected there is no "game" key either.
    host.List.SimilarTo = Game(SmallCat::Larry);
    c.Pages().SetModeState(Page::Host, host);

    shell.window->close();
    // The text is compared character by character, so the order of the keys and the lack of spaces
    // count too.
    EXPECT_EQ(Prefs::Read("saved_filters", ""),
        R"({"0":{"query":"a=b \"q\"","preset":"fav","hot":2,"never":true,"limit":50,"reverse":true,"fav":true,)"
        R"("scroll":0,"gscroll":0,"game":41,"states":{"3":{"o":[34],"n":[],"v":[]},"5":{"o":[],"n":[],"v":[],)"
        R"("min":0},"6":{"o":[],"n":[63],"v":[]}}},"2":{"query":"","preset":"all","hot":0,"never":false,"limit":0,)"
        R"("reverse":false,"fav":false,"scroll":0,"gscroll":0,"states":{}}})");
}

TEST_F(SavedFilters, PagesComeBackAfterARestart)
{
    // A pointer rather than a reference, because the controller goes away with the window and is
    // fetched again after the restart.
    MainController* c = &C();
    c->Ui().SearchBox->setText(QStringLiteral("Lemmings = \"fun\""));
    c->Cat()->State(SmallCat::Genre).Opts.insert(SmallCat::Puzzle);
    c->Pages().List().HotMode = 1;
    c->SetCurrentGame(Game(SmallCat::LemmingsCd32));
    // Leaving Play stores its controls; from here on the search box and the filters belong to
    // Host.
    c->SetMode(Page::Host);
    c->Ui().SearchBox->setText(QStringLiteral("soccer"));
    c->Pages().List().ListLimit = 3;
    c->Pages().List().NeverOnly = true;
    c->Cat()->State(SmallCat::Year).HasMax = true;
    c->Cat()->State(SmallCat::Year).MaxValue = 1992;
    // Closing on the Friends page saves the list page shown last from the shared controls.
    c->SetMode(Page::Friends);
    shell.window->close();
    // The window is destroyed as well as closed, so what the new one shows can only come from what
    // was written.
    shell.window.reset();

    shell.OpenShown();
    ASSERT_TRUE(shell.WaitUntilStarted());
    c = &C();
    // The program starts on Host, the list page shown last.
    EXPECT_EQ(c->Shell().CurrentPage(), Page::Host);
    EXPECT_EQ(c->Pages().LastCatMode(), Page::Host);
    EXPECT_EQ(c->Ui().SearchBox->text(), "soccer");
    EXPECT_EQ(c->Pages().List().ListLimit, 3);
    EXPECT_TRUE(c->Pages().List().NeverOnly);
    // Checked first, since value() gives a null pointer for a missing key and the next
    // expectations go through it.
    ASSERT_TRUE(c->Cat()->States->contains(SmallCat::Year));
    EXPECT_TRUE(c->Cat()->States->value(SmallCat::Year)->HasMax);
    EXPECT_EQ(c->Cat()->States->value(SmallCat::Year)->MaxValue, 1992);

    c->SetMode(Page::Play);
    EXPECT_EQ(c->Ui().SearchBox->text(), "Lemmings = \"fun\"");
    EXPECT_EQ(c->Pages().List().HotMode, 1);
    ASSERT_TRUE(c->CurrentGame());
    EXPECT_EQ(c->CurrentGame()->ConfigID, SmallCat::LemmingsCd32);
    ASSERT_TRUE(c->Cat()->States->contains(SmallCat::Genre));
    EXPECT_TRUE(c->Cat()->States->value(SmallCat::Genre)->Opts.contains(SmallCat::Puzzle));
    // The year filter was set on Host only and must not leak into Play.
    EXPECT_FALSE(c->Cat()->States->contains(SmallCat::Year));
}

// The restart an import asks for ends the program without closing its window: the filters are kept
// before the next copy starts and reads them.
TEST_F(SavedFilters, TheRestartAfterAnImportKeepsTheFilters)
{
    MainController& c = C();
    c.SetMode(Page::Host);
    c.Cat()->State(SmallCat::HotSeat).HasMin = true;
    c.Cat()->State(SmallCat::HotSeat).MinValue = 3;
    // If the restart never happens, this text fails to parse and appears in the failure message.
    QString savedAtRestart = QStringLiteral("<no restart>");
    // The hook takes the place of the real restart and reads the preference at that very moment,
    // so a save made later would not count.
    Updater::SetRestartForTest([&] { savedAtRestart = Prefs::Read("saved_filters", ""); });
    // Declared after savedAtRestart, so the hook is removed before the variable it captures by
    // reference goes out of scope.
    const auto restore = qScopeGuard([] { Updater::SetRestartForTest({}); });
    const QPointer<QTimer> answer = AnswerNextBox(QStringLiteral("OK"));
    // The timer may already be gone by now; the QPointer is then null and deleting null does
    // nothing.
    const auto stopAnswering = qScopeGuard([answer] { delete answer.data(); });
    c.RestartAfterImport();
    // With exceptions off, a bad text gives a discarded value, which is not an object and so fails
    // the next check.
    const nlohmann::json saved = nlohmann::json::parse(savedAtRestart.toStdString(), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << qPrintable(savedAtRestart);
    const nlohmann::json* hotseat = nullptr;
    if (saved.contains("2") && saved["2"].contains("states"))
        hotseat = &saved["2"]["states"][std::to_string(SmallCat::HotSeat)];
    ASSERT_TRUE(hotseat) << qPrintable(savedAtRestart);
    // The default of -1 tells a missing bound from the 3 set above.
    EXPECT_EQ(hotseat->value("min", -1), 3) << qPrintable(savedAtRestart);
}

TEST_F(SavedFilters, WithTheOptionOffClosingEmptiesTheSetting)
{
    // Filled beforehand, so that an empty setting afterwards proves that closing cleared it.
    Prefs::Write("saved_filters", "{\"0\":{}}");
    Prefs::Write("remember_filters", "0");
    shell.window->close();
    // The default tells an emptied setting from one that is not there.
    EXPECT_EQ(Prefs::Read("saved_filters", "<unset>"), "");
}

TEST_F(SavedFilters, WithoutACatalogueClosingKeepsTheSetting)
{
    C().SetCat({});
    // Such a short text is not what a save writes, since that puts in every field, so finding it
    // unchanged shows that nothing was written over it.
    Prefs::Write("saved_filters", "{\"0\":{}}");
    shell.window->close();
    EXPECT_EQ(Prefs::Read("saved_filters", ""), "{\"0\":{}}");
}

// Pages load one after the other, and a fault drops its own page and those after it, while pages
// already read stay. With {"0":{"query":"a"},"2":{"states":5}} Play is kept and Host is not; with
// {"0":5,"2":{}} neither is. A null "states" counts as absent, but null inside an attribute's
// state is a fault. Keys of other pages, such as "1" and "3", are passed over.
TEST_F(SavedFilters, LoadingStopsAtTheFirstFault)
{
    struct Case {
        const char* text;
        bool play;
        bool host;
    } const cases[] = {
        {"{", false, false},
        {"[1,2]", false, false},
        {R"({"0":5,"2":{}})", false, false},
        {R"({"0":{"query":"a"},"2":{"states":5}})", true, false},
        {R"({"0":{"states":{"1":{"o":"x"}}},"2":{}})", false, false},
        {R"({"0":{"states":{"1":{"n":null}}}})", false, false},
        {R"({"0":{"scroll":"7"}})", false, false},
        {R"({"0":{"states":{"1":{"o":["3"]}}},"2":{}})", false, false},
        {R"({"0":{"query":"a"},"2":{"states":{"1":{"v":[{}]}}}})", true, false},
        {R"({"0":{"query":"a"},"2":{"states":{"1":{"min":"1990"}}}})", true, false},
        {R"({"0":{"states":{"1":{"on":null}}}})", false, false},
        {R"({"0":{"states":null},"2":{"query":"h"}})", true, true},
        {R"({"1":{},"3":{}})", false, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text);
        Load(t.text);
        EXPECT_EQ(C().Pages().ModeStates().contains(Page::Play), t.play);
        EXPECT_EQ(C().Pages().ModeStates().contains(Page::Host), t.host);
    }
}

TEST_F(SavedFilters, LoadedStatesGamesAndFields)
{
    // The unknown key "extra" does no harm, and "local" is absent, so LocalOnly keeps its default.
    Load(R"({"2":{"query":"q","preset":"my:1","hot":2,"never":true,"limit":7,"reverse":true,"fav":true,)"
         R"("scroll":12,"gscroll":340,"game":31,"states":{"12":{"o":[1,2],"v":[1991]},"abc":{"n":[4]},)"
         R"("5":{"min":0,"max":3,"on":true},"7":{}},"extra":1}})");
    ASSERT_TRUE(C().Pages().ModeStates().contains(Page::Host));
    const PageState host = C().Pages().ModeStates().value(Page::Host);
    EXPECT_EQ(host.Query, "q");
    EXPECT_EQ(host.Preset, "my:1");
    EXPECT_EQ(host.List.HotMode, 2);
    EXPECT_TRUE(host.List.NeverOnly && host.List.ListReverse && host.List.FavOnly);
    EXPECT_FALSE(host.List.LocalOnly);
    EXPECT_EQ(host.List.ListLimit, 7);
    EXPECT_EQ(host.Scroll, 12);
    EXPECT_EQ(host.GScroll, 340);
    ASSERT_TRUE(host.Game);
    EXPECT_EQ(host.Game->ConfigID, SmallCat::ChaosEngineAdf);
    // The rows are not part of the saved text, so the list has to be filled when the page is
    // shown.
    EXPECT_FALSE(host.Shown.has_value());
    // The entries are 12, 5, 7 and the one from "abc"; the empty "7" is kept but is not active.
    ASSERT_EQ(host.States->size(), 4);
    EXPECT_EQ(host.States->value(12)->Opts, QSet<qint64>({1, 2}));
    EXPECT_EQ(host.States->value(12)->Vals, QSet<qint64>({1991}));
    // "abc" is not a number, so its state ends up under attribute 0.
    EXPECT_EQ(host.States->value(0)->NotOpts, QSet<qint64>({4}));
    const CatFilterStatePtr bounds = host.States->value(5);
    // A bound is on because its key is present, not because its value differs from 0: "min":0 sets
    // HasMin.
    EXPECT_TRUE(bounds->HasMin && bounds->HasMax && bounds->IsOn);
    EXPECT_EQ(bounds->MinValue, 0);
    EXPECT_EQ(bounds->MaxValue, 3);
    EXPECT_FALSE(host.States->value(7)->IsActive());
}

TEST_F(SavedFilters, ASavedPageWithoutAGameSelectsNone)
{
    // A catalogue with a configuration whose id is 0, so that "no game" differs from "game 0".
    CatalogueFixture withZero = SmallCatalogue();
    withZero.Config(CatalogueFixture::ConfigOf(0, 5, QStringLiteral("Superfrog (Demo)")));
    QDir().mkpath(shell.folder.File("zero"));
    C().SetCat(withZero.Load(shell.folder.File("zero")));
    ASSERT_TRUE(C().Cat());
    // Without this game, the cases that expect none could not tell a missing id from id 0.
    ASSERT_TRUE(Game(0));
    struct Case {
        const char* text;
        std::optional<qint64> game; // none: no game
    } const cases[] = {
        {R"({"0":{}})", std::nullopt},
        {R"({"0":{"game":null}})", std::nullopt},
        {R"({"0":{"game":999}})", std::nullopt},
        {R"({"0":{"game":0}})", 0},
        {R"({"0":{"game":51}})", SmallCat::Superfrog},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text);
        Load(t.text);
        ASSERT_TRUE(C().Pages().ModeStates().contains(Page::Play));
        const CatGamePtr game = C().Pages().ModeStates().value(Page::Play).Game;
        // Once both sides agree, a game that is present also means the optional holds a value, so
        // it may be dereferenced below.
        ASSERT_EQ(bool(game), t.game.has_value());
        if (game) {
            EXPECT_EQ(game->ConfigID, *t.game);
        }
    }
}

// A saved state on adult content while its option is off would narrow the list to games it hides.
TEST_F(SavedFilters, StatesOfHiddenAttributesAreDroppedWhenThePageComesBack)
{
    // Attribute 8 is the adult state and 3 is the genre, with option 33 for Puzzle.
    const QByteArray saved = R"({"2":{"preset":"own","states":{"8":{"on":true},"3":{"o":[33]}}}})";
    struct Case {
        // The adult state survives only with both options on; show_adult alone is not enough.
        const char* adult;
        const char* mature;
        bool kept;
    } const cases[] = {{"0", "0", false}, {"1", "0", false}, {"1", "1", true}};
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.adult) + t.mature);
        Prefs::Write("show_adult", t.adult);
        Prefs::Write("show_mature", t.mature);
        // Host must not be in front while loading: leaving it later would save over the loaded
        // state, and SetMode would have no page change to restore on.
        C().SetMode(Page::Play);
        Load(saved);
        C().SetMode(Page::Host);
        ASSERT_EQ(C().Mode(), Page::Host);
        EXPECT_EQ(C().Cat()->States->contains(SmallCat::Adult), t.kept);
        ASSERT_TRUE(C().Cat()->States->contains(SmallCat::Genre));
        EXPECT_EQ(C().Ui().PresetMenu->currentData().toString(), "own");
        // Puzzle: Lemmings; with the adult state kept, no game is both.
        ASSERT_EQ(C().Results().Shown().size(), t.kept ? 0 : 1);
        if (!t.kept) {
            EXPECT_EQ(C().Results().Shown()[0]->TitleID, 1);
        }
    }

    // Only the hidden state: nothing narrows, and the menu says so.
    Prefs::Write("show_adult", "0");
    C().SetMode(Page::Play);
    Load(R"({"2":{"preset":"own","states":{"8":{"on":true}}}})");
    C().SetMode(Page::Host);
    // The state may be gone or merely inactive; both leave the list whole.
    EXPECT_TRUE(C().Cat()->States->isEmpty() || !C().Filters().AnyFilterOn());
    EXPECT_EQ(C().Ui().PresetMenu->currentData().toString(), "all");
    EXPECT_FALSE(C().Results().Shown().isEmpty());
}

TEST_F(SavedFilters, WithTheOptionOffNothingIsLoaded)
{
    Prefs::Write("remember_filters", "0");
    // The same Play page loads when the option is on, so an empty result here is due to the
    // option.
    Load(R"({"0":{"query":"a"}})");
    EXPECT_TRUE(C().Pages().ModeStates().isEmpty());
}

} // namespace
