/*
 * Checks that ScaleToTarget brings a column's mean, or mean of monthly means, to the target and
 * leaves alone what it cannot scale. The fixture holds a frame on a short daily grid and a
 * settings record; the tests add a column, set option and targets, and make the call. Reference
 * then measures the result with the same two means that the scaling uses, and worked values are
 * compared as well, so that an error common to both would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing_support::M;

// A day in microseconds, 86,400,000,000, which does not fit 32 bits; the LL suffix makes the whole
// product 64-bit.
constexpr std::int64_t kDay = 24LL * 3600 * 1000000;

// Daily steps from 31 January: one January day and two February days hold
// values (months unequally covered), the last step none.
class ScaleSynthesised : public ::testing::Test {
 protected:
  ScaleSynthesised() { testing::SetGrid(m_frame, "2021-01-31T00:00:00Z", kDay, 4); }

  CDataColumn& Add(const std::string& id, EMeasurementType type, EUnit units, std::vector<float> values) {
    CDataColumn& column = testing::AddColumn(m_frame, id, ToCode(type), 1, 100.0f);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(units);
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
    return column;
  }
  // Measures the column with a new filter, so the figure reflects the values it holds now. The
  // fractional switch matters only for the mean of monthly means.
  float Reference(const CDataColumn& column, EScaleToOption option, bool fractional) const {
    const CFilterCriteria filter(m_frame);
    return option == EScaleToOption::SCALE_TO_MEAN
               ? utilities::GetMean(column.GetValues(GetFilteredSegmentChainForColumn(column, filter), false))
               : GetColumnMeanOfMonthlyMeans(column, filter, fractional);
  }

  CDataFrame m_frame;
  CModSettingsVerticalExtrapolation m_record;
};

TEST_F(ScaleSynthesised, MeanOrMeanOfMonthlyMeansMeetsTheTarget) {
  // Speeds with mean 6 scale by 1.25 to 7.5; temperatures in Celsius with
  // mean 10 scale by 285.15 / 283.15 in kelvin to 12.
  const struct {
    const char* name;
    EMeasurementType type;
    EUnit units;
    std::vector<float> values;
    float target;
    // Expected after scaling to the plain mean only: 5 degrees is 278.15 K, times 1.00706 gives
    // 280.11 K, or 6.96 degrees. For the mean of monthly means the factor depends on how the
    // months weigh, so there only the resulting mean is tested.
    std::vector<float> meanScaled;
  } cases[] = {
      {"speed", EMeasurementType::HWS, EUnit::METRES_PER_SECOND, {3.0f, 6.0f, 9.0f, M}, 7.5f,
       {3.75f, 7.5f, 11.25f, M}},
      {"temperature", EMeasurementType::TMP, EUnit::DEGREES_CELSIUS, {5.0f, 15.0f, 10.0f, M}, 12.0f,
       {6.964683030196056f, 17.035316969804f, 12.0f, M}},
  };
  for (const auto& c : cases) {
    for (const bool fractional : {true, false}) {
      const testing::CStatisticsTestPreferences preferences(fractional);
      for (const EScaleToOption option : {EScaleToOption::SCALE_TO_MEAN, EScaleToOption::SCALE_TO_MOMM}) {
        const std::string name = std::string(c.name) + (option == EScaleToOption::SCALE_TO_MEAN ? " mean" : " MoMM") +
                                 (fractional ? " fractional" : "");
        // Each pass needs an unscaled column; one left from the pass before would start from
        // values that were scaled already.
        m_frame.GetColumnSlotsForWriting(TestWriteKey()).clear();
        CDataColumn& column = Add("X", c.type, c.units, c.values);
        // Speeds go through the temperature settings too: ScaleToTarget reads only the option and
        // the targets from them and takes the quantity from the column.
        CVESettingsType& settings = m_record.temperature_settings;
        settings.scale_to_option = option;
        // The index passed below picks the second target. The 0 in front would flatten the speeds
        // if it were taken by mistake.
        settings.scale_to_targets = {0.0f, c.target};
        ASSERT_TRUE(CWorkhorseVerticalExtrapolation::ScaleToTarget(settings, 1, column)) << name;
        EXPECT_NEAR(Reference(column, option, fractional), c.target, 1e-4f) << name;
        EXPECT_EQ(column.GetValues()[3], M) << name;
        if (option == EScaleToOption::SCALE_TO_MEAN) {
          for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(column.GetValues()[i], c.meanScaled[i], 1e-4f) << name << " step " << i;
          }
        }
      }
    }
  }
}

TEST_F(ScaleSynthesised, MeanOfMonthlyMeansFollowsTheCompletenessPreference) {
  // January at 3 throughout, February at 9 for its first ten days only:
  // with fractional completeness the months weigh as their days do (the
  // plain mean); all or nothing, February counts fully.
  testing::SetGrid(m_frame, "2021-01-01T00:00:00Z", kDay, 59);
  // Days 0 to 30 are January, 31 to 40 the first ten of February, and 41 to 58 stay without a
  // value. The plain mean is (31 * 3 + 10 * 9) / 41 = 4.4634.
  std::vector<float> values(59, M);
  std::fill(values.begin(), values.begin() + 31, 3.0f);
  std::fill(values.begin() + 31, values.begin() + 41, 9.0f);
  for (const bool fractional : {true, false}) {
    const testing::CStatisticsTestPreferences preferences(fractional);
    m_frame.GetColumnSlotsForWriting(TestWriteKey()).clear();
    CDataColumn& column = Add("X", EMeasurementType::HWS, EUnit::METRES_PER_SECOND, values);
    CVESettingsType& settings = m_record.speed_settings;
    settings.scale_to_option = EScaleToOption::SCALE_TO_MOMM;
    settings.scale_to_targets = {12.0f};
    ASSERT_TRUE(CWorkhorseVerticalExtrapolation::ScaleToTarget(settings, 0, column));
    EXPECT_NEAR(Reference(column, EScaleToOption::SCALE_TO_MOMM, fractional), 12.0f, 1e-4f) << fractional;
    // Mean 4.4634, all-or-nothing mean of monthly means 5.8602 before.
    const float mean = fractional ? 12.0f : 12.0f * 4.4634146f / 5.8602296f;
    EXPECT_NEAR(Reference(column, EScaleToOption::SCALE_TO_MEAN, fractional), mean, 1e-3f) << fractional;
  }
}

TEST_F(ScaleSynthesised, NothingToScaleLeavesTheColumn) {
  const std::vector<float> values = {3.0f, 6.0f, 9.0f, M};
  CDataColumn& column = Add("X", EMeasurementType::HWS, EUnit::METRES_PER_SECOND, values);
  // Belongs to no frame, so there is nothing to build a filter from.
  CDataColumn orphan;
  orphan.GetValuesForWriting(TestWriteKey()) = values;
  const struct {
    const char* name;
    EScaleToOption option;
    std::vector<float> targets;
    std::size_t index;
    CDataColumn* column;
  } cases[] = {
      {"no scaling", EScaleToOption::NONE, {7.5f}, 0, &column},
      {"no target for the height", EScaleToOption::SCALE_TO_MEAN, {M}, 0, &column},
      {"targets shorter than the heights", EScaleToOption::SCALE_TO_MEAN, {7.5f}, 1, &column},
      {"a column of no frame", EScaleToOption::SCALE_TO_MEAN, {7.5f}, 0, &orphan},
  };
  for (const auto& c : cases) {
    CVESettingsType& settings = m_record.speed_settings;
    settings.scale_to_option = c.option;
    settings.scale_to_targets = c.targets;
    EXPECT_FALSE(CWorkhorseVerticalExtrapolation::ScaleToTarget(settings, c.index, *c.column)) << c.name;
    EXPECT_EQ(c.column->GetValues(), values) << c.name;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
