// Frames resampled by the downsampling workhorse: every column rule against
// figures computed independently (testdata/crosscheck/resampling.py), the
// coverage classes with their preferences, shifted and finer grids,
// two-step averaging, flags that exclude and flags that are carried (and
// change no value where they count), and the datasets' resampled frames
// made once from several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <numeric>
#include <thread>

#include "engine/analysis/calculated/speed/calculated_column_definition_ti.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/editing/editing_kinds.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;
using testing::AddColumn;
using testing::ExpressionNaming;
using testing::kTenMinutes;
using testing::Link;
using testing::SetGrid;
using testing::T;
constexpr std::int64_t kSteps = 288;  // two days

class CResamplingPreferences final : public IEngineLibUserPreferences {
 public:
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  std::int32_t GetSDDownsampleMethod() const override { return m_iSDMethod; }
  bool GetDownsampleSubHourToDayOrLongerTwoStepAveraging() const override { return m_bTwoSteps; }
  float GetDownsampleMinDataCoverage3Hour() const override { return m_afCoverage[0]; }
  float GetDownsampleMinDataCoverage24Hour() const override { return m_afCoverage[1]; }
  float GetDownsampleMinDataCoverage1Week() const override { return m_afCoverage[2]; }
  float GetDownsampleMinDataCoverage1Month() const override { return m_afCoverage[3]; }
  float GetDownsampleMinDataCoverageGreaterThan1Month() const override { return m_afCoverage[4]; }

  std::int32_t m_iSDMethod = 1;
  bool m_bTwoSteps = false;
  std::array<float, 5> m_afCoverage{50.0f, 75.0f, 80.0f, 80.0f, 90.0f};
};

bool IsSpeedGap(std::int64_t i) { return (i >= 2 && i <= 5) || (i >= 9 && i <= 11); }

// The fixture of resampling.py: two days of ten-minute steps with values of
// integer formulas, the speed-related columns missing at steps 2-5 and 9-11.
class ResampledFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEditingKinds();
    SetUserPreferences(&m_preferences);
    CDataFrame& frame = *m_dataset.m_pDataFrame;
    SetGrid(frame, "2020-01-01T00:00:00Z", kTenMinutes, kSteps);
    const auto fill = [&frame](const std::string& id, std::int32_t type, std::int32_t subtype, std::int32_t units,
                               auto formula, bool gaps) -> CDataColumn& {
      CDataColumn& column = AddColumn(frame, id, type, subtype);
      column.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      for (std::int64_t i = 0; i < kSteps; ++i) {
        values[static_cast<std::size_t>(i)] = gaps && IsSpeedGap(i) ? M : formula(i);
      }
      return column;
    };
    const auto speed = [](std::int64_t i) { return static_cast<float>((37 * i) % 101 / 10.0); };
    const std::int32_t hws = ToCode(EMeasurementType::HWS);
    CDataColumn& spd = fill("Spd", hws, 1, 2, speed, true);
    CDataColumn& sd = fill("SpdSD", hws, 2, 2, [](std::int64_t i) { return static_cast<float>((13 * i) % 29 / 10.0); }, true);
    Link(sd, spd, LINK_TO_MEAN);
    Link(spd, sd, LINK_TO_STATISTIC);
    fill("SpdMax", hws, 4, 2, [&](std::int64_t i) { return static_cast<float>(speed(i) + 1 + (i % 3) / 10.0); }, true);
    fill("SpdMin", hws, 3, 2, [&](std::int64_t i) { return static_cast<float>(speed(i) - (i % 4) / 10.0); }, true);
    CDataColumn& dir = fill("Dir", ToCode(EMeasurementType::WD), 1, 14,
                            [](std::int64_t i) { return static_cast<float>((53 * i) % 360); }, true);
    dir.GetColumnExpressionsForWriting(TestWriteKey())[ASSOCIATED_HWS_COLUMN] = ExpressionNaming("Spd");
    fill("Rain", ToCode(EMeasurementType::RAINFALL), 1, ToCode(EUnit::MILLIMETRES),
         [](std::int64_t i) { return static_cast<float>((i % 7) / 10.0); }, false);
    fill("GHI", ToCode(EMeasurementType::GHI), 1, ToCode(EUnit::WATTS_PER_SQUARE_METRE),
         [](std::int64_t i) { return i == 14 || i == 17 ? M : static_cast<float>((11 * i) % 700); }, false);
    fill("GHIe", ToCode(EMeasurementType::GHI), 1, ToCode(EUnit::WATT_HOURS_PER_SQUARE_METRE),
         [](std::int64_t i) { return static_cast<float>(static_cast<double>((11 * i) % 700) / 6.0); }, false);
  }
  void TearDown() override { SetUserPreferences(nullptr); }

  CDataFrame Resample(const char* reference, std::int64_t step) {
    CDataFrame out(&m_dataset);
    m_workhorse.ResampleDataFrame(out, *m_dataset.m_pDataFrame, CTimeContext(T(reference), step),
                                  CFilterCriteria(*m_dataset.m_pDataFrame), false);
    return out;
  }
  static float At(const CDataFrame& frame, const char* id, std::int64_t index) {
    const CDataColumn* column = frame.FindColumnByID(id);
    return column != nullptr ? column->GetValues().at(static_cast<std::size_t>(index)) : -1.0f;
  }
  static void ExpectValue(float actual, float expected, const std::string& what) {
    if (expected == M) {
      EXPECT_EQ(actual, M) << what;
    } else {
      EXPECT_NEAR(actual, expected, 1e-4f * std::max(1.0f, std::fabs(expected))) << what << " = " << actual;
    }
  }

  CResamplingPreferences m_preferences;
  CDataset m_dataset;
  CWorkhorseDownsample m_workhorse;
};

