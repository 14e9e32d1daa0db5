/*
 * Exercises the frame changers through real frames: a test builds a small grid of columns, opens a
 * changer on it, edits through the changer and then reads the frame back. A changer registers
 * itself with the frame's spy when constructed, and its destructor clears that registration and
 * runs whatever finishing its class has. Many tests therefore put a changer in its own block and
 * check the frame after the block closes. Calls that change something also set flags on the
 * changer, which a finishing destructor acts on. The recalculation tests add chained calculated
 * columns and a receiver that records status texts.
 */
#include "engine/editing/changers/frame/data_frame_changer.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// Ten steps with a mean speed column in slot 0 and its standard deviation in slot 1, linked in
// both directions. Tests address the columns by these slot numbers, so the order of the AddColumn
// calls matters.
class DataFrameChangerTest : public ::testing::Test {
 protected:
  DataFrameChangerTest() {
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 10);
    CDataColumn& mean = testing::AddColumn(m_frame, "WS80", 3, 1, 80.0f);
    CDataColumn& sd = testing::AddColumn(m_frame, "WS80SD", 3, 2, 80.0f);
    testing::Link(mean, sd, LINK_TO_STATISTIC);
    testing::Link(sd, mean, LINK_TO_MEAN);
  }

  CDataColumn& Column(std::size_t index) { return *m_frame.GetColumnSlots()[index]; }

  CDataFrame m_frame;
};

TEST_F(DataFrameChangerTest, RegistersWhileItLivesAndPresentsTheFramesAxis) {
  {
    CDataFrameChangerDoNothingOnDestruction changer(m_frame);
    EXPECT_EQ(m_frame.GetSpy().m_pActiveChanger, &changer);
    EXPECT_EQ(changer.GetChangerKind(), 0);
    EXPECT_EQ(changer.GetNumberOfTimeSteps(), 10);
    EXPECT_EQ(changer.GetStart(), m_frame.GetStart());
    EXPECT_EQ(changer.GetTimeStep(), testing::kTenMinutes);
    EXPECT_EQ(changer.GetColumn("WS80"), &Column(0));
    // IDs are matched with case: "ws80" does not find "WS80".
    EXPECT_EQ(changer.GetColumn("ws80"), nullptr);
    EXPECT_EQ(changer.GetColumns().size(), 2u);
  }
  EXPECT_EQ(m_frame.GetSpy().m_pActiveChanger, nullptr);
  CDataFrameChangerFlagDuringSession flagging(m_frame);
  // Kind 0 is shared by several classes, here and in the next test, so the code alone does not
  // identify a changer's class.
  EXPECT_EQ(flagging.GetChangerKind(), 0);
}

TEST_F(DataFrameChangerTest, KindCodesOfTheFamily) {
  // Each temporary dies at the end of its statement, so its destructor has run on the shared frame
  // before the next changer registers.
  EXPECT_EQ(CDataFrameChangerReconstruction(m_frame).GetChangerKind(), 0);
  EXPECT_EQ(CDataFrameChangerMCP(m_frame).GetChangerKind(), 0);
  EXPECT_EQ(CDataFrameChangerForIDchanges(m_frame).GetChangerKind(), 1);
  EXPECT_EQ(CDataFrameChangerBasic(m_frame).GetChangerKind(), 2);
  EXPECT_EQ(CDataFrameChangerForImport(m_frame).GetChangerKind(), 3);
  EXPECT_EQ(CDataFrameChangerComplete(m_frame).GetChangerKind(), 4);
  // A second changer replaces the registration; the end of either clears it.
  CDataFrameChangerBasic first(m_frame);
  {
    CDataFrameChangerComplete second(m_frame);
    EXPECT_EQ(m_frame.GetSpy().m_pActiveChanger, &second);
  }
  // The first changer is still alive here, yet nothing is registered: the end of the second clears
  // the entry and does not restore the earlier one.
  EXPECT_EQ(m_frame.GetSpy().m_pActiveChanger, nullptr);
}

