/*
 * Checks the two ways a TextDisplay shows its number: as digits taken from a set of glyphs, or as
 * a row of one repeated icon. Both show one less than the stored value and never go below zero,
 * and both place the row by position, alignment and spacing. The tests draw pictures of known
 * values into a surface three rows high, then compare a pixel row or the columns where icons
 * begin. Glyphs, icon and surface are held by pointer, so they have to outlive the display.
 */
#include "gfx/TextDisplay.h"

#include "gfx/Bitmap.h"
#include "gfx/ImageSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kBackground = 0;
constexpr std::int32_t kGlyphWidth = 10;

std::unique_ptr<Bitmap> filled(std::int32_t w, std::int32_t h, std::uint8_t value)
{
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->resize(w, h);
    std::fill(bitmap->pixels, bitmap->pixels + bitmap->pixelCount, value);
    return bitmap;
}

// Ten glyphs of 10 x 2; the glyph of digit d is filled with d + 1.
class TextDisplayTest : public testing::Test
{
protected:
    TextDisplayTest()
    {
        for (int d = 0; d < 10; ++d) {
            // Adding 1 keeps the glyph of digit 0 apart from the background, which is 0 as well.
            digits.append(filled(kGlyphWidth, 2, static_cast<std::uint8_t>(d + 1)));
        }
        screen.resize(200, 3);
        std::fill(screen.pixels, screen.pixels + screen.pixelCount, kBackground);
    }

    std::vector<std::uint8_t> row(std::int32_t y) const
    {
        return {screen.pixels + y * screen.width, screen.pixels + (y + 1) * screen.width};
    }

    ImageSet digits;
    Bitmap screen;
};

TEST_F(TextDisplayTest, ConstructorsSetTheirDefaults)
{
    const TextDisplay counter;
    // The stored value starts at 1, which is shown as 0.
    EXPECT_EQ(counter.value(), 1);
    EXPECT_EQ(counter.surface, nullptr);
    EXPECT_EQ(counter.alignment, 0);
    EXPECT_FALSE(counter.iconMode);

    const TextDisplay score(&digits, &screen);
    EXPECT_EQ(score.glyphs, &digits);
    EXPECT_EQ(score.surface, &screen);
    EXPECT_FALSE(score.iconMode);
    EXPECT_EQ(score.spacing, 0);
    EXPECT_EQ(score.alignment, 1);
    EXPECT_EQ(score.minDigits, 0);

    // A bitmap without pixels will do, since only its address is compared.
    Bitmap buoy;
    const TextDisplay lives(&buoy, 4, &screen);
    EXPECT_EQ(lives.icon, &buoy);
    EXPECT_EQ(lives.maxCount, 4);
    EXPECT_TRUE(lives.iconMode);
    EXPECT_EQ(lives.spacing, 3);
    EXPECT_EQ(lives.alignment, 1);
}

TEST_F(TextDisplayTest, LaysOutDigitsByAlignment)
{
    struct Case
    {
        const char* name;
        // The stored number, one above the one shown: 124 draws as 123.
        std::int32_t value;
        std::int32_t minDigits;
        std::int32_t alignment;
        std::int32_t spacing;
        const char* text;
        // Left edge of the first glyph.
        std::int32_t start;
    };
    // Alignment 1 starts the row at the position, 0 centres it there and 2 ends it there. Three
    // digits with a step of 11 give 33, half of that is cut to 16, and the row starts at 100 - 16
    // = 84. One digit gives 100 - 5 = 95. Two right-aligned digits start at 100 - 20 = 80.
    const Case cases[] = {
        {"a new counter shows 0", 1, 0, 1, 0, "0", 100},
        {"a stored value of 0 or less shows 0", -5, 0, 1, 0, "0", 100},
        {"stored one above", 101, 0, 1, 1, "100", 100},
        {"padded to two digits", 6, 2, 1, 0, "05", 100},
        {"padding never cuts", 101, 2, 1, 0, "100", 100},
        {"centred, three digits, spacing 1", 124, 0, 0, 1, "123", 84},
        {"centred, odd half step", 2, 0, 0, 1, "1", 95},
        {"right-aligned, two digits", 43, 0, 2, 0, "42", 80},
        {"any other alignment starts at the position", 8, 0, 7, 0, "7", 100},
        {"negative spacing overlaps", 13, 0, 1, -3, "12", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(screen.pixels, screen.pixels + screen.pixelCount, kBackground);
        TextDisplay display(&digits, &screen);
        display.setValue(c.value);
        display.minDigits = c.minDigits;
        display.alignment = c.alignment;
        display.spacing = c.spacing;
        display.setPosition(100.0f, 1.0f);
        display.draw();

        std::vector<std::uint8_t> expected(static_cast<std::size_t>(screen.width), kBackground);
        const std::string text = c.text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto left = c.start + static_cast<std::int32_t>(i) * (kGlyphWidth + c.spacing);
            // Filling from left to right lets a later digit cover the end of the one before. With
            // spacing -3 the second digit starts at 107 and replaces columns 107 to 109.
            std::fill_n(expected.begin() + left, kGlyphWidth,
                        static_cast<std::uint8_t>(text[i] - '0' + 1));
        }
        // The digits are placed at y = 1, so row 0 has to stay untouched; a glyph set too high
        // would show here.
        EXPECT_EQ(row(0), std::vector<std::uint8_t>(expected.size(), kBackground));
        EXPECT_EQ(row(1), expected);
        // Drawing selects glyphs in the shared set and leaves it at the last digit, which is 0 for
        // 100.
        EXPECT_EQ(digits.currentIndex(), text.back() - '0');
    }
}

