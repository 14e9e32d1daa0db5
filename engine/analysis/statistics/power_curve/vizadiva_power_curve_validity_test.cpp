#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using CPCV = CModSettingsFlagPowerCurveValidity;

// Twelve steps: speeds in the first three 3-m/s bins, a temperature and a
// turbulence column with values at and beyond their limits.
class PowerCurveValidity : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00Z", 12).m_pDataFrame.get();
    testing::AddColumn(*m_pFrame, "S80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) =
        {1, 2, 4, 5, 7, 8, 1, 4, 7, MissingValue, 30, 2};
    testing::AddColumn(*m_pFrame, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey()) =
        {0, 10, 20, 40, -30, 5, 35, -20, MissingValue, 5, 5, 36};
    testing::AddColumn(*m_pFrame, "TI80", 10, 1, 80.0f).GetValuesForWriting(TestWriteKey()) =
        {0.1f, 0.2f, 0.3f, 0.1f, 0.95f, 0.1f, 0.1f, 0.2f, 0.3f, 0.1f, 0.1f, 0.1f};
    testing::AddColumn(*m_pFrame, "W80", 4, 1, 80.0f).GetValuesForWriting(TestWriteKey()) =
        {0, 1, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0};
    m_settings.m_idDataset = "Mast";
    m_settings.m_idHubHeightSpeedColumn = "S80";
    CPCV::CSettingAndDefinition& temperature = m_settings.m_mapDefinitions[CPCV::TEMPERATURE];
    temperature.m_eSetting = CPCV::ONE_RANGE;
    temperature.m_definition.m_idDataColumn = "T2";
    temperature.m_definition.m_aValidRanges = {{-20.0f, 35.0f}};
    temperature.m_idFlag = "Cold";
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CPCV m_settings;
};

TEST_F(PowerCurveValidity, OneRangeForAllBinsAndOverall) {
  CVizadivaPowerCurveValidity unit;
  const CFilterCriteria filter(*m_pFrame);
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, filter));
  ASSERT_EQ(unit.m_aVariableResults.size(), 1u);
  const CVizadivaPowerCurveValidity::SVariableResult& result = unit.m_aVariableResults.front();
  EXPECT_EQ(GetPCVVariableLabel(result), m_pFrame->FindColumnByID("T2")->GetLabel(false));
  ASSERT_EQ(result.m_aSpeedBins.size(), 9u);
  // Bin 0 (0-3 m/s): steps 0, 1, 6, 11; 36 at step 11 is out, 35 at step 6 in.
  EXPECT_EQ(result.m_aSpeedBins[0].m_nTimeSteps, 4u);
  EXPECT_EQ(result.m_aSpeedBins[0].m_ErroneousChain.ToIndexText(), "11");
  EXPECT_EQ(result.m_aSpeedBins[0].m_InRangeChain.ToIndexText(), "0,1|6");
  // Bin 1 (3-6): steps 2, 3, 7; 40 out, -20 (the limit) in.
  EXPECT_EQ(result.m_aSpeedBins[1].m_ErroneousChain.ToIndexText(), "3");
  // Bin 2 (6-9): steps 4, 5, 8; step 8 has no temperature.
  EXPECT_EQ(result.m_aSpeedBins[2].m_ValidChain.ToIndexText(), "4,5");
  EXPECT_EQ(result.m_aSpeedBins[2].m_ErroneousChain.ToIndexText(), "4");
  EXPECT_EQ(result.m_AllSpeedBins.m_nTimeSteps, 10u);
  EXPECT_EQ(result.m_AllSpeedBins.m_ErroneousChain.ToIndexText(), "3,4|11");
  // Overall: every filtered step, the speed of 30 m/s and the missing one
  // included.
  EXPECT_EQ(result.m_Overall.m_nTimeSteps, 12u);
  EXPECT_EQ(result.m_Overall.m_ErroneousChain.ToIndexText(), "3,4|11");
  EXPECT_EQ(result.m_Overall.m_ValidChain.ToIndexText(), "0,7|9,11");
  EXPECT_EQ(result.m_Overall.m_ErroneousStats.m_nCount, 3u);
  EXPECT_FLOAT_EQ(result.m_Overall.m_ErroneousStats.m_fMax, 40.0f);
  EXPECT_TRUE(unit.IsUpToDate(*m_pFrame, m_settings, filter));

  CVizadivaPowerCurveValidityOutputs outputs;
  ASSERT_TRUE(outputs.Calculate(m_workbook, m_settings, filter, unit));
  EXPECT_EQ(outputs.m_iOutOfRange, 3u);
  // Steps 8 to 10 have no temperature or no speed bin.
  EXPECT_EQ(outputs.m_iWithinRange, 6u);
  EXPECT_EQ(outputs.m_iPossible, 9u);
  EXPECT_FLOAT_EQ(outputs.m_fOutOfRangePercent, 300.0f / 9.0f);
  EXPECT_FLOAT_EQ(outputs.m_fWithinRangePercent, 600.0f / 9.0f);
  EXPECT_EQ(outputs.m_afSpeedBins.size(), 10u);
  EXPECT_EQ(outputs.m_sSpeedColumnLabel, m_pFrame->FindColumnByID("S80")->GetLabel(false));
}

