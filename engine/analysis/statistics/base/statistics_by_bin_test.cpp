// One column described within the bins of another: the statistics-by-bin
// unit over a workbook, and the simple binning that drops empty bins.
#include "engine/analysis/statistics/base/statistics_by_bin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/statistics_by_bin_simple.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;
using aeolyx_engine_lib::testing_support::M;

// Fixes both width and start, so the expected edges can be worked out by hand: width 2 from 0 over
// speeds 1 to 5 gives 0, 2, 4, 6.
CBinSettings BinsOf(float width, float start) {
  CBinSettings bins;
  bins.m_fBinWidth = COptionalFloat(width, true);
  bins.m_fBinStart = COptionalFloat(start, true);
  return bins;
}

// Bins of 2 m/s from 0: the first holds the statistic values 1 to 8, the
// second none, the third 10 and 20. One statistic value has no speed, one
// speed no statistic value.
TEST(StatisticsByBin, FiguresPerBin) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 12).m_pDataFrame;
  // Each list holds one value for each of the 12 steps. The last two steps each lack one of the
  // columns, which leaves 10 shared steps and 11 with a statistic value.
  testing::AddColumn(frame, "WS", 3, 1).GetValuesForWriting(TestWriteKey()) = {1, 1, 1, 1, 1, 1, 1, 1, 5, 5, M, 1};
  // The first eight values are 1 to 8 out of order, so the median and percentiles come out right
  // only if the unit sorts them.
  testing::AddColumn(frame, "TI", 10, 1).GetValuesForWriting(TestWriteKey()) = {5, 3, 8, 1, 7, 2, 6, 4,
                                                                              10, 20, 100, M};
  CVizadivaSettings settings;
  settings.m_kValueColumn = TriKey("Mast", "", "TI");
  settings.m_kBinColumn = TriKey("Mast", "", "WS");
  settings.m_BinSettings = BinsOf(2.0f, 0.0f);
  settings.m_FilterCriteria = CFilterCriteria(workbook);
  CVizadivaStatisticsByBin unit;
  // Before the first run there are no bins, and both getters answer -1.
  EXPECT_EQ(unit.GetBinWidth(), -1.0f);
  EXPECT_EQ(unit.GetFirstBinEdge(), -1.0f);
  ASSERT_TRUE(unit.Generate(workbook, settings));
  ASSERT_EQ(unit.m_afEdges, (Floats{0, 2, 4, 6}));
  ASSERT_EQ(unit.m_aBins.size(), 3u);
  EXPECT_EQ(unit.GetBinWidth(), 2.0f);
  EXPECT_EQ(unit.GetFirstBinEdge(), 0.0f);

  struct SExpected {
    const CVizadivaStatisticsByBin::SBinStatistics* m_pBin;
    float m_fCentre;
    std::uint64_t m_nCount;
    float m_fMean, m_fMedian, m_fLower, m_fUpper, m_fMin, m_fMax, m_fSD;
  };
  // The standard deviations divide by count - 1: the squared deviations of 1 to 8 from 4.5 sum to
  // 42, and 42 / 7 = 6; those of 10 and 20 sum to 50, and 50 / 1 = 50. The nearest rank takes the
  // upper of two values as the median, hence 20. The shared steps sum to 66 over 10 values; the
  // value 100 without a speed makes that 166 over 11.
  const SExpected expected[] = {
      {&unit.m_aBins[0], 1, 8, 4.5f, 5, 3, 7, 1, 8, std::sqrt(6.0f)},
      {&unit.m_aBins[1], 3, 0, 0, 0, 0, 0, 0, 0, 0},
      {&unit.m_aBins[2], 5, 2, 15, 20, 10, 20, 10, 20, std::sqrt(50.0f)},
      {&unit.m_All, 0, 10, 6.6f, 6, 3, 8, 1, 20, 0},
      {&unit.m_Unrestricted, 0, 11, 166.0f / 11.0f, 6, 3, 10, 1, 100, 0},
  };
  for (const SExpected& e : expected) {
    const CVizadivaStatisticsByBin::SBinStatistics& bin = *e.m_pBin;
    EXPECT_EQ(bin.m_fCentre, e.m_fCentre);
    EXPECT_EQ(bin.m_nCount, e.m_nCount);
    EXPECT_NEAR(bin.m_fMean, e.m_fMean, 1e-5f);
    EXPECT_EQ(bin.m_fMedian, e.m_fMedian);
    EXPECT_EQ(bin.m_fLowerPercentile, e.m_fLower);
    EXPECT_EQ(bin.m_fUpperPercentile, e.m_fUpper);
    EXPECT_EQ(bin.m_fMin, e.m_fMin);
    EXPECT_EQ(bin.m_fMax, e.m_fMax);
    // A 0 in the table means that the deviation is not compared in this loop. The empty bin's
    // standard error is checked on its own below.
    if (e.m_fSD > 0.0f) {
      EXPECT_NEAR(bin.m_fSD, e.m_fSD, 1e-5f);
      EXPECT_NEAR(bin.m_fStandardError, e.m_fSD / std::sqrt(static_cast<float>(e.m_nCount)), 1e-5f);
    }
  }
  EXPECT_EQ(unit.m_aBins[1].m_fStandardError, 0.0f);
  EXPECT_EQ(unit.GetBinMeans(), (Floats{4.5f, 0.0f, 15.0f}));
  EXPECT_EQ(unit.m_iEdgeDecimals, 0);
  EXPECT_TRUE(unit.UsesDataColumn() && unit.UsesBinColumn() && unit.UsesBinSettings());
  EXPECT_FALSE(unit.UsesDirectionSectors() || unit.CanCombineYears() || unit.UsesMonth());

  // The missing column is noticed before any member is written, so the three bins of the first run
  // are still there.
  settings.m_kBinColumn = TriKey("Mast", "", "none");
  EXPECT_FALSE(unit.Generate(workbook, settings));
  EXPECT_EQ(unit.m_aBins.size(), 3u);  // changing nothing
}

