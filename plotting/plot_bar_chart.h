#pragma once
// A bar chart of named categories, each bar in its own colour and with its
// own legend entry (the discrepancies between two measurements, for
// example): a curvilinear plot on a category axis whose labels are the
// categories' names, filled by one call.

#include <string>
#include <vector>

#include "plotting/plot_curvilinear.h"

namespace plotting {

class MPlotBarChart : public MPlotCurvilinear {
 public:
  explicit MPlotBarChart(QWidget* pParent = nullptr);
  ~MPlotBarChart() override;

  // One bar series per category: series i holds values[i] at category i
  // and zeros elsewhere, in colours[i], named names[i]; then Refresh. A
  // value missing or not a number (a figure not made) draws no bar: its
  // series holds no point at its category.
  // False, and the plot as it was, unless there are values and as many
  // colours and names as values.
  bool SetBars(const std::vector<float>& values, const std::vector<platform::ColorRef>& colors,
               const std::vector<std::string>& names, const std::string& units);

  // The category's name; its number beyond the names.
  std::string GetCategoryLabel(int i) const override;
  std::string GetCategoryLabelText(int i) const override;

  const std::vector<std::string>& GetCategoryNames() const { return m_categoryNames; }

 private:
  std::vector<std::string> m_categoryNames;
};

}  // namespace plotting
