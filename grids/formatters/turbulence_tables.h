#pragma once
// Turbulence intensity of one or more speed columns by hour of day, month,
// direction sector and speed bin: one row per bin and a total row, one
// group of eight columns per analysed column (count, frequency, mean, SD,
// P70, representative TI, peak, standard error of the mean). Neighbouring
// groups alternate between two shades; the speed table marks the bin that
// holds 15 m/s. Beside them, the table by measurement height: a row per
// speed sensor, dataset by dataset, over all speeds and at 15 m/s with the
// sensor's IEC turbulence category.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaTurbulence;
class CVizadivaTurbulenceBin;
class CVizadivaTurbulenceByHourCaboodle;
class CVizadivaTurbulenceByMonthCaboodle;
class CVizadivaTurbulenceBySectorCaboodle;
class CVizadivaTurbulenceBySpeedCaboodle;
class CVizadivaTurbulenceByHeightCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterTurbulence : public CGridFormatterBasic {
 public:
  // The decimals of the TI values from the user's preference.
  explicit CGridFormatterTurbulence(bool showFrequency);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return GetNumberOfBins() + 1; }
  int GetNumberOfHeadingRows() const override { return 4; }
  int GetNumberOfRowHeadingColumns() const override { return 1; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  virtual int GetNumberOfLeadingColumns() const = 0;
  virtual int GetNumberOfColumnsPerGroup() const { return 8; }
  virtual bool ShowP70Column() const { return false; }
  virtual bool IsReferenceSpeedRow(int /*row*/) const { return false; }
  virtual int GetNumberOfGroups() const = 0;
  virtual int GetNumberOfBins() const = 0;
  // The cell's group has a bin for the row.
  virtual bool HasBin(int col, int row) const = 0;
  virtual bool IsBinRow(int row) const { return row < GetNumberOfBins(); }
  virtual bool IsTotalRow(int row) const { return !IsBinRow(row); }
  // Bin `row` of the cell's group's unit; asked only where HasBin holds.
  virtual const aeolyx_engine_lib::CVizadivaTurbulenceBin& GetBin(int col, int row) const;
  // The values of the group's unit over all bins; 0 for a group outside
  // the entries.
  virtual std::uint64_t GetTotalCount(int group) const;

  // By kind (0 to 7) of a group column; 0 for a hidden one, 30 outside.
  int GetGroupColumnWidth(int kind) const;
  QString GetGroupCellText(int col, int row) const;

  int m_nDecimalsStandardError = 4;
  int m_nDecimalsTI;
  bool m_bShowFrequency;

 protected:
  // The words that name the division in the headings: over the row
  // headings, under "Data Points", and over "Frequency".
  struct SDivisionWords {
    const char* m_sCorner;
    const char* m_sPoints;
    const char* m_sPointsUnder;
    const char* m_sFrequency;
  };
  virtual SDivisionWords GetDivisionWords() const = 0;
  virtual QString GetBinRowHeading(int row) const = 0;
  virtual int GetRowHeadingWidth() const { return 45; }
  virtual QString GetLeadingHeadingText(int /*col*/, int /*headingRow*/) const { return {}; }
  virtual int GetLeadingColumnWidth(int /*col*/) const { return 60; }
  virtual QString GetLeadingCellText(int /*col*/, int /*row*/) const { return {}; }
  // The group of a column at or after the leading columns, else -1.
  int GetGroupOfColumn(int col) const;
  // Null for a group outside the entries.
  virtual const aeolyx_engine_lib::CVizadivaTurbulence* GetGroupUnit(int group) const = 0;
  // The entry's label (UTF-8) shown over its group.
  virtual std::string GetGroupLabel(int group) const = 0;
  // The sector and speed tables: as many rows as the unit with most bins,
  // each group's cells only down to its own bins.
  int GetLargestBinCount() const;
  bool GroupHasBin(int col, int row) const;
};

class CGridFormatterTurbulenceByHour final : public CGridFormatterTurbulence {
 public:
  // The caboodle must outlive the formatter.
  explicit CGridFormatterTurbulenceByHour(const aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle& result);

  int GetNumberOfLeadingColumns() const override { return 0; }
  int GetNumberOfGroups() const override;
  int GetNumberOfBins() const override { return 24; }
  bool HasBin(int /*col*/, int row) const override { return row >= 0 && row < 24; }

