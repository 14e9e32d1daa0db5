// Turbulence and diurnal profiles of two masts imported from real logger
// files: the units find the masts' columns, their bins hold plausible
// intensities, and the breakdowns of one column count the same steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/analysis/statistics/turbulence/normal_turbulence_model.h"
#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Each test starts from a new workbook holding both demo masts, runs analysis units over it and
// cross-checks their results, largely by counting steps. AllDatasets prepares the turbulence
// settings that two of the tests share, and CountedSteps both totals the bins of a turbulence unit
// and checks that their values are plausible. The diurnal test sets the hourly counts against the
// statistics of the whole column. The last test follows the ten-minute mast through its height
// levels, its turbulence model and its icing counts.
class ImportedMasts : public ::testing::Test {
 protected:
  // A failed ASSERT inside a helper returns only from that helper. The wrapper turns it into a
  // fatal failure of SetUp, after which GoogleTest skips the test body instead of running it on an
  // incomplete workbook.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(testing::AddDemoMasts(m_workbook)); }

  // Every active dataset with turbulence data, on the workbook's filter.
  CVizadivaSettingsTurbulence AllDatasets() const {
    CVizadivaSettingsTurbulence settings(*m_workbook.FindDataset("mast_10min_demo")->m_pDataFrame);
    // The settings are built from the frame of one mast; clearing the ID afterwards widens them
    // from that dataset to the whole workbook.
    settings.m_idDataset.clear();
    settings.m_FilterCriteria = CFilterCriteria(m_workbook);
    return settings;
  }

  CWorkbook m_workbook;
};

// Failed expectations are recorded without ending the loop, so the full total comes back even when
// a bin looks wrong.
std::uint64_t CountedSteps(const CVizadivaTurbulence& unit) {
  std::uint64_t counted = 0;
  for (std::size_t i = 0; i < unit.GetNumberOfBins(); ++i) {
    const CVizadivaTurbulenceBin& bin = unit.GetBin(i);
    counted += bin.m_nCount;
    // A single reading has no spread, so such bins count towards the total but skip the checks.
    if (bin.m_nCount > 1) {
      // Intensities of a mast in open terrain, and a spread that puts the
      // representative value above the mean.
      EXPECT_GT(bin.m_fMean, 0.0f) << unit.GetTitle() << " bin " << i;
      EXPECT_LT(bin.m_fMean, 1.0f) << unit.GetTitle() << " bin " << i;
      EXPECT_GE(bin.m_NormalKeyTIs.m_fP90, bin.m_fMean) << unit.GetTitle() << " bin " << i;
      // The empirical P90 comes from the readings and cannot exceed the largest. The normal P90
      // follows from mean and spread and can: readings of 0.10 and 0.20 have a mean of 0.15 and a
      // normal P90 of at least 0.21. So only the empirical one is held against the maximum.
      EXPECT_GE(bin.m_fMax, bin.m_EmpiricalKeyTIs.m_fP90) << unit.GetTitle() << " bin " << i;
    }
  }
  return counted;
}

TEST_F(ImportedMasts, TurbulenceBreakdownsOfEachMastCountTheSameSteps) {
  const CVizadivaSettingsTurbulence settings = AllDatasets();
  CVizadivaTurbulenceBySpeedCaboodle bySpeed;
  CVizadivaTurbulenceByMonthCaboodle byMonth;
  CVizadivaTurbulenceByHourCaboodle byHour;
  CVizadivaTurbulenceBySectorCaboodle bySector;
  bySpeed.GenerateVizadivas(m_workbook, settings, "All data");
  byMonth.GenerateVizadivas(m_workbook, settings, "All data");
  byHour.GenerateVizadivas(m_workbook, settings, "All data");
  bySector.GenerateVizadivas(m_workbook, settings, "All data");
  // The sizes are asserted first because the loop below indexes all four lists with the same i.
  ASSERT_EQ(bySpeed.m_aEntries.size(), 2u);
  ASSERT_EQ(byMonth.m_aEntries.size(), 2u);
  ASSERT_EQ(byHour.m_aEntries.size(), 2u);
  ASSERT_EQ(bySector.m_aEntries.size(), 2u);
  EXPECT_EQ(bySpeed.GetDescription(), "All data");
  // Entries are paired by position, which relies on the four caboodles listing the masts in the
  // same order.
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(bySpeed.m_aEntries[i].m_sLabel);
    const std::uint64_t speeds = CountedSteps(bySpeed.m_aEntries[i].m_turbulence);
    const std::uint64_t months = CountedSteps(byMonth.m_aEntries[i].m_turbulence);
    const std::uint64_t hours = CountedSteps(byHour.m_aEntries[i].m_turbulence);
    const std::uint64_t sectors = CountedSteps(bySector.m_aEntries[i].m_turbulence);
    // Without this lower bound, the equality below would also hold for two empty breakdowns, 0
    // against 0.
    EXPECT_GT(months, 100u);
    // Month and hour take the same steps (the minimum speed applies to
    // both); the sectors also need a direction; the speed bins take every
    // speed.
    EXPECT_EQ(hours, months);
    EXPECT_LE(sectors, months);
    EXPECT_GT(sectors, 0u);
    EXPECT_GE(speeds, months);
  }
}

