#pragma once
// The editable part of every plot with an x and a y axis: ten texts in two
// layers, the two axes' settings and two drawing switches. The code that
// fills a plot sets the default texts; the user types the user texts, and a
// user text that is not empty replaces the default text of its index.

#include <string>

#include "plotting/plot_axis.h"

namespace plotting {

// The indices of the texts, the same in both layers.
enum ERectangularText : int {
  TEXT_TITLE = 0,
  TEXT_CORNER_TOP_LEFT = 1,
  TEXT_CORNER_TOP_LEFT_SECOND = 2,
  TEXT_CORNER_TOP_RIGHT = 3,
  TEXT_CORNER_BOTTOM_LEFT = 4,
  TEXT_CORNER_BOTTOM_RIGHT = 5,
  TEXT_X_TITLE = 6,
  TEXT_X_UNITS = 7,
  TEXT_Y_TITLE = 8,
  TEXT_Y_UNITS = 9,
};

inline constexpr int kRectangularTextCount = 10;

class MPlotRectangularSettings {
 public:
  MPlotRectangularSettings() = default;
  MPlotRectangularSettings(const MPlotRectangularSettings&) = default;
  MPlotRectangularSettings& operator=(const MPlotRectangularSettings&) = default;
  virtual ~MPlotRectangularSettings() = default;

  // Everything but, unless `userTextsOnly` is false, the default texts: a
  // plot that receives settings meant for several plots keeps the default
  // texts its own code gave it.
  void CopyFrom(const MPlotRectangularSettings& source, bool userTextsOnly);

  // The user text when it is not empty, else the default text; empty for
  // an index outside 0 to 9.
  const std::string& GetText(int index) const;

  std::string m_astrDefaultTexts[kRectangularTextCount];
  std::string m_astrUserTexts[kRectangularTextCount];
  MPlotAxis xAxis;
  MPlotAxis yAxis;
  // While the plot renders for output the plot area is framed, not filled.
  bool transparentPlotArea = true;
  // The diagonal y = x across the shared range of the major ticks.
  bool showOneToOneLine = false;
  // Copied with the settings; the settings pages give it its meaning.
  int m_nPageOption = 2;
};

}  // namespace plotting