// resampling.py, "hourly" and "daily": the mean, the SD by its three rules,
// the extremes, the vector-averaged direction, an amount (mm) summed, a rate
// (W/m²) averaged over its valid values and an amount (Wh/m²) summed.
TEST_F(ResampledFrame, EveryColumnRuleAgainstIndependentFigures) {
  struct SRow {
    std::int64_t m_nIndex;
    float m_fMean, m_fSDMean, m_fSDRMS, m_fSDPooled, m_fMax, m_fMin, m_fDir, m_fRain, m_fGHI, m_fGHIe;
  };
  const struct {
    std::int64_t m_nStep;
    std::vector<SRow> m_aRows;
  } targets[] = {
      {kMicrosecondsPerHour,
       {
           {0, M, M, M, M, M, M, M, 1.5f, 27.5f, 27.5f},  // 2 valid speeds of 6: below 50 %
           {1, 5.7f, 1.36667f, 1.53297f, 3.38772f, 10.6f, 1.8f, 36.1973f, 1.6f, 93.5f, 93.5f},  // 3 of 6 kept
           // GHI has four valid steps: their mean, not a total that counts gaps as 0.
           {2, 4.83333f, 1.45f, 1.60779f, 3.11725f, 9.8f, 1.1f, 66.0333f, 1.7f, 154.0f, 159.5f},
           {7, 4.73333f, 1.3f, 1.54596f, 3.08581f, 9.7f, 1.2f, 216.341f, 1.5f, 489.5f, 489.5f},
           {23, 4.75f, 1.4f, 1.63095f, 3.30795f, 10.4f, 0.0f, 180.546f, 1.7f, 145.5f, 145.5f},
           {47, 3.93333f, 1.55f, 1.69853f, 3.165f, 8.9f, 0.4f, 339.234f, 2.0f, 329.5f, 329.5f},
       }},
      {kMicrosecondsPerDay,
       {
           {0, 4.98978f, 1.39124f, 1.62179f, 3.34298f, 11.2f, -0.2f, 42.8877f, 42.6f, 321.937f, 7676.0f},
           {1, 4.99097f, 1.40764f, 1.63641f, 3.3458f, 11.1f, -0.2f, 58.7065f, 43.5f, 338.556f, 8125.33f},
       }},
  };
  for (const auto& target : targets) {
    for (const std::int32_t method : {0, 1, 2}) {
      m_preferences.m_iSDMethod = method;
      const CDataFrame out = Resample("2020-01-01T00:00:00Z", target.m_nStep);
      ASSERT_EQ(out.GetNumberOfTimeSteps(), 2 * kMicrosecondsPerDay / target.m_nStep);
      EXPECT_TRUE(out.IsResampled());
      for (const SRow& row : target.m_aRows) {
        const std::string at = std::to_string(target.m_nStep) + " #" + std::to_string(row.m_nIndex);
        const float sd = method == 0 ? row.m_fSDMean : method == 1 ? row.m_fSDRMS : row.m_fSDPooled;
        ExpectValue(At(out, "SpdSD", row.m_nIndex), sd, at + " SD method " + std::to_string(method));
        if (method != 1) {
          continue;
        }
        ExpectValue(At(out, "Spd", row.m_nIndex), row.m_fMean, at + " mean");
        ExpectValue(At(out, "SpdMax", row.m_nIndex), row.m_fMax, at + " max");
        ExpectValue(At(out, "SpdMin", row.m_nIndex), row.m_fMin, at + " min");
        ExpectValue(At(out, "Dir", row.m_nIndex), row.m_fDir, at + " direction");
        ExpectValue(At(out, "Rain", row.m_nIndex), row.m_fRain, at + " rain");
        ExpectValue(At(out, "GHI", row.m_nIndex), row.m_fGHI, at + " GHI");
        ExpectValue(At(out, "GHIe", row.m_nIndex), row.m_fGHIe, at + " GHIe");
      }
    }
  }
}

