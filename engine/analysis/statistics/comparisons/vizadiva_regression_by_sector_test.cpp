// The lines of the regression results against closed forms, and the
// regression by sector over a frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

TEST(RegressionResults, OrthogonalLine) {
  const CRegressionResultsBasic line({1, 2, 3, 4}, {3, 5, 7, 9});  // y = 2x + 1
  EXPECT_TRUE(line.m_bValid);
  EXPECT_EQ(line.m_iCount, 4u);
  EXPECT_NEAR(line.m_fSlope, 2.0f, 1e-5f);
  EXPECT_NEAR(line.m_fIntercept, 1.0f, 1e-5f);
  EXPECT_NEAR(line.m_fR2, 1.0f, 1e-6f);
  // The major axis follows negative correlation too.
  EXPECT_NEAR(CRegressionResultsBasic({1, 2, 3}, {-1, -2, -3}).m_fSlope, -1.0f, 1e-6f);
  // Orthogonal, not least squares: for (0,0), (1,1), (2,0), (3,1) the
  // least-squares slope is 0.2; the major axis of Sxx 5, Syy 1, Sxy 1 is
  // (sqrt(4 + 16) - 4) / 2.
  EXPECT_NEAR(CRegressionResultsBasic({0, 1, 2, 3}, {0, 1, 0, 1}).m_fSlope, (std::sqrt(20.0f) - 4.0f) / 2.0f, 1e-6f);
  const CRegressionResultsBasic flat({1, 2, 3}, {4, 4, 4});
  EXPECT_FALSE(flat.m_bValid);
  EXPECT_EQ(flat.m_iCount, 3u);
  EXPECT_EQ(flat.m_fSlope, 0.0f);
  EXPECT_EQ(CRegressionResultsBasic({1, 2}, {1}).m_iCount, 0u);
  EXPECT_FALSE(CRegressionResultsBasic({}, {}).m_bValid);
}

TEST(RegressionResults, LeastSquaresWithItsStandardErrors) {
  // x 1..5, y 2 4 5 4 5: Sxx 10, Sxy 6, Syy 6, SSE 2.4.
  const CRegressionResultsLLS line({1, 2, 3, 4, 5}, {2, 4, 5, 4, 5});
  EXPECT_TRUE(line.m_bValid);
  EXPECT_NEAR(line.m_fSlope, 0.6f, 1e-6f);
  EXPECT_NEAR(line.m_fIntercept, 2.2f, 1e-5f);
  EXPECT_NEAR(line.m_fR2, 0.6f, 1e-5f);
  EXPECT_NEAR(line.m_fSSE, 2.4f, 1e-5f);
  EXPECT_NEAR(line.m_fStandardErrorOfEstimate, std::sqrt(0.8f), 1e-5f);
  EXPECT_NEAR(line.m_fSlopeStandardError, std::sqrt(0.8f / 10.0f), 1e-5f);
  EXPECT_NEAR(line.m_fInterceptStandardError, std::sqrt(0.8f * 55.0f / 50.0f), 1e-5f);
  // Through the origin: slope = sum xy / sum x^2 = 66 / 55.
  const CRegressionResultsLLS origin({1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}, CRegressionResultsLLS::THROUGH_ORIGIN);
  EXPECT_NEAR(origin.m_fSlope, 66.0f / 55.0f, 1e-6f);
  EXPECT_EQ(origin.m_fIntercept, 0.0f);
  EXPECT_FALSE(CRegressionResultsLLS({2, 2, 2}, {1, 2, 3}).m_bValid);
  EXPECT_EQ(CRegressionResultsLLS({2}, {1}).m_iCount, 1u);
  EXPECT_EQ(CRegressionResultsLLS({1, 2}, {1}).m_iCount, 0u);
}

