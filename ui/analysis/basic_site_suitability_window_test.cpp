#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QtTest/QTest>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/analysis/statistics/extremes/extreme_wind_test_helpers.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/effective_turbulence_table.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/turbine_spacing_table.h"
#include "grids/formatters/turbulence_tables.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_basic_site_suitability.h"
#include "ui/analysis/extreme_winds_pages_test_helpers.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_test_helper.h"
#include "widgets/subdialogs/subdlg_extreme_wind_settings.h"
#include "grids/grid_formatted_data.h"
#include "ui/plots/plot_turbulence_by_speed.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaFrequencyByBinBSS;
using aeolyx_engine_lib::CWorkbook;
using testing::Control;
using testing::TableText;
using aeolyx_engine_lib::TriKey;
using Window = CDlgAnalyzeBasicSiteSuitability;

class BasicSiteSuitabilityWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    m_pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_BASIC_SITE_SUITABILITY, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  void ChooseDisplay(int nDisplay) { testing::Choose(Control<QComboBox>(*m_pWindow, IDC_BSS_DISPLAY), nDisplay); }
  void Click(int nID) {
    QTest::mouseClick(&Control<QAbstractButton>(*m_pWindow, nID), Qt::LeftButton, {}, QPoint(5, 5));
  }
  bool Visible(int nID) const { return Control<QWidget>(*m_pWindow, nID).isVisible(); }
  // Typed as the user does; the edit tells the window after its delay.
  void Type(int nID, const char* szText) {
    testing::TypeIntoSmartEdit(Control<CSmartEdit>(*m_pWindow, nID), QString::fromUtf8(szText));
  }
  // The frequency unit computed directly for the window's hub-height
  // column and filter.
  CVizadivaFrequencyByBinBSS DirectFrequency(float fScaleMean, float fRayleighMean) const {
    const aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing& settings = *m_pWindow->GetSpacingSettings();
    CVizadivaFrequencyByBinBSS unit;
    EXPECT_TRUE(
        unit.Generate(m_workbook, settings.m_filterCriteria, settings.m_kSpeedColumn, fScaleMean, fRayleighMean));
    return unit;
  }

  // Half as fast again, behind the window's back (no refresh).
  void ScaleSpeeds(const aeolyx_engine_lib::TriKey& key) {
    aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetFirstDataset()->m_pDataFrame;
    const aeolyx_engine_lib::CDataColumn* pSpeed = m_workbook.GetDataColumn(key);
    ASSERT_NE(pSpeed, nullptr);
    for (float& value : frame.FindColumnByID(pSpeed->GetID())->GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())) {
      if (value != aeolyx_engine_lib::MissingValue) {
        value *= 1.5f;
      }
    }
    frame.ClearCache(1);
  }

  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
  std::unique_ptr<Window> m_pWindow;
};

// Each section's table is its formatter over the unit computed directly
// with the window's settings: turbulence in bins of 1 m/s, the Rayleigh
// curve of a fifth of the default Vref of 30 m/s.
TEST_F(BasicSiteSuitabilityWindow, EachTableIsItsUnitComputedDirectly) {
  ASSERT_NE(m_pWindow->GetTurbulenceSettings(), nullptr);
  ASSERT_NE(m_pWindow->GetSpacingSettings(), nullptr);
  const aeolyx_engine_lib::CVizadivaSettingsTurbulence& turbulence = *m_pWindow->GetTurbulenceSettings();
  EXPECT_FLOAT_EQ(turbulence.m_BinSettings.m_fBinWidth.m_fValue, 1.0f);
  EXPECT_TRUE(turbulence.m_BinSettings.m_fBinWidth.m_bIsSet);
  const aeolyx_engine_lib::TriKey direction =
      Control<CComboBoxOfColumns>(*m_pWindow, IDC_BSS_DIRECTION_COLUMN).GetSelectedColumnKey();
  EXPECT_FALSE(direction.m_sColumnID.empty());
  EXPECT_EQ(turbulence.m_kWDColumn, direction) << "turbulence by sector bins by the chosen vane";
  aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle bySpeed;
  bySpeed.GenerateVizadivas(m_workbook, turbulence, m_pWindow->GetFilterDescription());
  aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle bySector;
  bySector.GenerateVizadivas(m_workbook, turbulence, m_pWindow->GetFilterDescription());
  ASSERT_FALSE(bySpeed.m_aEntries.empty());
  aeolyx_engine_lib::CVizadivaTurbineSpacing spacing;
  ASSERT_TRUE(
      spacing.GenerateTurbineSpacing(*m_workbook.GetFirstDataset()->m_pDataFrame, *m_pWindow->GetSpacingSettings()));
  const CVizadivaFrequencyByBinBSS frequency = DirectFrequency(-1.0f, 6.0f);
  ASSERT_GT(frequency.m_FrequencyByBin.GetNumberOfBins(), 0u);
  EXPECT_EQ(m_pWindow->GetFrequency().m_RayleighCurve.m_afFrequency, frequency.m_RayleighCurve.m_afFrequency);

  CGridFormatterTurbulenceBySpeed bySpeedTable(bySpeed);
  CGridFormatterTurbulenceBySector bySectorTable(bySector);
  CGridFormatterTurbineSpacingBySector spacingTable(spacing);
  CGridFormatterEffectiveTurbulenceBySpeed effectiveTable(spacing, false);
  CGridFormatterFrequencyByBin frequencyTable(
      frequency.m_FrequencyByBin,
      static_cast<int>(utilities::GetDecimalPlacesNeededForValues(frequency.m_FrequencyByBin.m_afEdges, 7)));
  struct SCase {
    int m_nDisplay;
    int m_nGridID;
    CGridFormatter* m_pExpected;
  };
  Click(IDC_FORMAT_TABULAR);
  for (const SCase c : {SCase{Window::TI_VERSUS_SPEED, IDC_BSS_TI_BY_SPEED_GRID, &bySpeedTable},
                        SCase{Window::TI_VERSUS_SECTOR, IDC_BSS_TI_BY_SECTOR_GRID, &bySectorTable},
                        SCase{Window::SPACING_BY_SECTOR, IDC_BSS_SPACING_GRID, &spacingTable},
                        SCase{Window::EFFECTIVE_TI_BY_SPEED, IDC_BSS_EFFECTIVE_TI_GRID, &effectiveTable},
                        SCase{Window::FREQUENCY_DISTRIBUTION, IDC_BSS_FREQUENCY_GRID, &frequencyTable}}) {
    SCOPED_TRACE(c.m_nDisplay);
    ChooseDisplay(c.m_nDisplay);
    const std::string text = TableText(*m_pWindow, c.m_nGridID);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text, TableText(*c.m_pExpected));
  }
}

