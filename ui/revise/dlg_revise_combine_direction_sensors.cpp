/*
 * Builds the dialog that ranks direction columns for combining and keeps its controls and its
 * settings in step. A refresh takes defaults from the dataset's frame, lays the remembered hide
 * choice over them, and fills the rank combos from one list of offered columns. A choice in a
 * combo or a click on the hide box reads the controls into the settings, shows the settings again
 * and then updates what is enabled. The list of ranks ends at the first empty one, both when it is
 * read and when the controls are enabled. OK reads the controls a last time, and the destructor
 * writes the hide choice back.
 */
#include "ui/revise/dlg_revise_combine_direction_sensors.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/combos/column_combos.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

// Indexed by rank, so there must be at least kRanks entries, in rank order.
constexpr const char* kRankTexts[] = {"primary",    "backup",     "2nd backup", "3rd backup", "4th backup",
                                      "5th backup", "6th backup", "7th backup", "8th backup", "9th backup"};
// From the 2nd backup on a rank may stay empty.
constexpr int kFirstOptionalRank = 2;

}  // namespace

// Creates and connects the controls without filling them; that waits for OnInitDialog. The widgets
// have the dialog as parent, which deletes them.
CDlgReviseCombineDirectionSensors::CDlgReviseCombineDirectionSensors(aeolyx_engine_lib::CWorkbook* pWorkbook)
    : CDlgRevise(pWorkbook, IDD_REVISE_COMBINE_DIRECTION_SENSORS, nullptr) {
  setWindowTitle("Combine Direction Sensors");
  m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);
  auto* pLabelRow = new QHBoxLayout;
  auto* pLabelCaption = new QLabel("Combined column label", this);
  m_pLabel = new QLineEdit(this);
  SetControlID(*m_pLabel, IDC_COMBINE_DIRECTIONS_LABEL);
  pLabelCaption->setBuddy(m_pLabel);
  pLabelRow->addWidget(pLabelCaption);
  pLabelRow->addWidget(m_pLabel, 1);
  pLayout->addLayout(pLabelRow);
  auto* pCaption = MakeControlWithID<cdxCRotBevelLine>(this, IDC_COMBINE_DIRECTIONS_CAPTION);
  pCaption->setText("Sensors to combine");
  pLayout->addWidget(pCaption);
  auto* pRanks = new QGridLayout;
  for (int i = 0; i < kRanks; ++i) {
    const auto n = static_cast<std::size_t>(i);
    m_apLabels[n] = new QLabel(kRankTexts[n], this);
    SetControlID(*m_apLabels[n], kCombineDirectionsRankLabels[n]);
    m_apCombos[n] = new CComboBoxOfColumnIDs(this);
    // The first rank has its label at 3122 and its combo at 3123.
    SetControlID(*m_apCombos[n], kCombineDirectionsRankLabels[n] + 1);
    m_apLabels[n]->setBuddy(m_apCombos[n]);
    pRanks->addWidget(m_apLabels[n], i, 0);
    pRanks->addWidget(m_apCombos[n], i, 1);
    // Reading stops at the first "<None>", and showing the shortened list then sets the ranks
    // below it back to "<None>". Qt sends activated for user choices alone, so the selections made
    // while showing do not come back here.
    connect(m_apCombos[n], QOverload<int>::of(&QComboBox::activated), this, [this] {
      UpdateData(true);
      UpdateData(false);
      UpdateState();
    });
  }
  pRanks->setColumnStretch(1, 1);
  pLayout->addLayout(pRanks);
  m_pHide = new QCheckBox("Hide original data columns", this);
  SetControlID(*m_pHide, IDC_COMBINE_DIRECTIONS_HIDE);
  pLayout->addWidget(m_pHide);
  auto* pStatus = new QHBoxLayout;
  m_pStatusIcon = new QLabel(this);
  m_pStatusIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  SetControlID(*m_pStatusIcon, IDC_COMBINE_DIRECTIONS_STATUS_ICON);
  m_pStatusText = new QLabel("Warning message", this);
  SetControlID(*m_pStatusText, IDC_COMBINE_DIRECTIONS_STATUS_TEXT);
  pStatus->addWidget(m_pStatusIcon);
  pStatus->addWidget(m_pStatusText, 1);
  pLayout->addLayout(pStatus);
  pLayout->addStretch(1);
  AddReviseButtons(*pLayout);
  connect(m_pHide, &QCheckBox::clicked, this, [this] {
    UpdateData(true);
    UpdateData(false);
    UpdateState();
  });
  // The settings are not shown again here, because setText would move the cursor to the end while
  // the user types in the middle.
  connect(m_pLabel, &QLineEdit::textEdited, this, [this] {
    UpdateData(true);
    UpdateState();
  });
}