TEST_F(DataFrameChangerTest, BasicFinishingPrunesLinksOnlyWhenAsked) {
  // WS80 now holds two links, the statistic link and this one to itself. WS80 is not a quality
  // column, so the second link is the one pruning has to drop.
  testing::Link(Column(0), Column(0), LINK_TO_QUALITY);  // names no quality column
  { CDataFrameChangerBasic changer(m_frame); }
  // Finishing without the flag leaves even the invalid link in place, so code that breaks links
  // has to set the flag itself.
  EXPECT_EQ(Column(0).GetLinks().size(), 2u);
  {
    CDataFrameChangerBasic changer(m_frame);
    changer.m_bPruneLinksOnFinish = true;
  }
  EXPECT_EQ(Column(0).GetLinks().size(), 1u);
  EXPECT_EQ(Column(0).GetLinks()[0].m_eKind, LINK_TO_STATISTIC);
}

TEST_F(DataFrameChangerTest, AppendTimeSteps) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // Zero steps is a refusal, not an empty success: the answer is false and the frame is not marked
  // as changed.
  EXPECT_FALSE(changer.AppendTimeSteps(0));
  EXPECT_FALSE(changer.m_bValuesChangedOnFinish);
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 10u);
  EXPECT_TRUE(changer.AppendTimeSteps(3));
  EXPECT_TRUE(changer.m_bValuesChangedOnFinish);
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 13u);
  for (const CDataColumn* column : changer.GetColumns()) {
    // The size is asserted, not just expected, because the indexing below would run past the end
    // of a shorter array.
    ASSERT_EQ(column->GetValues().size(), 13u);
    EXPECT_EQ(column->GetValues()[9], 1.0f);
    for (std::size_t step = 10; step < 13; ++step) {
      // Old values stay at indices 0 to 9 and the new steps 10 to 12 are filled. The comparison
      // works only because MissingValue equals itself, which a NaN would not.
      EXPECT_EQ(column->GetValues()[step], MissingValue);
    }
  }
}

TEST_F(DataFrameChangerTest, VisibilityFollowsToStatisticColumns) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(changer.SetVisibilityMode("nothing", 1));
  // Written directly to the column, past the changer, so that only the statistic column differs
  // from the mode set next.
  Column(1).GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  // The mean column has the mode already; its statistic column does not.
  EXPECT_TRUE(changer.SetVisibilityMode("WS80", static_cast<std::int32_t>(EColumnVisibility::BY_DISPLAY_SETTINGS)));
  EXPECT_EQ(Column(1).GetVisibility(), EColumnVisibility::BY_DISPLAY_SETTINGS);
  EXPECT_TRUE(changer.m_bPruneLinksOnFinish);
  // Both columns have the mode by now, so the repeated call finds nothing to do and answers false.
  EXPECT_FALSE(changer.SetVisibilityMode("WS80", static_cast<std::int32_t>(EColumnVisibility::BY_DISPLAY_SETTINGS)));
  // A statistic column alone.
  EXPECT_TRUE(changer.SetVisibilityMode("WS80SD", static_cast<std::int32_t>(EColumnVisibility::VISIBLE)));
  // The mode spreads from the mean column to its statistic column, not back.
  EXPECT_EQ(Column(0).GetVisibility(), EColumnVisibility::BY_DISPLAY_SETTINGS);
}

TEST_F(DataFrameChangerTest, AppendSettingsAreMadeOnce) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_EQ(m_frame.GetAppendSettings(), nullptr);
  SAeolyxAppendSettings& settings = changer.GetAppendSettings();
  settings.m_bFlag = true;
  // The object is created by the first call and then belongs to the frame. Comparing addresses
  // shows that later calls return that same object, not a fresh one that would lose the flag.
  EXPECT_EQ(&changer.GetAppendSettings(), m_frame.GetAppendSettings());
  EXPECT_TRUE(changer.GetAppendSettings().m_bFlag);
}

