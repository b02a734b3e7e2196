// How configuration text is cut into lines and written with CR LF: a text written and read again gives
// the same lines, whatever stood in front of its first line.

#include "fsuae/TextRules.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRules, AWrittenTextReadsAsTheSameLines)
{
    const QString mark(QChar(0xFEFF));
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {QStringLiteral("a = 1\r\nb = 2"), {QStringLiteral("a = 1"), QStringLiteral("b = 2")}},
        {QStringLiteral("a = 1\rb = 2\n"), {QStringLiteral("a = 1"), QStringLiteral("b = 2"), QString()}},
        {mark + QStringLiteral("a = 1"), {QStringLiteral("a = 1")}},
        {mark + mark + mark + QStringLiteral("a = 1\nb = 2"),
            {QStringLiteral("a = 1"), QStringLiteral("b = 2")}},
        {QStringLiteral("a = 1\n") + mark + QStringLiteral("b = 2"),
            {QStringLiteral("a = 1"), mark + "b = 2"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FSUAE::Rules::SplitLines(c.text), c.lines) << c.text.toStdString();
        const QString written = FSUAE::Rules::ToCrLf(c.text);
        EXPECT_EQ(FSUAE::Rules::SplitLines(written), c.lines) << c.text.toStdString();
        EXPECT_EQ(FSUAE::Rules::ToCrLf(written), written) << c.text.toStdString();
    }
}

} // namespace
