/*
 * Lays out the test window and runs the test on a background workhorse while the window's own
 * thread stays inside StartTest. There a loop pumps messages until the job ends, so clicks on Stop
 * are handled from within that loop. The inputs hold the numbers accepted last and the outputs
 * hold the results that belong to them, so a changed number empties the results. After a run the
 * summaries are built, the combos are refilled and the grid of the current view is drawn.
 * UpdateControls derives what is visible and enabled from the job's state, the outputs and the
 * current view.
 */
#include "ui/revise/dlg_revise_reconstruct_across_datasets_uncertainty.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/foundation/threads/progress_task.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/gap_fill_uncertainty_details_table.h"
#include "grids/formatters/gap_fill_uncertainty_summary_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/dialogs/refused_close.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/popup_status.h"
#include "ui/revise/references_without_relation.h"

namespace ui {
namespace {

// The dialog looks at the test this often while it runs.
constexpr auto kPollInterval = std::chrono::milliseconds(100);
// Upper ends of the ranges given to the number fields. The lower ends, 2 folds and 1 iteration,
// are set in the constructor and appear again as conditions for Start in UpdateControls, so a
// change of either belongs in both places.
constexpr double kMostFolds = 1000.0;
constexpr double kMostIterations = 1000.0;
// Index of the view for one specific data column, the only view that enables the dataset and
// column combos. ShowResults reaches it through the default branch of its switch.
constexpr int kDetailView = 3;

}  // namespace

// The workbook is kept as a pointer, so it must outlive the dialog, while the settings are copied
// into the inputs. The grids are only placed here; OnInitDialog creates their content and fills
// the combos.
CDlgReviseReconstructAcrossDatasetsUncertainty::CDlgReviseReconstructAcrossDatasetsUncertainty(
    const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CWorkbookSettingsReconstruction& settings,
    QWidget* pParent)
    : CHTMLHelpDialog(IDD_REVISE_RECONSTRUCT_ACROSS_DATASETS_UNCERTAINTY, pParent), m_pWorkbook(&workbook) {
  setWindowTitle("Test Reconstruction Uncertainty");
  // The counts are taken as typed; a text outside a field's range says why
  // Start waits.
  ExplainNumberFieldsAsTyped(*this);
  m_inputs.m_settings = settings;
  m_inputs.m_nFolds = 5;
  m_inputs.m_nIterations = 10;
  // The outputs start from the same fold count as the inputs; UpdateData carries each later change
  // of the count over as well.
  m_outputs.Reset(m_inputs.m_nFolds);

  auto* pLayout = new QVBoxLayout(this);
  auto* pBody = new QHBoxLayout;
  pLayout->addLayout(pBody, 1);
  auto* pLeft = new QVBoxLayout;
  pBody->addLayout(pLeft);
  pLeft->addWidget(new QLabel("Settings", this));
  auto* pFields = new QGridLayout;
  m_pFolds = MakeControlWithID<QLineEdit>(this, IDC_TEST_FOLDS);
  m_pIterations = MakeControlWithID<QLineEdit>(this, IDC_TEST_ITERATIONS);
  for (QLineEdit* pEdit : {m_pFolds, m_pIterations}) {
    pEdit->setAlignment(Qt::AlignRight);
  }
  SetNumberField(*m_pFolds, "Folds", 2.0, kMostFolds);
  SetNumberField(*m_pIterations, "Iterations", 1.0, kMostIterations);
  pFields->addWidget(new QLabel("Folds", this), 0, 0);
  pFields->addWidget(m_pFolds, 0, 1);
  pFields->addWidget(new QLabel("Iterations", this), 1, 0);
  pFields->addWidget(m_pIterations, 1, 1);
  pLeft->addLayout(pFields);
  auto* pRun = new QHBoxLayout;
  m_pStart = MakeButton(this, IDC_TEST_START, "Start Test");
  m_pStop = MakeButton(this, IDC_TEST_STOP, "Stop Test");
  pRun->addWidget(m_pStart);
  pRun->addWidget(m_pStop);
  pLeft->addLayout(pRun);
  m_pProgress = MakeControlWithID<QProgressBar>(this, IDC_TEST_PROGRESS);
  m_pProgress->setRange(0, 100);
  pLeft->addWidget(m_pProgress);
  m_pStatus1 = new QLabel("Testing...", this);
  pLeft->addWidget(m_pStatus1);

  auto* pResultsHeading = new QLabel("Results", this);
  m_pShowLabel = new QLabel("Show results", this);
  pLeft->addWidget(pResultsHeading);
  pLeft->addWidget(m_pShowLabel);
  // Widgets in this list are visible only while there are results. A new widget of the results
  // area has to be added to it, or it would show before the first test. The grids stay out of it
  // because at most one of them is visible at a time.
  m_apResultControls.insert(m_apResultControls.end(), {pResultsHeading, m_pShowLabel});
  const char* const szViews[] = {"summarized by type", "summarized by dataset", "summarized by data column",
                                 "for specific data column"};
  for (int n = 0; n < 4; ++n) {
    // The index n is the value of m_nView, the offset of the control IDs and the place in
    // m_apGrids all at once. View 2, for example, is button 6190 and grid 4602 and is drawn by
    // case 2 in ShowResults, so the texts, the switch and the grids must keep the same order.
    m_apViews[n] = MakeControlWithID<QRadioButton>(this, IDC_TEST_VIEW_FIRST + n);
    m_apViews[n]->setText(szViews[n]);
    pLeft->addWidget(m_apViews[n]);
    m_apResultControls.push_back(m_apViews[n]);
    // Qt emits clicked for the user's action and not for setChecked, so UpdateData(false) can set
    // these buttons from within ShowResults without starting it again.
    connect(m_apViews[n], &QRadioButton::clicked, this, [this] {
      UpdateData(true);
      ShowResults();
    });
  }
  auto* pChoice = new QGridLayout;
  m_pDatasetLabel = new QLabel("Dataset", this);
  m_pDataset = MakeControlWithID<CComboBoxOfDatasets>(this, IDC_TEST_DATASET);
  m_pColumnLabel = new QLabel("Data column", this);
  m_pColumn = MakeControlWithID<CComboBoxOfColumns>(this, IDC_TEST_COLUMN);
  pChoice->addWidget(m_pDatasetLabel, 0, 0);
  pChoice->addWidget(m_pDataset, 0, 1);
  pChoice->addWidget(m_pColumnLabel, 1, 0);
  pChoice->addWidget(m_pColumn, 1, 1);
  pLeft->addLayout(pChoice);
  pLeft->addStretch(1);
  m_apResultControls.insert(m_apResultControls.end(), {m_pDatasetLabel, m_pDataset, m_pColumnLabel, m_pColumn});

  auto* pRight = new QVBoxLayout;
  pBody->addLayout(pRight, 1);
  auto* pGridsHeading = new QLabel("Results", this);
  pRight->addWidget(pGridsHeading);
  m_apResultControls.push_back(pGridsHeading);
  for (int n = 0; n < 4; ++n) {
    m_apGrids[n] = MakeControlWithID<CGridFormattedData>(this, IDC_TEST_GRID_FIRST + n);
    m_apGrids[n]->setMinimumSize(420, 200);
    // A hidden widget takes no room in a Qt layout, so the one visible grid gets the height of all
    // four.
    pRight->addWidget(m_apGrids[n], 1);
  }
  auto* pRefused = new QHBoxLayout;
  m_pRefusedIcon = MakeControlWithID<QLabel>(this, IDC_TEST_REFUSED_ICON);
  m_pRefusedIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  m_pRefusedText = MakeControlWithID<QLabel>(this, IDC_TEST_REFUSED_TEXT);
  m_pRefusedText->setWordWrap(true);
  pRefused->addWidget(m_pRefusedIcon, 0, Qt::AlignTop);
  pRefused->addWidget(m_pRefusedText, 1);
  pLayout->addLayout(pRefused);

  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pButtons->addStretch(1);
  m_pCancel = MakeButton(this, IDCANCEL, "Cancel");
  m_pOK = MakeButton(this, IDOK, "OK");
  m_pOK->setDefault(true);
  pButtons->addWidget(m_pCancel);
  pButtons->addWidget(m_pOK);
  pLayout->addLayout(pButtons);
  // No close box: the dialog ends through OK or Cancel, never during a test.
  setWindowFlag(Qt::WindowCloseButtonHint, false);

  connect(m_pOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(m_pStart, &QPushButton::clicked, this, [this] { StartTest(); });
  connect(m_pStop, &QPushButton::clicked, this, [this] { StopTest(); });
  for (QLineEdit* pEdit : {m_pFolds, m_pIterations}) {
    // textEdited is emitted for typing and not for setText, so writing the fields from the inputs
    // does not come back here. A new number drops the old results, and UpdateControls then hides
    // them and decides on Start.
    connect(pEdit, &QLineEdit::textEdited, this, [this] {
      UpdateData(true);
      UpdateControls();
    });
  }
  connect(m_pDataset, QOverload<int>::of(&QComboBox::activated), this, [this] {
    // The column list has to follow the new dataset before the grid is drawn, because the detail
    // formatter reads the column selected in it.
    FillColumnList();
    ShowResults();
  });
  connect(m_pColumn, QOverload<int>::of(&QComboBox::activated), this, [this] { ShowResults(); });
}

CDlgReviseReconstructAcrossDatasetsUncertainty::~CDlgReviseReconstructAcrossDatasetsUncertainty() {
  // The workhorse waits for its job; the job is told to stop first.
  if (m_pStatus != nullptr) {
    m_pStatus->RequestCancel();
  }
}

bool CDlgReviseReconstructAcrossDatasetsUncertainty::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  for (CGridFormattedData* pGrid : m_apGrids) {
    pGrid->CreateGrid();
  }
  // The datasets go first: FillColumnList looks up the dataset selected in that combo.
  FillDatasetList();
  FillColumnList();
  UpdateData(false);
  UpdateControls();
  return true;
}

// Reading takes the view and both numbers, and a changed number clears the outputs. The job writes
// those same outputs during a test, which is why UpdateControls disables both fields while it
// runs.
void CDlgReviseReconstructAcrossDatasetsUncertainty::UpdateData(bool bSave) {
  if (!bSave) {
    m_pFolds->setText(QString::number(m_inputs.m_nFolds));
    m_pIterations->setText(QString::number(m_inputs.m_nIterations));
    for (int n = 0; n < 4; ++n) {
      m_apViews[n]->setChecked(n == m_nView);
    }
    return;
  }
  for (int n = 0; n < 4; ++n) {
    if (m_apViews[n]->isChecked()) {
      m_nView = n;
    }
  }
  // Whole numbers in the fields' ranges only; anything else keeps the
  // value accepted last (and Start waits, the notice naming the field).
  const auto read = [](const QLineEdit& edit, std::int64_t kept) -> std::int64_t {
    // An empty text or "5.5" leaves bWhole false, and "1" is whole but below the folds' minimum of
    // 2. With 5 accepted before, each of these keeps 5, while "7" is taken.
    bool bWhole = false;
    const qlonglong value = edit.text().trimmed().toLongLong(&bWhole);
    const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(edit);
    return bWhole && rule && KeepsNumberFieldRule(edit.text(), *rule) ? value : kept;
  };
  const std::int64_t folds = read(*m_pFolds, m_inputs.m_nFolds);
  const std::int64_t iterations = read(*m_pIterations, m_inputs.m_nIterations);
  if (folds != m_inputs.m_nFolds || iterations != m_inputs.m_nIterations) {
    // The outcome belongs to the numbers it ran with.
    m_inputs.m_nFolds = folds;
    m_inputs.m_nIterations = iterations;
    // Emptying the datasets is what makes HasResults false, so OK is disabled and a new test may
    // start even though m_iStatus still holds the last run's value. Typing 50 over 5 and then 5
    // again is two changes, and the results do not come back.
    m_outputs.m_nFolds = folds;
    m_outputs.m_aDatasets.clear();
    m_outputs.m_aSummariesByColumn.clear();
    m_outputs.m_aSummariesByDataset.clear();
    m_outputs.m_aSummariesByType.clear();
    m_outputs.m_aNoRelationNotices.clear();
    m_outputs.m_bFailed = false;
  }
}

// The running check comes first, so the datasets are not looked at while the job may still be
// writing them. A stopped test that left datasets behind counts as having results too.
bool CDlgReviseReconstructAcrossDatasetsUncertainty::HasResults() const {
  return !IsRunning() && !m_outputs.m_aDatasets.empty();
}

void CDlgReviseReconstructAcrossDatasetsUncertainty::UpdateControls() {
  const bool bRunning = IsRunning();
  const bool bResults = HasResults();
  // A status of 1 blocks another run with the same numbers until one of them is changed. After a
  // status of -1 the same test can be started again.
  const bool bComplete = bResults && m_outputs.m_iStatus == 1;
  m_pOK->setEnabled(bResults);
  m_pCancel->setEnabled(!bRunning);
  // The inputs alone do not tell whether the fields are in order, since a refused text leaves the
  // last accepted number in them. The fields' own rules are therefore asked as well.
  m_pStart->setEnabled(!m_inputs.m_settings.m_akColumnsToReconstruct.empty() && m_inputs.m_nIterations >= 1 &&
                       m_inputs.m_nFolds >= 2 && !bRunning && !bComplete && FindBrokenNumberFields(*this).empty());
  m_pStop->setEnabled(bRunning);
  m_pProgress->setVisible(bRunning);
  m_pStatus1->setVisible(bRunning);
  m_pFolds->setEnabled(!bRunning);
  m_pIterations->setEnabled(!bRunning);
  for (QWidget* pControl : m_apResultControls) {
    pControl->setVisible(bResults);
  }
  m_pShowLabel->setEnabled(bResults);
  for (QRadioButton* pView : m_apViews) {
    pView->setEnabled(bResults);
  }
  for (QWidget* pChoice : std::initializer_list<QWidget*>{m_pDatasetLabel, m_pDataset, m_pColumnLabel, m_pColumn}) {
    pChoice->setEnabled(bResults && m_nView == kDetailView);
  }
  for (int n = 0; n < 4; ++n) {
    // At most one grid is visible, and none without results.
    m_apGrids[n]->setVisible(bResults && m_nView == n);
  }
  // The folds' fills left out a reference whose relation was not made.
  const std::string refused = bResults ? DescribeReferencesWithoutRelation(m_outputs.m_aNoRelationNotices) : "";
  m_pRefusedText->setText(QString::fromStdString(refused));
  m_pRefusedText->setVisible(!refused.empty());
  m_pRefusedIcon->setVisible(!refused.empty());
}

void CDlgReviseReconstructAcrossDatasetsUncertainty::FillDatasetList() {
  m_pDataset->FillFromDatasetIDs(*m_pWorkbook, m_pDataset->GetSelectedDatasetID(),
                                 aeolyx_engine_lib::GetDatasetIDsOfKeys(m_inputs.m_settings.m_akColumnsToReconstruct),
                                 false, false);
}

// Offers only columns with at least one single test in the outputs, so the detail view is not
// asked for a column that was never tested. An unknown dataset empties the combo.
void CDlgReviseReconstructAcrossDatasetsUncertainty::FillColumnList() {
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(m_pDataset->GetSelectedDatasetID());
  if (pDataset == nullptr) {
    m_pColumn->clear();
    return;
  }
  std::vector<std::string> tested;
  const std::int64_t index = m_outputs.FindDatasetIndex(pDataset->m_sDatasetID);
  if (index >= 0) {
    for (const auto& column : m_outputs.m_aDatasets[static_cast<std::size_t>(index)].m_aColumns) {
      if (!column.m_aSingleTests.empty()) {
        tested.push_back(column.m_idColumn);
      }
    }
  }
  m_pColumn->FillFromDataColumns(*pDataset->m_pDataFrame, pDataset->m_pDataFrame->FindColumnsByIDs(tested));
}

// Draws the grid of the chosen view from the current outputs. Writing the inputs back afterwards
// also replaces a refused text: with 5 folds accepted and "1" in the field, a click on a view puts
// 5 back.
void CDlgReviseReconstructAcrossDatasetsUncertainty::ShowResults() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  std::unique_ptr<CGridFormatter> pFormatter;
  switch (m_nView) {
    case 0:
      pFormatter = std::make_unique<CGridFormatterReconstructionUncertaintyTestResultsSummaryByType>(m_outputs);
      break;
    case 1:
      pFormatter = std::make_unique<CGridFormatterReconstructionUncertaintyTestResultsSummaryByDataset>(m_outputs);
      break;
    case 2:
      pFormatter = std::make_unique<CGridFormatterReconstructionUncertaintyTestResultsSummaryByColumn>(m_outputs);
      break;
    default:
      pFormatter = std::make_unique<CGridFormatterReconstructionUncertaintyTestResultsColumnDetails>(
          m_outputs, m_pDataset->GetSelectedDatasetID(), m_pColumn->GetSelectedColumnKey().m_sColumnID);
      break;
  }
  // The clamp keeps the index within the four grids whatever value m_nView holds.
  CGridFormattedData& grid = *m_apGrids[std::clamp(m_nView, 0, 3)];
  grid.DisplayFormatter(*pFormatter, false);
  grid.FitShownColumns(*pFormatter);
  UpdateData(false);
  UpdateControls();
}