TEST_F(PowerCurveValidity, OutputsFollowTheFilterAndEveryNewRun) {
  CVizadivaPowerCurveValidity unit;
  const CFilterCriteria all(*m_pFrame);
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, all));
  CFilterCriteria firstHour(*m_pFrame);
  CFilterCriterionTime::CDateRangeFilter& dates = firstHour.GetTimeCriterionForChange().m_dateRangeFilter;
  dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  dates.SetDateRange(CDateRange(m_pFrame->GetStart(), SDateTime::FromTicks(m_pFrame->GetStart().GetTicks() +
                                                                              kTicksPerHour, 0)));
  const auto expectSame = [](const CVizadivaPowerCurveValidityOutputs& a, const CVizadivaPowerCurveValidityOutputs& b) {
    EXPECT_EQ(a.m_iWithinRange, b.m_iWithinRange);
    EXPECT_EQ(a.m_iOutOfRange, b.m_iOutOfRange);
    ASSERT_EQ(a.m_aVariables.size(), b.m_aVariables.size());
    for (std::size_t i = 0; i < a.m_aVariables.size(); ++i) {
      EXPECT_EQ(a.m_aVariables[i].m_AllSpeedBins.m_ErroneousChain, b.m_aVariables[i].m_AllSpeedBins.m_ErroneousChain);
      EXPECT_EQ(a.m_aVariables[i].m_aSpeedBins.size(), b.m_aVariables[i].m_aSpeedBins.size());
    }
  };
  // One outputs object through several calculations answers as a new one
  // each time: a narrower filter, the whole data again, then a new run.
  CVizadivaPowerCurveValidityOutputs reused;
  for (const CFilterCriteria* filter : std::initializer_list<const CFilterCriteria*>{&all, &firstHour, &all}) {
    CVizadivaPowerCurveValidityOutputs fresh;
    ASSERT_TRUE(fresh.Calculate(m_workbook, m_settings, *filter, unit));
    ASSERT_TRUE(reused.Calculate(m_workbook, m_settings, *filter, unit));
    expectSame(reused, fresh);
  }
  EXPECT_EQ(reused.m_iOutOfRange, 3u);
  m_settings.m_mapDefinitions[CPCV::TEMPERATURE].m_definition.m_aValidRanges = {{-20.0f, 30.0f}};
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, all));
  ASSERT_TRUE(reused.Calculate(m_workbook, m_settings, all, unit));
  // 35 and 36 degrees are out now as well as 40 and -30.
  EXPECT_EQ(reused.m_iOutOfRange, 4u);
  EXPECT_EQ(reused.m_iWithinRange, 5u);
}

// The dataset analysed is hourly behind a first dataset of ten minutes,
// under the workbook's filter and under one read on the hourly grid: the
// steps within every range and those out of one are the hourly dataset's,
// as on a workbook of it alone, and no more than its steps in range.
TEST_F(PowerCurveValidity, OverallCountsOfADatasetOnAnotherGridThanTheFirstDatasets) {
  CWorkbook workbook;
  testing::AddDataset(workbook, "Fine", "2020-01-01T00:00Z", 72);
  CDataFrame& hourly = *testing::AddDataset(workbook, "Mast", nullptr, 0).m_pDataFrame;
  testing::SetGrid(hourly, "2020-01-01T00:00Z", kMicrosecondsPerHour, 12);
  for (const char* id : {"S80", "T2"}) {
    const CDataColumn& column = *m_pFrame->FindColumnByID(id);
    testing::AddColumn(hourly, id, column.GetType(), column.GetSubtype(), 80.0f).GetValuesForWriting(TestWriteKey()) =
        column.GetValues();
  }
  CVizadivaPowerCurveValidityOutputs alone;
  {
    CVizadivaPowerCurveValidity unit;
    ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, CFilterCriteria(*m_pFrame)));
    ASSERT_TRUE(alone.Calculate(m_workbook, m_settings, CFilterCriteria(*m_pFrame), unit));
    ASSERT_EQ(alone.m_iWithinRange, 6u);
  }
  for (const CFilterCriteria& filter : {CFilterCriteria(workbook), CFilterCriteria(hourly)}) {
    CVizadivaPowerCurveValidity unit;
    ASSERT_TRUE(unit.Generate(hourly, m_settings, filter));
    ASSERT_EQ(unit.m_aVariableResults.size(), 1u);
    CVizadivaPowerCurveValidityOutputs outputs;
    ASSERT_TRUE(outputs.Calculate(workbook, m_settings, filter, unit));
    EXPECT_EQ(outputs.m_iWithinRange, alone.m_iWithinRange);
    EXPECT_EQ(outputs.m_iOutOfRange, alone.m_iOutOfRange);
    EXPECT_EQ(outputs.m_iPossible, alone.m_iPossible);
  }
}

