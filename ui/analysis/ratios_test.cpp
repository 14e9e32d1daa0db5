/*
 * Checks the ratios window, which pairs a numerator column with a denominator column in time and
 * fits a line through the pairs. The tests work the boxes and buttons, pair the same columns
 * through the engine on the grid they expect, and compare pairs, fit, texts and plot series. The
 * denominator gives the x values and the numerator the y values throughout. A pairing counter
 * shows that a swap costs one recalculation.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QtTest/QTest>

#include "engine/foundation/display/number_format.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_query.h"
#include "plotting/plot_curvilinear.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_ratios.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/time_choices.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CRegressionResultsLLS;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookQuery;
using aeolyx_engine_lib::TriKey;
using testing::Control;
using testing::Text;

// Two masts are imported so that numerator and denominator can come from different datasets; the
// workbook is declared first and therefore outlives the window.
class RatiosWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeRatios>(IDD_ANALYZE_RATIOS, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  // Like Numerator, reads the current selection, so a key kept from before a swap has to be stored
  // in a variable.
  TriKey Denominator() const {
    return Control<CComboBoxOfColumns>(*m_pWindow, IDC_RATIOS_DENOMINATOR_COLUMN).GetSelectedColumnKey();
  }
  TriKey Numerator() const {
    return Control<CComboBoxOfColumns>(*m_pWindow, IDC_RATIOS_NUMERATOR_COLUMN).GetSelectedColumnKey();
  }
  void Click(int nID) { QTest::mouseClick(&Control<QAbstractButton>(*m_pWindow, nID), Qt::LeftButton); }

  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeRatios> m_pWindow;
};

// The numerator of the second mast over the first's speed: the pairs, the
// summary and the fit are the engine's on the coarser frame's grid, or on
// the chosen step.
TEST_F(RatiosWindow, PairsSummaryAndFitAreTheEnginesOnTheComparisonGrid) {
  // The numerator starts as the other anemometer of the denominator's
  // height; over the second mast it keeps its label.
  const std::string label = m_workbook.GetDataColumn(Numerator())->GetLabel(false);
  ASSERT_FALSE(Numerator() == Denominator());
  // Index 1 is the second dataset in the list, which the check against GetDatasetIDs confirms.
  testing::Choose(Control<CComboBoxOfDatasets>(*m_pWindow, IDC_RATIOS_NUMERATOR_DATASET), 1);
  const std::string secondDataset = m_workbook.GetDatasetIDs(true)[1];
  ASSERT_EQ(Numerator().m_sDatasetID, secondDataset);
  ASSERT_EQ(m_workbook.GetDataColumn(Numerator())->GetLabel(false), label);
  plotting::MPlotCurvilinear& plot = *m_pWindow->GetPlot();
  // The single series is the pairs; the fitted line becomes a second one when its box is ticked.
  EXPECT_EQ(plot.GetSeriesCount(), 1u) << "no line without its box";
  EXPECT_FALSE(Control<QCheckBox>(*m_pWindow, IDC_PAIRED_ZERO_INTERCEPT).isVisible());
  Click(IDC_PAIRED_BEST_FIT);
  EXPECT_TRUE(Control<QCheckBox>(*m_pWindow, IDC_PAIRED_ZERO_INTERCEPT).isVisible());

  struct SCase {
    bool m_bResample;
    bool m_bThroughOrigin;
  };
  // The boxes keep their state from case to case, so the order counts. The second case ticks the
  // zero intercept, and the third finds it ticked and leaves it. The resample box is clicked
  // without looking at its state, which works because one case alone asks for it; a second such
  // case would untick it.
  for (const SCase c : {SCase{false, false}, SCase{false, true}, SCase{true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.m_bResample << c.m_bThroughOrigin);
    if (c.m_bThroughOrigin && !Control<QCheckBox>(*m_pWindow, IDC_PAIRED_ZERO_INTERCEPT).isChecked()) {
      Click(IDC_PAIRED_ZERO_INTERCEPT);
    }
    if (c.m_bResample) {
      Click(IDC_PAIRED_RESAMPLE);
    }
    EXPECT_EQ(Control<CComboBoxOfTimeSteps>(*m_pWindow, IDC_PAIRED_TIME_STEP).isEnabled(), c.m_bResample);
    // Without resampling, the comparison runs on the coarser of the two columns' time frames.
    const CTimeContext coarsest = CWorkbookQuery(&m_workbook).GetCoarsestTimeContext({Denominator(), Numerator()});
    // No step is chosen in the combo box, so the step given here has to match the one the window
    // starts with.
    const CTimeContext grid = c.m_bResample ? testing::ResampledGrid(coarsest, 3'600'000'000LL) : coarsest;
    const testing::SEnginePairs pairs =
        testing::PairThroughTheEngine(m_workbook, Denominator(), Numerator(), *m_pWindow->GetFilterCriteria(), grid);
    // Empty pairs on both sides would be equal and prove nothing, so the comparison stops here
    // without an overlap.
    ASSERT_FALSE(pairs.x.empty()) << "the masts overlap";
    EXPECT_EQ(m_pWindow->GetComparisonGrid().GetTimeStep(), grid.GetTimeStep());
    EXPECT_EQ(m_pWindow->GetXValues(), pairs.x);
    EXPECT_EQ(m_pWindow->GetYValues(), pairs.y);
    // The reference fit is made from the engine's pairs, not the window's, so an error in the
    // window's pairing cannot carry over into it.
    const CRegressionResultsLLS fit(pairs.x, pairs.y,
                                    c.m_bThroughOrigin ? CRegressionResultsLLS::THROUGH_ORIGIN
                                                       : CRegressionResultsLLS::WITH_INTERCEPT);
    EXPECT_TRUE(m_pWindow->GetFit().IsEqual(fit));
    EXPECT_EQ(Text(*m_pWindow, IDC_PAIRED_EQUATION), fit.GetEquationText(true, 3));
    EXPECT_EQ(Text(*m_pWindow, IDC_PAIRED_PAIRS_VALUE), utilities::UInt64ToString(pairs.x.size(), true));
    // Series 0 holds the pairs and series 1 the fitted line, whose label is the equation shown in
    // the window.
    ASSERT_EQ(plot.GetSeriesCount(), 2u);
    EXPECT_EQ(plot.GetYValueList(0), pairs.y);
    EXPECT_EQ(plot.GetSeriesLabel(1), fit.GetEquationText(true, 3));
  }
}

TEST_F(RatiosWindow, TheSwapExchangesNumeratorAndDenominatorWithOneRecalculation) {
  // With the numerator on the second mast the two keys differ in their dataset, so the swap has to
  // carry the datasets over too.
  testing::Choose(Control<CComboBoxOfDatasets>(*m_pWindow, IDC_RATIOS_NUMERATOR_DATASET), 1);
  const TriKey numerator = Numerator();
  const TriKey denominator = Denominator();
  // Copied before the swap, because the window's lists are recalculated by it.
  const std::vector<float> x = m_pWindow->GetXValues();
  const int nPairings = m_pWindow->GetPairingCount();
  Click(IDC_PAIRED_SWAP);
  EXPECT_EQ(m_pWindow->GetPairingCount(), nPairings + 1);
  EXPECT_EQ(Numerator(), denominator);
  EXPECT_EQ(Denominator(), numerator);
  // The old denominator is now the numerator, so its values move from x to y. They come back in
  // the same order because exchanging the columns changes neither the grid nor the steps at which
  // both have a value.
  EXPECT_EQ(m_pWindow->GetYValues(), x);
}

}  // namespace
}  // namespace ui
