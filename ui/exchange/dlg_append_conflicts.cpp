/*
 * Shows a filtered, read-only view of a list of discrepancies. A combo box picks the kind and a
 * check box limits the view to unresolved entries; a change to either runs FillList, which refills
 * the list control from the caller's list. The constructor only lays out and connects the
 * controls, and OnInitDialog then fills the combo box and the list.
 */
#include "ui/exchange/dlg_append_conflicts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_discrepancies.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

CDlgAppendConflicts::CDlgAppendConflicts(const aeolyx_engine_lib::CDiscrepancyList* pDiscrepancies, QWidget* pParent)
    : CHTMLHelpDialog(IDD_APPEND_CONFLICTS, pParent),
      m_pDiscrepancies(pDiscrepancies),
      m_pList(new CListCtrlDiscrepancies(this)),
      m_pKind(new CComboBoxOfIntegers(this)),
      m_pUnresolvedOnly(new QCheckBox(QStringLiteral("Show unresolved conflicts only"), this)) {
  setWindowTitle(QStringLiteral("Append Conflicts"));
  setSizeGripEnabled(true);
  m_strPlacementSection = "WindowPlacement-AppendConflicts";
  m_pList->m_clrSelectedBackground = platform::MakeColorRef(255, 255, 205);
  SetControlID(*m_pList, IDC_CONFLICTS_LIST);
  SetControlID(*m_pKind, IDC_CONFLICTS_KIND);
  SetControlID(*m_pUnresolvedOnly, IDC_CONFLICTS_UNRESOLVED_ONLY);
  auto* pLayout = new QVBoxLayout(this);
  auto* pFilters = new QHBoxLayout();
  auto* pKindLabel = new QLabel(QStringLiteral("Show conflicts of type"), this);
  SetControlID(*pKindLabel, 4224);
  pFilters->addWidget(pKindLabel);
  pFilters->addWidget(m_pKind);
  pFilters->addWidget(m_pUnresolvedOnly);
  pFilters->addStretch();
  pLayout->addLayout(pFilters);
  pLayout->addWidget(m_pList, 1);
  AddOkAndHelpButtons(*pLayout);
  // activated and clicked fire on user actions only, so the setCurrentIndex and setChecked calls
  // in OnInitDialog cause no extra refill.
  connect(m_pKind, &QComboBox::activated, this, [this] { FillList(); });
  connect(m_pUnresolvedOnly, &QCheckBox::clicked, this, [this](bool bChecked) {
    m_bShowUnresolvedOnly = bChecked;
    FillList();
  });
}

bool CDlgAppendConflicts::OnInitDialog() {
  const platform::CWaitCursor wait;
  CHTMLHelpDialog::OnInitDialog();
  // The numbers are the kinds that FillList hands to the list as its filter, so they must match
  // the kinds the discrepancies carry.
  m_pKind->FillFromPairs({{0, "<all types>"},
                          {1, "Dataset properties"},
                          {2, "Data column roster"},
                          {3, "Data column properties"},
                          {4, "Time series data"},
                          {5, "Flag properties"}});
  m_pKind->setCurrentIndex(0);
  m_pUnresolvedOnly->setChecked(m_bShowUnresolvedOnly);
  FillList();
  setMinimumSize(utilities::TwipsToPixelsX(12000), utilities::TwipsToPixelsY(7500));
  return false;
}

// Reads the kind from the combo box at every call. With no entry selected it passes -1, and
// without a source list it leaves the control as it is.
void CDlgAppendConflicts::FillList() {
  std::int64_t kind = -1;
  if (!m_pKind->GetSelectedItemData(kind)) {
    kind = -1;
  }
  if (m_pDiscrepancies != nullptr) {
    m_pList->Fill(*m_pDiscrepancies, static_cast<std::int32_t>(kind), m_bShowUnresolvedOnly);
  }
}

}  // namespace ui