// A flag selection that takes in no step selects none: every step stays
// possible (the overall count of the frame's steps), none of any bin or of
// the outputs is valid.
TEST_F(PowerCurveValidity, AFlagSelectionOfNoStepCountsNone) {
  CVizadivaPowerCurveValidity unit;
  CFilterCriteria noFlag(*m_pFrame);
  noFlag.m_flagCriterion.m_bApply = true;
  noFlag.m_flagCriterion.m_setSelectedFlagIDs.clear();
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, noFlag));
  ASSERT_EQ(unit.m_aVariableResults.size(), 1u);
  const CVizadivaPowerCurveValidity::SVariableResult& result = unit.m_aVariableResults.front();
  EXPECT_EQ(result.m_Overall.m_nTimeSteps, m_pFrame->GetNumberOfTimeSteps());
  EXPECT_EQ(result.m_AllSpeedBins.m_nTimeSteps, 0u);
  EXPECT_TRUE(std::ranges::all_of(result.m_aSpeedBins, [](const auto& bin) { return bin.m_nTimeSteps == 0u; }));
  EXPECT_EQ(result.m_Overall.m_ValidChain.GetNumberOfTimeSteps(), 0);
  CVizadivaPowerCurveValidityOutputs outputs;
  ASSERT_TRUE(outputs.Calculate(m_workbook, m_settings, noFlag, unit));
  EXPECT_EQ(outputs.m_iPossible, 0u);
  EXPECT_EQ(outputs.m_iOutOfRange, 0u);
}

TEST_F(PowerCurveValidity, RangesPerBinDerivedColumnsAndMismatches) {
  CPCV::CSettingAndDefinition& turbulence = m_settings.m_mapDefinitions[CPCV::TURBULENCE];
  turbulence.m_eSetting = CPCV::RANGE_BY_SPEED_BIN;
  turbulence.m_definition.m_idDataColumn = "TI80";
  turbulence.m_definition.m_aValidRanges = std::vector<SFloatRange>(9, {0.0f, 0.25f});
  turbulence.m_definition.m_aValidRanges[2] = {0.0f, 0.9f};
  CPCV::CSettingAndDefinition& inflow = m_settings.m_mapDefinitions[CPCV::INFLOW_ANGLE];
  inflow.m_eSetting = CPCV::ONE_RANGE;
  inflow.m_definition.m_bUseDataColumn = false;
  inflow.m_definition.m_asSourceColumnIDs = {"W80"};
  inflow.m_definition.m_aValidRanges = {{-20.0f, 20.0f}};
  CPCV::CSettingAndDefinition& shear = m_settings.m_mapDefinitions[CPCV::SHEAR];
  shear.m_eSetting = CPCV::RANGE_BY_SPEED_BIN;
  shear.m_definition.m_idDataColumn = "T2";
  shear.m_definition.m_aValidRanges = {{0, 1}, {0, 1}, {0, 1}};  // neither one nor nine: no result

  CVizadivaPowerCurveValidity unit;
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, CFilterCriteria(*m_pFrame)));
  ASSERT_EQ(unit.m_aVariableResults.size(), 3u);
  const auto& ti = unit.m_aVariableResults[1];
  EXPECT_EQ(ti.m_eVariable, CPCV::TURBULENCE);
  EXPECT_EQ(ti.m_aSpeedBins[1].m_ErroneousChain.ToIndexText(), "2");
  EXPECT_EQ(ti.m_aSpeedBins[2].m_ErroneousChain.ToIndexText(), "4");  // above 0.9; 0.3 at step 8 within
  EXPECT_EQ(ti.m_Overall.m_ErroneousChain.ToIndexText(), ti.m_AllSpeedBins.m_ErroneousChain.ToIndexText());
  const auto& angle = unit.m_aVariableResults[2];
  EXPECT_EQ(angle.m_eVariable, CPCV::INFLOW_ANGLE);
  EXPECT_EQ(GetPCVVariableLabel(angle), "Inflow Angle (calculated)");
  // atan2(1, 2), atan2(-1, 5) and atan2(1, 1): 26.6, -11.3 and 45 degrees.
  EXPECT_EQ(angle.m_Overall.m_ErroneousChain.ToIndexText(), "1|6");
}