// Target steps without a flagged step take a shorter path than those with
// one; a flag that counts in calculations changes no value, so every column
// by every rule comes out the same to the bit with it on every step.
TEST_F(ResampledFrame, FlaggedAndUnflaggedStepsGiveTheSameValues) {
  for (const std::int64_t step : {kMicrosecondsPerHour, kMicrosecondsPerDay}) {
    for (const std::int32_t method : {0, 1, 2}) {
      m_preferences.m_iSDMethod = method;
      CDataFrame& frame = *m_dataset.m_pDataFrame;
      const CDataFrame unflagged = Resample("2020-01-01T00:00:00Z", step);
      frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Kept", 0, true, true, ""));
      for (CDataColumn* column : frame.GetColumns()) {
        column->GetFlaggedSegmentsForWriting(TestWriteKey())
            .MergeChain("Kept", CSegmentChain(frame, CSegment(0, kSteps - 1)));
      }
      const CDataFrame flagged = Resample("2020-01-01T00:00:00Z", step);
      for (CDataColumn* column : frame.GetColumns()) {
        column->GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
      }
      for (const CDataColumn* column : unflagged.GetColumns()) {
        const CDataColumn* other = flagged.FindColumnByID(column->GetID());
        ASSERT_NE(other, nullptr) << column->GetID();
        ASSERT_EQ(column->GetValues().size(), other->GetValues().size());
        EXPECT_EQ(std::memcmp(column->GetValues().data(), other->GetValues().data(),
                              column->GetValues().size() * sizeof(float)),
                  0)
            << column->GetID() << " every " << step << ", SD method " << method;
      }
    }
  }
}

// An analysis whose filter lies on another grid reads the dataset's frame
// resampled onto it, made on its first request: the rose of hourly
// directions counts every hour with a mean direction and speed.
TEST_F(ResampledFrame, AnAnalysisOnAnotherGridMakesItsResampledFrame) {
  const CDataFrame& frame = *m_dataset.m_pDataFrame;
  CFilterCriteria hourly(frame);
  ASSERT_TRUE(hourly.SetTimeContext(CTimeContext(T("2020-01-01T00:00:00Z"), kMicrosecondsPerHour)));
  ASSERT_TRUE(m_dataset.m_lstResampledDataFrames.empty());
  CVizadivaFrequencyBySector rose;
  ASSERT_TRUE(rose.Calculate(frame, "Dir", hourly, 4));
  ASSERT_EQ(m_dataset.m_lstResampledDataFrames.size(), 1u);
  const CDataFrame& hours = *m_dataset.m_lstResampledDataFrames.front();
  const std::vector<float>& directions = hours.FindColumnByID("Dir")->GetValues();
  const std::vector<float>& speeds = hours.FindColumnByID("Spd")->GetValues();
  std::uint64_t withBoth = 0;
  for (std::size_t i = 0; i < directions.size(); ++i) {
    withBoth += directions[i] != M && speeds[i] != M ? 1 : 0;
  }
  const std::vector<std::uint64_t> counts = rose.GetSectorTimeStepCounts();
  EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}), withBoth);
  EXPECT_EQ(withBoth, 47u);  // the first hour has two speeds of six
}

