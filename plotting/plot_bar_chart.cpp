/*
 * Fills a curvilinear plot with one bar series per category and supplies the categories' names as
 * axis labels. SetBars replaces the series and the names together, so labels and bars stay in
 * step.
 */
#include "plotting/plot_bar_chart.h"

#include <cmath>

#include "engine/vocabulary/columns/missing_value.h"

namespace plotting {

MPlotBarChart::MPlotBarChart(QWidget* pParent) : MPlotCurvilinear(pParent) { m_bCategoryAxis = true; }

MPlotBarChart::~MPlotBarChart() = default;

bool MPlotBarChart::SetBars(const std::vector<float>& values, const std::vector<platform::ColorRef>& colors,
                            const std::vector<std::string>& names, const std::string& units) {
  // Checked before anything is removed, so a refused call leaves the old chart standing.
  if (values.empty() || colors.size() != values.size() || names.size() != values.size()) {
    return false;
  }
  RemoveAllSeries();
  m_categoryNames = names;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Each series spans all the categories: values 4 and 7 give the series {4, 0} and {0, 7}.
    std::vector<float> bar(values.size(), 0.0f);
    // The plot's own missing value, which its drawing, stacks and copied
    // data all skip; a NaN would still count as a value there.
    bar[i] = std::isfinite(values[i]) ? values[i] : aeolyx_engine_lib::MissingValue;
    AddSeries(STYLE_BARS, bar, colors[i], names[i], units, true, false);
  }
  Refresh();
  return true;
}

std::string MPlotBarChart::GetCategoryLabel(int i) const {
  if (i >= 0 && static_cast<std::size_t>(i) < m_categoryNames.size()) {
    return m_categoryNames[static_cast<std::size_t>(i)];
  }
  return MPlotCurvilinear::GetCategoryLabel(i);
}

// Goes through the virtual GetCategoryLabel, so a derived class that overrides that one changes
// both.
std::string MPlotBarChart::GetCategoryLabelText(int i) const { return GetCategoryLabel(i); }

}  // namespace plotting
