// The candidate references of an adjustment made from the demo mast of the
// test data: its reference, 0.8 times the mast's 80 m speed plus 0.5 m/s,
// and a shorter copy of it covering the first half of the record; both
// long-term references, listed in that order after the mast.
#include "grids/formatters/onsite_vs_reference_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/demo_mast_adjustment_test_helpers.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace onsite_vs_reference_tables_test {

using aeolyx_engine_lib::CLongTermAdjustment;
namespace lta = aeolyx_engine_lib::testing;

constexpr platform::ColorRef kSpeedColor = platform::MakeColorRef(231, 243, 254);

class OnsiteVsReferenceTables : public testing::CFormattedGridTest {
 protected:
  void SetUp() override {
    CFormattedGridTest::SetUp();
    m_made = lta::AddDemoMastAdjustment(m_workbook);
    ASSERT_NE(m_made.m_pAdjustment, nullptr);
    aeolyx_engine_lib::CDataFrame& shorter = *lta::AddDataset(m_workbook, "Short", nullptr, 0).m_pDataFrame;
    shorter.SetTimeContext(
        aeolyx_engine_lib::CTimeContext(m_made.m_pReference->GetReferenceDate(), m_made.m_pReference->GetTimeStep()));
    const std::size_t steps = static_cast<std::size_t>(m_made.m_pReference->GetNumberOfTimeSteps()) / 2;
    shorter.GetNumberOfTimeStepsForWriting(aeolyx_engine_lib::TestWriteKey()) = steps;
    const std::vector<float>& speeds = m_made.m_pReference->FindColumnByID("WS")->GetValues();
    lta::AddColumn(shorter, "WS", 3, 1, 50.0f).GetValuesForWriting(aeolyx_engine_lib::TestWriteKey()) =
        std::vector<float>(speeds.begin(), speeds.begin() + static_cast<std::ptrdiff_t>(steps));
    m_workbook.SetLongTermReferenceDatasets({lta::kScaledReferenceID, "Short"}, true);
  }
  CLongTermAdjustment& Adjustment() { return *m_made.m_pAdjustment; }

  aeolyx_engine_lib::CWorkbook m_workbook;
  lta::SDemoMastAdjustment m_made;
};

// With both places given the table shows the reference's coordinates and
// its distance from the onsite mast: one degree of latitude due north,
// 111.2 km on a sphere of 6,371 km; with the onsite's place not known, the
// reference's coordinates alone.
TEST_F(OnsiteVsReferenceTables, TheDistanceNeedsBothPlaces) {
  m_made.m_pOnsite->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_location.SetLatitudeLongitude(55.0, 8.0);
  m_made.m_pReference->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey())
      .m_location.SetLatitudeLongitude(56.0, 8.0);
  const std::string reference = lta::kScaledReferenceID;
  {
    const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasets unit(Adjustment(), false, {});
    CGridFormatterPrimaryOnsiteVsAllReferenceDatasets table(unit, reference, false);
    Grid().DisplayFormatter(table, false);
    ExpectTexts({{3, 0, "N 56.000000"}, {4, 0, "E 8.000000"}, {5, 0, "111.2 km N"}});
  }
  m_made.m_pOnsite->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_location =
      aeolyx_engine_lib::CLocation();
  const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasets unit(Adjustment(), false, {});
  CGridFormatterPrimaryOnsiteVsAllReferenceDatasets table(unit, reference, false);
  Grid().DisplayFormatter(table, false);
  ExpectTexts({{3, 0, "N 56.000000"}, {5, 0, "unknown"}});
}

