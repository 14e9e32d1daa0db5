#pragma once
// The "Display settings" controls that the colour-map pages share: the
// colour-scheme combo, whose index is the scheme, the invert box and, on
// the pages that draw a grid, the grid box with its colour swatch and
// button (shown only while the grid is).

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPushButton;
class QWidget;

namespace ui {
class CColorStatic;
}

namespace plotting {

class MPlotSettings;
class MPlotSurfaceSettings;

struct SColorSchemeControls {
  QComboBox* pScheme = nullptr;
  QCheckBox* pInvert = nullptr;
  // Null on a page without a grid.
  QCheckBox* pShowGrid = nullptr;
  ui::CColorStatic* pGridColor = nullptr;
  QPushButton* pGridColorButton = nullptr;
};

// In the layout's row, and with a grid in the row below it, over four
// columns.
SColorSchemeControls AddColorSchemeControls(QWidget& page, QGridLayout& layout, int nRow, bool bGrid);
// The names in scheme order, when the page is first shown.
void FillColorSchemes(const SColorSchemeControls& controls, const std::vector<std::string>& names);
// The surface record, which holds the grid, is null without grid controls.
void LoadColorScheme(const SColorSchemeControls& controls, const MPlotSettings& general,
                     const MPlotSurfaceSettings* pSurface);
void SaveColorScheme(const SColorSchemeControls& controls, MPlotSettings& general, MPlotSurfaceSettings* pSurface);
void ShowGridColor(const SColorSchemeControls& controls, bool bShown);

}  // namespace plotting
