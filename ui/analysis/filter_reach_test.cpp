// The windows that analyse every active dataset under one filter panel,
// on two masts of other periods, steps and names: a criterion on one
// mast's sensor leaves the other mast no step, and the window says so.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_polar_rose.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_cdf.h"
#include "ui/analysis/dlg_analyze_correlation.h"
#include "ui/analysis/dlg_analyze_data_recovery.h"
#include "ui/analysis/dlg_analyze_diurnal_profile.h"
#include "ui/analysis/dlg_analyze_histogram.h"
#include "ui/analysis/dlg_analyze_long_term_patterns.h"
#include "ui/analysis/dlg_analyze_paired_columns.h"
#include "ui/analysis/dlg_analyze_qq_plot.h"
#include "ui/analysis/dlg_analyze_ratios.h"
#include "ui/analysis/dlg_analyze_scatter_plot.h"
#include "ui/analysis/dlg_analyze_tables.h"
#include "ui/analysis/dlg_analyze_turbulence.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/analysis/filter_reach.h"
#include "ui/plots/plot_aggregated_frequency_and_energy_by_sector.h"
#include "ui/plots/plot_cdf.h"
#include "ui/plots/wind_rose_statistic.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/utilities/generated_masts_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;

// The note over the results: empty while hidden.
std::string ShownNote(const QLabel& note) { return note.isVisible() ? note.text().toStdString() : std::string(); }

class FilterReach : public ::testing::Test {
 protected:
  void SetUp() override { m_masts.ImportInto(m_workbook); }

  // "Data column" ticked at its default (0 to 50 m/s of the first column,
  // a speed) on the mast's sensor, as the user does; unticked for none.
  static void FilterOn(CDlgAnalyze& window, const char* szMast) {
    CSubdlgFilterSettings& panel = *window.GetFilterSubdialog();
    auto& check = testing::Control<QCheckBox>(panel, IDC_FILTER_DATA_CHECK);
    if (check.isChecked()) {
      QTest::keyClick(&check, Qt::Key_Space);
    }
    if (szMast != nullptr) {
      testing::ChooseDatasetEntry(testing::Control<CComboBoxOfDatasets>(panel, IDC_FILTER_DATA_DATASET), szMast);
      QTest::keyClick(&check, Qt::Key_Space);
      ASSERT_EQ(window.GetFilterCriteria()->m_aDataCriteria.size(), 1u);
      ASSERT_EQ(window.GetFilterCriteria()->m_aDataCriteria.front().m_kColumn.m_sDatasetID, szMast);
    } else {
      ASSERT_TRUE(window.GetFilterCriteria()->m_aDataCriteria.empty());
    }
  }

  testing::CTestApplicationServices m_services;
  testing::CGeneratedMasts m_masts;
  CWorkbook m_workbook;
};

// The note over keys that name no column, or columns of one mast, is
// empty; a filter that reads no column but passes only the first mast's
// steps names the other all the same.
TEST_F(FilterReach, TheNoteNamesOnlyDatasetsOfColumnsServed) {
  using aeolyx_engine_lib::TriKey;
  const aeolyx_engine_lib::CDataFrame& north = *m_workbook.GetDataset("north")->m_pDataFrame;
  const aeolyx_engine_lib::CFilterCriteria none;
  const aeolyx_engine_lib::CFilterCriteria northOnly(aeolyx_engine_lib::GetFilteredSegmentChainDefault(north, {}));
  aeolyx_engine_lib::CFilterCriteria northConcurrent(northOnly);
  northConcurrent.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
  const TriKey north80{"north", "", "Spd80mN"};
  const TriKey north60{"north", "", "Spd60mN"};
  const TriKey south50{"south", "", "Spd50mN"};
  ASSERT_NE(m_workbook.GetDataColumn(north80), nullptr);
  ASSERT_NE(m_workbook.GetDataColumn(south50), nullptr);
  const struct {
    const aeolyx_engine_lib::CFilterCriteria* m_pCriteria;
    std::vector<TriKey> m_akKeys;
    const char* m_szNote;
  } cases[] = {
      {&none, {north80, south50}, ""},
      {&northOnly, {north80, north60}, ""},
      {&northOnly, {north80, TriKey{"south", "", "no such column"}}, ""},
      {&northOnly, {north80, TriKey{}}, ""},
      {&northOnly, {north80, south50}, "No step of south passes the filter."},
      {&northOnly, {south50, north80, north60}, "No step of south passes the filter."},
      {&northConcurrent, {north80, south50}, "No step of north and south passes the filter."},
      {&northConcurrent, {north80, north60}, ""},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.m_szNote);
    EXPECT_EQ(DescribeFilterReach(m_workbook, *entry.m_pCriteria, entry.m_akKeys), entry.m_szNote);
  }
}

