/*
 * Exercises the discrepancy list through its public interface: how values become texts as they are
 * added, how states are settled, and how selections and the report follow from kind and state.
 * Lists are mostly filled by hand with plain kind and state numbers, so a case can start from any
 * state without running a comparison. Expected texts are spelled out in full, which makes a change
 * of wording or separators show up here. One test installs its own preferences object and has to
 * withdraw it before it ends, because that setting outlives the test body.
 */
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <sstream>

#include "engine/vocabulary/columns/primary_column_settings.h"
#include "engine/vocabulary/discrepancies/conflict_resolution_settings.h"
#include "engine/vocabulary/site/displacement_height_settings.h"
#include "engine/vocabulary/units/domain_preferences.h"

namespace {

using namespace aeolyx_engine_lib;

// Names one fitting algorithm and the column choices, and leaves the shear law to what the
// interface does by itself. That gives one test both named and unnamed values.
class CNamingPreferences final : public IEngineLibDomainPreferences {
 public:
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  // An empty name is the signal that makes the list fall back to the number, so code 42 has to
  // yield one here.
  std::string GetWeibullFitAlgorithmName(std::int32_t algorithm) const override {
    return algorithm == 1 ? "Maximum likelihood" : "";
  }
  // Returns the column's ID for a specific column and a fixed marker for the other options, which
  // shows that the text came from this object.
  std::string DescribeColumnChoice(const CPrimaryColumnSetting& choice, std::int32_t) const override {
    return choice.m_eOption == EPrimaryColumnOption::SPECIFIC_COLUMN ? choice.m_idColumn : "<rule>";
  }
};

TEST(DiscrepancyList, KeepsTheOrderAndShowsValuesAsTexts) {
  CDiscrepancyList list;
  // Literals pick the const char* overload. Without it they would go to the bool one, as the
  // language prefers a pointer's built-in conversion to bool over building a std::string.
  list.AddDiscrepancy(1, "Dataset", "Nickname", "Mast A", "Mast B", 10);
  list.AddDiscrepancy(1, "Dataset", "Add EWAD", true, false, 10);
  // The f suffix matters: a double converts equally well to float, bool and the colour type, so
  // the call would be ambiguous. The texts carry two decimals, hence "3.00" and "3.50".
  list.AddDiscrepancy(1, "Dataset", "Calm", 3.0f, 3.5f, 10);
  // The explicit type selects the colour overload; plain int literals would not match any one
  // overload best.
  list.AddDiscrepancy(1, "Dataset", "Color", std::uint32_t{0xFFFFFF}, std::uint32_t{0}, 10);
  ASSERT_EQ(list.GetCount(), 4u);
  const std::vector<CDiscrepancy>& entries = list.GetDiscrepancies();
  EXPECT_EQ(entries[0].m_sProperty, "Nickname");
  EXPECT_EQ(entries[0].m_sLHS, "Mast A");
  EXPECT_EQ(entries[1].m_sLHS, "true");
  EXPECT_EQ(entries[1].m_sRHS, "false");
  EXPECT_EQ(entries[2].m_sLHS, "3.00");
  EXPECT_EQ(entries[2].m_sRHS, "3.50");
  EXPECT_EQ(entries[3].m_sLHS, "White");
  for (const CDiscrepancy& entry : entries) {
    EXPECT_TRUE(entry.m_sNote.empty());
    EXPECT_FALSE(entry.m_bMarked);
  }
}

// Both sides read "true" although the master lacks the flag, so the two texts cannot be used to
// tell which side has it.
TEST(DiscrepancyList, NewFlagNeedsNoDecision) {
  CDiscrepancyList list;
  list.AddNewFlag("Flags", "New flag");
  ASSERT_EQ(list.GetCount(), 1u);
  const CDiscrepancy& entry = list.GetDiscrepancies()[0];
  EXPECT_EQ(entry.m_eKind, CDiscrepancy::FLAG_PROPERTIES);
  EXPECT_EQ(entry.m_sObject, "Flags");
  EXPECT_EQ(entry.m_sLHS, "true");
  EXPECT_EQ(entry.m_sRHS, "true");
  EXPECT_EQ(entry.m_eState, CDiscrepancy::DISCREPANCY);
}

TEST(DiscrepancyList, CodesWithoutANameShowTheirNumber) {
  CNamingPreferences preferences;
  // The object lives on this test's stack while the setting is shared, so it must be withdrawn
  // before the test returns. Keep fatal ASSERT checks out of the stretch in between, as they would
  // return early.
  SetDomainPreferences(&preferences);
  CDiscrepancyList list;
  // The left code is named by the preferences above and the right one is not, so a single entry
  // shows both outcomes: "Maximum likelihood" and "42".
  list.AddDiscrepancy(1, "Dataset", "Weibull fit algorithm", EWeibullFitAlgorithm::MAXIMUM_LIKELIHOOD,
                      static_cast<EWeibullFitAlgorithm>(42), 10);
  // Nothing here names a shear law, so both sides show their enumeration numbers, 0 and 1.
  list.AddDiscrepancy(1, "Dataset", "Shear law", EShearLaw::LOG_LAW, EShearLaw::POWER_LAW, 10);
  list.AddDiscrepancy(1, "Dataset", "Primary Wind Speed column",
                      CPrimaryColumnSetting(3, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN),
                      CPrimaryColumnSetting(3, EPrimaryColumnOption::SPECIFIC_COLUMN, "WS80"), 100);
  // The expectations follow the withdrawal on purpose: the texts were fixed when the entries were
  // added and do not depend on the preferences any more.
  SetDomainPreferences(nullptr);
  const std::vector<CDiscrepancy>& entries = list.GetDiscrepancies();
  EXPECT_EQ(entries[0].m_sLHS, "Maximum likelihood");
  EXPECT_EQ(entries[0].m_sRHS, "42");
  EXPECT_EQ(entries[1].m_sLHS, "0");
  EXPECT_EQ(entries[1].m_sRHS, "1");
  EXPECT_EQ(entries[2].m_sLHS, "<rule>");
  EXPECT_EQ(entries[2].m_sRHS, "WS80");
  EXPECT_EQ(entries[2].m_eState, 100);
}

TEST(DiscrepancyList, BinaryRoundTrip) {
  CDiscrepancyList list;
  list.AddDiscrepancy(2, "Column roster", "Surplus data column", "", "WS", 100);
  list.AddDiscrepancy(5, "Icing", "Color", "Red", "Blue", 10);
  // Mark and switch are both moved off their defaults; otherwise a load that ignored them would
  // still pass.
  list.GetDiscrepancies()[1].m_bMarked = true;
  list.m_bSwitch = true;
  std::ostringstream out;
  {
    // The inner scope ends the archive's life before the stream's content is read.
    cereal::BinaryOutputArchive ar(out);
    list.save(ar);
  }
  CDiscrepancyList loaded;
  // An entry present beforehand proves that loading replaces the content: the count must be 2
  // afterwards, not 3.
  loaded.AddDiscrepancy(1, "Dataset", "Old", "a", "b", 10);
  std::istringstream in(out.str());
  cereal::BinaryInputArchive ar(in);
  loaded.load(ar);
  ASSERT_EQ(loaded.GetCount(), 2u);
  EXPECT_EQ(loaded.GetDiscrepancies()[0].m_sRHS, "WS");
  EXPECT_TRUE(loaded.GetDiscrepancies()[1].m_bMarked);
  EXPECT_TRUE(loaded.m_bSwitch);
  // The switch is written after the entries, so its value, 1 for true, is the last byte of the
  // stream.
  EXPECT_EQ(static_cast<unsigned char>(out.str().back()), 1);
}

TEST(DiscrepancyList, ApplyResolutionsByTheOptionOfEachKind) {
  // Three groups keep their default warn switch: dataset, roster and time series. The rows marked
  // true for kinds 1, 2 and 4 therefore also pin those defaults to on.
  SAppendConflictResolutionSettings settings;
  settings.m_datasetProperties.m_eOption = EConflictResolutionOption::USE_MASTER;
  settings.m_dataColumnProperties.m_eOption = EConflictResolutionOption::USE_APPENDED;
  // Switched off so that kind 3 shows a conflict resolved to 111 without a mark.
  settings.m_dataColumnProperties.m_bWarnIfConflictResolved = false;
  settings.m_timeSeriesData.m_eOption = ETimeSeriesDataConflictOption::USE_MASTER_UNLESS_GAP;
  settings.m_flagProperties.m_eOption = EConflictResolutionOption::STOP_AND_REPORT_ERROR;
  // Each row gives the kind, the state before, the state expected after and the expected mark.
  // Rows and list entries share their index, so the list must be filled in table order.
  const struct {
    std::int32_t kind;
    std::int32_t state;
    std::int32_t resolved;
    bool marked;
  } cases[] = {
      {1, CDiscrepancy::CONFLICT, CDiscrepancy::RESOLVED_LHS, true},
      {1, CDiscrepancy::DISCREPANCY, CDiscrepancy::DISCREPANCY_KEPT_LHS, false},
      {2, CDiscrepancy::CONFLICT, CDiscrepancy::RESOLVED_OTHER, true},
      {2, CDiscrepancy::DISCREPANCY, CDiscrepancy::DISCREPANCY, false},
      {2, CDiscrepancy::UNRESOLVABLE, CDiscrepancy::UNRESOLVABLE, false},
      {3, CDiscrepancy::CONFLICT, CDiscrepancy::RESOLVED_RHS, false},
      {3, CDiscrepancy::DISCREPANCY, CDiscrepancy::DISCREPANCY_TOOK_RHS, false},
      {4, CDiscrepancy::CONFLICT, CDiscrepancy::RESOLVED_LHS, true},
      {5, CDiscrepancy::CONFLICT, CDiscrepancy::UNRESOLVED, false},
      {5, CDiscrepancy::DISCREPANCY, CDiscrepancy::DISCREPANCY, false},
      {9, CDiscrepancy::CONFLICT, CDiscrepancy::UNRESOLVED, false},
      {9, CDiscrepancy::DISCREPANCY, CDiscrepancy::DISCREPANCY, false},
  };
  CDiscrepancyList list;
  for (const auto& c : cases) {
    list.AddDiscrepancy(c.kind, "x", "p", std::string("a"), std::string("b"), c.state);
  }
  list.ApplyResolutions(settings);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Adds the row's index to a failure message, as the checks alone would not tell which case
    // failed.
    SCOPED_TRACE(i);
    EXPECT_EQ(list.GetDiscrepancies()[i].m_eState, cases[i].resolved);
    EXPECT_EQ(list.GetDiscrepancies()[i].m_bMarked, cases[i].marked);
  }
  // Blocking: the unresolvable roster problem and the two unresolved ones.
  EXPECT_EQ(list.GetUnresolved().GetCount(), 3u);
  EXPECT_EQ(list.GetUnresolvable().GetCount(), 1u);
}

