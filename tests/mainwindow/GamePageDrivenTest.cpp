// The game page on the shipped starter catalogue with the stand-in serving a game's pictures and
// configuration: select the game, see its facts, notes and picture, step with ">", open the big
// picture, step and close it; links in the notes; late pictures of another game are dropped.

#include "PagesFixture.h"

#include "catalogue/Catalog.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/gamepage/ConfigNotes.h"
#include "mainwindow/gamepage/ConfigSource.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/results/ResultRows.h"
#include "support/EncodedPicture.h"
#include "support/OpenedLinks.h"
#include "support/TextFitCheck.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

namespace {

class GamePageDriven : public PagesTest {
protected:
    void SetUp() override
    {
        UseShippedStarter();
        // The two pictures differ in colour, so a single pixel from the middle tells which one is
        // on show: red is the first, blue the second.
        shell.standIn.Put(
            "game-images/L/Lemmings/Lemmings.png", EncodedPicture(QSize(320, 256), "PNG", Qt::red));
        shell.standIn.Put(
            "game-images/L/Lemmings/Lemmings_02.png", EncodedPicture(QSize(640, 512), "PNG", Qt::blue));
        // The title has two versions, one for each of these files. Both get the same
        // configuration, so the notes a test expects do not depend on which version SelectTitle
        // picks.
        for (const char* file : {"Lemmings_ADF.fs-uae", "Lemmings_WHD.fs-uae"})
            shell.standIn.Put(QStringLiteral("configs/multi-player/") + QString::fromLatin1(file),
                "floppy_image_0 = a.adf\nfloppy_image_1 = b.adf\nntsc_mode = 1\nline_doubling = 0\n");
        // The answers are put in place before the window opens, so a request made during the start
        // already finds them.
        shell.OpenShown(QSize(1280, 800));
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_TRUE(C().Cat());
    }

    GameView& Page() const { return C().GamePageView(); }

    // Takes the colour from a grab of the widget, so it checks what was really painted and not
    // just which picture the page holds.
    QColor ShotCentre() const
    {
        const QImage shot = C().Ui().Shot->grab().toImage();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    }
};

// In a small window the big picture's caption shows whole, its help on a line of its own; painted
// texts are checked as a person reads them.
TEST_F(GamePageDriven, TheBigPicturesCaptionShowsWholeInASmallWindow)
{
    MainController& c = C();
    ASSERT_TRUE(SelectTitle(QStringLiteral("Lemmings")));
    // The caption counts the pictures that have arrived, so "1 of 2" can be expected only after
    // both are in.
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Page().Pictures().Count() == 2; }));
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
        ASSERT_TRUE(shell.Resize(size));
        c.ShowBigPicture();
        ASSERT_TRUE(c.Ui().BigPic->isVisible());
        EXPECT_EQ(TextFit::CutPaintedBy(c.Ui().BigPic), QStringList()) << size.width();
        QString read;
        // The caption may be painted in several pieces. Joining them lets the two checks below
        // look for a phrase without knowing where one piece ends.
        for (const TextFit::Painted& text : TextFit::TextsOf(c.Ui().BigPic))
            read += text.text;
        EXPECT_TRUE(read.contains(QStringLiteral("Picture 1 of 2"))) << size.width();
        EXPECT_TRUE(read.contains(QStringLiteral("click the middle or Esc: close"))) << size.width();
        // Closed again so that the next size opens the big picture anew and lays out its caption
        // for the new window.
        c.CloseOverlay(false);
    }
}

