/*
 * Checks the cumulative distribution window against curves built directly from the engine's
 * filtered values. One test follows the ticks the window sets by itself and a filter on a speed,
 * for one and for two datasets. The other works through the list by hand: ticks limit which items
 * stay enabled by their units, and a tick or untick redraws while the clear button leaves the old
 * curve standing. The helpers take their keys, colours and criteria from the caller, with keys and
 * colours matched by position.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_cdf.h"
#include "widgets/controls/check_list_boxes.h"
#include "ui/plots/plot_cdf.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookQuery;
using aeolyx_engine_lib::TriKey;

// The curves a plot of its own draws for the keys' values read through the
// engine under the criteria, in the given colours.
void ExpectCurvesOfTheEngine(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                             const std::vector<std::uint32_t>& colors,
                             const aeolyx_engine_lib::CFilterCriteria& criteria, const CPlotCDF& shown) {
  CPlotCDF expected;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The chain is asked for this key alone, so apart from the criteria the other ticked columns
    // have no say in which steps its curve keeps.
    const aeolyx_engine_lib::CSegmentChain chain =
        aeolyx_engine_lib::GetFilteredSegmentChainForKeys(workbook, {keys[i]}, criteria);
    const std::vector<float> values = workbook.GetResampledDataColumn(keys[i], chain)->GetValues(chain, false);
    ASSERT_FALSE(values.empty()) << i;
    expected.AddDistributionSeries(values, workbook.GetDataColumn(keys[i])->GetLabel(true), colors[i], false);
  }
  // Has to hold before the loop below reads the shown plot by index.
  ASSERT_EQ(shown.GetSeriesCount(), expected.GetSeriesCount());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown.GetXValueList(i), expected.GetXValueList(i));
    const std::size_t n = expected.GetXValueList(i).size();
    // Samples at most seven points a curve. With 700 values the step is 101 and j runs 0, 101, up
    // to 606; with 5 values the step is 1 and every point is compared. The added 1 keeps the step
    // from being zero.
    for (std::size_t j = 0; j < n; j += n / 7 + 1) {
      EXPECT_EQ(shown.GetRawYValue(i, j), expected.GetRawYValue(i, j)) << j;
    }
    EXPECT_EQ(shown.GetSeriesLabel(i), expected.GetSeriesLabel(i));
    EXPECT_EQ(shown.GetSeriesColor(i), colors[i]);
  }
}

// One key per dataset in workbook order, which is the order the checked keys are compared in.
std::vector<TriKey> PrimarySpeedKeys(const CWorkbook& workbook) {
  std::vector<TriKey> keys;
  for (const std::string& datasetID : workbook.GetDatasetIDs(true)) {
    keys.push_back(CWorkbookQuery(&workbook).GetPrimaryColumnKey(
        datasetID, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS)));
  }
  return keys;
}

// The columns' own colours, or their datasets'.
std::vector<std::uint32_t> Colors(const CWorkbook& workbook, const std::vector<TriKey>& keys, bool bDatasetColors) {
  std::vector<std::uint32_t> colors;
  for (const auto& keyColor : CWorkbookQuery(&workbook).GetColumnColors(keys, bDatasetColors)) {
    colors.push_back(keyColor.second);
  }
  return colors;
}

std::string XTitle(const CDlgAnalyzeCDF& window) {
  return window.GetPlot()->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE];
}

// The list's item of the key, ticked or unticked as the user does.
void Tick(CCheckboxListOfColumns& list, const CWorkbook& workbook, const TriKey& key, bool bTicked) {
  // The label with the dataset's name is what the list shows, and the first item with that text is
  // taken. Two columns of the same label could not be told apart here.
  const std::string label = workbook.GetDataColumn(key)->GetLabel(true);
  for (int n = 0; n < list.count(); ++n) {
    if (list.item(n)->text().toStdString() == label) {
      list.item(n)->setCheckState(bTicked ? Qt::Checked : Qt::Unchecked);
      return;
    }
  }
  // Not fatal: the test goes on with the tick unchanged, so later checks may fail as well.
  ADD_FAILURE() << label;
}

TEST(CumulativeFrequencyWindow, TicksThePrimarySpeedOfEachDatasetAndDrawsItsDistributionUnderTheFilter) {
  struct SCase {
    const char* name;
    std::vector<const char*> files;
  };
  // The number of datasets decides both the curves' colours and the form of the x title, so both
  // cases are run.
  const SCase cases[] = {
      {"one dataset", {testing::kGenericMastFile}},
      {"two datasets", {testing::kGenericMastFile, testing::kCampbellMastFile}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CWorkbook workbook;
    for (const char* szFile : c.files) {
      testing::ImportMastFiles(workbook, {szFile});
    }
    auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeCDF>(IDD_ANALYZE_CDF, workbook);
    ASSERT_NE(pWindow, nullptr);
    const std::vector<TriKey> keys = PrimarySpeedKeys(workbook);
    ASSERT_EQ(keys.size(), c.files.size());
    EXPECT_EQ(pWindow->GetColumnList()->GetCheckedColumnKeys(), keys);
    // Across datasets each curve takes its dataset's colour.
    ExpectCurvesOfTheEngine(workbook, keys, Colors(workbook, keys, keys.size() > 1), *pWindow->GetFilterCriteria(),
                            *pWindow->GetPlot());
    const CDataColumn& first = *workbook.GetDataColumn(keys.front());
    // One column gives its label with the units in brackets; several share the axis, so their
    // units stand alone.
    EXPECT_EQ(XTitle(*pWindow),
              keys.size() == 1 ? first.GetLabel(false) + " (" + first.GetUnitsText() + ")" : first.GetUnitsText());
    EXPECT_EQ(pWindow->GetPlot()->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
              pWindow->AppendFilterDescription("Cumulative Distribution Function"));

    // A filter on the first speed: every curve keeps only its passing steps.
    aeolyx_engine_lib::CFilterCriteria& criteria = *pWindow->GetFilterCriteria();
    // The reference is to the window's own criteria, so the change is already in its filter; the
    // call below makes the window redraw with it.
    criteria.AddDataCriterionAtLeast(keys.front(), 8.0f);
    pWindow->OnFilterSettingsChanged();
    ExpectCurvesOfTheEngine(workbook, keys, Colors(workbook, keys, keys.size() > 1), criteria, *pWindow->GetPlot());
    // Holds for the first curve because the criterion is on its own column. Another dataset's
    // curve keeps the steps where the first speed passes, and its own values may be lower.
    EXPECT_GE(pWindow->GetPlot()->GetXValueList(0).front(), 8.0f);
  }
}

TEST(CumulativeFrequencyWindow, TheUnitsLimitAndClearAllFollowTheTicksAndOnlyTicksRedraw) {
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeCDF>(IDD_ANALYZE_CDF, workbook);
  ASSERT_NE(pWindow, nullptr);
  CCheckboxListOfColumns& list = *pWindow->GetColumnList();
  const CPlotCDF& plot = *pWindow->GetPlot();
  const TriKey speed = PrimarySpeedKeys(workbook).front();
  const std::string speedUnits = workbook.GetDataColumn(speed)->GetUnitsText();
  const auto unitsOf = [&](int n) { return workbook.GetDataColumn(list.GetColumnKey(n))->GetUnitsText(); };
  // Items of the ticked units enabled, the others as asked.
  const auto expectEnabled = [&](const std::string& units, bool bOthersEnabled) {
    for (int n = 0; n < list.count(); ++n) {
      // Reads as (same units) or others enabled: items of the given units must be enabled in
      // either case, and the flag decides for the rest.
      EXPECT_EQ(list.IsItemEnabled(n), unitsOf(n) == units || bOthersEnabled) << n << " " << unitsOf(n);
    }
  };
  TriKey otherUnits;
  TriKey secondSpeed;
  for (int n = 0; n < list.count(); ++n) {
    const TriKey key = list.GetColumnKey(n);
    // An empty column id means "not found yet", so the first match of each kind is kept. The
    // window ticked the primary speed itself, hence the second speed must be a different key.
    if (unitsOf(n) != speedUnits && otherUnits.m_sColumnID.empty()) {
      otherUnits = key;
    } else if (unitsOf(n) == speedUnits && !(key == speed) && secondSpeed.m_sColumnID.empty()) {
      secondSpeed = key;
    }
  }
  ASSERT_FALSE(otherUnits.m_sColumnID.empty());
  ASSERT_FALSE(secondSpeed.m_sColumnID.empty());
  expectEnabled(speedUnits, false);

  Tick(list, workbook, speed, false);
  // With nothing ticked there are no units to hold to, so the whole list is enabled again.
  expectEnabled(speedUnits, true);
  EXPECT_EQ(plot.GetSeriesCount(), 0u) << "an untick redraws";

  Tick(list, workbook, otherUnits, true);
  const CDataColumn& other = *workbook.GetDataColumn(otherUnits);
  expectEnabled(other.GetUnitsText(), false);
  EXPECT_EQ(plot.GetSeriesCount(), 1u);
  // A column without units gets its bare label, not an empty pair of brackets.
  EXPECT_EQ(XTitle(*pWindow),
            other.GetLabel(false) + (other.GetUnitsText().empty() ? "" : " (" + other.GetUnitsText() + ")"));

  QTest::mouseClick(&testing::Control<QPushButton>(*pWindow, IDC_CDF_CLEAR_ALL), Qt::LeftButton);
  EXPECT_TRUE(list.GetCheckedColumnKeys().empty());
  expectEnabled(speedUnits, true);
  // The curve of the other units is still on the plot although nothing is ticked. The next tick
  // replaces it, as the comparison below finds two curves and not three.
  EXPECT_EQ(plot.GetSeriesCount(), 1u) << "clearing draws nothing";

  Tick(list, workbook, speed, true);
  Tick(list, workbook, secondSpeed, true);
  EXPECT_EQ(list.GetCheckedColumnKeys().size(), 2u);
  // One dataset only, so the columns' own colours are expected. Keys and colours both follow the
  // order the list returns, not the order of ticking.
  ExpectCurvesOfTheEngine(workbook, list.GetCheckedColumnKeys(), Colors(workbook, list.GetCheckedColumnKeys(), false),
                          *pWindow->GetFilterCriteria(), plot);
  EXPECT_EQ(XTitle(*pWindow), speedUnits) << "several columns: their units alone";

  // A refresh keeps the user's ticks.
  platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(list.GetCheckedColumnKeys().size(), 2u);
  EXPECT_EQ(plot.GetSeriesCount(), 2u);
}

}  // namespace
}  // namespace ui
