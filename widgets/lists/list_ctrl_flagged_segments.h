#pragma once
// The flagged segments of chosen columns of a dataset, a row each: column,
// flag, start, end (the end of the last step) and the number of steps. The
// list may hold tens of thousands of rows, so a fill only records the
// segments and a row's texts are written when it comes into view (or is
// read or exported); a click on a heading sorts it (again on the same
// heading: the other way round).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/editing/flags/flagged_segments.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "widgets/lists/mediocre_list_ctrl.h"

namespace ui {

class CListCtrlFlaggedSegments : public CMediocreListCtrl, public callbacks::CCallbackTransmitter {
 public:
  explicit CListCtrlFlaggedSegments(QWidget* pParent = nullptr);
  ~CListCtrlFlaggedSegments() override;

  virtual void InsertColumns();
  // The rows brought to the result's number, in its order; the list keeps
  // the result (moved in, as it may hold tens of thousands of entries).
  void Fill(aeolyx_engine_lib::CVizadivaFlaggedSegments&& result);
  // The cell's text from its row's segment, written or not yet.
  QString GetItemText(int nRow, int nColumn) const;
  // Every row written first, then the list as the base writes it.
  bool ExportToTextFile(const std::string& path);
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
  // The rows in view are written before they are painted.
  bool viewportEvent(QEvent* pEvent) override;

 private:
  QString GetSegmentText(std::size_t nSegment, int nColumn) const;
  // Writes the texts of the rows from first to last that are not written.
  void FillRows(int nFirst, int nLast);

  aeolyx_engine_lib::CVizadivaFlaggedSegments m_result;
  // The segment index of each row.
  std::vector<std::size_t> m_anRowSegments;
  // Whether a row's cells show its segment's texts.
  std::vector<bool> m_abRowFilled;
  int m_nSortColumn = -1;
  bool m_bSortAscending = true;
  std::function<void(int)> m_onRowClick;
};

}  // namespace ui
