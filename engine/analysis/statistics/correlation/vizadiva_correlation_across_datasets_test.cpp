#include "engine/analysis/statistics/correlation/vizadiva_correlation_across_datasets.h"

#include <gtest/gtest.h>

#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Two masts of four 10-minute steps: B's speed is twice A's plus 1, B's
// second speed correlates with A's by r = 0.8, and B's vane reads 20
// degrees more than A's across north.
class CorrelationAcrossDatasets : public ::testing::Test {
 protected:
  CorrelationAcrossDatasets() {
    CDataFrame& a = *testing::AddDataset(m_workbook, "A", "2021-01-01T00:00", 4).m_pDataFrame;
    CDataFrame& b = *testing::AddDataset(m_workbook, "B", "2021-01-01T00:00", 4).m_pDataFrame;
    Values(AddColumn(a, "WS", 3, 1)) = {1.0f, 2.0f, 3.0f, 4.0f};
    Values(AddColumn(a, "WD", 5, 1)) = {350.0f, 355.0f, 5.0f, 10.0f};
    Values(AddColumn(b, "WS", 3, 1)) = {3.0f, 5.0f, 7.0f, 9.0f};
    Values(AddColumn(b, "WS2", 3, 1)) = {1.0f, 3.0f, 2.0f, 4.0f};
    Values(AddColumn(b, "WD", 5, 1)) = {10.0f, 15.0f, 25.0f, 30.0f};
    m_pB = &b;
  }

  static std::vector<float>& Values(CDataColumn& column) { return column.GetValuesForWriting(TestWriteKey()); }

  CWorkbook m_workbook;
  CDataFrame* m_pB = nullptr;
  const TriKey m_kSpeed{"A", "", "WS"};
  const TriKey m_kDirection{"A", "", "WD"};
};

TEST_F(CorrelationAcrossDatasets, RankedOnceAndRetriedWhenUnresolved) {
  CVizadivaCorrelationAcrossDatasets cache{CFilterCriteria()};
  const std::vector<TriKey> candidates = {TriKey("B", "", "WS2"), TriKey("B", "", "Later"), TriKey("B", "", "WS")};
  const auto ranked = cache.GetCorrelations(m_workbook, m_kSpeed, candidates, {});
  ASSERT_EQ(ranked.size(), 2u);
  EXPECT_EQ(ranked[0].first, TriKey("B", "", "WS"));
  EXPECT_FLOAT_EQ(ranked[0].second.m_fRSquared, 1.0f);
  EXPECT_EQ(ranked[0].second.m_iCount, 4u);
  EXPECT_EQ(ranked[1].first, TriKey("B", "", "WS2"));
  EXPECT_FLOAT_EQ(ranked[1].second.m_fRSquared, 0.64f);
  // Kept in the order computed.
  ASSERT_EQ(cache.m_cache.size(), 1u);
  EXPECT_EQ(cache.m_cache[0].m_aCorrelations[0].first, TriKey("B", "", "WS2"));

  // Nothing new: no coefficient is computed again.
  EXPECT_FALSE(cache.UpdateCorrelations(m_workbook, m_kSpeed, candidates, {}));
  EXPECT_EQ(cache.GetCorrelations(m_workbook, m_kSpeed, candidates, {}).size(), 2u);
  // The candidate that did not resolve is tried again once it does.
  Values(AddColumn(*m_pB, "Later", 3, 1)) = {4.0f, 3.0f, 2.0f, 1.0f};
  EXPECT_TRUE(cache.UpdateCorrelations(m_workbook, m_kSpeed, candidates, {}));
  const auto again = cache.GetCorrelations(m_workbook, m_kSpeed, candidates, {});
  ASSERT_EQ(again.size(), 3u);
  EXPECT_FLOAT_EQ(again[0].second.m_fRSquared, 1.0f);
  EXPECT_FLOAT_EQ(again[1].second.m_fRSquared, 1.0f);

  // An unresolved column gets no entry.
  EXPECT_TRUE(cache.GetCorrelations(m_workbook, TriKey("C", "", "WS"), candidates, {}).empty());
  EXPECT_EQ(cache.m_cache.size(), 1u);
  EXPECT_EQ(&cache.FindOrAddEntry(m_kSpeed), &cache.m_cache[0]);
}

// 350 and 10 degrees compare as 350 and 370; a direction against a speed
// is compared as it is.
TEST_F(CorrelationAcrossDatasets, DirectionsUnwrappedAcrossNorth) {
  CVizadivaCorrelationAcrossDatasets cache{CFilterCriteria()};
  const auto ranked =
      cache.GetCorrelations(m_workbook, m_kDirection, {TriKey("B", "", "WD"), TriKey("B", "", "WS")}, {});
  ASSERT_EQ(ranked.size(), 2u);
  EXPECT_EQ(ranked[0].first, TriKey("B", "", "WD"));
  EXPECT_FLOAT_EQ(ranked[0].second.m_fRSquared, 1.0f);
  EXPECT_LT(ranked[1].second.m_fRSquared, 0.9f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
