/*
 * These tests open the program's message boxes and check their parent, modality, button result,
 * text format and size. Showing a box blocks the caller, so each test arranges the press
 * beforehand with a timer that fires inside the box's own event loop. Boxes built by the code
 * under test are found through the active modal widget, and what was read from them goes into
 * locals or a small result struct that is checked after the call returns. The parameterized suite
 * at the end sends the same markup through several ways of opening a box.
 */
#include "app/App.h"
#include "app/AskUser.h"
#include "mainwindow/controller/ControllerLobbyHost.h"
#include "mainwindow/controller/ControllerUpdateHost.h"
#include "support/ShellFixture.h"
#include "update/UpdateDecision.h"
#include "windows/keys/KeyWidgets.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Presses the given button of the message box once it is showing.
void PressWhenShown(QMessageBox& box, QAbstractButton* button)
{
    // The zero timer fires only once an event loop runs, which is the one inside ShowDialog, so
    // this has to be called before it. With the box as context, the press is dropped if the box is
    // gone by then.
    QTimer::singleShot(0, &box, [button] { button->click(); });
}

TEST(Messages, DialogParentIsTheVisibleWindow)
{
    EXPECT_EQ(App::Instance()->DialogParent(), nullptr);
    // Never shown, so DialogParent has to pass over it even though it was created first.
    QWidget hidden;
    QWidget shown;
    shown.show();
    EXPECT_EQ(App::Instance()->DialogParent(), &shown);
}

TEST(Messages, ShowDialogIsModalToItsParentAndReturnsThePressedButton)
{
    QWidget window;
    window.show();
    // Declared after the window so that it is destroyed first: ShowDialog makes the window its
    // parent, and a parent deletes the children it still has, which must not happen to a box on
    // the stack.
    QMessageBox box;
    box.setText("Replace the file?");
    QPushButton* yes = box.addButton("Yes", QMessageBox::YesRole);
    box.addButton("No", QMessageBox::NoRole);
    PressWhenShown(box, yes);
    EXPECT_EQ(App::Instance()->ShowDialog(box), yes);
    EXPECT_EQ(box.parentWidget(), &window);
    EXPECT_EQ(box.windowModality(), Qt::WindowModal);
}

TEST(Messages, ShowDialogWithoutAWindowIsApplicationModal)
{
    QMessageBox box;
    QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
    PressWhenShown(box, ok);
    EXPECT_EQ(App::Instance()->ShowDialog(box), ok);
    // With no window showing there is nothing to be modal to, so the box keeps no parent and
    // blocks the whole application.
    EXPECT_EQ(box.parentWidget(), nullptr);
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
}

TEST(Messages, TellShowsAnInformationBoxTitledPelloquin)
{
    QString title;
    QString text;
    // Tell makes its own box, so the callback looks it up as the active modal widget. Capturing
    // the locals by reference works because Tell does not return before the box is closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    App::Instance()->Tell("Game list is up to date.");
    EXPECT_EQ(title, "Pelloquin");
    EXPECT_EQ(text, "Game list is up to date.");
}

// A message that quotes a name from the catalogue or a server shows it as typed.
TEST(Messages, TellShowsMarkupAsTyped)
{
    // Starts at a value other than the expected one, so the test also fails if the callback never
    // reads a box.
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    App::Instance()->Tell("The list \"<b>x</b> <img src=x.png>\" could not be read.");
    EXPECT_EQ(format, Qt::PlainText);
}

// Words a server or a file may hold: a link to a local file, bold text and a local picture.
const QString kMarkup = QStringLiteral("<a href='file:///etc/passwd'>Read <b>this</b></a> <img "
                                       "src='file:///usr/share/pixmaps/debian-logo.png'>");

// How the first message box that opens showed its texts; it is closed with its last button.
struct ShownBox {
    QStringList texts;
    // Texts of labels in any format but plain text; automatic detection counts too, as it would
    // render markup.
    QStringList richLabels;
    QStringList linkLabels;
};

// Polls until a message box is active, records its labels and closes it. `open` must block while
// its box is up: the timer ends with this function, so a box shown later would leave the result
// empty.
ShownBox WatchNextBox(const std::function<void()>& open)
{
    ShownBox shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A return here leaves the timer running, so the next tick tries again.
        if (!box || box->buttons().isEmpty())
            return;
        // Stopped before the click, so that a second box opened in answer to the first is not
        // recorded over it.
        poll.stop();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            // Labels without text, such as one that holds only the icon, say nothing about how
            // words are shown.
            if (label->text().isEmpty())
                continue;
            shown.texts << label->text();
            if (label->textFormat() != Qt::PlainText)
                shown.richLabels << label->text();
            if (label->openExternalLinks())
                shown.linkLabels << label->text();
        }
        box->buttons().last()->click();
    });
    poll.start(10);
    open();
    return shown;
}

// How the first message box that opens lay; it is closed with its last button.
struct BoxShape {
    QString title;
    int width = 0;
    int titleWidth = 0; // the title in bold, as window managers write it
    // Stays 0 when the box has no explanation label.
    int explanationLines = 0;
    int screenWidth = 0;
};

BoxShape ShapeOfNextBox(const std::function<void()>& open)
{
    BoxShape shape;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Visibility matters here, unlike in WatchNextBox, because the sizes read below count only
        // once the box is laid out and shown.
        if (!box || !box->isVisible() || box->buttons().isEmpty())
            return;
        poll.stop();
        QFont bold = box->font();
        bold.setBold(true);
        shape.title = box->windowTitle();
        shape.width = box->width();
        shape.titleWidth = QFontMetrics(bold).horizontalAdvance(shape.title);
        shape.screenWidth = box->screen()->availableGeometry().width();
        // Qt's own object name for the label that holds the informative text. The line count is a
        // whole-number division: a height of 51 with a line spacing of 17 gives 3.
        if (const auto* explanation = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            shape.explanationLines
                = explanation->contentsRect().height() / QFontMetrics(explanation->font()).lineSpacing();
        box->buttons().last()->click();
    });
    poll.start(10);
    open();
    return shape;
}