// resampling.py, "hourly from 00:05": each hour takes half of its first and
// of its last ten-minute step; the first hour lies mostly before the data.
// And hours to ten-minute steps: every step repeats its hour's mean, and an
// amount splits into six parts.
TEST_F(ResampledFrame, ShiftedAndFinerGrids) {
  const CDataFrame shifted = Resample("2020-01-01T00:05:00Z", kMicrosecondsPerHour);
  ASSERT_EQ(shifted.GetNumberOfTimeSteps(), 49);
  EXPECT_TRUE(shifted.GetReferenceDate() == T("2019-12-31T23:05:00Z"));
  const struct {
    std::int64_t m_nIndex;
    float m_fMean, m_fRain, m_fGHI;
  } rows[] = {{0, M, M, M}, {1, M, 1.8f, 33.0f}, {2, 6.03333f, 1.55f, 99.0f}, {48, 4.00909f, 1.9f, 332.0f}};
  for (const auto& row : rows) {
    ExpectValue(At(shifted, "Spd", row.m_nIndex), row.m_fMean, "mean #" + std::to_string(row.m_nIndex));
    ExpectValue(At(shifted, "Rain", row.m_nIndex), row.m_fRain, "rain #" + std::to_string(row.m_nIndex));
    ExpectValue(At(shifted, "GHI", row.m_nIndex), row.m_fGHI, "GHI #" + std::to_string(row.m_nIndex));
  }

  CDataFrame hourly = Resample("2020-01-01T00:00:00Z", kMicrosecondsPerHour);
  CWorkhorseDownsample finer;
  CDataFrame tenMinutes(&m_dataset);
  finer.ResampleDataFrame(tenMinutes, hourly, CTimeContext(T("2020-01-01T00:00:00Z"), kTenMinutes),
                          CFilterCriteria(hourly), false);
  ASSERT_EQ(tenMinutes.GetNumberOfTimeSteps(), kSteps);
  for (std::int64_t i = 6; i < 12; ++i) {
    ExpectValue(At(tenMinutes, "Spd", i), 5.7f, "repeated mean");
    ExpectValue(At(tenMinutes, "Rain", i), 1.6f / 6.0f, "split amount");
    ExpectValue(At(tenMinutes, "GHI", i), 93.5f, "repeated rate");
  }
  ExpectValue(At(tenMinutes, "Spd", 0), M, "a missing hour stays missing");
}

// Each class of target step takes its own preference (bounds inclusive),
// times 0.9999; a higher hourly coverage drops the hour with three of six
// speeds.
TEST_F(ResampledFrame, CoverageClassesTakeTheirPreference) {
  m_preferences.m_afCoverage = {40.0f, 60.0f, 70.0f, 85.0f, 95.0f};
  const struct {
    std::int64_t m_nStep;
    float m_fPercent;
  } cases[] = {
      {kMicrosecondsPerHour, 40.0f},       {3 * kMicrosecondsPerHour, 40.0f},  {6 * kMicrosecondsPerHour, 60.0f},
      {kMicrosecondsPerDay, 60.0f},        {2 * kMicrosecondsPerDay, 70.0f},   {7 * kMicrosecondsPerDay, 70.0f},
      {10 * kMicrosecondsPerDay, 85.0f},   {2'629'800'000'000, 85.0f},          {40 * kMicrosecondsPerDay, 95.0f},
  };
  for (const auto& c : cases) {
    Resample("2020-01-01T00:00:00Z", c.m_nStep);
    EXPECT_FLOAT_EQ(m_workhorse.GetMinimumCoverage(), c.m_fPercent / 100.0f * 0.9999f) << c.m_nStep;
  }
  m_preferences.m_afCoverage[0] = 70.0f;
  EXPECT_EQ(At(Resample("2020-01-01T00:00:00Z", kMicrosecondsPerHour), "Spd", 1), M);
  m_preferences.m_afCoverage[0] = 50.0f;
  EXPECT_NEAR(At(Resample("2020-01-01T00:00:00Z", kMicrosecondsPerHour), "Spd", 1), 5.7f, 1e-4f);
}

