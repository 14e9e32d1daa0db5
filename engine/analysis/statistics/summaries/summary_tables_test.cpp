// The summary tables of the tables window on small synthetic datasets: the
// workbook and monitoring-location summaries, the data-columns,
// environmental and data-channel summaries, the monthly means by column and
// the decimals they are shown with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/analysis/statistics/base/no_decimals_test_preferences.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/summaries/column_summary.h"
#include "engine/analysis/statistics/summaries/data_channel_summary.h"
#include "engine/analysis/statistics/summaries/data_columns_summary.h"
#include "engine/analysis/statistics/summaries/environmental_summary.h"
#include "engine/analysis/statistics/summaries/kestran_mean_by_month.h"
#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;
using testing::CNoDecimalsPreferences;
using testing::T;

// The tests build small workbooks in memory, run a summary's Generate on them and compare its
// public rows with figures worked out by hand. Columns go into a frame first; the dataset's ID and
// a filter made from that frame then go into the settings that Generate reads. Several tests run
// Generate again on the same object, so what an earlier run left behind is part of what they
// check. The two fixtures build their workbook anew before each test, so a test may change
// columns, units or filters freely. A day of 144 steps means ten-minute data, and the expected
// counts are multiples of it.
constexpr std::int64_t kSummaryStepsPerDay = 144;

// Sets the unit code alone; this helper converts no values, so the numbers in the column are then
// read in the new unit.
void SetUnits(CDataColumn& column, EUnit unit) { column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(unit); }

// The frame belongs to the dataset inside the workbook, so the returned reference must not outlive
// the workbook. The ID doubles as the nickname, which lets a test look for the same text in either
// field.
CDataFrame& AddStation(CWorkbook& workbook, const std::string& id, EDatasetType type, std::uint64_t steps) {
  CDataFrame& frame = *AddDataset(workbook, id, "2019-01-01T00:00:00Z", steps).m_pDataFrame;
  frame.GetMetadataForWriting(TestWriteKey()).m_eStationType = static_cast<std::int32_t>(type);
  frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = id;
  return frame;
}

