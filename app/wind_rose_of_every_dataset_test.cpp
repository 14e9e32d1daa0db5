// The Wind Rose window on every dataset of the mast and the hourly dataset
// that shares its last half day, under a condition on the mast's own 60 m
// speed that every one of its values meets: each dataset keeps its rose and
// the steps of its own grid the condition lets through, as pandas counts
// them on the files (the mast's 188 steps, mean 9.565 m/s at 80 m; the
// hourly dataset's 12 hours of 10 January 12:00 to 23:00, each hour of the
// mast holding six speeds, mean 13.768 m/s), where the whole record leaves
// the hourly dataset its 24 hours (mean 10.448 m/s); under the same
// condition on the hourly speed the mast keeps the 72 ten-minute steps of
// the half day they share (mean 13.785 m/s).

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <utility>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "ui/plots/plot_aggregated_frequency_and_energy_by_sector.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace {

using aeolyx_engine_lib::CFilterCriteria;
namespace testing = ui::testing;

// A dataset's figures in the table of every dataset: its points and mean
// speed in the row of all sectors, of the columns from the one whose
// heading names it (the points) on.
struct SDatasetFigures {
  std::string m_points;
  std::string m_meanSpeed;
};

SDatasetFigures FiguresOf(const ui::CGridFormattedData& grid, const QString& dataset) {
  const int allSectors = grid.GetNumberOfRows() - 1;
  for (int col = 0; col < grid.GetNumberOfColumns(); ++col) {
    for (int row = -grid.GetNumberOfHeadingRows(); row < 0; ++row) {
      if (grid.GetText(col, row).startsWith(dataset + QLatin1Char(' '))) {
        constexpr int kMeanSpeed = 4;  // points, frequency, power density, energy, speed
        return {grid.GetText(col, allSectors).toStdString(), grid.GetText(col + kMeanSpeed, allSectors).toStdString()};
      }
    }
  }
  ADD_FAILURE() << "no column of " << dataset.toStdString();
  return {};
}

TEST(WindRoseOfEveryDataset, EachDatasetKeepsTheStepsOfItsOwnGridAConditionOnTheOtherLetsThrough) {
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile, testing::kHourlyPartOfTheMastFile});
  ASSERT_EQ(workbook.m_apDatasets.size(), 2u);
  const aeolyx_engine_lib::CDataFrame& mast = *workbook.m_apDatasets[0]->m_pDataFrame;
  const aeolyx_engine_lib::CDataFrame& hourly = *workbook.m_apDatasets[1]->m_pDataFrame;
  ASSERT_NE(mast.GetTimeStep(), hourly.GetTimeStep());
  ASSERT_NE(mast.FindColumnByID("Spd60mN"), nullptr);
  const auto pWindow = testing::MakeRefreshedWindow<ui::CDlgAnalyzeWindRose>(ui::IDD_ANALYZE_WIND_ROSE, workbook);
  ASSERT_NE(pWindow, nullptr);
  auto& datasets = testing::Control<ui::CComboBoxOfDatasets>(*pWindow, ui::IDC_DATASET_COMBO);
  testing::Choose(datasets, 0);
  ASSERT_TRUE(datasets.GetSelectedDatasetID().empty()) << "the first entry is every dataset";

  const CFilterCriteria whole(*pWindow->GetFilterCriteria());
  CFilterCriteria ofTheMast(whole);
  ofTheMast.AddDataCriterionBetween(mast.FindColumnByID("Spd60mN")->GetTriKey(), 0.0f, 50.0f, false);
  CFilterCriteria ofTheHourly(whole);
  ofTheHourly.AddDataCriterionBetween(hourly.FindColumnByID("Spd80mN")->GetTriKey(), 0.0f, 50.0f, false);
  const struct {
    const char* m_szFilter;
    const CFilterCriteria* m_pFilter;
    SDatasetFigures m_mast;
    SDatasetFigures m_hourly;
  } cases[] = {{"the whole record", &whole, {"188", "9.565"}, {"24", "10.448"}},
               {"the mast's 60 m speed of 0 to 50 m/s", &ofTheMast, {"188", "9.565"}, {"12", "13.768"}},
               {"the hourly speed of 0 to 50 m/s", &ofTheHourly, {"72", "13.785"}, {"24", "10.448"}}};
  const auto& roses = testing::Control<ui::CPlotAggregatedFrequencyAndEnergyBySector>(
      *pWindow, ui::IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSES);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szFilter);
    ui::CSubdlgFilterSettings& panel = *pWindow->GetFilterSubdialog();
    panel.SetFilterCriteria(*c.m_pFilter);
    panel.UpdateData(false);
    pWindow->OnFilterSettingsChanged();
    QTest::mouseClick(&testing::Control<QRadioButton>(*pWindow, ui::IDC_FORMAT_GRAPHICAL), Qt::LeftButton);
    EXPECT_EQ(roses.GetRoses().size(), 2u) << "a rose of each dataset";
    QTest::mouseClick(&testing::Control<QRadioButton>(*pWindow, ui::IDC_FORMAT_TABULAR), Qt::LeftButton);
    const auto& grid =
        testing::Control<ui::CGridFormattedData>(*pWindow, ui::IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_DATASETS_GRID);
    ASSERT_EQ(grid.GetNumberOfRows(), 17) << "16 sectors and all of them";
    for (const auto& [pFrame, expected] : {std::pair{&mast, c.m_mast}, std::pair{&hourly, c.m_hourly}}) {
      const SDatasetFigures shown = FiguresOf(grid, QString::fromStdString(pFrame->GetMetadata().m_sNickname));
      EXPECT_EQ(shown.m_points, expected.m_points) << pFrame->GetMetadata().m_sNickname;
      EXPECT_EQ(shown.m_meanSpeed, expected.m_meanSpeed) << pFrame->GetMetadata().m_sNickname;
    }
  }
}

}  // namespace
