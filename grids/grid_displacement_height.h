#pragma once
// The displacement height of a dataset's shear profile by month or by
// direction sector, in an editable one-column grid each; the page reads
// column 0 back with GetCellFloat whenever a cell changes.

#include <vector>

#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/ultimate_grid.h"

namespace ui {

class CGridDisplacementHeightBase : public CUltimateGrid {
 public:
  explicit CGridDisplacementHeightBase(QWidget* pParent = nullptr);

  int m_iDecimals = 1;

 protected:
  // Corner, headings, each value grouped with the decimals, then a
  // redraw; the row headings are the subclass's.
  void WriteTable(const QString& corner, const std::vector<QString>& rowHeadings, const std::vector<float>& values);
  void SetUpTable(int rowHeadingWidth);
};

class CGridDisplacementHeightByMonth : public CGridDisplacementHeightBase {
 public:
  explicit CGridDisplacementHeightByMonth(QWidget* pParent = nullptr);

  void OnSetup() override;
  // Twelve values from January; missing ones leave their cells empty.
  void SetValues(const std::vector<float>& values);
};

class CGridDisplacementHeightBySector : public CGridDisplacementHeightBase {
 public:
  explicit CGridDisplacementHeightBySector(QWidget* pParent = nullptr);

  void OnSetup() override;
  // One value per sector.
  void SetValues(const std::vector<float>& values);

  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelSettings;
};

}  // namespace ui
