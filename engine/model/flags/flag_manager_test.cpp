/*
 * Checks CFlagManager as an ordered list of flags whose IDs match regardless of letter case, from
 * adding and updating to queries, merging and the binary form. Some managers are constructed with
 * a null pointer, which is enough for work on the list itself. The others belong to a CDataFrame,
 * because queries about flags in use depend on that frame's columns. A column refers to a flag by
 * ID through a segment chain, so those tests set the chains before they ask the manager anything.
 * Writes into a frame's manager or a column's segments are made with TestWriteKey().
 */
#include "engine/model/flags/flag_manager.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <sstream>

#include "engine/foundation/system/general_exception.h"
#include "engine/model/append/append_result.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/discrepancies/conflict_resolution_settings.h"
#include "engine/vocabulary/flags/default_flags.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

TEST(FlagManager, FlagsInColumnsOfItsOwnFrame) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 10);
  // The third argument of CFlag decides whether the flag is shown in graphs and the fourth whether
  // its data enter calculations. The queries further down depend on these two switches.
  CFlagManager& manager = frame.GetFlagManagerForWriting(TestWriteKey());
  EXPECT_TRUE(manager.AddFlagIfNew(CFlag("Icing", 0x119FFF, true, false, "")));
  EXPECT_TRUE(manager.AddFlagIfNew(CFlag("Synthesized", 0xA3DCBA, true, true, "")));
  EXPECT_TRUE(manager.AddFlagIfNew(CFlag("Invalid", 0xC5DAE0, false, false, "")));
  // The ID alone decides whether a flag is new: a different colour or different switches do not
  // help a taken ID. An empty ID is refused as well.
  EXPECT_FALSE(manager.AddFlagIfNew(CFlag("ICING", 0, true, true, "")));  // the same flag
  EXPECT_FALSE(manager.AddFlagIfNew(CFlag("", 0, true, true, "")));
  EXPECT_TRUE(manager.HasFlag("invalid"));

  CDataColumn& speed = AddColumn(frame, "WS", 3, 1);
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(frame, CSegment(2, 3)));
  // A column of another frame with the same flag does not count.
  CDataFrame other;
  SetGrid(other, "2020-01-01T00:00", kTenMinutes, 10);
  CDataColumn& foreign = AddColumn(other, "WS", 3, 1);
  foreign.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Invalid", CSegmentChain(other, CSegment(0, 0)));

  // Both columns are passed in, yet "Invalid" must not come back, since the column that carries it
  // stands in the other frame. The final argument asks for the pseudo-flag of unflagged data,
  // which takes the first place.
  const std::vector<CFlag> inColumns = manager.GetFlagsInColumns({&speed, &foreign}, true);
  ASSERT_EQ(inColumns.size(), 2u);
  EXPECT_EQ(inColumns[0].m_sFlagID, kUnflaggedDataFlagID);
  // No flag is stored under the pseudo-flag's ID yet, so it shows its built-in colour. Storing one
  // at the end of this test replaces that colour.
  EXPECT_EQ(inColumns[0].m_iColor, 0x404040u);
  EXPECT_TRUE(inColumns[0].m_bIncludeInCalculations);
  EXPECT_EQ(inColumns[1].m_sFlagID, "Icing");

  // With false as first argument the query covers stored flags that no column uses, which is why
  // "Synthesized" appears. The second argument adds the pseudo-flag.
  EXPECT_EQ(manager.GetFlagIDsIncludedInCalculations(false, true),
            (std::set<std::string>{"<Unflagged data>", "Synthesized"}));
  // "Invalid" is excluded from calculations by its own switch too, but no column of this frame
  // carries it, so this query leaves it out.
  EXPECT_EQ(manager.GetFlagIDsExcludedFromCalculations(), std::set<std::string>{"Icing"});

  manager.AddFlagIfNew(CFlag(kUnflaggedDataFlagID, 0x00FF00, true, true, ""));
  EXPECT_EQ(manager.GetUnflaggedDataFlag().m_iColor, 0x00FF00u);
}

