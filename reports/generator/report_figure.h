#pragma once
// What a report makes of one graph or table element.

#include <string>

namespace ui {

// The output (PNG bytes, or the HTML table) or, when the report's selection
// cannot make it, the reason the report writes in its place.
struct SReportFigure {
  std::string strOutput;
  std::string strNoOutputReason;
};

}  // namespace ui
