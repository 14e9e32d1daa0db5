// Power-curve validity flagging, the description of a configuration change,
// the wind rose and the frequency, period and hourly statistics on a
// dataset imported from a real logger file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_daily.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/analysis/workhorses/pcv_columns.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace aeolyx_engine_lib {
namespace {

using CPCV = CModSettingsFlagPowerCurveValidity;

using aeolyx_engine_lib::testing::TestDataPath;

// Imports one logger CSV into a fresh workbook for each test, then runs the analyses on its frame
// and compares them with totals, hand calculations or fixed figures. SetUp finds the dataset once
// and keeps a raw pointer to it, and the tests reach the columns through Frame(). GoogleTest
// builds a new fixture for each test, so the test that renames the dataset and deletes a column
// cannot affect the others. The analyses follow one pattern: build settings or a filter, generate,
// assert success, and only then read the results.
class ImportedMast : public ::testing::Test {
 protected:
  void SetUp() override {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {TestDataPath("generic/mast_10min_demo.csv")};
    AddDataToWorkbook(m_workbook, request, {});
    m_pDataset = m_workbook.FindDataset("mast_10min_demo");
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so Frame() is not
    // reached with a null dataset.
    ASSERT_NE(m_pDataset, nullptr);
  }
  // Follows the dataset's pointer on each call instead of caching the frame, so a test that has
  // changed the dataset reads its current frame.
  const CDataFrame& Frame() const { return *m_pDataset->m_pDataFrame; }

  CWorkbook m_workbook;
  // Found in m_workbook and not deleted here; it is usable only while that workbook keeps the
  // dataset.
  CDataset* m_pDataset = nullptr;
};

TEST_F(ImportedMast, PowerCurveValidityFromDefaultsToOutputs) {
  CPCV settings;
  settings.m_idDataset = m_pDataset->m_sDatasetID;
  settings.SetDefaultsForDataFrame(Frame());
  EXPECT_EQ(settings.m_idHubHeightSpeedColumn, "Spd80mN");
  const CPCV::CSettingAndDefinition& temperature = settings.m_mapDefinitions.at(CPCV::TEMPERATURE);
  EXPECT_TRUE(temperature.IsConsidered());
  EXPECT_EQ(temperature.m_definition.m_idDataColumn, "T2m");
  EXPECT_EQ(temperature.m_definition.m_aValidRanges.size(), 1u);
  const CPCV::CSettingAndDefinition& shear = settings.m_mapDefinitions.at(CPCV::SHEAR);
  EXPECT_FALSE(shear.IsConsidered());
  EXPECT_FALSE(shear.m_definition.m_bUseDataColumn);
  EXPECT_EQ(shear.m_definition.m_asSourceColumnIDs.size(), 6u);  // every speed mean
  EXPECT_EQ(settings.m_mapDefinitions.at(CPCV::VEER).m_definition.m_asSourceColumnIDs.size(), 3u);
  // The defaults pick exactly one flag, the first in the frame's list. The import must therefore
  // define at least one flag, since front() needs a non-empty list.
  const std::string flag = Frame().GetFlagManager().GetFlagList().front().m_sFlagID;
  EXPECT_EQ(settings.GetFlagIDs(), std::vector<std::string>{flag});

  std::string message;
  EXPECT_FALSE(settings.HasErrors(Frame(), message)) << message;
  // The errors are provoked in a copy, because the valid settings are still needed for the
  // analysis further down.
  CPCV broken = settings;
  broken.m_idHubHeightSpeedColumn = "Spd99m";
  EXPECT_TRUE(broken.HasErrors(Frame(), message));
  EXPECT_EQ(message, "Invalid hub height wind speed column");
  // Starting again from the valid settings removes the bad speed column, so the second message can
  // only come from the shear entry.
  broken = settings;
  broken.m_mapDefinitions[CPCV::SHEAR].m_eSetting = CPCV::ONE_RANGE;
  // Both anemometers stand at 80 m. Shear describes change with height, so two sensors at one
  // height cannot define it.
  broken.m_mapDefinitions[CPCV::SHEAR].m_definition.m_asSourceColumnIDs = {"Spd80mN", "Spd80mS"};
  EXPECT_TRUE(broken.HasErrors(Frame(), message));
  EXPECT_EQ(message, "Source data columns for shear variable must span multiple multiple measurement heights");

  // Ranges per bin follow the bins when the width changes.
  CPCV::CSettingAndDefinition& shearEntry = settings.m_mapDefinitions[CPCV::SHEAR];
  shearEntry.m_eSetting = CPCV::RANGE_BY_SPEED_BIN;
  // Two ranges deliberately disagree with the number of speed bins, so AdjustRangeCounts has
  // something to correct and returns true.
  shearEntry.ResizeRanges(2);
  EXPECT_TRUE(settings.AdjustRangeCounts());
  EXPECT_EQ(settings.GetValidRangeRows(CPCV::SHEAR).size(), 9u);
  // With bins 5 wide the speeds from 0 to 25 need 25 / 5 = 5 rows, and the upper speed edge of the
  // last row is 25. The count changes from 9, so the adjustment reports true again.
  settings.m_fSpeedBinWidth = 5.0f;
  EXPECT_TRUE(settings.AdjustRangeCounts());
  const std::vector<std::vector<float>> rows = settings.GetValidRangeRows(CPCV::SHEAR);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows.back()[1], 25.0f);
  // A row holds the lower and upper speed followed by the lower and upper valid value. Temperature
  // keeps a single range, so it stays one row over all speeds whatever the bin width.
  EXPECT_EQ(settings.GetValidRangeRows(CPCV::TEMPERATURE), (std::vector<std::vector<float>>{{0, 25, -20, 35}}));
  // Checked again because the shear ranges and the bin width have changed since the first check.
  ASSERT_FALSE(settings.HasErrors(Frame(), message)) << message;

