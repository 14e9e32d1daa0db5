// The filter panel in each analysis window that analyses the dataset chosen
// in its dataset list, with that dataset second in the workbook.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/dlg_analyze_basic_site_suitability.h"
#include "ui/analysis/dlg_analyze_data_recovery.h"
#include "ui/analysis/dlg_analyze_diurnal_profile.h"
#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/dlg_analyze_forecast_error.h"
#include "ui/analysis/dlg_analyze_histogram.h"
#include "ui/analysis/dlg_analyze_in_situ_comparison.h"
#include "ui/analysis/dlg_analyze_inflow_angle.h"
#include "ui/analysis/dlg_analyze_long_term_patterns.h"
#include "ui/analysis/dlg_analyze_representative_year.h"
#include "ui/analysis/dlg_analyze_tables.h"
#include "ui/analysis/dlg_analyze_tower_distortion.h"
#include "ui/analysis/dlg_analyze_turbine_spacing.h"
#include "ui/analysis/dlg_analyze_turbulence.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/utilities/generated_masts_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;

// The text of every table the window shows, in its order.
std::vector<std::string> ShownTables(const QWidget& window) {
  std::vector<std::string> tables;
  // The grids declare no meta-object of their own: found by their type.
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    const auto* pGrid = dynamic_cast<const CGridFormattedData*>(pChild);
    if (pGrid != nullptr && pGrid->isVisibleTo(&window)) {
      tables.push_back(pGrid->GetTableText(false).toStdString());
    }
  }
  return tables;
}

class FilterPanelHosts : public ::testing::Test {
 protected:
  void SetUp() override { m_sSouth = m_masts.ImportInto(m_workbook).m_sDatasetID; }

  // The window with the second mast chosen as the user does, in tables
  // where it offers them.
  std::unique_ptr<CDlgAnalyze> OpenOnSouth(int nDialogID) {
    auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyze>(nDialogID, m_workbook);
    if (pWindow == nullptr) {
      return nullptr;
    }
    auto* pDatasets = FindControlAs<CComboBoxOfDatasets>(*pWindow, IDC_DATASET_COMBO);
    EXPECT_NE(pDatasets, nullptr);
    if (pDatasets != nullptr) {
      testing::ChooseDatasetEntry(*pDatasets, m_sSouth);
    }
    if (auto* pTabular = FindControlAs<QRadioButton>(*pWindow, IDC_FORMAT_TABULAR);
        pTabular != nullptr && pTabular->isVisibleTo(pWindow.get())) {
      pTabular->click();
    }
    return pWindow;
  }

  testing::CTestApplicationServices m_services;
  testing::CGeneratedMasts m_masts;
  CWorkbook m_workbook;
  std::string m_sSouth;
};

