// The thresholds of the remote-sensing test as the profile's JSON text, and
// the groups and height checks of the comparison settings.
#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// Each 32-bit value widened to double in its shortest exact form.
const char* const kDefaultText = R"({
    "virarurar": {
        "thresholds_above2MPS": {
            "minimum_DRR_in_percent": 80.0,
            "minimum_slope": 0.9800000190734863,
            "maximum_slope": 1.0099999904632568,
            "minimum_offset": -0.30000001192092896,
            "maximum_offset": 0.30000001192092896,
            "minimum_rsquared_overall": 0.9800000190734863,
            "minimum_rsquared_dominant_sectors": 0.9900000095367432,
            "minimum_mean_deviation": -0.5,
            "maximum_mean_deviation": 0.5,
            "maximum_stddev_of_deviation": 1.0
        },
        "thresholds_4to16MPS": {
            "minimum_DRR_in_percent": 80.0,
            "minimum_slope": 0.9800000190734863,
            "maximum_slope": 1.0099999904632568,
            "minimum_offset": -0.30000001192092896,
            "maximum_offset": 0.30000001192092896,
            "minimum_rsquared_overall": 0.9800000190734863,
            "minimum_rsquared_dominant_sectors": 0.9900000095367432,
            "minimum_mean_deviation": -0.5,
            "maximum_mean_deviation": 0.5,
            "maximum_stddev_of_deviation": 1.0
        }
    }
})";

// The text is compared character by character, so it also pins the order of the names, the
// indentation, the ".0" of whole numbers and the missing line break at the end.
TEST(RSDComparisonThresholds, DefaultsAndTheirText) {
  const SRSDComparisonTestThresholds thresholds;
  EXPECT_EQ(thresholds.m_Above2MPS, thresholds.m_4to16MPS);
  EXPECT_EQ(thresholds.ToJsonText(), kDefaultText);
}

// Covers the way through text and the tolerance of the comparison, with values that differ from
// the defaults so that a reading that did nothing would show.
TEST(RSDComparisonThresholds, RoundTripAndEquality) {
  SRSDComparisonTestThresholds written;
  written.m_Above2MPS.m_fMinimumSlope = 0.95f;
  written.m_4to16MPS.m_fMaximumStdDevOfDeviation = 0.75f;
  // A zero takes the comparison into its absolute branch, used further down.
  written.m_4to16MPS.m_fMinimumOffset = 0.0f;
  SRSDComparisonTestThresholds read;
  read.FromJsonText(written.ToJsonText());
  // Compared as plain floats without tolerance: the text holds the exact double of each float, so
  // nothing may be lost on the way.
  EXPECT_EQ(read.m_Above2MPS.m_fMinimumSlope, 0.95f);
  EXPECT_EQ(read.m_4to16MPS.m_fMaximumStdDevOfDeviation, 0.75f);
  EXPECT_EQ(read.m_4to16MPS, written.m_4to16MPS);
  // Several members differ by far more than the tolerance, among them the minimum slopes, 0.95
  // against 0.98.
  EXPECT_FALSE(read.m_Above2MPS == read.m_4to16MPS);
  // Within a relative 1e-4, or 1e-4 next to 0.
  SThresholdSet near = written.m_4to16MPS;
  near.m_fMinimumOffset = 0.00009f;
  // The relative difference is about 0.00009, just inside the limit, while the offset one line up
  // is tested by its absolute size against 0.
  near.m_fMaximumSlope *= 1.00009f;
  EXPECT_EQ(near, written.m_4to16MPS);
  // Twice the absolute limit. The slope is still within its own, so the offset alone makes the
  // sets differ.
  near.m_fMinimumOffset = 0.0002f;
  EXPECT_FALSE(near == written.m_4to16MPS);
}

