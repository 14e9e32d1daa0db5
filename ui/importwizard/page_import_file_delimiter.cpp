/*
 * Keeps the delimiter box and the wizard's m_cDelimiter setting in step and has the wizard apply
 * or detect the delimiter. A user's choice runs from the box into the setting and on to
 * ApplyChosenDelimiter. Detection runs the other way, so LoadControls has to follow
 * DetectDelimiter for the box to show the result.
 */
#include "ui/importwizard/page_import_file_delimiter.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "ui/importwizard/dlg_file_import_wizard.h"

namespace ui {

using aeolyx_engine_lib::EHowValueZidSet;

CPageImportFileDelimiter::CPageImportFileDelimiter(CDlgFileImportWizard& wizard)
    : CImportWizardPage(IDD_IMPORT_FILE_DELIMITER, wizard, "file delimiter") {
  setWindowTitle(QStringLiteral("Delimiter and Line Numbers"));
  auto* pLayout = new QGridLayout(this);
  pLayout->addWidget(new QLabel(QStringLiteral("Delimiter"), this), 0, 0);
  m_pDelimiter = new CComboBoxOfIntegers(this);
  SetControlID(*m_pDelimiter, IDC_DELIMITER_COMBO);
  pLayout->addWidget(m_pDelimiter, 0, 1);
  QPushButton* pScan = MakeButton(this, IDC_DELIMITER_SCAN, "Scan File for Delimiter");
  pLayout->addWidget(pScan, 0, 2);
  pLayout->setColumnStretch(3, 1);
  pLayout->setRowStretch(1, 1);
  // Each item carries its character code as data; LoadControls and SaveControls go by that code,
  // not by the name or the position in the list.
  for (const auto& [name, character] : GetDelimiterChoices()) {
    m_pDelimiter->AddItem(name, character);
  }
  m_pDelimiter->setCurrentIndex(0);
  // QComboBox emits activated only for a choice by the user, so the selection made in LoadControls
  // does not come back as an OnSelectionChange.
  connect(m_pDelimiter, &QComboBox::activated, this, [this] { OnSelectionChange(); });
  connect(pScan, &QPushButton::clicked, this, [this] { OnScanForDelimiter(); });
}

const std::vector<std::pair<std::string, char>>& CPageImportFileDelimiter::GetDelimiterChoices() {
  static const std::vector<std::pair<std::string, char>> choices{
      {"<unknown>", 0}, {"tab", '\t'}, {"comma", ','}, {"space", ' '}, {"|", '|'}, {";", ';'}};
  return choices;
}

std::string CPageImportFileDelimiter::GetCandidateCharacters() {
  std::string candidates;
  for (const auto& [name, character] : GetDelimiterChoices()) {
    // Codes up to 8 are no delimiters: this drops the 0 of "<unknown>" and keeps tab, which is 9.
    // The cast keeps codes above 127 from comparing as negative where char is signed.
    if (static_cast<unsigned char>(character) > 8) {
      candidates += character;
    }
  }
  return candidates;
}

bool CPageImportFileDelimiter::OnInitDialog() {
  CImportWizardPage::OnInitDialog();
  return true;
}

void CPageImportFileDelimiter::LoadControls() {
  m_pDelimiter->SelectItemData(m_wizard.GetSettings().m_cDelimiter.value);
}

void CPageImportFileDelimiter::SaveControls() {
  std::int64_t character = 0;
  // With no item selected the setting gets code 255, which differs from every choice in the list,
  // including the 0 of "<unknown>".
  if (!m_pDelimiter->GetSelectedItemData(character)) {
    character = 255;
  }
  m_wizard.GetSettings().m_cDelimiter.Set(static_cast<char>(character), EHowValueZidSet::BY_USER);
}

void CPageImportFileDelimiter::UpdateControls() {
  m_pDelimiter->setEnabled(m_wizard.IsFileOpen());
  m_wizard.ShowStep(*this);
}

void CPageImportFileDelimiter::OnSelectionChange() {
  SaveControls();
  m_wizard.ApplyChosenDelimiter(*this);
  UpdateControls();
}

void CPageImportFileDelimiter::OnScanForDelimiter() {
  SaveControls();
  m_wizard.DetectDelimiter(*this, true);
  LoadControls();
  UpdateControls();
}

bool CPageImportFileDelimiter::OnSetActive() {
  const platform::CWaitCursor wait;
  update();
  UpdateControls();
  m_wizard.StartScanIfNeeded();
  const auto& delimiter = m_wizard.GetSettings().m_cDelimiter;
  // A delimiter that is already known is applied again without a search. One that is unset, or set
  // to the 0 of "<unknown>", leads to detection instead.
  if (delimiter.IsSet() && delimiter.value != 0) {
    m_wizard.ApplyChosenDelimiter(*this);
  } else {
    m_wizard.DetectDelimiter(*this, false);
  }
  LoadControls();
  UpdateControls();
  return true;
}

}  // namespace ui
