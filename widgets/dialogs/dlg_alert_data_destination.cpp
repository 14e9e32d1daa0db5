#include "widgets/dialogs/dlg_alert_data_destination.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/status/window_layout.h"

namespace ui {

namespace {

bool IsWorkbookFile(const std::string& path) { return file_functions::GetFileExtension(path) == "aeolyx"; }

}  // namespace

CDlgAlertDataDestination::CDlgAlertDataDestination(const aeolyx_engine_lib::CWorkbook* pWorkbook, int nImportMode,
                                                   const std::vector<std::string>* pFilePaths, QWidget* pParent)
    : CHTMLHelpDialog(IDD_ALERT_DATA_DESTINATION, pParent),
      m_pWorkbook(pWorkbook),
      m_pFilePaths(pFilePaths),
      m_bSeveralFiles(pFilePaths->size() >= 2),
      m_pQuestion(new QLabel(this)),
      m_pNewPerFile(new QRadioButton(this)),
      m_pSingleNew(new QRadioButton(QStringLiteral("Into a single new dataset"), this)),
      m_pExisting(new QRadioButton(QStringLiteral("Into existing dataset"), this)),
      m_pDatasets(new CComboBoxOfDatasets(this)) {
  const std::size_t nDatasets = pWorkbook->GetDatasetIDs(false).size();
  const bool bWorkbookFile = std::any_of(pFilePaths->begin(), pFilePaths->end(), IsWorkbookFile);
  if (!bWorkbookFile && m_bSeveralFiles) {
    m_iDestination = nDatasets == 1 && nImportMode != kModeOpen ? EXISTING_DATASET : SINGLE_NEW_DATASET;
  }
  m_bOfferExisting = nDatasets >= 1 && nImportMode != kModeOpen;

  setWindowTitle(QStringLiteral("Data Destination"));
  // The question wraps at the width of old; the choices stand indented
  // under it, the datasets beside the last; each takes what its text needs.
  auto* pLayout = new QVBoxLayout(this);
  pLayout->setSizeConstraint(QLayout::SetFixedSize);
  m_pQuestion->setWordWrap(true);
  m_pQuestion->setMinimumWidth(DialogUnitsToPixels(0, 0, 222, 0).width());
  pLayout->addWidget(m_pQuestion);
  auto* pChoices = new QGridLayout();
  pChoices->setContentsMargins(DialogUnitsToPixels(7, 0, 0, 0).x(), 0, 0, 0);
  pChoices->addWidget(m_pNewPerFile, 0, 0, 1, 2);
  pChoices->addWidget(m_pSingleNew, 1, 0, 1, 2);
  pChoices->addWidget(m_pExisting, 2, 0);
  m_pDatasets->setMinimumWidth(DialogUnitsToPixels(0, 0, 123, 0).width());
  pChoices->addWidget(m_pDatasets, 2, 1);
  pChoices->setColumnStretch(1, 1);
  // Choices of one height: one that moves up into a hidden one's row
  // stands exactly where that one stood.
  for (QRadioButton* pChoice : {m_pNewPerFile, m_pSingleNew, m_pExisting}) {
    pChoice->setMinimumHeight(m_pDatasets->sizeHint().height());
  }
  pLayout->addLayout(pChoices);
  auto* pButtons = new QDialogButtonBox(this);
  pLayout->addWidget(pButtons);
  QPushButton* pOk = pButtons->addButton(QDialogButtonBox::Ok);
  pOk->setDefault(true);
  QPushButton* pCancel = pButtons->addButton(QDialogButtonBox::Cancel);
  QPushButton* pHelp = pButtons->addButton(QDialogButtonBox::Help);
  const std::pair<QWidget*, int> controls[] = {
      {m_pQuestion, IDC_DESTINATION_QUESTION}, {m_pNewPerFile, IDC_DESTINATION_NEW_PER_FILE},
      {m_pSingleNew, IDC_DESTINATION_SINGLE_NEW}, {m_pExisting, IDC_DESTINATION_EXISTING},
      {m_pDatasets, IDC_DESTINATION_DATASET}, {pOk, IDOK}, {pCancel, IDCANCEL}, {pHelp, IDHELP}};
  for (const auto& [pControl, nID] : controls) {
    SetControlID(*pControl, nID);
  }
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The three radios are one group, as the template's group starting at the
  // first of them.
  auto* pGroup = new QButtonGroup(this);
  pGroup->addButton(m_pNewPerFile, NEW_DATASET_PER_FILE);
  pGroup->addButton(m_pSingleNew, SINGLE_NEW_DATASET);
  pGroup->addButton(m_pExisting, EXISTING_DATASET);
  connect(pGroup, &QButtonGroup::idClicked, this, [this] {
    SaveData();
    UpdateControls();
  });
  connect(m_pDatasets, &QComboBox::activated, this, [this] {
    SaveData();
    UpdateControls();
  });
}

bool CDlgAlertDataDestination::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  const std::size_t nFiles = m_pFilePaths->size();
  const std::string count = utilities::UInt64ToString(nFiles, true);
  m_pQuestion->setText(QString::fromStdString("Where should Aeolyte place the data from " +
                                              (nFiles == 1 ? std::string("this file?") : "these " + count + " files?")));
  m_pNewPerFile->setText(
      QString::fromStdString("Into " + (nFiles == 1 ? std::string("a new dataset") : count + " new datasets, one per file")));
  m_pDatasets->FillFromWorkbook(*m_pWorkbook, m_bActiveOnly, false, false);
  switch (m_iDestination) {
    case SINGLE_NEW_DATASET: m_pSingleNew->setChecked(true); break;
    case EXISTING_DATASET: m_pExisting->setChecked(true); break;
    default: m_pNewPerFile->setChecked(true); break;
  }
  // The layout moves the existing-dataset choice up into the place of the
  // hidden one.
  UpdateControls();
  return false;
}

void CDlgAlertDataDestination::SaveData() {
  m_iDestination = m_pExisting->isChecked()    ? EXISTING_DATASET
                   : m_pSingleNew->isChecked() ? SINGLE_NEW_DATASET
                                               : NEW_DATASET_PER_FILE;
  m_strSelectedDatasetID = m_pDatasets->GetSelectedDatasetID();
}

void CDlgAlertDataDestination::UpdateControls() {
  m_pSingleNew->setVisible(m_bSeveralFiles);
  m_pExisting->setVisible(m_bOfferExisting);
  m_pDatasets->setVisible(m_bOfferExisting);
  m_pDatasets->setEnabled(m_iDestination == EXISTING_DATASET);
}

void CDlgAlertDataDestination::accept() {
  SaveData();
  CHTMLHelpDialog::accept();
}

}  // namespace ui
