#pragma once
// Up to 40 target heights of a vertical extrapolation and, per height,
// optional targets to which the synthesized speed, speed standard
// deviation and temperature are rescaled; a blank target means none
// (-999999 in the lists). The dialog copies its settings into the lists,
// fills the columns from them, and collects the table back into them.

#include <string>
#include <vector>

#include "grids/ultimate_grid.h"

namespace ui {

class CGridVerticalExtrapolationHeights : public CUltimateGrid {
 public:
  static constexpr int kRows = 40;

  explicit CGridVerticalExtrapolationHeights(QWidget* pParent = nullptr);
  ~CGridVerticalExtrapolationHeights() override;

  void OnSetup() override;
  // Widened to the texts once the view that caps the row numbers is known.
  void OnSize(int width, int height) override;
  // Values beyond the 40 rows and missing values leave their cells empty.
  void FillColumn(int col, const std::vector<float>& values);
  // The rows before the first without a height: -999999 for an empty cell.
  std::vector<float> ReadColumn(int col) const;
  void CollectValues();
  // Widths from the three show flags; 0 hides a column.
  void SetColumnWidths();

  std::vector<float> m_vHeights;
  std::vector<float> m_vTargetSpeeds;
  std::vector<float> m_vTargetSpeedSDs;
  std::vector<float> m_vTargetTemperatures;
  std::string m_strHeightUnits = "m";
  std::string m_strSpeedUnits = "m/s";
  std::string m_strTemperatureUnits = "°C";
  bool m_bShowSpeed = true;
  bool m_bShowSpeedSD = true;
  bool m_bShowTemperature = true;
};

}  // namespace ui
