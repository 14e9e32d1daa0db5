/*
 * Builds and runs the dialog shared by the favorites imports. The constructor lays out the
 * controls, OnInitDialog has the derived class fill the list, and later item changes refresh
 * "Select all" and OK. While m_bUpdatingList is set, item changes made by the code itself cause no
 * refresh. On OK the ticked rows go to the derived class before the dialog closes.
 */
#include "ui/flags/dlg_import_favorites_base.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/control_ids.h"
#include "widgets/controls/common_check_list_box.h"

namespace ui {

CDlgImportFavoritesBase::CDlgImportFavoritesBase(const SLayout& layout, std::string folder,
                                                 CCommonCheckListBox* pList, QWidget* pParent)
    : CHTMLHelpDialog(layout.m_nTemplateID, pParent), m_sFolder(std::move(folder)), m_pList(pList) {
  setWindowTitle(QString::fromUtf8(layout.m_szTitle));
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(QString::fromUtf8(layout.m_szHeading), this));
  m_pSelectAll = new QCheckBox(QStringLiteral("Select all"), this);
  m_pSelectAll->setTristate(true);
  SetControlID(*m_pSelectAll, IDC_IMPORT_SELECT_ALL);
  pLayout->addWidget(m_pSelectAll);
  m_pList->setParent(this);
  SetControlID(*m_pList, layout.m_nListID);
  pLayout->addWidget(m_pList, 1);
  auto* pFolderRow = new QHBoxLayout;
  pFolderRow->addWidget(new QLabel(QStringLiteral("Folder:"), this));
  m_pFolder = new QLabel(this);
  SetControlID(*m_pFolder, IDC_IMPORT_FOLDER);
  pFolderRow->addWidget(m_pFolder, 1);
  pLayout->addLayout(pFolderRow);
  if (*layout.m_szNote != '\0') {
    m_pNote = new QLabel(QString::fromUtf8(layout.m_szNote), this);
    SetControlID(*m_pNote, IDC_IMPORT_NOTE);
    m_pNote->setVisible(false);
    pLayout->addWidget(m_pNote);
  }
  AddOkAndHelpButtons(*pLayout, true);
  m_pOK = FindControlAs<QPushButton>(*this, IDOK);
  // The box's own cycling is replaced by the rule of "Select all".
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  // The flag starts out true, so changes made before OnInitDialog finishes are ignored.
  connect(m_pList, &QListWidget::itemChanged, this, [this] {
    if (!m_bUpdatingList) {
      UpdateControlStates();
    }
  });
}

bool CDlgImportFavoritesBase::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_bUpdatingList = true;
  // FillList is virtual and needs the derived members, so it runs here and not in the constructor.
  // A result of {false, true} ticks row 0 and leaves row 1 unticked and disabled.
  const std::vector<bool> present = FillList();
  for (std::size_t i = 0; i < present.size(); ++i) {
    const int index = static_cast<int>(i);
    m_pList->SetCheck(index, present[i] ? 0 : 1);
    m_pList->EnableItem(index, !present[i]);
  }
  if (m_pNote != nullptr) {
    m_pNote->setVisible(std::find(present.begin(), present.end(), true) != present.end());
  }
  UpdateControlStates();
  m_pFolder->setText(QString::fromStdString(m_sFolder));
  m_bUpdatingList = false;
  return false;
}

void CDlgImportFavoritesBase::UpdateControlStates() {
  // A list with nothing enabled counts as all ticked for the list, as
  // nothing ticked here.
  const bool bAnyTicked = !m_pList->GetCheckedIndices().empty();
  // The list reports 1 for all ticked and 2 for some; other values show as unticked.
  const int state = bAnyTicked ? m_pList->GetOverallCheckState() : 0;
  m_pSelectAll->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  m_pOK->setEnabled(bAnyTicked);
}

void CDlgImportFavoritesBase::OnSelectAll() {
  m_bUpdatingList = true;
  // A partly ticked list is completed first; only a fully ticked one is cleared. The code sets the
  // box through setCheckState, which does not emit clicked, so this handler is not entered again.
  if (!m_pList->GetCheckedIndices().empty() && m_pList->AreAllEnabledChecked()) {
    m_pList->UncheckAll();
  } else {
    m_pList->CheckAllEnabled();
  }
  m_bUpdatingList = false;
  UpdateControlStates();
}

void CDlgImportFavoritesBase::accept() {
  TakeSelection(m_pList->GetCheckedIndices());
  CHTMLHelpDialog::accept();
}

}  // namespace ui
