#pragma once
// The dataset-configuration pages' tables of a frame's data columns: their
// identifiers, type names, heights, booms and places among their kind, and
// the primary column of every type.

#include <string>
#include <vector>

#include "grids/formatters/grid_formatter.h"
#include "widgets/lists/column_type_collection.h"

namespace aeolyx_engine_lib {
class CVizadivaDataColumnMetadata;
class CVizadivaPrimaryDataColumns;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterDataColumnMetadata : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter. The height heading is the unit's
  // height units in parentheses.
  CGridFormatterDataColumnMetadata(const aeolyx_engine_lib::CVizadivaDataColumnMetadata& metadata, bool colorByType,
                                   bool showCohortColumns);

  int GetNumberOfColumns() const override { return 10; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The four counting columns are 0 wide (hidden) unless shown.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  bool m_bColorByType;
  bool m_bShowCohortColumns;
  std::string m_sHeightUnits;  // UTF-8

 private:
  const aeolyx_engine_lib::CVizadivaDataColumnMetadata* m_pMetadata;
  CColumnTypeCollection m_columnTypes;
};

class CGridFormatterPrimaryDataColumns : public CGridFormatterBasic {
 public:
  explicit CGridFormatterPrimaryDataColumns(const aeolyx_engine_lib::CVizadivaPrimaryDataColumns& primaryColumns);

  int GetNumberOfColumns() const override { return 1; }
  int GetNumberOfRows() const override;
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int /*col*/, int /*row*/) const override { return 1; }

 private:
  const aeolyx_engine_lib::CVizadivaPrimaryDataColumns* m_pPrimaryColumns;
};

}  // namespace ui
