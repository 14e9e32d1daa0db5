// The time steps the wind shear tables write for a unit that could not read
// its steps (none: blank) and for one that was computed (its counts, 0 for a
// division without a step or without measurements).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/editing/changers/workhorse_downsample_frame.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/wind_shear_caboodle_tables.h"
#include "grids/formatters/wind_shear_profile_tables.h"
#include "grids/formatters/wind_shear_sector_height_pairs_table.h"
#include "grids/formatters/wind_shear_table_test_helpers.h"
#include "grids/formatters/wind_shear_valmerosa_table.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;
using aeolyx_engine_lib::testing::EShearDivision;

// One day, so 24 is also the step count expected where a row takes in the whole hourly mast.
constexpr std::uint64_t kHours = 24;
// The same day at ten-minute steps: 144 of them.
constexpr std::uint64_t kTenMinuteSteps = kHours * 6;

// A table with the unit it reads.
struct SUnitTable {
  // Typed as void so that one struct can hold units of different classes; the shared pointer still
  // destroys the unit as its real type. It is declared before the table, so it is destroyed after
  // it, and the table's pointer to the unit stays valid for the table's whole life.
  std::shared_ptr<void> m_pUnit;
  std::unique_ptr<CGridFormatter> m_pTable;
};
using FMakeTable = std::function<SUnitTable(const CVizadivaSettingsWindShear&)>;

// The table of a unit computed by `generate` (unit, settings) under the
// settings given.
template <class TUnit, class TTable, class FGenerate>
FMakeTable TableOf(FGenerate generate) {
  // The generator is copied into the closure because the returned function is called after TableOf
  // has ended. A call makes a new unit, so results under different settings don't mix.
  return [generate](const CVizadivaSettingsWindShear& settings) {
    auto unit = std::make_shared<TUnit>();
    generate(*unit, settings);
    std::unique_ptr<CGridFormatter> table;
    // Some tables take a pointer to their unit and others a reference. The choice is made at
    // compile time, so the branch that doesn't fit the table's constructor is not compiled.
    if constexpr (std::is_constructible_v<TTable, const TUnit*>) {
      table = std::make_unique<TTable>(unit.get());
    } else {
      table = std::make_unique<TTable>(*unit);
    }
    return SUnitTable{unit, std::move(table)};
  };
}

// An hourly mast of January 1st, 2021 (every direction in the first of 16
// sectors), under its own selection or under a condition on a ten-minute
// mast whose grid it has no frame on.
class WindShearUnreadStepsTables : public ::testing::Test {
 protected:
  // The two frames are references to data held by the workbook, and the settings are built from
  // the hourly frame, so the order in which the members are declared matters here. The second
  // settings start as a copy of the first and then differ in their filter alone.
  WindShearUnreadStepsTables()
      : m_hourly(aeolyx_engine_lib::testing::AddShearMastDataset(m_workbook, "Hourly", EShearDivision::HOUR, 0.0f,
                                                                 "2021-01-01T00:00:00Z", kHours)),
        m_mast(*aeolyx_engine_lib::testing::AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", kTenMinuteSteps)
                    .m_pDataFrame),
        m_own(aeolyx_engine_lib::testing::MakeMastSettings(m_hourly)),
        m_unread(m_own) {
    // The constant 7.0 lies inside the 5 to 9 range of the condition below, so no step is outside
    // it. Blank step cells therefore can't be put down to values that miss the range.
    aeolyx_engine_lib::testing::FillValues(
        aeolyx_engine_lib::testing::AddColumn(m_mast, "Spd 80m", ToCode(EMeasurementType::HWS), 1, 80.0f),
        kTenMinuteSteps, [](std::int64_t) { return 7.0f; });
    CFilterCriteria filter(m_workbook);
    // Ties the condition to the ten-minute grid, so applying it to the hourly mast calls for a
    // frame on another grid, which SetUp makes unobtainable.
    filter.SetTimeContext(m_mast);
    filter.m_flagCriterion.m_bApply = false;
    filter.AddDataCriterionBetween(TriKey("Mast", "", "Spd 80m"), 5.0f, 9.0f, false);
    m_unread.m_FilterCriteria = filter;
  }

  // No dataset's frame on another grid can be made while the test runs.
  void SetUp() override {
    // The resampler is registered outside the fixture and outlives it, so TearDown has to put the
    // regular one back for tests that run later in the same process.
    aeolyx_engine_lib::RegisterDataFrameResampler(
        [](aeolyx_engine_lib::CDataset&, const aeolyx_engine_lib::ITimeContext&,
           const std::weak_ptr<callbacks::ICallbackReceiver>&) -> std::unique_ptr<CDataFrame> { return nullptr; });
    // Checks the premise of the test. If a frame did come back, the unit could read its steps and
    // the blanks expected below would be wrong; a fatal failure here keeps the test body from
    // running.
    ASSERT_EQ(m_workbook.GetDataset("Hourly")->GetResampledDataFrame(m_mast), nullptr);
  }
  void TearDown() override { aeolyx_engine_lib::RegisterDatasetResampling(); }

  testing::CShearTablePreferences m_preferences;
  // Must stay ahead of the two frame references, whose initializers add their datasets to it.
  CWorkbook m_workbook;
  CDataFrame& m_hourly;
  CDataFrame& m_mast;
  CVizadivaSettingsWindShear m_own;
  CVizadivaSettingsWindShear m_unread;
};

