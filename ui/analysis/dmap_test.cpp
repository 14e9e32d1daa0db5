/*
 * Checks the map window against the engine: the values in the plot must equal those of the
 * selected column read through a filtered segment chain. The fixture imports two mast files into
 * one workbook and opens the window on it. Tests change the filter, the colour scheme or the
 * column through the window's own controls, then compare MappedValues with FilteredValues or with
 * an earlier reading.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/plot_dmap.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_dmap.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;

// Both value helpers drop missing values, so their results can be compared as plain vectors.
class DMapWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeDMap>(IDD_ANALYZE_DMAP, m_workbook);
    // A fatal failure in SetUp keeps the test body from running, so the tests use m_pWindow
    // without checking it.
    ASSERT_NE(m_pWindow, nullptr);
  }
  // The criteria enter through the filter panel, and the window is told afterwards, so the test
  // covers the path from panel to plot. The method can be const because it changes only what
  // m_pWindow points to.
  void SetFilter(const CFilterCriteria& criteria) const {
    CSubdlgFilterSettings& panel = *m_pWindow->GetFilterSubdialog();
    panel.SetFilterCriteria(criteria);
    panel.UpdateData(false);
    m_pWindow->OnFilterSettingsChanged();
  }
  // The map's cells that hold a value, in time order.
  std::vector<float> MappedValues() const {
    std::vector<float> values;
    for (const float value : m_pWindow->GetPlot()->GetValues()) {
      // Dropping empty cells also drops their positions, so comparisons built on this prove the
      // values and their order, not the cell each one sits in.
      if (value != aeolyx_engine_lib::MissingValue) {
        values.push_back(value);
      }
    }
    return values;
  }
  // The column's values at the steps the filter passes, through the engine.
  std::vector<float> FilteredValues() const {
    // Column and criteria are both read from the window, so the expectation follows whatever it
    // has selected. A test that sets a filter must therefore check separately that the window took
    // it.
    const TriKey key = m_pWindow->GetColumnCombo()->GetSelectedColumnKey();
    const aeolyx_engine_lib::CSegmentChain chain =
        aeolyx_engine_lib::GetFilteredSegmentChainForKeys(m_workbook, {key}, *m_pWindow->GetFilterCriteria());
    std::vector<float> values;
    for (const float value : m_workbook.GetDataColumn(key)->GetValues(chain, false)) {
      if (value != aeolyx_engine_lib::MissingValue) {
        values.push_back(value);
      }
    }
    return values;
  }

  // Declared before the window, which works on it, so that the window is destroyed first.
  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeDMap> m_pWindow;
};

TEST_F(DMapWindow, TheMapHoldsTheColumnsValuesAtTheFilteredStepsOverTheFiltersDays) {
  const aeolyx_engine_lib::CDataFrame& frame =
      *m_workbook.GetDataColumn(m_pWindow->GetColumnCombo()->GetSelectedColumnKey())->GetDataFrame();
  const std::int64_t nTicksPerDay = 24 * aeolyx_engine_lib::kTicksPerHour;
  const aeolyx_engine_lib::SDateTime start = frame.GetStart();
  // The whole record stands between two custom ranges, so the date mode has to switch in both
  // directions as the cases run.
  const struct {
    const char* m_szCase;
    int m_nDays;  // the custom range's length, 0 for all data
  } cases[] = {{"three days", 3}, {"all data", 0}, {"one day", 1}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.m_szCase);
    // Starts from the criteria the window holds now, so only the date range differs from the case
    // before.
    CFilterCriteria criteria(*m_pWindow->GetFilterCriteria());
    // A reference into the copy: the writes below change what SetFilter passes on.
    auto& dates = criteria.GetTimeCriterionForChange().m_dateRangeFilter;
    if (entry.m_nDays > 0) {
      dates.m_iDateMode = aeolyx_engine_lib::CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
      // The end is the start plus whole days of ticks, with the same UTC offset; for the first
      // case that is 3 * nTicksPerDay.
      dates.SetDateRange(aeolyx_engine_lib::CDateRange(
          start, aeolyx_engine_lib::SDateTime(start.m_oiUTCOffsetMinutes,
                                              {true, start.m_tp.m_iTicks + entry.m_nDays * nTicksPerDay})));
    } else {
      dates.m_iDateMode = aeolyx_engine_lib::CFilterCriterionTime::CDateRangeFilter::ALL_DATA;
    }
    SetFilter(criteria);
    // FilteredValues uses the window's own criteria, so a filter the window ignored would
    // otherwise go unnoticed in the comparison below.
    ASSERT_EQ(m_pWindow->GetFilterCriteria()->GetTimeCriterion().m_dateRangeFilter.m_iDateMode, dates.m_iDateMode);
    const std::vector<float> expected = FilteredValues();
    // Keeps two empty or nearly empty vectors from passing as equal. One day at ten-minute steps,
    // for example, would give 144 values.
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(MappedValues(), expected);
    const plotting::MPlotDMap& plot = *m_pWindow->GetPlot();
    if (entry.m_nDays > 0) {
      // Whole days: a range starting in the afternoon reaches into one more.
      EXPECT_GE(plot.GetDayCount(), static_cast<std::uint64_t>(entry.m_nDays));
      EXPECT_LE(plot.GetDayCount(), static_cast<std::uint64_t>(entry.m_nDays + 1));
    } else {
      // The whole days of the active datasets' record.
      const aeolyx_engine_lib::CDateRange days = aeolyx_engine_lib::CDateRange::WholeDays(
          m_pWindow->GetFilterCriteria()->GetDateRangeForWorkbook(m_workbook, m_workbook.GetDatasetIDs(true)));
      EXPECT_EQ(static_cast<std::int64_t>(plot.GetDayCount()), days.GetLengthInTicks() / nTicksPerDay);
      // Keeps this case distinct from the one-day range.
      EXPECT_GE(plot.GetDayCount(), 2u);
    }
  }
}

TEST_F(DMapWindow, ChangeColorSchemeStepsThroughTheSchemesAndWrapsRound) {
  plotting::MPlotDMap& plot = *m_pWindow->GetPlot();
  std::vector<std::string> schemes;
  plot.GetColorSchemeNames(schemes);
  // With a single scheme a click could not change the index, and the test would prove nothing.
  ASSERT_GE(schemes.size(), 2u);
  const int nFirst = plot.GetSettings().m_nColorScheme;
  const std::vector<float> values = MappedValues();
  // One click for each scheme makes a full round: with four schemes and a start at 1 the indices
  // are 2, 3, 0 and 1.
  for (std::size_t i = 1; i <= schemes.size(); ++i) {
    m_pWindow->GetChangeColorSchemeButton()->click();
    EXPECT_EQ(plot.GetSettings().m_nColorScheme, static_cast<int>((nFirst + i) % schemes.size())) << i;
  }
  EXPECT_EQ(plot.GetSettings().m_nColorScheme, nFirst);
  EXPECT_EQ(MappedValues(), values) << "the scheme changes the colours only";
}

TEST_F(DMapWindow, AColumnOfTheSecondDatasetMovesTheFilterPanelFirst) {
  CComboBoxOfColumns& combo = *m_pWindow->GetColumnCombo();
  const std::string firstDataset = combo.GetSelectedColumnKey().m_sDatasetID;
  int nOther = -1;
  // The key can be read only for the selected entry, so the scan moves the selection as it goes
  // and stops at the first column of another dataset.
  for (int i = 0; i < combo.count() && nOther < 0; ++i) {
    combo.setCurrentIndex(i);
    if (combo.GetSelectedColumnKey().m_sDatasetID != firstDataset) {
      nOther = i;
    }
  }
  ASSERT_GE(nOther, 0);
  testing::Choose(combo, nOther);
  const TriKey key = combo.GetSelectedColumnKey();
  // The panel and the window must agree on the dataset before the values are compared, since
  // FilteredValues takes its criteria from the window.
  EXPECT_EQ(m_pWindow->GetFilterSubdialog()->GetDatasetID(), key.m_sDatasetID);
  testing::ExpectSensorsOf(*m_pWindow->GetFilterSubdialog(), key.m_sDatasetID);
  EXPECT_EQ(m_pWindow->GetFilterDatasetID(), key.m_sDatasetID);
  const std::vector<float> expected = FilteredValues();
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(MappedValues(), expected);
  // The step has to come from the new column's frame, not remain from the first dataset.
  EXPECT_EQ(m_pWindow->GetPlot()->GetTimeStepMicroseconds(),
            m_workbook.GetDataColumn(key)->GetDataFrame()->GetTimeStep());
}

}  // namespace
}  // namespace ui
