/*
 * Opens the boxplot window on two imported masts and compares what it draws with the engine's own
 * calculation for the same column and filter. The fixture builds the workbook and window anew for
 * each test. The tests then change the column, the years box or the workbook, and one helper
 * computes the expected boxes while another compares them with the plot. The computing helper
 * reads the window's present column and filter, so it has to be called after the change under
 * test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QtTest/QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_boxplot.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/plots/plot_boxplot.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaBoxplot;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;
using testing::Control;

class BoxplotWindow : public ::testing::Test {
 protected:
  // A fatal failure here makes googletest skip the test body, so the tests use the window without
  // checking the pointer again.
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeBoxplot>(IDD_ANALYZE_BOXPLOT, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  CComboBoxOfColumns& Columns() const { return Control<CComboBoxOfColumns>(*m_pWindow, IDC_BOXPLOT_COLUMN); }
  // The unit run directly on the chosen column under the window's filter.
  CVizadivaBoxplot Expected(bool bCombineYears) const {
    CVizadivaBoxplot unit;
    // Needs a selected column that still resolves, as the result is dereferenced at once. The test
    // that removes a dataset does not call this afterwards.
    unit.GenerateByMonth(*m_workbook.GetDataColumn(Columns().GetSelectedColumnKey()), *m_pWindow->GetFilterCriteria(),
                         bCombineYears);
    return unit;
  }
  // The plot's boxes are the unit's, the "All" box last.
  void ExpectBoxesOf(const CVizadivaBoxplot& unit) const {
    const auto& data = m_pWindow->GetPlot()->GetData();
    // A failed ASSERT leaves this helper but not the calling test. It also keeps front() below
    // from reading an empty list.
    ASSERT_EQ(data.size(), 1u);
    const std::vector<plotting::CBoxplotBox>& boxes = data.front().m_boxes;
    ASSERT_EQ(boxes.size(), unit.GetNumberOfBoxes());
    for (std::size_t j = 0; j < boxes.size(); ++j) {
      SCOPED_TRACE(j);
      const aeolyx_engine_lib::CBoxplotData& box = unit.GetBox(j);
      EXPECT_EQ(boxes[j].strLabel, box.m_sLabel);
      EXPECT_EQ(boxes[j].nCount, box.m_nCount);
      EXPECT_EQ(boxes[j].fMedian, box.m_fMedian);
      EXPECT_EQ(boxes[j].fLowerQuartile, box.m_fQ1);
      EXPECT_EQ(boxes[j].fUpperQuartile, box.m_fQ3);
      EXPECT_EQ(boxes[j].fMinimum, box.m_fLowerWhisker);
      EXPECT_EQ(boxes[j].fMaximum, box.m_fUpperWhisker);
    }
    EXPECT_EQ(boxes.back().strLabel, "All");
    EXPECT_EQ(boxes.back().nCount, unit.m_Overall.m_nCount);
  }

  // Declared before the window, which still reads it on a filter change: members are destroyed in
  // reverse order, so the window goes first.
  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeBoxplot> m_pWindow;
};

TEST_F(BoxplotWindow, ListsEveryVisibleColumnWithItsDatasetAndDrawsTheUnitsBoxesCombinedOrPerMonth) {
  // Grouped by dataset in workbook order, each entry named with its dataset.
  const std::vector<std::string> datasets = m_workbook.GetDatasetIDs(true);
  std::size_t nDataset = 0;
  const auto& options = Columns().GetOptions();
  ASSERT_EQ(options.size(), static_cast<std::size_t>(Columns().count()));
  for (int n = 0; n < Columns().count(); ++n) {
    const TriKey* pKey = options[static_cast<std::size_t>(n)].GetColumnKey();
    ASSERT_NE(pKey, nullptr) << n;
    // The index only moves forward, which is what proves the order. With datasets A and B, a
    // column of A listed after one of B finds no match from index 1 on, runs to 2 and fails the
    // check below.
    while (nDataset < datasets.size() && datasets[nDataset] != pKey->m_sDatasetID) {
      ++nDataset;
    }
    ASSERT_LT(nDataset, datasets.size()) << n << ": out of workbook order";
    EXPECT_EQ(Columns().itemText(n).toStdString(), m_workbook.GetDataColumn(*pKey)->GetLabel(true)) << n;
  }
  EXPECT_EQ(nDataset, datasets.size() - 1) << "both datasets listed";
  EXPECT_EQ(Columns().currentIndex(), 0);

  for (const bool bCombine : {true, false}) {
    SCOPED_TRACE(bCombine);
    QCheckBox& combine = Control<QCheckBox>(*m_pWindow, IDC_BOXPLOT_COMBINE_YEARS);
    // Clicks only on a difference, so the loop works from either starting state of the box.
    if (combine.isChecked() != bCombine) {
      // On its box: a check box takes clicks on its box and text only.
      QTest::mouseClick(&combine, Qt::LeftButton, {}, QPoint(6, combine.height() / 2));
    }
    const CVizadivaBoxplot expected = Expected(bCombine);
    ASSERT_GT(expected.m_Overall.m_nCount, 0u);
    if (bCombine) {
      // Twelve months and the "All" box. Uncombined, the count depends on the dates in the files
      // and is left to the comparison below.
      EXPECT_EQ(expected.GetNumberOfBoxes(), 13u);
    }
    ExpectBoxesOf(expected);
  }
}

TEST_F(BoxplotWindow, AColumnOfTheSecondDatasetGivesTheFilterPanelThatDatasetBeforeTheBoxes) {
  const std::string second = m_workbook.GetDatasetIDs(true).at(1);
  // The window must start on another dataset, or the checks after the choice would hold without
  // any change.
  EXPECT_NE(m_pWindow->GetFilterSubdialog()->GetDatasetID(), second);
  int nIndex = -1;
  const auto& options = Columns().GetOptions();
  for (std::size_t i = 0; i < options.size() && nIndex < 0; ++i) {
    if (options[i].GetColumnKey() != nullptr && options[i].GetColumnKey()->m_sDatasetID == second) {
      nIndex = static_cast<int>(i);
    }
  }
  ASSERT_GE(nIndex, 0);
  testing::Choose(Columns(), nIndex);
  EXPECT_EQ(m_pWindow->GetFilterSubdialog()->GetDatasetID(), second);
  testing::ExpectSensorsOf(*m_pWindow->GetFilterSubdialog(), second);
  EXPECT_EQ(m_pWindow->GetFilterDatasetID(), second);
  const CVizadivaBoxplot expected = Expected(true);
  ASSERT_GT(expected.m_Overall.m_nCount, 0u);
  ExpectBoxesOf(expected);
  EXPECT_NE(m_pWindow->GetPlot()->GetTitle().find(
                m_workbook.GetDataColumn(Columns().GetSelectedColumnKey())->GetLabel(false)),
            std::string::npos);
}

TEST_F(BoxplotWindow, AColumnThatNoLongerResolvesIsDrawnWithoutBoxes) {
  ASSERT_EQ(m_pWindow->GetPlot()->GetData().size(), 1u);
  // The chosen column's dataset leaves the workbook before the next filter change.
  const std::string gone = Columns().GetSelectedColumnKey().m_sDatasetID;
  auto& datasets = m_workbook.m_apDatasets;
  // The id comes from a listed column, so its dataset is found; erase must not be given end().
  datasets.erase(std::find_if(datasets.begin(), datasets.end(),
                              [&gone](const auto& pDataset) { return pDataset->m_sDatasetID == gone; }));
  m_pWindow->OnFilterSettingsChanged();
  EXPECT_TRUE(m_pWindow->GetPlot()->GetData().empty());
}

}  // namespace
}  // namespace ui
