#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/turbulence_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_turbulence.h"
#include "ui/analysis/grid_test_helpers.h"
#include "ui/analysis/turbulence_settings_factory.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/subdialogs/subdlg_turbulence_settings.h"
#include "ui/plots/plot_turbulence_by_height.h"
#include "ui/plots/plot_turbulence_by_period.h"
#include "ui/plots/plot_turbulence_by_speed.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CConcurrencyRequirement;
using aeolyx_engine_lib::CVizadivaSettingsTurbulence;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;
using Window = CDlgAnalyzeTurbulence;

// The mean columns of a type of a dataset's frame, in frame order.
std::vector<TriKey> MeanColumns(const CWorkbook& workbook, const std::string& datasetID, EMeasurementType type) {
  std::vector<TriKey> keys;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : workbook.GetDataset(datasetID)->m_pDataFrame->GetColumns()) {
    if (pColumn->GetType() == ToCode(type) && pColumn->GetSubtype() == ToCode(EMeasurementSubtype::MEAN)) {
      keys.push_back(pColumn->GetTriKey());
    }
  }
  return keys;
}

// Two real mast files: the generic one (speeds, deviations and vanes at
// three heights) first, so that the all-datasets entry is offered.
class TurbulenceWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_TURBULENCE, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
    m_sGeneric = m_workbook.GetDatasetIDs(true).front();
    ChooseDataset(m_sGeneric);
  }

  void ChooseDataset(const std::string& datasetID) {
    testing::ChooseDatasetEntry(*m_pWindow->GetDatasetCombo(), datasetID);
  }
  void ChooseDisplay(int nDisplay) { testing::Choose(*m_pWindow->GetDisplayCombo(), nDisplay); }
  void ChooseFormat(int nFormat) {
    testing::Control<QRadioButton>(*m_pWindow, nFormat == CDlgAnalyze::GRAPHICAL ? IDC_FORMAT_GRAPHICAL
                                                                                 : IDC_FORMAT_TABULAR)
        .click();
  }

  // The settings the units get for a dataset (empty: all datasets) and
  // speed columns, built here from the window's filter and defaults.
  CVizadivaSettingsTurbulence ExpectedSettings(const std::string& datasetID, std::vector<TriKey> speeds) const {
    std::unique_ptr<CVizadivaSettingsTurbulence> pSettings = MakeTurbulenceSettings(m_workbook);
    pSettings->m_idDataset = datasetID;
    pSettings->m_akSpeedColumns = std::move(speeds);
    if (!datasetID.empty()) {
      pSettings->m_kWDColumn = MeanColumns(m_workbook, datasetID, EMeasurementType::WD).front();
    }
    pSettings->m_iSectors = aeolyx_engine_lib::GetUserPreferences().GetDefaultWindRoseDirectionSectors();
    pSettings->m_BinSettings.m_fBinWidth = aeolyx_engine_lib::COptionalFloat(1.0f, true);
    pSettings->m_BinSettings.m_fBinStart = aeolyx_engine_lib::COptionalFloat(0.0f, false);
    pSettings->m_BinSettings.m_bFirstBinHalfWidth = true;
    pSettings->m_FilterCriteria = *m_pWindow->GetFilterCriteria();
    return *pSettings;
  }

  CWorkbook m_workbook;
  std::unique_ptr<Window> m_pWindow;
  std::string m_sGeneric;
};

