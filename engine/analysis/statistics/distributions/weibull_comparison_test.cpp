/*
 * These tests put a wind-speed column into a small workbook, run Generate on it and read the
 * public members. The first checks the figures of each fit against reference numbers, and the
 * others vary one condition each: the unit, the threading and the absence of data. The shared
 * sample kSample supplies the values wherever there are any, so the observed mean of the first
 * test serves again in the knots test.
 */
#include "engine/analysis/statistics/distributions/weibull_comparison.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/distributions/weibull_test_sample.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kSample;

// The sample's four fits (the Weibull fit tests' table), the mean speed
// and power density they imply and the observed figures, by SciPy
// (testdata/crosscheck/weibull_comparison.py).
TEST(WeibullComparison, FiguresOfEachFitAgainstClosedForms) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", kSample.size()).m_pDataFrame;
  CDataColumn& speed = AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
  speed.GetValuesForWriting(TestWriteKey()) = kSample;
  speed.GetUnitsForWriting(TestWriteKey()) = {ToCode(EUnit::METRES_PER_SECOND), ""};
  CVizadivaWeibullComparison unit;
  unit.Generate(workbook, speed.GetTriKey(), CFilterCriteria(workbook), CBinSettings(), "caption");
  EXPECT_EQ(unit.m_sCaption, "caption");
  ASSERT_NE(unit.m_pFilterCriteria, nullptr);
  // The full count shows that the default filter and the resampling dropped nothing, which the
  // reference figures below rely on.
  EXPECT_EQ(unit.m_nValueCount, kSample.size());
  EXPECT_NEAR(unit.m_fObservedMeanSpeed, 7.0803800, 1e-5);
  EXPECT_NEAR(unit.m_fObservedFractionAboveMean, 0.46, 1e-6);
  EXPECT_NEAR(unit.m_fObservedPowerDensity, 361.9330850, 1e-3);
  struct Case {
    std::size_t fit;
    std::int32_t method;
    double k, a, mean, power, aboveMean;
    double tolerance;  // relative; the maximum-likelihood fit stops at a change of k below 1e-3
  };
  // The repeated numbers follow from what each method preserves. ZIdP and Layoutra take their
  // scale from the mean cube, so both give the observed power density, 361.933. ZIdP also solves
  // for the observed fraction above the mean, 0.46, and Layoutra for the observed mean, 7.08038.
  // Maximum likelihood and least squares keep none of these exactly.
  const Case cases[] = {
      {CVizadivaWeibullComparison::MAXIMUM_LIKELIHOOD, 1, 2.3323350522, 7.9960040498, 7.0850288, 362.3528278, 0.4709357,
       1e-3},
      {CVizadivaWeibullComparison::LEAST_SQUARES, 2, 2.300060576025289, 7.999988787809557, 7.0873098, 366.8293812,
       0.4699499, 2e-4},
      {CVizadivaWeibullComparison::ZIDP, 3, 2.253955307568429, 7.921177727481385, 7.0161222, 361.9330850, 0.46, 2e-4},
      {CVizadivaWeibullComparison::LAYOUTRA, 4, 2.3299873087090393, 7.990868240826288, 7.0803800, 361.9330850,
       0.4703035, 2e-4},
  };
  for (const Case& c : cases) {
    const auto& results = unit.m_aFitResults[c.fit];
    // The method code is the slot plus one, as 0 marks the empty fit.
    EXPECT_EQ(results.m_Distribution.m_eMethod, c.method);
    EXPECT_NEAR(results.m_Distribution.m_fK, c.k, c.tolerance * c.k) << c.method;
    EXPECT_NEAR(results.m_Distribution.m_fA, c.a, c.tolerance * c.a) << c.method;
    EXPECT_NEAR(results.m_fMeanSpeed, c.mean, c.tolerance * c.mean) << c.method;
    // Power density grows with the cube of the scale, so a small relative error in A counts about
    // three times. For a tolerance of 2e-4 that allows about 0.22 W/m² on 361.9.
    EXPECT_NEAR(results.m_fPowerDensity, c.power, 3 * c.tolerance * c.power) << c.method;
    // The tolerance is absolute here, unlike those above, because a probability is already a share
    // of 1.
    EXPECT_NEAR(results.m_fProbabilityAboveObservedMean, c.aboveMean, c.tolerance) << c.method;
    EXPECT_FLOAT_EQ(results.m_fRSquared, results.m_Distribution.GetGoodnessOfFit(kSample));
  }
  // 100 curve speeds at the midpoints of equal steps to the last edge; the
  // density of a fit in percent of one bin.
  const std::vector<float>& edges = unit.m_Histogram.m_afEdges;
  // Stops the test before edges[2] is read below, and ensures that the curve's width came from the
  // second bin, the branch for three or more edges.
  ASSERT_GE(edges.size(), 3u);
  ASSERT_EQ(unit.m_afCurveSpeeds.size(), 100u);
  // The first midpoint is half a step, 0.5/100 of the last edge, and the last one is 99.5/100 of
  // it, or 199/200.
  EXPECT_FLOAT_EQ(unit.m_afCurveSpeeds[0], edges.back() / 200.0f);
  EXPECT_FLOAT_EQ(unit.m_afCurveSpeeds[99], edges.back() * 199.0f / 200.0f);
  const CWeibullDistribution& ml = unit.m_aFitResults[0].m_Distribution;
  const float x = unit.m_afCurveSpeeds[40];
  // The curve should equal the distribution's own density times the bin width. GetCurveValue
  // computes the formula separately, so this ties the two together.
  EXPECT_NEAR(unit.m_afMaximumLikelihoodCurve[40], (edges[2] - edges[1]) * ml.GetProbabilityDensity(x), 1e-3);
  EXPECT_EQ(unit.m_Histogram.m_iUnits, ToCode(EUnit::METRES_PER_SECOND));
  // Generate bins with method 0, so the histogram carries no fit of its own beside the four.
  EXPECT_EQ(unit.m_Histogram.m_Weibull.m_eMethod, 0);
}

