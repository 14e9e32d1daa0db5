// The Power Curve Validity Outputs page's histogram: its bands outside
// the valid ranges, its data points by speed bin, and the bins it shows
// and takes in its bin-settings panel; the speed-bin choice and the
// scatter plot's markers.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QtTest/QTest>

#include <numeric>
#include <optional>

#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/triple_time_series_plot.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/ui_test_helpers.h"
#include "ui/flags/page_flag_power_curve_validity_inputs.h"
#include "ui/flags/power_curve_validity_test_helpers.h"
#include "ui/plots/plot_jpd_surface.h"
#include "ui/plots/plot_single_pdf.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using CPCV = aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity;
using COutputs = CPageFlagPowerCurveValidityOutputs;
using testing::Control;

// The lightness sits in bits 16 to 23 of the packed HSL value, so it comes out as an integer from
// 0 to 255. The darkening steps below are counted in these units.
int LightnessOf(platform::ColorRef color) { return static_cast<int>((utilities::RGBToHSL(color) >> 16) & 0xFF); }

// The bands outward from the ranges, a lower and an upper one per distinct
// range, each step outward darker by 50 / n + 10 (n distinct ranges).
TEST(PcvHistogramBands, APairPerDistinctRangeDarkerFurtherOut) {
  // The first and third ranges are equal, so four entries make three distinct ranges. The limits
  // are ordered separately on each side, lower ones -10, -15, -20 and upper ones 30, 35, 40. A
  // pair of bands can therefore mix ranges: the limits -15 and 35 come from different entries.
  CPCV::CDefinition byBin;
  byBin.m_aValidRanges = {{-10.0f, 30.0f}, {-20.0f, 35.0f}, {-10.0f, 30.0f}, {-15.0f, 40.0f}};
  CPCV::CDefinition single;
  single.m_aValidRanges = {{-20.0f, 35.0f}};
  using SBand = std::pair<float, float>;
  // The bin counts from 0 and -1 stands for all bins. The bands alternate lower and upper from the
  // innermost pair outward, which is the order the loop below relies on.
  struct SCase {
    const char* szName;
    const CPCV::CDefinition* pDefinition;
    std::int64_t bin;
    std::vector<SBand> bands;  // lower k, upper k, in turn
    // With three distinct ranges the integer division gives 50 / 3 + 10 = 26. With a single range
    // there is just the innermost pair, which is not darkened, so 0 is enough there.
    int step;                  // darkening per pair
  };
  // The outermost pair runs to the extent handed in, here -1000 and 1000, and the inner pairs stop
  // at the next limit. Bin 3 takes the fourth range, -15 to 40. Bin 9 has no entry among the four,
  // so the bands must equal those for -1.
  const SCase cases[] = {
      {"one range, all bins", &single, -1, {{-1000, -20}, {35, 1000}}, 0},
      {"ranges by bin, all bins: three distinct", &byBin, -1,
       {{-15, -10}, {30, 35}, {-20, -15}, {35, 40}, {-1000, -20}, {40, 1000}}, 26},
      {"ranges by bin, bin 1", &byBin, 1, {{-1000, -20}, {35, 1000}}, 0},
      {"ranges by bin, bin 3", &byBin, 3, {{-1000, -15}, {40, 1000}}, 0},
      {"ranges by bin, a bin beyond them is all bins", &byBin, 9,
       {{-15, -10}, {30, 35}, {-20, -15}, {35, 40}, {-1000, -20}, {40, 1000}}, 26},
  };
  // The innermost pair is drawn in the shading colour itself, so the darkening is measured from
  // its lightness.
  const int lightest = LightnessOf(GetPcvShadingColor());
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    const std::vector<plotting::SHighlightBand> bands = MakeHistogramBands(*c.pDefinition, c.bin, {-1000.0f, 1000.0f});
    // This has to stop the test on a mismatch, because the loop indexes the expected bands by the
    // position in the returned ones.
    ASSERT_EQ(bands.size(), c.bands.size());
    for (std::size_t n = 0; n < bands.size(); ++n) {
      EXPECT_TRUE(bands[n].bXRange);
      EXPECT_FALSE(bands[n].bYRange) << "full height";
      EXPECT_FLOAT_EQ(bands[n].fXFrom, c.bands[n].first) << n;
      EXPECT_FLOAT_EQ(bands[n].fXTo, c.bands[n].second) << n;
      // The colour's conversions may lose a unit or two.
      EXPECT_NEAR(LightnessOf(bands[n].crColor), lightest - static_cast<int>(n / 2) * c.step, 2) << n;
    }
  }
  // A definition that has been given no ranges must yield no bands, rather than one band over the
  // whole extent.
  EXPECT_TRUE(MakeHistogramBands(CPCV::CDefinition(), -1, {-1000.0f, 1000.0f}).empty());
}

