#pragma once
// What a modification did to each column it touched: the valid time steps,
// units, mean and, when asked, the extremes before and after the change,
// one row per column; rows the change left alone are dimmed. Changes read
// from workbooks of older versions show their speed means alone.

#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/io/workbookfiles/legacy_mod_results_before_and_after.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {

// Both tables: the data cells of a row the change left alone in the dimmed
// text on the alternative background, everything else in the defaults.
class CGridFormatterBeforeAndAfterRows : public CGridFormatterBasic {
 public:
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 protected:
  // A data cell of a row whose statistics compare equal; false outside the
  // data.
  virtual bool IsUnchanged(int col, int row) const = 0;
};

class CGridFormatterModResultsBeforeAndAfter : public CGridFormatterBeforeAndAfterRows {
 public:
  // Copies the results. Without valid time steps their three columns keep
  // width 0 (hidden); without the extremes the table ends after the mean.
  CGridFormatterModResultsBeforeAndAfter(const aeolyx_engine_lib::CModResultsBeforeAndAfter& results, int decimals,
                                         bool showMinAndMax, bool showValidTimeSteps);

  int GetNumberOfColumns() const override { return m_bShowMinAndMax ? 11 : 7; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  enum EColumn : int {
    STEPS_BEFORE,
    STEPS_AFTER,
    STEPS_CHANGE,
    UNITS,
    MEAN_BEFORE,
    MEAN_AFTER,
    MEAN_CHANGE,
    MIN_BEFORE,
    MIN_AFTER,
    MAX_BEFORE,
    MAX_AFTER
  };

  // The entry of a data cell's row; null outside the data.
  const aeolyx_engine_lib::CModResultsBeforeAndAfter::SFascinatingData* FindEntry(int col, int row) const;
  // Within the statistics' tolerance.
  bool IsUnchanged(int col, int row) const override;

  aeolyx_engine_lib::CModResultsBeforeAndAfter m_results;
  int m_nDecimals;
  bool m_bShowMinAndMax;
  bool m_bShowValidTimeSteps;
};

class CGridFormatterLegacyModResultsBeforeAndAfterSpeed : public CGridFormatterBeforeAndAfterRows {
 public:
  // Copies the records; the decimals are the user's for horizontal speeds.
  explicit CGridFormatterLegacyModResultsBeforeAndAfterSpeed(
      const LegacyFileOpen::SLegacyModResultsBeforeAndAfter& results);

  int GetNumberOfColumns() const override { return 3; }
  int GetNumberOfRows() const override { return static_cast<int>(m_aColumns.size()); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  // By the older record's own equality.
  bool IsUnchanged(int col, int row) const override;

  std::vector<LegacyFileOpen::SLegacyModResultsBeforeAndAfter::SColumn> m_aColumns;
  int m_nDecimals;
};

}  // namespace ui
