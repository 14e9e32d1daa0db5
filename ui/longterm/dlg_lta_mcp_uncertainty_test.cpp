/*
 * Runs a bootstrap test on worker threads and shows its growing results in plots or grids.
 * OnStartTest hands the inputs, the outputs and a shared receiver to the engine and keeps the
 * returned text in m_strRunState; while that is not empty the dialog counts as running, and the
 * count, Start and closing are blocked. Workers reach the dialog only through PostRefresh and
 * PostTestFinished, whose messages event() handles on the dialog's own thread. OnTestFinished
 * clears the run state, and that alone ends the run for the dialog. UpdateControls derives what is
 * shown and enabled from the current state and must follow each change of it.
 */
#include "ui/longterm/dlg_lta_mcp_uncertainty_test.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <charconv>

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/regression_uncertainty_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "platform/window_message_event.h"
#include "ui/longterm/test_uncertainty_callback.h"
#include "ui/plots/plot_single_pdf.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// The dialog's own messages from the receiver.
constexpr platform::WindowMessage WMU_UNCERTAINTY_REFRESH = platform::WM_USER + 1581;
// event() tells the two messages apart by number alone, so they must stay distinct.
constexpr platform::WindowMessage WMU_UNCERTAINTY_FINISHED = platform::WM_USER + 1582;

constexpr std::int64_t kStartingIterations = 500;
// A twip is 1/1440 inch: at 96 pixels per inch, 15 twips make a pixel and 10000 by 8000 twips are
// about 667 by 533 pixels.
constexpr int kMinimumWidthTwips = 10000;
constexpr int kMinimumHeightTwips = 8000;

// What one of the three plots shows: the quantity read from the outputs, its texts and the colour
// of its bars.
struct SPlotQuantity {
  EMeasurementType eType;
  const char* szTitle;
  const char* szAxisTitle;
  platform::ColorRef crBars;
};

// The order is shared with m_apPlots and with aPlotIDs in the constructor. UpdateControls also
// relies on speed being at index 0, the plot it hides for MTS.
constexpr SPlotQuantity kQuantities[3] = {
    {EMeasurementType::HWS, "MoMM Speed", "MoMM Speed of Extended Dataset", platform::MakeColorRef(51, 128, 204)},
    {EMeasurementType::WD, "Vector Mean Direction", "Vector Mean Direction of Extended Dataset",
     platform::MakeColorRef(0, 128, 0)},
    {EMeasurementType::TMP, "MoMM Temperature", "MoMM Temperature of Extended Dataset",
     platform::MakeColorRef(204, 51, 51)},
};

}  // namespace

