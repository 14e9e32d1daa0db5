/*
 * Checks that an edit made through the long-term changer returns whether it changed anything,
 * marks the workbook unsaved, and drops the results that rest on the edited input. The tests work
 * on an SSites workbook in which adjustment 1 takes adjustment 0 as its reference, so an edit of
 * the first can be followed into the second. The mark is set only when the changer is destroyed,
 * which is why changers sit in inner blocks and the flag is read after them. Table-driven tests
 * build a new workbook for each case, so no case sees another's edits. The last two tests go
 * through CWorkbookChanger and follow the removal and renaming of a dataset into the adjustments.
 */
#include "engine/editing/changers/longterm/workbook_changer_lta.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/workhorse_mcp.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddAdjustment;
using testing::AdjustmentAt;
using testing::AddDataset;
using testing::AddSpeedPair;

// Adjustment 0 of "A" on "M", adjustment 1 of "N" on adjustment 0; both
// with an extended dataset, so that dropping it shows; the workbook
// unchanged.
struct SSites {
  SSites() {
    // Speeds run 10, 11, ... 16 and start again at 10, so the values vary and a relation can be
    // fitted on them.
    AddSpeedPair(workbook, [](std::size_t i) { return 10.0f + static_cast<float>(i % 7); });
    AddDataset(workbook, "N", "2020-05-01T00:00:00Z", 4 * 144);
    // The helper creates the adjustment on dataset "M"; the reference option then replaces that by
    // adjustment 0. An adjustment reference carries an empty dataset ID and the adjustment's ID.
    AddAdjustment(workbook, "N", "M")
        .SetReferenceOption(CReferenceOption(EReferenceOption::ADJUSTMENT, "", 0));
    // An empty dataset is enough here, since the tests look only at whether the pointer is set,
    // not at what the dataset holds.
    for (std::size_t i = 0; i < 2; ++i) {
      AdjustmentAt(workbook, i).m_outputs.m_pExtendedDataset = std::make_unique<CDataset>();
    }
    // Comes last, so that whatever the setup did to the flag is gone and a flag found set later
    // stems from the operation under test.
    workbook.m_bWorkbookChangedSinceLastFileSave = false;
  }
  // Takes a position in the list, not an adjustment ID. The two agree in the new fixture but may
  // part once adjustments are swapped or removed.
  bool HasExtension(std::size_t index) const {
    return AdjustmentAt(workbook, index).m_outputs.m_pExtendedDataset != nullptr;
  }
  CWorkbook workbook;
};

// Flips the switch instead of setting it, so the result differs from the input whatever that was
// and the changer has a real change to store. The intercept is forced to zero only if it was not
// before. The argument itself stays as it is.
CMCPAlgorithmSettingsLinear ForcedThroughZero(const CMCPAlgorithmSettingsLinear& settings) {
  CMCPAlgorithmSettingsLinear forced = settings;
  forced.m_bForceZeroIntercept = !settings.m_bForceZeroIntercept;
  return forced;
}

// Appends one height to a copy and touches nothing else, so the new height is the last of
// requested_heights. The adjustment's own settings stay unchanged until the changer is given the
// copy.
CModSettingsVerticalExtrapolation WithHeight(const CModSettingsVerticalExtrapolation& settings, float height) {
  CModSettingsVerticalExtrapolation more = settings;
  more.requested_heights.push_back(height);
  return more;
}

