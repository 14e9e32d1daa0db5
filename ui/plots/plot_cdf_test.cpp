/*
 * Checks the cumulative distribution plot at two levels. The first tests pass plain vectors to
 * AddDistributionSeries and compare the curve's points, including the thinning of long inputs. The
 * fixture tests go through SetData with a real column, and look at missing values, texts, colours
 * and what survives a refill.
 */
#include "ui/plots/plot_cdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace ui {
namespace cdf_test {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::TestWriteKey;

constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 220);
constexpr platform::ColorRef kGreen = platform::MakeColorRef(0, 160, 0);

struct SPoint {
  float x;
  float y;
};

// Reads a drawn series back as pairs, with the y value as stored in the series, so that tests can
// compare whole curves.
std::vector<SPoint> Points(const CPlotCDF& plot, std::size_t series) {
  std::vector<SPoint> points;
  const std::vector<float>& x = plot.GetXValueList(series);
  for (std::size_t j = 0; j < x.size(); ++j) {
    points.push_back({x[j], plot.GetRawYValue(series, j)});
  }
  return points;
}

void ExpectPoints(const std::vector<SPoint>& actual, const std::vector<SPoint>& expected) {
  // A failed ASSERT leaves this helper but not the calling test; it is here to keep the loop from
  // reading past the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t j = 0; j < expected.size(); ++j) {
    EXPECT_FLOAT_EQ(actual[j].x, expected[j].x) << j;
    // The percentages come from single precision arithmetic, hence a small tolerance.
    EXPECT_NEAR(actual[j].y, expected[j].y, 1e-4) << j;
  }
}

// With four values each share is 25 percent wide, so the points sit at 12.5, 37.5, 62.5 and 87.5.
// The inputs are unsorted to show that the plot does the sorting.
TEST(CDFPlot, SortedValuesAtTheMiddleOfTheirShareBelowOrAbove) {
  struct SCase {
    const char* name;
    std::vector<float> values;
    bool above;
    std::vector<SPoint> points;
  };
  const SCase cases[] = {
      {"below", {3, 1, 2, 4}, false, {{1, 12.5f}, {2, 37.5f}, {3, 62.5f}, {4, 87.5f}}},
      {"above", {3, 1, 2, 4}, true, {{1, 87.5f}, {2, 62.5f}, {3, 37.5f}, {4, 12.5f}}},
      {"repeated values rise at one x", {2, 5, 2, 2}, false, {{2, 12.5f}, {2, 37.5f}, {2, 62.5f}, {5, 87.5f}}},
      {"one value", {7}, true, {{7, 50.0f}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPlotCDF plot;
    // The return value counts the input values, not the points drawn; the two are equal for inputs
    // this short.
    EXPECT_EQ(plot.AddDistributionSeries(c.values, "WS", kBlue, c.above), c.values.size());
    ASSERT_EQ(plot.GetSeriesCount(), 1u);
    EXPECT_EQ(plot.GetSeriesUnits(0), "%");
    EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_LINE);
    ExpectPoints(Points(plot, 0), c.points);
  }
  // An empty input must add no series at all, not a series without points.
  CPlotCDF empty;
  EXPECT_EQ(empty.AddDistributionSeries({}, "WS", kBlue, false), 0u);
  EXPECT_EQ(empty.GetSeriesCount(), 0u);
}

// The sizes are the limit itself, where nothing is thinned, one value more, and a long series.
TEST(CDFPlot, LargeInputsThinToEvenlySpreadSortedValues) {
  for (std::size_t n : {std::size_t{1000}, std::size_t{1001}, std::size_t{52596}}) {
    SCOPED_TRACE(n);
    // 0 to n - 1 shuffled, so sorted value i is i.
    std::vector<float> values(n);
    std::iota(values.begin(), values.end(), 0.0f);
    // The fixed seed repeats the same generator sequence on each run.
    std::shuffle(values.begin(), values.end(), std::mt19937(7));
    CPlotCDF plot;
    EXPECT_EQ(plot.AddDistributionSeries(values, "WS", kBlue, false), n);
    const std::vector<SPoint> points = Points(plot, 0);
    ASSERT_EQ(points.size(), 1000u);
    EXPECT_EQ(points.front().x, 0.0f);
    // Thinning must keep both ends, so the smallest and the largest value are compared exactly.
    EXPECT_EQ(points.back().x, static_cast<float>(n - 1));
    for (std::size_t k = 0; k < points.size(); ++k) {
      // The nearest sorted index to k (n - 1) / 999, halves up; a product
      // beyond single precision's integers may land one index beside it.
      const double exact = static_cast<double>(k) * static_cast<double>(n - 1) / 999.0;
      const double index = std::floor(exact + 0.5);
      // For 52596 values the product reaches 999 * 52595, about 52.5 million. That is beyond 2^24
      // = 16777216, where a float no longer holds every integer, so one index of slack is allowed.
      // The two smaller sizes stay below it and must match exactly.
      EXPECT_NEAR(points[k].x, index, n <= 10000 ? 0.0 : 1.0) << k;
      // Value and index are the same number here, so the expected percentage follows from the x
      // actually chosen, even if it is one index off.
      EXPECT_NEAR(points[k].y, (points[k].x + 0.5) * 100.0 / static_cast<double>(n), 1e-3) << k;
    }
  }
}

// Gives each test a frame with one speed column that has gaps, units and a colour of its own.
class CCDFColumn : public ::testing::Test {
 protected:
  CCDFColumn() {
    aeolyx_engine_lib::testing::SetGrid(m_frame, "2020-01-01T00:00:00Z", aeolyx_engine_lib::testing::kTenMinutes, 6);
    CDataColumn& speed = aeolyx_engine_lib::testing::AddColumn(m_frame, "Spd80", 3, 1, 80.0f);
    constexpr float kMissing = aeolyx_engine_lib::MissingValue;
    // Four valid values out of order between two missing ones: the tests expect a count of 4 and
    // the curve 2, 4, 6, 8.
    speed.GetValuesForWriting(TestWriteKey()) = {4, kMissing, 8, 6, kMissing, 2};
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    // The custom colour is used by the plot just when the automatic one is switched off.
    speed.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
    speed.SetCustomColor(kGreen);
    m_pSpeed = &speed;
  }
  aeolyx_engine_lib::CDataFrame m_frame;
  // Points to the column inside m_frame and does not own it.
  CDataColumn* m_pSpeed = nullptr;
};

TEST_F(CCDFColumn, AColumnsValidValuesWithItsLabelsColourAndTitle) {
  for (bool above : {false, true}) {
    SCOPED_TRACE(above);
    CPlotCDF plot;
    EXPECT_EQ(plot.SetData(*m_pSpeed, above), 4u);
    ASSERT_EQ(plot.GetSeriesCount(), 1u);
    EXPECT_EQ(plot.GetSeriesColor(0), kGreen);
    EXPECT_EQ(plot.GetSeriesLabel(0), m_pSpeed->GetLabel(false));
    ExpectPoints(Points(plot, 0), above ? std::vector<SPoint>{{2, 87.5f}, {4, 62.5f}, {6, 37.5f}, {8, 12.5f}}
                                        : std::vector<SPoint>{{2, 12.5f}, {4, 37.5f}, {6, 62.5f}, {8, 87.5f}});
    EXPECT_EQ(plot.GetTitle(), above ? "Proportion Above" : "Cumulative Distribution Function");
    const plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
    EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), m_pSpeed->GetLabel(false));
    EXPECT_EQ(texts.GetText(plotting::TEXT_X_UNITS), m_pSpeed->GetUnitsText());
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(texts.GetText(plotting::TEXT_X_UNITS).empty());
    EXPECT_EQ(texts.GetText(plotting::TEXT_Y_TITLE), "Cumulative Frequency");
  }
}