 private:
  SDivisionWords GetDivisionWords() const override { return {"Hour", "Points In", "Hour", "Hour"}; }
  QString GetBinRowHeading(int row) const override;
  int GetRowHeadingWidth() const override { return 90; }
  const aeolyx_engine_lib::CVizadivaTurbulence* GetGroupUnit(int group) const override;
  std::string GetGroupLabel(int group) const override;

  const aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle* m_pResult;
  std::vector<QString> m_vecHourLabels;
};

class CGridFormatterTurbulenceByMonth final : public CGridFormatterTurbulence {
 public:
  explicit CGridFormatterTurbulenceByMonth(const aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle& result);

  int GetNumberOfLeadingColumns() const override { return 0; }
  int GetNumberOfGroups() const override;
  int GetNumberOfBins() const override { return 12; }
  bool HasBin(int /*col*/, int row) const override { return row >= 0 && row < 12; }

 private:
  SDivisionWords GetDivisionWords() const override { return {"Month", "Points In", "Month", "Month"}; }
  QString GetBinRowHeading(int row) const override;
  const aeolyx_engine_lib::CVizadivaTurbulence* GetGroupUnit(int group) const override;
  std::string GetGroupLabel(int group) const override;

  const aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle* m_pResult;
};

class CGridFormatterTurbulenceBySector final : public CGridFormatterTurbulence {
 public:
  // Sectors are labelled as the user chose.
  explicit CGridFormatterTurbulenceBySector(const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& result);

  int GetNumberOfLeadingColumns() const override { return 2; }
  int GetNumberOfGroups() const override;
  int GetNumberOfBins() const override { return GetLargestBinCount(); }
  bool HasBin(int col, int row) const override { return GroupHasBin(col, row); }

  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelOptions;

 private:
  SDivisionWords GetDivisionWords() const override { return {"Sector", "Points in", "Sector", "Sector"}; }
  QString GetBinRowHeading(int row) const override;
  QString GetLeadingHeadingText(int col, int headingRow) const override;
  int GetLeadingColumnWidth(int col) const override { return col == 0 ? 60 : 120; }
  QString GetLeadingCellText(int col, int row) const override;
  const aeolyx_engine_lib::CVizadivaTurbulence* GetGroupUnit(int group) const override;
  std::string GetGroupLabel(int group) const override;

  const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle* m_pResult;
};

class CGridFormatterTurbulenceBySpeed final : public CGridFormatterTurbulence {
 public:
  // The reference bin is the first unit's first bin from below 15 m/s to
  // 15 m/s or more.
  explicit CGridFormatterTurbulenceBySpeed(const aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle& result);

  int GetNumberOfLeadingColumns() const override { return 3; }
  bool ShowP70Column() const override { return true; }
  bool IsReferenceSpeedRow(int row) const override { return row == m_nReferenceBinIndex; }
  int GetNumberOfGroups() const override;
  int GetNumberOfBins() const override { return GetLargestBinCount(); }
  bool HasBin(int col, int row) const override { return GroupHasBin(col, row); }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  platform::ColorRef m_crReferenceBin;
  int m_nReferenceBinIndex = -1;

 private:
  SDivisionWords GetDivisionWords() const override { return {"Bin", "Points", "In Bin", "Bin"}; }
  QString GetBinRowHeading(int row) const override;
  QString GetLeadingHeadingText(int col, int headingRow) const override;
  int GetLeadingColumnWidth(int col) const override { return col == 0 ? 60 : 50; }
  QString GetLeadingCellText(int col, int row) const override;
  const aeolyx_engine_lib::CVizadivaTurbulence* GetGroupUnit(int group) const override;
  std::string GetGroupLabel(int group) const override;

  const aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle* m_pResult;
};

class CGridFormatterTurbulenceByHeight final : public CGridFormatterBasic {
 public:
  // The caboodle must outlive the formatter.
  explicit CGridFormatterTurbulenceByHeight(const aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle& result);

  int GetNumberOfColumns() const override { return 11; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 4; }
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The 15 m/s columns tinted; every other dataset's rows darker.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle* m_pResult;
};

}  // namespace ui
