// A change of a column's flags reaches the calculated columns that read
// it, right after the writer returns: the kinds that compute every step
// (wind power density, speed ratio) carry the inputs' new flags at once,
// the kinds that read only usable inputs (air density, an average of
// speeds) and the columns reading them become stale, and the recalculation
// that ends a modification gives them the values a full recalculation
// gives.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_speed_ratio.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/flags/flag_rule_results.h"
#include "engine/editing/modifications/values/calculated_columns_test_fixture.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

// The power-density dataset (WS80 with "Icing" at step 1, its air density
// from T10 and its wind power density) with a second speed, a ratio of the
// two speeds and their average.
struct SScene : testing::SDatasetWithPowerDensity {
  SScene() {
    CDataFrame& frame = Frame();
    frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, true, false, ""));
    Measured("WS60", 3, 2, 60.0f).GetValuesForWriting(TestWriteKey()) = {4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f};
    auto ratio = std::make_unique<CCalculatedColumnDefinitionSpeedRatio>();
    ratio->SetSpeedColumnIDs(frame, "WS80", "WS60");
    AddCalculated("RATIO", std::move(ratio));
    auto average = std::make_unique<CCalculatedColumnDefinitionCombineColumns>(300);
    average->SetCombinedColumns({"WS80", "WS60"});
    AddCalculated("AVG", std::move(average));
    CDataFrameChangerDoNothingOnDestruction recalculation(frame);
    recalculation.RecalculateStaleCalculatedColumns();
  }
  void AddCalculated(const std::string& id, std::unique_ptr<CCalculatedColumnDefinition> definition) {
    CDataColumn& column = testing::AddColumn(Frame(), id, 3, 1, 70.0f);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    column.GetCalculatorForWriting(TestWriteKey()) =
        std::make_unique<CColumnCalculator>(std::move(definition), &column);
  }
};

struct SCalculatedState {
  std::vector<float> m_aValues;
  std::map<std::string, std::vector<bool>> m_mapFlags;  // per flag, step by step
  bool operator==(const SCalculatedState&) const = default;
};

std::map<std::string, SCalculatedState> CalculatedStates(const CDataFrame& frame) {
  std::map<std::string, SCalculatedState> states;
  for (const CDataColumn* column : frame.GetColumns()) {
    if (!column->IsCalculated()) {
      continue;
    }
    SCalculatedState& state = states[column->GetID()];
    state.m_aValues = column->GetValues();
    for (const std::string& flag : column->GetFlaggedSegments().GetFlagIDs()) {
      for (std::int64_t step = 0; step < frame.GetNumberOfTimeSteps(); ++step) {
        state.m_mapFlags[flag].push_back(column->GetFlaggedSegments().GetFlagsAtIndex(step).contains(flag));
      }
    }
  }
  return states;
}

bool HasFlagAt(const CDataFrame& frame, const std::string& columnID, const std::string& flag, std::int64_t step) {
  return frame.FindColumnByID(columnID)->GetFlaggedSegments().GetFlagsAtIndex(step).contains(flag);
}

bool IsStale(const CDataFrame& frame, const std::string& columnID) {
  return !frame.FindColumnByID(columnID)->GetCalculator()->IsUpToDate();
}

TEST(FlagFollowers, CalculatedColumnsFollowEachWriterOfFlags) {
  struct SCase {
    const char* szName;
    std::function<void(CDataFrameChangerDoNothingOnDestruction&, const CDataFrame&)> change;
    std::vector<std::pair<std::int64_t, bool>> aIcingOfWS80;  // the flag at steps afterwards
    std::vector<const char*> asStale;                          // right after the change
  };
  const auto steps = [](const CDataFrame& frame, std::int64_t first, std::int64_t last) {
    return CSegmentChain(frame, CSegment(first, last));
  };
  const SCase cases[] = {
      {"the speed flagged",
       [&](auto& changer, const CDataFrame& frame) {
         EXPECT_EQ(changer.FlagColumn("WS80", "Icing", steps(frame, 3, 4), true).size(), 1U);
       },
       {{1, true}, {3, true}, {4, true}, {5, false}},
       {"AVG"}},
      {"a flag taken off the speed",
       [&](auto& changer, const CDataFrame& frame) {
         EXPECT_TRUE(changer.RemoveFlagFromColumn("WS80", "Icing", steps(frame, 1, 1)));
       },
       {{1, false}},
       {"AVG"}},
      {"every flag taken off the speed",
       [&](auto& changer, const CDataFrame& frame) {
         EXPECT_TRUE(changer.UnflagColumn("WS80", steps(frame, 0, 5), true));
       },
       {{1, false}},
       {"AVG"}},
      {"the temperature flagged",
       [&](auto& changer, const CDataFrame& frame) {
         EXPECT_EQ(changer.FlagColumn("T10", "Icing", steps(frame, 2, 2), true).size(), 1U);
       },
       {{1, true}, {2, false}},
       {"Air Density", "WS80 WPD"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    SScene scene;
    CDataFrame& frame = scene.Frame();
    ASSERT_NE(frame.FindColumnByID("WS80 WPD"), nullptr);
    ASSERT_NE(frame.FindColumnByID("Air Density"), nullptr);
    ASSERT_TRUE(HasFlagAt(frame, "WS80 WPD", "Icing", 1));
    {
      CDataFrameChangerDoNothingOnDestruction changer(frame);
      c.change(changer, frame);
      for (const auto& [step, flagged] : c.aIcingOfWS80) {
        ASSERT_EQ(HasFlagAt(frame, "WS80", "Icing", step), flagged) << step;
        // The kinds that compute every step carry it at once, unless stale.
        for (const char* id : {"WS80 WPD", "RATIO"}) {
          if (!IsStale(frame, id)) {
            EXPECT_EQ(HasFlagAt(frame, id, "Icing", step), flagged) << id << " at " << step;
          }
        }
      }
      for (const CDataColumn* column : frame.GetColumns()) {
        if (column->IsCalculated()) {
          const bool expected = std::ranges::find(c.asStale, column->GetID()) != c.asStale.end();
          EXPECT_EQ(IsStale(frame, column->GetID()), expected) << column->GetID();
        }
      }
      changer.RecalculateStaleCalculatedColumns();
    }
    const auto followed = CalculatedStates(frame);
    { CDataFrameChangerBasic makesEveryColumnStale(frame); }
    CDataFrameChangerDoNothingOnDestruction recalculation(frame);
    recalculation.RecalculateStaleCalculatedColumns();
    EXPECT_EQ(followed, CalculatedStates(frame));
  }
}

// A writer that changes nothing leaves every calculated column as it was.
TEST(FlagFollowers, NoChangeNoStaleColumn) {
  SScene scene;
  CDataFrame& frame = scene.Frame();
  const auto before = CalculatedStates(frame);
  CDataFrameChangerDoNothingOnDestruction changer(frame);
  EXPECT_FALSE(changer.RemoveFlagFromColumn("WS80", "Icing", CSegmentChain(frame, CSegment(3, 4))));
  for (const CFlagRuleResults& result :
       changer.FlagColumn("WS80", "Icing", CSegmentChain(frame, CSegment(1, 1)), true)) {
    EXPECT_TRUE(result.m_flaggedChain.IsEmpty());
  }
  EXPECT_FALSE(changer.RecalculateStaleCalculatedColumns());
  EXPECT_EQ(CalculatedStates(frame), before);
}

}  // namespace
}  // namespace aeolyx_engine_lib