// What each window says of the filter, in order of the user's choices: no
// criterion, then one on each mast's speed, then none again.
// The second note under a concurrency across datasets, whose one chain
// lies on the grid of north, the first mast: south is counted there.
const struct {
  const char* m_szMast;
  const char* m_szNote;
  const char* m_szConcurrentNote;
} kCases[] = {
    {nullptr, "", "Counted on north's 10-minute steps."},
    {"north", "The filter reads north's Spd 80m for every dataset; no step of south passes it.",
     "The filter reads north's Spd 80m for every dataset; no step of north and south passes it. Counted on north's "
     "10-minute steps."},
    {"south", "The filter reads south's Spd 50m for every dataset; no step of north passes it.",
     "The filter reads south's Spd 50m for every dataset; no step of north and south passes it. Counted on north's "
     "10-minute steps."},
    {nullptr, "", "Counted on north's 10-minute steps."},
};

// Every window whose one filter serves columns of both masts at once: the
// histogram of the first column of each, the Q-Q plot, scatter plot and
// ratios of one mast's speed against the other's (the second column's
// dataset chosen as the user does), and the two above; each says the same.
TEST_F(FilterReach, EveryWindowOfBothMastsSaysWhichTheFilterLeavesWithoutAStep) {
  const struct {
    int m_nDialogID;
    int m_nNoteID;
    int m_nSecondDatasetID;
  } windows[] = {{IDD_ANALYZE_CDF, IDC_CDF_FILTER_NOTE, 0},
                 {IDD_ANALYZE_CORRELATION, IDC_CORRELATION_FILTER_NOTE, 0},
                 {IDD_ANALYZE_HISTOGRAM, IDC_HISTOGRAM_FILTER_NOTE, 0},
                 {IDD_ANALYZE_QQ_PLOT, IDC_QQ_FILTER_NOTE, IDC_QQ_Y_DATASET},
                 {IDD_ANALYZE_SCATTER_PLOT, IDC_PAIRED_FILTER_NOTE, IDC_SCATTER_Y_DATASET},
                 {IDD_ANALYZE_RATIOS, IDC_PAIRED_FILTER_NOTE, IDC_RATIOS_NUMERATOR_DATASET}};
  for (const auto& window : windows) {
    SCOPED_TRACE(window.m_nDialogID);
    const auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyze>(window.m_nDialogID, m_workbook);
    ASSERT_NE(pWindow, nullptr);
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
    if (window.m_nSecondDatasetID != 0) {
      testing::ChooseDatasetEntry(testing::Control<CComboBoxOfDatasets>(*pWindow, window.m_nSecondDatasetID), "south");
    }
    const auto& note = testing::Control<QLabel>(*pWindow, window.m_nNoteID);
    for (const auto& step : kCases) {
      SCOPED_TRACE(step.m_szMast != nullptr ? step.m_szMast : "none");
      FilterOn(*pWindow, step.m_szMast);
      EXPECT_EQ(ShownNote(note), step.m_szNote);
    }
  }
}

// Every window whose dataset list offers all datasets at once: with that
// entry chosen the filter panel says the same below its groups (Wind Shear
// and Turbulence require concurrency across datasets from the start, so
// that neither mast keeps a step); with one mast chosen it names that mast
// alone, where the filter leaves it no step.
TEST_F(FilterReach, EveryWindowOfAllDatasetsSaysInItsPanelWhichTheFilterLeavesWithoutAStep) {
  const struct {
    int m_nDialogID;
    bool m_bConcurrentAcrossDatasets;
  } windows[] = {{IDD_ANALYZE_TABLES, false},          {IDD_ANALYZE_WIND_ROSE, false},
                 {IDD_ANALYZE_WIND_SHEAR, true},       {IDD_ANALYZE_DIURNAL_PROFILE, false},
                 {IDD_ANALYZE_DATA_RECOVERY, false},   {IDD_ANALYZE_LONG_TERM_PATTERNS, false},
                 {IDD_ANALYZE_TURBULENCE, true}};
  for (const auto& window : windows) {
    SCOPED_TRACE(window.m_nDialogID);
    const auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyze>(window.m_nDialogID, m_workbook);
    ASSERT_NE(pWindow, nullptr);
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
    ASSERT_NE(pWindow->GetDatasetCombo(), nullptr);
    testing::ChooseDatasetEntry(*pWindow->GetDatasetCombo(), "");
    ASSERT_EQ(pWindow->GetDatasetSelectionState(), CDlgWorkbookBase::ALL_DATASETS);
    const CSubdlgFilterSettings& panel = *pWindow->GetFilterSubdialog();
    const QLabel& note = *panel.GetReachNote();
    const auto isConcurrent = [&] {
      return pWindow->GetFilterCriteria()->m_concurrency.m_iMode ==
             aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
    };
    EXPECT_EQ(isConcurrent(), window.m_bConcurrentAcrossDatasets);
    for (const auto& step : kCases) {
      SCOPED_TRACE(step.m_szMast != nullptr ? step.m_szMast : "none");
      FilterOn(*pWindow, step.m_szMast);
      EXPECT_EQ(ShownNote(note), window.m_bConcurrentAcrossDatasets ? step.m_szConcurrentNote : step.m_szNote);
      if (step.m_szMast != nullptr) {
        EXPECT_LE(note.geometry().bottom(), panel.height()) << "the note inside the panel";
        EXPECT_GT(note.height(), 0) << "the note's text shown";
      }
    }
    FilterOn(*pWindow, "north");
    testing::ChooseDatasetEntry(*pWindow->GetDatasetCombo(), "south");
    EXPECT_EQ(ShownNote(note), "No step of south passes the filter.") << "one dataset chosen, left without a step";
    testing::ChooseDatasetEntry(*pWindow->GetDatasetCombo(), "north");
    EXPECT_EQ(ShownNote(note), "") << "one dataset chosen, of steps";
    testing::ChooseDatasetEntry(*pWindow->GetDatasetCombo(), "");
    EXPECT_EQ(ShownNote(note), isConcurrent() ? kCases[1].m_szConcurrentNote : kCases[1].m_szNote)
        << "all datasets again";
  }
}

