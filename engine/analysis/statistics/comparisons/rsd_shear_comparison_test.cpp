// The shear comparison of a remote-sensing device with its reference mast:
// profiles of known power laws per column group, and the pairing of the
// two sides by their heights within the tolerance.
#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kShearSteps = 300;

// Speeds of the power law of the exponent at the heights, varying in time.
CDataFrame& AddLawMast(CWorkbook& workbook, const std::string& id, const std::string& prefix, float alpha,
                       const std::vector<float>& heights, const char* start = "2021-01-01T00:00:00Z") {
  CDataFrame& frame = *testing::AddDataset(workbook, id, start, kShearSteps).m_pDataFrame;
  frame.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
  frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = id + " nickname";
  for (const float h : heights) {
    std::vector<float>& values = testing::AddColumn(frame, prefix + std::to_string(static_cast<int>(h * 10)), 3, 1, h)
                                     .GetValuesForWriting(TestWriteKey());
    for (std::uint64_t i = 0; i < kShearSteps; ++i) {
      values[i] = (5.0f + static_cast<float>(i % 7)) * std::pow(h / 80.0f, alpha);
    }
  }
  return frame;
}

TEST(RSDShearComparison, KnownExponentsPairedByHeights) {
  CWorkbook workbook;
  AddLawMast(workbook, "Lidar", "L", 0.2f, {40.0f, 60.0f, 80.0f});
  AddLawMast(workbook, "Mast", "M", 0.15f, {40.0f, 60.0f, 80.4f, 100.0f});
  SRSDComparisonSettings settings;
  settings.m_RSDDataset.m_idDataset = "Lidar";
  settings.m_RSDDataset.m_aasShearColumnIDs = {{"L400", "L800"}, {"L600", "L800"}};
  settings.m_ReferenceDataset.m_idDataset = "Mast";
  // 80.4 m matches 80 m within the metre of tolerance; 100 m matches none.
  settings.m_ReferenceDataset.m_aasShearColumnIDs = {{"M600", "M804"}, {"M400", "M804"}, {"M400", "M1000"}};
  CVizadivaWindShearProfileKitAndCaboodle kit;
  ASSERT_TRUE(kit.Generate(workbook, settings, CFilterCriteria(workbook)));
  EXPECT_EQ(kit.m_sRSDName, "Lidar nickname");
  EXPECT_EQ(kit.m_sReferenceName, "Mast nickname");
  ASSERT_EQ(kit.m_RSDCaboodle.GetNumberOfVizadivas(), 2u);
  ASSERT_EQ(kit.m_ReferenceCaboodle.GetNumberOfVizadivas(), 3u);
  const struct {
    const char* m_sRSD;
    const char* m_sReference;
    float m_fRSD;
    float m_fReference;
  } expected[] = {
      {"40m & 80m", "40m & 80.4m", 0.2f, 0.15f},
      {"60m & 80m", "60m & 80.4m", 0.2f, 0.15f},
      {"", "40m & 100m", MissingValue, 0.15f},
  };
  ASSERT_EQ(kit.m_aRows.size(), std::size(expected));
  for (std::size_t i = 0; i < kit.m_aRows.size(); ++i) {
    const SShearComparisonRow& row = kit.m_aRows[i];
    EXPECT_EQ(row.m_sRSDHeights, expected[i].m_sRSD) << i;
    EXPECT_EQ(row.m_sReferenceHeights, expected[i].m_sReference) << i;
    EXPECT_NEAR(row.m_fRSDShearExponent, expected[i].m_fRSD, 1e-3f) << i;
    EXPECT_NEAR(row.m_fReferenceShearExponent, expected[i].m_fReference, 1e-3f) << i;
    EXPECT_EQ(row.m_iReferenceTimeSteps, static_cast<std::int32_t>(kShearSteps)) << i;
  }
  // (device - reference) / device; none without the device's side.
  EXPECT_NEAR(kit.m_aRows[0].m_fDifference, 0.25f, 1e-3f);
  EXPECT_EQ(kit.m_aRows[2].m_fDifference, 0.0f);
  EXPECT_EQ(kit.m_aRows[2].m_iRSDTimeSteps, 0);

  // A dataset without a frame: false, the rows of the last run kept.
  settings.m_ReferenceDataset.m_idDataset = "Nowhere";
  EXPECT_FALSE(kit.Generate(workbook, settings, CFilterCriteria(workbook)));
  EXPECT_EQ(kit.m_aRows.size(), std::size(expected));
}

// Masts carry their sensors in pairs: a group of two sensors at each of
// two heights is a two-height profile, matched and fitted as one.
TEST(RSDShearComparison, PairedSensorsAtEachHeightMakeOneProfile) {
  CWorkbook workbook;
  AddLawMast(workbook, "Lidar", "L", 0.2f, {40.0f, 80.0f});
  AddLawMast(workbook, "Mast", "M", 0.15f, {40.0f, 40.2f, 80.0f, 80.2f});
  SRSDComparisonSettings settings;
  settings.m_RSDDataset.m_idDataset = "Lidar";
  settings.m_RSDDataset.m_aasShearColumnIDs = {{"L400", "L800"}};
  settings.m_ReferenceDataset.m_idDataset = "Mast";
  settings.m_ReferenceDataset.m_aasShearColumnIDs = {{"M400", "M402", "M800", "M802"}};
  CVizadivaWindShearProfileKitAndCaboodle kit;
  ASSERT_TRUE(kit.Generate(workbook, settings, CFilterCriteria(workbook)));
  ASSERT_EQ(kit.m_aRows.size(), 1u) << "the pair matched, not left alone";
  const SShearComparisonRow& row = kit.m_aRows[0];
  EXPECT_EQ(row.m_sReferenceHeights, "40m & 80m");
  EXPECT_EQ(row.m_iReferenceTimeSteps, static_cast<std::int32_t>(kShearSteps));
  EXPECT_NEAR(row.m_fReferenceShearExponent, 0.15f, 5e-3f);
  EXPECT_NEAR(row.m_fDifference, 0.25f, 0.03f);
}

