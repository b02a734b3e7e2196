#include "fsuae/EmulatorReading.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// The settings FS-UAE 3.1 took from these lines: "=" before ":", a ";" after a blank ending the value,
// "#" inside a value and a ";" right after "=" kept.
TEST(EmulatorReading, SettingsAsFsuaeSplitsThem)
{
    const struct {
        const char* line;
        bool setting;
        const char* key;
        const char* value;
    } cases[] = {
        {"hard_drive_0 = Work", true, "hard_drive_0", "Work"},
        {"hard_drive_5:/srv = x", true, "hard_drive_5:/srv", "x"},
        {"hard_drive_1 : /usr ;=x", true, "hard_drive_1", "/usr"},
        {"hard_drive_1: /usr", true, "hard_drive_1", "/usr"},
        {"hard_drive_7 = a7 ;b", true, "hard_drive_7", "a7"},
        {"hard_drive_8 =;x8", true, "hard_drive_8", ";x8"},
        {"hard_drive_4 = x4 #y", true, "hard_drive_4", "x4 #y"},
        {"floppy_image_0 = a;b", true, "floppy_image_0", "a;b"},
        {"= x", true, "", "x"},
        {"hard_drive_0 ;= /etc", false, "", ""},
        {"# hard_drive_0 = /etc", false, "", ""},
        {"  ; hard_drive_0 = /etc", false, "", ""},
        {"[theme]", false, "", ""},
        {"hard_drive_0", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        QString key;
        QString value;
        EXPECT_EQ(FSUAE::EmulatorSetting(QString::fromUtf8(c.line), key, value), c.setting) << c.line;
        if (c.setting) {
            EXPECT_EQ(key, QString::fromUtf8(c.key)) << c.line;
            EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.line;
        }
    }
}

// FS-UAE read a line with a NUL only up to it, cut a line of more than 1023 bytes into lines, gave an
// indented line to the setting before it as its new value, and took a byte-order mark away at the
// start of the file.
TEST(EmulatorReading, LinesFsuaeReadsOtherwise)
{
    const auto with = [](const char* before, char16_t c) { return QString::fromUtf8(before) + QChar(c); };
    const struct {
        QString line;
        bool otherwise;
    } cases[] = {
        {with("hard_drive_0 = ..", 0), true},
        {with("a = 1", u'\t'), true},
        {with("a = 1", 0x7f), true},
        {with("a = 1", 0x85), true},
        {with("a = 1", 0x2028), true},
        {with("a = 1", 0x2029), true},
        {with("a = Disk", 0xa0), false},
        {with("a = Disk", 0x200b), false},
        {QChar(0xFEFF) + QStringLiteral("a = 1"), true},
        {QStringLiteral("  /etc"), true},
        {QStringLiteral(" a = 1"), true},
        {QStringLiteral("  # a note"), false},
        {QStringLiteral("  ; a note"), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("a = ") + QString(996, QLatin1Char('x')), false},
        {QStringLiteral("a = ") + QString(997, QLatin1Char('x')), true},
        {QStringLiteral("a = ") + QString(498, QChar(0xe9)), false},
        {QStringLiteral("a = ") + QString(499, QChar(0xe9)), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FSUAE::ReadOtherwise(c.line), c.otherwise) << c.line.toStdString();
}

} // namespace
