/*
 * Pins the colour helpers to exact values where their result is fixed and to tolerances where
 * 8-bit rounding or random trials blur it. The tests build inputs with MakeColor or FromHsl, call
 * one helper, and read the result back through Hsl as separate hue, saturation and lightness
 * numbers. Such a reading passes through a truncating conversion again, which is why many checks
 * allow a few units. The tests share only constants and these two small helpers, so they can run
 * in any order.
 */
#include "engine/foundation/display/colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using utilities::MakeColor;

// Plain ints rather than bytes, so that differences in EXPECT_NEAR and expected values such as 4
// or 190 are ordinary signed arithmetic.
struct SHslBytes {
  int hue;
  int saturation;
  int lightness;
};

// Unpacks hue from the lowest byte, then saturation, then lightness. Pure red gives 0, 255, 127:
// its lightness of 127.5 is truncated.
SHslBytes Hsl(std::uint32_t color) {
  const std::uint32_t hsl = utilities::RGBToHSL(color);
  return {static_cast<int>(hsl & 0xFF), static_cast<int>((hsl >> 8) & 0xFF), static_cast<int>((hsl >> 16) & 0xFF)};
}

// The inverse of Hsl, up to rounding. Each argument must be within 0 to 255, because a larger one
// would spill into the next byte and a negative one would set the bits above it.
std::uint32_t FromHsl(int hue, int saturation, int lightness) {
  return utilities::HSLToRGB(static_cast<std::uint32_t>(hue | saturation << 8 | lightness << 16));
}

constexpr std::uint32_t kRed = MakeColor(255, 0, 0);
constexpr std::uint32_t kBlue = MakeColor(0, 0, 255);

TEST(Colors, ConvertsToAndFromHsl) {
  struct Case {
    std::uint32_t color;
    SHslBytes hsl;
    // The exact colour after the round trip. A hue of one byte is coarse, so a middle channel can
    // move by several units: green 149 comes back as 151, blue 90 as 86.
    std::uint32_t back;
  };
  const Case cases[] = {
      {kRed, {0, 255, 127}, MakeColor(254, 0, 0)},  // a round trip may lose one unit
      {MakeColor(128, 128, 128), {0, 0, 128}, MakeColor(128, 128, 128)},
      {kBlue, {170, 255, 127}, MakeColor(0, 0, 254)},
      {MakeColor(0, 0, 139), {170, 255, 69}, MakeColor(0, 0, 138)},
      {MakeColor(100, 149, 237), {154, 201, 168}, MakeColor(99, 151, 236)},
      {MakeColor(10, 200, 90), {102, 230, 105}, MakeColor(10, 199, 86)},
      {MakeColor(255, 255, 255), {0, 0, 255}, MakeColor(255, 255, 255)},
      {0xFF000000u, {0, 0, 0}, 0},  // the top byte carries no colour
  };
  for (const Case& c : cases) {
    const SHslBytes hsl = Hsl(c.color);
    EXPECT_EQ(hsl.hue, c.hsl.hue) << c.color;
    EXPECT_EQ(hsl.saturation, c.hsl.saturation) << c.color;
    EXPECT_EQ(hsl.lightness, c.hsl.lightness) << c.color;
    EXPECT_EQ(utilities::HSLToRGB(utilities::RGBToHSL(c.color)), c.back) << c.color;
  }
}

