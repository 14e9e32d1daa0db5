/*
 * Checks MPlotAxis with two tables of cases: the range shown for given data, and equality near the
 * tolerance. Each case starts from a default axis, so a case sets just the fields it is about.
 */
#include "plotting/plot_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace plotting {
namespace {

TEST(PlotAxis, TheRangeShownForTheDataRange) {
  struct SCase {
    std::string what;
    std::function<void(MPlotAxis&)> setUp;
    float dataMin;
    float dataMax;
    float shownMin;
    float shownMax;
  };
  const std::vector<SCase> cases{
      {"automatic, rounded outwards", [](MPlotAxis&) {}, 3.2f, 9.7f, 3.0f, 10.0f},
      {"both ends fixed",
       [](MPlotAxis& a) {
         // The data's -100 to 100 plays no part once both ends are fixed.
         a.fixedMinimum = a.fixedMaximum = true;
         a.minimum = 2.5f;
         a.maximum = 7.3f;
       },
       -100.0f, 100.0f, 2.5f, 7.3f},
      {"clamped down to 0",
       [](MPlotAxis& a) {
         a.limitMinimum = true;
         a.minimumAtMost = 0.0f;
       },
       3.2f, 9.7f, 0.0f, 10.0f},
      {"a clamp the data reach already",
       [](MPlotAxis& a) {
         // 3.2 is already below 5, so the clamp does nothing and the minimum is rounded down to 3
         // as in the automatic case.
         a.limitMinimum = true;
         a.minimumAtMost = 5.0f;
       },
       3.2f, 9.7f, 3.0f, 10.0f},
      {"clamped up to 20",
       [](MPlotAxis& a) {
         // Raising the top to 20 widens the range that is rounded, and the lower end moves as
         // well: 3.2 is now shown as 0 instead of 3.
         a.limitMaximum = true;
         a.maximumAtLeast = 20.0f;
       },
       3.2f, 9.7f, 0.0f, 20.0f},
      {"a fixed minimum, the maximum rounded",
       [](MPlotAxis& a) {
         // 1.3 is no round step, so this fails if the rounded minimum is not replaced by the fixed
         // one.
         a.fixedMinimum = true;
         a.minimum = 1.3f;
       },
       3.2f, 9.7f, 1.3f, 10.0f},
      {"logarithmic decades", [](MPlotAxis& a) { a.logarithmic = true; }, 0.5f, 250.0f, 0.1f, 1000.0f},
      {"logarithmic, a fixed minimum of 0 is not used",
       [](MPlotAxis& a) {
         // Zero has no logarithm, so the minimum comes from the data: 0.5 goes down to the decade
         // 0.1.
         a.logarithmic = true;
         a.fixedMinimum = true;
         a.minimum = 0.0f;
       },
       0.5f, 250.0f, 0.1f, 1000.0f},
      {"logarithmic, a fixed negative maximum is not used",
       [](MPlotAxis& a) {
         a.logarithmic = true;
         a.fixedMaximum = true;
         a.maximum = -5.0f;
       },
       2.0f, 50.0f, 1.0f, 100.0f},
      {"logarithmic, a positive fixed end is kept",
       [](MPlotAxis& a) {
         // 3 lies inside a decade and still stays, while 250 goes up to 1000.
         a.logarithmic = true;
         a.fixedMinimum = true;
         a.minimum = 3.0f;
       },
       0.5f, 250.0f, 3.0f, 1000.0f},
  };
  for (const SCase& c : cases) {
    MPlotAxis axis;
    c.setUp(axis);
    // Taken after setUp, so that the checks below compare with the case's own settings.
    const MPlotAxis before = axis;
    float shownMin = 0.0f;
    float shownMax = 0.0f;
    axis.GetRange(c.dataMin, c.dataMax, shownMin, shownMax);
    EXPECT_FLOAT_EQ(shownMin, c.shownMin) << c.what;
    EXPECT_FLOAT_EQ(shownMax, c.shownMax) << c.what;
    // The user's values stay as they are, usable or not.
    EXPECT_EQ(axis.minimum, before.minimum) << c.what;
    EXPECT_EQ(axis.fixedMinimum, before.fixedMinimum) << c.what;
  }
}

TEST(PlotAxis, EqualityAllowsARelativeTenThousandth) {
  struct SCase {
    float a;
    float b;
    bool equal;
  };
  // The pairs with 0 are measured absolutely, with 0 on either side to reach both branches. For -3
  // and -3.0001 the difference of 0.0001 is divided by 3, giving about 0.00003, which is within
  // the tolerance.
  const std::vector<SCase> cases{{1.00005f, 1.0f, true}, {1.0f, 1.0002f, false}, {0.0f, 0.0002f, false},
                                 {0.0f, 0.00005f, true}, {0.00005f, 0.0f, true}, {-3.0f, -3.0001f, true}};
  for (const SCase& c : cases) {
    MPlotAxis a;
    MPlotAxis b;
    // fixedInterval stays false, yet the intervals are compared.
    a.majorInterval = c.a;
    b.majorInterval = c.b;
    EXPECT_EQ(a == b, c.equal) << c.a << " and " << c.b;
  }
  MPlotAxis a;
  MPlotAxis b;
  b.minorGridlines = false;
  EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace plotting
