// Power Curve Validity on the generic demo mast and small made frames: the
// preview rows of one or several flags, the Flagging page's preview
// against the engine's unit for the same settings, the reuse of a current
// preview, the warning that keeps OK disabled, the remembered page, and
// the command's revision against the engine's run, with Cancel changing
// nothing.
#include "ui/flags/dlg_flag_power_curve_validity.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <chrono>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "grids/page_grids.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/control_test_helpers.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/ui_test_helpers.h"
#include "ui/flags/flag_commands.h"
#include "ui/flags/page_flag_power_curve_validity_flagging.h"
#include "ui/flags/page_flag_power_curve_validity_inputs.h"
#include "ui/flags/page_flag_power_curve_validity_outputs.h"
#include "ui/flags/power_curve_validity_test_helpers.h"
#include "plotting/plot_curvilinear.h"
#include "ui/plots/plot_boxplot.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/utilities/generated_masts_test_helper.h"
#include "platform/held_clock.h"
#include "platform/window_messages.h"
#include "grids/grid_valid_ranges.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/check_list_boxes.h"
#include <QCheckBox>
#include <QLineEdit>
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::TestWriteKey;
using testing::Control;
using testing::WarmTheMast;

using SRow = std::pair<std::string, std::int64_t>;

// Flattens the rows to name and step count, the same shape the grid overload gives, so that what
// is shown and what is computed compare with one EXPECT_EQ.
std::vector<SRow> RowsOf(const std::vector<SNamedSegmentChain>& rows) {
  std::vector<SRow> flat;
  for (const SNamedSegmentChain& row : rows) {
    flat.emplace_back(row.m_strName, row.m_chain.GetNumberOfTimeSteps());
  }
  return flat;
}

// Column -1 holds the row's name and column 0 its count. A count cell that is not a plain whole
// number reads as 0, since toLongLong gives 0 on failure.
std::vector<SRow> RowsOf(const CGridSegmentChains& grid) {
  std::vector<SRow> flat;
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    flat.emplace_back(grid.GetText(-1, row).toStdString(), grid.GetText(0, row).toLongLong());
  }
  return flat;
}

// Two of the mast's own flags.
std::pair<std::string, std::string> TwoFlagsOf(const CDataFrame& frame) {
  // The set is sorted and free of duplicates, so the pair is the same on every run and its two ids
  // differ.
  const std::set<std::string> ids = frame.GetFlagManager().GetFlagIDs(false, false);
  EXPECT_GE(ids.size(), 2u);
  return {*ids.begin(), *std::next(ids.begin())};
}

