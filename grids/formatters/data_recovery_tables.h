#pragma once
// The data-coverage window's tables: possible records, valid records or the
// recovery rate of the selected columns by an interval (bin, hour, month,
// sector, month of the dataset), by height, by month and hour and by year
// and month. The units are the window's, already computed; no table counts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaDataRecoveryBin;
class CVizadivaDataRecoveryByBin;
class CVizadivaDataRecoveryByHeight;
class CVizadivaDataRecoveryByHour;
class CVizadivaDataRecoveryByMonth;
class CVizadivaDataRecoveryByMonthAndHour;
class CVizadivaDataRecoveryByMonthOfDataSet;
class CVizadivaDataRecoveryBySector;
class CVizadivaDataRecoveryByYearAndMonth;
}  // namespace aeolyx_engine_lib

namespace ui {

// What every recovery table shares: the value kind shown (an
// EDataRecoveryValue) and the texts of a bin's rate and value.
class CGridFormatterDataRecovery : public CGridFormatterBasic {
 public:
  CGridFormatterDataRecovery(std::int32_t valueKind, int decimalsDRR);

  virtual int GetRateDecimals() const { return m_nDecimalsDRR; }

  // The whole bin for a negative index, else one column's entry; empty
  // without possible records.
  QString FormatRecoveryRate(const aeolyx_engine_lib::CVizadivaDataRecoveryBin& bin, int columnIndex) const;
  // The value of m_eValueKind, counts grouped.
  QString FormatBinValue(const aeolyx_engine_lib::CVizadivaDataRecoveryBin& bin, int columnIndex) const;

  // "Data Recovery Rate (%)", "Valid Data Points" or "Possible Data Points".
  QString GetValueKindTitle() const;

  std::int32_t m_eValueKind;
  int m_nDecimalsDRR;

 protected:
  // The last row and the last column pale blue, their crossing a shade.
  platform::ColorRef GetTotalsBackground(int col, int row) const;
};

// An interval per data column and "all" last; a row per selected data
// column and all of them last. Derived tables give the intervals.
class CGridFormatterDataRecoveryByInterval : public CGridFormatterDataRecovery {
 public:
  using CGridFormatterDataRecovery::CGridFormatterDataRecovery;

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override {
    return GetTotalsBackground(col, row);
  }

 protected:
  virtual std::size_t GetIntervalCount() const = 0;
  virtual const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetIntervalBin(std::size_t interval) const = 0;
  virtual const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetAllIntervalsBin() const = 0;
  virtual std::size_t GetColumnLabelCount() const = 0;
  // UTF-8.
  virtual const std::string& GetColumnLabel(std::size_t column) const = 0;
  // The heading over an interval column (heading row 1 of 2, or the bottom
  // rows where a table has more) and over the all-intervals column.
  virtual QString GetIntervalHeading(std::size_t interval, int headingRow) const = 0;
  virtual QString GetAllIntervalsHeading(int headingRow) const = 0;
  virtual int GetDataColumnWidth() const = 0;
};

class CGridFormatterDataRecoveryByBin : public CGridFormatterDataRecoveryByInterval {
 public:
  // The unit must outlive the formatter.
  CGridFormatterDataRecoveryByBin(std::int32_t valueKind, int decimalsDRR,
                                  const aeolyx_engine_lib::CVizadivaDataRecoveryByBin& unit);

  int m_nBinDecimals;

 protected:
  std::size_t GetIntervalCount() const override;
  const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetIntervalBin(std::size_t interval) const override;
  const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetAllIntervalsBin() const override;
  std::size_t GetColumnLabelCount() const override;
  const std::string& GetColumnLabel(std::size_t column) const override;
  QString GetIntervalHeading(std::size_t interval, int headingRow) const override;
  QString GetAllIntervalsHeading(int headingRow) const override;
  int GetDataColumnWidth() const override;

 private:
  const aeolyx_engine_lib::CVizadivaDataRecoveryByBin* m_pResult;
};

class CGridFormatterDataRecoveryByHour : public CGridFormatterDataRecoveryByInterval {
 public:
  CGridFormatterDataRecoveryByHour(std::int32_t valueKind, int decimalsDRR,
                                   const aeolyx_engine_lib::CVizadivaDataRecoveryByHour& unit);

 protected:
  std::size_t GetIntervalCount() const override;
  const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetIntervalBin(std::size_t interval) const override;
  const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetAllIntervalsBin() const override;
  std::size_t GetColumnLabelCount() const override;
  const std::string& GetColumnLabel(std::size_t column) const override;
  QString GetIntervalHeading(std::size_t interval, int headingRow) const override;
  QString GetAllIntervalsHeading(int headingRow) const override;
  int GetDataColumnWidth() const override;

 private:
  const aeolyx_engine_lib::CVizadivaDataRecoveryByHour* m_pResult;
};

class CGridFormatterDataRecoveryByMonth : public CGridFormatterDataRecoveryByInterval {
 public:
  CGridFormatterDataRecoveryByMonth(std::int32_t valueKind, int decimalsDRR,
                                    const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& unit);

