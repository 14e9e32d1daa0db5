#include "engine/analysis/statistics/gapfill/vizadiva_wind_speed_stats_for_synthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/settings/modification_enums.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

constexpr std::size_t kSynthesisStepsPerDay = 144;
constexpr std::size_t kMarchFirst = 59 * kSynthesisStepsPerDay;  // 2021 is no leap year

// Speeds on 1 and 2 January and on 1 March 2021, none elsewhere
// (testdata/crosscheck/wind_speed_stats_for_synthesis.R makes the same).
float JanuarySpeed(std::size_t i) {
  return std::max(2.0f, 1.0f + static_cast<float>((53 * i) % 97) / 8.0f + static_cast<float>(i % 144) / 64.0f);
}
float MarchSpeed(std::size_t j) {
  return std::max(5.0f, 3.0f + static_cast<float>((29 * j) % 89) / 8.0f + static_cast<float>(j) / 32.0f);
}

class WindSpeedStatsForSynthesis : public ::testing::Test {
 protected:
  // A dataset "A" of `steps` steps from 1 January 2021 whose column "WS"
  // of the type holds `value` (step).
  template <typename TValue>
  void AddMast(std::int64_t step, std::size_t steps, std::int32_t type, std::int32_t subtype, EWeibullFitAlgorithm fit,
               const TValue& value) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "A", nullptr, 0).m_pDataFrame;
    testing::SetGrid(frame, "2021-01-01T00:00", step, steps);
    frame.GetMetadataForWriting(TestWriteKey()).m_eWeibullFitAlgorithm = static_cast<std::int32_t>(fit);
    std::vector<float>& values = AddColumn(frame, "WS", type, subtype).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < steps; ++i) {
      values[i] = value(i);
    }
    m_settings.m_kValueColumn = TriKey("A", "", "WS");
  }

  CWorkbook m_workbook;
  CVizadivaSettings m_settings;
  CVizadivaWindSpeedStatsForSynthesis m_stats;
};

// Reference values from R: fitdistrplus's maximum-likelihood Weibull shape
// (the fit stops within 0.1 % of the likelihood's root), acf at lag 6 (one
// hour of ten-minute steps), mean and sd of two hours.
TEST_F(WindSpeedStatsForSynthesis, MonthsAndHoursAgainstR) {
  AddMast(testing::kTenMinutes, kMarchFirst + kSynthesisStepsPerDay, 3, 1, EWeibullFitAlgorithm::MAXIMUM_LIKELIHOOD,
          [](std::size_t i) {
            if (i < 2 * kSynthesisStepsPerDay) {
              return JanuarySpeed(i);
            }
            return i >= kMarchFirst ? MarchSpeed(i - kMarchFirst) : MissingValue;
          });
  ASSERT_TRUE(m_stats.Generate(m_workbook, m_settings));
  EXPECT_EQ(m_stats.m_sLabel, m_workbook.GetDataColumn(m_settings.m_kValueColumn)->GetLabel(false));

  EXPECT_EQ(m_stats.m_aiValueCount[0], 288u);
  EXPECT_NEAR(m_stats.m_afWeibullK[0], 2.4957495f, 1e-3f * 2.4957495f);
  EXPECT_NEAR(m_stats.m_afAutocorrelation[0], -0.1575860f, 1e-5f);
  EXPECT_EQ(m_stats.m_aiValueCount[2], 144u);
  EXPECT_NEAR(m_stats.m_afWeibullK[2], 3.5637785f, 1e-3f * 3.5637785f);
  EXPECT_NEAR(m_stats.m_afAutocorrelation[2], 0.7076193f, 1e-5f);

  struct SHour {
    std::size_t m_hour;
    float m_mean, m_sd, m_min, m_max;
  };
  for (const SHour& hour : {SHour{0, 6.6536458f, 3.3856814f, 2.0f, 11.5625f},
                            SHour{13, 8.2161458f, 3.5161889f, 2.671875f, 13.640625f}}) {
    const CStatsBasic& stats = m_stats.m_aaHourlyStats[0][hour.m_hour];
    EXPECT_EQ(stats.m_nCount, 12u) << hour.m_hour;
    EXPECT_NEAR(stats.m_fMean, hour.m_mean, 1e-5f) << hour.m_hour;
    EXPECT_NEAR(stats.m_fSD, hour.m_sd, 1e-5f) << hour.m_hour;
    EXPECT_FLOAT_EQ(stats.m_fMin, hour.m_min) << hour.m_hour;
    EXPECT_FLOAT_EQ(stats.m_fMax, hour.m_max) << hour.m_hour;
  }
  // March holds the first day only: its hours after midnight have 6
  // values each.
  EXPECT_EQ(m_stats.m_aaHourlyStats[2][23].m_nCount, 6u);

  // A month without values: no count, no persistence, the empty sample's
  // fit.
  const float emptyShape = CWeibullDistribution::FitMaximumLikelihood({}).m_fK;
  for (const std::size_t m : {1u, 3u, 11u}) {
    EXPECT_EQ(m_stats.m_aiValueCount[m], 0u) << m;
    EXPECT_EQ(m_stats.m_afAutocorrelation[m], MissingValue) << m;
    EXPECT_EQ(m_stats.m_afWeibullK[m], emptyShape) << m;
    EXPECT_EQ(m_stats.m_aaHourlyStats[m][5].m_nCount, 0u) << m;
  }
}