TEST(RegressionBySector, FitsEachSectorOfTheFrame) {
  // Winds from 10 degrees with B = 2A + 1, from 190 degrees with B = A.
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 40);
  Floats a;
  Floats b;
  Floats d;
  for (int i = 0; i < 40; ++i) {
    a.push_back(static_cast<float>(i % 10) + 2.0f);
    d.push_back(i < 20 ? 10.0f : 190.0f);
    b.push_back(i < 20 ? 2.0f * a.back() + 1.0f : a.back());
  }
  b[39] = MissingValue;  // no pair there
  testing::AddColumn(frame, "A", 3, 1).GetValuesForWriting(TestWriteKey()) = a;
  testing::AddColumn(frame, "B", 3, 1).GetValuesForWriting(TestWriteKey()) = b;
  testing::AddColumn(frame, "D", 5, 1).GetValuesForWriting(TestWriteKey()) = d;
  CVizadivaSettingsRegressionBySector settings;
  settings.m_kColumnX = TriKey("", "", "A");
  settings.m_kColumnY = TriKey("", "", "B");
  settings.m_kWDColumn = TriKey("", "", "D");
  settings.m_iSectors = 4;
  CVizadivaRegressionBySector unit;
  ASSERT_TRUE(unit.Generate(frame, settings, nullptr));
  ASSERT_EQ(unit.m_aBins.size(), 4u);
  EXPECT_EQ(unit.GetSectorMidpoints(), (Floats{0.0f, 90.0f, 180.0f, 270.0f}));
  EXPECT_EQ(unit.m_iTotalCount, 39u);
  EXPECT_NEAR(unit.m_aBins[0].m_Regression.m_fSlope, 2.0f, 1e-4f);
  EXPECT_NEAR(unit.m_aBins[0].m_Regression.m_fIntercept, 1.0f, 1e-3f);
  EXPECT_EQ(unit.m_aBins[2].m_Regression.m_iCount, 19u);
  EXPECT_NEAR(unit.m_aBins[2].m_Regression.m_fSlope, 1.0f, 1e-5f);
  EXPECT_FALSE(unit.m_aBins[1].m_Regression.m_bValid);
  EXPECT_EQ(unit.m_sLabelX, unit.m_sTitleX);

  // A restricting chain limits every fit to its steps.
  const CSegmentChain firstTen(frame, CSegment(0, 9));
  ASSERT_TRUE(unit.Generate(frame, settings, &firstTen));
  EXPECT_EQ(unit.m_iTotalCount, 10u);

  // No sectors to split into: no fits, rather than empty ones.
  for (const std::uint64_t sectors : {std::uint64_t{0}, std::uint64_t{361}, std::uint64_t{1} << 40}) {
    settings.m_iSectors = sectors;
    EXPECT_FALSE(unit.Generate(frame, settings, nullptr));
    EXPECT_TRUE(unit.m_aBins.empty());
  }
  settings.m_iSectors = 4;
  settings.m_kWDColumn = TriKey("", "", "none");
  EXPECT_FALSE(unit.Generate(frame, settings, nullptr));
}

