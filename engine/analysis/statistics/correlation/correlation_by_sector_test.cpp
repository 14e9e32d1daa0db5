// The correlation of two speeds overall and by direction sector, and the
// choice of the dominant sectors.
#include "engine/analysis/statistics/correlation/correlation_by_sector.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

// 40 steps: sector 0 (north) holds 20 with B = 2A + 1, sector 1 (east) 10
// with B = (A - 3)^2 over A = 1..5 (r 0), sector 2 (south) 4 equal pairs,
// sector 3 (west) 5 with a constant B; the last step has no direction.
class CorrelationBySector : public ::testing::Test {
 protected:
  // The groups of 20, 10, 4, 5 and 1 steps fill the 40 steps of the frame exactly.
  void SetUp() override {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 40).m_pDataFrame;
    Floats a;
    Floats b;
    Floats d;
    for (int i = 0; i < 20; ++i) {
      // A runs through 2 to 11 twice, and B is an exact line over it, so the sector's r^2 must be
      // 1.
      a.push_back(static_cast<float>(i % 10 + 2));
      b.push_back(2.0f * a.back() + 1.0f);
      // The directions alternate on either side of north, so sector 0 gets all 20 only if it wraps
      // around 360 degrees.
      d.push_back(i % 2 == 0 ? 5.0f : 355.0f);
    }
    for (int i = 0; i < 10; ++i) {
      a.push_back(static_cast<float>(i % 5 + 1));
      // B runs 4, 1, 0, 1, 4, symmetric about the mean of A, so the covariance cancels to 0
      // although B depends on A.
      b.push_back((a.back() - 3.0f) * (a.back() - 3.0f));
      d.push_back(90.0f);
    }
    for (int i = 0; i < 4; ++i) {
      a.push_back(static_cast<float>(i + 1));
      b.push_back(a.back());
      d.push_back(180.0f);
    }
    for (int i = 0; i < 5; ++i) {
      a.push_back(static_cast<float>(i + 1));
      // A constant B has no variance, which leaves r^2 undefined by formula; the tests expect 0
      // for it.
      b.push_back(7.0f);
      d.push_back(270.0f);
    }
    a.push_back(5.0f);
    // This far outlier has both speeds but no direction, so it counts in m_AllData only and pulls
    // that r^2 down to about 0.16, against 0.82 for m_AllSectors.
    b.push_back(100.0f);
    d.push_back(MissingValue);
    m_pA = &testing::AddColumn(frame, "A", 3, 1, 80.0f);
    m_pB = &testing::AddColumn(frame, "B", 3, 1, 60.0f);
    m_pD = &testing::AddColumn(frame, "D", 5, 1, 78.0f);
    m_pA->GetValuesForWriting(TestWriteKey()) = a;
    m_pB->GetValuesForWriting(TestWriteKey()) = b;
    m_pD->GetValuesForWriting(TestWriteKey()) = d;
    m_filter = CFilterCriteria(m_workbook);
  }

  // Keys and filter are the same in each call, so a repeat with an equal sector count on a clean
  // unit takes the early return.
  bool Generate(std::uint64_t sectors) {
    return m_unit.Generate(m_workbook, m_pA->GetTriKey(), m_pB->GetTriKey(), m_pD->GetTriKey(), m_filter, sectors);
  }

  CWorkbook m_workbook;
  CDataColumn* m_pA = nullptr;
  CDataColumn* m_pB = nullptr;
  CDataColumn* m_pD = nullptr;
  CFilterCriteria m_filter;
  CVizadivaCorrelationBySector m_unit;
};

// Checks all three levels of results from one run, then the series and the dominant sectors
// derived from them.
TEST_F(CorrelationBySector, OverallAndPerSector) {
  ASSERT_TRUE(Generate(4));
  // From R (testdata/crosscheck/correlation_by_sector.R).
  EXPECT_EQ(m_unit.m_AllData.m_iCount, 40u);
  EXPECT_NEAR(m_unit.m_AllData.m_fRSquared, 0.163727584f, 1e-5f);
  EXPECT_EQ(m_unit.m_AllSectors.m_iCount, 39u);
  EXPECT_NEAR(m_unit.m_AllSectors.m_fRSquared, 0.819246554f, 1e-5f);
  ASSERT_EQ(m_unit.m_aSectors.size(), 4u);
  const struct {
    std::uint64_t m_iCount;
    float m_fRSquared;
  } expected[] = {{20, 1.0f}, {10, 0.0f}, {4, 1.0f}, {5, 0.0f}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(m_unit.m_aSectors[i].m_iCount, expected[i].m_iCount) << i;
    EXPECT_NEAR(m_unit.m_aSectors[i].m_fRSquared, expected[i].m_fRSquared, 1e-5f) << i;
  }
  // Four pairs are too few to show, five are enough.
  Floats centres;
  Floats rSquared;
  ASSERT_TRUE(m_unit.GetSectorSeries(centres, rSquared));
  EXPECT_EQ(centres, (Floats{0.0f, 90.0f, 180.0f, 270.0f}));
  EXPECT_EQ(rSquared[2], MissingValue);
  EXPECT_NEAR(rSquared[3], 0.0f, 1e-6f);
  EXPECT_EQ(m_unit.m_sColumn1Label, m_pA->GetLabel(true));
  ASSERT_NE(m_unit.m_pFilter, nullptr);
  // One of four sectors is dominant: north, with half of the data.
  const SDominantSectors dominant = m_unit.GetDominantSectorsRSquared();
  // Both limits are met at once: 20 of 39 steps are about 51 percent, and a quarter of 4 sectors
  // is 1.
  EXPECT_EQ(dominant.m_aiSectors, (std::vector<std::uint64_t>{0}));
  EXPECT_EQ(dominant.m_iSectorCount, 4);
  EXPECT_EQ(dominant.m_RSquared.m_iCount, 20u);
  EXPECT_NEAR(dominant.m_RSquared.m_fRSquared, 1.0f, 1e-5f);
}