// Each display's table reads as its unit computed directly, for one speed
// column, every speed column of the dataset and across datasets.
TEST_F(TurbulenceWindow, EachDisplaysTableReadsAsItsUnitComputedDirectly) {
  const std::vector<TriKey> speeds = MeanColumns(m_workbook, m_sGeneric, EMeasurementType::HWS);
  ASSERT_GE(speeds.size(), 3u);
  enum EScope { ONE_COLUMN, ALL_COLUMNS, ALL_DATASETS };
  const struct {
    int display;
    EScope scope;
  } cases[] = {
      {Window::BY_HEIGHT, ALL_COLUMNS}, {Window::BY_HEIGHT, ALL_DATASETS}, {Window::BY_SPEED, ONE_COLUMN},
      {Window::BY_SPEED, ALL_COLUMNS},  {Window::BY_SPEED, ALL_DATASETS},  {Window::BY_SECTOR, ONE_COLUMN},
      {Window::BY_SECTOR, ALL_COLUMNS}, {Window::BY_SECTOR, ALL_DATASETS}, {Window::BY_MONTH, ONE_COLUMN},
      {Window::BY_MONTH, ALL_DATASETS}, {Window::BY_HOUR, ONE_COLUMN},     {Window::BY_HOUR, ALL_COLUMNS},
  };
  ChooseFormat(CDlgAnalyze::TABULAR);
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.display) + "/" + std::to_string(c.scope);
    if (c.scope == ALL_DATASETS) {
      testing::Choose(*m_pWindow->GetDatasetCombo(), 0);
      ASSERT_EQ(m_pWindow->GetDatasetSelectionState(), CDlgWorkbookBase::ALL_DATASETS) << name;
    } else {
      ChooseDataset(m_sGeneric);
    }
    ChooseDisplay(c.display);
    std::vector<TriKey> expectedSpeeds;
    if (c.scope == ONE_COLUMN) {
      // The second speed column: the entries follow "<all speed columns>".
      testing::Choose(*m_pWindow->GetSpeedCombo(), 2);
      expectedSpeeds = {speeds[1]};
    } else if (c.scope == ALL_COLUMNS) {
      testing::Choose(*m_pWindow->GetSpeedCombo(), 0);
      expectedSpeeds = speeds;
    }
    const std::string datasetID = c.scope == ALL_DATASETS ? std::string() : m_sGeneric;
    const CVizadivaSettingsTurbulence settings = ExpectedSettings(datasetID, expectedSpeeds);
    EXPECT_EQ(m_pWindow->GetSettings()->m_akSpeedColumns, expectedSpeeds) << name;
    const std::string description = m_pWindow->GetFilterDescription();
    const CGridFormattedData& grid = *m_pWindow->GetGrid(c.display);
    EXPECT_TRUE(grid.isVisible()) << name;
    switch (c.display) {
      case Window::BY_HEIGHT: {
        aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle expected;
        expected.Generate(m_workbook, settings, description);
        ASSERT_FALSE(expected.m_aDatasets.empty()) << name;
        testing::ExpectGridReads(grid, CGridFormatterTurbulenceByHeight(expected));
        break;
      }
      case Window::BY_SPEED: {
        aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle expected;
        expected.GenerateVizadivas(m_workbook, settings, description);
        ASSERT_FALSE(expected.m_aEntries.empty()) << name;
        testing::ExpectGridReads(grid, CGridFormatterTurbulenceBySpeed(expected));
        break;
      }
      case Window::BY_SECTOR: {
        aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle expected;
        expected.GenerateVizadivas(m_workbook, settings, description);
        ASSERT_FALSE(expected.m_aEntries.empty()) << name;
        CGridFormatterTurbulenceBySector formatter(expected);
        formatter.m_sectorLabelOptions = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
        testing::ExpectGridReads(grid, formatter);
        break;
      }
      case Window::BY_MONTH: {
        aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle expected;
        expected.GenerateVizadivas(m_workbook, settings, description);
        ASSERT_FALSE(expected.m_aEntries.empty()) << name;
        testing::ExpectGridReads(grid, CGridFormatterTurbulenceByMonth(expected));
        break;
      }
      default: {
        aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle expected;
        expected.GenerateVizadivas(m_workbook, settings, description);
        ASSERT_FALSE(expected.m_aEntries.empty()) << name;
        testing::ExpectGridReads(grid, CGridFormatterTurbulenceByHour(expected));
        break;
      }
    }
  }
}