// Room in the frame's title bar for a window manager's icon and three buttons beside the title.
constexpr int kFrameButtons = 100;

const QString kExplanation = QStringLiteral(
    "Its saved states stay in the Backups folder, and the game can be added again from the catalogue at "
    "any time; nothing of the game's own files is changed.");

// A box is wide enough for its title in the frame, and a short question's explanation reads in a few
// lines; no box is wider than its screen.
TEST(Messages, ABoxHoldsItsTitleAndItsExplanationInAFewLines)
{
    ShellFixture shell;
    shell.WriteStarter(SmallCatalogue());
    shell.OpenShown();
    ASSERT_TRUE(shell.WaitUntilStarted());

    const BoxShape told = ShapeOfNextBox([] { App::Instance()->Tell("Game list is up to date."); });
    // The box carries the main window's title, so the width check below measures that same title.
    EXPECT_EQ(told.title, shell.window->windowTitle());
    EXPECT_GE(told.width, told.titleWidth + kFrameButtons) << told.title.toStdString();

    const BoxShape asked = ShapeOfNextBox(
        [&] { AskUser(shell.window.get(), "Remove the game?", kExplanation, "Remove", {}); });
    EXPECT_GE(asked.width, asked.titleWidth + kFrameButtons);
    // Zero would mean that the explanation label was not found, and the upper limit alone would
    // then pass.
    EXPECT_GE(asked.explanationLines, 1);
    EXPECT_LE(asked.explanationLines, 3) << "at " << asked.width << " pixels";

    // 31 characters repeated 20 times make a title of 620.
    const QString endless = QStringLiteral("A title longer than any screen ").repeated(20);
    const BoxShape wide = ShapeOfNextBox([&] { AskUser(nullptr, endless, "Go on?", {}, "Go on", {}); });
    // The title is kept whole; only the width of the box gives way to the screen.
    EXPECT_EQ(wide.title, endless);
    EXPECT_LE(wide.width, wide.screenWidth);
}

struct OutsideWordsCase {
    const char* box;
    std::function<void(ShellFixture&)> open;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const OutsideWordsCase& c, std::ostream* out)
{
    *out << c.box;
}

class OutsideWordsInBoxes : public testing::TestWithParam<OutsideWordsCase> { };

// Every box that can show words from outside shows them as typed, with no link to follow.
TEST_P(OutsideWordsInBoxes, AreShownAsTypedWithNoLinkToFollow)
{
    ShellFixture shell;
    shell.WriteStarter(SmallCatalogue());
    shell.Open();
    ASSERT_TRUE(shell.WaitUntilStarted());
    const ShownBox shown = WatchNextBox([&] { GetParam().open(shell); });
    // An empty list means no box was recorded, and the two checks for empty lists below would then
    // pass without proof.
    ASSERT_FALSE(shown.texts.isEmpty());
    // The filter matches substrings, so a label that puts other words around the markup still
    // counts.
    EXPECT_TRUE(shown.texts.filter(kMarkup).size() >= 1) << shown.texts.join(" | ").toStdString();
    EXPECT_EQ(shown.richLabels, QStringList());
    EXPECT_EQ(shown.linkLabels, QStringList());
}

// The markup sits in the explanation; the UpdateMessage case swaps it into the message.
Updater::UpdateDialog UpdateNeeded()
{
    return {"Update needed", "This build can no longer be used.", kMarkup, "Update", "Quit", {}};
}

// The last argument names each test after its case, so the names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Messages, OutsideWordsInBoxes,
    testing::Values(OutsideWordsCase{"Tell", [](ShellFixture&) { App::Instance()->Tell(kMarkup); }},
        OutsideWordsCase{
            "AskUserMessage", [](ShellFixture&) { AskUser(nullptr, kMarkup, "Go on?", "Go on", {}); }},
        OutsideWordsCase{
            "AskUserExplanation", [](ShellFixture&) { AskUser(nullptr, "Go on?", kMarkup, "Go on", {}); }},
        OutsideWordsCase{"ShowDialogExplanation",
            [](ShellFixture&) {
                QMessageBox box;
                box.setText("A question");
                box.setInformativeText(kMarkup);
                box.addButton(QMessageBox::Ok);
                App::Instance()->ShowDialog(box);
            }},
        OutsideWordsCase{"UpdateMessage",
            [](ShellFixture& shell) {
                Updater::UpdateDialog dialog = UpdateNeeded();
                std::swap(dialog.message, dialog.explanation);
                ControllerUpdateHost(shell.Controller()).Ask(dialog);
            }},
        OutsideWordsCase{"UpdateExplanation",
            [](ShellFixture& shell) { ControllerUpdateHost(shell.Controller()).Ask(UpdateNeeded()); }},
        OutsideWordsCase{"LobbyQuestion",
            [](ShellFixture& shell) {
                // Both texts carry the markup, so each label that shows one of them is checked for
                // format and links.
                ControllerLobbyHost(shell.Controller()).Ask(kMarkup, kMarkup, "Join");
            }},
        OutsideWordsCase{"KeysQuestion",
            [](ShellFixture& shell) { KeyWidgets::Ask(shell.window.get(), kMarkup, "Delete"); }}),
    [](const testing::TestParamInfo<OutsideWordsCase>& info) { return std::string(info.param.box); });

} // namespace
