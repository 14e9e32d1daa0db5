#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector_and_month.h"

#include <gtest/gtest.h>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::SetGrid;

// Daily steps from 30 January 2020 to 2 March: January's wind blows from
// the north, February's from the east with two steps from the south, and
// March's from the west; four sectors.
TEST(TotalWindEnergyBySectorAndMonth, EachMonthHasItsOwnRose) {
  CWorkbook workbook;
  CDataset& dataset = testing::AddDataset(workbook, "Mast", nullptr, 0);
  CDataFrame& frame = *dataset.m_pDataFrame;
  SetGrid(frame, "2020-01-30T00:00:00Z", kMicrosecondsPerDay, 33);
  CDataColumn& direction = AddColumn(frame, "WD", 5, 1, 80.0f);
  std::vector<float>& directions = direction.GetValuesForWriting(TestWriteKey());
  for (std::size_t day = 0; day < directions.size(); ++day) {
    directions[day] = day < 2 ? 0.0f : day < 31 ? 90.0f : 270.0f;
  }
  directions[10] = directions[11] = 180.0f;
  CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
  CDataColumn& power = AddColumn(frame, "WPD", 17, 1, 80.0f);
  testing::Link(speed, power, LINK_TO_CALCULATED_WPD);
  // Equal densities: the shares are those of the steps.
  const CFilterCriteria filter(workbook);

  CVizadivaTotalWindEnergyBySectorAndMonth unit;
  ASSERT_TRUE(unit.Generate(workbook, "Mast", filter, direction.GetTriKey(), 4));
  const std::vector<float> expected[] = {
      {100.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 100.0f * 27.0f / 29.0f, 100.0f * 2.0f / 29.0f, 0.0f},
      {0.0f, 0.0f, 0.0f, 100.0f},
  };
  for (std::size_t month = 0; month < 3; ++month) {
    SCOPED_TRACE(month);
    ASSERT_EQ(unit.m_aMonths[month].m_aObjects.size(), 1u);
    const std::vector<float>& shares = unit.m_aMonths[month].m_aObjects[0].m_afEnergyPercentBySector;
    ASSERT_EQ(shares.size(), 4u);
    for (std::size_t sector = 0; sector < 4; ++sector) {
      EXPECT_NEAR(shares[sector], expected[month][sector], 1e-4) << sector;
    }
  }
  // A month without steps has all shares 0.
  ASSERT_EQ(unit.m_aMonths[5].m_aObjects.size(), 1u);
  EXPECT_EQ(unit.m_aMonths[5].m_aObjects[0].m_afEnergyPercentBySector, std::vector<float>(4, 0.0f));

  // A copy carries each month's roses; a reset forgets them.
  CVizadivaTotalWindEnergyBySectorAndMonth copy(unit);
  EXPECT_EQ(copy.m_aMonths[1].m_aObjects[0].m_afEnergyPercentBySector,
            unit.m_aMonths[1].m_aObjects[0].m_afEnergyPercentBySector);
  copy.Reset();
  EXPECT_TRUE(copy.m_aMonths[1].m_aObjects.empty());
  EXPECT_EQ(unit.m_aMonths[1].m_aObjects.size(), 1u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