 protected:
  std::size_t GetIntervalCount() const override;
  const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetIntervalBin(std::size_t interval) const override;
  const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetAllIntervalsBin() const override;
  std::size_t GetColumnLabelCount() const override;
  const std::string& GetColumnLabel(std::size_t column) const override;
  QString GetIntervalHeading(std::size_t interval, int headingRow) const override;
  QString GetAllIntervalsHeading(int headingRow) const override;
  int GetDataColumnWidth() const override;

 private:
  const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth* m_pResult;
};

class CGridFormatterDataRecoveryBySector : public CGridFormatterDataRecoveryByInterval {
 public:
  CGridFormatterDataRecoveryBySector(std::int32_t valueKind, int decimalsDRR,
                                     const aeolyx_engine_lib::CVizadivaDataRecoveryBySector& unit);

  std::vector<float> m_vecSectorDirections;  // the sectors' centres, in sector order
  int m_nDirectionDecimals;

 protected:
  std::size_t GetIntervalCount() const override;
  const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetIntervalBin(std::size_t interval) const override;
  const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetAllIntervalsBin() const override;
  std::size_t GetColumnLabelCount() const override;
  const std::string& GetColumnLabel(std::size_t column) const override;
  QString GetIntervalHeading(std::size_t interval, int headingRow) const override;
  QString GetAllIntervalsHeading(int headingRow) const override;
  int GetDataColumnWidth() const override;

 private:
  const aeolyx_engine_lib::CVizadivaDataRecoveryBySector* m_pResult;
};

// Three heading rows: the title, the years (merged over their months) and
// the months; rates always with one decimal.
class CGridFormatterDataRecoveryByMonthOfDataSet : public CGridFormatterDataRecoveryByInterval {
 public:
  CGridFormatterDataRecoveryByMonthOfDataSet(std::int32_t valueKind, int decimalsDRR,
                                             const aeolyx_engine_lib::CVizadivaDataRecoveryByMonthOfDataSet& unit);

  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  int GetRateDecimals() const override { return 1; }

 protected:
  std::size_t GetIntervalCount() const override;
  const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetIntervalBin(std::size_t interval) const override;
  const aeolyx_engine_lib::CVizadivaDataRecoveryBin& GetAllIntervalsBin() const override;
  std::size_t GetColumnLabelCount() const override;
  const std::string& GetColumnLabel(std::size_t column) const override;
  QString GetIntervalHeading(std::size_t interval, int headingRow) const override;
  QString GetAllIntervalsHeading(int headingRow) const override;
  int GetDataColumnWidth() const override;

 private:
  std::uint64_t GetIntervalYear(std::size_t interval) const;

  const aeolyx_engine_lib::CVizadivaDataRecoveryByMonthOfDataSet* m_pResult;
};

// A row per measurement height: its columns and counts; the value kind is
// not used.
class CGridFormatterDataRecoveryByHeight : public CGridFormatterDataRecovery {
 public:
  CGridFormatterDataRecoveryByHeight(std::int32_t valueKind, int decimalsDRR,
                                     const aeolyx_engine_lib::CVizadivaDataRecoveryByHeight& unit);

  int GetNumberOfColumns() const override { return 5; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaDataRecoveryByHeight* m_pResult;
};

// Months across, hours down, with the all-months column and all-hours row
// from the window's own by-month and by-hour units.
class CGridFormatterDataRecoveryByMonthAndHour : public CGridFormatterDataRecovery {
 public:
  // All three units must outlive the formatter and cover the same columns
  // and period.
  CGridFormatterDataRecoveryByMonthAndHour(std::int32_t valueKind, int decimalsDRR,
                                           const aeolyx_engine_lib::CVizadivaDataRecoveryByMonthAndHour& unit,
                                           const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& byMonth,
                                           const aeolyx_engine_lib::CVizadivaDataRecoveryByHour& byHour);

  int GetNumberOfColumns() const override { return 13; }
  int GetNumberOfRows() const override { return 25; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override {
    return GetTotalsBackground(col, row);
  }

 private:
  const aeolyx_engine_lib::CVizadivaDataRecoveryByMonthAndHour* m_pResult;
  const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth* m_pResultByMonth;
  const aeolyx_engine_lib::CVizadivaDataRecoveryByHour* m_pResultByHour;
};

// Months across, years down, and the by-month unit's months as the last
// row.
class CGridFormatterDataRecoveryByYearAndMonth : public CGridFormatterDataRecovery {
 public:
  CGridFormatterDataRecoveryByYearAndMonth(std::int32_t valueKind, int decimalsDRR,
                                           const aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth& unit,
                                           const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth& byMonth);

  int GetNumberOfColumns() const override { return 12; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col >= -1 ? 60 : 40; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  const aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth* m_pResult;
  const aeolyx_engine_lib::CVizadivaDataRecoveryByMonth* m_pResultByMonth;
};

}  // namespace ui
