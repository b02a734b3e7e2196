/*
 * Exercises PadKeyStore, which holds JSON in three levels: controller, version name, and key
 * mapped to action. Most tests build a store from a literal, call it and compare its Text() with
 * the expected JSON. The JSON type keeps members in insertion order, so these comparisons also fix
 * where an edited version ends up. The last test needs no store: it writes a shortcut setting
 * through Prefs and asks PadKeyProblem whether a key is still free for a controller.
 */
#include "keys/PadKeyVersions.h"
#include "core/Prefs.h"
#include "support/ProgramFolder.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace Keys;
using Json = nlohmann::ordered_json;
using KeyMap = QMap<QString, QString>;

PadKeyStore Store(const char* json)
{
    return PadKeyStore(Json::parse(json));
}

TEST(PadKeys, LabelsAndNames)
{
    EXPECT_EQ(PadKeyLabel("kp_enter"), "KP ENTER");
    EXPECT_EQ(PadKeyLabel("scrollock"), "SCROLLOCK");
    EXPECT_EQ(PadKeyLabel("0"), "0");
    EXPECT_EQ(CleanVersionName("  two\r\nlines "), "two lines");
    // The middle dot is taken out because it separates controller and version in shown texts such
    // as "Pad · Keyboard". The blanks on both sides of it stay, so two remain in a row.
    EXPECT_EQ(CleanVersionName("a \u00B7 b"), "a  b");
    // Trimming comes before the cut: the two leading blanks do not use up any of the 24
    // characters, so 24 of the 30 letters are left.
    EXPECT_EQ(CleanVersionName("  " + QString(30, 'x')), QString(24, 'x'));
    EXPECT_EQ(CleanVersionName(" \n "), "");
}

TEST(PadKeys, ProposedNamesAreFree)
{
    EXPECT_EQ(Store("{}").ProposedName("Pad"), "Keyboard");
    // The stored "keyboard" already takes the name "Keyboard": names are compared without regard
    // to letter case.
    EXPECT_EQ(Store(R"({"Pad":{"keyboard":{"a":"up"}}})").ProposedName("Pad"), "Keyboard 2");
    // With "Keyboard 2" deleted, the new version does not take the place of "Keyboard 3".
    EXPECT_EQ(Store(R"({"Pad":{"Keyboard":{"a":"up"},"Keyboard 3":{"b":"up"}}})").ProposedName("Pad"),
        "Keyboard 2");
    EXPECT_EQ(Store(R"({"Pad":{"Keyboard":{"a":"up"},"Keyboard 2":{"b":"up"}}})").ProposedName("Pad"),
        "Keyboard 3");
}