TEST(DiscrepancyList, ReportOfEverySection) {
  // States are set directly instead of through ApplyResolutions, so that each section gets an
  // entry and the overlaps between sections can be seen.
  CDiscrepancyList list;
  list.AddDiscrepancy(2, "Column link", "Append column ID appears more than once", "", "A", 150);
  // State 112 is settled, so this entry appears under the roster problems alone and not among the
  // resolved conflicts.
  list.AddDiscrepancy(2, "Column roster", "Surplus data column", "", "B", 112);
  list.AddDiscrepancy(2, "Column link", "Master column ID not found", "M", "C", 100);
  list.AddDiscrepancy(1, "Dataset", "Time step", "10 min", "1 h", 150);
  list.AddDiscrepancy(3, "WS80", "Height", "80", "60", 110);
  // With both sides empty the description ends after the property, without LHS and RHS.
  list.AddDiscrepancy(5, "Icing", "Color", "", "", 111);
  list.AddDiscrepancy(4, "Data", "Overlap", "", "3 steps", 140);
  list.AddDiscrepancy(1, "Dataset", "Notes", "a", "b", 10);
  // A difference already decided (11) belongs to no section, so "WS60" must be absent from the
  // expected report.
  list.AddDiscrepancy(3, "WS60", "Units", "m/s", "", 11);
  // A state of unknown number has an empty name but still counts as unresolved, which gives the
  // line starting "State: , Object".
  list.AddDiscrepancy(1, "Dataset", "Odd", "", "", 777);
  EXPECT_EQ(CDiscrepancyList::GetReport(list),
            "Unresolvable conflicts:"
            "\n{Column roster problem: Append column ID appears more than once, Append ID: `A`}"
            "\n{State: Unresolvable, Object: `Dataset`, Property: `Time step`, LHS: `10 min`, RHS: `1 h`}"
            "\nUnresolved conflicts:"
            "\n{Column roster problem: Append column ID appears more than once, Append ID: `A`}"
            "\n{Column roster problem: Master column ID not found, Master ID: `M`}"
            "\n{State: Unresolvable, Object: `Dataset`, Property: `Time step`, LHS: `10 min`, RHS: `1 h`}"
            "\n{State: Unresolved, Object: `Data`, Property: `Overlap`, LHS: ``, RHS: `3 steps`}"
            "\n{State: , Object: `Dataset`, Property: `Odd`}"
            "\nColumn roster problems:"
            "\n{Column roster problem: Append column ID appears more than once, Append ID: `A`}"
            "\n{Column roster problem: Surplus data column, Append ID: `B`}"
            "\n{Column roster problem: Master column ID not found, Master ID: `M`}"
            "\nResolved conflicts:"
            "\n{State: Resolved-LHS, Column ID: `WS80`, Property: `Height`, LHS: `80`, RHS: `60`}"
            "\n{State: Resolved-RHS, Object: `Icing`, Property: `Color`}"
            "\nDiscrepancies:"
            "\n{State: Discrepancy, Object: `Dataset`, Property: `Notes`, LHS: `a`, RHS: `b`}");
  EXPECT_EQ(CDiscrepancyList::GetReport(CDiscrepancyList()), "");
  EXPECT_EQ(CDiscrepancyList::DescribeEntries(CDiscrepancyList()), "");
  // A roster problem of no known kind names no ID.
  EXPECT_EQ(CDiscrepancyList::DescribeEntry(CDiscrepancy(2, "Column link", "Other", "x", "y", 100)),
            "Column roster problem: Other");
}