TEST(WorkbookSummaries, DatasetsWithYearsAndDataPoints) {
  CWorkbook workbook;
  // A full 365 days gives 365 * 144 = 52,560 steps in each column.
  CDataFrame& mast = AddStation(workbook, "Mast", EDatasetType::TMT, 365 * kSummaryStepsPerDay);
  for (int i = 0; i < 10; ++i) {
    AddColumn(mast, "C" + std::to_string(i), 3, 1, 10.0f * static_cast<float>(i));
  }
  AddColumn(AddStation(workbook, "Farm", EDatasetType::SCADA, kSummaryStepsPerDay), "Power", 9, 1);
  AddStation(workbook, "Off", EDatasetType::TMT, kSummaryStepsPerDay);
  // Switched off after it was built: the two rows expected below show that an inactive dataset
  // gets no row.
  workbook.GetDataset("Off")->m_bActive = false;
  CVizadivaWorkbookSummary unit;
  ASSERT_TRUE(unit.Generate(workbook, CVizadivaSettings()));
  ASSERT_EQ(unit.m_aRows.size(), 2u);
  EXPECT_EQ(unit.m_aRows[0].m_sNickname, "Mast");
  // Steps are counted once per column: 10 columns * 52,560 steps = 525,600.
  EXPECT_EQ(unit.m_aRows[0].m_nDataPoints, 525'600);
  // 365 days are not a year of 365.24 days.
  EXPECT_FLOAT_EQ(unit.m_aRows[0].m_fYears, 0.99934286f);
  EXPECT_EQ(unit.m_aRows[1].m_idDataset, "Farm");
  // Farm's single column adds its 144 steps, 525,744 in all.
  EXPECT_EQ(unit.m_nTotalDataPoints, 525'600 + kSummaryStepsPerDay);
  EXPECT_FLOAT_EQ(unit.m_fTotalYears, unit.m_aRows[0].m_fYears + unit.m_aRows[1].m_fYears);

  CWorkbook empty;
  // The object still holds the two rows of the first run. A workbook without datasets must return
  // false and also clear the rows and the total, so that no old figures remain.
  EXPECT_FALSE(unit.Generate(empty, CVizadivaSettings()));
  EXPECT_TRUE(unit.m_aRows.empty());
  EXPECT_EQ(unit.m_nTotalDataPoints, 0);
}

TEST(WorkbookSummaries, MonitoringLocationsWithTheirHeights) {
  CWorkbook workbook;
  CDataFrame& mast = AddStation(workbook, "Mast", EDatasetType::TMT, kSummaryStepsPerDay);
  mast.GetMetadataForWriting(TestWriteKey()).m_location.SetUTM(0, "33T", 500000.0, 5000000.0);
  // Speeds are added as 60 then 80 m and directions as 80 then 60 m. Both lists must come out as
  // 80, 60, so the order comes from the heights and not from the columns.
  AddColumn(mast, "S60", 3, 1, 60.0f);
  AddColumn(mast, "S80", 3, 1, 80.0f);
  AddColumn(mast, "D80", 5, 1, 80.0f);
  AddColumn(mast, "D60", 5, 1, 60.0f);
  // Same type and height as S80 but another statistic; 80 m must still appear only once among the
  // speed heights.
  AddColumn(mast, "SD80", 3, 2, 80.0f);
  // A speed at 90 m that would give a third row if the SCADA dataset were taken in.
  AddColumn(AddStation(workbook, "Farm", EDatasetType::SCADA, kSummaryStepsPerDay), "S", 3, 1, 90.0f);
  CDataFrame& lidar = AddStation(workbook, "Lidar", EDatasetType::LIDAR, kSummaryStepsPerDay);
  // Heights of this frame are in feet while the summary gives metres: 100 ft * 0.3048 = 30.48 m.
  lidar.GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = ToCode(EUnit::FEET);
  AddColumn(lidar, "S100ft", 3, 1, 100.0f);
  AddColumn(lidar, "T", 6, 1, 10.0f);
  CVizadivaWRADatasetsSummary unit;
  ASSERT_TRUE(unit.Generate(workbook, CVizadivaSettings()));
  EXPECT_EQ(unit.m_sUTMZone, "33T");
  ASSERT_EQ(unit.m_aRows.size(), 2u);  // the SCADA dataset is no monitoring location
  const auto& row = unit.m_aRows[0];
  EXPECT_EQ(row.m_afSpeedHeights, (std::vector<float>{80.0f, 60.0f}));
  EXPECT_EQ(row.m_afDirectionHeights, (std::vector<float>{80.0f, 60.0f}));
  EXPECT_TRUE(row.m_bSameSpeedAndDirectionHeights);
  const auto& lidarRow = unit.m_aRows[1];
  ASSERT_EQ(lidarRow.m_afSpeedHeights.size(), 1u);
  EXPECT_NEAR(lidarRow.m_afSpeedHeights[0], 30.48f, 1e-4f);
  EXPECT_EQ(lidarRow.m_afTemperatureHeights.size(), 1u);
  // The lidar has a speed height but no direction column, so its two lists differ.
  EXPECT_FALSE(lidarRow.m_bSameSpeedAndDirectionHeights);

  // Only the SCADA dataset stays active, which leaves no location to list, so Generate returns
  // false.
  workbook.GetDataset("Mast")->m_bActive = false;
  workbook.GetDataset("Lidar")->m_bActive = false;
  EXPECT_FALSE(unit.Generate(workbook, CVizadivaSettings()));
  EXPECT_EQ(unit.m_sUTMZone, "33T");  // the first dataset's, active or not
}

// Mast: a day; WS (m/s, 80 m) with its SD, MAX and a hidden copy, a
// battery voltage, an empty temperature, a pressure.
class ColumnSummaries : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = &AddStation(m_workbook, "Mast", EDatasetType::TMT, kSummaryStepsPerDay);
    CDataColumn& speed = AddColumn(*m_pFrame, "WS", 3, 1, 80.0f);
    SetUnits(speed, EUnit::METRES_PER_SECOND);
    std::vector<float>& values = speed.GetValuesForWriting(TestWriteKey());
    // Values run 2, 3, up to 11 and start again, so step 0 holds 2 and step 13 holds 5. No step is
    // missing, which makes the expected count the full 144.
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = 2.0f + static_cast<float>(i % 10);
    }
    AddColumn(*m_pFrame, "WSsd", 3, 2, 80.0f);
    AddColumn(*m_pFrame, "WSmax", 3, 4, 80.0f);
    // Same type and statistic as WS, so a test that finds it left out can put that down to its
    // visibility.
    AddColumn(*m_pFrame, "Hidden", 3, 1, 60.0f).GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
    AddColumn(*m_pFrame, "Batt", 16, 1);
    // All 144 steps are missing, yet the column exists. The tests use it to tell a column without
    // values from a quantity without a column.
    AddColumn(*m_pFrame, "T", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey()).assign(kSummaryStepsPerDay, MissingValue);
    SetUnits(AddColumn(*m_pFrame, "P", 7, 1, 2.0f), EUnit::MILLIBARS);
    m_settings.m_idDataset = "Mast";
    m_settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
  }

  // Declared first, so it is constructed before the workbook and the settings and destroyed after
  // them.
  CNoDecimalsPreferences m_preferences;
  CWorkbook m_workbook;
  // Points into m_workbook, which owns the frame; set in SetUp.
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(ColumnSummaries, DataColumnsOfTheVisibleColumns) {
  CVizadivaDataColumns unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  std::vector<std::string> labels;
  for (const auto& row : unit.m_aRows) {
    labels.push_back(row.m_sLabel);
  }
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Hidden"), 0);
  // Seven columns less the hidden one.
  ASSERT_EQ(unit.m_aRows.size(), 6u);
  // Returns a copy of the row. The label must be among the rows, since the iterator found is
  // dereferenced directly.
  const auto row = [&unit](const std::string& label) {
    return *std::find_if(unit.m_aRows.begin(), unit.m_aRows.end(),
                         [&label](const auto& entry) { return entry.m_sLabel == label; });
  };
  EXPECT_EQ(row("WS").m_iColor, static_cast<std::int32_t>(GetMeasurementTypeColor(EMeasurementType::HWS)));
  // Only the mean column carries the colour of its measurement type; the SD and MAX columns of the
  // same type stay white.
  EXPECT_EQ(row("WSsd").m_iColor, 0xFFFFFF);
  EXPECT_EQ(row("WSmax").m_iColor, 0xFFFFFF);
  EXPECT_EQ(row("WS").m_iUnits, ToCode(EUnit::METRES_PER_SECOND));
  EXPECT_FALSE(row("WS").m_sHeight.empty());
  // Batt was added without a height, and its text is empty rather than a zero height.
  EXPECT_TRUE(row("Batt").m_sHeight.empty());
  EXPECT_EQ(row("WS").m_Stats.m_nCount, static_cast<std::uint64_t>(kSummaryStepsPerDay));
  EXPECT_GT(row("WS").m_Stats.m_fMedian, 0.0f);  // with the distribution
  EXPECT_EQ(row("T").m_iDecimals, 0);  // no value under the filter

  m_settings.m_idDataset = "nowhere";
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.m_aRows.size(), 6u);  // the earlier rows stay
}

