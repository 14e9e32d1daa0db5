#pragma once
// For tests: a formatter of any size whose texts name their cell ("c1 r2",
// "h0 c1" for heading row 0 of column 1, "r3 h0" for row-heading column 0
// of row 3), with widths, ranges, colours and tooltips set by the test.

#include <QString>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "grids/formatters/grid_formatter.h"

namespace ui::testing {

// A cell and the text a table shows there, for tables of cases.
struct SCellCase {
  int col;
  int row;
  const char* text;
};

// Statistics of a column with these figures, the rest at their defaults.
inline aeolyx_engine_lib::CStatsDataColumn MakeColumnStats(std::uint64_t count, float mean, float min, float max) {
  aeolyx_engine_lib::CStatsDataColumn stats;
  stats.m_nCount = count;
  stats.m_fMean = mean;
  stats.m_fMin = min;
  stats.m_fMax = max;
  return stats;
}

// The logger export of the test data whose channels carry serial numbers
// and slopes.
inline const char* const kLoggerExportFile = "nrg/004310_2022-03-17_06.10_000836_meas.txt";

// Preferences installed while the object lives, with fixed identity
// texts; a test derives from it to answer what its tables read.
class CInstalledTablePreferences : public aeolyx_engine_lib::IEngineLibDomainPreferences {
 public:
  CInstalledTablePreferences() { aeolyx_engine_lib::SetDomainPreferences(this); }
  CInstalledTablePreferences(const CInstalledTablePreferences&) = delete;
  CInstalledTablePreferences& operator=(const CInstalledTablePreferences&) = delete;
  ~CInstalledTablePreferences() override { aeolyx_engine_lib::SetDomainPreferences(nullptr); }
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
};

class CTableFormatter : public CGridFormatterBasic {
 public:
  CTableFormatter(int cols, int rows, int headingRows = 1, int headingCols = 1)
      : m_nCols(cols), m_nRows(rows), m_nHeadingRows(headingRows), m_nHeadingCols(headingCols) {}

  void PrepareData() override { ++m_nPrepared; }
  int GetNumberOfColumns() const override { return m_nCols; }
  int GetNumberOfRows() const override { return m_nRows; }
  int GetNumberOfHeadingRows() const override { return m_nHeadingRows; }
  int GetNumberOfRowHeadingColumns() const override { return m_nHeadingCols; }
  QString GetColumnHeadingText(int col, int headingRow) const override {
    return Find(m_headingTexts, col, headingRow, QStringLiteral("h%1 c%2").arg(headingRow).arg(col));
  }
  QString GetRowHeadingText(int row, int headingCol) const override {
    return Find(m_rowHeadingTexts, row, headingCol, QStringLiteral("r%1 h%2").arg(row).arg(headingCol));
  }
  QString GetCellText(int col, int row) const override {
    ++m_nCellTextsAsked;
    return Find(m_cellTexts, col, row, QStringLiteral("c%1 r%2").arg(col).arg(row));
  }
  QString GetCellTooltip(int col, int row) const override { return Find(m_tooltips, col, row, QString()); }
  QString GetColumnHeadingTooltip(int col, int headingRow) const override {
    return Find(m_headingTooltips, col, headingRow, QString());
  }
  int GetColumnWidth(int col) const override {
    const auto it = m_widths.find(col);
    return it == m_widths.end() ? CGridFormatterBasic::GetColumnWidth(col) : it->second;
  }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override { ranges = m_ranges; }
  platform::ColorRef GetTextColor(int col, int row) const override {
    return Find(m_textColors, col, row, CGridFormatterBasic::GetTextColor(col, row));
  }
  platform::ColorRef GetBackgroundColor(int col, int row) const override {
    return Find(m_backColors, col, row, CGridFormatterBasic::GetBackgroundColor(col, row));
  }

  int m_nCols;
  int m_nRows;
  int m_nHeadingRows;
  int m_nHeadingCols;
  std::map<std::pair<int, int>, QString> m_headingTexts;     // (column, heading row)
  std::map<std::pair<int, int>, QString> m_rowHeadingTexts;  // (row, heading column)
  std::map<std::pair<int, int>, QString> m_cellTexts;
  std::map<std::pair<int, int>, QString> m_tooltips;
  std::map<std::pair<int, int>, QString> m_headingTooltips;
  std::map<std::pair<int, int>, platform::ColorRef> m_textColors;
  std::map<std::pair<int, int>, platform::ColorRef> m_backColors;
  std::map<int, int> m_widths;
  std::vector<SCellRange> m_ranges;
  int m_nPrepared = 0;
  mutable int m_nCellTextsAsked = 0;

 private:
  template <typename T>
  static T Find(const std::map<std::pair<int, int>, T>& map, int a, int b, T fallback) {
    const auto it = map.find({a, b});
    return it == map.end() ? fallback : it->second;
  }
};

}  // namespace ui::testing
