// The five plots of one Gumbel fit against the fit's closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_test_helpers.h"
#include "ui/plots/extreme_value_plot_parts.h"
#include "ui/plots/plot_extreme_value_cdf.h"
#include "ui/plots/plot_extreme_value_linearized_cdf.h"
#include "ui/plots/plot_extreme_value_pdf.h"
#include "ui/plots/plot_extreme_value_poe.h"
#include "ui/plots/plot_extreme_value_return_period.h"

namespace ui {
namespace extreme_value_test {

using aeolyx_engine_lib::CVizadivaGumbelFit;
using aeolyx_engine_lib::CVizadivaSettingsGumbelFit;
using plotting::MPlotCurvilinear;

// Ten annual maxima of ten years.
const std::vector<float> kPeaks = {21.3f, 23.9f, 24.8f, 25.5f, 26.2f, 27.0f, 28.1f, 29.4f, 31.0f, 34.2f};

// The defaults give ten peaks in ten years, so the exponent n/Y of the annual probabilities is 1
// and they reduce to i/11. Passing 0 years is how a test gets a fit that fails.
CVizadivaGumbelFit MakeFit(std::int32_t method, float exponent, const std::string& units = "m/s",
                           const std::vector<float>& peaks = kPeaks, float years = 10.0f) {
  CVizadivaSettingsGumbelFit settings;
  settings.m_eMethod = method;
  settings.m_fExponent = exponent;
  CVizadivaGumbelFit fit;
  fit.Fit(peaks, settings, years, units, 0, 1);
  return fit;
}

// Takes the fitted variable q, not the speed: with exponent 2 a caller has to square the speed
// first. At the mode the result is exp(-1), about 0.368.
double GumbelF(const CVizadivaGumbelFit& fit, double q) {
  return std::exp(-std::exp(-(q - fit.m_fMode) / fit.m_fScale));
}

// The 50-year value of the fitted variable, in closed form.
double FiftyYearQ(const CVizadivaGumbelFit& fit) {
  // The reduced variate of F = 0.98 is -ln(-ln(0.98)) = 3.902, so the result lies 3.902 scales
  // above the mode.
  return fit.m_fMode - fit.m_fScale * std::log(-std::log(1.0 - 1.0 / 50.0));
}

// Checks that the two reference lines meet: the vertical one stands at x and extends to y, the
// horizontal one stands at y and extends to x. A failed ASSERT here leaves only this helper, and
// the calling test goes on.
void ExpectCrossing(const plotting::MPlotRectangular& plot, float x, float y, const std::string& verticalText,
                    const std::string& horizontalText) {
  ASSERT_EQ(plot.m_xCustomLabels.size(), 1u);
  ASSERT_EQ(plot.m_yCustomLabels.size(), 1u);
  const plotting::SCustomAxisLabel& vertical = plot.m_xCustomLabels[0];
  const plotting::SCustomAxisLabel& horizontal = plot.m_yCustomLabels[0];
  // The tolerance grows with x because x may be a speed, a squared speed or a period; the small
  // constant keeps it above zero at x = 0.
  EXPECT_NEAR(vertical.fValue, x, 1e-4 * std::fabs(x) + 1e-6);
  EXPECT_TRUE(vertical.bHasExtent);
  EXPECT_NEAR(vertical.fExtent, y, 1e-5);
  EXPECT_EQ(vertical.text, verticalText);
  EXPECT_NEAR(horizontal.fValue, y, 1e-5);
  EXPECT_TRUE(horizontal.bHasExtent);
  EXPECT_NEAR(horizontal.fExtent, x, 1e-4 * std::fabs(x) + 1e-6);
  EXPECT_EQ(horizontal.text, horizontalText);
}

// The axis labels by exponent, quantity kind and units.
TEST(ExtremeValuePlots, AxisLabelsFollowTheExponentTheQuantityAndTheUnits) {
  // One row holds the inputs of a fit and the texts expected from all five plots. The fitted
  // variable and the speed have separate columns because their labels differ once the exponent is
  // not 1.
  struct SCase {
    float exponent;
    std::int32_t kind;
    const char* units;
    const char* fitted;        // cumulative, linearized and density x axes
    const char* cumulativeY;
    const char* linearizedY;
    const char* speed;         // exceedance x axis
    const char* extreme;       // return-period y axis
  };
  // With exponent 2 the fitted axis reads q in m/s^2 while the exceedance axis stays at U in m/s.
  // Kind 7 has no name, so both fall back to "Extreme Value", yet the probability titles still say
  // U* because these follow the exponent alone.
  const SCase cases[] = {
      {1.0f, 0, "m/s", "Extreme Wind Speed (U, m/s)", "Cumulative Probability, F(U*)",
       "Reduced Variate, -ln(-ln(F(U*)))", "Extreme Wind Speed (U, m/s)", "Extreme Wind Speed"},
      {2.0f, 0, "m/s", "Extreme Value (q, m/s^2)", "Cumulative Probability, F(q*)", "Reduced Variate, -ln(-ln(F(q*)))",
       "Extreme Wind Speed (U, m/s)", "Extreme Wind Speed"},
      {2.5f, 1, "m/s", "Extreme Value (q, m/s^2.5)", "Cumulative Probability, F(q*)",
       "Reduced Variate, -ln(-ln(F(q*)))", "Extreme Gust (U, m/s)", "Extreme Gust"},
      // An unnamed quantity is never "Extreme  (U".
      {1.0f, 7, "m/s", "Extreme Value (q, m/s)", "Cumulative Probability, F(U*)", "Reduced Variate, -ln(-ln(F(U*)))",
       "Extreme Value (U, m/s)", "Extreme Value"},
      {1.0f, 0, "", "Extreme Wind Speed (U)", "Cumulative Probability, F(U*)", "Reduced Variate, -ln(-ln(F(U*)))",
       "Extreme Wind Speed (U)", "Extreme Wind Speed"},
      // Within the tolerance an exponent counts as 1.
      {1.00005f, 1, "knots", "Extreme Gust (U, knots)", "Cumulative Probability, F(U*)",
       "Reduced Variate, -ln(-ln(F(U*)))", "Extreme Gust (U, knots)", "Extreme Gust"},
  };
  for (const SCase& c : cases) {
    // Names the row in a failure message, since all rows run through the same expectations.
    SCOPED_TRACE(std::to_string(c.exponent) + " " + std::to_string(c.kind) + " " + c.units);
    const CVizadivaGumbelFit fit = MakeFit(CVizadivaSettingsGumbelFit::SIMPLE, c.exponent, c.units);
    ASSERT_TRUE(fit.IsFitted());
    CPlotExtremeValueCDF cdf;
    cdf.SetData(fit, c.kind);
    const auto text = [](const plotting::MPlotRectangular& plot, plotting::ERectangularText index) {
      return plot.GetRectangularSettings().GetText(index);
    };
    EXPECT_EQ(text(cdf.GetCurvilinearPlot(), plotting::TEXT_X_TITLE), c.fitted);
    EXPECT_EQ(text(cdf.GetCurvilinearPlot(), plotting::TEXT_Y_TITLE), c.cumulativeY);
    CPlotExtremeValueLinearizedCDF linearized;
    linearized.SetData(fit, c.kind);
    EXPECT_EQ(text(linearized.GetCurvilinearPlot(), plotting::TEXT_X_TITLE), c.fitted);
    EXPECT_EQ(text(linearized.GetCurvilinearPlot(), plotting::TEXT_Y_TITLE), c.linearizedY);
    CPlotExtremeValuePDF pdf;
    pdf.SetData(fit, c.kind);
    EXPECT_EQ(text(pdf, plotting::TEXT_X_TITLE), c.fitted);
    CPlotExtremeValuePOE poe;
    poe.SetData(fit, c.kind);
    EXPECT_EQ(text(poe, plotting::TEXT_X_TITLE), c.speed);
    // This title is the same for each row: the exceedance plot works in speeds whatever the
    // exponent.
    EXPECT_EQ(text(poe, plotting::TEXT_Y_TITLE), "Probability of Exceedence, 1-F(U*)");
    CPlotExtremeValueReturnPeriod period;
    period.SetData(fit, c.kind);
    EXPECT_EQ(text(period, plotting::TEXT_Y_TITLE), c.extreme);
  }
}

TEST(ExtremeValuePlots, ValueTextsHaveTheFitsDecimalsAndGrouping) {
  // No Fit call is needed, as the text depends on the name and the decimals set here.
  CVizadivaGumbelFit fit;
  fit.m_sName = "m/s";
  fit.m_nDecimals = 0;
  EXPECT_EQ(GetExtremeValueText(fit, 1234.4f), "1,234 m/s");
  fit.m_nDecimals = 2;
  // The formatter treats -1 as an ordinary number, so keeping a failed fit's -1 off the plot is up
  // to the code that sets the lines.
  EXPECT_EQ(GetExtremeValueText(fit, -1.0f), "-1.00 m/s");
}

// Peaks, hidden adjusted points and the fitted curve, crossing lines at
// the 50-year value; squared speeds so that q and U differ.
TEST(ExtremeValuePlots, CumulativeDistributionAgainstTheGumbelClosedForm) {
  // This method supplies adjusted plotting positions, which gives the plot its third series.
  // Exponent 2 makes the fitted variable the squared speed: the first peak, 21.3, is drawn at
  // 453.69.
  const CVizadivaGumbelFit fit = MakeFit(CVizadivaSettingsGumbelFit::HARRIS_1996, 2.0f);
  ASSERT_TRUE(fit.IsFitted());
  CPlotExtremeValueCDF host;
  host.SetData(fit, 0);
  const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 3u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Annualized peaks");
  EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_MARKERS);
  EXPECT_EQ(plot.GetSeriesColor(0), platform::MakeColorRef(0xE4, 0xBA, 0x2D));
  ASSERT_EQ(plot.GetXValueList(0).size(), kPeaks.size());
  for (std::size_t i = 0; i < kPeaks.size(); ++i) {
    EXPECT_NEAR(plot.GetXValueList(0)[i], kPeaks[i] * kPeaks[i], 1e-3) << i;
    // (i/(n+1))^(n/Y) with n = Y = 10.
    EXPECT_NEAR(plot.GetRawYValue(0, i), static_cast<double>(i + 1) / 11.0, 1e-6) << i;
  }
  EXPECT_EQ(plot.GetSeriesLabel(1), "Adjusted plotting positions");
  EXPECT_FALSE(plot.GetSeries()[1].bShown);
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[1].m_crBorderColor, platform::MakeColorRef(0x80, 0x80, 0x80));
  // The fit stores the adjusted points as reduced variates y; the cumulative plot has to turn them
  // back into probabilities by exp(-exp(-y)).
  for (std::size_t i = 0; i < plot.GetXValueList(1).size(); ++i) {
    EXPECT_NEAR(plot.GetRawYValue(1, i), std::exp(-std::exp(-fit.m_afFitReducedVariates[i])), 1e-6) << i;
  }
  EXPECT_EQ(plot.GetSeriesLabel(2), "Best-fit Gumbel");
  EXPECT_EQ(plot.GetLineStyle(2), plotting::STYLE_LINE);
  EXPECT_EQ(plot.GetSeriesColor(2), platform::MakeColorRef(0x64, 0x4C, 0x6E));
  const std::vector<float>& x = plot.GetXValueList(2);
  // The fitted grid has 100 points, from the smallest peak to the 100-year value, both in the
  // fitted variable.
  ASSERT_EQ(x.size(), 100u);
  EXPECT_FLOAT_EQ(x.front(), kPeaks.front() * kPeaks.front());
  // The 100-year value has F = 0.99 and a reduced variate of about 4.600, so it lies 4.6 scales
  // above the mode.
  const double q100 = fit.m_fMode - fit.m_fScale * std::log(-std::log(1.0 - 1.0 / 100.0));
  EXPECT_NEAR(x.back(), q100, 1e-4 * q100);
  for (std::size_t j = 0; j < x.size(); ++j) {
    EXPECT_NEAR(plot.GetRawYValue(2, j), GumbelF(fit, x[j]), 1e-5) << j;
  }
  const double q50 = FiftyYearQ(fit);
  // The line stands at q on the axis, but its text names a speed, so the square root undoes the
  // exponent of 2.
  const std::string value = GetExtremeValueText(fit, static_cast<float>(std::sqrt(q50)));
  ExpectCrossing(plot, static_cast<float>(q50), 0.98f, "50-yr extreme value = " + value,
                 "F(U*) = 0.98:  50-yr extreme value = " + value);
  EXPECT_EQ(plot.GetTitle(), "Cumulative Distribution Function");