// Besides building the controls, this may run the selected algorithm, on the calling thread, so
// opening the dialog can take as long as that run. The workbook is kept by pointer and must
// outlive the dialog.
CDlgLTAMCPUncertaintyTest::CDlgLTAMCPUncertaintyTest(aeolyx_engine_lib::CWorkbook& workbook,
                                                     std::int64_t adjustmentID, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent), m_pWorkbook(&workbook) {
  setWindowTitle("Test MCP Uncertainty");
  // The count is taken as typed; a text outside its range says why Start
  // waits.
  ExplainNumberFieldsAsTyped(*this);
  m_inputs.m_nAdjustmentID = adjustmentID;
  m_inputs.m_nIterations = kStartingIterations;
  if (aeolyx_engine_lib::CLongTermAdjustment* pAdjustment =
          aeolyx_engine_lib::FindLongTermAdjustment(workbook, adjustmentID)) {
    // A negative index turns into a huge unsigned number, so the single comparison with the size
    // below rejects it too.
    const std::size_t selected = static_cast<std::size_t>(pAdjustment->m_nSynthesisAlgorithmIndex);
    // An empty key means the adjustment can be made. Only then is the algorithm run; otherwise the
    // key blocks Start and supplies the warning text.
    m_sNotAdjustedKey = pAdjustment->GetWhyNotSynthesizable();
    if (m_sNotAdjustedKey.empty() && selected < pAdjustment->m_apSpeedAlgorithms.size()) {
      pAdjustment->RunMCPAlgorithm(selected);
    }
    // The order matters: the index is checked before the element is read, and the pointer before
    // it is followed.
    m_bMTS = selected < pAdjustment->m_apSpeedAlgorithms.size() &&
             pAdjustment->m_apSpeedAlgorithms[selected] != nullptr &&
             pAdjustment->m_apSpeedAlgorithms[selected]->GetAlgorithmType() ==
                 aeolyx_engine_lib::EMCPAlgorithm::MATRIX_TIME_SERIES;
  }

  const auto MakeHeading = [](QWidget* pParent, int nID, const char* text) {
    auto* pHeading = new cdxCRotBevelLine(pParent);
    pHeading->setText(text);
    SetControlID(*pHeading, nID);
    return pHeading;
  };
  auto* pLayout = new QVBoxLayout(this);
  auto* pBody = new QHBoxLayout;
  pLayout->addLayout(pBody, 1);

  auto* pLeft = new QVBoxLayout;
  pBody->addLayout(pLeft);
  pLeft->addWidget(MakeHeading(this, 5158, "Settings"));
  auto* pIterationsRow = new QHBoxLayout;
  pIterationsRow->addWidget(MakeLabelWithID(this, 4892, "Iterations"));
  m_pIterations = MakeControlWithID<QLineEdit>(this, kIterationsID);
  m_pIterations->setAlignment(Qt::AlignRight);
  // The same limits, 1 to 10000, are applied in UpdateData, UpdateControls and OnStartTest; change
  // them together.
  SetNumberField(*m_pIterations, "Iterations", 1.0, static_cast<double>(kMostIterations));
  pIterationsRow->addWidget(m_pIterations);
  pLeft->addLayout(pIterationsRow);
  auto* pRun = new QHBoxLayout;
  m_pStart = MakeButton(this, kStartID, "Start Test");
  m_pStop = MakeButton(this, kStopID, "Stop Test");
  pRun->addWidget(m_pStart);
  pRun->addWidget(m_pStop);
  pLeft->addLayout(pRun);
  m_pProgress = MakeControlWithID<QProgressBar>(this, kProgressID);
  m_pProgress->setRange(0, 100);
  // The test's texts show in its pop-up; the bar only says it runs.
  m_pProgress->setTextVisible(false);
  pLeft->addWidget(m_pProgress);
  m_pResultsHeading = MakeHeading(this, kResultsHeadingID, "Results");
  pLeft->addWidget(m_pResultsHeading);
  m_pShowResults = MakeLabelWithID(this, kShowResultsID, "Show results");
  pLeft->addWidget(m_pShowResults);
  m_pSummarized = MakeControlWithID<QRadioButton>(this, kSummarizedID);
  m_pSummarized->setText("summarized");
  m_pDetailed = MakeControlWithID<QRadioButton>(this, kDetailedID);
  m_pDetailed->setText("detailed");
  pLeft->addWidget(m_pSummarized);
  pLeft->addWidget(m_pDetailed);
  pLeft->addStretch(1);

  auto* pRight = new QVBoxLayout;
  pBody->addLayout(pRight, 1);
  m_pPlotsHeading = MakeHeading(this, kPlotsHeadingID, "Resulting properties of extended dataset");
  pRight->addWidget(m_pPlotsHeading);
  auto* pPlots = new QHBoxLayout;
  const int aPlotIDs[3] = {kSpeedPlotID, kDirectionPlotID, kTemperaturePlotID};
  for (int n = 0; n < 3; ++n) {
    m_apPlots[n] = new CPlotSinglePDF();
    m_apPlots[n]->setParent(this);
    SetControlID(*m_apPlots[n], aPlotIDs[n]);
    m_apPlots[n]->SetAnalysisStyle();
    m_apPlots[n]->setMinimumSize(220, 200);
    // Hidden explicitly, so that showing the dialog does not show empty plots; UpdateControls
    // brings them up once there are results.
    m_apPlots[n]->hide();
    pPlots->addWidget(m_apPlots[n], 1);
  }
  pRight->addLayout(pPlots, 1);
  m_pSummaryGrid = MakeControlWithID<CGridFormattedData>(this, kSummaryGridID);
  m_pSummaryGrid->setFixedHeight(140);
  pRight->addWidget(m_pSummaryGrid);
  m_pDetailedGrid = MakeControlWithID<CGridFormattedData>(this, kDetailedGridID);
  m_pDetailedGrid->setMinimumSize(420, 200);
  pRight->addWidget(m_pDetailedGrid, 1);

  auto* pWarning = new QHBoxLayout;
  m_pWarningIcon = MakeLabelWithID(this, kWarningIconID, "");
  m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  m_pWarningText = MakeLabelWithID(this, kWarningTextID, "Warning message");
  pWarning->addWidget(m_pWarningIcon);
  pWarning->addWidget(m_pWarningText, 1);
  pLayout->addLayout(pWarning);

  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pButtons->addStretch(1);
  m_pClose = MakeButton(this, IDCANCEL, "Close");
  pButtons->addWidget(m_pClose);
  pLayout->addLayout(pButtons);
  setMinimumSize(utilities::TwipsToPixelsX(kMinimumWidthTwips), utilities::TwipsToPixelsY(kMinimumHeightTwips));

  connect(m_pClose, &QPushButton::clicked, this, [this] { reject(); });
  connect(m_pStart, &QPushButton::clicked, this, [this] { OnStartTest(); });
  connect(m_pStop, &QPushButton::clicked, this, [this] { OnStopTest(); });
  // textEdited comes from typing only, so the setText in UpdateData(false) does not lead back
  // here. Start is switched at each keystroke.
  connect(m_pIterations, &QLineEdit::textEdited, this, [this] {
    UpdateData(true);
    UpdateControls();
  });
  // The choice is stored first, because RefreshResults rebuilds only the view that is chosen. This
  // works during a run too.
  for (QRadioButton* pRadio : {m_pSummarized, m_pDetailed}) {
    connect(pRadio, &QRadioButton::clicked, this, [this] {
      UpdateData(true);
      GuardedRefresh();
    });
  }
}

