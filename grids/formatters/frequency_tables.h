#pragma once
// Frequency distributions: of one column over value bins with its mean, of
// one or more direction columns over sectors with calms and totals (also
// year by year), and of value bins against the hours of the day or the
// months of the year. Units read through pointers must outlive the table.

#include <QString>
#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaFrequencyByBin;
class CVizadivaFrequencyByBinAndHourOfDay;
class CVizadivaFrequencyByBinAndMonth;
class CVizadivaFrequencyBySectorAndYear;
}  // namespace aeolyx_engine_lib

namespace ui {

// The bins with their endpoints, occurrences and frequency, then "All
// bins" and the mean of the distribution.
class CGridFormatterFrequencyByBin final : public CGridFormatterBasic {
 public:
  // The windows pass the decimals the edges need, at most 7.
  CGridFormatterFrequencyByBin(const aeolyx_engine_lib::CVizadivaFrequencyByBin& result, int decimalsBinEdges)
      : m_pResult(&result), m_nDecimalsBinEdges(decimalsBinEdges) {}

  int GetNumberOfColumns() const override { return 4; }
  int GetNumberOfRows() const override { return GetBinCount() + 2; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 30 : 75; }
  QString GetCellText(int col, int row) const override;
  // A bin's endpoints stand without data; its occurrences, and all bins',
  // count the selection's values.
  bool RestsOnTheSelection(int col, int row) const override { return col >= 2 || row >= GetBinCount(); }
  bool IsCountOfTheSelection(int col, int row) const override { return col == 2 && row <= GetBinCount(); }
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  int GetBinCount() const;
  QString GetUnitsText() const;

  const aeolyx_engine_lib::CVizadivaFrequencyByBin* m_pResult;
  int m_nDecimalsBinEdges;
};

// The sectors, "Calm" and "Total", a column per direction column.
class CGridFormatterFrequencyBySector : public CGridFormatterBasic {
 public:
  struct SEntry {
    aeolyx_engine_lib::CVizadivaFrequencyBySector m_unit;  // a copy
    QString m_sLabel;
  };

  // False, adding nothing, when the unit's sectors differ in number from
  // the first unit's.
  bool AddUnit(const aeolyx_engine_lib::CVizadivaFrequencyBySector& unit, const QString& label);

  int GetNumberOfColumns() const override { return static_cast<int>(m_vecUnits.size()) + 1; }
  int GetNumberOfRows() const override { return GetSectorCount() + 2; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return m_bShowOccurrences && col >= 1; }
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::vector<SEntry> m_vecUnits;
  // Counts in place of percentages.
  bool m_bShowOccurrences = false;
  // Callers set the user's.
  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelOptions;

 private:
  int GetSectorCount() const;
  // Compass names stand for the sector labels.
  bool UsesCompassNames() const;
};

// A column per calendar year and "All data", in percent.
class CGridFormatterFrequencyBySectorAndYear final : public CGridFormatterFrequencyBySector {
 public:
  // Stops at the first refused year, keeping those added.
  bool AddUnitsByYear(const aeolyx_engine_lib::CVizadivaFrequencyBySectorAndYear& result);
  // Narrower year columns than one unit's: a long record has many years.
  int GetColumnWidth(int col) const override;
};

// Value bins down, periods of time across, each way closed by "All": the
// percentage of all data in each period and bin, or its count.
class CGridFormatterFrequencyByBinAndPeriod : public CGridFormatterBasic {
 public:
  enum EValueKind : std::int32_t { FREQUENCY, OCCURRENCES };

  int GetNumberOfColumns() const override { return m_nPeriods + 1; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  bool IsCountOfTheSelection(int /*col*/, int /*row*/) const override { return m_eValueKind == OCCURRENCES; }
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::int32_t m_eValueKind;

 protected:
  CGridFormatterFrequencyByBinAndPeriod(std::int32_t valueKind, int periods, int periodWidth)
      : m_eValueKind(valueKind), m_nPeriods(periods), m_nPeriodWidth(periodWidth) {}

  virtual const aeolyx_engine_lib::CVizadivaFrequencyByBin& GetOverall() const = 0;
  // Null for a period the unit lacks.
  virtual const aeolyx_engine_lib::CVizadivaFrequencyByBin* GetPeriod(int period) const = 0;
  // The period's values in percent of all.
  virtual float GetPeriodShare(int period) const = 0;
  virtual QString GetPeriodLabel(int period) const = 0;

 private:
  QString GetPeriodCellText(int period, int row) const;
  QString GetOverallCellText(int row) const;

  int m_nPeriods;
  int m_nPeriodWidth;
};

class CGridFormatterFrequencyByBinAndHourOfDay final : public CGridFormatterFrequencyByBinAndPeriod {
 public:
  CGridFormatterFrequencyByBinAndHourOfDay(const aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay& result,
                                           std::int32_t valueKind);

 private:
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& GetOverall() const override;
  const aeolyx_engine_lib::CVizadivaFrequencyByBin* GetPeriod(int period) const override;
  float GetPeriodShare(int period) const override;
  QString GetPeriodLabel(int period) const override;

  const aeolyx_engine_lib::CVizadivaFrequencyByBinAndHourOfDay* m_pResult;
  std::vector<QString> m_vecHourLabels;
};

class CGridFormatterFrequencyByBinAndMonth final : public CGridFormatterFrequencyByBinAndPeriod {
 public:
  CGridFormatterFrequencyByBinAndMonth(const aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth& result,
                                       std::int32_t valueKind);

 private:
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& GetOverall() const override;
  const aeolyx_engine_lib::CVizadivaFrequencyByBin* GetPeriod(int period) const override;
  float GetPeriodShare(int period) const override;
  QString GetPeriodLabel(int period) const override;

  const aeolyx_engine_lib::CVizadivaFrequencyByBinAndMonth* m_pResult;
};

}  // namespace ui