TEST_F(WindShearUnreadStepsTables, OnlyAUnitThatCouldNotReadItsStepsLeavesTheirCountBlank) {
  using namespace aeolyx_engine_lib;
  const std::vector<std::string> datasets = {"Hourly"};
  struct SCase {
    const char* m_szName;
    FMakeTable m_make;
    // The time steps (the first column of each entry) under the hourly
    // mast's own selection: (row, text).
    std::vector<std::pair<int, const char*>> m_computed;
  };
  // Turns a generator of (unit, frame, settings) into the (unit, settings) form that TableOf
  // calls, with the hourly frame filled in. The unit's type is left open, so one adapter serves
  // the different unit classes.
  const auto ofHourly = [this](auto generate) {
    return [this, generate](auto& unit, const CVizadivaSettingsWindShear& settings) {
      generate(unit, m_hourly, settings);
    };
  };
  // The units over several datasets look their data up by name in the workbook instead of taking a
  // frame. The name list is captured by reference and must outlive the cases that use it.
  const auto ofWorkbook = [this, &datasets](auto& caboodle, const CVizadivaSettingsWindShear& settings) {
    caboodle.GenerateVizadivas(m_workbook, datasets, settings);
  };
  const auto fromSettings = [](auto& unit, const CDataFrame& frame, const CVizadivaSettingsWindShear& settings) {
    unit.GenerateFromSettings(frame, settings);
  };
  // The expected rows follow from 24 hourly steps on one January day in one sector. By hour, rows
  // 0 to 23 have one step each and row 24 their total of 24. By month of the year, row 0 has 24,
  // the later months 0 and row 12 the total. By month of the dataset there is a single month, so
  // the total is already in row 1. By sector, row 0 has 24, sectors 1 to 15 have 0, and rows 16
  // and 17 are all sectors and all data.
  const SCase cases[] = {
      {"by hour",
       TableOf<CVizadivaWindShearProfileByHour, CGridFormatterWindShearProfileByHour>(ofHourly(fromSettings)),
       {{0, "1"}, {23, "1"}, {24, "24"}}},
      {"by month of the year",
       TableOf<CVizadivaWindShearProfileByMonthOfYear, CGridFormatterWindShearProfileByMonthOfYear>(
           ofHourly(fromSettings)),
       {{0, "24"}, {1, "0"}, {11, "0"}, {12, "24"}}},
      {"by month of the dataset",
       TableOf<CVizadivaWindShearProfileByMonthOfDataset, CGridFormatterWindShearProfileByMonthOfDataset>(
           ofHourly([](auto& unit, const CDataFrame& frame, const auto& settings) { unit.Generate(frame, settings); })),
       {{0, "24"}, {1, "24"}}},
      {"by sector",
       TableOf<CVizadivaWindShearProfileBySector, CGridFormatterWindShearProfileBySector>(ofHourly(fromSettings)),
       {{0, "24"}, {1, "0"}, {15, "0"}, {16, "24"}, {17, "24"}}},
      {"by sector with height pairs",
       TableOf<CVizadivaWindShearProfileBySectorValmerosa, CGridFormatterWindShearProfileBySectorValmerosa>(
           ofHourly(
               [](auto& unit, const CDataFrame& frame, const auto& settings) { unit.Calculate(frame, settings); })),
       {{0, "24"}, {1, "0"}, {16, "24"}, {17, "24"}}},
      {"datasets by month of the year",
       TableOf<CVizadivaWindShearProfileByMonthOfYearCaboodle, CGridFormatterWindShearProfileByMonthOfYearCaboodle>(
           ofWorkbook),
       {{0, "24"}, {1, "0"}, {12, "24"}}},
      {"datasets by sector",
       TableOf<CVizadivaWindShearProfileBySectorCaboodle, CGridFormatterWindShearProfileBySectorCaboodle>(ofWorkbook),
       {{0, "24"}, {1, "0"}, {16, "24"}, {17, "24"}}},
      {"datasets by sector with height pairs",
       TableOf<CVizadivaWindShearProfileBySectorValmerosaCaboodle,
               CGridFormatterWindShearProfileBySectorValmerosaCaboodle>(ofWorkbook),
       {{0, "24"}, {1, "0"}, {16, "24"}, {17, "24"}}},
  };
  for (const SCase& c : cases) {
    // Adds the case's name to a failure message, since the cases share the same checks.
    SCOPED_TRACE(c.m_szName);
    // The holder is kept in a variable because the reference taken next points into it.
    const SUnitTable unread = c.m_make(m_unread);
    const CGridFormatter& table = *unread.m_pTable;
    // Without columns or rows the loop below would check nothing, or read cells outside the table,
    // and pass for the wrong reason.
    ASSERT_GT(table.GetNumberOfColumns(), 0);
    ASSERT_GT(table.GetNumberOfRows(), 0);
    for (int row = 0; row < table.GetNumberOfRows(); ++row) {
      EXPECT_EQ(table.GetCellText(0, row).toStdString(), "") << row;
    }
    // The same maker under the hourly mast's own selection must give counts, which shows that the
    // blanks above come from the steps not being read and not from the table itself.
    const SUnitTable computed = c.m_make(m_own);
    for (const auto& [row, text] : c.m_computed) {
      EXPECT_EQ(computed.m_pTable->GetCellText(0, row).toStdString(), text) << row;
    }
  }

  // A computed unit's division without measurements counted none: 0.
  CVizadivaWindShearProfileByMonthOfYear months;
  months.GenerateFromSettings(m_hourly, m_own);
  // Index 2 is March, which has no steps in a January mast. The default profile goes further and
  // has no measurements to take a count from, yet the cell must read "0" and not the blank of an
  // unread unit. The year's total in row 12 is a profile of its own and keeps its 24.
  months.m_aMonthProfiles[2] = CVizadivaWindShearProfile();
  const CGridFormatterWindShearProfileByMonthOfYear table(&months);
  EXPECT_EQ(table.GetCellText(0, 2).toStdString(), "0");
  EXPECT_EQ(table.GetCellText(0, 12).toStdString(), "24");
}

}  // namespace
}  // namespace ui