// The cells of a table's rows below its headings, split at the tabs.
std::vector<std::vector<std::string>> TableRows(const std::string& text, int nHeadingRows) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::string line;
  for (int i = 0; std::getline(lines, line); ++i) {
    if (i < nHeadingRows) {
      continue;
    }
    std::vector<std::string>& cells = rows.emplace_back();
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) {
      cells.push_back(cell);
    }
  }
  return rows;
}

int Decimals(const std::string& number) {
  const std::size_t point = number.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// The two tables with options of their own: turbulence by sector gives
// the standard error 4 decimals; effective TI gives frequencies 2 decimals
// and the thrust coefficient 3.
TEST_F(BasicSiteSuitabilityWindow, TurbulenceBySectorAndEffectiveTITablesKeepTheirOptions) {
  Click(IDC_FORMAT_TABULAR);
  ChooseDisplay(Window::TI_VERSUS_SECTOR);
  // The row heading, two leading columns, then each group's eight columns,
  // the standard error last.
  constexpr std::size_t kFirstError = 1 + 2 + 7;
  int nErrors = 0;
  for (const std::vector<std::string>& row : TableRows(TableText(*m_pWindow, IDC_BSS_TI_BY_SECTOR_GRID), 4)) {
    if (row.size() > kFirstError && !row[kFirstError].empty() && row[0] != "Total") {
      EXPECT_EQ(Decimals(row[kFirstError]), 4) << row[kFirstError];
      ++nErrors;
    }
  }
  EXPECT_GT(nErrors, 0) << "sectors with data";

  ChooseDisplay(Window::EFFECTIVE_TI_BY_SPEED);
  // Without details: the bin, its midpoint, then the allowed TI (no
  // endpoint of the detailed form, which a fit of the columns keeps
  // hidden).
  int nCompact = 0;
  for (const std::vector<std::string>& row : TableRows(TableText(*m_pWindow, IDC_BSS_EFFECTIVE_TI_GRID), 4)) {
    ASSERT_GT(row.size(), 3u);
    EXPECT_EQ(Decimals(row[1]), 1) << row[1];
    EXPECT_EQ(Decimals(row[2]), 4) << row[2];
    ++nCompact;
  }
  EXPECT_GT(nCompact, 10);
  Click(IDC_BSS_SHOW_DETAILS);
  int nBins = 0;
  for (const std::vector<std::string>& row : TableRows(TableText(*m_pWindow, IDC_BSS_EFFECTIVE_TI_GRID), 4)) {
    if (row[0].empty()) {
      continue;  // the two total rows
    }
    // Bin, midpoint, two endpoints, occurrences, frequency, three TI
    // values, then the thrust coefficient.
    ASSERT_GT(row.size(), 9u);
    EXPECT_EQ(Decimals(row[5]), 2) << row[5];
    EXPECT_EQ(Decimals(row[9]), 3) << row[9];
    ++nBins;
  }
  EXPECT_GT(nBins, 10);
}

// Each section's plot draws on the window at the window's size: its axes
// and texts in dark pixels, its series in coloured ones (effective TI of
// a sector with data, south-west). A plot with a legend column that was
// never created in the window holds no plot and shows an empty frame; a
// window that does not follow its size leaves its plots where they were.
TEST_F(BasicSiteSuitabilityWindow, EachPlotDrawsItsSeriesOnTheWindow) {
  struct SCase {
    int m_nDisplay;
    int m_nPlotID;
  };
  for (const QSize size : {QSize(1200, 800), QSize(1400, 900)}) {
    m_pWindow->resize(size);
    ASSERT_EQ(m_pWindow->width(), size.width());
    for (const SCase c : {SCase{Window::TI_VERSUS_SPEED, IDC_BSS_TI_BY_SPEED_PLOT},
                          SCase{Window::TI_VERSUS_SECTOR, IDC_BSS_TI_BY_SECTOR_PLOT},
                          SCase{Window::SPACING_BY_SECTOR, IDC_BSS_SPACING_PLOT},
                          SCase{Window::EFFECTIVE_TI_BY_SPEED, IDC_BSS_EFFECTIVE_TI_PLOT},
                          SCase{Window::FREQUENCY_DISTRIBUTION, IDC_BSS_FREQUENCY_PLOT}}) {
      SCOPED_TRACE(::testing::Message() << c.m_nDisplay << " at " << size.width() << " x " << size.height());
      ChooseDisplay(c.m_nDisplay);
      if (c.m_nDisplay == Window::EFFECTIVE_TI_BY_SPEED) {
        testing::Choose(Control<QComboBox>(*m_pWindow, IDC_BSS_SECTOR), 10);
      }
      const QWidget& plot = Control<QWidget>(*m_pWindow, c.m_nPlotID);
      ASSERT_TRUE(plot.isVisible());
      EXPECT_EQ(plot.geometry().right(), m_pWindow->width() - 5);
      EXPECT_EQ(plot.geometry().bottom(), m_pWindow->height() - 5);
      const QImage image = m_pWindow->grab(plot.geometry()).toImage();
      int nDark = 0;
      int nColoured = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const QColor colour(image.pixel(x, y));
          nDark += colour.value() < 80 ? 1 : 0;
          nColoured += colour.hsvSaturation() > 90 && colour.value() > 60 ? 1 : 0;
        }
      }
      EXPECT_GT(nDark, 500) << "axes and texts";
      EXPECT_GT(nColoured, 300) << "series";
    }
  }
}