// Reduces flags to their IDs in list order, so that one comparison checks both which flags were
// chosen and how they are ordered.
std::vector<std::string> FlagIDs(const std::vector<CFlag>& flags) {
  std::vector<std::string> ids;
  for (const CFlag& flag : flags) {
    ids.push_back(flag.m_sFlagID);
  }
  return ids;
}

// The second argument of AddFlagWithUniqueID receives the ID under which the flag was really
// stored, which can differ from the one requested.
TEST(FlagManager, AddingUnderUniqueIDsAndUpdating) {
  CFlagManager manager(nullptr);
  std::string used;
  // An empty ID is not refused here as it is by AddFlagIfNew: it is replaced by "Flag1", and by
  // "Flag1 (1)" once that is taken.
  EXPECT_TRUE(manager.AddFlagWithUniqueID(CFlag("", 0, true, false, ""), used));
  EXPECT_EQ(used, "Flag1");
  EXPECT_TRUE(manager.AddFlagWithUniqueID(CFlag("", 0, true, false, ""), used));
  EXPECT_EQ(used, "Flag1 (1)");
  // The requested spelling is kept in front of the number: "flag1" collides with "Flag1" and
  // "flag1 (1)" with "Flag1 (1)", so "flag1 (2)" is the first free ID.
  EXPECT_TRUE(manager.AddFlagWithUniqueID(CFlag("flag1", 0, true, false, ""), used));
  EXPECT_EQ(used, "flag1 (2)");  // "flag1 (1)" is taken, ignoring case
  // A free ID comes back as it is. MakeUniqueFlagID only proposes an ID and stores nothing, so the
  // flag has to be added before the next call can collide with it.
  EXPECT_EQ(CFlagManager::MakeUniqueFlagID(manager.GetFlagList(), "Site [7]"), "Site [7]");
  manager.AddFlagIfNew(CFlag("Site [7]", 0, true, false, ""));
  // An ID that already ends in a bracketed number has that number counted up, keeping its bracket
  // style, instead of gaining a second suffix.
  EXPECT_EQ(CFlagManager::MakeUniqueFlagID(manager.GetFlagList(), "SITE [7]"), "SITE [8]");

  manager.AddFlagIfNew(CFlag("Tower shading", 0x6F0FFF, true, false, "d"));
  EXPECT_TRUE(manager.UpdateFlag(CFlag("TOWER SHADING", 0x6F0FFF, true, false, "d")));  // the spelling counts
  EXPECT_EQ(manager.GetFlagList().back().m_sFlagID, "TOWER SHADING");
  // Updating with identical content reports false, so the result tells whether anything changed
  // and not whether the flag was found.
  EXPECT_FALSE(manager.UpdateFlag(CFlag("TOWER SHADING", 0x6F0FFF, true, false, "d")));
  EXPECT_TRUE(manager.UpdateFlag(CFlag("tower shading", 0x6F0FFF, true, true, "d")));
  // UpdateFlag never adds: an unknown or empty ID reports false and leaves the list as it was.
  EXPECT_FALSE(manager.UpdateFlag(CFlag("Unknown", 0, true, true, "")));
  EXPECT_FALSE(manager.UpdateFlag(CFlag("", 0, true, true, "")));
  // The first call adds the flag. The second finds it despite the other spelling and changes its
  // ID spelling and colour in place, so the list grows by one flag in total.
  EXPECT_TRUE(manager.AddOrUpdateFlag(CFlag("New", 0, true, true, "")));
  EXPECT_TRUE(manager.AddOrUpdateFlag(CFlag("NEW", 1, true, true, "")));
  // The six are "Flag1", "Flag1 (1)", "flag1 (2)", "Site [7]", "tower shading" and "NEW".
  EXPECT_EQ(manager.GetFlagList().size(), 6u);
}