// GoogleTest builds this fixture anew for each test, so the services, profile and preferences
// below start fresh and a tab saved by one test does not decide the opening page of another.
class DlgFlagPowerCurveValidityTest : public ::testing::Test {
 protected:
  // The page's preview once its computation ended.
  static std::vector<SRow> WaitForPreview(CDlgFlagPowerCurveValidity& dialog) {
    // Waits up to 20 seconds for the computation to end, then delivers the posted events, so that
    // a result handed over by an event is in the grid before the rows are read.
    CPageFlagPowerCurveValidityFlagging& page = dialog.GetFlaggingPage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.IsRunning(); }, 20000));
    QCoreApplication::sendPostedEvents();
    return RowsOf(Control<CGridSegmentChains>(page, IDC_PCV_PREVIEW));
  }
  // Picks a flag as a user would. Qt emits activated for user choices and not for a selection made
  // in code, so the signal is sent by hand; without it the page would not hear of the new flag. A
  // failed ASSERT leaves this helper and not the calling test.
  static void ChooseFlag(CDlgFlagPowerCurveValidity& dialog, std::int32_t variable, const char* flag) {
    auto& combo =
        Control<CComboBoxOfFlags>(dialog.GetFlaggingPage(), kPcvFlagCombos[static_cast<std::size_t>(variable)]);
    ASSERT_TRUE(combo.isEnabled()) << variable;
    ASSERT_TRUE(combo.SelectFlagID(flag));
    emit combo.activated(combo.currentIndex());
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

// Builds settings and unit results by hand, with no computation, to pin how MakeFlagPresenceRows
// merges variables: chains under the same flag are united, and the last row, All, unites the
// chains of all flags.
TEST(PowerCurveValidityPreview, AFlagCountsEachStepOnceAndAllCountsEveryFlaggedStepOnce) {
  aeolyx_engine_lib::CWorkbook workbook;
  const CDataFrame& frame =
      *aeolyx_engine_lib::testing::AddDataset(workbook, "DS1", "2020-01-01T00:00", 100).m_pDataFrame;
  struct SVariable {
    std::int32_t eVariable;
    const char* szFlag;
    std::int64_t iFirst;
    std::int64_t iLast;
  };
  // First and last steps are inclusive. In the first case 10 to 19 and 15 to 24 share one flag and
  // unite to 10 to 24, which is 15 steps and not 20. In the third, Thin has 5 + 10 = 15 steps, Hot
  // has 1, and All has 16. Variable 3 is listed before variable 0 there, so the expected order
  // shows that rows follow the unit's results and not the variable numbers.
  const struct {
    const char* szName;
    std::vector<SVariable> variables;
    std::vector<SRow> rows;
  } cases[] = {
      {"one flag for two variables", {{0, "Hot", 10, 19}, {1, "Hot", 15, 24}}, {{"Hot", 15}, {"All", 15}}},
      {"two flags", {{0, "Hot", 10, 19}, {2, "Thin", 15, 24}}, {{"Hot", 10}, {"Thin", 10}, {"All", 15}}},
      {"in the order first met",
       {{3, "Thin", 0, 4}, {0, "Hot", 50, 50}, {4, "Thin", 90, 99}},
       {{"Thin", 15}, {"Hot", 1}, {"All", 16}}},
      {"nothing out of range", {{0, "Hot", 1, 0}}, {{"Hot", 0}, {"All", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    CModSettingsFlagPowerCurveValidity settings;
    aeolyx_engine_lib::CVizadivaPowerCurveValidity unit;
    for (const SVariable& variable : c.variables) {
      auto& entry = settings.m_mapDefinitions[variable.eVariable];
      entry.m_eSetting = CModSettingsFlagPowerCurveValidity::ONE_RANGE;
      entry.m_idFlag = variable.szFlag;
      auto& result = unit.m_aVariableResults.emplace_back();
      result.m_eVariable = variable.eVariable;
      // A last step before the first stands for no steps at all, as in the case 1 to 0. The flag
      // then still gets its row, with a count of 0.
      result.m_Overall.m_ErroneousChain = variable.iLast >= variable.iFirst
                                              ? CSegmentChain(frame, CSegment(variable.iFirst, variable.iLast))
                                              : CSegmentChain(frame);
    }
    EXPECT_EQ(RowsOf(MakeFlagPresenceRows(frame, settings, unit)), c.rows);
  }
}

// Compares the Flagging page's grid with rows built from a fresh run of the engine, and counts
// computations to show that a current preview is kept instead of being made again.
TEST_F(DlgFlagPowerCurveValidityTest, ThePreviewIsTheEnginesAndIsReusedWhileNothingChanged) {
  testing::SRealDataset real(testing::kGenericMast);
  WarmTheMast(real.Dataset());
  const CDataFrame& frame = *real.Dataset().m_pDataFrame;
  const auto [first, second] = TwoFlagsOf(frame);
  CDlgFlagPowerCurveValidity dialog(real.m_workbook);
  // With no delay the preview starts without a quiet time, which keeps the waits below short.
  dialog.GetFlaggingPage().SetDelayMs(0);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const int nFlagging = dialog.GetSheet().GetPageCount() - 1;
  // Passes if the switch succeeds or if the page was already the active one.
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(nFlagging) || dialog.GetSheet().GetActiveIndex() == nFlagging);
  const std::vector<std::int32_t> considered = dialog.GetSettings().GetConsideredVariables();
  // Two considered variables are needed below: one changes its flag while at least one other keeps
  // the first flag.
  ASSERT_GE(considered.size(), 2u);
  // The wait comes first, so the grid has settled before the engine runs on the same frame and
  // settings. The filter criteria are newly made for the frame, with nothing set on them here. The
  // lambda returns the rows, so it uses EXPECT: an ASSERT needs a function that returns nothing.
  const auto expectEngine = [&](const char* szAfter) -> std::vector<SRow> {
    SCOPED_TRACE(szAfter);
    const std::vector<SRow> shown = WaitForPreview(dialog);
    aeolyx_engine_lib::CVizadivaPowerCurveValidity unit;
    EXPECT_TRUE(unit.Generate(frame, dialog.GetSettings(), aeolyx_engine_lib::CFilterCriteria(frame)));
    EXPECT_EQ(shown, RowsOf(MakeFlagPresenceRows(frame, dialog.GetSettings(), unit)));
    return shown;
  };
  // The variables that are not considered take no flag.
  for (std::int32_t variable = 0; variable < 6; ++variable) {
    // The combo of a variable left out of consideration must be disabled, which is also why
    // ChooseFlag insists on an enabled one.
    const bool bConsidered = std::find(considered.begin(), considered.end(), variable) != considered.end();
    EXPECT_EQ(Control<CComboBoxOfFlags>(dialog.GetFlaggingPage(), kPcvFlagCombos[static_cast<std::size_t>(variable)])
                  .isEnabled(),
              bConsidered)
        << variable;
  }
  const auto& note = Control<QLabel>(dialog.GetFlaggingPage(), IDC_PCV_FLAGGING_NOTE);
  for (const std::int32_t variable : considered) {
    ChooseFlag(dialog, variable, first.c_str());
  }
  const std::vector<SRow> oneFlag = expectEngine("one flag for every variable");
  // One row for the single flag and one for All.
  ASSERT_EQ(oneFlag.size(), 2u);
  EXPECT_GT(oneFlag.back().second, 50) << "the warmed steps with a temperature";
  EXPECT_FALSE(note.isVisible());

  // Read after the first preview has settled, so the difference below covers the next change
  // alone.
  const int nComputations = dialog.GetFlaggingPage().GetComputationCount();
  ChooseFlag(dialog, considered.back(), second.c_str());
  const std::vector<SRow> twoFlags = expectEngine("another flag for the last variable");
  // The first flag, the second flag and All. The first keeps its row because another considered
  // variable still sets it.
  EXPECT_EQ(twoFlags.size(), 3u);
  // Changing a flag moves steps from one name to another but does not alter which steps are out of
  // range, so the All row must stay the same.
  EXPECT_EQ(twoFlags.back(), oneFlag.back()) << "every flagged step once, whichever flag";
  EXPECT_TRUE(note.isVisible());
  EXPECT_EQ(dialog.GetSettings().GetFlagID(considered.back()), second);
  // One change of flag costs exactly one computation, and the count must be the same after the
  // trip to another page below.
  EXPECT_EQ(dialog.GetFlaggingPage().GetComputationCount(), nComputations + 1);
  // Another page and back with nothing changed: the same preview, not
  // computed anew.
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(0));
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(nFlagging));
  EXPECT_EQ(WaitForPreview(dialog), twoFlags);
  EXPECT_EQ(dialog.GetFlaggingPage().GetComputationCount(), nComputations + 1);
}

// Two conditions show in the cases: the typed width must be at least 0.5, with 0.5 itself
// accepted, and it must differ from the present one by more than a tiny tolerance. So 0.4 is
// refused although it is far from 3.0, and 3.00001 is refused because it is practically 3.0. NaN,
// the value for text that is no number, is refused as well.
TEST(PowerCurveValidityBinSize, ATypedWidthCountsFromHalfAMetrePerSecondWhenItDiffers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double typed;
    double present;
    bool bNew;
  } cases[] = {{3.00001, 3.0, false}, {2.0, 3.0, true}, {0.4, 3.0, false}, {0.5, 3.0, true},
               {nan, 3.0, false},     {1.0, 0.0, true}, {3.0, 3.0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsNewSpeedBinWidth(c.typed, c.present), c.bNew) << c.typed << " for " << c.present;
  }
}

