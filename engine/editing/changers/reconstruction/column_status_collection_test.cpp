#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using CStatusCollection = CWorkhorseReconstruction::CColumnStatusCollection;
using Indices = std::vector<std::int64_t>;
using testing::AddPatternColumn;
using testing::FlagSteps;

TEST(ColumnStatusCollection, GapsAreMissingValuesOrAllThatIsNotValidNorShaded) {
  // Steps 2 and 7 are missing; 4 is iced; 5 is shaded with a value, 7
  // shaded without one. The period is steps 2 to 9.
  const auto frame = testing::MakeGapFillingFrame(12);
  CDataColumn& column = AddPatternColumn(*frame, "WS", "vvMvvvvMvvvv");
  FlagSteps(column, "Icing", {4});
  FlagSteps(column, "Shade", {5, 7});
  const CSegmentChain period(*frame, CSegment(2, 9));
  const struct {
    bool replaceFlagged;
    Indices gaps;
  } cases[] = {
      {false, {2, 7}},
      {true, {2, 4, 7}},  // the iced step too, never the shaded one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replaceFlagged);
    CStatusCollection collection(*frame, {"WS"}, {}, c.replaceFlagged, period, true);
    const CWorkhorseReconstruction::SColumnStatus* status = collection.GetColumnStatus("WS");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->m_pGaps->GetTimeStepIndices(), c.gaps);
    EXPECT_EQ(status->m_pValidData->GetTimeStepIndices(), (Indices{0, 1, 3, 6, 8, 9, 10, 11}));
    EXPECT_EQ(status->m_pValidDataInPeriod->GetTimeStepIndices(), (Indices{3, 6, 8, 9}));
    EXPECT_EQ(status->m_pValidOrShaded->GetTimeStepIndices(), (Indices{0, 1, 3, 5, 6, 8, 9, 10, 11}));
    EXPECT_TRUE(status->m_bHasShadedDataInPeriod);
  }
  // Shaded data outside the period do not count as in it.
  const CSegmentChain early(*frame, CSegment(0, 3));
  CStatusCollection collection(*frame, {"WS"}, {}, true, early, true);
  EXPECT_FALSE(collection.GetColumnStatus("WS")->m_bHasShadedDataInPeriod);
  EXPECT_EQ(collection.GetColumnStatus("WS")->m_pGaps->GetTimeStepIndices(), (Indices{2}));
}

TEST(ColumnStatusCollection, TargetsFirstEachOnceAndOnlyTargetsLeftToFill) {
  const auto frame = testing::MakeGapFillingFrame(6);
  AddPatternColumn(*frame, "A", "vvMvvv");
  AddPatternColumn(*frame, "B", "vvvvvv");
  AddPatternColumn(*frame, "C", "Mvvvvv");
  AddPatternColumn(*frame, "D", "MMvvvv");
  const CSegmentChain period(*frame, CSegment(0, 5));
  CStatusCollection collection(*frame, {"C", "A", "B"}, {"D", "A", "C"}, false, period, false);
  std::vector<std::string> order;
  for (const auto& status : collection.GetStatuses()) {
    order.push_back(status.m_sColumnID + (status.m_bIsTarget ? "+" : "-") + (status.m_bStillToFill ? "!" : "."));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"C+!", "A+!", "B+!", "D-."}));
  EXPECT_EQ(collection.GetColumnStatus("E"), nullptr);
  // B has no gaps and D is no target; A handled, or C filled, drop out.
  EXPECT_EQ(collection.GetColumnsWithGapsLeft(), (std::vector<std::string>{"C", "A"}));
  collection.GetColumnStatus("A")->m_bStillToFill = false;
  collection.GetColumnStatus("C")->m_pGaps->Clear();
  EXPECT_TRUE(collection.GetColumnsWithGapsLeft().empty());
}

TEST(ColumnStatusCollection, AnchorHasTheBestRecoveryInThePeriodOrElseOverall) {
  // 40 steps, the period the first 20. In the period: P 17 (85 %), Q 12
  // (60 %), R 3 (15 %) and S 2 (10 %) valid steps; S is valid throughout
  // the rest of the frame (55 % overall), R nowhere else (7.5 %).
  const auto frame = testing::MakeGapFillingFrame(40);
  const std::string none(20, 'M');
  const std::string all(20, 'v');
  AddPatternColumn(*frame, "P", std::string(17, 'v') + std::string(3, 'M') + none);
  AddPatternColumn(*frame, "Q", std::string(12, 'v') + std::string(8, 'M') + none);
  AddPatternColumn(*frame, "R", "vvv" + std::string(17, 'M') + none);
  AddPatternColumn(*frame, "S", "vv" + std::string(18, 'M') + all);
  AddPatternColumn(*frame, "T", "vv" + std::string(18, 'M') + all);
  const CSegmentChain period(*frame, CSegment(0, 19));
  CStatusCollection collection(*frame, {}, {"P", "Q", "R", "S", "T"}, false, period, true);
  const struct {
    std::vector<std::string> candidates;
    std::string anchor;
  } cases[] = {
      {{"Q", "P"}, "P"},
      {{"R", "S"}, "S"},   // below 20 % in the period: overall decides
      {{"T", "S"}, "T"},   // ties keep the given order
      {{"R", "Q"}, "Q"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(collection.ChooseAnchorColumn(c.candidates), c.anchor) << c.anchor;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
