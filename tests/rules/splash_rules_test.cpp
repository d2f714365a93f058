/*
 * Checks three calculations that depend only on their arguments: the text of a date in the
 * Japanese calendar, the colour for a month, and the scaling of a layout in twips to a screen.
 * Each runs through fixed inputs and expected values, chosen mostly at the borders where a rule
 * changes or a value is rounded.
 */
#include "core/season_colour.h"
#include "platform/era_date.h"
#include "platform/twips.h"

#include <gtest/gtest.h>

using platform::TwipsScale;

TEST(EraDate, FollowsTheEraCalendar)
{
    struct Case {
        QDate date;
        const char *expected;
    };
    // The dates lie on both sides of each change of era, since an era starts on a day and not with
    // a year: 30 April 2019 is 平成31 and the next day 令和1. The year is counted from the era's first
    // as 1, so 2026 gives 2026 - 2019 + 1 = 8. The day has two digits, the month is not padded.
    for (const Case &c : {
             Case{QDate(2026, 12, 15), "令和8年 12月 15日（火）"},
             Case{QDate(2019, 4, 30), "平成31年 4月 30日（火）"},
             Case{QDate(2019, 5, 1), "令和1年 5月 01日（水）"},
             Case{QDate(2020, 1, 1), "令和2年 1月 01日（水）"},
             Case{QDate(1989, 1, 7), "昭和64年 1月 07日（土）"},
             Case{QDate(1989, 1, 8), "平成1年 1月 08日（日）"},
             Case{QDate(2024, 2, 29), "令和6年 2月 29日（木）"},
             Case{QDate(1926, 12, 24), "大正15年 12月 24日（金）"},
             Case{QDate(1926, 12, 25), "昭和1年 12月 25日（土）"},
             Case{QDate(1912, 7, 30), "大正1年 7月 30日（火）"},
         })
        EXPECT_EQ(platform::eraDateText(c.date), QString::fromUtf8(c.expected))
            << qPrintable(c.date.toString());
}

TEST(SeasonColour, FollowsTheMonth)
{
    // Position 0 is January. December has the colour of March to May, not that of January and
    // February.
    const unsigned expected[] = {0xFF8000, 0xFF8000, 0xC0FFC0, 0xC0FFC0, 0xC0FFC0, 0x00C0C0,
                                 0x00C0C0, 0x00C0C0, 0xC04000, 0xC04000, 0xC04000, 0xC0FFC0};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(seasonColour(month), expected[month - 1]) << "month " << month;
}

TEST(TwipsScale, FillsTheScreenCentredWithProportionsKept)
{
    struct Case {
        QSize screen;
        double pixelsPerTwip;
        QRect designArea;
    };
    // The design is 1024 x 768 pixels at 15 twips each, or 15360 x 11520 twips, and the tighter
    // side sets the scale. For 1920 x 1080 that is 1080 / 11520 = 0.09375; the width becomes 1440
    // and half of the remaining 480 goes to the left.
    for (const Case &c : {
             Case{{1024, 768}, 1.0 / 15, {0, 0, 1024, 768}},
             Case{{1920, 1080}, 0.09375, {240, 0, 1440, 1080}},
             Case{{1280, 1024}, 1.0 / 12, {0, 32, 1280, 960}},
             Case{{3840, 2160}, 0.1875, {480, 0, 2880, 2160}},
         }) {
        const TwipsScale scale = TwipsScale::forScreen(c.screen);
        EXPECT_DOUBLE_EQ(scale.pixelsPerTwip(), c.pixelsPerTwip) << c.screen.width();
        EXPECT_EQ(scale.designArea(), c.designArea) << c.screen.width();
    }
}

TEST(TwipsScale, MapsControlsAndFonts)
{
    const TwipsScale vga = TwipsScale::forScreen({1024, 768});
    EXPECT_EQ(vga.rect(1440, 720, 3000, 600), QRect(96, 48, 200, 40));
    // A point is 20 twips: 36 points are 720 twips, and 720 / 15 = 48 pixels.
    EXPECT_EQ(vga.fontPixels(36), 48);
    EXPECT_EQ(vga.fontPixels(20.25), 27);

    EXPECT_EQ(TwipsScale::forScreen({1920, 1080}).fontPixels(36), 68); // 67.5 rounded
    // Neighbours in the design stay neighbours on the screen, however the edges round.
    const QRect left = vga.rect(7, 0, 7, 15);
    // The shared edge at 14 twips is 0.93 pixels and rounds to 1 for both rectangles. Rounding the
    // width of 7 twips by itself would give 0 and leave a gap. QRect::right() is the last pixel
    // inside, hence the + 1.
    const QRect right = vga.rect(14, 0, 7, 15);
    EXPECT_EQ(left.right() + 1, right.left());
}