// No temperature from step 100 to step 300, as a revision: the
// temperature's data points are fewer than the other variables'.
bool DeleteTemperatures(aeolyx_engine_lib::CDataset& dataset) {
  const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  aeolyx_engine_lib::CModSettingsDeleteData deletion;
  deletion.m_idDataset = dataset.m_sDatasetID;
  deletion.m_eDeleteMechanism = aeolyx_engine_lib::EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
  deletion.m_asColumnIDs = {"T2m"};
  // The limits are the centre times of two records, so they lie inside time steps and not on a
  // border between two.
  deletion.m_dateRange = aeolyx_engine_lib::CDateRange(frame.GetRecordCentreTime(100), frame.GetRecordCentreTime(300));
  aeolyx_engine_lib::CDatasetChanger changer(dataset);
  // Success is read from the returned pointer alone: null means the deletion was not applied. The
  // fixture keeps the answer for the test that depends on it.
  return changer.ApplyModification(deletion, {}) != nullptr;
}

// Each test gets its own workbook, with a gap in the temperature, and a dialog on it. The helpers
// drive the dialog through its combo boxes and wait for its calculation, so a test should read
// results only after a wait. An ASSERT that fails in a void helper leaves just that helper, and
// the test body goes on.
class PcvOutputGraphsTest : public ::testing::Test {
 protected:
  void Choose(int id, std::int64_t item) {
    auto& combo = Control<CComboBoxOfIntegers>(m_dialog.GetOutputsPage(), id);
    ASSERT_TRUE(combo.SelectItemData(item));
    // Selecting an item from code does not make Qt emit activated, which is kept for the user's
    // choice, so the signal is sent by hand to make the page react.
    emit combo.activated(combo.currentIndex());
  }
  // The Outputs page shown with the temperature's histogram.
  void ShowTemperatureHistogram() {
    m_dialog.GetOutputsPage().SetDelayMs(0);
    m_dialog.show();
    // Page 1 is the Outputs page and page 0 the Inputs page. The display is chosen before the
    // variable because the Variable row belongs to the graph displays, not to the tables.
    ASSERT_TRUE(m_dialog.GetSheet().SetActivePage(1));
    Choose(IDC_PCV_DISPLAY, COutputs::HISTOGRAM);
    Choose(IDC_PCV_VARIABLE, CPCV::TEMPERATURE);
    WaitForHistogram();
  }
  void WaitForHistogram() { WaitForGraph(m_dialog.GetOutputsPage().GetHistogram()); }
  // Both conditions are needed: a plot from the previous choice can still be visible while a new
  // run is under way, and a finished run does not by itself mean that the plot is shown. Posted
  // events are delivered before the wait so that queued work can begin, and after it so that what
  // the results posted is handled too.
  void WaitForGraph(const QWidget& plot) {
    COutputs& page = m_dialog.GetOutputsPage();
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.IsRunning() && plot.isVisible(); }, 20000));
    QCoreApplication::sendPostedEvents();
  }
  // A linear search by variable, as the results are a list and not a map. Tests call it again
  // after each choice instead of keeping an earlier result, since a new run may have replaced it.
  // A missing variable throws, which fails the test at once.
  const aeolyx_engine_lib::CVizadivaPowerCurveValidity::SVariableResult& ResultOf(std::int32_t variable) const {
    for (const auto& result : m_dialog.GetOutputsPage().GetUnit().m_aVariableResults) {
      if (result.m_eVariable == variable) {
        return result;
      }
    }
    throw std::runtime_error("no result of the variable");
  }
  const CPCV::CSettingAndDefinition& Temperature() const {
    return m_dialog.GetSettings().m_mapDefinitions.at(CPCV::TEMPERATURE);
  }
  // The sum starts from the values outside the edges, so it counts each value the histogram was
  // given and not just those that fell into a bin. The starting value also sets the type the sum
  // is kept in.
  static std::uint64_t BinnedValues(const aeolyx_engine_lib::CVizadivaFrequencyByBin& frequency) {
    return std::accumulate(frequency.m_anCounts.begin(), frequency.m_anCounts.end(), frequency.m_nOutside);
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
  testing::SRealDataset m_real{testing::kGenericMast};
  // This member exists for its initializer. Members are built in the order of declaration, so the
  // temperatures are deleted after the dataset is loaded and before the dialog is built on the
  // workbook. Moving it below the dialog would change the data under a dialog that already exists.
  const bool m_bTemperaturesDeleted = DeleteTemperatures(m_real.Dataset());
  CDlgFlagPowerCurveValidity m_dialog{m_real.m_workbook};
};

