/*
 * Builds a master and an appended frame by hand, runs CompareForAppend or GetAppendLinks on them,
 * and checks the exact discrepancies, status texts and links that come back. The fixture holds
 * both frames, the discrepancy list and a status log; its Compare helper empties the list, runs
 * the comparison and returns the rows of one kind. The log is not emptied between runs, so a test
 * that checks it counts the texts of every Compare so far. The frames are changed in place between
 * checks, so the order of statements within a test matters.
 */
#include "engine/editing/modifications/append/append_comparison.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::SetGrid;

// Keeps status texts in arrival order, so a test can compare the whole sequence and not just look
// for one text.
class CStatusLog final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool /*flag*/) override { m_asTexts.push_back(text); }
  // Answers with the id of whichever thread asks, so a caller finds itself on the owner thread.
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
  std::vector<std::string> m_asTexts;
};

// GoogleTest constructs the fixture anew for each test, so frames, list and log start fresh there
// but persist across the Compare calls within one test.
class AppendComparison : public ::testing::Test {
 protected:
  // Property, LHS, RHS and state of the discrepancies of one kind.
  std::vector<std::vector<std::string>> Compare(std::int32_t kind, const std::vector<SDataColumnLink>& links = {}) {
    // CompareForAppend adds to the list without emptying it, so a second Compare in the same test
    // would otherwise also return the first one's rows.
    m_list = CDiscrepancyList();
    CompareForAppend(m_master, m_appended, links, m_list, m_pLog);
    EXPECT_TRUE(m_list.m_bSwitch);
    std::vector<std::vector<std::string>> found;
    for (const CDiscrepancy& d : m_list.GetDiscrepancies()) {
      if (d.m_eKind == kind) {
        // The object comes first in the row, so the property sits at index 1, the left and right
        // values at 2 and 3 and the state, as text, at 4.
        found.push_back({d.m_sObject, d.m_sProperty, d.m_sLHS, d.m_sRHS, std::to_string(d.m_eState)});
      }
    }
    return found;
  }

  CDataFrame m_master;
  CDataFrame m_appended;
  CDiscrepancyList m_list;
  // The fixture is the log's sole owner; CompareForAppend receives it as a weak pointer, so
  // resetting this member makes the receiver disappear.
  std::shared_ptr<CStatusLog> m_pLog = std::make_shared<CStatusLog>();
};

// Both grids step by 10 minutes, but the appended one starts at 00:05, between the master's marks
// 00:00 and 00:10. The phase is therefore off by 5 minutes, given as the right value with the left
// one empty.
TEST_F(AppendComparison, TimeStepPhaseAndDuration) {
  SetGrid(m_master, "2020-01-01T00:00", kTenMinutes, 6);
  SetGrid(m_appended, "2020-01-02T00:05", kTenMinutes, 6);
  EXPECT_EQ(Compare(1), (std::vector<std::vector<std::string>>{{"Dataset", "Time step phase", "", "5min", "150"}}));
  EXPECT_EQ(m_pLog->m_asTexts, (std::vector<std::string>{"Encountered unresolvable time step phase discrepancy"}));

  // With steps of 10 minutes and 1 hour only the step itself is reported: the start is still
  // 00:05, yet no phase row joins it.
  SetGrid(m_appended, "2020-01-02T00:05", 6 * kTenMinutes, 6);
  EXPECT_EQ(Compare(1), (std::vector<std::vector<std::string>>{{"Dataset", "Time step", "10 min", "1 hr", "150"}}));

  // A frame without steps has no grid to compare, nor has a grid without a
  // step a phase.
  SetGrid(m_appended, "2020-01-02T00:05", 6 * kTenMinutes, 0);
  EXPECT_TRUE(Compare(1).empty());
  SetGrid(m_master, "2020-01-01T00:00", 0, 6);
  SetGrid(m_appended, "2020-01-02T00:05", 0, 6);
  EXPECT_TRUE(Compare(1).empty());
}

// The trailing Z gives the appended frame a zone where the master has none. Step and phase agree,
// so the zone is the sole row of kind 1, and its state is 100 where the time step conflicts have
// 150.
TEST_F(AppendComparison, TimeZoneConflict) {
  SetGrid(m_master, "2020-01-01T00:00", kTenMinutes, 6);
  SetGrid(m_appended, "2020-01-02T00:00Z", kTenMinutes, 6);
  EXPECT_EQ(Compare(1), (std::vector<std::vector<std::string>>{{"Dataset", "Time zone", "", "UTC", "100"}}));
}

