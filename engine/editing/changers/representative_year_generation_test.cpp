#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/representative_year_test_helpers.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::Quantile;
using testing::SetGrid;

std::int32_t YearOf(const SDateTime& instant) {
  return date_time_functions::BreakDownDateTime(instant).tm_year + 1900;
}

// Keeps the listed columns of the frame as the gap filling leaves them:
// every generated year, before one of them is chosen and the rest cropped.
class CKeepFilledYears final : public callbacks::ICallbackReceiver {
 public:
  CKeepFilledYears(const CDataFrame& frame, std::vector<std::string> ids) : m_rFrame(frame), m_asIDs(std::move(ids)) {}
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
  void OnTaskFinished(const callbacks::CProgressTask& task) override {
    if (task.GetTaskName() != "Pattern-based reconstruction") {
      return;
    }
    m_aWhen.clear();
    for (std::int64_t i = 0; i < m_rFrame.GetNumberOfTimeSteps(); ++i) {
      m_aWhen.push_back(date_time_functions::BreakDownDateTime(date_time_functions::GetTimeStamp(m_rFrame, i, 0)));
    }
    for (const std::string& id : m_asIDs) {
      m_values[id] = m_rFrame.FindColumnByID(id)->GetValues();
    }
  }

  const CDataFrame& m_rFrame;
  std::vector<std::string> m_asIDs;
  std::vector<SDateTimeFields> m_aWhen;  // the calendar fields of each step
  std::map<std::string, std::vector<float>> m_values;
};

// The twelve monthly means of the values of one calendar year, of every
// year for -1; each month of these tests holds values.
std::vector<double> MonthlyMeans(const std::vector<float>& values, const std::vector<SDateTimeFields>& when, int year) {
  std::vector<double> sums(12, 0.0);
  std::vector<double> counts(12, 0.0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] != MissingValue && (year < 0 || when[i].tm_year + 1900 == year)) {
      sums[static_cast<std::size_t>(when[i].tm_mon)] += values[i];
      counts[static_cast<std::size_t>(when[i].tm_mon)] += 1.0;
    }
  }
  for (std::size_t m = 0; m < 12; ++m) {
    sums[m] /= counts[m];
  }
  return sums;
}

// The largest change from one month to the next of a year's monthly
// departures from the reference's.
double LargestMonthToMonthChange(const std::vector<double>& year, const std::vector<double>& reference) {
  double largest = 0.0;
  for (std::size_t m = 1; m < 12; ++m) {
    largest = std::max(largest, std::abs((year[m] - reference[m]) - (year[m - 1] - reference[m - 1])));
  }
  return largest;
}

// Each column a group of its own: the candidate years ranked by the
// largest month-to-month change of their departures from the source's
// monthly means, the ranks added, the smallest sum taken (the earlier on a
// tie) into `best`. The unit sums in single precision: the ID of a column
// whose two years lie too close to rank either way, else empty.
std::string MostTypicalCandidate(const CDataFrame& source, const CKeepFilledYears& kept,
                                 const std::vector<std::string>& ids, const std::vector<int>& candidates,
                                 std::size_t& best) {
  std::vector<SDateTimeFields> sourceWhen;
  for (std::int64_t i = 0; i < source.GetNumberOfTimeSteps(); ++i) {
    sourceWhen.push_back(date_time_functions::BreakDownDateTime(date_time_functions::GetTimeStamp(source, i, 0)));
  }
  std::vector<int> score(candidates.size(), 0);
  for (const std::string& id : ids) {
    const std::vector<double> reference = MonthlyMeans(source.FindColumnByID(id)->GetValues(), sourceWhen, -1);
    std::vector<double> change;
    for (const int year : candidates) {
      change.push_back(LargestMonthToMonthChange(MonthlyMeans(kept.m_values.at(id), kept.m_aWhen, year), reference));
    }
    std::vector<std::size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return change[a] < change[b]; });
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
      score[order[rank]] += static_cast<int>(rank);
      if (rank > 0 && change[order[rank]] - change[order[rank - 1]] < 1e-4 * change[order[rank]]) {
        return id;
      }
    }
  }
  best = static_cast<std::size_t>(std::min_element(score.begin(), score.end()) - score.begin());
  return {};
}