// With two-step averaging a day is the mean of its hourly means (each hour
// needing half of its steps, each day three quarters of its hours):
// resampling.py, "two-step daily mean".
TEST_F(ResampledFrame, TwoStepAveragingGoesThroughHours) {
  m_preferences.m_bTwoSteps = true;
  const CDataFrame daily = Resample("2020-01-01T00:00:00Z", kMicrosecondsPerDay);
  ASSERT_EQ(daily.GetNumberOfTimeSteps(), 2);
  ExpectValue(At(daily, "Spd", 0), 5.05072f, "day 0");
  ExpectValue(At(daily, "Spd", 1), 4.99097f, "day 1");
}

TEST_F(ResampledFrame, NothingToResample) {
  EXPECT_EQ(Resample("2020-01-01T00:00:00Z", kTenMinutes).GetNumberOfTimeSteps(), 0);  // the frame's own grid
  EXPECT_EQ(Resample("2020-03-05T07:20:00Z", kTenMinutes).GetColumns().size(), 0u);    // the same grid elsewhere
  CDataFrame out(&m_dataset);
  m_workhorse.ResampleDataFrame(out, *m_dataset.m_pDataFrame, CTimeContext(), CFilterCriteria(*m_dataset.m_pDataFrame),
                                false);
  EXPECT_EQ(out.GetNumberOfTimeSteps(), 0);
  // A standard deviation without its mean column has nothing to pool with.
  CDataColumn* sd = m_dataset.m_pDataFrame->FindColumnByID("SpdSD");
  sd->GetLinksForWriting(TestWriteKey()).clear();
  const CDataFrame hourly = Resample("2020-01-01T00:00:00Z", kMicrosecondsPerHour);
  EXPECT_EQ(At(hourly, "SpdSD", 2), M);
  EXPECT_NEAR(At(hourly, "Spd", 2), 4.83333f, 1e-4f);
}

// A source starting at 00:30 resampled to days from midnight: the first
// day's first half hour lies outside the source.
TEST_F(ResampledFrame, BinsOfASourceStartingInsideTheFirstDay) {
  CDataFrame source;
  SetGrid(source, "2020-01-01T00:30:00Z", kTenMinutes, 141);
  const CSmartSegment days(CTimeContext(T("2020-01-01T00:00:00Z"), kMicrosecondsPerDay), source.GetDateRange());
  m_workhorse.BuildResamplingBins(source, days, 144.0f);
  ASSERT_EQ(m_workhorse.GetBins().size(), 1u);
  const CWorkhorseDownsample::SResamplingBin& day = m_workhorse.GetBins().front();
  EXPECT_NEAR(day.m_fUncovered, 1.0f / 48.0f, 1e-6f);
  EXPECT_EQ(day.m_nFirst, 0);
  EXPECT_EQ(day.m_nLast, 140);
}

// Calculated columns are copied as definitions and computed on the new
// frame, or resampled as data and frozen into plain columns.
TEST_F(ResampledFrame, CalculatedColumnsComputedOrFrozen) {
  CDataColumn& ti = AddColumn(*m_dataset.m_pDataFrame, "TI", ToCode(EMeasurementType::TI), 1);
  auto definition = std::make_unique<CCalculatedColumnDefinitionTI>();
  definition->SetSpeedColumnID("Spd");
  definition->SetSpeedSDColumnID("SpdSD");
  ASSERT_TRUE(definition->Calculate(ti, {}));
  ti.GetCalculatorForWriting(TestWriteKey()) = std::make_unique<CColumnCalculator>(std::move(definition), &ti);
  const std::vector<float> tenMinutes = ti.GetValues();
  for (const bool asData : {false, true}) {
    CDataFrame out(&m_dataset);
    m_workhorse.ResampleDataFrame(out, *m_dataset.m_pDataFrame,
                                  CTimeContext(T("2020-01-01T00:00:00Z"), kMicrosecondsPerHour),
                                  CFilterCriteria(*m_dataset.m_pDataFrame), asData);
    const CDataColumn* hourly = out.FindColumnByID("TI");
    ASSERT_NE(hourly, nullptr);
    EXPECT_EQ(hourly->IsCalculated(), !asData);
    // Computed: the hour's SD over its mean. Frozen: the mean of the hour's
    // three valid ten-minute intensities.
    const float expected = asData ? (tenMinutes[6] + tenMinutes[7] + tenMinutes[8]) / 3.0f
                                  : At(out, "SpdSD", 1) / At(out, "Spd", 1);
    EXPECT_NEAR(At(out, "TI", 1), expected, 1e-6f) << asData;
  }
}

