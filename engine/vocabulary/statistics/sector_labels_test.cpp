/*
 * Checks the label text for single sectors in each style, then the counts for which a list of
 * labels is made. Expected degree signs are written as escapes, as in the code under test.
 */
#include "engine/vocabulary/statistics/sector_labels.h"

#include <gtest/gtest.h>

namespace {

using namespace aeolyx_engine_lib;

TEST(SectorLabels, NamingStyles) {
  struct SCase {
    std::int32_t m_iIndex;
    std::int32_t m_nSectors;
    std::int32_t m_iStyle;
    bool m_bCompass;
    const char* m_szLabel;
  };
  // The third case asks for index 16 of 16, one past the last: the label is empty, with no fall
  // back to degrees. Twelve sectors have no compass names, so that case gives a range although
  // compass points are on.
  const SCase cases[] = {
      {2, 4, 0, true, "S"},           {3, 16, 1, true, "ENE"},          {16, 16, 0, true, ""},
      {1, 16, 1, false, "22.5\u00B0"}, {1, 16, 2, false, "Sector 22.5\u00B0"},
      {0, 12, 0, true, "345\u00B0 - 15\u00B0"}, {1, 32, 0, false, "5.625\u00B0 - 16.875\u00B0"},
      {0, 1, 0, false, "0\u00B0 - 360\u00B0"},
  };
  for (const SCase& c : cases) {
    SSectorLabelOptions options;
    options.m_nLabelType = c.m_iStyle;
    options.m_bUseCompassPoints = c.m_bCompass;
    EXPECT_EQ(GetSectorLabel(c.m_iIndex, c.m_nSectors, options), c.m_szLabel) << c.m_iIndex << " of " << c.m_nSectors;
  }
}

}  // namespace

namespace {

TEST(SectorLabels, ListsOnlyForOneTo720Sectors) {
  const SSectorLabelOptions options;
  EXPECT_TRUE(GetSectorLabels(0, options).empty());
  EXPECT_TRUE(GetSectorLabels(721, options).empty());
  // 720 is the last count accepted; 721 above gives an empty list.
  EXPECT_EQ(GetSectorLabels(720, options).size(), 720u);
  SSectorLabelOptions ranges;
  ranges.m_nLabelType = 0;
  ranges.m_bUseCompassPoints = false;
  EXPECT_EQ(GetSectorLabels(1, ranges), (std::vector<std::string>{"0\u00B0 - 360\u00B0"}));
}

}  // namespace
