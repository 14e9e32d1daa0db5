/*
 * Expands compact tables of hexadecimal colours into schemes with one colour per class, and looks
 * single colours up in them. MakeColorSchemes builds the whole list by value on each call: the
 * ten-colour rows first, then Plus/Minus, then the two greyscales. GetSchemeClassColor works on
 * one finished scheme and turns a class number, an inversion flag and a sign half into an index
 * into its colours. The two share no state, so a caller can keep one list and look colours up as
 * often as it likes.
 */
#include "plotting/color_schemes.h"

#include <algorithm>
#include <cstdint>

#include "engine/foundation/display/colors.h"

namespace plotting {
namespace {

using platform::kWhite;

// A colour written red first, as 0xRRGGBB.
constexpr platform::ColorRef Hex(std::uint32_t rgb) {
  // The top byte is shifted down without a mask, so the value must fit in 24 bits. 0x5E4FA2 gives
  // red 0x5E, green 0x4F and blue 0xA2.
  return platform::MakeColorRef(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                static_cast<int>(rgb & 0xFF));
}

struct SSchemeRow {
  const char* name;
  std::uint32_t colors[10];
  // When this is false, the outside colour is still copied into the scheme, but
  // GetSchemeClassColor answers white for class -1 and does not read it.
  bool bHasOutside;
  std::uint32_t outside;
};

// The schemes of ten colours, each colour standing for four classes.
constexpr SSchemeRow kTenColorSchemes[] = {
    {"Rainbow",
     {0x5E4FA2, 0x3288BD, 0x66C2A5, 0xABDDA4, 0xE6F598, 0xFEE08B, 0xFDAE61, 0xF46D43, 0xD53E4F, 0x9E0142},
     true,
     0x000000},
    {"Red-Yellow-Blue",
     {0x313695, 0x4575B4, 0x74ADD1, 0xABD9E9, 0xE0F3F8, 0xFEE090, 0xFDAE61, 0xF46D43, 0xD73027, 0xA50026},
     true,
     0x000000},
    {"Red-Yellow-Green",
     {0x006837, 0x1A9850, 0x66BD63, 0xA6D96A, 0xD9EF8B, 0xFEE08B, 0xFDAE61, 0xF46D43, 0xD73027, 0xA50026},
     false,
     0},
    {"Red-Grey",
     {0x1A1A1A, 0x4D4D4D, 0x878787, 0xBABABA, 0xE0E0E0, 0xFDDBC7, 0xF4A582, 0xD6604D, 0xB2182B, 0x67001F},
     true,
     0x000000},
    {"Purple-Green",
     {0x00441B, 0x1B7837, 0x5AAE61, 0xA6DBA0, 0xD9F0D3, 0xE7D4E8, 0xC2A5CF, 0x9970AB, 0x762A83, 0x40004B},
     false,
     0},
    {"Yellow-Brown",
     {0xFFF7BC, 0xFEE391, 0xFEC44F, 0xFE9929, 0xEC7014, 0xCC4C02, 0x993404, 0x662506, 0x4F1D04, 0x321203},
     true,
     0xFFFFFF},
    {"Yellow-Green",
     {0xF7FCB9, 0xD9F0A3, 0xADDD8E, 0x78C679, 0x41AB5D, 0x238443, 0x006837, 0x004529, 0x002E1E, 0x00140D},
     true,
     0xFFFFFF},
    {"Blues",
     {0xDEEBF7, 0xC6DBEF, 0x9ECAE1, 0x6BAED6, 0x4292C6, 0x2171B5, 0x08519C, 0x08306B, 0x052350, 0x041A39},
     true,
     0xFFFFFF},
    {"Purples",
     {0xFCFBFD, 0xEFEDF5, 0xDADAEB, 0xBCBDDC, 0x9E9AC8, 0x807DBA, 0x6A51A3, 0x54278F, 0x3F007D, 0x230046},
     false,
     0},
    {"Oranges",
     {0xFEE6CE, 0xFDD0A2, 0xFDAE6B, 0xFD8D3C, 0xF16913, 0xD94801, 0xA63603, 0x7F2704, 0x6D2103, 0x4F1702},
     true,
     0xFFFFFF},
    {"Reds",
     {0xFEE0D2, 0xFCBBA1, 0xFC9272, 0xFB6A4A, 0xEF3B2C, 0xCB181D, 0xA50F15, 0x67000D, 0x53000B, 0x240004},
     true,
     0xFFFFFF},
};

// Plus/Minus: twenty colours, each for two classes.
constexpr std::uint32_t kPlusMinusColors[20] = {
    0x062951, 0x073569, 0x084081, 0x0868AC, 0x2B8CBE, 0x4EB3D3, 0x7BCCC4, 0xA8DDB5, 0xCCEBC5, 0xE0F3DB,
    0xFEE8C8, 0xFDD49E, 0xFDBB84, 0xFC8D59, 0xEF6548, 0xD7301F, 0xB30000, 0x7F0000, 0x660000, 0x4D0000,
};

MPlotColorScheme Scheme(const std::string& name, bool bHasOutside, platform::ColorRef outside) {
  MPlotColorScheme scheme;
  scheme.m_strName = name;
  scheme.m_bHasOutsideColor = bHasOutside;
  scheme.m_crOutside = outside;
  return scheme;
}

// 40 greys from RGB(225, 225, 225) to black.
std::vector<std::uint32_t> GreyRamp() {
  // The callers read entries 0 to 39 of the result, so the gradient has to hold at least
  // kSchemeClassCount colours.
  return utilities::GetColourGradient(utilities::MakeColor(225, 225, 225), 0, kSchemeClassCount);
}

}  // namespace

std::vector<MPlotColorScheme> MakeColorSchemes() {
  std::vector<MPlotColorScheme> schemes;
  for (const SSchemeRow& row : kTenColorSchemes) {
    // The reference points into the vector and is good only until the next insertion, so the
    // colours are filled in before the loop adds another scheme.
    MPlotColorScheme& scheme = schemes.emplace_back(Scheme(row.name, row.bHasOutside, Hex(row.outside)));
    for (int i = 0; i < kSchemeClassCount; ++i) {
      // Integer division makes the groups of four: classes 0 to 3 read colour 0, and classes 36 to
      // 39 read colour 9.
      scheme.m_acrColors[i] = Hex(row.colors[i / 4]);
    }
  }
  MPlotColorScheme& plusMinus = schemes.emplace_back(Scheme("Plus/Minus", true, kWhite));
  plusMinus.m_bTwoSided = true;
  for (int i = 0; i < kSchemeClassCount; ++i) {
    // Class 19 reads colour 9 and class 20 reads colour 10, so the break in the middle of the
    // table falls exactly between the negative and the positive classes.
    plusMinus.m_acrColors[i] = Hex(kPlusMinusColors[i / 2]);
  }
  // The coarse greys repeat every fourth grey of the fine ramp.
  const std::vector<std::uint32_t> greys = GreyRamp();
  MPlotColorScheme fine = Scheme("Fine Greyscale", true, kWhite);
  MPlotColorScheme coarse = Scheme("Coarse Greyscale", true, kWhite);
  for (int i = 0; i < kSchemeClassCount; ++i) {
    fine.m_acrColors[i] = greys[static_cast<std::size_t>(i)];
    // Dividing and multiplying back rounds down to a multiple of four. Class 39 therefore reads
    // grey 36, and the coarse scheme ends in a dark grey instead of black.
    coarse.m_acrColors[i] = greys[static_cast<std::size_t>(i / 4 * 4)];
  }
  schemes.push_back(fine);
  schemes.push_back(coarse);
  return schemes;
}

platform::ColorRef GetSchemeClassColor(const MPlotColorScheme& scheme, bool bInverted, int classIndex, int half) {
  // Negative classes are settled before the clamp and the inversion, which would otherwise turn
  // them into an index outside the array.
  if (classIndex == -1) {
    return scheme.m_bHasOutsideColor ? scheme.m_crOutside : kWhite;
  }
  if (classIndex < 0) {
    return kWhite;
  }
  const int last = kSchemeClassCount - 1;
  int index = std::min(classIndex, last);
  // This has to come before the halving. Inverted class 0 of the non-negative half becomes 39 and
  // then 20 + 19 = 39. Halving first would give 20 and then 39 - 20 = 19, a colour of the negative
  // side.
  if (bInverted) {
    index = last - index;
  }
  if (scheme.m_bTwoSided) {
    if (half == SCHEME_NON_NEGATIVE) {
      // The 40 classes are squeezed into the upper 20 entries: 0 gives 20, and 39 gives 20 + 19 =
      // 39. The other half maps 39 to 19, so neither half reaches the other's colours. With any
      // other value of half the index stays as it is.
      index = kSchemeClassCount / 2 + index / 2;
    } else if (half == SCHEME_NON_POSITIVE) {
      index = index / 2;
    }
  }
  return scheme.m_acrColors[index];
}

}  // namespace plotting