// A temporary component column: a mean horizontal speed in the given units
// with one calibration event, missing values; a frame without a grid takes
// the given one.
TEST(SpeedVectorComponentColumns, MadeInTheFrame) {
  CDataFrame frame;
  CWorkhorseDownsample workhorse;
  const CTimeContext grid(T("2020-01-01T00:00:00Z"), kTenMinutes);
  CDataColumn* north = workhorse.AddComponentColumn(frame, "SpdN", grid, 5, SUnits{2, ""});
  ASSERT_NE(north, nullptr);
  EXPECT_TRUE(date_time_functions::AreTimeContextsIdentical(frame, grid));
  EXPECT_EQ(north->GetValues(), std::vector<float>(5, M));
  EXPECT_EQ(north->GetMeasurementType(), EMeasurementType::HWS);
  EXPECT_EQ(north->GetMeasurementSubtype(), EMeasurementSubtype::MEAN);
  EXPECT_EQ(north->GetUnits().m_iUnits, 2);
  EXPECT_EQ(north->GetOwnCalibrationEvents().GetNumberOfEvents(), 1u);
  CDataColumn* east = workhorse.AddComponentColumn(frame, "SpdE", grid, 99, SUnits{2, ""});
  ASSERT_NE(east, nullptr);
  EXPECT_EQ(east->GetValues().size(), 5u);  // the frame's steps
}

// One hour of six steps with flags. "Kept" counts in calculations,
// "Icing" keeps data out of them.
class ResampledFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEditingKinds();
    CDataFrame& frame = *m_dataset.m_pDataFrame;
    SetGrid(frame, "2020-01-01T00:00:00Z", kTenMinutes, 6);
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Kept", 0, true, true, ""));
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
    m_pColumn = &AddColumn(frame, "Spd", ToCode(EMeasurementType::HWS), 1);
  }
  void Flag(const char* flag, std::int64_t first, std::int64_t last) {
    m_pColumn->GetFlaggedSegmentsForWriting(TestWriteKey())
        .MergeChain(flag, CSegmentChain(m_pColumn->GetTimeContext(), CSegment(first, last)));
  }
  // The hour's value and its flags.
  float Hour(std::set<std::string>& flags) {
    CDataFrame out(&m_dataset);
    CWorkhorseDownsample().ResampleDataFrame(out, *m_dataset.m_pDataFrame,
                                             CTimeContext(T("2020-01-01T00:00:00Z"), kMicrosecondsPerHour),
                                             CFilterCriteria(*m_dataset.m_pDataFrame), false);
    const CDataColumn* hour = out.FindColumnByID("Spd");
    flags = hour->GetFlaggedSegments().GetFlagsAtIndex(0);
    return hour->GetValues().at(0);
  }

  CDataset m_dataset;
  CDataColumn* m_pColumn = nullptr;
};

TEST_F(ResampledFlags, ExcludingFlagsLeaveOutOrMarkTheirData) {
  // Icing on steps 0-2 and three clean steps: enough clean data, whose mean
  // the hour takes without the flag.
  m_pColumn->GetValuesForWriting(TestWriteKey()) = {1, 2, 3, 10, 20, 30};
  Flag("Icing", 0, 2);
  std::set<std::string> flags;
  EXPECT_FLOAT_EQ(Hour(flags), 20.0f);
  EXPECT_TRUE(flags.empty());
  // Two clean steps and one missing: the mean of all five valid values, and
  // the hour carries the flag.
  m_pColumn->GetValuesForWriting(TestWriteKey()) = {1, 2, 3, 10, 20, M};
  EXPECT_FLOAT_EQ(Hour(flags), 7.2f);
  EXPECT_EQ(flags, std::set<std::string>{"Icing"});
}