// An hourly mast from 1 January of the first year: a speed, its direction
// (whose associated speed it is) and a temperature, each with a seasonal
// and a daily cycle and some noise, and an empty dataset for the year.
class RepresentativeYear : public ::testing::Test {
 protected:
  void MakeSource(const char* start, std::uint64_t steps) {
    m_pSource = testing::AddDataset(m_workbook, "S", nullptr, 0).m_pDataFrame.get();
    SetGrid(*m_pSource, start, kMicrosecondsPerHour, steps);
    std::vector<float>& speed = AddColumn(*m_pSource, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    CDataColumn& directionColumn = AddColumn(*m_pSource, "WD", 5, 1, 78.0f);
    directionColumn.GetColumnExpressionsForWriting(TestWriteKey())
        .emplace(ASSOCIATED_HWS_COLUMN, testing::ExpressionNaming("WS"));
    std::vector<float>& direction = directionColumn.GetValuesForWriting(TestWriteKey());
    std::vector<float>& temperature = AddColumn(*m_pSource, "TMP", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
    std::uint32_t noise = 12345;
    const auto next = [&noise] {
      noise = noise * 1664525u + 1013904223u;
      return static_cast<float>(noise >> 8) / 16777216.0f - 0.5f;
    };
    for (std::size_t t = 0; t < steps; ++t) {
      const float season = std::sin(2.0f * 3.14159265f * static_cast<float>(t) / 8766.0f);
      const float day = std::sin(2.0f * 3.14159265f * static_cast<float>(t % 24) / 24.0f);
      speed[t] = 7.0f + 2.0f * season + 1.5f * day + 3.0f * next();
      direction[t] = std::fmod(360.0f + 220.0f + 40.0f * season + 60.0f * next(), 360.0f);
      temperature[t] = 10.0f + 8.0f * season + 3.0f * day + 2.0f * next();
    }
    m_pTarget = testing::AddDataset(m_workbook, "Y", nullptr, 0).m_pDataFrame.get();
  }

  // The source's speed gets a deviation and the mast a pressure beside its
  // temperature, all in their units; then the air density, the speed's
  // wind power density and turbulence intensity, calculated as the program
  // makes them (the density of moist air from the measured temperature and
  // pressure).
  void AddCalculatedColumns() {
    SDataFrameMetadata& metadata = m_pSource->GetMetadataForWriting(TestWriteKey());
    metadata.m_eSAMSpeed = 2;  // no shear parameter columns
    metadata.m_bAddEWADColumn = false;
    metadata.m_bAddColocatedSpeedRatioColumns = false;
    const auto measured = [this](const char* id, std::int32_t type, std::int32_t subtype, std::int32_t units,
                                 float height) -> CDataColumn& {
      CDataColumn& column = m_pSource->FindColumnByID(id) != nullptr ? *m_pSource->FindColumnByID(id)
                                                                      : AddColumn(*m_pSource, id, type, subtype, height);
      column.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
      column.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::VISIBLE;
      return column;
    };
    CDataColumn& speed = measured("WS", 3, 1, 2, 80.0f);
    measured("TMP", 6, 1, 9, 2.0f);
    CDataColumn& deviation = measured("WS_SD", 3, 2, 2, 80.0f);
    ASSERT_TRUE(speed.AddLink(LINK_TO_STATISTIC, &deviation, true));
    std::vector<float>& pressure = measured("PRS", 7, 1, 15, 2.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& sd = deviation.GetValuesForWriting(TestWriteKey());
    const std::vector<float>& u = speed.GetValues();
    for (std::size_t t = 0; t < u.size(); ++t) {
      sd[t] = 0.3f + 0.1f * u[t] + 0.2f * std::sin(0.7f * static_cast<float>(t));
      pressure[t] = 100.0f + 1.5f * std::sin(2.0f * 3.14159265f * static_cast<float>(t) / 97.0f);
    }
    CDataFrameChangerDoNothingOnDestruction changer(*m_pSource);
    ASSERT_TRUE(changer.CreateAutomaticCalculatedColumns());
    for (const char* id : {"Air Density", "WS WPD", "WS TI"}) {
      ASSERT_NE(m_pSource->FindColumnByID(id), nullptr) << id;
      ASSERT_TRUE(m_pSource->FindColumnByID(id)->IsCalculated()) << id;
    }
    auto& density = static_cast<CCalculatedColumnDefinitionAirDensity&>(
        *m_pSource->FindColumnByID("Air Density")->GetCalculatorForWriting(TestWriteKey())->GetDefinition());
    density.m_bAssumeDryAir = false;
    density.m_bSynthesizeTemperature = false;
    density.m_bSynthesizePressure = false;
    changer.RecalculateCalculatedColumns();
  }

  CVizadivaSettingsRepresentativeYear Settings(std::vector<std::string> columns, std::int64_t minutes,
                                               std::int64_t years) const {
    CVizadivaSettingsRepresentativeYear settings(*m_pSource);
    settings.m_aidColumns = std::move(columns);
    settings.m_iTimeStepMinutes = minutes;
    settings.m_iYears = years;
    return settings;
  }

  std::vector<float> Values(const CDataFrame& frame, const std::string& id) const {
    const CDataColumn* column = frame.FindColumnByID(id);
    return column == nullptr ? std::vector<float>() : column->GetValues();
  }

  CWorkbook m_workbook;
  CDataFrame* m_pSource = nullptr;
  CDataFrame* m_pTarget = nullptr;
};

TEST_F(RepresentativeYear, RefusesSettingsWithoutAStepYearsOrColumnsBeforeTouchingTheTarget) {
  MakeSource("2019-01-01T00:00:00Z", 48);
  SetGrid(*m_pTarget, "2030-01-01T00:00:00Z", kMicrosecondsPerHour, 3);
  AddColumn(*m_pTarget, "Kept", 3, 1);
  const struct {
    std::vector<std::string> m_asColumns;
    std::int64_t m_iMinutes;
    std::int64_t m_iYears;
    std::int32_t m_iResult;
  } cases[] = {
      {{"WS"}, 0, 50, -2}, {{"WS"}, 1441, 50, -2}, {{"WS"}, -60, 50, -2},
      {{"WS"}, 60, 0, -2}, {{}, 60, 50, 0},        {{}, 0, 50, -2},
  };
  for (const auto& c : cases) {
    CWorkhorseDownsample workhorse;
    EXPECT_EQ(workhorse.GenerateRepresentativeYear(*m_pSource, Settings(c.m_asColumns, c.m_iMinutes, c.m_iYears),
                                                   *m_pTarget),
              c.m_iResult)
        << c.m_iMinutes << " " << c.m_iYears;
    EXPECT_EQ(m_pTarget->GetColumnIDs(), std::vector<std::string>{"Kept"});
    EXPECT_EQ(m_pTarget->GetNumberOfTimeSteps(), 3);
  }
}

// The user's Cancel, heard while the years are filled: the generation ends
// as cancelled, not as a failure (which the window would report).
class CCancelDuringTheFill final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
  void OnTaskStarted() override {
    if (!GetTaskStack().empty() && GetTaskStack().back().m_sTaskName == "Pattern-based reconstruction") {
      RequestCancel();
    }
  }
};

TEST_F(RepresentativeYear, ACancelDuringTheFillEndsAsCancelled) {
  MakeSource("2019-01-01T00:00:00Z", 2 * 8760 + 24);
  CWorkhorseDownsample workhorse;
  const auto cancel = std::make_shared<CCancelDuringTheFill>();
  workhorse.SetCallbackReceiver(cancel);
  EXPECT_EQ(workhorse.GenerateRepresentativeYear(*m_pSource, Settings({"WS", "TMP"}, 60, 4), *m_pTarget),
            CWorkhorseDownsample::REPRESENTATIVE_YEAR_CANCELLED);
  EXPECT_TRUE(cancel->IsCancelRequested());
}

// The year comes from the record alone: two runs give the same year, and
// the figures frozen from the generation as it stood (seeded from the
// record) before its work was made faster.
TEST_F(RepresentativeYear, TheSameRecordGivesTheSameYearAsBefore) {
  MakeSource("2019-01-01T00:00:00Z", 2 * 8760 + 24);
  const CVizadivaSettingsRepresentativeYear settings = Settings({"WD", "WS", "TMP"}, 60, 4);
  CDataFrame& again = *testing::AddDataset(m_workbook, "Again", nullptr, 0).m_pDataFrame;
  ASSERT_EQ(CWorkhorseDownsample().GenerateRepresentativeYear(*m_pSource, settings, *m_pTarget), 1);
  ASSERT_EQ(CWorkhorseDownsample().GenerateRepresentativeYear(*m_pSource, settings, again), 1);
  ASSERT_EQ(m_pTarget->GetNumberOfTimeSteps(), 8760);
  EXPECT_EQ(again.GetDateRange().GetStart().GetTicks(), m_pTarget->GetDateRange().GetStart().GetTicks());
  // Each column's sum and its values at the first hour, in July and at the
  // last hour.
  constexpr std::array<std::size_t, 3> kHours = {0, 4380, 8759};
  const std::vector<std::tuple<std::string, double, std::array<float, 3>>> frozen = {
      {"WD", 1926599.9228668213, {222.778931f, 238.14827f, 191.607315f}},
      {"WS", 61333.680460691452, {5.84220505f, 8.71215916f, 7.52945518f}},
      {"TMP", 87554.614600434434, {8.5444479f, 10.8093786f, 9.77395153f}},
  };
  EXPECT_EQ(YearOf(m_pTarget->GetDateRange().GetStart()), 2022);
  for (const auto& [id, sum, at] : frozen) {
    SCOPED_TRACE(id);
    const std::vector<float> values = Values(*m_pTarget, id);
    ASSERT_EQ(values.size(), 8760u);
    EXPECT_EQ(Values(again, id), values);
    EXPECT_DOUBLE_EQ(std::accumulate(values.begin(), values.end(), 0.0), sum);
    for (std::size_t k = 0; k < kHours.size(); ++k) {
      EXPECT_EQ(values[kHours[k]], at[k]) << kHours[k];
    }
  }
}

// A mast of two heights, two booms at the top, deviations with their
// turbulence intensities, a vane and a barometer, with gaps of its own:
// the year fills the lower speeds by shear from the anchor, the second
// boom by sector regression, the deviations by the turbulence model, and
// computes the density. The figures frozen from the generation as it
// stood (seeded from the record) before its work ran on every core.
TEST_F(RepresentativeYear, AMastOfTwoHeightsAndTwoBoomsGivesTheSameYearAsBefore) {
  MakeSource("2019-01-01T00:00:00Z", 2 * 8760 + 24);
  const auto speed = [this](const char* id, float height, float factor, std::size_t gapEvery) -> CDataColumn& {
    CDataColumn& column = AddColumn(*m_pSource, id, 3, 1, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    const std::vector<float>& anchor = m_pSource->FindColumnByID("WS")->GetValues();
    for (std::size_t t = 0; t < values.size(); ++t) {
      values[t] = (t / 24) % gapEvery == 3 ? MissingValue
                                           : anchor[t] * factor * (1.0f + 0.05f * std::sin(0.37f * static_cast<float>(t)));
    }
    return column;
  };
  CDataColumn& boom = speed("WS_B", 80.0f, 0.98f, 41);
  CDataColumn& lower = speed("WS60", 60.0f, 0.93f, 29);
  AddCalculatedColumns();
  for (CDataColumn* mean : {&boom, &lower}) {
    CDataColumn& deviation = AddColumn(*m_pSource, mean->GetID() + "_SD", 3, 2, mean->GetHeight());
    deviation.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    deviation.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::VISIBLE;
    ASSERT_TRUE(mean->AddLink(LINK_TO_STATISTIC, &deviation, true));
    std::vector<float>& sd = deviation.GetValuesForWriting(TestWriteKey());
    const std::vector<float>& u = mean->GetValues();
    for (std::size_t t = 0; t < u.size(); ++t) {
      sd[t] = u[t] == MissingValue ? MissingValue : 0.25f + 0.11f * u[t] + 0.1f * std::sin(0.9f * static_cast<float>(t));
    }
  }
  {
    CDataFrameChangerDoNothingOnDestruction changer(*m_pSource);
    ASSERT_TRUE(changer.CreateAutomaticCalculatedColumns());
    changer.RecalculateCalculatedColumns();
  }
  const std::vector<std::string> ids = {"WS", "WS_B", "WS60", "WS_SD", "WS_B_SD", "WS60_SD", "WD", "TMP",
                                        "Air Density"};
  ASSERT_EQ(CWorkhorseDownsample().GenerateRepresentativeYear(*m_pSource, Settings(ids, 60, 3), *m_pTarget), 1);
  ASSERT_EQ(m_pTarget->GetNumberOfTimeSteps(), 8760);
  EXPECT_EQ(YearOf(m_pTarget->GetDateRange().GetStart()), 2022);
  const std::vector<std::pair<std::string, double>> frozen = {
      {"WS", 61331.061251401901},     {"WS_B", 60093.490362882614},    {"WS60", 57017.256479620934},
      {"WS_SD", 8761.6067414879799},  {"WS_B_SD", 8801.6385798454285}, {"WS60_SD", 8463.4624461233616},
      {"WD", 1925263.1674346924},     {"TMP", 87534.518961961847},     {"Air Density", 10729.425049185753},
  };
  for (const auto& [id, sum] : frozen) {
    SCOPED_TRACE(id);
    const std::vector<float> values = Values(*m_pTarget, id);
    ASSERT_EQ(values.size(), 8760u);
    EXPECT_EQ(std::count(values.begin(), values.end(), MissingValue), 0);
    EXPECT_DOUBLE_EQ(std::accumulate(values.begin(), values.end(), 0.0), sum);
  }
}

// The density of moist air at half saturation, from the temperature in °C
// and the pressure in kPa: (p - 0.378 e) / (R T), with the saturation
// vapour pressure 2.05e-5 exp(0.0631846 T) Pa.
double MoistAirDensity(double celsius, double kilopascals) {
  const double kelvin = celsius + 273.15;
  const double vapour = 0.5 * 2.05e-5 * std::exp(0.0631846 * kelvin);
  return (kilopascals * 1000.0 - 0.378 * vapour) / (287.058 * kelvin);
}

// Each calculated column of the year follows, step by step, from the
// year's own speeds, deviations, temperatures and pressures: on the
// source's grid and on a grid the year is resampled to.
TEST_F(RepresentativeYear, ItsCalculatedColumnsFollowFromItsOwnValues) {
  const struct {
    std::int64_t m_iMinutes;
    std::int64_t m_iYears;
    std::int64_t m_nSteps;
  } cases[] = {{60, 3, 8760}, {1440, 1, 365}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_iMinutes);
    m_workbook.m_apDatasets.clear();
    MakeSource("2019-01-01T00:00:00Z", 2 * 8760 + 24);
    AddCalculatedColumns();
    const std::vector<std::string> ids = {"WS", "TMP", "WS_SD", "PRS", "Air Density", "WS TI", "WS WPD"};
    ASSERT_EQ(CWorkhorseDownsample().GenerateRepresentativeYear(*m_pSource, Settings(ids, c.m_iMinutes, c.m_iYears),
                                                                *m_pTarget),
              1);
    ASSERT_EQ(m_pTarget->GetColumnIDs(), ids);
    ASSERT_EQ(m_pTarget->GetNumberOfTimeSteps(), c.m_nSteps);
    for (const CDataColumn* column : m_pTarget->GetColumns()) {
      EXPECT_FALSE(column->IsCalculated()) << column->GetID();
    }
    const std::vector<float> u = Values(*m_pTarget, "WS");
    const std::vector<float> sd = Values(*m_pTarget, "WS_SD");
    const std::vector<float> temperature = Values(*m_pTarget, "TMP");
    const std::vector<float> pressure = Values(*m_pTarget, "PRS");
    const std::vector<float> rho = Values(*m_pTarget, "Air Density");
    const std::vector<float> wpd = Values(*m_pTarget, "WS WPD");
    const std::vector<float> ti = Values(*m_pTarget, "WS TI");
    for (std::size_t i = 0; i < u.size(); ++i) {
      ASSERT_NE(u[i], MissingValue) << i;
      ASSERT_GT(u[i], 0.01f) << i;
      const double density = MoistAirDensity(temperature[i], pressure[i]);
      ASSERT_NEAR(rho[i], density, 1e-4 * density) << i;
      const double power = 0.5 * density * std::pow(static_cast<double>(u[i]), 3);
      ASSERT_NEAR(wpd[i], power, 1e-4 * power) << i;
      const double intensity = static_cast<double>(sd[i]) / u[i];
      ASSERT_NEAR(ti[i], intensity, 1e-5 * intensity) << i;
    }
    // The density varies with the year's temperature, as the record's does.
    const auto [low, high] = std::minmax_element(rho.begin(), rho.end());
    EXPECT_GT(*high - *low, 0.02f);
  }
}

// A calculated column listed alone: what it reads is generated with the
// year (so its values are those of generated speeds and densities, at the
// record's level) and leaves it at the end.
TEST_F(RepresentativeYear, ACalculatedColumnListedAloneBringsItsInputsForItsValues) {
  MakeSource("2019-01-01T00:00:00Z", 2 * 8760 + 24);
  AddCalculatedColumns();
  ASSERT_EQ(CWorkhorseDownsample().GenerateRepresentativeYear(*m_pSource, Settings({"WS WPD"}, 60, 3), *m_pTarget), 1);
  EXPECT_EQ(m_pTarget->GetColumnIDs(), std::vector<std::string>{"WS WPD"});
  const std::vector<float> wpd = Values(*m_pTarget, "WS WPD");
  ASSERT_EQ(wpd.size(), 8760u);
  EXPECT_EQ(std::count(wpd.begin(), wpd.end(), MissingValue), 0);
  const std::vector<float> record = Values(*m_pSource, "WS WPD");
  const double mean = std::accumulate(wpd.begin(), wpd.end(), 0.0) / static_cast<double>(wpd.size());
  const double recordMean = std::accumulate(record.begin(), record.end(), 0.0) / static_cast<double>(record.size());
  EXPECT_NEAR(mean, recordMean, 0.15 * recordMean);
}

// A calculated column that reads a column of another dataset: the year, a
// dataset of its own, holds nothing to compute it from, and it is filled
// in with the year from its record's values as a stored column is, not
// left missing.
TEST_F(RepresentativeYear, ACalculatedColumnReadingAnotherDatasetIsFilledInFromItsRecord) {
  MakeSource("2019-01-01T00:00:00Z", 2 * 8760 + 24);
  AddCalculatedColumns();
  CDataFrame& other = *testing::AddDataset(m_workbook, "O", nullptr, 0).m_pDataFrame;
  SetGrid(other, "2019-01-01T00:00:00Z", kMicrosecondsPerHour, 2 * 8760 + 24);
  std::vector<float>& density = AddColumn(other, "RHO", 8, 1, 2.0f).GetValuesForWriting(TestWriteKey());
  std::fill(density.begin(), density.end(), 1.2f);
  CDataColumn& wpd = *m_pSource->FindColumnByID("WS WPD");
  wpd.GetCalculatorForWriting(TestWriteKey())
      ->GetDefinition()
      ->SetInputColumn(INPUT_AIR_DENSITY, TriKey("O", "", "RHO"));
  // Its values as computed where the other dataset's density is at hand.
  std::vector<float>& record = wpd.GetValuesForWriting(TestWriteKey());
  const std::vector<float>& speed = m_pSource->FindColumnByID("WS")->GetValues();
  for (std::size_t t = 0; t < record.size(); ++t) {
    record[t] = 0.6f * speed[t] * speed[t] * speed[t];
  }
  wpd.GetCalculatorForWriting(TestWriteKey())->SetUpToDate(true);

  ASSERT_EQ(CWorkhorseDownsample().GenerateRepresentativeYear(*m_pSource, Settings({"WS", "WS WPD"}, 60, 3),
                                                              *m_pTarget),
            1);
  EXPECT_EQ(m_pTarget->GetColumnIDs(), (std::vector<std::string>{"WS", "WS WPD"}));
  const std::vector<float> values = Values(*m_pTarget, "WS WPD");
  ASSERT_EQ(values.size(), 8760u);
  EXPECT_EQ(std::count(values.begin(), values.end(), MissingValue), 0);
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  const double recordMean = std::accumulate(record.begin(), record.end(), 0.0) / static_cast<double>(record.size());
  EXPECT_NEAR(mean, recordMean, 0.15 * recordMean);
}

TEST_F(RepresentativeYear, KeepsTheMostTypicalCommonYearOfTheRequestedColumnsMatchedToTheSource) {
  MakeSource("2019-01-01T00:00:00Z", 2 * 8760 + 24);  // 2019 and the leap year 2020
  const std::vector<float> speedBefore = Values(*m_pSource, "WS");
  const std::vector<float> temperatureBefore = Values(*m_pSource, "TMP");
  // 2021 to 2024: the leap year 2024 cannot be chosen.
  const CVizadivaSettingsRepresentativeYear settings = Settings({"WD", "TMP"}, 60, 4);
  CWorkhorseDownsample workhorse;
  ASSERT_EQ(workhorse.GenerateRepresentativeYear(*m_pSource, settings, *m_pTarget), 1);

  // The direction's speed was filled with it but is not part of the year.
  EXPECT_EQ(m_pTarget->GetColumnIDs(), (std::vector<std::string>{"WD", "TMP"}));
  // One calendar year of 365 days on the source's own grid, not resampled.
  const std::int32_t year = YearOf(m_pTarget->GetStart());
  EXPECT_GE(year, 2021);
  EXPECT_LE(year, 2023);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(m_pTarget->GetStart()), std::to_string(year) + "-01-01T00:00Z");
  EXPECT_EQ(m_pTarget->GetNumberOfTimeSteps(), 8760);
  EXPECT_EQ(m_pTarget->GetTimeStep(), kMicrosecondsPerHour);
  EXPECT_FALSE(m_pTarget->IsResampled());
  EXPECT_EQ(m_pTarget->GetDataset()->m_sDatasetID, "Y");

  // Every hour filled; the temperature's quantiles those of the source
  // within a bin of the 25 to 50 the mapping uses.
  const std::vector<float> temperature = Values(*m_pTarget, "TMP");
  const std::vector<float> direction = Values(*m_pTarget, "WD");
  EXPECT_EQ(std::count(temperature.begin(), temperature.end(), MissingValue), 0);
  EXPECT_EQ(std::count(direction.begin(), direction.end(), MissingValue), 0);
  const auto [low, high] = std::minmax_element(temperatureBefore.begin(), temperatureBefore.end());
  const float bin = (*high - *low) / 25.0f;
  for (const float q : {0.05f, 0.25f, 0.5f, 0.75f, 0.95f}) {
    EXPECT_NEAR(Quantile(temperature, q), Quantile(temperatureBefore, q), bin) << q;
  }
  for (const float d : direction) {
    ASSERT_GE(d, 0.0f);
    ASSERT_LT(d, 360.0f);
  }
  // The source is only read.
  EXPECT_EQ(Values(*m_pSource, "WS"), speedBefore);
  EXPECT_EQ(Values(*m_pSource, "TMP"), temperatureBefore);
  EXPECT_EQ(m_pSource->GetNumberOfTimeSteps(), 2 * 8760 + 24);
}

TEST_F(RepresentativeYear, KeepsTheYearOfTheBestRankRecomputedFromTheGeneratedYears) {
  MakeSource("2019-01-01T00:00:00Z", 2 * 8760 + 24);
  const std::vector<std::string> ids = {"WS", "TMP"};
  // 2021 to 2026 generated; 2024 is a leap year and no candidate.
  const std::vector<int> candidates = {2021, 2022, 2023, 2025, 2026};
  const auto kept = std::make_shared<CKeepFilledYears>(*m_pTarget, ids);
  CWorkhorseDownsample workhorse;
  workhorse.SetCallbackReceiver(kept);
  ASSERT_EQ(workhorse.GenerateRepresentativeYear(*m_pSource, Settings(ids, 60, 6), *m_pTarget), 1);
  ASSERT_EQ(kept->m_values.size(), ids.size());

  std::size_t best = 0;
  if (const std::string close = MostTypicalCandidate(*m_pSource, *kept, ids, candidates, best); !close.empty()) {
    GTEST_SKIP() << close << ": two generated years too close to rank";
  }
  const std::int32_t year = YearOf(m_pTarget->GetStart());
  EXPECT_EQ(year, candidates[best]);

  // What is kept is that year's filled values, mapped in their order onto
  // the source's distribution.
  for (const std::string& id : ids) {
    std::vector<float> filled;
    for (std::size_t i = 0; i < kept->m_aWhen.size(); ++i) {
      if (kept->m_aWhen[i].tm_year + 1900 == year) {
        filled.push_back(kept->m_values[id][i]);
      }
    }
    const std::vector<float> mapped = Values(*m_pTarget, id);
    ASSERT_EQ(mapped.size(), filled.size()) << id;
    std::vector<std::size_t> order(filled.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return filled[a] < filled[b]; });
    for (std::size_t k = 1; k < order.size(); ++k) {
      ASSERT_LE(mapped[order[k - 1]], mapped[order[k]]) << id << " " << k;
    }
  }
}