// Each edit of the Inputs page reaches the shared settings at once.
TEST_F(DlgFlagPowerCurveValidityTest, InputEditsReachTheSharedSettings) {
  using CPCV = CModSettingsFlagPowerCurveValidity;
  // The combo arrays are indexed by the variable's number. As in ChooseFlag, activated has to be
  // emitted by hand after a selection in code.
  const auto choose = [](CPageFlagPowerCurveValidityInputs& page, std::int32_t variable, std::int32_t setting) {
    auto& combo = Control<CComboBoxOfIntegers>(page, kPcvSettingCombos[static_cast<std::size_t>(variable)]);
    ASSERT_TRUE(combo.SelectItemData(setting));
    emit combo.activated(combo.currentIndex());
  };
  // QLineEdit emits textEdited for typing but not for setText, so the signal is sent here to make
  // the text count as typed.
  const auto typeBinSize = [](CPageFlagPowerCurveValidityInputs& page, const char* text) {
    auto& edit = Control<QLineEdit>(page, IDC_PCV_BIN_SIZE);
    edit.setText(text);
    emit edit.textEdited(text);
  };
  // Shear considered, from the speeds chosen in the window.
  const auto calculateShearHere = [&choose](CPageFlagPowerCurveValidityInputs& page) {
    choose(page, CPCV::SHEAR, CPCV::ONE_RANGE);
    auto& definition = Control<CComboBoxOfColumns>(page, kPcvDefinitionCombos[CPCV::SHEAR]);
    ASSERT_TRUE(definition.SelectSpecialOption(kDefinedInWindowOptionID));
    emit definition.activated(definition.currentIndex());
  };
  // Returns a copy of the ranges, since the lambda's auto return type drops the reference; a
  // result can therefore be held without tying it to the settings. A variable without a definition
  // makes at throw instead of adding an empty entry.
  const auto rangesOf = [](const CPCV& settings, std::int32_t variable) {
    return settings.m_mapDefinitions.at(variable).m_definition.m_aValidRanges;
  };
  // One edit of the page and the check of what it did. The check also gets the settings from
  // before the edit, for cases that compare with a starting value instead of a fixed number.
  struct SCase {
    const char* szName;
    std::function<void(CPageFlagPowerCurveValidityInputs&)> edit;
    std::function<void(const CPCV& before, const CPCV& after)> check;
  };
  // The first two cases start from a width of 3 and must leave it there: 3.00001 is too close to
  // count as new, and "wide" holds no number.
  const SCase cases[] = {
      {"a bin size within the tolerance", [&](auto& page) { typeBinSize(page, "3.00001"); },
       [](const CPCV&, const CPCV& after) { EXPECT_FLOAT_EQ(after.m_fSpeedBinWidth, 3.0f); }},
      {"a bin size without a number", [&](auto& page) { typeBinSize(page, "wide"); },
       [](const CPCV&, const CPCV& after) { EXPECT_FLOAT_EQ(after.m_fSpeedBinWidth, 3.0f); }},
      {"per-bin ranges follow a new bin size",
       [&](auto& page) {
         // The ranges are split by bin first, so the new width finds a table to rebuild. A width
         // of 3 gives 9 bins and a width of 2 gives 13, and each new bin must carry the minimum
         // that the single range had before.
         choose(page, CPCV::TEMPERATURE, CPCV::RANGE_BY_SPEED_BIN);
         typeBinSize(page, "2");
       },
       [&](const CPCV& before, const CPCV& after) {
         EXPECT_FLOAT_EQ(after.m_fSpeedBinWidth, 2.0f);
         const auto ranges = rangesOf(after, CPCV::TEMPERATURE);
         ASSERT_EQ(ranges.size(), 13u);
         for (const auto& range : ranges) {
           EXPECT_FLOAT_EQ(range.m_fMinimum, rangesOf(before, CPCV::TEMPERATURE).front().m_fMinimum);
         }
       }},
      {"one range repeated for every bin, then the first kept",
       [&](auto& page) {
         // Going to ranges by bin copies the one range into every bin; going back keeps the first
         // bin's range and drops the others.
         choose(page, CPCV::TEMPERATURE, CPCV::RANGE_BY_SPEED_BIN);
         auto& grid = Control<CGridValidRangesBySpeedBin>(page, IDC_PCV_RANGES_BY_BIN);
         // isVisibleTo asks whether the grid would show if the page did, so the result does not
         // depend on the page being on the screen.
         EXPECT_TRUE(grid.isVisibleTo(&page));
         EXPECT_EQ(grid.GetNumberOfRows(), 9);
         // SetText takes column then row, while OnGridCellChanged takes row then column. These two
         // calls write the minimum of the first and second bins, and just the second cell is
         // announced to the page.
         grid.SetText(0, 0, "-30");
         grid.SetText(0, 1, "-10");
         page.OnGridCellChanged(1, 0);
         choose(page, CPCV::TEMPERATURE, CPCV::ONE_RANGE);
       },
       [&](const CPCV&, const CPCV& after) {
         const auto ranges = rangesOf(after, CPCV::TEMPERATURE);
         ASSERT_EQ(ranges.size(), 1u);
         // The first bin's -30 must survive, not the -10 of the second bin, which was the cell
         // last announced.
         EXPECT_FLOAT_EQ(ranges.front().m_fMinimum, -30.0f);
       }},
      {"a range typed into the grid",
       [&](auto& page) {
         auto& grid = Control<CGridValidRanges>(page, IDC_PCV_RANGES);
         // The grid lists the parameters it shows, so the temperature's row is searched for and
         // not assumed. Its distance from the start of the list is the row number.
         const auto& shown = grid.m_aShownParameters;
         const auto row = std::find_if(shown.begin(), shown.end(),
                                       [](const auto& each) { return each.m_eVariable == CPCV::TEMPERATURE; });
         ASSERT_NE(row, shown.end());
         const int nRow = static_cast<int>(row - shown.begin());
         // Minimum and maximum are both written before the page is told, so it sees the finished
         // range of -25 to 45 and not a half-edited one.
         grid.SetText(0, nRow, "-25");
         grid.SetText(1, nRow, "45");
         page.OnGridCellChanged(nRow, 1);
       },
       [&](const CPCV&, const CPCV& after) {
         const auto ranges = rangesOf(after, CPCV::TEMPERATURE);
         ASSERT_EQ(ranges.size(), 1u);
         EXPECT_FLOAT_EQ(ranges.front().m_fMinimum, -25.0f);
         EXPECT_FLOAT_EQ(ranges.front().m_fMaximum, 45.0f);
       }},
      {"shear calculated from the checked speeds, then from none",
       [&](auto& page) {
         calculateShearHere(page);
         auto& sources = Control<CCheckboxListOfColumns>(page, IDC_PCV_SHEAR_SOURCES);
         // The list of speeds can be used once the shear is defined in the window, and it starts
         // with all six mean speeds checked.
         EXPECT_TRUE(sources.isEnabled());
         EXPECT_EQ(sources.GetCheckedColumnKeys().size(), 6u) << "every mean speed, checked";
       },
       [&](const CPCV&, const CPCV& after) {
         const auto& shear = after.m_mapDefinitions.at(CPCV::SHEAR).m_definition;
         EXPECT_FALSE(shear.m_bUseDataColumn);
         EXPECT_EQ(shear.m_asSourceColumnIDs.size(), 6u);
       }},
      {"Select all over a fully checked list unchecks it",
       [&](auto& page) {
         // The list starts fully checked, as the case above shows, so a single click on Select all
         // clears it. No sources is a state the settings must be able to hold: the check expects
         // an empty list and not the former six.
         calculateShearHere(page);
         Control<QCheckBox>(page, IDC_PCV_SHEAR_SELECT_ALL).click();
       },
       [&](const CPCV&, const CPCV& after) {
         EXPECT_TRUE(after.m_mapDefinitions.at(CPCV::SHEAR).m_definition.m_asSourceColumnIDs.empty());
       }},
  };
  // Each case gets its own mast and window, so an edit in one case cannot change the starting
  // settings of the next.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    testing::SRealDataset real(testing::kGenericMast);
    CDlgFlagPowerCurveValidity dialog(real.m_workbook);
    dialog.show();
    ASSERT_TRUE(dialog.GetSheet().SetActivePage(0) || dialog.GetSheet().GetActiveIndex() == 0);
    // A copy, because GetSettings returns a reference to the live settings; with a reference,
    // before and after would be the same object.
    const CPCV before = dialog.GetSettings();
    c.edit(dialog.GetInputsPage());
    c.check(before, dialog.GetSettings());
  }
}