// On a grid five minutes off the source's the overlaps are half steps: the
// hour from 00:05 has Icing on half of step 0 and on steps 1 and 2
// (2.5/6), clean data on steps 3 to 5 and half of step 6 (3.5/6, enough):
// (10 + 20 + 30 + 40 / 2) / 3.5.
TEST_F(ResampledFlags, ExcludingFlagsOnAShiftedGrid) {
  CDataFrame& frame = *m_dataset.m_pDataFrame;
  SetGrid(frame, "2020-01-01T00:00:00Z", kTenMinutes, 12);
  m_pColumn->GetValuesForWriting(TestWriteKey()) = {1, 2, 3, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  Flag("Icing", 0, 2);
  CDataFrame out(&m_dataset);
  CWorkhorseDownsample().ResampleDataFrame(out, frame, CTimeContext(T("2020-01-01T00:05:00Z"), kMicrosecondsPerHour),
                                           CFilterCriteria(frame), false);
  const CDataColumn* hourly = out.FindColumnByID("Spd");
  ASSERT_NE(hourly, nullptr);
  EXPECT_NEAR(hourly->GetValues().at(1), 80.0f / 3.5f, 1e-5f);
  EXPECT_TRUE(hourly->GetFlaggedSegments().GetFlagsAtIndex(1).empty());
  // The hour before (from 23:05) covers half a step, flagged: too little.
  EXPECT_EQ(hourly->GetValues().at(0), M);
}

TEST_F(ResampledFlags, CarriedFlagsFollowWhenTheyCoverEnough) {
  m_pColumn->GetValuesForWriting(TestWriteKey()) = {1, 2, 3, 4, 5, 6};
  Flag("Kept", 0, 3);  // four of six steps
  std::set<std::string> flags;
  EXPECT_FLOAT_EQ(Hour(flags), 3.5f);  // flagged data that counts in calculations is used
  EXPECT_EQ(flags, std::set<std::string>{"Kept"});
  m_pColumn->GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
  Flag("Kept", 0, 1);  // a third of the hour
  EXPECT_FLOAT_EQ(Hour(flags), 3.5f);
  EXPECT_TRUE(flags.empty());
}

// Each grid of a dataset is resampled once, whichever thread asks first;
// every thread gets the same frame. Run under ThreadSanitizer by
// scripts/tsan.
TEST(ResampledFramesOfADataset, MadeOnceForThreadsAskingAtOnce) {
  RegisterEditingKinds();
  CDataset dataset;
  SetGrid(*dataset.m_pDataFrame, "2020-01-01T00:00:00Z", kTenMinutes, 6 * 24 * 30);
  std::vector<float>& values = AddColumn(*dataset.m_pDataFrame, "Spd", ToCode(EMeasurementType::HWS), 1)
                                   .GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<float>(i % 13);
  }
  const CTimeContext hourly(T("1900-01-01T00:00:00Z"), kMicrosecondsPerHour);
  constexpr int kThreads = 6;
  std::vector<CDataFrame*> frames(kThreads, nullptr);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ++ready;
      while (ready.load() < kThreads) {
      }
      frames[static_cast<std::size_t>(t)] = dataset.GetResampledDataFrame(hourly);
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  ASSERT_NE(frames[0], nullptr);
  for (CDataFrame* frame : frames) {
    EXPECT_EQ(frame, frames[0]);
  }
  EXPECT_EQ(dataset.m_lstResampledDataFrames.size(), 1u);
  EXPECT_EQ(frames[0]->GetNumberOfTimeSteps(), 24 * 30);
  EXPECT_FLOAT_EQ(frames[0]->FindColumnByID("Spd")->GetValues().at(0), 2.5f);
  EXPECT_EQ(dataset.GetResampledDataFrame(*dataset.m_pDataFrame), dataset.m_pDataFrame.get());
}

}  // namespace
}  // namespace aeolyx_engine_lib
