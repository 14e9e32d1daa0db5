/*
 * Checks the monthly shear plot against a synthetic mast whose law for each month is known in
 * advance. The fixture generates the profiles once, breaks one fit and creates the window; each
 * test then sets the window's flags, calls SetData and reads the series back through the
 * curvilinear plot. The flags take effect at the next SetData, so they have to be set before it.
 */
#include "ui/plots/plot_wind_shear_profile_by_month_of_year.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace wind_shear_profile_by_month_of_year_test {

using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear;
using aeolyx_engine_lib::testing::CShearMast;
using aeolyx_engine_lib::testing::EShearDivision;

// The exponents repeat after six months, so month m expects entry m % 6: January and July both
// read 0.100, June and December 0.300.
const char* const kAlphaTexts[] = {"0.100", "0.140", "0.180", "0.220", "0.260", "0.300"};

// A year at 40, 60 and 80 m, each month on a law of its own; July's log law
// made invalid.
class CMonthlyProfiles : public ::testing::Test {
 protected:
  CMonthlyProfiles() : m_mast(EShearDivision::MONTH, 0.0f) {
    m_unit.GenerateFromSettings(*m_mast.m_pFrame, m_mast.Settings());
    CVizadivaWindShearProfile& july = m_unit.m_aMonthProfiles[6];
    CVizadivaWindShearProfile::SShearParameterPair pair;
    // Only the power law is copied into the fresh pair. Its log law stays as default constructed,
    // and storing the pair under July's current aggregation method replaces the fit that was
    // generated.
    pair.m_PowerLaw = july.GetShearParameters();
    july.SetShearParameters(july.GetAggregationMethod(), pair);
    m_window.Create(nullptr, {0, 0, 800, 500});
  }

  std::string Month(std::size_t m) const { return ::utilities::GetMonthAbbreviation(m).toStdString(); }

  CShearMast m_mast;
  CVizadivaWindShearProfileByMonthOfYear m_unit;
  CPlotWindShearProfileByMonthOfYear m_window;
};

TEST_F(CMonthlyProfiles, PowerLawCurvesPerMonthNamedByTheirFitUpToTheHighestSelectedHeight) {
  m_window.SetData(m_unit, true);
  const plotting::MPlotCurvilinear& plot = m_window.GetCurvilinearPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 12u);
  EXPECT_EQ(m_window.GetLegendButtonCount(), 12u);
  for (std::size_t m = 0; m < 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(plot.GetSeriesLabel(m), Month(m) + " (alpha = " + kAlphaTexts[m % 6] + ")");
    EXPECT_EQ(plot.GetSeriesColor(m), ::utilities::GetMonthColor(m));
    EXPECT_EQ(plot.GetSeriesUnits(m), "m/s");
    // The preference (100 m) is not the top here.
    const std::size_t last = plot.GetXValueList(m).size() - 1;
    EXPECT_NEAR(plot.GetRawYValue(m, last), 80.0f, 1e-3f);
    const auto& law = m_mast.Law(m);
    // At the curve's last point the speed must be A times 80 to the power alpha, which ties the
    // drawn curve to the law the mast was built from.
    EXPECT_NEAR(plot.GetXValue(m, last), law.m_fA * std::pow(80.0f, law.m_fAlpha), 1e-3f);
  }
  const plotting::MPlotRectangularSettings& settings = plot.GetRectangularSettings();
  EXPECT_EQ(settings.m_astrDefaultTexts[plotting::TEXT_TITLE],
            "Vertical Wind Shear Profile" + m_unit.m_Profile.GetProfileNameSuffix());
  EXPECT_EQ(settings.m_astrDefaultTexts[plotting::TEXT_X_UNITS], "m/s");

  m_window.m_bShowFitParameters = false;
  m_window.SetData(m_unit, true);
  // Still 12 after a second fill of the same window: the old series are replaced, not added to.
  ASSERT_EQ(plot.GetSeriesCount(), 12u);
  for (std::size_t m = 0; m < 12; ++m) {
    EXPECT_EQ(plot.GetSeriesLabel(m), Month(m)) << m;
  }
}

TEST_F(CMonthlyProfiles, MeasuredPointsPrecedeEachCurveAndAnInvalidFitHasNoCurve) {
  m_window.m_bShowMeasuredData = true;
  m_window.SetData(m_unit, false);
  const plotting::MPlotCurvilinear& plot = m_window.GetCurvilinearPlot();
  // July keeps its points but has no log-law curve.
  ASSERT_EQ(plot.GetSeriesCount(), 23u);
  // Twelve marker series and eleven curves make 23. The index moves by two a month but by one for
  // July: June holds 10 and 11, July 12, August 13 and 14, December 21 and 22.
  std::size_t series = 0;
  for (std::size_t m = 0; m < 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(plot.GetSeriesLabel(series), Month(m) + " data");
    EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[series].m_eSeriesKind, plotting::STYLE_MARKERS);
    std::vector<float> heights;
    for (std::size_t j = 0; j < plot.GetXValueList(series).size(); ++j) {
      heights.push_back(plot.GetRawYValue(series, j));
    }
    // Sorted because the check is about which heights are present, not the order in which the
    // profile lists them.
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<float>{40.0f, 60.0f, 80.0f}));
    ++series;
    if (m == 6) {
      continue;
    }
    EXPECT_EQ(plot.GetSeriesLabel(series).rfind(Month(m) + " (z0 = ", 0), 0u) << plot.GetSeriesLabel(series);
    EXPECT_EQ(plot.GetSeriesLabel(series).substr(plot.GetSeriesLabel(series).size() - 3), " m)");
    ++series;
  }
}

}  // namespace wind_shear_profile_by_month_of_year_test
}  // namespace ui