  CVizadivaPowerCurveValidity analysis;
  const CFilterCriteria filter(Frame());
  ASSERT_TRUE(analysis.Generate(Frame(), settings, filter));
  // Every considered variable has a column: temperature, the automatic air
  // density and turbulence columns of the import, the shear from the speeds.
  std::vector<std::int32_t> evaluated;
  for (const auto& result : analysis.m_aVariableResults) {
    evaluated.push_back(result.m_eVariable);
  }
  // The results come in the order of GetConsideredVariables, which is what lets the code below
  // take temperature from the front and shear from the back.
  EXPECT_EQ(evaluated, settings.GetConsideredVariables());
  ASSERT_EQ(evaluated.front(), CPCV::TEMPERATURE);
  ASSERT_EQ(evaluated.back(), CPCV::SHEAR);
  const auto& cold = analysis.m_aVariableResults.front();
  EXPECT_EQ(cold.m_aSpeedBins.size(), 5u);
  // The whole record of 2 m temperatures lies between -20 and 35 degrees.
  EXPECT_TRUE(cold.m_Overall.m_ErroneousChain.IsEmpty());
  // The statistics count values and the chain counts time steps. Equality means that no step
  // without a temperature was put in the valid chain.
  EXPECT_EQ(cold.m_Overall.m_ValidStats.m_nCount, cold.m_Overall.m_ValidChain.GetNumberOfTimeSteps());
  // Despite its name this is the last considered variable, the shear asserted above.
  const auto& power = analysis.m_aVariableResults.back();
  EXPECT_EQ(GetPCVVariableLabel(power), "Shear (calculated)");
  EXPECT_GT(power.m_AllSpeedBins.m_ValidChain.GetNumberOfTimeSteps(), 0);

  CVizadivaPowerCurveValidityOutputs outputs;
  // The outputs are worked out from the finished analysis, so Generate has to succeed first, with
  // the same settings and filter.
  ASSERT_TRUE(outputs.Calculate(m_workbook, settings, filter, analysis));
  EXPECT_EQ(outputs.m_iPossible, outputs.m_iWithinRange + outputs.m_iOutOfRange);
  // A step is out of range when at least one variable rejects it, so the chains are united and not
  // added up. If one variable rejects steps 10 and 11 and another 11 and 12, the union has 3 steps
  // where a sum would give 4. Starting with the first result's chain is harmless, as uniting it
  // with itself changes nothing.
  CSegmentChain outside = analysis.m_aVariableResults.front().m_AllSpeedBins.m_ErroneousChain;
  for (const auto& result : analysis.m_aVariableResults) {
    outside.Or(result.m_AllSpeedBins.m_ErroneousChain);
  }
  EXPECT_EQ(outputs.m_iOutOfRange, static_cast<std::uint64_t>(outside.GetNumberOfTimeSteps()));
  EXPECT_FLOAT_EQ(outputs.m_fWithinRangePercent + outputs.m_fOutOfRangePercent, 100.0f);
  EXPECT_EQ(outputs.m_sSpeedColumnLabel, Frame().FindColumnByID("Spd80mN")->GetLabel(false));
}