// One section at a time; extreme winds shows its tables and pages in both
// formats without the format radios; "Show details" only for effective TI
// as a table, the sector combo only for it as a plot.
TEST_F(BasicSiteSuitabilityWindow, ControlsShownByDisplayAndFormat) {
  const std::vector<int> results{IDC_BSS_TI_BY_SPEED_PLOT,  IDC_BSS_TI_BY_SECTOR_PLOT, IDC_BSS_SPACING_PLOT,
                                 IDC_BSS_EFFECTIVE_TI_PLOT, IDC_BSS_FREQUENCY_PLOT,    IDC_BSS_TI_BY_SPEED_GRID,
                                 IDC_BSS_TI_BY_SECTOR_GRID, IDC_BSS_SPACING_GRID,      IDC_BSS_EFFECTIVE_TI_GRID,
                                 IDC_BSS_FREQUENCY_GRID,    IDC_BSS_OBSERVATIONS_GRID, IDC_BSS_RESULTS_GRID,
                                 IDC_BSS_METHOD_TABS};
  const std::set<int> extreme{IDC_BSS_OBSERVATIONS_GRID, IDC_BSS_RESULTS_GRID, IDC_BSS_METHOD_TABS};
  struct SCase {
    int m_nDisplay;
    int m_nFormatID;
    std::set<int> m_shown;
    bool m_bFormat;
    bool m_bDetails;
    bool m_bSector;
  };
  const std::vector<SCase> cases{
      {Window::TI_VERSUS_SPEED, IDC_FORMAT_GRAPHICAL, {IDC_BSS_TI_BY_SPEED_PLOT}, true, false, false},
      {Window::TI_VERSUS_SPEED, IDC_FORMAT_TABULAR, {IDC_BSS_TI_BY_SPEED_GRID}, true, false, false},
      {Window::TI_VERSUS_SECTOR, IDC_FORMAT_GRAPHICAL, {IDC_BSS_TI_BY_SECTOR_PLOT}, true, false, false},
      {Window::SPACING_BY_SECTOR, IDC_FORMAT_TABULAR, {IDC_BSS_SPACING_GRID}, true, false, false},
      {Window::EFFECTIVE_TI_BY_SPEED, IDC_FORMAT_GRAPHICAL, {IDC_BSS_EFFECTIVE_TI_PLOT}, true, false, true},
      {Window::EFFECTIVE_TI_BY_SPEED, IDC_FORMAT_TABULAR, {IDC_BSS_EFFECTIVE_TI_GRID}, true, true, false},
      {Window::EXTREME_WINDS, IDC_FORMAT_GRAPHICAL, extreme, false, false, false},
      {Window::EXTREME_WINDS, IDC_FORMAT_TABULAR, extreme, false, false, false},
      {Window::FREQUENCY_DISTRIBUTION, IDC_FORMAT_GRAPHICAL, {IDC_BSS_FREQUENCY_PLOT}, true, false, false},
      {Window::FREQUENCY_DISTRIBUTION, IDC_FORMAT_TABULAR, {IDC_BSS_FREQUENCY_GRID}, true, false, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_nDisplay << " " << c.m_nFormatID);
    // The radios are chosen where they show.
    ChooseDisplay(Window::TI_VERSUS_SPEED);
    Click(c.m_nFormatID);
    ChooseDisplay(c.m_nDisplay);
    for (const int nID : results) {
      EXPECT_EQ(Visible(nID), c.m_shown.contains(nID)) << nID;
    }
    EXPECT_EQ(Visible(IDC_FORMAT_GRAPHICAL), c.m_bFormat);
    EXPECT_EQ(Visible(IDC_FORMAT_TABULAR), c.m_bFormat);
    EXPECT_EQ(Visible(IDC_BSS_SHOW_DETAILS), c.m_bDetails);
    EXPECT_EQ(Visible(IDC_BSS_SECTOR), c.m_bSector);
    EXPECT_FALSE(Control<QWidget>(*m_pWindow, IDC_BSS_CREATE_REPORT).isEnabled());
  }
  ChooseDisplay(Window::EXTREME_WINDS);
  Control<QTabBar>(*m_pWindow, IDC_BSS_METHOD_TABS).setCurrentIndex(2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m_pWindow->GetTab(i).isVisible(), i == 2) << i;
  }
}