// Each case runs one operation on a new workbook and compares the return value, the unsaved mark
// and both extended datasets with the expected row. An unknown adjustment ID or a position outside
// the list gives false here, with nothing marked or dropped.
TEST(WorkbookChangerLTA, OperationsChangeMarkAndInvalidate) {
  struct SCase {
    const char* m_sWhat;
    // Gets the first adjustment along with the changer, so that a case can build an argument from
    // the current value, be it an equal one or one that differs slightly.
    std::function<bool(CWorkbookChangerLTA&, CLongTermAdjustment&)> m_operation;
    // Expected both as the return value and as the state of the unsaved flag after the changer's
    // end; in this table the two agree.
    bool m_bChanged;
    // Expected for adjustment 0, the one being edited.
    bool m_bOwnExtensionDropped;
    // Expected for adjustment 1, which is not edited itself but takes adjustment 0 as its
    // reference.
    bool m_bReferencingExtensionDropped;
  };
  // Captured by reference in a case below, so it has to outlive the table.
  const CDateRange newRange(testing::T("2020-05-02T00:00"), testing::T("2020-05-03T00:00"));
  // Changes to what the fits rest on (date restriction, algorithm settings, order, removal) drop
  // both extended datasets. Changes to the scaling inputs (gradient, targets, relations, heights)
  // leave adjustment 0 its own and drop that of adjustment 1. A changed selection marks the
  // workbook and drops neither.
  const SCase cases[] = {
      {"unknown adjustment", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetAdjustmentSelected(42, false); },
       false, false, false},
      {"selection kept", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetAdjustmentSelected(0, true); },
       false, false, false},
      {"selection changed", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetAdjustmentSelected(0, false); },
       true, false, false},
      {"restriction changed",
       [&newRange](CWorkbookChangerLTA& c, CLongTermAdjustment&) {
         return c.SetConcurrentDataRestrictionDateRange(0, newRange);
       },
       true, true, true},
      {"restriction kept",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         return c.SetConcurrentDataRestrictionDateRange(0, CDateRange(a.m_concurrentDataRestriction.GetRange()));
       },
       false, false, false},
      {"speed settings changed",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         // The edit is made on a clone. Made on the adjustment's own algorithm, it would already
         // be in place when the changer compares, and the call would see equal settings and return
         // false.
         const std::unique_ptr<CMCPAlgorithm> copy = a.m_apSpeedAlgorithms[0]->Clone();
         copy->SetDirectionSectors(8);
         return c.SetSpeedAlgorithmSettings(0, 0, copy->GetSettings());
       },
       true, true, true},
      {"speed settings equal",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         return c.SetSpeedAlgorithmSettings(0, 0, a.m_apSpeedAlgorithms[0]->GetSettings());
       },
       false, false, false},
      {"speed settings outside the list",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         return c.SetSpeedAlgorithmSettings(0, 99, a.m_apSpeedAlgorithms[0]->GetSettings());
       },
       false, false, false},
      {"first moved up", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.MoveUpSpeedAlgorithm(0, 0); },
       false, false, false},
      {"last moved down",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         // The last position is read from the list, so the case holds however many algorithms a
         // new adjustment starts with.
         return c.MoveDownSpeedAlgorithm(0, a.m_apSpeedAlgorithms.size() - 1);
       },
       false, false, false},
      {"second moved up", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.MoveUpSpeedAlgorithm(0, 1); },
       true, true, true},
      {"removed outside the list", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.RemoveSpeedAlgorithm(0, 99); },
       false, false, false},
      {"first removed", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.RemoveSpeedAlgorithm(0, 0); },
       true, true, true},
      {"gradient within 1e-4",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         // The factor moves the gradient by 0.00005 of its own value, half the tolerance of 1e-4,
         // so the call has to treat it as equal and keep the results.
         return c.SetZKTemperatureGradient(0, a.m_pPathwayInputs->m_fTemperatureGradient * 1.00005f);
       },
       false, false, false},
      {"gradient changed", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetZKTemperatureGradient(0, -0.5f); },
       true, false, true},
      // The switch is saved with the adjustment: a change not marked would
      // be lost on closing.
      {"speed target switched on", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetForceLTASpeed(0, true); },
       true, false, true},
      {"speed target kept off", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetForceLTASpeed(0, false); },
       false, false, false},
      {"temperature target switched on",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetZKOverrideLTATargetTMP(0, true); }, true, false,
       true},
      {"temperature target kept off",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetZKOverrideLTATargetTMP(0, false); }, false, false,
       false},
      {"scaling speed relation changed",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         return c.SetZKHWSAlgorithmSettings(0, ForcedThroughZero(a.m_pPathwayInputs->m_speedSettings));
       },
       true, false, true},
      {"scaling speed relation equal",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         return c.SetZKHWSAlgorithmSettings(0, a.m_pPathwayInputs->m_speedSettings);
       },
       false, false, false},
      {"scaling temperature relation changed",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         return c.SetZKTMPAlgorithmSettings(0, ForcedThroughZero(a.m_pPathwayInputs->m_temperatureSettings));
       },
       true, false, true},
      {"extrapolation heights changed",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         return c.SetZKVerticalExtrapolationSettings(0, WithHeight(*a.m_pPathwayInputs->m_pVerticalExtrapolation, 200.0f));
       },
       true, false, true},
      {"extrapolation for an unknown adjustment",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         // The settings do differ from the stored ones, so it is the unknown ID 42 alone that
         // makes the call return false.
         return c.SetZKVerticalExtrapolationSettings(42, WithHeight(*a.m_pPathwayInputs->m_pVerticalExtrapolation, 200.0f));
       },
       false, false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    SSites sites;
    CLongTermAdjustment& first = AdjustmentAt(sites.workbook, 0);
    // Names are copied as strings before the operation, because the algorithms themselves may be
    // moved or destroyed by it. The lambda runs at once, so the vector can be const.
    const std::vector<std::string> orderBefore = [&first] {
      std::vector<std::string> names;
      for (const auto& algorithm : first.m_apSpeedAlgorithms) {
        names.push_back(algorithm->GetName());
      }
      return names;
    }();
    {
      // The block ends the changer before the flag is read below. Without it the flag would still
      // be false in the cases that change something, and these would fail.
      CWorkbookChangerLTA changer(sites.workbook);
      EXPECT_EQ(c.m_operation(changer, first), c.m_bChanged);
      // Marked when the changer ends, not before.
      EXPECT_FALSE(sites.workbook.m_bWorkbookChangedSinceLastFileSave);
    }
    EXPECT_EQ(sites.workbook.m_bWorkbookChangedSinceLastFileSave, c.m_bChanged);
    EXPECT_EQ(!sites.HasExtension(0), c.m_bOwnExtensionDropped);
    EXPECT_EQ(!sites.HasExtension(1), c.m_bReferencingExtensionDropped);
    // An operation that reports no change must leave the order alone too. The size is asserted
    // first, since the loop indexes the list by the old length. The order after a real move or
    // removal is checked in SpeedAlgorithmsMoveAndGo.
    if (!c.m_bChanged) {
      ASSERT_EQ(first.m_apSpeedAlgorithms.size(), orderBefore.size());
      for (std::size_t i = 0; i < orderBefore.size(); ++i) {
        EXPECT_EQ(first.m_apSpeedAlgorithms[i]->GetName(), orderBefore[i]);
      }
    }
  }
}

