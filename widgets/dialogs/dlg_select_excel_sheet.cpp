/*
 * Lets the user pick a worksheet from a modal list and gives its index in the order of the names
 * passed in. ChooseWorksheet decides whether to ask at all; accept() records the row.
 */
#include "widgets/dialogs/dlg_select_excel_sheet.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QThread>
#include <QVBoxLayout>

#include "widgets/control_ids.h"

namespace ui {

CDlgSelectExcelSheet::CDlgSelectExcelSheet(std::vector<std::string> worksheetNames, QWidget* pParent)
    : CHTMLHelpDialog(IDD_SELECT_WORKSHEET, pParent), m_asWorksheetNames(std::move(worksheetNames)) {
  setWindowTitle(QStringLiteral("Select Worksheet"));
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel(QStringLiteral("Please select a worksheet:"), this));
  m_pList = new QListWidget(this);
  SetControlID(*m_pList, IDC_WORKSHEET_LIST);
  pLayout->addWidget(m_pList);
  // The choice goes on with the import: Cancel ends it.
  AddOkAndHelpButtons(*pLayout, true);
  connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

bool CDlgSelectExcelSheet::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  for (const std::string& name : m_asWorksheetNames) {
    m_pList->addItem(QString::fromStdString(name));
  }
  m_pList->setCurrentRow(0);
  return false;
}

void CDlgSelectExcelSheet::accept() {
  // Row 0 is preselected, so an immediate OK gives 0.
  m_nSelectedIndex = m_pList->currentRow();
  CHTMLHelpDialog::accept();
}

std::int64_t ChooseWorksheet(const std::vector<std::string>& worksheetNames) {
  auto* pApplication = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Widgets belong to the application's thread, and the cast gives null for an application without
  // windows. Such callers get 0 unasked, as does a list of one name or none, so 0 does not prove
  // that a worksheet exists.
  if (worksheetNames.size() < 2 || pApplication == nullptr || QThread::currentThread() != pApplication->thread()) {
    return 0;
  }
  CDlgSelectExcelSheet dialog(worksheetNames, QApplication::activeWindow());
  return dialog.DoModal() == IDOK ? dialog.GetSelectedIndex() : -1;
}

}  // namespace ui