// Every cell of the grid as the formatter writes it.
void ExpectTable(const CGridFormattedData& grid, const CGridFormatter& formatter) {
  // The sizes are asserted before the cells are read, so a grid of the wrong size ends the
  // comparison instead of being read past its edge. The caller goes on after such a failure.
  ASSERT_EQ(grid.GetNumberOfRows(), formatter.GetNumberOfRows());
  ASSERT_EQ(grid.GetNumberOfColumns(), formatter.GetNumberOfColumns());
  for (int row = 0; row < formatter.GetNumberOfRows(); ++row) {
    for (int col = 0; col < formatter.GetNumberOfColumns(); ++col) {
      EXPECT_EQ(grid.GetText(col, row), formatter.GetCellText(col, row)) << col << ", " << row;
    }
  }
}

// Runs the engine a second time with the page's own settings and filter, then compares first the
// counts and then every cell of the tables.
TEST_F(DlgFlagPowerCurveValidityTest, TheOutputTablesAreTheEnginesForTheSameSettingsAndFilter) {
  testing::SRealDataset real(testing::kGenericMast);
  WarmTheMast(real.Dataset());
  const CDataFrame& frame = *real.Dataset().m_pDataFrame;
  CDlgFlagPowerCurveValidity dialog(real.m_workbook);
  CPageFlagPowerCurveValidityOutputs& page = dialog.GetOutputsPage();
  page.SetDelayMs(0);
  dialog.show();
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(1));
  // Not running alone is not enough: it can also be true before the first computation has begun. A
  // count of possible steps above zero shows that a result has arrived.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page.IsRunning() && page.GetOutputs().m_iPossible > 0; }, 20000));
  QCoreApplication::sendPostedEvents();

  // Copies the criteria from the page's filter panel, so that the engine's run and the page's run
  // use the same filter.
  const aeolyx_engine_lib::CFilterCriteria filter(*page.GetFilterSubdialog()->GetFilterCriteria());
  aeolyx_engine_lib::CVizadivaPowerCurveValidity unit;
  // The unit has to be generated first, because the outputs are calculated from it.
  ASSERT_TRUE(unit.Generate(frame, dialog.GetSettings(), filter));
  aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs outputs;
  ASSERT_TRUE(outputs.Calculate(real.m_workbook, dialog.GetSettings(), filter, unit));
  EXPECT_EQ(page.GetOutputs().m_iPossible, outputs.m_iPossible);
  EXPECT_EQ(page.GetOutputs().m_iWithinRange, outputs.m_iWithinRange);
  EXPECT_EQ(page.GetOutputs().m_iOutOfRange, outputs.m_iOutOfRange);
  EXPECT_GT(outputs.m_iOutOfRange, 50u) << "the warmed steps";
  const std::vector<std::unique_ptr<CGridFormatter>> tables = MakePcvOutputTables(outputs);
  auto& display = Control<CComboBoxOfIntegers>(page, IDC_PCV_DISPLAY);
  // One index n serves three lists: the formatters, the grid ids and the item data of the display
  // combo. A table added to one of them must take the same place in the others.
  for (std::size_t n = 0; n < kPcvTableGrids.size(); ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(display.SelectItemData(static_cast<std::int64_t>(n)));
    emit display.activated(display.currentIndex());
    const auto& grid = Control<CGridFormattedData>(page, kPcvTableGrids[n]);
    // A grid must be filled and also be the one on show after its display is chosen.
    EXPECT_TRUE(grid.isVisible()) << "the display's table";
    ExpectTable(grid, *tables[n]);
  }
}