TEST(Colors, WritesAndParsesColorTexts) {
  // As a decimal number this is 51 + 128 * 256 + 204 * 65536 = 13402163, the value used in the
  // texts below.
  const std::uint32_t color = MakeColor(51, 128, 204);
  EXPECT_EQ(utilities::ColorToHexText(color), "3380CC");
  EXPECT_EQ(utilities::ColorToHexText(0), "000000");
  // Red sits in the lowest byte but is written first, so the text shows the bytes in reverse
  // order, and the top byte FF is dropped.
  EXPECT_EQ(utilities::ColorToHexText(0xFF0A0B0Cu), "0C0B0A");

  for (const char* text : {"#3380cc", "#3380CC", "51,128,204", "13402163", " 13402163", "+13402163"}) {
    EXPECT_EQ(utilities::ParseColor(text), color) << text;
  }
  // Black must come back as a value of 0, distinct from the empty optional that stands for
  // unreadable text.
  EXPECT_EQ(utilities::ParseColor("0"), 0u);
  EXPECT_EQ(utilities::ParseColor("-1"), 0xFFFFFFFFu);  // the runtime's unsigned reading negates
  EXPECT_EQ(utilities::ParseColor("255,0,0"), kRed);
  // Near misses of the three accepted forms: a channel above 255, five or seven digits, hex
  // without "#", 2^32 as one more than 32 bits hold, two channels, and blanks after commas or at
  // the end, although a leading blank is accepted above.
  for (const char* text : {"", "256,0,0", "red", "#3380c", "#3380ccc", "3380CC", "4294967296", "1,2", "1, 2, 3",
                           "12 ", "#gg0000", "1000,0,0"}) {
    EXPECT_FALSE(utilities::ParseColor(text).has_value()) << text;
  }
}

TEST(Colors, NamesColorsInEnglish) {
  struct Case {
    std::uint32_t color;
    const char* name;
  };
  // Lightness picks the modifier: the same blue hue has none at 127, is dark at 90 and very dark
  // at 69. Near the ends of the range the hue no longer counts and the name is plain black or
  // white.
  const Case cases[] = {
      {kRed, "Red"},
      {kBlue, "Indigo"},
      {MakeColor(0, 0, 139), "Very dark indigo"},
      {MakeColor(0, 0, 180), "Dark indigo"},
      {MakeColor(100, 149, 237), "Light blue"},
      {MakeColor(128, 128, 128), "Grey"},
      {MakeColor(60, 60, 60), "Very dark grey"},
      {MakeColor(230, 230, 230), "Very light grey"},
      {MakeColor(250, 250, 250), "White"},
      {MakeColor(20, 0, 0), "Black"},
      {MakeColor(0, 255, 0), "Green"},
      {MakeColor(0, 128, 0), "Very dark green"},  // L 64
      {MakeColor(255, 100, 0), "Orange"},          // H 16
      {MakeColor(255, 165, 0), "Yellow"},          // H 27
      {MakeColor(255, 0, 128), "Fuchsia"},  // H 234
      {MakeColor(255, 0, 40), "Red"},       // H 248: red again at the end of the circle
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utilities::GetColorName(c.color), c.name) << utilities::ColorToHexText(c.color);
  }
}

TEST(Colors, InterpolatesInHsl) {
  EXPECT_TRUE(utilities::GetColourGradient(kRed, kBlue, 0).empty());
  // Halfway between lightness 0 and 255 is 127.5, truncated to 127.
  EXPECT_EQ(utilities::GetColourGradient(0, MakeColor(255, 255, 255), 1),
            std::vector<std::uint32_t>{MakeColor(127, 127, 127)});
  // Even the end colours pass through HSL, so they come back as 254 rather than the 255 that was
  // put in.
  EXPECT_EQ(utilities::GetColourGradient(kRed, kBlue, 2),
            (std::vector<std::uint32_t>{MakeColor(254, 0, 0), MakeColor(0, 0, 254)}));
  // The hue runs from 0 to 170 through green, not backwards through purple.
  const std::vector<std::uint32_t> steps = utilities::GetColourGradient(kRed, kBlue, 3);
  // Stops the test here on a wrong size, since steps[1] is read next.
  ASSERT_EQ(steps.size(), 3u);
  // Halfway between 0 and 170; 85 of 255 is a third of the circle, which is green.
  EXPECT_EQ(Hsl(steps[1]).hue, 85);
  EXPECT_EQ(utilities::GetColorName(steps[1]), "Green");
}

