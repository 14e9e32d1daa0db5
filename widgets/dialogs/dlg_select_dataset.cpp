/*
 * Lists the workbook's datasets by name and turns the accepted row into a dataset ID. The IDs are
 * read once at construction and the rows are added in their order, so a row number is an index
 * into them; sorting the list would break that. OK and a double-click both end in accept().
 */
#include "widgets/dialogs/dlg_select_dataset.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "widgets/control_ids.h"

namespace ui {

// The workbook is used here and again in OnInitDialog, so it must not be null and must live until
// the dialog has opened.
CDlgSelectDataset::CDlgSelectDataset(const aeolyx_engine_lib::CWorkbook* pWorkbook, const std::string& prompt,
                                     QWidget* pParent)
    : CHTMLHelpDialog(IDD_SELECT_DATASET, pParent),
      m_strPrompt(prompt),
      m_pWorkbook(pWorkbook),
      m_asDatasetIDs(pWorkbook->GetDatasetIDs(false)) {
  setWindowTitle(QStringLiteral("Select Dataset"));
  auto* pLayout = new QVBoxLayout(this);
  m_pPrompt = new QLabel(QStringLiteral("Select a dataset"), this);
  SetControlID(*m_pPrompt, IDC_SELECT_DATASET_PROMPT);
  pLayout->addWidget(m_pPrompt);
  m_pList = new QListWidget(this);
  SetControlID(*m_pList, IDC_SELECT_DATASET_LIST);
  pLayout->addWidget(m_pList);
  // The choice starts an append: Cancel ends it before anything is read.
  AddOkAndHelpButtons(*pLayout, true);
  connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

bool CDlgSelectDataset::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_pPrompt->setText(QString::fromStdString(m_strPrompt));
  const aeolyx_engine_lib::CWorkbookQuery query(m_pWorkbook);
  for (const std::string& datasetID : m_asDatasetIDs) {
    // A dataset without a current frame gives an empty line; it can still
    // be chosen.
    m_pList->addItem(QString::fromStdString(query.GetDatasetNickname(datasetID)));
  }
  m_pList->setCurrentRow(0);
  return false;
}

void CDlgSelectDataset::accept() {
  const int nRow = m_pList->currentRow();
  // Without a current row, as in an empty list, nRow is -1. It is tested before the cast, which
  // would make it a huge index, and the selected ID then stays empty.
  if (nRow >= 0 && static_cast<std::size_t>(nRow) < m_asDatasetIDs.size()) {
    m_strSelectedDatasetID = m_asDatasetIDs[static_cast<std::size_t>(nRow)];
  }
  CHTMLHelpDialog::accept();
}

}  // namespace ui
