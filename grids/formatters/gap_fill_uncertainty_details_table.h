#pragma once
// Every single test of the gap-filling uncertainty test for one column:
// per iteration and fold the training data and the similarity error, and
// per filling mechanism the filled segments and steps, the true and filled
// means and four error figures; then the means and overall errors over the
// tests.

#include <cstdint>
#include <string>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CReconstructionUncertaintyTestOutputs;
}

namespace ui {

class CGridFormatterReconstructionUncertaintyTestResultsColumnDetails final : public CGridFormatterBasic {
 public:
  // The outputs must outlive the table.
  CGridFormatterReconstructionUncertaintyTestResultsColumnDetails(
      const aeolyx_engine_lib::CReconstructionUncertaintyTestOutputs& outputs, std::string datasetID,
      std::string columnID);

  int GetNumberOfColumns() const override { return kFixedColumns + kMechanisms * kColumnsPerMechanism; }
  // The tests, then the mean and overall-error rows (and the relative one
  // for a wind speed); none without tests.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  static constexpr int kFixedColumns = 3;
  static constexpr int kColumnsPerMechanism = 8;
  static constexpr int kMechanisms = 5;

 private:
  QString WithUnits(const char* label) const;
  QString GetTestCellText(int col, int test) const;
  QString GetSummaryCellText(int col, int summaryRow) const;
  QString Number(float value) const;

  const aeolyx_engine_lib::CReconstructionUncertaintyTestOutputs* m_pOutputs;
  std::string m_sDatasetID;
  std::string m_sColumnID;
  QString m_sUnits;
  std::int32_t m_iDecimals = 0;
  std::int64_t m_nTests = 0;
  std::int64_t m_nFolds = 0;
  bool m_bHorizontalSpeed = false;
};

}  // namespace ui
