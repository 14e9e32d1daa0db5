/*
 * Checks the curve row and the rose row against period results made by hand, and the curves once
 * more against a mast file read into a workbook. CMadeUnit puts finished period lists into a
 * sensor pair, so SetData only has to look them up and the expected labels, counts and values can
 * be exact. Each later period is shifted upwards, which lets the tests tell a scale shared by the
 * row from one that each sub-plot fits to its own data.
 */
#include "ui/plots/plot_ratio_by_sector_aggregated.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_test_helpers.h"
#include "ui/plots/sector_comparison_test_helpers.h"

namespace ui {
namespace ratio_by_sector_aggregated_test {

using aeolyx_engine_lib::CVizadivaTowerDistortion;
using aeolyx_engine_lib::MissingValue;
using SPeriodResults = CVizadivaTowerDistortion::SPeriodResults;

// Red has hue 0 and full saturation, so a change of lightness alone can be checked against two
// fixed byte values.
constexpr platform::ColorRef kPureRed = platform::MakeColorRef(255, 0, 0);
// The kind under which the made unit's m_aWholePeriod is expected, a list of one period.
constexpr std::int32_t kWholePeriod = 0;

// Sixteen sectors from north, sector 5 without values; period k's medians
// lie k / 2 higher, so that a later period reaches beyond the first.
SPeriodResults MakePeriod(const std::string& label, int k) {
  // For k = 0, 1, 2 the ratios start from 1.0, 1.5 and 2.0, the differences from -0.3, 0.2 and
  // 0.7.
  SPeriodResults period;
  period.m_sLabel = label;
  // A copied comparison comes without its labels: they are set after.
  period.m_RatioBySector = testing::MakeRatio(16, 0.0f, {5}, 1.0f + 0.5f * static_cast<float>(k));
  period.m_DifferenceBySector = testing::MakeDifference(16, 0.0f, {5}, -0.3f + 0.5f * static_cast<float>(k));
  // The two comparisons have different types, while a braced list needs a single element type,
  // hence the casts to their common base.
  for (aeolyx_engine_lib::CVizadivaDataColumnComparison* pComparison :
       {static_cast<aeolyx_engine_lib::CVizadivaDataColumnComparison*>(&period.m_RatioBySector),
        static_cast<aeolyx_engine_lib::CVizadivaDataColumnComparison*>(&period.m_DifferenceBySector)}) {
    // Both headings are built from these two names: "A to B" for the ratio, "'A' and 'B'" for the
    // difference.
    pComparison->m_sFirstLabel = "Speed 80m A";
    pComparison->m_sSecondLabel = "Speed 80m B";
  }
  // Three ratios but two differences, each with its own directions, so a mix-up of the lists shows
  // in the count as well as in the values.
  period.m_afRatios = {0.9f, 1.1f, 1.3f};
  period.m_afRatioDirections = {10.0f, 100.0f, 200.0f};
  period.m_afDifferences = {-0.4f, 0.2f};
  period.m_afDirections = {30.0f, 300.0f};
  return period;
}

// A unit of one pair whose three kinds of period lists are made already,
// in a workbook without its dataset: nothing is computed.
class CMadeUnit {
 public:
  CMadeUnit() {
    // The reference stays valid because no second pair is added before the constructor ends.
    CVizadivaTowerDistortion::CSensorPairData& pair = m_unit.m_aSensorPairs.emplace_back();
    pair.m_iColor = static_cast<std::int32_t>(kPureRed);
    pair.m_aWholePeriod = {MakePeriod("", 0)};
    pair.m_aByYear = {MakePeriod("2019", 0), MakePeriod("2020", 1)};
    pair.m_aByYearAndMonth = {MakePeriod("2019 Nov", 0), MakePeriod("2019 Dec", 1), MakePeriod("2020 Jan", 2)};
    // Expected in the plot's title after a comma, but not in the label of the point series.
    m_unit.m_sHeadingQualifier = "Mast 7";
    m_unit.m_sDifferenceUnits = "m/s";
  }