TEST_F(CCDFColumn, AColumnWithoutValuesLeavesNoSeriesButItsTexts) {
  // All six rows stay but become missing, so the column has a length and still no valid values.
  m_pSpeed->GetValuesForWriting(TestWriteKey()).assign(6, aeolyx_engine_lib::MissingValue);
  CPlotCDF plot;
  // An earlier series is needed to show that SetData removes it even when it has nothing to put in
  // its place.
  plot.AddDistributionSeries({1, 2}, "Earlier", kBlue, false);
  EXPECT_EQ(plot.SetData(*m_pSpeed, false), 0u);
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetTitle(), "Cumulative Distribution Function");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), m_pSpeed->GetLabel(false));
}

// Adding series must not touch title or axis texts, while a refill replaces the series and the
// title but keeps the user's colour and x title.
TEST_F(CCDFColumn, AddedSeriesLeaveTheTextsAndTheUsersStylesSurviveARefill) {
  CPlotCDF plot;
  plot.SetData(*m_pSpeed, true);
  plot.AddDistributionSeries({1, 2, 3}, "Second", kBlue, false);
  plot.AddDistributionSeries({5}, "Third", kBlue, true);
  EXPECT_EQ(plot.GetSeriesCount(), 3u);
  EXPECT_EQ(plot.GetTitle(), "Proportion Above");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), m_pSpeed->GetLabel(false));
  EXPECT_EQ(plot.GetSeriesLabel(2), "Third");

  constexpr platform::ColorRef kRed = platform::MakeColorRef(200, 0, 0);
  plot.SetSeriesUserColor(0, kRed);
  plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_X_TITLE] = "Speed";
  // Switching from above to below changes the default title, which shows that the refill did
  // update the texts the user had not set.
  plot.SetData(*m_pSpeed, false);
  // Three series shrink to one, as SetData also drops those added separately.
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesColor(0), kRed);
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Speed");
  EXPECT_EQ(plot.GetTitle(), "Cumulative Distribution Function");
}

}  // namespace cdf_test
}  // namespace ui
