#include "engine/analysis/statistics/longterm/concurrent_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing_support::M;

// A target and a reference mast on one 10-minute grid of ten steps; the
// comparison grid is theirs.
class CTwoMasts {
 public:
  CTwoMasts() {
    m_pSite = testing::AddDataset(m_workbook, "Site", "2021-03-01T00:00:00Z", 10).m_pDataFrame.get();
    m_pReference = testing::AddDataset(m_workbook, "Ref", "2021-03-01T00:00:00Z", 10).m_pDataFrame.get();
  }
  void Add(CDataFrame& frame, const std::string& id, std::int32_t type, const std::vector<float>& values) {
    AddColumn(frame, id, type, 1, 50.0f).GetValuesForWriting(TestWriteKey()) = values;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pSite = nullptr;
  CDataFrame* m_pReference = nullptr;
};

// The r2 values were computed apart from this code (Python's statistics
// module, in double precision) and frozen here.
TEST(ConcurrentData, PairsAndDeterminationAgainstIndependentValues) {
  const std::vector<float> target{5.1f, 6.3f, 7.2f, 4.8f, M, 8.1f, 6.6f, 3.2f, 7.7f, 10.4f};
  const std::vector<float> reference{4.0f, 5.9f, M, 5.2f, 8.8f, 7.9f, 5.0f, M, 6.8f, 9.1f};
  const std::vector<float> targetDirections{350, 10, 5, 355, 20, 340, 0, 15, 30, 345};
  const std::vector<float> referenceDirections{10, 350, 15, 5, 30, 330, 355, 25, 20, 350};
  const struct {
    const char* m_sName;
    std::int32_t m_iType;
    std::vector<float> m_afTarget;
    std::vector<float> m_afReference;
    std::vector<std::int64_t> m_aiSteps;
    double m_dR2;
  } cases[] = {
      {"speeds with gaps", 3, target, reference, {0, 1, 3, 5, 6, 8, 9}, 0.8697851748760571},
      // Paired across north; as plain numbers the r2 would be 0.0085.
      {"directions across north", 5, targetDirections, referenceDirections, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       0.9954459214572395},
      {"constant target", 3, std::vector<float>(10, 7.0f), reference, {0, 1, 3, 4, 5, 6, 8, 9}, 0.0},
      {"nothing in common", 6, {1, M, 3, M, 5, M, 7, M, 9, M}, {M, 2, M, 4, M, 6, M, 8, M, 10}, {}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sName);
    CTwoMasts masts;
    masts.Add(*masts.m_pSite, "X", c.m_iType, c.m_afTarget);
    masts.Add(*masts.m_pReference, "X", c.m_iType, c.m_afReference);
    const CConcurrentData data(masts.m_workbook, TriKey("Site", "", "X"), TriKey("Ref", "", "X"), *masts.m_pSite,
                               COptionalDateRange(), {});
    ASSERT_NE(data.m_pChain, nullptr);
    EXPECT_EQ(data.m_pChain->GetTimeStepIndices(), c.m_aiSteps);
    ASSERT_EQ(data.m_afTarget.size(), c.m_aiSteps.size());
    ASSERT_EQ(data.m_afReference.size(), c.m_aiSteps.size());
    for (std::size_t i = 0; i < c.m_aiSteps.size(); ++i) {
      EXPECT_EQ(data.m_afTarget[i], c.m_afTarget[static_cast<std::size_t>(c.m_aiSteps[i])]);
      EXPECT_EQ(data.m_afReference[i], c.m_afReference[static_cast<std::size_t>(c.m_aiSteps[i])]);
    }
    EXPECT_NEAR(data.m_fR2, c.m_dR2, 1e-5);
  }
}

TEST(ConcurrentData, RestrictionMissingColumnsAndCopies) {
  CTwoMasts masts;
  masts.Add(*masts.m_pSite, "WS", 3, {5, 6, 7, 4, 9, 8, 6, 3, 7, 10});
  masts.Add(*masts.m_pReference, "WS", 3, {4, 5, 6, 5, 8, 7, 5, 2, 6, 9});
  const TriKey target("Site", "", "WS");
  const TriKey reference("Ref", "", "WS");
  // The first half hour only.
  const SDateTime start = masts.m_pSite->GetReferenceDate();
  const COptionalDateRange halfHour(
      CDateRange(start, SDateTime::FromTicks(start.GetTicks() + 30 * kTicksPerMinute, start.m_oiUTCOffsetMinutes)));
  const CConcurrentData restricted(masts.m_workbook, target, reference, *masts.m_pSite, halfHour, {});
  EXPECT_EQ(restricted.m_pChain->GetNumberOfTimeSteps(), 3);
  EXPECT_EQ(restricted.m_pChain->GetStart().GetTicks(), start.GetTicks());
  EXPECT_EQ(restricted.m_afTarget, (std::vector<float>{5, 6, 7}));
  // Switched off, the restriction plays no part.
  const CConcurrentData whole(masts.m_workbook, target, reference, *masts.m_pSite,
                              COptionalDateRange(halfHour.GetRange(), false), {});
  EXPECT_EQ(whole.m_pChain->GetNumberOfTimeSteps(), 10);

  // A long-term reference dataset keeps the pairs in the workbook's
  // long-term period.
  masts.m_workbook.SetLongTermReferenceDatasets({"Ref"}, true);
  masts.m_workbook.SetLongTermDataStart(STimePoint{true, start.GetTicks() + 60 * kTicksPerMinute});
  const CConcurrentData longTerm(masts.m_workbook, target, reference, *masts.m_pSite, COptionalDateRange(), {});
  EXPECT_EQ(longTerm.m_pChain->GetNumberOfTimeSteps(), 4);
  EXPECT_EQ(longTerm.m_pChain->GetStart().GetTicks(), start.GetTicks() + 60 * kTicksPerMinute);
  EXPECT_EQ(longTerm.m_afTarget, (std::vector<float>{6, 3, 7, 10}));
  masts.m_workbook.SetLongTermReferenceDatasets({}, true);

  const CConcurrentData copy(restricted);
  ASSERT_NE(copy.m_pChain, nullptr);
  EXPECT_NE(copy.m_pChain.get(), restricted.m_pChain.get());
  EXPECT_TRUE(*copy.m_pChain == *restricted.m_pChain);
  EXPECT_EQ(copy.m_afReference, restricted.m_afReference);
  EXPECT_EQ(copy.m_fR2, restricted.m_fR2);

  // A key without a column: an empty chain on the comparison grid.
  const CConcurrentData missing(masts.m_workbook, target, TriKey("Ref", "", "Gone"), *masts.m_pSite,
                                COptionalDateRange(), {});
  ASSERT_NE(missing.m_pChain, nullptr);
  EXPECT_TRUE(missing.m_pChain->IsEmpty());
  EXPECT_EQ(missing.m_pChain->GetTimeStep(), masts.m_pSite->GetTimeStep());
  EXPECT_TRUE(missing.m_afTarget.empty() && missing.m_afReference.empty());
  EXPECT_EQ(missing.m_fR2, 0.0f);
  const CConcurrentData empty;
  EXPECT_EQ(empty.m_pChain, nullptr);
  EXPECT_EQ(CConcurrentData(empty).m_pChain, nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