// The years are ranked by what the record holds: until the chosen year
// computes its calculated columns from its own values, their values in the
// generated years are filled in like a stored column's, and they take no
// part in the choice.
TEST_F(RepresentativeYear, RanksTheGeneratedYearsByTheStoredColumnsAlone) {
  MakeSource("2019-01-01T00:00:00Z", 2 * 8760 + 24);
  AddCalculatedColumns();
  const std::vector<std::string> ids = {"WS", "TMP", "WS WPD", "Air Density", "WS TI"};
  const std::vector<int> candidates = {2021, 2022, 2023, 2025, 2026};
  const auto kept = std::make_shared<CKeepFilledYears>(*m_pTarget, ids);
  CWorkhorseDownsample workhorse;
  workhorse.SetCallbackReceiver(kept);
  ASSERT_EQ(workhorse.GenerateRepresentativeYear(*m_pSource, Settings(ids, 60, 6), *m_pTarget), 1);
  std::size_t best = 0;
  if (const std::string close = MostTypicalCandidate(*m_pSource, *kept, {"WS", "TMP"}, candidates, best);
      !close.empty()) {
    GTEST_SKIP() << close << ": two generated years too close to rank";
  }
  EXPECT_EQ(YearOf(m_pTarget->GetStart()), candidates[best]);
  std::size_t withCalculated = 0;
  ASSERT_TRUE(MostTypicalCandidate(*m_pSource, *kept, ids, candidates, withCalculated).empty());
  // The case shows the fault: the filled calculated columns would choose
  // another year.
  EXPECT_NE(withCalculated, best);
}