// A receiver is kept after its test has ended, so it is detached here whether or not a test runs.
// The cancel request comes before the wait, which would otherwise last for all the remaining
// iterations. Both must be done before the members are destroyed.
CDlgLTAMCPUncertaintyTest::~CDlgLTAMCPUncertaintyTest() {
  if (m_pCallback == nullptr) {
    return;
  }
  if (IsRunning()) {
    // Destroyed with its parent: the test writes into the inputs and
    // outputs until it ends.
    m_pCallback->RequestCancel();
    m_pCallback->WaitForTestEnd();
  }
  // The engine was given a share of the receiver, which can therefore outlive the dialog it points
  // to.
  m_pCallback->Detach();
}

bool CDlgLTAMCPUncertaintyTest::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  for (int n = 0; n < 3; ++n) {
    m_apPlots[n]->SetTitle(kQuantities[n].szTitle);
    m_apPlots[n]->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = kQuantities[n].szAxisTitle;
  }
  m_pSummaryGrid->CreateGrid();
  m_pDetailedGrid->CreateGrid();
  // The fields are filled before UpdateControls, which checks their text to decide whether Start
  // is enabled.
  UpdateData(false);
  UpdateControls();
  return false;
}

// False writes the members to the controls, true reads them back. The choice of view is read even
// during a run; the count is not.
void CDlgLTAMCPUncertaintyTest::UpdateData(bool bSave) {
  if (!bSave) {
    m_pIterations->setText(QString::number(m_inputs.m_nIterations));
    m_pSummarized->setChecked(m_eShowResults == 0);
    m_pDetailed->setChecked(m_eShowResults == 1);
    return;
  }
  m_eShowResults = m_pDetailed->isChecked() ? 1 : 0;
  if (IsRunning()) {
    // The test reads the count it started with and writes the outputs.
    return;
  }
  // from_chars takes no sign and no spaces, hence the trim. " 750 " gives 750. "-5" fails, "12a"
  // stops before its end, and a number too large for 64 bits reports an error, so the old count
  // stays in each case.
  const std::string text = m_pIterations->text().trimmed().toStdString();
  std::uint64_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // A count outside the range is never taken: the one in force stays, and
  // Start waits for a count it can run.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || count < 1 ||
      count > static_cast<std::uint64_t>(kMostIterations)) {
    return;
  }
  // An equal count, such as 0500 for 500, keeps the results. A new one discards them at once, also
  // while the user is still typing: replacing 500 by 800 passes through 8 and 80, and each is
  // taken as a count.
  if (static_cast<std::int64_t>(count) != m_inputs.m_nIterations) {
    m_inputs.m_nIterations = static_cast<std::int64_t>(count);
    m_outputs.Prepare(*m_pWorkbook, m_inputs);
  }
}