// "<all>" bins every data point of the variable, a speed bin only its own,
// and the title names the bin; the bands are the histogram's bands of the
// variable's range.
TEST_F(PcvOutputGraphsTest, TheHistogramBinsTheDataPointsOfTheChosenSpeedBin) {
  COutputs& page = m_dialog.GetOutputsPage();
  ShowTemperatureHistogram();
  auto& speedBin = Control<CComboBoxOfIntegers>(page, IDC_PCV_SPEED_BIN);
  EXPECT_TRUE(speedBin.isVisible());
  // Item 0 is "<all>", followed by nine bins of 3 m/s from 0 to 27 m/s, ten items together.
  ASSERT_EQ(speedBin.count(), static_cast<int>(m_dialog.GetSettings().GetSpeedBins().size()));
  EXPECT_EQ(speedBin.itemText(0).toStdString(), "<all>");
  EXPECT_EQ(speedBin.itemText(1).toStdString(), "0.0 - 3.0 m/s");
  EXPECT_EQ(speedBin.itemText(speedBin.count() - 1).toStdString(), "24.0 - 27.0 m/s");
  const auto& texts = page.GetHistogram().GetRectangularSettings().m_astrDefaultTexts;

  struct SCase {
    std::int64_t entry;
    std::string title;
  };
  // Entry 0 is "<all>" and entry k is the speed bin at index k - 1. Entry 3 therefore reads the
  // third bin, 6 to 9 m/s.
  for (const SCase& c : {SCase{0, "Histogram of Occurrences"}, SCase{3, "Histogram of Occurrences, 6.0 - 9.0 m/s"}}) {
    SCOPED_TRACE(c.title);
    Choose(IDC_PCV_SPEED_BIN, c.entry);
    WaitForHistogram();
    const auto& record = ResultOf(CPCV::TEMPERATURE);
    const auto& counts = c.entry == 0 ? record.m_Overall : record.m_aSpeedBins[static_cast<std::size_t>(c.entry - 1)];
    // Without data points the next comparison would hold as 0 equal to 0 and show nothing.
    ASSERT_GT(counts.m_ValidChain.GetNumberOfTimeSteps(), 0u);
    EXPECT_EQ(BinnedValues(page.GetFrequency()), counts.m_ValidChain.GetNumberOfTimeSteps());
    EXPECT_EQ(texts[plotting::TEXT_TITLE], c.title);
    const auto& edges = page.GetFrequency().m_afEdges;
    ASSERT_GE(edges.size(), 2u);
    // The outer bands are expected to run 1000 histogram widths past the edges on both sides.
    // Edges from 0 to 20, for instance, give bands from -20000 to 20020.
    const float reach = 1000.0f * (edges.back() - edges.front());
    const std::vector<plotting::SHighlightBand> expected = MakeHistogramBands(
        Temperature().m_definition, c.entry - 1, {edges.front() - reach, edges.back() + reach});
    const std::vector<plotting::SHighlightBand>& bands = page.GetHistogram().GetHighlightBands();
    // A single valid range leaves one band below it and one above it.
    ASSERT_EQ(bands.size(), 2u) << "one range";
    ASSERT_EQ(bands.size(), expected.size());
    for (std::size_t n = 0; n < bands.size(); ++n) {
      EXPECT_FLOAT_EQ(bands[n].fXFrom, expected[n].fXFrom);
      EXPECT_FLOAT_EQ(bands[n].fXTo, expected[n].fXTo);
    }
    EXPECT_TRUE(page.GetHistogram().AreBandsShown());
  }
}