TEST(WeibullComparison, SpeedsInKnotsAreComparedInMetresPerSecond) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", kSample.size()).m_pDataFrame;
  CDataColumn& speed = AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
  speed.GetUnitsForWriting(TestWriteKey()) = {ToCode(EUnit::KNOTS), ""};
  for (std::size_t i = 0; i < kSample.size(); ++i) {
    // A knot is 1852 m per 3600 s, so 7.08 m/s is stored as about 13.76 knots. Without the
    // conversion in Generate the mean would come out near 13.76.
    speed.GetValuesForWriting(TestWriteKey())[i] = kSample[i] * 3600.0f / 1852.0f;
  }
  CVizadivaWeibullComparison unit;
  unit.Generate(workbook, speed.GetTriKey(), CFilterCriteria(workbook), CBinSettings(), "");
  EXPECT_NEAR(unit.m_fObservedMeanSpeed, 7.0803800, 1e-4);
}

// The histogram and the four fits run side by side: one thread's figures,
// bit for bit, on a long sample (the shape sums of a fit split again).
TEST(WeibullComparison, EveryCoreGivesTheOneThreadFigures) {
  CWorkbook workbook;
  // Long enough to split the shape sums: at 32,768 logarithms a block, 120,000 values take four
  // blocks, so the fits start parallel work inside pieces that already run in parallel.
  constexpr std::size_t kSteps = 120'000;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", kSteps).m_pDataFrame;
  CDataColumn& speed = AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
  speed.GetUnitsForWriting(TestWriteKey()) = {ToCode(EUnit::METRES_PER_SECOND), ""};
  for (std::size_t i = 0; i < kSteps; ++i) {
    // Scales the repeated sample by up to 3.6 percent in a cycle of 37 steps, so that the blocks
    // do not simply repeat the same few values.
    speed.GetValuesForWriting(TestWriteKey())[i] = kSample[i % kSample.size()] * (1.0f + 0.001f * (i % 37));
  }
  CVizadivaWeibullComparison parallel;
  parallel.Generate(workbook, speed.GetTriKey(), CFilterCriteria(workbook), CBinSettings(), "");
  CVizadivaWeibullComparison serial;
  {
    // Holds only until the end of this block, so it covers the second Generate and not the first.
    const utilities::CPiecesStayOnThisThread oneThread;
    serial.Generate(workbook, speed.GetTriKey(), CFilterCriteria(workbook), CBinSettings(), "");
  }
  for (std::size_t fit = 0; fit < CVizadivaWeibullComparison::FIT_COUNT; ++fit) {
    const auto& a = parallel.m_aFitResults[fit];
    const auto& b = serial.m_aFitResults[fit];
    // Exact equality is intended, not closeness: the sums of the blocks are added in block order,
    // so rounding must not depend on which thread finishes first.
    EXPECT_EQ(a.m_Distribution.m_fK, b.m_Distribution.m_fK) << fit;
    EXPECT_EQ(a.m_Distribution.m_fA, b.m_Distribution.m_fA) << fit;
    EXPECT_EQ(a.m_fRSquared, b.m_fRSquared) << fit;
    EXPECT_EQ(a.m_fPowerDensity, b.m_fPowerDensity) << fit;
  }
  EXPECT_EQ(parallel.m_Histogram.m_afEdges, serial.m_Histogram.m_afEdges);
  EXPECT_EQ(parallel.m_Histogram.m_Weibull.m_fK, serial.m_Histogram.m_Weibull.m_fK);
  // Vectors compare element by element, and NaN never equals itself, so a NaN in either curve
  // would fail here too.
  EXPECT_EQ(parallel.m_afMaximumLikelihoodCurve, serial.m_afMaximumLikelihoodCurve);
  EXPECT_EQ(parallel.m_afObservedCumulative, serial.m_afObservedCumulative);
  // Two runs could agree on a useless result, so the shape itself is checked as well.
  EXPECT_GT(parallel.m_aFitResults[0].m_Distribution.m_fK, 1.0f);
}