TEST(StatisticsByBinSimple, EmptyBinsJoinTheBinBelow) {
  struct SCase {
    Floats m_afX;
    Floats m_afY;
    Floats m_afEdges;
    Floats m_afCentres;
    std::vector<std::int64_t> m_aiCounts;
    Floats m_afMeans;
  };
  // In the first case 0.5 and 0.7 share bin 0, whose upper edge moves from 1 to 4 as the empty
  // bins above it go; its centre is then 2 and its mean (1 + 3) / 2 = 2. The binning value 10
  // equals the last edge, so its 100 appears in no mean.
  const SCase cases[] = {
      // Gaps in the middle; the last edge is in no bin.
      {{0.5f, 0.7f, 4.5f, 9.9f, 10.0f}, {1, 3, 5, 7, 100}, {0, 4, 9, 10}, {2, 6.5f, 9.5f}, {2, 1, 1}, {2, 5, 7}},
      // An empty lowest bin moves the first edge up.
      {{2.5f, 3.5f}, {1, 2}, {2, 3, 4}, {2.5f, 3.5f}, {1, 1}, {1, 2}},
      // No binning value: one edge, no bins.
      {{}, {}, {1}, {}, {}, {}},
  };
  for (const SCase& c : cases) {
    CVizadivaStatisticsByBinSimple bins;
    // The values come first in the call and the binning values second, the reverse of the table's
    // order.
    ASSERT_TRUE(bins.Calculate(c.m_afY, c.m_afX, BinsOf(1.0f, 0.0f)));
    EXPECT_EQ(bins.m_afBinEdges, c.m_afEdges);
    EXPECT_EQ(bins.m_afBinCentres, c.m_afCentres);
    EXPECT_EQ(bins.m_aiCount, c.m_aiCounts);
    EXPECT_EQ(bins.m_afMean, c.m_afMeans);
  }
  // The first bin holds 1 and 3, with a sample deviation of sqrt(2 / 1); the second holds only 5,
  // so its extremes coincide.
  CVizadivaStatisticsByBinSimple bins;
  ASSERT_TRUE(bins.Calculate({1, 3, 5}, {0.5f, 0.7f, 4.5f}, BinsOf(1.0f, 0.0f)));
  EXPECT_EQ(bins.m_afMin, (Floats{1, 5}));
  EXPECT_EQ(bins.m_afMax, (Floats{3, 5}));
  EXPECT_NEAR(bins.m_afStdDev[0], std::sqrt(2.0f), 1e-6f);
  EXPECT_EQ(bins.m_afStdDev[1], 0.0f);  // a single value
  EXPECT_EQ(bins.m_fMinX, 0.5f);
  EXPECT_EQ(bins.m_fMaxX, 4.5f);
}

