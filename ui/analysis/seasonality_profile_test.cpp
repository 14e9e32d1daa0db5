#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/time/seasonality_profile.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/seasonality_percentile_columns.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "plotting/triple_plot_legend.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/triple_ts_plot_with_legend.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_seasonality_profile.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/controls/color_controls.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;
using plotting::CTripleTSPlotWithLegend;

class SeasonalityProfileWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeSeasonalityProfile>(IDD_ANALYZE_SEASONALITY_PROFILE,
                                                                            m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  // Chooses the first listed column whose ID is that, of the dataset when
  // one is named, as the user does.
  void ChooseColumn(const std::string& columnID, const std::string& datasetID = {}) const {
    CComboBoxOfColumns& combo = *m_pWindow->GetColumnCombo();
    for (int i = 0; i < combo.count(); ++i) {
      combo.setCurrentIndex(i);
      const TriKey key = combo.GetSelectedColumnKey();
      if (key.m_sColumnID == columnID && (datasetID.empty() || key.m_sDatasetID == datasetID)) {
        testing::Choose(combo, i);
        return;
      }
    }
    FAIL() << columnID << " of " << datasetID;
  }
  std::vector<std::uint64_t> ShownIn(int nPane) const {
    std::vector<std::uint64_t> shown;
    const plotting::MPlotTimeSeriesWithCommonData& pane = m_pWindow->GetPlot()->GetPanel().GetPane(nPane);
    for (std::size_t i = 0; i < pane.GetSeriesCount(); ++i) {
      if (pane.GetSeries()[i].bShown) {
        shown.push_back(i);
      }
    }
    return shown;
  }

  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeSeasonalityProfile> m_pWindow;
};

// On either mast's column; the second mast's is the one where a filter
// panel left on the workbook's first dataset would show.
TEST_F(SeasonalityProfileWindow, TheElevenPercentileSeriesAreTheUnitsAtTheColumnsFilteredValues) {
  const std::vector<std::string> datasetIDs = m_workbook.GetDatasetIDs(false);
  ASSERT_EQ(datasetIDs.size(), 2u);
  for (const std::string& datasetID : {datasetIDs[1], datasetIDs[0]}) {
    SCOPED_TRACE(datasetID);
    ChooseColumn("Spd80mN", datasetID);
    const TriKey key = m_pWindow->GetColumnCombo()->GetSelectedColumnKey();
    aeolyx_engine_lib::CVizadivaSeasonalityProfile unit;
    ASSERT_TRUE(unit.Generate(m_workbook, key, *m_pWindow->GetFilterCriteria(), false));
    aeolyx_engine_lib::CDataFrame expected;
    {
      aeolyx_engine_lib::CDataFrameChangerComplete changer(expected);
      ASSERT_TRUE(aeolyx_engine_lib::CreatePercentileColumns(unit, changer, 10.0f));
    }
    const aeolyx_engine_lib::CDataFrame& shown = m_pWindow->GetProfileFrame();
    ASSERT_EQ(shown.GetColumnSlots().size(), 11u);
    ASSERT_EQ(expected.GetColumnSlots().size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
      EXPECT_EQ(shown.GetColumnSlots()[i]->GetID(), expected.GetColumnSlots()[i]->GetID()) << i;
      EXPECT_EQ(shown.GetColumnSlots()[i]->GetValues(), expected.GetColumnSlots()[i]->GetValues()) << i;
    }
    EXPECT_TRUE(m_pWindow->GetPlot()->isVisible());
    EXPECT_EQ(m_pWindow->GetPlot()->GetPanel().GetChannelCount(), 11u);
    EXPECT_FALSE(m_pWindow->WasDirectional());
    // The mast's day and a half of January 2016 is drawn on its own two days,
    // not spread over a year that names another.
    EXPECT_TRUE(date_time_functions::AreEqual(
        shown.GetReferenceDate(), aeolyx_engine_lib::testing_support::T("2016-01-09T00:00:00Z")));
    EXPECT_EQ(shown.GetNumberOfTimeSteps(), 48);
    // The filter panel follows the column's dataset.
    ASSERT_EQ(key.m_sDatasetID, datasetID);
    EXPECT_EQ(m_pWindow->GetFilterSubdialog()->GetDatasetID(), datasetID);
    testing::ExpectSensorsOf(*m_pWindow->GetFilterSubdialog(), datasetID);
  }
}

// The mast's record starts at 15:30 on its first day and misses 15:50 to
// 16:50: those hours hold no data, so no percentile has a point there for
// the plot to join into a flat line; every other hour of its two days has
// one.
TEST_F(SeasonalityProfileWindow, HoursWithoutDataGiveNoPoints) {
  ChooseColumn("Spd80mN");
  const aeolyx_engine_lib::CDataFrame& shown = m_pWindow->GetProfileFrame();
  ASSERT_EQ(shown.GetNumberOfTimeSteps(), 48);
  ASSERT_EQ(shown.GetColumnSlots().size(), 11u);
  for (const auto& pColumn : shown.GetColumnSlots()) {
    const std::vector<float>& hours = pColumn->GetValues();
    ASSERT_EQ(hours.size(), 48u);
    for (std::size_t k = 0; k < hours.size(); ++k) {
      EXPECT_EQ(hours[k] == aeolyx_engine_lib::MissingValue, k < 15 || k == 16) << pColumn->GetID() << ", hour " << k;
    }
  }
}

