/*
 * Presents a dataset's revisions as a flat, read-only table. Fill keeps a pointer to the caller's
 * vector and notes an index and ID for each accepted revision. Cell texts and tooltips then go
 * through GetCellText and GetRevision, which check the noted ID against the vector at each call.
 * The vector object itself must stay alive until the next Fill or Clear, because that check reads
 * it.
 */
#include "ui/revise/revision_stack_model.h"

#include <algorithm>
#include <array>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/number_format.h"
#include "engine/model/modifications/revision.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/history/revision_texts.h"

namespace ui {
namespace {

struct SRevisionColumn {
  const char* m_szHeading;
  Qt::Alignment m_alignment;
};

// Indexed by the column number, so the entries must keep the order of EColumn. A column added
// there without an entry here would get a null heading.
constexpr std::array<SRevisionColumn, CRevisionStackModel::COLUMN_COUNT> kRevisionColumns = {{
    {"Revision", Qt::AlignLeft},
    {"User", Qt::AlignLeft},
    {"Date/Time", Qt::AlignLeft},
    {"Undoable?", Qt::AlignRight},
    {"Trimmable?", Qt::AlignRight},
    {"Size (kB)", Qt::AlignRight},
    {"Description", Qt::AlignLeft},
}};

// A tooltip shows what a cell cut off by its column holds, as far as the
// lists' tooltips reach.
constexpr int kLongestRevisionToolTip = 79;

QString YesOrEmpty(bool bYes) { return bYes ? QStringLiteral("Yes") : QString(); }

}  // namespace

void CRevisionStackModel::Fill(const std::vector<aeolyx_engine_lib::CRevision>& revisions,
                               const std::vector<std::int32_t>& categories) {
  beginResetModel();
  m_pRevisions = &revisions;
  m_aRows.clear();
  m_aRows.reserve(revisions.size());
  // Counts down on an unsigned index: the test comes before the decrement, so three revisions give
  // n = 2, 1, 0 and an empty vector gives no pass at all.
  for (std::size_t n = revisions.size(); n-- > 0;) {
    const std::int32_t category = aeolyx_engine_lib::GetModificationCategory(revisions[n].m_iSettingsKind);
    // With no categories nothing matches and the list stays empty.
    if (std::find(categories.begin(), categories.end(), category) != categories.end()) {
      m_aRows.push_back({n, revisions[n].m_idRevision});
    }
  }
  endResetModel();
}

// Lets go of the caller's vector, so this belongs before that vector is destroyed.
void CRevisionStackModel::Clear() {
  beginResetModel();
  m_pRevisions = nullptr;
  m_aRows.clear();
  endResetModel();
}

const aeolyx_engine_lib::CRevision* CRevisionStackModel::GetRevision(int nRow) const {
  if (m_pRevisions == nullptr || nRow < 0 || static_cast<std::size_t>(nRow) >= m_aRows.size()) {
    return nullptr;
  }
  const SRow& row = m_aRows[static_cast<std::size_t>(nRow)];
  // Catches a history that changed since Fill. Say a row noted index 4 and four revisions remain
  // after an undo: 4 >= 4, so the row has no revision. If another revision now stands at index 4,
  // the differing ID gives the same answer.
  if (row.m_nIndex >= m_pRevisions->size() || (*m_pRevisions)[row.m_nIndex].m_idRevision != row.m_idRevision) {
    return nullptr;
  }
  return &(*m_pRevisions)[row.m_nIndex];
}

QString CRevisionStackModel::GetCellText(int nRow, int nColumn) const {
  const aeolyx_engine_lib::CRevision* pRevision = GetRevision(nRow);
  // A row that has lost its revision shows blank cells until the next Fill.
  if (pRevision == nullptr) {
    return {};
  }
  const aeolyx_engine_lib::CRevision& revision = *pRevision;
  switch (nColumn) {
    case REVISION:
      return QString::fromStdString(revision.m_idRevision);
    case USER:
      return QString::fromStdString(revision.m_sUserName);
    case DATE_TIME:
      return QString::fromStdString(date_time_functions::FormatDateTime(
          date_time_functions::ToLocalTime(revision.m_dtCreated), 1, 3, ' ', false, false));
    case UNDOABLE:
      return YesOrEmpty(revision.CanBeUndone());
    case TRIMMABLE:
      return YesOrEmpty(revision.m_bHasValues);
    case SIZE:
      return QString::fromStdString(RevisionSizeText(revision.GetSizeInKB()));
    case DESCRIPTION:
      return QString::fromStdString(aeolyx_engine_lib::modification_texts::DescribeRevision(revision, false));
    default:
      return {};
  }
}

int CRevisionStackModel::rowCount(const QModelIndex& parent) const {
  // Qt asks for the children of a cell through a valid parent; a table has none, so the answer
  // there is 0.
  return parent.isValid() ? 0 : static_cast<int>(m_aRows.size());
}

int CRevisionStackModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : COLUMN_COUNT; }

QVariant CRevisionStackModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.column() >= COLUMN_COUNT) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return GetCellText(index.row(), index.column());
    case Qt::ToolTipRole:
      // A description of 100 characters is cut to its first 79; a shorter one is shown whole.
      return GetCellText(index.row(), index.column()).left(kLongestRevisionToolTip);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(kRevisionColumns[static_cast<std::size_t>(index.column())].m_alignment |
                                 Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant CRevisionStackModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Also turns away the vertical header, so the rows carry no numbers.
  if (orientation != Qt::Horizontal || section < 0 || section >= COLUMN_COUNT) {
    return {};
  }
  const SRevisionColumn& column = kRevisionColumns[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) {
    return QString::fromLatin1(column.m_szHeading);
  }
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(column.m_alignment | Qt::AlignVCenter);
  }
  return {};
}

std::string RevisionSizeText(float fSizeInKB) {
  return utilities::FloatToString(fSizeInKB, utilities::FLOAT_TEXT_FIXED_DECIMALS, 1, true);
}

}  // namespace ui