// Each value goes to the bin whose half-open range holds it, also at and
// next to edges that the width's float steps leave uneven: the bins a
// search of the edges gives, value for value in the same order.
TEST(StatisticsByBinSimple, BinsEachValueAsASearchOfTheEdgesDoes) {
  // Widths 0.1 and 0.7 have no exact float form, so their edges carry rounding; width 2 from 0 is
  // the exact case beside them.
  for (const auto& [width, start] : {std::pair{0.1f, 0.3f}, std::pair{2.0f, 0.0f}, std::pair{0.7f, -3.1f}}) {
    SCOPED_TRACE(width);
    Floats x;
    for (int k = 0; k <= 20; ++k) {
      const float edge = start + static_cast<float>(k) * width;
      // Around each edge go the nearest float below, the edge itself, the nearest float above and
      // the middle of the bin, the places where a guessed bin could be one off.
      for (const float value : {std::nextafter(edge, -1e9f), edge, std::nextafter(edge, 1e9f), edge + 0.5f * width}) {
        // Drops the float just under the start, so the smallest binning value is the start itself.
        if (value >= start) {
          x.push_back(value);
        }
      }
    }
    Floats y;
    for (std::size_t i = 0; i < x.size(); ++i) {
      // A fixed pattern of 0, 1, 4, 9, 16, 8 and so on, so that neighbouring values differ and a
      // misplaced one can show in the figures.
      y.push_back(static_cast<float>(i * i % 17));
    }
    CVizadivaStatisticsByBinSimple bins;
    ASSERT_TRUE(bins.Calculate(y, x, BinsOf(width, start)));
    const Floats& edges = bins.m_afBinEdges;
    ASSERT_GE(edges.size(), 21u);
    std::vector<Floats> searched(edges.size() - 1);
    for (std::size_t i = 0; i < x.size(); ++i) {
      // This finds the first edge greater than the value, and the bin is the one before it: with
      // edges 0, 2, 4 the value 2 finds edge 4 at index 2, so bin 1. The first position means
      // below all edges, the end means at or above the last.
      const auto above = std::upper_bound(edges.begin(), edges.end(), x[i]);
      if (above != edges.begin() && above != edges.end()) {
        searched[static_cast<std::size_t>(above - edges.begin()) - 1].push_back(y[i]);
      }
    }
    ASSERT_EQ(bins.m_aiCount.size(), searched.size());
    for (std::size_t k = 0; k < searched.size(); ++k) {
      SCOPED_TRACE(k);
      float mean = 0.0f;
      float low = 0.0f;
      float high = 0.0f;
      utilities::GetMeanMinMax(searched[k], mean, low, high);
      EXPECT_EQ(bins.m_aiCount[k], static_cast<std::int64_t>(searched[k].size()));
      // Exact comparison is fair here: the same helpers run over the same values in the same
      // order, so the rounding is the same too.
      EXPECT_EQ(bins.m_afMean[k], mean);
      EXPECT_EQ(bins.m_afStdDev[k], utilities::CalculateStandardDeviation(searched[k], false));
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