TEST_F(SeasonalityProfileWindow, EveryRefillShowsTheTenthMedianAndNinetiethWithTheMedianThicker) {
  CTripleTSPlotWithLegend& panel = m_pWindow->GetPlot()->GetPanel();
  const std::vector<std::uint64_t> three{1, 5, 9};
  for (int nRefill = 0; nRefill < 2; ++nRefill) {
    SCOPED_TRACE(nRefill);
    for (int nPane = CTripleTSPlotWithLegend::PANE_UPPER; nPane <= CTripleTSPlotWithLegend::PANE_LOWER; ++nPane) {
      EXPECT_EQ(ShownIn(nPane), three) << nPane;
      // The legend's boxes say so too.
      for (std::size_t i = 0; i < 11; ++i) {
        const CColorButton* pBox = panel.GetLegend().GetRowBox(i, nPane);
        ASSERT_NE(pBox, nullptr);
        EXPECT_EQ(pBox->isChecked(), std::find(three.begin(), three.end(), i) != three.end()) << nPane << ", " << i;
      }
      const auto& channels = panel.GetPane(nPane).GetCurvilinearSettings().m_channels;
      ASSERT_EQ(channels.size(), 11u);
      for (std::size_t i = 0; i < channels.size(); ++i) {
        EXPECT_EQ(channels[i].m_iLineWidth, i == 5 ? 3 : 0) << nPane << ", " << i;
      }
    }
    // The user shows another percentile and thins the median; a refill
    // puts the three back.
    panel.SetChannelVisible(CTripleTSPlotWithLegend::PANE_LOWER, 0, true, true);
    panel.GetPane(CTripleTSPlotWithLegend::PANE_LOWER).GetCurvilinearSettings().SetAllChannelsLineWidth(1);
    m_pWindow->OnFilterSettingsChanged();
  }
}

TEST_F(SeasonalityProfileWindow, OnlyAMeanDirectionIsProfiledAsADirection) {
  const struct {
    const char* m_szColumn;
    bool m_bDirectional;
  } cases[] = {{"Dir78mS", true}, {"Dir78mSStd", false}, {"Spd60mS", false}, {"T2m", false}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.m_szColumn);
    ChooseColumn(entry.m_szColumn);
    EXPECT_EQ(m_pWindow->WasDirectional(), entry.m_bDirectional);
    EXPECT_TRUE(m_pWindow->GetPlot()->isVisible());
  }
}

TEST_F(SeasonalityProfileWindow, AColumnThatNoLongerResolvesHidesThePlot) {
  ChooseColumn("Spd80mN");
  ASSERT_TRUE(m_pWindow->GetPlot()->isVisible());
  aeolyx_engine_lib::CDataColumn* pColumn = m_workbook.GetDataColumn(m_pWindow->GetColumnCombo()->GetSelectedColumnKey());
  ASSERT_NE(pColumn, nullptr);
  pColumn->GetIDForWriting(aeolyx_engine_lib::TestWriteKey()) = "gone";
  m_pWindow->OnFilterSettingsChanged();
  EXPECT_TRUE(m_pWindow->GetProfileFrame().GetColumnSlots().empty());
  EXPECT_FALSE(m_pWindow->GetPlot()->isVisible());
}

// The window shows no format switch, so the format the profile holds is
// kept through every session; without one the graphical format is written.
TEST(SeasonalityProfileWindowProfile, KeepsTheStoredFormatItHasNoSwitchFor) {
  for (const int nStored : {-1, static_cast<int>(CDlgAnalyze::TABULAR)}) {
    SCOPED_TRACE(nStored);
    testing::CTestApplicationServices services;
    if (nStored >= 0) {
      services.Profile().WriteProfileInt("SeasonalityProfileAnalysis", "FormatGraphicalOrTabular", nStored);
    }
    CWorkbook workbook;
    testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
    auto pWindow =
        testing::MakeRefreshedWindow<CDlgAnalyzeSeasonalityProfile>(IDD_ANALYZE_SEASONALITY_PROFILE, workbook);
    ASSERT_NE(pWindow, nullptr);
    const int nExpected = nStored >= 0 ? nStored : CDlgAnalyze::GRAPHICAL;
    EXPECT_EQ(pWindow->GetFormat(), nExpected);
    pWindow.reset();
    EXPECT_EQ(services.Profile().ReadProfileInt("SeasonalityProfileAnalysis", "FormatGraphicalOrTabular", -1),
              nExpected);
  }
}

}  // namespace
}  // namespace ui