// Each row gives a text and three values that show how far the reading got. The minimum slope is
// the second name in reading order and the maximum standard deviation the last, while the slope of
// the other range shows whether the second set was reached.
TEST(RSDComparisonThresholds, TextsThatAreRefusedOrIncomplete) {
  const SThresholdSet defaults;
  const struct {
    const char* m_sCase;
    std::string m_sText;
    float m_fAbove2MinimumSlope;
    float m_fAbove2MaximumStdDev;
    float m_f4to16MinimumSlope;
  } cases[] = {
      {"empty", "", defaults.m_fMinimumSlope, defaults.m_fMaximumStdDevOfDeviation, defaults.m_fMinimumSlope},
      {"not JSON", "{ thresholds", defaults.m_fMinimumSlope, defaults.m_fMaximumStdDevOfDeviation,
       defaults.m_fMinimumSlope},
      {"no root", R"({"other": 1})", defaults.m_fMinimumSlope, defaults.m_fMaximumStdDevOfDeviation,
       defaults.m_fMinimumSlope},
      // Values that are no finite numbers keep their defaults.
      {"NaN and infinities",
       R"({"virarurar": {"thresholds_above2MPS": {"minimum_DRR_in_percent": 70, "minimum_slope": NaN,
          "maximum_slope": Infinity, "minimum_offset": -Infinity, "maximum_offset": 1e300,
          "minimum_rsquared_overall": 0.5, "minimum_rsquared_dominant_sectors": 0.5,
          "minimum_mean_deviation": -1, "maximum_mean_deviation": 1, "maximum_stddev_of_deviation": 2}}})",
       defaults.m_fMinimumSlope, 2.0f, defaults.m_fMinimumSlope},
      // Only the first set: the second keeps its defaults.
      {"first set only",
       R"({"virarurar": {"thresholds_above2MPS": {"minimum_DRR_in_percent": 70, "minimum_slope": 0.9,
          "maximum_slope": 1.1, "minimum_offset": -1, "maximum_offset": 1, "minimum_rsquared_overall": 0.5,
          "minimum_rsquared_dominant_sectors": 0.5, "minimum_mean_deviation": -1, "maximum_mean_deviation": 1,
          "maximum_stddev_of_deviation": 2}}})",
       0.9f, 2.0f, defaults.m_fMinimumSlope},
      // A missing key: the values before it are read, the rest default.
      {"missing key", R"({"virarurar": {"thresholds_above2MPS": {"minimum_DRR_in_percent": 70,
          "minimum_slope": 0.9, "minimum_offset": -1}}})",
       0.9f, defaults.m_fMaximumStdDevOfDeviation, defaults.m_fMinimumSlope},
      // A text where a number belongs ends the reading there.
      {"text value", R"({"virarurar": {"thresholds_above2MPS": {"minimum_DRR_in_percent": "many"}}})",
       defaults.m_fMinimumSlope, defaults.m_fMaximumStdDevOfDeviation, defaults.m_fMinimumSlope},
  };
  // In the row with a missing key the maximum slope is absent. The minimum slope before it is read
  // as 0.9, while the standard deviation after it stays at its default.
  for (const auto& c : cases) {
    SRSDComparisonTestThresholds thresholds;
    // No row expects 0.5, so a load that left the old value in place would fail in every row, the
    // empty text included.
    thresholds.m_Above2MPS.m_fMinimumSlope = 0.5f;  // loading starts from the defaults
    thresholds.FromJsonText(c.m_sText);
    EXPECT_EQ(thresholds.m_Above2MPS.m_fMinimumSlope, c.m_fAbove2MinimumSlope) << c.m_sCase;
    EXPECT_EQ(thresholds.m_Above2MPS.m_fMaximumStdDevOfDeviation, c.m_fAbove2MaximumStdDev) << c.m_sCase;
    EXPECT_EQ(thresholds.m_4to16MPS.m_fMinimumSlope, c.m_f4to16MinimumSlope) << c.m_sCase;
    // These three members receive Infinity, -Infinity and 1e300 in the row of non-finite numbers.
    // The last is a finite double that would not fit a float.
    EXPECT_TRUE(std::isfinite(thresholds.m_Above2MPS.m_fMaximumSlope)) << c.m_sCase;
    EXPECT_TRUE(std::isfinite(thresholds.m_Above2MPS.m_fMinimumOffset)) << c.m_sCase;
    EXPECT_TRUE(std::isfinite(thresholds.m_Above2MPS.m_fMaximumOffset)) << c.m_sCase;
  }
}