// Each mast's curve while a step of it passes; the note names the other.
TEST_F(FilterReach, CumulativeFrequencySaysWhichMastTheFilterLeavesWithoutACurve) {
  const auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeCDF>(IDD_ANALYZE_CDF, m_workbook);
  ASSERT_NE(pWindow, nullptr);
  pWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
  for (const auto& step : kCases) {
    SCOPED_TRACE(step.m_szMast != nullptr ? step.m_szMast : "none");
    FilterOn(*pWindow, step.m_szMast);
    EXPECT_EQ(ShownNote(*pWindow->GetFilterNote()), step.m_szNote);
    EXPECT_EQ(pWindow->GetPlot()->GetSeriesCount(), step.m_szMast == nullptr ? 2u : 1u);
    if (step.m_szMast != nullptr) {
      EXPECT_LT(pWindow->GetFilterNote()->geometry().bottom(), pWindow->GetPlot()->geometry().top())
          << "the note over the plot";
    }
  }
}

// The matrix's concurrent steps and the note, in every display.
TEST_F(FilterReach, CorrelationSaysWhichMastTheFilterLeavesWithoutAStep) {
  const auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeCorrelation>(IDD_ANALYZE_CORRELATION, m_workbook);
  ASSERT_NE(pWindow, nullptr);
  pWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
  const auto& steps = testing::Control<CGridFormattedData>(*pWindow, IDC_CORRELATION_GRID_STEPS);
  for (const auto& step : kCases) {
    SCOPED_TRACE(step.m_szMast != nullptr ? step.m_szMast : "none");
    FilterOn(*pWindow, step.m_szMast);
    EXPECT_EQ(ShownNote(*pWindow->GetFilterNote()), step.m_szNote);
    if (step.m_szMast != nullptr) {
      EXPECT_LT(pWindow->GetFilterNote()->geometry().bottom(), steps.geometry().top()) << "the note over the grids";
    }
    testing::Control<QRadioButton>(*pWindow, IDC_CORRELATION_VS_DISTANCE).click();
    EXPECT_EQ(ShownNote(*pWindow->GetFilterNote()), step.m_szNote) << "against distance";
    testing::Control<QRadioButton>(*pWindow, IDC_CORRELATION_MATRIX).click();
  }
}

// The note names a dataset by the name the windows show of it, its
// nickname, whether the filter reads its column or leaves it no step.
TEST_F(FilterReach, TheNoteNamesDatasetsByTheirNicknames) {
  m_workbook.GetDataset("south")->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).SetNickname(
      "South Ridge", 3);
  const auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeCDF>(IDD_ANALYZE_CDF, m_workbook);
  ASSERT_NE(pWindow, nullptr);
  pWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
  const struct {
    const char* m_szMast;
    const char* m_szNote;
  } cases[] = {
      {"north", "The filter reads north's Spd 80m for every dataset; no step of South Ridge passes it."},
      {"south", "The filter reads South Ridge's Spd 50m for every dataset; no step of north passes it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szMast);
    FilterOn(*pWindow, c.m_szMast);
    EXPECT_EQ(ShownNote(*pWindow->GetFilterNote()), c.m_szNote);
  }
}