TEST_F(GamePageDriven, SelectStepAndBigPicture)
{
    MainController& c = C();
    const CatGamePtr game = SelectTitle(QStringLiteral("Lemmings"));
    ASSERT_TRUE(game);
    EXPECT_EQ(c.CurrentGame(), game);
    EXPECT_EQ(Page().PanelGame(), game);
    EXPECT_FALSE(c.Ui().FactsArea->toPlainText().isEmpty());
    EXPECT_EQ(c.Ui().FactsArea->toPlainText(), c.Cat()->KeyFacts(*game));
    // Compared by its beginning, because the configuration's notes are added behind the game's own
    // as soon as they arrive.
    EXPECT_TRUE(c.Ui().NotesArea->toPlainText().startsWith(game->Notes));

    // The configuration's notes and both pictures arrive from the stand-in.
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        // The text and the pictures are separate answers with no fixed order between them, so the
        // wait asks for both before anything is compared.
        return c.Ui().NotesArea->toPlainText().contains(QStringLiteral("Runs in NTSC mode"))
            && Page().Pictures().Count() == 2;
    }));
    const QString notes = c.Ui().NotesArea->toPlainText();
    // The configuration names floppy_image_0 and floppy_image_1. The note counts disk images from
    // 1, so these two become "1 to 2".
    EXPECT_TRUE(notes.contains(QStringLiteral("Ctrl+F2 to insert the corresponding disk image (1 to 2)")));
    // This note comes from "line_doubling = 0". Checking the end of the text also fixes its place
    // as the last note, behind the NTSC and disk notes.
    EXPECT_TRUE(notes.endsWith(QStringLiteral("This game sets its own picture: Line doubling off. These "
                                              "override your Options for this game.")));
    // The text is kept under the game's ConfigID once it has arrived.
    EXPECT_TRUE(Page().ConfigTexts().contains(game->ConfigID));
    EXPECT_EQ(Page().ResolvedBase(), shell.standIn.Url(QStringLiteral("/game-images/L/Lemmings/")));
    EXPECT_EQ(c.Ui().ShotLabel->text(), QStringLiteral("1 / 2"));
    EXPECT_TRUE(c.Ui().NextButton->isEnabled());
    EXPECT_EQ(ShotCentre(), QColor(Qt::red));

    QTest::mouseClick(c.Ui().NextButton, Qt::LeftButton);
    EXPECT_EQ(c.Ui().ShotLabel->text(), QStringLiteral("2 / 2"));
    EXPECT_EQ(ShotCentre(), QColor(Qt::blue));
    QTest::mouseClick(c.Ui().PrevButton, Qt::LeftButton);
    EXPECT_EQ(c.Ui().ShotLabel->text(), QStringLiteral("1 / 2"));

    // A click in the middle of the picture opens the big picture over the whole window.
    QTest::mouseClick(
        c.Ui().Shot, Qt::LeftButton, {}, QPoint(c.Ui().Shot->width() / 2, c.Ui().Shot->height() / 2));
    ASSERT_TRUE(c.Ui().BigPic && c.Ui().BigPic->isVisible());
    EXPECT_EQ(c.Ui().BigPic->geometry(), c.Ui().Content->rect());
    QImage big = c.Ui().BigPic->grab().toImage();
    // The sample is taken a little above the middle: in a grab 800 high, y is (800 - 30) / 2 = 385
    // and not 400.
    EXPECT_EQ(big.pixelColor(big.width() / 2, (big.height() - 30) / 2), QColor(Qt::red));
    // The corner lies outside the picture, so it shows the plain background of the big picture.
    EXPECT_EQ(big.pixelColor(5, 5), QColor(0x0B, 0x0D, 0x12));
    // Stepping in the big picture moves the page's own position too: the counter under the small
    // picture follows the key.
    QTest::keyClick(c.Ui().BigPic, Qt::Key_Right);
    EXPECT_EQ(c.Ui().ShotLabel->text(), QStringLiteral("2 / 2"));
    big = c.Ui().BigPic->grab().toImage();
    EXPECT_EQ(big.pixelColor(big.width() / 2, (big.height() - 30) / 2), QColor(Qt::blue));
    QTest::keyClick(c.Ui().BigPic, Qt::Key_A); // consumed, nothing happens
    EXPECT_TRUE(c.Ui().BigPic->isVisible());
    QTest::keyClick(c.Ui().BigPic, Qt::Key_Escape);
    EXPECT_FALSE(c.Ui().BigPic->isVisible());

    // The window's close request closes the open big picture first.
    c.ShowBigPicture();
    // With true, CloseOverlay leaves the open big picture alone and returns false. With false it
    // closes it and returns true, and a further call returns false because nothing is open any
    // more.
    EXPECT_FALSE(c.CloseOverlay(true));
    EXPECT_TRUE(c.CloseOverlay(false));
    EXPECT_FALSE(c.Ui().BigPic->isVisible());
    EXPECT_FALSE(c.CloseOverlay(false));

    const QImage shot = c.Shell().Win()->grab().toImage();
    const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
    // QImage::save does not create missing folders, so the folder is made first.
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/game-page-1280x800.png")));
}

