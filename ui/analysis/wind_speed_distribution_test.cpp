#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QtTest/QTest>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis/statistics/distributions/weibull_comparison.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_weibull_algorithm_comparison.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_wind_speed_distribution.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "ui/plots/plot_weibull_comparison.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWeibullComparison;
using aeolyx_engine_lib::CWorkbook;
using testing::Control;

class WindSpeedDistributionWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow =
        testing::MakeRefreshedWindow<CDlgAnalyzeWindSpeedDistribution>(IDD_ANALYZE_WIND_SPEED_DISTRIBUTION, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  CComboBoxOfColumns& Columns() const { return Control<CComboBoxOfColumns>(*m_pWindow, IDC_SPEED_DISTRIBUTION_COLUMN); }
  CSmartEdit& Edit(int nID) const { return Control<CSmartEdit>(*m_pWindow->GetBinPanel(), nID); }
  // The unit run directly on the window's column, filter and bins.
  void Expected(CVizadivaWeibullComparison& unit) const {
    unit.Generate(m_workbook, Columns().GetSelectedColumnKey(), *m_pWindow->GetFilterCriteria(),
                  m_pWindow->GetBinPanel()->m_BinSettings, m_pWindow->GetFilterDescription());
  }
  void ExpectTheUnits() const {
    CVizadivaWeibullComparison expected;
    Expected(expected);
    ExpectTheUnits(expected);
  }
  void ExpectTheUnits(const CVizadivaWeibullComparison& expected) const {
    const CVizadivaWeibullComparison& shown = m_pWindow->GetUnit();
    ASSERT_GT(expected.m_nValueCount, 0u);
    EXPECT_EQ(shown.m_nValueCount, expected.m_nValueCount);
    for (std::size_t i = 0; i < CVizadivaWeibullComparison::FIT_COUNT; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(shown.m_aFitResults[i].m_Distribution.m_fK, expected.m_aFitResults[i].m_Distribution.m_fK);
      EXPECT_EQ(shown.m_aFitResults[i].m_Distribution.m_fA, expected.m_aFitResults[i].m_Distribution.m_fA);
      EXPECT_EQ(shown.m_aFitResults[i].m_fRSquared, expected.m_aFitResults[i].m_fRSquared);
    }
    EXPECT_EQ(shown.m_Histogram.m_afEdges, expected.m_Histogram.m_afEdges);
    EXPECT_EQ(shown.m_afMaximumLikelihoodCurve, expected.m_afMaximumLikelihoodCurve);
    EXPECT_EQ(shown.m_afLayoutraCurve, expected.m_afLayoutraCurve);
    // The comparison grid reads as one filled from the unit run directly.
    QWidget host;
    auto* pGrid = new CGridWeibullAlgorithmComparison(&host);
    pGrid->setGeometry(m_pWindow->GetGrid()->geometry());
    host.show();
    pGrid->CreateGrid();
    pGrid->SetResults(expected);
    const CGridWeibullAlgorithmComparison& grid = *m_pWindow->GetGrid();
    ASSERT_EQ(grid.GetNumberOfRows(), pGrid->GetNumberOfRows());
    ASSERT_EQ(grid.GetNumberOfColumns(), pGrid->GetNumberOfColumns());
    int nFilled = 0;
    for (int row = -1; row < grid.GetNumberOfRows(); ++row) {
      for (int col = -1; col < grid.GetNumberOfColumns(); ++col) {
        // The last column is each fit's elapsed time, which differs between
        // two runs of the same fit: a whole number of milliseconds.
        if (col == grid.GetNumberOfColumns() - 1 && row >= 0 && !grid.GetText(col, row).isEmpty()) {
          bool bNumber = false;
          EXPECT_GE(grid.GetText(col, row).remove(',').toLongLong(&bNumber), 0) << row;
          EXPECT_TRUE(bNumber) << grid.GetText(col, row).toStdString();
        } else {
          EXPECT_EQ(grid.GetText(col, row), pGrid->GetText(col, row)) << col << ", " << row;
        }
        nFilled += grid.GetText(col, row).isEmpty() ? 0 : 1;
      }
    }
    EXPECT_GT(nFilled, grid.GetNumberOfRows() * grid.GetNumberOfColumns() / 2);
    EXPECT_GT(m_pWindow->GetPlot()->GetCurvilinearPlot().GetSeriesCount(), 4u) << "the bars and the four fits";
  }

  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeWindSpeedDistribution> m_pWindow;
};