TEST_F(ImportedMast, PowerCurveValidityVeerIsDerivedFromTheVanes) {
  CPCV settings;
  settings.m_idDataset = m_pDataset->m_sDatasetID;
  settings.SetDefaultsForDataFrame(Frame());
  // A reference into the settings, so switching veer on here also reaches HasErrors, Generate and
  // GetPCVColumn below.
  CPCV::CSettingAndDefinition& veer = settings.m_mapDefinitions[CPCV::VEER];
  veer.m_eSetting = CPCV::ONE_RANGE;
  std::string message;
  ASSERT_FALSE(settings.HasErrors(Frame(), message)) << message;
  CVizadivaPowerCurveValidity analysis;
  ASSERT_TRUE(analysis.Generate(Frame(), settings, CFilterCriteria(Frame())));
  const auto found = std::find_if(analysis.m_aVariableResults.begin(), analysis.m_aVariableResults.end(),
                                  [](const auto& result) { return result.m_eVariable == CPCV::VEER; });
  ASSERT_NE(found, analysis.m_aVariableResults.end());
  EXPECT_EQ(GetPCVVariableLabel(*found), "Veer (calculated)");
  EXPECT_GT(found->m_Overall.m_ValidChain.GetNumberOfTimeSteps(), 0);

  // A step checked by hand: the least-squares slope of the vanes' directions
  // (taken relative to the first, within a half turn) against height.
  const CDataColumn* column = GetPCVColumn(Frame(), veer, nullptr);
  ASSERT_NE(column, nullptr);
  std::vector<const CDataColumn*> vanes;
  for (const std::string& id : veer.m_definition.m_asSourceColumnIDs) {
    vanes.push_back(Frame().FindColumnByID(id));
  }
  std::size_t step = 0;
  // The hand calculation sums over all the vanes, so it needs a step at which none of them is
  // missing.
  const auto allPresent = [&vanes](std::size_t i) {
    return std::all_of(vanes.begin(), vanes.end(), [i](const CDataColumn* v) { return v->GetValues()[i] != MissingValue; });
  };
  // Stops at the first step where the derived column and every vane have a value. The bound is
  // tested first, so no index past the end is read, and the assertion after the loop fails if
  // there is no such step.
  while (step < column->GetValues().size() && (column->GetValues()[step] == MissingValue || !allPresent(step))) {
    ++step;
  }
  ASSERT_LT(step, column->GetValues().size());
  double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
  const double first = vanes.front()->GetValues()[step];
  for (const CDataColumn* vane : vanes) {
    const double x = vane->GetHeightInMetres();
    double y = vane->GetValues()[step] - first;
    // Two directions differ by less than 360 degrees, so one turn is enough to bring the
    // difference into -180 up to but not including 180. With the first vane at 350 and another at
    // 10, 10 - 350 = -340 becomes 20, a small turn across north.
    y = y >= 180.0 ? y - 360.0 : (y < -180.0 ? y + 360.0 : y);
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  const double n = static_cast<double>(vanes.size());
  // For heights 78, 58 and 38 with differences 0, -2 and -4 the sums are 174, -6, 10892 and -268.
  // The slope is then (-804 + 1044) / (32676 - 30276) = 0.1 degrees per metre. The divisor is zero
  // only if all the vanes share one height.
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  // The column holds veer per 100 m, so a slope of 0.1 corresponds to a value of 10.
  EXPECT_NEAR(column->GetValues()[step], slope * 100.0, 1e-3);
}

TEST_F(ImportedMast, ConfigurationChangeIsDescribed) {
  // Copied before the change, because the rename replaces the ID and the old one is needed for the
  // expected description.
  const std::string before = m_pDataset->m_sDatasetID;
  CModSettingsConfigChange settings;
  settings.Reset(m_pDataset, true);
  settings.m_idNewDatasetID = "Hill mast";
  settings.m_aColumnEdits = {SColumnEdit()};
  // An edit with an old ID and no new one removes the column, as the lookup after the change
  // confirms.
  settings.m_aColumnEdits.front().m_idOld = "BattMin";
  settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
  settings.m_iSessionStep = kSessionStepClose;
  {
    // The inner scope ends the changer's life before the dataset is read again.
    CDatasetChanger changer(*m_pDataset);
    ASSERT_NE(changer.ApplyModification(settings, {}), nullptr);
  }
  ASSERT_EQ(Frame().FindColumnByID("BattMin"), nullptr);
  const CRevision& revision = m_pDataset->m_revisionStack.m_aRevisions.back();
  CDiscrepancyList list;
  ASSERT_TRUE(CRevision::DescribeConfigChange(revision, list));
  std::vector<std::string> entries;
  for (const CDiscrepancy& entry : list.GetDiscrepancies()) {
    // Flattening each entry to one string lets a single comparison cover the number, order and
    // both sides of the entries. The deleted column shows as an empty right side.
    entries.push_back(std::to_string(entry.m_eKind) + " " + entry.m_sObject + " / " + entry.m_sProperty + ": " +
                      entry.m_sLHS + " -> " + entry.m_sRHS);
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"1 Dataset / Dataset name: " + before + " -> Hill mast",
                                               "2 DataColumn / Column Existence: BattMin -> "}));
  EXPECT_EQ(list.GetDeletedColumnIDs(), std::vector<std::string>{"BattMin"});
  EXPECT_TRUE(list.GetAddedColumnIDs().empty());
}