// The outputs page's filter panel shows the sensors of the dataset chosen,
// the second of the workbook here.
TEST_F(DlgFlagPowerCurveValidityTest, TheOutputsFilterPanelsSensorsAreThoseOfTheDatasetChosen) {
  const testing::CGeneratedMasts masts;
  aeolyx_engine_lib::CWorkbook workbook;
  // ImportInto returns the dataset whose id is checked below. The window opens first and the
  // dataset is then chosen in the combo, so the test covers a change of dataset and not just the
  // opening state.
  const std::string south = masts.ImportInto(workbook).m_sDatasetID;
  CDlgFlagPowerCurveValidity dialog(workbook);
  CPageFlagPowerCurveValidityOutputs& page = dialog.GetOutputsPage();
  page.SetDelayMs(0);
  dialog.show();
  auto& datasets = Control<CComboBoxOfDatasets>(dialog, IDC_REVISE_DATASET_COMBO);
  ASSERT_TRUE(datasets.SelectDatasetID(south));
  emit datasets.activated(datasets.currentIndex());
  // Confirms that the choice reached the shared settings before the Outputs page is opened;
  // otherwise a wrong sensor list could not be told from a choice that was never taken over.
  ASSERT_EQ(dialog.GetSettings().m_idDataset, south);
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page.IsRunning(); }, 20000));
  ASSERT_NE(page.GetFilterSubdialog(), nullptr);
  EXPECT_EQ(page.GetFilterSubdialog()->GetDatasetID(), south);
  testing::ExpectSensorsOf(*page.GetFilterSubdialog(), south);
}