  // A rebuild shows the adjusted points hidden again.
  host.GetCurvilinearPlot().SetSeriesVisible(1, true);
  // The series was made visible just before; SetData builds it anew with its hidden default, so
  // that choice does not survive.
  host.SetData(fit, 0);
  EXPECT_FALSE(host.GetCurvilinearPlot().GetSeries()[1].bShown);
}

// A failed fit gives the peaks alone and no 50-year lines: the -1 it
// answers is no value. A fit made afterwards draws them again.
TEST(ExtremeValuePlots, AFailedFitDrawsOnlyThePeaksAndNoFiftyYearLines) {
  // The record length of 0 years is what makes this fit fail; the peaks are the same as in the
  // fitted one.
  const CVizadivaGumbelFit fit = MakeFit(CVizadivaSettingsGumbelFit::SIMPLE, 1.0f, "m/s", kPeaks, 0.0f);
  ASSERT_FALSE(fit.IsFitted());
  const CVizadivaGumbelFit fitted = MakeFit(CVizadivaSettingsGumbelFit::SIMPLE, 1.0f);
  ASSERT_TRUE(fitted.IsFitted());
  const auto expectNoLines = [](const plotting::MPlotRectangular& plot) {
    EXPECT_TRUE(plot.m_xCustomLabels.empty());
    EXPECT_TRUE(plot.m_yCustomLabels.empty());
  };
  CPlotExtremeValueCDF cdf;
  // Starts from a fitted plot with lines so that the failed fit has something to remove. A fresh
  // plot would pass even if old lines were left standing.
  cdf.SetData(fitted, 0);
  ASSERT_EQ(cdf.GetCurvilinearPlot().m_xCustomLabels.size(), 1u);
  cdf.SetData(fit, 0);
  ASSERT_EQ(cdf.GetCurvilinearPlot().GetSeriesCount(), 1u);
  expectNoLines(cdf.GetCurvilinearPlot());
  CPlotExtremeValueLinearizedCDF linearized;
  linearized.SetData(fit, 0);
  EXPECT_EQ(linearized.GetCurvilinearPlot().GetSeriesCount(), 1u);
  expectNoLines(linearized.GetCurvilinearPlot());
  CPlotExtremeValuePOE poe;
  poe.SetData(fit, 0);
  EXPECT_EQ(poe.GetSeriesCount(), 1u);
  expectNoLines(poe);
  CPlotExtremeValueReturnPeriod period;
  period.SetData(fit, 0);
  // This plot has no peaks series, so without a fitted model it has no series at all, where the
  // others keep one.
  EXPECT_EQ(period.GetSeriesCount(), 0u);
  expectNoLines(period);
  // The opposite order from the cumulative plot: a good fit after a failed one has to bring the
  // lines back.
  period.SetData(fitted, 0);
  EXPECT_EQ(period.m_xCustomLabels.size(), 1u);
}

