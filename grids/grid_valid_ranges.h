#pragma once
// The valid ranges of the power-curve validity parameters, in two editable
// grids: parameters with one range (a row each: minimum and maximum) and
// parameters with a range per wind-speed bin (a pair of columns each, a row
// per bin). Both get the page's whole list and keep, in order, the
// parameters whose number of ranges fits them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/modifications/power_curve_validity_settings.h"
#include "grids/ultimate_grid.h"

namespace ui {

struct SValidRangeParameter {
  std::string m_strName;
  std::vector<aeolyx_engine_lib::SFloatRange> m_aRanges;
  // Which variable of the settings the record stands for; copied along.
  std::int32_t m_eVariable = 0;
};

// v with max(0, 3 - order of magnitude) decimals, no grouping: 0.5000,
// 25.00, 1500, 0.000.
QString GetRangeText(float value);

class CGridValidRanges : public CUltimateGrid {
 public:
  explicit CGridValidRanges(QWidget* pParent = nullptr);

  void Fill(const std::vector<SValidRangeParameter>& parameters);
  void LayOut(int rows);

  std::vector<SValidRangeParameter> m_aShownParameters;
};

class CGridValidRangesBySpeedBin : public CUltimateGrid {
 public:
  explicit CGridValidRangesBySpeedBin(QWidget* pParent = nullptr);

  // Nothing changes (but a redraw) with fewer than two edges.
  void Fill(const std::vector<float>& binEdges, const std::vector<SValidRangeParameter>& parameters);
  void LayOut(const std::vector<SValidRangeParameter>& kept);

  std::vector<float> m_afBinEdges;
  std::vector<SValidRangeParameter> m_aShownParameters;
};

}  // namespace ui
