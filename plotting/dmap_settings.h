#pragma once
// The day-by-hour colour map's own settings: its texts and which way the
// hours of each day run.

#include <string>

namespace plotting {

class MPlotDMapSettings {
 public:
  MPlotDMapSettings() = default;
  MPlotDMapSettings(const MPlotDMapSettings&) = default;
  MPlotDMapSettings& operator=(const MPlotDMapSettings&) = default;
  virtual ~MPlotDMapSettings() = default;

  // The user's texts; the label travels with the settings and is not drawn.
  std::string m_strLabelText;
  std::string m_strLegendTitle;
  // What the data gave: the column's label and its units.
  std::string m_strDefaultLabelText;
  std::string m_strDefaultLegendTitle;
  // Midnight at the top of each day column.
  bool m_bInvertYAxis = false;
};

}  // namespace plotting
