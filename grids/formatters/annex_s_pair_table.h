#pragma once
// The fitted properties of one anemometer pair of the tower-distortion
// correction: the regression of primary on control, the sine wave fitted to
// its residuals by direction, and the spread of the residuals before and
// after the correction, in one column.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CAnnexSAnemometerPairSettingsAndCalculations;
}

namespace ui {

class CGridFormatterCorrectTowerDistortionAnnexS final : public CGridFormatterBasic {
 public:
  // The pair must outlive the formatter.
  explicit CGridFormatterCorrectTowerDistortionAnnexS(
      const aeolyx_engine_lib::CAnnexSAnemometerPairSettingsAndCalculations& pair);

  int GetNumberOfColumns() const override { return 1; }
  int GetNumberOfRows() const override { return 9; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  // Heading column 0 names the block on its first row, 1 the property.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // The regression's figures only when it is valid, the fit's and the
  // residuals' only once the pair has been calculated.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // The block names over their rows.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CAnnexSAnemometerPairSettingsAndCalculations* m_pPair;
  int m_iSlopeDecimals = 4;
  int m_iInterceptDecimals = 4;
  int m_iR2Decimals = 3;
  int m_iAmplitudeDecimals = 3;
  int m_iPhaseDecimals = 0;
  int m_iResidualSDDecimals = 3;
  platform::ColorRef m_crRegression;
  platform::ColorRef m_crSineFit;
  platform::ColorRef m_crResiduals;
};

}  // namespace ui