// The panel's sensor lists show the chosen mast's columns, and "Data
// column" ticked at its default (0 to 50 of the mast's first column, a
// speed) keeps every step: each table shown reads as before. Another
// mast's sensor, of no concurrent step, would leave no data at all.
TEST_F(FilterPanelHosts, TheSensorsAreThoseOfTheDatasetChosen) {
  // The histogram shows a column of every dataset beside the chosen one's,
  // whose steps a criterion on the chosen mast's sensor rightly leaves out;
  // the forecast error has no forecast here and the representative year is
  // not generated: no table.
  enum ETables { SAME_TABLES, OTHER_DATASETS_TOO, NO_TABLE };
  const struct {
    int m_nDialogID;
    ETables m_eTables;
  } hosts[] = {
      {IDD_ANALYZE_TABLES, SAME_TABLES},
      {IDD_ANALYZE_WIND_SHEAR, SAME_TABLES},
      {IDD_ANALYZE_WIND_ROSE, SAME_TABLES},
      {IDD_ANALYZE_HISTOGRAM, OTHER_DATASETS_TOO},
      {IDD_ANALYZE_DIURNAL_PROFILE, SAME_TABLES},
      {IDD_ANALYZE_TURBULENCE, SAME_TABLES},
      {IDD_ANALYZE_DATA_RECOVERY, SAME_TABLES},
      {IDD_ANALYZE_LONG_TERM_PATTERNS, SAME_TABLES},
      {IDD_ANALYZE_INFLOW_ANGLE, SAME_TABLES},
      {IDD_ANALYZE_IN_SITU_COMPARISON, SAME_TABLES},
      {IDD_ANALYZE_TOWER_DISTORTION, SAME_TABLES},
      {IDD_ANALYZE_BASIC_SITE_SUITABILITY, SAME_TABLES},
      {IDD_ANALYZE_FORECAST_ERROR, NO_TABLE},
      {IDD_ANALYZE_TURBINE_SPACING, SAME_TABLES},
      {IDD_ANALYZE_EXTREME_WINDS, SAME_TABLES},
      {IDD_ANALYZE_REPRESENTATIVE_YEAR, NO_TABLE},
  };
  for (const auto& host : hosts) {
    SCOPED_TRACE(host.m_nDialogID);
    const std::unique_ptr<CDlgAnalyze> pWindow = OpenOnSouth(host.m_nDialogID);
    ASSERT_NE(pWindow, nullptr);
    CSubdlgFilterSettings* pPanel = pWindow->GetFilterSubdialog();
    ASSERT_NE(pPanel, nullptr);
    ASSERT_EQ(pPanel->GetDatasetID(), m_sSouth);
    testing::ExpectSensorsOf(*pPanel, m_sSouth);
    auto* pData = FindControlAs<QCheckBox>(*pPanel, IDC_FILTER_DATA_CHECK);
    ASSERT_NE(pData, nullptr);
    if (!pData->isVisibleTo(pPanel)) {
      continue;
    }
    const std::vector<std::string> before = ShownTables(*pWindow);
    QTest::keyClick(pData, Qt::Key_Space);
    const aeolyx_engine_lib::CFilterCriteria& criteria = *pWindow->GetFilterCriteria();
    ASSERT_EQ(criteria.m_aDataCriteria.size(), 1u);
    EXPECT_EQ(criteria.m_aDataCriteria.front().m_kColumn.m_sDatasetID, m_sSouth);
    if (host.m_eTables == SAME_TABLES) {
      EXPECT_FALSE(before.empty());
      EXPECT_EQ(ShownTables(*pWindow), before);
    }
  }
}

// Tables' export of the chosen mast under "Data column" at its default
// holds every step of that mast, as its grid shows them.
TEST_F(FilterPanelHosts, TablesExportsTheChosenMastUnderItsOwnSensor) {
  const std::unique_ptr<CDlgAnalyze> pWindow = OpenOnSouth(IDD_ANALYZE_TABLES);
  ASSERT_NE(pWindow, nullptr);
  auto& tables = dynamic_cast<CDlgAnalyzeTables&>(*pWindow);
  QComboBox& table = testing::Control<QComboBox>(tables, IDC_TABLES_TABLE);
  const int nMonthly = table.findText(QStringLiteral("Monthly Statistics"));
  ASSERT_GE(nMonthly, 0);
  testing::Choose(table, nMonthly);
  QTest::keyClick(&testing::Control<QCheckBox>(*pWindow->GetFilterSubdialog(), IDC_FILTER_DATA_CHECK), Qt::Key_Space);
  ASSERT_EQ(pWindow->GetFilterCriteria()->m_aDataCriteria.size(), 1u);

  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "tables_south.txt";
  std::filesystem::remove(path);
  m_services.Prompts().AnswerSaveFile(path.string());
  QTest::mouseClick(&testing::Control<QPushButton>(tables, IDC_TABLES_EXPORT), Qt::LeftButton);
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file.is_open());
  std::stringstream text;
  text << file.rdbuf();
  const QString written = QString::fromUtf8(text.str());
  EXPECT_EQ(written, QString(tables.GetGrid().GetTableText(false) + "\n").replace("\n", "\r\n"));
  // March 2019's 720 hours, every one of them valid.
  EXPECT_TRUE(written.contains(QStringLiteral("720"))) << written.toStdString();
  EXPECT_FALSE(written.contains(QStringLiteral("n/a"))) << written.toStdString();
}

}  // namespace
}  // namespace ui