TEST_F(ColumnSummaries, DecimalsOfSummaryStatistics) {
  const CDataColumn& speed = *m_pFrame->FindColumnByID("WS");
  // The fixture has no humidity column; the last case needs one, because its decimals come from
  // the preference and not from the figures.
  CDataColumn& humidity = AddColumn(*m_pFrame, "RH", 8, 1, 2.0f);
  // The first and fifth cases hold the same figures and differ only in the count: with 100 values
  // they give 2 decimals, with none they give 0. Whole figures such as 5, 2, 8 and 1 need no
  // decimals.
  const struct {
    const CDataColumn* m_pColumn;
    std::uint64_t m_nCount;
    float m_fMean, m_fMin, m_fMax, m_fSD;
    std::int32_t m_iDecimals;
  } cases[] = {
      // 19.8 allows 3 - 1 decimals; the figures need 2.
      {&speed, 100, 7.23f, 0.41f, 19.8f, 3.1f, 2},
      {&speed, 100, 1013.2f, 1001.5f, 1030.1f, 5.3f, 0},
      {&speed, 100, 0.12f, 0.01f, 0.35f, 0.07f, 2},
      {&speed, 100, 5.0f, 2.0f, 8.0f, 1.0f, 0},
      {&speed, 0, 7.23f, 0.41f, 19.8f, 3.1f, 0},
      {&humidity, 100, 80.25f, 40.5f, 100.0f, 10.125f, 1},  // the preference
  };
  for (const auto& c : cases) {
    // Names the case by its mean when a check fails; the two cases with 7.23 are told apart by the
    // decimals they expect, 2 and 0.
    SCOPED_TRACE(c.m_fMean);
    CStatsBasic stats;
    stats.m_nCount = c.m_nCount;
    stats.m_fMean = c.m_fMean;
    stats.m_fMin = c.m_fMin;
    stats.m_fMax = c.m_fMax;
    stats.m_fSD = c.m_fSD;
    EXPECT_EQ(GetSummaryDecimals(*c.m_pColumn, stats), c.m_iDecimals);
  }
}

