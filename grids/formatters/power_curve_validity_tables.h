#pragma once
// The tables of the power-curve validity flagging dialog: for each
// variable checked, the minimum, mean and maximum of its values and how
// many data points lie within and out of its valid range, over the whole
// data and per speed bin. Within-range columns are pale green, out-of-range
// ones pale red; total rows are a shade darker.

#include <cstdint>
#include <map>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaPowerCurveValidityOutputs;
}  // namespace aeolyx_engine_lib

namespace ui {

// A row per variable: its column and the minimum, mean and maximum of all
// its values, of those within range and of those out of range.
class CGridFormatterPCVStats : public CGridFormatterBasic {
 public:
  // The outputs must outlive the formatter.
  CGridFormatterPCVStats(const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs& outputs, int decimals);

  int GetNumberOfColumns() const override { return 10; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  int GetAlignment(int col, int row) const override;
  // A record without values gives empty cells.
  QString GetCellText(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs* m_pOutputs;
  int m_iDecimals;
};

// A row per speed bin, then all speed bins and all data; for each variable
// nine columns: the minimum, mean and maximum of all, within-range and
// out-of-range values.
class CGridFormatterPCVStatsPerBin : public CGridFormatterBasic {
 public:
  // Each variable's statistics take the decimals of its kind from the
  // table, 2 for a kind it lacks.
  CGridFormatterPCVStatsPerBin(const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs& outputs,
                               std::uint64_t columnsPerDefinition, std::uint64_t binDecimals,
                               std::map<int, int> decimalsByKind);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 130 : 70; }
  QString GetCellText(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs* m_pOutputs;
  std::uint64_t m_nColumnsPerDefinition;
  std::uint64_t m_nBinDecimals;
  std::map<int, int> m_mapDecimalsByKind;
};

// A row per variable and "Overall": the possible data points, those within
// range and those out of range with their proportions. The overall row
// shows the flagging's own counts, not sums of the rows above.
class CGridFormatterPCVValidDataPoints : public CGridFormatterBasic {
 public:
  CGridFormatterPCVValidDataPoints(const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs& outputs,
                                   int percentDecimals);

  int GetNumberOfColumns() const override { return 6; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  int GetAlignment(int col, int row) const override;
  // A share of no point is blank.
  QString GetCellText(int col, int row) const override;
  // The possible, within-range and out-of-range points.
  bool IsCountOfTheSelection(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs* m_pOutputs;
  int m_iDecimals;
};

// A row per speed bin, then all speed bins and all data: the leading
// columns give the bin's data points, then per variable the possible,
// within-range and out-of-range points and the out-of-range proportion.
class CGridFormatterPCVValidDataPointsPerBin : public CGridFormatterBasic {
 public:
  CGridFormatterPCVValidDataPointsPerBin(const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs& outputs,
                                         std::uint64_t leadingColumns, std::uint64_t columnsPerDefinition,
                                         std::uint64_t binDecimals, std::uint64_t percentDecimals);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // A bin a variable has no record for counts 0; a share of no point is
  // blank.
  QString GetCellText(int col, int row) const override;
  // The leading columns and each variable's first three.
  bool IsCountOfTheSelection(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs* m_pOutputs;
  std::uint64_t m_nLeadingColumns;
  std::uint64_t m_nColumnsPerDefinition;
  std::uint64_t m_nBinDecimals;
  std::uint64_t m_nPercentDecimals;
};

}  // namespace ui