// Sets each state afresh from the members, so it can be called at any time on the dialog's thread
// and in any state.
void CDlgLTAMCPUncertaintyTest::UpdateControls() {
  const bool bRunning = IsRunning();
  const bool bResults = HasResults();
  const bool bSummarized = m_eShowResults == 0;
  m_pClose->setEnabled(!bRunning);
  // The count and the field are both tested because they can differ: after typing 0 the count in
  // force is still 500, and only the check of the field keeps Start disabled.
  m_pStart->setEnabled(!bRunning && m_sNotAdjustedKey.empty() && m_inputs.m_nIterations >= 1 &&
                       m_inputs.m_nIterations <= kMostIterations &&
                       FindBrokenNumberFields(*this).empty());
  m_pStop->setEnabled(bRunning);
  m_pIterations->setEnabled(!bRunning);
  if (QWidget* pLabel = FindControl(*this, 4892)) {
    pLabel->setEnabled(!bRunning);
  }
  // For Qt a range from 0 to 0 means a busy bar without a known length; 0 to 100 ends that state.
  m_pProgress->setVisible(bRunning);
  // Moves to and fro while the test runs: its steps are reported in the
  // pop-up.
  m_pProgress->setRange(0, bRunning ? 0 : 100);
  m_pResultsHeading->setVisible(bResults);
  m_pPlotsHeading->setVisible(bResults);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pShowResults, m_pSummarized, m_pDetailed}) {
    pControl->setVisible(bResults);
    pControl->setEnabled(bResults);
  }
  // For MTS only the speed plot is left out; direction and temperature are still shown.
  m_apPlots[0]->setVisible(bResults && bSummarized && !m_bMTS);
  m_apPlots[1]->setVisible(bResults && bSummarized);
  m_apPlots[2]->setVisible(bResults && bSummarized);
  m_pSummaryGrid->setVisible(bResults && bSummarized);
  m_pDetailedGrid->setVisible(bResults && !bSummarized);
  m_pWarningIcon->setVisible(m_bMTS || !m_sNotAdjustedKey.empty());
  m_pWarningText->setVisible(m_bMTS || !m_sNotAdjustedKey.empty());
  // The missing adjustment takes precedence over the MTS warning, as it rules out the test
  // altogether, while MTS does not disable Start.
  if (!m_sNotAdjustedKey.empty()) {
    // No relation to resample: the extension refuses every iteration.
    m_pWarningText->setText(
        QString::fromStdString(GetExceptionSentence(callbacks::general_exception(m_sNotAdjustedKey))));
  } else if (m_bMTS) {
    m_pWarningText->setText("Aeolyte cannot apply the bootstrap approach to the MTS algorithm.");
  }
}

// Tests the same conditions as the Start button, since the method is public and can be called
// without it. On a refusal the earlier results and plots stay.
void CDlgLTAMCPUncertaintyTest::OnStartTest() {
  if (IsRunning()) {
    return;
  }
  // Reads the field once more, so that a text set without typing, which sends no textEdited, is
  // taken too.
  UpdateData(true);
  if (!m_sNotAdjustedKey.empty() || m_inputs.m_nIterations < 1 || m_inputs.m_nIterations > kMostIterations ||
      !FindBrokenNumberFields(*this).empty()) {
    return;
  }
  // Stays empty until the engine has returned, so the dialog does not count as running if the
  // start throws.
  m_strRunState.clear();
  for (CPlotSinglePDF* pPlot : m_apPlots) {
    pPlot->RemoveAllSeries();
    pPlot->Refresh();
    pPlot->update();
  }
  // The old receiver is cut off from the dialog before the new one takes its place, as others may
  // still hold a share of it.
  if (m_pCallback != nullptr) {
    m_pCallback->Detach();
  }
  // Dropped on another thread, the pop-up goes on its own thread's next turn.
  m_pCallback = std::shared_ptr<STestUncertaintyCallback>(new STestUncertaintyCallback(this),
                                                          [](STestUncertaintyCallback* p) {
                                                            if (!p->IsOwnerThread()) {
                                                              p->deleteLater();
                                                            } else {
                                                              delete p;
                                                            }
                                                          });
  m_pCallback->ShowOverDialog();
  // A test that ends at once cannot overtake this assignment: its end is posted as a message,
  // which is handled only after this method has returned to the event loop. Handled directly, it
  // would clear the state before it was set, and the dialog would stay running for good.
  m_strRunState = aeolyx_engine_lib::StartRegressionUncertaintyTest(*m_pWorkbook, m_inputs, m_outputs, m_pCallback);
  UpdateControls();
}

// Only asks. The dialog still counts as running until the finished message arrives, so Start and
// Close stay disabled until then.
void CDlgLTAMCPUncertaintyTest::OnStopTest() {
  if (m_pCallback != nullptr) {
    // The receiver's flag marks every task on its stack too.
    m_pCallback->RequestCancel();
  }
}

// exchange returns the old value in one atomic step, so of several threads reporting together only
// one posts. Three reports before the dialog gets its turn lead to one message.
void CDlgLTAMCPUncertaintyTest::PostRefresh() {
  if (!m_bRefreshPosted.exchange(true)) {
    platform::PostWindowMessage(this, WMU_UNCERTAINTY_REFRESH);
  }
}

void CDlgLTAMCPUncertaintyTest::PostTestFinished() { platform::PostWindowMessage(this, WMU_UNCERTAINTY_FINISHED); }