// On Gumbel paper the fit is the straight line (q - u) / a; the plain
// method lists no adjusted points, the others list them hidden.
TEST(ExtremeValuePlots, LinearizedDistributionIsTheFitsStraightLine) {
  // The series count includes the peaks and the fitted line, plus the adjusted points where the
  // method has them.
  struct SCase {
    std::int32_t method;
    std::size_t series;
  };
  for (const SCase& c : {SCase{CVizadivaSettingsGumbelFit::SIMPLE, 2}, SCase{CVizadivaSettingsGumbelFit::HARRIS_1996, 3},
                         SCase{CVizadivaSettingsGumbelFit::HARRIS_1999, 3}}) {
    SCOPED_TRACE(c.method);
    const CVizadivaGumbelFit fit = MakeFit(c.method, 1.0f);
    ASSERT_TRUE(fit.IsFitted());
    CPlotExtremeValueLinearizedCDF host;
    host.SetData(fit, 0);
    const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
    ASSERT_EQ(plot.GetSeriesCount(), c.series);
    // The fitted line is added last, so its index is 1 without adjusted points and 2 with them.
    const std::size_t line = c.series - 1;
    EXPECT_EQ(plot.GetSeriesLabel(line), "Best-fit Gumbel");
    for (std::size_t j = 0; j < plot.GetXValueList(line).size(); ++j) {
      const float q = plot.GetXValueList(line)[j];
      // The reduced variate is linear in q: 0 at the mode, and 1 one scale above it.
      EXPECT_NEAR(plot.GetRawYValue(line, j), (q - fit.m_fMode) / fit.m_fScale, 2e-3) << j;
    }
    if (c.series == 3) {
      EXPECT_EQ(plot.GetSeriesLabel(1), "Adjusted plotting positions");
      EXPECT_FALSE(plot.GetSeries()[1].bShown);
      // Only the first m_nFitValueCount reduced variates belong to the plotted points, so the
      // comparison stops there instead of taking the whole vector.
      EXPECT_EQ(plot.GetYValueList(1),
                std::vector<float>(fit.m_afFitReducedVariates.begin(),
                                   fit.m_afFitReducedVariates.begin() +
                                       static_cast<std::ptrdiff_t>(fit.m_nFitValueCount)));
    }
    // ln(0.98) is about -0.0202, and -ln(0.0202) is about 3.902, the number spelled out in the
    // line's text below.
    const float y0 = -std::log(-std::log(0.98f));
    const std::string value = GetExtremeValueText(fit, fit.GetSpeedForReturnPeriod(50.0f));
    ExpectCrossing(plot, static_cast<float>(FiftyYearQ(fit)), y0, "50-yr extreme value = " + value,
                   "-ln(-ln(0.98)) = 3.902:  50-yr extreme value = " + value);
  }
}