  aeolyx_engine_lib::CWorkbook m_workbook;
  CVizadivaTowerDistortion m_unit;
};

// A period kind with the labels its sub-plots must carry, in order; the number of labels is also
// the number of sub-plots expected.
struct SKind {
  std::int32_t kind;
  std::vector<std::string> labels;
};

// The labels repeat those given in CMadeUnit and have to be changed together with them.
const SKind kKinds[] = {
    {kWholePeriod, {""}},
    {CVizadivaTowerDistortion::kByYear, {"2019", "2020"}},
    {CVizadivaTowerDistortion::kByYearAndMonth, {"2019 Nov", "2019 Dec", "2020 Jan"}},
};

// Two modes by three kinds make six cases, each on a unit and a plot of its own, so nothing
// carries over from one case to the next.
TEST(RatioBySectorAggregated, ASubPlotPerPeriodOnTheFirstOnesScale) {
  for (const bool ratioMode : {true, false}) {
    for (const SKind& kind : kKinds) {
      SCOPED_TRACE(std::string(ratioMode ? "ratio, " : "difference, ") + std::to_string(kind.kind));
      CMadeUnit made;
      CPlotRatioBySectorAggregated plot;
      plot.resize(1200, 800);
      plot.SetData(made.m_workbook, made.m_unit, 0, kind.kind, ratioMode, false);
      ASSERT_EQ(plot.GetCurves().size(), kind.labels.size());
      ASSERT_EQ(plot.GetSubPlots().size(), kind.labels.size());
      EXPECT_EQ(plot.GetTitle(), ratioMode ? "Median Ratio of Speed 80m A to Speed 80m B, Mast 7"
                                           : "Median Difference between 'Speed 80m A' and 'Speed 80m B', Mast 7");
      // The first sub-plot is the measure for the others' range, the last holds the highest
      // medians. For the whole period both are the same plot.
      const plotting::MPlotCurvilinear& first = *plot.GetCurves().front();
      const plotting::MPlotCurvilinear& last = *plot.GetCurves().back();
      for (std::size_t i = 0; i < kind.labels.size(); ++i) {
        const plotting::MPlotCurvilinear& curve = *plot.GetCurves()[i];
        const plotting::MPlotRectangularSettings& texts = curve.GetRectangularSettings();
        EXPECT_EQ(texts.GetText(plotting::TEXT_CORNER_TOP_LEFT), kind.labels[i]);
        EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), "Sector Midpoint");
        EXPECT_EQ(texts.GetText(plotting::TEXT_Y_TITLE), ratioMode ? "Ratio" : "Difference");
        EXPECT_EQ(texts.GetText(plotting::TEXT_Y_UNITS), ratioMode ? "" : "m/s");
        ASSERT_EQ(curve.GetSeriesCount(), 1u);
        EXPECT_EQ(curve.GetSeriesLabel(0), kind.labels[i]);
        // Closed over north: 17 points, the last at 360 with the first's value.
        ASSERT_EQ(curve.GetXValueList(0).size(), 17u);
        EXPECT_FLOAT_EQ(curve.GetXValue(0, 16), 360.0f);
        EXPECT_FLOAT_EQ(curve.GetRawYValue(0, 16), curve.GetRawYValue(0, 0));
        // The empty sector must keep the missing-value marker, which leaves a gap; a 0 here would
        // be drawn as a median.
        EXPECT_FLOAT_EQ(curve.GetRawYValue(0, 5), MissingValue);
        // The reference line sits where the two columns agree: at 1 for ratios, at 0 for
        // differences.
        EXPECT_EQ(testing::YCustomValues(curve), std::vector<float>{ratioMode ? 1.0f : 0.0f});
        // One scale: the joined range of all periods.
        EXPECT_EQ(curve.GetYMin(), first.GetYMin());
        EXPECT_EQ(curve.GetYMax(), first.GetYMax());
      }
      // Sixteen values are enough, as the seventeenth repeats the first. The empty sector 5 goes
      // through the maximum too, so the loop relies on the missing-value marker being no larger
      // than the medians.
      float lastMax = 0.0f;
      for (std::size_t j = 0; j < 16; ++j) {
        lastMax = std::max(lastMax, last.GetRawYValue(0, j));
      }
      // With several periods the first one's own medians end lower than this, so the check holds
      // only if its axis has grown to take in the last period.
      EXPECT_GE(first.GetYMax(), lastMax);
    }
  }
}

