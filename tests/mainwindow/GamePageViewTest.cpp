// The game page through its host interface, with a fake window: the order in which showing a game
// asks its neighbours, the notes of an own configuration and of the configuration cache, and the
// pictures of an own configuration read from FS-UAE's picture folders.

#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/gamepage/GameViewHost.h"
#include "mainwindow/pages/widgets/Canvas.h"

#include "support/FsuaeFolder.h"
#include "support/Printers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Plays the window for GameView: it holds the catalogue and the current game, and notes in calls
// the name of each step that reaches it, so a test can compare their order. ShowName and FactsFor
// give simple answers that are easy to recognise in the text areas.
class FakeWindow : public GameViewHost {
public:
    QSharedPointer<Catalog> Catalogue() const override { return cat; }
    CatGamePtr CurrentGame() const override { return current; }
    void SetCurrentGame(const CatGamePtr& game) override
    {
        current = game;
        calls.append(QStringLiteral("current"));
    }
    QWidget* WindowContent() const override { return content; }
    QString ShowName(const QString& name) override { return name; }
    QString FactsFor(const CatGamePtr& game) override { return QStringLiteral("Facts of ") + game->Name; }
    bool SeeFill(QPainter&, const QWidget*) override { return false; }
    void GameChosen(const CatGamePtr&) override { calls.append(QStringLiteral("chosen")); }
    void FillVersions(const CatGamePtr&) override { calls.append(QStringLiteral("versions")); }
    void RefreshControllerMenu() override { calls.append(QStringLiteral("controllers")); }
    void GameShown() override { calls.append(QStringLiteral("shown")); }

    QSharedPointer<Catalog> cat = QSharedPointer<Catalog>::create();
    CatGamePtr current;
    QWidget* content = nullptr;
    QStringList calls;
};

class GamePageView : public testing::Test {
protected:
    GamePageView()
    {
        // A game's configuration is asked of a closed local port, never of the real site.
        host.cat->Settings.insert(
            QStringLiteral("configs_base_url"), QStringLiteral("http://127.0.0.1:9/configs/"));
        content.resize(800, 600);
        host.content = &content;
        // The page works on widgets owned by the fixture, so a test can read them directly and
        // click them.
        page.Attach({&shot, &prev, &next, &counter, &facts, &notes});
    }

    // Makes a game with a local file behind it, which is where the page then takes the
    // configuration from. Each call writes the same own.fs-uae, so a second game made in one test
    // would replace the first one's text.
    CatGamePtr OwnGame(const QString& name, const QByteArray& config) const
    {
        auto game = CatGamePtr::create();
        game->ConfigID = -7;
        game->Name = name;
        game->Notes = QStringLiteral("My own notes.");
        game->LocalPath = folder.File(QStringLiteral("own.fs-uae"));
        folder.Write(QStringLiteral("own.fs-uae"), config);
        return game;
    }

    // Writes a small picture of one colour below the FS-UAE folder and makes the folders in
    // between, since saving does not create them.
    void Picture(const QString& relative, const QColor& colour) const
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colour);
        QDir().mkpath(QFileInfo(folder.Fsuae(relative)).path());
        ASSERT_TRUE(picture.save(folder.Fsuae(relative)));
    }

    // The order of these members matters. They are destroyed from the last to the first: the page
    // goes before the host and widgets it uses, and the widgets go before content. If content went
    // first, it would delete its children, which are members and not heap objects.
    FsuaeFolder folder;
    FakeWindow host;
    QWidget content;
    Canvas shot{&content};
    QPushButton prev{&content};
    QPushButton next{&content};
    QLabel counter{&content};
    QTextEdit facts{&content};
    QTextEdit notes{&content};
    GameView page{host};
};

TEST_F(GamePageView, ShowingAGameAsksTheNeighboursInOrder)
{
    auto game = CatGamePtr::create();
    game->Name = QStringLiteral("Skyrace");
    game->Notes = QStringLiteral("Line one.\r\nLine two: www.example.org");
    page.ShowGame(game);
    // The current game is set before the other steps, so they can already ask the host for it, and
    // "shown" comes when the rest is done.
    EXPECT_EQ(host.calls, QStringList({"current", "chosen", "versions", "controllers", "shown"}));
    EXPECT_EQ(host.current, game);
    EXPECT_EQ(page.PanelGame(), game);
    EXPECT_EQ(page.Generation(), 1);
    EXPECT_EQ(facts.toPlainText(), QStringLiteral("Facts of Skyrace"));
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("Line one.\nLine two: www.example.org"));
    ASSERT_EQ(page.Links().size(), 1);
    // The line break of two characters becomes one in the text area, and positions count in that
    // text: 9 for "Line one.", 1 for the break and 10 for "Line two: " make 20.
    EXPECT_EQ(page.Links().first().start, 20);
    EXPECT_EQ(counter.text(), QString());
    EXPECT_FALSE(next.isEnabled());
    // No picture name: nothing is asked, nothing arrives.
    EXPECT_TRUE(page.Pictures().IsEmpty());
    // Showing the same game again still counts as a new showing, so late answers to the first can
    // be told apart.
    page.ShowGame(game);
    EXPECT_EQ(page.Generation(), 2);
}