// Many peaks in a short record give annual probabilities that underflow
// to 0: those points, and fitted points of F = 0, are left out rather
// than drawn at infinity.
TEST(ExtremeValuePlots, LinearizedDistributionLeavesOutProbabilitiesOfZero) {
  std::vector<float> peaks;
  // Forty rising peaks from 20.0 to 29.75 in a quarter of a year give an exponent n/Y of 160. The
  // 20th probability, (20/41)^160, is about 1e-50 and too small for a float, while the last,
  // (40/41)^160, is about 0.02.
  for (int i = 0; i < 40; ++i) {
    peaks.push_back(20.0f + 0.25f * static_cast<float>(i));
  }
  const CVizadivaGumbelFit fit = MakeFit(CVizadivaSettingsGumbelFit::SIMPLE, 1.0f, "m/s", peaks, 0.25f);
  ASSERT_TRUE(fit.IsFitted());
  std::size_t positive = 0;
  for (float f : fit.m_afAnnualProbabilities) {
    positive += f > 0.0f ? 1 : 0;
  }
  // Both conditions guard the test itself: at least one probability has to be 0, or nothing would
  // be left out, and at least two have to remain for a series worth checking.
  ASSERT_LT(positive, peaks.size());
  ASSERT_GT(positive, 1u);
  CPlotExtremeValueLinearizedCDF host;
  host.SetData(fit, 0);
  const MPlotCurvilinear& plot = host.GetCurvilinearPlot();
  ASSERT_EQ(plot.GetXValueList(0).size(), positive);
  // Peaks and probabilities rise together, so the zeros belong to the smallest peaks and the
  // points kept are the last ones. With 40 peaks and p kept, the first one drawn is peaks[40 - p].
  EXPECT_EQ(plot.GetXValueList(0).front(), peaks[peaks.size() - positive]);
  // Covers the fitted line as well as the peaks, since ln(0) would put an infinite value in
  // either.
  for (std::size_t s = 0; s < plot.GetSeriesCount(); ++s) {
    for (float y : plot.GetYValueList(s)) {
      EXPECT_TRUE(std::isfinite(y)) << s;
    }
  }
}