// The temperature's graphs by speed bin, shaded below and above its valid
// range: one pair of bands over every bin for one range, a pair per bin for
// ranges by bin; the boxplot's bins are its boxes, the scatter plot's the
// speeds.
TEST_F(DlgFlagPowerCurveValidityTest, TheGraphsShadeWhatLiesOutsideTheValidRanges) {
  using CPCV = CModSettingsFlagPowerCurveValidity;
  using COutputs = CPageFlagPowerCurveValidityOutputs;
  // Two graphs times two kinds of range make four runs, each on its own mast and window.
  for (const COutputs::EDisplay graph : {COutputs::BOXPLOT, COutputs::SCATTER_PLOT}) {
    for (const bool bByBin : {false, true}) {
      SCOPED_TRACE(std::string(graph == COutputs::BOXPLOT ? "boxplot, " : "scatter plot, ") +
                   (bByBin ? "a range per bin" : "one range"));
      testing::SRealDataset real(testing::kGenericMast);
      WarmTheMast(real.Dataset());
      CDlgFlagPowerCurveValidity dialog(real.m_workbook);
      COutputs& page = dialog.GetOutputsPage();
      page.SetDelayMs(0);
      dialog.show();
      if (bByBin) {
        auto& setting = Control<CComboBoxOfIntegers>(dialog.GetInputsPage(), kPcvSettingCombos[CPCV::TEMPERATURE]);
        ASSERT_TRUE(setting.SelectItemData(CPCV::RANGE_BY_SPEED_BIN));
        emit setting.activated(setting.currentIndex());
      }
      // The two getters return different plot types, and the cast gives both arms of the
      // conditional the common base type.
      const plotting::MPlotCartesian& plot = graph == COutputs::BOXPLOT
                                                 ? static_cast<const plotting::MPlotCartesian&>(page.GetBoxplot())
                                                 : page.GetScatterPlot();
      testing::ShowTemperatureGraph(dialog, graph, plot);

      const std::vector<float> speeds = dialog.GetSettings().GetSpeedBins();
      // The x of bin edge i.
      const auto edge = [&](std::size_t i) { return graph == COutputs::BOXPLOT ? static_cast<float>(i) : speeds[i]; };
      // Where a single range's bands end. In the boxplot that is the number of edges, one more
      // than the index of the last edge; in the scatter plot it is the highest speed.
      const float last = graph == COutputs::BOXPLOT ? static_cast<float>(speeds.size()) : speeds.back();
      const auto& ranges = dialog.GetSettings().m_mapDefinitions.at(CPCV::TEMPERATURE).m_definition.m_aValidRanges;
      // A list of n edges bounds n - 1 bins, hence one range fewer than there are speeds.
      ASSERT_EQ(ranges.size(), bByBin ? speeds.size() - 1 : 1u);
      const std::vector<plotting::SHighlightBand>& bands = plot.GetHighlightBands();
      ASSERT_EQ(bands.size(), 2 * ranges.size());
      for (std::size_t n = 0; n < bands.size(); ++n) {
        // Bands come in pairs, the even one below the minimum and the odd one above the maximum,
        // so n / 2 gives the range. With ranges by bin, bands 4 and 5 belong to range 2 and reach
        // from edge 2 to edge 3.
        const aeolyx_engine_lib::SFloatRange& range = ranges[n / 2];
        const plotting::SHighlightBand& band = bands[n];
        EXPECT_EQ(band.crColor, GetPcvShadingColor());
        EXPECT_FLOAT_EQ(band.fXFrom, bByBin ? edge(n / 2) : edge(0));
        EXPECT_FLOAT_EQ(band.fXTo, bByBin ? edge(n / 2 + 1) : last);
        if (n % 2 == 0) {
          EXPECT_FLOAT_EQ(band.fYTo, range.m_fMinimum) << "below the minimum";
          // The outer end of a band has no fixed value here; it just has to lie beyond the limit
          // so that the band has some height. The same holds for the upper band.
          EXPECT_LT(band.fYFrom, range.m_fMinimum);
        } else {
          EXPECT_FLOAT_EQ(band.fYFrom, range.m_fMaximum) << "above the maximum";
          EXPECT_GT(band.fYTo, range.m_fMaximum);
        }
      }
      EXPECT_TRUE(plot.AreBandsShown());
      EXPECT_EQ(plot.GetSeriesCount(), 1u);
    }
  }
}

// Each change takes another flag into the filter; the one computation
// that runs is that of the last filter. The quiet time, an hour, passes on
// the test's clock: the changes fall within it however late the test's
// thread runs, and only the test ends it.
TEST_F(DlgFlagPowerCurveValidityTest, FilterChangesWithinTheQuietTimeComputeOnceForTheLastFilter) {
  // Declared before the dialog and so destroyed after it, which keeps the clock alive for as long
  // as the page that is given it.
  platform::CHeldClock clock;
  testing::SRealDataset real(testing::kGenericMast);
  const CDataFrame& frame = *real.Dataset().m_pDataFrame;
  CDlgFlagPowerCurveValidity dialog(real.m_workbook);
  CPageFlagPowerCurveValidityOutputs& page = dialog.GetOutputsPage();
  dialog.show();
  ASSERT_TRUE(dialog.GetSheet().SetActivePage(1));
  // The computation started by opening the page must end before the count is read, or it would be
  // added to the one computation expected below. The page gets the held clock after this wait,
  // because nothing would advance that clock here.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page.IsRunning(); }, 20000));
  QCoreApplication::sendPostedEvents();
  const int nBefore = page.GetComputationsRun();
  constexpr std::chrono::hours kQuietTime(1);
  page.SetClock(clock);
  page.SetDelayMs(std::chrono::milliseconds(kQuietTime).count());
  // A reference to the panel's live criteria and not a copy: the loop changes the filter through
  // it, and the last line of the test checks against its final state.
  aeolyx_engine_lib::CFilterCriteria& criteria = *page.GetFilterSubdialog()->GetFilterCriteria();
  const std::set<std::string> flags = frame.GetFlagManager().GetFlagIDs(false, false);
  ASSERT_GE(flags.size(), 3u);
  auto flag = flags.begin();
  // Three changes, each followed by 50 ms on the held clock, add up to 150 ms, far less than the
  // hour of quiet time.
  for (int n = 0; n < 3; ++n, ++flag) {
    criteria.m_flagCriterion = aeolyx_engine_lib::CFilterCriterionFlag(std::set<std::string>{*flag});
    // The criteria were changed behind the panel's back, so the message that announces a new
    // filter is sent to the page directly.
    platform::SendWindowMessage(&page, platform::WM_FILTER_SETTINGS_CHANGED);
    QCoreApplication::processEvents();
    clock.Advance(std::chrono::milliseconds(50));
  }
  // IsRunning is true during the quiet time too, not just while the engine computes. The wait
  // below relies on this: it cannot end before the delayed computation has.
  EXPECT_TRUE(page.IsRunning()) << "still within the quiet time";
  // A full hour after the last advance, so the quiet time has passed even when it is counted from
  // the last change.
  clock.Advance(kQuietTime);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page.IsRunning(); }, 20000));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(page.GetComputationsRun(), nBefore + 1);
  // criteria now holds the third flag. A unit computed for the first or second flag would not be
  // up to date with it, so this shows which filter was used and not just how many runs there were.
  EXPECT_TRUE(page.GetUnit().IsUpToDate(frame, dialog.GetSettings(), criteria));
}