TEST_F(GamePageDriven, PicturesOfAGameNoLongerShownAreDropped)
{
    MainController& c = C();
    const CatGamePtr lemmings = SelectTitle(QStringLiteral("Lemmings"));
    ASSERT_TRUE(lemmings);
    // The number is taken while the first showing is current. It later plays the part of an answer
    // that comes too late.
    const qint64 old = Page().Generation();
    c.ShowGame(lemmings); // the same game again: a new generation
    EXPECT_EQ(Page().Generation(), old + 1);
    EXPECT_TRUE(Page().Pictures().IsEmpty());
    EXPECT_EQ(c.Ui().ShotLabel->text(), QString());
    EXPECT_FALSE(c.Ui().NextButton->isEnabled());
    // This picture carries the earlier number and is dropped although the game is the same. The
    // generation decides what is accepted, not the game.
    Page().PlacePicture(1, old, {}, QImage(8, 8, QImage::Format_RGB32));
    EXPECT_TRUE(Page().Pictures().IsEmpty());
    // The same kind of picture with the current generation is taken in. The counter gives the
    // position among the pictures held, so picture number 3 standing alone reads "1 / 1".
    Page().PlacePicture(3, Page().Generation(), {}, QImage(8, 8, QImage::Format_RGB32));
    EXPECT_EQ(c.Ui().ShotLabel->text(), QStringLiteral("1 / 1"));
    // The page's own answers still come in.
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Page().Pictures().Count() == 3; }));
    // Numbers 1 and 2 arrive after 3 and are still sorted in front of it, so the order does not
    // depend on arrival. The counter then stands at the first position of three.
    EXPECT_EQ(Page().Pictures().Numbers(), QList<qint64>({1, 2, 3}));
    EXPECT_EQ(c.Ui().ShotLabel->text(), QStringLiteral("1 / 3"));
}

TEST_F(GamePageDriven, AHugeConfigurationGivesBoundedNotesOrNone)
{
    MainController& c = C();
    QByteArray manyKeys = "ntsc_mode = 1\n";
    for (int i = 0; i < 3000; ++i)
        manyKeys += "keyboard_key_f" + QByteArray::number(i) + " = action_joy_1_fire_button\n";
    // A text longer than any configuration, whose first line would give a note.
    QByteArray tooLong = "ntsc_mode = 1\n# ";
    // The text ends up 16 bytes over the limit: 14 for the first line with its line break, 2 for
    // "# ", then kLongest times x. Its start is a valid line, so a reader that merely cut the text
    // would still produce the NTSC note and fail the test.
    tooLong.append(QByteArray(ConfigSource::kLongest, 'x'));
    struct Case {
        const char* what;
        QByteArray config;
        // Tells whether the configuration is expected to give notes and to be kept. The refused
        // text runs first, because a text kept from the other case could still lie under the same
        // ConfigID when the check looks for none.
        bool notes;
    } const cases[] = {
        {"longer than a configuration", tooLong, false},
        {"many keys", manyKeys, true},
    };
    for (const Case& c2 : cases) {
        for (const char* file : {"Lemmings_ADF.fs-uae", "Lemmings_WHD.fs-uae"})
            shell.standIn.Put(QStringLiteral("configs/multi-player/") + QString::fromLatin1(file), c2.config);
        const CatGamePtr game = SelectTitle(QStringLiteral("Lemmings"));
        ASSERT_TRUE(game) << c2.what;
        c.ShowGame(game); // asks again when the selection stayed
        // When no notes are expected there is no text to wait for, so the wait is for the request
        // to be finished, with or without a result.
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Page().NotesPending(); })) << c2.what;
        const QString notes = c.Ui().NotesArea->toPlainText();
        EXPECT_EQ(notes.contains(QStringLiteral("Runs in NTSC mode")), c2.notes) << c2.what;
        EXPECT_EQ(Page().ConfigTexts().contains(game->ConfigID), c2.notes) << c2.what;
        // The bound is the line breaks of the game's own notes, 2 for the blank line that sets the
        // configuration's notes apart, and the most lines those notes may take. 3000 keys would go
        // far past it if each were listed.
        EXPECT_LE(notes.count(QLatin1Char('\n')),
            game->Notes.count(QLatin1Char('\n')) + 2 + ConfigNotes::kMostNoteLines)
            << c2.what;
        // When lines are left out, the text says so at its end. Without any configuration notes
        // that remark must be missing too.
        EXPECT_EQ(notes.endsWith(ConfigNotes::kNotesLeftOut), c2.notes) << c2.what;
    }
}