// Unticked, the panel shows the width the histogram chose; a width the
// user fixes bins the histogram and stays in the panel.
TEST_F(PcvOutputGraphsTest, TheBinPanelShowsTheAutomaticWidthAndKeepsTheUsersOwn) {
  COutputs& page = m_dialog.GetOutputsPage();
  ShowTemperatureHistogram();
  CSubdlgBinSettings& panel = page.GetBinSettingsSubdialog(0);
  EXPECT_TRUE(panel.isVisible());
  auto& widthEdit = Control<CSmartEdit>(panel, IDC_BIN_WIDTH_EDIT);
  const auto& edges = page.GetFrequency().m_afEdges;
  ASSERT_GE(edges.size(), 3u);
  // The width is taken from the second bin, between the second and third edges, hence the three
  // edges required above.
  const float automatic = edges[2] - edges[1];
  // The panel shows the width as text, which can be rounded, so the tolerance is relative to the
  // width.
  EXPECT_NEAR(widthEdit.text().toFloat(), automatic, 1e-4f * automatic);
  EXPECT_FALSE(widthEdit.isEnabled());

  auto& widthCheck = Control<QCheckBox>(panel, IDC_BIN_WIDTH_CHECK);
  widthCheck.click();
  // Bins five times as wide as the automatic ones.
  const QString fixed = QString::number(static_cast<double>(automatic) * 5.0, 'g', 3);
  // The text has three significant digits: an automatic width of 0.1234 gives "0.617". The checks
  // below compare with this rounded text, not with five times the exact width.
  widthEdit.SetTextImmediately(fixed);
  WaitForHistogram();
  // The wait above can end on the histogram of the old width, if the page is idle and the plot
  // still visible. Polling the edges until they have the new spacing makes sure that the new width
  // was used.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const auto& now = page.GetFrequency().m_afEdges;
    return now.size() >= 3 && std::abs(now[2] - now[1] - fixed.toFloat()) < 1e-4f * fixed.toFloat();
  }, 20000));
  EXPECT_EQ(widthEdit.text(), fixed);
  EXPECT_TRUE(widthEdit.isEnabled());
}

