// The day-of-year by hour tables of temperature, veer and shear: every
// cell's window of at least 50 steps, wrapped round the year and widened
// where data are sparse, the cells' fits, cancellation, and the report.
#include "engine/analysis/statistics/profiles/profiles_by_day_of_year.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>

#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/analysis/statistics/profiles/vector_mean_test_helpers.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/time/day_hour_cells.h"
#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/time/hour_of_year_window.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Index of a cell for a day from 1 and an hour from 0: day 1 hour 0 is cell 0, day 59 hour 12 is
// 1404, and day 365 hour 23 is 8759, the last.
std::size_t Cell(std::int32_t day, std::int32_t hour) { return static_cast<std::size_t>((day - 1) * 24 + hour); }

// Hourly steps from the start with a frame ready for columns.
struct SHourlyMast {
  SHourlyMast(const char* start, std::uint64_t steps) {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame.get();
    testing::SetGrid(*m_pFrame, start, kMicrosecondsPerHour, steps);
  }
  // The day of the year (1 to 365, 29 February as 28 February) of step t.
  std::int32_t DayOf(std::uint64_t t) const {
    // Ticks are tenths of a microsecond, hence the factor 10 on the microseconds of the step.
    const SDateTimeFields fields = date_time_functions::TicksToCalendarFields(
        m_pFrame->GetReferenceDate().GetTicks() + static_cast<std::int64_t>(t) * kMicrosecondsPerHour * 10);
    const std::int32_t day = fields.tm_yday + 1;
    const bool leap = date_time_functions::IsLeapYear(fields.tm_year + 1900);
    // In a leap year 29 February is day 60 and becomes 59, the number of 28 February; 1 March
    // moves from 61 to 60 and 31 December from 366 to 365, so every year fits the same 365 days.
    return leap && day >= 60 ? day - 1 : day;
  }
  // Temperatures at 2 and 80 m whose gradient per 100 m at step t is given.
  template <typename Gradient>
  void AddTemperatures(Gradient gradient, std::int32_t units = ToCode(EUnit::DEGREES_CELSIUS)) {
    // The two heights are 78 m apart, so a gradient per 100 m is multiplied by 0.78: -0.65 makes
    // the upper sensor 0.507 degrees colder. The lower temperature swings over 24 steps, but the
    // swing is common to both heights and cancels in the gradient of any concurrent window.
    std::vector<float>& low = AddColumn(*m_pFrame, "T2", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& high = AddColumn(*m_pFrame, "T80", 6, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    for (const char* id : {"T2", "T80"}) {
      m_pFrame->FindColumnByID(id)->GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
    }
    for (std::size_t t = 0; t < low.size(); ++t) {
      low[t] = 10.0f + 4.0f * std::sin(static_cast<float>(t) * 0.2618f);
      high[t] = low[t] + 0.78f * gradient(t);
    }
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame;
};

// Counts the steps of the lowest sensor; in a concurrent table the other sensors share the same
// window.
std::uint64_t Count(const CVizadivaTemperatureProfile& cell) { return cell.m_aMeasurements.front().m_Stats.m_nCount; }

TEST(TemperatureProfileByDayOfYear, EveryCellHoldsAWindowOfFiftySteps) {
  SHourlyMast mast("2021-01-01T00:00:00Z", 8760);
  mast.AddTemperatures([](std::size_t) { return -0.65f; });
  CVizadivaTemperatureProfileByHourByDayOfYear table;
  ASSERT_TRUE(table.Generate(*mast.m_pFrame, CVizadivaSettingsTemperatureGradient(*mast.m_pFrame)));
  ASSERT_EQ(table.m_aCells.size(), 8760u);
  EXPECT_EQ(table.GetMeasurementLabel(1), "T80");
  for (const CVizadivaTemperatureProfile& cell : table.m_aCells) {
    // One step per cell and year: 15 days of 3 hours are 45, so every
    // window widens.
    ASSERT_GE(Count(cell), 50u);
    ASSERT_LT(Count(cell), 60u);
    ASSERT_TRUE(cell.m_bFitValid);
    // The gradient is the same at every step, so any choice of window must return it; only the
    // counts above test the windows.
    ASSERT_NEAR(cell.m_fGradient, -0.65f, 1e-4f);
  }
  EXPECT_EQ(table.m_aCells[0].m_iHeightDecimals, 1);
  EXPECT_TRUE(table.m_aCells[0].m_bConcurrent);
}

TEST(TemperatureProfileByDayOfYear, GradientsAreInDegreesCelsiusWhateverTheUnits) {
  SHourlyMast mast("2021-01-01T00:00:00Z", 8760);
  // A difference of 1.8 degrees Fahrenheit is one of 1 degree Celsius. The offset of 32 cancels
  // between the heights, so -1.8 per 100 m has to come out as -1.0.
  mast.AddTemperatures([](std::size_t) { return -1.8f; }, ToCode(EUnit::DEGREES_FAHRENHEIT));
  CVizadivaTemperatureProfileByHourByDayOfYear table;
  ASSERT_TRUE(table.Generate(*mast.m_pFrame, CVizadivaSettingsTemperatureGradient(*mast.m_pFrame)));
  EXPECT_NEAR(table.m_aCells[Cell(200, 13)].m_fGradient, -1.0f, 1e-4f);
}

TEST(TemperatureProfileByDayOfYear, WindowsWrapRoundTheYearAndLeapDaysJoinTheirNeighbours) {
  // A leap year whose first and last ten days invert, and so does 29
  // February: the windows of the year's first and last hours see only
  // inverted days, and 29 February joins the windows of 28 February.
  SHourlyMast mast("2020-01-01T00:00:00Z", 8784);
  mast.AddTemperatures([&mast](std::size_t t) {
    const std::int32_t day = mast.DayOf(t);
    // Counted from 0, day 59 is 29 February, after 31 days of January and 28 of February. It needs
    // a test of its own because DayOf gives 59 for 28 February as well.
    const bool leapDay = t / 24 == 59;
    return day <= 10 || day >= 356 || leapDay ? 1.0f : -1.0f;
  });
  CVizadivaTemperatureProfileByHourByDayOfYear table;
  ASSERT_TRUE(table.Generate(*mast.m_pFrame, CVizadivaSettingsTemperatureGradient(*mast.m_pFrame)));
  EXPECT_NEAR(table.m_aCells[Cell(1, 0)].m_fGradient, 1.0f, 1e-4f);
  EXPECT_NEAR(table.m_aCells[Cell(365, 23)].m_fGradient, 1.0f, 1e-4f);  // 31 December of the leap year
  // Ordinary days around 28 February have a gradient of -1, so a window without the leap day would
  // give exactly that. A single inverted step among 50 already lifts the mean to -0.96.
  EXPECT_GT(table.m_aCells[Cell(59, 12)].m_fGradient, -0.99f);
  // A cell in the middle of the year serves as the control: none of the inverted days comes near
  // its window.
  EXPECT_NEAR(table.m_aCells[Cell(150, 12)].m_fGradient, -1.0f, 1e-4f);
}

TEST(TemperatureProfileByDayOfYear, SparseRecordsWidenTheWindows) {
  // Data on the first three days of each month only.
  SHourlyMast mast("2021-01-01T00:00:00Z", 8760);
  mast.AddTemperatures([](std::size_t) { return 0.5f; });
  // Only the upper sensor loses values, while Count reads the lower one. The count therefore also
  // depends on the concurrent window, which leaves out steps where T80 is missing.
  std::vector<float>& high = mast.m_pFrame->FindColumnByID("T80")->GetValuesForWriting(TestWriteKey());
  for (std::size_t t = 0; t < high.size(); ++t) {
    const SDateTimeFields fields = date_time_functions::TicksToCalendarFields(
        mast.m_pFrame->GetReferenceDate().GetTicks() + static_cast<std::int64_t>(t) * kMicrosecondsPerHour * 10);
    if (fields.tm_mday > 3) {
      high[t] = MissingValue;
    }
  }
  CVizadivaTemperatureProfileByHourByDayOfYear table;
  ASSERT_TRUE(table.Generate(*mast.m_pFrame, CVizadivaSettingsTemperatureGradient(*mast.m_pFrame)));
  EXPECT_GE(Count(table.m_aCells[Cell(196, 12)]), 50u);  // 15 July, twelve days from any data
  EXPECT_NEAR(table.m_aCells[Cell(196, 12)].m_fGradient, 0.5f, 1e-4f);

  // A record of 49 steps: every cell takes them all.
  SHourlyMast tiny("2021-06-01T00:00:00Z", 49);
  tiny.AddTemperatures([](std::size_t) { return 0.5f; });
  // The same table object is generated again; the cells of the sparse record must be replaced, not
  // added to.
  ASSERT_TRUE(table.Generate(*tiny.m_pFrame, CVizadivaSettingsTemperatureGradient(*tiny.m_pFrame)));
  EXPECT_EQ(Count(table.m_aCells[Cell(1, 0)]), 49u);
  EXPECT_EQ(Count(table.m_aCells[Cell(300, 7)]), 49u);
}

// Asks to cancel when the table's progress is first reported; the table's
// task waits past its update interval at the start so that the first
// report goes out.
class CCancelAtFirstProgress final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnTaskStarted() override {
    // The receiver hears of every task that runs under it, so it waits only for the table's own.
    if (IsTableTask()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(520));
    }
  }
  void OnProgressChanged() override {
    if (IsTableTask()) {
      // The step is kept before the cancel request, so the test can check how far the table had
      // come when it was asked to stop.
      m_nStep = GetTaskStack().back().m_nStep;
      RequestCancel();
    }
  }
  std::uint64_t m_nStep = 0;

 private:
  bool IsTableTask() const {
    return !GetTaskStack().empty() &&
           GetTaskStack().back().m_sTaskName == "Building 365x24 temperature gradient lookup table";
  }

  std::thread::id m_owner = std::this_thread::get_id();
};

TEST(TemperatureProfileByDayOfYear, CancellingLeavesNoCells) {
  SHourlyMast mast("2021-01-01T00:00:00Z", 24 * 60);
  mast.AddTemperatures([](std::size_t) { return 0.5f; });
  const CVizadivaSettingsTemperatureGradient settings(*mast.m_pFrame);

  CVizadivaTemperatureProfileByHourByDayOfYear before;
  auto cancelled = std::make_shared<callbacks::CQuietReceiver>();
  cancelled->RequestCancel();
  before.SetCallbackReceiver(cancelled);
  EXPECT_FALSE(before.Generate(*mast.m_pFrame, settings));
  // The constructor makes 8760 blank cells, and a table cancelled before the start must keep them;
  // null settings below show that SetSettings was not reached either.
  EXPECT_EQ(before.m_aCells.size(), 8760u);  // nothing done
  EXPECT_EQ(before.GetSettings(), nullptr);

  auto receiver = std::make_shared<CCancelAtFirstProgress>();
  CVizadivaTemperatureProfileByHourByDayOfYear during;
  during.SetCallbackReceiver(receiver);
  EXPECT_FALSE(during.Generate(*mast.m_pFrame, settings));
  // Reported in tens of days from the caller's own thread once its day is
  // done; on several cores other days may be done by then.
  EXPECT_GE(receiver->m_nStep, 10u);
  // Progress is reported every tenth day, so the last step seen is a multiple of 10.
  EXPECT_EQ(receiver->m_nStep % 10, 0u);
  EXPECT_LT(receiver->m_nStep, 365u) << "cancelled before the last day";
  // Cancelled on the way, the table loses its cells, unlike the one cancelled before its start;
  // the label of a table without cells is empty.
  EXPECT_TRUE(during.m_aCells.empty());
  EXPECT_EQ(during.GetMeasurementLabel(0), "");

  // Without any temperature column Generate refuses before it changes anything, so the
  // constructor's cells remain.
  CVizadivaSettingsTemperatureGradient none(settings);
  none.m_asTemperatureColumnIDs.clear();
  CVizadivaTemperatureProfileByHourByDayOfYear empty;
  EXPECT_FALSE(empty.Generate(*mast.m_pFrame, none));
  EXPECT_EQ(empty.m_aCells.size(), 8760u);
}

TEST(WindVeerProfileByDayOfYear, CellsAverageTheirWindowsVectors) {
  // The upper vane swings between 170 and 210 degrees; the wind is strong
  // when it points to 210.
  SHourlyMast mast("2021-01-01T00:00:00Z", 24 * 40);
  std::vector<float>& speed = AddColumn(*mast.m_pFrame, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& lower = AddColumn(*mast.m_pFrame, "WD40", 5, 1, 40.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& upper = AddColumn(*mast.m_pFrame, "WD80", 5, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t t = 0; t < speed.size(); ++t) {
    // A cycle of 7 steps does not divide the 24 hours, so every hour of the day sees both
    // directions and each window mixes them. Over a full cycle the plain vector mean is about 187
    // degrees, and the one weighted by speed, 27 against 4, about 205, far enough apart to show a
    // weighting that is ignored.
    const bool swung = t % 7 < 3;
    speed[t] = swung ? 9.0f : 1.0f;
    lower[t] = 180.0f;
    upper[t] = swung ? 210.0f : 170.0f;
  }
  const CSegmentChain all = GetFilteredSegmentChain(*mast.m_pFrame, {"WS80", "WD40", "WD80"},
                                                    CFilterCriteria(*mast.m_pFrame));
  // The expected windows come from an index built here, apart from the table's own, over the three
  // columns together. No column has gaps, so the chain is the same whether or not the speed takes
  // part.
  CDayHourIndex index(all);
  for (const std::int32_t weighting : {CVizadivaSettingsWindVeer::NO_WEIGHTING, CVizadivaSettingsWindVeer::PRIMARY_SPEED}) {
    SCOPED_TRACE(weighting);
    CVizadivaSettingsWindVeer settings(*mast.m_pFrame);
    settings.m_eSpeedWeighting = weighting;
    CVizadivaWindVeerProfileByHourByDayOfYear table;
    ASSERT_TRUE(table.Generate(*mast.m_pFrame, settings));
    // The record covers only the first 40 days: the cell of 31 December finds data only by
    // wrapping into January.
    for (const auto& [day, hour] : {std::pair{1, 0}, std::pair{20, 13}, std::pair{365, 23}}) {
      CSegmentChain window(*mast.m_pFrame);
      // The hour comes before the day in this call, the reverse of Cell(day, hour).
      GetHourOfYearWindowChain(hour, day, 50, index, window);
      const std::vector<float> weights = weighting == CVizadivaSettingsWindVeer::PRIMARY_SPEED
                                             ? mast.m_pFrame->FindColumnByID("WS80")->GetValues(window, false)
                                             : std::vector<float>();
      // An empty list of weights stands for equal weights.
      const float expected = testing::VectorMeanDirection(mast.m_pFrame->FindColumnByID("WD80")->GetValues(window, false), weights);
      const CVizadivaWindVeerProfile& cell = table.m_aCells[Cell(day, hour)];
      ASSERT_EQ(cell.GetMeasurements().size(), 2u);
      EXPECT_EQ(cell.GetMeasurements()[1].m_iTimeSteps, window.GetNumberOfTimeSteps());
      EXPECT_NEAR(cell.GetMeasurements()[1].m_fDirection, expected, 1e-3f);
      ASSERT_TRUE(cell.IsFitValid());
      // The lower vane always points to 180 and the vanes are 40 m apart: an upper mean of 205
      // degrees would be a veer of 62.5 degrees per 100 m.
      EXPECT_NEAR(cell.GetVeerRate(), (expected - 180.0f) / 40.0f * 100.0f, 1e-2f);
      EXPECT_TRUE(cell.IsConcurrent());
      EXPECT_EQ(cell.GetHeightDecimals(), 2);
    }
  }
}

// An hourly dataset under a condition on a ten-minute mast's speed read on
// the mast's grid: every cell's window is one of the mast's steps that
// pass, the hourly values read over them (each hour's held over its six
// steps).
class DayOfYearTablesOnAnotherGrid : public ::testing::Test {
 protected:
  static constexpr std::int64_t kHours = 48;
  // Six ten-minute steps per hour: 288 steps over the two days.
  static constexpr std::int64_t kSteps = 6 * kHours;

  // Builds the hourly dataset, a ten-minute copy of it from which the expected values are read,
  // the mast whose speed sets the condition, and last the filter with the index of its passing
  // steps. The filter names the mast, so the mast must exist by then.
  void SetUp() override {
    m_pHourly = testing::AddDataset(m_workbook, "Hourly", nullptr, 0).m_pDataFrame.get();
    testing::SetGrid(*m_pHourly, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, kHours);
    const auto fill = [this](const char* id, std::int32_t type, float height, auto value) {
      std::vector<float>& values = AddColumn(*m_pHourly, id, type, 1, height).GetValuesForWriting(TestWriteKey());
      for (std::int64_t t = 0; t < kHours; ++t) {
        values[static_cast<std::size_t>(t)] = value(t);
      }
    };
    fill("WS80", 3, 80.0f, [](std::int64_t t) { return t % 3 == 0 ? 9.0f : 2.0f; });
    fill("WD40", 5, 40.0f, [](std::int64_t) { return 180.0f; });
    // Strong wind goes with 210 degrees and weak wind with 170, both by the same hours, so the
    // weighted and the plain mean differ here too.
    fill("WD80", 5, 80.0f, [](std::int64_t t) { return t % 3 == 0 ? 210.0f : 170.0f; });
    fill("T2", 6, 2.0f, [](std::int64_t t) { return 10.0f + static_cast<float>(t % 5); });
    fill("T80", 6, 80.0f, [](std::int64_t t) { return 9.0f + static_cast<float>(t % 5); });
    m_pHeld = &testing::AddResampledFrame(*m_workbook.GetDataset("Hourly"), "2021-01-01T00:00:00Z",
                                          testing::kTenMinutes, kSteps);
    for (const CDataColumn* column : m_pHourly->GetColumns()) {
      CDataColumn& copy = AddColumn(*m_pHeld, column->GetID(), column->GetType(), column->GetSubtype(),
                                    column->GetHeightInMetres());
      // Integer division holds each hour's value over its steps: steps 0 to 5 read hour 0, steps 6
      // to 11 hour 1.
      testing::FillValues(copy, kSteps, [column](std::int64_t i) { return column->GetValues()[i / 6]; });
    }
    // The mast's speed passes over the first 25 hours but for one step.
    CDataFrame& mast = *testing::AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", kSteps).m_pDataFrame;
    testing::FillValues(AddColumn(mast, "Spd 80m", 3, 1, 80.0f), kSteps,
                        [](std::int64_t i) { return i < 150 && i != 2 ? 7.0f : 12.0f; });
    m_filter = CFilterCriteria(m_workbook);
    // Puts the filter on the mast's ten-minute grid while the analysed columns are hourly; this
    // mismatch is what the tests are about.
    m_filter.SetTimeContext(mast);
    m_filter.m_flagCriterion.m_bApply = false;
    m_filter.AddDataCriterionBetween(TriKey("Mast", "", "Spd 80m"), 5.0f, 9.0f, false);
    const CSegmentChain passing = GetFilteredSegmentChain(*m_pHeld, {}, m_filter);
    // Guards the fixture itself: were the condition not applied, all 288 steps would pass and the
    // comparisons below would prove little.
    ASSERT_EQ(passing.GetNumberOfTimeSteps(), 149);
    m_index.emplace(passing);
  }

  // The cell's window among the passing steps, on the mast's grid.
  CSegmentChain Window(std::int32_t day, std::int32_t hour) {
    CSegmentChain window(*m_pHeld);
    // Asks for the table's own minimum of steps, so that the window widens exactly as the cell's
    // should.
    GetHourOfYearWindowChain(hour, day, kDayHourWindowSteps, *m_index, window);
    return window;
  }
  std::vector<float> Held(const char* id, const CSegmentChain& window) const {
    return m_pHeld->FindColumnByID(id)->GetValues(window, false);
  }

  // Day 1 hour 0 contains the step that fails and day 2 hour 0 is the last hour to pass. Day 2
  // hour 23 and day 200 hour 5 have no passing step of their own and must widen until they reach
  // some.
  static constexpr std::pair<std::int32_t, std::int32_t> kCells[] = {{1, 0}, {1, 13}, {2, 0}, {2, 23}, {200, 5}};

  CWorkbook m_workbook;
  CDataFrame* m_pHourly = nullptr;
  CDataFrame* m_pHeld = nullptr;
  CFilterCriteria m_filter;
  std::optional<CDayHourIndex> m_index;
};

TEST_F(DayOfYearTablesOnAnotherGrid, TemperatureCellsReadTheFiltersSteps) {
  CVizadivaSettingsTemperatureGradient settings(*m_pHourly);
  settings.m_FilterCriteria = m_filter;
  CVizadivaTemperatureProfileByHourByDayOfYear table;
  ASSERT_TRUE(table.Generate(*m_pHourly, settings));
  for (const auto& [day, hour] : kCells) {
    SCOPED_TRACE(::testing::Message() << day << " " << hour);
    const CSegmentChain window = Window(day, hour);
    ASSERT_GE(window.GetNumberOfTimeSteps(), kDayHourWindowSteps);
    const std::vector<float> low = Held("T2", window);
    const CVizadivaTemperatureProfile& cell = table.m_aCells[Cell(day, hour)];
    ASSERT_EQ(cell.m_aMeasurements.size(), 2u);
    // The count is in ten-minute steps; one taken on the hourly grid would be far smaller.
    EXPECT_EQ(cell.m_aMeasurements[0].m_Stats.m_nCount, low.size());
    EXPECT_NEAR(cell.m_aMeasurements[0].m_Stats.m_fMean,
                std::accumulate(low.begin(), low.end(), 0.0) / static_cast<double>(low.size()), 1e-4);
    ASSERT_TRUE(cell.m_bFitValid);
    // T80 is 1 degree below T2 at every hour, over 78 m: -100 / 78, about -1.28 degrees per 100 m
    // in every window.
    EXPECT_NEAR(cell.m_fGradient, -100.0f / 78.0f, 1e-3f);
  }
}

TEST_F(DayOfYearTablesOnAnotherGrid, VeerCellsReadTheFiltersSteps) {
  for (const std::int32_t weighting : {CVizadivaSettingsWindVeer::NO_WEIGHTING, CVizadivaSettingsWindVeer::PRIMARY_SPEED}) {
    SCOPED_TRACE(weighting);
    CVizadivaSettingsWindVeer settings(*m_pHourly);
    // With weighting the speeds, too, must be read on the mast's grid; without it only the vanes
    // are.
    settings.m_eSpeedWeighting = weighting;
    settings.m_FilterCriteria = m_filter;
    CVizadivaWindVeerProfileByHourByDayOfYear table;
    ASSERT_TRUE(table.Generate(*m_pHourly, settings));
    for (const auto& [day, hour] : kCells) {
      SCOPED_TRACE(::testing::Message() << day << " " << hour);
      const CSegmentChain window = Window(day, hour);
      const std::vector<float> weights =
          weighting == CVizadivaSettingsWindVeer::PRIMARY_SPEED ? Held("WS80", window) : std::vector<float>();
      const CVizadivaWindVeerProfile& cell = table.m_aCells[Cell(day, hour)];
      ASSERT_EQ(cell.GetMeasurements().size(), 2u);
      EXPECT_EQ(cell.GetMeasurements()[1].m_iTimeSteps, window.GetNumberOfTimeSteps());
      EXPECT_NEAR(cell.GetMeasurements()[1].m_fDirection,
                  testing::VectorMeanDirection(Held("WD80", window), weights), 1e-3f);
    }
  }
}

TEST(WindVeerProfileByDayOfYear, DaysOnEveryCoreGiveTheOneThreadTable) {
  // Each cell's window holds directions of its own: a cell that took
  // another's measurements, or a half-written one, differs from the table
  // made on one thread.
  SHourlyMast mast("2021-01-01T00:00:00Z", 8760);
  std::vector<float>& speed = AddColumn(*mast.m_pFrame, "WS80", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& lower = AddColumn(*mast.m_pFrame, "WD40", 5, 1, 40.0f).GetValuesForWriting(TestWriteKey());
  std::vector<float>& upper = AddColumn(*mast.m_pFrame, "WD80", 5, 1, 80.0f).GetValuesForWriting(TestWriteKey());
  for (std::size_t t = 0; t < speed.size(); ++t) {
    // The speeds repeat after 13 steps and the vanes turn by 7 and 11 degrees a step, so
    // neighbouring windows hold different mixtures and a swapped cell shows.
    speed[t] = 2.0f + static_cast<float>(t % 13);
    lower[t] = static_cast<float>((t * 7) % 360);
    upper[t] = static_cast<float>((t * 11 + 40) % 360);
  }
  CVizadivaSettingsWindVeer settings(*mast.m_pFrame);
  settings.m_eSpeedWeighting = CVizadivaSettingsWindVeer::PRIMARY_SPEED;
  CVizadivaWindVeerProfileByHourByDayOfYear oneThread;
  {
    // Keeps the work on the calling thread for as long as it lives. The braces end its life before
    // the second table is generated, which may then spread over the cores.
    const utilities::CPiecesStayOnThisThread here;
    ASSERT_TRUE(oneThread.Generate(*mast.m_pFrame, settings));
  }
  CVizadivaWindVeerProfileByHourByDayOfYear everyCore;
  ASSERT_TRUE(everyCore.Generate(*mast.m_pFrame, settings));
  ASSERT_EQ(everyCore.m_aCells.size(), oneThread.m_aCells.size());
  for (std::size_t cell = 0; cell < oneThread.m_aCells.size(); ++cell) {
    const auto& expected = oneThread.m_aCells[cell].GetMeasurements();
    const auto& got = everyCore.m_aCells[cell].GetMeasurements();
    ASSERT_EQ(got.size(), expected.size()) << "cell " << cell;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(got[i].m_iTimeSteps, expected[i].m_iTimeSteps) << "cell " << cell;
      // Exact equality is right even for floats: each cell sums its own window in the same order
      // on whichever thread it runs, so the rounding is identical.
      ASSERT_EQ(got[i].m_fDirection, expected[i].m_fDirection) << "cell " << cell;
    }
    ASSERT_EQ(everyCore.m_aCells[cell].GetVeerRate(), oneThread.m_aCells[cell].GetVeerRate()) << "cell " << cell;
  }
}

// Speeds at 40 and 80 m following one power law, the strength of the wind
// changing from step to step.
SHourlyMast& AddShearColumns(SHourlyMast& mast, bool upperEmpty = false) {
  for (const float height : {40.0f, 80.0f}) {
    std::vector<float>& values = AddColumn(*mast.m_pFrame, "WS" + std::to_string(static_cast<int>(height)), 3, 1,
                                           height)
                                     .GetValuesForWriting(TestWriteKey());
    for (std::size_t t = 0; t < values.size(); ++t) {
      // The factor from the sine lies between 0.5 and 1.5 and is the same at both heights, so it
      // cancels in their ratio, 2 to the power 0.14 or about 1.10, at every step. Any window of
      // common steps must give back the exponent 0.14. With upperEmpty the 80 m column is missing
      // throughout, which leaves a single height and no law to fit.
      values[t] = upperEmpty && height > 50.0f
                      ? MissingValue
                      : (1.0f + 0.5f * std::sin(0.37f * static_cast<float>(t))) * 3.0f * std::pow(height, 0.14f);
    }
  }
  return mast;
}

TEST(WindShearProfileByDayOfYear, EveryCellFitsTheLaw) {
  SHourlyMast mast("2021-01-01T00:00:00Z", 8760);
  AddShearColumns(mast);
  CVizadivaSettingsWindShear settings(*mast.m_pFrame, 1, false);
  // The lowest 40 m speed is about 2.5 m/s, so a minimum speed could take steps out of the
  // windows; it is switched off to keep them all.
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  CVizadivaWindShearProfileByHourByDayOfYear table;
  ASSERT_TRUE(table.Generate(*mast.m_pFrame, settings));
  // The columns were added from 40 m upwards, so the label order shows that the table does not
  // simply follow the order in which they were added.
  EXPECT_EQ(table.m_asColumnLabels, (std::vector<std::string>{"WS80", "WS40"}));  // the frame's shear order
  for (const std::size_t cell : {Cell(1, 0), Cell(180, 11), Cell(365, 23)}) {
    ASSERT_TRUE(table.m_aCells[cell].HasValidShearParameters());
    EXPECT_NEAR(table.m_aCells[cell].GetShearParameters().m_fParameter, 0.14f, 1e-4f);
    EXPECT_GE(table.m_aCells[cell].GetFirstMeasurementTimeSteps(), 50u);
  }

  // The time-series mean of the exponents comes from the cell's window.
  settings.m_eShearAggregationMethod = 0;
  ASSERT_TRUE(table.Generate(*mast.m_pFrame, settings));
  const CShearParametersSpeed series = table.m_aCells[Cell(100, 5)].GetShearParameters();
  ASSERT_TRUE(series.m_bValid);
  EXPECT_NEAR(series.m_fParameter, 0.14f, 1e-4f);
  // The time-series entry has to rest on the same steps as the cell's means, which ties it to the
  // cell's common window.
  EXPECT_EQ(series.m_iTimeSteps, table.m_aCells[Cell(100, 5)].GetFirstMeasurementTimeSteps());
}

// Shows each indent level as a '>' in front of the text, so that one string comparison checks the
// indent and the wording together.
std::vector<std::string> Lines(const callbacks::CTextReport& report) {
  std::vector<std::string> lines;
  for (const auto& [indent, text] : report.GetLines()) {
    lines.push_back(std::string(static_cast<std::size_t>(indent), '>') + text);
  }
  return lines;
}

TEST(WindShearProfileByDayOfYear, TheReportListsEveryCell) {
  SHourlyMast mast("2021-01-01T00:00:00Z", 24 * 30);
  AddShearColumns(mast);
  CVizadivaSettingsWindShear settings(*mast.m_pFrame, 1, false);
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  CVizadivaWindShearProfileByHourByDayOfYear table;
  ASSERT_TRUE(table.Generate(*mast.m_pFrame, settings));
  callbacks::CTextReport report;
  table.WriteParameterTable(report, CVizadivaWindShearProfileByHourByDayOfYear::POWER_LAW_EXPONENT);
  std::vector<std::string> lines = Lines(report);
  ASSERT_EQ(lines.size(), 5u + 1u + 25u + 2u + 25u);
  EXPECT_EQ(lines[0], "Data columns used to calculate parameters:");
  EXPECT_EQ(lines[1], ">WS80");
  EXPECT_EQ(lines[3], "Concurrency required: yes");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "Power law exponent by day of year and hour of day:");
  EXPECT_EQ(lines[6].substr(0, 12), ">\tJan1\tJan2\t");
  // The days run from 1 January to 31 December although the record holds 30 days only: every cell
  // gets a value from its widened window.
  EXPECT_EQ(lines[6].substr(lines[6].size() - 6), "\tDec31");
  EXPECT_EQ(lines[7].substr(0, 19), ">00:00-01:00\t0.140\t");
  EXPECT_EQ(lines[31], ">");
  EXPECT_EQ(lines[32], ">Time steps from which parameter was calculated:");
  EXPECT_EQ(lines[34].substr(0, 13), ">00:00-01:00\t");
  // The indent, the 11 characters of the hours and the tab make 13; stoi then reads the first
  // day's count and stops at the next tab.
  EXPECT_GE(std::stoi(lines[34].substr(13)), 50);

  // One speed height holds data: no cell can be fitted; without
  // concurrency there are no counts.
  SHourlyMast broken("2021-01-01T00:00:00Z", 24 * 30);
  AddShearColumns(broken, true);
  CVizadivaSettingsWindShear separate(*broken.m_pFrame, 1, false);
  separate.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = false;
  separate.m_FilterCriteria.m_concurrency.m_iMode = 0;
  // Generate succeeds although no cell can be fitted: invalid fits are a matter of the cells, not
  // of the table. The table is also reused, so the earlier exponents must not show through.
  ASSERT_TRUE(table.Generate(*broken.m_pFrame, separate));
  callbacks::CTextReport failed;
  table.WriteParameterTable(failed, CVizadivaWindShearProfileByHourByDayOfYear::ROUGHNESS_LENGTH);
  lines = Lines(failed);
  // Without concurrency the table of counts is left out with its blank line and heading, as the
  // columns have windows of their own and no common count exists.
  ASSERT_EQ(lines.size(), 5u + 1u + 25u);
  EXPECT_EQ(lines[3], "Concurrency required: no");
  EXPECT_EQ(lines[5], "Surface roughness (m) by day of year and hour of day:");
  // Each of the 365 days still contributes its tab with an empty field after it, so the columns of
  // the report stay aligned when no fit is valid.
  EXPECT_EQ(lines[7], ">00:00-01:00" + std::string(365, '\t'));
}

}  // namespace
}  // namespace aeolyx_engine_lib
