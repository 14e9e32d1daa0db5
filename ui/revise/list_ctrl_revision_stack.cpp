#include "ui/revise/list_ctrl_revision_stack.h"

#include <algorithm>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/number_format.h"
#include "engine/model/modifications/revision.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "reports/history/revision_texts.h"

namespace ui {

CListCtrlRevisionStack::CListCtrlRevisionStack(QWidget* pParent) : CTTMediocreListCtrl(pParent) {
  m_clrSelectedBackground = platform::MakeColorRef(255, 255, 205);
}

void CListCtrlRevisionStack::InsertColumns() {
  using platform::EColumnAlignment;
  InsertColumn(0, QStringLiteral("Revision"), EColumnAlignment::Left, 90);
  InsertColumn(1, QStringLiteral("User"), EColumnAlignment::Left, 140);
  InsertColumn(2, QStringLiteral("Date/Time"), EColumnAlignment::Left, 120);
  InsertColumn(3, QStringLiteral("Undoable?"), EColumnAlignment::Right, 65);
  InsertColumn(4, QStringLiteral("Trimmable?"), EColumnAlignment::Right, 65);
  InsertColumn(5, QStringLiteral("Size (kB)"), EColumnAlignment::Right, 75);
  InsertColumn(6, QStringLiteral("Description"), EColumnAlignment::Left, 636);
}

void CListCtrlRevisionStack::Fill(const std::vector<aeolyx_engine_lib::CRevision>& revisions,
                                  const std::vector<std::int32_t>& categories) {
  DeleteAllItems();
  m_aRowRevisions.clear();
  m_aRowRevisions.reserve(revisions.size());
  std::vector<const aeolyx_engine_lib::CRevision*> shown;
  shown.reserve(revisions.size());
  for (auto it = revisions.rbegin(); it != revisions.rend(); ++it) {
    const std::int32_t category = aeolyx_engine_lib::GetModificationCategory(it->m_iSettingsKind);
    if (std::find(categories.begin(), categories.end(), category) != categories.end()) {
      shown.push_back(&*it);
    }
  }
  // The rows at once: one by one, each insertion moves the rows after it.
  SetItemCount(static_cast<int>(shown.size()));
  for (std::size_t n = 0; n < shown.size(); ++n) {
    FillRow(static_cast<int>(n), *shown[n]);
  }
}

void CListCtrlRevisionStack::FillRow(int nRow, const aeolyx_engine_lib::CRevision& revision) {
  const QString yes = QStringLiteral("Yes");
  SetCellText(nRow, 0, QString::fromStdString(revision.m_idRevision));
  SetCellText(nRow, 1, QString::fromStdString(revision.m_sUserName));
  SetCellText(nRow, 2,
              QString::fromStdString(date_time_functions::FormatDateTime(
                  date_time_functions::ToLocalTime(revision.m_dtCreated), 1, 3, ' ', false, false)));
  SetCellText(nRow, 3, revision.CanBeUndone() ? yes : QString());
  SetCellText(nRow, 4, revision.m_bHasValues ? yes : QString());
  SetCellText(nRow, 5, QString::fromStdString(RevisionSizeText(revision.GetSizeInKB())));
  SetCellText(nRow, 6,
              QString::fromStdString(aeolyx_engine_lib::modification_texts::DescribeRevision(revision, false)));
  m_aRowRevisions.push_back({revision.m_idRevision, revision.m_bHasValues});
}

std::string RevisionSizeText(float fSizeInKB) {
  return utilities::FloatToString(fSizeInKB, utilities::FLOAT_TEXT_FIXED_DECIMALS, 1, true);
}

}  // namespace ui