// The second variable starts as the second one considered; the heatmap
// counts the steps at which both have a data point in the chosen bin (the
// turbulence has more than the temperature) and draws lines at both
// variables' limits there.
TEST_F(PcvOutputGraphsTest, TheHeatmapCountsTheCommonDataPointsAndMarksBothVariablesLimits) {
  // The comparison of the common count with the turbulence's count further down has a point only
  // if the temperature really lost data points.
  ASSERT_TRUE(m_bTemperaturesDeleted);
  COutputs& page = m_dialog.GetOutputsPage();
  page.SetDelayMs(0);
  m_dialog.show();
  ASSERT_TRUE(m_dialog.GetSheet().SetActivePage(1));
  Choose(IDC_PCV_DISPLAY, COutputs::HEATMAP);
  Choose(IDC_PCV_VARIABLE, CPCV::TURBULENCE);
  const std::vector<std::int32_t> considered = m_dialog.GetSettings().GetConsideredVariables();
  ASSERT_GE(considered.size(), 2u);
  auto& variable2 = Control<CComboBoxOfIntegers>(page, IDC_PCV_VARIABLE2);
  std::int64_t second = -1;
  ASSERT_TRUE(variable2.GetSelectedItemData(second));
  EXPECT_EQ(second, considered[1]);
  EXPECT_TRUE(page.GetBinSettingsSubdialog(1).isVisible());
  Choose(IDC_PCV_VARIABLE2, CPCV::TEMPERATURE);
  WaitForGraph(page.GetHeatmap());

  struct SCase {
    std::int64_t entry;
    std::string title;
  };
  for (const SCase& c : {SCase{0, "Data Points (red lines indicate limits of valid ranges)"},
                         SCase{3, "Data Points, 6.0 - 9.0 m/s (red lines indicate limits of valid ranges)"}}) {
    SCOPED_TRACE(c.title);
    Choose(IDC_PCV_SPEED_BIN, c.entry);
    WaitForGraph(page.GetHeatmap());
    const auto countsOf = [&c](const auto& record) {
      return c.entry == 0 ? record.m_Overall : record.m_aSpeedBins[static_cast<std::size_t>(c.entry - 1)];
    };
    const aeolyx_engine_lib::CSegmentChain& turbulence = countsOf(ResultOf(CPCV::TURBULENCE)).m_ValidChain;
    // And changes the chain in place, so the common steps are worked out on a copy and the
    // turbulence's own chain stays whole for the comparison below.
    aeolyx_engine_lib::CSegmentChain common = turbulence;
    common.And(countsOf(ResultOf(CPCV::TEMPERATURE)).m_ValidChain);
    ASSERT_GT(common.GetNumberOfTimeSteps(), 0u);
    // The common steps must be strictly fewer, otherwise a heatmap that counted the turbulence
    // alone would pass as well.
    ASSERT_LT(common.GetNumberOfTimeSteps(), turbulence.GetNumberOfTimeSteps());
    const auto& statistics = page.GetStatisticsByTwoBins();
    EXPECT_EQ(statistics.m_Totals.m_Total.m_nCount, common.GetNumberOfTimeSteps());
    const auto& definitions = m_dialog.GetSettings().m_mapDefinitions;
    // The first variable lies along x and the second along y. The limits are asked for with the
    // entry less 1, so "<all>" becomes -1.
    EXPECT_EQ(page.GetHeatmap().m_aXMarkers,
              definitions.at(CPCV::TURBULENCE).m_definition.GetLimitValues(c.entry - 1));
    EXPECT_EQ(page.GetHeatmap().m_aYMarkers, Temperature().m_definition.GetLimitValues(c.entry - 1));
    // Two empty lists would also be equal, so the markers must be there.
    EXPECT_FALSE(page.GetHeatmap().m_aYMarkers.empty());
    EXPECT_EQ(page.GetHeatmap().GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE], c.title);
  }
}