// Writes what the settings hold at the end, which a click on the box has already updated. Without
// a profile application nothing is written.
CDlgReviseCombineDirectionSensors::~CDlgReviseCombineDirectionSensors() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, kProfileSection, "HideOriginalColumns",
                               m_settings.m_bHideOriginalColumns ? 1 : 0);
  }
}

void CDlgReviseCombineDirectionSensors::accept() {
  // A disabled OK accepts nothing, however the dialog is ended.
  if (m_pOK != nullptr && !m_pOK->isEnabled()) {
    return;
  }
  UpdateData(true);
  CDlgRevise::accept();
}

bool CDlgReviseCombineDirectionSensors::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  RefreshForDataset();
  return false;
}

// The order matters: the defaults come first, the profile overrides the hide choice, the combos
// are filled from the default list, and the controls are shown last, when there are entries to
// select.
void CDlgReviseCombineDirectionSensors::RefreshForDataset() {
  const aeolyx_engine_lib::CDataset* pDataset =
      m_pWorkbook != nullptr ? m_pWorkbook->FindDataset(m_strDatasetID) : nullptr;
  if (pDataset != nullptr && pDataset->m_pDataFrame != nullptr) {
    m_settings.SetDefaultsFromDataFrame(*pDataset->m_pDataFrame);
  }
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    // The current value is passed as the fallback, so a missing entry changes nothing. A stored
    // value other than 1 means not hidden.
    m_settings.m_bHideOriginalColumns =
        utilities::ReadProfileInt(*pApplication, kProfileSection, "HideOriginalColumns",
                                  m_settings.m_bHideOriginalColumns ? 1 : 0) == 1;
  }
  // Copied now, because the settings' list shrinks or repeats columns as the user chooses, while
  // the combos go on offering the same ones.
  m_asOffered = m_settings.m_asColumnIDs;
  for (int i = 0; i < kRanks; ++i) {
    m_apCombos[static_cast<std::size_t>(i)]->Fill(m_asOffered, {}, i >= kFirstOptionalRank);
  }
  UpdateData(false);
  UpdateState();
}

void CDlgReviseCombineDirectionSensors::UpdateData(bool bSave) {
  if (bSave) {
    m_settings.m_asColumnIDs.clear();
    // The list must have no gaps: A, B, "<None>", C is read as A, B.
    for (const CComboBoxOfColumnIDs* pCombo : m_apCombos) {
      const std::string id = pCombo->GetSelectedColumnID();
      if (id.empty()) {
        break;
      }
      m_settings.m_asColumnIDs.push_back(id);
    }
    m_settings.m_idDataset = m_strDatasetID;
    m_settings.m_bHideOriginalColumns = m_pHide->isChecked();
    m_settings.m_sNewColumnName = m_pLabel->text().toStdString();
    return;
  }
  m_pLabel->setText(QString::fromStdString(m_settings.m_sNewColumnName));
  m_pHide->setChecked(m_settings.m_bHideOriginalColumns);
  for (std::size_t n = 0; n < m_apCombos.size(); ++n) {
    CComboBoxOfColumnIDs& combo = *m_apCombos[n];
    // The item data of an entry is its position in the offered list: with A, B, C offered, B
    // selects 1. A rank past the end of the list falls to the first entry, which is "<None>" for
    // the optional ranks and a column for the first two. An empty combo gets no selection.
    const auto offered = n < m_settings.m_asColumnIDs.size()
                             ? std::find(m_asOffered.begin(), m_asOffered.end(), m_settings.m_asColumnIDs[n])
                             : m_asOffered.end();
    if (offered == m_asOffered.end() || !combo.SelectItemData(offered - m_asOffered.begin())) {
      combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
    }
  }
}

void CDlgReviseCombineDirectionSensors::UpdateState() {
  m_pStatusIcon->setVisible(false);
  m_pStatusText->setVisible(false);
  bool bPassedNone = false;
  for (std::size_t n = 0; n < m_apCombos.size(); ++n) {
    m_apCombos[n]->setEnabled(!bPassedNone);
    m_apLabels[n]->setEnabled(!bPassedNone);
    std::int64_t itemData = 0;
    // Set after the rank itself is enabled, so the first "<None>" stays usable and just the ranks
    // after it are greyed. Three columns leave four ranks enabled, the fourth being where the next
    // one can be added.
    bPassedNone = bPassedNone || (m_apCombos[n]->GetSelectedItemData(itemData) && itemData == -1);
  }
  m_pOK->setEnabled(!m_pLabel->text().isEmpty());
}

}  // namespace ui
