/*
 * Holds the preview of a scaling against the real thing. The first test previews from the
 * statistics, then scales the data itself and compares both sets of figures; the second feeds in
 * statistics set by hand and checks that settings which must not scale leave them alone.
 */
#include "engine/editing/modifications/longterm/scale_predicted_results.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/analysis/statistics/longterm/data_frame_stats.h"
#include "engine/editing/modifications/longterm/dataset_scale_settings.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// The preview of a scaling against the figures of the data the
// modification itself scales: a year of daily speeds and temperatures in
// degrees Celsius.
TEST(ScalePredictedResults, PreviewMatchesTheAppliedModification) {
  const testing::CStatisticsTestPreferences preferences(true);
  const struct {
    const char* m_sCase;
    std::int32_t m_iMode;
  } cases[] = {{"constant", CModSettingsApplyScaleAndOffset::CONSTANT},
               {"by month", CModSettingsApplyScaleAndOffset::BY_MONTH}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    CWorkbook workbook;
    CDataFrame& frame = *testing::AddDataset(workbook, "A", nullptr, 0).m_pDataFrame;
    testing::SetGrid(frame, "2021-01-01T00:00:00Z", kMicrosecondsPerDay, 365);
    std::vector<float>& speed = AddColumn(frame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    CDataColumn& thermometer = AddColumn(frame, "T", 6, 1, 2.0f);
    thermometer.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::DEGREES_CELSIUS);
    std::vector<float>& temperature = thermometer.GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < 365; ++i) {
      // Speeds run from 4 to 10 in a cycle of 7 days, temperatures from 5 to 15 in one of 11.
      // Months cut the cycles at different places, so their means differ: the speed's is about
      // 6.81 in January and 7 in February.
      speed[i] = 4.0f + static_cast<float>(i % 7);
      temperature[i] = 5.0f + static_cast<float>(i % 11);
    }
    CDatasetScaleSettings settings(nullptr);
    // Both tables are filled in both cases, and the mode alone decides which one counts. The
    // monthly scales grow from 1.0 in January to 1.55 in December, so a pair applied to the wrong
    // month shows. m_bScale keeps its default, which has to let the quantities be scaled.
    for (CColumnTypeScaleSettings* quantity : {&settings.m_speed, &settings.m_temperature}) {
      quantity->m_scaleAndOffset.m_iVariationMode = c.m_iMode;
      quantity->m_scaleAndOffset.m_constant = {1.5f, 0.5f};
      for (std::size_t m = 0; m < 12; ++m) {
        quantity->m_scaleAndOffset.m_aByMonth[m] = {1.0f + 0.05f * static_cast<float>(m), -0.25f};
      }
    }
    // Must be calculated before the modification is applied below, which changes the frame's
    // values in place.
    CDataFrameStats before;
    before.Calculate(frame, "WS", "", "T", {});
    const CDataFrameScalePredictedResults preview = MakeScalePredictedResults(before, settings);

    for (const auto& [id, quantity] : {std::pair{"WS", &settings.m_speed}, std::pair{"T", &settings.m_temperature}}) {
      // A copy, so that naming the column leaves the settings under test as they were.
      CModSettingsApplyScaleAndOffset applied = quantity->m_scaleAndOffset;
      applied.m_asColumnIDs = {id};
      CModResultsBeforeAndAfter results;
      applied.ApplyToDataFrame(frame, results);
    }
    CDataFrameStats after;
    after.Calculate(frame, "WS", "", "T", {});
    // Near and not equal: the preview scales means while the applied side averages scaled values,
    // and the two round differently in float.
    EXPECT_NEAR(preview.m_speedStats.m_fMean, after.m_speedStats.m_fMean, 1e-3f);
    EXPECT_NEAR(preview.m_speedStats.GetMoMM(true), after.m_speedStats.GetMoMM(true), 1e-3f);
    EXPECT_NEAR(preview.m_temperatureStats.m_fMean, after.m_temperatureStats.m_fMean, 1e-3f);
    EXPECT_EQ(preview.m_temperatureMonthly.m_iUnits, ToCode(EUnit::DEGREES_CELSIUS));
    for (std::size_t m = 0; m < 12; ++m) {
      EXPECT_NEAR(preview.m_speedMonthly.m_aMonths[m].m_fMean, after.m_speedMonthly.m_aMonths[m].m_fMean, 1e-3f) << m;
      EXPECT_NEAR(preview.m_temperatureMonthly.m_aMonths[m].m_fMean, after.m_temperatureMonthly.m_aMonths[m].m_fMean,
                  1e-3f)
          << m;
    }
  }
}

// A quantity not scaled, or a monthly table without twelve pairs, keeps
// the predicted figures.
TEST(ScalePredictedResults, UnscaledQuantitiesKeepTheirFigures) {
  CDataFrameStats predicted;
  predicted.m_speedStats.m_nCount = 10;
  predicted.m_speedStats.m_fMean = 7.0f;
  predicted.m_temperatureStats.m_fMean = 12.0f;
  predicted.m_temperatureStats.m_iUnits = ToCode(EUnit::DEGREES_CELSIUS);
  // The same temperature as the 12 degrees above, since 12 + 273.15 = 285.15. The preview starts
  // from this one.
  predicted.m_temperatureStatsKelvin.m_fMean = 285.15f;
  predicted.m_temperatureStatsKelvin.m_iUnits = ToCode(EUnit::KELVIN);
  CDatasetScaleSettings settings(nullptr);
  settings.m_speed.m_scaleAndOffset.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_MONTH;
  // One pair short of a year. Were the table used all the same, its scale of 2 would show.
  settings.m_speed.m_scaleAndOffset.m_aByMonth.assign(11, {2.0f, 0.0f});
  settings.m_temperature.m_bScale = false;
  // If m_bScale were ignored, this pair would give 285.15 x 2 + 1 = 571.3 K.
  settings.m_temperature.m_scaleAndOffset.m_constant = {2.0f, 1.0f};
  const CDataFrameScalePredictedResults results = MakeScalePredictedResults(predicted, settings);
  // Exact, as an unscaled speed is merely copied; the temperature below still goes from kelvin to
  // Celsius and may round.
  EXPECT_EQ(results.m_speedStats.m_fMean, 7.0f);
  EXPECT_NEAR(results.m_temperatureStats.m_fMean, 12.0f, 1e-4f);
  EXPECT_EQ(results.m_temperatureStats.m_iUnits, ToCode(EUnit::DEGREES_CELSIUS));
}

}  // namespace
}  // namespace aeolyx_engine_lib
