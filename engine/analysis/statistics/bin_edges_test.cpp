#include "engine/analysis/statistics/bin_edges.h"

#include <gtest/gtest.h>

#include "engine/vocabulary/bin_settings.h"

namespace aeolyx_engine_lib {
namespace {

TEST(BinEdges, AutomaticAndUserWidths) {
  std::vector<float> edges;
  // 0.3 to 17.6, 40 to 80 bins: the range 0 to 20 in 40 bins of 0.5.
  CalculateBinEdges(0.3f, 17.6f, 40, 80, CBinSettings(), edges);
  ASSERT_EQ(edges.size(), 41u);
  EXPECT_EQ(edges.front(), 0.0f);
  EXPECT_FLOAT_EQ(edges[1], 0.5f);
  EXPECT_FLOAT_EQ(edges.back(), 20.0f);

  // A user width of 0.5 over 0 to 1000 would give 2000 bins: automatic.
  CBinSettings narrow;
  narrow.m_fBinWidth = COptionalFloat(0.5f, true);
  CalculateBinEdges(0.0f, 1000.0f, 40, 80, narrow, edges);
  EXPECT_GT(edges[1] - edges[0], 0.5f);
  EXPECT_LE(edges.size(), 81u);

  // Width 1 from 0 with a half first bin: 0, 0.5, 1.5, ... to the first
  // edge at or past the end.
  CBinSettings half;
  half.m_fBinWidth = COptionalFloat(1.0f, true);
  half.m_fBinStart = COptionalFloat(0.0f, true);
  half.m_bFirstBinHalfWidth = true;
  CalculateBinEdges(0.0f, 10.0f, 5, 10, half, edges);
  ASSERT_GE(edges.size(), 3u);
  EXPECT_EQ(edges[0], 0.0f);
  EXPECT_EQ(edges[1], 0.5f);
  EXPECT_EQ(edges[2], 1.5f);
  EXPECT_GE(edges.back(), 10.0f);
  EXPECT_LT(edges[edges.size() - 2], 10.0f);

  // A start above the data still gives a bin.
  CBinSettings above;
  above.m_fBinStart = COptionalFloat(50.0f, true);
  CalculateBinEdges(0.0f, 10.0f, 5, 10, above, edges);
  EXPECT_GE(edges.size(), 2u);
  EXPECT_EQ(edges.front(), 50.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
