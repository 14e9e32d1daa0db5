/*
 * Checks how directions are counted into sectors, with and without a wind speed beside them. The
 * fixture builds a frame of six ten-minute steps with one direction column, and a test may attach
 * a speed column before it calls Calculate. The expected numbers follow from pairing the two value
 * lists step by step.
 */
#include "engine/analysis/statistics/frequency_by_sector.h"

#include <gtest/gtest.h>

#include "engine/model/data_frame.h"
#include "engine/model/data_frame_test_helpers.h"
#include "engine/model/data_column.h"
#include "engine/model/filter_criteria.h"
#include "engine/model/filter_criterion_data.h"
#include "engine/vocabulary/missing_value.h"
#include "engine/vocabulary/column_expression.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::SetGrid;

class FrequencyBySectorOfFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGrid(m_frame, "2020-01-01T00:00:00Z", kTenMinutes, 6);
    m_frame.m_metadata.m_fCalmThreshold = 3.0f;
    // The pointer is used again after further columns are added, so the frame must keep existing
    // columns at their address.
    m_pDirection = &AddColumn(m_frame, "WD", 5, 1, 80.0f);
    m_pDirection->m_afValues = {0.0f, 90.0f, 95.0f, 180.0f, 270.0f, 400.0f};
  }

  // Takes one speed for each of the six steps and must run before Calculate. Since emplace keeps
  // an existing entry, a second call would leave the first association in place.
  void AssociateSpeed(std::vector<float> speeds) {
    CDataColumn& speed = AddColumn(m_frame, "WS", 3, 1, 80.0f);
    speed.m_units.m_iUnits = 2;  // m/s
    speed.m_afValues = std::move(speeds);
    CColumnExpression anchored;
    anchored.SetColumnAnchor(m_pDirection->GetTriKey(), 1.0f, 3);
    m_pDirection->m_mapColumnExpressions.emplace(ASSOCIATED_HWS_COLUMN, anchored);
  }

  CDataFrame m_frame;
  CDataColumn* m_pDirection = nullptr;
};

TEST_F(FrequencyBySectorOfFrame, CountsEveryValidDirectionWithoutASpeed) {
  CVizadivaFrequencyBySector unit;
  ASSERT_TRUE(unit.Calculate(m_frame, "WD", CFilterCriteria(m_frame), 4));
  EXPECT_EQ(unit.GetSectorCounts(), (std::vector<std::uint64_t>{1, 2, 1, 1}));  // 400 degrees is not counted
  // Two of the five valid directions, 90 and 95, fall in sector 1: 2 / 5 = 40 percent.
  EXPECT_FLOAT_EQ(unit.GetSectors()[1].m_fFrequency, 40.0f);
  EXPECT_EQ(unit.GetTotal().m_nCount, 5u);
  EXPECT_EQ(unit.m_kWDColumn, m_pDirection->GetTriKey());
}

TEST_F(FrequencyBySectorOfFrame, SplitsCalmStepsAndPairsValuesOnTheirSteps) {
  // The speed misses the first step: a pairing by position would give the
  // 90 degree step the speed of the 95 degree step, and so on down the list.
  AssociateSpeed({MissingValue, 1.0f, 3.0f, 8.0f, 2.0f, 9.0f});
  CVizadivaFrequencyBySector unit;
  ASSERT_TRUE(unit.Calculate(m_frame, "WD", CFilterCriteria(m_frame), 4));
  const auto& sectors = unit.GetSectors();
  EXPECT_EQ(sectors[0].m_nCount + sectors[0].m_nCalmCount, 0u);  // north had no speed
  EXPECT_EQ(sectors[1].m_nCalmCount, 1u);                          // 90 degrees at 1 m/s
  EXPECT_EQ(sectors[1].m_nCount, 1u);                              // 95 degrees exactly at the threshold
  EXPECT_EQ(sectors[2].m_nCount, 1u);
  EXPECT_EQ(sectors[3].m_nCalmCount, 1u);
  // The four steps left are two calm (1 and 2 m/s) and two not (3 and 8 m/s), so both shares
  // together make up the whole.
  EXPECT_FLOAT_EQ(unit.GetTotal().m_fFrequency + unit.GetTotal().m_fCalmFrequency, 100.0f);
}

TEST_F(FrequencyBySectorOfFrame, OnlyAMeanDirectionColumnIsCounted) {
  AddColumn(m_frame, "WDsd", 5, 2);
  CVizadivaFrequencyBySector unit;
  // Two sectors here and four in the refused calls, so the size checked below tells whether a
  // refusal touched the result.
  ASSERT_TRUE(unit.Calculate(m_frame, "WD", CFilterCriteria(m_frame), 2));
  EXPECT_FALSE(unit.Calculate(m_frame, "WDsd", CFilterCriteria(m_frame), 4));
  EXPECT_FALSE(unit.Calculate(m_frame, "Unknown", CFilterCriteria(m_frame), 4));
  EXPECT_EQ(unit.GetSectors().size(), 2u);  // a refused column keeps the earlier result
  const CVizadivaFrequencyBySector copy(unit);
  EXPECT_EQ(copy.GetSectorCounts(), unit.GetSectorCounts());
}

}  // namespace
}  // namespace aeolyx_engine_lib