TEST_F(WindSpeedDistributionWindow, TheFourFitsAndTheGridAreTheUnitsAndTheClearBoxesShowTheBinsItUsed) {
  ASSERT_GT(Columns().count(), 1);
  ExpectTheUnits();
  const std::vector<float>& edges = m_pWindow->GetUnit().m_Histogram.m_afEdges;
  ASSERT_GE(edges.size(), 3u);
  EXPECT_NEAR(Edit(IDC_BIN_WIDTH_EDIT).text().toFloat(), edges[2] - edges[1], 1e-4f);
  EXPECT_NEAR(Edit(IDC_BIN_START_EDIT).text().toFloat(), edges[0], 1e-4f);

  // A column of the second dataset: the filter panel follows it first.
  const std::string second = m_workbook.GetDatasetIDs(true).at(1);
  int nIndex = -1;
  for (std::size_t i = 0; i < Columns().GetOptions().size() && nIndex < 0; ++i) {
    const auto* pKey = Columns().GetOptions()[i].GetColumnKey();
    if (pKey != nullptr && pKey->m_sDatasetID == second) {
      nIndex = static_cast<int>(i);
    }
  }
  ASSERT_GE(nIndex, 0);
  testing::Choose(Columns(), nIndex);
  EXPECT_EQ(m_pWindow->GetFilterSubdialog()->GetDatasetID(), second);
  ExpectTheUnits();
}

TEST_F(WindSpeedDistributionWindow, TypingAWidthRecalculatesWithoutRewritingTheEdit) {
  QCheckBox& width = Control<QCheckBox>(*m_pWindow->GetBinPanel(), IDC_BIN_WIDTH_CHECK);
  width.click();
  ASSERT_TRUE(Edit(IDC_BIN_WIDTH_EDIT).isEnabled());
  const int nRuns = m_pWindow->GetCalculationCount();
  CSmartEdit& edit = Edit(IDC_BIN_WIDTH_EDIT);
  edit.selectAll();
  QTest::keyClicks(&edit, QStringLiteral("0.50"));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (m_pWindow->GetCalculationCount() == nRuns && std::chrono::steady_clock::now() < end) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(m_pWindow->GetCalculationCount(), nRuns);
  EXPECT_EQ(edit.text().toStdString(), "0.50") << "what was typed stays";
  const std::vector<float>& edges = m_pWindow->GetUnit().m_Histogram.m_afEdges;
  ASSERT_GE(edges.size(), 3u);
  EXPECT_FLOAT_EQ(edges[2] - edges[1], 0.5f);
  ExpectTheUnits();
}

TEST(WindSpeedDistributionPlotChoice, TheProfilesChoiceShowsItsPlotAndTheWindowWritesItBack) {
  const struct {
    int m_nProfile;
    int m_nShown;
  } cases[] = {{0, CDlgAnalyzeWindSpeedDistribution::FREQUENCY_PLOT},
               {1, CDlgAnalyzeWindSpeedDistribution::CUMULATIVE_PLOT},
               {2, CDlgAnalyzeWindSpeedDistribution::WEIBULL_PLOT},
               {7, CDlgAnalyzeWindSpeedDistribution::FREQUENCY_PLOT}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.m_nProfile);
    testing::CTestApplicationServices services;
    services.Profile().WriteProfileInt("FrequencyDistributionAnalysis", "PDFOrCDFOrWeibullPlot", entry.m_nProfile);
    CWorkbook workbook;
    testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
    auto pWindow =
        testing::MakeRefreshedWindow<CDlgAnalyzeWindSpeedDistribution>(IDD_ANALYZE_WIND_SPEED_DISTRIBUTION, workbook);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetPlotChoice(), entry.m_nShown);
    const QRect frequencyPlace = pWindow->GetPlotWindow(CDlgAnalyzeWindSpeedDistribution::FREQUENCY_PLOT)->geometry();
    for (int i = 0; i < CDlgAnalyzeWindSpeedDistribution::kPlotChoices; ++i) {
      EXPECT_EQ(pWindow->GetPlotWindow(i)->isVisible(), i == entry.m_nShown) << i;
      EXPECT_EQ(pWindow->GetPlotWindow(i)->geometry(), frequencyPlace) << "three plots of one size";
    }
    // The hidden buttons change the choice; closing the window keeps it.
    Control<QRadioButton>(*pWindow, IDC_SPEED_DISTRIBUTION_WEIBULL_CHOICE).click();
    EXPECT_TRUE(pWindow->GetPlotWindow(CDlgAnalyzeWindSpeedDistribution::WEIBULL_PLOT)->isVisible());
    EXPECT_FALSE(pWindow->GetPlot()->isVisible());
    pWindow.reset();
    EXPECT_EQ(services.Profile().ReadProfileInt("FrequencyDistributionAnalysis", "PDFOrCDFOrWeibullPlot", -1),
              CDlgAnalyzeWindSpeedDistribution::WEIBULL_PLOT);
  }
}

}  // namespace
}  // namespace ui
