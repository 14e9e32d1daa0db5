/*
 * Drives the scatter plot dialog through its own controls and compares what it shows with results
 * that the engine computes separately for the same columns, filter and time grid. The fixture
 * imports two masts and opens a refreshed window; its helpers read the chosen columns back from
 * the combo boxes, so the expected pairs follow each choice a test makes. Equality is exact,
 * floats included, since both sides are expected to run the same engine arithmetic. The bootstrap
 * test stands outside the fixture because it needs its own preferences in place before the window
 * is made.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "platform/window_messages.h"
#include "plotting/plot_curvilinear.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_scatter_plot.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/time_choices.h"
#include "widgets/control_ids.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CRegressionResultsLLS;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookQuery;
using aeolyx_engine_lib::TriKey;
using testing::Choose;
using testing::Control;
using testing::SEnginePairs;
using testing::Text;

// Master mode on while it lives.
class CMasterPreferences final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  // Registers this object for the whole process and the destructor sets the pointer back to null,
  // so the object must outlive every window or engine call that reads preferences through it.
  CMasterPreferences() { aeolyx_engine_lib::SetUserPreferences(this); }
  ~CMasterPreferences() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }
  // The bootstrap test asserts that its button is visible under this setting.
  bool GetMaster() const override { return true; }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5.2.14", 0}; }
};

// Holds a workbook of two masts and a window opened on it. The key helpers ask the combo boxes
// anew at every call, so a test that needs the keys from before a click has to copy them first.
class ScatterPlotWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeScatterPlot>(IDD_ANALYZE_SCATTER_PLOT, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  TriKey XKey() const { return Control<CComboBoxOfColumns>(*m_pWindow, IDC_SCATTER_X_COLUMN).GetSelectedColumnKey(); }
  TriKey YKey() const { return Control<CComboBoxOfColumns>(*m_pWindow, IDC_SCATTER_Y_COLUMN).GetSelectedColumnKey(); }
  // The grid of the two columns chosen at the moment of the call; after resampling the window
  // pairs on another grid, which GetComparisonGrid gives.
  CTimeContext CommonGrid() const { return CWorkbookQuery(&m_workbook).GetCommonTimeContext({XKey(), YKey()}); }
  // Dereferences the lookup unchecked, so the key must name a column that the workbook holds.
  const CDataColumn& Column(const TriKey& key) const { return *m_workbook.GetDataColumn(key); }
  plotting::MPlotCurvilinear& Plot() const { return *m_pWindow->GetPlot(); }
  // A real press and release, so a check box toggles: a second click on the same ID undoes the
  // first.
  void Click(int nID) { QTest::mouseClick(&Control<QAbstractButton>(*m_pWindow, nID), Qt::LeftButton); }

  // Declared before the window, so it is destroyed after it: the window is made from this workbook
  // and must go first.
  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeScatterPlot> m_pWindow;
};

TEST_F(ScatterPlotWindow, TheSummaryAndTheFitAreTheEnginesForTheSameColumnsAndFilter) {
  const std::string firstDataset = m_workbook.GetDatasetIDs(true).front();
  const TriKey primary = CWorkbookQuery(&m_workbook).GetPrimaryColumnKey(firstDataset, 3);
  EXPECT_EQ(XKey(), primary) << "x takes the primary speed column";
  // y, whose primary column x holds, takes the other anemometer of x's
  // height: never x against itself.
  EXPECT_FALSE(YKey() == XKey());
  EXPECT_EQ(Column(YKey()).GetType(), Column(XKey()).GetType());
  EXPECT_EQ(Column(YKey()).GetSubtype(), Column(XKey()).GetSubtype());
  EXPECT_EQ(Column(YKey()).GetHeightInMetres(), Column(XKey()).GetHeightInMetres());

  Choose(Control<CComboBoxOfColumns>(*m_pWindow, IDC_SCATTER_Y_COLUMN), 1);
  Click(IDC_PAIRED_BEST_FIT);
  // The order matters: the window's state carries over from pass to pass, so the free intercept is
  // checked first and the zero-intercept box is clicked once, in the second pass.
  for (const bool bThroughOrigin : {false, true}) {
    SCOPED_TRACE(bThroughOrigin);
    if (bThroughOrigin) {
      ASSERT_TRUE(Control<QCheckBox>(*m_pWindow, IDC_PAIRED_ZERO_INTERCEPT).isVisible());
      Click(IDC_PAIRED_ZERO_INTERCEPT);
    }
    // Computed again in each pass from the window's own filter criteria and the columns' common
    // grid, so the expected pairs come from the engine and not from the window's stored values.
    const SEnginePairs pairs =
        testing::PairThroughTheEngine(m_workbook, XKey(), YKey(), *m_pWindow->GetFilterCriteria(), CommonGrid());
    // Two empty vectors would compare equal and let the checks below pass without testing
    // anything.
    ASSERT_FALSE(pairs.x.empty());
    EXPECT_EQ(m_pWindow->GetXValues(), pairs.x);
    EXPECT_EQ(m_pWindow->GetYValues(), pairs.y);
    const CRegressionResultsLLS fit(pairs.x, pairs.y,
                                    bThroughOrigin ? CRegressionResultsLLS::THROUGH_ORIGIN
                                                   : CRegressionResultsLLS::WITH_INTERCEPT);
    EXPECT_TRUE(m_pWindow->GetFit().IsEqual(fit));
    EXPECT_EQ(Text(*m_pWindow, IDC_PAIRED_EQUATION), fit.GetEquationText(true, 3));
    // Works both ways: the fit through the origin has an intercept of exactly zero, and the free
    // fit must not have one, which shows that the click changed the fit.
    EXPECT_EQ(bThroughOrigin, m_pWindow->GetFit().m_fIntercept == 0.0f);

    aeolyx_engine_lib::CStatsBasic statsX;
    aeolyx_engine_lib::CStatsBasic statsY;
    statsX.Calculate(pairs.x, false);
    statsY.Calculate(pairs.y, false);
    EXPECT_EQ(Text(*m_pWindow, IDC_PAIRED_PAIRS_VALUE), utilities::UInt64ToString(pairs.x.size(), true));
    // The grid gives its step in microseconds and the text is formatted from nanoseconds: an hour
    // is 3'600'000'000 in the first and 3'600'000'000'000 in the second, hence the factor 1000.
    EXPECT_EQ(Text(*m_pWindow, IDC_PAIRED_TIME_STEP_VALUE),
              aeolyx_engine_lib::GetUserPreferences().FormatDuration(pairs.grid.GetTimeStep() * 1000, '\0', false));
    EXPECT_EQ(Text(*m_pWindow, IDC_PAIRED_MEAN_X_VALUE),
              utilities::FloatToString(statsX.m_fMean, utilities::FLOAT_TEXT_FIXED_DECIMALS, 4, true) + " " +
                  Column(XKey()).GetUnitsText())
        << "a mean between 1 and 10 with four decimals";
    // Only the first three characters are compared, which leaves the number of decimals and the
    // units open: a mean of 7.1234 has to begin with "7.1".
    EXPECT_EQ(Text(*m_pWindow, IDC_PAIRED_MEAN_Y_VALUE).substr(0, 3),
              utilities::FloatToString(statsY.m_fMean, utilities::FLOAT_TEXT_FIXED_DECIMALS, 4, true).substr(0, 3));

    // One series of the pairs and the fitted line across the x range.
    ASSERT_EQ(Plot().GetSeriesCount(), 2u);
    EXPECT_EQ(Plot().GetSeriesLabel(0), "Data");
    EXPECT_EQ(Plot().GetYValueList(0), pairs.y);
    // The line is drawn from two points, at the smallest and the largest x. With slope 2,
    // intercept 1 and x from 3 to 10 its y values are 7 and 21.
    EXPECT_EQ(Plot().GetYValueList(1),
              (std::vector<float>{fit.m_fSlope * statsX.m_fMin + fit.m_fIntercept,
                                  fit.m_fSlope * statsX.m_fMax + fit.m_fIntercept}));
    // Colour 0 is black.
    EXPECT_EQ(Plot().GetSeriesColor(1), 0u);
  }
}

TEST_F(ScatterPlotWindow, ResamplingPairsTheFramesTheEngineResampled) {
  // Taken before the click, because afterwards the window holds the resampled pairs.
  const std::size_t unresampled = m_pWindow->GetXValues().size();
  Click(IDC_PAIRED_RESAMPLE);
  // No step has been chosen yet, so this is the one the window starts with: 3'600'000'000
  // microseconds, an hour.
  EXPECT_EQ(Control<CComboBoxOfTimeSteps>(*m_pWindow, IDC_PAIRED_TIME_STEP).GetSelectedTimeStep(), 3'600'000'000LL);
  const SEnginePairs pairs =
      testing::PairThroughTheEngine(m_workbook, XKey(), YKey(), *m_pWindow->GetFilterCriteria(),
                                    testing::ResampledGrid(CommonGrid(), 3'600'000'000LL));
  EXPECT_EQ(m_pWindow->GetComparisonGrid().GetTimeStep(), 3'600'000'000LL);
  EXPECT_EQ(m_pWindow->GetXValues(), pairs.x);
  EXPECT_EQ(m_pWindow->GetYValues(), pairs.y);
  // Strictly fewer pairs, so a click that left the original time step in place could not pass.
  EXPECT_LT(pairs.x.size(), unresampled);
  EXPECT_EQ(Text(*m_pWindow, IDC_PAIRED_TIME_STEP_VALUE),
            aeolyx_engine_lib::GetUserPreferences().FormatDuration(3'600'000'000'000LL, '\0', false));
}

// The time-step list hangs on no dataset: a refresh after a change to the
// workbook keeps the user's step and pairs on it.
TEST_F(ScatterPlotWindow, ARefreshKeepsTheChosenTimeStep) {
  Click(IDC_PAIRED_RESAMPLE);
  auto& steps = Control<CComboBoxOfTimeSteps>(*m_pWindow, IDC_PAIRED_TIME_STEP);
  const std::int64_t nDay = 24 * 3'600'000'000LL;
  ASSERT_TRUE(steps.SelectTimeStep(nDay));
  // Qt emits activated only when the user picks an entry, not when code selects one, so the test
  // emits it to make the window react to the new step.
  emit steps.activated(steps.currentIndex());
  // Confirms that the window took the day before the refresh; otherwise the checks after it would
  // say nothing about keeping it.
  ASSERT_EQ(m_pWindow->GetComparisonGrid().GetTimeStep(), nDay);
  aeolyx_engine_lib::CDataFrame& frame = *m_workbook.FindDataset(XKey().m_sDatasetID)->m_pDataFrame;
  // Any change to the frame would do; a duplicate column leaves the data of the chosen pair as it
  // was.
  ASSERT_TRUE(aeolyx_engine_lib::CDataFrameChangerBasic(frame).DuplicateColumns({XKey().m_sColumnID}));
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(steps.GetSelectedTimeStep(), nDay);
  EXPECT_EQ(m_pWindow->GetComparisonGrid().GetTimeStep(), nDay);
}

// The diagonal is offered for equal units only, and drawn only then.
TEST_F(ScatterPlotWindow, TheOneToOneLineNeedsEqualUnits) {
  auto& yColumns = Control<CComboBoxOfColumns>(*m_pWindow, IDC_SCATTER_Y_COLUMN);
  auto& box = Control<QCheckBox>(*m_pWindow, IDC_SCATTER_ONE_TO_ONE);
  // Record that the loop met both kinds of y column. Without them the test would pass on a
  // workbook where all units are equal, or none are.
  bool bSeenEqual = false;
  bool bSeenOther = false;
  for (int i = 0; i < yColumns.count(); ++i) {
    Choose(yColumns, i);
    const bool bEqual = Column(XKey()).GetUnitsText() == Column(YKey()).GetUnitsText();
    (bEqual ? bSeenEqual : bSeenOther) = true;
    SCOPED_TRACE(Column(YKey()).GetLabel(false));
    EXPECT_EQ(box.isEnabled(), bEqual);
    // Clicks only an enabled box that is still unchecked, since a click on a checked one would
    // turn the line off again. For a y column of other units the box is left as it stands.
    if (bEqual && !box.isChecked()) {
      Click(IDC_SCATTER_ONE_TO_ONE);
    }
    // A box that stays checked while the units differ must still draw no diagonal, so both
    // conditions count.
    EXPECT_EQ(Plot().GetRectangularSettings().showOneToOneLine, bEqual && box.isChecked());
  }
  EXPECT_TRUE(bSeenEqual && bSeenOther);
}

TEST_F(ScatterPlotWindow, TheSwapExchangesDatasetsAndColumnsWithOneRecalculation) {
  auto& yDatasets = Control<CComboBoxOfDatasets>(*m_pWindow, IDC_SCATTER_Y_DATASET);
  // Read before the dataset changes, to check afterwards that y moved to the column with the same
  // label in the other dataset.
  const std::string label = Column(YKey()).GetLabel(false);
  Choose(yDatasets, 1);
  const std::string secondDataset = m_workbook.GetDatasetIDs(true)[1];
  EXPECT_EQ(YKey().m_sDatasetID, secondDataset);
  EXPECT_EQ(Column(YKey()).GetLabel(false), label) << "the other dataset's column of the same label";
  // Copies from before the swap; XKey() and YKey() answer the new choice once the button is
  // clicked.
  const TriKey xKey = XKey();
  const TriKey yKey = YKey();
  const std::vector<float> x = m_pWindow->GetXValues();
  const std::vector<float> y = m_pWindow->GetYValues();
  ASSERT_FALSE(x.empty()) << "the two masts overlap";
  // Read right before the click. The swap changes two datasets and two columns, yet the counter
  // may rise by one only, so a pairing for each changed combo box would fail here.
  const int nPairings = m_pWindow->GetPairingCount();

  Click(IDC_PAIRED_SWAP);
  EXPECT_EQ(m_pWindow->GetPairingCount(), nPairings + 1);
  EXPECT_EQ(XKey(), yKey);
  EXPECT_EQ(YKey(), xKey);
  EXPECT_EQ(Control<CComboBoxOfDatasets>(*m_pWindow, IDC_SCATTER_X_DATASET).GetSelectedDatasetID(), secondDataset);
  // The filter panel's sensors go with the x column's dataset.
  testing::ExpectSensorsOf(*m_pWindow->GetFilterSubdialog(), secondDataset);
  // The same pairs with their sides exchanged: each old y value now stands at the same place in x,
  // which also shows that the swap kept the steps and their order.
  EXPECT_EQ(m_pWindow->GetXValues(), y);
  EXPECT_EQ(m_pWindow->GetYValues(), x);
}

TEST_F(ScatterPlotWindow, ColouringByAColumnTakesItsValuesAtThePairsSteps) {
  // Colour coding has to be on before the choice between column and flag counts; the column list
  // is then asserted to be enabled before it is used.
  Click(IDC_SCATTER_COLOR_CODE);
  Click(IDC_SCATTER_COLOR_BY_COLUMN);
  auto& colors = Control<CComboBoxOfColumns>(*m_pWindow, IDC_SCATTER_COLOR_COLUMN);
  ASSERT_TRUE(colors.isEnabled());
  Choose(colors, colors.count() - 1);
  const TriKey colorKey = colors.GetSelectedColumnKey();
  // A copy, so the engine call works on criteria of its own and not on the object the window uses.
  CFilterCriteria criteria(*m_pWindow->GetFilterCriteria());
  // The chain is built for all three keys, the colour column included. Both the colours and the x
  // values must match it, so that each point has the colour value of its own time step.
  const CSegmentChain chain =
      aeolyx_engine_lib::GetFilteredSegmentChainForKeys(m_workbook, {XKey(), YKey(), colorKey}, criteria);
  EXPECT_EQ(m_pWindow->GetColorValues(), m_workbook.GetResampledDataColumn(colorKey, chain)->GetValues(chain, false));
  EXPECT_EQ(m_pWindow->GetXValues(), m_workbook.GetResampledDataColumn(XKey(), chain)->GetValues(chain, false));
  // Best fit was not clicked in this test, so the points are the only series; with it there would
  // be a second one for the line.
  ASSERT_EQ(Plot().GetSeriesCount(), 1u);
  EXPECT_TRUE(Plot().IsColorSchemeMarkerSeries(0));
  EXPECT_FALSE(Plot().IsColorSchemeLegendHidden());
}

// A pair counts for a flag when either value carries it, and as unflagged
// only when neither does.
TEST_F(ScatterPlotWindow, ColouringByFlagGivesOneSeriesPerSelectedFlag) {
  const std::string datasetID = m_workbook.GetDatasetIDs(true).front();
  aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetDataset(datasetID)->m_pDataFrame;
  frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey())
      .AddFlagIfNew(aeolyx_engine_lib::CFlag("Icing", 0x00FF00, true, true, ""));
  CDataColumn& xColumn = *m_workbook.GetDataColumn(XKey());
  CDataColumn& yColumn = *m_workbook.GetDataColumn(YKey());
  // The two ranges overlap on purpose: steps 0 to 9 in x and 5 to 19 in y cover 0 to 19 together.
  // Step 7 is flagged in both and must count once, so adding the ranges up, 10 + 15 = 25 steps,
  // would be wrong.
  aeolyx_engine_lib::testing::SetFlag(xColumn, "Icing", 0, 9);
  aeolyx_engine_lib::testing::SetFlag(yColumn, "Icing", 5, 19);
  // The flags were set directly on the columns, so the window has to be told to read the workbook
  // again.
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  CFilterCriteria& criteria = *m_pWindow->GetFilterCriteria();
  criteria.m_flagCriterion.m_bApply = true;
  criteria.m_flagCriterion.m_setSelectedFlagIDs = {"Icing", aeolyx_engine_lib::kUnflaggedDataFlagID};
  m_pWindow->GetFilterSubdialog()->UpdateData(false);
  Click(IDC_SCATTER_COLOR_CODE);
  // Flag is the choice that colour coding starts with, so no click on the radio button is needed
  // here.
  ASSERT_TRUE(Control<QRadioButton>(*m_pWindow, IDC_SCATTER_COLOR_BY_FLAG).isChecked());

  const CTimeContext grid = m_pWindow->GetComparisonGrid();
  const std::vector<float> allX = xColumn.GetValues(CSegmentChain(grid, aeolyx_engine_lib::CSegment(0, 19)), false);
  // Keyed by label, so two series with the same label would fall into one entry and miss the
  // expected count of two.
  std::map<std::string, std::size_t> counts;
  for (std::size_t i = 0; i < Plot().GetSeriesCount(); ++i) {
    counts[Plot().GetSeriesLabel(i)] = Plot().GetYValueList(i).size();
  }
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts["Icing"], allX.size()) << "steps 0 to 19, flagged in x or y";
  CFilterCriteria withoutFlags(*m_pWindow->GetFilterCriteria());
  // Without the flag criterion the engine gives the pairs whatever their flags. The two series
  // adding up to that number means that no pair is left out and none is in both.
  withoutFlags.ClearFlagCriterion();
  EXPECT_EQ(counts["Icing"] + counts[aeolyx_engine_lib::kUnflaggedDataFlagID],
            testing::PairThroughTheEngine(m_workbook, XKey(), YKey(), withoutFlags, CommonGrid()).x.size())
      << "every pair in one of them";
}

TEST(ScatterPlotBootstrap, TheSameResamplesGreyLinesAndThePairsFitKept) {
  // Declared first so that it is destroyed last, after the window and the workbook.
  const CMasterPreferences master;
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeScatterPlot>(IDD_ANALYZE_SCATTER_PLOT, workbook);
  ASSERT_NE(pWindow, nullptr);
  auto& button = Control<QPushButton>(*pWindow, IDC_SCATTER_BOOTSTRAP);
  auto& selector = Control<CComboBoxOfIntegers>(*pWindow, IDC_SCATTER_BOOTSTRAP_SELECTOR);
  ASSERT_TRUE(button.isVisible()) << "master mode";
  EXPECT_FALSE(selector.isVisible());
  QTest::mouseClick(&Control<QCheckBox>(*pWindow, IDC_PAIRED_BEST_FIT), Qt::LeftButton);
  // Kept from before the resampling, to show later that the equation still describes the pairs
  // themselves.
  const std::string equation = pWindow->GetEquationText();

  QTest::mouseClick(&button, Qt::LeftButton);
  ASSERT_EQ(pWindow->GetBootstrap().m_aBootstrapDatasets.size(), 100u);
  // Generates a second set from the same pairs and expects the same x values, so the resampling
  // must be repeatable for equal input.
  aeolyx_engine_lib::CVizadivaRegressionBootstrap again;
  again.Generate(pWindow->GetXValues(), pWindow->GetYValues());
  for (std::size_t i = 0; i < 100; ++i) {
    EXPECT_EQ(pWindow->GetBootstrap().m_aBootstrapDatasets[i].m_afX, again.m_aBootstrapDatasets[i].m_afX) << i;
  }
  EXPECT_TRUE(selector.isVisible());
  // The original dataset at index 0 and the 100 resamples after it, so entry 100 is the last one.
  ASSERT_EQ(selector.count(), 101);
  EXPECT_EQ(selector.itemText(0).toStdString(), "Original dataset");
  EXPECT_EQ(selector.GetItemData(0), CDlgAnalyzeScatterPlot::kOriginalDatasetItemData);
  EXPECT_EQ(selector.itemText(100).toStdString(), "Bootstrap dataset 100");

  // A fit change redraws with the resamples' grey lines; the pairs' fit
  // and equation stay the window's.
  QTest::mouseClick(&Control<QCheckBox>(*pWindow, IDC_PAIRED_ZERO_INTERCEPT), Qt::LeftButton);
  // The second click brings back the free intercept. Without it the fit would still go through the
  // origin and the equation could not be compared with the one kept above.
  QTest::mouseClick(&Control<QCheckBox>(*pWindow, IDC_PAIRED_ZERO_INTERCEPT), Qt::LeftButton);
  plotting::MPlotCurvilinear& plot = *pWindow->GetPlot();
  // Series 0 holds the points and series 1 to 100 the lines of the resamples, so the colour check
  // starts at 1.
  ASSERT_EQ(plot.GetSeriesCount(), 101u);
  for (std::size_t i = 1; i < plot.GetSeriesCount(); ++i) {
    EXPECT_EQ(plot.GetSeriesColor(i), 0x808080u);
  }
  EXPECT_EQ(pWindow->GetEquationText(), equation);
  EXPECT_EQ(Control<QLabel>(*pWindow, IDC_PAIRED_EQUATION).text().toStdString(), equation);

  // Looking at a resample computes nothing.
  const int nPairings = pWindow->GetPairingCount();
  // Entry 3 is the third resample, at index 2 of the array, because entry 0 is taken by the
  // original dataset.
  selector.setCurrentIndex(3);
  EXPECT_EQ(pWindow->GetPairingCount(), nPairings);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetYValueList(0), pWindow->GetBootstrap().m_aBootstrapDatasets[2].m_afY);
  EXPECT_EQ(plot.GetSeriesColor(1), 0xA4A4A4u);

  // The swap drops the resamples: they belong to the pairs before it.
  QTest::mouseClick(&Control<QPushButton>(*pWindow, IDC_PAIRED_SWAP), Qt::LeftButton);
  EXPECT_TRUE(pWindow->GetBootstrap().m_aBootstrapDatasets.empty());
  EXPECT_FALSE(selector.isVisible());
  EXPECT_EQ(pWindow->GetPlot()->GetSeriesCount(), 2u) << "the points and the one black line";
}

}  // namespace
}  // namespace ui
