/*
 * Runs the workbook summary on two masts whose hours overlap by half, so that period, shared steps
 * and column choice all show in the counts. The fixture builds both masts and then the criteria;
 * each test changes the settings or the active flags before it calls Generate and reads
 * m_aDatasetSummaries. The masts differ on purpose in height unit, in sensors and in whether their
 * air density is calculated. Speeds have no gaps, so a count of speeds is simply a number of time
 * steps.
 */
#include "engine/analysis/statistics/summaries/workbook_statistical_summary.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using WorkbookSummary = CVizadivaWorkbookStatisticalSummary;

// B's heights are divided by this to give feet: 80 m is entered as about 262.47.
constexpr float kMetresPerFoot = 0.3048f;

// "A" from 00:00 and "B" from 00:30, six ten-minute steps each. A has
// speeds at 80, 80 and 60 m, a vane, a thermometer, a barometer, a
// hygrometer and a measured air density; B, kept in feet, a speed, a vane
// and calculated air densities.
class WorkbookStatisticalSummary : public ::testing::Test {
 protected:
  // A's second column at 80 m is there to show that a height is listed once. Only B's densities
  // are marked as calculated, which decides what concurrency across datasets finds. The criteria
  // come last because they are made from the workbook with both masts in it.
  void SetUp() override {
    CDataFrame& a = AddFrame("A", "2020-01-01T00:00:00Z");
    for (const auto& [id, height] : {std::pair{"WS80", 80.0f}, {"WS80B", 80.0f}, {"WS60", 60.0f}}) {
      AddSpeed(a, id, height);
    }
    AddColumn(a, "WD", 5, 1, 78.0f);
    AddColumn(a, "T", 6, 1, 2.0f);
    AddColumn(a, "P", 7, 1, 3.0f);
    AddColumn(a, "RH", 8, 1, 2.0f);
    AddColumn(a, "AD", 11, 1, 3.0f);

    CDataFrame& b = AddFrame("B", "2020-01-01T00:30:00Z");
    b.GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = ToCode(EUnit::FEET);
    AddSpeed(b, "WS", 80.0f / kMetresPerFoot);
    AddColumn(b, "WD", 5, 1, 80.0f / kMetresPerFoot);
    testing::MakeCalculated(AddColumn(b, "AD", 11, 1, 10.0f / kMetresPerFoot), kCalculatedTypeAirDensity);
    testing::MakeCalculated(AddColumn(b, "EWAD", 23, 1, 10.0f / kMetresPerFoot), kCalculatedTypeEWAirDensity);
    m_settings.m_FilterCriteria = CFilterCriteria(m_workbook);
  }

  CDataFrame& AddFrame(const char* id, const char* start) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, id, start, 6).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = std::string("Mast ") + id;
    return frame;
  }

  // Six differing values with none missing, so that a Weibull fit has a spread of speeds to work
  // on.
  static void AddSpeed(CDataFrame& frame, const char* id, float height) {
    AddColumn(frame, id, 3, 1, height).GetValuesForWriting(TestWriteKey()) = {4.0f, 6.0f, 8.0f, 5.0f, 7.0f, 9.0f};
  }

  CWorkbook m_workbook;
  CVizadivaSettings m_settings;
};

