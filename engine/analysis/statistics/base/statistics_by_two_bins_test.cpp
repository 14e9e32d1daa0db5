// Two-dimensional binning: cells, totals, smoothing windows at the borders,
// cumulative fractions of a row, and directional cells.
#include "engine/analysis/statistics/base/statistics_by_two_bins.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

CBinSettings TwoBinsOf(float width, float start, bool halfFirst = false) {
  CBinSettings bins;
  bins.m_fBinWidth = COptionalFloat(width, true);
  bins.m_fBinStart = COptionalFloat(start, true);
  bins.m_bFirstBinHalfWidth = halfFirst;
  return bins;
}

// Five by five bins of width 1 from 0; cell (p, s) holds p + 1 values, each
// with the statistic value 10 p + s.
CVizadivaStatisticsByTwoBins FiveByFive() {
  Floats primary;
  Floats secondary;
  Floats statistic;
  for (int p = 0; p < 5; ++p) {
    for (int s = 0; s < 5; ++s) {
      for (int k = 0; k <= p; ++k) {
        primary.push_back(static_cast<float>(p) + 0.5f);
        secondary.push_back(static_cast<float>(s) + 0.5f);
        statistic.push_back(static_cast<float>(10 * p + s));
      }
    }
  }
  CVizadivaStatisticsByTwoBins unit;
  EXPECT_TRUE(unit.GenerateFromValues(primary, TwoBinsOf(1, 0), 2, secondary, TwoBinsOf(1, 0), 20, statistic, false));
  return unit;
}

TEST(StatisticsByTwoBins, CellsAndTotals) {
  // Edges 0, 1, 2 by 0, 10, 20: values on an inner edge go up, values on
  // the last edge stay in the last bin.
  CVizadivaStatisticsByTwoBins unit;
  EXPECT_FALSE(unit.GenerateFromValues({1, 2}, TwoBinsOf(1, 0), 2, {10}, TwoBinsOf(10, 0), 2, {10, 20}, false));
  ASSERT_TRUE(unit.GenerateFromValues({0, 1, 2, 0.5f}, TwoBinsOf(1, 0), 2, {0, 10, 20, 5}, TwoBinsOf(10, 0), 20,
                                      {4, 10, 20, 6}, false));
  ASSERT_EQ(unit.m_Primary.m_afEdges, (Floats{0, 1, 2}));
  ASSERT_EQ(unit.m_Secondary.m_afEdges, (Floats{0, 10, 20}));
  EXPECT_EQ(unit.m_Primary.m_iUnits, 2);
  EXPECT_EQ(unit.m_Secondary.m_iUnits, 20);
  struct SCell {
    std::size_t p, s;
    std::uint64_t count;
    float mean, min, max;
  };
  const SCell cells[] = {
      {0, 0, 2, 5, 4, 6},       {0, 1, 0, 0, 0, 0},       {1, 0, 0, 0, 0, 0},   {1, 1, 2, 15, 10, 20},
      {0, 2, 2, 5, 4, 6},       {1, 2, 2, 15, 10, 20},    // row totals
      {2, 0, 2, 5, 4, 6},       {2, 1, 2, 15, 10, 20},    // column totals
      {2, 2, 4, 10, 4, 20},                               // grand total
  };
  for (const SCell& c : cells) {
    const CStatsBasic& stats = unit.GetStatistics(c.p, c.s);
    EXPECT_EQ(stats.m_nCount, c.count) << c.p << "," << c.s;
    EXPECT_FLOAT_EQ(stats.m_fMean, c.mean) << c.p << "," << c.s;
    EXPECT_EQ(stats.m_fMin, c.min) << c.p << "," << c.s;
    EXPECT_EQ(stats.m_fMax, c.max) << c.p << "," << c.s;
  }
  EXPECT_FLOAT_EQ(unit.GetStatistics(2, 2).m_fSD, std::sqrt(((1 + 1 + 25 + 25) + 4.0f * 25) / 3.0f));
  // A fixed start above the smallest value leaves that pair out of every
  // cell and total.
  ASSERT_TRUE(unit.GenerateFromValues({0.5f, 1.5f}, TwoBinsOf(1, 1), 2, {5, 5}, TwoBinsOf(10, 0), 2, {1, 2}, false));
  EXPECT_EQ(unit.GetStatistics(unit.GetPrimaryBinCount(), unit.GetSecondaryBinCount()).m_nCount, 1u);
}

