// The RSD comparison of a device that shares no step with the mast (the
// mast's record three years later), with concurrency across the
// datasets asked as the window asks it by default: the comparison test
// makes no figure and judges none, and the sensor summary shows no
// figure of the steps it did not share.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <memory>
#include <string>

#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "grids/formatters/rsd_comparison_test_table.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_polar_rose.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_rsd_comparison.h"
#include "ui/analysis/dlg_analyze_rsd_tab_compare.h"
#include "ui/analysis/records_off_the_grid_test_helpers.h"
#include "ui/plots/plot_frequency_by_sector_with_legend.h"
#include "widgets/application_services_test_helper.h"

namespace ui {
namespace {

using Compare = CDlgAnalyzeRSDtabCompare;

bool HoldsDigit(const QString& text) {
  static const QRegularExpression digit(QStringLiteral("[0-9]"));
  return digit.match(text).hasMatch();
}

class RSDComparisonOfNoSharedStep : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    ASSERT_TRUE(m_folder.isValid());
    testing::ImportAsDataset(m_workbook, testing::WriteThreeYearsLater(m_folder));
    m_workbook.m_apDatasets.at(1)->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eStationType =
        static_cast<std::int32_t>(aeolyx_engine_lib::EDatasetType::LIDAR);
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeVMRRSDComparison>(IDD_ANALYZE_RSD_COMPARISON, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  Compare& Page() const { return *m_pWindow->GetComparePage(); }

  testing::CTestApplicationServices m_services;
  QTemporaryDir m_folder;
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeVMRRSDComparison> m_pWindow;
};

// Each row's value and verdict are blank: a test of no pair neither
// passes nor fails. The thresholds stay.
TEST_F(RSDComparisonOfNoSharedStep, TheComparisonTestMakesNoFigureAndJudgesNone) {
  ASSERT_EQ(m_pWindow->GetFilterCriteria()->m_concurrency.m_iMode,
            aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS)
      << "the window asks concurrency across the datasets";
  Page().SelectDisplay(Compare::COMPARISON_TEST);
  QCoreApplication::processEvents();
  const CGridFormattedData& grid = *Page().GetGrid();
  ASSERT_EQ(grid.GetNumberOfRows(), CGridFormatterVMRComparisonTest::kRows);
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(HoldsDigit(grid.GetText(0, row))) << "the threshold";
    EXPECT_EQ(grid.GetText(1, row), QString()) << "no value";
    EXPECT_EQ(grid.GetText(2, row), QString()) << "no verdict";
  }
  for (const aeolyx_engine_lib::SRSDTestJudgement& judged : Page().GetComparisonTest()->Judge()) {
    EXPECT_FALSE(judged.m_outcome.IsMade());
  }
}

// The sensor summary of no step selected: each sensor's figures are blank,
// no step is possible and none missing, and there is no recovery; its
// height and calm threshold stay.
void ExpectTheSensorSummaryOfNoStep(const CGridFormattedData& grid) {
  ASSERT_EQ(grid.GetNumberOfRows(), 20);
  ASSERT_GT(grid.GetNumberOfColumns(), 1) << "a sensor of each dataset";
  for (int col = 0; col < grid.GetNumberOfColumns(); ++col) {
    SCOPED_TRACE(grid.GetText(col, -1).toStdString());
    for (int row = 1; row <= 14; ++row) {
      EXPECT_EQ(grid.GetText(col, row), QString()) << row << " " << grid.GetText(-1, row).toStdString();
    }
    EXPECT_TRUE(HoldsDigit(grid.GetText(col, 0))) << "the height";
    EXPECT_TRUE(HoldsDigit(grid.GetText(col, 15))) << "the calm threshold";
    for (int row = 16; row <= 18; ++row) {
      EXPECT_EQ(grid.GetText(col, row), QStringLiteral("0")) << grid.GetText(-1, row).toStdString();
    }
    EXPECT_EQ(grid.GetText(col, 19), QString()) << "no recovery of nothing";
  }
}

// Over the steps both datasets share, none; and as well a condition on the
// column of a dataset that shares no step with the other, or flags that
// take in none: no step is selected that could have held data.
TEST_F(RSDComparisonOfNoSharedStep, TheSensorSummaryOfNoStepSelectedShowsNoFigure) {
  Page().SelectDisplay(Compare::SENSOR_SUMMARY);
  QCoreApplication::processEvents();
  ExpectTheSensorSummaryOfNoStep(*Page().GetGrid());
  for (const testing::ENothingKind kind :
       {testing::ENothingKind::A_DATASET_OF_NO_SHARED_STEP, testing::ENothingKind::NO_FLAG_TAKEN_IN}) {
    SCOPED_TRACE(testing::KindOfNothing(kind).m_szName);
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeVMRRSDComparison>(IDD_ANALYZE_RSD_COMPARISON, m_workbook);
    ASSERT_TRUE(testing::FilterToNothing(*m_pWindow, m_workbook, kind));
    Page().SelectDisplay(Compare::SENSOR_SUMMARY);
    QCoreApplication::processEvents();
    ExpectTheSensorSummaryOfNoStep(*Page().GetGrid());
  }
}

// Of no shared step the frequency rose draws no line on the 0 % circle and
// says why it is empty; the shear by height comparison counts no step on
// either side and fits no exponent, where one dataset's whole record would
// read as concurrent.
TEST_F(RSDComparisonOfNoSharedStep, TheRoseAndTheShearComparisonShowNothingOfNoSharedStep) {
  Page().SelectDisplay(Compare::FREQUENCY_ROSE);
  QCoreApplication::processEvents();
  const plotting::MPlotRose& rose = Page().GetFrequencyRose()->GetRose();
  EXPECT_EQ(rose.GetSeriesCount(), 0u);
  EXPECT_NE(rose.GetPolarSettings().m_strTitle.find("no step passes the filter"), std::string::npos)
      << rose.GetPolarSettings().m_strTitle;

  Page().SelectDisplay(Compare::SHEAR_BY_HEIGHT);
  QCoreApplication::processEvents();
  ASSERT_NE(Page().GetShearComparison(), nullptr);
  for (const aeolyx_engine_lib::SShearComparisonRow& row : Page().GetShearComparison()->m_aRows) {
    SCOPED_TRACE(row.m_sRSDHeights + " / " + row.m_sReferenceHeights);
    EXPECT_LE(row.m_iRSDTimeSteps, 0);
    EXPECT_LE(row.m_iReferenceTimeSteps, 0);
    EXPECT_EQ(row.m_fRSDShearExponent, aeolyx_engine_lib::MissingValue);
    EXPECT_EQ(row.m_fReferenceShearExponent, aeolyx_engine_lib::MissingValue);
  }
}

}  // namespace
}  // namespace ui