// Opens two windows, one on a frame without a speed column and one on the demo mast, so that both
// states of the warning and of OK are seen.
TEST_F(DlgFlagPowerCurveValidityTest, SettingsThatCannotBeAppliedAreNamedAndKeepOKDisabled) {
  // A frame with a temperature and no speed: no hub-height column.
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& dataset =
      aeolyx_engine_lib::testing::AddDataset(workbook, "DS1", "2020-01-01T00:00", 50);
  // The values are assigned for all 50 steps the dataset was made with, so the missing speed is
  // what the message is about.
  aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "T", 6, 1, 2.0f)
      .GetValuesForWriting(TestWriteKey())
      .assign(50, 10.0f);
  CDlgFlagPowerCurveValidity dialog(workbook);
  dialog.show();
  EXPECT_EQ(dialog.GetWarningText(), "Invalid hub height wind speed column");
  EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled());

  testing::SRealDataset real(testing::kGenericMast);
  CDlgFlagPowerCurveValidity valid(real.m_workbook);
  valid.show();
  // An empty text stands for settings that can be applied, and OK goes with it.
  EXPECT_EQ(valid.GetWarningText(), "");
  EXPECT_TRUE(Control<QPushButton>(valid, IDOK).isEnabled());
}

TEST_F(DlgFlagPowerCurveValidityTest, TheCommandFlagsAsTheEngineDoesAndCancelChangesNothing) {
  enum class EEnd { OK, CANCEL, ESCAPE };
  // Ends the dialog in three ways on a new mast each time. OK must do what the engine does with
  // the same settings; Cancel and Escape must leave the dataset as it was.
  for (const EEnd eEnd : {EEnd::OK, EEnd::CANCEL, EEnd::ESCAPE}) {
    const bool bOK = eEnd == EEnd::OK;
    SCOPED_TRACE(bOK ? "OK" : eEnd == EEnd::CANCEL ? "Cancel" : "Escape");
    testing::SRealDataset real(testing::kGenericMast);
    // The command works on one dataset and the engine on the other. Both are warmed alike, so that
    // any difference at the end comes from how the settings were applied.
    WarmTheMast(real.Dataset());
    WarmTheMast(real.EngineDataset());
    const auto [first, second] = TwoFlagsOf(*real.Dataset().m_pDataFrame);
    // Taken after the warming, so those changed temperatures do not count as a change made by the
    // command.
    const aeolyx_engine_lib::testing::SFrameState before(real.Dataset());
    const std::size_t nRevisions = real.Dataset().m_revisionStack.m_aRevisions.size();
    CModSettingsFlagPowerCurveValidity applied;
    // Registered before the command runs, because the command shows its dialog and the callback
    // answers it from inside that call. The value returned tells whether the dialog was accepted.
    m_services.Prompts().AnswerDialog([&](QDialog& shown) {
      auto& dialog = dynamic_cast<CDlgFlagPowerCurveValidity&>(shown);
      EXPECT_EQ(dialog.GetSettings().GetConsideredVariables().front(), CModSettingsFlagPowerCurveValidity::TEMPERATURE);
      for (const std::int32_t variable : dialog.GetSettings().GetConsideredVariables()) {
        // Even variables take the first flag and odd ones the second, so the revision may set more
        // than one flag.
        ChooseFlag(dialog, variable, (variable % 2 == 0 ? first : second).c_str());
      }
      // Copied before the window is closed; the dialog belongs to the command, while the copy is
      // needed later for the engine's run.
      applied = dialog.GetSettings();
      if (eEnd == EEnd::ESCAPE) {
        // The key goes to the OK button, which has no use for Escape, so Qt passes it on to the
        // dialog, and the dialog rejects. Having the focus on OK must not turn Escape into an
        // acceptance.
        QTest::keyClick(&Control<QPushButton>(shown, IDOK), Qt::Key_Escape);
      } else {
        QTest::mouseClick(&Control<QPushButton>(shown, bOK ? IDOK : IDCANCEL), Qt::LeftButton);
      }
      EXPECT_FALSE(shown.isVisible());
      return shown.result() == QDialog::Accepted;
    });
    const std::vector<platform::WindowMessage> messages =
        testing::RunCommandOverView(real.m_workbook, RunFlagPowerCurveValidity);
    // After Cancel or Escape there must be no message to the view, no new revision and no
    // difference in the frame. The comparison with the engine is then skipped.
    if (!bOK) {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(real.Dataset().m_revisionStack.m_aRevisions.size(), nRevisions);
      before.ExpectEqual(aeolyx_engine_lib::testing::SFrameState(real.Dataset()));
      continue;
    }
    EXPECT_EQ(messages, std::vector<platform::WindowMessage>{platform::WMU_REFRESH});
    {
      // Applies the copied settings straight through the engine. The block ends the changer's life
      // before the two frames are compared.
      aeolyx_engine_lib::CDatasetChanger changer(real.EngineDataset());
      ASSERT_NE(changer.ApplyModification(applied, {}), nullptr);
    }
    // Several variables and flags still make a single revision, so the user's one command is one
    // entry in the stack.
    ASSERT_EQ(real.Dataset().m_revisionStack.m_aRevisions.size(), nRevisions + 1) << "one revision";
    EXPECT_EQ(real.Dataset().m_revisionStack.m_aRevisions.back().m_iSettingsKind, applied.GetKind());
    const aeolyx_engine_lib::testing::SFrameState after(real.Dataset());
    const aeolyx_engine_lib::testing::SFrameState engine(real.EngineDataset());
    EXPECT_EQ(after.m_flags, engine.m_flags);
    EXPECT_EQ(after.m_values, engine.m_values);
    // Guards the two comparisons above: without it they would also pass if neither the command nor
    // the engine had flagged a step.
    EXPECT_NE(after.m_flags, before.m_flags) << "some steps lie out of range";
  }
}