TEST(StatisticsByTwoBins, SmoothingWindows) {
  CVizadivaStatisticsByTwoBins unit = FiveByFive();
  ASSERT_EQ(unit.GetPrimaryBinCount(), 5u);
  ASSERT_EQ(unit.GetSecondaryBinCount(), 5u);
  const CVizadivaStatisticsByTwoBins before = unit;
  for (const auto& [a, b] : {std::pair<int, int>{3, 2}, {0, 3}, {5, 3}, {2, 5}}) {
    EXPECT_FALSE(unit.Smooth(a, b)) << a << "x" << b;
  }
  EXPECT_EQ(unit.GetStatistics(2, 2), before.GetStatistics(2, 2));

  ASSERT_TRUE(unit.Smooth(2, 3));  // 3 x 3 windows, c = 9
  struct SCell {
    std::size_t p, s;
    std::uint64_t count;
    double mean;
  };
  const SCell cells[] = {
      {2, 2, 27, 654.0 / 27.0},  // nine cells with 2, 3 and 4 values per row
      {0, 0, 14, 43.0 / 6.0},    // corner: 6 values in 4 cells, 6 x 9 / 4 = 13.5
      {0, 2, 14, 78.0 / 9.0},    // edge: 9 values in 6 cells, 9 x 9 / 6 = 13.5
      {4, 4, 41, (4 * 33 + 4 * 34 + 5 * 43 + 5 * 44) / 18.0},  // 18 x 9 / 4 = 40.5
  };
  for (const SCell& c : cells) {
    EXPECT_EQ(unit.GetStatistics(c.p, c.s).m_nCount, c.count) << c.p << "," << c.s;
    EXPECT_NEAR(unit.GetStatistics(c.p, c.s).m_fMean, c.mean, 1e-4) << c.p << "," << c.s;
  }
  std::uint64_t sum = 0;
  for (std::size_t p = 0; p < 5; ++p) {
    for (std::size_t s = 0; s < 5; ++s) {
      sum += unit.GetStatistics(p, s).m_nCount;
    }
  }
  EXPECT_EQ(unit.GetStatistics(5, 5).m_nCount, sum);

  // One primary bin: only neighbours along the secondary bins pool.
  CVizadivaStatisticsByTwoBins along = FiveByFive();
  ASSERT_TRUE(along.Smooth(1, 3));
  EXPECT_EQ(along.GetStatistics(3, 0).m_nCount, 12u);  // 8 x 3 / 2
  EXPECT_NEAR(along.GetStatistics(3, 0).m_fMean, 30.5, 1e-4);
  EXPECT_EQ(along.GetStatistics(3, 2).m_nCount, 12u);
  EXPECT_NEAR(along.GetStatistics(3, 2).m_fMean, 32.0, 1e-4);
}

