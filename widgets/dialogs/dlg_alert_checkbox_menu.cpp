/*
 * Shows a list of check boxes with a "Select all" box that mirrors it. The constructor's items go
 * into the list in OnInitDialog; from then on a change of a row is written back to m_items at once
 * and refreshes the box. A click on the box works the other way: it changes the rows first, then
 * saves and refreshes. As rows are saved before OK is pressed, Cancel does not restore m_items, so
 * GetItems is meant to be read after IDOK.
 */
#include "widgets/dialogs/dlg_alert_checkbox_menu.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/control_ids.h"
#include "widgets/controls/common_check_list_box.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

CDlgAlertCheckboxMenu::CDlgAlertCheckboxMenu(std::string title, std::string caption, Items items, QWidget* pParent)
    : CHTMLHelpDialog(IDD_ALERT_CHECKBOX_MENU, pParent),
      m_strTitle(std::move(title)),
      m_strCaption(std::move(caption)),
      m_items(std::move(items)),
      m_pCaption(new QLabel(QStringLiteral("Caption set by parameter"), this)),
      m_pList(new CCommonCheckListBox(this)),
      m_pSelectAll(new QCheckBox(QStringLiteral("Select all"), this)) {
  setWindowTitle(QStringLiteral("Title Set by Parameter"));
  // Laid out to its texts at the list's size of old; the caption wraps.
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setSizeConstraint(QLayout::SetFixedSize);
  m_pCaption->setWordWrap(true);
  pLayout->addWidget(m_pCaption);
  m_pList->setMinimumSize(DialogUnitsToPixels(0, 0, 206, 110).size());
  pLayout->addWidget(m_pList);
  m_pSelectAll->setTristate(true);
  // As wide as its text: a click beside the text is no click on it.
  pLayout->addWidget(m_pSelectAll, 0, Qt::AlignLeft);
  auto* pButtons = new QDialogButtonBox(this);
  pLayout->addWidget(pButtons);
  QPushButton* pOk = pButtons->addButton(QDialogButtonBox::Ok);
  pOk->setDefault(true);
  QPushButton* pCancel = pButtons->addButton(QDialogButtonBox::Cancel);
  const std::pair<QWidget*, int> controls[] = {{m_pCaption, IDC_CHECKBOX_MENU_CAPTION},
                                               {m_pList, IDC_CHECKBOX_MENU_LIST},
                                               {m_pSelectAll, IDC_CHECKBOX_MENU_SELECT_ALL},
                                               {pOk, IDOK},
                                               {pCancel, IDCANCEL}};
  for (const auto& [pControl, nID] : controls) {
    SetControlID(*pControl, nID);
  }
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_pList, &QListWidget::itemChanged, this, [this] {
    SaveData();
    UpdateSelectAll();
  });
  // clicked comes from a user's click and not from setCheckState, so UpdateSelectAll can set the
  // box without running OnSelectAll again.
  connect(m_pSelectAll, &QCheckBox::clicked, this, &CDlgAlertCheckboxMenu::OnSelectAll);
}

bool CDlgAlertCheckboxMenu::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  setWindowTitle(utilities::ToCString(m_strTitle));
  m_pCaption->setText(utilities::ToCString(m_strCaption));
  {
    // With signals on, the first SetCheck of LoadData would run SaveData: for states true, false,
    // true it would read row 2 as still unchecked and store false before LoadData got there.
    const QSignalBlocker blocker(m_pList);
    for (const auto& [label, bChecked] : m_items) {
      m_pList->AddItem(utilities::ToCString(label));
    }
    LoadData();
  }
  // The blocked signals have not refreshed the box, so it is done here once.
  UpdateSelectAll();
  return false;
}

void CDlgAlertCheckboxMenu::LoadData() {
  m_pList->UncheckAll();
  for (std::size_t n = 0; n < m_items.size(); ++n) {
    if (m_items[n].second && m_pList->IsItemEnabled(static_cast<int>(n))) {
      m_pList->SetCheck(static_cast<int>(n), 1);
    }
  }
  m_pList->OnChecksChanged();
}

void CDlgAlertCheckboxMenu::SaveData() {
  for (std::size_t n = 0; n < m_items.size() && n < static_cast<std::size_t>(m_pList->count()); ++n) {
    // Just state 1 counts as checked; the indeterminate state 2 is stored as false.
    m_items[n].second = m_pList->GetCheck(static_cast<int>(n)) == 1;
  }
}

void CDlgAlertCheckboxMenu::UpdateSelectAll() {
  const int state = m_pList->GetOverallCheckState();
  m_pSelectAll->setCheckState(state == 1 ? Qt::Checked : (state == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
}

// The click has already moved the three-state box on, for example from unchecked to partially
// checked. That state is ignored: the list decides what happens, and UpdateSelectAll then corrects
// the box.
void CDlgAlertCheckboxMenu::OnSelectAll() {
  {
    // Keeps SaveData and UpdateSelectAll from running for each row; both follow once below.
    const QSignalBlocker blocker(m_pList);
    if (m_pList->AreAllEnabledChecked()) {
      m_pList->UncheckAll();
    } else {
      m_pList->CheckAllEnabled();
    }
  }
  SaveData();
  UpdateSelectAll();
}

void CDlgAlertCheckboxMenu::accept() {
  SaveData();
  CHTMLHelpDialog::accept();
}

}  // namespace ui