// A logger that wrote no record for a day every hundred days, its air
// density calculated with the standard atmosphere standing in for missing
// sensors: the density holds no value in those days (no record), where
// older releases took the standard atmosphere. The year is ranked by the
// stored speed and temperature alone (each a group of its own; a year's
// score is the sum of its ranks of the largest month-to-month change M of
// its monthly departures from the record's, the smallest score kept, the
// earlier on a tie), and no rule of the ranking reads the density: no
// concurrency of columns, no completeness. What moves the year is the gap
// filling's seed, made from the values of every column filled, the listed
// density among them: the generated years differ, and the same rule picks
// another of them. Listed without the density, its values in the gap
// change nothing. The figures of M come from a pandas model of the rule
// on the generated years.
TEST_F(RepresentativeYear, TheDensitysValuesInALoggerGapMoveTheYearThroughTheSeedAlone) {
  MakeSource("2019-01-01T00:00:00Z", 2 * 8760 + 24);
  AddCalculatedColumns();
  std::vector<std::int64_t> gap;
  for (std::int64_t t = 0; t < m_pSource->GetNumberOfTimeSteps(); ++t) {
    if ((t / 24) % 100 == 99) {
      gap.push_back(t);
    }
  }
  ASSERT_EQ(gap.size(), 7u * 24u);
  {
    CDataFrameChangerDoNothingOnDestruction changer(*m_pSource);
    for (CDataColumn* column : m_pSource->GetColumns()) {
      if (!column->IsCalculated()) {
        std::vector<float>& values = column->GetValuesForWriting(TestWriteKey());
        for (const std::int64_t t : gap) {
          values[static_cast<std::size_t>(t)] = MissingValue;
        }
        column->ClearCache(1);
      }
    }
    auto& definition = static_cast<CCalculatedColumnDefinitionAirDensity&>(
        *m_pSource->FindColumnByID("Air Density")->GetCalculatorForWriting(TestWriteKey())->GetDefinition());
    definition.m_bSynthesizeTemperature = true;
    definition.m_bSynthesizePressure = true;
    for (CDataColumn* column : m_pSource->GetColumns()) {
      if (column->IsCalculated()) {
        column->GetCalculatorForWriting(TestWriteKey())->SetUpToDate(false);
      }
    }
    changer.RecalculateCalculatedColumns();
  }
  CDataColumn& density = *m_pSource->FindColumnByID("Air Density");
  for (const std::int64_t t : gap) {
    ASSERT_EQ(density.GetValues()[static_cast<std::size_t>(t)], MissingValue) << t;
  }

  // 2021 to 2026 generated; 2024 is a leap year and no candidate.
  const std::vector<int> candidates = {2021, 2022, 2023, 2025, 2026};
  const std::vector<std::string> ranked = {"WS", "TMP"};
  const std::vector<std::string> listed = {"WS", "TMP", "Air Density"};
  std::vector<SDateTimeFields> sourceWhen;
  for (std::int64_t i = 0; i < m_pSource->GetNumberOfTimeSteps(); ++i) {
    sourceWhen.push_back(date_time_functions::BreakDownDateTime(date_time_functions::GetTimeStamp(*m_pSource, i, 0)));
  }
  // The year kept, and M of each candidate, column by column.
  const auto generate = [&](const std::vector<std::string>& ids, std::map<std::string, std::vector<double>>& changes) {
    const auto kept = std::make_shared<CKeepFilledYears>(*m_pTarget, ranked);
    CWorkhorseDownsample workhorse;
    workhorse.SetCallbackReceiver(kept);
    EXPECT_EQ(workhorse.GenerateRepresentativeYear(*m_pSource, Settings(ids, 60, 6), *m_pTarget), 1);
    for (const std::string& id : ranked) {
      const std::vector<double> reference = MonthlyMeans(Values(*m_pSource, id), sourceWhen, -1);
      for (const int year : candidates) {
        changes[id].push_back(
            LargestMonthToMonthChange(MonthlyMeans(kept->m_values.at(id), kept->m_aWhen, year), reference));
      }
    }
    return YearOf(m_pTarget->GetStart());
  };
  struct SCase {
    const char* m_szWhat;
    std::vector<std::string> m_asColumns;
    bool m_bStandardAtmosphereInTheGap;
    std::int32_t m_iYear;
    std::vector<double> m_aSpeedChange;  // M of each candidate
    std::vector<double> m_aTemperatureChange;
  };
  // Scores (ranks of the speed's M + the temperature's): now 6, 4, 5, 3, 2;
  // before 5, 4, 6, 1, 4; the stored columns alone 6, 6, 6, 0, 2 both times.
  const SCase cases[] = {
      {"the density as now", listed, false, 2026,
       {0.104531, 0.064345, 0.075295, 0.084062, 0.064917}, {0.060064, 0.083991, 0.069419, 0.032651, 0.034442}},
      {"the stored columns, the density as now", ranked, false, 2025,
       {0.086497, 0.108919, 0.137304, 0.082259, 0.086488}, {0.112368, 0.108853, 0.082244, 0.051353, 0.067982}},
      {"the density as older releases gave it", listed, true, 2025,
       {0.207020, 0.084234, 0.166065, 0.084522, 0.086504}, {0.045610, 0.084863, 0.059616, 0.039898, 0.051304}},
      {"the stored columns, the density as older releases gave it", ranked, true, 2025,
       {0.086497, 0.108919, 0.137304, 0.082259, 0.086488}, {0.112368, 0.108853, 0.082244, 0.051353, 0.067982}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szWhat);
    if (c.m_bStandardAtmosphereInTheGap) {
      // The standard atmosphere at the density's height (the sensors', 2 m)
      // with the assumed humidity, as the density took it in the gap.
      const float altitude = m_pSource->GetMetadata().m_location.GetElevationInMetres() + 2.0f;
      const float standard = CalculateAirDensity(GetStandardAtmosphereTemperature(altitude),
                                                 GetStandardAtmospherePressure(altitude), 50.0f);
      std::vector<float>& values = density.GetValuesForWriting(TestWriteKey());
      for (const std::int64_t t : gap) {
        values[static_cast<std::size_t>(t)] = standard;
      }
      density.ClearCache(1);
    }
    std::map<std::string, std::vector<double>> changes;
    EXPECT_EQ(generate(c.m_asColumns, changes), c.m_iYear);
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      EXPECT_NEAR(changes["WS"][k], c.m_aSpeedChange[k], 2e-6) << candidates[k];
      EXPECT_NEAR(changes["TMP"][k], c.m_aTemperatureChange[k], 2e-6) << candidates[k];
    }
  }
}

