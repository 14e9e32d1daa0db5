#pragma once
// The trend-test unit: one series of (x, y) points, typically years,
// quarters or months against their period means, run through the linear
// regression and Mann-Kendall tests (together), the Solow test and the
// Easterling-Peterson test. It keeps the series, the points used and the
// four results, and gives the straight lines that the trend plots draw.

#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/longterm/regression_break_tests.h"
#include "engine/analysis/statistics/longterm/regression_trend_tests.h"

namespace aeolyx_engine_lib {

class CVizadivaTrendTests : public CVizadiva {
 public:
  CVizadivaTrendTests() = default;
  CVizadivaTrendTests(const CVizadivaTrendTests&) = default;
  CVizadivaTrendTests& operator=(const CVizadivaTrendTests&) = default;
  ~CVizadivaTrendTests() override;

  // x and y of equal length, the missing value allowed in either; the unit
  // code of y is kept for display, the period kind (ETrendPeriodKind) for
  // the texts of a break. Fewer than two valid points leave the Solow and
  // Easterling-Peterson results empty, never from an earlier series.
  void Generate(const std::vector<float>& x, const std::vector<float>& y, std::int32_t units,
                std::int32_t periodKind);

  // The regression line from the smallest to the largest valid x; empty
  // when the line is invalid.
  void GetLinearTrendLine(std::vector<float>& x, std::vector<float>& y) const;
  // The two joined lines of the best Solow break: first valid x, break,
  // last valid x; empty unless the break lies strictly inside.
  void GetSolowTrendLines(std::vector<float>& x, std::vector<float>& y) const;

  std::int32_t m_ePeriod = TREND_PERIOD_NUMBERS;
  std::vector<float> m_afX;
  std::vector<float> m_afY;
  std::int32_t m_iUnits = 0;
  std::vector<float> m_afValidX;
  std::vector<float> m_afValidY;
  CRegressionResultsDoubleBarrelTrendTest m_DoubleBarrelTest;
  CRegressionResultsSolow m_SolowTest;
  CRegressionResultsEasterlingPeterson m_EasterlingPetersonTest;
};

// The values that are not missing, in order.
std::vector<float> GetValidValues(const std::vector<float>& values);

}  // namespace aeolyx_engine_lib
