#pragma once
// The read-only comparison of the four Weibull fits of one speed column:
// per fit its parameters, the statistics they imply, the fit's quality and
// computing time, and a last row with the statistics of the data.

#include "grids/ultimate_grid.h"

namespace aeolyx_engine_lib {
class CVizadivaWeibullComparison;
}

namespace ui {

class CGridWeibullAlgorithmComparison : public CUltimateGrid {
 public:
  explicit CGridWeibullAlgorithmComparison(QWidget* pParent = nullptr);

  void OnSetup() override;
  // Lays the table out again and fills it; nothing while the grid has no
  // window.
  void SetResults(const aeolyx_engine_lib::CVizadivaWeibullComparison& unit);

 private:
  // The layout, headings, colours and hints, without values.
  void SetUpTable();
};

}  // namespace ui
