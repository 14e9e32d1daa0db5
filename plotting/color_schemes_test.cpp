/*
 * Checks the scheme table and the class lookup against literal colours. One test compares each
 * scheme's name, end colours and flags by position, one compares both greyscales class by class,
 * and one runs GetSchemeClassColor through a list of cases. The tests pick schemes by fixed
 * positions such as 7 and 11, so moving a row in the table breaks them in several places.
 */
#include "plotting/color_schemes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace plotting {
namespace {

// The expected colours are written red first, like the source tables, and need the same conversion
// before they can be compared with a ColorRef.
platform::ColorRef Hex(std::uint32_t rgb) {
  return platform::MakeColorRef(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                static_cast<int>(rgb & 0xFF));
}

platform::ColorRef Grey(int level) { return platform::MakeColorRef(level, level, level); }

// Classes 0 and 39 are the two ends of a scheme, so a row that is reversed or swapped with another
// one shows up here.
TEST(ColorSchemes, TheTableHoldsTheFourteenSchemesInTheirStoredOrder) {
  const std::vector<MPlotColorScheme> schemes = MakeColorSchemes();
  struct SCase {
    const char* name;
    std::uint32_t first;
    std::uint32_t last;
    bool bOutside;
    std::uint32_t outside;
    bool bTwoSided;
  };
  const std::vector<SCase> cases{
      {"Rainbow", 0x5E4FA2, 0x9E0142, true, 0x000000, false},
      {"Red-Yellow-Blue", 0x313695, 0xA50026, true, 0x000000, false},
      {"Red-Yellow-Green", 0x006837, 0xA50026, false, 0, false},
      {"Red-Grey", 0x1A1A1A, 0x67001F, true, 0x000000, false},
      {"Purple-Green", 0x00441B, 0x40004B, false, 0, false},
      {"Yellow-Brown", 0xFFF7BC, 0x321203, true, 0xFFFFFF, false},
      {"Yellow-Green", 0xF7FCB9, 0x00140D, true, 0xFFFFFF, false},
      {"Blues", 0xDEEBF7, 0x041A39, true, 0xFFFFFF, false},
      {"Purples", 0xFCFBFD, 0x230046, false, 0, false},
      {"Oranges", 0xFEE6CE, 0x4F1702, true, 0xFFFFFF, false},
      {"Reds", 0xFEE0D2, 0x240004, true, 0xFFFFFF, false},
      {"Plus/Minus", 0x062951, 0x4D0000, true, 0xFFFFFF, true},
      {"Fine Greyscale", 0xE1E1E1, 0x000000, true, 0xFFFFFF, false},
      {"Coarse Greyscale", 0xE1E1E1, 0x111111, true, 0xFFFFFF, false},
  };
  // The assertion stops the test when the sizes differ, because the loop below indexes the schemes
  // by the position of the case.
  ASSERT_EQ(schemes.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const MPlotColorScheme& s = schemes[i];
    EXPECT_EQ(s.m_strName, cases[i].name);
    EXPECT_EQ(s.m_acrColors[0], Hex(cases[i].first)) << s.m_strName;
    EXPECT_EQ(s.m_acrColors[39], Hex(cases[i].last)) << s.m_strName;
    EXPECT_EQ(s.m_bHasOutsideColor, cases[i].bOutside) << s.m_strName;
    // A scheme without an outside colour is not held to a particular stored value, since the
    // lookup ignores it.
    if (cases[i].bOutside) {
      EXPECT_EQ(s.m_crOutside, Hex(cases[i].outside)) << s.m_strName;
    }
    EXPECT_EQ(s.m_bTwoSided, cases[i].bTwoSided) << s.m_strName;
  }
  // Ten colours stand for four classes each, Plus/Minus's twenty for two.
  EXPECT_EQ(schemes[7].m_acrColors[3], Hex(0xDEEBF7));
  // Class 4 is the first one past the first group of four, so classes 3 and 4 together pin down
  // where the colour changes. Classes 1 and 2 do the same for the pairs of Plus/Minus.
  EXPECT_EQ(schemes[7].m_acrColors[4], Hex(0xC6DBEF));
  EXPECT_EQ(schemes[11].m_acrColors[1], Hex(0x062951));
  EXPECT_EQ(schemes[11].m_acrColors[2], Hex(0x073569));
}

TEST(ColorSchemes, TheGreyscalesRampFromLightGreyToBlack) {
  const std::vector<MPlotColorScheme> schemes = MakeColorSchemes();
  // Each level is 225 * (39 - i) / 39 with the fraction dropped. Class 1 gives 219.23 and so 219,
  // class 3 gives 207.69 and so 207, and class 39 gives 0.
  const int fine[40] = {225, 219, 213, 207, 201, 196, 190, 184, 178, 173, 167, 161, 155, 150, 144, 138, 132, 126, 121, 115,
                        109, 103, 98,  92,  86,  80,  75,  69,  63,  57,  51,  46,  40,  34,  28,  23,  17,  11,  5,   0};
  // These are the fine levels at classes 0, 4, 8 and so on up to 36, hence the last one is 17 and
  // not 0.
  const int coarse[10] = {225, 201, 178, 155, 132, 109, 86, 63, 40, 17};
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(schemes[12].m_acrColors[i], Grey(fine[i])) << i;
    EXPECT_EQ(schemes[13].m_acrColors[i], Grey(coarse[i / 4])) << i;
  }
}