// The case without points has empty lists because it is left after the colour check; the other two
// name the lists that must arrive, picked by the mode.
TEST(RatioBySectorAggregated, DataPointsUnderADarkLineInThePairsHue) {
  struct SCase {
    bool ratioMode;
    bool withPoints;
    std::vector<float> x;
    std::vector<float> y;
  };
  const SCase cases[] = {
      {true, false, {}, {}},
      {true, true, {10.0f, 100.0f, 200.0f}, {0.9f, 1.1f, 1.3f}},
      {false, true, {30.0f, 300.0f}, {-0.4f, 0.2f}},
  };
  for (const SCase& c : cases) {
    // Reads as two digits, the mode and then the points: "10" is ratios without points, "01"
    // differences with them.
    SCOPED_TRACE(std::to_string(c.ratioMode) + std::to_string(c.withPoints));
    CMadeUnit made;
    CPlotRatioBySectorAggregated plot;
    plot.SetData(made.m_workbook, made.m_unit, 0, CVizadivaTowerDistortion::kByYear, c.ratioMode, c.withPoints);
    ASSERT_EQ(plot.GetCurves().size(), 2u);
    for (const auto& curve : plot.GetCurves()) {
      if (!c.withPoints) {
        ASSERT_EQ(curve->GetSeriesCount(), 1u);
        // With no points beneath it the line keeps the pair's exact colour, neither darkened nor
        // lightened.
        EXPECT_EQ(curve->GetSeriesColor(0), kPureRed);
        continue;
      }
      ASSERT_EQ(curve->GetSeriesCount(), 2u);
      const platform::ColorRef line = curve->GetSeriesColor(0);
      const platform::ColorRef points = curve->GetSeriesColor(1);
      // The tolerance of 1 leaves room for rounding on the way from HSL to RGB and back.
      EXPECT_NEAR(testing::LightnessOf(line), 60, 1);
      EXPECT_NEAR(testing::LightnessOf(points), 190, 1);
      for (const platform::ColorRef color : {line, points}) {
        // The packed value holds the hue in its lowest byte and the saturation in the next one,
        // which the mask and the shift pick out.
        const std::uint32_t hsl = utilities::RGBToHSL(color);
        EXPECT_EQ(hsl & 0xFF, 0u);                 // red's hue
        EXPECT_NEAR((hsl >> 8) & 0xFF, 255, 2);    // full saturation
      }
      // The time steps stand as single markers; a line joining them would run back and forth
      // between directions in the order of the record.
      EXPECT_FALSE(curve->IsConnectedStyle(1));
      EXPECT_TRUE(curve->HasMarkers(1));
      EXPECT_EQ(curve->GetCurvilinearSettings().m_channels[1].m_iMarkerSize, 2);
      // The heading alone, without "Mast 7", which belongs to the title.
      EXPECT_EQ(curve->GetSeriesLabel(1), c.ratioMode
                                              ? "Median Ratio of Speed 80m A to Speed 80m B"
                                              : "Median Difference between 'Speed 80m A' and 'Speed 80m B'");
      EXPECT_EQ(curve->GetXValueList(1), c.x);
      EXPECT_EQ(curve->GetYValueList(1), c.y);
    }
  }
}