// Sector 0 rises with noise, sector 1 falls with noise (the lines of R's
// first principal component, testdata/crosscheck/regression_by_sector.R),
// sector 2 has a constant Y, sector 3 no data; points at -5 and 400 degrees
// lie in no sector.
TEST(RegressionBySector, MajorAxisPerSectorAgainstPrincipalComponents) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 100);
  Floats x;
  Floats y;
  Floats d;
  for (int i = 0; i < 30; ++i) {
    const auto f = static_cast<float>(i);
    x.push_back(3.0f + 0.5f * f);
    y.push_back(1.1f * x.back() + 0.4f + 0.3f * std::sin(1.3f * f));
    d.push_back(10.0f);
    x.push_back(4.0f + 0.25f * f);
    y.push_back(10.0f - 0.7f * x.back() + 0.2f * std::cos(0.7f * f));
    d.push_back(80.0f);
  }
  for (int i = 0; i < 5; ++i) {
    x.push_back(static_cast<float>(i));
    y.push_back(5.0f);
    d.push_back(180.0f);
  }
  for (const float outside : {-5.0f, 400.0f, 360.001f}) {
    x.push_back(1.0f);
    y.push_back(100.0f);
    d.push_back(outside);
  }
  x.resize(100, MissingValue);
  y.resize(100, MissingValue);
  d.resize(100, 0.0f);
  testing::AddColumn(frame, "X", 3, 1).GetValuesForWriting(TestWriteKey()) = x;
  testing::AddColumn(frame, "Y", 3, 1).GetValuesForWriting(TestWriteKey()) = y;
  testing::AddColumn(frame, "D", 5, 1).GetValuesForWriting(TestWriteKey()) = d;
  CVizadivaSettingsRegressionBySector settings;
  settings.m_kColumnX = TriKey("", "", "X");
  settings.m_kColumnY = TriKey("", "", "Y");
  settings.m_kWDColumn = TriKey("", "", "D");
  settings.m_iSectors = 4;
  CVizadivaRegressionBySector unit;
  ASSERT_TRUE(unit.Generate(frame, settings, nullptr));
  ASSERT_EQ(unit.m_aBins.size(), 4u);
  struct SLine {
    float m_fSlope, m_fIntercept, m_fR2;
  };
  const SLine prcomp[] = {{1.096054f, 0.4404506f, 0.9980868f}, {-0.6979109f, 9.99687f, 0.991309f}};
  for (std::size_t k = 0; k < 2; ++k) {
    const CRegressionResultsBasic& line = unit.m_aBins[k].m_Regression;
    EXPECT_TRUE(line.m_bValid);
    EXPECT_EQ(line.m_iCount, 30u);
    EXPECT_NEAR(line.m_fSlope, prcomp[k].m_fSlope, 1e-4f * std::fabs(prcomp[k].m_fSlope));
    EXPECT_NEAR(line.m_fIntercept, prcomp[k].m_fIntercept, 1e-4f * std::fabs(prcomp[k].m_fIntercept));
    EXPECT_NEAR(line.m_fR2, prcomp[k].m_fR2, 1e-5f);
  }
  // A constant Y: no line, its points still counted; the outside points
  // reach no sector (sector 0 would otherwise take them).
  EXPECT_FALSE(unit.m_aBins[2].m_Regression.m_bValid);
  EXPECT_EQ(unit.m_aBins[2].m_Regression.m_iCount, 5u);
  EXPECT_EQ(unit.m_aBins[2].m_Regression.m_fSlope, 0.0f);
  EXPECT_EQ(unit.m_aBins[3].m_Regression.m_iCount, 0u);
  EXPECT_EQ(unit.m_iTotalCount, 65u);

  callbacks::CTextReport report;
  report.IncreaseIndent();
  unit.WriteTextTable(report);
  const std::vector<callbacks::CTextReport::Line> expected = {
      {1, "Sector Midpoint (deg)\tIntercept\tSlope\tR2"},
      {1, "0\t0.440\t1.096\t0.998"},
      {1, "90\t9.997\t-0.698\t0.991"},
      {1, "180\t0.000\t0.000\t0.000"},
      {1, "270\t0.000\t0.000\t0.000"},
  };
  EXPECT_EQ(report.GetLines(), expected);
}

TEST(RegressionBySector, TextTableLayout) {
  CVizadivaRegressionBySector unit;
  // 72 sectors: whole degrees, 0 to 355.
  unit.m_aBins.resize(72);
  for (std::size_t k = 0; k < 72; ++k) {
    unit.m_aBins[k].m_fSectorMidpoint = static_cast<float>(k) * 5.0f;
  }
  unit.m_aBins[71].m_Regression.m_fIntercept = 12345.678f;
  unit.m_aBins[71].m_Regression.m_fSlope = -0.5f;
  callbacks::CTextReport report;
  unit.WriteTextTable(report);
  ASSERT_EQ(report.GetLines().size(), 73u);
  EXPECT_EQ(report.GetLines()[2].second, "5\t0.000\t0.000\t0.000");
  EXPECT_EQ(report.GetLines()[72].second, "355\t12,345.678\t-0.500\t0.000");
  // Midpoints below 10 take two decimals for three significant digits.
  unit.m_aBins.resize(2);
  unit.m_aBins[1].m_fSectorMidpoint = 2.5f;
  callbacks::CTextReport small;
  unit.WriteTextTable(small);
  EXPECT_EQ(small.GetLines()[1].second, "0.00\t0.000\t0.000\t0.000");
  EXPECT_EQ(small.GetLines()[2].second, "2.50\t0.000\t0.000\t0.000");
  // Fit of lists of different lengths: no line, the midpoint kept.
  unit.m_aBins[1].Calculate({1, 2, 3}, {1, 2});
  EXPECT_FALSE(unit.m_aBins[1].m_Regression.m_bValid);
  EXPECT_EQ(unit.m_aBins[1].m_Regression.m_iCount, 0u);
  EXPECT_EQ(unit.m_aBins[1].m_fSectorMidpoint, 2.5f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