TEST(Colors, OneGradientColourIsTheGradientsOwn) {
  struct Case {
    std::uint32_t from;
    std::uint32_t to;
  };
  // The pairs cover a wide hue range, arbitrary colours, greys without saturation, and equal ends
  // where nothing changes between steps.
  const Case cases[] = {{kRed, kBlue}, {0x753608, 0xFABEA3}, {0, MakeColor(255, 255, 255)}, {0x123456, 0x123456}};
  for (const Case& c : cases) {
    for (std::size_t count = 1; count <= 12; ++count) {
      const std::vector<std::uint32_t> all = utilities::GetColourGradient(c.from, c.to, count);
      for (std::size_t i = 0; i < count; ++i) {
        // Compared exactly: a caller that asks for one colour must get the same one as a caller
        // that builds the whole gradient.
        EXPECT_EQ(utilities::GetColourGradientAt(c.from, c.to, count, i), all[i]) << count << " " << i;
      }
      // The index just past the end gives 0, which is also the value of black, so a caller must
      // check the index itself to tell them apart.
      EXPECT_EQ(utilities::GetColourGradientAt(c.from, c.to, count, count), 0u);
    }
  }
  EXPECT_EQ(utilities::GetColourGradientAt(kRed, kBlue, 0, 0), 0u);
}

TEST(Colors, PaletteColourWrapsAfterTwelve) {
  EXPECT_EQ(utilities::GetPaletteColour(0), MakeColor(15, 91, 203));
  EXPECT_EQ(utilities::GetPaletteColour(11), MakeColor(175, 161, 227));
  EXPECT_EQ(utilities::GetPaletteColour(12), utilities::GetPaletteColour(0));
  // 26 modulo 12 is 2, so this is the third colour.
  EXPECT_EQ(utilities::GetPaletteColour(26), MakeColor(40, 243, 112));
}

TEST(Colors, ShadesAroundAColor) {
  // A single shade is the colour itself, with blue still 255 and not the 254 a trip through HSL
  // would leave.
  EXPECT_EQ(utilities::GetColorShades(kBlue, 1), std::vector<std::uint32_t>{kBlue});
  EXPECT_TRUE(utilities::GetColorShades(kBlue, 0).empty());
  const std::vector<std::uint32_t> shades = utilities::GetColorShades(kBlue, 3);
  ASSERT_EQ(shades.size(), 3u);
  // Blue has lightness 127, so the three shades lie at 127 - 40, 127 and 127 + 40.
  const int expected[] = {87, 127, 167};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Hsl(shades[i]).lightness, expected[i], 1);
    EXPECT_NEAR(Hsl(shades[i]).hue, 170, 1);
  }
  // The ends are held at black and white.
  EXPECT_EQ(utilities::GetColorShades(MakeColor(10, 10, 10), 2),
            (std::vector<std::uint32_t>{0, MakeColor(50, 50, 50)}));
  // 250 - 40 is 210, while 250 + 40 would be 290 and stops at 255.
  EXPECT_EQ(utilities::GetColorShades(MakeColor(250, 250, 250), 2),
            (std::vector<std::uint32_t>{MakeColor(210, 210, 210), MakeColor(255, 255, 255)}));

  EXPECT_EQ(utilities::GetLightToDarkShades(kBlue, 1), std::vector<std::uint32_t>{kBlue});
  const std::vector<std::uint32_t> lightToDark = utilities::GetLightToDarkShades(kRed, 4);
  ASSERT_EQ(lightToDark.size(), 4u);
  EXPECT_NEAR(Hsl(lightToDark.front()).lightness, 220, 3);  // measured through two conversions
  EXPECT_NEAR(Hsl(lightToDark.back()).lightness, 50, 3);
  // Walks the list backwards, so ascending lightness here means light to dark in the list; equal
  // neighbours would pass.
  EXPECT_TRUE(std::is_sorted(lightToDark.rbegin(), lightToDark.rend(),
                             [](std::uint32_t a, std::uint32_t b) { return Hsl(a).lightness < Hsl(b).lightness; }));
}