// The scale-to mean starts at the hub-height column's observed mean and
// follows another column; typing the mean or Vref keeps what was typed.
TEST_F(BasicSiteSuitabilityWindow, MeanResetOnlyWhenTheHubHeightColumnChanges) {
  CComboBoxOfColumns& speeds = Control<CComboBoxOfColumns>(*m_pWindow, IDC_BSS_SPEED_COLUMN);
  ASSERT_GE(speeds.count(), 2);
  EXPECT_FLOAT_EQ(m_pWindow->GetScaleToMean().m_fValue, DirectFrequency(-1.0f, 6.0f).m_Stats.m_fMean);
  ChooseDisplay(Window::FREQUENCY_DISTRIBUTION);
  Click(IDC_BSS_SCALE_TO_MEAN);
  ASSERT_TRUE(m_pWindow->GetScaleToMean().m_bIsSet);
  Type(IDC_BSS_MEAN, "5.5");
  EXPECT_FLOAT_EQ(m_pWindow->GetScaleToMean().m_fValue, 5.5f);
  Type(IDC_BSS_VREF, "40");
  EXPECT_FLOAT_EQ(m_pWindow->GetVref(), 40.0f);
  EXPECT_FLOAT_EQ(m_pWindow->GetScaleToMean().m_fValue, 5.5f) << "a Vref edit keeps the mean";
  EXPECT_EQ(Control<CSmartEdit>(*m_pWindow, IDC_BSS_MEAN).text().toStdString(), "5.5");
  EXPECT_EQ(m_pWindow->GetFrequency().m_ScaledCurve.m_afFrequency,
            DirectFrequency(5.5f, 8.0f).m_ScaledCurve.m_afFrequency);

  testing::Choose(speeds, 1);
  const CVizadivaFrequencyByBinBSS other = DirectFrequency(-1.0f, 8.0f);
  EXPECT_FLOAT_EQ(m_pWindow->GetScaleToMean().m_fValue, other.m_Stats.m_fMean);
  EXPECT_NE(other.m_Stats.m_fMean, 5.5f);
  EXPECT_EQ(m_pWindow->GetFrequency().m_ScaledCurve.m_afFrequency,
            DirectFrequency(other.m_Stats.m_fMean, 8.0f).m_ScaledCurve.m_afFrequency)
      << "the curve scaled to the new column's mean";
  EXPECT_NEAR(Control<CSmartEdit>(*m_pWindow, IDC_BSS_MEAN).text().toFloat(), other.m_Stats.m_fMean, 1e-4f);
}