// "Icing" is stored but used by no column, while "Synthesized" and "Invalid" are both used. That
// difference separates the queries about stored flags from those about flags in use.
TEST(FlagManager, QueriesOverFlagsAndColumns) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 10);
  CFlagManager& manager = frame.GetFlagManagerForWriting(TestWriteKey());
  manager.AddFlagIfNew(CFlag("Icing", 1, true, false, ""));
  manager.AddFlagIfNew(CFlag("Synthesized", 2, true, true, ""));
  manager.AddFlagIfNew(CFlag("Invalid", 3, false, false, ""));
  // This puts an ordinary list entry under the pseudo-flag's ID, so queries that add the
  // pseudo-flag can name that ID twice.
  manager.AddFlagIfNew(CFlag(kUnflaggedDataFlagID, 0x00FF00, true, true, ""));
  CDataColumn& speed = AddColumn(frame, "WS", 3, 1);
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Synthesized", CSegmentChain(frame, CSegment(2, 3)));
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Invalid", CSegmentChain(frame, CSegment(5, 5)));

  // The pseudo-flag first with the stored flag's colour, and the stored flag again later.
  const std::vector<CFlag> all = manager.GetFlags(false, true);
  EXPECT_EQ(FlagIDs(all), (std::vector<std::string>{kUnflaggedDataFlagID, "Icing", "Synthesized", "Invalid",
                                                kUnflaggedDataFlagID}));
  EXPECT_EQ(all.front().m_iColor, 0x00FF00u);
  // True as first argument keeps just the flags that a column carries, so "Icing" drops out. The
  // stored entry for unflagged data drops out too, as no chain has its ID.
  EXPECT_EQ(FlagIDs(manager.GetFlags(true, false)), (std::vector<std::string>{"Synthesized", "Invalid"}));
  EXPECT_EQ(manager.GetFlagIDs(true, true), (std::set<std::string>{kUnflaggedDataFlagID, "Invalid", "Synthesized"}));
  // The stale entry proves that the output sets are replaced and not added to.
  std::set<std::string> included{"stale"};
  std::set<std::string> excluded;
  manager.SplitFlagIDsInColumns({&speed}, included, excluded, true);
  EXPECT_EQ(included, (std::set<std::string>{kUnflaggedDataFlagID, "Synthesized"}));
  EXPECT_EQ(excluded, std::set<std::string>{"Invalid"});
  EXPECT_EQ(manager.GetFlagIDsIncludedInCalculations(true, false), std::set<std::string>{"Synthesized"});
  // This query walks the stored list without putting a pseudo-flag in front. The unflagged ID
  // therefore comes last, where its stored entry stands, and "Synthesized" qualifies by its own
  // switch.
  EXPECT_EQ(FlagIDs(manager.GetFlagsIncludedInCalculations()),
            (std::vector<std::string>{"Synthesized", kUnflaggedDataFlagID}));
  EXPECT_EQ(manager.GetFlagIDsHiddenInGraphs(), std::set<std::string>{"Invalid"});
  // The result follows the order of the manager's list, not of the request. Letter case is ignored
  // and an unknown ID is skipped without an error.
  EXPECT_EQ(FlagIDs(manager.GetFlagsByIDs({"synthesized", "ICING", "Unknown"})),
            (std::vector<std::string>{"Icing", "Synthesized"}));
}

