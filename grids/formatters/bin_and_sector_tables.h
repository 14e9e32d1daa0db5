#pragma once
// The statistics of one column in classes of another: by bin of a bin
// column, and by direction sector with recovery, frequency and, for a mean
// speed, the Weibull parameters. Each ends with a row over all classes and
// one over all data.

#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaStatisticsByBin;
class CVizadivaStatisticsBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterStatisticsByBin : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterStatisticsByBin(const aeolyx_engine_lib::CVizadivaStatisticsByBin& unit);

  int GetNumberOfColumns() const override { return 9; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // A bin's edges stand without data; its third column counts its values.
  bool RestsOnTheSelection(int col, int /*row*/) const override { return col >= 2; }
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col == 2; }
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  int GetBinCount() const;

  const aeolyx_engine_lib::CVizadivaStatisticsByBin* m_pResult;
};

class CGridFormatterStatisticsBySector : public CGridFormatterBasic {
 public:
  // The unit must outlive the formatter; sectors are labelled as the user
  // chose.
  explicit CGridFormatterStatisticsBySector(const aeolyx_engine_lib::CVizadivaStatisticsBySector& unit);

  // The Weibull columns only for a mean wind speed.
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // The possible and the valid steps of each sector.
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col == 1 || col == 2; }
  int GetAlignment(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelOptions;

 private:
  int GetSectorCount() const;

  const aeolyx_engine_lib::CVizadivaStatisticsBySector* m_pResult;
};

}  // namespace ui