// The mean another hub-height column writes into the edit shows whole,
// though the window was last laid out around a shorter typed mean.
TEST_F(BasicSiteSuitabilityWindow, MeanOfAnotherColumnFitsItsEdit) {
  ChooseDisplay(Window::FREQUENCY_DISTRIBUTION);
  Click(IDC_BSS_SCALE_TO_MEAN);
  Type(IDC_BSS_MEAN, "5.5");
  m_pWindow->resize(m_pWindow->width() + 10, m_pWindow->height());
  testing::Choose(Control<CComboBoxOfColumns>(*m_pWindow, IDC_BSS_SPEED_COLUMN), 1);
  ASSERT_GT(Control<CSmartEdit>(*m_pWindow, IDC_BSS_MEAN).text().size(), 3);
  EXPECT_EQ(testing::CutTexts(*m_pWindow), std::vector<std::string>{});
}

// A series the user hid on the turbulence-by-speed plot stays hidden when
// the plot is refilled for another setting.
TEST_F(BasicSiteSuitabilityWindow, TurbulencePlotKeepsTheHiddenSeriesAcrossRefills) {
  auto& plot = Control<CPlotTurbulenceBySpeed>(*m_pWindow, IDC_BSS_TI_BY_SPEED_PLOT).GetCurvilinearPlot();
  ASSERT_GE(plot.GetSeriesCount(), 2u);
  const std::string label = plot.GetSeriesLabel(1);
  const bool bShown = plot.GetVisibilitySettings().IsShown(label);
  plot.SetSeriesVisible(1, !bShown);
  m_pWindow->OnSettingsChanged(false);
  ASSERT_GE(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(1), label);
  EXPECT_EQ(plot.GetVisibilitySettings().IsShown(label), !bShown);
}

// Gusts are offered for a hub-height column with a linked maximum only.
TEST_F(BasicSiteSuitabilityWindow, GustsOfferedOnlyWithALinkedMaximum) {
  ChooseDisplay(Window::EXTREME_WINDS);
  CComboBoxOfColumns& speeds = Control<CComboBoxOfColumns>(*m_pWindow, IDC_BSS_SPEED_COLUMN);
  for (int i = 0; i < speeds.count(); ++i) {
    testing::Choose(speeds, i);
    const aeolyx_engine_lib::CDataColumn* pColumn = m_workbook.GetDataColumn(speeds.GetSelectedColumnKey());
    ASSERT_NE(pColumn, nullptr);
    const bool bMaximum =
        pColumn->FindLinkedColumnWithSubtype(ToCode(aeolyx_engine_lib::EMeasurementSubtype::MAX)) != nullptr;
    EXPECT_EQ(Control<QWidget>(*m_pWindow, IDC_EXTREME_MODE_GUSTS).isEnabled(), bMaximum) << i;
    EXPECT_EQ(m_pWindow->GetSettings()->m_kSpeedColumn, speeds.GetSelectedColumnKey()) << i;
  }
}

// A speed with turbulence data but no maximum offers mean speeds only.
TEST(BasicSiteSuitabilityWithoutGusts, OffersMeanSpeedsOnly) {
  testing::CTestApplicationServices services;
  namespace engine_testing = aeolyx_engine_lib::testing;
  engine_testing::SExtremeWindMast mast("2021-01-01T00:00:00Z", 2 * engine_testing::kStepsPerDay,
                                        aeolyx_engine_lib::EUnit::METRES_PER_SECOND, false);
  aeolyx_engine_lib::CDataFrame& frame = *mast.m_workbook.GetFirstDataset()->m_pDataFrame;
  aeolyx_engine_lib::CDataColumn& deviation =
      engine_testing::AddColumn(frame, "WSSD", ToCode(aeolyx_engine_lib::EMeasurementType::HWS),
                                ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD), 80.0f);
  constexpr std::int32_t kLinkToStandardDeviation = 6;
  engine_testing::Link(*mast.m_pSpeed, deviation, kLinkToStandardDeviation);
  auto pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_BASIC_SITE_SUITABILITY, mast.m_workbook);
  ASSERT_NE(pWindow, nullptr);
  testing::Choose(Control<QComboBox>(*pWindow, IDC_BSS_DISPLAY), Window::EXTREME_WINDS);
  ASSERT_EQ(Control<CComboBoxOfColumns>(*pWindow, IDC_BSS_SPEED_COLUMN).count(), 1);
  EXPECT_FALSE(Control<QWidget>(*pWindow, IDC_EXTREME_MODE_GUSTS).isEnabled());
  EXPECT_EQ(pWindow->GetSettings()->m_eMode, aeolyx_engine_lib::CVizadivaModeBase::MEAN_SPEEDS);
}

// The refresh that follows a change of the data computes the extreme
// winds again, though their settings are those of the last run.
TEST_F(BasicSiteSuitabilityWindow, RefreshAfterADataChangeComputesTheExtremeWindsAgain) {
  ChooseDisplay(Window::EXTREME_WINDS);
  const std::string before = TableText(*m_pWindow, IDC_BSS_RESULTS_GRID);
  ASSERT_NE(m_pWindow->GetSettings(), nullptr);
  ScaleSpeeds(m_pWindow->GetSettings()->m_kSpeedColumn);
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  aeolyx_engine_lib::CVizadivaExtremeWind direct;
  ASSERT_TRUE(direct.Generate(m_workbook, *m_pWindow->GetSettings()));
  CGridFormatterExtremeWindsResults results(direct.m_results);
  EXPECT_EQ(TableText(*m_pWindow, IDC_BSS_RESULTS_GRID), TableText(results));
  EXPECT_NE(TableText(*m_pWindow, IDC_BSS_RESULTS_GRID), before);
}

