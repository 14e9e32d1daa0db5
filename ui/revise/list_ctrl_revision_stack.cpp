/*
 * Presents revisions in a table view on top of its own CRevisionStackModel. Fill loads the model
 * and then records each row's revision id and values flag in m_aRowRevisions, which must stay
 * parallel to the model's rows. Selection, export and stored column widths are passed on to shared
 * helpers.
 */
#include "ui/revise/list_ctrl_revision_stack.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <array>

#include "engine/model/modifications/revision.h"
#include "platform/list_view_ctrl.h"
#include "widgets/lists/table_view_files.h"

namespace ui {
namespace {

// One starting width per model column, in pixels; a column added without a width here would get 0
// and fall back to the width of its heading.
constexpr std::array<int, CRevisionStackModel::COLUMN_COUNT> kRevisionColumnWidths = {90, 140, 120, 65, 65, 75, 636};

}  // namespace

// The view is the model's parent, so Qt deletes the model with it.
CListCtrlRevisionStack::CListCtrlRevisionStack(QWidget* pParent) : QTableView(pParent), m_pModel(new CRevisionStackModel(this)) {
  platform::ApplyReportListLook(*this);
  setModel(m_pModel);
  // The selected rows in the program's light yellow, their text as it is.
  QPalette colours = palette();
  // Both groups are set so that the selection keeps its colours when the window loses the focus.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Highlight, QColor(255, 255, 205));
    colours.setColor(group, QPalette::HighlightedText, colours.color(group, QPalette::Text));
  }
  setPalette(colours);
}

void CListCtrlRevisionStack::InsertColumns() {
  // Each at least as wide as its heading, which the first widths of the
  // narrow columns would cut in the fonts here.
  const QHeaderView& header = *horizontalHeader();
  // With a header margin of 4 this is 10, so a heading 70 pixels wide raises a 65 pixel column to
  // 80, while a 90 pixel column stays as it is.
  const int nMargins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 2;
  for (int nColumn = 0; nColumn < GetColumnCount(); ++nColumn) {
    const int nHeading = header.fontMetrics().horizontalAdvance(GetColumnHeading(nColumn)) + nMargins;
    SetColumnWidth(nColumn, std::max(kRevisionColumnWidths[static_cast<std::size_t>(nColumn)], nHeading));
  }
}

// The rows are read back from the model, not from the vector passed in, so that entry n describes
// the revision displayed in row n.
void CListCtrlRevisionStack::Fill(const std::vector<aeolyx_engine_lib::CRevision>& revisions,
                                  const std::vector<std::int32_t>& categories) {
  m_pModel->Fill(revisions, categories);
  m_aRowRevisions.clear();
  m_aRowRevisions.reserve(static_cast<std::size_t>(GetItemCount()));
  for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
    const aeolyx_engine_lib::CRevision& revision = *m_pModel->GetRevision(nRow);
    m_aRowRevisions.push_back({revision.m_idRevision, revision.m_bHasValues});
  }
}

// Clears both together; otherwise m_aRowRevisions would describe rows that no longer exist.
void CListCtrlRevisionStack::DeleteAllItems() {
  m_pModel->Clear();
  m_aRowRevisions.clear();
}

QString CListCtrlRevisionStack::GetColumnHeading(int nColumn) const {
  return m_pModel->headerData(nColumn, Qt::Horizontal, Qt::DisplayRole).toString();
}

// An unknown column has width 0.
int CListCtrlRevisionStack::GetColumnWidth(int nColumn) const {
  return nColumn >= 0 && nColumn < GetColumnCount() ? horizontalHeader()->sectionSize(nColumn) : 0;
}

// An unknown column is ignored and a negative width is taken as 0.
void CListCtrlRevisionStack::SetColumnWidth(int nColumn, int nWidth) {
  if (nColumn >= 0 && nColumn < GetColumnCount()) {
    horizontalHeader()->resizeSection(nColumn, std::max(nWidth, 0));
  }
}

bool CListCtrlRevisionStack::SetItemSelected(int nRow, bool bSelected) {
  return platform::SetRowSelected(*this, nRow, bSelected);
}

std::vector<int> CListCtrlRevisionStack::GetSelectedItems() const { return platform::GetSelectedRows(*this); }

bool CListCtrlRevisionStack::ExportToTextFile(const std::string& path) const {
  return ExportTableViewToTextFile(*this, path);
}

void CListCtrlRevisionStack::SaveColumnWidths(const std::string& section, const std::string& entry) const {
  SaveTableViewColumnWidths(*this, section, entry);
}

// Finds saved widths only under the section and entry given to SaveColumnWidths. InsertColumns
// sets every width anew, so it belongs before this call.
bool CListCtrlRevisionStack::LoadColumnWidths(const std::string& section, const std::string& entry) {
  return LoadTableViewColumnWidths(*this, section, entry);
}

}  // namespace ui
