// The remote-sensing comparison's Testing page on the generic mast beside a
// device of the same file: the Campbell logger's, which shares every step,
// or the mast's record three years later, which shares none. Under the
// window's concurrency across the datasets a trial of the device that
// shares no step counts no step and shows no mean and no overall shear,
// where 0.000 would read as a flat profile; beside the Campbell device each
// trial of its 80 m speed holds its 188 steps, pandas' mean of 9.565 m/s
// and a shear.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>
#include <string>

#include "engine/editing/modifications/extrapolation/rsd_extrapolation_trials.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_rsd_comparison.h"
#include "ui/analysis/dlg_analyze_rsd_tab_testing.h"
#include "ui/analysis/records_off_the_grid_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"

namespace {

using Testing = ui::CDlgAnalyzeRSDtabTesting;
namespace testing = ui::testing;

// The summary table's rows of a trial.
constexpr int kMeanRow = 2;
constexpr int kTimeStepsRow = 3;
constexpr int kOverallShearRow = 4;

TEST(RSDTrialsOfNoSharedStep, ShowNoMeanAndNoShearWhereTheDeviceSharesNoStep) {
  testing::CTestApplicationServices services;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const struct {
    const char* m_szDevice;
    bool m_bShares;
  } cases[] = {{"the Campbell logger's record", true}, {"the mast's record three years later", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szDevice);
    aeolyx_engine_lib::CWorkbook workbook;
    testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
    if (c.m_bShares) {
      testing::ImportMastFiles(workbook, {testing::kCampbellMastFile});
    } else {
      testing::ImportAsDataset(workbook, testing::WriteThreeYearsLater(folder));
    }
    ASSERT_EQ(workbook.m_apDatasets.size(), 2u);
    workbook.m_apDatasets[1]->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eStationType =
        static_cast<std::int32_t>(aeolyx_engine_lib::EDatasetType::LIDAR);
    const auto pWindow = testing::MakeRefreshedWindow<ui::CDlgAnalyzeVMRRSDComparison>(
        ui::IDD_ANALYZE_RSD_COMPARISON, workbook);
    ASSERT_NE(pWindow, nullptr);
    ASSERT_EQ(pWindow->GetFilterCriteria()->m_concurrency.m_iMode,
              aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS);
    pWindow->GetTabs()->setCurrentWidget(pWindow->GetTestingPage());
    QCoreApplication::processEvents();
    Testing& page = *pWindow->GetTestingPage();
    QTest::mouseClick(page.GetFormatButton(true), Qt::LeftButton);
    ASSERT_TRUE(page.GetDisplayCombo()->SelectItemData(Testing::SUMMARY));
    emit page.GetDisplayCombo()->activated(page.GetDisplayCombo()->currentIndex());
    QCoreApplication::processEvents();
    const ui::CGridFormattedData& grid = *page.GetGrid();
    const auto& trials = page.GetTrials().GetTrials();
    ASSERT_FALSE(trials.empty());
    ASSERT_EQ(grid.GetNumberOfColumns(), static_cast<int>(trials.size()));
    for (int col = 0; col < grid.GetNumberOfColumns(); ++col) {
      SCOPED_TRACE(col);
      const std::uint64_t steps = trials[static_cast<std::size_t>(col)].m_SourceStatistics.m_nCount;
      EXPECT_EQ(grid.GetText(col, kTimeStepsRow).toStdString(), std::to_string(steps));
      if (c.m_bShares) {
        EXPECT_EQ(steps, 188u);
        EXPECT_EQ(grid.GetText(col, kMeanRow).toStdString(), "9.565");
        EXPECT_FALSE(grid.GetText(col, kOverallShearRow).isEmpty());
      } else {
        EXPECT_EQ(steps, 0u);
        EXPECT_EQ(grid.GetText(col, kMeanRow).toStdString(), "");
        EXPECT_EQ(grid.GetText(col, kOverallShearRow).toStdString(), "");
      }
    }
  }
}

}  // namespace
