#pragma once
// The flagged segments of chosen columns of a dataset, a row each: column,
// flag, start, end (the end of the last step) and the number of steps. The
// list may hold tens of thousands of rows, so it makes its rows first and
// fills them afterwards, each phase with progress; a click on a heading
// sorts it (again on the same heading: the other way round).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/editing/flags/flagged_segments.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "ui/common/lists/mediocre_list_ctrl.h"

namespace ui {

class CListCtrlFlaggedSegments : public CMediocreListCtrl, public callbacks::CCallbackTransmitter {
 public:
  explicit CListCtrlFlaggedSegments(QWidget* pParent = nullptr);
  ~CListCtrlFlaggedSegments() override;

  virtual void InsertColumns();
  // The rows brought to the result's number, then filled in its order.
  void Fill(const aeolyx_engine_lib::CVizadivaFlaggedSegments& result);
  const aeolyx_engine_lib::CVizadivaFlaggedSegments& GetResult() const { return m_result; }

  std::vector<std::int64_t> GetSelectedRows() const;
  // The segment indexes of the selected rows, in row order.
  std::vector<std::int64_t> GetSelectedSegments() const;

  // Sorts by the column: its first sort ascends, a repeat on the same
  // column reverses the order. Selected segments stay selected.
  void SortByColumn(int nColumn);
  // -1, 0 or 1 for the segments at the indexes under the column's order:
  // column IDs (not labels), flag IDs, first steps, last steps, step counts.
  int CompareSegments(std::size_t nFirst, std::size_t nSecond, int nColumn) const;

  // A click on a row, and the release of the up or down arrow key, which
  // moves the selection as a click would.
  void SetRowClickHandler(std::function<void(int nRow)> handler);

 protected:
  void keyReleaseEvent(QKeyEvent* pEvent) override;

 private:
  void FillRow(int nRow, std::size_t nSegment);

  aeolyx_engine_lib::CVizadivaFlaggedSegments m_result;
  // The segment index of each row.
  std::vector<std::size_t> m_anRowSegments;
  int m_nSortColumn = -1;
  bool m_bSortAscending = true;
  std::function<void(int)> m_onRowClick;
};

}  // namespace ui
