/*
 * Supplies the shared parts of the Revise dialogs: the dataset row, the button row, and the
 * tracking of which dataset is chosen. A subclass calls the two Add functions while it builds its
 * layout, and OnInitDialog then fills the combo and stores the chosen ID. From there a choice by
 * the user runs OnDatasetChosen, which calls the subclass's RefreshForDataset only when the ID
 * differs from the stored one.
 */
#include "ui/revise/dlg_revise.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include "engine/foundation/files/file_functions.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {

CDlgRevise::CDlgRevise(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID, QWidget* pParent)
    : CHTMLHelpDialog(nTemplateID, pParent), m_pWorkbook(pWorkbook) {
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    // Only a stored 1 sets the flag; without a profile application it stays false.
    m_bMaster = utilities::ReadProfileInt(*pApplication, "Settings", "Master", 0) == 1;
  }
}

CDlgRevise::~CDlgRevise() = default;

bool CDlgRevise::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  FillDatasetCombo();
  return false;
}

void CDlgRevise::AddDatasetRow(QBoxLayout& layout) {
  auto* pRow = new QHBoxLayout;
  m_pDatasetLabel = new QLabel("Dataset", this);
  SetControlID(*m_pDatasetLabel, IDC_REVISE_DATASET_LABEL);
  m_pComboDatasets = new CComboBoxOfDatasets(this);
  SetControlID(*m_pComboDatasets, IDC_REVISE_DATASET_COMBO);
  m_pDatasetLabel->setBuddy(m_pComboDatasets);
  pRow->addWidget(m_pDatasetLabel);
  pRow->addWidget(m_pComboDatasets, 1);
  layout.addLayout(pRow);
  // QComboBox emits activated for a choice by the user and not for a change made by code, so
  // filling the combo does not start a refresh.
  connect(m_pComboDatasets, QOverload<int>::of(&QComboBox::activated), this, [this] { OnDatasetChosen(); });
}

void CDlgRevise::AddReviseButtons(QBoxLayout& layout, const std::vector<QPushButton*>& further) {
  auto* pRow = new QHBoxLayout;
  for (QPushButton* pButton : further) {
    pRow->addWidget(pButton);
  }
  pRow->addStretch(1);
  m_pOK = MakeButton(this, IDOK, "OK");
  m_pOK->setDefault(true);
  m_pCancel = MakeButton(this, IDCANCEL, "Cancel");
  QPushButton* pHelp = MakeButton(this, IDHELP, "Help");
  for (QPushButton* pButton : {m_pOK, m_pCancel, pHelp}) {
    pRow->addWidget(pButton);
  }
  layout.addLayout(pRow);
  // accept is virtual, so a subclass's override runs here and can save its controls before the
  // dialog closes.
  connect(m_pOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CDlgRevise::FillDatasetCombo() {
  // A dialog that never called AddDatasetRow has no combo, and its m_strDatasetID stays empty.
  if (m_pComboDatasets == nullptr || m_pWorkbook == nullptr) {
    return;
  }
  m_pComboDatasets->FillFromWorkbook(*m_pWorkbook, true, false, false);
  m_strDatasetID = m_pComboDatasets->GetSelectedDatasetID();
}

void CDlgRevise::OnDatasetChosen() {
  const std::string selected = m_pComboDatasets->GetSelectedDatasetID();
  if (selected != m_strDatasetID) {
    // Stored before the refresh, because a subclass looks up its data frame by this ID and would
    // otherwise refill from the dataset just left.
    m_strDatasetID = selected;
    RefreshForDataset();
    m_pComboDatasets->setFocus();
  }
  m_strDatasetID = selected;
}

std::string CDlgRevise::MakeDefaultSettingsFileName(const std::string& topic, const std::string& extension) const {
  std::string name;
  if (m_pComboDatasets != nullptr && m_pWorkbook != nullptr) {
    if (const aeolyx_engine_lib::CDataset* pDataset =
            m_pWorkbook->FindDataset(m_pComboDatasets->GetSelectedDatasetID())) {
      name = pDataset->m_pDataFrame->GetMetadata().m_sNickname;
    }
  }
  // With the nickname "Mast" and the topic "Trend" this gives "MastTrendSettings"; without a
  // dataset it is "TrendSettings".
  name += topic + "Settings";
  return file_functions::MakeValidFileNameWithExtension(name, extension);
}

}  // namespace ui