// Builds a mast with four columns and a lidar with two, then checks the shear groups, the height
// levels and what a copy takes along.
TEST(RSDComparisonSettings, ShearGroupsAndHeightLevels) {
  CWorkbook workbook;
  CDataFrame& mast = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", 4).m_pDataFrame;
  CDataFrame& lidar = *testing::AddDataset(workbook, "Lidar", "2021-01-01T00:00:00Z", 4).m_pDataFrame;
  // Set explicitly because the level counts below depend on it: 80 and 80.5 m lie 0.5 m apart,
  // within 1 m.
  mast.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
  lidar.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
  for (const float height : {40.0f, 60.0f, 80.0f, 80.5f}) {
    // The height is multiplied by ten so that 80 and 80.5 m get different IDs, M800 and M805; cut
    // to whole metres both would be M80.
    testing::AddColumn(mast, "M" + std::to_string(static_cast<int>(height * 10)), 3, 1, height);
  }
  for (const float height : {40.0f, 80.0f}) {
    testing::AddColumn(lidar, "L" + std::to_string(static_cast<int>(height)), 3, 1, height);
  }
  SRSDComparisonSettings settings;
  settings.m_RSDDataset.m_idDataset = "Lidar";
  // L40 stands in both groups, as a column may serve several profiles. The ID "gone" names no
  // column and must drop out without taking its group along.
  settings.m_RSDDataset.m_aasShearColumnIDs = {{"L40", "L80"}, {"L40", "gone"}};
  settings.m_ReferenceDataset.m_idDataset = "Mast";
  settings.m_ReferenceDataset.m_aasShearColumnIDs = {{"M400", "M800"}};
  const std::vector<std::vector<TriKey>> groups = settings.GetShearColumnKeyGroups(workbook);
  // Two groups of the device and one of the reference.
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].size(), 2u);
  ASSERT_EQ(groups[1].size(), 1u);
  EXPECT_EQ(groups[1][0].m_sColumnID, "L40");
  // The mast's group comes last although the mast was added to the workbook first: the order is
  // device, then reference, not that of the workbook.
  EXPECT_EQ(groups[2][1], TriKey("Mast", "", "M800"));

  // 80 and 80.5 m are one level: the mast's four columns stand at three.
  for (const CDataFrame* frame : {&mast, &lidar}) {
    for (const CDataColumn* column : frame->GetColumns()) {
      settings.m_akColumns.push_back(column->GetTriKey());
    }
  }
  // The lidar's two levels equal the maximum and are not too many; only a count above it is
  // reported.
  EXPECT_EQ(settings.GetDatasetIDsWithTooManyHeights(workbook, 2), (std::vector<std::string>{"Mast"}));
  // With a maximum of 3 the mast is at the limit too. Had 80 and 80.5 m counted as two levels, its
  // four would exceed it.
  EXPECT_TRUE(settings.GetDatasetIDsWithTooManyHeights(workbook, 3).empty());
  // A copy keeps datasets and thresholds, not the column list.
  settings.m_Thresholds.m_4to16MPS.m_fMinimumSlope = 0.9f;
  // The column list was filled above, so an empty one in the copy comes from the copy constructor
  // and not from the source.
  const SRSDComparisonSettings copy(settings);
  EXPECT_TRUE(copy.m_akColumns.empty());
  EXPECT_EQ(copy.m_RSDDataset.m_aasShearColumnIDs, settings.m_RSDDataset.m_aasShearColumnIDs);
  // The threshold was changed from its default of 0.98 just before the copy, so a copy that merely
  // started from defaults would fail here.
  EXPECT_EQ(copy.m_Thresholds.m_4to16MPS.m_fMinimumSlope, 0.9f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