TEST_F(PowerCurveValidity, RecomputesOnlyForOtherOrChangedData) {
  CVizadivaPowerCurveValidity unit;
  const CFilterCriteria filter(*m_pFrame);
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, filter));
  std::uint64_t stamp = unit.m_nResultsStamp;
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, filter));
  EXPECT_EQ(unit.m_nResultsStamp, stamp) << "an unchanged run is not made again";

  // The same settings and filter over another frame holding other data.
  CDataFrame& other = *testing::AddDataset(m_workbook, "Other", "2020-01-01T00:00Z", 12).m_pDataFrame;
  testing::AddColumn(other, "S80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) =
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  testing::AddColumn(other, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey()) =
      {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
  EXPECT_FALSE(unit.IsUpToDate(other, m_settings, filter));
  ASSERT_TRUE(unit.Generate(other, m_settings, filter));
  EXPECT_NE(unit.m_nResultsStamp, stamp);
  EXPECT_EQ(unit.m_aVariableResults.front().m_aSpeedBins[0].m_ErroneousChain.ToIndexText(), "0,11");
  EXPECT_FALSE(unit.IsUpToDate(*m_pFrame, m_settings, filter));

  // Back on the first frame, then its data change: the owner marks the unit
  // dirty and the next run reads the new values.
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, filter));
  EXPECT_EQ(unit.m_aVariableResults.front().m_aSpeedBins[0].m_ErroneousChain.ToIndexText(), "11");
  m_pFrame->FindColumnByID("T2")->GetValuesForWriting(TestWriteKey())[0] = 50.0f;
  unit.SetDirty(true);
  EXPECT_FALSE(unit.IsUpToDate(*m_pFrame, m_settings, filter));
  stamp = unit.m_nResultsStamp;
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, filter));
  EXPECT_NE(unit.m_nResultsStamp, stamp);
  EXPECT_EQ(unit.m_aVariableResults.front().m_aSpeedBins[0].m_ErroneousChain.ToIndexText(), "0|11");
  EXPECT_TRUE(unit.IsUpToDate(*m_pFrame, m_settings, filter));

  // Another revision of the frame is other data too.
  m_pFrame->GetRevisionIDForWriting(TestWriteKey()) = "Before repair";
  EXPECT_FALSE(unit.IsUpToDate(*m_pFrame, m_settings, filter));
}

// The bins are edges in m/s taken into the units of the hub-height column,
// whatever the units of the frame's other speed columns.
TEST_F(PowerCurveValidity, BinsInTheUnitsOfTheHubHeightColumn) {
  CVizadivaPowerCurveValidity reference;
  ASSERT_TRUE(reference.Generate(*m_pFrame, m_settings, CFilterCriteria(*m_pFrame)));

  CDataColumn& hub = *m_pFrame->FindColumnByID("S80");
  hub.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KILOMETRES_PER_HOUR);
  for (float& value : hub.GetValuesForWriting(TestWriteKey())) {
    if (value != MissingValue) {
      value *= 3.6f;
    }
  }
  CDataColumn& lower = testing::AddColumn(*m_pFrame, "S40", 3, 1, 40.0f);
  lower.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  auto& slots = m_pFrame->GetColumnSlotsForWriting(TestWriteKey());
  std::rotate(slots.begin(), slots.end() - 1, slots.end());  // the m/s column comes first
  CVizadivaPowerCurveValidity unit;
  ASSERT_TRUE(unit.Generate(*m_pFrame, m_settings, CFilterCriteria(*m_pFrame)));
  ASSERT_EQ(unit.m_aVariableResults.size(), 1u);
  const auto& expected = reference.m_aVariableResults.front().m_aSpeedBins;
  const auto& actual = unit.m_aVariableResults.front().m_aSpeedBins;
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t b = 0; b < actual.size(); ++b) {
    EXPECT_EQ(actual[b].m_ValidChain, expected[b].m_ValidChain) << "bin " << b;
    EXPECT_EQ(actual[b].m_ErroneousChain, expected[b].m_ErroneousChain) << "bin " << b;
  }
}

TEST_F(PowerCurveValidity, WithoutTheSpeedColumnNothing) {
  CVizadivaPowerCurveValidity unit;
  m_settings.m_idHubHeightSpeedColumn = "Gone";
  EXPECT_FALSE(unit.Generate(*m_pFrame, m_settings, CFilterCriteria(*m_pFrame)));
  EXPECT_TRUE(unit.m_aVariableResults.empty());
  EXPECT_EQ(unit.m_pFilterCriteria, nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
