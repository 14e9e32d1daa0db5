#include "engine/analysis/statistics/gapfill/vizadiva_valid_before_reconstruction.h"

#include <gtest/gtest.h>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// A and B on aligned 10-minute grids, C hourly; each speed misses some
// steps, and A's speed has a standard deviation filled beside it.
class ValidBeforeReconstruction : public ::testing::Test {
 protected:
  ValidBeforeReconstruction() {
    CDataFrame& a = *testing::AddDataset(m_workbook, "A", "2021-01-01T00:00", 12).m_pDataFrame;
    CDataFrame& b = *testing::AddDataset(m_workbook, "B", "2021-01-01T01:00", 12).m_pDataFrame;
    CDataset& c = testing::AddDataset(m_workbook, "C", nullptr, 0);
    testing::SetGrid(*c.m_pDataFrame, "2021-01-01T00:00", kMicrosecondsPerHour, 4);
    CDataColumn& speed = AddColumn(a, "WS", 3, 1);
    speed.GetValuesForWriting(TestWriteKey())[2] = MissingValue;
    CDataColumn& sd = AddColumn(a, "WS_SD", 3, 2);
    sd.GetValuesForWriting(TestWriteKey())[5] = MissingValue;
    testing::Link(speed, sd, 2);
    AddColumn(b, "WS", 3, 1).GetValuesForWriting(TestWriteKey())[0] = MissingValue;
    AddColumn(*c.m_pDataFrame, "T", 6, 1);
  }

  static CTimeContext Grid(const char* reference, std::int64_t step) {
    return CTimeContext(testing::T(reference), step);
  }

  CWorkbook m_workbook;
};

TEST_F(ValidBeforeReconstruction, ChainsPerColumnAndGrid) {
  CVizadivaValidBeforeReconstruction valid;
  EXPECT_TRUE(valid.Generate(m_workbook, {TriKey("A", "", "WS"), TriKey("B", "", "WS")}, {TriKey("C", "", "T")}));
  // One grid for the aligned datasets; the SD beside A's speed is there.
  ASSERT_EQ(valid.m_mapValid.size(), 4u);
  for (const auto& [key, chains] : valid.m_mapValid) {
    EXPECT_EQ(chains.size(), 1u) << key;
  }
  const CTimeContext tenMinutes = Grid("2021-01-01T00:00", testing::kTenMinutes);
  const CSegmentChain* speed = valid.GetValidSegmentChain(TriKey("A", "", "WS"), tenMinutes);
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->GetTimeStepIndices(), (std::vector<std::int64_t>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  const CSegmentChain* sd = valid.GetValidSegmentChain(TriKey("A", "", "WS_SD"), tenMinutes);
  ASSERT_NE(sd, nullptr);
  EXPECT_EQ(sd->GetNumberOfTimeSteps(), 11);
  // B's steps on the shared grid: its first step (index 6 of A's grid) is
  // missing.
  const CSegmentChain* other = valid.GetValidSegmentChain(TriKey("B", "", "WS"), tenMinutes);
  ASSERT_NE(other, nullptr);
  std::vector<std::int64_t> indices;
  other->GetTimeStepIndices(tenMinutes, indices);
  EXPECT_EQ(indices.front(), 7);
  EXPECT_EQ(indices.size(), 11u);
  // A grid compatible with none of the run's, and an unknown key: none.
  EXPECT_EQ(valid.GetValidSegmentChain(TriKey("A", "", "WS"), Grid("2021-01-01T00:05", testing::kTenMinutes)),
            nullptr);
  EXPECT_EQ(valid.GetValidSegmentChain(TriKey("A", "", "None"), tenMinutes), nullptr);
}

TEST_F(ValidBeforeReconstruction, TwoGridsAndMissingRevisions) {
  CVizadivaValidBeforeReconstruction valid;
  const TriKey gone("A", "R9", "WS");
  EXPECT_TRUE(valid.Generate(m_workbook, {TriKey("A", "", "WS"), TriKey("C", "", "T"), gone}, {}));
  const CTimeContext hourly = Grid("2021-01-01T00:00", kMicrosecondsPerHour);
  for (const auto& [key, chains] : valid.m_mapValid) {
    EXPECT_EQ(chains.size(), 2u) << key;
  }
  const CSegmentChain* temperature = valid.GetValidSegmentChain(TriKey("C", "", "T"), hourly);
  ASSERT_NE(temperature, nullptr);
  EXPECT_EQ(temperature->GetNumberOfTimeSteps(), 4);
  ASSERT_NE(valid.GetValidSegmentChain(gone, hourly), nullptr);
  EXPECT_TRUE(valid.GetValidSegmentChain(gone, hourly)->IsEmpty());
  // A later run replaces the lists of its keys and keeps the others.
  EXPECT_TRUE(valid.Generate(m_workbook, {TriKey("C", "", "T")}, {}));
  EXPECT_EQ(valid.m_mapValid.at(TriKey("C", "", "T")).size(), 1u);
  EXPECT_EQ(valid.m_mapValid.at(TriKey("A", "", "WS")).size(), 2u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