TEST(PadKeys, Edits)
{
    // "x" has a number instead of an action, so Keys() does not list it. An edit must carry it
    // over all the same.
    const char* stored
        = R"({"Pad":{"Keyboard":{"space":"fire_button","x":7},"Other":{"b":"up"}},"Stick":{"A":{"c":"up"}}})";
    struct Case {
        const char* name;
        // The version being edited; empty for a new one, in which case no existing version is
        // removed.
        QString loaded;
        QString saveAs;
        KeyMap keys;
        // Whether Commit stored a version. False does not mean the text is unchanged: empty keys
        // return false and still remove the loaded version.
        bool stored;
        const char* text;
    };
    // A stored version moves to the end of its controller, which is why "Other" comes first after
    // an edit of "Keyboard". Inside it the unlisted "x" comes first, then the new keys; "space" is
    // gone because the given keys replace all the listed ones.
    const Case cases[] = {
        {"a new version", "", "Keyboard 2", {{"lalt", "2nd_button"}}, true,
            R"({"Pad":{"Keyboard":{"space":"fire_button","x":7},"Other":{"b":"up"},"Keyboard 2":{"lalt":"2nd_button"}},"Stick":{"A":{"c":"up"}}})"},
        {"changed keys keep what is not shown", "Keyboard", "Keyboard", {{"a", "up"}}, true,
            R"({"Pad":{"Other":{"b":"up"},"Keyboard":{"x":7,"a":"up"}},"Stick":{"A":{"c":"up"}}})"},
        {"a rename", "Keyboard", "Arcade", {{"a", "up"}}, true,
            R"({"Pad":{"Other":{"b":"up"},"Arcade":{"x":7,"a":"up"}},"Stick":{"A":{"c":"up"}}})"},
        {"a rename of the letter case", "Keyboard", "KEYBOARD", {{"a", "up"}}, true,
            R"({"Pad":{"Other":{"b":"up"},"KEYBOARD":{"x":7,"a":"up"}},"Stick":{"A":{"c":"up"}}})"},
        {"no keys removes the version", "Keyboard", "Keyboard", {}, false,
            R"({"Pad":{"Other":{"b":"up"}},"Stick":{"A":{"c":"up"}}})"},
        {"no keys under another version's name removes only the edited one", "Keyboard", "Other", {}, false,
            R"({"Pad":{"Other":{"b":"up"}},"Stick":{"A":{"c":"up"}}})"},
        {"a new version without keys removes nothing", "", "Other", {}, false, stored},
        {"an empty name stores nothing", "Keyboard", "", {{"a", "up"}}, false, stored},
    };
    for (const Case& c : cases) {
        PadKeyStore store = Store(stored);
        EXPECT_EQ(store.Commit("Pad", c.loaded, c.saveAs, c.keys), c.stored) << c.name;
        EXPECT_EQ(store.Text(), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(PadKeys, ReadingAndDeleting)
{
    PadKeyStore store
        = Store(R"({"Pad":{"b":{"space":"fire_button","x":7,"y":"jump"},"A":{"a":"up"}},"Bad":[1]})");
    // The names come back sorted, not in the stored order "b", "A".
    EXPECT_EQ(store.Versions("Pad"), QStringList({"A", "b"}));
    EXPECT_EQ(store.Versions("Bad"), QStringList());
    // The lookup ignores letter case and returns the spelling that is stored.
    EXPECT_EQ(store.StoredName("Pad", "B"), "b");
    EXPECT_EQ(store.Keys("Pad", "b"), (KeyMap{{"space", "fire_button"}, {"y", "jump"}}));
    store.Delete("Pad", "A");
    // Removing the last version also removes the "Pad" member, so no empty object is left behind.
    store.Delete("Pad", "b");
    EXPECT_EQ(store.Text(), R"({"Bad":[1]})");
    EXPECT_FALSE(store.Commit("Bad", "", "v", {}));
    EXPECT_EQ(store.Text(), R"({"Bad":[1]})") << "a member the window cannot read stays";
    // A root that is not an object is replaced by an empty object.
    EXPECT_EQ(PadKeyStore(Json::array()).Text(), "{}");
}

TEST(PadKeys, KeysTheControllerCannotTake)
{
    ProgramFolder folder;
    EXPECT_EQ(PadKeyProblem("f12"), "F12 is FS-UAE's own key for the FS-UAE menu: pick another key.");
    EXPECT_EQ(PadKeyProblem("space"), "");
    // The value reads as on flag, first key, second key. The same keys with the flag 0 leave
    // "space" free again below.
    Prefs::Write("shortcut_tab", "1|space|");
    EXPECT_EQ(PadKeyProblem("space"),
        "SPACE is the key of the shortcut \"Amiga Tab key\" (Keyboard shortcuts): pick another key, or "
        "change the "
        "shortcut first.");
    Prefs::Write("shortcut_tab", "0|space|");
    EXPECT_EQ(PadKeyProblem("space"), "");
    EXPECT_EQ(PadKeyProblem("backquote"), "") << "the Tab shortcut is off";
    // An empty value counts as not set, so the default comes back: the shortcut is on and holds
    // "backquote".
    Prefs::Write("shortcut_tab", "");
    EXPECT_NE(PadKeyProblem("backquote"), "") << "by default the Tab shortcut is on";
}

} // namespace
