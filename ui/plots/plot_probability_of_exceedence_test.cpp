/*
 * Checks the exceedance plot against units generated from six annual means. The first test
 * compares points, curve and texts with an independently computed normal exceedance. The second
 * rebuilds one plot several times, to see what survives and what malformed or empty data leaves
 * behind.
 */
#include "ui/plots/plot_probability_of_exceedence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"

namespace ui {
namespace probability_of_exceedence_test {

using aeolyx_engine_lib::CVizadivaProbabilityOfExceedence;

constexpr std::int32_t kMetersPerSecond = 2;
// Out of order and without duplicates, so the strictly rising X values expected below can only
// come from sorting.
const std::vector<float> kAnnualMeans = {6.1f, 6.5f, 5.9f, 6.3f, 6.8f, 6.0f};

// Percent of a normal distribution above x.
double NormalExceedance(double x, double mean, double sd) {
  // The upper tail in percent: at the mean erfc(0) = 1 gives 50, and one deviation above it gives
  // about 15.9.
  return 50.0 * std::erfc((x - mean) / (sd * std::sqrt(2.0)));
}

TEST(ProbabilityOfExceedencePlot, AnnualMeansAsPointsUnderTheNormalExceedanceCurve) {
  CVizadivaProbabilityOfExceedence unit;
  ASSERT_TRUE(unit.Generate(kAnnualMeans, kMetersPerSecond, ""));
  CPlotProbabilityOfExceedence plot;
  plot.SetData(unit);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Annual Means");
  EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_MARKERS);
  EXPECT_EQ(plot.GetSeriesColor(0), platform::MakeColorRef(250, 193, 39));
  EXPECT_EQ(plot.GetSeriesLabel(1), "Best-Fit Normal Distribution");
  EXPECT_EQ(plot.GetLineStyle(1), plotting::STYLE_LINE);
  EXPECT_EQ(plot.GetSeriesColor(1), platform::MakeColorRef(64, 69, 103));
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(plot.GetSeriesUnits(i), "%");
  }
  // Every annual mean is drawn, the exceedance falling as the mean rises.
  const std::vector<float>& means = plot.GetXValueList(0);
  // Fatal, so that the pairwise loop never runs on a list of another size.
  ASSERT_EQ(means.size(), kAnnualMeans.size());
  for (std::size_t j = 1; j < means.size(); ++j) {
    EXPECT_LT(means[j - 1], means[j]);
    EXPECT_GT(plot.GetRawYValue(0, j - 1), plot.GetRawYValue(0, j));
  }
  // The curve follows the normal distribution of the means' mean and
  // deviation.
  double mean = 0.0;
  for (float v : kAnnualMeans) {
    mean += v;
  }
  // 37.6 / 6, about 6.267, worked out apart from the unit and compared with its m_fMean below.
  mean /= static_cast<double>(kAnnualMeans.size());
  const std::vector<float>& x = plot.GetXValueList(1);
  ASSERT_FALSE(x.empty());
  // Taken from the unit, not recomputed, so the test shows that the curve agrees with the stored
  // deviation, not how that deviation was derived.
  const double sd = unit.m_fStandardDeviation;
  ASSERT_GT(sd, 0.0);
  EXPECT_NEAR(unit.m_fMean, mean, 1e-5);
  for (std::size_t j = 0; j < x.size(); ++j) {
    // The tolerance is in percentage points, since both sides run from 0 to 100.
    EXPECT_NEAR(plot.GetRawYValue(1, j), NormalExceedance(x[j], mean, sd), 0.05) << j;
  }
  const plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
  EXPECT_EQ(plot.GetTitle(), "Probability of Exceedence");
  EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), "Annual Mean");
  EXPECT_EQ(texts.GetText(plotting::TEXT_X_UNITS), "m/s");
  EXPECT_EQ(texts.GetText(plotting::TEXT_Y_TITLE), "Probability Of Exceedence");
}

TEST(ProbabilityOfExceedencePlot, TheUsersColourSurvivesARebuildAndBadPairsAddNothing) {
  CVizadivaProbabilityOfExceedence unit;
  ASSERT_TRUE(unit.Generate(kAnnualMeans, 0, "knots"));
  CPlotProbabilityOfExceedence plot;
  plot.SetData(unit);
  constexpr platform::ColorRef kRed = platform::MakeColorRef(200, 0, 0);
  // Recolours the fitted curve only; the rebuild that follows has to bring this colour back.
  plot.SetSeriesUserColor(1, kRed);
  plot.SetData(unit);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesColor(1), kRed);
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_UNITS), "knots");

  // A pair of unequal length draws nothing; an empty unit keeps the texts.
  unit.m_afExceedance.pop_back();
  plot.SetData(unit);
  // Six means now face five exceedances, so the points are dropped and the curve moves up to index
  // 0.
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Best-Fit Normal Distribution");
  plot.SetData(CVizadivaProbabilityOfExceedence());
  // Accepts either no series or series without points, so it doesn't fix how an empty unit is
  // represented.
  for (std::size_t i = 0; i < plot.GetSeriesCount(); ++i) {
    EXPECT_TRUE(plot.GetXValueList(i).empty()) << i;
  }
  EXPECT_EQ(plot.GetTitle(), "Probability of Exceedence");
}

}  // namespace probability_of_exceedence_test
}  // namespace ui