TEST_F(ColumnSummaries, EnvironmentalQuantitiesOfThePrimaryColumns) {
  // The summary must report the frame's own height unit and leave heights in it: the pressure
  // sensor's 2 stays 2 below and does not become 0.61 m.
  m_pFrame->GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = ToCode(EUnit::FEET);
  CVizadivaEnvironmentalSummary unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.m_iHeightUnits, ToCode(EUnit::FEET));
  EXPECT_EQ(unit.m_Temperature.m_kColumn.m_sColumnID, "T");
  // The temperature column is named although it has no value under the filter; an empty column ID
  // is kept for quantities that have no column at all.
  EXPECT_EQ(unit.m_Temperature.m_Stats.m_nCount, 0u);
  EXPECT_EQ(unit.m_Pressure.m_kColumn.m_sColumnID, "P");
  EXPECT_EQ(unit.m_Pressure.m_iUnits, ToCode(EUnit::MILLIBARS));
  EXPECT_EQ(unit.m_Pressure.m_Stats.m_nCount, static_cast<std::uint64_t>(kSummaryStepsPerDay));
  EXPECT_EQ(unit.m_Pressure.m_iDecimals, -1);
  EXPECT_FLOAT_EQ(unit.m_Pressure.m_fHeight, 2.0f);
  // Missing quantities: default units, no column, no values.
  const struct {
    // Points at records inside `unit`, so the checks must come before Generate runs on it again.
    const CVizadivaEnvironmentalSummary::SQuantityRecord* m_pRecord;
    EUnit m_eUnits;
  } missing[] = {{&unit.m_Humidity, EUnit::PERCENT},
                 {&unit.m_AirDensity, EUnit::KILOGRAMS_PER_CUBIC_METRE},
                 {&unit.m_EnergyWeightedAirDensity, EUnit::KILOGRAMS_PER_CUBIC_METRE}};
  for (const auto& m : missing) {
    EXPECT_EQ(m.m_pRecord->m_iUnits, ToCode(m.m_eUnits));
    EXPECT_TRUE(m.m_pRecord->m_kColumn.m_sColumnID.empty());
    EXPECT_EQ(m.m_pRecord->m_Stats.m_nCount, 0u);
    EXPECT_EQ(m.m_pRecord->m_iColor, 0xFFFFFF);
  }
  m_settings.m_idDataset = "nowhere";
  EXPECT_FALSE(unit.Generate(m_workbook, m_settings));
  // A failed run leaves the records of the last good one in place.
  EXPECT_EQ(unit.m_Pressure.m_kColumn.m_sColumnID, "P");
}

