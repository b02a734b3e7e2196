/*
 * Styles a small hand-built window through Theme::ApplyTo and checks the outcome by painted
 * pixels, palettes, button masks and scroll bar policies. Settings and themes are put in place
 * before the call, because ApplyTo works from what is current at that moment. The pixel checks
 * grab the dialog into an image and sample it in dialog coordinates. A window may be styled again
 * after another theme is loaded.
 */
#include "appearance/AmigaCheck.h"
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"

#include "Pixels.h"
#include "core/Prefs.h"
#include "support/ProgramFolder.h"
#include "support/TestFont.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// A small secondary window built the way the program's windows are: controls placed by hand.
struct Window {
    // The dialog is the Qt parent of the controls and deletes them with itself, so the raw
    // pointers last as long as this object. The two text areas sit in a frame at (160, 10), so
    // styling has to reach nested children, and their place in the dialog is the frame's offset
    // plus their own.
    Window()
    {
        dialog.resize(320, 240);
        QFont big = PinnedTestFont(20);
        big.setBold(true);
        label = new QLabel(QStringLiteral("MMMM"), &dialog);
        label->setFont(big);
        label->setGeometry(10, 10, 140, 40);
        field = new QLineEdit(QStringLiteral("MMMM"), &dialog);
        field->setFont(big);
        field->setGeometry(10, 60, 140, 40);
        auto* frame = new QFrame(&dialog);
        frame->setGeometry(160, 10, 150, 150);
        area = new QTextEdit(frame);
        area->setFont(big);
        area->setPlainText(QStringLiteral("MMMM"));
        area->setGeometry(0, 0, 150, 70);
        barless = new QPlainTextEdit(frame);
        // Set before any styling: where bars are kept, ApplyTo has to leave this area's AlwaysOff
        // as it found it.
        barless->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        barless->setGeometry(0, 80, 150, 60);
        list = new QListWidget(&dialog);
        list->setGeometry(10, 110, 140, 60);
        button = new QPushButton(QStringLiteral("Close"), &dialog);
        button->setGeometry(10, 180, 96, 26);
        bar = new QScrollBar(Qt::Vertical, &dialog);
        bar->setGeometry(290, 170, 16, 60);
        popup = new QComboBox(&dialog);
        popup->setGeometry(160, 170, 100, 26);
    }

    QDialog dialog;
    QLabel* label;
    QLineEdit* field;
    QTextEdit* area;
    QPlainTextEdit* barless;
    QListWidget* list;
    QPushButton* button;
    QScrollBar* bar;
    QComboBox* popup;
};

class ApplyToTest : public testing::Test {
protected:
    ProgramFolder folder;
};

TEST_F(ApplyToTest, StyledWindowShowsTheThemesColours)
{
    Theme::Load(QStringLiteral("wb13"));
    Window w;
    Theme::ApplyTo(&w.dialog);
    w.dialog.show();
    const QImage shot = w.dialog.grab().toImage();

    // The topmost controls start at y 10, so row 5 shows bare background.
    EXPECT_EQ(PixelAt(shot, 300, 5), QColor(0x00, 0x55, 0xAA)); // window background
    EXPECT_EQ(PixelAt(shot, 120, 230), QColor(0x00, 0x55, 0xAA));
    EXPECT_TRUE(HasColour(shot, w.label->geometry(), QColor(0xFF, 0xFF, 0xFF))); // label text
    // This is what Theme::EntryTint gives for the text area's colour checked below: 004A94 becomes
    // DBE5F0.
    EXPECT_EQ(PixelAt(shot, 140, 80), QColor(0xDB, 0xE5, 0xF0)); // text field
    EXPECT_TRUE(HasColour(shot, w.field->geometry(), QColor(0x14, 0x14, 0x14)));
    EXPECT_EQ(PixelAt(shot, 300, 65), QColor(0x00, 0x4A, 0x94)); // text area
    EXPECT_TRUE(HasColour(shot, QRect(160, 10, 150, 70), QColor(0xFF, 0xFF, 0xFF)));
    EXPECT_FALSE(HasColour(shot, QRect(160, 10, 150, 70), QColor(0, 0, 0)));

    Theme::Load(QStringLiteral("wb2"));
    // The second pass has to overwrite the colours the first one set, since a control's own
    // palette wins over an inherited one.
    Theme::ApplyTo(&w.dialog);
    const QImage light = w.dialog.grab().toImage();
    EXPECT_EQ(PixelAt(light, 300, 5), QColor(0xAA, 0xAA, 0xAA));
    EXPECT_EQ(PixelAt(light, 140, 80), QColor(0xF5, 0xF5, 0xF5));
    EXPECT_EQ(PixelAt(light, 300, 65), QColor(0xBB, 0xBB, 0xBB));
    EXPECT_TRUE(HasColour(light, w.label->geometry(), QColor(0, 0, 0)));
}

