/*
 * Checks the MCP fit classes on small data sets: least-squares lines, bulk ratios of means and
 * piecewise curves, with their equation texts, curve points and reports. Settings fix the grid of
 * direction sectors, year divisions and time-of-day divisions, and a CMCPDivision names one cell
 * of it. Pairs go in through AddDataPoint, a fit call then turns the stored pairs into results,
 * and the getters read those, so the order fill, fit, read matters. Other tests skip the pairs and
 * place hand-made fits with SetFit, which makes the expected numbers easy to work out on paper.
 */
#include "engine/analysis/mcp/mcp_algorithm_properties.h"

#include <gtest/gtest.h>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/text_report.h"

namespace aeolyx_engine_lib {
namespace {

// The pairs of testdata/crosscheck/mcp_properties.py: 240 steps of March
// in 4 sectors and 2 time-of-day divisions.
class MCPPropertiesFit : public ::testing::Test {
 protected:
  MCPPropertiesFit() {
    // The grid sizes must be set before the loop, because GetDivision uses these settings to
    // choose the cell of a pair.
    m_settings.m_nDirectionSectors = 4;
    m_settings.m_nTimeOfDayDivisions = 2;
    const SDateTime march = date_time_functions::ParseISO8601DateTime("2021-03-01T00:00");
    for (std::int64_t i = 0; i < 240; ++i) {
      // The remainders scatter the pairs without a random generator, so the data is the same on
      // each run. For i = 1, x is 3 + 7 / 2 = 6.5 and y is 4.875 + 1.25 + 5 / 8 = 6.75. Halves and
      // eighths are exact in a float, so the inputs carry no rounding error into the comparison.
      const float x = 3.0f + static_cast<float>(7 * i % 23) / 2.0f;
      const float y = 0.75f * x + 1.25f + static_cast<float>(13 * i % 17 - 8) / 8.0f;
      const auto direction = static_cast<float>(37 * i % 360);
      // The remainder keeps the times within one day, on whole hours from 0 to 23, so the hour
      // alone decides the time-of-day division.
      const SDateTime time = date_time_functions::AddTicks(march, (5 * i % 24) * kTicksPerHour);
      m_divisions.push_back(m_settings.GetDivision(x, y, direction, time));
      m_x.push_back(x);
      m_y.push_back(y);
    }
  }

  // A template, so that the linear and the bulk ratio properties can take the same pairs. It only
  // stores them; the caller still has to run the fit.
  template <typename TProperties>
  void Fill(TProperties& properties) const {
    for (std::size_t i = 0; i < m_x.size(); ++i) {
      properties.AddDataPoint(m_divisions[i], m_x[i], m_y[i]);
    }
  }

