// The possible steps and the air density of the demo logger, whose 188
// records lie in 195 ten-minute steps (a gap of 7 steps of no record),
// against pandas: the records reindexed on the regular grid of the period,
// the moist-air density of each record's temperature, pressure and
// humidity.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {
namespace {

class ImportedLoggerGap : public ::testing::Test {
 protected:
  void SetUp() override {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {testing::TestDataPath("campbell/toa5_mast_demo.csv")};
    AddDataToWorkbook(m_workbook, request, {});
    ASSERT_EQ(m_workbook.GetAllDatasets().size(), 1u);
    m_pFrame = m_workbook.GetAllDatasets().front()->m_pDataFrame.get();
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_EQ(m_pFrame->GetNumberOfTimeSteps(), 195);
  }
  const CDataColumn& Column(const std::string& id) const { return *m_pFrame->FindColumnByID(id); }

  CWorkbook m_workbook;
  const CDataFrame* m_pFrame = nullptr;
};

// The gap's steps are missing steps of the period; a value condition that
// fails where its column holds nothing leaves them out, as a row filter
// of pandas does. Every count of possible steps gives the same figure.
TEST_F(ImportedLoggerGap, EveryCountOfPossibleStepsHoldsTheGapAsMissing) {
  const CDataColumn& speed = Column("Spd80mN");
  const CFilterCriteria whole(m_workbook);
  CFilterCriteria inRange(whole);
  inRange.AddDataCriterionBetween(speed.GetTriKey(), 0.0f, 50.0f, false);
  CFilterCriteria firstDay(whole);
  firstDay.AndSegmentChain(CSegmentChain(*m_pFrame, CSegment(0, 50)));  // 15:30 to 23:50 of the 9th
  const struct {
    const char* what;
    const CFilterCriteria& filter;
    std::uint64_t possible;
    std::uint64_t count;
  } cases[] = {{"whole", whole, 195, 188}, {"0 to 50 m/s", inRange, 188, 188}, {"the first day", firstDay, 51, 44}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto stats = CDataColumn::ComputeStats(speed, c.filter, false, {});
    EXPECT_EQ(stats->m_nPossibleTimeSteps, c.possible);
    EXPECT_EQ(stats->m_nCount, c.count);
    const float recovery = 100.0f * static_cast<float>(c.count) / static_cast<float>(c.possible);
    EXPECT_FLOAT_EQ(stats->GetDataRecoveryRate(), recovery);
    EXPECT_FLOAT_EQ(GetDataRecovery(speed, c.filter), recovery);
    std::uint64_t possible = 0;
    std::uint64_t valid = 0;
    std::vector<std::uint64_t> byColumn;
    CountDataRecovery(*m_pFrame, {"Spd80mN"}, m_pFrame->GetFlagManager().GetFlagIDsIncludedInCalculations(true, true),
                      c.filter, possible, valid, byColumn);
    EXPECT_EQ(possible, c.possible);
    EXPECT_EQ(valid, c.count);
  }
  EXPECT_NEAR(CDataColumn::ComputeStats(speed, whole, false, {})->GetDataRecoveryRate(), 96.4103f, 1e-3f);
}

// The air density of the records alone: no standard atmosphere in the gap.
TEST_F(ImportedLoggerGap, AirDensityIsOfTheRecordsAlone) {
  const CDataColumn* density = FindFirstMeanAirDensityColumn(*m_pFrame);
  ASSERT_NE(density, nullptr);
  ASSERT_TRUE(density->IsCalculated());
  const auto stats = CDataColumn::ComputeStats(*density, CFilterCriteria(m_workbook), false, {});
  EXPECT_EQ(stats->m_nCount, 188u);
  EXPECT_EQ(stats->m_nPossibleTimeSteps, 195u);
  EXPECT_NEAR(stats->m_fMean, 1.173220f, 1e-4f);
  EXPECT_NEAR(stats->m_fMax, 1.186497f, 1e-4f);
  EXPECT_NEAR(stats->m_fMin, 1.167069f, 1e-4f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