// Two series are expected: bars that carry the fit's edges and densities unchanged, and a curve
// placed at interval midpoints. The edges are one more than the bars, so the x and y lists of
// series 0 differ in length.
TEST(ExtremeValuePlots, DensityOverTheFitsBinsWithTheGumbelDensityAtMidpoints) {
  const CVizadivaGumbelFit fit = MakeFit(CVizadivaSettingsGumbelFit::SIMPLE, 1.0f);
  CPlotExtremeValuePDF plot;
  plot.SetData(fit, 0);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Annualized peaks");
  EXPECT_EQ(plot.GetLineStyle(0), plotting::STYLE_BARS);
  EXPECT_EQ(plot.GetXValueList(0), fit.m_afHistogramBinEdges);
  EXPECT_EQ(plot.GetYValueList(0), fit.m_afHistogramDensity);
  const std::vector<float>& x = plot.GetXValueList(1);
  ASSERT_EQ(x.size(), 99u);
  // The grid runs from the smallest peak to the 100-year value.
  const double step = (fit.m_fMode - fit.m_fScale * std::log(-std::log(0.99)) - kPeaks.front()) / 99.0;
  // The 100 grid points bound 99 intervals, so the first midpoint lies half a step above the
  // smallest peak, 21.3.
  EXPECT_NEAR(x.front(), kPeaks.front() + step / 2.0, 1e-3);
  for (std::size_t j = 0; j < x.size(); ++j) {
    // With z the distance from the mode in scales, the density is exp(-z) * exp(-exp(-z)) / scale.
    // At z = 0 that is about 0.368 / scale.
    const double z = (x[j] - fit.m_fMode) / fit.m_fScale;
    EXPECT_NEAR(plot.GetRawYValue(1, j), std::exp(-z) * std::exp(-std::exp(-z)) / fit.m_fScale, 1e-6) << j;
  }
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Probability Density, f(U*)");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_UNITS), "1/(m/s)");
  // The density plot marks no 50-year value, unlike the other four.
  EXPECT_TRUE(plot.m_xCustomLabels.empty());

  // A fit with a single bin edge empties the plot and leaves its texts.
  CVizadivaGumbelFit renamed = MakeFit(CVizadivaSettingsGumbelFit::SIMPLE, 2.0f);
  // One edge bounds no bin, so SetData returns before it sets any title. Exponent 2 and kind 1
  // would both change the x title, which is how the last expectation shows that the old text
  // stayed.
  renamed.m_afHistogramBinEdges.resize(1);
  plot.SetData(renamed, 1);
  EXPECT_EQ(plot.GetSeriesCount(), 0u);
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Extreme Wind Speed (U, m/s)");
}

