#pragma once
// Two-way divisions in which one or both ways are bins of a column: one
// statistic of a column by bin and direction sector (the wind-rose
// window's "direction and bin" breakdown), and the joint distribution of
// two binned columns as frequency or occurrences (the histogram window and
// the matrix correlation settings). The units must outlive their tables.

#include <QString>
#include <cstdint>
#include <vector>

#include "grids/formatters/statistics_table_base.h"

namespace aeolyx_engine_lib {
class CVizadivaStatisticsByBinAndDirection;
class CVizadivaStatisticsByTwoBins;
}  // namespace aeolyx_engine_lib

namespace ui {

// The bins' endpoints, a column per sector and "All"; the bins and "All".
class CGridFormatterStatisticsByBinAndDirection final : public CGridFormatterStatisticsBase {
 public:
  CGridFormatterStatisticsByBinAndDirection(const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection& unit,
                                            std::int32_t statistic);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override { return GetTotalsBackgroundColor(col, row); }

 private:
  int GetSectorCount() const;
  QString GetStatisticCellText(int sector, int row) const;

  const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection* m_pResult;
};

// The primary bins down, the secondary bins across, each closed by "All".
class CGridFormatterStatisticsByTwoBins final : public CGridFormatterBasic {
 public:
  enum EValueKind : std::int32_t { FREQUENCY, OCCURRENCES };

  CGridFormatterStatisticsByTwoBins(const aeolyx_engine_lib::CVizadivaStatisticsByTwoBins& unit,
                                    std::int32_t valueKind)
      : m_pResult(&unit), m_eValueKind(valueKind) {}

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // The last row and column read the unit's totals; a frequency is in
  // percent of all records.
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaStatisticsByTwoBins* m_pResult;
  std::int32_t m_eValueKind;
};

// "a to b" of bin `bin` of the edges, both with the decimals the whole
// list needs (at most 3), grouped. The bin must have both edges.
QString GetBinRangeText(const std::vector<float>& edges, int bin);

}  // namespace ui