// The contrasting shade: the opposite hue, some saturation, the lightness
// 80 toward the other half.
TEST(Colors, ContrastingShade) {
  struct SCase {
    std::uint32_t color;
    int hue;
    int saturation;
    int lightness;
  };
  // The first goes from hue 20 to 148 and lightness 60 to 140. The second passes the end of the
  // hue circle, 200 + 128 = 328 wrapping to 72, and darkens from 200 to 120. Grey at 128 counts as
  // the light half, so it drops to 48, and its saturation is raised from 0 to 96.
  for (const SCase& c : {SCase{FromHsl(20, 200, 60), 148, 200, 140}, SCase{FromHsl(200, 255, 200), 72, 255, 120},
                         SCase{MakeColor(128, 128, 128), 128, 96, 48}}) {
    const auto hsl = Hsl(utilities::GetContrastingColor(c.color));
    EXPECT_NEAR(hsl.hue, c.hue, 2) << c.color;
    EXPECT_NEAR(hsl.saturation, c.saturation, 6) << c.color;  // 8-bit channels round it
    EXPECT_NEAR(hsl.lightness, c.lightness, 2) << c.color;
  }
}

// GetAccentColor takes one of three branches by saturation and then lightness. The grey gains 80
// saturation, the dark blue moves from hue 170 to 190, and red drops from lightness 127 to 67.
TEST(Colors, AccentsAndLightening) {
  // Unsaturated: more saturation.
  EXPECT_NEAR(Hsl(utilities::GetAccentColor(MakeColor(128, 128, 128))).saturation, 80, 1);
  // Saturated and dark: the hue moves on, wrapping past 255.
  EXPECT_NEAR(Hsl(utilities::GetAccentColor(MakeColor(0, 0, 139))).hue, 190, 1);
  // 240 + 20 = 260, which wraps to 4.
  EXPECT_NEAR(Hsl(utilities::GetAccentColor(FromHsl(240, 255, 80))).hue, 4, 1);
  // Saturated and light: darker.
  EXPECT_NEAR(Hsl(utilities::GetAccentColor(kRed)).lightness, 67, 1);

  const std::uint32_t grey = MakeColor(128, 128, 128);
  EXPECT_EQ(utilities::LightenColor(grey, 0.0), grey);
  EXPECT_EQ(utilities::LightenColor(grey, 0.5), MakeColor(192, 192, 192));  // 63.5 rounds up
  EXPECT_EQ(utilities::LightenColor(grey, 1.0), MakeColor(255, 255, 255));
  // The fraction is not clamped, so callers must keep it within 0 to 1: 128 + 2 * 127 = 382 leaves
  // 126, darker than the start.
  EXPECT_EQ(utilities::LightenColor(grey, 2.0), MakeColor(126, 126, 126));  // 382 kept to 8 bits
  EXPECT_EQ(utilities::LightenColor(grey, -0.5), MakeColor(64, 64, 64));
  // Shifted lightness is held at white and black, never wrapped.
  struct SShift {
    int delta;
    // One number is enough, since a grey's lightness equals each of its channels.
    std::uint8_t grey;
  };
  for (const SShift& c : {SShift{70, 198}, SShift{200, 255}, SShift{-40, 88}, SShift{-200, 0}, SShift{0, 128}}) {
    EXPECT_EQ(utilities::ShiftLightness(grey, c.delta), MakeColor(c.grey, c.grey, c.grey)) << c.delta;
  }
}

TEST(Colors, ReplacedLightnessKeepsHueAndSaturation) {
  struct SCase {
    std::uint32_t color;
    int lightness;
    int expected;
  };
  const SCase cases[] = {{kRed, 60, 60}, {kRed, 190, 190}, {FromHsl(170, 120, 90), 70, 70},
                         {kRed, 300, 255}, {kRed, -5, 0}};
  for (const SCase& c : cases) {
    const auto before = Hsl(c.color);
    const auto after = Hsl(utilities::WithLightness(c.color, c.lightness));
    EXPECT_NEAR(after.lightness, c.expected, 1) << c.lightness;
    // At lightness 0 or 255 the colour is plain black or white, which reads back with hue and
    // saturation 0, so there is nothing left to compare.
    if (c.expected > 0 && c.expected < 255) {
      EXPECT_NEAR(after.hue, before.hue, 1) << c.lightness;
      EXPECT_NEAR(after.saturation, before.saturation, 2) << c.lightness;
    }
  }
}