// Exponent 2 separates speeds from the fitted variable: the model is fitted to squares, but both
// series have to be drawn over plain speeds.
TEST(ExtremeValuePlots, ExceedanceOnSpeedsWithALogarithmicAxis) {
  const CVizadivaGumbelFit fit = MakeFit(CVizadivaSettingsGumbelFit::SIMPLE, 2.0f);
  ASSERT_TRUE(fit.IsFitted());
  CPlotExtremeValuePOE plot;
  plot.SetData(fit, 1);
  EXPECT_TRUE(plot.GetRectangularSettings().yAxis.logarithmic);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetXValueList(0), kPeaks);
  for (std::size_t i = 0; i < kPeaks.size(); ++i) {
    // The exceedance falls from 10/11 at the smallest peak to 1/11 at the largest. It never
    // reaches 0, which a logarithmic axis could not show.
    EXPECT_NEAR(plot.GetRawYValue(0, i), 1.0 - static_cast<double>(i + 1) / 11.0, 1e-6) << i;
  }
  const std::vector<float>& u = plot.GetXValueList(1);
  ASSERT_EQ(u.size(), 100u);
  EXPECT_EQ(u.front(), kPeaks.front());
  EXPECT_NEAR(u.back(), fit.GetSpeedForReturnPeriod(100.0f), 1e-4);
  for (std::size_t j = 0; j < u.size(); ++j) {
    // GumbelF expects the fitted variable, so the speed is squared before the comparison.
    EXPECT_NEAR(plot.GetRawYValue(1, j), 1.0 - GumbelF(fit, static_cast<double>(u[j]) * u[j]), 1e-5) << j;
  }
  // The closed form gives a squared speed; its root is the x position of the crossing as well as
  // the value in the text.
  const auto speed = static_cast<float>(std::sqrt(FiftyYearQ(fit)));
  const std::string value = GetExtremeValueText(fit, speed);
  ExpectCrossing(plot, speed, 0.02f, "50-yr extreme value = " + value, "1-F(U*) = 0.02:  50-yr extreme value = " + value);
}