// Over time, the temperature's steps above its range (the mast warmed from
// step 20 to step 80) are highlighted in every pane; the filter is not
// offered. Steps of a flag drawn in graphs but left out of calculations
// are not plotted.
TEST_F(PcvOutputGraphsTest, TheTimeSeriesHighlightsTheOutOfRangeSteps) {
  testing::WarmTheMast(m_real.Dataset());
  aeolyx_engine_lib::CDataFrame& frame = *m_real.Dataset().m_pDataFrame;
  frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey())
      .AddFlagIfNew(aeolyx_engine_lib::CFlag("Drawn only", 0x0000FF, true, false, ""));
  aeolyx_engine_lib::CDataColumn& temperature = *frame.FindColumnByID("T2m");
  // The flag covers a stretch before the warmed steps, 20 to 80, so that it does not overlap the
  // steps expected to be highlighted.
  temperature.GetFlaggedSegmentsForWriting(aeolyx_engine_lib::TestWriteKey())
      .MergeChain("Drawn only", aeolyx_engine_lib::CSegmentChain(temperature.GetTimeContext(), {5, 15}));
  // The flagged segments were written directly, so the column's cache is cleared afterwards.
  // Chains worked out earlier would otherwise not know of the flag.
  temperature.ClearCache(0);
  COutputs& page = m_dialog.GetOutputsPage();
  page.SetDelayMs(0);
  m_dialog.show();
  testing::ShowTemperatureGraph(m_dialog, COutputs::TIME_SERIES, page.GetTimeSeries());
  EXPECT_FALSE(page.GetFilterSubdialog()->isVisible());
  auto& panel = page.GetTimeSeries().GetPanel();
  ASSERT_EQ(panel.GetChannelCount(), 1u);
  const aeolyx_engine_lib::CDataColumn& column = *m_real.Dataset().m_pDataFrame->FindColumnByID("T2m");
  aeolyx_engine_lib::CSegmentChain shown =
      *column.GetCache().GetSegmentChain(aeolyx_engine_lib::CDataColumnCache::VALID);
  shown.And(*column.GetCache().GetFlagSelectionChain(
      aeolyx_engine_lib::CFilterCriterionFlag(*m_real.Dataset().m_pDataFrame)));
  const aeolyx_engine_lib::CSegmentChain& plotted = panel.GetPane(plotting::CTripleTSPlotWithLegend::PANE_LOWER)
                                                        .GetSeriesSegmentChain(0);
  // The flags must take out at least one step with a value. If they took out none, the next check
  // could not tell a plot that heeds them from one that does not.
  ASSERT_LT(shown.GetNumberOfTimeSteps(),
            column.GetCache().GetSegmentChain(aeolyx_engine_lib::CDataColumnCache::VALID)->GetNumberOfTimeSteps());
  // The comparison is by step and not by segment, so it does not matter how either chain is cut
  // into segments.
  EXPECT_EQ(plotted.GetTimeStepIndices(), shown.GetTimeStepIndices()) << "the steps with a value the flags leave in";
  const aeolyx_engine_lib::CSegmentChain& outOfRange = ResultOf(CPCV::TEMPERATURE).m_Overall.m_ErroneousChain;
  ASSERT_FALSE(outOfRange.GetSegments().empty());
  EXPECT_TRUE(outOfRange.ContainsTimeStep(50)) << "a warmed step";
  for (int pane = 0; pane < plotting::CTripleTSPlotWithLegend::kPanes; ++pane) {
    const auto& plot = panel.GetPane(pane);
    // There is one highlighted range for each out-of-range segment, in the same order, and the
    // colours are held in a list parallel to the ranges.
    ASSERT_EQ(plot.m_aHighlightedRanges.size(), outOfRange.GetSegments().size()) << pane;
    for (std::size_t n = 0; n < plot.m_aHighlightedRanges.size(); ++n) {
      EXPECT_TRUE(plot.m_aHighlightedRanges[n] == outOfRange.GetDateRangeOfSegment(outOfRange.GetSegments()[n]));
      EXPECT_EQ(plot.m_aHighlightColors[n], GetPcvShadingColor());
    }
    EXPECT_TRUE(plot.m_bShowDateRangeBands);
  }
}