TEST(StatisticsByTwoBins, CumulativeFractionsAndBinWidths) {
  CVizadivaStatisticsByTwoBins unit;
  EXPECT_EQ(unit.GetPrimaryBinWidth(), -1.0f);
  EXPECT_EQ(unit.GetCumulativeFraction(1, 1), 0.0f);
  unit = FiveByFive();
  EXPECT_EQ(unit.GetPrimaryBinWidth(), 1.0f);
  const struct {
    float x, y, fraction;
  } cases[] = {
      {2.5f, 5.0f, 1.0f}, {2.5f, 9.0f, 1.0f}, {2.5f, 2.0f, 0.4f}, {2.5f, 0.5f, 0.1f}, {2.5f, -1.0f, 0.0f},
      {7.0f, 5.0f, 0.0f}, {-1.0f, 5.0f, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(unit.GetCumulativeFraction(c.x, c.y), c.fraction, 1e-6f) << c.x << "," << c.y;
  }
  // A half first bin: the width is that of the second bin.
  ASSERT_TRUE(
      unit.GenerateFromValues({0, 2}, TwoBinsOf(1, 0, true), 2, {0, 2.2f}, TwoBinsOf(1, 0, true), 2, {0, 1}, false));
  EXPECT_EQ(unit.m_Secondary.m_afEdges, (Floats{0, 0.5f, 1.5f, 2.5f}));
  EXPECT_EQ(unit.GetSecondaryBinWidth(), 1.0f);
}

TEST(StatisticsByTwoBins, DirectionalCellsPoolAsVectors) {
  // Directions near north in the first and the last secondary bins: the
  // row, column and grand totals point north, never south.
  const Floats directions = {350, 355, 5, 10};
  CVizadivaStatisticsByTwoBins unit;
  ASSERT_TRUE(
      unit.GenerateFromValues({1, 1, 1, 1}, TwoBinsOf(10, 0), 2, directions, TwoBinsOf(10, 0), 7, directions, true));
  const std::size_t nS = unit.GetSecondaryBinCount();
  ASSERT_GE(nS, 36u);
  EXPECT_NEAR(unit.GetStatistics(0, 35).m_fMean, 352.5f, 1e-3f);
  for (const auto& [p, s] : {std::pair<std::size_t, std::size_t>{0, nS}, {1, nS}}) {
    EXPECT_NEAR(std::remainder(unit.GetStatistics(p, s).m_fMean, 360.0f), 0.0f, 1e-2f);
  }
}

// A mast with a speed column WS and a power column P, and settings that
// bin P against WS by widths 1 and 10 from 0.
CVizadivaSettings SpeedAgainstPower(CWorkbook& workbook) {
  constexpr float M = MissingValue;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 5).m_pDataFrame;
  testing::AddColumn(frame, "WS", 3, 1).GetValuesForWriting(TestWriteKey()) = {0.5f, 1.5f, 1.5f, M, 0.5f};
  testing::AddColumn(frame, "P", 1, 1).GetValuesForWriting(TestWriteKey()) = {5, 15, 12, 20, M};
  CVizadivaSettings settings;
  settings.m_kBinColumn = TriKey("Mast", "", "WS");
  settings.m_kSecondBinColumn = TriKey("Mast", "", "P");
  settings.m_BinSettings = TwoBinsOf(1, 0);
  settings.m_SecondBinSettings = TwoBinsOf(10, 0);
  settings.m_FilterCriteria = CFilterCriteria(workbook);
  return settings;
}

TEST(StatisticsByTwoBins, GenerateReadsBothColumnsAtCommonSteps) {
  CWorkbook workbook;
  CVizadivaSettings settings = SpeedAgainstPower(workbook);
  CVizadivaStatisticsByTwoBins unit;
  settings.m_kSecondBinColumn = TriKey("Mast", "", "none");
  EXPECT_FALSE(unit.Generate(workbook, settings));
  settings.m_kSecondBinColumn = TriKey("Mast", "", "P");
  ASSERT_TRUE(unit.Generate(workbook, settings));
  EXPECT_EQ(unit.GetStatistics(2, 2).m_nCount, 3u);
  EXPECT_EQ(unit.GetStatistics(1, 1).m_nCount, 2u);
  EXPECT_FLOAT_EQ(unit.GetStatistics(1, 1).m_fMean, 13.5f);
  EXPECT_NE(unit.m_Primary.m_sLabel.find("WS"), std::string::npos);
  EXPECT_NE(unit.m_Secondary.m_sLabel.find("P"), std::string::npos);
}

TEST(StatisticsByTwoBins, ResetEmptiesAFilledOrUnfilledUnit) {
  CWorkbook workbook;
  const CVizadivaSettings settings = SpeedAgainstPower(workbook);
  CVizadivaStatisticsByTwoBins filled;
  ASSERT_TRUE(filled.Generate(workbook, settings));
  ASSERT_FALSE(filled.m_Primary.m_sLabel.empty());
  CVizadivaStatisticsByTwoBins unfilled;
  for (CVizadivaStatisticsByTwoBins* unit : {&filled, &unfilled}) {
    unit->Reset();
    for (const CVizadivaStatisticsByTwoBins::CDimension* dimension : {&unit->m_Primary, &unit->m_Secondary}) {
      EXPECT_EQ(dimension->m_iUnits, 0);
      EXPECT_EQ(dimension->m_sUnitsLabel, "");
      EXPECT_EQ(dimension->m_sLabel, "");
      EXPECT_TRUE(dimension->m_afEdges.empty());
    }
    EXPECT_EQ(unit->GetPrimaryBinCount(), 0u);
    EXPECT_EQ(unit->GetSecondaryBinCount(), 0u);
    EXPECT_EQ(unit->m_Totals.m_Total, CStatsBasic());
    EXPECT_EQ(unit->GetPrimaryBinWidth(), -1.0f);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