// Checks the curve against the closed form at each whole year, with exponent 2 so that a missing
// square root would show.
TEST(ExtremeValuePlots, ReturnPeriodCurveFromThreeToAHundredYears) {
  const CVizadivaGumbelFit fit = MakeFit(CVizadivaSettingsGumbelFit::SIMPLE, 2.0f);
  CPlotExtremeValueReturnPeriod plot;
  plot.SetData(fit, 0);
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "");
  EXPECT_EQ(plot.GetSeriesUnits(0), "m/s");
  const std::vector<float>& t = plot.GetXValueList(0);
  ASSERT_EQ(t.size(), 98u);
  EXPECT_EQ(t.front(), 3.0f);
  EXPECT_EQ(t.back(), 100.0f);
  for (std::size_t j = 0; j < t.size(); ++j) {
    // At 3 years 1 - 1/T is 0.667 and the reduced variate about 0.903, so the curve starts 0.9
    // scales above the mode and rises from there.
    const double q = fit.m_fMode - fit.m_fScale * std::log(-std::log(1.0 - 1.0 / t[j]));
    EXPECT_NEAR(plot.GetRawYValue(0, j), std::sqrt(q), 1e-4) << j;
  }
  const auto speed = static_cast<float>(std::sqrt(FiftyYearQ(fit)));
  // The axes are swapped against the probability plots: the period of 50 is on x and the speed on
  // y.
  ExpectCrossing(plot, 50.0f, speed, "50 yrs", "50-yr extreme value = " + GetExtremeValueText(fit, speed));
  const plotting::MPlotRectangularSettings& texts = plot.GetRectangularSettings();
  EXPECT_EQ(texts.GetText(plotting::TEXT_X_TITLE), "Return Period");
  EXPECT_EQ(texts.GetText(plotting::TEXT_X_UNITS), "yrs");
}

// Drawn: the reference lines' texts reach the drawing of every plot that
// marks the 50-year value.
TEST(ExtremeValuePlots, TheFiftyYearTextsAreDrawn) {
  const CVizadivaGumbelFit fit = MakeFit(CVizadivaSettingsGumbelFit::SIMPLE, 1.0f);
  const std::string value = GetExtremeValueText(fit, fit.GetSpeedForReturnPeriod(50.0f));
  // Sizes and refreshes the plot before drawing, then searches the recorded text output. This
  // covers the path from a stored label to the drawing, which the checks on the label lists do
  // not.
  const auto drawn = [](MPlotCurvilinear& plot, const std::string& text) {
    plot.SetPlotSize(700, 450);
    plot.Refresh();
    platform::CRecordingDC dc;
    plot.Draw(dc);
    return plotting::testing::FindText(dc, text) != nullptr;
  };
  CPlotExtremeValueCDF cdf;
  cdf.SetData(fit, 0);
  EXPECT_TRUE(drawn(cdf.GetCurvilinearPlot(), "F(U*) = 0.98:  50-yr extreme value = " + value));
  CPlotExtremeValuePOE poe;
  poe.SetData(fit, 0);
  EXPECT_TRUE(drawn(poe, "1-F(U*) = 0.02:  50-yr extreme value = " + value));
  CPlotExtremeValueReturnPeriod period;
  period.SetData(fit, 0);
  EXPECT_TRUE(drawn(period, "50 yrs"));
}

}  // namespace extreme_value_test
}  // namespace ui