TEST(ColorSchemes, ClassesInvertAndTwoSidedSchemesGiveTheirHalves) {
  const std::vector<MPlotColorScheme> schemes = MakeColorSchemes();
  // The references and the pointers in the cases point into the local vector, which must stay
  // unchanged until the loop has finished.
  const MPlotColorScheme& rainbow = schemes[0];
  const MPlotColorScheme& blues = schemes[7];
  const MPlotColorScheme& purples = schemes[8];
  const MPlotColorScheme& plusMinus = schemes[11];
  struct SCase {
    const MPlotColorScheme* pScheme;
    bool bInverted;
    int nClass;
    int half;
    std::uint32_t expected;
  };
  // Rainbow's black shows that the stored outside colour is used. Purples has none and falls back
  // to white, and class -2 of Rainbow is white even though its outside colour is black.
  const std::vector<SCase> cases{
      // The outside class, and other negative classes.
      {&rainbow, false, -1, SCHEME_BOTH_SIGNS, 0x000000},
      {&purples, false, -1, SCHEME_BOTH_SIGNS, 0xFFFFFF},
      {&blues, false, -1, SCHEME_BOTH_SIGNS, 0xFFFFFF},
      {&rainbow, false, -2, SCHEME_BOTH_SIGNS, 0xFFFFFF},
      {&blues, false, 0, SCHEME_BOTH_SIGNS, 0xDEEBF7},
      {&blues, false, 3, SCHEME_BOTH_SIGNS, 0xDEEBF7},
      {&blues, true, 0, SCHEME_BOTH_SIGNS, 0x041A39},
      // The halves of the two-sided scheme, inverted before halving.
      {&plusMinus, false, 0, SCHEME_NON_NEGATIVE, 0xFEE8C8},
      {&plusMinus, false, 39, SCHEME_NON_NEGATIVE, 0x4D0000},
      {&plusMinus, false, 39, SCHEME_NON_POSITIVE, 0xE0F3DB},
      {&plusMinus, false, 0, SCHEME_NON_POSITIVE, 0x062951},
      {&plusMinus, false, 39, SCHEME_BOTH_SIGNS, 0x4D0000},
      {&plusMinus, true, 0, SCHEME_NON_NEGATIVE, 0x4D0000},
      {&plusMinus, true, 39, SCHEME_NON_NEGATIVE, 0xFEE8C8},
      // The one-sided schemes ignore the half.
      {&blues, false, 0, SCHEME_NON_NEGATIVE, 0xDEEBF7},
  };
  for (const SCase& c : cases) {
    // Two cases traced: class 39 in the non-positive half gives 39 / 2 = 19, the last negative
    // colour 0xE0F3DB. Inverted class 39 in the non-negative half becomes 0 and then 20, the first
    // positive colour 0xFEE8C8.
    EXPECT_EQ(GetSchemeClassColor(*c.pScheme, c.bInverted, c.nClass, c.half), Hex(c.expected))
        << c.pScheme->m_strName << " class " << c.nClass << " half " << c.half << " inverted " << c.bInverted;
  }
}

}  // namespace
}  // namespace plotting