TEST(FlagManager, SpecialPurposeIDsAndModifications) {
  CFlagManager manager(nullptr);
  for (const CFlag& flag : GetDefaultFlagSet()) {
    manager.AddFlagIfNew(flag);
  }
  // The three IDs stand for tower shading, invalid data and synthesized data, in this order. The
  // braced lists below rely on it.
  const SSpecialPurposeFlagIDs ids{"Tower shading", "Invalid", "Synthesized"};
  SSpecialPurposeFlagIDChanges changes;
  EXPECT_TRUE(manager.SetSpecialPurposeFlagIDs(ids, &changes));
  // A change is recorded as a pair of the old and the new ID. Nothing was assigned before, so the
  // old one is empty.
  EXPECT_EQ(changes.m_aInvalidData, (std::vector<std::pair<std::string, std::string>>{{"", "Invalid"}}));
  // Only letter case differs: nothing changes, the stored spelling stays.
  EXPECT_FALSE(manager.SetSpecialPurposeFlagIDs({"TOWER SHADING", "invalid", "Synthesized"}));
  EXPECT_EQ(manager.GetSpecialPurposeFlagIDs(), ids);
  try {
    // "Icing" is a valid choice but "Unknown" is not in the list. The call must refuse the set as
    // a whole, so the valid first ID may not be applied either.
    manager.SetSpecialPurposeFlagIDs({"Icing", "Unknown", "Synthesized"});
    ADD_FAILURE();
  } catch (const callbacks::general_exception& e) {
    EXPECT_EQ(std::string(e.what()), "ERROR_INVALID_SPECIAL_PURPOSE_FLAG_IDS");
  }
  EXPECT_EQ(manager.GetSpecialPurposeFlagIDs(), ids);
  // The record is emptied first, so that the checks below see the changes of the next call alone.
  changes = {};
  EXPECT_TRUE(manager.SetSpecialPurposeFlagIDs({"Icing", "Invalid", "Synthesized"}, &changes));
  EXPECT_EQ(changes.m_aTowerShading, (std::vector<std::pair<std::string, std::string>>{{"Tower shading", "Icing"}}));
  EXPECT_TRUE(changes.m_aInvalidData.empty());

  CFlagManager before(nullptr);
  before = manager;
  // A modification lists pairs of old and new IDs, then flags to add, then the special-purpose IDs
  // wanted afterwards. An empty new ID means removal. "Icing" has just become the tower-shading
  // flag, so it cannot be removed while these IDs still name it.
  SFlagModification removal{{{"Icing", ""}}, {}, manager.GetSpecialPurposeFlagIDs()};
  EXPECT_FALSE(manager.IsFlagModificationValid(removal));  // the tower-shading flag would be gone
  // The IDs are judged against the list as it would stand after the change. "Shade" is not stored
  // yet but is added by the same modification, so it may be named here.
  SFlagModification rename{
      {{"Icing", "Ice"}}, {CFlag("Shade", 1, true, false, "")}, {"Shade", "Invalid", "Synthesized"}};
  EXPECT_TRUE(manager.IsFlagModificationValid(rename));
  // "Nowhere" exists neither before nor after the change. That raises an exception, while an ID
  // that the modification itself removes merely makes it invalid.
  SFlagModification unknown{{}, {}, {"Nowhere", "Invalid", "Synthesized"}};
  EXPECT_THROW(manager.IsFlagModificationValid(unknown), callbacks::general_exception);
  EXPECT_TRUE(manager == before);  // never changed
}