// Another section, format or detail shows the results already computed:
// a change of the data stays unseen until the refresh that follows it.
TEST_F(BasicSiteSuitabilityWindow, DisplayAndFormatComputeNothing) {
  Click(IDC_FORMAT_TABULAR);
  ChooseDisplay(Window::TI_VERSUS_SPEED);
  const std::string before = TableText(*m_pWindow, IDC_BSS_TI_BY_SPEED_GRID);
  ASSERT_NE(m_pWindow->GetSpacingSettings(), nullptr);
  ScaleSpeeds(m_pWindow->GetSpacingSettings()->m_kSpeedColumn);
  ChooseDisplay(Window::EFFECTIVE_TI_BY_SPEED);
  Click(IDC_BSS_SHOW_DETAILS);
  for (const int nDisplay : {Window::FREQUENCY_DISTRIBUTION, Window::EXTREME_WINDS, Window::TI_VERSUS_SPEED}) {
    ChooseDisplay(nDisplay);
  }
  Click(IDC_FORMAT_GRAPHICAL);
  Click(IDC_FORMAT_TABULAR);
  EXPECT_EQ(TableText(*m_pWindow, IDC_BSS_TI_BY_SPEED_GRID), before);
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_NE(TableText(*m_pWindow, IDC_BSS_TI_BY_SPEED_GRID), before);
}

// The panels start again at a refresh, but the columns, sector count and
// sector shown that the user chose stay while the frame holds them; a chosen direction that is
// gone gives way to the default.
TEST_F(BasicSiteSuitabilityWindow, ARefreshKeepsTheChosenColumnsAndSectorsWhileTheyExist) {
  ChooseDisplay(Window::SPACING_BY_SECTOR);
  auto& speeds = Control<CComboBoxOfColumns>(*m_pWindow, IDC_BSS_SPEED_COLUMN);
  auto& directions = Control<CComboBoxOfColumns>(*m_pWindow, IDC_BSS_DIRECTION_COLUMN);
  auto& sectors = Control<CComboBoxOfSectors>(*m_pWindow, IDC_BSS_SECTORS);
  ASSERT_GT(speeds.count(), 1);
  ASSERT_GT(directions.count(), 1);
  const TriKey defaultDirection = directions.GetSelectedColumnKey();
  testing::Choose(speeds, speeds.currentIndex() == 0 ? 1 : 0);
  testing::Choose(directions, directions.currentIndex() == 0 ? 1 : 0);
  const int nSectors = sectors.GetNumberOfSectors() == 8 ? 16 : 8;
  ASSERT_TRUE(sectors.SelectItemData(nSectors));
  emit sectors.activated(sectors.currentIndex());
  const TriKey speed = speeds.GetSelectedColumnKey();
  const TriKey direction = directions.GetSelectedColumnKey();
  ASSERT_EQ(m_pWindow->GetSpacing().m_aSectors.size(), static_cast<std::size_t>(nSectors));
  ChooseDisplay(Window::EFFECTIVE_TI_BY_SPEED);
  auto& sector = Control<CComboBoxOfIntegers>(*m_pWindow, IDC_BSS_SECTOR);
  ASSERT_TRUE(Visible(IDC_BSS_SECTOR));
  testing::Choose(sector, 3);

  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(speeds.GetSelectedColumnKey(), speed);
  EXPECT_EQ(directions.GetSelectedColumnKey(), direction);
  EXPECT_EQ(sectors.GetNumberOfSectors(), nSectors);
  EXPECT_EQ(m_pWindow->GetSpacingSettings()->m_kSpeedColumn, speed);
  EXPECT_EQ(m_pWindow->GetSpacing().m_aSectors.size(), static_cast<std::size_t>(nSectors));
  EXPECT_EQ(sector.currentIndex(), 3) << "the sector shown";

  aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetFirstDataset()->m_pDataFrame;
  ASSERT_TRUE(aeolyx_engine_lib::CDataFrameChangerBasic(frame).RemoveColumn(direction.m_sColumnID));
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(directions.GetSelectedColumnKey(), defaultDirection);
  EXPECT_EQ(speeds.GetSelectedColumnKey(), speed);
  EXPECT_EQ(sectors.GetNumberOfSectors(), nSectors);
}

