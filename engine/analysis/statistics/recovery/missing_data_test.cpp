/*
 * Checks the missing stretches and the coverage on one small dataset whose gaps are set by hand,
 * so that every expected segment can be read off the fixture. The first test covers order, unknown
 * keys, a narrower filter and an empty key list; the second compares coverage with and without
 * that narrower filter. Segments are inclusive at both ends.
 */
#include "engine/analysis/statistics/recovery/missing_data.h"

#include <gtest/gtest.h>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

// Twenty steps: X lacks steps 3 to 5 and 10, Y lacks 3 and 15 to 16, Z none.
class MissingData : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& frame = *testing::AddDataset(m_workbook, "A", "2020-01-01T00:00:00Z", 20).m_pDataFrame;
    std::vector<float>& x = AddColumn(frame, "X", 3, 1).GetValuesForWriting(TestWriteKey());
    // A run of three and a single step give two stretches; step 3 is missing in Y as well, which
    // makes the tie that the order test needs.
    x[3] = x[4] = x[5] = x[10] = MissingValue;
    std::vector<float>& y = AddColumn(frame, "Y", 6, 1).GetValuesForWriting(TestWriteKey());
    y[3] = y[15] = y[16] = MissingValue;
    AddColumn(frame, "Z", 8, 1);
  }

  CWorkbook m_workbook;
};

TEST_F(MissingData, StretchesInOrderOfTheirStartThenOfTheKeys) {
  CVizadivaMissingData unit;
  const CFilterCriteria filter(m_workbook);
  // Y is asked for before X to show that key order, not column order, settles ties. The unknown
  // revision and the unknown dataset B must be passed over without failing the call.
  ASSERT_TRUE(unit.Generate(m_workbook,
                            {TriKey("A", "", "Y"), TriKey("A", "", "X"), TriKey("A", "rev-none", "X"),
                             TriKey("A", "", "Z"), TriKey("B", "", "X")},
                            filter));
  ASSERT_EQ(unit.m_aMissingDataInColumns.size(), 3u);
  EXPECT_EQ(unit.m_aMissingDataInColumns[1].m_kColumn.m_sColumnID, "X");
  EXPECT_TRUE(unit.m_aMissingDataInColumns[2].m_SegmentChain.IsEmpty());
  // The range ends where the last step ends: 20 steps of ten minutes are 200 minutes, hence 03:20.
  EXPECT_TRUE(unit.m_aMissingDataInColumns[0].m_DateRange ==
              CDateRange(T("2020-01-01T00:00:00Z"), T("2020-01-01T03:20:00Z")));
  struct SStretch {
    const char* m_sColumn;
    std::int64_t m_iFirst, m_iLast;
  };
  // Y and X both start at step 3 and Y's key comes first; the later stretches of the two columns
  // then follow by time alone.
  const SStretch expected[] = {{"Y", 3, 3}, {"X", 3, 5}, {"X", 10, 10}, {"Y", 15, 16}};
  ASSERT_EQ(unit.m_aMissingDataSegments.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(unit.m_aMissingDataSegments[i].m_kColumn.m_sColumnID, expected[i].m_sColumn);
    EXPECT_EQ(unit.m_aMissingDataSegments[i].m_Segment, CSegment(expected[i].m_iFirst, expected[i].m_iLast));
  }
  // Within the filter only: the first eight steps.
  CFilterCriteria early(filter);
  // Steps 0 to 7 keep X's stretch 3 to 5 and cut off the one at step 10. Z still gets its column
  // entry, though it adds no stretch.
  early.SetSegmentChain(CSegmentChain(*m_workbook.GetDataset("A")->m_pDataFrame, CSegment(0, 7)));
  ASSERT_TRUE(unit.Generate(m_workbook, {TriKey("A", "", "X"), TriKey("A", "", "Z")}, early));
  ASSERT_EQ(unit.m_aMissingDataSegments.size(), 1u);
  EXPECT_EQ(unit.m_aMissingDataSegments[0].m_Segment, CSegment(3, 5));
  EXPECT_EQ(unit.m_aMissingDataInColumns.size(), 2u);
  // The same object is used again, so empty lists here show that the earlier results were dropped.
  ASSERT_TRUE(unit.Generate(m_workbook, {}, filter));
  EXPECT_TRUE(unit.m_aMissingDataInColumns.empty());
  EXPECT_TRUE(unit.m_aMissingDataSegments.empty());
}

TEST_F(MissingData, CoverageHoldsTheStepsWithValuesWithinTheFilter) {
  const CFilterCriteria filter(m_workbook);
  CFilterCriteria early(filter);
  early.SetSegmentChain(CSegmentChain(*m_workbook.GetDataset("A")->m_pDataFrame, CSegment(0, 7)));
  struct SCase {
    const CFilterCriteria* filter;
    std::vector<std::vector<CSegment>> coverage;  // X, Y, Z
  };
  // Coverage leaves out the gaps: X lacks 3 to 5 and 10, which leaves 0 to 2, 6 to 9 and 11 to 19.
  // Under the early filter the second run stops at 7.
  const SCase cases[] = {
      {&filter,
       {{CSegment(0, 2), CSegment(6, 9), CSegment(11, 19)},
        {CSegment(0, 2), CSegment(4, 14), CSegment(17, 19)},
        {CSegment(0, 19)}}},
      // Steps the filter leaves out are no coverage.
      {&early, {{CSegment(0, 2), CSegment(6, 7)}, {CSegment(0, 2), CSegment(4, 7)}, {CSegment(0, 7)}}},
  };
  for (const SCase& c : cases) {
    CVizadivaMissingData unit;
    ASSERT_TRUE(
        unit.Generate(m_workbook, {TriKey("A", "", "X"), TriKey("A", "", "Y"), TriKey("A", "", "Z")}, *c.filter));
    ASSERT_EQ(unit.m_aMissingDataInColumns.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(unit.m_aMissingDataInColumns[k].m_CoverageChain.GetSegments(), c.coverage[k]);
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