TEST(WeibullComparison, NoValuesAndNoColumn) {
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", 10).m_pDataFrame;
  CDataColumn& speed = AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
  speed.GetValuesForWriting(TestWriteKey()).assign(10, -999999.0f);
  speed.GetUnitsForWriting(TestWriteKey()) = {ToCode(EUnit::METRES_PER_SECOND), ""};
  CVizadivaWeibullComparison unit;
  unit.Generate(workbook, speed.GetTriKey(), CFilterCriteria(workbook), CBinSettings(), "");
  // The column has ten entries, yet none of them reaches the sample, so the fits run on an empty
  // vector.
  EXPECT_EQ(unit.m_nValueCount, 0u);
  EXPECT_EQ(unit.m_fObservedMeanSpeed, 0.0f);
  EXPECT_EQ(unit.m_fObservedPowerDensity, 0.0f);
  // The curves are still built for a column without values, as the number of points is fixed; only
  // a missing column leaves them empty.
  EXPECT_EQ(unit.m_afCurveSpeeds.size(), 100u);
  for (const auto& results : unit.m_aFitResults) {
    // Method 0 is the empty fit, which each method returns for a sample too small to use.
    EXPECT_EQ(results.m_Distribution.m_eMethod, 0);
    EXPECT_EQ(results.m_fMeanSpeed, 0.0f);
  }
  // The same object is used again on purpose: the 100 curve speeds of the run above must be gone
  // although this run ends at the column lookup. The caption still changes, since it is stored
  // before the lookup.
  unit.Generate(workbook, TriKey("Mast", "", "None"), CFilterCriteria(workbook), CBinSettings(), "none");
  EXPECT_EQ(unit.m_sCaption, "none");
  EXPECT_TRUE(unit.m_afCurveSpeeds.empty());
  EXPECT_EQ(unit.m_nValueCount, 0u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
