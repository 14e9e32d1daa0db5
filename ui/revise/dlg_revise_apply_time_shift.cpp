/*
 * Builds a dialog with two ways of shifting time, each held by a child widget with its own
 * controls and settings, and shows one child at a time. Edits come back by two paths: the dataset
 * child runs a plain callback, while the segment child reports through ReportSegmentProblem. Both
 * paths end in UpdateOkButton, which works out the warning line and the OK button from m_nWay, the
 * stored segment report and the chosen child's IsOkAllowed. m_nWay therefore has to be current
 * before either path runs.
 */
#include "ui/revise/dlg_revise_apply_time_shift.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "widgets/control_ids.h"
#include "ui/revise/dlg_revise_apply_time_shift_dataset.h"
#include "ui/revise/dlg_revise_apply_time_shift_segment.h"
#include "ui/revise/revise_settings_files.h"

namespace ui {
namespace {

const SReviseSettingsFileKind kTimeShiftFile{"TimeShift", false};

}  // namespace

CDlgReviseApplyTimeShift::CDlgReviseApplyTimeShift(aeolyx_engine_lib::CWorkbook* pWorkbook)
    : CDlgRevise(pWorkbook, IDD_REVISE_APPLY_TIME_SHIFT, nullptr) {
  setWindowTitle("Apply Time Shift");
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);
  pLayout->addWidget(new QLabel("What would you like to do?", this));
  // The two ways exclude each other because both buttons have the dialog as parent. The segment
  // child's later/earlier buttons have that child as parent, so they form a separate group and do
  // not disturb this choice.
  m_pEntireDataset = new QRadioButton("Shift the entire dataset in time", this);
  SetControlID(*m_pEntireDataset, IDC_TIME_SHIFT_ENTIRE_DATASET);
  m_pSegment = new QRadioButton("Shift a particular data segment in time", this);
  SetControlID(*m_pSegment, IDC_TIME_SHIFT_SEGMENT);
  pLayout->addWidget(m_pEntireDataset);
  pLayout->addWidget(m_pSegment);
  m_pDatasetChild = new CDlgReviseApplyTimeShiftDataset(pWorkbook, [this] { UpdateOkButton(); }, this);
  m_pSegmentChild = new CDlgReviseApplyTimeShiftSegment(pWorkbook, this, this);
  pLayout->addWidget(m_pDatasetChild, 1);
  pLayout->addWidget(m_pSegmentChild, 1);
  auto* pWarning = new QHBoxLayout;
  m_pWarningIcon = new QLabel(this);
  m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  SetControlID(*m_pWarningIcon, IDC_TIME_SHIFT_WARNING_ICON);
  m_pWarningText = new QLabel(this);
  m_pWarningText->setWordWrap(true);
  SetControlID(*m_pWarningText, IDC_TIME_SHIFT_WARNING_TEXT);
  pWarning->addWidget(m_pWarningIcon);
  pWarning->addWidget(m_pWarningText, 1);
  pLayout->addLayout(pWarning);
  QPushButton* pExport = MakeButton(this, IDC_EXPORT_XML, "Export XML...");
  QPushButton* pImport = MakeButton(this, IDC_IMPORT_XML, "Import XML...");
  // Time-shift settings are exported for the record; none are imported.
  pImport->setEnabled(false);
  AddReviseButtons(*pLayout, {pExport, pImport});
  m_ToolTip.AddTool(m_pEntireDataset, "Change the state date/time to shift the entire dataset in time");
  m_ToolTip.AddTool(m_pSegment, "Shift a particular data segment in time");
  m_ToolTip.AddTool(pImport, "Import settings from an XML file");
  m_ToolTip.AddTool(pExport, "Export these settings to an XML file");
  // clicked fires on user action and not on setChecked, so OnInitDialog has to call OnWayChosen
  // itself after checking a button.
  connect(m_pEntireDataset, &QRadioButton::clicked, this, [this] { OnWayChosen(); });
  connect(m_pSegment, &QRadioButton::clicked, this, [this] { OnWayChosen(); });
  connect(pExport, &QPushButton::clicked, this, [this] { OnExport(); });
}

CDlgReviseApplyTimeShift::~CDlgReviseApplyTimeShift() = default;

// A button must be checked before OnWayChosen runs, since that method sets m_nWay from the
// buttons. Both children are filled before one is shown, so the segment validation in OnWayChosen
// already sees the dataset.
bool CDlgReviseApplyTimeShift::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  (m_nWay == 0 ? m_pEntireDataset : m_pSegment)->setChecked(true);
  RefreshForDataset();
  OnWayChosen();
  return false;
}

void CDlgReviseApplyTimeShift::RefreshForDataset() {
  m_pDatasetChild->Refresh(m_strDatasetID);
  m_pSegmentChild->Refresh(m_strDatasetID);
  UpdateOkButton();
}

const aeolyx_engine_lib::CModSettingsTimeShift& CDlgReviseApplyTimeShift::GetSettings() const {
  return m_nWay == 0 ? m_pDatasetChild->m_settings : m_pSegmentChild->m_settings;
}

// m_nWay is set first because ReportSegmentProblem reads it. A report made while the entire
// dataset way was chosen has been dropped, so turning to the segment way validates again to get
// its text back; turning away sends an empty report, which clears the old one and updates OK.
void CDlgReviseApplyTimeShift::OnWayChosen() {
  m_nWay = m_pSegment->isChecked() ? 1 : 0;
  m_pDatasetChild->setVisible(m_nWay == 0);
  m_pSegmentChild->setVisible(m_nWay == 1);
  if (m_nWay == 1) {
    m_pSegmentChild->Validate();
  } else {
    ReportSegmentProblem(false, {});
  }
}

void CDlgReviseApplyTimeShift::ReportSegmentProblem(bool bProblem, const std::string& text) {
  // The segment way reports also while hidden (another dataset refreshes
  // both ways); the entire dataset way has no such line.
  m_bSegmentProblem = m_nWay == 1 && bProblem;
  m_strWarning = m_nWay == 1 ? text : std::string();
  UpdateOkButton();
}

// An off-step start in the entire dataset way shows icon and text but leaves OK enabled. In the
// segment way, a notice shows text without the icon, and a problem shows both and disables OK.
void CDlgReviseApplyTimeShift::UpdateOkButton() {
  if (m_pWarningIcon == nullptr) {
    return;  // still being built
  }
  // The entire dataset way warns of a new start off the time steps, and
  // lets the user go on.
  const std::string warning = m_nWay == 0 ? m_pDatasetChild->GetOffStepWarning() : m_strWarning;
  m_pWarningIcon->setVisible(m_bSegmentProblem || (m_nWay == 0 && !warning.empty()));
  m_pWarningText->setText(QString::fromStdString(warning));
  m_pWarningText->setVisible(!warning.empty());
  if (m_pOK != nullptr) {
    m_pOK->setEnabled(!m_bSegmentProblem &&
                      (m_nWay == 0 ? m_pDatasetChild->IsOkAllowed() : m_pSegmentChild->IsOkAllowed()));
  }
}

// Reads the controls again so that the exported settings match what the dialog shows; only the
// chosen way's settings are written.
void CDlgReviseApplyTimeShift::OnExport() {
  m_pDatasetChild->SaveControls();
  m_pSegmentChild->SaveControls();
  ExportXmlSettings(*this, kTimeShiftFile, GetSettings());
}

}  // namespace ui
