/*
 * Draws one closed rose series per row of a fixed table, taking one value from each sector's
 * regression line. SetData empties the rose, walks the table and, for each row, collects the
 * values in the order of the sectors before handing them over with the row's colour, name and
 * visibility. The constructor gives the rose its sector setup and title once, so a refill touches
 * the series alone.
 */
#include "ui/plots/plot_regression_by_sector.h"

#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "plotting/plot_polar.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/sector_comparison_series.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CRegressionResultsBasic;

// Fewer sectors make no rose worth reading.
constexpr std::size_t kFewestSectors = 4;

// A figure of a sector's line, missing where no line was fitted: the
// rose draws no point of a fit never made.
float OfTheFit(const CRegressionResultsBasic& line, float value) {
  return line.GetOutcome().IsMade() ? value : plotting::MPlotPolar::kMissing;
}

// A row's function has to be a lambda without captures, since only such a lambda converts to a
// plain function pointer.
struct SQuantity {
  const char* m_szName;
  float (*m_pValue)(const CRegressionResultsBasic&);
  platform::ColorRef m_crColor;
  bool m_bShown;
};

// The order here is the order of the series. The count skips OfTheFit, so a sector with too few
// steps for a line still shows how many it had.
const SQuantity kQuantities[] = {
    {"Time steps", [](const CRegressionResultsBasic& r) { return static_cast<float>(r.m_iCount); },
     platform::MakeColorRef(214, 39, 40), false},
    {"Slope", [](const CRegressionResultsBasic& r) { return OfTheFit(r, r.m_fSlope); }, platform::MakeColorRef(44, 160, 44), true},
    {"Intercept", [](const CRegressionResultsBasic& r) { return OfTheFit(r, r.m_fIntercept); },
     platform::MakeColorRef(31, 119, 180), false},
    {"R2", [](const CRegressionResultsBasic& r) { return OfTheFit(r, r.m_fR2); }, platform::MakeColorRef(255, 127, 14), false},
};

}  // namespace

CPlotRegressionBySector::CPlotRegressionBySector() { SetUpSectorRose(m_rose, "Regression by Sector"); }

CPlotRegressionBySector::~CPlotRegressionBySector() = default;

void CPlotRegressionBySector::SetData(const aeolyx_engine_lib::CVizadivaRegressionBySector& regression) {
  // Cleared before the sector count is checked, so data with too few sectors also removes the
  // series of the call before.
  m_rose.ClearData();
  if (regression.m_aBins.size() >= kFewestSectors) {
    for (const SQuantity& quantity : kQuantities) {
      std::vector<float> values;
      values.reserve(regression.m_aBins.size());
      for (const aeolyx_engine_lib::CVizadivaRegressionBySectorBin& bin : regression.m_aBins) {
        values.push_back(quantity.m_pValue(bin.m_Regression));
      }
      m_rose.AddSeries(values, quantity.m_crColor, quantity.m_szName, quantity.m_bShown);
    }
  }
  RefreshPlotAndLegend(*this);
}

}  // namespace ui