// A change of bin width keeps the choice on the bin of the same speeds,
// and the scatter plot draws small markers.
TEST_F(PcvOutputGraphsTest, TheSpeedBinChoiceFollowsTheBinWidthAndTheScatterMarkersAreSmall) {
  COutputs& page = m_dialog.GetOutputsPage();
  ShowTemperatureHistogram();
  Choose(IDC_PCV_SPEED_BIN, 3);  // 6.0 - 9.0 m/s
  ASSERT_TRUE(m_dialog.GetSheet().SetActivePage(0));
  auto& edit = Control<QLineEdit>(m_dialog.GetInputsPage(), IDC_PCV_BIN_SIZE);
  edit.setText("2");
  // Like activated on a combo box, textEdited is not emitted by Qt when the text is set from code.
  emit edit.textEdited("2");
  ASSERT_FLOAT_EQ(m_dialog.GetSettings().m_fSpeedBinWidth, 2.0f);
  ASSERT_TRUE(m_dialog.GetSheet().SetActivePage(1));
  auto& speedBin = Control<CComboBoxOfIntegers>(page, IDC_PCV_SPEED_BIN);
  // The old bin, 6 to 9 m/s, has its centre at 7.5. With a width of 2 that lies in 6 to 8 m/s, now
  // entry 4. Keeping the entry number 3 would have moved the choice to 4 to 6 m/s.
  EXPECT_EQ(speedBin.currentText().toStdString(), "6.0 - 8.0 m/s") << "the centre 7.5 lies there";

  testing::ShowTemperatureGraph(m_dialog, COutputs::SCATTER_PLOT, page.GetScatterPlot());
  const auto& channels = page.GetScatterPlot().GetCurvilinearSettings().m_channels;
  // An empty list would let the loop pass without checking a marker.
  ASSERT_FALSE(channels.empty());
  for (const auto& channel : channels) {
    EXPECT_EQ(channel.m_iMarkerSize, 2);
  }
}