TEST(FlagManager, MergingFlagsForAppend) {
  CDataFrame appendingFrame;
  SetGrid(appendingFrame, "2020-01-01T00:00", kTenMinutes, 10);
  CFlagManager& appending = appendingFrame.GetFlagManagerForWriting(TestWriteKey());
  appending.AddFlagIfNew(CFlag("Icing", 0x10, true, true, "appended"));
  appending.AddFlagIfNew(CFlag("New", 0x20, true, false, ""));
  // No column carries this flag, so it must not reach a master list in the checks below.
  appending.AddFlagIfNew(CFlag("Unused", 0x30, true, false, ""));
  CDataColumn& column = AddColumn(appendingFrame, "WS", 3, 1);
  for (const char* id : {"Icing", "New"}) {
    column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(id, CSegmentChain(appendingFrame, CSegment(1, 1)));
  }
  // The ID matches the appended "Icing" apart from letter case, while colour, calculation switch
  // and description differ. That makes it a conflict and not a new flag.
  const CFlag masterIcing("icing", 0x01, true, false, "master");

  struct SCase {
    EConflictResolutionOption option;
    bool warn;
    bool permitted;
    std::uint32_t expectedColor;
    std::size_t expectedWarnings;
    bool exceeds;
  };
  // Keeping the master's flag leaves its spelling and colour 0x01, and taking the appended one
  // brings "Icing" and 0x10. A warning is counted just where the case asks for one. The last case
  // changes the master without permission, which marks the result but does not stop the merge.
  for (const SCase& c : {SCase{EConflictResolutionOption::USE_MASTER, false, true, 0x01, 0, false},
                         SCase{EConflictResolutionOption::USE_MASTER, true, true, 0x01, 1, false},
                         SCase{EConflictResolutionOption::USE_APPENDED, true, true, 0x10, 1, false},
                         SCase{EConflictResolutionOption::USE_APPENDED, false, false, 0x10, 0, true}}) {
    // Merging changes the master, so each case starts from a new one.
    CFlagManager master(nullptr);
    master.AddFlagIfNew(masterIcing);
    CAppendResult result;
    master.MergeFlagsForAppend(appending, c.permitted, {c.option, c.warn}, result);
    // The resolved flag keeps its place at the front whichever side wins, and "New" is appended
    // after it.
    EXPECT_EQ(FlagIDs(master.GetFlagList()), (std::vector<std::string>{
                                             c.option == EConflictResolutionOption::USE_APPENDED ? "Icing" : "icing",
                                             "New"}));
    EXPECT_EQ(master.GetFlagList()[0].m_iColor, c.expectedColor);
    EXPECT_EQ(result.m_aWarnings.size(), c.expectedWarnings);
    EXPECT_EQ(result.m_bExceedsDatabasePermissions, c.exceeds);
  }
  // Without a resolution the conflict stops the append; the new flag before it stays.
  CFlagManager master(nullptr);
  master.AddFlagIfNew(masterIcing);
  CAppendResult result;
  EXPECT_THROW(master.MergeFlagsForAppend(appending, true, {EConflictResolutionOption::STOP_AND_REPORT_ERROR, true},
                                          result),
               std::runtime_error);
  // The result is filled in before the exception leaves the call, so a caller can still read the
  // error key from it.
  EXPECT_EQ(result.m_sErrorKey, "ERROR_APPEND_UNEXPECTED_CONFLICT_ERROR");
  // New flags alone, added without permission, mark the result too.
  CFlagManager empty(nullptr);
  CAppendResult added;
  // An empty master has nothing to conflict with, so default resolution settings will do.
  empty.MergeFlagsForAppend(appending, false, {}, added);
  EXPECT_TRUE(added.m_bExceedsDatabasePermissions);
  EXPECT_EQ(FlagIDs(empty.GetFlagList()), (std::vector<std::string>{"Icing", "New"}));
}

