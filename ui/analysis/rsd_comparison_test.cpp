/*
 * Drives the comparison window through its real controls and checks what it shows against
 * statistics computed in the test from the same workbook. A fixture loads a workbook and opens the
 * window on request; a test then picks a display on the compare page, which sets the controls,
 * runs that display's unit and fills the plot or the grid. Expected tables are built from the
 * window's own settings and filter, so they must be read after the display or a control has
 * changed. Changes to the workbook or the stored profile have to precede the opening, and
 * accessors of the window are valid only while it is open.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison.h"
#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"
#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "grids/formatters/correlation_tables.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/monthly_means_caboodle_narrow_tables.h"
#include "grids/formatters/rsd_comparison_test_table.h"
#include "grids/formatters/wind_shear_caboodle_tables.h"
#include "grids/formatters/wind_shear_valmerosa_table.h"
#include "grids/formatters/wind_speed_sensor_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/profile_store.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_rsd_comparison.h"
#include "ui/analysis/dlg_analyze_rsd_tab_compare.h"
#include "ui/analysis/grid_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/plots/plot_aggregated_means.h"
#include "ui/plots/plot_correlation_by_sector.h"
#include "ui/plots/plot_frequency_by_sector_with_legend.h"
#include "ui/plots/plot_multiple_pdf.h"
#include "ui/plots/plot_wind_shear_roses.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EDatasetType;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::SRSDComparisonTestThresholds;
using aeolyx_engine_lib::TriKey;
using Compare = CDlgAnalyzeRSDtabCompare;
using RSDWindow = CDlgAnalyzeVMRRSDComparison;

// The mast file twice: first as the mast, then again as a LiDAR, so the
// device comes second in the workbook and its speeds match the mast's.
class RSDComparisonOnTheMast : public ::testing::Test {
 protected:
  // The station type is changed before a window exists, because the window chooses its default
  // device from the datasets it finds when it refreshes. The type is stored as a plain integer
  // code, hence the cast.
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kGenericMastFile});
    m_workbook.m_apDatasets.at(1)->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eStationType =
        static_cast<std::int32_t>(EDatasetType::LIDAR);
    const std::vector<std::string> ids = m_workbook.GetDatasetIDs(true);
    // A fatal failure in SetUp keeps the test body from running, and it also returns before ids[0]
    // and ids[1] are read from a list that may be too short.
    ASSERT_EQ(ids.size(), 2u);
    m_mastID = ids[0];
    m_lidarID = ids[1];
  }
  // Kept apart from SetUp so that a test can first change column heights or the stored thresholds.
  // A second call builds the new window before the assignment destroys the old one, so a test that
  // needs the old window's closing to take effect first must reset the pointer itself.
  void Open() {
    m_pWindow = testing::MakeRefreshedWindow<RSDWindow>(IDD_ANALYZE_RSD_COMPARISON, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  // Dereferences the window without a check, so it may be called only between Open and a reset of
  // the pointer.
  Compare& Page() const { return *m_pWindow->GetComparePage(); }
  TriKey Primary(const std::string& datasetID, EMeasurementType type) const {
    return aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetPrimaryColumnKey(datasetID, aeolyx_engine_lib::ToCode(type));
  }
  // Callers compare the result with ordered key lists, so the sequence of the keys counts as well
  // as the keys themselves.
  std::vector<TriKey> MeanSpeeds(const std::vector<std::string>& datasetIDs) const {
    return aeolyx_engine_lib::CWorkbookQuery(&m_workbook)
        .GetColumnKeysOfType(datasetIDs, aeolyx_engine_lib::MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN));
  }
  // QComboBox emits activated only for a choice made by the user, not for a change made in code.
  // It is therefore emitted by hand after the selection, so that the window reacts as it would to
  // a click.
  void Choose(CComboBoxOfDatasets& combo, const std::string& datasetID) {
    ASSERT_TRUE(combo.SelectDatasetID(datasetID));
    emit combo.activated(combo.currentIndex());
  }
  // The speeds of interest of the dataset at the height unchecked.
  void UncheckSpeedsAt(const std::string& datasetID, float height) {
    // The dataset is compared as well as the height, because both datasets have sensors at the
    // same heights and the other side must keep its checks. The exact comparison of floats holds
    // for the heights used here, 80 and 60, which a float represents exactly. More than one sensor
    // can stand at a height, so the loop goes on after a match.
    CCheckboxListOfColumns& list = *m_pWindow->GetSpeedColumnsList();
    for (int n = 0; n < list.count(); ++n) {
      const TriKey key = list.GetColumnKey(n);
      if (key.m_sDatasetID == datasetID && m_workbook.GetDataColumn(key)->GetHeight() == height) {
        list.SetCheck(n, 0);
      }
    }
  }
  // Lists the items in their order on screen, checked or not, so a comparison covers what is
  // offered and in which sequence.
  std::vector<QString> ItemTexts(const QListWidget& list) const {
    std::vector<QString> texts;
    for (int n = 0; n < list.count(); ++n) {
      texts.push_back(list.item(n)->text());
    }
    return texts;
  }
  // The test computed directly with the window's settings and filter.
  std::unique_ptr<aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest> DirectTest() const {
    // Settings and filter are read at the moment of the call. Called after the thresholds have
    // changed, it judges by the new ones; a result obtained earlier keeps to what it was computed
    // with.
    auto pTest = std::make_unique<aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest>();
    pTest->Calculate(m_workbook, m_pWindow->GetSettings(), *m_pWindow->GetFilterCriteria());
    return pTest;
  }

  // Members are destroyed in the reverse of this order: the window goes first, while the workbook
  // it shows and the services it writes its thresholds to on closing still exist. Moving the
  // window above either of them would break that.
  testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::string m_mastID;
  std::string m_lidarID;
  std::unique_ptr<RSDWindow> m_pWindow;
};

// The LiDAR is the device though the mast comes first; each side shows its
// primary columns, and the speed list holds both datasets' mean speeds all
// checked. Another device chosen by the user gives way to the first LiDAR
// at the next refresh; the same dataset on both sides lists its columns
// once; a new dataset refills the list all checked.
TEST_F(RSDComparisonOnTheMast, DefaultDatasetsAndColumnsComeBackAtEveryRefresh) {
  Open();
  const RSDWindow::SDatasetControls& rsd = m_pWindow->GetRSDControls();
  const RSDWindow::SDatasetControls& reference = m_pWindow->GetReferenceControls();
  // Run once after opening and once after a refresh, with the trace telling which of the two
  // failed. It looks at both the controls and the settings, since a combo could show the right
  // column while the settings still hold the earlier one.
  const auto expectDefaults = [&](const char* szWhen) {
    SCOPED_TRACE(szWhen);
    EXPECT_EQ(rsd.m_pcmbDataset->GetSelectedDatasetID(), m_lidarID);
    EXPECT_EQ(reference.m_pcmbDataset->GetSelectedDatasetID(), m_mastID);
    EXPECT_EQ(rsd.m_pcmbSpeed->GetSelectedColumnKey(), Primary(m_lidarID, EMeasurementType::HWS));
    EXPECT_EQ(rsd.m_pcmbDirection->GetSelectedColumnKey(), Primary(m_lidarID, EMeasurementType::WD));
    EXPECT_EQ(reference.m_pcmbSpeed->GetSelectedColumnKey(), Primary(m_mastID, EMeasurementType::HWS));
    EXPECT_EQ(reference.m_pcmbDirection->GetSelectedColumnKey(), Primary(m_mastID, EMeasurementType::WD));
    EXPECT_EQ(m_pWindow->GetSettings().m_RSDDataset.m_kSpeedColumn, Primary(m_lidarID, EMeasurementType::HWS));
    EXPECT_EQ(m_pWindow->GetSettings().m_ReferenceDataset.m_idDataset, m_mastID);
    EXPECT_EQ(m_pWindow->GetSpeedColumnsList()->GetCheckedColumnKeys(), MeanSpeeds({m_lidarID, m_mastID}));
    EXPECT_EQ(m_pWindow->GetSettings().m_akColumns, MeanSpeeds({m_lidarID, m_mastID}));
  };
  // With a single mean speed per dataset, the list of all mean speeds would equal the primary
  // columns, and the checks could not tell the two apart.
  ASSERT_GT(MeanSpeeds({m_mastID}).size(), 1u);
  expectDefaults("opened");

  // One box is cleared first, so that the fully checked list expected after the dataset changes
  // shows that the list was filled anew and did not merely stay as it was.
  m_pWindow->GetSpeedColumnsList()->SetCheck(0, 0);
  Choose(*rsd.m_pcmbDataset, m_mastID);
  EXPECT_EQ(rsd.m_pcmbSpeed->GetSelectedColumnKey(), Primary(m_mastID, EMeasurementType::HWS));
  EXPECT_EQ(m_pWindow->GetSettings().m_RSDDataset.m_idDataset, m_mastID);
  EXPECT_EQ(m_pWindow->GetSpeedColumnsList()->GetCheckedColumnKeys(), MeanSpeeds({m_mastID}))
      << "one dataset on both sides, listed once, all checked again";
  // Both sides now select the same primary speed, and the window reports that column once instead
  // of twice.
  EXPECT_EQ(m_pWindow->GetSpeedColumnKeys(), (std::vector<TriKey>{Primary(m_mastID, EMeasurementType::HWS)}));

  // The controls are read directly afterwards with no event processing in between, so the check
  // relies on the message being handled before this call returns.
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  expectDefaults("refreshed");
}

// What each display asks of the host: which column combos are enabled,
// which lists show, which concurrency scopes the filter offers and the
// thresholds button.
TEST_F(RSDComparisonOnTheMast, EachDisplaySetsTheHostsControls) {
  // One row of expectations per display. The rows are filled by position, so a new field has to be
  // added at the same place in every row.
  struct SCase {
    Compare::EDisplay m_eDisplay;
    // Covers the speed combos of both sides, which are enabled and disabled together, whereas the
    // direction combos have a flag for each side.
    bool m_bSpeeds;
    bool m_bRSDDirection;
    bool m_bReferenceDirection;
    // Stands for two things that go together: the concurrency group is visible, and the filter
    // offers concurrency across datasets.
    bool m_bConcurrency;
    bool m_bThresholds;
    bool m_bSectors;
    bool m_bShear;        // the speeds of interest shown, the scope within datasets offered
    bool m_bHeightPairs;
  };
  // Read, for example, the correlation's row: both speeds are used, but sectors come from the
  // reference's vane alone, so the device's direction combo is off. The correlation and the
  // comparison test are the two displays that offer no concurrency choice.
  const SCase cases[] = {
      {Compare::SENSOR_SUMMARY, true, false, false, true, false, false, false, false},
      {Compare::MONTHLY_DRR, true, false, false, true, false, false, false, false},
      {Compare::MONTHLY_MEANS, true, false, false, true, false, false, false, false},
      {Compare::SPEED_HISTOGRAM, true, false, false, true, false, false, false, false},
      {Compare::FREQUENCY_ROSE, false, true, true, true, false, true, false, false},
      {Compare::CORRELATION_BY_SECTOR, true, false, true, false, false, true, false, false},
      {Compare::COMPARISON_TEST, true, false, true, false, true, false, false, false},
      {Compare::SHEAR_BY_HEIGHT, false, false, false, true, false, false, true, true},
      {Compare::SHEAR_BY_SECTOR, false, true, true, true, false, true, true, false},
  };
  // One window serves all the rows in turn, so a row also checks that the previous display's
  // controls are taken back. The thresholds button shown for the comparison test, for instance,
  // must be gone when the shear by height follows.
  Open();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_eDisplay);
    Page().SelectDisplay(c.m_eDisplay);
    ASSERT_EQ(Page().GetDisplay(), c.m_eDisplay);
    EXPECT_EQ(m_pWindow->GetRSDControls().m_pcmbSpeed->isEnabled(), c.m_bSpeeds);
    EXPECT_EQ(m_pWindow->GetReferenceControls().m_pcmbSpeed->isEnabled(), c.m_bSpeeds);
    EXPECT_EQ(m_pWindow->GetRSDControls().m_pcmbDirection->isEnabled(), c.m_bRSDDirection);
    EXPECT_EQ(m_pWindow->GetReferenceControls().m_pcmbDirection->isEnabled(), c.m_bReferenceDirection);
    EXPECT_EQ(m_pWindow->GetSpeedColumnsList()->isVisible(), c.m_bShear);
    EXPECT_EQ(m_pWindow->GetRSDControls().m_plstHeightPairs->isVisible(), c.m_bHeightPairs);
    EXPECT_EQ(m_pWindow->GetReferenceControls().m_plstHeightPairs->isVisible(), c.m_bHeightPairs);
    EXPECT_EQ(m_pWindow->GetFilterSubdialog()->GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible,
              c.m_bConcurrency);
    EXPECT_EQ(m_pWindow->GetFilterSubdialog()->m_bOfferAcrossDatasets, c.m_bConcurrency);
    EXPECT_EQ(m_pWindow->GetFilterSubdialog()->m_bOfferWithinDataset, c.m_bShear);
    EXPECT_EQ(Page().GetSetThresholdsButton()->isVisible(), c.m_bThresholds);
    EXPECT_EQ(Page().GetSectorsCombo()->isVisible(), c.m_bSectors);
    // No format button is pressed in this test, so the page stays in its initial graph format. A
    // display with a graph then hides the grid, while one without a graph shows the grid and no
    // format button.
    const bool bGraph = Compare::HasGraph(c.m_eDisplay);
    // The argument false names the graph button and true the table button, here and in the tests
    // below.
    EXPECT_EQ(Page().GetFormatButton(false)->isVisible(), bGraph);
    EXPECT_EQ(Page().GetGrid()->isVisible(), !bGraph) << "the graph format first";
  }
}

// In graph format the monthly displays and the correlation show their plot
// alone, one series per speed column named as the unit's; the table format
// shows the same unit's table without computing again, and back.
TEST_F(RSDComparisonOnTheMast, GraphsHoldTheUnitsSeriesAndTheFormatOnlyRedisplays) {
  Open();
  // The shear by sector has a plot too, but its series are compared in the test of the shear
  // displays, where the unit is computed for the purpose.
  for (Compare::EDisplay display : {Compare::MONTHLY_DRR, Compare::MONTHLY_MEANS, Compare::SPEED_HISTOGRAM,
                                    Compare::FREQUENCY_ROSE, Compare::CORRELATION_BY_SECTOR}) {
    SCOPED_TRACE(display);
    Page().SelectDisplay(display);
    // The plots are of different classes, so each branch is cast to QWidget* to give the
    // conditional expression a single type.
    QWidget* pPlot = display == Compare::MONTHLY_DRR       ? static_cast<QWidget*>(Page().GetMonthlyDRRPlot())
                     : display == Compare::MONTHLY_MEANS   ? static_cast<QWidget*>(Page().GetMonthlyMeansPlot())
                     : display == Compare::SPEED_HISTOGRAM ? static_cast<QWidget*>(Page().GetHistogramPlot())
                     : display == Compare::FREQUENCY_ROSE  ? static_cast<QWidget*>(Page().GetFrequencyRose())
                                                           : static_cast<QWidget*>(Page().GetCorrelationRose());
    // The list holds the display's own plot as well, so one loop checks that this one is visible
    // and the six others, the grid among them, are hidden.
    for (QWidget* pOther : std::initializer_list<QWidget*>{
             Page().GetMonthlyDRRPlot(), Page().GetMonthlyMeansPlot(), Page().GetHistogramPlot(),
             Page().GetFrequencyRose(), Page().GetCorrelationRose(), Page().GetShearBySectorPlot(), Page().GetGrid()}) {
      EXPECT_EQ(pOther->isVisible(), pOther == pPlot);
    }
    if (display == Compare::FREQUENCY_ROSE) {
      // A line per selected vane, in percent of time.
      const aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle& unit = *Page().GetFrequencyBySector();
      const plotting::MPlotRose& rose = Page().GetFrequencyRose()->GetRose();
      // The counts are asserted before the loop because n indexes the plot's series and the unit's
      // entries alike.
      ASSERT_EQ(unit.m_aEntries.size(), m_pWindow->GetDirectionColumnKeys().size());
      ASSERT_EQ(rose.GetSeriesCount(), unit.m_aEntries.size());
      for (std::size_t n = 0; n < unit.m_aEntries.size(); ++n) {
        EXPECT_EQ(rose.GetRoseSettings().m_channels[n].m_sName, unit.m_aEntries[n].m_sLabel) << n;
        // The values are compared exactly, with no tolerance, since the rose is expected to hold
        // the unit's sector frequencies unchanged.
        EXPECT_EQ(rose.GetData().m_series[n].m_values, unit.m_aEntries[n].m_frequency.GetSectorFrequencies()) << n;
      }
    } else if (display == Compare::SPEED_HISTOGRAM) {
      const aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle& unit = *Page().GetHistograms();
      ASSERT_EQ(Page().GetHistogramPlot()->GetSeriesCount(), unit.m_aVizadivas.size());
      ASSERT_EQ(unit.m_aVizadivas.size(), m_pWindow->GetSpeedColumnKeys().size());
      for (std::size_t n = 0; n < unit.m_aVizadivas.size(); ++n) {
        EXPECT_EQ(Page().GetHistogramPlot()->GetSeriesLabel(n), unit.m_aVizadivas[n].m_sLabel) << n;
      }
    } else if (display != Compare::CORRELATION_BY_SECTOR) {
      const aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle& unit = *Page().GetMonthlyMeans();
      // The downcast from QWidget is unchecked. It holds because, of the displays in the loop,
      // only the two monthly ones reach this branch; another display added to the loop needs a
      // branch of its own.
      plotting::MPlotCurvilinear& plot = static_cast<CPlotAggregatedMonthlyMeans*>(pPlot)->GetCurvilinearPlot();
      ASSERT_EQ(plot.GetSeriesCount(), unit.m_aVizadivas.size());
      ASSERT_EQ(unit.m_aVizadivas.size(), m_pWindow->GetSpeedColumnKeys().size());
      for (std::size_t n = 0; n < unit.m_aVizadivas.size(); ++n) {
        EXPECT_EQ(plot.GetSeriesLabel(n), unit.m_aVizadivas[n].m_sLabel) << n;
      }
    }
    // Gives the address of the unit behind the current display, as a plain pointer because the
    // four units have different types. It is used for identity alone and never dereferenced.
    const auto unitOf = [this, display] {
      return display == Compare::CORRELATION_BY_SECTOR ? static_cast<const void*>(Page().GetCorrelationBySector())
             : display == Compare::SPEED_HISTOGRAM     ? static_cast<const void*>(Page().GetHistograms())
             : display == Compare::FREQUENCY_ROSE      ? static_cast<const void*>(Page().GetFrequencyBySector())
                                                       : static_cast<const void*>(Page().GetMonthlyMeans());
    };
    // Taken before the format buttons are clicked, so that the comparison at the end spans the
    // change to the table and the change back.
    const void* pUnit = unitOf();
    QTest::mouseClick(Page().GetFormatButton(true), Qt::LeftButton);
    EXPECT_TRUE(Page().GetGrid()->isVisible());
    EXPECT_FALSE(pPlot->isVisible());
    // Returning to the graph does two things: it checks the way back, and it leaves the page in
    // the format that the plot checks of the next display start from.
    QTest::mouseClick(Page().GetFormatButton(false), Qt::LeftButton);
    EXPECT_TRUE(pPlot->isVisible());
    EXPECT_FALSE(Page().GetGrid()->isVisible());
    EXPECT_EQ(unitOf(), pUnit) << "nothing computed again";
  }
}

// Each table reads as its unit run directly on the selected speed columns
// under the window's filter.
TEST_F(RSDComparisonOnTheMast, EachTableReadsAsItsUnitComputedDirectly) {
  Open();
  // Another speed of the mast, so that the two columns differ.
  CComboBoxOfColumns& referenceSpeed = *m_pWindow->GetReferenceControls().m_pcmbSpeed;
  // Guarantees that index 1 exists. The index is then set in code, which does not emit activated,
  // so the signal is sent by hand for the window to take up the new column.
  ASSERT_GT(referenceSpeed.count(), 1);
  referenceSpeed.setCurrentIndex(1);
  emit referenceSpeed.activated(1);
  // The device's column comes first and the reference's second. The order matters because the
  // units below are given these keys as they stand, and their results are compared with the
  // window's cell by cell.
  const std::vector<TriKey> keys{m_pWindow->GetRSDControls().m_pcmbSpeed->GetSelectedColumnKey(),
                                 referenceSpeed.GetSelectedColumnKey()};
  ASSERT_EQ(m_pWindow->GetSpeedColumnKeys(), keys);
  // Completeness, data coverage and decimals come from the user's preferences instead of fixed
  // numbers, so the expected tables follow the same choices as the window's.
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();

  const aeolyx_engine_lib::SRSDComparisonSettings& settings = m_pWindow->GetSettings();
  const auto sectors = static_cast<std::uint64_t>(Page().GetSectorsCombo()->GetNumberOfSectors());
  for (Compare::EDisplay display :
       {Compare::SENSOR_SUMMARY, Compare::MONTHLY_DRR, Compare::MONTHLY_MEANS, Compare::SPEED_HISTOGRAM,
        Compare::FREQUENCY_ROSE, Compare::CORRELATION_BY_SECTOR, Compare::COMPARISON_TEST}) {
    SCOPED_TRACE(display);
    Page().SelectDisplay(display);
    // The displays without a graph already show their table and have no format button to click.
    if (Compare::HasGraph(display)) {
      QTest::mouseClick(Page().GetFormatButton(true), Qt::LeftButton);
    }
    // Fetched anew after the display is selected, because the display decides which concurrency
    // choices the filter offers and the criteria may differ from those of the previous round.
    const aeolyx_engine_lib::CFilterCriteria& filter = *m_pWindow->GetFilterCriteria();
    std::unique_ptr<CGridFormatter> upExpected;
    // The units are declared ahead of the switch so that they outlive it: the formatters are built
    // from them inside a case but prepare their data only below. Declaring them there also keeps
    // case labels from jumping over their construction.
    aeolyx_engine_lib::CVizadivaWindSpeedSensorSummary summary;
    aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle monthly;
    std::unique_ptr<aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest> pTest;
    aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle histograms;
    aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle roses;
    aeolyx_engine_lib::CVizadivaCorrelationBySector correlation;
    switch (display) {
      case Compare::SENSOR_SUMMARY:
        // Set before Analyze runs, so that the row labels carry the dataset's name as they do in
        // the window's table.
        summary.m_bAlwaysShowDatasetName = true;
        summary.Analyze(m_workbook, keys, filter);
        ASSERT_EQ(summary.m_aSensors.size(), 2u);
        // The mast's record holds 195 ten-minute steps, 7 of them without
        // a row: concurrent or not, those are missing.
        for (const auto& row : summary.m_aSensors) {
          // Counted per sensor, 195 possible steps less 7 missing leaves 188 with data. Both sides
          // give the same figures because both datasets come from the same file.
          EXPECT_EQ(row.m_statsSpeed.m_nPossibleTimeSteps, 195u) << row.m_strLabel;
          EXPECT_EQ(row.GetMissingCount(), 7u) << row.m_strLabel;
        }
        upExpected = std::make_unique<CGridFormatterWindSpeedSensorSummary>(
            summary, preferences.GetMoMMUseFractionalCompletenessFactors());
        break;
      case Compare::MONTHLY_DRR:
      case Compare::MONTHLY_MEANS:
        ASSERT_TRUE(monthly.GenerateVizadivas(m_workbook, keys, filter, 0,
                                              preferences.GetDownsampleMinDataCoverage1Month()));
        ASSERT_EQ(monthly.m_aVizadivas.size(), 2u);
        // The two monthly displays share one unit and differ only in the formatter that lays it
        // out.
        if (display == Compare::MONTHLY_DRR) {
          upExpected = std::make_unique<CGridFormatterMonthlyDRR>(monthly);
        } else {
          upExpected = std::make_unique<CGridFormatterMonthlyMeansCaboodleRSD>(monthly);
        }
        break;
      case Compare::SPEED_HISTOGRAM: {
        histograms.GenerateVizadivas(m_workbook, filter, keys, aeolyx_engine_lib::CBinSettings(), false);
        // Held by its own type until PrepareBins has run, which must happen before the common
        // PrepareData after the switch; only then is it moved into the base pointer. The braces of
        // this case give the local variable its scope.
        auto upHistogram = std::make_unique<CGridFormatterFrequencyByBinCaboodle>(histograms);
        upHistogram->PrepareBins();
        upExpected = std::move(upHistogram);
        break;
      }
      case Compare::FREQUENCY_ROSE: {
        // The two datasets' selected vanes.
        ASSERT_TRUE(roses.GenerateVizadivas(m_workbook, m_pWindow->GetDirectionColumnKeys(), filter, sectors, true));
        ASSERT_EQ(roses.m_aEntries.size(), 2u);
        auto upRose = std::make_unique<CGridFormatterFrequencyBySector>();
        for (const aeolyx_engine_lib::SFrequencyBySectorEntry& entry : roses.m_aEntries) {
          // Units are added in the order of the entries, which fixes the order in which the table
          // presents them.
          upRose->AddUnit(entry.m_frequency, QString::fromStdString(entry.m_sLabel));
        }
        upExpected = std::move(upRose);
        break;
      }
      case Compare::CORRELATION_BY_SECTOR:
        // The reference on x, the device on y, by the reference's vane.
        ASSERT_TRUE(correlation.Generate(m_workbook, settings.m_ReferenceDataset.m_kSpeedColumn,
                                         settings.m_RSDDataset.m_kSpeedColumn,
                                         settings.m_ReferenceDataset.m_kDirectionColumn, filter, sectors));
        upExpected = std::make_unique<CGridFormatterCorrelationBySector>(correlation, true);
        break;
      default:
        // Only the comparison test is left for the default branch. DirectTest takes the settings
        // and the filter from the window itself, so neither the keys nor the filter above are
        // passed.
        pTest = DirectTest();
        upExpected = std::make_unique<CGridFormatterVMRComparisonTest>(*pTest, 3, preferences.GetDecimalsHWS());
        break;
    }
    // Done once here for every display; the grid is then compared with the prepared formatter.
    upExpected->PrepareData();
    testing::ExpectGridReads(*Page().GetGrid(), *upExpected);
  }
}

// The sector choices leave out the single sector; another number while the
// rose is shown computes the rose again with it.
TEST_F(RSDComparisonOnTheMast, ANewNumberOfSectorsRecomputesTheRose) {
  Open();
  Page().SelectDisplay(Compare::FREQUENCY_ROSE);
  CComboBoxOfSectors& combo = *Page().GetSectorsCombo();
  std::vector<std::int64_t> offered;
  for (int n = 0; n < combo.count(); ++n) {
    offered.push_back(combo.GetItemData(n));
  }
  // Equality of the vectors covers the order and the length as well, so a single sector, or any
  // further choice, would fail here.
  EXPECT_EQ(offered, (std::vector<std::int64_t>{4, 8, 12, 16, 18, 24, 36}));
  // Two numbers are tried one after the other. Whatever the combo starts with, going from 8 to 36
  // is certainly a change, so a rose left as it was cannot satisfy both rounds.
  for (const std::int64_t sectors : {std::int64_t{8}, std::int64_t{36}}) {
    ASSERT_TRUE(combo.SelectItemData(sectors));
    emit combo.activated(combo.currentIndex());
    // The unit is asked for again after each choice, since a pointer kept from before may refer to
    // a result that has been replaced.
    ASSERT_NE(Page().GetFrequencyBySector(), nullptr);
    ASSERT_FALSE(Page().GetFrequencyBySector()->m_aEntries.empty());
    EXPECT_EQ(Page().GetFrequencyBySector()->m_aEntries.front().m_frequency.GetSectors().size(),
              static_cast<std::size_t>(sectors));
    // With 8 sectors this expects 10 rows, with 36 it expects 38. The page is still in graph
    // format, so the check also shows that the table is filled while it is hidden.
    EXPECT_EQ(Page().GetGrid()->GetNumberOfRows(), sectors + 2) << "the sectors, calm and total";
  }
}

// The thresholds dialog starts from the window's thresholds; OK makes the
// edited ones the window's and runs the test again at once, each row's
// verdict then that of the new thresholds; Cancel changes nothing.
TEST_F(RSDComparisonOnTheMast, ThresholdsDialogOkRecomputesTheTestAndCancelKeepsIt) {
  Open();
  Page().SelectDisplay(Compare::COMPARISON_TEST);
  // Column 2 of the table holds the verdict texts. The lambda returns copies, so a list taken
  // before the dialog can be compared with one taken after it.
  const auto verdicts = [this] {
    std::vector<QString> texts;
    for (int row = 0; row < CGridFormatterVMRComparisonTest::kRows; ++row) {
      texts.push_back(Page().GetGrid()->GetText(2, row));
    }
    return texts;
  };
  const std::vector<QString> before = verdicts();
  // Both datasets hold the same speeds: the slope is one, deviations none.
  const std::vector<aeolyx_engine_lib::SRSDTestJudgement> judged = Page().GetComparisonTest()->Judge();
  // One judgement per table row, in the same order, which lets a single index serve both lists
  // below.
  ASSERT_EQ(judged.size(), static_cast<std::size_t>(CGridFormatterVMRComparisonTest::kRows));
  for (std::size_t n = 0; n < judged.size(); ++n) {
    EXPECT_EQ(before[n], judged[n].m_bPasses ? "Pass" : "Fail") << n;
  }

  // The answer has to be registered before OnSetThresholds opens the dialog, since that call does
  // not return until the dialog is finished. The inner lambda may hold the parameters by reference
  // because it runs within that call.
  const auto runDialog = [this](const char* szMaximumSlope, int nButton) {
    m_services.Prompts().AnswerDialog([&](QDialog& shown) {
      // Checks that the field starts from the threshold now in force. Both runs begin with the
      // same value, the second because the first was cancelled.
      EXPECT_FLOAT_EQ(FindControlAs<QLineEdit>(shown, 1012)->text().toFloat(),
                      m_pWindow->GetSettings().m_Thresholds.m_4to16MPS.m_fMaximumSlope);
      QLineEdit& edit = *FindControlAs<QLineEdit>(shown, 1012);
      // The field is emptied first. Typed keys are inserted at the cursor, so without this step
      // 0.5 would be added to the digits of 1.01 instead of replacing them.
      edit.selectAll();
      edit.del();
      QTest::keyClicks(&edit, szMaximumSlope);
      QTest::mouseClick(FindControlAs<QPushButton>(shown, nButton), Qt::LeftButton);
      // Read after the click has closed the dialog: true for OK, false for Cancel.
      return shown.result() == QDialog::Accepted;
    });
    Page().OnSetThresholds();
  };
  // Kept for comparison with the pointer after Cancel. It is not used after OK, when the test has
  // been run again and this result may no longer exist.
  const aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest* pFirstRun = Page().GetComparisonTest();
  runDialog("0.5", IDCANCEL);
  EXPECT_EQ(Page().GetComparisonTest(), pFirstRun) << "not run again";
  EXPECT_FLOAT_EQ(m_pWindow->GetSettings().m_Thresholds.m_4to16MPS.m_fMaximumSlope, 1.01f);
  EXPECT_EQ(verdicts(), before);

  runDialog("0.5", IDOK);
  EXPECT_FLOAT_EQ(m_pWindow->GetSettings().m_Thresholds.m_4to16MPS.m_fMaximumSlope, 0.5f);
  // Computed after OK, so the expected verdicts are judged with the maximum slope of 0.5.
  const std::vector<aeolyx_engine_lib::SRSDTestJudgement> rejudged = DirectTest()->Judge();
  const std::vector<QString> after = verdicts();
  int nChanged = 0;
  for (std::size_t n = 0; n < rejudged.size(); ++n) {
    EXPECT_EQ(after[n], rejudged[n].m_bPasses ? "Pass" : "Fail") << n;
    // The slope is about 1: under the maximum of 1.01 it passes, over 0.5 it fails. The other
    // tests do not depend on the edited threshold, so their verdicts stay.
    if (rejudged[n].m_eTest == aeolyx_engine_lib::ERSDTest::SLOPE) {
      EXPECT_EQ(after[n], "Fail") << "a slope of about one above a maximum of 0.5";
      EXPECT_EQ(before[n], "Pass");
    }
    nChanged += after[n] != before[n] ? 1 : 0;
  }
  EXPECT_EQ(nChanged, 1) << "only the slope's verdict moves";
}

// Closing writes the thresholds, changed or not, and the next window reads
// them; a stored text missing a member keeps what precedes it and the
// defaults after.
TEST_F(RSDComparisonOnTheMast, ThresholdsPersistThroughTheProfile) {
  Open();
  // Starts from the defaults and changes one member in each of the two sets, so a set that was not
  // saved or not read back would show.
  SRSDComparisonTestThresholds edited;
  edited.m_Above2MPS.m_fMinimumRSquaredOverall = 0.5f;
  edited.m_4to16MPS.m_fMaximumStdDevOfDeviation = 2.5f;
  m_pWindow->SetThresholds(edited);
  // The thresholds are written when the window closes, so it must be gone before the profile is
  // read. Leaving this to Open would be too late, since the next window is built before the old
  // one is destroyed.
  m_pWindow.reset();
  EXPECT_EQ(m_services.Profile().ReadProfileString("DlgAnalyzeRSDComparison", "TestThresholds", ""),
            edited.ToJsonText());
  Open();
  EXPECT_TRUE(m_pWindow->GetSettings().m_Thresholds.m_Above2MPS == edited.m_Above2MPS);
  EXPECT_TRUE(m_pWindow->GetSettings().m_Thresholds.m_4to16MPS == edited.m_4to16MPS);
  // Closed before the profile is edited by hand, because closing writes the window's thresholds
  // and would replace the text prepared below.
  m_pWindow.reset();

  // The first set alone, its last member left out.
  std::string text = edited.ToJsonText();
  // The same member names occur in both sets. Searching backwards from the start of the second set
  // finds the last member of the first set and not its namesake in the second.
  const std::size_t second = text.find("\"thresholds_4to16MPS\"");
  ASSERT_NE(second, std::string::npos);
  const std::size_t last = text.rfind("\"maximum_stddev_of_deviation\"", second);
  ASSERT_NE(last, std::string::npos);
  // The cut falls just before the member's name, after the comma of the one before it. A filler
  // member follows that comma to keep the text well formed, and the three braces close the objects
  // left open there.
  text = text.substr(0, last) + "\"unused\": 0}}}";
  ASSERT_TRUE(m_services.Profile().WriteProfileString("DlgAnalyzeRSDComparison", "TestThresholds", text));
  Open();
  const SRSDComparisonTestThresholds defaults;
  const SRSDComparisonTestThresholds& read = m_pWindow->GetSettings().m_Thresholds;
  EXPECT_FLOAT_EQ(read.m_Above2MPS.m_fMinimumRSquaredOverall, 0.5f) << "before the missing member";
  EXPECT_FLOAT_EQ(read.m_Above2MPS.m_fMaximumStdDevOfDeviation, defaults.m_Above2MPS.m_fMaximumStdDevOfDeviation);
  // The 2.5 stored earlier for this set was cut off with the rest of the text, so the set must be
  // back at its defaults and not at the edited value.
  EXPECT_TRUE(read.m_4to16MPS == defaults.m_4to16MPS);
}

// Both datasets' speeds stand in pairs at 80, 60 and 40 m: three pairs of
// heights, of which only 80 & 40 m spans more than half of the 40 m range.
// The user's checks stay where their pair is still offered when the speed
// columns change; a dataset left with one height offers no pair. The
// settings carry the checked pairs of each side.
TEST_F(RSDComparisonOnTheMast, HeightPairsFollowTheSpanRuleAndKeepTheUsersChecks) {
  Open();
  Page().SelectDisplay(Compare::SHEAR_BY_HEIGHT);
  const RSDWindow::SDatasetControls& rsd = m_pWindow->GetRSDControls();
  const RSDWindow::SDatasetControls& reference = m_pWindow->GetReferenceControls();
  // A reference, not a copy: the later expectations see each change that the window makes to its
  // settings.
  const aeolyx_engine_lib::SRSDComparisonSettings& settings = m_pWindow->GetSettings();
  // Called after each step, since the settings of both sides must match the checked pairs even
  // when only one side's speeds were touched.
  const auto expectSettingsFollow = [&] {
    EXPECT_EQ(settings.m_RSDDataset.m_aasShearColumnIDs, rsd.m_plstHeightPairs->GetCheckedColumnArrays());
    EXPECT_EQ(settings.m_ReferenceDataset.m_aasShearColumnIDs, reference.m_plstHeightPairs->GetCheckedColumnArrays());
  };
  EXPECT_TRUE(m_pWindow->GetSpeedColumnsList()->isVisible());
  for (const RSDWindow::SDatasetControls* pSide : {&rsd, &reference}) {
    EXPECT_TRUE(pSide->m_plstHeightPairs->isVisible());
    EXPECT_EQ(ItemTexts(*pSide->m_plstHeightPairs), (std::vector<QString>{"80m & 60m", "80m & 40m", "60m & 40m"}));
    // The heights span 80 - 40 = 40 m, so a pair must span more than 20 m. 80 & 60 m and 60 & 40 m
    // span exactly 20 m and stay unchecked; 80 & 40 m spans 40 m and is the item at index 1.
    EXPECT_EQ(pSide->m_plstHeightPairs->GetCheckedIndices(), std::vector<int>{1});
    ASSERT_EQ(pSide->m_plstHeightPairs->GetCheckedColumnArrays().size(), 1u);
    EXPECT_EQ(pSide->m_plstHeightPairs->GetCheckedColumnArrays()[0].size(), 4u) << "both sensors of both heights";
  }
  expectSettingsFollow();

  // Checks 80 & 60 m as well, a pair the default rule leaves out, so that a check kept later can
  // only be the user's and not the default again.
  reference.m_plstHeightPairs->SetCheck(0, 1);
  EXPECT_EQ(settings.m_ReferenceDataset.m_aasShearColumnIDs.size(), 2u);
  // The device's 60 m sensors left out: its pairs with 60 m go, the
  // reference's stay as the user checked them.
  UncheckSpeedsAt(m_lidarID, 60.0f);
  EXPECT_EQ(ItemTexts(*rsd.m_plstHeightPairs), std::vector<QString>{"80m & 40m"}) << "no speed at 60 m";
  // The pair 80 & 40 m has moved from index 1 to index 0, as the two pairs with 60 m are gone. The
  // check must follow the pair, not the position.
  EXPECT_EQ(rsd.m_plstHeightPairs->GetCheckedIndices(), std::vector<int>{0});
  EXPECT_EQ(reference.m_plstHeightPairs->GetCheckedIndices(), (std::vector<int>{0, 1}));
  expectSettingsFollow();

  // With 60 m already out, this leaves the device 40 m alone.
  UncheckSpeedsAt(m_lidarID, 80.0f);
  EXPECT_EQ(rsd.m_plstHeightPairs->count(), 0) << "one height left";
  EXPECT_TRUE(settings.m_RSDDataset.m_aasShearColumnIDs.empty());
  expectSettingsFollow();

  Page().SelectDisplay(Compare::SHEAR_BY_SECTOR);
  EXPECT_FALSE(rsd.m_plstHeightPairs->isVisible());
  EXPECT_TRUE(m_pWindow->GetSpeedColumnsList()->isVisible());
}

// Each "Select all" box shows its list's checks and turns them all on, or
// all off when they were all on; the height pairs follow the speeds.
TEST_F(RSDComparisonOnTheMast, SelectAllBoxesCheckTheirWholeList) {
  Open();
  Page().SelectDisplay(Compare::SHEAR_BY_HEIGHT);
  const RSDWindow::SDatasetControls& rsd = m_pWindow->GetRSDControls();
  QCheckBox& allPairs = *rsd.m_pchkAllHeightPairs;
  QCheckBox& allSpeeds = *m_pWindow->GetAllSpeedColumnsBox();
  ASSERT_TRUE(allPairs.isVisible());
  ASSERT_TRUE(allSpeeds.isVisible());
  EXPECT_EQ(allSpeeds.checkState(), Qt::Checked);
  EXPECT_EQ(allPairs.checkState(), Qt::PartiallyChecked) << "one pair of three by default";

  // The clicks form a sequence in which each starts from the state left by the one before, so the
  // rows cannot be reordered or dropped singly.
  const struct {
    QCheckBox* m_pBox;
    Qt::CheckState m_eAfter;
    // After the second click the pairs are unchecked but still listed, 0 checked of 3. After the
    // third no speeds remain and the list itself is empty, 0 of 0. The last click brings back
    // three pairs with one checked: the earlier unchecking is not remembered, as the list was
    // empty in between.
    std::size_t m_nDevicePairs;  // checked in the settings
    int m_nDeviceItems;
  } clicks[] = {
      {&allPairs, Qt::Checked, 3, 3},
      {&allPairs, Qt::Unchecked, 0, 3},
      {&allSpeeds, Qt::Unchecked, 0, 0},
      {&allSpeeds, Qt::Checked, 1, 3},  // the default pair again
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.m_pBox == &allPairs ? "pairs" : "speeds");
    QTest::mouseClick(c.m_pBox, Qt::LeftButton);
    EXPECT_EQ(c.m_pBox->checkState(), c.m_eAfter);
    EXPECT_EQ(m_pWindow->GetSettings().m_RSDDataset.m_aasShearColumnIDs.size(), c.m_nDevicePairs);
    EXPECT_EQ(rsd.m_plstHeightPairs->count(), c.m_nDeviceItems);
  }
  // The last click has checked all the speeds again, so the settings must hold the full list of
  // both datasets.
  EXPECT_EQ(m_pWindow->GetSettings().m_akColumns, MeanSpeeds({m_lidarID, m_mastID}));
}

// The shear by height compares the checked pairs of both datasets; the
// customer's shear by sector runs over the speeds of interest by each
// dataset's vane. Both tables read as their units computed directly, the
// rose holds a series per unit entry.
TEST_F(RSDComparisonOnTheMast, ShearDisplaysReadAsTheirUnitsComputedDirectly) {
  Open();
  const aeolyx_engine_lib::SRSDComparisonSettings& settings = m_pWindow->GetSettings();

  Page().SelectDisplay(Compare::SHEAR_BY_HEIGHT);
  const aeolyx_engine_lib::CFilterCriteria& filter = *m_pWindow->GetFilterCriteria();
  aeolyx_engine_lib::CVizadivaWindShearProfileKitAndCaboodle kit;
  // The filter does not go to the unit as it is: the criteria are built through the shear settings
  // for the two datasets. Leaving out that step could let the expected rows rest on other records
  // than the window's.
  ASSERT_TRUE(kit.Generate(m_workbook, settings,
                           aeolyx_engine_lib::CVizadivaSettingsWindShear(m_workbook, filter, false)
                               .BuildFilterCriteria(m_workbook, settings.GetDatasetIDs())));
  ASSERT_EQ(kit.m_aRows.size(), 1u) << "the device's 80 & 40 m against the mast's";
  // A positive exponent means that the speed grows with height. It also rules out a row that
  // exists but was never computed.
  EXPECT_GT(kit.m_aRows[0].m_fRSDShearExponent, 0.0f);
  ASSERT_NE(Page().GetShearComparison(), nullptr);
  EXPECT_TRUE(Page().GetGrid()->isVisible());
  EXPECT_FALSE(Page().GetFormatButton(false)->isVisible()) << "a table alone";
  // The formatter is given the kit's address, so the kit must stay in scope until the grid has
  // been compared.
  CGridFormatterWindShearKitAndCaboodle byHeight(&kit);
  byHeight.PrepareData();
  testing::ExpectGridReads(*Page().GetGrid(), byHeight);

  Page().SelectDisplay(Compare::SHEAR_BY_SECTOR);
  // The number of sectors is chosen explicitly and repeated in the shear settings below; the two
  // must agree for the tables to match.
  ASSERT_TRUE(Page().GetSectorsCombo()->SelectItemData(8));
  emit Page().GetSectorsCombo()->activated(Page().GetSectorsCombo()->currentIndex());
  aeolyx_engine_lib::CVizadivaSettingsWindShear shear(m_workbook, filter, true);
  // The by-sector form calculates from the checked speeds of interest, not from the height pairs
  // used by the first half of this test.
  shear.m_akColumnsFromWhichToCalculate = settings.m_akColumns;
  shear.m_iSectors = 8;
  aeolyx_engine_lib::CVizadivaWindShearProfileBySectorValmerosaCaboodle bySector;
  // Each dataset is paired with the vane selected on its side, the device first. The rose's series
  // and the table are compared by position, so the order of the pairs matters.
  ASSERT_TRUE(bySector.GenerateVizadivas(m_workbook,
                                         {{m_lidarID, settings.m_RSDDataset.m_kDirectionColumn},
                                          {m_mastID, settings.m_ReferenceDataset.m_kDirectionColumn}},
                                         shear));
  ASSERT_EQ(bySector.m_lstVizadivas.size(), 2u);
  EXPECT_EQ(bySector.m_lstVizadivas[0].m_Vizadiva.m_BySector.m_aSectorProfiles.size(), 8u);
  plotting::MPlotRose& rose = Page().GetShearBySectorPlot()->GetRose();
  EXPECT_TRUE(Page().GetShearBySectorPlot()->isVisible());
  ASSERT_EQ(rose.GetSeriesCount(), bySector.m_lstVizadivas.size());
  // The rose is checked for its names only; the figures are compared through the table afterwards.
  for (std::size_t n = 0; n < rose.GetSeriesCount(); ++n) {
    EXPECT_EQ(rose.GetRoseSettings().m_channels[n].m_sName, bySector.m_lstVizadivas[n].m_sName) << n;
  }
  QTest::mouseClick(Page().GetFormatButton(true), Qt::LeftButton);
  CGridFormatterWindShearProfileBySectorValmerosaCaboodle table(bySector);
  table.PrepareData();
  testing::ExpectGridReads(*Page().GetGrid(), table);
}

// The message under the pages, by display: the shear method's note, with
// the by-sector form's speed and veer limits (the mast's vanes stand at
// three heights); nothing for a display without shear.
TEST_F(RSDComparisonOnTheMast, TheShearNoteNamesTheLimitsOfTheBySectorForm) {
  // The display without shear comes last, so the note of the one before it must actually disappear
  // and not merely never have been shown.
  const struct {
    Compare::EDisplay m_eDisplay;
    const char* m_szText;  // null: no message
  } cases[] = {
      {Compare::SHEAR_BY_HEIGHT, "These shear calculations use the TS-Mean shear aggregation method."},
      {Compare::SHEAR_BY_SECTOR,
       "These shear calculations use the TS-Mean shear aggregation method with speed > 3 m/s and "
       "veer < 100\u00B0/100m."},
      {Compare::COMPARISON_TEST, nullptr},
  };
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_eDisplay);
    Page().SelectDisplay(c.m_eDisplay);
    EXPECT_EQ(m_pWindow->GetWarningText()->isVisible(), c.m_szText != nullptr);
    if (c.m_szText != nullptr) {
      // The expected text contains a degree sign, which takes more than one byte, so the literal
      // is decoded as UTF-8 before the comparison.
      EXPECT_EQ(m_pWindow->GetWarningText()->text(), QString::fromUtf8(c.m_szText));
      EXPECT_EQ(m_pWindow->GetWarningStatus().m_nLevel, CWarningStatus::INFORMATION);
    }
  }
}

// A device whose speeds of interest stand at six heights is too much for
// the customer's shear by sector, which then shows no result and names the
// device; another display shows its results again.
TEST_F(RSDComparisonOnTheMast, TooManyHeightsForTheShearBySectorNameTheDataset) {
  // Gives each of the device's mean speeds a height of its own, 30, 40, 50 and so on up to 80 m,
  // before the window is opened. The mast's columns are left alone: its three heights are within
  // the limit of four, so only the device may be named.
  float height = 30.0f;
  aeolyx_engine_lib::CDataFrame& frame = *m_workbook.m_apDatasets.at(1)->m_pDataFrame;
  for (aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
    if (pColumn->GetType() == aeolyx_engine_lib::ToCode(EMeasurementType::HWS) &&
        pColumn->GetSubtype() == aeolyx_engine_lib::ToCode(EMeasurementSubtype::MEAN)) {
      pColumn->SetNumericProperty(aeolyx_engine_lib::CDataColumn::HEIGHT, height);
      height += 10.0f;
    }
  }
  // Starting at 30 and adding 10 per column, 90 is reached after exactly six columns. These whole
  // numbers are exact in a float, so plain equality is enough.
  ASSERT_EQ(height, 90.0f);
  Open();
  Page().SelectDisplay(Compare::SHEAR_BY_SECTOR);
  EXPECT_EQ(m_pWindow->GetWarningStatus().m_nLevel, CWarningStatus::ERROR);
  EXPECT_EQ(m_pWindow->GetWarningText()->text().toStdString(),
            "Maximum 4 measurement heights. Choose fewer for " +
                utilities::GetLabelledListText(
                    {aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetDatasetNickname(m_lidarID)}, "dataset", 3) +
                ".");
  EXPECT_TRUE(m_pWindow->GetWarningText()->isVisible());
  // Both forms of the result must be hidden, because either could still hold figures from before
  // the error.
  EXPECT_FALSE(Page().GetShearBySectorPlot()->isVisible());
  EXPECT_FALSE(Page().GetGrid()->isVisible());

  Page().SelectDisplay(Compare::SENSOR_SUMMARY);
  EXPECT_FALSE(m_pWindow->GetWarningText()->isVisible());
  EXPECT_TRUE(Page().GetGrid()->isVisible()) << "the warning of the other display no longer hides the results";
}

// Without a dataset of either kind the window offers no page.
// The filter panel stands at the foot of the window and the height pairs
// halfway between the speed columns and the panel, at every height of the
// window; the lists fill the room between, and the window can shrink again.
TEST_F(RSDComparisonOnTheMast, TheFilterPanelStandsAtTheFootAndTheHeightPairsHalfwayUp) {
  Open();
  const QWidget& window = *m_pWindow;
  const QWidget& filter = *m_pWindow->GetFilterSubdialog();
  const QWidget& speedsLabel = testing::Control<QWidget>(window, 5066);
  const QWidget& pairsLabel = testing::Control<QWidget>(window, 5140);
  const QWidget& speeds = *m_pWindow->GetSpeedColumnsList();
  // Taken as opened and expected to stay the same at every window height: the lists take up the
  // difference, not the panel.
  const int nFilterHeight = filter.height();
  // The heights go down and then up again, so the layout is tried in both directions. At 820, for
  // example, the panel must end at 818.
  for (const int nHeight : {820, 640, 760}) {
    SCOPED_TRACE(nHeight);
    m_pWindow->resize(1000, nHeight);
    // Qt does not resize a window below its minimum size, so this stops the test if the requested
    // height was not reached and the positions below would be measured against the wrong one.
    ASSERT_EQ(m_pWindow->height(), nHeight);
    EXPECT_EQ(filter.height(), nFilterHeight);
    EXPECT_EQ(filter.y() + filter.height(), nHeight - 2);
    // Integer division rounds an odd sum down: tops at 100 and 601 would put the label at 350.
    EXPECT_EQ(pairsLabel.y(), (speedsLabel.y() + filter.y()) / 2);
    EXPECT_EQ(speeds.y() + speeds.height(), pairsLabel.y() - 4);
    for (const int nID : {IDC_RSD_HEIGHT_PAIRS, IDC_REFERENCE_HEIGHT_PAIRS}) {
      const QWidget& pairs = testing::Control<QWidget>(window, nID);
      EXPECT_EQ(pairs.y() + pairs.height(), filter.y() - 2) << nID;
      EXPECT_GT(pairs.y(), pairsLabel.y() + pairsLabel.height()) << nID;
    }
    // Checked at each height, since a layout that raised the minimum to the current size would
    // keep the window from shrinking to 640 in the next round.
    EXPECT_LT(m_pWindow->minimumHeight(), 640);
  }
}

// Each table's row names stand whole in the grid's font, the longest of
// the sensor summary ("Mean energy content (kWh/m²/yr)") included.
TEST_F(RSDComparisonOnTheMast, TheTablesRowNamesAreNotCut) {
  Open();
  for (const Compare::EDisplay display :
       {Compare::SENSOR_SUMMARY, Compare::MONTHLY_DRR, Compare::COMPARISON_TEST, Compare::SHEAR_BY_SECTOR}) {
    SCOPED_TRACE(display);
    Page().SelectDisplay(display);
    // The monthly and the by-sector shear displays open with their graph, so the table has to be
    // called up before the grid can be measured.
    if (Compare::HasGraph(display)) {
      Page().GetFormatButton(true)->click();
    }
    const CGridFormattedData& grid = *Page().GetGrid();
    ASSERT_TRUE(grid.isVisible());
    ASSERT_GT(grid.GetNumberOfRows(), 0);
    // Column -1 is the column of row names. Its own font is used for measuring, because the width
    // of a text depends on the font it is drawn in.
    const QFontMetrics metrics(grid.GetQFont(-1));
    for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
      const QString name = grid.GetText(-1, row);
      // Six pixels are allowed for the margins of the cell: a name 150 pixels wide needs a column
      // of at least 156.
      EXPECT_LE(metrics.horizontalAdvance(name) + 6, grid.GetColumnWidth(-1)) << name.toStdString();
    }
  }
}

// A display that hides the filter's concurrency choices shortens the panel
// to its shown rows, still ending at the foot, and the height pairs take
// the room; showing them again lifts the panel and the pairs, at any height
// of the window.
TEST_F(RSDComparisonOnTheMast, TheFilterPanelFitsItsShownGroupsAtTheFoot) {
  Open();
  const QWidget& window = *m_pWindow;
  const CSubdlgFilterSettings& filter = *m_pWindow->GetFilterSubdialog();
  const QWidget& speedsLabel = testing::Control<QWidget>(window, 5066);
  const QWidget& pairsLabel = testing::Control<QWidget>(window, 5140);
  const QWidget& pairs = *m_pWindow->GetRSDControls().m_plstHeightPairs;
  struct SCase {
    Compare::EDisplay m_eDisplay;
    bool m_bConcurrency;
  };
  // Displays with and without the concurrency group alternate, so the panel has to shrink and grow
  // repeatedly and not just settle once.
  const SCase cases[] = {{Compare::SHEAR_BY_HEIGHT, true},
                         {Compare::COMPARISON_TEST, false},
                         {Compare::SHEAR_BY_HEIGHT, true},
                         {Compare::CORRELATION_BY_SECTOR, false}};
  // Each variable keeps the last panel height measured in its state. The cases include both
  // states, so both are set by the time they are compared after the loops.
  int nHeightWithGroup = 0;
  int nHeightWithoutGroup = 0;
  // The first height ends with the correlation, so the window is resized to 620 while the panel is
  // short, and the group then has to reappear at the smaller height.
  for (const int nHeight : {800, 620}) {
    m_pWindow->resize(1000, nHeight);
    for (const SCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << nHeight << " display " << c.m_eDisplay);
      Page().SelectDisplay(c.m_eDisplay);
      // Qt posts its layout requests and does not carry them out at once. They are delivered here,
      // so that the positions read below are those after the group was shown or hidden.
      QCoreApplication::sendPostedEvents();
      ASSERT_EQ(m_pWindow->height(), nHeight);
      ASSERT_EQ(filter.GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible, c.m_bConcurrency);
      EXPECT_EQ(filter.height(), filter.sizeHint().height()) << "no empty rows under the panel's last group";
      (c.m_bConcurrency ? nHeightWithGroup : nHeightWithoutGroup) = filter.height();
      EXPECT_EQ(filter.y() + filter.height(), nHeight - 2);
      EXPECT_EQ(pairsLabel.y(), (speedsLabel.y() + filter.y()) / 2);
      EXPECT_EQ(pairs.y() + pairs.height(), filter.y() - 2);
    }
  }
  EXPECT_LT(nHeightWithoutGroup, nHeightWithGroup);
}

// Stands outside the fixture, whose SetUp imports two datasets. The window must still be created
// and survive its refresh with nothing to select, leaving its combos and lists empty.
TEST(RSDComparisonWindow, AnEmptyWorkbookHidesThePages) {
  // Services and workbook are declared ahead of the window, so the window is destroyed first,
  // while both still exist.
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  std::unique_ptr<RSDWindow> pWindow = testing::MakeRefreshedWindow<RSDWindow>(IDD_ANALYZE_RSD_COMPARISON, workbook);
  ASSERT_NE(pWindow, nullptr);
  EXPECT_FALSE(pWindow->GetTabs()->isVisible());
  EXPECT_EQ(pWindow->GetRSDControls().m_pcmbSpeed->count(), 0);
  EXPECT_EQ(pWindow->GetSpeedColumnsList()->count(), 0);
}

}  // namespace
}  // namespace ui