// Filled plots are given pairs that have nothing to draw, and must end up empty instead of keeping
// the earlier periods.
TEST(RatioBySectorAggregated, PairWithoutResultsLeavesThePlotEmpty) {
  CMadeUnit made;
  // A second pair whose dataset is not in the workbook: nothing to compute.
  made.m_unit.m_aSensorPairs.emplace_back();
  CPlotRatioBySectorAggregated plot;
  CPlotRatioBySectorAggregatedRose roses;
  // Three periods are put in first, so that the emptiness found later comes from clearing and not
  // from a plot that never had any.
  plot.SetData(made.m_workbook, made.m_unit, 0, CVizadivaTowerDistortion::kByYearAndMonth, true, true);
  roses.SetData(made.m_workbook, made.m_unit, 0, CVizadivaTowerDistortion::kByYearAndMonth, true);
  ASSERT_EQ(plot.GetSubPlots().size(), 3u);
  ASSERT_EQ(roses.GetSubPlots().size(), 3u);
  // The unit now has pairs 0 and 1. Index 1 is a pair without results, index 2 lies beyond the
  // list; both have to end the same way.
  for (const std::size_t pair : {std::size_t{1}, std::size_t{2}}) {
    for (const std::int32_t kind : {CVizadivaTowerDistortion::kByYear, CVizadivaTowerDistortion::kByYearAndMonth}) {
      plot.SetData(made.m_workbook, made.m_unit, pair, kind, true, true);
      roses.SetData(made.m_workbook, made.m_unit, pair, kind, false);
      EXPECT_TRUE(plot.GetSubPlots().empty()) << pair << ", " << kind;
      EXPECT_TRUE(plot.GetCurves().empty());
      EXPECT_TRUE(roses.GetSubPlots().empty()) << pair << ", " << kind;
      EXPECT_TRUE(roses.GetRoses().empty());
      // A selection must not go on pointing to a sub-plot that has been removed.
      EXPECT_EQ(plot.GetSelectedPlot(), nullptr);
    }
  }
}

TEST(RatioBySectorAggregated, SubPlotsOfARowKeepTheirLayoutSmall) {
  CMadeUnit made;
  CPlotRatioBySectorAggregated plot;
  CPlotRatioBySectorAggregatedRose roses;
  plot.SetData(made.m_workbook, made.m_unit, 0, CVizadivaTowerDistortion::kByYear, true, false);
  roses.SetData(made.m_workbook, made.m_unit, 0, CVizadivaTowerDistortion::kByYear, true);
  std::vector<const plotting::MPlot*> subPlots;
  // The casts give the curve row and the rose row one type, so a single loop collects the
  // sub-plots of both: two years each, four in all.
  for (const auto* pAggregated : {static_cast<const plotting::MPlotAggregatedPlot*>(&plot),
                                  static_cast<const plotting::MPlotAggregatedPlot*>(&roses)}) {
    for (const auto& subPlot : pAggregated->GetSubPlots()) {
      subPlots.push_back(subPlot.get());
    }
  }
  ASSERT_EQ(subPlots.size(), 4u);
  for (const plotting::MPlot* pPlot : subPlots) {
    EXPECT_TRUE(pPlot->GetSettings().m_fontSizes == plotting::MPlotSettings::CFontSizeSetting(12, 11, 10, 12, 11));
    EXPECT_EQ(pPlot->GetMinorTickLength(), 1);
    EXPECT_EQ(pPlot->GetMajorTickLength(), 3);
    EXPECT_FALSE(pPlot->GetSettings().m_legend.m_bShown);
    EXPECT_TRUE(pPlot->IsDoubleBuffered());
  }
  // Thin margins: one pixel left, right and above the region, none below.
  for (const auto& curve : plot.GetCurves()) {
    curve->SetPlotSize(300, 200);
    EXPECT_EQ(curve->GetRegionRect(), (platform::SPixelRect{1, 1, 299, 199})) << curve->GetSeriesLabel(0);
  }
}