TEST_F(DataFrameChangerTest, ColumnChangerOperations) {
  CDataColumn orphan;
  orphan.GetValuesForWriting(TestWriteKey()) = {1.0f};
  {
    CDataColumnChangerForOrphans changer(orphan);
    // A column outside a frame has no step count to respect, so filling resizes it, here from one
    // value to three.
    EXPECT_TRUE(changer.FillValues(3, 2.5f));
    EXPECT_TRUE(changer.SetHeight(40.0f));
    EXPECT_FALSE(changer.SetHeight(40.0f));
    EXPECT_TRUE(changer.SetSubtype(4));
    EXPECT_FALSE(changer.SetSubtype(4));
    EXPECT_TRUE(changer.SetColumnID("T40"));
  }
  EXPECT_EQ(orphan.GetValues(), (std::vector<float>{2.5f, 2.5f, 2.5f}));
  EXPECT_EQ(orphan.GetHeight(), 40.0f);
  EXPECT_EQ(orphan.GetSubtype(), 4);
  EXPECT_EQ(orphan.GetID(), "T40");

  // A frame's column keeps its values when the count misses a step.
  CDataColumnChangerForSettingDataPoints changer(Column(0));
  // The frame has 10 steps. A count of 9 would leave the column shorter than its frame, so the
  // call is refused before any value is written.
  EXPECT_FALSE(changer.FillValues(9, 7.0f));
  EXPECT_EQ(Column(0).GetValues(), std::vector<float>(10, 1.0f));
  EXPECT_TRUE(changer.FillValues(10, 7.0f));
  EXPECT_EQ(Column(0).GetValues(), std::vector<float>(10, 7.0f));
}

// Writes its first source's values plus one; with no source, 5 everywhere.
class CPlusOneDefinition final : public CCalculatedColumnDefinition {
 public:
  CPlusOneDefinition() : CCalculatedColumnDefinition(1) {}
  // Writes in place over the values the column already has, index by index, so the source must
  // have at least as many. The column must belong to a frame, because the source is looked up
  // there.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>&) override {
    const CDataColumn* source = GetFirstSourceColumn(*column.GetDataFrame());
    CDataColumnChangerForSettingDataPoints changer(column);
    std::vector<float>& values = changer.GetValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = source != nullptr ? source->GetValues()[i] + 1.0f : 5.0f;
    }
    return true;
  }
  void InitialiseForDataFrame(const CDataFrame&) override {}
};

class CStatusTexts final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool) override {
    // Empty texts are skipped so that tests can index the recorded messages by position.
    if (!text.empty()) {
      m_asTexts.push_back(text);
    }
  }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

  std::vector<std::string> m_asTexts;

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

class RecalculationTest : public ::testing::Test {
 protected:
  RecalculationTest() {
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 4);
    testing::AddColumn(m_frame, "WS", 3, 1);
  }

  // An empty source leaves the definition without one, which gives 5 at each step. The source is
  // stored as an ID, so it may name a column that is added later. The calculator keeps a pointer
  // back to the column that owns it.
  CDataColumn& AddCalculated(const std::string& id, const std::string& source) {
    CDataColumn& column = testing::AddColumn(m_frame, id, 3, 1);
    auto definition = std::make_unique<CPlusOneDefinition>();
    if (!source.empty()) {
      definition->SetFirstSourceColumnID(source);
    }
    column.GetCalculatorForWriting(TestWriteKey()) = std::make_unique<CColumnCalculator>(std::move(definition), &column);
    return column;
  }

  static bool IsUpToDate(const CDataColumn& column) { return column.GetCalculator()->IsUpToDate(); }

  CDataset m_dataset;
  // Bound to the frame inside m_dataset, which must therefore be declared first, since members are
  // initialised in declaration order.
  CDataFrame& m_frame = *m_dataset.m_pDataFrame;
  std::shared_ptr<CStatusTexts> m_pReceiver = std::make_shared<CStatusTexts>();
};

