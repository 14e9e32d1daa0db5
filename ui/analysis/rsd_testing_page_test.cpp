// The testing page of the remote-sensing comparison window on the two
// imported demo masts, the Campbell one as the device: its trials, the
// extrapolation and their displays against the engine's own units run
// with the same choices, and which trials lose their series when a choice
// changes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "engine/editing/modifications/extrapolation/rsd_extrapolation_trials.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "grids/formatters/diurnal_profile_tables.h"
#include "grids/formatters/frequency_by_bin_tables.h"
#include "grids/formatters/rsd_extrapolation_trials_table.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_rsd_comparison.h"
#include "ui/analysis/dlg_analyze_rsd_tab_testing.h"
#include "ui/analysis/grid_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_test_helper.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_multiple_pdf.h"

namespace ui {
namespace {

using aeolyx_engine_lib::TriKey;
using CTrials = aeolyx_engine_lib::CVizadivaRSDComparisonExtrapolationTrials;
using Testing = CDlgAnalyzeRSDtabTesting;
using RSDWindow = CDlgAnalyzeVMRRSDComparison;

class RSDTestingPage : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    ASSERT_EQ(m_workbook.GetDatasetIDs(true).size(), 2u);
    m_workbook.m_apDatasets.at(1)->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eStationType =
        static_cast<std::int32_t>(aeolyx_engine_lib::EDatasetType::LIDAR);
    m_pWindow = testing::MakeRefreshedWindow<RSDWindow>(IDD_ANALYZE_RSD_COMPARISON, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
    m_pWindow->GetTabs()->setCurrentWidget(m_pWindow->GetTestingPage());
    ASSERT_TRUE(Page().GetPerformButton()->isEnabled());
  }
  Testing& Page() const { return *m_pWindow->GetTestingPage(); }
  const std::vector<CTrials::CTrialInfo>& Trials() const { return Page().GetTrials().GetTrials(); }
  void Choose(QComboBox& combo, int index) {
    ASSERT_LT(index, combo.count());
    combo.setCurrentIndex(index);
    emit combo.activated(index);
  }
  void Perform() { QTest::mouseClick(Page().GetPerformButton(), Qt::LeftButton); }
  void SelectDisplay(Testing::EDisplay display, bool bTable) {
    QTest::mouseClick(Page().GetFormatButton(bTable), Qt::LeftButton);
    ASSERT_TRUE(Page().GetDisplayCombo()->SelectItemData(display));
    emit Page().GetDisplayCombo()->activated(Page().GetDisplayCombo()->currentIndex());
  }
  // The trials run by the unit itself with the page's choices.
  std::unique_ptr<CTrials> DirectTrials(bool bExtrapolate) const {
    std::vector<CTrials::STrialSettings> setups;
    for (int trial = 0; trial < kRSDTrials; ++trial) {
      const Testing::STrialControls& controls = Page().GetTrialControls(trial);
      CTrials::STrialSettings setup;
      setup.m_bChanged = true;
      setup.m_kSourceColumn = controls.m_pcmbSource->GetSelectedColumnKey();
      setup.m_idShearSourceDataset = controls.m_pcmbShearSource->GetSelectedDatasetID();
      setup.m_asShearSourceColumnIDs = controls.m_pcmbShearSource->GetSelectedColumnIDs();
      setup.m_nSectors = static_cast<std::uint64_t>(controls.m_pcmbSectors->GetNumberOfSectors());
      setups.push_back(setup);
    }
    auto pTrials = std::make_unique<CTrials>();
    pTrials->UpdateTrials(m_workbook, m_pWindow->GetSettings(), *m_pWindow->GetFilterCriteria(), setups,
                          Page().GetTargetHeight());
    if (bExtrapolate) {
      pTrials->RunTrials(m_workbook, m_pWindow->GetSettings(), *m_pWindow->GetFilterCriteria());
    }
    return pTrials;
  }
  std::vector<bool> Successes() const {
    std::vector<bool> successes;
    for (const CTrials::CTrialInfo& trial : Trials()) {
      successes.push_back(trial.IsSuccessful());
    }
    return successes;
  }

  testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::unique_ptr<RSDWindow> m_pWindow;
};

// On first display: three trials on one sector each at 150 m, the summary
// table reading as the unit's own trials; "Perform Extrapolation" makes
// every trial's series, as the unit does, and is disabled once all have
// one.
TEST_F(RSDTestingPage, TrialsAndTheirExtrapolationAreTheUnitsOwn) {
  for (int trial = 0; trial < kRSDTrials; ++trial) {
    EXPECT_EQ(Page().GetTrialControls(trial).m_pcmbSectors->GetNumberOfSectors(), 1) << trial;
  }
  EXPECT_FLOAT_EQ(Page().GetTargetHeight(), 150.0f);
  ASSERT_EQ(Trials().size(), 3u);
  EXPECT_EQ(Successes(), std::vector<bool>(3, false));
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  for (const bool bExtrapolated : {false, true}) {
    SCOPED_TRACE(bExtrapolated ? "extrapolated" : "set up");
    if (bExtrapolated) {
      Perform();
    }
    const std::unique_ptr<CTrials> pDirect = DirectTrials(bExtrapolated);
    ASSERT_EQ(pDirect->GetTrials().size(), Trials().size());
    for (std::size_t n = 0; n < Trials().size(); ++n) {
      EXPECT_EQ(Trials()[n].m_ResultStatistics.m_nCount, pDirect->GetTrials()[n].m_ResultStatistics.m_nCount);
      EXPECT_FLOAT_EQ(Trials()[n].m_ResultStatistics.m_fMean, pDirect->GetTrials()[n].m_ResultStatistics.m_fMean);
      EXPECT_FLOAT_EQ(Trials()[n].m_fOverallShear, pDirect->GetTrials()[n].m_fOverallShear);
    }
    const CGridFormatterRSDComparisonExtrapolationTrials table(*pDirect, preferences.GetDecimalsHWS(),
                                                               preferences.GetDecimalsPowerLawExponent());
    testing::ExpectGridReads(*Page().GetGrid(), table);
    EXPECT_EQ(Page().GetPerformButton()->isEnabled(), !bExtrapolated);
  }
  EXPECT_EQ(Successes(), std::vector<bool>(3, true));
}

// After the extrapolation the diurnal profiles and histograms of the
// extrapolated series, as tables, read as the caboodles run directly on
// the unit's extrapolated columns; the plots hold one series a trial.
TEST_F(RSDTestingPage, DiurnalProfilesAndHistogramsOfTheExtrapolatedSeries) {
  Perform();
  const CTrials& trials = Page().GetTrials();
  ASSERT_NE(trials.GetScratchWorkbook(), nullptr);
  const std::vector<TriKey> keys = trials.GetResultKeys();
  ASSERT_EQ(keys.size(), 3u);
  const aeolyx_engine_lib::CFilterCriteria& filter = *trials.GetTrials().front().m_pFilter;

  aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle diurnal;
  ASSERT_TRUE(diurnal.GenerateVizadivasForColumns(*trials.GetScratchWorkbook(), keys, filter));
  CGridFormatterDiurnalProfileAnnual diurnalTable;
  for (std::size_t n = 0; n < keys.size(); ++n) {
    diurnalTable.AddProfile(diurnal.GetEntries()[n].m_Vizadiva, "Trial " + std::to_string(n + 1),
                            aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS(),
                            static_cast<platform::ColorRef>(trials.GetTrials()[n].m_crColour));
  }
  SelectDisplay(Testing::DIURNAL_PROFILES, true);
  EXPECT_TRUE(Page().GetGrid()->isVisible());
  testing::ExpectGridReads(*Page().GetGrid(), diurnalTable);
  EXPECT_EQ(Page().GetGrid()->GetText(0, -3), QStringLiteral("Trial 1"));

  aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle histograms;
  histograms.GenerateVizadivas(*trials.GetScratchWorkbook(), filter, keys, aeolyx_engine_lib::CBinSettings(), false);
  CGridFormatterFrequencyByBinCaboodle histogramTable(histograms);
  histogramTable.PrepareBins();
  SelectDisplay(Testing::HISTOGRAMS, true);
  testing::ExpectGridReads(*Page().GetGrid(), histogramTable);

  SelectDisplay(Testing::HISTOGRAMS, false);
  EXPECT_FALSE(Page().GetGrid()->isVisible());
  EXPECT_TRUE(Page().GetHistogramPlot()->isVisible());
  EXPECT_EQ(Page().GetHistogramPlot()->GetSeriesCount(), 3u);
  SelectDisplay(Testing::DIURNAL_PROFILES, false);
  EXPECT_TRUE(Page().GetDiurnalPlot()->isVisible());
  EXPECT_FALSE(Page().GetHistogramPlot()->isVisible());
  EXPECT_EQ(Page().GetDiurnalPlot()->GetSeriesCount(), 3u);
  EXPECT_EQ(Page().GetDiurnalPlot()->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE],
            "Mean Wind Speed");
}