TEST_F(WorkbookStatisticalSummary, EveryActiveDatasetItsPeriodHeightsAndStatistics) {
  WorkbookSummary unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aDatasetSummaries.size(), 2u);
  const WorkbookSummary::SDatasetSummary& a = unit.m_aDatasetSummaries[0];
  const WorkbookSummary::SDatasetSummary& b = unit.m_aDatasetSummaries[1];
  EXPECT_EQ(a.m_idDataset, "A");
  EXPECT_EQ(b.m_sNickname, "Mast B");
  // Ten minutes are 600 s, and a second has 10,000,000 ticks of 100 ns.
  EXPECT_EQ(a.m_iTimeStepTicks, 6'000'000'000);
  EXPECT_EQ(a.m_SmartSegment.GetNumberOfTimeSteps(), 6);

  const auto& speedA = a.m_aQuantities[WorkbookSummary::SPEED];
  // Three speed columns give two heights, lowest first, although the 80 m ones were added before
  // the 60 m one.
  EXPECT_EQ(speedA.m_afHeightsInMetres, (std::vector<float>{60.0f, 80.0f}));
  EXPECT_EQ(speedA.m_Stats.m_nCount, 6u);
  EXPECT_GT(speedA.m_Stats.m_Weibull.m_fA, 0.0f);
  EXPECT_EQ(a.m_aQuantities[WorkbookSummary::TEMPERATURE].m_Stats.m_nCount, 6u);
  // The scale stays at its initial 0 because the fit is asked for with the speed alone.
  EXPECT_EQ(a.m_aQuantities[WorkbookSummary::TEMPERATURE].m_Stats.m_Weibull.m_fA, 0.0f);
  EXPECT_EQ(a.m_aQuantities[WorkbookSummary::TEMPERATURE].m_fHeightInMetres, 2.0f);
  // Pressure and humidity give their heights only.
  for (const auto quantity : {WorkbookSummary::PRESSURE, WorkbookSummary::HUMIDITY}) {
    EXPECT_TRUE(a.m_aQuantities[quantity].m_idColumn.empty());
    EXPECT_EQ(a.m_aQuantities[quantity].m_Stats.m_nCount, 0u);
    EXPECT_EQ(a.m_aQuantities[quantity].m_afHeightsInMetres.size(), 1u);
  }
  // Without concurrency the measured density is summarised as the primary column of its type; the
  // next test shows it dropped.
  EXPECT_EQ(a.m_aQuantities[WorkbookSummary::AIR_DENSITY].m_idColumn, "AD");
  EXPECT_EQ(a.m_aQuantities[WorkbookSummary::AIR_DENSITY].m_Stats.m_nCount, 6u);
  EXPECT_TRUE(a.m_aQuantities[WorkbookSummary::AIR_DENSITY].m_afHeightsInMetres.empty());

  // A frame kept in feet reads in metres.
  EXPECT_NEAR(b.m_aQuantities[WorkbookSummary::SPEED].m_fHeightInMetres, 80.0f, 1e-3);
  ASSERT_EQ(b.m_aQuantities[WorkbookSummary::DIRECTION].m_afHeightsInMetres.size(), 1u);
  EXPECT_NEAR(b.m_aQuantities[WorkbookSummary::DIRECTION].m_afHeightsInMetres[0], 80.0f, 1e-3);
  // B has no thermometer, so the entry is present but keeps an empty ID and a height of 0.
  EXPECT_TRUE(b.m_aQuantities[WorkbookSummary::TEMPERATURE].m_idColumn.empty());
  EXPECT_EQ(b.m_aQuantities[WorkbookSummary::TEMPERATURE].m_fHeightInMetres, 0.0f);
  EXPECT_TRUE(unit.m_bHasEnergyWeightedAirDensity);
}

TEST_F(WorkbookStatisticalSummary, AcrossDatasetsOnTheSharedStepsAndCalculatedDensities) {
  // A runs from 00:00 to 01:00 and B from 00:30 to 01:30, so they share the steps at 00:30, 00:40
  // and 00:50.
  m_settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  WorkbookSummary unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aDatasetSummaries.size(), 2u);
  for (const auto& summary : unit.m_aDatasetSummaries) {
    SCOPED_TRACE(summary.m_idDataset);
    // The three steps both masts' speeds share, the fit still taken.
    EXPECT_EQ(summary.m_aQuantities[WorkbookSummary::SPEED].m_Stats.m_nCount, 3u);
    EXPECT_GT(summary.m_aQuantities[WorkbookSummary::SPEED].m_Stats.m_Weibull.m_fA, 0.0f);
    EXPECT_EQ(summary.m_aQuantities[WorkbookSummary::DIRECTION].m_Stats.m_nCount, 3u);
  }
  // A's measured air density is not a calculated one: its ID stays, its
  // statistics do not come.
  const auto& densityA = unit.m_aDatasetSummaries[0].m_aQuantities[WorkbookSummary::AIR_DENSITY];
  EXPECT_EQ(densityA.m_idColumn, "AD");
  EXPECT_EQ(densityA.m_Stats.m_nCount, 0u);
  EXPECT_EQ(densityA.m_fHeightInMetres, 0.0f);
  EXPECT_GT(unit.m_aDatasetSummaries[1].m_aQuantities[WorkbookSummary::AIR_DENSITY].m_Stats.m_nCount, 0u);
  // B alone has such a column, and that is enough to set the flag for the workbook.
  EXPECT_TRUE(unit.m_bHasEnergyWeightedAirDensity);
}

TEST_F(WorkbookStatisticalSummary, ANamedDatasetAloneOverTheActiveDatasetsPeriod) {
  // A was added first and so has index 0. It is made inactive before the criteria are rebuilt, so
  // that their period is B's alone; A is then summarised by name although inactive.
  m_workbook.m_apDatasets[0]->m_bActive = false;
  m_settings.m_idDataset = "A";
  m_settings.m_FilterCriteria = CFilterCriteria(m_workbook);  // B's period, from 00:30
  WorkbookSummary unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aDatasetSummaries.size(), 1u);
  EXPECT_EQ(unit.m_aDatasetSummaries[0].m_idDataset, "A");
  // Of A's six steps, the three from 00:30 on lie inside B's period.
  EXPECT_EQ(unit.m_aDatasetSummaries[0].m_SmartSegment.GetNumberOfTimeSteps(), 3);
  // A has no energy-weighted density.
  EXPECT_FALSE(unit.m_bHasEnergyWeightedAirDensity);

  // Nothing named and nothing active.
  m_workbook.m_apDatasets[1]->m_bActive = false;
  // An ID that matches no dataset falls back to the active ones, and here there are none left.
  m_settings.m_idDataset = "Nothing";
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));
  // The summary of A from the call before must be gone as well, although this call failed.
  EXPECT_TRUE(unit.m_aDatasetSummaries.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
