#pragma once
// One column's means per calendar period (year, quarter or month) over
// time with the trend lines fitted to them: the linear fit, or the Solow
// and Easterling-Peterson fits. The x axis runs over period positions, the
// k-th period at k + 0.5, which the plot's calendar mode labels; every
// series is converted from decimal years to that scale.

#include <string>
#include <vector>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CRegressionResultsEasterlingPeterson;
class CVizadivaPeriodStats;
class CVizadivaTrendTests;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotAnnualMeans : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotAnnualMeans();
  ~CPlotAnnualMeans() override;

  // The period means (periods below the coverage as gaps) with the linear
  // fit of the trend tests.
  void SetData(const aeolyx_engine_lib::CVizadivaPeriodStats& periods,
               const aeolyx_engine_lib::CVizadivaTrendTests& trends, const std::string& label, const std::string& units,
               platform::ColorRef color, float minCoverage);
  // The trend tests' values as markers with their Solow and
  // Easterling-Peterson fits.
  void SetData(const aeolyx_engine_lib::CVizadivaTrendTests& trends, const std::string& label, const std::string& units,
               platform::ColorRef color);

  // The series operations of the plots built on this one, each adding to
  // what is there. Period means set the calendar mode from their first
  // period; quarterly values take the quarter mode that is set, or set it;
  // the Easterling-Peterson line needs a calendar mode set before.
  void AddPeriodMeansSeries(const aeolyx_engine_lib::CVizadivaPeriodStats& periods, const std::string& name,
                            const std::string& units, float minCoverage);
  void AddQuarterlySeries(const std::vector<float>& decimalYears, const std::vector<float>& values,
                          const std::string& name, const std::string& units, platform::ColorRef color);
  void AddEasterlingPetersonFit(const aeolyx_engine_lib::CRegressionResultsEasterlingPeterson& result,
                                const std::string& units);

 private:
  // Title and y label after the period word and the column.
  void NameAfter(const char* periodWord, const std::string& label);
};

}  // namespace ui
