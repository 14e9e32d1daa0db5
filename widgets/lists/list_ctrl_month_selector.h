#pragma once
// The calendar months of a long-term adjustment's onsite data, one row
// each with a check box: the wind speed time steps, the coverage of speed
// and of temperature and their means in that month, so that the user can
// leave out poorly covered months. The rows' months are the list's own.

#include <map>

#include "engine/vocabulary/time/year_month.h"
#include "widgets/controls/smart_list_ctrl.h"

namespace aeolyx_engine_lib {
class CDataColumn;
class CSegmentChain;
}  // namespace aeolyx_engine_lib

namespace ui {

class CListCtrlMonthSelector : public CSmartListCtrl {
 public:
  // The decimals come from the user's preferences.
  explicit CListCtrlMonthSelector(QWidget* pParent = nullptr);

  // The six columns, headings on two lines, check boxes.
  void InsertColumns();
  // One row per month of the speed column's data in its chain; the
  // temperature column (may be null) fills its two columns for the same
  // months.
  void Fill(const aeolyx_engine_lib::CDataColumn* pSpeed, const aeolyx_engine_lib::CSegmentChain& speedChain,
            const aeolyx_engine_lib::CDataColumn* pTemperature,
            const aeolyx_engine_lib::CSegmentChain& temperatureChain);
  // Ticks exactly the rows of the months in the array.
  void CheckMonths(const aeolyx_engine_lib::CYearMonthArray& months);
  // The ticked rows' months, in row order.
  aeolyx_engine_lib::CYearMonthArray GetCheckedMonths() const;
  // Also for an empty list.
  bool AreAllChecked() const;
  int GetCheckedCount() const;

 private:
  int m_nDecimalsSpeed;
  int m_nDecimalsTemperature;
  int m_nDecimalsCoverage;
  std::map<int, aeolyx_engine_lib::CYearMonth> m_mapRowMonths;
};

}  // namespace ui