TEST_F(ImportedMast, WindRoseCountsAddUpToTheTotal) {
  CFilterCriteria everyStep(m_workbook);
  // The hand count below looks at values only, so the flag criterion is cleared to keep flagged
  // steps in the rose as well.
  everyStep.ClearFlagCriterion();
  const CDataColumn& direction = *Frame().FindColumnByID("Dir78mS");
  CVizadivaFrequencyBySector rose;
  ASSERT_TRUE(rose.CalculateForKey(m_workbook, direction.GetTriKey(), everyStep, 16, true));
  const std::vector<std::uint64_t> steps = rose.GetSectorTimeStepCounts();
  std::uint64_t sum = 0;
  float percent = 0.0f;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    sum += steps[k];
    percent += rose.GetSectors()[k].m_fFrequency + rose.GetSectors()[k].m_fCalmFrequency;
  }
  // The step counts per sector include calm steps, while the total keeps them apart, so its two
  // counts have to be added.
  EXPECT_EQ(sum, rose.GetTotal().m_nCount + rose.GetTotal().m_nCalmCount);
  EXPECT_NEAR(percent, 100.0f, 1e-3f);

  // Counted by hand: every step with a direction in range, and a speed
  // when one is associated.
  const CDataColumn* speed = direction.GetAssociatedColumn();
  std::uint64_t expected = 0;
  for (std::size_t i = 0; i < direction.GetValues().size(); ++i) {
    const float d = direction.GetValues()[i];
    const bool hasSpeed = speed == nullptr || speed->GetValues()[i] != MissingValue;
    // The upper limit lies just above 360, so a vane reading exactly 360 is counted. Without an
    // associated speed column the direction alone decides.
    expected += (d != MissingValue && d >= 0.0f && d < 360.001f && hasSpeed) ? 1 : 0;
  }
  // Keeps the equality below from passing on an empty record, where both sides would be 0.
  EXPECT_GT(expected, 100u);
  EXPECT_EQ(sum, expected);

  CVizadivaFrequencyBySector ofFrame;
  // The route by frame and column ID has to give the same counts as the route by workbook and key.
  ASSERT_TRUE(ofFrame.Calculate(Frame(), "Dir78mS", everyStep, 16));
  EXPECT_EQ(ofFrame.GetSectorTimeStepCounts(), steps);

  // Speeds by the same sectors: never more valid values than steps with a
  // direction there.
  CVizadivaStatisticsBySector speeds;
  ASSERT_TRUE(speeds.GenerateForKeys(m_workbook, Frame().FindColumnByID("Spd80mN")->GetTriKey(),
                                     direction.GetTriKey(), everyStep, 16, true));
  std::uint64_t valid = 0;
  for (const CStatsDataColumn& sector : speeds.m_aSectors) {
    EXPECT_LE(sector.m_nCount, sector.m_nPossibleTimeSteps);
    valid += sector.m_nCount;
  }
  EXPECT_EQ(valid, speeds.m_AllSectors.m_nCount);
  // The unrestricted statistics do not need a direction, so they may hold speeds that belong to no
  // sector.
  EXPECT_LE(speeds.m_AllSectors.m_nCount, speeds.m_Unrestricted.m_nCount);
  EXPECT_GT(speeds.m_AllSectors.m_fMean, 0.0f);
}

