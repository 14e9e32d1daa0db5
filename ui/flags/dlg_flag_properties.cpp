/*
 * Lays out the dialog's controls, moves one flag between them and m_flag, and decides whether OK
 * may be pressed. UpdateData gathers the controls into m_flag or fills them from it; handlers that
 * alter part of the flag gather first, so that edits waiting in other controls are not
 * overwritten. ValidateName has to follow a change of the name or the graph switch, since it sets
 * the error line, the OK button and the lock on the calculations box. accept gathers once more,
 * which is how late edits to notes and colour reach GetFlag.
 */
#include "ui/flags/dlg_flag_properties.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "platform/wait_cursor.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/dialogs/smart_color_dialog.h"
#include "ui/flags/flag_dialog_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFlag;

}  // namespace

// Controls are created empty here; the flag's values arrive in OnInitDialog. m_flag is the working
// copy, while m_initialFlag stays as passed in and decides which name counts as the flag's own,
// even after an import.
CDlgFlagProperties::CDlgFlagProperties(bool bNewFlag, const CFlag& flag, const std::vector<CFlag>& allFlags,
                                       QWidget* pParent)
    : CHTMLHelpDialog(IDD_FLAG_PROPERTIES, pParent),
      m_flag(flag),
      m_initialFlag(flag),
      m_aAllFlags(allFlags),
      m_bNewFlag(bNewFlag),
      m_sCaption(bNewFlag ? "New Flag Properties" : "Flag Properties") {
  setWindowTitle(QString::fromStdString(m_sCaption));
  auto* pLayout = new QVBoxLayout(this);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(MakeFlagDialogLabel(this, 0, "Name"), 0, 0);
  m_pName = new QLineEdit(this);
  SetControlID(*m_pName, IDC_FLAG_NAME);
  pGrid->addWidget(m_pName, 0, 1, 1, 2);
  pGrid->addWidget(MakeFlagDialogLabel(this, IDC_FLAG_COLOR_LABEL, "Color"), 1, 0);
  m_pColor = new CColorStatic(this);
  SetControlID(*m_pColor, IDC_FLAG_COLOR);
  m_pColor->m_bFrame = true;
  m_pColor->setMinimumSize(60, 20);
  pGrid->addWidget(m_pColor, 1, 1);
  QPushButton* pChooseColor = MakeButton(this, IDC_FLAG_CHOOSE_COLOR, "...");
  pGrid->addWidget(pChooseColor, 1, 2, Qt::AlignLeft);
  pGrid->addWidget(MakeFlagDialogLabel(this, 0, "Notes"), 2, 0, Qt::AlignTop);
  m_pNotes = new QPlainTextEdit(this);
  SetControlID(*m_pNotes, IDC_FLAG_NOTES);
  m_pNotes->setTabChangesFocus(true);
  pGrid->addWidget(m_pNotes, 2, 1, 1, 2);
  pGrid->setColumnStretch(2, 1);
  pLayout->addLayout(pGrid);
  pLayout->addWidget(MakeFlagDialogLabel(this, IDC_FLAG_TREATMENT_HEADING,
                                         "What should Aeolyte do with data segments to which you apply this flag?"));
  m_pIncludeInCalculations = new QCheckBox(QStringLiteral("Include them in calculations by default"), this);
  SetControlID(*m_pIncludeInCalculations, IDC_FLAG_INCLUDE_IN_CALCULATIONS);
  pLayout->addWidget(m_pIncludeInCalculations);
  m_pShowInGraphs = new QCheckBox(QStringLiteral("Show them in time series graphs"), this);
  SetControlID(*m_pShowInGraphs, IDC_FLAG_SHOW_IN_GRAPHS);
  pLayout->addWidget(m_pShowInGraphs);
  auto* pError = new QHBoxLayout;
  m_pErrorIcon = MakeFlagDialogLabel(this, IDC_FLAG_ERROR_ICON, "");
  m_pErrorText = MakeFlagDialogLabel(this, IDC_FLAG_ERROR_TEXT, "Error.");
  pError->addWidget(m_pErrorIcon);
  pError->addWidget(m_pErrorText, 1);
  pLayout->addLayout(pError);
  auto* pFiles = new QHBoxLayout;
  QPushButton* pExport = MakeButton(this, IDC_FLAG_EXPORT_XML, "Export XML...");
  QPushButton* pImport = MakeButton(this, IDC_FLAG_IMPORT_XML, "Import XML...");
  pFiles->addWidget(pExport);
  pFiles->addWidget(pImport);
  pFiles->addStretch(1);
  pLayout->addLayout(pFiles);
  AddOkAndHelpButtons(*pLayout, true);
  m_pOK = FindControlAs<QPushButton>(*this, IDOK);

  // Qt does not emit textEdited for setText or clicked for setChecked, so filling the controls
  // from m_flag does not run these handlers again.
  connect(m_pName, &QLineEdit::textEdited, this, [this] { OnNameChanged(); });
  connect(m_pShowInGraphs, &QCheckBox::clicked, this, [this] { OnShowInGraphsClicked(); });
  connect(pChooseColor, &QPushButton::clicked, this, [this] { OnChooseColor(); });
  connect(pImport, &QPushButton::clicked, this, [this] { OnImportXml(); });
  connect(pExport, &QPushButton::clicked, this, [this] { OnExportXml(); });
}

bool CDlgFlagProperties::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_pErrorIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  UpdateData(false);
  // A new flag may be proposed under a taken name, so OK can start out disabled before anything is
  // typed.
  ValidateName();
  return false;
}