TEST_F(ApplyToTest, ScrollModeNoneTakesTheBarsOfListsAndTextAreas)
{
    // The value is written with a capital N and still has to take the bars away.
    Prefs::Write(QStringLiteral("scrollbars_show"), QStringLiteral("None"));
    Theme::Load(QStringLiteral("ks2"));
    Window w;
    Theme::ApplyTo(&w.dialog);
    EXPECT_EQ(w.list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(w.area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(w.barless->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Just the vertical bars are taken; the horizontal policy keeps Qt's default.
    EXPECT_EQ(w.list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_LT(w.list->verticalScrollBar()->palette().color(QPalette::Window).lightness(), 100);
    EXPECT_LT(w.bar->palette().color(QPalette::Window).lightness(), 100);
}

TEST_F(ApplyToTest, OtherScrollModesKeepTheBarsAndGiveNoneToAreasWithout)
{
    for (const char* mode : {"always", "autohide"}) {
        Prefs::Write(QStringLiteral("scrollbars_show"), QString::fromUtf8(mode));
        Window w;
        // AlwaysOn is not Qt's default, so finding AsNeeded afterwards proves that ApplyTo set the
        // policy.
        w.area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Theme::ApplyTo(&w.dialog);
        EXPECT_EQ(w.list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << mode;
        EXPECT_EQ(w.area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << mode;
        EXPECT_EQ(w.barless->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << mode;
    }
}

TEST_F(ApplyToTest, WithoutSubAreasTheBarsStayButShapesAndColoursApply)
{
    // At 0 this keeps the mode none, written next, from reaching the list and the text area, while
    // button shape and colours still apply.
    Prefs::Write(QStringLiteral("scrollbars_others"), QStringLiteral("0"));
    Prefs::Write(QStringLiteral("scrollbars_show"), QStringLiteral("none"));
    Prefs::Write(QStringLiteral("round_buttons"), QStringLiteral("1"));
    Theme::Load(QStringLiteral("wb13"));
    Window w;
    Theme::ApplyTo(&w.dialog);
    EXPECT_EQ(w.list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(w.area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_FALSE(w.button->mask().isEmpty());
    EXPECT_FALSE(w.button->mask().contains(QPoint(0, 0)));
    EXPECT_EQ(w.dialog.palette().color(QPalette::Window), QColor(0x00, 0x55, 0xAA));
    EXPECT_EQ(w.field->palette().color(QPalette::Base), QColor(0xDB, 0xE5, 0xF0));
}

TEST_F(ApplyToTest, ControlsOfOtherKindsAreNotTouched)
{
    Theme::Load(QStringLiteral("ks2"));
    Window w;
    auto* check = new AmigaCheck(&w.dialog);
    Theme::ApplyTo(&w.dialog);
    // They inherit the window's background but get no colours of their own.
    for (QWidget* control : {static_cast<QWidget*>(w.popup), static_cast<QWidget*>(check),
             static_cast<QWidget*>(w.list), static_cast<QWidget*>(w.button)})
        EXPECT_FALSE(control->testAttribute(Qt::WA_SetPalette)) << control->metaObject()->className();
    // Qt sets this attribute when a widget is given a palette of its own, which a label is, unlike
    // the controls in the loop.
    EXPECT_TRUE(w.label->testAttribute(Qt::WA_SetPalette));
    // A null window has to be accepted without a crash.
    Theme::ApplyTo(nullptr);
}

} // namespace
