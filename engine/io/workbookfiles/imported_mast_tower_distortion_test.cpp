// The tower-distortion unit end to end on a real mast file: north and south
// booms at three heights with three vanes, against the ratios of a NumPy
// cross-check (testdata/crosscheck/mast_tower_distortion.py).
#include <gtest/gtest.h>

#include <string>

#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

// Imports the mast file into a workbook, lets the unit find its own speed pairs with their vanes,
// then compares each pair's results with the row of kPairs at the same position. The whole-period
// result comes first for each pair, because the yearly and monthly results are then held against
// it: the record falls in a single month, so each narrower period must contain the same steps. The
// unit needs the frame to find pairs and the workbook to give results, so the import has to
// precede both.
struct SPairReference {
  const char* m_sSpeedA;
  const char* m_sSpeedB;
  const char* m_sDirection;
  std::uint64_t m_nTriples;
  // Sectors that hold at least one triple: 39 for the first pair leaves 33 of the 72 sectors
  // empty.
  std::size_t m_nSectorsWithData;
  // In each row of kPairs the uncertainty is half the standard deviation of the mean ratios, as in
  // 0.0672314 / 2 = 0.0336157.
  float m_fTowerDistortionFactor, m_fScatterFactor, m_fStdevOfMeanRatios, m_fTowerEffectsUncertainty;
  // A zero-based index into the bins, used for the ratio and the difference results alike.
  std::size_t m_iFullestSector;
  std::uint64_t m_nFullestCount;
  float m_fPercentile10, m_fMedian, m_fPercentile90, m_fMedianDifference;
};

// From mast_tower_distortion.py.
const SPairReference kPairs[] = {
    {"Spd80mN", "Spd80mS", "Dir78mS", 188, 39, 0.0542215f, 0.0477181f, 0.0672314f, 0.0336157f, 47, 24, 0.7888631f,
     1.015862f, 1.019331f, 0.2299995f},
    {"Spd60mN", "Spd60mS", "Dir58mS", 188, 42, 0.063378f, 0.0584679f, 0.0885403f, 0.0442702f, 46, 28, 0.826f,
     1.022222f, 1.025728f, 0.3100004f},
    {"Spd40mN", "Spd40mS", "Dir38mS", 188, 41, 0.0480773f, 0.0508145f, 0.0810742f, 0.0405371f, 45, 23, 0.8539621f,
     1.022222f, 1.025458f, 0.2600002f},
};

void ExpectRelative(float actual, float expected, const std::string& what) {
  // The tolerance scales with the expected value: for 0.0542215 it is about 0.0000108. An expected
  // value of 0 would leave no tolerance.
  EXPECT_NEAR(actual, expected, 2e-4f * std::fabs(expected)) << what;
}