// The choices each display offers, and the filter scope of the window:
// within each dataset from the start, across datasets offered only with
// all datasets chosen.
TEST_F(TurbulenceWindow, ControlsFollowTheDisplayAndTheDatasetChoice) {
  const struct {
    int display;
    bool all;
    bool speed, bins, direction, sectors, iec, speedFilter;  // shown, or for the IEC box and the filter enabled
  } cases[] = {
      {Window::BY_HEIGHT, false, false, false, false, false, false, true},
      {Window::BY_SPEED, false, true, true, false, false, true, false},
      {Window::BY_SECTOR, false, true, false, true, true, false, true},
      {Window::BY_MONTH, false, true, false, false, false, false, true},
      {Window::BY_SECTOR, true, false, false, false, true, false, true},
      {Window::BY_SPEED, true, false, true, false, false, true, false},
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.display) + (c.all ? " all" : " one");
    if (c.all) {
      testing::Choose(*m_pWindow->GetDatasetCombo(), 0);
    } else {
      ChooseDataset(m_sGeneric);
    }
    ChooseDisplay(c.display);
    EXPECT_EQ(m_pWindow->GetSpeedCombo()->isVisible(), c.speed) << name;
    EXPECT_EQ(m_pWindow->GetBinPanel()->isVisible(), c.bins) << name;
    EXPECT_EQ(m_pWindow->GetDirectionCombo()->isVisible(), c.direction) << name;
    EXPECT_EQ(m_pWindow->GetSectorsCombo()->isVisible(), c.sectors) << name;
    EXPECT_EQ(m_pWindow->GetIECCheck()->isEnabled(), c.iec) << name;
    ASSERT_NE(m_pWindow->GetSpeedFilterPanel(), nullptr);
    EXPECT_EQ(testing::Control<QWidget>(*m_pWindow->GetSpeedFilterPanel(), IDC_TURBULENCE_SPEED_CHECK).isEnabled(),
              c.speedFilter)
        << name;
    EXPECT_EQ(m_pWindow->GetSettings()->m_idDataset.empty(), c.all) << name;
    EXPECT_FALSE(m_pWindow->GetExportButton()->isVisible()) << name << ": master mode only";
    const CSubdlgFilterSettings& filter = *m_pWindow->GetFilterSubdialog();
    EXPECT_EQ(filter.m_bOfferAcrossDatasets, c.all) << name;
    EXPECT_TRUE(filter.m_bOfferWithinDataset) << name;
    EXPECT_EQ(filter.GetOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP).m_bVisible, c.display != Window::BY_MONTH)
        << name;
    EXPECT_EQ(filter.GetOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP).m_bVisible,
              c.display != Window::BY_SECTOR)
        << name;
  }
  ChooseDataset(m_sGeneric);
  EXPECT_EQ(m_pWindow->GetFilterCriteria()->m_concurrency.m_iMode, CConcurrencyRequirement::WITHIN_DATASETS);
  // The speed threshold's edit stands right of its box's text.
  const QWidget& check = testing::Control<QWidget>(*m_pWindow->GetSpeedFilterPanel(), IDC_TURBULENCE_SPEED_CHECK);
  const QWidget& edit = testing::Control<QWidget>(*m_pWindow->GetSpeedFilterPanel(), IDC_TURBULENCE_SPEED_EDIT);
  EXPECT_GT(edit.x(), check.geometry().right());
}

// The height display takes every speed column: the speed choice goes back
// to "<all speed columns>".
TEST_F(TurbulenceWindow, HeightDisplayResetsTheSpeedChoiceToAllColumns) {
  const std::vector<TriKey> speeds = MeanColumns(m_workbook, m_sGeneric, EMeasurementType::HWS);
  ChooseDisplay(Window::BY_MONTH);
  testing::Choose(*m_pWindow->GetSpeedCombo(), 1);
  ASSERT_EQ(m_pWindow->GetSettings()->m_akSpeedColumns, std::vector<TriKey>{speeds.front()});
  ChooseDisplay(Window::BY_HEIGHT);
  EXPECT_TRUE(m_pWindow->GetSpeedCombo()->GetSelectedOption().IsSpecial());
  EXPECT_EQ(m_pWindow->GetSpeedCombo()->GetSelectedOption().m_nID, Window::kAllSpeedColumns);
  EXPECT_EQ(m_pWindow->GetSettings()->m_akSpeedColumns, speeds);
  ChooseDisplay(Window::BY_MONTH);
  EXPECT_EQ(m_pWindow->GetSettings()->m_akSpeedColumns, speeds) << "the reset stays";
}