// Walks one unit through reuse, a forced rerun, zero sectors and two refusals; each stage starts
// from the state the previous one left.
TEST_F(CorrelationBySector, KeepsResultsWhileCleanAndRefusesBadInputs) {
  ASSERT_TRUE(Generate(4));
  EXPECT_FALSE(m_unit.IsDirty());
  // Equal inputs reuse the results; only the dirty flag forces new ones.
  m_pB->GetValuesForWriting(TestWriteKey()) = m_pA->GetValues();
  ASSERT_TRUE(Generate(4));
  // B now equals A, yet the old r^2 is still there, which proves that nothing was recomputed.
  EXPECT_NEAR(m_unit.m_AllData.m_fRSquared, 0.163727584f, 1e-5f);
  m_unit.SetDirty(true);
  ASSERT_TRUE(Generate(4));
  // With B equal to A at every step, the outlier included, the fresh result is 1.
  EXPECT_NEAR(m_unit.m_AllData.m_fRSquared, 1.0f, 1e-5f);

  // Zero sectors is a valid request: the overall results are computed and only the per-sector list
  // is empty.
  ASSERT_TRUE(Generate(0));
  EXPECT_TRUE(m_unit.m_aSectors.empty());
  EXPECT_EQ(m_unit.m_AllSectors.m_iCount, 39u);
  // Filled beforehand to show that the series call clears its outputs even when it returns false.
  Floats centres{1.0f};
  Floats rSquared{1.0f};
  EXPECT_FALSE(m_unit.GetSectorSeries(centres, rSquared));
  EXPECT_TRUE(centres.empty());
  EXPECT_TRUE(m_unit.GetDominantSectors().empty());

  EXPECT_FALSE(Generate(361));
  // The refusal has also wiped the results of the successful run before it.
  EXPECT_EQ(m_unit.m_AllData.m_iCount, 0u);
  EXPECT_EQ(m_unit.m_pFilter, nullptr);
  EXPECT_FALSE(m_unit.Generate(m_workbook, TriKey("None", "", "A"), m_pB->GetTriKey(), m_pD->GetTriKey(), m_filter,
                               4));
}

// Fills the public result fields directly, so the selection rule is tested without a workbook or a
// run.
TEST(CorrelationBySectorDominance, TakesHalfTheDataAtMostAQuarterOfTheSectors) {
  struct SCase {
    const char* m_sName;
    std::vector<std::uint64_t> m_aiCounts;
    std::uint64_t m_iAllSectors;
    std::vector<std::uint64_t> m_aiDominant;
  };
  // Each share is 6.25 percent, so four sectors reach only 25 and it is the quarter limit that
  // stops the selection.
  std::vector<std::uint64_t> sixteenEqual(16, 10);
  std::vector<std::uint64_t> twoLead(16, 3);
  // The leaders stand out of sector order, so the expected {5, 2} also checks the sorting by
  // share.
  twoLead[5] = 40;
  twoLead[2] = 15;
  const SCase cases[] = {
      {"equal shares stop at a quarter of the sectors", sixteenEqual, 160, {0, 1, 2, 3}},
      {"half of the data reached first", twoLead, 100, {5, 2}},
      {"no data: the first quarter in sector order", std::vector<std::uint64_t>(8, 0), 0, {0, 1}},
      {"three sectors give one", {1, 5, 2}, 8, {1}},
      {"no sectors", {}, 0, {}},
  };
  for (const SCase& c : cases) {
    CVizadivaCorrelationBySector unit;
    // The total is set apart from the counts; for twoLead, 100 makes each count read directly as a
    // percentage.
    unit.m_AllSectors.m_iCount = c.m_iAllSectors;
    for (const std::uint64_t count : c.m_aiCounts) {
      unit.m_aSectors.emplace_back(0.5f, count);
    }
    EXPECT_EQ(unit.GetDominantSectors(), c.m_aiDominant) << c.m_sName;
  }
  // The r^2 of the dominant sectors weighted by their counts.
  CVizadivaCorrelationBySector unit;
  unit.m_AllSectors.m_iCount = 100;
  for (std::uint64_t i = 0; i < 16; ++i) {
    // The low r^2 of the other sectors would show in the mean if any of them were wrongly
    // included.
    unit.m_aSectors.emplace_back(0.1f, twoLead[i]);
  }
  unit.m_aSectors[5].m_fRSquared = 0.9f;
  unit.m_aSectors[2].m_fRSquared = 0.6f;
  const SDominantSectors dominant = unit.GetDominantSectorsRSquared();
  EXPECT_EQ(dominant.m_RSquared.m_iCount, 55u);
  // The expected value is (36 + 9) / 55, about 0.818, where a plain mean of the two would give
  // 0.75.
  EXPECT_NEAR(dominant.m_RSquared.m_fRSquared, (0.9f * 40 + 0.6f * 15) / 55, 1e-6f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
