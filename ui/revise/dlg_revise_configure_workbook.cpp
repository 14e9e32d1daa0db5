/*
 * Wraps a shear-model editor in a dialog that works on the whole workbook, with the revise buttons
 * below it. The base class and the editor get the same workbook, the editor is filled in
 * OnInitDialog, and accept reads its controls before handing on to the base.
 */
#include "ui/revise/dlg_revise_configure_workbook.h"

#include <QBoxLayout>
#include <QPushButton>

#include "widgets/utilities/ui_utilities.h"

namespace ui {

CDlgReviseConfigureWorkbook::CDlgReviseConfigureWorkbook(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CDlgRevise(&workbook, IDD_REVISE_CONFIGURE_WORKBOOK, pParent) {
  setWindowTitle("Configure Workbook");
  m_pEditor = new CShearModelEditor(workbook, *this, this);
  auto* pMain = new QVBoxLayout(this);
  pMain->setContentsMargins(m_nMarginLeft, m_nMarginTop, m_nMarginRight, m_nMarginBottom);
  pMain->addWidget(m_pEditor, 1);
  AddReviseButtons(*pMain);
  // Cancel is the default: Enter in an edit never applies a half-typed
  // model.
  m_pOK->setDefault(false);
  m_pOK->setAutoDefault(false);
  m_pCancel->setDefault(true);
  // Nothing in this class enables OK again; other code reaches the button through GetOKButton.
  m_pOK->setEnabled(false);
  setSizeGripEnabled(true);
  setMinimumSize(utilities::TwipsToPixelsX(14000), utilities::TwipsToPixelsY(8800));
}

CDlgReviseConfigureWorkbook::~CDlgReviseConfigureWorkbook() = default;

bool CDlgReviseConfigureWorkbook::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  m_pEditor->Initialise();
  return false;
}

void CDlgReviseConfigureWorkbook::RefreshForDataset() { m_pEditor->RefreshForDatasetSelection(); }

void CDlgReviseConfigureWorkbook::accept() {
  // The reading must precede the base accept, or the last edits would miss it.
  m_pEditor->ReadControls();
  CDlgRevise::accept();
}

}  // namespace ui