TEST_F(ColumnSummaries, DataChannelsWithTheCalibrationAtTheSelectionsEnd) {
  CDataColumn& speed = *m_pFrame->FindColumnByID("WS");
  // Only WSsd is linked to its mean. WSmax stays unlinked, and the test asserts nothing about it.
  testing::Link(*m_pFrame->FindColumnByID("WSsd"), speed, LINK_TO_MEAN);
  CDataColumn& power = AddColumn(*m_pFrame, "WS WPD", 17, 1, 80.0f);
  // The last argument separates the two calculated columns: this one counts as automatic and is
  // left out, while "Mine" counts as a user's and is listed.
  testing::MakeCalculated(power, 1, true);
  testing::MakeCalculated(AddColumn(*m_pFrame, "Mine", 2, 1), 1, false);
  CCalibrationEvent first;
  first.m_sSerialNumber = "A";
  CCalibrationEvent second = first;
  second.m_sSerialNumber = "B";
  // A scale of 1 changes nothing, so both events are still identity calibrations and differ only
  // in serial number.
  second.m_fScale = 1.0f;
  auto& events = speed.GetOwnCalibrationEventsForWriting(TestWriteKey());
  events.AddEvent(first, T("2019-01-01T00:00:00Z"));
  // From noon on the second event is in force. A selection of the whole day ends under "B", one
  // that ends at 06:00 under "A".
  events.AddEvent(second, T("2019-01-01T12:00:00Z"));
  CVizadivaDataChannelSummary unit;
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  std::vector<std::string> labels;
  for (const auto& record : unit.m_aChannels) {
    labels.push_back(record.m_sLabel);
  }
  // No hidden column, no automatic calculated column, no statistic column
  // that shares its mean's calibration; a user's calculated column.
  for (const char* label : {"Hidden", "WS WPD", "WSsd"}) {
    EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 0) << label;
  }
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Mine"), 1);
  // These indices come from the labels of the first run and are used again after later runs. That
  // holds only while the changes in between leave the set and the order of the channels as they
  // are.
  const std::size_t ws = std::find(labels.begin(), labels.end(), "WS") - labels.begin();
  const std::size_t batt = std::find(labels.begin(), labels.end(), "Batt") - labels.begin();
  ASSERT_LT(ws, labels.size());
  EXPECT_EQ(unit.m_aChannels[ws].m_sSerialNumber, "B");
  EXPECT_EQ(unit.m_aChannels[batt].m_sSerialNumber, "");
  // Identity calibrations and no orientation: neither is shown.
  EXPECT_FALSE(unit.m_bHasCalibration);
  EXPECT_FALSE(unit.m_bHasBoomOrientations);
  EXPECT_EQ(unit.GetScaleText(ws), "");
  EXPECT_EQ(unit.GetBoomOrientationText(ws), "");

  // An offset on one column shows every column's scale and offset; a boom
  // at 270 degrees every orientation. The first half of the day takes the
  // first calibration.
  second.m_fOffset = 0.5f;
  second.m_fBoomOrientation = 270.0f;
  // Added at the same time as the earlier "B" event; the offset and the orientation expected at
  // the end show that this later one prevails.
  events.AddEvent(second, T("2019-01-01T12:00:00Z"));
  m_settings.m_FilterCriteria.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(T("2019-01-01T00:00:00Z"), T("2019-01-01T06:00:00Z")));
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  // The event in force at 06:00 is an identity, yet the flag is set: it follows from the
  // calibrations the columns hold, not just from the one shown. WS then shows its scale of 1, and
  // Batt, which was given no event, an offset of 0.
  EXPECT_TRUE(unit.m_bHasCalibration);
  EXPECT_TRUE(unit.m_bHasBoomOrientations);
  EXPECT_EQ(unit.m_aChannels[ws].m_sSerialNumber, "A");
  EXPECT_EQ(unit.GetScaleText(ws), "1.00000");
  EXPECT_EQ(unit.GetOffsetText(batt), "0.00000");
  // The first event has no orientation of its own and shows as 0.0, because one oriented event
  // turns the text on for the channels.
  EXPECT_EQ(unit.GetBoomOrientationText(ws), "0.0\xC2\xB0");
  // A new filter lifts the date restriction, so the selection ends after noon again and the second
  // event's figures appear.
  m_settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.GetOffsetText(ws), "0.50000");
  EXPECT_EQ(unit.GetBoomOrientationText(ws), "270.0\xC2\xB0");
  EXPECT_EQ(unit.m_aChannels[std::find(labels.begin(), labels.end(), "T") - labels.begin()].m_iDecimals, 0);
}

