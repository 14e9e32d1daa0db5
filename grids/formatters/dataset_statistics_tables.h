#pragma once
// Tables of what a dataset's columns hold: the recovery statistics per
// column or per dataset, and the time steps of each column that carry each
// flag.

#include <cstdint>
#include <string>
#include <vector>

#include "grids/formatters/data_recovery_tables.h"

namespace aeolyx_engine_lib {
class CDataCoverageInfo;
class CIntMatrix;
class CVizadivaDataRecoveryStats;
class CVizadivaFlaggedData;
class CVizadivaFlaggedRecords;
}  // namespace aeolyx_engine_lib

namespace ui {

// A row per coverage record: time step, segments, points and rate; rows
// without data dimmed.
class CGridFormatterDataRecoveryStats : public CGridFormatterDataRecovery {
 public:
  // The unit (per column, or its across-workbook form) must outlive the
  // formatter; the rate decimals are the user's.
  explicit CGridFormatterDataRecoveryStats(const aeolyx_engine_lib::CVizadivaDataRecoveryStats& unit);

  int GetNumberOfColumns() const override { return 7; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  // Null past the records.
  const aeolyx_engine_lib::CDataCoverageInfo* GetRecord(int row) const;
  bool IsDimmed(int row) const;

  const aeolyx_engine_lib::CVizadivaDataRecoveryStats* m_pResult;
};

// What both flag tables share: the data column first, then a column per
// flag under one spanning heading, numbered rows.
class CGridFormatterFlaggedTable : public CGridFormatterBasic {
 public:
  int GetNumberOfColumns() const override { return static_cast<int>(GetFlagNames().size()) + 1; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 protected:
  virtual const std::vector<std::string>& GetFlagNames() const = 0;

  // The entry where the matrix has that row and entry, else 0: the units'
  // lists need not match their matrix.
  static std::int32_t GetCount(const aeolyx_engine_lib::CIntMatrix& counts, int row, int flag);
};

class CGridFormatterFlaggedData : public CGridFormatterFlaggedTable {
 public:
  explicit CGridFormatterFlaggedData(const aeolyx_engine_lib::CVizadivaFlaggedData& unit);

  int GetNumberOfRows() const override;
  // Counts with their sign.
  QString GetCellText(int col, int row) const override;

 protected:
  const std::vector<std::string>& GetFlagNames() const override;

 private:
  const aeolyx_engine_lib::CVizadivaFlaggedData* m_pResult;
};

class CGridFormatterFlaggedRecords : public CGridFormatterFlaggedTable {
 public:
  explicit CGridFormatterFlaggedRecords(const aeolyx_engine_lib::CVizadivaFlaggedRecords& unit);

  int GetNumberOfRows() const override;
  // Negative counts show as 0.
  QString GetCellText(int col, int row) const override;
  // The row's type colour over the whole row, its number included.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 protected:
  const std::vector<std::string>& GetFlagNames() const override;

 private:
  const aeolyx_engine_lib::CVizadivaFlaggedRecords* m_pResult;
};

}  // namespace ui