TEST_F(TextDisplayTest, LaysOutOneIconPerUnitUpToTheMaximum)
{
    // Column 0 of the icon is marked, so each icon's left edge shows even where they overlap.
    auto buoy = filled(25, 1, 5);
    buoy->pixels[0] = 9;
    struct Case
    {
        const char* name;
        std::int32_t value;
        std::int32_t alignment;
        std::int32_t spacing;
        std::vector<int> starts;
    };
    // Icons step by 25 + spacing, so -11 gives 100, 114, 128. A stored 7 would mean six icons, but
    // the maximum of 4 ends the row at 142. The gap after the last icon counts in the row's width:
    // two icons with spacing 3 take 56, so centring starts at 100 - 28 = 72 and ending at the
    // position starts at 100 - 56 = 44.
    const Case cases[] = {
        {"a new counter shows none", 1, 1, 3, {}},
        {"a stored value of 0 or less shows none", -2, 1, 3, {}},
        {"three lives, overlapping", 4, 1, -11, {100, 114, 128}},
        {"no more than the maximum", 7, 1, -11, {100, 114, 128, 142}},
        {"apart", 3, 1, 3, {100, 128}},
        {"centred", 3, 0, 3, {72, 100}},
        {"centred, odd", 2, 0, 0, {88}},
        {"ending at the position", 3, 2, 3, {44, 72}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(screen.pixels, screen.pixels + screen.pixelCount, kBackground);
        TextDisplay lives(buoy.get(), 4, &screen);
        lives.setValue(c.value);
        lives.alignment = c.alignment;
        lives.spacing = c.spacing;
        lives.setPosition(100.0f, 2.0f);
        lives.draw();

        const std::vector<std::uint8_t> drawn = row(2);
        std::vector<int> starts;
        for (int x = 0; x < screen.width; ++x) {
            if (drawn[static_cast<std::size_t>(x)] == 9) {
                starts.push_back(x);
            }
        }
        EXPECT_EQ(starts, c.starts);
        const int covered = static_cast<int>(
            std::count_if(drawn.begin(), drawn.end(), [](std::uint8_t v) { return v != 0; }));
        // Icons that touch or overlap cover one unbroken stretch: starts 100 to 128 give 128 + 25
        // - 100 = 53 columns. With a positive spacing the gaps stay background, so the count is 25
        // for each icon.
        const int expectedCovered = c.starts.empty() ? 0 : c.starts.back() + 25 - c.starts.front();
        EXPECT_EQ(covered, c.starts.empty() || c.spacing <= 0
                               ? expectedCovered
                               : 25 * static_cast<int>(c.starts.size()));
    }
}

TEST_F(TextDisplayTest, DrawsNothingWithoutASurface)
{
    // This counter has neither glyphs nor a surface, only a value.
    TextDisplay counter;
    counter.setValue(500);
    counter.draw();
    TextDisplay detached(&digits, nullptr);
    detached.setValue(500);
    detached.draw();
    // 500 is shown as 499, so the last digit is 9.
    EXPECT_EQ(digits.currentIndex(), 9);
}

} // namespace