bool CDlgLTAMCPUncertaintyTest::event(QEvent* pEvent) {
  const platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent);
  if (pMessage != nullptr && pMessage->GetMessage() == WMU_UNCERTAINTY_REFRESH) {
    // Cleared before the refresh, not after it: a report that comes in while the results are being
    // drawn then posts a new message. Cleared afterwards, that report would be dropped.
    m_bRefreshPosted = false;
    if (HasResults()) {
      GuardedRefresh();
    }
    return true;
  }
  if (pMessage != nullptr && pMessage->GetMessage() == WMU_UNCERTAINTY_FINISHED) {
    OnTestFinished();
    return true;
  }
  return CHTMLHelpDialog::event(pEvent);
}

// The run state is cleared before UpdateControls, which reads it to enable Start and Close again.
// The last refresh picks up iterations finished since the last report. The receiver is only hidden
// here; it is released at the next start or with the dialog.
void CDlgLTAMCPUncertaintyTest::OnTestFinished() {
  if (m_pCallback != nullptr) {
    m_pCallback->hide();
  }
  m_strRunState.clear();
  UpdateControls();
  GuardedRefresh();
}

// With try_to_lock a caller that does not get the lock returns at once instead of waiting, and the
// refresh it asked for is not made up later.
void CDlgLTAMCPUncertaintyTest::GuardedRefresh() {
  std::unique_lock lock(m_mutexRefresh, std::try_to_lock);
  if (!lock.owns_lock()) {
    return;
  }
  RefreshResults();
}

void CDlgLTAMCPUncertaintyTest::RefreshResults() {
  const platform::CWaitCursor wait;
  ++m_nRefreshes;
  // Only the chosen view is rebuilt; the other keeps its old contents until the user switches to
  // it, which starts a refresh of its own.
  if (m_eShowResults == 1) {
    auto pFormatter = std::make_unique<CGridFormatterRegressionUncertaintyTestResultsDetailed>(m_outputs, m_bMTS);
    m_pDetailedGrid->DisplayFormatter(*pFormatter, false);
    m_pDetailedGrid->FitShownColumns(*pFormatter);
    // The grid gets the new formatter before this assignment destroys the old one, so it is not
    // left showing a deleted formatter. The summary grid below keeps the same order.
    m_pDetailedFormatter = std::move(pFormatter);
  } else {
    for (int n = 0; n < 3; ++n) {
      aeolyx_engine_lib::CVizadivaFrequencyByBin unit =
          m_outputs.GetIterationFrequencyByBin(ToCode(kQuantities[n].eType));
      // The spread of a figure over iterations: no distribution fitted.
      unit.m_Weibull.m_eMethod = 0;
      m_apPlots[n]->SetData(unit, kQuantities[n].crBars, true);
      m_apPlots[n]->SetTitle(kQuantities[n].szTitle);
      m_apPlots[n]->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] =
          kQuantities[n].szAxisTitle;
      m_apPlots[n]->Refresh();
      // The layout waits for the paint, which nothing else asks for: the
      // picture of the first refresh would stay on screen.
      m_apPlots[n]->update();
    }
    auto pFormatter = std::make_unique<CGridFormatterRegressionUncertaintyTestResultsSummarized>(m_outputs, m_bMTS);
    m_pSummaryGrid->DisplayFormatter(*pFormatter, false);
    m_pSummaryGrid->FitShownColumns(*pFormatter);
    m_pSummaryFormatter = std::move(pFormatter);
  }
  // The first results change what is visible: HasResults has become true, and the plots or the
  // grid appear only through this call.
  UpdateControls();
}

// The dialog keeps ownership. The pointer is good only until the next refresh of that grid, which
// replaces the formatter; an unknown ID gives null.
const CGridFormatter* CDlgLTAMCPUncertaintyTest::GetShownFormatter(int nGridID) const {
  return nGridID == kSummaryGridID ? m_pSummaryFormatter.get()
         : nGridID == kDetailedGridID ? m_pDetailedFormatter.get()
                                      : nullptr;
}

void CDlgLTAMCPUncertaintyTest::reject() {
  if (!IsRunning()) {
    CHTMLHelpDialog::reject();
  }
}

// The window's close box arrives here rather than at the Close button, so the run is checked
// again; ignoring the event keeps the window open.
void CDlgLTAMCPUncertaintyTest::closeEvent(QCloseEvent* pEvent) {
  if (IsRunning()) {
    pEvent->ignore();
    return;
  }
  CHTMLHelpDialog::closeEvent(pEvent);
}

}  // namespace ui