// Months are used because they give three periods, with the highest values in the last one and not
// in the rose that the others are compared with.
TEST(RatioBySectorAggregatedRose, ARosePerPeriodOnTheFirstOnesRadialRange) {
  for (const bool ratioMode : {true, false}) {
    SCOPED_TRACE(ratioMode);
    CMadeUnit made;
    CPlotRatioBySectorAggregatedRose plot;
    plot.resize(1200, 800);
    plot.SetData(made.m_workbook, made.m_unit, 0, CVizadivaTowerDistortion::kByYearAndMonth, ratioMode);
    ASSERT_EQ(plot.GetRoses().size(), 3u);
    EXPECT_EQ(plot.GetSettings().m_legend.m_nMode, plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS);
    EXPECT_EQ(plot.GetTitle(), ratioMode ? "Median Ratio of Speed 80m A to Speed 80m B, Mast 7"
                                         : "Median Difference between 'Speed 80m A' and 'Speed 80m B', Mast 7");
    const std::vector<std::string> labels = {"2019 Nov", "2019 Dec", "2020 Jan"};
    for (std::size_t i = 0; i < 3; ++i) {
      const plotting::MPlotRose& rose = *plot.GetRoses()[i];
      EXPECT_EQ(rose.GetPolarSettings().GetCornerHeadingText(), labels[i]);
      EXPECT_EQ(rose.GetPolarSettings().GetTitleText(), "");
      EXPECT_EQ(rose.GetPolarSettings().GetRadialUnitsText(), ratioMode ? "" : "m/s");
      ASSERT_EQ(rose.GetSeriesCount(), 1u);
      const std::vector<float>& values = rose.GetData().m_series[0].m_values;
      // One value per sector: a rose is not closed over north, where the curve repeats its first
      // point and has 17.
      ASSERT_EQ(values.size(), 16u);
      EXPECT_FLOAT_EQ(values[5], MissingValue);
      EXPECT_TRUE(rose.IsSeriesShown(0));
      EXPECT_EQ(rose.GetRoseSettings().m_channels[0].m_crDefaultColor, kPureRed);
      ASSERT_EQ(rose.GetCustomAxisLabels().size(), 1u);
      EXPECT_EQ(rose.GetCustomAxisLabels()[0].fPosition, ratioMode ? 1.0f : 0.0f);
      // In ratio mode the first period starts from 1.0 and the last from 2.0, so equal maxima
      // cannot come from each rose fitting its own data. The bounds below lie 1.5 above the last
      // period's start: 2.0 gives 3.5, and 0.7 gives 2.2 for differences.
      EXPECT_EQ(rose.GetRadialMax(), plot.GetRoses()[0]->GetRadialMax());
    }
    // The last month's largest median sets the common range.
    EXPECT_GE(plot.GetRoses()[0]->GetRadialMax(), ratioMode ? 3.5f : 2.2f);
  }
}