TEST_F(GamePageDriven, TheKeptConfigurationTextsStayWithinTheirBudget)
{
    MainController& c = C();
    // The budget is a static member shared by the other tests in the process. The guard copies the
    // old value before the next line changes it, and puts it back even when an ASSERT leaves the
    // test early.
    const auto restore
        = qScopeGuard([budget = GameView::configCacheChars] { GameView::configCacheChars = budget; });
    GameView::configCacheChars = 1000;
    QList<CatGamePtr> versions;
    for (const char* file : {"Lemmings_ADF.fs-uae", "Lemmings_WHD.fs-uae"}) {
        // Each text has 14 + 2 + 600 = 616 characters. One fits into the budget of 1000, but two
        // would need 1232, so the second has to push out the first.
        shell.standIn.Put(QStringLiteral("configs/multi-player/") + QString::fromLatin1(file),
            "ntsc_mode = 1\n# " + QByteArray(600, 'x'));
        // The catalogue is searched by file name because this test needs both versions, in the
        // order of the files above.
        for (const CatGamePtr& game : std::as_const(c.Cat()->Games)) {
            if (game->FileName == QLatin1String(file))
                versions.append(game);
        }
    }
    ASSERT_EQ(versions.size(), 2);
    for (const CatGamePtr& game : versions) {
        c.ShowGame(game);
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return !Page().NotesPending(); }));
        EXPECT_TRUE(c.Ui().NotesArea->toPlainText().contains(QStringLiteral("Runs in NTSC mode")));
    }
    // The text fetched last stays and the earlier one goes, so the game on show keeps its
    // configuration.
    EXPECT_EQ(Page().ConfigTexts().keys(), QList<qint64>({versions[1]->ConfigID}));
}

TEST_F(GamePageDriven, AHugePictureIsHeldNoLargerThanTheScreen)
{
    MainController& c = C();
    // Replaces the small red picture from SetUp before the game is selected, so the page never
    // asks for the small one here.
    shell.standIn.Put(
        "game-images/L/Lemmings/Lemmings.png", EncodedPicture(QSize(4000, 3000), "PNG", Qt::red));
    ASSERT_TRUE(SelectTitle(QStringLiteral("Lemmings")));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return Page().Pictures().Count() == 2; }));
    // A screen's geometry is in device independent pixels. Times the ratio it gives real ones:
    // 1280 by 800 at a ratio of 2 allows 2560 by 1600.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size()
        * QGuiApplication::primaryScreen()->devicePixelRatio();
    ASSERT_EQ(Page().Pictures().ShownIndex(), 0);
    const QSize held = Page().Pictures().ShownPicture().size();
    EXPECT_LE(held.width(), screen.width());
    EXPECT_LE(held.height(), screen.height());
    // Both sides must shrink by the same factor. The tolerance leaves room for rounding to whole
    // pixels: 1023 by 768 instead of 1024 by 768 still gives 1.332.
    EXPECT_NEAR(double(held.width()) / held.height(), 4.0 / 3.0, 0.01);
    EXPECT_LE(Page().Pictures().HeldBytes(), PictureSet::kBudgetBytes);
    EXPECT_EQ(ShotCentre(), QColor(Qt::red));
    EXPECT_EQ(c.Ui().ShotLabel->text(), QStringLiteral("1 / 2"));
}