TEST_F(ImportedMasts, DiurnalProfilesOfThePrimarySpeedsCoverEveryHour) {
  CVizadivaDiurnalProfileCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, CFilterCriteria(m_workbook)));
  ASSERT_EQ(caboodle.GetEntries().size(), 2u);
  for (const SDiurnalProfileEntry& entry : caboodle.GetEntries()) {
    const CDataColumn* column = m_workbook.GetDataColumn(entry.m_kColumn);
    ASSERT_NE(column, nullptr);
    SCOPED_TRACE(column->GetLabel(true));
    std::uint64_t counted = 0;
    // The start values lie far outside real speeds, so the first hour with data replaces both.
    // Left untouched they would pass the range checks below, which therefore mean something only
    // because each hour must hold data.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const CStatsDataColumn& hour : entry.m_Vizadiva.m_aHours) {
      const CStatsBasic& stats = hour;
      EXPECT_GT(stats.m_nCount, 0u);
      counted += stats.m_nCount;
      lowest = std::min(lowest, stats.m_fMin);
      highest = std::max(highest, stats.m_fMax);
    }
    // Every valid step falls in exactly one hour of the day.
    const CFilterCriteria all(*column->GetDataFrame());
    // The reference count uses a filter made from the column's frame, while the profile used the
    // workbook's; the two counts match as long as both filters let the same steps through.
    EXPECT_EQ(counted, CDataColumn::ComputeStats(*column, all, false, {})->m_nCount);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(highest, 75.0f);
    const float mean = entry.m_Vizadiva.GetCountWeightedMean();
    // This is tested separately because an infinite mean would pass the comparison with zero.
    EXPECT_TRUE(std::isfinite(mean));
    EXPECT_GT(mean, 0.0f);
  }
}

// The first column of the type and subtype in the frame.
const CDataColumn* FirstOfType(const CDataFrame& frame, EMeasurementType type) {
  // Columns are tried in the frame's order, so with several matches that order decides which
  // sensor the tests use.
  for (const CDataColumn* column : frame.GetColumns()) {
    if (column->GetType() == ToCode(type) && column->GetSubtype() == ToCode(EMeasurementSubtype::MEAN)) {
      return column;
    }
  }
  // Callers must check for null, which means that no column has both codes.
  return nullptr;
}