// The master's 144 steps of 10 minutes cover 24 hours, up to midnight. The appended data starts at
// noon, which leaves 12 hours in common, reported once per linked master column.
TEST_F(AppendComparison, OverlapOfEachLinkedMasterColumn) {
  SetGrid(m_master, "2020-01-01T00:00", kTenMinutes, 144);
  SetGrid(m_appended, "2020-01-01T12:00", kTenMinutes, 144);
  for (CDataFrame* frame : {&m_master, &m_appended}) {
    AddColumn(*frame, "WS", 3, 1);
    AddColumn(*frame, "WD", 5, 1);
    AddColumn(*frame, "T", 6, 1);
  }
  // A link names the appended column first and the master column second. WD has an empty master
  // name, so it yields no overlap row although both frames hold a WD column over the same hours.
  const std::vector<SDataColumnLink> links{{"WS", "WS"}, {"WD", ""}, {"T", "T"}};
  EXPECT_EQ(Compare(4, links), (std::vector<std::vector<std::string>>{{"WS", "12 hours of overlap", "WS", "WS", "100"},
                                                                      {"T", "12 hours of overlap", "T", "T", "100"}}));
  // Equal columns and a sound roster add nothing else.
  EXPECT_EQ(m_list.GetCount(), 2u);
}

// Flags are matched by name, not by color: Icing exists on both sides with different colors and
// gives a color conflict, while Tower shares the color of the master's Icing and still counts as
// new.
TEST_F(AppendComparison, FlagsNewToTheMaster) {
  SetGrid(m_master, "2020-01-01T00:00", kTenMinutes, 4);
  SetGrid(m_appended, "2020-01-02T00:00", kTenMinutes, 4);
  AddColumn(m_master, "WS", 3, 1);
  CDataColumn& speed = AddColumn(m_appended, "WS", 3, 1);
  m_master.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, true, false, ""));
  m_appended.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x00FF00, true, false, ""));
  m_appended.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Tower", 0x119FFF, true, false, ""));
  // Both flags are set on the linked column and not merely defined in the appended frame's flag
  // manager.
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Tower", CSegmentChain(m_appended, CSegment(0, 1)));
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_appended, CSegment(2, 2)));
  const auto found = Compare(5, {{"WS", "WS"}});
  // Asserted, not just expected, because the next lines index both rows.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0][1], "Color");
  EXPECT_EQ(found[1], (std::vector<std::string>{"Flags", "New flag", "true", "true", "10"}));
  EXPECT_EQ(m_pLog->m_asTexts, (std::vector<std::string>{"Flag `Icing` had property conflicts",
                                                         "The `Tower` did not appear in the master dataset"}));

  // A receiver that has gone gets nothing, and the comparison still runs.
  m_pLog.reset();
  // The empty shared pointer converts to an expired weak pointer; both rows must be found all the
  // same.
  EXPECT_EQ(Compare(5, {{"WS", "WS"}}).size(), 2u);
}

TEST_F(AppendComparison, DefaultLinksForTheDialog) {
  SetGrid(m_master, "2020-01-01T00:00", kTenMinutes, 4);
  SetGrid(m_appended, "2020-01-02T00:00", kTenMinutes, 4);
  AddColumn(m_master, "WS", 3, 1, 80.0f);
  AddColumn(m_appended, "Ch1", 3, 1, 80.0f);
  AddColumn(m_appended, "Ch2", 6, 1, 2.0f);
  SAeolyxAppendSettings settings;
  // These links name columns that neither frame has. They must not show up in the result, which
  // proves that only m_aDataColumnLinks counts as stored links.
  settings.m_aLinksInUse = {{"x", "y"}};
  // Ch1 finds WS despite the different name. Ch2 has no counterpart and keeps an empty master
  // name, as generated links may not add master columns by default.
  EXPECT_EQ(GetAppendLinks(m_appended, m_master, settings),
            (std::vector<SDataColumnLink>{{"Ch1", "WS"}, {"Ch2", ""}}));
  settings.m_conflictResolutionSettings.m_dataColumnRoster.m_bLetAutogeneratedLinksAddMasterDataColumns = true;
  // Perfect links required by the given settings do not stop the generation.
  settings.m_conflictResolutionSettings.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks = true;
  EXPECT_EQ(GetAppendLinks(m_appended, m_master, settings),
            (std::vector<SDataColumnLink>{{"Ch1", "WS"}, {"Ch2", "Ch2"}}));
  // Stored links come back untouched, even though they leave out Ch1 and send Ch2 to a column that
  // generation did not choose.
  settings.m_aDataColumnLinks = {{"Ch2", "WS"}};
  EXPECT_EQ(GetAppendLinks(m_appended, m_master, settings), settings.m_aDataColumnLinks);
}

}  // namespace
}  // namespace aeolyx_engine_lib
