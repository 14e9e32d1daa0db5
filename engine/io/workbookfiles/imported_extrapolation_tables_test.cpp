// The lookup tables of the vertical-extrapolation settings filled from a
// real logger file (speeds and their deviations on two booms at 40, 60 and
// 80 m, vanes at 38, 58 and 78 m, one thermometer) through the profile
// analyses: each table once, answering every step of the file.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {
namespace {

using Lookup = ELookupTableType;

class ImportedMastExtrapolation : public ::testing::Test {
 protected:
  void SetUp() override {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {testing::TestDataPath("generic/mast_10min_demo.csv")};
    AddDataToWorkbook(m_workbook, request, {});
    const CDataset* dataset = m_workbook.FindDataset("mast_10min_demo");
    ASSERT_NE(dataset, nullptr);
    m_pFrame = dataset->m_pDataFrame.get();
    m_settings.InitializeFromDataFrame(*m_pFrame);
  }

  // The parameter of each step of the file from the table of the type,
  // which is computed once and then kept.
  std::vector<float> StepParameters(CVESettingsType& type, Lookup lookup) {
    type.lookup_table_type = lookup;
    CShearParameterSource& source = type.layers.front();
    std::vector<float> parameters;
    const std::vector<float> directions = m_pFrame->FindColumnByID(type.WD_column)->GetValues();
    for (std::int64_t step = 0; step < m_pFrame->GetNumberOfTimeSteps(); ++step) {
      const SDateTimeFields start = date_time_functions::BreakDownDateTime(GetTimeStepDateRange(*m_pFrame, step).GetStart());
      parameters.push_back(source.GetShearParameterForTimeStep(*m_pFrame, 0, start.tm_mon, start.tm_hour,
                                                               directions[static_cast<std::size_t>(step)], lookup));
      if (step == 0) {
        EXPECT_FALSE(source.AreShearParametersOutdated(lookup, type.sectors));
      }
    }
    return parameters;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CModSettingsVerticalExtrapolation m_settings;
};

TEST_F(ImportedMastExtrapolation, SpeedTablesOfEveryLookupType) {
  CVESettingsTypeSpeed& speed = m_settings.speed_settings;
  ASSERT_EQ(speed.layers.size(), 1u);
  ASSERT_EQ(speed.layers.front().columns_from_which_to_calculate.size(), 6u);
  EXPECT_EQ(speed.WD_column, "Dir78mS");
  speed.sectors = 8;
  for (int lookup = 0; lookup <= 8; ++lookup) {
    SCOPED_TRACE(lookup);
    const std::vector<float> parameters = StepParameters(speed, static_cast<Lookup>(lookup));
    // Speeds rise with height over open ground, moderately (a sector of
    // few steps may be nearly flat): every step finds a power-law exponent
    // of its division, or the division's default where its profile cannot
    // be fitted.
    for (const float parameter : parameters) {
      ASSERT_GT(parameter, -0.1f);
      ASSERT_LT(parameter, 0.6f);
    }
  }
  // The sectors that hold steps have fits of their own.
  speed.lookup_table_type = Lookup::BY_SECTOR;
  const CVizadivaShearParameterBySector& sectors = speed.layers.front().GetShearParametersBySector(*m_pFrame, 0);
  ASSERT_EQ(sectors.m_afValues.size(), 8u);
  EXPECT_NE(sectors.m_afValues[2], 0.14f);  // the file's winds blow from 100-120 degrees
}

TEST_F(ImportedMastExtrapolation, TheSpeedSDTwoHeightSectorTableIsFilled) {
  CVESettingsTypeSpeedSD& deviations = m_settings.speedSD_settings;
  ASSERT_EQ(deviations.layers.front().columns_from_which_to_calculate.size(), 6u);
  deviations.sectors = 8;
  const std::vector<float> parameters = StepParameters(deviations, Lookup::BY_SECTOR_TS);
  for (const float parameter : parameters) {
    ASSERT_NE(parameter, CShearParameterSource::NoValue);
  }
  EXPECT_EQ(deviations.layers.front().shear_parameter_by_sector_ts->m_afValues.size(), 8u);
}

TEST_F(ImportedMastExtrapolation, VeerAndGradient) {
  CVESettingsTypeDirection& direction = m_settings.direction_settings;
  ASSERT_EQ(direction.layers.front().columns_from_which_to_calculate.size(), 3u);
  const float veer = direction.layers.front().GetShearParameterConstant(*m_pFrame, 0);
  EXPECT_TRUE(std::isfinite(veer));
  EXPECT_GT(std::fabs(veer), 0.0f);  // three vanes: a fitted rate, not the default 0
  EXPECT_LT(std::fabs(veer), 100.0f);
  for (const Lookup lookup : {Lookup::BY_MONTH, Lookup::BY_HOUR, Lookup::BY_SECTOR, Lookup::BY_MONTH_AND_HOUR}) {
    SCOPED_TRACE(static_cast<int>(lookup));
    for (const float rate : StepParameters(direction, lookup)) {
      ASSERT_TRUE(std::isfinite(rate));
      ASSERT_NE(rate, CShearParameterSource::NoValue);
    }
  }
  // One thermometer: no gradient can be fitted, the default stands, and
  // its table is one the user must enter.
  CVESettingsTypeTemperature& temperature = m_settings.temperature_settings;
  EXPECT_TRUE(temperature.layers.front().m_bUserSpecified);
  EXPECT_FLOAT_EQ(temperature.layers.front().GetShearParameterConstant(*m_pFrame, 0), -0.65f);
}

TEST_F(ImportedMastExtrapolation, StatisticsOfThePerStepShearBoundTheRelativeRestriction) {
  CVESettingsTypeSpeed& speed = m_settings.speed_settings;
  const CStatsWithDistribution* statistics = speed.GetShearParameterStatisticsForDataFrame(*m_pFrame, 0);
  ASSERT_NE(statistics, nullptr);
  EXPECT_GT(statistics->m_nCount, 100u);
  EXPECT_GT(statistics->m_fMean, 0.0f);
  EXPECT_LT(statistics->m_fMean, 0.6f);
  EXPECT_EQ(speed.GetShearParameterStatisticsForDataFrame(*m_pFrame, 1), nullptr);

  speed.shear_parameter_restriction_type = EShearParameterRestrictionType::RELATIVE;
  speed.restriction_relative = 2.0f;
  float lower = 0.0f;
  float upper = 0.0f;
  speed.GetShearParameterRange(m_pFrame->GetSpy().GetShearColumn(1, speed.MakeAnalysisSettings(*m_pFrame, 0)), 0,
                               lower, upper);
  EXPECT_FLOAT_EQ(lower, statistics->m_fMean - 2.0f * statistics->m_fSD);
  EXPECT_FLOAT_EQ(upper, statistics->m_fMean + 2.0f * statistics->m_fSD);
}

}  // namespace
}  // namespace aeolyx_engine_lib
