#pragma once
// Hours of ice formation and presence per month of the icing flagging
// dialog: one detection's, and the observed detection against the
// reference one.

#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaIcingComparison;
class CVizadivaIcingEvents;
}  // namespace aeolyx_engine_lib

namespace ui {

// The row and colour rules both tables share: a month per row and "All"
// last, that row highlighted.
class CGridFormatterIcingTable : public CGridFormatterBasic {
 public:
  int GetNumberOfRows() const override { return GetMonthCount() + 1; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetAlignment(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 protected:
  virtual int GetMonthCount() const = 0;
  virtual int GetYearOfMonth(int month) const = 0;
  // 1 to 12.
  virtual int GetMonthOfMonth(int month) const = 0;
};

class CGridFormatterIcingEvents : public CGridFormatterIcingTable {
 public:
  // The unit must outlive the formatter; the months and their hours are
  // taken now.
  explicit CGridFormatterIcingEvents(const aeolyx_engine_lib::CVizadivaIcingEvents& unit);

  int GetNumberOfColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 59 : 80; }
  // Month cells stay empty without their chain.
  QString GetCellText(int col, int row) const override;

 protected:
  int GetMonthCount() const override;
  int GetYearOfMonth(int month) const override;
  int GetMonthOfMonth(int month) const override;

 private:
  const aeolyx_engine_lib::CVizadivaIcingEvents* m_pnsIcingEvents;
  int m_nMonths;
  std::vector<float> m_afFormationHours;
  std::vector<float> m_afPresenceHours;
};

class CGridFormatterIcingEventsComparison : public CGridFormatterIcingTable {
 public:
  // display 0: ice formation, 1: ice presence; the other block is 0 wide.
  // The months of the combined range are counted now.
  CGridFormatterIcingEventsComparison(const aeolyx_engine_lib::CVizadivaIcingComparison& comparison,
                                      bool concurrentOnly, int display);

  int GetNumberOfColumns() const override { return 6; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetColumnWidth(int col) const override;
  // Observed and reference cells are empty in months their dataset does
  // not cover.
  QString GetCellText(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 protected:
  int GetMonthCount() const override;
  int GetYearOfMonth(int month) const override;
  int GetMonthOfMonth(int month) const override;

 private:
  const aeolyx_engine_lib::CVizadivaIcingComparison* m_pnsComparison;
  int m_nMonths;
  bool m_bConcurrentOnly;
  int m_iDisplay;
};

}  // namespace ui