// A recomputation keeps the axis the user fixed on the speed plot; the IEC
// box lets the plot choose fresh ranges, which the next recomputation
// keeps in turn.
TEST_F(TurbulenceWindow, IECOverlayChoosesFreshAxesWhileRecalculationsKeepTheUsers) {
  ChooseDisplay(Window::BY_SPEED);
  plotting::MPlotRectangularSettings& axes = m_pWindow->GetSpeedPlot()->GetCurvilinearPlot().GetRectangularSettings();
  float largestEdge = 0.0f;
  for (const auto& entry : m_pWindow->GetBySpeed().m_aEntries) {
    for (const aeolyx_engine_lib::STurbulenceBinWithRange& bin : entry.m_turbulence.m_aBins) {
      largestEdge = std::max(largestEdge, bin.m_fEnd);
    }
  }
  ASSERT_GT(largestEdge, 3.0f);
  axes.xAxis.fixedMaximum = true;
  axes.xAxis.maximum = 3.0f;
  axes.yAxis.fixedMaximum = true;
  axes.yAxis.maximum = 0.4f;
  m_pWindow->OnSettingsChanged();
  EXPECT_EQ(axes.xAxis.maximum, 3.0f);
  EXPECT_EQ(axes.yAxis.maximum, 0.4f);

  m_pWindow->GetIECCheck()->click();
  EXPECT_TRUE(m_pWindow->GetIECCheck()->isChecked());
  EXPECT_EQ(axes.xAxis.maximum, largestEdge);
  EXPECT_EQ(axes.yAxis.maximum, 1.0f) << "the category curves reach 1";
  m_pWindow->OnSettingsChanged();
  EXPECT_EQ(axes.yAxis.maximum, 1.0f);
  axes.yAxis.maximum = 0.6f;
  m_pWindow->OnSettingsChanged();
  EXPECT_EQ(axes.yAxis.maximum, 0.6f) << "only the box resets the axes";
}

// Leaving a display in table format carries its plot's legend choice to
// the next plot drawn, once; in graphical format every plot keeps its own.
TEST_F(TurbulenceWindow, LegendVisibilityIsCarriedOnceFromADisplayLeftInTableFormat) {
  ChooseDisplay(Window::BY_MONTH);
  plotting::MPlotCurvilinear& months =
      static_cast<CPlotTurbulenceByMonth*>(m_pWindow->GetPlot(Window::BY_MONTH))->GetCurvilinearPlot();
  plotting::MPlotCurvilinear& hours =
      static_cast<CPlotTurbulenceByHour*>(m_pWindow->GetPlot(Window::BY_HOUR))->GetCurvilinearPlot();
  ASSERT_GE(months.GetSeriesCount(), 2u);
  const std::string label = months.GetSeriesLabel(1);
  const bool bShownAtFirst = months.GetVisibilitySettings().IsShown(label);
  months.SetSeriesVisible(1, !bShownAtFirst);

  // Graphical: the hour plot keeps its own choice.
  ChooseDisplay(Window::BY_HOUR);
  ASSERT_EQ(hours.GetSeriesLabel(1), label);
  EXPECT_EQ(hours.GetVisibilitySettings().IsShown(label), bShownAtFirst);

  // Tabular: month left for hours, then graphical draws hours as months were.
  ChooseDisplay(Window::BY_MONTH);
  ChooseFormat(CDlgAnalyze::TABULAR);
  ChooseDisplay(Window::BY_HOUR);
  ChooseFormat(CDlgAnalyze::GRAPHICAL);
  EXPECT_EQ(hours.GetVisibilitySettings().IsShown(label), !bShownAtFirst);
  hours.SetSeriesVisible(1, bShownAtFirst);
  m_pWindow->OnSettingsChanged();
  EXPECT_EQ(hours.GetVisibilitySettings().IsShown(label), bShownAtFirst) << "carried once";
}

