#pragma once
// The tower-distortion comparison of anemometer pairs by direction sector.
// For one pair, the ratio or the difference of its speeds: with one
// whole-period entry the full statistics of each sector (count, mean,
// median, extremes, spread) and the summary rows, otherwise count and
// median for each period side by side. For all pairs at once, each pair's
// count and median over the whole period, with the totals (and for the
// ratio the tower distortion factors).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CStatsWithPercentiles;
class CVizadivaDifferenceBySector;
class CVizadivaRatioBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

using STowerDistortionEntries = std::vector<aeolyx_engine_lib::CVizadivaTowerDistortion::SPeriodResults>;

// What the ratio and difference tables of one pair share: the layouts'
// columns and headings, the sector numbers and the sector cells.
class CGridFormatterPeriodsBySector : public CGridFormatterBasic {
 public:
  int GetNumberOfColumns() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  QString GetCellText(int col, int row) const override;
  // A sector's midpoint stands without data; its occurrences count the
  // selection's steps.
  bool RestsOnTheSelection(int col, int /*row*/) const override { return col != 0; }
  bool IsCountOfTheSelection(int col, int /*row*/) const override {
    return IsFullStatistics() ? col == 1 : col % 2 == 1;
  }

  // Exactly one entry and the full statistics asked for.
  bool IsFullStatistics() const;

  bool m_bFullStatistics;
  QString m_sTitle;

 protected:
  // The entries must outlive the formatter.
  CGridFormatterPeriodsBySector(const STowerDistortionEntries& entries, bool fullStatistics, const QString& title)
      : m_bFullStatistics(fullStatistics), m_sTitle(title), m_pEntries(&entries) {}

  int GetNumberOfEntries() const { return static_cast<int>(m_pEntries->size()); }
  // The first entry's sectors; 0 without entries.
  int GetNumberOfSectors() const;
  // The entry of a data column.
  int GetEntryOfColumn(int col) const;
  virtual std::size_t GetNumberOfBins(int entry) const = 0;
  virtual const aeolyx_engine_lib::CStatsWithPercentiles& GetBin(int entry, std::size_t bin) const = 0;
  virtual float GetBinMidpoint(int entry, std::size_t bin) const = 0;
  // Every sector centre of the entry, empty sectors included.
  virtual std::vector<float> GetMidpoints(int entry) const = 0;
  virtual std::uint64_t GetTotalCount(int entry) const = 0;
  // A cell at or after the entry's sectors.
  virtual QString GetSummaryCellText(int col, int row, int entry) const = 0;

  const STowerDistortionEntries* m_pEntries;
};

class CGridFormatterRatioBySector final : public CGridFormatterPeriodsBySector {
 public:
  CGridFormatterRatioBySector(const STowerDistortionEntries& entries, bool fullStatistics, const QString& title)
      : CGridFormatterPeriodsBySector(entries, fullStatistics, title) {}

  // The sectors, then the total and the tower distortion factor, and in
  // the full statistics the scatter factor, the spread of the sector means
  // and the tower-effects uncertainty.
  int GetNumberOfRows() const override;
  int GetColumnWidth(int col) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaRatioBySector& GetUnit(int entry) const;
  std::size_t GetNumberOfBins(int entry) const override;
  const aeolyx_engine_lib::CStatsWithPercentiles& GetBin(int entry, std::size_t bin) const override;
  float GetBinMidpoint(int entry, std::size_t bin) const override;
  std::vector<float> GetMidpoints(int entry) const override;
  std::uint64_t GetTotalCount(int entry) const override;
  QString GetSummaryCellText(int col, int row, int entry) const override;
};

class CGridFormatterDifferenceBySector final : public CGridFormatterPeriodsBySector {
 public:
  CGridFormatterDifferenceBySector(const STowerDistortionEntries& entries, bool fullStatistics, const QString& title)
      : CGridFormatterPeriodsBySector(entries, fullStatistics, title) {}