// Returns only after the job has ended. Since messages are pumped meanwhile, another call can
// arrive during a test, and the first check turns it away.
void CDlgReviseReconstructAcrossDatasetsUncertainty::StartTest() {
  if (IsRunning()) {
    return;
  }
  UpdateData(true);
  if (!FindBrokenNumberFields(*this).empty()) {
    return;
  }
  // The status object exists for the length of the run. StopTest and the destructor reach the job
  // through it, and a null pointer tells them that there is nothing to cancel.
  m_pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  {
    // The inner block bounds the life of this task: it ends before the receiver is detached and
    // released below.
    const callbacks::CProgressTask overall(m_pStatus, "Reconstruction Uncertainty Test Overall", 1, 100);
    m_workhorse.SetCallbackReceiver(m_pStatus);
    if (m_workhorse.Start(*m_pWorkbook, m_inputs, m_outputs)) {
      UpdateControls();
      // Every 100 ms the controls are refreshed and waiting messages handled, which is how a click
      // on Stop gets through. A cancel request leaves this loop while the job may still be
      // working.
      while (m_pStatus != nullptr && !m_pStatus->IsCancelRequested() && m_workhorse.IsRunning()) {
        UpdateControls();
        utilities::PumpMessages();
        std::this_thread::sleep_for(kPollInterval);
      }
      // A cancelled test still ends before its outputs are read.
      while (m_workhorse.IsRunning()) {
        utilities::PumpMessages();
        std::this_thread::sleep_for(kPollInterval);
      }
      // Waiting comes before anything below reads the outputs, so the summaries are built from
      // what the job has finished writing.
      m_workhorse.Wait();
    }
  }
  // The workhorse is a member and outlives the status object, so it is detached before m_pStatus
  // is released.
  m_workhorse.SetCallbackReceiver({});
  // Both 1 and -1 leave results to show; with another status the combos and grids stay as they
  // are. The summaries must be built before ShowResults, whose formatters read them.
  if (m_outputs.m_iStatus == 1 || m_outputs.m_iStatus == -1) {
    m_outputs.BuildSummariesByColumn();
    m_outputs.BuildSummariesByDataset();
    m_outputs.BuildSummariesByType();
    FillDatasetList();
    FillColumnList();
    ShowResults();
    // The message follows the drawing, so whatever the test did finish is already on show behind
    // it. Without a prompt service no message appears.
    if (m_outputs.m_bFailed) {
      if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
        pPrompts->ShowMessageBox(
            {this, "The test process ran out of memory. Try testing fewer datasets or reducing the number of folds.",
             {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
      }
    }
  }
  m_pStatus.reset();
  UpdateControls();
}

// Only asks the job to stop and returns at once. StartTest, still waiting further down the call
// stack, sees the job end and then shows what there is.
void CDlgReviseReconstructAcrossDatasetsUncertainty::StopTest() {
  if (m_pStatus != nullptr) {
    m_pStatus->SetStatusText("Cancelling test...", false);
    // The receiver's flag marks every task on its stack too.
    m_pStatus->RequestCancel();
  }
  // The fields are not read: the running job writes the outputs a change
  // of them would discard.
  UpdateControls();
}

// The disabled OK button does not cover calls that reach accept another way. Closing during a test
// would hand over outputs that are still being written.
void CDlgReviseReconstructAcrossDatasetsUncertainty::accept() {
  if (!IsRunning()) {
    CHTMLHelpDialog::accept();
  }
}

void CDlgReviseReconstructAcrossDatasetsUncertainty::reject() {
  // Escape before the test's status shows, or a close of the window system
  // (the window has no close box, Alt+F4 still asks).
  if (IsRunning()) {
    SayWhyTheWindowStays(*this, "The test is running: click Stop Test to end it, then close the window.");
    return;
  }
  CHTMLHelpDialog::reject();
}

}  // namespace ui