// Drawn into the window's size: every period's cell carries its label and
// its line in the pair's colour.
TEST(RatioBySectorAggregated, EveryCellDrawsItsPeriod) {
  CMadeUnit made;
  CPlotRatioBySectorAggregated plot;
  plot.resize(1200, 800);
  plot.show();
  plot.SetData(made.m_workbook, made.m_unit, 0, CVizadivaTowerDistortion::kByYearAndMonth, true, false);
  platform::CRecordingDC dc;
  plot.Draw(dc);
  const std::vector<std::string> texts = plotting::testing::TextsOf(dc);
  // Exactly one, since the heading belongs to the row and the sub-plots must not repeat it.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Median Ratio of Speed 80m A to Speed 80m B, Mast 7"), 1);
  const std::vector<std::string> labels = {"2019 Nov", "2019 Dec", "2020 Jan"};
  ASSERT_EQ(plot.GetSubPlotRects().size(), labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // The corner label within its own cell (the common legend names the
    // first one's line too).
    // Each cell draws from its own origin.
    const platform::SPixelRect& cell = plot.GetSubPlotRects()[i];
    // The records are gone through from the start for each cell, with the latest origin
    // remembered. Text positions count from that origin: with an origin at x = 400, text at 5 lies
    // at 405 in the window.
    platform::SDrawPoint origin{0, 0};
    int inCell = 0;
    for (const platform::SDrawRecord& r : dc.GetRecords()) {
      if (r.eKind == platform::SDrawRecord::EKind::Origin) {
        origin = r.points[0];
      } else if (r.eKind == platform::SDrawRecord::EKind::Text && r.text == labels[i]) {
        const int x = origin.x + r.points[0].x;
        const int y = origin.y + r.points[0].y;
        // The right and bottom edges do not belong to the cell, so a label on an edge shared by
        // two cells counts for one of them only.
        inCell += x >= cell.nLeft && x < cell.nRight && y >= cell.nTop && y < cell.nBottom ? 1 : 0;
      }
    }
    EXPECT_EQ(inCell, 1) << labels[i];
  }
  // Counts every record made with a red pen, wherever it lies: three is one for each period, but
  // the count does not tell which cell a record came from.
  const auto red = std::count_if(dc.GetRecords().begin(), dc.GetRecords().end(),
                                 [](const platform::SDrawRecord& r) { return r.state.pen.color == kPureRed; });
  EXPECT_GE(red, 3);
  ASSERT_EQ(plot.GetSubPlotRects().size(), 3u);
  // Three cells side by side in 1200 pixels get 400 each at most; the bound leaves part of that
  // for margins.
  for (const platform::SPixelRect& cell : plot.GetSubPlotRects()) {
    EXPECT_GT(cell.Width(), 300);
  }
}

// On the mast file's north and south booms: a sub-plot per calendar month
// of the record, each line over the 72 sectors closed at 360, each point
// series one ratio per usable time step.
TEST(RatioBySectorAggregated, MonthsOfARealMast) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CWorkbookSettingsAddData request;
  request.m_iMode = aeolyx_engine_lib::CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv")};
  aeolyx_engine_lib::AddDataToWorkbook(workbook, request, {});
  const aeolyx_engine_lib::CDataset* dataset = workbook.FindDataset("mast_10min_demo");
  ASSERT_NE(dataset, nullptr);
  CVizadivaTowerDistortion unit;
  // The ID, the filter criteria and the sensor pairs must all come from the same dataset, because
  // the results are computed from the workbook's data through them.
  unit.m_idDataset = dataset->m_sDatasetID;
  unit.m_pFilterCriteria = std::make_unique<aeolyx_engine_lib::CFilterCriteria>(*dataset->m_pDataFrame);
  unit.FindSensorPairs(*dataset->m_pDataFrame);
  ASSERT_FALSE(unit.m_aSensorPairs.empty());
  // Fetched before the plot asks for the same list and read again after it, so the test relies on
  // the second request leaving the list in place.
  const std::vector<SPeriodResults>& months =
      *unit.GetPeriodResults(workbook, 0, CVizadivaTowerDistortion::kByYearAndMonth);
  ASSERT_FALSE(months.empty());
  CPlotRatioBySectorAggregated plot;
  plot.SetData(workbook, unit, 0, CVizadivaTowerDistortion::kByYearAndMonth, true, true);
  ASSERT_EQ(plot.GetCurves().size(), months.size());
  // No qualifier is set on this unit, so the title ends without a comma.
  EXPECT_EQ(plot.GetTitle(), "Median Ratio of Spd 80m A to Spd 80m B");
  for (std::size_t i = 0; i < months.size(); ++i) {
    const plotting::MPlotCurvilinear& curve = *plot.GetCurves()[i];
    EXPECT_EQ(curve.GetRectangularSettings().GetText(plotting::TEXT_CORNER_TOP_LEFT), months[i].m_sLabel);
    ASSERT_EQ(curve.GetSeriesCount(), 2u);
    // 72 sectors of 5 degrees and the closing point at 360 make 73.
    EXPECT_EQ(curve.GetXValueList(0).size(), 73u);
    EXPECT_EQ(curve.GetYValueList(1).size(), months[i].m_afRatios.size());
  }
}

}  // namespace ratio_by_sector_aggregated_test
}  // namespace ui
