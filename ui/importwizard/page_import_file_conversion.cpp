/*
 * Tells the user whether the import file could be read as text and lets them pick another one. The
 * page holds no file state of its own: LoadControls derives the status text from the wizard's
 * current file, and OnOpenFile passes a chosen path to the wizard and then reads the outcome back.
 */
#include "ui/importwizard/page_import_file_conversion.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "ui/importwizard/dlg_file_import_wizard.h"

namespace ui {

CPageImportFileConversion::CPageImportFileConversion(CDlgFileImportWizard& wizard)
    : CImportWizardPage(IDD_IMPORT_FILE_CONVERSION, wizard, "file conversion") {
  setWindowTitle(QStringLiteral("Conversion"));
  auto* pLayout = new QVBoxLayout(this);
  QPushButton* pOpen = MakeButton(this, IDC_CONVERSION_OPEN_FILE, "Open File");
  pLayout->addWidget(pOpen, 0, Qt::AlignLeft);
  m_pStatus = new QLabel(this);
  m_pStatus->setFrameShape(QFrame::Box);
  m_pStatus->setAccessibleName(QStringLiteral("Conversion status"));
  m_pStatus->setMinimumHeight(40);
  SetControlID(*m_pStatus, IDC_CONVERSION_STATUS);
  pLayout->addWidget(m_pStatus);
  pLayout->addStretch();
  connect(pOpen, &QPushButton::clicked, this, [this] { OnOpenFile(); });
}

bool CPageImportFileConversion::OnInitDialog() {
  CImportWizardPage::OnInitDialog();
  LoadControls();
  m_wizard.ShowStep(*this);
  return true;
}

// The null test has to come first, because the later branches dereference the file. A file that is
// neither binary nor open with a size of 0 gets an empty text, which also clears a message left by
// an earlier file.
void CPageImportFileConversion::LoadControls() {
  const aeolyx_engine_lib::CMemoryMappedImportFile* pFile = m_wizard.GetFile();
  QString text;
  if (pFile == nullptr) {
    text = QStringLiteral("Aeolyte could not convert this file");
  } else if (pFile->IsBinaryFile()) {
    text = QStringLiteral("The file seemed like a binary file");
  } else if (pFile->IsOpen() && pFile->GetFileSize() == 0) {
    text = QStringLiteral("The file was empty");
  }
  m_pStatus->setText(text);
}

bool CPageImportFileConversion::OnSetActive() {
  const platform::CWaitCursor wait;
  m_wizard.ShowStep(*this);
  return true;
}

void CPageImportFileConversion::OnOpenFile() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::vector<std::string> paths =
      pPrompts->ChooseFilesToOpen({this, "Open", m_wizard.m_sOpenFileFilter, {}, {}}, false);
  // An empty list means the user cancelled, so the current file and its status stay as they are.
  if (paths.empty()) {
    return;
  }
  m_wizard.OpenOtherFile(paths.front());
  // Opening a file can leave the wizard on another page, so the status is refreshed only while
  // this page is still the active one.
  if (m_wizard.GetActivePage() == this) {
    LoadControls();
    m_wizard.ShowStep(*this);
  }
}

}  // namespace ui