// Constant speeds: full persistence on ten-minute steps, none computed on
// hourly ones; a frame without a fit method gets shape 2 in every month.
TEST_F(WindSpeedStatsForSynthesis, PersistenceByStepAndShapeWithoutAFitMethod) {
  struct SCase {
    std::int64_t m_step;
    float m_january;
  };
  for (const SCase& c : {SCase{testing::kTenMinutes, 1.0f}, SCase{kMicrosecondsPerHour, 0.0f}}) {
    m_workbook.m_apDatasets.clear();
    AddMast(c.m_step, 48, 3, 1, EWeibullFitAlgorithm::UNKNOWN, [](std::size_t) { return 7.0f; });
    ASSERT_TRUE(m_stats.Generate(m_workbook, m_settings));
    EXPECT_EQ(m_stats.m_afAutocorrelation[0], c.m_january) << c.m_step;
    EXPECT_EQ(m_stats.m_aiValueCount[0], 48u);
    for (const float k : m_stats.m_afWeibullK) {
      EXPECT_EQ(k, 2.0f);
    }
  }
}

// The lag of one hour in positions, from the step in microseconds; steps
// under 30 seconds keep a lag rather than dividing by a zero minute count.
TEST(WindSpeedStatsForSynthesisLag, OneHourInSteps) {
  struct SCase {
    std::int64_t m_step;
    std::size_t m_lag;
  };
  for (const SCase& c : {SCase{kMicrosecondsPerTenMinutes, 6}, SCase{kMicrosecondsPerMinute, 60},
                         SCase{20 * kMicrosecondsPerSecond, 180}, SCase{630 * kMicrosecondsPerSecond, 5},
                         SCase{kMicrosecondsPerHour, 0}, SCase{2 * kMicrosecondsPerHour, 0}, SCase{0, 0},
                         SCase{-kMicrosecondsPerMinute, 0}}) {
    EXPECT_EQ(CVizadivaWindSpeedStatsForSynthesis::GetHourLag(c.m_step), c.m_lag) << c.m_step;
  }
}

// Only the mean of a horizontal speed qualifies; anything else leaves
// every figure zero and the label empty.
TEST_F(WindSpeedStatsForSynthesis, OtherColumnsAreRefused) {
  struct SCase {
    std::int32_t m_type;
    std::int32_t m_subtype;
  };
  for (const SCase& c : {SCase{6, 1}, SCase{3, 2}}) {
    m_workbook.m_apDatasets.clear();
    AddMast(testing::kTenMinutes, 48, c.m_type, c.m_subtype, EWeibullFitAlgorithm::MAXIMUM_LIKELIHOOD,
            [](std::size_t i) { return 3.0f + static_cast<float>(i % 7); });
    EXPECT_FALSE(m_stats.Generate(m_workbook, m_settings)) << c.m_type;
    EXPECT_TRUE(m_stats.m_sLabel.empty());
    EXPECT_EQ(m_stats.m_aiValueCount[0], 0u);
    EXPECT_EQ(m_stats.m_afWeibullK[0], 0.0f);
    EXPECT_EQ(m_stats.m_aaHourlyStats[0][0].m_nCount, 0u);
  }
  m_settings.m_kValueColumn = TriKey("B", "", "WS");
  EXPECT_FALSE(m_stats.Generate(m_workbook, m_settings));
}

}  // namespace
}  // namespace aeolyx_engine_lib
