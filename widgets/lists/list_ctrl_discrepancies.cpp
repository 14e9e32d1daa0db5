/*
 * Turns a list of discrepancies into coloured table rows. Fill empties the table, has InitList put
 * the columns back, then passes each discrepancy that survives the two filters to FillRow. FillRow
 * takes the status text, the colour and the columns to colour from one lookup by state, so text
 * and colour cannot disagree. Column numbers 0 to 6 are shared by the headings, the widths, the
 * row texts and the lookup, and must change together.
 */
#include "widgets/lists/list_ctrl_discrepancies.h"

#include <QAbstractItemView>

#include <vector>

#include "engine/vocabulary/discrepancies/discrepancy.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDiscrepancy;
using platform::MakeColorRef;

constexpr int kColumnCount = 7;

// The defaults describe a state without a look: empty status text, no colour (-1) and no column to
// colour.
struct SStateLook {
  const char* m_pText = "";
  std::int32_t m_clrColor = -1;
  std::vector<int> m_anColumns;
};

// In the unresolved-only view, white replaces the state colours except the purple of UNRESOLVABLE,
// which therefore still stands out there. The columns name the cells concerned: a state resolved
// using the master colours 3 (master value) and 6 (status).
SStateLook LookOfState(std::int32_t state, bool unresolvedOnly) {
  const std::int32_t white = static_cast<std::int32_t>(MakeColorRef(255, 255, 255));
  const std::int32_t base = unresolvedOnly ? white : static_cast<std::int32_t>(MakeColorRef(168, 220, 184));
  const std::vector<int> all{0, 1, 2, 3, 4, 5, 6};
  switch (state) {
    case CDiscrepancy::DISCREPANCY:
      return {"Minor discrepancy", unresolvedOnly ? white : static_cast<std::int32_t>(MakeColorRef(241, 234, 99)),
              {3, 4, 6}};
    case CDiscrepancy::DISCREPANCY_KEPT_LHS:
    case CDiscrepancy::RESOLVED_LHS: return {"Resolved using master", base, {3, 6}};
    case CDiscrepancy::DISCREPANCY_TOOK_RHS:
    case CDiscrepancy::RESOLVED_RHS: return {"Resolved using appended", base, {4, 6}};
    case CDiscrepancy::RESOLVED_OTHER: return {"Resolved", base, {6}};
    case CDiscrepancy::UNRESOLVED:
      return {"Unresolved", unresolvedOnly ? white : static_cast<std::int32_t>(MakeColorRef(246, 106, 105)), all};
    case CDiscrepancy::UNRESOLVABLE: return {"Unresolvable", static_cast<std::int32_t>(MakeColorRef(211, 104, 247)), all};
    default: return {};
  }
}

}  // namespace

const char* CListCtrlDiscrepancies::GetKindText(std::int32_t kind) {
  switch (kind) {
    case 1: return "Dataset properties";
    case 2: return "Data column roster";
    case 3: return "Data column properties";
    case 4: return "Time series data";
    case 5: return "Flag properties";
    default: return "";
  }
}

void CListCtrlDiscrepancies::InsertColumns() {
  using platform::EColumnAlignment;
  InsertColumn(0, QStringLiteral("Type"), EColumnAlignment::Left, 145);
  InsertColumn(1, QStringLiteral("Object"), EColumnAlignment::Left, 145);
  InsertColumn(2, QStringLiteral("Property"), EColumnAlignment::Left, 150);
  InsertColumn(3, QStringLiteral("Master Value"), EColumnAlignment::Left, 170);
  InsertColumn(4, QStringLiteral("Appended Value"), EColumnAlignment::Left, 170);
  InsertColumn(5, QStringLiteral("Conflict Resolution"), EColumnAlignment::Left, 0);
  InsertColumn(6, QStringLiteral("Status"), EColumnAlignment::Left, 180);
}

void CListCtrlDiscrepancies::InitList() {
  if (m_bFirstInit) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
  }
  // Dropping the old columns first keeps a repeated call from adding a second set of seven.
  setColumnCount(0);
  InsertColumns();
  // These widths override those given on insertion, so the status column ends at 140, not 180.
  // Column 5 stays at 0: it holds the note but is hidden.
  const int anWidths[kColumnCount] = {145, 145, 150, 170, 170, 0, 140};
  for (int nColumn = 0; nColumn < kColumnCount; ++nColumn) {
    SetColumnWidth(nColumn, anWidths[nColumn]);
  }
  m_bFirstInit = false;
}

void CListCtrlDiscrepancies::Fill(const aeolyx_engine_lib::CDiscrepancyList& list, std::int32_t kindFilter,
                                  bool unresolvedOnly) {
  DeleteAllItems();
  InitList();
  for (const CDiscrepancy& discrepancy : list.GetDiscrepancies()) {
    if (unresolvedOnly && aeolyx_engine_lib::IsSettledDiscrepancy(discrepancy.m_eState)) {
      continue;
    }
    // Kinds start at 1, which leaves 0 free to mean no filter.
    if (kindFilter == 0 || discrepancy.m_eKind == kindFilter) {
      FillRow(discrepancy, unresolvedOnly);
    }
  }
}

void CListCtrlDiscrepancies::FillRow(const CDiscrepancy& discrepancy, bool unresolvedOnly) {
  const SStateLook look = LookOfState(discrepancy.m_eState, unresolvedOnly);
  const int nRow = AddRow({});
  // The order of the texts is the column order set up in InsertColumns.
  const std::string texts[kColumnCount] = {GetKindText(discrepancy.m_eKind), discrepancy.m_sObject,
                                           discrepancy.m_sProperty,         discrepancy.m_sLHS,
                                           discrepancy.m_sRHS,              discrepancy.m_sNote,
                                           look.m_pText};
  for (int nColumn = 0; nColumn < kColumnCount; ++nColumn) {
    SetCellText(nRow, nColumn, QString::fromStdString(texts[nColumn]));
  }
  // A second pass writes the same text again, now with the background, so cells outside the look's
  // columns keep no colour of their own.
  for (const int nColumn : look.m_anColumns) {
    SetCellText(nRow, nColumn, QString::fromStdString(texts[nColumn]), {}, look.m_clrColor);
  }
}

}  // namespace ui
