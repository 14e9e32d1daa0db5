/*
 * Moves fold and iteration counts and a choice of results view between input controls and members,
 * and shows progress and status texts. UpdateData does the moving: false writes the members into
 * the controls, true reads the controls back. Opening the window writes the defaults, typing in a
 * number field reads, and Refresh reads and then writes, so the getters give the values last read,
 * not necessarily the text on screen. Progress and status go straight to their widgets and leave
 * no trace in the members.
 */
#include "ui/revise/dlg_revise_reconstruct_single_dataset_uncertainty.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"

namespace ui {
namespace {

// Folds and iterations the test could run; a field outside keeps OK off.
constexpr double kMostFolds = 1000.0;
constexpr double kMostIterations = 1000.0;

}  // namespace

// Keeps the address of settings, not a copy, so the object passed must outlive the window; a
// temporary will not do.
CDlgReviseReconstructSingleDatasetUncertainty::CDlgReviseReconstructSingleDatasetUncertainty(
    aeolyx_engine_lib::CWorkbook* pWorkbook, const aeolyx_engine_lib::CModSettingsReconstruction& settings,
    QWidget* pParent)
    : CHTMLHelpDialog(IDD_REVISE_RECONSTRUCT_SINGLE_DATASET_UNCERTAINTY, pParent),
      m_pWorkbook(pWorkbook),
      m_pSettings(&settings) {
  setWindowTitle("Test Gap Fill Uncertainty");
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(new QLabel("Settings", this));
  auto* pFields = new QGridLayout;
  m_pFolds = MakeControlWithID<QLineEdit>(this, IDC_UNCERTAINTY_FOLDS);
  m_pIterations = MakeControlWithID<QLineEdit>(this, IDC_UNCERTAINTY_ITERATIONS);
  pFields->addWidget(new QLabel("Folds", this), 0, 0);
  pFields->addWidget(m_pFolds, 0, 1);
  pFields->addWidget(new QLabel("Iterations", this), 1, 0);
  pFields->addWidget(m_pIterations, 1, 1);
  // Cross-validation needs at least two folds, one held out and one to learn from, while a single
  // iteration is already a full pass.
  SetNumberField(*m_pFolds, "Folds", 2.0, kMostFolds);
  SetNumberField(*m_pIterations, "Iterations", 1.0, kMostIterations);
  pLayout->addLayout(pFields);
  auto* pRun = new QHBoxLayout;
  // Laid out for a test this window does not run.
  QPushButton* pStart = MakeButton(this, IDC_UNCERTAINTY_START, "Start Test");
  QPushButton* pStop = MakeButton(this, IDC_UNCERTAINTY_STOP, "Stop Test");
  pRun->addWidget(pStart);
  pRun->addWidget(pStop);
  pRun->addStretch(1);
  pLayout->addLayout(pRun);
  m_pProgress = MakeControlWithID<QProgressBar>(this, IDC_UNCERTAINTY_PROGRESS);
  m_pProgress->setRange(0, 100);
  m_pProgress->setValue(0);
  pLayout->addWidget(m_pProgress);
  m_pStatus1 = MakeControlWithID<QLabel>(this, IDC_UNCERTAINTY_STATUS1);
  m_pStatus2 = MakeControlWithID<QLabel>(this, IDC_UNCERTAINTY_STATUS2);
  pLayout->addWidget(m_pStatus1);
  pLayout->addWidget(m_pStatus2);
  pLayout->addWidget(new QLabel("Results", this));
  auto* pViews = new QHBoxLayout;
  pViews->addWidget(new QLabel("Show results", this));
  // The position in both arrays is the value kept in m_nResultsView, so labels and IDs must stay
  // in the same order: entry 1 is the view by data column.
  const char* const szViews[] = {"summarized by type", "summarized by data column", "for specific data column"};
  const int anViewIDs[] = {IDC_UNCERTAINTY_BY_TYPE, IDC_UNCERTAINTY_BY_COLUMN, IDC_UNCERTAINTY_ONE_COLUMN};
  for (int n = 0; n < 3; ++n) {
    m_apViews[n] = MakeControlWithID<QRadioButton>(this, anViewIDs[n]);
    m_apViews[n]->setText(szViews[n]);
    pViews->addWidget(m_apViews[n]);
  }
  pViews->addStretch(1);
  pLayout->addLayout(pViews);
  auto* pColumnRow = new QHBoxLayout;
  pColumnRow->addWidget(new QLabel("Data column", this));
  m_pColumn = MakeControlWithID<CComboBoxOfColumns>(this, IDC_UNCERTAINTY_COLUMN);
  pColumnRow->addWidget(m_pColumn, 1);
  pLayout->addLayout(pColumnRow);
  auto* pResults = MakeControlWithID<QPlainTextEdit>(this, IDC_UNCERTAINTY_RESULTS_TEXT);
  pResults->setReadOnly(true);
  pLayout->addWidget(pResults, 1);
  AddOkAndHelpButtons(*pLayout, true);
  setMinimumSize(420, 360);

  // textEdited fires for typing but not for setText, so UpdateData(false) can fill the fields
  // without setting off a read.
  for (QLineEdit* pEdit : {m_pFolds, m_pIterations}) {
    connect(pEdit, &QLineEdit::textEdited, this, [this] { UpdateData(true); });
  }
}

CDlgReviseReconstructSingleDatasetUncertainty::~CDlgReviseReconstructSingleDatasetUncertainty() = default;

bool CDlgReviseReconstructSingleDatasetUncertainty::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  UpdateData(false);
  return true;
}

// Does not apply the limits given to SetNumberField: 5000 typed as folds is stored as 5000.
void CDlgReviseReconstructSingleDatasetUncertainty::UpdateData(bool bSave) {
  if (!bSave) {
    m_pFolds->setText(QString::number(m_nFolds));
    m_pIterations->setText(QString::number(m_nIterations));
    for (int n = 0; n < 3; ++n) {
      m_apViews[n]->setChecked(n == m_nResultsView);
    }
    return;
  }
  // Digits only: a field that is no whole number keeps its last value.
  bool bOk = false;
  // toLongLong gives 0 on failure, so bOk decides whether the result is used: " 12 " is trimmed
  // and stored as 12, while "12.5" or an empty field leaves the former count.
  const qlonglong nFolds = m_pFolds->text().trimmed().toLongLong(&bOk);
  if (bOk) {
    m_nFolds = nFolds;
  }
  const qlonglong nIterations = m_pIterations->text().trimmed().toLongLong(&bOk);
  if (bOk) {
    m_nIterations = nIterations;
  }
  for (int n = 0; n < 3; ++n) {
    if (m_apViews[n]->isChecked()) {
      m_nResultsView = n;
    }
  }
}

// The cast drops the fraction, so 99.9 shows as 99 and the bar is full only at 100. repaint draws
// without waiting for the event loop, which a long computation would hold up.
void CDlgReviseReconstructSingleDatasetUncertainty::SetProgress(float fPercent) {
  m_pProgress->setValue(static_cast<int>(fPercent));
  m_pProgress->repaint();
}

void CDlgReviseReconstructSingleDatasetUncertainty::SetStatus1(const QString& text) { m_pStatus1->setText(text); }

void CDlgReviseReconstructSingleDatasetUncertainty::SetStatus2(const QString& text) { m_pStatus2->setText(text); }

// The read must come first, or the stored values would overwrite what was typed. Afterwards a
// field holding "abc" shows its last whole number again.
void CDlgReviseReconstructSingleDatasetUncertainty::Refresh() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  UpdateData(false);
}

}  // namespace ui
