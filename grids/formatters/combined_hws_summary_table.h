#pragma once
// The combined wind-speed sensors of a dataset: per combining column its
// two source anemometers, the method, and the recovery and mean of all
// three columns.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaCombinedHWSSummary;
}

namespace ui {

class CGridFormatterCombinedHWSSummary final : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterCombinedHWSSummary(const aeolyx_engine_lib::CVizadivaCombinedHWSSummary& unit);

  int GetNumberOfColumns() const override { return 9; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  // The sources are "Primary" and "Control" when every record combines by
  // boom orientation, "Primary" and "Backup" when every one is
  // primary-backup, else "First" and "Second".
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

  const aeolyx_engine_lib::CVizadivaCombinedHWSSummary* m_pUnit;
  QString m_sRecoveryHeading;
  int m_iRecoveryDecimals = 2;

 private:
  // Whether every record was made by the calculated-column kind; false
  // without records.
  bool AllRecordsOfKind(int kind) const;
  // With the unit's speed units.
  QString GetMeanHeading() const;
};

}  // namespace ui