TEST_F(ImportedMasts, TurbulenceByHeightModelAndIcingOfTheTenMinuteMast) {
  // Six speed sensors with standard deviations at 40, 60 and 80 m.
  CVizadivaTurbulenceByHeightCaboodle byHeight;
  byHeight.Generate(m_workbook, AllDatasets(), "All data");
  ASSERT_FALSE(byHeight.m_aDatasets.empty());
  // The settings cover both masts, so this one is searched for by ID instead of being taken from a
  // fixed position.
  const auto mast = std::find_if(byHeight.m_aDatasets.begin(), byHeight.m_aDatasets.end(),
                                 [](const STurbulenceByHeightOfDataset& e) { return e.m_idDataset == "mast_10min_demo"; });
  ASSERT_NE(mast, byHeight.m_aDatasets.end());
  const CVizadivaTurbulenceByHeight& levels = mast->m_AllSpeeds;
  // Bins are sensors here, not heights: six sensors share three heights, so a height can occur
  // more than once in the list.
  ASSERT_EQ(levels.GetNumberOfBins(), 6u);
  const std::vector<float> heights = levels.GetHeights();
  EXPECT_EQ(*std::min_element(heights.begin(), heights.end()), 40.0f);
  EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 80.0f);
  // Called for the checks it makes on each bin; the total is not needed.
  CountedSteps(levels);
  ASSERT_TRUE(levels.m_TIProfileFit.m_bValid);
  const std::vector<float> means = levels.GetMeanTIs();
  const float at60 = levels.EvaluateTIProfile(60.0f);
  // A fitted curve need not pass through the measured means, so 10 % is allowed beyond them on
  // either side: means from 0.10 to 0.14 would accept 0.09 to 0.154.
  EXPECT_GE(at60, *std::min_element(means.begin(), means.end()) * 0.9f);
  EXPECT_LE(at60, *std::max_element(means.begin(), means.end()) * 1.1f);
  // A sensor has a category only with steps in the 15 m/s band.
  const std::size_t element = static_cast<std::size_t>(mast - byHeight.m_aDatasets.begin());
  for (std::size_t level = 0; level < levels.GetNumberOfBins(); ++level) {
    const std::string category = byHeight.GetTurbulenceCategoryText(element, level);
    // Sensors are matched by their speed column, not by position, since the 15 m/s list can lack
    // some of the levels.
    const bool inBand = std::any_of(mast->m_AtFifteenMPS.m_aEntries.begin(), mast->m_AtFifteenMPS.m_aEntries.end(),
                                    [&](const STurbulenceAtHeight& e) {
                                      return e.m_kSpeedColumn == levels.m_aEntries[level].m_kSpeedColumn;
                                    });
    // This checks both directions: a category without steps in the band fails, and so does a
    // sensor in the band without a category.
    EXPECT_EQ(category.empty(), !inBand) << level;
    if (inBand) {
      EXPECT_NE(std::string("S A+ A B C").find(category), std::string::npos) << category;
    }
  }

  const CDataFrame& frame = *m_workbook.FindDataset("mast_10min_demo")->m_pDataFrame;
  const CDataColumn* speed = FirstOfType(frame, EMeasurementType::HWS);
  ASSERT_NE(speed, nullptr);
  // The model takes speed and intensity as two columns of one frame, so the intensity is looked up
  // from this very speed, not as the first of its type.
  const CDataColumn* ti = FindTIColumn(*speed);
  ASSERT_NE(ti, nullptr);
  CVizadivaNormalTurbulenceModelByDayAndHour model;
  ASSERT_TRUE(model.Generate(frame, speed->GetID(), ti->GetID()));
  EXPECT_GT(model.m_TIStats.m_nCount, 100u);
  const float representative = model.GetRepresentativeTI(243, 18, 8.0f, 1.28f);
  EXPECT_GT(representative, 0.01f);
  EXPECT_LT(representative, 1.0f);

  // Near 0 °C at 100 % humidity: some steps form ice; every counted step
  // lies in a month of the record.
  CModSettingsFlagIcingEvents icing;
  const CDataColumn* temperature = FirstOfType(frame, EMeasurementType::TMP);
  const CDataColumn* humidity = FirstOfType(frame, EMeasurementType::RH);
  ASSERT_NE(temperature, nullptr);
  ASSERT_NE(humidity, nullptr);
  icing.m_kTemperatureColumn = temperature->GetTriKey();
  icing.m_kRelativeHumidityColumn = humidity->GetTriKey();
  CVizadivaIcingEvents events;
  events.DetectIcingEvents(m_workbook, icing);
  // With no months the two sums below would stay 0 and could match counters that are 0 as well.
  ASSERT_FALSE(events.m_aMonthCounts.empty());
  std::uint64_t formation = 0;
  std::uint64_t presence = 0;
  for (const SIcingMonthCounts& month : events.m_aMonthCounts) {
    formation += month.m_nFormationTimeSteps;
    presence += month.m_nPresenceTimeSteps;
  }
  EXPECT_EQ(formation, events.m_nFormationTimeSteps);
  EXPECT_EQ(presence, events.m_nPresenceTimeSteps);
  EXPECT_GT(events.m_nFormationTimeSteps, 0u);  // below 0 °C at 100 %
  // Ice can remain after it has stopped forming, so presence may exceed formation but not fall
  // below it.
  EXPECT_GE(events.m_nPresenceTimeSteps, events.m_nFormationTimeSteps);
}

}  // namespace
}  // namespace aeolyx_engine_lib