TEST(ImportedMastTowerDistortion, PairsByHeightAgainstTheCrossCheck) {
  CWorkbook workbook;
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {testing::TestDataPath("generic/mast_10min_demo.csv")};
  AddDataToWorkbook(workbook, request, {});
  const CDataset* dataset = workbook.FindDataset("mast_10min_demo");
  ASSERT_NE(dataset, nullptr);
  const CDataFrame& frame = *dataset->m_pDataFrame;

  CVizadivaTowerDistortion unit;
  unit.m_idDataset = dataset->m_sDatasetID;
  // The unit owns its filter. Built from the frame and not restricted further, it lets through all
  // 188 triples of the reference.
  unit.m_pFilterCriteria = std::make_unique<CFilterCriteria>(frame);
  unit.FindSensorPairs(frame);
  // Pairs are matched by index, so they must come in the order of kPairs, 80 m first. The size
  // check ends the test before a short list could be indexed past its end.
  ASSERT_EQ(unit.m_aSensorPairs.size(), std::size(kPairs));
  for (std::size_t p = 0; p < std::size(kPairs); ++p) {
    const SPairReference& reference = kPairs[p];
    const CVizadivaTowerDistortion::CSensorPairData& pair = unit.m_aSensorPairs[p];
    EXPECT_EQ(pair.GetSpeedA().m_sColumnID, reference.m_sSpeedA);
    EXPECT_EQ(pair.GetSpeedB().m_sColumnID, reference.m_sSpeedB);
    EXPECT_EQ(pair.GetDirection().m_sColumnID, reference.m_sDirection);
    EXPECT_NE(pair.m_iColor, 0);

    const CVizadivaTowerDistortion::SPeriodResults* whole = unit.GetWholePeriodResult(workbook, p);
    ASSERT_NE(whole, nullptr);
    const CVizadivaRatioBySector& ratio = whole->m_RatioBySector;
    // Over the full circle, 72 sectors are 5 degrees wide each. The check also guards the index
    // below, which reaches 47.
    ASSERT_EQ(ratio.m_aBins.size(), 72u);
    EXPECT_EQ(ratio.m_iTotalOccurrences, reference.m_nTriples);
    EXPECT_EQ(ratio.GetSectorMidpoints(false).size(), reference.m_nSectorsWithData);
    ExpectRelative(ratio.m_fTowerDistortionFactor, reference.m_fTowerDistortionFactor, "tower distortion factor");
    ExpectRelative(ratio.m_fScatterFactor, reference.m_fScatterFactor, "scatter factor");
    ExpectRelative(ratio.m_fStdevOfMeanRatios, reference.m_fStdevOfMeanRatios, "stdev of mean ratios");
    ExpectRelative(ratio.m_fTowerEffectsUncertainty, reference.m_fTowerEffectsUncertainty, "uncertainty");
    const CVizadivaRatioBySectorBin& fullest = ratio.m_aBins[reference.m_iFullestSector];
    EXPECT_EQ(fullest.m_nCount, reference.m_nFullestCount);
    // EXPECT_FLOAT_EQ allows only 4 units in the last place, far less than ExpectRelative, so the
    // percentiles must be interpolated just as in the cross-check.
    EXPECT_FLOAT_EQ(fullest.m_fPercentile10, reference.m_fPercentile10);
    EXPECT_FLOAT_EQ(fullest.m_fMedian, reference.m_fMedian);
    EXPECT_FLOAT_EQ(fullest.m_fPercentile90, reference.m_fPercentile90);
    EXPECT_FLOAT_EQ(whole->m_DifferenceBySector.m_aBins[reference.m_iFullestSector].m_fMedian,
                    reference.m_fMedianDifference);
    EXPECT_EQ(whole->m_DifferenceBySector.m_iTotalOccurrences, reference.m_nTriples);
    // The ratios, differences and directions hold one entry per triple, so their sizes must agree.
    EXPECT_EQ(whole->m_afRatios.size(), reference.m_nTriples);
    EXPECT_EQ(whole->m_afDifferences.size(), reference.m_nTriples);
    EXPECT_EQ(whole->m_afRatioDirections.size(), whole->m_afRatios.size());

    // The record lies in January 2016: one year, one month.
    const auto* years = unit.GetPeriodResults(workbook, p, CVizadivaTowerDistortion::kByYear);
    ASSERT_NE(years, nullptr);
    ASSERT_EQ(years->size(), 1u);
    EXPECT_EQ(years->front().m_sLabel, "2016");
    EXPECT_EQ(years->front().m_RatioBySector.m_iTotalOccurrences, reference.m_nTriples);
    const auto* months = unit.GetPeriodResults(workbook, p, CVizadivaTowerDistortion::kByYearAndMonth);
    ASSERT_EQ(months->size(), 1u);
    EXPECT_EQ(months->front().m_sLabel, "2016 Jan");
    // Compares element by element: the month must hold the same ratios in the same order, not
    // merely as many.
    EXPECT_EQ(months->front().m_afRatios, whole->m_afRatios);
  }
  // The pairs have indexes 0 to 2, so 3 is the first one past the end and must give null.
  EXPECT_EQ(unit.GetPeriodResults(workbook, 3, 0), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