// The page's arrangement for each display at two window sizes: the left
// column's items 4 pixels apart below the Variable row, the filter 12
// further down but never above 160, the tables and graphs in the rest
// right of the filter from 2 below the top, the time series over the
// whole width below the Variable row; only the results follow the size.
TEST_F(PcvOutputGraphsTest, TheOutputsPageArrangesItsControlsAsTheDisplayAsksAtAnySize) {
  COutputs& page = m_dialog.GetOutputsPage();
  m_dialog.show();
  ASSERT_TRUE(m_dialog.GetSheet().SetActivePage(1));
  const QSize least = m_dialog.size();
  // Joining two rectangles with | gives the smallest one around both, so a row's bottom is that of
  // its lower control and its right edge that of the control reaching furthest.
  const auto row = [&](int nLabel, int nCombo) {
    return Control<QLabel>(page, nLabel).geometry() | Control<QWidget>(page, nCombo).geometry();
  };
  struct SCase {
    COutputs::EDisplay m_eDisplay;
    QWidget* m_pResults;
  };
  const SCase cases[] = {{COutputs::DATA_POINTS, &Control<QWidget>(page, kPcvTableGrids[0])},
                         {COutputs::STATISTICS_PER_BIN, &Control<QWidget>(page, kPcvTableGrids[3])},
                         {COutputs::BOXPLOT, &page.GetBoxplot()},
                         {COutputs::HISTOGRAM, &page.GetHistogram()},
                         {COutputs::HEATMAP, &page.GetHeatmap()},
                         {COutputs::TIME_SERIES, &page.GetTimeSeries()}};
  for (const SCase& entry : cases) {
    std::optional<QRect> firstFilter;
    for (const QSize size : {least, least + QSize(420, 310)}) {
      SCOPED_TRACE("display " + std::to_string(entry.m_eDisplay) + ", width " + std::to_string(size.width()));
      m_dialog.resize(size);
      Choose(IDC_PCV_DISPLAY, entry.m_eDisplay);
      QCoreApplication::sendPostedEvents();
      const QRect display = row(2844, IDC_PCV_DISPLAY);
      EXPECT_EQ(display.topLeft(), QPoint(4, 4));
      // The column's items from the top, in order.
      std::vector<QRect> items = {display};
      // This leans on the order of the enumeration: the two table displays come before BOXPLOT,
      // and the displays from there on have a Variable row.
      if (entry.m_eDisplay >= COutputs::BOXPLOT) {
        items.push_back(row(3396, IDC_PCV_VARIABLE));
      }
      const bool bBinned = entry.m_eDisplay == COutputs::HISTOGRAM || entry.m_eDisplay == COutputs::HEATMAP;
      if (bBinned) {
        items.push_back(page.GetBinSettingsSubdialog(0).geometry());
      }
      if (entry.m_eDisplay == COutputs::HEATMAP) {
        items.push_back(row(3402, IDC_PCV_VARIABLE2));
        items.push_back(page.GetBinSettingsSubdialog(1).geometry());
      }
      if (bBinned) {
        items.push_back(row(3274, IDC_PCV_SPEED_BIN));
      }
      for (const std::size_t n : {std::size_t{0}, std::size_t{1}}) {
        const QWidget& panel = page.GetBinSettingsSubdialog(n);
        if (bBinned && (n == 0 || entry.m_eDisplay == COutputs::HEATMAP)) {
          // The panel's children must lie inside its own rectangle, or the arrangement has made
          // the panel too small for them.
          EXPECT_TRUE(panel.rect().contains(panel.childrenRect())) << "bin panel " << n << " cut";
        }
      }
      for (std::size_t n = 1; n < items.size(); ++n) {
        // QRect's bottom() is the last row inside the rectangle, so 1 leads to the first free row
        // and 4 is the gap. An item from 4 with a height of 24 ends at 27, and the next starts at
        // 32.
        EXPECT_EQ(items[n].top(), items[n - 1].bottom() + 1 + 4) << "item " << n;
        EXPECT_EQ(items[n].left(), 4) << "item " << n;
      }
      for (const int nLabel : {2844, 3396, 3402, 3274}) {
        EXPECT_GE(Control<QLabel>(page, nLabel).width(), Control<QLabel>(page, nLabel).sizeHint().width())
            << "label " << nLabel << " cut";
      }
      const QRect filter = page.GetFilterSubdialog()->geometry();
      const QRect results = entry.m_pResults->geometry();
      // The test does not wait for the calculation, so the results may still be hidden as long as
      // the page is not ready. Their geometry must be right already.
      EXPECT_TRUE(entry.m_pResults->isVisibleTo(&page) || !page.IsReady());
      if (entry.m_eDisplay == COutputs::TIME_SERIES) {
        EXPECT_FALSE(page.GetFilterSubdialog()->isVisibleTo(&page));
        // The top is the Variable row's bottom plus 5 and the height is the page's less the same
        // amount, so the plot ends exactly at the foot of the page.
        EXPECT_EQ(results, QRect(0, items[1].bottom() + 1 + 4, page.width(), page.height() - items[1].bottom() - 5));
        continue;
      }
      // If the last item ends at 120, the filter would start at 133 and is held at 160; if it ends
      // at 199, the filter starts at 212.
      EXPECT_EQ(filter.top(), std::max(items.back().bottom() + 1 + 12, 160));
      EXPECT_EQ(filter.left(), 4);
      // The results start 6 past the filter's last column and reach the page's right edge. With
      // the filter ending at 203 on a page 800 wide, they start at 209 and are 591 wide.
      EXPECT_EQ(results, QRect(filter.right() + 1 + 5, 2, page.width() - filter.right() - 6, page.height() - 2));
      EXPECT_GE(results.width(), 400);
      for (const QRect& item : items) {
        EXPECT_LE(item.right(), filter.right()) << "the column is as wide as its filter";
      }
      // The first size just records the filter's place and the second is compared with it. The
      // record is cleared for each display, as the column's height differs between them.
      if (firstFilter) {
        EXPECT_EQ(filter, *firstFilter) << "the column does not follow the size";
      }
      firstFilter = filter;
    }
  }
}

}  // namespace
}  // namespace ui