// A full refresh starts the option panels' settings again from their
// defaults.
TEST_F(BasicSiteSuitabilityWindow, RefreshReturnsThePanelsToTheirDefaults) {
  m_pWindow->GetSpacingSettings()->m_fMinSpeed = 3.0f;
  m_pWindow->GetSettingsToChange()->m_settingsMIS.m_fStormThreshold = 20.0f;
  m_pWindow->OnSettingsChanged(false);
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_FLOAT_EQ(m_pWindow->GetSpacingSettings()->m_fMinSpeed, 7.0f);
  EXPECT_FLOAT_EQ(m_pWindow->GetSettings()->m_settingsMIS.m_fStormThreshold, 15.0f);
  EXPECT_FALSE(m_pWindow->GetSpacing().m_aSectors.empty());
}

// "Also require valid data in" is never shown, so users run every section
// under the panel's filter. Ticked (as no user can), every section runs with
// valid data required in the primary columns of the chosen type of every
// active dataset, and the sections' results are those units computed
// directly under that filter. Cleared, the filter is the panel's again.
TEST_F(BasicSiteSuitabilityWindow, RequiringValidDataNarrowsEverySection) {
  QCheckBox& box = Control<QCheckBox>(*m_pWindow, IDC_BSS_REQUIRE_VALID_DATA);
  CComboBoxOfColumnTypes& types = Control<CComboBoxOfColumnTypes>(*m_pWindow, IDC_BSS_REQUIRED_TYPE);
  EXPECT_TRUE(box.isHidden());
  EXPECT_TRUE(types.isHidden());
  EXPECT_FALSE(box.isChecked());
  EXPECT_FALSE(types.isEnabled());
  const std::vector<std::int32_t> offered = aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetTypesWithPrimaryColumn();
  ASSERT_EQ(types.count(), static_cast<int>(offered.size()));
  EXPECT_EQ(types.itemText(0).toStdString().rfind("primary ", 0), 0u) << types.itemText(0).toStdString();
  EXPECT_TRUE(m_pWindow->GetSpacingSettings()->m_filterCriteria.GetRequiredValidDataColumns().empty());
  const aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetFirstDataset()->m_pDataFrame;

  // A stretch without data in the primary column of a type other than the
  // speeds', which the hub-height speed covers.
  int nGapped = 0;
  for (int i = types.count() - 1; i >= 0; --i) {
    types.setCurrentIndex(i);
    if (types.GetSelectedType() != ToCode(aeolyx_engine_lib::EMeasurementType::HWS)) {
      nGapped = i;
    }
  }
  types.setCurrentIndex(nGapped);
  const aeolyx_engine_lib::TriKey gappedKey = aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetPrimaryColumnKey(
      m_workbook.GetFirstDataset()->m_sDatasetID, types.GetSelectedType());
  {
    aeolyx_engine_lib::CDataFrame& writable = *m_workbook.GetFirstDataset()->m_pDataFrame;
    std::vector<float>& values =
        writable.FindColumnByID(gappedKey.m_sColumnID)->GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    std::fill(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 3),
              aeolyx_engine_lib::MissingValue);
    writable.ClearCache(1);
  }
  m_pWindow->OnSettingsChanged(false);
  const std::uint64_t nWithoutGaps = m_pWindow->GetFrequency().m_Stats.m_nCount;
  EXPECT_EQ(nWithoutGaps, DirectFrequency(-1.0f, 6.0f).m_Stats.m_nCount);

  box.click();
  ASSERT_TRUE(types.isEnabled());
  for (int i = 0; i < types.count(); ++i) {
    testing::Choose(types, i);
    const std::vector<aeolyx_engine_lib::TriKey> keys{
        aeolyx_engine_lib::CWorkbookQuery(&m_workbook)
            .GetPrimaryColumnKey(m_workbook.GetFirstDataset()->m_sDatasetID, types.GetSelectedType())};
    SCOPED_TRACE(keys.front().m_sColumnID);
    const std::vector<const aeolyx_engine_lib::CFilterCriteria*> sections{
        &m_pWindow->GetSpacingSettings()->m_filterCriteria, &m_pWindow->GetTurbulenceSettings()->m_FilterCriteria,
        &m_pWindow->GetSettings()->m_filterCriteria};
    for (const aeolyx_engine_lib::CFilterCriteria* pCriteria : sections) {
      EXPECT_EQ(pCriteria->GetRequiredValidDataColumns(), keys);
    }
    const CVizadivaFrequencyByBinBSS direct = DirectFrequency(-1.0f, 6.0f);
    EXPECT_EQ(m_pWindow->GetFrequency().m_Stats.m_nCount, direct.m_Stats.m_nCount);
    EXPECT_EQ(m_pWindow->GetFrequency().m_FrequencyByBin.m_anCounts, direct.m_FrequencyByBin.m_anCounts);
    aeolyx_engine_lib::CVizadivaTurbineSpacing spacing;
    ASSERT_TRUE(spacing.GenerateTurbineSpacing(frame, *m_pWindow->GetSpacingSettings()));
    CGridFormatterTurbineSpacingBySector expected(spacing);
    Click(IDC_FORMAT_TABULAR);
    ChooseDisplay(Window::SPACING_BY_SECTOR);
    EXPECT_EQ(TableText(*m_pWindow, IDC_BSS_SPACING_GRID), TableText(expected));
    ChooseDisplay(Window::TI_VERSUS_SPEED);
    Click(IDC_FORMAT_GRAPHICAL);
    if (i == nGapped) {
      EXPECT_LT(direct.m_Stats.m_nCount, nWithoutGaps) << "the stretch without data is left out";
    }
  }

  box.click();
  EXPECT_FALSE(types.isEnabled());
  EXPECT_TRUE(m_pWindow->GetSpacingSettings()->m_filterCriteria.GetRequiredValidDataColumns().empty());
  EXPECT_EQ(m_pWindow->GetFrequency().m_Stats.m_nCount, nWithoutGaps);
}