// A changed shear source drops only its trial's series, and the button
// comes back for it; typing a new target height recomputes every trial
// once typing stops, dropping all series and the profiles with them.
TEST_F(RSDTestingPage, ChangedChoicesDropTheirTrialsSeries) {
  SelectDisplay(Testing::DIURNAL_PROFILES, false);
  Perform();
  ASSERT_EQ(Successes(), std::vector<bool>(3, true));
  QComboBox& shear = *Page().GetTrialControls(1).m_pcmbShearSource;
  ASSERT_GT(shear.count(), 1);
  Choose(shear, (shear.currentIndex() + 1) % shear.count());
  EXPECT_EQ(Successes(), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(Page().GetPerformButton()->isEnabled());
  Perform();
  EXPECT_EQ(Successes(), std::vector<bool>(3, true));
  EXPECT_EQ(Page().GetDiurnalProfiles()->GetEntries().size(), 3u);

  CSmartEdit& edit = *Page().GetTargetHeightEdit();
  edit.setFocus();
  edit.selectAll();
  QTest::keyClicks(&edit, "90");
  // Nothing recomputed while the user may still type.
  EXPECT_TRUE(edit.IsChangePending());
  EXPECT_FLOAT_EQ(Page().GetTargetHeight(), 150.0f);
  EXPECT_EQ(Successes(), std::vector<bool>(3, true));
  // Once the delay has passed, however late the machine gets to it.
  ASSERT_TRUE(testing::WaitForSmartEditNotice(edit));
  EXPECT_FLOAT_EQ(Page().GetTargetHeight(), 90.0f);
  EXPECT_EQ(Successes(), std::vector<bool>(3, false));
  for (const CTrials::CTrialInfo& trial : Trials()) {
    EXPECT_FLOAT_EQ(trial.m_fTargetHeight, 90.0f) << trial.m_sName;
  }
  EXPECT_TRUE(Page().GetDiurnalProfiles()->GetEntries().empty());
  EXPECT_TRUE(Page().GetPerformButton()->isEnabled());
}

// The profiles and histograms are made when their display is first
// chosen, from the series there are then, and dropped whenever the trials
// change.
TEST_F(RSDTestingPage, DisplayUnitsAreMadeWhenTheirDisplayIsChosen) {
  Perform();
  ASSERT_EQ(Successes(), std::vector<bool>(3, true));
  EXPECT_EQ(Page().GetDiurnalProfiles(), nullptr) << "the summary shows";
  EXPECT_EQ(Page().GetHistograms(), nullptr) << "the summary shows";
  SelectDisplay(Testing::DIURNAL_PROFILES, true);
  ASSERT_NE(Page().GetDiurnalProfiles(), nullptr);
  EXPECT_EQ(Page().GetDiurnalProfiles()->GetEntries().size(), 3u);
  EXPECT_EQ(Page().GetHistograms(), nullptr);
  SelectDisplay(Testing::HISTOGRAMS, false);
  ASSERT_NE(Page().GetHistograms(), nullptr);
  EXPECT_EQ(Page().GetHistograms()->m_aVizadivas.size(), 3u);
  EXPECT_EQ(Page().GetHistogramPlot()->GetSeriesCount(), 3u);
  EXPECT_NE(Page().GetDiurnalProfiles(), nullptr) << "kept while the trials stay";

  // The second trial loses its series: what shows is made again without it.
  QComboBox& shear = *Page().GetTrialControls(1).m_pcmbShearSource;
  ASSERT_GT(shear.count(), 1);
  Choose(shear, (shear.currentIndex() + 1) % shear.count());
  ASSERT_EQ(Successes(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Page().GetDiurnalProfiles(), nullptr);
  ASSERT_NE(Page().GetHistograms(), nullptr);
  EXPECT_EQ(Page().GetHistograms()->m_aVizadivas.size(), 2u);
  EXPECT_EQ(Page().GetHistogramPlot()->GetSeriesCount(), 2u);
  SelectDisplay(Testing::DIURNAL_PROFILES, false);
  ASSERT_NE(Page().GetDiurnalProfiles(), nullptr);
  EXPECT_EQ(Page().GetDiurnalProfiles()->GetEntries().size(), 2u);
  EXPECT_EQ(Page().GetDiurnalPlot()->GetSeriesCount(), 2u);
}

// A refresh of the window while the comparison page shows leaves the
// trials as they were; they are set up anew, losing their series, once
// the testing page shows.
TEST_F(RSDTestingPage, AHiddenPageSetsUpItsTrialsWhenShown) {
  Perform();
  ASSERT_EQ(Successes(), std::vector<bool>(3, true));
  m_pWindow->GetTabs()->setCurrentIndex(0);
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(Successes(), std::vector<bool>(3, true));
  m_pWindow->GetTabs()->setCurrentWidget(&Page());
  EXPECT_EQ(Successes(), std::vector<bool>(3, false));
  EXPECT_TRUE(Page().GetPerformButton()->isEnabled());
}

// A trial's sectors are offered only while the host has a direction
// column chosen for its shear source's dataset.
TEST_F(RSDTestingPage, SectorsNeedADirectionOfTheShearDataset) {
  for (int trial = 0; trial < kRSDTrials; ++trial) {
    EXPECT_TRUE(Page().GetTrialControls(trial).m_pcmbSectors->isEnabled()) << trial;
  }
  const std::string referenceID = m_pWindow->GetSettings().m_ReferenceDataset.m_idDataset;
  CComboBoxOfColumnArrays& shear = *Page().GetTrialControls(1).m_pcmbShearSource;
  int referencePair = -1;
  for (int n = 0; n < shear.count() && referencePair < 0; ++n) {
    shear.setCurrentIndex(n);
    referencePair = shear.GetSelectedDatasetID() == referenceID ? n : -1;
  }
  ASSERT_GE(referencePair, 0);
  m_pWindow->GetReferenceControls().m_pcmbDirection->setCurrentIndex(-1);
  Choose(shear, referencePair);
  EXPECT_FALSE(Page().GetTrialControls(1).m_pcmbSectors->isEnabled());
  EXPECT_NE(Page().GetTrialControls(0).m_pcmbShearSource->GetSelectedDatasetID(), referenceID);
  EXPECT_TRUE(Page().GetTrialControls(0).m_pcmbSectors->isEnabled());
}

// A trial by twelve sectors brings the host's note on the limits of the
// by-sector shear; back on one sector, the plain note.
TEST_F(RSDTestingPage, MoreThanOneSectorBringsTheBySectorShearNote) {
  const QString plain = QStringLiteral("These shear calculations use the TS-Mean shear aggregation method.");
  EXPECT_EQ(m_pWindow->GetWarningText()->text(), plain);
  CComboBoxOfSectors& sectors = *Page().GetTrialControls(2).m_pcmbSectors;
  ASSERT_TRUE(sectors.isEnabled());
  ASSERT_TRUE(sectors.SelectItemData(12));
  emit sectors.activated(sectors.currentIndex());
  EXPECT_TRUE(Page().UsesShearBySector());
  EXPECT_EQ(m_pWindow->GetWarningText()->text(),
            QString::fromUtf8("These shear calculations use the TS-Mean shear aggregation method with speed > 3 m/s "
                              "and veer < 100\u00B0/100m."));
  ASSERT_TRUE(sectors.SelectItemData(1));
  emit sectors.activated(sectors.currentIndex());
  EXPECT_EQ(m_pWindow->GetWarningText()->text(), plain);
}

}  // namespace
}  // namespace ui