TEST_F(GamePageView, AnOwnConfigurationsNotesAndPictures)
{
    // The folder has to be known before the game is shown, as its pictures are looked for at that
    // moment.
    Prefs::Write(QStringLiteral("fsuae_folder"), folder.Fsuae());
    Picture(QStringLiteral("Titles/S/Sky Duel.png"), Qt::red);
    Picture(QStringLiteral("Screenshots/Sky Duel_2.png"), Qt::green);
    QDir().mkpath(folder.Fsuae(QStringLiteral("Screenshots")));
    // A file with a picture's name but no picture in it, placed between two good ones to show that
    // the search goes on behind it.
    QFile broken(folder.Fsuae(QStringLiteral("Screenshots/Sky Duel_3.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    Picture(QStringLiteral("Screenshots/Sky Duel_4.png"), Qt::blue);

    const CatGamePtr game = OwnGame(QStringLiteral("Sky Duel"), "zoom = 1\n");
    page.ShowGame(game);
    EXPECT_EQ(notes.toPlainText(),
        QStringLiteral(
            "My own notes.\n\nThis configuration sets its own zoom (your Zoom option is not used)."));
    // A local text is kept like a fetched one, under the game's ConfigID, even when that is
    // negative.
    EXPECT_EQ(page.ConfigTexts().value(-7), QStringLiteral("zoom = 1\n"));
    // All pictures at once, the unreadable one skipped and the others numbered in file order.
    EXPECT_EQ(page.Pictures().Numbers(), QList<qint64>({1, 2, 3}));
    EXPECT_EQ(counter.text(), QStringLiteral("1 / 3"));
    EXPECT_TRUE(next.isEnabled());
    // Stepping back from the first picture goes round to the last. Blue shows that this is the
    // file ending in _4, which became number 3 because _3 was skipped.
    QTest::mouseClick(&prev, Qt::LeftButton);
    EXPECT_EQ(counter.text(), QStringLiteral("3 / 3"));
    EXPECT_EQ(page.Pictures().ShownPicture().pixelColor(0, 0), QColor(Qt::blue));
    Prefs::Write(QStringLiteral("fsuae_folder"), QString());
}

TEST_F(GamePageView, NotesOfAnotherGameOrWithNothingToAddLeaveTheAreaAlone)
{
    const CatGamePtr own = OwnGame(QStringLiteral("Own"), "floppy_image_2 = c.adf\n");
    auto other = CatGamePtr::create();
    other->Notes = QStringLiteral("Other notes.");
    page.ShowGame(other);
    // The text would give a zoom note, but it belongs to a game that is not on show, so the area
    // must not change.
    page.AddConfigNotes(own, QStringLiteral("zoom = 1"));
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("Other notes."));
    // Here the game is the right one, but its text holds nothing worth a note, so no blank line is
    // added either.
    page.AddConfigNotes(other, QStringLiteral("amiga_model = A500"));
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("Other notes."));

    // A rebuild keeps the place the user scrolled to.
    other->Notes = QString(400, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("line\n"));
    page.ShowGame(other);
    content.show();
    notes.resize(200, 60);
    // The scroll bar gets its range only when the layout has run, and setValue cuts a value down
    // to that range. Without this step 50 might not be reached, which the ASSERT below would
    // report.
    QApplication::processEvents();
    notes.verticalScrollBar()->setValue(50);
    ASSERT_EQ(notes.verticalScrollBar()->value(), 50);
    page.AddConfigNotes(other, QStringLiteral("zoom = 1"));
    EXPECT_TRUE(notes.toPlainText().endsWith(QStringLiteral("(your Zoom option is not used).")));
    // Setting a new text sends a text area back to its top, so the page has to put the old
    // position back after adding the note.
    EXPECT_EQ(notes.verticalScrollBar()->value(), 50);
}

} // namespace