  // The sectors and the total row.
  int GetNumberOfRows() const override { return GetNumberOfSectors() + 1; }
  // The full statistics' title with the differences' units.
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetColumnWidth(int col) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaDifferenceBySector& GetUnit(int entry) const;
  std::size_t GetNumberOfBins(int entry) const override;
  const aeolyx_engine_lib::CStatsWithPercentiles& GetBin(int entry, std::size_t bin) const override;
  float GetBinMidpoint(int entry, std::size_t bin) const override;
  std::vector<float> GetMidpoints(int entry) const override;
  std::uint64_t GetTotalCount(int entry) const override;
  QString GetSummaryCellText(int col, int row, int entry) const override;
};

// Several pairs side by side: count and median of each pair's unit.
template <class TUnit>
class CGridFormatterSectorsOfPairs : public CGridFormatterBasic {
 public:
  // The first unit added gives the sector centres. The units must outlive
  // the formatter.
  void AddUnit(const TUnit& unit);

  int GetNumberOfColumns() const override { return 2 * GetNumberOfUnits() + m_iFirstDataColumn; }
  int GetNumberOfRows() const override { return GetNumberOfSectors() + m_iSummaryRows; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // A sector's midpoint stands without data; each pair's occurrences count
  // the selection's steps.
  bool RestsOnTheSelection(int col, int /*row*/) const override { return col != 0; }
  bool IsCountOfTheSelection(int col, int /*row*/) const override {
    int unit = 0;
    bool median = false;
    return GetUnitColumn(col, unit, median) && !median;
  }
  // The pair's description over its count column.
  QString GetCellTooltip(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iFirstDataColumn;
  int m_iSummaryRows;
  int m_iDecimals;

 protected:
  CGridFormatterSectorsOfPairs(int firstDataColumn, int summaryRows, int decimals)
      : m_iFirstDataColumn(firstDataColumn), m_iSummaryRows(summaryRows), m_iDecimals(decimals) {}

  int GetNumberOfUnits() const { return static_cast<int>(m_apUnits.size()); }
  int GetNumberOfSectors() const;
  // The unit of a data column from the first data column on, and whether
  // the column is its median; false before it.
  bool GetUnitColumn(int col, int& unit, bool& median) const;
  virtual QString GetMedianHeading() const = 0;
  virtual int GetMedianWidth() const = 0;
  // A summary cell other than the total's count and label.
  virtual QString GetSummaryCellText(int col, int row) const = 0;

  std::vector<const TUnit*> m_apUnits;
  std::vector<float> m_afMidpoints;
  int m_iMidpointDecimals = 0;
};

class CGridFormatterRatioBySectorMultiple final
    : public CGridFormatterSectorsOfPairs<aeolyx_engine_lib::CVizadivaRatioBySector> {
 public:
  // The total and the tower distortion factors below the sectors.
  static constexpr int kSummaryRows = 2;

  // The window passes 1, kSummaryRows and 3.
  CGridFormatterRatioBySectorMultiple(int firstDataColumn, int summaryRows, int decimals)
      : CGridFormatterSectorsOfPairs(firstDataColumn, summaryRows, decimals) {}
  // The label of the factors' row over the first two columns as well.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  QString GetMedianHeading() const override { return QStringLiteral("Median Ratio"); }
  int GetMedianWidth() const override { return 105; }
  QString GetSummaryCellText(int col, int row) const override;
};

class CGridFormatterDifferenceBySectorMultiple final
    : public CGridFormatterSectorsOfPairs<aeolyx_engine_lib::CVizadivaDifferenceBySector> {
 public:
  // The total below the sectors.
  static constexpr int kSummaryRows = 1;

  // The window passes 1, kSummaryRows and 3.
  CGridFormatterDifferenceBySectorMultiple(int firstDataColumn, int summaryRows, int decimals)
      : CGridFormatterSectorsOfPairs(firstDataColumn, summaryRows, decimals) {}

 private:
  // With the first unit's units.
  QString GetMedianHeading() const override;
  int GetMedianWidth() const override { return 135; }
  QString GetSummaryCellText(int /*col*/, int /*row*/) const override { return {}; }
};

}  // namespace ui
