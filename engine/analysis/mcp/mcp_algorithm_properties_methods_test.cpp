/*
 * Checks report tables, equation texts, plot points, statistics and grid resizing of the method
 * classes on small hand-made records, without running a fit. The tests build settings, construct
 * the objects from them, store pairs or curve records where needed and compare what comes back.
 * Texts are compared exactly, so a change to a heading, a tab or a number of decimals shows up
 * here. A division with -1 for its indices addresses the record of all data, one with indices from
 * 0 a single cell; SetFit on one does not fill the other.
 */
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/vocabulary/statistics/sector_labels.h"

namespace aeolyx_engine_lib {
namespace {

using Line = callbacks::CTextReport::Line;

// The cutoff adds a sector division to the grid: 12 sectors then give 13 rows, the last one "Below
// cutoff". Settings not named here keep their defaults.
CMCPAlgorithmSettings MakeAlgorithmSettings(std::uint64_t sectors, std::uint64_t years, std::uint64_t times,
                                            bool cutoff) {
  CMCPAlgorithmSettings settings;
  settings.m_nDirectionSectors = sectors;
  settings.m_nYearDivisions = years;
  settings.m_nTimeOfDayDivisions = times;
  settings.m_bUseCutoff = cutoff;
  return settings;
}

// Takes the label style from the user preferences, so expected rows follow that setting instead of
// fixing one spelling.
std::string Label(std::int32_t sector, std::int32_t sectors) {
  return GetSectorLabel(sector, sectors, GetUserPreferences().GetSectorLabelSettings());
}

// 12 sectors and the division of slow steps: 13 rows of reset records
// (no distribution fitted, no curve made: blank), pairs counted per cell;
// a cell's made curve and fitted distributions are written.
TEST(MCPMethodProperties, TablesOfEveryKind) {
  const CMCPAlgorithmSettings settings = MakeAlgorithmSettings(12, 1, 1, true);
  CMCPAlgorithmPropertiesWeibullFit weibull(settings);
  // Stores a pair but no fit, which shows that the time-step column counts pairs whether or not a
  // curve exists.
  weibull.AddDataPoint(CMCPDivision(12, 3, 0, 0, false), 5.0f, 6.0f);
  callbacks::CTextReport report;
  weibull.WriteReport(report);
  // One heading line and 13 sector rows, so the row of sector s is line s + 1.
  ASSERT_EQ(report.GetLines().size(), 14u);
  EXPECT_EQ(report.GetLines()[0].second,
            "Sector\tTime steps\tOnsite k\tOnsite A\tReference k\tReference A\tScale\tExponent\tR2");
  EXPECT_EQ(report.GetLines()[4].second, Label(3, 12) + "\t1\t\t\t\t\t\t\t");
  EXPECT_EQ(report.GetLines()[13].second, "Below cutoff\t0\t\t\t\t\t\t\t");
  CMCPCurveFitWeibull made;
  made.m_onsite = CWeibullDistribution(2.05f, 7.5f, 1);
  made.m_reference = CWeibullDistribution(1.95f, 6.25f, 1);
  made.m_fScale = 0.9871f;
  made.m_fExponent = 1.0243f;
  made.m_fR2 = 0.962f;
  made.m_bMade = true;
  ASSERT_TRUE(weibull.SetFit(CMCPDivision(12, 3, 0, 0, false), made));
  // The record is reused with its reference distribution, scale and exponent still in place. Row 5
  // must therefore show the reference columns, blank the onsite ones, and leave out a curve whose
  // numbers are present but not marked as made.
  made.m_bMade = false;
  made.m_onsite = CWeibullDistribution();
  ASSERT_TRUE(weibull.SetFit(CMCPDivision(12, 4, 0, 0, false), made));
  callbacks::CTextReport fitted;
  weibull.WriteReport(fitted);
  EXPECT_EQ(fitted.GetLines()[4].second, Label(3, 12) + "\t1\t2.05\t7.50\t1.95\t6.25\t0.987\t1.024\t0.962");
  EXPECT_EQ(fitted.GetLines()[5].second, Label(4, 12) + "\t0\t\t\t1.95\t6.25\t\t\t");

  CMCPAlgorithmPropertiesSpeedSort sort(MakeAlgorithmSettings(1, 1, 1, false));
  CRegressionResultsBasic upper;
  upper.m_fIntercept = 1234.5f;
  upper.m_fSlope = 0.5f;
  upper.m_fR2 = 0.9f;
  // The pointer leads to the stored record itself, so the line is set in place without SetFit. The
  // intercept of 1234.5 also checks the thousands separator.
  sort.FindFitOfKey(CMCPDivision(1, 0, 0, 0, false))->SetUpperLine(upper);
  callbacks::CTextReport sortReport;
  sort.WriteReport(sortReport);
  EXPECT_EQ(sortReport.GetLines(), (std::vector<Line>{{0, "Sector\tTime steps\tIntercept\tSlope\tR2"},
                                                      {0, Label(0, 1) + "\t0\t1,234.50\t0.50\t0.900"}}));

  CMCPAlgorithmPropertiesVarianceRatio ratio(MakeAlgorithmSettings(1, 1, 1, false));
  callbacks::CTextReport ratioReport;
  ratio.WriteReport(ratioReport);
  // No record was set, and this table writes zeros where the Weibull table has blanks.
  EXPECT_EQ(ratioReport.GetLines()[1].second, Label(0, 1) + "\t0\t0.00\t0.00\t0.00\t0.00\t0.000\t0.000\t0.000");

  CMCPAlgorithmPropertiesConstantOffset offset(MakeAlgorithmSettings(1, 1, 1, false));
  callbacks::CTextReport offsetReport;
  offset.WriteReport(offsetReport);
  EXPECT_EQ(offsetReport.GetLines(),
            (std::vector<Line>{{0, "Sector\tTime steps\tOffset\tR2"}, {0, Label(0, 1) + "\t0\t0.00\t0.000"}}));
}

// Twelve divisions of the year and four of the day: headings at the
// starting level and one deeper, tables two deeper; one division of the
// year: time-of-day headings at the starting level.
TEST(MCPMethodProperties, NestedDivisionsOfTheReport) {
  CMCPAlgorithmPropertiesVarianceRatio nested(MakeAlgorithmSettings(1, 12, 4, false));
  callbacks::CTextReport report;
  nested.WriteReport(report);
  const std::vector<Line>& lines = report.GetLines();
  ASSERT_EQ(lines.size(), 12u * (1 + 4 * 3));
  EXPECT_EQ(lines[0], (Line{0, "Year division 0 of 12"}));
  EXPECT_EQ(lines[1], (Line{1, "Time of day division 0 of 4"}));
  EXPECT_EQ(lines[2].first, 2);
  EXPECT_EQ(lines[13], (Line{0, "Year division 1 of 12"}));
  EXPECT_EQ(lines.back().first, 2);

  CMCPAlgorithmPropertiesSpeedSort times(MakeAlgorithmSettings(1, 1, 4, false));
  callbacks::CTextReport timesReport;
  times.WriteReport(timesReport);
  // With a single division of the year there is no year heading, so the second block starts after
  // three lines and its table is only one level deeper.
  EXPECT_EQ(timesReport.GetLines()[3], (Line{0, "Time of day division 1 of 4"}));
  EXPECT_EQ(timesReport.GetLines()[4].first, 1);
}

// Without sector divisions (a stored record of 0 sectors) a report holds
// nothing, however many divisions of the year and of the day.
TEST(MCPMethodProperties, ReportsWithoutSectorsAreEmpty) {
  const CMCPAlgorithmSettings none = MakeAlgorithmSettings(0, 12, 4, false);
  // Filled in a lambda because unique_ptr cannot be copied out of an initializer list; the result
  // can still be const.
  const std::vector<std::unique_ptr<CMCPAlgorithmProperties>> kinds = [&] {
    std::vector<std::unique_ptr<CMCPAlgorithmProperties>> all;
    all.push_back(std::make_unique<CMCPAlgorithmPropertiesSpeedSort>(none));
    all.push_back(std::make_unique<CMCPAlgorithmPropertiesVarianceRatio>(none));
    all.push_back(std::make_unique<CMCPAlgorithmPropertiesWeibullFit>(none));
    all.push_back(std::make_unique<CMCPAlgorithmPropertiesConstantOffset>(none));
    all.push_back(std::make_unique<CMCPAlgorithmPropertiesLinear>(none));
    return all;
  }();
  for (const std::unique_ptr<CMCPAlgorithmProperties>& kind : kinds) {
    callbacks::CTextReport report;
    kind->WriteReport(report);
    // The streamed message is evaluated only when the check fails, and then there is a line for
    // front() to return. On an empty report front() is not reached.
    EXPECT_TRUE(report.GetLines().empty()) << typeid(*kind).name() << ": " << report.GetLines().front().second;
  }
}

// Grid sizes whose cells cannot be counted are refused before anything
// changes: the grid keeps its cells and takes pairs as before. The
// constant offset's records (sector x year divisions) count on their own.
TEST(MCPMethodProperties, GridSizesThatOverflowAreRefused) {
  struct Case {
    std::uint64_t sectors;
    std::uint64_t years;
    std::uint64_t times;
  };
  // With 2^62, the products 2^62 x 4 and 2^62 x 8 pass 64 bits and would wrap to 0, looking like
  // an empty grid. 3 x 2^62 still fits in 64 bits but must be refused as well, although the offset
  // has just 3 records there. In the last case 0 times of day would bring the cell count to 0,
  // while sectors x years overflows.
  const std::uint64_t huge = std::uint64_t{1} << 62;
  for (const Case c : {Case{huge, 4, 1}, Case{1, huge, 8}, Case{3, 1, huge}, Case{huge, 4, 0}}) {
    CMCPAlgorithmPropertiesConstantOffset offset(MakeAlgorithmSettings(2, 1, 1, false));
    EXPECT_THROW(offset.Resize(c.sectors, c.years, c.times), std::length_error) << c.sectors << " " << c.years;
    EXPECT_EQ(offset.GetNumberOfSectorDivisions(), 2u);
    // Sector 1 exists only in the old grid of two sectors, so counting its pair shows that the
    // cells survived the refused resize.
    offset.AddDataPoint(CMCPDivision(2, 1, 0, 0, false), 1.0f, 2.0f);
    EXPECT_EQ(offset.GetDivisionData(CMCPDivision(2, 1, 0, 0, false)).GetCount(), 1u);
  }
}

TEST(MCPMethodProperties, EquationTextsAndCurvePoints) {
  const CMCPAlgorithmSettings one = MakeAlgorithmSettings(1, 1, 1, false);
  const CMCPDivision all(1, -1, -1, -1, false);
  CMCPAlgorithmPropertiesWeibullFit weibull(one);
  CMCPCurveFitWeibull curve;
  curve.m_fScale = 0.9871f;
  curve.m_fExponent = 1.0243f;
  curve.m_fR2 = 0.962f;
  // m_bMade is left unset: the equation text and the points are expected from scale, exponent and
  // R2 alone.
  weibull.SetFit(all, curve);
  weibull.SetReferenceRange(2.0f, 12.0f);
  EXPECT_EQ(weibull.GetEquationText(all), "y = 0.9871 x ^ 1.0243 (R2 = 0.962)");
  EXPECT_EQ(weibull.GetOverallEquationText(), "");
  std::vector<float> x;
  std::vector<float> y;
  weibull.GetCurvePoints(all, x, y);
  ASSERT_EQ(x.size(), 101u);
  // The range starts at 2, but the curve starts at the smaller of 0 and that minimum.
  EXPECT_FLOAT_EQ(x.front(), 0.0f);
  EXPECT_FLOAT_EQ(x.back(), 12.0f);
  EXPECT_FLOAT_EQ(y.back(), 0.9871f * std::pow(12.0f, 1.0243f));

  CMCPAlgorithmPropertiesSpeedSort sort(one);
  sort.SetReferenceRange(1.0f, 15.0f);
  sort.GetCurvePoints(all, x, y);
  // The record was never set, so its transition speed is 0 and the first two points coincide.
  EXPECT_EQ(x, (std::vector<float>{0.0f, 0.0f, 15.0f}));

  CMCPAlgorithmPropertiesConstantOffset offset(one);
  struct Case {
    float offset;
    const char* text;
  };
  // 1e-8 lies within the limit of 1e-7 and is dropped, leaving two spaces; -0.004 lies outside it
  // and keeps its sign although it rounds to 0.00.
  for (const Case c : {Case{0.5f, "y = x + 0.50 (R2 = 0.950)"}, Case{-1.25f, "y = x - 1.25 (R2 = 0.950)"},
                       Case{1e-8f, "y = x  (R2 = 0.950)"}, Case{-0.004f, "y = x - 0.00 (R2 = 0.950)"}}) {
    offset.SetFit(all, SMCPOffsetFit{c.offset, 0.95f});
    EXPECT_EQ(offset.GetOverallEquationText(), c.text);
  }
  EXPECT_EQ(offset.GetEquationText(all), "");
  // x and y still hold the three speed-sort points here, so finding them empty proves that they
  // were cleared.
  offset.GetCurvePoints(all, x, y);
  EXPECT_TRUE(x.empty() && y.empty());
  EXPECT_EQ(offset.GetWeightedR2(), 0.0f);
}

// Three pairs on a line of slope 2 and intercept 1 with residuals
// (+1, -2, +1): RMSE sqrt(2), reference SD 1 about a mean of 2.
TEST(MCPMethodProperties, VarianceRatioStatistics) {
  CMCPAlgorithmPropertiesVarianceRatio ratio(MakeAlgorithmSettings(1, 1, 1, false));
  const CMCPDivision all(1, -1, -1, -1, false);
  const CMCPDivision cell(1, 0, 0, 0, false);
  // The line y = 2x + 1 predicts 3, 5 and 7 against targets 2, 7 and 6. The squared residuals 1, 4
  // and 1 add up to 6, and 6 / 3 = 2 under the root.
  ratio.AddDataPoint(cell, 1.0f, 2.0f);
  ratio.AddDataPoint(cell, 2.0f, 7.0f);
  ratio.AddDataPoint(cell, 3.0f, 6.0f);
  CMCPCurveFitVR fit;
  fit.m_fReferenceMean = 2.0f;
  fit.m_fReferenceSD = 1.0f;
  fit.m_line.m_fSlope = 2.0f;
  fit.m_line.m_fIntercept = 1.0f;
  fit.m_line.m_fR2 = 0.5f;
  ratio.SetFit(all, fit);
  // The weighted R2 is built from cells, so the cell needs the record too; as the only cell with
  // pairs it passes on its own R2 of 0.5.
  ratio.SetFit(cell, fit);
  EXPECT_FLOAT_EQ(ratio.GetRootMeanSquareError(all), std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(ratio.GetReferenceSumOfSquares(all), 2.0f);
  EXPECT_FLOAT_EQ(ratio.GetInterceptStandardError(all), std::sqrt(2.0f) * std::sqrt(4.0f / 2.0f + 1.0f / 3.0f));
  // The prediction at the reference mean is 2 x 2 + 1 = 5.
  EXPECT_FLOAT_EQ(ratio.GetRelativePredictionUncertainty(all), ratio.GetInterceptStandardError(all) / 5.0f);
  EXPECT_FLOAT_EQ(ratio.GetWeightedR2(), 0.5f);
  // One pair, or no reference spread: no intercept error.
  CMCPAlgorithmPropertiesVarianceRatio single(MakeAlgorithmSettings(1, 1, 1, false));
  single.AddDataPoint(cell, 1.0f, 2.0f);
  // The full record has a valid SD, so the single pair alone must bring the result to 0.
  single.SetFit(all, fit);
  EXPECT_EQ(single.GetInterceptStandardError(all), 0.0f);
  fit.m_fReferenceSD = 0.0f;
  ratio.SetFit(all, fit);
  EXPECT_EQ(ratio.GetInterceptStandardError(all), 0.0f);
  // Moves the prediction at the mean to 2 x 2 - 10 = -6. The SD is restored to 1 so that the
  // intercept error is above 0 again and the 0 below comes from the negative prediction.
  fit.m_line.m_fIntercept = -10.0f;
  fit.m_fReferenceSD = 1.0f;
  ratio.SetFit(all, fit);
  EXPECT_EQ(ratio.GetRelativePredictionUncertainty(all), 0.0f);
  // A clone keeps records and data; a resize resets them.
  const std::unique_ptr<CMCPAlgorithmProperties> clone = ratio.Clone();
  EXPECT_EQ(clone->GetNumberOfDataPoints(), 3u);
  ratio.Resize(2, 1, 1);
  EXPECT_EQ(ratio.GetNumberOfDataPoints(), 0u);
  EXPECT_EQ(ratio.GetOverallFit().m_line.m_fSlope, 0.0f);
  EXPECT_EQ(ratio.GetWeightedR2(), 0.0f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