TEST_F(RepresentativeYear, GeneratesAfterTheYearOfTheSourcesLastInstant) {
  // Hourly data to 31 December 2023, 23:00: the range ends on New Year and
  // the year generated is 2024, chosen although it is a leap year because
  // it is the only one. One more hour moves it to 2025.
  const struct {
    std::uint64_t m_nSteps;
    std::int32_t m_iYear;
    std::int64_t m_nHours;
  } cases[] = {{3 * 8760, 2024, 8784}, {3 * 8760 + 1, 2025, 8760}};
  for (const auto& c : cases) {
    m_workbook.m_apDatasets.clear();
    MakeSource("2021-01-01T00:00:00Z", c.m_nSteps);
    CWorkhorseDownsample workhorse;
    ASSERT_EQ(workhorse.GenerateRepresentativeYear(*m_pSource, Settings({"TMP"}, 60, 1), *m_pTarget), 1);
    EXPECT_EQ(YearOf(m_pTarget->GetStart()), c.m_iYear);
    EXPECT_EQ(m_pTarget->GetNumberOfTimeSteps(), c.m_nHours);
    EXPECT_EQ(m_pTarget->GetColumnIDs(), std::vector<std::string>{"TMP"});
  }
}

TEST_F(RepresentativeYear, ResamplesTheChosenYearOntoTheRequestedGrid) {
  MakeSource("2019-01-01T00:00:00Z", 8760);
  const CVizadivaSettingsRepresentativeYear settings = Settings({"WS", "TMP"}, 1440, 1);
  CWorkhorseDownsample workhorse;
  ASSERT_EQ(workhorse.GenerateRepresentativeYear(*m_pSource, settings, *m_pTarget), 1);
  EXPECT_TRUE(m_pTarget->IsResampled());
  EXPECT_EQ(m_pTarget->GetTimeStep(), kMicrosecondsPerDay);
  EXPECT_EQ(m_pTarget->GetNumberOfTimeSteps(), 366);  // 2020, the one year generated
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(m_pTarget->GetStart()), "2020-01-01T00:00Z");
  EXPECT_EQ(m_pTarget->GetDataset()->m_sDatasetID, "Y");
  // Daily means of hourly speeds near 7 m/s, then mapped onto the hourly
  // source's distribution: still a speed distribution of that source.
  const std::vector<float> speed = Values(*m_pTarget, "WS");
  ASSERT_EQ(speed.size(), 366u);
  EXPECT_EQ(std::count(speed.begin(), speed.end(), MissingValue), 0);
  const std::vector<float> source = Values(*m_pSource, "WS");
  const auto [low, high] = std::minmax_element(source.begin(), source.end());
  const float bin = (*high - *low) / 25.0f;
  EXPECT_NEAR(Quantile(speed, 0.5f), Quantile(source, 0.5f), 2.0f * bin);
}

TEST_F(RepresentativeYear, ResamplesASourceOfTheRequestedStepOffTheYearsGrid) {
  // Hourly steps on the half hour: the step is the one asked for, but the
  // year does not start on a step, so the year is put on the hour. The
  // steps straddling New Year make no candidates of 2019 (the source's own
  // data) or 2021, and bring no hour of either into the result.
  MakeSource("2019-01-01T00:30:00Z", 8759);
  CWorkhorseDownsample workhorse;
  ASSERT_EQ(workhorse.GenerateRepresentativeYear(*m_pSource, Settings({"WS", "TMP"}, 60, 1), *m_pTarget), 1);
  EXPECT_TRUE(m_pTarget->IsResampled());
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(m_pTarget->GetStart()), "2020-01-01T00:00Z");
  EXPECT_EQ(m_pTarget->GetTimeStep(), kMicrosecondsPerHour);
  EXPECT_EQ(m_pTarget->GetNumberOfTimeSteps(), 8784);
  for (const char* id : {"WS", "TMP"}) {
    const std::vector<float> values = Values(*m_pTarget, id);
    EXPECT_EQ(std::count(values.begin(), values.end(), MissingValue), 0) << id;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
