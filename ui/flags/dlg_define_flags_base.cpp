/*
 * Edits a working copy of a flag list and its three special-purpose flag IDs through a list
 * control, buttons and combos. Add, Edit and Delete change only the working copy and then refill
 * the list and the combos from it, so IsModified can still compare with the caller's originals.
 * Choices in the combos reach the working IDs through UpdateData: when the user picks an entry,
 * after a deletion and on OK. AddListAndButtons and AddSpecialPurposeAndButtons create the widgets
 * the other methods use without a null test, so a derived dialog has to call both before it is
 * shown.
 */
#include "ui/flags/dlg_define_flags_base.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "widgets/combos/column_combos.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/lists/list_ctrl_flag_properties.h"
#include "ui/flags/dlg_flag_properties.h"

namespace ui {

using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::SSpecialPurposeFlagIDs;

// The originals are kept by address for IsModified, so the caller's list and IDs must outlive the
// dialog. Only the list control exists after construction; the combos, labels and buttons are null
// until the layout methods run.
CDlgDefineFlagsBase::CDlgDefineFlagsBase(int nTemplateID, const std::vector<CFlag>& flags,
                                         const SSpecialPurposeFlagIDs& ids, QWidget* pParent)
    : CHTMLHelpDialog(nTemplateID, pParent),
      m_aFlags(flags),
      m_pInitialFlags(&flags),
      m_specialPurposeFlagIDs(ids),
      m_pInitialSpecialPurposeFlagIDs(&ids),
      m_pListFlags(new CListCtrlFlagProperties(this)) {
  SetControlID(*m_pListFlags, IDC_FLAG_LIST);
}

CDlgDefineFlagsBase::~CDlgDefineFlagsBase() = default;

const std::array<std::uint32_t, 6>& CDlgDefineFlagsBase::GetDefaultColors() {
  static const std::array<std::uint32_t, 6> colors = {0x71FFFF, 0xFFE0BD, 0xA4A4FF, 0xCDF3CD, 0x91C8FF, 0xFFB3FF};
  return colors;
}

void CDlgDefineFlagsBase::AddSpecialPurposeAndButtons(QBoxLayout& layout) {
  auto* pHeading = new cdxCRotBevelLine(this);
  pHeading->setText(QStringLiteral("Special purpose flags"));
  SetControlID(*pHeading, IDC_SPECIAL_PURPOSE_HEADING);
  layout.addWidget(pHeading);
  auto* pGrid = new QGridLayout;
  struct SRow {
    const char* szLabel;
    int nLabelID;
    int nComboID;
    const char* szToolTip;
    CComboBoxOfFlags** ppCombo;
  };
  // Each row carries the address of the member that receives its combo, so a new special purpose
  // needs a row here and a pair in UpdateData.
  const SRow rows[] = {
      {"Tower shading", IDC_TOWER_SHADING_FLAG_LABEL, IDC_TOWER_SHADING_FLAG,
       "The Flag Tower Shading window applies this flag", &m_pComboTowerShading},
      {"Invalid data", IDC_INVALID_DATA_FLAG_LABEL, IDC_INVALID_DATA_FLAG,
       "The Configure Dataset window can apply this flag", &m_pComboInvalidData},
      {"Synthetic data", IDC_SYNTHETIC_DATA_FLAG_LABEL, IDC_SYNTHETIC_DATA_FLAG,
       "Aeolyte will apply this flag to data that it synthesizes", &m_pComboSynthesizedData},
  };
  int nRow = 0;
  for (const SRow& row : rows) {
    auto* pLabel = new QLabel(QString::fromUtf8(row.szLabel), this);
    SetControlID(*pLabel, row.nLabelID);
    auto* pCombo = new CComboBoxOfFlags(this);
    SetControlID(*pCombo, row.nComboID);
    pLabel->setToolTip(QString::fromUtf8(row.szToolTip));
    pCombo->setToolTip(QString::fromUtf8(row.szToolTip));
    // Qt emits activated only for the user's choice, not when code selects an entry, so refilling
    // the combos does not write back into the working IDs.
    connect(pCombo, &QComboBox::activated, this, [this] {
      UpdateData(true);
      UpdateControlStates();
    });
    pGrid->addWidget(pLabel, nRow, 0);
    pGrid->addWidget(pCombo, nRow, 1);
    *row.ppCombo = pCombo;
    ++nRow;
  }
  // The empty third column takes the spare width and keeps labels and combos together at the left.
  pGrid->setColumnStretch(2, 1);
  layout.addLayout(pGrid);
  auto* pError = new QHBoxLayout;
  m_pErrorIcon = new QLabel(this);
  SetControlID(*m_pErrorIcon, IDC_FLAG_LIST_ERROR_ICON);
  m_pErrorText = new QLabel(QStringLiteral("Error."), this);
  SetControlID(*m_pErrorText, IDC_FLAG_LIST_ERROR_TEXT);
  pError->addWidget(m_pErrorIcon);
  pError->addWidget(m_pErrorText, 1);
  layout.addLayout(pError);
  AddOkAndHelpButtons(layout, true);
  // The OK button comes from AddOkAndHelpButtons, so it can be looked up only after that call.
  m_pOK = FindControlAs<QPushButton>(*this, IDOK);
}

void CDlgDefineFlagsBase::AddListAndButtons(QBoxLayout& layout, const std::vector<QPushButton*>& further) {
  auto* pListRow = new QHBoxLayout;
  m_pListFlags->setMinimumSize(520, 220);
  m_pListFlags->setSelectionMode(QAbstractItemView::ExtendedSelection);
  pListRow->addWidget(m_pListFlags, 1);
  auto* pButtons = new QVBoxLayout;
  m_pEdit = MakeButton(this, IDC_EDIT_FLAG, "Edit...");
  m_pAdd = MakeButton(this, IDC_ADD_FLAG, "Add...");
  m_pDelete = MakeButton(this, IDC_DELETE_FLAGS, "Delete...");
  std::vector<QPushButton*> buttons = {m_pEdit, m_pAdd, m_pDelete};
  // The further buttons are only placed below the first three; their clicks are not connected
  // here.
  buttons.insert(buttons.end(), further.begin(), further.end());
  for (QPushButton* pButton : buttons) {
    pButtons->addWidget(pButton);
  }
  pButtons->addStretch(1);
  pListRow->addLayout(pButtons);
  layout.addLayout(pListRow);
  connect(m_pEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  m_pListFlags->SetSelectionChangedHandler([this] { UpdateControlStates(); });
  m_pListFlags->SetDoubleClickHandler([this](int) { OnEdit(); });
}

std::vector<int> CDlgDefineFlagsBase::SelectedRows() const {
  std::vector<int> rows = m_pListFlags->GetSelectedItems();
  // OnEdit takes the first entry as the topmost row and OnDelete walks the rows backwards, so both
  // rely on this order.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void CDlgDefineFlagsBase::Refill() {
  FillFlagList();
  FillSpecialPurposeCombos();
  m_pListFlags->viewport()->update();
  UpdateControlStates();
}

void CDlgDefineFlagsBase::OnAdd() {
  const std::vector<int> selected = SelectedRows();
  CFlag flag;
  // With exactly one row selected the new flag starts with all its properties; the name and,
  // below, the colour are then replaced.
  if (selected.size() == 1) {
    flag = m_aFlags[static_cast<std::size_t>(selected.front())];
    flag.m_sFlagID = "Copy of " + flag.m_sFlagID;
  } else {
    flag.m_sFlagID = "Flag " + std::to_string(m_aFlags.size() + 1);
  }
  // The list's size picks the colour: with 8 flags the index is 8 % 6 = 2, so the new flag gets
  // 0xA4A4FF. After a deletion the same colour can come up again.
  flag.m_iColor = GetDefaultColors()[m_aFlags.size() % GetDefaultColors().size()];
  CDlgFlagProperties dialog(true, flag, m_aFlags, this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  m_aFlags.push_back(dialog.GetFlag());
  Refill();
}

void CDlgDefineFlagsBase::OnEdit() {
  const std::vector<int> selected = SelectedRows();
  if (selected.empty()) {
    return;
  }
  const auto index = static_cast<std::size_t>(selected.front());
  // A copy, because the assignment below overwrites the element that holds the old ID.
  const std::string previousID = m_aFlags[index].m_sFlagID;
  CDlgFlagProperties dialog(false, m_aFlags[index], m_aFlags, this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  m_aFlags[index] = dialog.GetFlag();
  // Also called when the name stayed as it was; both IDs are then equal.
  OnFlagEdited(previousID, m_aFlags[index].m_sFlagID);
  Refill();
}

void CDlgDefineFlagsBase::OnDelete() {
  const std::vector<int> selected = SelectedRows();
  // From the last row to the first, so that the remaining indices stay valid: with rows 1 and 3
  // selected, deleting 3 leaves 1 where it was. A flag the user keeps does not stop the loop.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    DeleteFlag(static_cast<std::size_t>(*it));
  }
  // The steps of Refill, with a reading of the combos put in before the control states, so that
  // those are judged by the IDs the combos now show.
  FillFlagList();
  FillSpecialPurposeCombos();
  m_pListFlags->viewport()->update();
  // A special-purpose flag deleted gives its slot the combo's first entry.
  UpdateData(true);
  UpdateControlStates();
}

bool CDlgDefineFlagsBase::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_pListFlags->InitList(*m_pInitialFlags);
  m_pErrorIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  UpdateData(false);
  UpdateControlStates();
  FillFlagList();
  FillSpecialPurposeCombos();
  return false;
}

void CDlgDefineFlagsBase::UpdateData(bool bSave) {
  // Pairs each combo with its ID as a pointer to member, so one loop serves both directions.
  const std::pair<CComboBoxOfFlags*, std::string SSpecialPurposeFlagIDs::*> combos[] = {
      {m_pComboTowerShading, &SSpecialPurposeFlagIDs::m_idTowerShading},
      {m_pComboInvalidData, &SSpecialPurposeFlagIDs::m_idInvalidData},
      {m_pComboSynthesizedData, &SSpecialPurposeFlagIDs::m_idSynthesizedData},
  };
  for (const auto& [pCombo, slot] : combos) {
    if (bSave) {
      m_specialPurposeFlagIDs.*slot = pCombo->GetSelectedFlagID();
    } else {
      pCombo->SelectFlagID(m_specialPurposeFlagIDs.*slot);
    }
  }
}

void CDlgDefineFlagsBase::FillSpecialPurposeCombos() {
  for (CComboBoxOfFlags* pCombo : {m_pComboTowerShading, m_pComboInvalidData, m_pComboSynthesizedData}) {
    pCombo->FillFromFlags(m_aFlags);
  }
  // A working ID whose flag is gone leaves its combo on the first entry;
  // the ID itself follows at the next reading of the combos.
  UpdateData(false);
}

bool CDlgDefineFlagsBase::IsModified() const {
  // Compares contents instead of recording edits, so a change that the user takes back counts as
  // none.
  return m_aFlags != *m_pInitialFlags || !(m_specialPurposeFlagIDs == *m_pInitialSpecialPurposeFlagIDs);
}

void CDlgDefineFlagsBase::ShowError(const char* szText) {
  // Null hides the icon and the line and empties the text.
  const bool bShown = szText != nullptr;
  m_pErrorIcon->setVisible(bShown);
  m_pErrorText->setVisible(bShown);
  m_pErrorText->setText(bShown ? QString::fromUtf8(szText) : QString());
}

void CDlgDefineFlagsBase::accept() {
  // Read once more before closing, so that GetSpecialPurposeFlagIDs returns what the combos showed
  // at OK.
  UpdateData(true);
  CHTMLHelpDialog::accept();
}

}  // namespace ui