TEST(FlagManager, DefaultAndFavouriteFlags) {
  // A new frame gets the favourites (the built-in flags here) sorted by ID.
  CDataFrame fresh;
  fresh.GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
  EXPECT_EQ(FlagIDs(fresh.GetFlagManager().GetFlagList()),
            (std::vector<std::string>{"Icing", "Invalid", "Low quality", "Synthesized", "Tower shading"}));
  EXPECT_EQ(fresh.GetFlagManager().GetSpecialPurposeFlagIDs(),
            (SSpecialPurposeFlagIDs{"Tower shading", "Invalid", "Synthesized"}));
  CFlagManager reset(nullptr);
  reset.AddFlagIfNew(CFlag("Old", 0, true, false, ""));
  reset.ResetToFavoriteFlags();
  // "Old" has to be gone for the two to be equal. One manager has no frame and the other has one,
  // so the owner does not count in the comparison.
  EXPECT_TRUE(reset == fresh.GetFlagManager());

  // A and B only: A is hidden and excluded, B is shown, included and named for gaps.
  CDataset dataset;
  // The frame is the dataset's own and not a local one, because the manager has to reach the
  // dataset's flag rules to find the flags they name.
  CDataFrame& frame = *dataset.m_pDataFrame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 10);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  CFlagManager& manager = frame.GetFlagManagerForWriting(TestWriteKey());
  manager.AddFlagIfNew(CFlag("A", 1, false, false, ""));
  manager.AddFlagIfNew(CFlag("Gap fill", 2, true, true, ""));
  // Chains can be set under IDs the manager does not list yet. These two and the rule's "Low
  // quality" are the IDs that must be filled in below.
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Birds", CSegmentChain(frame, CSegment(1, 1)));
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(frame, CSegment(2, 2)));
  CFlagRuleDefinition rule;
  rule.m_idFlag = "Low quality";
  dataset.m_flagRuleManager.AddRule(rule);
  ASSERT_EQ(dataset.m_flagRuleManager.GetFlagIDs(), std::set<std::string>{"Low quality"});
  EXPECT_FALSE(manager.AreFlagsComplete());
  manager.AssignDefaultSpecialPurposeFlags();
  // "A" serves both tower shading and invalid data, so one flag may hold more than one purpose.
  // The flags already in the list are preferred to adding the built-in ones.
  EXPECT_EQ(manager.GetSpecialPurposeFlagIDs(), (SSpecialPurposeFlagIDs{"A", "A", "Gap fill"}));
  // The flag rules' flags first, then the columns'.
  EXPECT_EQ(FlagIDs(manager.GetFlagList()), (std::vector<std::string>{"A", "Gap fill", "Low quality", "Birds", "Icing"}));
  // A missing flag whose ID is a built-in one is added with its full default definition. "Birds"
  // is not among those and gets colour 0.
  EXPECT_EQ(manager.GetFlagList()[4], *FindDefaultFlag("Icing"));
  EXPECT_EQ(manager.GetFlagList()[3].m_iColor, 0u);
  EXPECT_TRUE(manager.AreFlagsComplete());
  const std::vector<CFlag> done = manager.GetFlagList();
  manager.AssignDefaultSpecialPurposeFlags();  // complete already: nothing changes
  EXPECT_EQ(manager.GetFlagList(), done);
}

TEST(FlagManager, CopyCompareClearAndBinaryForm) {
  CFlagManager manager(nullptr);
  manager.AddFlagIfNew(CFlag("Icing", 0x119FFF, true, false, "ice on the cups"));
  manager.AddFlagIfNew(CFlag("Tower shading", 0x6F0FFF, true, false, ""));
  CFlagManager copy(nullptr);
  copy = manager;
  EXPECT_TRUE(copy == manager);
  // Adding to the copy must leave the source alone, so from here on the two differ.
  copy.AddFlagIfNew(CFlag("Low quality", 0, true, false, ""));
  EXPECT_FALSE(copy == manager);

  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    manager.save(ar);
  }
  const std::string bytes = out.str();
  // The length is given explicitly because the expected bytes contain zeros, at which a plain C
  // string would end.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\1\0\1\0", 4));
  CFlagManager loaded(nullptr);
  // Loading has to replace this flag, or the comparison with the saved manager would fail.
  loaded.AddFlagIfNew(CFlag("Old", 0, true, false, ""));
  {
    std::istringstream in(bytes);
    cereal::BinaryInputArchive ar(in);
    loaded.load(ar);
  }
  EXPECT_TRUE(loaded == manager);
  EXPECT_EQ(loaded.GetFlagList()[0].m_sDescription, "ice on the cups");

  std::string newer = bytes;
  // The first byte belongs to the leading schema number. Raising it from 1 to 2 announces a newer
  // schema, which the load must refuse.
  newer[0] = 2;
  std::istringstream in(newer);
  cereal::BinaryInputArchive ar(in);
  EXPECT_THROW(loaded.load(ar), callbacks::general_exception);

  manager.Clear();
  EXPECT_TRUE(manager.GetFlagList().empty());
  EXPECT_EQ(manager.GetSpecialPurposeFlagIDs(), SSpecialPurposeFlagIDs{});
}

}  // namespace