// Help at the bottom left, Cancel and OK at the bottom right, the warning
// between them, the pages between the Dataset row and the buttons, at two
// sizes; below the pages' least size they keep it and scroll inside the
// window.
TEST_F(DlgFlagPowerCurveValidityTest, TheButtonsWarningAndPagesFollowTheWindowsSize) {
  // No speed: the window warns.
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& dataset =
      aeolyx_engine_lib::testing::AddDataset(workbook, "DS1", "2020-01-01T00:00", 50);
  aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "T", 6, 1, 2.0f)
      .GetValuesForWriting(TestWriteKey())
      .assign(50, 10.0f);
  CDlgFlagPowerCurveValidity dialog(workbook);
  dialog.show();
  ASSERT_FALSE(dialog.GetWarningText().isEmpty());
  // The pages' least size is kept for the last part of the test, and the window's opening size
  // serves as the smaller of the two sizes tried.
  const QSize pages = dialog.GetSheet().minimumSizeHint();
  const QSize least = dialog.size();
  // Geometry in the window's coordinates.
  const auto at = [&dialog](const QWidget& widget) {
    return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
  };
  for (const QSize size : {least, least + QSize(400, 200)}) {
    SCOPED_TRACE(std::to_string(size.width()));
    dialog.resize(size);
    // A resize can leave layout work in posted events; they are delivered here so that the
    // positions below are the final ones.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(dialog.size(), size);
    const QRect help = at(Control<QPushButton>(dialog, IDHELP));
    const QRect ok = at(Control<QPushButton>(dialog, IDOK));
    const QRect cancel = at(Control<QPushButton>(dialog, IDCANCEL));
    // The window's own row, not the pages' hidden ones of the same numbers.
    const auto own = [&dialog](int nID) {
      // The search is limited to direct children of the window, since a search through all levels
      // could return a page's label with the same number. It gives null when there is none, which
      // is asserted before the labels are used.
      for (QLabel* pLabel : dialog.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (GetControlID(*pLabel) == nID) {
          return pLabel;
        }
      }
      return static_cast<QLabel*>(nullptr);
    };
    ASSERT_NE(own(6998), nullptr);
    ASSERT_NE(own(6996), nullptr);
    const QRect text = at(*own(6998));
    const QRect icon = at(*own(6996));
    const QRect combo = at(Control<QWidget>(dialog, IDC_REVISE_DATASET_COMBO));
    // The scroll area around the sheet.
    const QRect pagesArea = at(*dialog.GetSheet().parentWidget()->parentWidget());
    EXPECT_TRUE(own(6998)->isVisible());
    EXPECT_LT(help.right(), icon.left());
    EXPECT_LE(icon.right(), text.left());
    EXPECT_LT(text.right(), cancel.left());
    EXPECT_LT(cancel.right(), ok.left());
    // Distances to the window's edges are checked with a margin of 20 pixels, so the test pins the
    // corner and not the exact spacing of a style.
    EXPECT_GT(ok.right(), size.width() - 20) << "OK at the right";
    EXPECT_GT(help.bottom(), size.height() - 20) << "the buttons at the foot";
    EXPECT_GT(pagesArea.top(), combo.bottom());
    EXPECT_LT(pagesArea.bottom(), help.top());
    EXPECT_GT(pagesArea.width(), size.width() * 9 / 10);
    // The sheet is measured on its own as well as its scroll area, because the sheet can be larger
    // than the part of it that shows.
    EXPECT_GE(dialog.GetSheet().width(), pages.width());
    EXPECT_GE(dialog.GetSheet().height(), pages.height());
  }
  // The window set itself a least size on opening, and Qt would hold a resize to it. Clearing it
  // lets the window shrink to half the pages' size each way, where scrolling has to take over.
  dialog.setMinimumSize(0, 0);
  dialog.resize(pages / 2);
  QCoreApplication::sendPostedEvents();
  EXPECT_GE(dialog.GetSheet().width(), pages.width()) << "the pages scroll rather than shrink";
  EXPECT_GE(dialog.GetSheet().height(), pages.height());
}

TEST_F(DlgFlagPowerCurveValidityTest, ThePageLastShownOpensAgain) {
  testing::SRealDataset real(testing::kGenericMast);
  // Starts from a saved tab of 0, so that the last page is reached by the switch below and not by
  // an earlier value.
  m_profile.WriteProfileInt(CDlgFlagPowerCurveValidity::kProfileSection, CDlgFlagPowerCurveValidity::kTabEntry, 0);
  CDlgFlagPowerCurveValidity dialog(real.m_workbook);
  dialog.show();
  const int nLast = dialog.GetSheet().GetPageCount() - 1;
  dialog.GetSheet().SetActivePage(nLast);
  // Closes with Cancel on purpose: the tab is a matter of the window and not of the settings, so
  // it is saved even when the edits are dropped.
  Control<QPushButton>(dialog, IDCANCEL).click();
  // The default of -1 is no page's index, so an entry that was never written would fail here.
  EXPECT_EQ(
      m_profile.GetProfileInt(CDlgFlagPowerCurveValidity::kProfileSection, CDlgFlagPowerCurveValidity::kTabEntry, -1),
      nLast);
  // A second window on the same profile has to open on the last page, which checks the reading of
  // the entry as well as its writing.
  CDlgFlagPowerCurveValidity reopened(real.m_workbook);
  reopened.show();
  EXPECT_EQ(reopened.GetSheet().GetActiveIndex(), nLast);
}

}  // namespace
}  // namespace ui