// Fields without a control, such as m_sSourcePath after an import, stay in m_flag untouched in
// both directions.
void CDlgFlagProperties::UpdateData(bool bSave) {
  if (bSave) {
    m_flag.m_sFlagID = m_pName->text().toStdString();
    m_flag.m_sDescription = m_pNotes->toPlainText().toStdString();
    m_flag.m_iColor = m_pColor->GetBackgroundColor();
    m_flag.m_bDisplayInTimeSeriesGraphs = m_pShowInGraphs->isChecked();
    m_flag.m_bIncludeInCalculations = m_pIncludeInCalculations->isChecked();
    return;
  }
  m_bLoading = true;
  // Rewriting an unchanged name would move the cursor while the user types.
  const QString name = QString::fromStdString(m_flag.m_sFlagID);
  if (m_pName->text() != name) {
    m_pName->setText(name);
  }
  const QString notes = QString::fromStdString(m_flag.m_sDescription);
  // setPlainText resets the cursor and undo history, and this runs on every edit of the name, so
  // unchanged notes are left alone.
  if (m_pNotes->toPlainText() != notes) {
    m_pNotes->setPlainText(notes);
  }
  m_pShowInGraphs->setChecked(m_flag.m_bDisplayInTimeSeriesGraphs);
  m_pIncludeInCalculations->setChecked(m_flag.m_bIncludeInCalculations);
  m_pColor->SetBackgroundColor(m_flag.m_iColor);
  m_bLoading = false;
}

void CDlgFlagProperties::ValidateName() {
  m_bError = false;
  m_sError.clear();
  const std::string name = m_pName->text().toStdString();
  // Byte-wise: an existing flag may change only the case of its name.
  const bool keepsOwnName = !m_bNewFlag && name == m_initialFlag.m_sFlagID;
  // The list may contain the edited flag itself, so a match alone is no conflict: with "Icing"
  // opened and retyped, taken is true but keepsOwnName lifts the error.
  const bool taken = std::any_of(m_aAllFlags.begin(), m_aAllFlags.end(),
                                 [&name](const CFlag& flag) { return flag.m_sFlagID == name; });
  if (taken && !keepsOwnName) {
    m_bError = true;
    m_sError = "A flag by this name already exists.  Please enter a unique name.";
  } else if (name.empty()) {
    m_bError = true;
    m_sError = "You must specify a name for this flag.";
  }
  m_pErrorIcon->setVisible(m_bError);
  m_pErrorText->setVisible(m_bError);
  m_pErrorText->setText(QString::fromStdString(m_sError));
  if (m_pOK != nullptr) {
    m_pOK->setEnabled(!m_bError);
  }
  // Disabling the box leaves its tick alone, so a flag that arrives hidden but counted keeps that
  // value.
  m_pIncludeInCalculations->setEnabled(m_pShowInGraphs->isChecked());
}

void CDlgFlagProperties::OnNameChanged() {
  if (m_bLoading) {
    return;
  }
  UpdateData(true);
  UpdateData(false);
  ValidateName();
}

void CDlgFlagProperties::OnShowInGraphsClicked() {
  UpdateData(true);
  // Data hidden from the graphs are never newly counted in calculations.
  if (m_flag.m_bIncludeInCalculations && !m_flag.m_bDisplayInTimeSeriesGraphs) {
    // This runs on a click only, not when a flag is loaded. Showing the data again later does not
    // bring the tick back.
    m_flag.m_bIncludeInCalculations = false;
    UpdateData(false);
  }
  ValidateName();
}

void CDlgFlagProperties::OnChooseColor() {
  // Gathering first makes the colour dialog start from the colour now shown. The choice goes to
  // the control alone and enters m_flag at the next UpdateData(true).
  UpdateData(true);
  CSmartColorDialog dialog("Colors", "Flags", m_flag.m_iColor, this);
  if (dialog.DoModal() == IDOK) {
    dialog.StoreCustomColors();
    m_pColor->SetBackgroundColor(dialog.GetColor());
  }
}

void CDlgFlagProperties::OnImportXml() {
  const std::string path = ChooseFlagXmlFileToOpen(this);
  if (path.empty()) {
    return;
  }
  // Read into a fresh flag, so that a failed read leaves the dialog's values.
  CFlag imported;
  if (!imported.ImportFromFile(path)) {
    ShowFlagDialogWarning(this, "Failed to import file.");
    return;
  }
  // The whole flag is replaced, including edits not yet accepted. ValidateName must follow,
  // because the imported name may belong to another flag.
  m_flag = imported;
  UpdateData(false);
  ValidateName();
}

void CDlgFlagProperties::OnExportXml() {
  // The file gets the values on screen, even if the name is currently refused. The extension is
  // added before the name is made valid, so the complete file name is checked.
  UpdateData(true);
  const std::string path = ChooseFlagXmlFileToSave(this, file_functions::MakeValidFileName(m_flag.m_sFlagID + ".xml"));
  if (path.empty()) {
    return;
  }
  bool written = false;
  {
    // The inner scope ends the wait cursor before a warning can appear.
    const platform::CWaitCursor wait;
    written = aeolyx_engine_lib::SaveToXMLFile(path, m_flag, {});
  }
  if (!written) {
    ShowFlagDialogWarning(this, "Failed to export file.");
  }
}

void CDlgFlagProperties::accept() {
  // Guards calls that do not come through the disabled OK button. m_flag must be gathered before
  // the base class closes the dialog.
  if (m_bError) {
    return;
  }
  UpdateData(true);
  CHTMLHelpDialog::accept();
}

}  // namespace ui
