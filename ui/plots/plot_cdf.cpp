/*
 * Draws empirical cumulative distributions as percentage curves. Both SetData forms end in the one
 * that replaces the plot's series and texts, and it relies on AddDistributionSeries to sort, thin
 * and add the curve; calling the latter directly adds further curves and leaves the texts alone.
 */
#include "ui/plots/plot_cdf.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/numbers/float_statistics.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"

namespace ui {

CPlotCDF::CPlotCDF() {
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Cumulative Frequency";
  SetAnalysisStyle();
}

CPlotCDF::~CPlotCDF() = default;

std::size_t CPlotCDF::SetData(const aeolyx_engine_lib::CDataColumn& column, bool proportionAbove) {
  return SetData(column, aeolyx_engine_lib::CDataColumnQuery(&column).GetValidValues(), proportionAbove);
}

std::size_t CPlotCDF::SetData(const aeolyx_engine_lib::CDataColumn& column, const std::vector<float>& values,
                              bool proportionAbove) {
  using aeolyx_engine_lib::CDataColumn;
  // Taken before the series are removed and applied once the new one exists, so a colour the user
  // chose outlasts the refill.
  const plotting::CSettingsGroupMPlotCurvilinear group = GetSettingsGroup();
  RemoveAllSeries();
  const platform::ColorRef color = column.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR) ? column.GetAutomaticColor()
                                                                                        : column.GetCustomColor();
  const std::string label = column.GetLabel(false);
  const std::size_t count = AddDistributionSeries(values, label, color, proportionAbove);
  ApplySettingsGroup(group, true, false);
  SetTitle(proportionAbove ? "Proportion Above" : "Cumulative Distribution Function");
  // These are default texts; a text the user has set still takes precedence over them.
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = label;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = column.GetUnitsText();
  Refresh();
  return count;
}

std::size_t CPlotCDF::AddDistributionSeries(const std::vector<float>& values, const std::string& name,
                                            platform::ColorRef color, bool proportionAbove) {
  const std::size_t n = values.size();
  // Returning here means no empty series is added, and the caller sees the zero count.
  if (n == 0) {
    return 0;
  }
  // Sorting works on a copy because the caller's values are const.
  std::vector<float> sorted = values;
  utilities::SortAscending(sorted);  // a radix sort: several times std::sort's speed on long series
  // Up to 1000 values each get their own point. With 1001 values, k = 999 maps to 999 * 1000 / 999
  // = 1000, the last index, so the largest value is kept.
  const std::size_t points = std::min(n, kMostPoints);
  std::vector<float> x(points);
  std::vector<float> y(points);
  const float total = static_cast<float>(n);
  for (std::size_t k = 0; k < points; ++k) {
    // Evenly spread indices from the smallest value to the largest.
    const std::size_t i =
        n <= kMostPoints ? k
                         : static_cast<std::size_t>(std::lround(static_cast<float>(k) * static_cast<float>(n - 1) /
                                                                static_cast<float>(kMostPoints - 1)));
    x[k] = sorted[i];
    // At the middle of the value's own share, so neither end reaches 0 or 100.
    const float below = (static_cast<float>(i) + 0.5f) * 100.0f / total;
    // For four values the smallest gets (0 + 0.5) * 100 / 4 = 12.5 below, or 87.5 above.
    y[k] = proportionAbove ? 100.0f - below : below;
  }
  AddXYSeries(x, y, color, name, "%", true, plotting::STYLE_LINE, false);
  return n;
}

}  // namespace ui