// Of a device and a mast that share no step, under concurrency across
// datasets: both sides hold no step and so no exponent, not one of 0.
TEST(RSDShearComparison, NoSharedStepGivesNoExponent) {
  CWorkbook workbook;
  AddLawMast(workbook, "Lidar", "L", 0.2f, {40.0f, 80.0f});
  AddLawMast(workbook, "Mast", "M", 0.15f, {40.0f, 80.0f}, "2022-01-01T00:00:00Z");
  SRSDComparisonSettings settings;
  settings.m_RSDDataset.m_idDataset = "Lidar";
  settings.m_RSDDataset.m_aasShearColumnIDs = {{"L400", "L800"}};
  settings.m_ReferenceDataset.m_idDataset = "Mast";
  settings.m_ReferenceDataset.m_aasShearColumnIDs = {{"M400", "M800"}};
  settings.m_akColumns = {TriKey("Lidar", "", "L400"), TriKey("Lidar", "", "L800"), TriKey("Mast", "", "M400"),
                          TriKey("Mast", "", "M800")};
  CFilterCriteria filter(workbook);
  filter.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  CVizadivaWindShearProfileKitAndCaboodle kit;
  ASSERT_TRUE(kit.Generate(workbook, settings, filter));
  ASSERT_EQ(kit.m_aRows.size(), 1u);
  const SShearComparisonRow& row = kit.m_aRows[0];
  EXPECT_EQ(row.m_iRSDTimeSteps, 0);
  EXPECT_EQ(row.m_iReferenceTimeSteps, 0);
  EXPECT_EQ(row.m_fRSDShearExponent, MissingValue);
  EXPECT_EQ(row.m_fReferenceShearExponent, MissingValue);
  EXPECT_EQ(row.m_fDifference, 0.0f);
}

// Profiles whose measurements stand at the given heights.
CVizadivaWindShearProfile ProfileAt(const std::vector<float>& heights, float tolerance) {
  CVizadivaWindShearProfile profile(CVizadivaSettingsWindShear(CWorkbook(), CFilterCriteria(), false), tolerance, 1);
  for (const float h : heights) {
    CVizadivaWindShearProfile::CMeasurement measurement;
    measurement.m_fHeight = h;
    profile.GetMeasurementsForChange().push_back(measurement);
  }
  return profile;
}

TEST(RSDShearComparison, PairingWithinTheTolerance) {
  const struct {
    const char* m_sCase;
    std::vector<float> m_afRSD;
    std::vector<float> m_afReference;
    float m_fTolerance;
    std::size_t m_nRows;  // one row when they pair, two when not
  } cases[] = {
      {"within a metre", {80.0f, 40.0f}, {80.9f, 40.5f}, 1.0f, 1},
      {"a metre out", {80.0f, 40.0f}, {81.1f, 40.0f}, 1.0f, 2},
      {"no tolerance, equal", {80.0f, 40.0f}, {80.0f, 40.0f}, 0.0f, 1},
      {"no tolerance, apart", {80.0f, 40.0f}, {80.01f, 40.0f}, 0.0f, 2},
      {"heights in the other order", {80.0f, 40.0f}, {40.0f, 80.0f}, 1.0f, 2},
      {"neither of two heights", {80.0f, 60.0f, 40.0f}, {80.0f}, 1.0f, 1},
  };
  for (const auto& c : cases) {
    CVizadivaWindShearProfileKitAndCaboodle kit;
    kit.m_RSDCaboodle.m_lstVizadivas.emplace_back().m_Vizadiva = ProfileAt(c.m_afRSD, c.m_fTolerance);
    kit.m_ReferenceCaboodle.m_lstVizadivas.emplace_back().m_Vizadiva = ProfileAt(c.m_afReference, 5.0f);
    EXPECT_TRUE(kit.BuildComparisonRows()) << c.m_sCase;
    EXPECT_EQ(kit.m_aRows.size(), c.m_nRows) << c.m_sCase;
  }
  // One reference profile serves every device profile it matches.
  CVizadivaWindShearProfileKitAndCaboodle kit;
  for (int i = 0; i < 2; ++i) {
    kit.m_RSDCaboodle.m_lstVizadivas.emplace_back().m_Vizadiva = ProfileAt({80.0f, 40.0f}, 1.0f);
  }
  kit.m_ReferenceCaboodle.m_lstVizadivas.emplace_back().m_Vizadiva = ProfileAt({80.0f, 40.0f}, 1.0f);
  ASSERT_TRUE(kit.BuildComparisonRows());
  ASSERT_EQ(kit.m_aRows.size(), 2u);
  EXPECT_EQ(kit.m_aRows[1].m_sReferenceHeights, "80m & 40m");
  // Different counts at the two levels show as -1 and still differ.
  kit.m_RSDCaboodle.m_lstVizadivas[0].m_Vizadiva.GetMeasurementsForChange()[0].m_Stats.m_nCount = 5;
  ASSERT_TRUE(kit.BuildComparisonRows());
  EXPECT_EQ(kit.m_aRows[0].m_iRSDTimeSteps, -1);
  // Nothing on either side.
  CVizadivaWindShearProfileKitAndCaboodle none;
  EXPECT_FALSE(none.BuildComparisonRows());
  EXPECT_TRUE(none.m_aRows.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