// The mast regressed on its exact scale: slope 1.25, intercept -0.625,
// R2 1, and the predicted onsite mean is the reference's scaled back.
TEST_F(OnsiteVsReferenceTables, EveryCandidateAgainstTheOnsiteDataset) {
  const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasets unit(Adjustment(), false, {});
  ASSERT_EQ(unit.m_aCandidates.size(), 2u);
  const std::string reference = lta::kScaledReferenceID;
  CGridFormatterPrimaryOnsiteVsAllReferenceDatasets table(unit, reference, false);
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 2);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 22);
  const aeolyx_engine_lib::SReferenceCandidateResults& first = unit.m_aCandidates[0];
  EXPECT_EQ(first.m_idDataset, reference);
  const int hws = aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS();
  const bool factors = aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors();
  ExpectTexts({
      {9, 0, GetCountText(first.m_regressionLLS.m_iCount).toStdString().c_str()},
      {10, 0, GetFixedNumberText(-0.625f, hws).toStdString().c_str()},
      {11, 0, "1.250"},
      {12, 0, "1.000"},
      {13, 0, GetFixedNumberText(unit.m_statsOnsite.GetMoMM(factors), hws).toStdString().c_str()},
      {14, 0, GetFixedNumberText(first.m_fPredictedOnsiteMoMM, hws).toStdString().c_str()},
      {6, 0, GetFixedNumberText(first.m_statsLongTerm.GetMoMM(factors), hws).toStdString().c_str()},
      // A reference of fewer than two years: no inter-annual variability,
      // so no uncertainty proportional to it (never a certain 0.00 %).
      {7, 0, ""},
      {16, 0, ""},
      {17, 0, GetCountText(first.m_rsqDirection.m_iCount).toStdString().c_str()},
      {20, 0, GetCountText(first.m_rsqTemperature.m_iCount).toStdString().c_str()},
      // The copied vane and thermometer agree exactly.
      {18, 0, "1.000"},
      {21, 0, "1.000"},
      // Neither dataset has a place: no coordinates, no distance.
      {3, 0, "unknown"},
      {4, 0, "unknown"},
      {5, 0, "unknown"},
  });
  EXPECT_NEAR(first.m_fPredictedOnsiteMoMM, 1.25f * first.m_statsLongTerm.GetMoMM(factors) - 0.625f, 1e-3f);
  EXPECT_EQ(Grid().GetText(-1, 1).toStdString(), unit.m_aCandidates[1].m_strName);
  // The shorter copy: its own time steps, half of the first's.
  EXPECT_LT(unit.m_aCandidates[1].m_regressionLLS.m_iCount, first.m_regressionLLS.m_iCount);
  EXPECT_EQ(table.GetColumnHeadingText(0, 1).toStdString(),
            "Period of Record " + date_time_functions::GetTimeZoneText(
                                      unit.m_drOnsitePeriodOfRecord.GetStart().m_oiUTCOffsetMinutes, true));
  EXPECT_EQ(table.GetColumnHeadingText(9, 1).toStdString(), "Regression with Onsite (LLS)");
  EXPECT_EQ(table.GetColumnHeadingText(-1, 2).toStdString(), "\nReference\nDataset");
  EXPECT_EQ(table.GetCellTooltip(12, -1).toStdString(),
            "R2 of LLS regression in speed between long term and onsite datasets");
  EXPECT_FALSE(table.GetCellTooltip(0, 0).isEmpty());
  // The reference's row darker.
  ExpectColors({{0, 0, testing::kBlackText, DarkenColor(testing::kWhiteCell, 12)},
                {0, 1, testing::kBlackText, testing::kWhiteCell},
                {6, 0, testing::kBlackText, DarkenColor(kSpeedColor, 12)},
                {6, 1, testing::kBlackText, kSpeedColor}});
  ExpectWidths({{-1, 115}, {0, 66}, {5, 100}, {21, 42}});

  // Total least squares: the heading and the regression columns follow.
  CGridFormatterPrimaryOnsiteVsAllReferenceDatasets tls(unit, reference, true);
  EXPECT_EQ(tls.GetColumnHeadingText(9, 1).toStdString(), "Regression with Onsite (TLS)");
  EXPECT_EQ(tls.GetCellText(11, 0), GetFixedNumberText(first.m_regressionOrthogonal.m_fSlope, 3));
  EXPECT_EQ(tls.GetCellTooltip(11, -1), table.GetCellTooltip(11, -1));
  EXPECT_NE(Grid().GetTableText(false).indexOf(QStringLiteral("Dataset Properties")), -1);
  EXPECT_NE(table.GetHTMLTable(8).find("Regression with Onsite (LLS)"), std::string::npos);
}