// The operations of the adjustments window's panel and comparison page:
// which of them mark the workbook, and what each drops.
TEST(WorkbookChangerLTA, PanelAndPageOperations) {
  // Unlike the table above, this one keeps the return value and the mark apart, because some
  // operations here change a value without marking the workbook.
  struct SCase {
    const char* m_sWhat;
    std::function<bool(CWorkbookChangerLTA&, CLongTermAdjustment&)> m_operation;
    // The return value alone. The comparison filter and the comparison range return true here
    // while m_bMarked is false.
    bool m_bChanged;
    bool m_bMarked;
    bool m_bOwnExtensionDropped;
    bool m_bReferencingExtensionDropped;
  };
  using C = CWorkbookChangerLTA;
  using A = CLongTermAdjustment;
  // Serves both the extension range and the comparison range; the cases hold it by reference.
  const CDateRange day(testing::T("2020-05-02T00:00"), testing::T("2020-05-03T00:00"));
  // Columns, date limit, extension method and range, synthesis algorithm and overwriting drop both
  // extended datasets. Description and order mark the workbook but drop nothing.
  // SetDateRangeExtended has one overload for the method and one for the range.
  // SetHWSAlgorithmForSynthesis takes a signed position with -1 for none, hence the cast of the
  // stored index in the equal case. The cases named "kept off" rely on the switches of a new
  // adjustment being off.
  const SCase cases[] = {
      {"onsite speed of an unknown ID", [](C& c, A&) { return c.SetOnsiteColumnHWS(42, "X"); }, false, false, false, false},
      {"onsite speed equal", [](C& c, A& a) { return c.SetOnsiteColumnHWS(0, a.m_sTargetSpeedColumnID); }, false, false,
       false, false},
      {"onsite speed", [](C& c, A&) { return c.SetOnsiteColumnHWS(0, "X"); }, true, true, true, true},
      {"onsite direction", [](C& c, A&) { return c.SetOnsiteColumnWD(0, "X"); }, true, true, true, true},
      {"onsite temperature", [](C& c, A&) { return c.SetOnsiteColumnTMP(0, "X"); }, true, true, true, true},
      {"reference speed of an unknown ID", [](C& c, A&) { return c.SetReferenceColumnHWS(42, "X"); }, false, false,
       false, false},
      {"reference speed", [](C& c, A&) { return c.SetReferenceColumnHWS(0, "X"); }, true, true, true, true},
      {"reference direction", [](C& c, A&) { return c.SetReferenceColumnWD(0, "X"); }, true, true, true, true},
      {"reference temperature", [](C& c, A&) { return c.SetReferenceColumnTMP(0, "X"); }, true, true, true, true},
      {"reference temperature equal", [](C& c, A& a) { return c.SetReferenceColumnTMP(0, a.m_sReferenceTemperatureColumnID); },
       false, false, false, false},
      {"limit switched on", [](C& c, A&) { return c.SetRestrictConcurrentDataToDateRange(0, true); }, true, true, true,
       true},
      {"limit kept off", [](C& c, A&) { return c.SetRestrictConcurrentDataToDateRange(0, false); }, false, false, false,
       false},
      {"limit of an unknown ID", [](C& c, A&) { return c.SetRestrictConcurrentDataToDateRange(42, true); }, false, false,
       false, false},
      {"correlation use switched", [](C& c, A&) { return c.SetDateRangeExtended(0, A::EXTENSION_BY_MCP); }, true, true,
       true, true},
      {"correlation use kept", [](C& c, A& a) { return c.SetDateRangeExtended(0, a.m_eMethod); }, false, false, false,
       false},
      {"extended range", [&day](C& c, A&) { return c.SetDateRangeExtended(0, day); }, true, true, true, true},
      {"extended range equal",
       [](C& c, A& a) { return c.SetDateRangeExtended(0, CDateRange(a.m_requestedExtendedDateRange)); }, false, false,
       false, false},
      {"extended range of an unknown ID", [&day](C& c, A&) { return c.SetDateRangeExtended(42, day); }, false, false,
       false, false},
      {"synthesis algorithm", [](C& c, A&) { return c.SetHWSAlgorithmForSynthesis(0, 1); }, true, true, true, true},
      {"synthesis algorithm none", [](C& c, A&) { return c.SetHWSAlgorithmForSynthesis(0, -1); }, true, true, true, true},
      {"synthesis algorithm equal",
       [](C& c, A& a) { return c.SetHWSAlgorithmForSynthesis(0, static_cast<std::int64_t>(a.m_nSynthesisAlgorithmIndex)); },
       false, false, false, false},
      {"synthesis algorithm of an unknown ID", [](C& c, A&) { return c.SetHWSAlgorithmForSynthesis(42, 1); }, false,
       false, false, false},
      {"overwrite switched on", [](C& c, A&) { return c.SetOverwriteMeasuredData(0, true); }, true, true, true, true},
      {"overwrite kept off", [](C& c, A&) { return c.SetOverwriteMeasuredData(0, false); }, false, false, false, false},
      {"overwrite of an unknown ID", [](C& c, A&) { return c.SetOverwriteMeasuredData(42, true); }, false, false, false,
       false},
      {"comparison filter on", [](C& c, A&) { return c.SetOnsiteVsReferenceFilterByDateRange(0, true); }, true, false,
       false, false},
      {"comparison filter kept off", [](C& c, A&) { return c.SetOnsiteVsReferenceFilterByDateRange(0, false); }, false,
       false, false, false},
      {"comparison range", [&day](C& c, A&) { return c.SetOnsiteVsReferenceDateRange(0, day); }, true, false, false,
       false},
      {"comparison range equal",
       [](C& c, A& a) { return c.SetOnsiteVsReferenceDateRange(0, CDateRange(a.m_comparisonDateRange.GetRange())); },
       false, false, false, false},
      {"comparison range of an unknown ID", [&day](C& c, A&) { return c.SetOnsiteVsReferenceDateRange(42, day); }, false,
       false, false, false},
      {"description", [](C& c, A&) { return c.SetDescription(0, "by the river"); }, true, true, false, false},
      {"description equal", [](C& c, A& a) { return c.SetDescription(0, a.m_sDescription); }, false, false, false, false},
      {"swapped", [](C& c, A&) { return c.SwapAdjustments(0, 1); }, true, true, false, false},
      {"swapped with itself", [](C& c, A&) { return c.SwapAdjustments(1, 1); }, false, false, false, false},
      {"swapped beyond the list", [](C& c, A&) { return c.SwapAdjustments(1, 2); }, false, false, false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    SSites sites;
    CLongTermAdjustment& first = AdjustmentAt(sites.workbook, 0);
    // The ID is noted before the operation, because in the swap case position 1 no longer holds
    // the same adjustment afterwards.
    const std::int64_t secondID = AdjustmentAt(sites.workbook, 1).GetID();
    {
      CWorkbookChangerLTA changer(sites.workbook);
      EXPECT_EQ(c.m_operation(changer, first), c.m_bChanged);
    }
    // Read after the block, when the changer has ended and would have set the flag.
    EXPECT_EQ(sites.workbook.m_bWorkbookChangedSinceLastFileSave, c.m_bMarked);
    EXPECT_EQ(first.m_outputs.m_pExtendedDataset == nullptr, c.m_bOwnExtensionDropped);
    // Looked up by ID and not with HasExtension(1), so the check follows the referencing
    // adjustment to its new position.
    const CLongTermAdjustment* second = FindLongTermAdjustment(sites.workbook, secondID);
    // Stops the case here if the lookup finds nothing, as the next line dereferences the pointer.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_outputs.m_pExtendedDataset == nullptr, c.m_bReferencingExtensionDropped);
  }
}

// A performance test's results go through the changer with the tested and
// finished marks, as before any test, and the workbook is marked changed;
// with nothing to clear nothing changes. The fits stay; the adjustment that
// takes the cleared one as its reference drops its results.
TEST(WorkbookChangerLTA, TestResultsCleared) {
  SSites sites;
  CLongTermAdjustment& first = AdjustmentAt(sites.workbook, 0);
  {
    // No test has run yet, so a known ID gives false as well as an unknown one, and neither call
    // may mark the workbook or touch the second adjustment's extended dataset.
    CWorkbookChangerLTA changer(sites.workbook);
    EXPECT_FALSE(changer.ClearTestResultsFromSpeedAlgorithms(0));
    EXPECT_FALSE(changer.ClearTestResultsFromSpeedAlgorithms(42));
  }
  EXPECT_FALSE(sites.workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_TRUE(sites.HasExtension(1));

  CWorkhorseMCP workhorse;
  workhorse.m_inputs.m_eTestType = EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD;
  // Gives the algorithms real test results over the whole concurrent period; the assertions in the
  // loop below confirm them for each one before anything is cleared.
  workhorse.RunTestScenarios(first);
  const auto& algorithms = first.m_apSpeedAlgorithms;
  // Two are needed at least: one is cleared by hand below, and another must still have results for
  // the changer to clear.
  ASSERT_GE(algorithms.size(), 2U);
  for (std::size_t i = 0; i < algorithms.size(); ++i) {
    ASSERT_TRUE(first.HasCompletedTestResults(i)) << i;
    // Set by hand so that the mark is surely on; otherwise the later check that it is off could
    // pass without the changer having done anything.
    algorithms[i]->SetTestFinished(true);
  }
  // One algorithm without results still counts as a change of the others.
  ASSERT_TRUE(algorithms[1]->ClearTestResults());
  {
    // The second call finds nothing left and returns false, but this does not take back the first
    // call's change: the workbook is still marked when the changer ends.
    CWorkbookChangerLTA changer(sites.workbook);
    EXPECT_TRUE(changer.ClearTestResultsFromSpeedAlgorithms(0));
    EXPECT_FALSE(changer.ClearTestResultsFromSpeedAlgorithms(0));
    EXPECT_FALSE(sites.workbook.m_bWorkbookChangedSinceLastFileSave);
  }
  EXPECT_TRUE(sites.workbook.m_bWorkbookChangedSinceLastFileSave);
  for (std::size_t i = 0; i < algorithms.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(algorithms[i]->GetTestResults(), nullptr);
    EXPECT_FALSE(algorithms[i]->IsTested());
    EXPECT_FALSE(algorithms[i]->IsTestFinished());
    EXPECT_FALSE(first.HasCompletedTestResults(i));
    // The data package belongs to the fit, not to the test, so it has to outlast the clearing.
    EXPECT_NE(algorithms[i]->GetDataPackage(), nullptr);
  }
  // The adjustment's own extended dataset stays; only that of the adjustment on top of it goes.
  EXPECT_TRUE(sites.HasExtension(0));
  EXPECT_FALSE(sites.HasExtension(1));
}

// Follows the order of the algorithms and the synthesis index through a move and a removal. The
// index is written directly on the adjustment, so each step starts from a known choice.
TEST(WorkbookChangerLTA, SpeedAlgorithmsMoveAndGo) {
  SSites sites;
  CLongTermAdjustment& first = AdjustmentAt(sites.workbook, 0);
  // The steps below compare the first three by name, so fewer would make the reads of positions 1
  // and 2 invalid.
  ASSERT_GE(first.m_apSpeedAlgorithms.size(), 3U);
  const std::string a = first.m_apSpeedAlgorithms[0]->GetName();
  const std::string b = first.m_apSpeedAlgorithms[1]->GetName();
  const std::string c = first.m_apSpeedAlgorithms[2]->GetName();
  // Points at c, which is at position 2 both before and after the move. The index is nevertheless
  // 0 afterwards, so a move resets the choice instead of letting it follow its algorithm.
  first.m_nSynthesisAlgorithmIndex = 2;
  CWorkbookChangerLTA changer(sites.workbook);
  // Moving position 0 down exchanges the first two: a, b, c becomes b, a, c.
  ASSERT_TRUE(changer.MoveDownSpeedAlgorithm(0, 0));
  EXPECT_EQ(first.m_apSpeedAlgorithms[0]->GetName(), b);
  EXPECT_EQ(first.m_apSpeedAlgorithms[1]->GetName(), a);
  EXPECT_EQ(first.m_nSynthesisAlgorithmIndex, 0U);
  // Points at a in the order b, a, c. Removing b leaves a, c, and the expected index 0 is again
  // that of a.
  first.m_nSynthesisAlgorithmIndex = 1;
  ASSERT_TRUE(changer.RemoveSpeedAlgorithm(0, 0));
  EXPECT_EQ(first.m_apSpeedAlgorithms[0]->GetName(), a);
  EXPECT_EQ(first.m_apSpeedAlgorithms[1]->GetName(), c);
  EXPECT_EQ(first.m_nSynthesisAlgorithmIndex, 0U);
}

// A new speed algorithm comes last, fitted on the concurrent speeds and in
// its own shade; the extended datasets of the adjustment and of the one on
// it go.
TEST(WorkbookChangerLTA, AddedSpeedAlgorithmsComeLastFittedAndShaded) {
  SSites sites;
  CLongTermAdjustment& first = AdjustmentAt(sites.workbook, 0);
  {
    CWorkbookChangerLTA changer(sites.workbook);
    // An unknown ID throws here, where the setters in the tables above return false. The changer
    // then ends without a change, so the workbook stays unmarked.
    EXPECT_THROW(changer.AddSpeedAlgorithm(99, CreateMCPAlgorithm(EMCPAlgorithm::WEIBULL_FIT)), std::runtime_error);
  }
  EXPECT_FALSE(sites.workbook.m_bWorkbookChangedSinceLastFileSave);
  const std::size_t before = first.m_apSpeedAlgorithms.size();
  {
    CWorkbookChangerLTA changer(sites.workbook);
    changer.AddSpeedAlgorithm(0, CreateMCPAlgorithm(EMCPAlgorithm::LINEAR_LEAST_SQUARES));
  }
  // Asserted before the last element is taken, so that the checks below look at the added
  // algorithm and not at one that was there before.
  ASSERT_EQ(first.m_apSpeedAlgorithms.size(), before + 1);
  const CMCPAlgorithm& added = *first.m_apSpeedAlgorithms.back();
  EXPECT_EQ(added.GetAlgorithmType(), EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  EXPECT_NE(added.GetDataPackage(), nullptr);
  // A data package alone could be empty; the number of points shows that the fit had concurrent
  // speeds to work on.
  EXPECT_GT(added.GetProperties().GetNumberOfDataPoints(), 0U);
  EXPECT_NE(added.GetSettings().m_uDisplayColor, first.m_apSpeedAlgorithms[0]->GetSettings().m_uDisplayColor)
      << "two of one kind in two shades";
  EXPECT_TRUE(sites.workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_FALSE(sites.HasExtension(0));
  EXPECT_FALSE(sites.HasExtension(1));
}

// The direction relation: unknown ID and equal settings change nothing; a
// change is stored, and without concurrent directions not fitted.
TEST(WorkbookChangerLTA, DirectionRelationSettings) {
  SSites sites;
  CLongTermAdjustment& first = AdjustmentAt(sites.workbook, 0);
  // A clone, so that changing the sectors below leaves the stored settings as they are. Passed
  // back unedited, it serves as the equal case.
  std::unique_ptr<CMCPAlgorithmSettings> settings = first.m_pDirectionAlgorithm->GetSettings().Clone();
  CWorkbookChangerLTA changer(sites.workbook);
  EXPECT_FALSE(changer.SetWDAlgorithmSettings(99, *settings));
  EXPECT_FALSE(changer.SetWDAlgorithmSettings(0, *settings));
  // Checked between the refused calls and the real change: once the change has gone through, a
  // wrongly dropped dataset could no longer be told from a rightly dropped one.
  EXPECT_TRUE(sites.HasExtension(0));
  settings->m_nDirectionSectors = 16;
  ASSERT_TRUE(changer.SetWDAlgorithmSettings(0, *settings));
  EXPECT_EQ(first.m_pDirectionAlgorithm->GetSettings().m_nDirectionSectors, 16U);
  // The new settings are stored although no fit comes of them, so a caller must not take a true
  // return value to mean that there is a data package.
  EXPECT_EQ(first.m_pDirectionAlgorithm->GetDataPackage(), nullptr);
  EXPECT_FALSE(sites.HasExtension(0));
  EXPECT_FALSE(sites.HasExtension(1));
}

// What the scaling inputs' changes drop and make again: the scaled data go,
// a relation is fitted on its new settings, a switch is stored.
TEST(WorkbookChangerLTA, ScalingInputsDropTheScaledData) {
  const struct {
    const char* m_sWhat;
    std::function<bool(CWorkbookChangerLTA&, CLongTermAdjustment&)> m_operation;
    // Tells from the adjustment itself whether the new value arrived, as the return value shows
    // only that something changed.
    std::function<bool(const CLongTermAdjustment&)> m_stored;
  } cases[] = {
      {"temperature gradient",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetZKTemperatureGradient(0, -0.5f); },
       [](const CLongTermAdjustment& a) { return a.m_pPathwayInputs->m_fTemperatureGradient == -0.5f; }},
      {"speed target", [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetForceLTASpeed(0, true); },
       [](const CLongTermAdjustment& a) { return a.m_pPathwayInputs->m_speedTargetOverride.m_bIsSet; }},
      {"temperature target",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment&) { return c.SetZKOverrideLTATargetTMP(0, true); },
       [](const CLongTermAdjustment& a) { return a.m_pPathwayInputs->m_temperatureTargetOverride.m_bIsSet; }},
      {"speed relation",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         return c.SetZKHWSAlgorithmSettings(0, ForcedThroughZero(a.m_pPathwayInputs->m_speedSettings));
       },
       [](const CLongTermAdjustment& a) {
         // The cast to a reference throws std::bad_cast if the fitted algorithm's settings are not
         // linear ones, which fails the case.
         const auto& fitted = dynamic_cast<const CMCPAlgorithmSettingsLinear&>(a.m_zkSpeedAlgorithm.GetSettings());
         // The new switch must be in the stored inputs and in the algorithm alike, and the
         // algorithm must have a fit. Since ForcedThroughZero flips the switch, this holds only if
         // a new adjustment starts with it off.
         return a.m_pPathwayInputs->m_speedSettings.m_bForceZeroIntercept && fitted.m_bForceZeroIntercept &&
                a.m_zkSpeedAlgorithm.GetDataPackage() != nullptr;
       }},
      {"extrapolation heights",
       [](CWorkbookChangerLTA& c, CLongTermAdjustment& a) {
         return c.SetZKVerticalExtrapolationSettings(0, WithHeight(*a.m_pPathwayInputs->m_pVerticalExtrapolation, 200.0f));
       },
       [](const CLongTermAdjustment& a) {
         // WithHeight appends, so the new height is found at the end. 200.0f is stored and
         // compared exactly, without arithmetic between.
         return a.m_pPathwayInputs->m_pVerticalExtrapolation->requested_heights.back() == 200.0f;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    SSites sites;
    CLongTermAdjustment& first = AdjustmentAt(sites.workbook, 0);
    // An empty frame will do, as only its presence is checked.
    first.m_pScaledFrame = std::make_unique<CDataFrame>();
    CWorkbookChangerLTA changer(sites.workbook);
    ASSERT_TRUE(c.m_operation(changer, first));
    // The scaled data are gone while the changer still lives; unlike the unsaved mark, dropping
    // them does not wait for its end.
    EXPECT_EQ(first.m_pScaledFrame, nullptr);
    EXPECT_TRUE(c.m_stored(first));
  }
  SSites sites;
  // The changer is a temporary that is destroyed at the end of this statement, so the flag on the
  // next line is read after the point where it would have been set. An unknown ID is reported by a
  // status value here, not by an exception.
  EXPECT_EQ(CWorkbookChangerLTA(sites.workbook).RunAdjustment(42), CWorkbookChangerLTA::kUnknownAdjustmentStatus);
  EXPECT_FALSE(sites.workbook.m_bWorkbookChangedSinceLastFileSave);
}

// An array of a single month. Months count from 1, so 5 is May.
CYearMonthArray MayOf2020() {
  CYearMonthArray months;
  months.m_aMonths.emplace_back(2020, 5);
  return months;
}

// The target values and the months the pages type and tick: an unknown ID
// throws, an equal value keeps the scaled data, a change drops them and
// marks the workbook; the switches stay as they were.
TEST(WorkbookChangerLTA, TargetValuesAndMonths) {
  using C = CWorkbookChangerLTA;
  using A = CLongTermAdjustment;
  // NaN compares unequal to everything and makes every ordered comparison false, so a tolerance
  // check alone may misjudge it. The cases therefore go both from a number to NaN and from NaN to
  // a number, and each must count as a change.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const CYearMonthArray may = MayOf2020();
  // The tolerances are relative to the value. For speed 7.0, 7.0005 is off by about 0.00007 and
  // kept, 7.001 by about 0.00014 and stored, against 1e-4. For temperature 10.0, 10.005 is off by
  // 0.0005 and kept, 10.02 by 0.002 and stored, against 1e-3. From 0 a relative measure fails, yet
  // the step to 0.00005 must still count as equal.
  const struct {
    const char* m_sWhat;
    // Writes the starting value straight into the adjustment, past the changer, so it neither
    // marks the workbook nor drops anything.
    std::function<void(A&)> m_prepare;
    std::function<bool(C&)> m_operation;
    bool m_bChanged;
  } cases[] = {
      {"speed equal within 1e-4", [](A& a) { a.m_pPathwayInputs->m_speedTargetOverride.m_fValue = 7.0f; },
       [](C& c) { return c.SetZKOverrideLTATargetHWSValue(0, 7.0005f); }, false},
      {"speed", [](A& a) { a.m_pPathwayInputs->m_speedTargetOverride.m_fValue = 7.0f; },
       [](C& c) { return c.SetZKOverrideLTATargetHWSValue(0, 7.001f); }, true},
      {"speed from 0", [](A& a) { a.m_pPathwayInputs->m_speedTargetOverride.m_fValue = 0.0f; },
       [](C& c) { return c.SetZKOverrideLTATargetHWSValue(0, 0.00005f); }, false},
      {"speed to no number", [](A& a) { a.m_pPathwayInputs->m_speedTargetOverride.m_fValue = 7.0f; },
       [nan](C& c) { return c.SetZKOverrideLTATargetHWSValue(0, nan); }, true},
      {"temperature equal within 1e-3", [](A& a) { a.m_pPathwayInputs->m_temperatureTargetOverride.m_fValue = 10.0f; },
       [](C& c) { return c.SetZKOverrideLTATargetTMPValue(0, 10.005f); }, false},
      {"temperature", [](A& a) { a.m_pPathwayInputs->m_temperatureTargetOverride.m_fValue = 10.0f; },
       [](C& c) { return c.SetZKOverrideLTATargetTMPValue(0, 10.02f); }, true},
      {"temperature from no number", [nan](A& a) { a.m_pPathwayInputs->m_temperatureTargetOverride.m_fValue = nan; },
       [](C& c) { return c.SetZKOverrideLTATargetTMPValue(0, 10.0f); }, true},
      {"months equal", [may](A& a) { a.m_pPathwayInputs->m_selectedMonths = may; },
       [may](C& c) { return c.SetZKSelectedMonths(0, may); }, false},
      {"months", [](A& a) { a.m_pPathwayInputs->m_selectedMonths = CYearMonthArray(); },
       [may](C& c) { return c.SetZKSelectedMonths(0, may); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    SSites sites;
    CLongTermAdjustment& first = AdjustmentAt(sites.workbook, 0);
    c.m_prepare(first);
    // Set after the preparation, so that only the operation can be what removes it.
    first.m_pScaledFrame = std::make_unique<CDataFrame>();
    {
      CWorkbookChangerLTA changer(sites.workbook);
      EXPECT_EQ(c.m_operation(changer), c.m_bChanged);
    }
    // The frame must go exactly when the call reports a change: kept too long, it would no longer
    // match the inputs; dropped for an equal value, it would have to be computed again for
    // nothing.
    EXPECT_EQ(first.m_pScaledFrame == nullptr, c.m_bChanged);
    EXPECT_EQ(sites.workbook.m_bWorkbookChangedSinceLastFileSave, c.m_bChanged);
    // Entering a target value does not switch the target on; that takes SetForceLTASpeed or
    // SetZKOverrideLTATargetTMP.
    EXPECT_FALSE(first.m_pPathwayInputs->m_speedTargetOverride.m_bIsSet);
    EXPECT_FALSE(first.m_pPathwayInputs->m_temperatureTargetOverride.m_bIsSet);
  }
  SSites sites;
  CWorkbookChangerLTA changer(sites.workbook);
  EXPECT_THROW(changer.SetZKOverrideLTATargetHWSValue(42, 1.0f), std::runtime_error);
  EXPECT_THROW(changer.SetZKOverrideLTATargetTMPValue(42, 1.0f), std::runtime_error);
  EXPECT_THROW(changer.SetZKSelectedMonths(42, may), std::runtime_error);
  EXPECT_THROW(changer.BalanceZKSelectedMonths(42), std::runtime_error);
  CLongTermAdjustment& first = AdjustmentAt(sites.workbook, 0);
  ASSERT_TRUE(changer.SetZKOverrideLTATargetHWSValue(0, 8.5f));
  EXPECT_EQ(first.m_pPathwayInputs->m_speedTargetOverride.m_fValue, 8.5f);
  CYearMonthArray june = may;
  // Only the month number changes and the year stays 2020, so the comparison of the months has to
  // look at the month itself.
  june.m_aMonths.front().m_iMonthOneIndexed = 6;
  ASSERT_TRUE(changer.SetZKSelectedMonths(0, june));
  // Read through the adjustment's getter, which shows that it returns what the changer stored.
  EXPECT_EQ(first.GetSelectedMonths(), june);
}

// A switched-on target without a number keeps the adjustment from scaling.
TEST(WorkbookChangerLTA, ATargetWithoutANumberIsNotReadyForScaling) {
  for (const bool speed : {true, false}) {
    SCOPED_TRACE(speed ? "speed" : "temperature");
    SSites sites;
    CLongTermAdjustment& first = AdjustmentAt(sites.workbook, 0);
    CWorkbookChangerLTA changer(sites.workbook);
    // Comes first, so that the adjustment is ready with both targets off. What makes it unready
    // below is then the missing number and not a missing month.
    changer.SetZKSelectedMonths(0, MayOf2020());
    ASSERT_TRUE(first.IsReadyForScaling());
    // The conditional only picks which of the two setters runs; the returned bool is not used.
    speed ? changer.SetForceLTASpeed(0, true) : changer.SetZKOverrideLTATargetTMP(0, true);
    speed ? changer.SetZKOverrideLTATargetHWSValue(0, std::numeric_limits<float>::quiet_NaN())
          : changer.SetZKOverrideLTATargetTMPValue(0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(first.IsReadyForScaling());
    // The switch is still on, so it is the number alone that makes the adjustment ready again.
    speed ? changer.SetZKOverrideLTATargetHWSValue(0, 7.0f) : changer.SetZKOverrideLTATargetTMPValue(0, 10.0f);
    EXPECT_TRUE(first.IsReadyForScaling());
  }
}

TEST(WorkbookChangerLTA, AddAndRemoveAdjustments) {
  SSites sites;
  {
    CWorkbookChangerLTA changer(sites.workbook);
    // Three ways to fail: an unknown target dataset, an unknown reference dataset and an unknown
    // reference adjustment. Each must throw before anything is added, as the count of 2 below
    // shows.
    EXPECT_THROW(changer.AddAdjustment("Gone", CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID)),
                 std::runtime_error);
    EXPECT_THROW(changer.AddAdjustment("A", CReferenceOption(EReferenceOption::DATASET, "Gone", kNoReferenceAdjustmentID)),
                 std::runtime_error);
    EXPECT_THROW(changer.AddAdjustment("A", CReferenceOption(EReferenceOption::ADJUSTMENT, "", 9)), std::runtime_error);
  }
  EXPECT_EQ(sites.workbook.m_apAdjustments.size(), 2U);
  EXPECT_FALSE(sites.workbook.m_bWorkbookChangedSinceLastFileSave);

  // The new one takes the heights of the one last before it, every
  // quantity's scaling targets one per height.
  AdjustmentAt(sites.workbook, 1).m_pPathwayInputs->m_pVerticalExtrapolation->SetRequestedHeights({60.0f, 90.0f});
  {
    CWorkbookChangerLTA changer(sites.workbook);
    // Returns the new adjustment's ID: 0 and 1 are taken, so it is 2, which is also its position
    // until the removal below.
    EXPECT_EQ(changer.AddAdjustment("N", CReferenceOption(EReferenceOption::DATASET, "M", kNoReferenceAdjustmentID)), 2);
    const CModSettingsVerticalExtrapolation& added =
        *AdjustmentAt(sites.workbook, 2).m_pPathwayInputs->m_pVerticalExtrapolation;
    EXPECT_EQ(added.requested_heights, std::vector<float>({60.0f, 90.0f}));
    // The four settings are converted to pointers to their common type, as the braced list needs
    // elements of one type.
    for (const CVESettingsType* type : {static_cast<const CVESettingsType*>(&added.speed_settings),
                                        static_cast<const CVESettingsType*>(&added.speedSD_settings),
                                        static_cast<const CVESettingsType*>(&added.direction_settings),
                                        static_cast<const CVESettingsType*>(&added.temperature_settings)}) {
      // Two heights, 60 and 90, so each quantity must have two targets, both 0. A list of another
      // length would no longer match the heights one to one.
      EXPECT_EQ(type->scale_to_targets, std::vector<float>(2, 0.0f));
    }
    EXPECT_FALSE(changer.RemoveAdjustment(7));
    // The adjustment that took the removed one as its reference takes its
    // own target.
    EXPECT_TRUE(changer.RemoveAdjustment(0));
  }
  EXPECT_TRUE(sites.workbook.m_bWorkbookChangedSinceLastFileSave);
  // Two at the start, one added and one removed.
  ASSERT_EQ(sites.workbook.m_apAdjustments.size(), 2U);
  // The removal shifts the list: the adjustment that was second is now at position 0, and its
  // reference to the removed one has become NONE rather than an ID that leads nowhere.
  EXPECT_EQ(AdjustmentAt(sites.workbook, 0).GetReferenceOption(),
            CReferenceOption(EReferenceOption::NONE, "", kNoReferenceAdjustmentID));
  // The added adjustment, now at position 1, keeps its own target and its reference, since it had
  // nothing to do with the removed one.
  EXPECT_EQ(AdjustmentAt(sites.workbook, 1).GetTargetDatasetID(), "N");
  EXPECT_EQ(AdjustmentAt(sites.workbook, 1).GetReferenceOption().m_sDatasetID, "M");
}

TEST(WorkbookChangerLTA, RemovingADatasetTakesTheAdjustmentsThatUseIt) {
  struct SCase {
    const char* m_sDataset;
    bool m_bRemoved;
    // Compared as a whole list, so the order counts as well as the IDs.
    std::vector<std::string> m_aDatasetsLeft;
    std::size_t m_nAdjustmentsLeft;
  };
  // "M" is the reference dataset of adjustment 0, while adjustment 1 names adjustment 0 and not
  // "M", so one is left. "N" is the target of adjustment 1 alone, so again one is left. The
  // unknown dataset returns false and leaves everything in place.
  const SCase cases[] = {
      {"A", true, {"M", "N"}, 0},  // both use A, the second through the first
      {"M", true, {"A", "N"}, 1},
      {"N", true, {"A", "M"}, 1},
      {"Gone", false, {"A", "M", "N"}, 2},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sDataset);
    SSites sites;
    {
      CWorkbookChanger changer(sites.workbook);
      EXPECT_EQ(changer.RemoveDataset(c.m_sDataset), c.m_bRemoved);
    }
    EXPECT_EQ(sites.workbook.GetDatasetIDs(false), c.m_aDatasetsLeft);
    // Only the number left is compared, not which adjustments they are.
    EXPECT_EQ(sites.workbook.m_apAdjustments.size(), c.m_nAdjustmentsLeft);
  }
}

TEST(WorkbookChangerLTA, RenamedDatasetsAreFollowedByTheAdjustments) {
  SSites sites;
  {
    CWorkbookChanger changer(sites.workbook);
    // The dataset gets its new ID here, in the test itself; RenameDatasetReferences is then told
    // the old and the new ID so that the adjustments follow.
    sites.workbook.GetDataset("M")->m_sDatasetID = "Merra";
    changer.RenameDatasetReferences("M", "Merra");
  }
  EXPECT_EQ(AdjustmentAt(sites.workbook, 0).GetReferenceOption().m_sDatasetID, "Merra");
  // Adjustment 1 refers to an adjustment and not to a dataset, so the rename must not turn its
  // reference into another kind.
  EXPECT_EQ(AdjustmentAt(sites.workbook, 1).GetReferenceOption().m_eKind, EReferenceOption::ADJUSTMENT);
}

}  // namespace
}  // namespace aeolyx_engine_lib
