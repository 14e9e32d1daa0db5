/*
 * Tests the column link check on a small fixture: a master frame with the column WS and an
 * appended frame with the columns A and B. A helper runs the check on a fresh list and flattens
 * its entries into plain structs, so that tests compare whole vectors, order and state codes
 * included. The last test adds entries by hand to cover the queries and the text report drawn from
 * one list.
 */
#include <gtest/gtest.h>

#include "engine/model/append/append_settings.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::SetGrid;

// The state is held as a plain integer, so expectations show its code: 150 for unresolvable, 100
// for a conflict.
struct SEntry {
  std::string m_sObject;
  std::string m_sProperty;
  std::string m_sLHS;
  std::string m_sRHS;
  std::int32_t m_iState;
  friend bool operator==(const SEntry&, const SEntry&) = default;
};

std::vector<SEntry> Entries(const CDiscrepancyList& list) {
  std::vector<SEntry> entries;
  for (const CDiscrepancy& d : list.GetDiscrepancies()) {
    // The kind is checked here and left out of the struct, which spares the tests repeating it.
    EXPECT_EQ(d.m_eKind, CDiscrepancy::COLUMN_ROSTER);
    entries.push_back({d.m_sObject, d.m_sProperty, d.m_sLHS, d.m_sRHS, d.m_eState});
  }
  return entries;
}

class DiscrepancyRoster : public ::testing::Test {
 protected:
  DiscrepancyRoster() {
    SetGrid(m_master, "2020-01-01T00:00", kTenMinutes, 2);
    SetGrid(m_appended, "2020-01-02T00:00", kTenMinutes, 2);
    AddColumn(m_master, "WS", 3, 1);
    AddColumn(m_appended, "A", 3, 1);
    AddColumn(m_appended, "B", 5, 1);
  }

  // Without the master a null pointer is passed, which ends the check after the appended side.
  std::vector<SEntry> Check(const std::vector<SDataColumnLink>& links, bool withMaster = true) {
    CDiscrepancyList list;
    list.CheckColumnLinks(m_appended, withMaster ? &m_master : nullptr, links);
    return Entries(list);
  }

  CDataFrame m_master;
  CDataFrame m_appended;
};

TEST_F(DiscrepancyRoster, RepeatedAndEmptyIDsAreUnresolvable) {
  // One entry however many links share the appended ID, and no master check
  // for the link that raised it.
  EXPECT_EQ(Check({{"A", "WS"}, {"A", "WS"}, {"A", "X"}, {"B", "WS"}}),
            (std::vector<SEntry>{{"Column link", "Append column ID appears more than once", "", "A", 150},
                                 {"Column link", "Master column ID appears more than once", "WS", "", 150}}));
  // The first empty ID gets its own entry, the second counts as a repeat, and the third adds
  // nothing because the empty ID is already in the reported set.
  EXPECT_EQ(Check({{"", "M1"}, {"", ""}, {"", ""}}),
            (std::vector<SEntry>{{"Column link", "Found link with empty append column ID", "M1", "", 150},
                                 {"Column link", "Append column ID appears more than once", "", "", 150}}));
}

TEST_F(DiscrepancyRoster, MissingColumnsOnlyWithoutLinkProblems) {
  // C is not in the appended frame and B has no link, which gives one entry in each direction. X
  // is no master column either, but the master stage is not reached.
  EXPECT_EQ(Check({{"A", "WS"}, {"C", "X"}}),
            (std::vector<SEntry>{{"Column link", "Append column ID not found", "X", "C", 100},
                                 {"Column roster", "Surplus data column", "", "B", 100}}));
  // A missing master column only when the appended side is sound.
  EXPECT_EQ(Check({{"A", "WS"}, {"B", "New"}}),
            (std::vector<SEntry>{{"Column link", "Master column ID not found", "New", "B", 100}}));
  EXPECT_TRUE(Check({{"A", "WS"}, {"B", "New"}}, false).empty());
  // A link with an empty master ID still counts as a link, so B is not surplus.
  EXPECT_TRUE(Check({{"A", "WS"}, {"B", ""}}).empty());
}

// The check supplies the two roster entries; the two added by hand, one unresolvable and one
// resolved, give the remaining sections of the report something to show.
TEST_F(DiscrepancyRoster, TheListNamesSurplusAndUnlinkedColumnsAndReportsThem) {
  CDiscrepancyList list;
  list.CheckColumnLinks(m_appended, &m_master, {{"A", "WS"}, {"C", "X"}});
  list.AddDiscrepancy(1, "Dataset", "Time step", std::string("10 min"), std::string("1 h"), CDiscrepancy::UNRESOLVABLE);
  list.AddDiscrepancy(3, "WS", "Height", std::string("80"), std::string("60"), CDiscrepancy::RESOLVED_LHS);
  EXPECT_EQ(list.GetSurplusColumnIDs(), std::vector<std::string>{"B"});
  EXPECT_EQ(list.GetUnlinkedAppendColumnIDs(), std::vector<std::string>{"C"});
  EXPECT_EQ(list.GroupByKind().at(CDiscrepancy::COLUMN_ROSTER).GetCount(), 2u);
  // The sections overlap: the time step appears as unresolvable and again as unresolved, and the
  // roster entries appear as unresolved and again under their own heading.
  EXPECT_EQ(CDiscrepancyList::GetReport(list),
            "Unresolvable conflicts:\n{State: Unresolvable, Object: `Dataset`, Property: `Time step`, LHS: `10 min`, "
            "RHS: `1 h`}\n"
            "Unresolved conflicts:\n{Column roster problem: Append column ID not found, Append ID: `C`}"
            "\n{Column roster problem: Surplus data column, Append ID: `B`}"
            "\n{State: Unresolvable, Object: `Dataset`, Property: `Time step`, LHS: `10 min`, RHS: `1 h`}\n"
            "Column roster problems:\n{Column roster problem: Append column ID not found, Append ID: `C`}"
            "\n{Column roster problem: Surplus data column, Append ID: `B`}\n"
            "Resolved conflicts:\n{State: Resolved-LHS, Column ID: `WS`, Property: `Height`, LHS: `80`, RHS: `60`}");
}

}  // namespace
}  // namespace aeolyx_engine_lib
