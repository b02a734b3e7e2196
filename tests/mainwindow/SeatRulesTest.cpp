/*
 * Checks the rules that turn the seat texts of a game into player names, colours and slot labels,
 * and that count the joystick ports a configuration uses. Text is first split into entries, one
 * for each seat, and an entry is then taken apart into a name and an optional colour; SeatOf runs
 * both steps as one. The colour reader and the splitter are also tested alone, with tables of
 * inputs and expected results. The cases share no state, so their order does not matter.
 */
#include "mainwindow/sessions/SeatRules.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

struct Seat {
    QString name;
    bool hasColour = false;
    QColor colour;
};

Seat SeatOf(const QStringList& values, int n)
{
    Seat seat;
    // Label returns the name and hands the colour and its flag back through the last two
    // arguments. Seat numbers count from 1.
    seat.name = Seats::Label(Seats::Entries(values), n, seat.colour, seat.hasColour);
    return seat;
}

TEST(SeatRules, ColoursByWordAndHex)
{
    // Case and outer blanks do not matter, but the inner text must match exactly: two blanks in
    // "light  blue" or five hex digits are refused.
    const struct {
        const char* text;
        bool is;
        QColor colour;
    } cases[] = {
        {"#FF8000", true, QColor(255, 128, 0)},
        {" #ff8000 ", true, QColor(255, 128, 0)},
        {"#ff800", false, {}},
        {"light blue", true, QColor(40, 200, 220)},
        {"light  blue", false, {}},
        {"GREY", true, QColor(150, 150, 150)},
        {"Gray", true, QColor(150, 150, 150)},
        {"violet", true, QColor(150, 70, 200)},
        {"reddish", false, {}},
    };
    for (const auto& c : cases) {
        // An unlikely colour put in beforehand shows that a refused text leaves the caller's
        // colour untouched.
        QColor colour(1, 2, 3);
        EXPECT_EQ(Seats::ColorFrom(QLatin1String(c.text), colour), c.is) << c.text;
        EXPECT_EQ(colour, c.is ? c.colour : QColor(1, 2, 3)) << c.text;
    }
}

TEST(SeatRules, EntriesSplitPartsNamesAndColours)
{
    // A colour after a comma belongs to the entry before it unless that one already has a colour.
    // In "Anna, red, blue", red joins Anna and blue starts a new entry, while in "red, blue" the
    // first word stands as the entry and blue joins it. The empty piece in "Anna;;Ben" is kept, so
    // Ben stays in seat 3, and "\r\n" counts as one break.
    const struct {
        QStringList values;
        QStringList entries;
    } cases[] = {
        {{QStringLiteral("Anna"), QStringLiteral("red")}, {QStringLiteral("Anna, red")}},
        {{QStringLiteral("Anna;;Ben")}, {QStringLiteral("Anna"), QString(), QStringLiteral("Ben")}},
        {{QStringLiteral("Anna, red, Ben, blue")},
            {QStringLiteral("Anna, red"), QStringLiteral("Ben, blue")}},
        {{QStringLiteral("Anna, Ben")}, {QStringLiteral("Anna"), QStringLiteral("Ben")}},
        {{QStringLiteral("red, blue")}, {QStringLiteral("red, blue")}},
        {{QStringLiteral("Anna, red, blue")}, {QStringLiteral("Anna, red"), QStringLiteral("blue")}},
        {{QStringLiteral("Anna\r\nBen\rCid")},
            {QStringLiteral("Anna"), QStringLiteral("Ben"), QStringLiteral("Cid")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Seats::Entries(c.values), c.entries) << c.values.join(QLatin1Char('|')).toStdString();
}

TEST(SeatRules, LabelsAndSlotTexts)
{
    const Seat anna = SeatOf({QStringLiteral("Anna, red; Ben, blue")}, 1);
    EXPECT_EQ(anna.name, QStringLiteral("Anna"));
    EXPECT_TRUE(anna.hasColour);
    EXPECT_EQ(anna.colour, QColor(220, 40, 40));
    EXPECT_EQ(SeatOf({QStringLiteral("Anna, red; Ben, blue")}, 2).colour, QColor(40, 100, 230));

    const Seat light = SeatOf({QStringLiteral("Anna (light blue)")}, 1);
    EXPECT_EQ(light.name, QStringLiteral("Anna"));
    EXPECT_EQ(light.colour, QColor(40, 200, 220));
    // Brackets give a colour only when their text is one; other text stays part of the name, after
    // a comma.
    const Seat elder = SeatOf({QStringLiteral("Anna (the elder)")}, 1);
    EXPECT_EQ(elder.name, QStringLiteral("Anna, the elder"));
    EXPECT_FALSE(elder.hasColour);
    // With nothing before the brackets the whole text is the name, whereas a bare "red" is a
    // colour without a name.
    EXPECT_EQ(SeatOf({QStringLiteral("(red)")}, 1).name, QStringLiteral("(red)"));
    const Seat red = SeatOf({QStringLiteral("red")}, 1);
    EXPECT_TRUE(red.name.isEmpty());
    EXPECT_TRUE(red.hasColour);
    // A seat past the last entry, and seat 0, give an empty name.
    EXPECT_TRUE(SeatOf({QStringLiteral("Anna")}, 2).name.isEmpty());
    EXPECT_TRUE(SeatOf({QStringLiteral("Anna")}, 0).name.isEmpty());

    EXPECT_EQ(Seats::SlotText(QStringLiteral("Anna"), 1, false), QStringLiteral("Player 1 \u00B7 Anna"));
    EXPECT_EQ(Seats::SlotText(QStringLiteral("Anna"), 1, true), QStringLiteral("Anna"));
    // The short form drops "Player n" only when there is a name to show in its place.
    EXPECT_EQ(Seats::SlotText(QString(), 3, true), QStringLiteral("Player 3"));
}

TEST(SeatRules, PortsInUse)
{
    // The result is the highest port in use plus one, so gaps count: ports 0 and 3 in use with
    // port 5 set to none give 4. Keys and the words for an empty port are read in any case, and
    // port 9 is ignored.
    const struct {
        const char* config;
        int ports;
    } cases[] = {
        {"", 0},
        {"joystick_port_1_mode = joystick", 2},
        {"joystick_port_0_mode = mouse\njoystick_port_3_mode = joystick\njoystick_port_5_mode = none", 4},
        {"JOYSTICK_PORT_2_MODE = Nothing\njoystick_port_1_mode=cd32 gamepad", 2},
        {"joystick_port_9_mode = joystick", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Seats::ConfigPorts(QLatin1String(c.config)), c.ports) << c.config;
}

} // namespace
