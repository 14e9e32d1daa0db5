/*
 * Shows a possibly very long list of flagged segments without making cells for rows nobody has
 * looked at. Fill takes over the result and sets only the row count; a paint event then has
 * FillRows write the rows in view. Two vectors hold the state: m_anRowSegments maps a row to its
 * segment, and m_abRowFilled tells whether the row's cells match that mapping. Sorting reorders
 * the map and leaves the segments in place, so a change of the map must be followed by a reset of
 * the filled marks.
 */
#include "widgets/lists/list_ctrl_flagged_segments.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"

namespace ui {
namespace {

using aeolyx_engine_lib::SFlaggedSegment;

// Gives -1, 0 or 1 from operator< alone, so it serves the strings and the integers alike.
template <typename T>
int Order(const T& first, const T& second) {
  return first < second ? -1 : (second < first ? 1 : 0);
}

}  // namespace

CListCtrlFlaggedSegments::CListCtrlFlaggedSegments(QWidget* pParent) : CMediocreListCtrl(pParent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  InsertColumns();
  horizontalHeader()->setSectionsClickable(true);
  // Passing this as context ends the connection with the list.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int nColumn) { SortByColumn(nColumn); });
}

CListCtrlFlaggedSegments::~CListCtrlFlaggedSegments() = default;

void CListCtrlFlaggedSegments::InsertColumns() {
  using platform::EColumnAlignment;
  InsertColumn(0, QStringLiteral("Column"), EColumnAlignment::Left, 120);
  InsertColumn(1, QStringLiteral("Flag"), EColumnAlignment::Left, 125);
  InsertColumn(2, QStringLiteral("Start Time"), EColumnAlignment::Left, 100);
  InsertColumn(3, QStringLiteral("End Time"), EColumnAlignment::Right, 100);
  InsertColumn(4, QStringLiteral("Time Steps"), EColumnAlignment::Left, 70);
}

void CListCtrlFlaggedSegments::Fill(aeolyx_engine_lib::CVizadivaFlaggedSegments&& result) {
  // Counted before the result is moved from further down.
  const int nCount = static_cast<int>(result.m_aFlaggedSegments.size());
  ReportStatus("Creating segment list...");
  // Rows without cells, in one model change; cells are made as rows come
  // into view.
  setRowCount(nCount);
  m_result = std::move(result);
  m_anRowSegments.resize(static_cast<std::size_t>(nCount));
  // Row n shows segment n until the first sort.
  std::iota(m_anRowSegments.begin(), m_anRowSegments.end(), std::size_t{0});
  // Cells left from an earlier result may still exist; unmarked, they get their new text when they
  // are next painted.
  m_abRowFilled.assign(static_cast<std::size_t>(nCount), false);
  // No column matches -1, so the first header click after a fill sorts ascending.
  m_nSortColumn = -1;
  viewport()->update();
}

// Takes the index of a segment, not of a row; callers translate through m_anRowSegments first.
QString CListCtrlFlaggedSegments::GetSegmentText(std::size_t nSegment, int nColumn) const {
  using date_time_functions::AddTicks;
  const SFlaggedSegment& segment = m_result.m_aFlaggedSegments[nSegment];
  const aeolyx_engine_lib::SDateTime& reference = m_result.m_TimeContext.GetReferenceDate();
  // The length of one time step in ticks, in 64 bits so that index * step does not overflow for
  // long records.
  const std::int64_t step = m_result.m_TimeContext.GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond;
  // The user's short date and HH:MM; the end is that of the last step.
  const auto stamp = [&reference, step](std::int64_t index) {
    return QString::fromStdString(date_time_functions::FormatDateTime(AddTicks(reference, index * step), 2, 3, ' ',
                                                                      false, false));
  };
  switch (nColumn) {
    case 0: return QString::fromStdString(segment.m_sColumnLabel);
    case 1: return QString::fromStdString(segment.m_sFlagID);
    case 2: return stamp(segment.m_Segment.m_iFirst);
    // The end is where the last step stops, hence one more than its index. With steps of 10
    // minutes from midnight, a segment of steps 6 to 8 starts at 01:00 and ends at 01:30.
    case 3: return stamp(segment.m_Segment.m_iLast + 1);
    case 4: return QString::number(segment.m_Segment.GetNumberOfTimeSteps());
    default: return {};
  }
}

// Answers from the segments instead of the cells, so rows not painted yet, or just reordered by a
// sort, give the right text too.
QString CListCtrlFlaggedSegments::GetItemText(int nRow, int nColumn) const {
  if (nRow < 0 || nRow >= static_cast<int>(m_anRowSegments.size())) {
    return CMediocreListCtrl::GetItemText(nRow, nColumn);
  }
  return GetSegmentText(m_anRowSegments[static_cast<std::size_t>(nRow)], nColumn);
}

void CListCtrlFlaggedSegments::FillRows(int nFirst, int nLast) {
  // The cells change without a signal each: the caller paints them next.
  const QSignalBlocker blocker(model());
  // Both ends are clamped, so callers may pass a range that exceeds the list. With no rows the end
  // is -1 and the loop does not run.
  const int nEnd = std::min(nLast, static_cast<int>(m_abRowFilled.size()) - 1);
  for (int nRow = std::max(nFirst, 0); nRow <= nEnd; ++nRow) {
    if (m_abRowFilled[static_cast<std::size_t>(nRow)]) {
      continue;
    }
    m_abRowFilled[static_cast<std::size_t>(nRow)] = true;
    for (int nColumn = 0; nColumn < GetColumnCount(); ++nColumn) {
      const QString text = GetItemText(nRow, nColumn);
      // After a sort or a new fill the cell already exists and only its text is replaced.
      if (QTableWidgetItem* pItem = item(nRow, nColumn)) {
        pItem->setText(text);
      } else {
        setItem(nRow, nColumn, MakeItem(nColumn, text));
      }
    }
  }
}

bool CListCtrlFlaggedSegments::ExportToTextFile(const std::string& path) {
  // Rows that have not come into view have no cells yet, or old ones after a sort, so the whole
  // table is brought up to date before the base class writes it.
  FillRows(0, GetItemCount() - 1);
  return CMediocreListCtrl::ExportToTextFile(path);
}

bool CListCtrlFlaggedSegments::viewportEvent(QEvent* pEvent) {
  // The cells must be ready before the base class handles this same paint event, or the rows would
  // be drawn empty or with old texts.
  if (pEvent->type() == QEvent::Paint && GetItemCount() > 0) {
    const int nFirst = rowAt(0);
    const int nLast = rowAt(viewport()->height() - 1);
    if (nFirst >= 0) {
      // rowAt gives -1 below the last row, which happens when the list ends above the bottom edge;
      // then the rows are filled through to the end.
      FillRows(nFirst, nLast >= 0 ? nLast : GetItemCount() - 1);
    }
  }
  return CMediocreListCtrl::viewportEvent(pEvent);
}

std::vector<std::int64_t> CListCtrlFlaggedSegments::GetSelectedRows() const {
  // From the selection's ranges: asking every row of a long list costs a
  // search a multiple of the search itself.
  std::vector<std::int64_t> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    // Whole rows are selected, so a selected row is found through the range that starts at column
    // 0; ranges starting further right would repeat it.
    if (range.left() == 0) {
      for (int nRow = range.top(); nRow <= range.bottom(); ++nRow) {
        rows.push_back(nRow);
      }
    }
  }
  // Ranges follow the course of the selection, not the row order, so the rows are sorted, which
  // also lets unique remove repeats.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Segment indices stay valid across a sort, unlike row numbers, until the next Fill. They come in
// row order, so after a sort they need not ascend.
std::vector<std::int64_t> CListCtrlFlaggedSegments::GetSelectedSegments() const {
  std::vector<std::int64_t> segments;
  for (const std::int64_t nRow : GetSelectedRows()) {
    segments.push_back(static_cast<std::int64_t>(m_anRowSegments[static_cast<std::size_t>(nRow)]));
  }
  return segments;
}

int CListCtrlFlaggedSegments::CompareSegments(std::size_t nFirst, std::size_t nSecond, int nColumn) const {
  const SFlaggedSegment& first = m_result.m_aFlaggedSegments[nFirst];
  const SFlaggedSegment& second = m_result.m_aFlaggedSegments[nSecond];
  switch (nColumn) {
    // Compares the column's ID while the cell shows its label, so the visible labels need not be
    // in alphabetical order.
    case 0: return Order(first.m_sColumnID, second.m_sColumnID);
    case 1: return Order(first.m_sFlagID, second.m_sFlagID);
    // Times and counts compare as numbers, not as the text shown: 9 steps come before 10.
    case 2: return Order(first.m_Segment.m_iFirst, second.m_Segment.m_iFirst);
    case 3: return Order(first.m_Segment.m_iLast, second.m_Segment.m_iLast);
    case 4: return Order(first.m_Segment.GetNumberOfTimeSteps(), second.m_Segment.GetNumberOfTimeSteps());
    default: return 0;
  }
}

void CListCtrlFlaggedSegments::SortByColumn(int nColumn) {
  m_bSortAscending = nColumn == m_nSortColumn ? !m_bSortAscending : true;
  m_nSortColumn = nColumn;
  // Must be read before the sort, since the selected row numbers mean other segments afterwards.
  const std::vector<std::int64_t> selected = GetSelectedSegments();
  const std::set<std::size_t> selectedSet(selected.begin(), selected.end());
  // Equal segments keep their present order in both directions, so sorting by flag and then by
  // column leaves the flags in order within each column. Descending tests for > 0 because a
  // negated "less" would call equal segments ordered, which the sort does not allow. With first
  // steps 5, 2 and 9 the map becomes 1, 0, 2, and on a second click 2, 0, 1.
  std::stable_sort(m_anRowSegments.begin(), m_anRowSegments.end(), [this, nColumn](std::size_t first, std::size_t second) {
    const int comparison = CompareSegments(first, second, nColumn);
    return m_bSortAscending ? comparison < 0 : comparison > 0;
  });
  // Every row may now show another segment, so the existing cells count as outdated.
  m_abRowFilled.assign(m_abRowFilled.size(), false);
  clearSelection();
  for (std::size_t nRow = 0; nRow < m_anRowSegments.size(); ++nRow) {
    if (selectedSet.count(m_anRowSegments[nRow]) != 0) {
      SetItemSelected(static_cast<int>(nRow), true);
    }
  }
  viewport()->update();
}

void CListCtrlFlaggedSegments::SetRowClickHandler(std::function<void(int nRow)> handler) {
  // The copy for the arrow keys is taken before the handler is moved on to the base class, which
  // serves the mouse clicks.
  m_onRowClick = handler;
  SetClickHandler(std::move(handler));
}

void CListCtrlFlaggedSegments::keyReleaseEvent(QKeyEvent* pEvent) {
  // By the time the key is released, its press has moved the current row, so the handler gets the
  // new one. It gets -1 when there is no current cell.
  if ((pEvent->key() == Qt::Key_Up || pEvent->key() == Qt::Key_Down) && m_onRowClick) {
    m_onRowClick(currentRow());
  }
  CMediocreListCtrl::keyReleaseEvent(pEvent);
}

}  // namespace ui