// Half a year from January 2020: speeds at 40, 80 and 60 m (in that column
// order), a temperature and a pressure with monthly means as the cases
// need; the 40 m speed has no value in April.
class KestranMeanByMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    // 31 + 29 + 31 + 30 + 31 + 30 = 182 days, with February of a leap year; FillByMonth relies on
    // this length.
    m_pFrame = AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 182 * kSummaryStepsPerDay).m_pDataFrame.get();
    const float speeds[] = {4.2f, 11.8f, 8.0f, 6.0f, 5.0f, 7.0f};
    const float temperatures[] = {-5.0f, 25.0f, 10.0f, 10.0f, 10.0f, 10.0f};
    SetUnits(FillByMonth(AddColumn(*m_pFrame, "WS40", 3, 1, 40.0f), {}), EUnit::METRES_PER_SECOND);
    SetUnits(FillByMonth(AddColumn(*m_pFrame, "WS80", 3, 1, 80.0f), speeds), EUnit::METRES_PER_SECOND);
    SetUnits(FillByMonth(AddColumn(*m_pFrame, "WS60", 3, 1, 60.0f), {}), EUnit::METRES_PER_SECOND);
    FillByMonth(AddColumn(*m_pFrame, "T", 6, 1, 2.0f), temperatures);
    const float pressures[] = {1013.0f, 1012.0f, 1015.0f, 1011.0f, 1013.0f, 1013.0f};
    FillByMonth(AddColumn(*m_pFrame, "P", 7, 1, 2.0f), pressures);
    std::vector<float>& ws40 = m_pFrame->FindColumnByID("WS40")->GetValuesForWriting(TestWriteKey());
    // Days 91 to 120 counted from 0 are April, as January to March take 31 + 29 + 31 = 91 days.
    // This must follow FillByMonth, which would overwrite the gap.
    std::fill(ws40.begin() + 91 * kSummaryStepsPerDay, ws40.begin() + 121 * kSummaryStepsPerDay, MissingValue);
    m_settings.m_idDataset = "Mast";
    m_settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
  }

  // Each month's value (1 without values given).
  static CDataColumn& FillByMonth(CDataColumn& column, std::span<const float> months) {
    // January to June 2020. The days add up to the dataset's 182, so the running step ends exactly
    // at the end of the values; a longer list would write past them.
    const int days[] = {31, 29, 31, 30, 31, 30};
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    std::size_t step = 0;
    for (int m = 0; m < 6; ++m) {
      for (std::int64_t i = 0; i < days[m] * kSummaryStepsPerDay; ++i) {
        // When values are given there must be six, one per month, as the index is not checked.
        values[step++] = months.empty() ? 1.0f : months[m];
      }
    }
    // Handing back the same column lets SetUp wrap the call in SetUnits.
    return column;
  }

  CNoDecimalsPreferences m_preferences;
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;
};

