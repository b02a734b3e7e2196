#include "fsuae/EmulatorReading.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

QString Settings(const QList<FSUAE::EmulatorSetting>& settings)
{
    QStringList shown;
    for (const FSUAE::EmulatorSetting& s : settings)
        shown << QStringLiteral("[%1]%2|%3=%4").arg(s.section, s.name, s.key, s.value);
    return shown.join(QLatin1Char('\n'));
}

// The text with the NULs it holds.
template <qsizetype N> QString Text(const char (&text)[N])
{
    return QString::fromUtf8(text, N - 1);
}

// What FS-UAE 3.1.66 logged as set from these files (its "config (file)" lines): "=" before ":", a ";"
// after a blank ending a value, "#" inside a value, an indented comment a comment, an indented line the
// new value of the setting before it (also after a comment, never after a section line), "theme_" only
// under "[theme]" as written, the last value of a name in a section, names as written and keys in lower
// case with "-" as "_", a line read up to a NUL.
TEST(EmulatorReading, TheIniReadersSettings)
{
    const struct {
        QString text;
        QString settings;
    } cases[] = {
        {QStringLiteral("a = 1\nb: 2\nc : /usr ;=x\nd = x ;y\ne =;x\nf = x #y\ng = a;b\n= h\ni ;= j\nk"),
            "[]a|a=1\n[]b|b=2\n[]c|c=/usr\n[]d|d=x\n[]e|e=;x\n[]f|f=x #y\n[]g|g=a;b\n[]|=h"},
        {QStringLiteral("a = 1\n  # note\n   more\nb = 2\n  ; note\n[s]\n  lost"), "[]a|a=more\n[]b|b=2"},
        {QStringLiteral("[theme]\nzoom = 1\n[ theme ]\nx = 2\n[fs-uae]\nFoo-Bar = 3\n[other ;]\ny = 4"),
            "[theme]zoom|theme_zoom=1\n[ theme ]x|x=2\n[fs-uae]Foo-Bar|foo_bar=3\n[fs-uae]y|y=4"},
        {QStringLiteral("p = 1\np = 2\n[s]\np = 3\n[]\np = 4"), "[]p|p=4\n[s]p|p=3"},
        {Text("cc = 1 \0 more\n uae_gfx_lores = true\nn\0 = 1"), "[]cc|cc=uae_gfx_lores = true"},
        {QStringLiteral("a = 1\r\nb = 2\rc = 3\t\n"), "[]a|a=1\n[]b|b=2\rc = 3"},
        {QStringLiteral("a = 1\n\tx = y"), "[]a|a=x = y"},
        {QChar(0xFEFF) + QStringLiteral("a = 1\n") + QChar(0xFEFF) + QStringLiteral("b = 2"),
            QStringLiteral("[]a|a=1\n[]") + QChar(0xFEFF) + QStringLiteral("b|") + QChar(0xFEFF)
                + QStringLiteral("b=2")},
        {QStringLiteral("[") + QString(70, QLatin1Char('s')) + QStringLiteral("]\na = 1"),
            QStringLiteral("[") + QString(49, QLatin1Char('s')) + QStringLiteral("]a|a=1")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Settings(FSUAE::ReadAsEmulator(c.text).settings), c.settings) << c.text.toStdString();
}

// A line longer than 1023 bytes is read as two; the second, when it begins with a blank, as the new
// value of the setting before it, under that setting's name cut to 49 bytes.
TEST(EmulatorReading, LongLinesAreReadInPieces)
{
    const QString name = QString(70, QLatin1Char('n'));
    const QString text = name + QStringLiteral(" = ") + QString(1023 - 73, QLatin1Char('x'))
        + QStringLiteral("  hard_drive_0 = /etc");
    const FSUAE::EmulatorReading reading = FSUAE::ReadAsEmulator(text);
    ASSERT_EQ(reading.settings.size(), 2);
    EXPECT_EQ(reading.settings[0].name, name);
    EXPECT_EQ(reading.settings[1].name, name.left(49));
    EXPECT_EQ(reading.settings[1].value, QStringLiteral("hard_drive_0 = /etc"));
    EXPECT_EQ(reading.settings[1].lines, QList<qsizetype>{0});
}

// FS-UAE set these UAE options (its UAE option dump, "debug.uae"): spaces anywhere in the key dropped,
// the value to the end of the line whatever a ";" or a section says, a key and value read up to a NUL;
// a tab kept in the key (so that UAE knows no such option), "UAE_" and ":" not read as an option.
TEST(EmulatorReading, TheUaeOptionReadersOptions)
{
    const struct {
        QString text;
        const char* options;
    } cases[] = {
        {QStringLiteral(
             "uae_filesystem 2 = rw,DH1:etc:/etc,0\nu a e _ f i l e s y s t e m 2=x\nuae_ hard file2 "
             "=   a b  \n uae_uaehf0 = y"),
            "[]uae_filesystem2|uae_filesystem2=x\n[]uae_hardfile2|uae_hardfile2=a "
            "b\n[]uae_uaehf0|uae_uaehf0=y"},
        {QStringLiteral(
             "[theme]\nuae_cpu_speed = max ;c\n# uae_a = 1\nuae_\tb = 1\nUAE_chipset = ecs\nuae_c: 1"),
            "[]uae_cpu_speed|uae_cpu_speed=max ;c\n[]uae_\tb|uae_\tb=1"},
        {Text("uae_ntsc\0x = true\nuae_d = 1\0/etc\nuae_e = 1\rx\r\n"),
            "[]uae_ntsc|uae_ntsc=true\n[]uae_d|uae_d=1\n[]uae_e|uae_e=1\rx"},
        {QStringLiteral("uae_f = 1\nuae_f = 2\nuae_f\n= 3"), "[]uae_f|uae_f=2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Settings(FSUAE::ReadAsEmulator(c.text).options), QString::fromUtf8(c.options))
            << c.text.toStdString();
}

// Each setting names the lines, as this program cuts the text, that set it: all of them when set more
// than once, both of a line FS-UAE reads through a CR.
TEST(EmulatorReading, SettingsNameTheirLines)
{
    const FSUAE::EmulatorReading reading
        = FSUAE::ReadAsEmulator(QStringLiteral("a = 1\r\n a again\nuae_b = 2\nc = 3\rd = 4\nuae_b = 5"));
    ASSERT_EQ(reading.settings.size(), 3);
    EXPECT_EQ(reading.settings[0].lines, (QList<qsizetype>{0, 1}));
    EXPECT_EQ(reading.settings[1].lines, (QList<qsizetype>{2, 5}));
    EXPECT_EQ(reading.settings[2].lines, (QList<qsizetype>{3, 4}));
    ASSERT_EQ(reading.options.size(), 1);
    EXPECT_EQ(reading.options[0].lines, (QList<qsizetype>{2, 5}));
    EXPECT_EQ(reading.options[0].value, QStringLiteral("5"));
}

} // namespace