// The file's speed and direction by the frequency, sector, period and
// hourly units, against NumPy figures from the file itself
// (testdata/crosscheck/mast_10min_demo.py): 188 rows from 9 January 2016
// 15:30 to 10 January 23:50, seven steps without a row.
TEST_F(ImportedMast, FrequencySectorAndPeriodFiguresOfTheFile) {
  CFilterCriteria everyStep(m_workbook);
  everyStep.ClearFlagCriterion();
  const CDataColumn& speed = *Frame().FindColumnByID("Spd80mN");
  std::vector<float> edges;
  // 21 edges from 0 to 20 bound 20 bins of width 1, which matches the 20 expected counts. Those
  // add up to 188, so every row has a speed inside the edges.
  for (int i = 0; i <= 20; ++i) {
    edges.push_back(static_cast<float>(i));
  }
  CVizadivaFrequencyByBin histogram;
  ASSERT_TRUE(histogram.CalculateScaledWithEdges(Frame(), "Spd80mN", everyStep, 1.0f, edges, 0));
  EXPECT_EQ(histogram.m_anCounts, (std::vector<std::uint64_t>{0, 0, 2, 5, 10, 21, 21, 23, 19, 12, 7, 14, 7, 10, 12,
                                                              21, 3, 1, 0, 0}));
  EXPECT_NE(histogram.m_Weibull.m_eMethod, 0);  // a mean speed, fitted by the frame's method

  // Split at the calm threshold of 3 m/s by the associated speed.
  CVizadivaFrequencyBySector rose;
  ASSERT_TRUE(rose.CalculateForKey(m_workbook, Frame().FindColumnByID("Dir78mS")->GetTriKey(), everyStep, 16, true));
  std::vector<std::uint64_t> calms;
  for (const auto& sector : rose.GetSectors()) {
    calms.push_back(sector.m_nCalmCount);
  }
  EXPECT_EQ(rose.GetSectorCounts(),
            (std::vector<std::uint64_t>{0, 0, 16, 4, 6, 22, 8, 3, 13, 20, 52, 42, 0, 0, 0, 0}));
  // The sector counts above leave calms out: they add up to 186, and these 2 calms complete the
  // 188 rows.
  EXPECT_EQ(calms, (std::vector<std::uint64_t>{0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  CVizadivaPeriodStatsDaily daily;
  ASSERT_TRUE(daily.Generate(m_workbook, speed.GetTriKey(), everyStep, false));
  ASSERT_EQ(daily.m_Periods.size(), 2u);
  EXPECT_EQ(daily.m_Periods[0].m_nDayOfYear, 9);
  // From 15:30 to midnight there are 51 ten-minute steps; less the seven without a row, 44 remain.
  // The next day is complete with 24 * 6 = 144, hence its coverage of 100 percent.
  EXPECT_EQ(daily.m_Periods[0].m_Stats.m_nCount, 44u);
  EXPECT_NEAR(daily.m_Periods[0].m_Stats.m_fMean, 7.3855682, 1e-5);
  EXPECT_EQ(daily.m_Periods[1].m_Stats.m_nCount, 144u);
  EXPECT_NEAR(daily.m_Periods[1].m_Stats.m_fMean, 10.2306458, 1e-5);
  EXPECT_FLOAT_EQ(daily.m_Periods[1].m_fDataCoverage, 100.0f);

  CVizadivaPeriodStatsMonthly monthly;
  ASSERT_TRUE(monthly.Calculate(speed, everyStep, false));
  ASSERT_EQ(monthly.m_Periods.size(), 1u);
  EXPECT_EQ(monthly.m_Periods[0].m_Stats.m_nCount, 188u);
  EXPECT_NEAR(monthly.m_Periods[0].m_Stats.m_fMean, 9.5647766, 1e-5);
  // Coverage is measured against the whole of January, not the span of the record: 188 of 31 * 144
  // = 4464 steps is about 4.21 percent.
  EXPECT_NEAR(monthly.m_Periods[0].m_fDataCoverage, 4.2114695, 1e-5);

  CVizadivaDiurnalProfile profile;
  ASSERT_TRUE(profile.CalculateForColumn(&speed, everyStep));
  // Both days reach this hour, which would give twelve steps. The second day is complete, so the
  // six found are its own and the first day contributes none.
  EXPECT_EQ(profile.m_aHours[16].m_nCount, 6u);
  EXPECT_NEAR(profile.m_aHours[16].m_fMean, 15.935, 1e-5);
}

}  // namespace
}  // namespace aeolyx_engine_lib
