#pragma once
// The method tables of the extreme-wind analysis: the EWTS II ratios of
// the reference to the mean speed, the 50-year results of every method,
// the independent storms and the periodic maxima. Each reads the results
// of the window's unit, which keeps them alive while a table is shown.

#include <QString>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaExtremeWindEWTS;
class CVizadivaExtremeWindMIS;
class CVizadivaExtremeWindPM;
class CVizadivaExtremeWindResults;
class CVizadivaUnitBase;
}

namespace ui {

// A row per approximation: the ratio at the unit's Weibull shape factor
// and the reference speed it gives.
class CGridFormatterExtremeWindsEWTS : public CGridFormatterBasic {
 public:
  int GetNumberOfColumns() const override { return 2; }
  int GetNumberOfRows() const override { return 3; }
  int GetNumberOfHeadingRows() const override { return 1; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaExtremeWindEWTS* m_pResult = nullptr;
  int m_nDecimals = 3;
};

// A row per method with a 50-year speed; "n/a" where there is none.
class CGridFormatterExtremeWindsResults : public CGridFormatterBasic {
 public:
  explicit CGridFormatterExtremeWindsResults(const aeolyx_engine_lib::CVizadivaExtremeWindResults& results)
      : m_pResults(&results) {}

  int GetNumberOfColumns() const override { return 1; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaExtremeWindResults* m_pResults;
};

// A row per storm: its start, end, peak time and peak value; a storm
// without valid samples keeps its row, empty on light red.
class CGridFormatterIndependentStorms : public CGridFormatterBasic {
 public:
  int GetNumberOfColumns() const override { return 4; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 1; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The storm number from 1.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaExtremeWindMIS* m_pResult = nullptr;
  const aeolyx_engine_lib::CVizadivaUnitBase* m_pUnits = nullptr;
  int m_nDecimals = 0;
};

// A row per period: its months, possible and valid points, coverage and
// maximum; a period below the unit's coverage is greyed.
class CGridFormatterPeriodicExtremeWinds : public CGridFormatterBasic {
 public:
  int GetNumberOfColumns() const override { return 4; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // "Jan 2015", or "Jan 2015 to Dec 2015" for a period of several months.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaExtremeWindPM* m_pResult = nullptr;
  const aeolyx_engine_lib::CVizadivaUnitBase* m_pUnits = nullptr;
  int m_nDecimals = 0;

 private:
  // A data cell of a period below the unit's coverage.
  bool IsInvalidPeriodCell(int col, int row) const;
};

}  // namespace ui
