/*
 * Checks the quantile plot window against the engine's own quantile unit. The fixture imports two
 * masts and opens the window; the tests change columns, concurrency or format through the widgets
 * and then compare the window's unit, plot series and grid with a unit generated from the same
 * keys and filter. The window's calculation counter shows how often an action made it recalculate.
 * The expected unit reads the combo boxes, so it has to be generated after the widgets were set.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_qq.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/qq_table.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/dlg_analyze_qq_plot.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "ui/plots/plot_qq.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaQQ;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookQuery;
using aeolyx_engine_lib::TriKey;
using testing::Control;

// The order of the two imported files matters: the tests take the first dataset ID as X's and the
// second as the one to move Y to.
class QQPlotWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeQQPlot>(IDD_ANALYZE_QQ_PLOT, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  TriKey XKey() const { return Control<CComboBoxOfColumns>(*m_pWindow, IDC_QQ_X_COLUMN).GetSelectedColumnKey(); }
  TriKey YKey() const { return Control<CComboBoxOfColumns>(*m_pWindow, IDC_QQ_Y_COLUMN).GetSelectedColumnKey(); }
  // Check boxes and radio buttons react on their indicator and text only, and the centre of one
  // stretched wider than its text can miss both. Six pixels from the left edge lands on the
  // indicator.
  void Click(int nID) {
    auto& button = Control<QAbstractButton>(*m_pWindow, nID);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
  }
  // Generates the reference with the concurrency passed in, whatever the check box says, so both
  // variants can be had in one state of the window. The check is EXPECT because ASSERT cannot be
  // used in a function that returns a value; after a failure the caller still receives the unit.
  CVizadivaQQ Expected(bool bConcurrent) const {
    CVizadivaQQ unit;
    EXPECT_TRUE(unit.Generate(m_workbook, *m_pWindow->GetFilterCriteria(), XKey(), YKey(), bConcurrent,
                              m_pWindow->GetFilterDescription()));
    return unit;
  }

  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeQQPlot> m_pWindow;
};

// The decimals follow from the type and subtype of each series, so X and Y can be written with
// different precision.
int Decimals(const CVizadivaQQ::SSeries& series) {
  return aeolyx_engine_lib::GetDomainPreferences().GetPreferredDecimals({series.m_iType, series.m_iSubtype});
}

TEST_F(QQPlotWindow, TheQuantilesAndTheTableAreTheUnitsWithOrWithoutConcurrency) {
  const std::vector<std::string> datasets = m_workbook.GetDatasetIDs(true);
  EXPECT_EQ(XKey(),
            CWorkbookQuery(&m_workbook)
                .GetPrimaryColumnKey(datasets[0], aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS)));
  // Y over the same dataset, whose primary speed X holds, takes the other
  // anemometer of X's height: never X against itself.
  ASSERT_FALSE(YKey() == XKey());
  // The keys differ while type, subtype and height agree: two sensors of the same kind at one
  // height.
  const aeolyx_engine_lib::CDataColumn& x = *m_workbook.GetDataColumn(XKey());
  const aeolyx_engine_lib::CDataColumn& y = *m_workbook.GetDataColumn(YKey());
  EXPECT_EQ(y.GetType(), x.GetType());
  EXPECT_EQ(y.GetSubtype(), x.GetSubtype());
  EXPECT_EQ(y.GetHeightInMetres(), x.GetHeightInMetres());
  // Y over the second dataset keeps its label.
  const std::string label = y.GetLabel(false);
  auto& yDatasets = Control<CComboBoxOfDatasets>(*m_pWindow, IDC_QQ_Y_DATASET);
  yDatasets.SelectDatasetID(datasets[1]);
  // Qt sends activated for a user's choice, not for a selection made by code, so the signal is
  // emitted by hand to make the window respond.
  emit yDatasets.activated(yDatasets.currentIndex());
  EXPECT_EQ(YKey().m_sDatasetID, datasets[1]);
  EXPECT_EQ(m_workbook.GetDataColumn(YKey())->GetLabel(false), label);
  // The two files hold the same records: X loses its first three values,
  // which the logger's air density keeps.
  aeolyx_engine_lib::CDataColumn& speed = *m_workbook.GetDataColumn(XKey());
  std::vector<float>& speeds = speed.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
  std::fill_n(speeds.begin(), 3, aeolyx_engine_lib::MissingValue);
  // Clearing comes after the write, so that nothing the column cached from the old values is used
  // in the quantiles.
  speed.ClearCache(1);
  auto& yColumns = Control<CComboBoxOfColumns>(*m_pWindow, IDC_QQ_Y_COLUMN);
  const int nDensity = yColumns.findText("Air Density 2m");
  // findText returns -1 for an unknown text, which must not be passed on as a choice.
  ASSERT_GE(nDensity, 0);
  // Choosing a new Y column also makes the window calculate anew after the values of X were
  // changed behind its back; without that it would still show quantiles of the old speeds.
  testing::Choose(yColumns, nDensity);

  for (const bool bConcurrent : {false, true}) {
    SCOPED_TRACE(bConcurrent);
    // A click toggles the box, so it is sent only when the state differs from the one wanted.
    if (Control<QCheckBox>(*m_pWindow, IDC_QQ_CONCURRENCY).isChecked() != bConcurrent) {
      Click(IDC_QQ_CONCURRENCY);
    }
    const CVizadivaQQ expected = Expected(bConcurrent);
    const CVizadivaQQ& shown = m_pWindow->GetUnit();
    // Guards the comparisons below, which two empty units would pass.
    ASSERT_FALSE(expected.m_afXQuantiles.empty());
    EXPECT_EQ(shown.m_afXQuantiles, expected.m_afXQuantiles);
    EXPECT_EQ(shown.m_afYQuantiles, expected.m_afYQuantiles);
    EXPECT_EQ(shown.m_seriesX.m_nValues, expected.m_seriesX.m_nValues);
    EXPECT_EQ(shown.m_seriesY.m_nValues, expected.m_seriesY.m_nValues);
    // The fitted line, then the quantile pairs.
    ASSERT_EQ(m_pWindow->GetPlot()->GetSeriesCount(), 2u);
    EXPECT_EQ(m_pWindow->GetPlot()->GetXValueList(1), expected.m_afXQuantiles);
    EXPECT_EQ(m_pWindow->GetPlot()->GetYValueList(1), expected.m_afYQuantiles);

    const CGridFormatterQQ formatter(expected, Decimals(expected.m_seriesX), Decimals(expected.m_seriesY));
    const CGridFormattedData& grid = *m_pWindow->GetGrid();
    ASSERT_EQ(grid.GetNumberOfRows(), formatter.GetNumberOfRows());
    for (int row = 0; row < formatter.GetNumberOfRows(); ++row) {
      for (int col = 0; col < formatter.GetNumberOfColumns(); ++col) {
        EXPECT_EQ(grid.GetText(col, row), formatter.GetCellText(col, row)) << col << ", " << row;
      }
    }
  }
  // Without concurrency Y counts the three steps where X is now missing; with it those steps drop
  // out, so the two counts have to differ.
  EXPECT_NE(Expected(true).m_seriesY.m_nValues, Expected(false).m_seriesY.m_nValues)
      << "concurrency leaves out the steps of one column alone";
}

TEST_F(QQPlotWindow, SwapExchangesTheColumnsOnceAndTheFormatSwitchNeverRecalculates) {
  // Y is moved to the second dataset so that the swap has to exchange datasets as well as columns.
  auto& yDatasets = Control<CComboBoxOfDatasets>(*m_pWindow, IDC_QQ_Y_DATASET);
  yDatasets.SelectDatasetID(m_workbook.GetDatasetIDs(true).at(1));
  emit yDatasets.activated(yDatasets.currentIndex());
  const TriKey x = XKey();
  const TriKey y = YKey();
  ASSERT_NE(x.m_sDatasetID, y.m_sDatasetID);
  // A copy, not a reference: the window's unit is replaced by the swap, and the old quantiles are
  // needed afterwards.
  const CVizadivaQQ before = m_pWindow->GetUnit();
  const int nRuns = m_pWindow->GetCalculationCount();
  QTest::mouseClick(&Control<QPushButton>(*m_pWindow, IDC_QQ_SWAP), Qt::LeftButton);
  EXPECT_EQ(XKey(), y);
  EXPECT_EQ(YKey(), x);
  // Both columns change, yet one calculation is allowed. A window that recalculated for each combo
  // box would arrive at nRuns + 2, the first time with a half-swapped pair.
  EXPECT_EQ(m_pWindow->GetCalculationCount(), nRuns + 1);
  EXPECT_EQ(m_pWindow->GetUnit().m_afXQuantiles, before.m_afYQuantiles);
  EXPECT_EQ(m_pWindow->GetUnit().m_afYQuantiles, before.m_afXQuantiles);

  const int nAfterSwap = m_pWindow->GetCalculationCount();
  struct SCase {
    int nButton;
    bool bPlotShown;
  };
  // Tabular comes first and graphical second, so the switch is made in both directions and the
  // window ends with its plot visible.
  for (const SCase c : {SCase{IDC_FORMAT_TABULAR, false}, SCase{IDC_FORMAT_GRAPHICAL, true}}) {
    SCOPED_TRACE(c.nButton);
    Click(c.nButton);
    EXPECT_EQ(m_pWindow->GetPlot()->isVisible(), c.bPlotShown);
    EXPECT_EQ(m_pWindow->GetGrid()->isVisible(), !c.bPlotShown);
  }
  // Read once after both clicks, so a recalculation by either of them would show.
  EXPECT_EQ(m_pWindow->GetCalculationCount(), nAfterSwap);
}

}  // namespace
}  // namespace ui
