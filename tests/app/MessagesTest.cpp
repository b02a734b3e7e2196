#include "app/App.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Presses the given button of the message box once it is showing.
void PressWhenShown(QMessageBox& box, QAbstractButton* button)
{
    QTimer::singleShot(0, &box, [button] { button->click(); });
}

TEST(Messages, DialogParentIsTheVisibleWindow)
{
    EXPECT_EQ(App::Instance()->DialogParent(), nullptr);
    QWidget hidden;
    QWidget shown;
    shown.show();
    EXPECT_EQ(App::Instance()->DialogParent(), &shown);
}

TEST(Messages, ShowDialogIsModalToItsParentAndReturnsThePressedButton)
{
    QWidget window;
    window.show();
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
    EXPECT_EQ(box.parentWidget(), nullptr);
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
}

TEST(Messages, TellShowsAnInformationBoxTitledPelloquin)
{
    QString title;
    QString text;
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

} // namespace