// A dataset without a speed column with turbulence data shows no results,
// not even the frequency distribution or the extreme winds of the dataset
// before, and says why.
TEST(BasicSiteSuitabilityWithoutTurbulence, EmptiesEveryResult) {
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::testing::SExtremeWindMast mast("2021-01-01T00:00:00Z",
                                                    2 * aeolyx_engine_lib::testing::kStepsPerDay);
  testing::ImportMastFiles(mast.m_workbook, {testing::kGenericMastFile});
  auto pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_BASIC_SITE_SUITABILITY, mast.m_workbook);
  ASSERT_NE(pWindow, nullptr);
  auto& datasets = Control<CComboBoxOfDatasets>(*pWindow, IDC_DATASET_COMBO);
  ASSERT_EQ(datasets.count(), 2);
  const int nMast = datasets.GetSelectedDatasetID() == mast.m_workbook.GetDatasetIDs(false).front() ? 0 : 1;
  testing::Choose(datasets, 1 - nMast);
  ASSERT_GT(pWindow->GetFrequency().m_FrequencyByBin.GetNumberOfBins(), 0u);
  ASSERT_FALSE(pWindow->GetSpacing().m_aSectors.empty());
  ASSERT_GT(pWindow->GetVizadiva()->m_statsSpeed.m_nCount, 0u);
  ASSERT_GT(pWindow->GetVizadiva()->m_fPeakSpeed, 0.0f);

  testing::Choose(datasets, nMast);
  EXPECT_FALSE(pWindow->GetVizadiva()->m_pSettings.has_value());
  EXPECT_EQ(pWindow->GetVizadiva()->m_statsSpeed.m_nCount, 0u);
  EXPECT_TRUE(pWindow->GetVizadiva()->m_results.m_aResults.empty());
  EXPECT_TRUE(pWindow->GetVizadiva()->m_pm.m_aPeriods.empty());
  EXPECT_EQ(testing::FindFiguresOfNothing(*pWindow), std::vector<std::string>{})
      << "no table, page or plot keeps a figure of the dataset before";
  EXPECT_EQ(pWindow->GetFrequency().m_FrequencyByBin.GetNumberOfBins(), 0u);
  EXPECT_TRUE(pWindow->GetFrequency().m_RayleighCurve.m_afFrequency.empty());
  EXPECT_TRUE(pWindow->GetSpacing().m_aSectors.empty());
  EXPECT_TRUE(Control<QWidget>(*pWindow, IDC_BSS_NO_SPEED_COLUMNS).isVisible());
  EXPECT_FALSE(Control<QWidget>(*pWindow, IDC_BSS_SPEED_COLUMN).isVisible());
}

// A filter of 1990, a year the mast of 2016 does not reach: the extreme
// winds' period of that year keeps its heading, but could hold no step of
// the record, so it has no possible or valid point, no recovery and no
// peak.
TEST_F(BasicSiteSuitabilityWindow, AYearTheRecordDoesNotReachHasNoFigureOfItsPeriod) {
  testing::FilterToAYearOfNoRecord(*m_pWindow);
  int periods = 0;
  // The grids declare no meta-object of their own: found as widgets.
  for (const QWidget* pChild : m_pWindow->findChildren<QWidget*>()) {
    const auto* pGrid = dynamic_cast<const CGridFormattedData*>(pChild);
    for (int row = 0; pGrid != nullptr && row < pGrid->GetNumberOfRows(); ++row) {
      if (pGrid->GetText(-1, row) != QStringLiteral("Jan 1990 to Dec 1990")) {
        continue;
      }
      ++periods;
      for (int col = 0; col < pGrid->GetNumberOfColumns(); ++col) {
        EXPECT_EQ(pGrid->GetText(col, row), QString()) << col;
      }
    }
  }
  EXPECT_EQ(periods, 1);
}

}  // namespace
}  // namespace ui
