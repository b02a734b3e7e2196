/*
 * Checks what OptionPanel's maker methods produce: the widgets handed to the host with their
 * places, the captions and defaults in the registry, the tool tips, and the two menu items for
 * captions and icons. The fake host appends each widget to its placed list as it is made, and the
 * tests find a widget by its index there. The indexes therefore depend on the order of the maker
 * calls and on the order in which each maker places its parts.
 */
#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/shell/WindowShell.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include "OptionFakeHost.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OptionMakers : public testing::Test {
protected:
    // Starts the build before a test calls its first maker.
    OptionMakers() { panel.BeginBuild(); }

    // The index counts widgets, not rows: a check, a pop-up or a text row places two, a slider row
    // three.
    QRect At(int index) const { return host.placed.at(index)->geometry(); }

    ProgramFolder folder;
    WindowShell shell;
    OptionFakeHost host;
    OptionPanel panel{shell, host};
};

TEST_F(OptionMakers, RowsHaveTheirGeometryAndOrder)
{
    panel.OptHeader("  VIDEO  ", 30, 92);
    panel.OptCheck(" Full screen ", "fullscreen", "0", 30, 117, "");
    panel.OptPopup("Zoom", "zoom", {"Auto", "Full"}, {"auto", "full"}, "auto", 30, 142);
    panel.OptSlider("Volume", "volume", 0, 100, "20", 30, 167);
    panel.OptText("Name", "nametag", "", 30, 192);
    panel.OptInline("title_custom", "", 200, 217, 99);
    panel.OptNumber("window_custom_w", "640", 205, 242);
    // The seven calls place 1 + 2 + 2 + 3 + 2 + 1 + 1 = 12 widgets, with the caption ahead of its
    // control. Captions sit 2 pixels below the y passed in, so the check at 117 has its caption at
    // 119.
    const struct {
        const char* what;
        QRect rect;
    } expected[] = {
        {"heading", {30, 92, 360, 22}},
        {"check caption", {56, 119, 150, 20}},
        {"check box", {30, 117, 24, 22}},
        {"popup caption", {30, 144, 170, 20}},
        {"popup", {205, 142, 185, 24}},
        {"slider caption", {30, 169, 170, 20}},
        {"slider", {205, 167, 140, 24}},
        {"slider value", {348, 169, 42, 20}},
        {"text caption", {30, 194, 170, 20}},
        {"text", {205, 192, 185, 24}},
        {"inline", {200, 217, 99, 24}},
        {"number", {205, 242, 70, 24}},
    };
    // Has to be an ASSERT, since At would read past the end of a shorter list.
    ASSERT_EQ(host.placed.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(At(static_cast<int>(i)), expected[i].rect) << expected[i].what;

    EXPECT_EQ(qobject_cast<QLabel*>(host.placed[0])->text(), "  VIDEO  ") << "a heading is not trimmed";
    EXPECT_EQ(host.roles.value(host.placed[0]), "accent");
    EXPECT_EQ(qobject_cast<QLabel*>(host.placed[1])->text(), "Full screen");
    EXPECT_NE(qobject_cast<AmigaCheck*>(host.placed[2]), nullptr);
    EXPECT_EQ(panel.Registry().Caption("fullscreen"), "Full screen");
    EXPECT_TRUE(panel.Registry().HasCaption("nametag"));
    // The inline and number fields are made without a caption, yet their defaults are registered
    // all the same.
    EXPECT_FALSE(panel.Registry().HasCaption("title_custom"));
    EXPECT_FALSE(panel.Registry().HasCaption("window_custom_w"));
    EXPECT_EQ(panel.Registry().Default("window_custom_w"), "640");
    // Index 4 is the pop-up itself: heading, check caption, check box and pop-up caption come
    // before it.
    EXPECT_EQ(panel.Registry().Find(host.placed[4])->values, (QStringList{"auto", "full"}));
}

TEST_F(OptionMakers, TooltipsGoOnBoxAndCaptionAlike)
{
    AmigaCheck* plain = panel.OptCheck("A", "a", "0", 0, 0, "");
    AmigaCheck* tipped = panel.OptCheck("B", "b", "0", 0, 25, "Help");
    EXPECT_EQ(plain->toolTip(), "");
    EXPECT_EQ(host.placed[0]->toolTip(), "");
    EXPECT_EQ(tipped->toolTip(), "Help");
    // Index 2 is the caption of the second check, after the caption and box of the first.
    EXPECT_EQ(host.placed[2]->toolTip(), "Help");
}

TEST_F(OptionMakers, ANumberFieldTakesFourCharacters)
{
    QLineEdit* field = panel.OptNumber("window_custom_w", "640", 0, 0);
    field->setFocus();
    // Emptied first, so that only the typed characters count towards the four; the fifth key is
    // dropped.
    field->clear();
    QTest::keyClicks(field, "12345");
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(field->toolTip(), "Pixels (digits only). Used when Window size is Custom size.");
}

TEST_F(OptionMakers, CaptionsFollowTheAlignmentButCheckCaptionsStayLeft)
{
    // Stands for a caption the panel did not make and learns of only through the host.
    QLabel other("Version");
    host.others = {&other};
    panel.OptCheck("Box", "fullscreen", "0", 0, 0, "");
    panel.OptPopup("Zoom", "zoom", {"Auto"}, {"auto"}, "auto", 0, 25);
    auto* checkCaption = qobject_cast<QLabel*>(host.placed[0]);
    auto* popupCaption = qobject_cast<QLabel*>(host.placed[2]);
    EXPECT_TRUE(popupCaption->alignment() & Qt::AlignLeft);

    QMenu menu;
    panel.AddMenus(&menu);
    QMenu* captions = menu.actions().value(1)->menu();
    ASSERT_NE(captions, nullptr);
    ASSERT_EQ(captions->actions().size(), 2);
    EXPECT_TRUE(captions->actions()[0]->isChecked());
    // The second row is right alignment. Picking it stores "R" and realigns the captions that
    // already exist, except those of check boxes.
    captions->actions()[1]->trigger();
    EXPECT_EQ(Prefs::Read("caption_align", ""), "R");
    EXPECT_TRUE(popupCaption->alignment() & Qt::AlignRight);
    EXPECT_TRUE(other.alignment() & Qt::AlignRight);
    EXPECT_TRUE(checkCaption->alignment() & Qt::AlignLeft);
    // The actions are fetched from the menu again each time, because the pick replaces them and a
    // kept pointer would be stale.
    ASSERT_EQ(captions->actions().size(), 2) << "the rows are made anew";
    EXPECT_FALSE(captions->actions()[0]->isChecked());
    EXPECT_TRUE(captions->actions()[1]->isChecked());
    // This pick string is not one the panel handles, and the false result says so.
    EXPECT_FALSE(panel.PickCaption("other|all:L"));

    panel.OptSlider("Later", "volume", 0, 100, "20", 0, 50);
    // Index 4 is the slider's caption, after two widgets each for the check and the pop-up.
    EXPECT_TRUE(qobject_cast<QLabel*>(host.placed[4])->alignment() & Qt::AlignRight)
        << "a caption made later takes the alignment";
}

TEST_F(OptionMakers, AClickOnACheckCaptionTogglesAnEnabledBox)
{
    AmigaCheck* box = panel.OptCheck("Box", "scanlines", "0", 0, 0, "");
    QWidget* caption = host.placed[0];
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_TRUE(box->Value());
    EXPECT_EQ(Prefs::Read("scanlines", ""), "1") << "the box's handler saves";
    // With the box disabled, its caption must not work either, so the value stays on.
    box->setEnabled(false);
    QTest::mousePress(caption, Qt::LeftButton);
    EXPECT_TRUE(box->Value());
}

TEST_F(OptionMakers, TheIconsItemFlipsTheSetting)
{
    QMenu menu;
    panel.AddMenus(&menu);
    QAction* icons = menu.actions().value(0);
    ASSERT_NE(icons, nullptr);
    EXPECT_TRUE(icons->isChecked());
    // A value other than "1" still counts as on here, as does a missing one, so the flip gives
    // "0".
    Prefs::Write("option_icons", "yes");
    icons->trigger();
    EXPECT_EQ(Prefs::Read("option_icons", ""), "0");
    EXPECT_FALSE(icons->isChecked());
    // Called directly, without the toggling that QAction does on a trigger, so the check mark has
    // to be set by the handler.
    panel.OnIconsMenu(icons);
    EXPECT_EQ(Prefs::Read("option_icons", ""), "1");
    EXPECT_TRUE(icons->isChecked());
}

} // namespace