// A candidate of one speed (5 m/s at every step, a calm one alike) shares
// its steps with the mast, but no line relates a reference that does not
// vary (NumPy's polyfit of it fails): its row counts the pairs and leaves
// the line's intercept, slope and R2, the predicted MoMM and its change
// blank, by least squares and by total least squares, never 0.000.
TEST_F(OnsiteVsReferenceTables, NoLineOfACandidateWithoutSpread) {
  for (const float speed : {5.0f, 0.0f}) {
    SCOPED_TRACE(speed);
    std::vector<float>& values = m_workbook.GetDataset("Short")->m_pDataFrame->FindColumnByID("WS")->GetValuesForWriting(
        aeolyx_engine_lib::TestWriteKey());
    std::fill(values.begin(), values.end(), speed);
    m_workbook.GetDataset("Short")->m_lstResampledDataFrames.clear();
    const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasets unit(Adjustment(), false, {});
    ASSERT_EQ(unit.m_aCandidates.size(), 2u);
    const aeolyx_engine_lib::SReferenceCandidateResults& flat = unit.m_aCandidates[1];
    ASSERT_GE(flat.m_regressionLLS.m_iCount, aeolyx_engine_lib::kLeastPairsOfARelation);
    for (const bool totalLeastSquares : {false, true}) {
      SCOPED_TRACE(totalLeastSquares ? "TLS" : "LLS");
      EXPECT_FALSE(flat.GetSpeedFitOutcome(totalLeastSquares).IsMade());
      EXPECT_TRUE(unit.m_aCandidates[0].GetSpeedFitOutcome(totalLeastSquares).IsMade());
      CGridFormatterPrimaryOnsiteVsAllReferenceDatasets table(unit, lta::kScaledReferenceID, totalLeastSquares);
      EXPECT_EQ(table.GetCellText(9, 1), GetCountText(flat.m_regressionLLS.m_iCount));
      for (const int col : {10, 11, 12, 14, 15}) {
        EXPECT_EQ(table.GetCellText(col, 1).toStdString(), "") << col;
      }
      EXPECT_FALSE(table.GetCellText(11, 0).isEmpty());
    }
  }
}

// The onsite row first and darker, "-" where it has nothing to compare;
// the reference's own row darker, found by its dataset ID although the
// list leaves the onsite dataset out. A difference not made is a blank
// cell, never a -1 or 0 that reads as one.
TEST_F(OnsiteVsReferenceTables, ExtraTableMarksTheReferenceByItsID) {
  aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasetsExtra unit(Adjustment(), 12, false, {});
  ASSERT_EQ(unit.m_aCandidates.size(), 2u);
  aeolyx_engine_lib::SReferenceCandidateExtraResults& second = unit.m_aCandidates[1];
  second.m_ofWeibullADifference.reset();
  second.m_ofWeibullKDifference.reset();
  second.m_ofWindRoseDifference.reset();
  CGridFormatterPrimaryOnsiteVsAllReferenceDatasetsExtra table(unit, Adjustment().GetReferenceDatasetID());
  Grid().DisplayFormatter(table, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 3);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 9);
  for (const int col : {0, 1, 4, 6, 8}) {
    EXPECT_EQ(Grid().GetText(col, 0).toStdString(), "-") << col;
    EXPECT_EQ(table.GetAlignment(col, 0), 4) << col;
  }
  const aeolyx_engine_lib::SReferenceCandidateExtraResults& first = unit.m_aCandidates[0];
  ExpectTexts({
      {-1, 0, unit.m_strOnsiteName.c_str()},
      {1, 1, "1.000"},
      {2, 1, GetCountText(first.m_statsSpeed.m_nCount).toStdString().c_str()},
      {5, 1, GetFixedNumberText(first.m_statsSpeed.m_Weibull.m_fK, 3).toStdString().c_str()},
      {6, 1, GetFigureText(first.m_ofWeibullKDifference, 2).toStdString().c_str()},
      // The copied vane: the same rose.
      {8, 1, "0.00"},
      {4, 2, ""},
      {6, 2, ""},
      {8, 2, ""},
  });
  // The workbook lists the reference second, the table first among the
  // candidates: a position would mark the shorter copy.
  ExpectColors({{2, 0, testing::kBlackText, DarkenColor(kSpeedColor, 12)},
                {2, 1, testing::kBlackText, DarkenColor(kSpeedColor, 12)},
                {2, 2, testing::kBlackText, kSpeedColor},
                {0, 2, testing::kBlackText, testing::kWhiteCell}});
  std::vector<SCellRange> ranges;
  table.GetMergedCells(ranges);
  EXPECT_EQ(ranges.size(), 4u);
  EXPECT_EQ(table.GetColumnHeadingText(-1, 1).toStdString(), "Dataset");
}

// Without long-term references there are no rows.
TEST(OnsiteVsReferenceTablesEmpty, NoCandidates) {
  aeolyx_engine_lib::CWorkbook workbook;
  const lta::SDemoMastAdjustment made = lta::AddDemoMastAdjustment(workbook);
  ASSERT_NE(made.m_pAdjustment, nullptr);
  const aeolyx_engine_lib::CVizadivaOnsiteVsAllOtherDatasets unit(*made.m_pAdjustment, false, {});
  CGridFormatterPrimaryOnsiteVsAllReferenceDatasets table(unit, "", false);
  EXPECT_EQ(table.GetNumberOfRows(), 0);
  EXPECT_EQ(table.GetCellText(0, 0), QString());
}

}  // namespace onsite_vs_reference_tables_test
}  // namespace ui
