/*
 * Checks that the loaded logo is a 410 by 72 picture whose opposite corners are fully transparent
 * while the drawing is opaque, and that a caller may change its picture without affecting what
 * other calls return.
 */
#include "appearance/AppLogo.h"

#include <gtest/gtest.h>

namespace {

TEST(AppLogoTest, LogoIsAPictureWithTransparency)
{
    const QImage logo = AppLogo::Load();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(410, 72));
    EXPECT_TRUE(logo.hasAlphaChannel());
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(logo.pixel(409, 71)), 0);
    EXPECT_EQ(qAlpha(logo.pixel(36, 34)), 255); // the ball
    EXPECT_EQ(qAlpha(logo.pixel(200, 36)), 255); // the name's letters
}

TEST(AppLogoTest, EachCallGivesASeparatePicture)
{
    QImage first = AppLogo::Load();
    const QImage second = AppLogo::Load();
    EXPECT_EQ(first, second);
    first.setPixel(0, 0, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(second, AppLogo::Load());
}

} // namespace