TEST(DiscrepancyList, SelectionsAndTests) {
  CDiscrepancyList list;
  // An empty list passes all four sameness tests, so callers that need an entry must check for one
  // separately.
  EXPECT_TRUE(list.HasSameObjects() && list.HasSameProperties() && list.HasSameLHS() && list.HasSameRHS());
  list.AddDiscrepancy(2, "Column roster", "Surplus data column", "", "S1", 100);
  // Both sides are filled, so this link counts as unlinked but as neither deleted nor added.
  list.AddDiscrepancy(2, "Column link", "Append column ID not found", "M1", "A1", 100);
  list.AddDiscrepancy(2, "DataColumn", "Column Existence", "Gone", "", 10);
  // Has the same shape as a deleted column but kind 3, so the column selections must pass over it.
  list.AddDiscrepancy(3, "DataColumn", "Column Existence", "Not a roster entry", "", 10);
  list.AddDiscrepancy(2, "DataColumn", "Column Existence", "", "New", 10);
  EXPECT_EQ(list.GetSurplusColumnIDs(), std::vector<std::string>{"S1"});
  EXPECT_EQ(list.GetUnlinkedAppendColumnIDs(), std::vector<std::string>{"A1"});
  EXPECT_EQ(list.GetDeletedColumnIDs(), std::vector<std::string>{"Gone"});
  // "S1" is expected here as well as among the surplus columns, because its master side is empty.
  EXPECT_EQ(list.GetAddedColumnIDs(), (std::vector<std::string>{"S1", "New"}));
  EXPECT_EQ(list.GetObjects(), (std::vector<std::string>{"Column roster", "Column link", "DataColumn"}));
  EXPECT_EQ(list.GetProperties(),
            (std::vector<std::string>{"Surplus data column", "Append column ID not found", "Column Existence"}));
  EXPECT_FALSE(list.HasSameObjects());
  const std::map<std::int32_t, CDiscrepancyList> groups = list.GroupByKind();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups.at(2).GetCount(), 4u);
  EXPECT_EQ(groups.at(3).GetDiscrepancies().front().m_sLHS, "Not a roster entry");
  // A group with a single entry agrees with itself on every text.
  const CDiscrepancyList& existence = groups.at(3);
  EXPECT_TRUE(existence.HasSameObjects() && existence.HasSameLHS());
  CDiscrepancyList two;
  two.AddDiscrepancy(1, "Dataset", "P", "a", "b", 10);
  two.AddDiscrepancy(1, "Dataset", "P", "a", "B", 10);
  EXPECT_TRUE(two.HasSameObjects() && two.HasSameProperties() && two.HasSameLHS());
  EXPECT_FALSE(two.HasSameRHS());  // case matters
}

}  // namespace
