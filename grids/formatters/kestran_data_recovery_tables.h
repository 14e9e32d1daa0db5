#pragma once
// The turbine maker's monthly recovery tables: a month per row and the
// entire period last, a data column or a measurement height per column,
// every rate coloured green, yellow or red.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grids/formatters/data_recovery_tables.h"

namespace aeolyx_engine_lib {
class CVizadivaKESTRANDRRByColumnAndMonth;
class CVizadivaKESTRANDRRByHeightAndMonth;
}  // namespace aeolyx_engine_lib

namespace ui {

// What both tables share: the month rows, the rate cells and their
// colours. Derived tables give their entries.
class CGridFormatterKestranDRR : public CGridFormatterDataRecovery {
 public:
  int GetNumberOfColumns() const override { return static_cast<int>(GetEntryCount()); }
  int GetNumberOfRows() const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // Decided on the unrounded rate; the entire-period row darker.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // In percent; -1 outside the table.
  float GetCellValue(int col, int row) const;

  int m_nDecimalsHeight;
  int m_nDecimalsRate;

 protected:
  CGridFormatterKestranDRR(int decimalsDRR, std::int64_t firstYear, std::int64_t firstMonth);

  virtual std::size_t GetEntryCount() const = 0;
  // Fractions from 0 to 1.
  virtual const std::vector<float>& GetMonthlyRates(std::size_t entry) const = 0;
  virtual float GetEntirePeriodRate(std::size_t entry) const = 0;

  // "80.0m"; empty for a height that is not a number.
  QString GetHeightText(float height) const;

 private:
  std::int64_t m_nFirstYear;
  std::int64_t m_nFirstMonth;
};

// Four heading rows: the title, the group names, the labels, the heights.
class CGridFormatterKestranDRRByColumnAndMonth : public CGridFormatterKestranDRR {
 public:
  // The unit must outlive the formatter.
  CGridFormatterKestranDRRByColumnAndMonth(int decimalsDRR,
                                           const aeolyx_engine_lib::CVizadivaKESTRANDRRByColumnAndMonth& unit);

  int GetNumberOfHeadingRows() const override { return 4; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 85 : 150; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 protected:
  std::size_t GetEntryCount() const override;
  const std::vector<float>& GetMonthlyRates(std::size_t entry) const override;
  float GetEntirePeriodRate(std::size_t entry) const override;

 private:
  const aeolyx_engine_lib::CVizadivaKESTRANDRRByColumnAndMonth* m_pResult;
};

// Two heading rows: the title and the heights, each height's columns in
// its tooltip.
class CGridFormatterKestranDRRByHeightAndMonth : public CGridFormatterKestranDRR {
 public:
  CGridFormatterKestranDRRByHeightAndMonth(int decimalsDRR,
                                           const aeolyx_engine_lib::CVizadivaKESTRANDRRByHeightAndMonth& unit);

  int GetNumberOfHeadingRows() const override { return 2; }
  // A height that is not a number is headed by its columns' labels.
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 85 : 75; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 protected:
  std::size_t GetEntryCount() const override;
  const std::vector<float>& GetMonthlyRates(std::size_t entry) const override;
  float GetEntirePeriodRate(std::size_t entry) const override;

 private:
  QString GetJoinedLabels(std::size_t entry) const;

  const aeolyx_engine_lib::CVizadivaKESTRANDRRByHeightAndMonth* m_pResult;
};

}  // namespace ui