// A display's unit runs again only when its inputs changed: coming back
// to a display or switching the format computes nothing, another column or
// a refresh of the workbook does. A run stores new settings in the unit;
// each run's settings are held here, so that a new run's cannot take the
// address of one freed.
TEST_F(TurbulenceWindow, AUnitRunsAgainOnlyWhenItsInputsChanged) {
  const auto runOf = [this] { return m_pWindow->GetByMonth().m_pSettings; };
  ChooseDisplay(Window::BY_MONTH);
  const auto pFirst = runOf();
  ASSERT_NE(pFirst, nullptr);
  ChooseDisplay(Window::BY_HOUR);
  ChooseDisplay(Window::BY_MONTH);
  ChooseFormat(CDlgAnalyze::TABULAR);
  ChooseFormat(CDlgAnalyze::GRAPHICAL);
  testing::Choose(*m_pWindow->GetSpeedCombo(), m_pWindow->GetSpeedCombo()->currentIndex());
  EXPECT_EQ(runOf(), pFirst) << "nothing changed";
  testing::Choose(*m_pWindow->GetSpeedCombo(), 1);
  const auto pSecond = runOf();
  EXPECT_NE(pSecond, pFirst) << "another column";
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_NE(runOf(), pSecond) << "the workbook may have changed";
  EXPECT_EQ(m_pWindow->GetByMonth().m_aEntries.size(), 1u);
}

// Each dataset keeps the speed and direction chosen in it when the user
// looks at another dataset or at all of them and comes back.
TEST_F(TurbulenceWindow, EachDatasetKeepsItsColumnChoices) {
  ChooseDisplay(Window::BY_SECTOR);
  CComboBoxOfColumns& speeds = *m_pWindow->GetSpeedCombo();
  CComboBoxOfColumns& directions = *m_pWindow->GetDirectionCombo();
  ASSERT_GE(speeds.count(), 3);
  ASSERT_GE(directions.count(), 2);
  testing::Choose(speeds, 2);
  testing::Choose(directions, 1);
  const TriKey speed = speeds.GetSelectedColumnKey();
  const TriKey direction = directions.GetSelectedColumnKey();
  ChooseDataset(m_workbook.GetDatasetIDs(true).back());
  EXPECT_NE(speeds.GetSelectedColumnKey(), speed);
  testing::Choose(*m_pWindow->GetDatasetCombo(), 0);
  ChooseDataset(m_sGeneric);
  EXPECT_EQ(speeds.GetSelectedColumnKey(), speed);
  EXPECT_EQ(directions.GetSelectedColumnKey(), direction);
  EXPECT_EQ(m_pWindow->GetSettings()->m_akSpeedColumns, std::vector<TriKey>{speed});
  EXPECT_EQ(m_pWindow->GetSettings()->m_kWDColumn, direction);
}

class CSectorPreferences final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  explicit CSectorPreferences(std::int32_t sectors) : m_nSectors(sectors) { aeolyx_engine_lib::SetUserPreferences(this); }
  ~CSectorPreferences() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5", 0}; }
  std::int32_t GetDefaultWindRoseDirectionSectors() const override { return m_nSectors; }

 private:
  std::int32_t m_nSectors;
};

// The sector choice and the sector unit start on the user's number of
// wind-rose sectors, the first choice when it is not offered.
TEST(TurbulenceWindowSectors, FollowTheUsersDefaultNumberOfSectors) {
  const struct {
    std::int32_t preferred;
    std::int64_t used;
  } cases[] = {{8, 8}, {36, 36}, {16, 16}, {10, 4}};
  for (const auto& c : cases) {
    const CSectorPreferences preferences(c.preferred);
    CWorkbook workbook;
    testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
    std::unique_ptr<Window> pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_TURBULENCE, workbook);
    ASSERT_NE(pWindow, nullptr);
    testing::Choose(*pWindow->GetDisplayCombo(), Window::BY_SECTOR);
    EXPECT_EQ(pWindow->GetSectorsCombo()->GetNumberOfSectors(), c.used) << c.preferred;
    EXPECT_EQ(pWindow->GetSettings()->m_iSectors, c.used) << c.preferred;
    ASSERT_FALSE(pWindow->GetBySector().m_aEntries.empty());
    EXPECT_EQ(pWindow->GetBySector().m_aEntries.front().m_turbulence.GetNumberOfBins(), static_cast<std::size_t>(c.used))
        << c.preferred;
  }
}

}  // namespace
}  // namespace ui