TEST_F(GamePageDriven, LinksInTheNotesOpenInTheBrowser)
{
    MainController& c = C();
    OpenedLinks links;
    QTextEdit& notes = *c.Ui().NotesArea;
    // New plain text brings no link styling along, so StyleNoteLinks has to run after it. The
    // first link covers positions 7 to 27 and the second 36 to 49, without the full stop and the
    // bracket behind them.
    notes.setPlainText(QStringLiteral("Hints: www.example.org/hints. Also (http://a.org/x)."));
    Page().StyleNoteLinks();
    ASSERT_EQ(Page().Links().size(), 2);

    QTextCursor at(notes.document());
    // A cursor reports the format of the character before it, here the one at position 9, which
    // lies inside the first link.
    at.setPosition(10);
    const QTextCharFormat format = at.charFormat();
    EXPECT_TRUE(format.fontUnderline());
    EXPECT_EQ(format.foreground().color(), Theme::Link());
    at.setPosition(30);
    EXPECT_FALSE(at.charFormat().fontUnderline()); // the full stop after the link stays plain

    // Gives a point on the character at the position, in the viewport's coordinates, which is why
    // the mouse events below go to the viewport. The cursor rectangle sits at the character's left
    // edge, and 3 pixels to the right lands on the character itself.
    const auto pointOf = [&](int position) {
        QTextCursor cursor(notes.document());
        cursor.setPosition(position);
        return notes.cursorRect(cursor).center() + QPoint(3, 0);
    };
    QTest::mouseMove(notes.viewport(), pointOf(10));
    EXPECT_EQ(notes.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(notes.viewport(), pointOf(2));
    EXPECT_EQ(notes.viewport()->cursor().shape(), Qt::IBeamCursor);

    QTest::mouseClick(notes.viewport(), Qt::LeftButton, {}, pointOf(2));
    EXPECT_TRUE(links.opened.isEmpty());
    QTest::mouseClick(notes.viewport(), Qt::LeftButton, {}, pointOf(10));
    QTest::mouseClick(notes.viewport(), Qt::LeftButton, {}, pointOf(40));
    EXPECT_EQ(links.opened, QStringList({"https://www.example.org/hints", "http://a.org/x"}));
}

// An own configuration's page tells where its file lies, that it plays here only and when it changed;
// a catalogue game shown after it has the catalogue's facts again.
TEST_F(GamePageDriven, AnOwnConfigurationShowsItsOwnFacts)
{
    MainController& c = C();
    const QString file = QStringLiteral("FS-UAE/Configurations/Arcade/Mine.fs-uae");
    shell.folder.Write(file, "amiga_model = A500\n");
    // The file was written after the window had started. Choosing this preset is what brings it
    // into the list and makes it the current game.
    c.Ui().PresetMenu->setCurrentIndex(c.Filters().PresetRow(QStringLiteral("local")));
    ASSERT_TRUE(c.Pages().List().LocalOnly);
    const CatGamePtr own = c.CurrentGame();
    ASSERT_TRUE(own && !own->LocalPath.isEmpty());
    EXPECT_EQ(Page().PanelGame(), own);
    // The date is read from the file and not from the clock, so a run across midnight still
    // agrees.
    const QString changed
        = QFileInfo(shell.folder.File(file)).lastModified().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(c.Ui().FactsArea->toPlainText(),
        QStringLiteral("Your own configuration: FS-UAE/Configurations/Arcade/Mine.fs-uae\n"
                       "Plays on this computer only (Play a game), not online.\nChanged: ")
            + changed);

    // The local preset lists own configurations only, so the full list has to be back before the
    // catalogue game can be selected.
    c.Ui().PresetMenu->setCurrentIndex(c.Filters().PresetRow(QStringLiteral("all")));
    const CatGamePtr game = SelectTitle(QStringLiteral("Lemmings"));
    ASSERT_TRUE(game);
    EXPECT_EQ(c.Ui().FactsArea->toPlainText(), c.Cat()->KeyFacts(*game));
}

} // namespace