TEST_F(KestranMeanByMonth, GroupsHighestFirstAndEveryMonthOfThePeriod) {
  CVizadivaKestranMeanByMonth unit;
  EXPECT_FALSE(unit.AllowsMonthFilter());
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  ASSERT_EQ(unit.m_aColumns.size(), 5u);
  // Speeds come first, by falling height although they were added as 40, 80, 60 m; temperature and
  // pressure follow.
  const char* order[] = {"WS80", "WS60", "WS40", "T", "P"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(unit.m_aColumns[i].m_sLabel, order[i]);
  }
  ASSERT_EQ(unit.m_aGroups.size(), 3u);  // no humidity
  EXPECT_EQ(unit.m_aGroups[0].m_sHeading, "Wind Speed (m/s)");
  EXPECT_EQ(unit.m_aGroups[0].m_iFirst, 0);
  // The last index is inclusive: 0 to 2 covers three speeds, and 3 to 3 below the single
  // temperature.
  EXPECT_EQ(unit.m_aGroups[0].m_iLast, 2);
  EXPECT_EQ(unit.m_aGroups[1].m_iFirst, 3);
  EXPECT_EQ(unit.m_aGroups[1].m_iLast, 3);
  EXPECT_EQ(unit.m_iStartYear, 2020);
  // Months count from 0, so January is 0 and March, further down, is 2.
  EXPECT_EQ(unit.m_iStartMonth, 0);
  EXPECT_EQ(unit.m_aColumns[0].m_aMonths.size(), 6u);
  EXPECT_FLOAT_EQ(unit.m_aColumns[0].m_aMonths[1].m_fMean, 11.8f);
  EXPECT_FLOAT_EQ(unit.m_aColumns[0].m_fHeightInMetres, 80.0f);
  // Decimals from the monthly means: 4.2 to 11.8 give 1, -5 to 25 give 1,
  // about 1013 give 0; April without values does not count for WS40.
  EXPECT_EQ(unit.m_aColumns[0].m_iDecimals, 1);
  EXPECT_EQ(unit.m_aColumns[3].m_iDecimals, 1);
  EXPECT_EQ(unit.m_aColumns[4].m_iDecimals, 0);
  // Column 2 is WS40 and month 3 is April. The month keeps its place with a count of 0, so later
  // months do not move up.
  EXPECT_EQ(unit.m_aColumns[2].m_aMonths[3].m_nCount, 0u);
  EXPECT_EQ(unit.m_aColumns[2].m_iDecimals, 2);
  EXPECT_EQ(unit.m_aColumns[0].m_Overall.m_nCount, static_cast<std::uint64_t>(182 * kSummaryStepsPerDay));

  // 15 March to 14 May: three months from March.
  m_settings.m_FilterCriteria.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(T("2020-03-15T00:00:00Z"), T("2020-05-14T00:00:00Z")));
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_EQ(unit.m_iStartMonth, 2);
  // March and May are only partly selected but each still gets an entry, with April between them.
  EXPECT_EQ(unit.m_aColumns[0].m_aMonths.size(), 3u);
  // 15 to 31 March are 17 days, so the partial month counts 17 * 144 = 2,448 values.
  EXPECT_EQ(unit.m_aColumns[0].m_aMonths[0].m_nCount, static_cast<std::uint64_t>(17 * kSummaryStepsPerDay));

  m_settings.m_idDataset = "nowhere";
  // An unknown dataset is no failure here, unlike in the data-columns and environmental summaries:
  // Generate returns true and clears the columns and groups.
  ASSERT_TRUE(unit.Generate(m_workbook, m_settings));
  EXPECT_TRUE(unit.m_aColumns.empty());
  EXPECT_TRUE(unit.m_aGroups.empty());
}

TEST(KestranMeanByMonthPeriod, MonthsTouchedUpToAnExclusiveEnd) {
  CWorkbook workbook;
  // 1 November 2020 to 1 March 2021.
  CDataFrame& frame = *AddDataset(workbook, "Mast", "2020-11-01T00:00:00Z", 120 * kSummaryStepsPerDay).m_pDataFrame;
  AddColumn(frame, "WS", 3, 1, 80.0f);
  CVizadivaSettings settings;
  settings.m_idDataset = "Mast";
  settings.m_FilterCriteria = CFilterCriteria(frame);
  CVizadivaKestranMeanByMonth unit;
  ASSERT_TRUE(unit.Generate(workbook, settings));
  EXPECT_EQ(unit.m_iStartYear, 2020);
  EXPECT_EQ(unit.m_iStartMonth, 10);
  ASSERT_EQ(unit.m_aColumns.size(), 1u);
  // 30 + 31 + 31 + 28 = 120 days, so the record ends at midnight on 1 March. That end is exclusive
  // and must not open a fifth month.
  ASSERT_EQ(unit.m_aColumns[0].m_aMonths.size(), 4u);
  // The last entry is February 2021, complete with 28 days, reached across the change of year.
  EXPECT_EQ(unit.m_aColumns[0].m_aMonths[3].m_nCount, static_cast<std::uint64_t>(28 * kSummaryStepsPerDay));
}

}  // namespace
}  // namespace aeolyx_engine_lib