// WS holds 1, so First becomes 2 and Second 3. Second is added before its source on purpose, so a
// single pass in column order could not finish both.
TEST_F(RecalculationTest, FreshValuesSurviveOnlyAChangerThatFinishesNothing) {
  m_dataset.m_sDatasetID = "Mast";
  CDataColumn& second = AddCalculated("Second", "First");
  CDataColumn& first = AddCalculated("First", "WS");
  m_frame.GetNoAutomaticColumnsForWriting(TestWriteKey()) = true;  // the preparation adds nothing here
  {
    CDataFrameChangerBasic changer(m_frame);
    changer.SetCallbackReceiver(m_pReceiver);
    EXPECT_FALSE(changer.PrepareCalculatedColumns());
  }
  {
    CDataFrameChangerDoNothingOnDestruction changer(m_frame);
    changer.SetCallbackReceiver(m_pReceiver);
    EXPECT_TRUE(changer.RecalculateStaleCalculatedColumns());
  }
  // The second column waits a pass for the first.
  EXPECT_TRUE(IsUpToDate(first) && IsUpToDate(second));
  EXPECT_EQ(first.GetValues(), std::vector<float>(4, 2.0f));
  EXPECT_EQ(second.GetValues(), std::vector<float>(4, 3.0f));
  ASSERT_GE(m_pReceiver->m_asTexts.size(), 2u);
  EXPECT_EQ(m_pReceiver->m_asTexts[0], "Preparing calculated columns for `Mast`...");
  EXPECT_EQ(m_pReceiver->m_asTexts[1], "Recalculating calculated columns in `Mast`...");

  { CDataFrameChangerBasic changer(m_frame); }
  // The finishing of a Basic changer makes calculated columns stale again and blanks their values,
  // which is why the recalculation above ran under a changer that finishes nothing.
  EXPECT_FALSE(IsUpToDate(first) || IsUpToDate(second));
  EXPECT_EQ(first.GetValues(), std::vector<float>(4, MissingValue));
}

TEST_F(RecalculationTest, NothingStaleReportsNothing) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  changer.SetCallbackReceiver(m_pReceiver);
  // The frame has no calculated column yet, so the answer is false.
  EXPECT_FALSE(changer.RecalculateStaleCalculatedColumns());
  AddCalculated("Calc", "");
  EXPECT_TRUE(changer.RecalculateStaleCalculatedColumns());
  ASSERT_FALSE(m_pReceiver->m_asTexts.empty());
  // No dataset ID was set in this test, so the text carries no name, unlike the one with `Mast`.
  EXPECT_EQ(m_pReceiver->m_asTexts[0], "Recalculating calculated columns...");
  const std::size_t reported = m_pReceiver->m_asTexts.size();
  EXPECT_FALSE(changer.RecalculateStaleCalculatedColumns());
  EXPECT_EQ(m_pReceiver->m_asTexts.size(), reported);
}

// A waits for B and B for A, so neither is ever ready. The recalculation must still end, compute
// the unrelated column and leave the two with missing values instead of numbers that look valid.
TEST_F(RecalculationTest, ACycleStaysStale) {
  CDataColumn& a = AddCalculated("A", "B");
  CDataColumn& b = AddCalculated("B", "A");
  CDataColumn& free = AddCalculated("Free", "WS");
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.RecalculateStaleCalculatedColumns());
  EXPECT_FALSE(IsUpToDate(a) || IsUpToDate(b));
  EXPECT_EQ(a.GetValues(), std::vector<float>(4, MissingValue));
  EXPECT_TRUE(IsUpToDate(free));
}

TEST_F(RecalculationTest, CancelledBeforehandComputesNothing) {
  CDataColumn& calculated = AddCalculated("Calc", "WS");
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  changer.SetCallbackReceiver(m_pReceiver);
  m_pReceiver->RequestCancel();
  // True even though nothing was computed: the answer says that stale columns were found, not that
  // they are now up to date. Callers that need fresh values have to check the columns.
  EXPECT_TRUE(changer.RecalculateStaleCalculatedColumns());
  EXPECT_FALSE(IsUpToDate(calculated));
  EXPECT_TRUE(m_pReceiver->m_asTexts.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