TEST(Colors, FindsTheNearestPaletteEntry) {
  // Starts at a value no distance can have, so the 4 below proves that the call writes it even for
  // an empty palette.
  float distance = -1.0f;
  EXPECT_EQ(utilities::FindNearestColor(kRed, {}, distance), -1);
  EXPECT_EQ(distance, 4.0f);
  const std::vector<std::uint32_t> palette = {kBlue, kRed, kRed, MakeColor(250, 0, 0)};
  EXPECT_EQ(utilities::FindNearestColor(kRed, palette, distance), 1);  // the first of equals
  EXPECT_EQ(distance, 0.0f);
  EXPECT_EQ(utilities::FindNearestColor(MakeColor(0, 0, 200), palette, distance), 0);
  EXPECT_GT(distance, 0.0f);
  // Towards white the cone narrows: opposite hues come close.
  float nearWhite = 0.0f;
  // These two have opposite hues at full saturation, yet lie close together near the tip of the
  // cone.
  utilities::FindNearestColor(MakeColor(255, 250, 250), {MakeColor(250, 255, 255)}, nearWhite);
  float midway = 0.0f;
  utilities::FindNearestColor(kRed, {MakeColor(0, 255, 255)}, midway);
  // Distances are squared, so a factor of 100 means more than ten times closer.
  EXPECT_LT(nearWhite, midway / 100.0f);
}

TEST(Colors, MostDistinctColorStandsApart) {
  // With nothing to keep away from, the result is a fixed colour and can be compared exactly.
  EXPECT_EQ(utilities::GetMostDistinctColor({}), MakeColor(51, 128, 204));
  const std::vector<std::uint32_t> reds = {kRed, MakeColor(200, 30, 30), MakeColor(255, 100, 100)};
  const std::uint32_t distinct = utilities::GetMostDistinctColor(reds);
  EXPECT_LT(Hsl(distinct).lightness, 160);
  float fromReds = 0.0f;
  utilities::FindNearestColor(distinct, reds, fromReds);
  float blueFromReds = 0.0f;
  utilities::FindNearestColor(MakeColor(0, 128, 128), reds, blueFromReds);
  // The trials are random, so only a lower bound can be tested; the factor 0.9 leaves room for a
  // run that just misses the best spot.
  EXPECT_GE(fromReds, 0.9f * blueFromReds);  // at least about as far as a plain cyan
}

TEST(Colors, DefaultPalettes) {
  const std::vector<std::uint32_t> nine = utilities::GetDefaultColorPalette(9, 0);
  ASSERT_EQ(nine.size(), 9u);
  EXPECT_EQ(nine.front(), MakeColor(228, 26, 28));
  EXPECT_EQ(nine.back(), MakeColor(153, 153, 153));
  // The palette is chosen for max(2, 5) = 5 series and then cut to two, and it begins like the one
  // for nine.
  EXPECT_EQ(utilities::GetDefaultColorPalette(2, 5), std::vector<std::uint32_t>(nine.begin(), nine.begin() + 2));
  // Three series have a palette of their own, not the first three colours of the nine.
  EXPECT_EQ(utilities::GetDefaultColorPalette(3, 0),
            (std::vector<std::uint32_t>{MakeColor(115, 192, 60), MakeColor(240, 86, 32), MakeColor(60, 54, 142)}));
  EXPECT_EQ(utilities::GetDefaultColorPalette(1, 2), std::vector<std::uint32_t>{MakeColor(204, 51, 51)});
  EXPECT_EQ(utilities::GetDefaultColorPalette(4, 4).back(), MakeColor(31, 119, 180));
  EXPECT_TRUE(utilities::GetDefaultColorPalette(0, 4).empty());
  EXPECT_TRUE(utilities::GetDefaultColorPalette(0, 0).empty());
  EXPECT_TRUE(utilities::GetDefaultColorPalette(-1, 3).empty());

  const std::vector<std::uint32_t> twelve = utilities::GetDefaultColorPalette(12, 3);
  ASSERT_EQ(twelve.size(), 12u);
  EXPECT_TRUE(std::equal(nine.begin(), nine.end(), twelve.begin()));
  // Past the nine fixed colours only the lightness limit is checked, the same 160 that the test of
  // GetMostDistinctColor uses.
  for (std::size_t i = 9; i < twelve.size(); ++i) {
    EXPECT_LT(Hsl(twelve[i]).lightness, 160);
  }
}

}  // namespace