  // The three vectors run in parallel: index i holds the cell, the reference speed and the onsite
  // speed of one pair.
  CMCPAlgorithmSettingsLinear m_settings;
  std::vector<CMCPDivision> m_divisions;
  std::vector<float> m_x;
  std::vector<float> m_y;
};

TEST_F(MCPPropertiesFit, LinearFitsAgainstLinregressAndLstsq) {
  CMCPAlgorithmPropertiesLinear properties(m_settings);
  Fill(properties);
  // With false the cells and the overall fit keep a free intercept; the call with true further
  // down forces them through the origin.
  properties.FitLeastSquares(false);
  struct Cell {
    std::int32_t sector;
    std::int32_t timeOfDay;
    std::uint64_t count;
    double slope;
    double intercept;
    double r2;
  };
  // scipy.stats.linregress of each cell's pairs.
  const Cell cells[] = {
      {0, 0, 39, 0.7343356723362061, 1.4053657234383357, 0.9462272938578268},
      {0, 1, 21, 0.774763965381589, 1.0217053501180207, 0.9258009839036313},
      {1, 0, 22, 0.7699999999999999, 1.1454545454545464, 0.9487478122513923},
      {1, 1, 40, 0.7599694847076774, 1.1377765448366732, 0.9421379325534814},
      {2, 0, 38, 0.771911203856948, 1.0140722817874321, 0.938536147680388},
      {2, 1, 22, 0.7623571881942239, 1.1733080768010167, 0.951723866122452},
      {3, 0, 21, 0.7585793711656442, 1.1309432515337425, 0.938778302247138},
      {3, 1, 37, 0.7286201686810995, 1.4351299973436076, 0.9357350758001576},
  };
  for (const Cell& c : cells) {
    // The arguments are the number of sectors, the sector, the year division, the time-of-day
    // division and the below-cutoff flag.
    const CMCPDivision division(4, c.sector, 0, c.timeOfDay, false);
    // The eight counts add up to 240, so no pair is lost or counted twice.
    EXPECT_EQ(properties.GetDivisionData(division).GetCount(), c.count);
    const CRegressionResultsBasic& line = properties.GetFitFor(division).m_regression;
    EXPECT_TRUE(line.m_bValid);
    // The expected values are doubles while the fit stores floats, hence the small tolerances; the
    // intercept gets a wider one than the slope and R2.
    EXPECT_NEAR(line.m_fSlope, c.slope, 2e-6) << c.sector << c.timeOfDay;
    EXPECT_NEAR(line.m_fIntercept, c.intercept, 1e-5) << c.sector << c.timeOfDay;
    EXPECT_NEAR(line.m_fR2, c.r2, 2e-6) << c.sector << c.timeOfDay;
  }
  const CRegressionResultsBasic& overall = properties.GetOverallFit().m_regression;
  EXPECT_NEAR(overall.m_fSlope, 0.7518446045366589, 2e-6);
  EXPECT_NEAR(overall.m_fIntercept, 1.2327660472906352, 1e-5);
  EXPECT_NEAR(overall.m_fR2, 0.9427860597394988, 2e-6);
  // numpy.linalg.lstsq through the origin, R2 about the mean of y.
  const CRegressionResultsBasic& origin = properties.GetBelowCutoffFit().m_regression;
  EXPECT_NEAR(origin.m_fSlope, 0.8777454295016277, 2e-6);
  // Compared exactly, since a line through the origin must have an intercept of zero and not
  // merely a small one.
  EXPECT_EQ(origin.m_fIntercept, 0.0f);
  EXPECT_NEAR(origin.m_fR2, 0.9123169171112067, 2e-6);
  // Pair-weighted over the cells.
  EXPECT_NEAR(properties.GetWeightedR2(), 0.9410062296351909, 2e-6);

  // Forced through the origin, every cell's line passes through it.
  properties.FitLeastSquares(true);
  // The same slope as the below-cutoff fit above, because both are now lines through the origin
  // over all 240 pairs.
  EXPECT_NEAR(properties.GetOverallFit().m_regression.m_fSlope, 0.8777454295016277, 2e-6);
  for (const Cell& c : cells) {
    EXPECT_EQ(properties.GetFitFor(CMCPDivision(4, c.sector, 0, c.timeOfDay, false)).m_regression.m_fIntercept, 0.0f);
  }
}

TEST_F(MCPPropertiesFit, BulkRatios) {
  CMCPAlgorithmPropertiesBulkRatio properties(m_settings);
  Fill(properties);
  properties.FitRatios();
  const CMCPCurveFitBR& cell = properties.GetFitFor(CMCPDivision(4, 0, 0, 0, false));
  EXPECT_NEAR(cell.m_fOnsiteMean, 7.336538461538462, 1e-5);
  EXPECT_NEAR(cell.m_fReferenceMean, 8.076923076923077, 1e-5);
  EXPECT_NEAR(cell.m_fR2, 0.8931030159394024, 1e-5);
  const CMCPCurveFitBR& overall = properties.GetOverallFit();
  EXPECT_NEAR(overall.m_fOnsiteMean, 7.6203125, 1e-5);
  EXPECT_NEAR(overall.m_fReferenceMean, 8.495833333333334, 1e-5);
  EXPECT_NEAR(overall.m_fR2, 0.9076699547774973, 1e-5);
  // The prediction is the speed times the onsite mean over the reference mean: 7.6203 / 8.4958 =
  // 0.8969, so 10 gives about 8.969.
  EXPECT_NEAR(overall.Evaluate(10.0f), 10.0 * 7.6203125 / 8.495833333333334, 1e-5);
  EXPECT_EQ(properties.GetOverallEquationText(), "y = 0.8969 x (R2 = 0.908)");
  // A cell outside the grid is not stored.
  EXPECT_FALSE(properties.SetFit(CMCPDivision(4, 5, 0, 0, false), cell));
}

TEST(MCPCurveFits, BulkRatioWithoutReferenceMean) {
  CMCPCurveFitBR fit;
  fit.m_fOnsiteMean = 6.0f;
  // The reference mean is still zero here, so 6 / 0 has no value; the ratio falls back to 1 and a
  // speed comes back unchanged.
  EXPECT_EQ(fit.Evaluate(7.5f), 7.5f);
  EXPECT_EQ(fit.GetRatio(), 1.0f);
  EXPECT_EQ(fit.GetEquationText(), "y = 1.0000 x (R2 = 0.000)");
  CMCPDivisionData zeros;
  // The reference speed comes first and the onsite speed second, so this data has an onsite mean
  // of 3 and a reference mean of 0, and the fit has to reach the same fallback.
  zeros.Append(0.0f, 2.0f);
  zeros.Append(0.0f, 4.0f);
  const CMCPCurveFitBR fitted = CMCPCurveFitBR::Fit(zeros);
  EXPECT_EQ(fitted.m_fReferenceMean, 0.0f);
  EXPECT_EQ(fitted.Evaluate(3.0f), 3.0f);
}

TEST(MCPCurveFits, PiecewiseLinearPredictions) {
  SMCPPiecewiseLinearFit fit;
  fit.m_afKnotSpeeds = {5.0f, 10.0f};
  fit.m_afKnotValues = {6.0f, 11.0f};
  fit.m_fSlope = 0.9f;
  fit.m_fIntercept = 0.5f;
  struct Case {
    float x;
    float y;
  };
  // Below the first knot the curve runs from the origin, so 2.5 gives 2.5 x 6 / 5 = 3. Between
  // knots it interpolates, so 7.5 gives 8.5. Beyond the last knot it continues from that knot with
  // the slope, 11 + 0.9 x 1 = 11.9, and the intercept plays no part.
  for (const Case c : {Case{2.5f, 3.0f}, Case{5.0f, 6.0f}, Case{7.5f, 8.5f}, Case{10.0f, 11.0f}, Case{11.0f, 11.9f},
                       Case{0.0f, 0.0f}}) {
    EXPECT_FLOAT_EQ(fit.Evaluate(c.x), c.y) << c.x;
  }
  // With the first knot at speed 0 there is no segment from the origin to scale, and a speed below
  // it gives 0.
  fit.m_afKnotSpeeds = {0.0f, 10.0f};
  EXPECT_EQ(fit.Evaluate(-1.0f), 0.0f);
  fit.m_afKnotSpeeds = {5.0f};
  fit.m_afKnotValues = {6.0f};
  // A single knot spans no segment, so the straight line is used: 2.3, where scaling from the
  // origin to the knot would give 2.4.
  EXPECT_FLOAT_EQ(fit.Evaluate(2.0f), 0.9f * 2.0f + 0.5f);
  EXPECT_EQ(SMCPPiecewiseLinearFit().Evaluate(4.0f), 0.0f);
  EXPECT_EQ(CMCPCurveFitLinear().Evaluate(4.0f), 0.0f);
}

TEST(MCPProperties, CurvePointsAndEquationTexts) {
  CMCPAlgorithmSettings settings;
  settings.m_nDirectionSectors = 2;
  settings.m_bUseCutoff = true;
  // Without a separate division below the cutoff, slow steps share the one line stored under the
  // below-cutoff key.
  settings.m_bSeparateDivisionBelowCutoff = false;
  CMCPAlgorithmPropertiesLinear linear(settings);
  linear.SetReferenceRange(-2.0f, 18.0f);
  CRegressionResultsBasic line;
  line.m_bValid = true;
  line.m_fSlope = 0.5f;
  line.m_fIntercept = 3.0f;
  line.m_fR2 = 0.6f;
  CRegressionResultsBasic origin = line;
  origin.m_fSlope = 2.0f;
  origin.m_fIntercept = 0.0f;
  CRegressionResultsBasic overall = line;
  overall.m_fSlope = 1.0f;
  ASSERT_TRUE(linear.SetFit(CMCPDivision(2, 1, 0, 0, false), line));
  // An index of -1 means no particular cell: with the flag true this key holds the below-cutoff
  // fit, with false the overall fit.
  ASSERT_TRUE(linear.SetFit(CMCPDivision(2, -1, -1, -1, true), origin));
  ASSERT_TRUE(linear.SetFit(CMCPDivision(2, -1, -1, -1, false), overall));
  struct Case {
    CMCPDivision division;
    float slope;
    float intercept;
    const char* text;
  };
  const Case cases[] = {
      {CMCPDivision(2, 1, 0, 0, false), 0.5f, 3.0f, "y = 0.5000x + 3.0000 (R2 = 0.600)"},
      // A slow step in its sector takes the line through the origin.
      {CMCPDivision(2, 1, 0, 0, true), 2.0f, 0.0f, "y = 2.000x  (R2 = 0.600)"},
      {CMCPDivision(2, 0, 0, 0, false), 0.0f, 0.0f, "y = 0.000x  (R2 = 0.000)"},
      {CMCPDivision(2, -1, 0, 0, false), 1.0f, 3.0f, "y = x + 3.0000 (R2 = 0.600)"},
  };
  for (const Case& c : cases) {
    std::vector<float> x;
    std::vector<float> y;
    linear.GetCurvePoints(c.division, x, y);
    // The range of 20 is cut into 1000 steps of 0.02, which takes 1001 points; index 500 is the
    // middle, x = 8. The size check is an ASSERT because the lines below index into the vectors.
    ASSERT_EQ(x.size(), 1001u);
    EXPECT_EQ(x.front(), -2.0f);
    EXPECT_FLOAT_EQ(x[1], -1.98f);
    EXPECT_FLOAT_EQ(x.back(), 18.0f);
    EXPECT_FLOAT_EQ(y[500], c.slope * x[500] + c.intercept);
    EXPECT_EQ(linear.GetEquationText(c.division), c.text);
  }
  EXPECT_EQ(linear.GetOverallEquationText(), "y = x + 3.0000 (R2 = 0.600)");

  CMCPAlgorithmPropertiesPiecewiseLinear piecewise(settings);
  piecewise.SetReferenceRange(1.0f, 12.0f);
  SMCPPiecewiseLinearFit curve;
  curve.m_afKnotSpeeds = {5.0f, 10.0f};
  curve.m_afKnotValues = {6.0f, 11.0f};
  curve.m_fSlope = 0.9f;
  ASSERT_TRUE(piecewise.SetFit(CMCPDivision(2, 0, 0, 0, false), curve));
  std::vector<float> x;
  std::vector<float> y;
  piecewise.GetCurvePoints(CMCPDivision(2, 0, 0, 0, false), x, y);
  // A piecewise curve needs only its corners: the origin, the knots and the reference maximum. The
  // range minimum of 1 does not appear.
  EXPECT_EQ(x, (std::vector<float>{0.0f, 5.0f, 10.0f, 12.0f}));
  EXPECT_EQ(y[1], 6.0f);
  EXPECT_EQ(y[2], 11.0f);
  // The last point lies 2 beyond the last knot: 11 + 0.9 x 2 = 12.8.
  EXPECT_FLOAT_EQ(y[3], 12.8f);
  EXPECT_TRUE(piecewise.IsPiecewise());
  EXPECT_EQ(piecewise.GetOverallEquationText(), "");

  CMCPAlgorithmPropertiesBulkRatio ratio(settings);
  ratio.SetReferenceRange(1.0f, 12.0f);
  // The vectors still hold the four piecewise points, so this also checks that old contents are
  // replaced. No ratio was fitted, so the line is y = x.
  ratio.GetCurvePoints(CMCPDivision(2, 0, 0, 0, false), x, y);
  EXPECT_EQ(x, (std::vector<float>{0.0f, 12.0f}));
  EXPECT_EQ(y, (std::vector<float>{0.0f, 12.0f}));
}

TEST_F(MCPPropertiesFit, ClonesResizesAndResets) {
  CMCPAlgorithmPropertiesLinear properties(m_settings);
  Fill(properties);
  properties.SetUnits(2, 2);
  properties.SetReferenceRange(3.0f, 14.0f);
  properties.FitLeastSquares(false);
  const std::unique_ptr<CMCPAlgorithmProperties> clone = properties.Clone();
  // The cast to a reference throws if the clone has another class, which fails the test.
  const auto& copy = dynamic_cast<const CMCPAlgorithmPropertiesLinear&>(*clone);
  EXPECT_EQ(copy.GetNumberOfDataPoints(), 240u);
  EXPECT_EQ(copy.GetWeightedR2(), properties.GetWeightedR2());
  EXPECT_EQ(copy.GetReferenceMaximum(), 14.0f);
  EXPECT_EQ(copy.GetTargetUnits(), 2);
  EXPECT_EQ(copy.GetEquationText(CMCPDivision(4, 3, 0, 1, false)),
            properties.GetEquationText(CMCPDivision(4, 3, 0, 1, false)));

  // A reset drops the pairs, fits and units but keeps the reference range and the grid sizes.
  properties.ResetFits();
  EXPECT_EQ(properties.GetNumberOfDataPoints(), 0u);
  EXPECT_EQ(properties.GetWeightedR2(), 0.0f);
  EXPECT_EQ(properties.GetTargetUnits(), 0);
  EXPECT_EQ(properties.GetReferenceMaximum(), 14.0f);
  EXPECT_FALSE(properties.GetOverallFit().m_regression.m_bValid);
  EXPECT_EQ(properties.GetNumberOfSectorDivisions(), 4u);

  properties.Resize(2, 3, 1);
  // The grid has 2 x 3 x 1 = 6 cells, and the overall and below-cutoff fits add two keys.
  EXPECT_EQ(properties.GetFitKeys().size(), 2u + 6u);
  // Year division 2 is the last of three, so it is stored; 3 is one past the end and is refused.
  EXPECT_TRUE(properties.SetFit(CMCPDivision(2, 1, 2, 0, false), copy.GetOverallFit().m_regression));
  EXPECT_FALSE(properties.SetFit(CMCPDivision(2, 1, 3, 0, false), copy.GetOverallFit().m_regression));
  // The clone keeps its own grid and data.
  EXPECT_EQ(copy.GetDivisionData(CMCPDivision(4, 0, 0, 0, false)).GetCount(), 39u);
}

TEST(MCPProperties, ReportWithoutDivisions) {
  CMCPAlgorithmSettings settings;
  settings.m_nDirectionSectors = 4;
  CMCPAlgorithmPropertiesLinear properties(settings);
  properties.AddDataPoint(CMCPDivision(4, 0, 0, 0, false), 1.0f, 2.0f);
  properties.AddDataPoint(CMCPDivision(4, 0, 0, 0, false), 2.0f, 4.0f);
  properties.AddDataPoint(CMCPDivision(4, 2, 0, 0, false), 3.0f, 3.5f);
  properties.FitLeastSquares(false);
  callbacks::CTextReport report;
  properties.WriteReport(report);
  // Sector N has two pairs on y = 2x. Sector S has one pair, which fixes no line, so its count is
  // 1 but its numbers stay zero. Overall, the means are 2 and 3.167, the slope is 1.5 / 2 = 0.75
  // and the intercept is 3.167 - 1.5 = 1.67.
  const std::vector<callbacks::CTextReport::Line> expected = {
      {0, "Sector\tTime steps\tIntercept\tSlope\tR2"},
      {0, "N\t2\t0.00\t2.00\t1.000"},
      {0, "E\t0\t0.00\t0.00\t0.000"},
      {0, "S\t1\t0.00\t0.00\t0.000"},
      {0, "W\t0\t0.00\t0.00\t0.000"},
      {0, "Overall\t3\t1.67\t0.75\t0.519"},
  };
  EXPECT_EQ(report.GetLines(), expected);
}

TEST(MCPProperties, ReportsWithDivisions) {
  CMCPAlgorithmSettings settings;
  settings.m_nDirectionSectors = 1;
  settings.m_bUseCutoff = true;
  settings.m_nYearDivisions = 2;
  settings.m_nTimeOfDayDivisions = 2;
  CMCPAlgorithmPropertiesBulkRatio ratio(settings);
  // The below-cutoff flag comes with sector index 1, one past the only sector. The pair shows up
  // in the below-cutoff row of year division 1 and time division 0, with ratio 3 / 2 = 1.5.
  ratio.AddDataPoint(CMCPDivision(1, 1, 1, 0, true), 2.0f, 3.0f);
  ratio.FitRatios();
  callbacks::CTextReport report;
  ratio.WriteReport(report);
  const std::string header = "Sector\tTime steps\tOnsite mean\tReference mean\tRatio\tR2";
  const std::string noBelow = "Below cutoff\t0\t0.00\t0.00\t1.000\t0.000";
  const std::vector<callbacks::CTextReport::Line> expected = {
      {0, "Year division 0 of 2"},
      {1, "Time of day division 0 of 2"},
      {2, header},
      {2, ratio.GetSectorDivisionLabel(0, GetUserPreferences().GetSectorLabelSettings()) + "\t0\t0.00\t0.00\t1.000\t0.000"},
      {2, noBelow},
      {1, "Time of day division 1 of 2"},
      {2, header},
      {2, ratio.GetSectorDivisionLabel(0, GetUserPreferences().GetSectorLabelSettings()) + "\t0\t0.00\t0.00\t1.000\t0.000"},
      {2, noBelow},
      {0, "Year division 1 of 2"},
      {1, "Time of day division 0 of 2"},
      {2, header},
      {2, ratio.GetSectorDivisionLabel(0, GetUserPreferences().GetSectorLabelSettings()) + "\t0\t0.00\t0.00\t1.000\t0.000"},
      {2, "Below cutoff\t1\t3.00\t2.00\t1.500\t0.000"},
      {1, "Time of day division 1 of 2"},
      {2, header},
      {2, ratio.GetSectorDivisionLabel(0, GetUserPreferences().GetSectorLabelSettings()) + "\t0\t0.00\t0.00\t1.000\t0.000"},
      {2, noBelow},
  };
  EXPECT_EQ(report.GetLines(), expected);

  // Linear headings are the time ranges; piecewise rows carry R2 alone.
  CMCPAlgorithmPropertiesLinear linear(settings);
  callbacks::CTextReport linearReport;
  linear.WriteReport(linearReport);
  EXPECT_EQ(linearReport.GetLines()[1], (callbacks::CTextReport::Line{1, "00:00-12:00"}));
  EXPECT_EQ(linearReport.GetLines()[5], (callbacks::CTextReport::Line{2, "Overall\t0\t0.00\t0.00\t0.000"}));
  CMCPAlgorithmPropertiesPiecewiseLinear piecewise(settings);
  callbacks::CTextReport piecewiseReport;
  piecewise.WriteReport(piecewiseReport);
  EXPECT_EQ(piecewiseReport.GetLines()[2], (callbacks::CTextReport::Line{2, "Sector\tTime steps\tR2"}));
  EXPECT_EQ(piecewiseReport.GetLines()[4], (callbacks::CTextReport::Line{2, "Below cutoff\t0\t0.000"}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