// The wind rose of all datasets: each dataset's frequency and energy rose
// while a point of it passes the filter; a dataset of no point gets no
// rose, and the panel's note names it by its nickname.
class WindRoseReach : public FilterReach {
 protected:
  void SetUp() override {
    FilterReach::SetUp();
    m_workbook.GetDataset("south")->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).SetNickname(
        "South Ridge", 3);
  }
  std::unique_ptr<CDlgAnalyzeWindRose> OpenOfAllDatasets() {
    auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeWindRose>(IDD_ANALYZE_WIND_ROSE, m_workbook);
    EXPECT_NE(pWindow, nullptr);
    if (pWindow == nullptr) {
      return pWindow;
    }
    pWindow->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
    testing::ChooseDatasetEntry(*pWindow->GetDatasetCombo(), "");
    auto& statistic = testing::Control<CComboBoxOfIntegers>(*pWindow, IDC_WIND_ROSE_STATISTIC);
    for (int i = 0; i < statistic.count(); ++i) {
      if (statistic.GetItemData(i) == WIND_ROSE_FREQUENCY_AND_ENERGY) {
        testing::Choose(statistic, i);
      }
    }
    EXPECT_EQ(pWindow->GetShownResult(), &testing::Control<QWidget>(*pWindow, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSES));
    return pWindow;
  }
  // The roses' titles up to the dataset's nickname.
  static std::vector<std::string> RoseNames(const CDlgAnalyzeWindRose& window) {
    std::vector<std::string> names;
    for (const auto& rose :
         testing::Control<CPlotAggregatedFrequencyAndEnergyBySector>(window, IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSES)
             .GetRoses()) {
      const std::string& title = rose->GetPolarSettings().m_strTitle;
      names.push_back(title.substr(0, title.find("  '")));
    }
    return names;
  }
};

TEST_F(WindRoseReach, ADatasetWithoutAPointGetsNoRoseAndTheNoteNamesIt) {
  const auto pWindow = OpenOfAllDatasets();
  ASSERT_NE(pWindow, nullptr);
  const QLabel& note = *pWindow->GetFilterSubdialog()->GetReachNote();
  const struct {
    const char* m_szName;
    const char* m_szMast;
    bool m_bConcurrent;
    std::vector<std::string> m_asRoses;
    const char* m_szNote;
  } cases[] = {
      {"no criterion", nullptr, false, {"north", "South Ridge"}, ""},
      {"north's speed", "north", false, {"north"},
       "The filter reads north's Spd 80m for every dataset; no step of South Ridge passes it."},
      // The masts share no time; their one chain lies on north's grid.
      {"speeds concurrent", nullptr, true, {},
       "No step of north and South Ridge passes the filter. Counted on north's 10-minute steps."},
      {"no criterion again", nullptr, false, {"north", "South Ridge"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szName);
    FilterOn(*pWindow, c.m_szMast);
    aeolyx_engine_lib::CFilterCriteria criteria(*pWindow->GetFilterCriteria());
    criteria.m_concurrency = {};
    if (c.m_bConcurrent) {
      criteria.m_concurrency.m_iMode = aeolyx_engine_lib::CConcurrencyRequirement::ACROSS_DATASETS;
      criteria.m_concurrency.m_aMeasurementTypes = {
          aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS)};
    }
    pWindow->GetFilterSubdialog()->SetFilterCriteria(criteria);
    pWindow->GetFilterSubdialog()->UpdateData(false);
    pWindow->OnFilterSettingsChanged();
    ASSERT_EQ(pWindow->GetFilterCriteria()->m_concurrency.m_iMode, criteria.m_concurrency.m_iMode);
    EXPECT_EQ(RoseNames(*pWindow), c.m_asRoses);
    EXPECT_EQ(ShownNote(note), c.m_szNote);
  }
}

// A vane that gave no value: its speeds keep their steps, so the filter
// leaves the dataset steps, but the rose has no point of it.
TEST_F(WindRoseReach, AVaneOfNoValueGetsNoRoseAndTheNoteNamesItsDataset) {
  aeolyx_engine_lib::CDataColumn* pVane =
      m_workbook.GetDataset("south")->m_pDataFrame->FindColumnByID("Dir48mS");
  ASSERT_NE(pVane, nullptr);
  for (float& value : pVane->GetValuesForWriting(aeolyx_engine_lib::TestWriteKey())) {
    value = aeolyx_engine_lib::MissingValue;
  }
  const auto pWindow = OpenOfAllDatasets();
  ASSERT_NE(pWindow, nullptr);
  EXPECT_EQ(RoseNames(*pWindow), std::vector<std::string>{"north"});
  EXPECT_EQ(ShownNote(*pWindow->GetFilterSubdialog()->GetReachNote()), "No step of South Ridge passes the filter.");
}

}  // namespace
}  // namespace ui
