#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Eight steps of 16 sectors on the speed edges 0, 2, 4, 8: directions on
// and beside the boundary of sector 0, speeds on the inner and last edges
// and one far above them; the temperatures are the value.
class StatisticsByBinAndDirection : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 8).m_pDataFrame;
    m_kDirection = AddValues(frame, "WD", 5, {355.0f, 348.75f, 348.74f, 360.0005f, 90.0f, 90.0f, 180.0f, 270.0f});
    m_kSpeed = AddValues(frame, "WS", 3, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 100.0f});
    m_kValue = AddValues(frame, "T", 6, {10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f, 17.0f});
    m_filter = CFilterCriteria(m_workbook);
  }

  static TriKey AddValues(CDataFrame& frame, const char* id, std::int32_t type, const std::vector<float>& values) {
    CDataColumn& column = AddColumn(frame, id, type, 1, 80.0f);
    column.GetValuesForWriting(TestWriteKey()) = values;
    return column.GetTriKey();
  }

  bool Tabulate(CVizadivaStatisticsByBinAndDirection& unit, const std::vector<float>& edges) const {
    return unit.Tabulate(m_workbook, m_filter, m_kValue, m_kDirection, 16, m_kSpeed, edges);
  }

  CWorkbook m_workbook;
  TriKey m_kDirection;
  TriKey m_kSpeed;
  TriKey m_kValue;
  CFilterCriteria m_filter;
};

TEST_F(StatisticsByBinAndDirection, CellsBySectorAndBin) {
  CVizadivaStatisticsByBinAndDirection unit;
  ASSERT_TRUE(Tabulate(unit, {0.0f, 2.0f, 4.0f, 8.0f}));
  EXPECT_EQ(unit.m_iValidCount, 8u);
  EXPECT_EQ(unit.m_iPossibleCount, 8u);
  ASSERT_EQ(unit.m_aafCount.size(), 4u);
  ASSERT_EQ(unit.m_aafCount[0].size(), 17u);
  const struct {
    std::size_t bin;
    std::size_t sector;
    float count;
    float mean;
  } cells[] = {
      {0, 0, 1, 10.0f},   // 355 degrees
      {1, 0, 1, 11.0f},   // 348.75 opens sector 0; speed 2 on the inner edge
      {1, 15, 1, 12.0f},  // 348.74 stays in sector 15
      {2, 0, 1, 13.0f},   // 360.0005 counts as north; speed 4 on an edge
      {2, 4, 2, 14.5f},
      {2, 8, 1, 16.0f},   // speed 8 on the last edge
      {3, 0, 3, 34.0f / 3.0f},
      {2, 16, 4, 14.5f},
      {3, 16, 7, 13.0f},  // speed 100 lies in no bin
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(::testing::Message() << c.bin << "," << c.sector);
    EXPECT_EQ(unit.m_aafCount[c.bin][c.sector], c.count);
    EXPECT_FLOAT_EQ(unit.m_aafMean[c.bin][c.sector], c.mean);
    EXPECT_FLOAT_EQ(unit.m_aafPercent[c.bin][c.sector], c.count * 100.0f / 8.0f);
  }
  EXPECT_EQ(unit.m_aafMin[2][4], 14.0f);
  EXPECT_EQ(unit.m_aafMax[2][4], 15.0f);
  EXPECT_GT(unit.m_aafStdDev[2][4], 0.0f);
  // Empty cells hold zeros.
  EXPECT_EQ(unit.m_aafMean[0][4], 0.0f);
  EXPECT_EQ(unit.m_aafMin[0][4], 0.0f);
  EXPECT_EQ(unit.GetBinWidth(), 2.0f);
  EXPECT_EQ(unit.GetFirstBinEdge(), 0.0f);

  // With every speed in a bin the whole is 100 percent.
  ASSERT_TRUE(Tabulate(unit, {0.0f, 50.0f, 100.0f}));
  EXPECT_FLOAT_EQ(unit.m_aafPercent[2][16], 100.0f);
  EXPECT_EQ(unit.GetBinWidth(), 50.0f);

  // One edge makes no bins: the edge is kept, the tables stay.
  EXPECT_FALSE(Tabulate(unit, {5.0f}));
  EXPECT_EQ(unit.m_afBinEdges, std::vector<float>{5.0f});
  EXPECT_FLOAT_EQ(unit.m_aafPercent[2][16], 100.0f);
  EXPECT_EQ(unit.GetBinWidth(), -1.0f);
  EXPECT_EQ(unit.GetFirstBinEdge(), -1.0f);
}

TEST_F(StatisticsByBinAndDirection, ComputeReusesUnchangedInputs) {
  CVizadivaSettings settings;
  settings.m_kValueColumn = m_kValue;
  settings.m_kWDColumn = m_kDirection;
  settings.m_kBinColumn = m_kSpeed;
  settings.m_iSectors = 4;
  settings.m_BinSettings.m_fBinWidth.SetValue(10.0f);
  settings.m_BinSettings.m_fBinStart.SetValue(0.0f);
  settings.m_FilterCriteria = m_filter;
  CVizadivaStatisticsByBinAndDirection unit;
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  ASSERT_GE(unit.m_afBinEdges.size(), 2u);
  EXPECT_EQ(unit.m_afBinEdges.front(), 0.0f);
  EXPECT_EQ(unit.GetBinWidth(), 10.0f);
  EXPECT_EQ(unit.m_aafCount.back().back(), 8.0f);
  EXPECT_FALSE(unit.IsDirty());

  unit.m_aafCount.back().back() = -1.0f;
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  EXPECT_EQ(unit.m_aafCount.back().back(), -1.0f);  // not computed again
  settings.m_iSectors = 8;
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  EXPECT_EQ(unit.m_aafCount.back().back(), 8.0f);
  EXPECT_EQ(unit.m_aafCount[0].size(), 9u);

  unit.m_aafCount.back().back() = -1.0f;
  unit.SetDirty(true);
  ASSERT_TRUE(unit.Generate(m_workbook, settings));
  EXPECT_EQ(unit.m_aafCount.back().back(), 8.0f);

  // A key without a column changes nothing.
  settings.m_kBinColumn = TriKey("Mast", "", "Nothing");
  unit.m_aafCount.back().back() = -1.0f;
  unit.SetDirty(true);
  EXPECT_FALSE(unit.Generate(m_workbook, settings));
  EXPECT_EQ(unit.m_aafCount.back().back(), -1.0f);

  // Copies carry the tables and the last inputs.
  const CVizadivaStatisticsByBinAndDirection copy(unit);
  EXPECT_EQ(copy.m_aafMean, unit.m_aafMean);
  ASSERT_NE(copy.m_pLastCriteria, nullptr);
  EXPECT_TRUE(*copy.m_pLastCriteria == m_filter);
}

}  // namespace
}  // namespace aeolyx_engine_lib
