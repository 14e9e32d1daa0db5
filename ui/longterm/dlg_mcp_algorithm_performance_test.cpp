/*
 * Tests the speed algorithms of one long term adjustment from a dialog and shows the outcome as a
 * scorecard, a table and plots. Choices pass from the widgets through UpdateData into the inputs
 * of m_workhorse, while results are stored in the adjustment's algorithms and read back from
 * there. OnRunTest starts a test, PollTest watches it, EndTest sums it up and posts a message, and
 * OnTestFinished unlocks the dialog. While m_bRunning is set, UpdateData leaves the inputs alone
 * and the dialog refuses to close. The constructor builds the widgets; OnInitDialog fills them and
 * must run before settings are saved.
 */
#include "ui/longterm/dlg_mcp_algorithm_performance_test.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "plotting/data_coverage.h"
#include "plotting/plot_boxplot.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_rose_with_legend.h"
#include "plotting/triple_time_series_plot.h"
#include "platform/user_prompts.h"
#include "platform/window_message_event.h"
#include "ui/plots/plot_mcp_performance.h"
#include "ui/turbines/dlg_turbine_properties_view.h"
#include "widgets/application_services.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/registered_messages.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::EMCPPerformanceTestType;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

// LoadSettings and SaveSettings share these names. Changing one makes the stored choice
// unreachable, and the read then falls back to its default.
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kTestTypeEntry = "MCPPerformanceTestType";
constexpr const char* kTurbineEntry = "MCPTestTurbine";
constexpr const char* kErrorDisplayEntry = "MCPTestErrorDisplay";
// Twips are 1/1440 inch, so 12000 by 7800 come to 800 by 520 pixels at 96 dots per inch. The
// constructor converts them for the screen in use.
constexpr int kMinimumWidthTwips = 12000;
constexpr int kMinimumHeightTwips = 7800;
// The two outcomes travel as the message parameter from EndTest to OnTestFinished, which compares
// with the cancelled one and treats the other as completed.
constexpr int kOutcomeCompleted = 2;
constexpr int kOutcomeCancelled = 4;
// Often enough that a cancel ends the test soon after its jobs have.
constexpr int kPollIntervalMs = 100;
// Longest time step of comparison for which a breakdown by hour of day is offered: 240 minutes
// still leave six steps in a day, while 241 rule the breakdown out.
constexpr std::int32_t kMostMinutesForHours = 240;
// A setting's label sits close above its field; the settings apart.
constexpr int kLabelSpacing = 1;
// Wider than the gap between a label and its field, so that the eye pairs the two.
constexpr int kSettingSpacing = 4;

// One entry of the display combo. nData becomes the item's data, which GetDisplay hands back as a
// DISPLAY_ constant.
struct SDisplayItem {
  int nData;
  const char* szText;
  int nOffered;  // 0 all kinds, 1 multi-scenario, 2 single-scenario
};

// The combo lists the entries in this order. The summary stands first and is offered for both
// sorts of test, so a choice that drops out of the list falls back to it. The range checks
// elsewhere go by the values of the DISPLAY_ constants, not by this order.
constexpr SDisplayItem kDisplayItems[] = {
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_SUMMARY, "summary", 0},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_TEST_RESULTS, "test results table", 0},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_EVOLUTION_MBE, "evolution of MBE", 1},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_EVOLUTION_MAE, "evolution of MAE", 1},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_EVOLUTION_DE, "evolution of DE", 1},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_PERIODS, "training and test periods", 0},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_MBE, "mean bias error", 0},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_MAE, "mean absolute error", 0},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_DE, "distribution error", 0},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_PREDICTIONS, "histogram of predictions", 2},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_ERRORS, "histogram of errors", 2},
    {CDlgMCPAlgorithmPerformanceTest::DISPLAY_TIME_SERIES, "time series", 2},
};

// Goes by the count that belongs to the kind of test, not by the scenarios laid out, so the answer
// does not depend on PrepareScenarios having run.
bool IsMultiScenario(EMCPPerformanceTestType type) {
  return aeolyx_engine_lib::GetMCPPerformanceTestScenarioCount(type) > 1;
}

// Refills the combo, the previous choice kept by its data (the first item
// when it is gone).
void ReplaceKeepingChoice(CComboBoxOfIntegers& combo, const CComboBoxOfIntegers::CItems& items) {
  // The choice has to be read before the items are replaced, since it is looked up again by its
  // data and not by its position, which may have shifted.
  std::int64_t previous = -1;
  const bool bHadChoice = combo.GetSelectedItemData(previous);
  combo.ReplaceItems(items);
  // Index -1 leaves an empty combo without a selection.
  if (!bHadChoice || !combo.SelectItemData(previous)) {
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
  }
}

// "WBL is not tested: " and the reason's sentence.
QString NotTestedLine(const aeolyx_engine_lib::CMCPAlgorithm& algorithm, const std::string& why) {
  // The reason arrives as a message key. Wrapping it in an exception lets GetExceptionSentence
  // word it as it words errors that were thrown.
  return QString("%1 is not tested: %2")
      .arg(QString::fromStdString(algorithm.GetAbbreviation()),
           QString::fromStdString(GetExceptionSentence(callbacks::general_exception(why))));
}

// The refusals of the algorithms not tested while another is; all empty
// when none is tested.
std::vector<std::string> GetRefusalsBesideATest(CLongTermAdjustment& adjustment) {
  // A reason that rules out the whole relation is reported as the status of the inputs, so the
  // single algorithms add nothing to it. The vector still has one empty string per algorithm,
  // which keeps index i in step with m_apSpeedAlgorithms[i].
  if (!adjustment.GetWhyNotTestable().empty()) {
    return std::vector<std::string>(adjustment.m_apSpeedAlgorithms.size());
  }
  return adjustment.GetWhyAlgorithmsNotTested();
}

}  // namespace

// Gives one line per refused algorithm, joined by line breaks, and an empty string when none is
// refused. It needs no dialog, just the adjustment.
QString DescribeAlgorithmsNotTested(CLongTermAdjustment& adjustment) {
  const std::vector<std::string> refusals = GetRefusalsBesideATest(adjustment);
  QStringList lines;
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    if (!refusals[i].empty() && adjustment.m_apSpeedAlgorithms[i] != nullptr) {
      lines << NotTestedLine(*adjustment.m_apSpeedAlgorithms[i], refusals[i]);
    }
  }
  return lines.join('\n');
}

// Reads from the adjustment what can be tested and broken down, then builds the widgets. When the
// adjustment is not found the dialog is still built, with the availability flags and inputs as
// they were initialised. The combos stay empty until OnInitDialog.
CDlgMCPAlgorithmPerformanceTest::CDlgMCPAlgorithmPerformanceTest(aeolyx_engine_lib::CWorkbook& workbook,
                                                                 std::int64_t adjustmentID, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent), m_pWorkbook(&workbook), m_nAdjustmentID(adjustmentID) {
  setWindowTitle("Algorithm Performance Test");
  aeolyx_engine_lib::CMCPPerformanceTestInputs& inputs = m_workhorse.m_inputs;
  if (CLongTermAdjustment* pAdjustment = FindAdjustment()) {
    // With a single calendar month there would be nothing to compare across months, so this
    // breakdown needs at least two.
    m_bMonthAvailable = date_time_functions::GetNumberOfCalendarMonths(pAdjustment->GetConcurrentDateRange(true)) > 1;
    m_bHourOfDayAvailable = pAdjustment->m_nTimeStepOfComparisonMinutes >= 1 &&
                            pAdjustment->m_nTimeStepOfComparisonMinutes <= kMostMinutesForHours;
    m_bDirectionAvailable = pAdjustment->HasConcurrentData(ToCode(EMeasurementType::WD));
    inputs.m_specificPeriod = pAdjustment->GetConcurrentDateRange(true);
    // Frame and column are cleared as a pair, here and when the turbine changes, so that no column
    // is left without the frame it goes with.
    inputs.m_pMeasuredPowerFrame.reset();
    inputs.m_pMeasuredPowerColumn = nullptr;
    inputs.m_sStatusMessage.clear();
    // No test of a relation that no adjustment is made from: said at once.
    inputs.m_sStatusKey = pAdjustment->GetWhyNotTestable();
    // CANNOT_RUN keeps "Run Test" disabled in UpdateControls and makes OnRunTest return early. The
    // key set above supplies the sentence that the warning line shows.
    inputs.m_iStatus = inputs.m_sStatusKey.empty() ? aeolyx_engine_lib::CMCPPerformanceTestInputs::READY
                                                   : aeolyx_engine_lib::CMCPPerformanceTestInputs::CANNOT_RUN;
    // A method that cannot be fitted is not tested; the others are.
    m_asNotTested = GetRefusalsBesideATest(*pAdjustment);
  }
  // Month serves as the fallback, so the "Versus" combo has at least one entry and GetVersus has
  // something to return.
  if (!m_bMonthAvailable && !m_bHourOfDayAvailable && !m_bDirectionAvailable) {
    m_bMonthAvailable = true;
  }
  // Results of an earlier test may still sit in the algorithms. HasResults would count them, and
  // they would be shown beside settings they were not made with.
  DiscardResults();

  auto* pLayout = new QVBoxLayout(this);
  // Each setting's label above its field, so that the settings, "Run
  // Test" and the scorecard share the least width across.
  auto* pSettings = new QHBoxLayout;
  pLayout->addLayout(pSettings);
  auto* pFields = new QVBoxLayout;
  pFields->setSpacing(kSettingSpacing);
  pSettings->addLayout(pFields);
  // The field is taken as a layout item so that a lone combo, wrapped in a QWidgetItem, and the
  // turbine row with its button can go through the same helper.
  const auto addLabelled = [pFields](QLabel* pLabel, QLayoutItem* pField) {
    auto* pPair = new QVBoxLayout;
    pPair->setSpacing(kLabelSpacing);
    pPair->addWidget(pLabel);
    pPair->addItem(pField);
    pFields->addLayout(pPair);
  };
  m_pTestKind = MakeControlWithID<CComboBoxOfIntegers>(this, kTestKindID);
  addLabelled(MakeLabelWithID(this, 3084, "Test by synthesizing target data in"), new QWidgetItem(m_pTestKind));
  auto* pTurbineRow = new QHBoxLayout;
  m_pTurbine = MakeControlWithID<CComboBoxOfIntegers>(this, kTurbineID);
  pTurbineRow->addWidget(m_pTurbine, 1);
  m_pTurbineButton = MakeButton(this, kTurbineButtonID, "");
  m_pTurbineButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
  m_pTurbineButton->setToolTip("Show the turbine's properties");
  pTurbineRow->addWidget(m_pTurbineButton);
  addLabelled(MakeLabelWithID(this, 3368, "Convert speed to power using"), pTurbineRow);
  // The text is a starting value: UpdateControls switches it between "Testing period" and
  // "Training period" with the kind of test.
  m_pPeriodLabel = MakeLabelWithID(this, kPeriodLabelID, "Testing period");
  m_pPeriodStart = MakeControlWithID<CAeolyxDateCtrl>(this, kPeriodStartID);
  m_pToLabel = MakeLabelWithID(this, kToLabelID, "to");
  m_pPeriodEnd = MakeControlWithID<CAeolyxDateCtrl>(this, kPeriodEndID);
  auto* pPeriod = new QHBoxLayout;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pPeriodLabel, m_pPeriodStart, m_pToLabel, m_pPeriodEnd}) {
    pPeriod->addWidget(pControl);
  }
  pPeriod->addStretch(1);
  pFields->addLayout(pPeriod);
  pFields->addStretch(1);
  auto* pRunButtons = new QVBoxLayout;
  m_pRun = MakeButton(this, kRunID, "Run Test");
  m_pCancel = MakeButton(this, kCancelID, "Cancel");
  pRunButtons->addWidget(m_pRun);
  pRunButtons->addWidget(m_pCancel);
  pRunButtons->addStretch(1);
  pSettings->addLayout(pRunButtons);
  m_pSummaryGrid = MakeControlWithID<CGridFormattedData>(this, kSummaryGridID);
  m_pSummaryGrid->setMinimumSize(360, 90);
  pSettings->addWidget(m_pSummaryGrid, 1);
  auto* pWarning = new QHBoxLayout;
  m_pWarningIcon = MakeLabelWithID(this, kWarningIconID, "");
  m_pWarningText = MakeLabelWithID(this, kWarningTextID, "Warning message");
  m_pWarningText->setWordWrap(true);
  pWarning->addWidget(m_pWarningIcon);
  pWarning->addWidget(m_pWarningText, 1);
  pLayout->addLayout(pWarning);

  auto* pBody = new QHBoxLayout;
  pLayout->addLayout(pBody, 1);
  auto* pChoices = new QVBoxLayout;
  pBody->addLayout(pChoices);
  m_pErrorInLabel = MakeLabelWithID(this, 6800, "Plot error in");
  m_pSpeed = MakeControlWithID<QRadioButton>(this, kSpeedID);
  m_pSpeed->setText("speed");
  m_pPower = MakeControlWithID<QRadioButton>(this, kPowerID);
  m_pPower->setText("power");
  m_pErrorTypeLabel = MakeLabelWithID(this, 6802, "Error type");
  m_pAbsolute = MakeControlWithID<QRadioButton>(this, kAbsoluteID);
  m_pAbsolute->setText("absolute");
  m_pRelative = MakeControlWithID<QRadioButton>(this, kRelativeID);
  m_pRelative->setText("relative");
  // Two groups of two: each row keeps its own choice.
  auto* pQuantity = new QWidget(this);
  auto* pQuantityLayout = new QHBoxLayout(pQuantity);
  pQuantityLayout->setContentsMargins(0, 0, 0, 0);
  // Qt makes radio buttons exclusive among the children of one parent widget. With the dialog as
  // common parent, choosing "power" would clear "absolute" or "relative".
  m_pSpeed->setParent(pQuantity);
  m_pPower->setParent(pQuantity);
  pQuantityLayout->addWidget(m_pSpeed);
  pQuantityLayout->addWidget(m_pPower);
  auto* pForm = new QWidget(this);
  auto* pFormLayout = new QHBoxLayout(pForm);
  pFormLayout->setContentsMargins(0, 0, 0, 0);
  m_pAbsolute->setParent(pForm);
  m_pRelative->setParent(pForm);
  pFormLayout->addWidget(m_pAbsolute);
  pFormLayout->addWidget(m_pRelative);
  // LoadSettings later replaces the choice between absolute and relative with the stored one.
  // Speed or power is not stored, so a new dialog starts with speed.
  m_pSpeed->setChecked(true);
  m_pAbsolute->setChecked(true);
  pChoices->addWidget(m_pErrorInLabel);
  pChoices->addWidget(pQuantity);
  pChoices->addWidget(m_pErrorTypeLabel);
  pChoices->addWidget(pForm);
  m_pDisplayLabel = MakeLabelWithID(this, 2848, "Display");
  m_pDisplay = MakeControlWithID<CComboBoxOfIntegers>(this, kDisplayID);
  m_pVersusLabel = MakeLabelWithID(this, 2854, "Versus");
  m_pVersus = MakeControlWithID<CComboBoxOfIntegers>(this, kVersusID);
  m_pForLabel = MakeLabelWithID(this, 2838, "for");
  m_pFor = MakeControlWithID<CComboBoxOfIntegers>(this, kForID);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pDisplayLabel, m_pDisplay, m_pVersusLabel, m_pVersus,
                                                           m_pForLabel, m_pFor}) {
    pChoices->addWidget(pControl);
  }
  pChoices->addStretch(1);
  m_pGraphArea = new QWidget(this);
  m_pGraphArea->setMinimumSize(600, 360);
  // The plots in this area have no layout. The filter catches the area's resize events so that
  // RepositionControls can place them by hand.
  m_pGraphArea->installEventFilter(this);
  pBody->addWidget(m_pGraphArea, 1);

  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pButtons->addStretch(1);
  m_pClose = MakeButton(this, IDCANCEL, "Close");
  pButtons->addWidget(m_pClose);
  pLayout->addLayout(pButtons);
  setMinimumSize(utilities::TwipsToPixelsX(kMinimumWidthTwips), utilities::TwipsToPixelsY(kMinimumHeightTwips));

  // As a child of the graph area the grid is placed in that area's own coordinates, which is what
  // RepositionControls computes with. It stays hidden until there are results and the table is the
  // chosen display.
  m_pTestResultsGrid = MakeControlWithID<CGridFormattedData>(m_pGraphArea, kTestResultsGridID);
  m_pTestResultsGrid->hide();
  CreatePlotWindows();

  // The timer is created stopped. OnRunTest starts it for a test in the background, and its being
  // active is also what makes "Cancel" visible.
  m_pPollTimer = new QTimer(this);
  m_pPollTimer->setInterval(kPollIntervalMs);
  connect(m_pPollTimer, &QTimer::timeout, this, [this] { PollTest(); });
  // Closing goes through reject, which does nothing while a test runs.
  connect(m_pClose, &QPushButton::clicked, this, [this] { reject(); });
  connect(m_pRun, &QPushButton::clicked, this, [this] { OnRunTest(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancelTest(); });
  connect(m_pTurbineButton, &QPushButton::clicked, this, [this] { OnShowTurbine(); });
  // Qt emits activated for a choice made by the user, not for an index set in code. Filling the
  // combos and loading the settings therefore do not set off these handlers.
  const auto activated = QOverload<int>::of(&QComboBox::activated);
  for (CComboBoxOfIntegers* pCombo : {m_pTestKind, m_pTurbine}) {
    connect(pCombo, activated, this, [this, pCombo] {
      OnInputChanged();
      pCombo->setFocus();
    });
  }
  // The summary shares the area among several plots while the other displays fill it, so a new
  // display needs new geometry as well as fresh contents.
  connect(m_pDisplay, activated, this, [this] {
    UpdateData(true);
    RepositionControls();
    UpdateScoreCard();
    m_pDisplay->setFocus();
  });
  // Another breakdown changes which plots are visible, not the figures in them, so the scorecard
  // is left as it is.
  connect(m_pVersus, activated, this, [this] {
    UpdateData(true);
    UpdateControls();
    RepositionControls();
    m_pVersus->setFocus();
  });
  // The error graphs are brought up to date before UpdateControls swaps curves for boxplots or
  // back, so that the view coming up already shows the chosen algorithm.
  connect(m_pFor, activated, this, [this] {
    UpdateData(true);
    UpdateErrorGraphs();
    UpdateControls();
    RepositionControls();
    m_pFor->setFocus();
  });
  // clicked comes from the user and not from setChecked, so restoring the stored choice in
  // LoadSettings does not refresh anything.
  for (QRadioButton* pRadio : {m_pSpeed, m_pPower, m_pAbsolute, m_pRelative}) {
    connect(pRadio, &QRadioButton::clicked, this, [this] {
      UpdateData(true);
      UpdateScoreCard();
    });
  }
  for (CAeolyxDateCtrl* pPicker : {m_pPeriodStart, m_pPeriodEnd}) {
    // Unlike activated, this signal also comes when code sets the date. Without the guard, setting
    // the first picker in UpdateData(false) would read back a new start with an old end, take it
    // for a changed period and discard the results.
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
      if (m_bUpdating || !m_bInitialized) {
        return;
      }
      UpdateData(true);
      UpdateScoreCard();
    });
  }
}

// The worker and the queued scenarios use this object's members, so both must have ended before
// members are destroyed. The progress task and the change block go after that, which keeps the
// workbook unchanged for as long as a scenario may read it.
CDlgMCPAlgorithmPerformanceTest::~CDlgMCPAlgorithmPerformanceTest() {
  m_bClosing = true;
  if (m_task.valid()) {
    // The preparation still queues scenarios: they end at once once queued.
    m_workhorse.RequestCancel();
    // wait, unlike get, does not rethrow what the worker threw, so no exception leaves the
    // destructor this way.
    m_task.wait();
  }
  // Once the preparation has returned nothing more is queued, so waiting here covers the scenarios
  // that it put on the pool.
  m_workhorse.CancelAndWait();
  m_pProgress.reset();
  m_pChangeBlock.reset();
  // Before OnInitDialog the combos are empty, and saving would overwrite the stored kind of test
  // with -1.
  if (m_bInitialized) {
    SaveSettings();
  }
}

// Collects at most one line per algorithm: why it was not tested at all, or how many of its
// training periods were refused. With 2 of 12 refused, WBL gives "WBL: 2 of 12 training periods
// refused, no figure of them: " and the sentence. It reads the results a worker may be writing, so
// UpdateControls calls it when no test is running.
QString CDlgMCPAlgorithmPerformanceTest::DescribeRefusals() const {
  QStringList lines;
  if (const CLongTermAdjustment* pAdjustment = FindAdjustment()) {
    for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
      const auto& pAlgorithm = pAdjustment->m_apSpeedAlgorithms[i];
      // m_asNotTested was filled in the constructor and is empty if the adjustment was not found
      // then, hence the check of the index.
      if (pAlgorithm != nullptr && i < m_asNotTested.size() && !m_asNotTested[i].empty()) {
        lines << NotTestedLine(*pAlgorithm, m_asNotTested[i]);
        // An algorithm left out of the test has its reason on the line already, so its results are
        // not looked at.
        continue;
      }
      const auto* pResults = pAlgorithm != nullptr ? pAlgorithm->GetTestResults() : nullptr;
      if (pResults == nullptr) {
        continue;
      }
      const auto [count, key] = pResults->GetRefusals();
      if (count > 0) {
        lines << QString("%1: %2 of %3 training periods refused, no figure of them: %4")
                     .arg(QString::fromStdString(pAlgorithm->GetAbbreviation()))
                     .arg(count)
                     .arg(pResults->m_aResults.size())
                     .arg(QString::fromStdString(GetExceptionSentence(callbacks::general_exception(key))));
      }
    }
  }
  return lines.join('\n');
}

// The adjustment is looked up by its ID at each use instead of being kept as a pointer. The result
// may be null, and callers check for that.
CLongTermAdjustment* CDlgMCPAlgorithmPerformanceTest::FindAdjustment() const {
  return aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID);
}

// Clears the results through a workbook changer, which is refused while changes are blocked, so a
// running test's block must be gone first. A general_exception is shown here and not passed on,
// because the callers are the constructor and event handlers. Without a prompt service nothing is
// shown.
void CDlgMCPAlgorithmPerformanceTest::DiscardResults() {
  try {
    aeolyx_engine_lib::CWorkbookChangerLTA changer(*m_pWorkbook);
    changer.ClearTestResultsFromSpeedAlgorithms(m_nAdjustmentID);
  } catch (const callbacks::general_exception& exception) {
    if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
      pPrompts->ShowMessageBox({this, GetExceptionSentence(exception), {}, platform::EMessageBoxButtons::Ok,
                                platform::EMessageBoxIcon::Error});
    }
  }
}

// The order matters: the turbine library is loaded before its combo is filled, and the combos are
// filled before LoadSettings, which can only select items that exist.
bool CDlgMCPAlgorithmPerformanceTest::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_turbineLibrary.Load();
  m_pSummaryGrid->CreateGrid();
  m_pTestResultsGrid->CreateGrid();
  FillVersusCombo();
  FillAlgorithmCombo();
  CComboBoxOfIntegers::CItems kinds;
  // Relies on the kinds being numbered from 0 without gaps and on this one being the last. A kind
  // added behind it would not be offered. The number is the item's data and also what the profile
  // stores.
  for (int kind = 0; kind <= static_cast<int>(EMCPPerformanceTestType::OUTSIDE_SPECIFIC_TRAINING_PERIOD); ++kind) {
    kinds.emplace_back(aeolyx_engine_lib::GetMCPPerformanceTestTypeText(static_cast<EMCPPerformanceTestType>(kind)),
                       kind);
  }
  m_pTestKind->ReplaceItems(kinds);
  FillTurbineCombo();
  LoadSettings();
  m_bInitialized = true;
  FillDisplayCombo();
  if (CLongTermAdjustment* pAdjustment = FindAdjustment()) {
    const aeolyx_engine_lib::CDateRange concurrent = pAdjustment->GetConcurrentDateRange(true);
    if (concurrent.IsValid()) {
      for (CAeolyxDateCtrl* pPicker : {m_pPeriodStart, m_pPeriodEnd}) {
        pPicker->SetDateRangeFromPeriod(concurrent);
      }
    }
  }
  // Writes the period from the inputs into the pickers first, then reads the widgets back. The
  // second call takes over the restored kind and turbine and lays out the scenarios. The other way
  // round, the pickers' initial dates could replace the concurrent period.
  UpdateData(false);
  UpdateData(true);
  RepositionControls();
  UpdateScoreCard();
  // A turbine file the library could not read is named, as in the turbine
  // windows, rather than missing from the list without a word.
  ShowRefusedTurbineFiles(this, m_turbineLibrary);
  return false;
}

// Restores the choices SaveSettings wrote. Without a profile the defaults apply: kind 0, the first
// turbine in the list, and absolute errors.
void CDlgMCPAlgorithmPerformanceTest::LoadSettings() {
  const utilities::IProfileApplication* pProfile = utilities::GetProfileApplication();
  const int nKind = pProfile != nullptr ? utilities::ReadProfileInt(*pProfile, kSettingsSection, kTestTypeEntry, 0) : 0;
  // A stored number that is no longer a kind of test, or the -1 written for no choice, ends up at
  // kind 0.
  if (!m_pTestKind->SelectItemData(nKind)) {
    m_pTestKind->SelectItemData(0);
  }
  const std::string turbine =
      pProfile != nullptr ? utilities::ReadProfileString(*pProfile, kSettingsSection, kTurbineEntry, "") : std::string();
  // The turbine is stored by its description, because its index may differ once the library's
  // contents change. An unknown name gives a negative index and leaves the combo at its first
  // item.
  const int nFound = turbine.empty() ? -1 : m_turbineLibrary.FindTurbineByName(turbine);
  if (nFound >= 0) {
    m_pTurbine->SelectItemData(nFound);
  }
  const int nForm =
      pProfile != nullptr ? utilities::ReadProfileInt(*pProfile, kSettingsSection, kErrorDisplayEntry, 0) : 0;
  // Both buttons are set from one number: 0 is absolute, and other values count as relative.
  m_pAbsolute->setChecked(nForm == 0);
  m_pRelative->setChecked(nForm != 0);
}

// Called from the destructor, so the choices are kept however the dialog ended. Without a profile
// they are dropped.
void CDlgMCPAlgorithmPerformanceTest::SaveSettings() {
  utilities::IProfileApplication* pProfile = utilities::GetProfileApplication();
  if (pProfile == nullptr) {
    return;
  }
  // With nothing selected, -1 is written, which LoadSettings turns into kind 0.
  std::int64_t kind = -1;
  m_pTestKind->GetSelectedItemData(kind);
  utilities::WriteProfileInt(*pProfile, kSettingsSection, kTestTypeEntry, static_cast<std::int32_t>(kind));
  std::int64_t turbine = -1;
  // The combo's data is an index into the library, so it is checked against the library's size
  // before use. With no valid turbine the stored name is left as it was.
  if (m_pTurbine->GetSelectedItemData(turbine) && turbine >= 0 &&
      static_cast<std::size_t>(turbine) < m_turbineLibrary.GetTurbines().size()) {
    utilities::WriteProfileString(
        *pProfile, kSettingsSection, kTurbineEntry,
        m_turbineLibrary.GetTurbines()[static_cast<std::size_t>(turbine)].m_properties.m_strDescription);
  }
  utilities::WriteProfileInt(*pProfile, kSettingsSection, kErrorDisplayEntry, m_pRelative->isChecked() ? 1 : 0);
}

void CDlgMCPAlgorithmPerformanceTest::FillDisplayCombo() {
  const bool bMulti = IsMultiScenarioTest();
  CComboBoxOfIntegers::CItems items;
  for (const SDisplayItem& item : kDisplayItems) {
    // For a test of several scenarios bMulti is true, so an item marked 1 gives true == true and
    // is offered, while one marked 2 gives false == true and is not. For a single scenario the two
    // swap. Items marked 0 pass in both cases.
    if (item.nOffered == 0 || (item.nOffered == 1) == bMulti) {
      items.emplace_back(item.szText, item.nData);
    }
  }
  ReplaceKeepingChoice(*m_pDisplay, items);
}

// The three flags are settled in the constructor, so the list stays the same for the life of the
// dialog.
void CDlgMCPAlgorithmPerformanceTest::FillVersusCombo() {
  CComboBoxOfIntegers::CItems items;
  if (m_bMonthAvailable) {
    items.emplace_back("month", VERSUS_MONTH);
  }
  if (m_bHourOfDayAvailable) {
    items.emplace_back("hour of day", VERSUS_HOUR);
  }
  if (m_bDirectionAvailable) {
    items.emplace_back("direction", VERSUS_DIRECTION);
  }
  ReplaceKeepingChoice(*m_pVersus, items);
}

void CDlgMCPAlgorithmPerformanceTest::FillAlgorithmCombo() {
  // Data -1 stands for all algorithms, the same value GetForAlgorithm returns when the choice does
  // not apply. The other items carry the algorithm's index.
  CComboBoxOfIntegers::CItems items{{"all algorithms", -1}};
  if (CLongTermAdjustment* pAdjustment = FindAdjustment()) {
    for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
      items.emplace_back(pAdjustment->m_apSpeedAlgorithms[i]->GetNameAndAbbreviation(), static_cast<std::int64_t>(i));
    }
  }
  m_pFor->ReplaceItems(items);
  m_pFor->setCurrentIndex(0);
}

// Sorted by description, with the library index kept as data, so a position in the combo is not an
// index. If the library holds "B" and then "A", the combo shows "A" with data 1 and "B" with data
// 0.
void CDlgMCPAlgorithmPerformanceTest::FillTurbineCombo() {
  std::vector<std::pair<std::string, std::int64_t>> items;
  const auto& turbines = m_turbineLibrary.GetTurbines();
  for (std::size_t i = 0; i < turbines.size(); ++i) {
    items.emplace_back(turbines[i].m_properties.m_strDescription, static_cast<std::int64_t>(i));
  }
  // The comparison is by character code, so capitals come before small letters. Turbines with
  // equal descriptions keep the library's order.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  m_pTurbine->ReplaceItems(items);
  m_pTurbine->setCurrentIndex(items.empty() ? -1 : 0);
}

// Returns a DISPLAY_ constant, or -1 when nothing is selected.
int CDlgMCPAlgorithmPerformanceTest::GetDisplay() const {
  std::int64_t display = -1;
  return m_pDisplay->GetSelectedItemData(display) ? static_cast<int>(display) : -1;
}

int CDlgMCPAlgorithmPerformanceTest::GetVersus() const {
  std::int64_t versus = -1;
  return m_pVersus->GetSelectedItemData(versus) ? static_cast<int>(versus) : -1;
}

// -1 means all algorithms. It is also returned for displays outside the three error displays, so a
// choice left in the combo does not affect the summary. The range check needs the constants from
// DISPLAY_MBE to DISPLAY_DE to stay together.
int CDlgMCPAlgorithmPerformanceTest::GetForAlgorithm() const {
  const int nDisplay = GetDisplay();
  std::int64_t algorithm = -1;
  if (nDisplay < DISPLAY_MBE || nDisplay > DISPLAY_DE || !m_pFor->GetSelectedItemData(algorithm)) {
    return -1;
  }
  return static_cast<int>(algorithm);
}

bool CDlgMCPAlgorithmPerformanceTest::IsMultiScenarioTest() const {
  return IsMultiScenario(m_workhorse.m_inputs.m_eTestType);
}

// One algorithm with completed results is enough. Since a worker writes those results during a
// test, UpdateControls asks for them only when none is running.
bool CDlgMCPAlgorithmPerformanceTest::HasResults() const {
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  if (pAdjustment == nullptr) {
    return false;
  }
  for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
    if (pAdjustment->HasCompletedTestResults(i)) {
      return true;
    }
  }
  return false;
}

// With bSave false the period goes from the inputs to the pickers; with true the widgets are read
// into the inputs. When an input really changes, the results are discarded and the scenarios laid
// out anew. Calling it without a change keeps the results, so the handlers can call it freely.
void CDlgMCPAlgorithmPerformanceTest::UpdateData(bool bSave) {
  aeolyx_engine_lib::CMCPPerformanceTestInputs& inputs = m_workhorse.m_inputs;
  if (!bSave) {
    // Silences the pickers' handler while both dates are set. The former value is put back instead
    // of false, so a nested call does not lift the guard too early.
    const bool bWasUpdating = std::exchange(m_bUpdating, true);
    QDateTime first;
    QDateTime last;
    if (inputs.m_specificPeriod.IsValid() && utilities::GetPickerDatesForRange(inputs.m_specificPeriod, first, last)) {
      m_pPeriodStart->setDateTime(first);
      m_pPeriodEnd->setDateTime(last);
    }
    m_bUpdating = bWasUpdating;
    return;
  }
  if (m_bRunning) {
    // The running test reads the inputs.
    return;
  }
  // The changes are gathered first, so that the results are discarded and the scenarios laid out
  // once, however many inputs differ.
  bool bDiscard = false;
  std::int64_t kind = -1;
  m_pTestKind->GetSelectedItemData(kind);
  const auto type = static_cast<EMCPPerformanceTestType>(kind);
  // A kind of -1 means that nothing is selected, and the type in force stays.
  if (kind >= 0 && type != inputs.m_eTestType) {
    inputs.m_eTestType = type;
    bDiscard = true;
  }
  std::int64_t turbine = -1;
  if (m_pTurbine->GetSelectedItemData(turbine) && turbine >= 0 &&
      static_cast<std::size_t>(turbine) < m_turbineLibrary.GetTurbines().size()) {
    const auto& properties = m_turbineLibrary.GetTurbines()[static_cast<std::size_t>(turbine)].m_properties;
    // Properties are compared, not indices, so two entries with equal properties count as the same
    // turbine and keep the results.
    if (!(properties == inputs.m_turbine)) {
      inputs.m_turbine = properties;
      // The measured power belongs to the turbine it was made with.
      inputs.m_pMeasuredPowerFrame.reset();
      inputs.m_pMeasuredPowerColumn = nullptr;
      bDiscard = true;
    }
  }
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  if (pAdjustment != nullptr) {
    const aeolyx_engine_lib::CDateRange period = utilities::MakeDateRangeFromPickers(
        m_pPeriodStart->dateTime(), m_pPeriodEnd->dateTime(), pAdjustment->GetConcurrentDateRange(true));
    // Dates that make no valid range are ignored, and the inputs keep the last valid period.
    if (period.IsValid() && (period.GetStart() != inputs.m_specificPeriod.GetStart() ||
                              period.GetEnd() != inputs.m_specificPeriod.GetEnd())) {
      inputs.m_specificPeriod = period;
      bDiscard = true;
    }
  }
  if (bDiscard) {
    DiscardResults();
  }
  // The scenarios follow from the inputs and the adjustment, which does not
  // change while the dialog is open: laid out again only when an input did.
  if (pAdjustment != nullptr && (bDiscard || inputs.m_aScenarios.empty())) {
    inputs.PrepareScenarios(*pAdjustment);
  }
}

// UpdateData comes first because FillDisplayCombo takes the kind of test from the inputs.
void CDlgMCPAlgorithmPerformanceTest::OnInputChanged() {
  UpdateData(true);
  FillDisplayCombo();
  RepositionControls();
  UpdateScoreCard();
  // Qt reports a chosen item even if it is the one already selected, so picking the same kind
  // again also sets this flag and lets the test be repeated. UpdateControls follows to enable "Run
  // Test" accordingly.
  m_bInputsChanged = true;
  UpdateControls();
}

void CDlgMCPAlgorithmPerformanceTest::OnShowTurbine() {
  std::int64_t turbine = -1;
  if (m_pTurbine->GetSelectedItemData(turbine) && turbine >= 0 &&
      static_cast<std::size_t>(turbine) < m_turbineLibrary.GetTurbines().size()) {
    CDlgTurbinePropertiesView dialog(m_turbineLibrary.GetTurbines()[static_cast<std::size_t>(turbine)].m_properties,
                                     this);
    dialog.DoModal();
  }
  UpdateControls();
}

// Derives the visibility and enabled state of the controls from the test's state and the choices
// in the combos. It changes no input or result, so it can be called again after each step, as
// OnRunTest does.
void CDlgMCPAlgorithmPerformanceTest::UpdateControls() {
  const aeolyx_engine_lib::CMCPPerformanceTestInputs& inputs = m_workhorse.m_inputs;
  const bool bRunning = m_bRunning;
  // While a test runs its worker writes the results and the inputs' status:
  // they are read once it has ended.
  const bool bResults = !bRunning && HasResults();
  // During a test the last status shown stands in for the live one, so the warning line keeps its
  // state until the test has ended.
  const int nStatus = bRunning ? m_nStatusShown : inputs.m_iStatus;
  const int nDisplay = GetDisplay();
  const bool bMulti = IsMultiScenarioTest();
  const int nVersus = GetVersus();
  const int nFor = GetForAlgorithm();
  // Running again with unchanged inputs would repeat the results on show, so the button stays
  // disabled after a completed test until OnInputChanged sets m_bInputsChanged. A cancelled test
  // has its results discarded, which enables the button again.
  m_pRun->setEnabled(nStatus != aeolyx_engine_lib::CMCPPerformanceTestInputs::CANNOT_RUN && !bRunning &&
                     !(bResults && !m_bInputsChanged));
  // Only a test in the background can be cancelled.
  m_pCancel->setVisible(bRunning && m_pPollTimer->isActive());
  m_pClose->setEnabled(!bRunning);

  const bool bShown = bResults && !bRunning;
  m_pSummaryGrid->setVisible(bShown);
  m_pTestResultsGrid->setVisible(bShown && nDisplay == DISPLAY_TEST_RESULTS);
  const bool bErrorDisplay = nDisplay >= DISPLAY_MBE && nDisplay <= DISPLAY_DE;
  // Decides whether one breakdown plot shows. Curves compare all algorithms, boxplots show a
  // single one. With mean bias error versus month, "all algorithms" brings up m_pMonthPlot, and
  // algorithm 2 brings up m_pMonthBoxplot. The summary shows the curves of each available
  // breakdown, whatever "Versus" says.
  const auto breakdownShown = [&](bool bAvailable, int nOwnVersus, bool bCurves) {
    if (!bShown || !bAvailable) {
      return false;
    }
    if (bCurves) {
      return (nDisplay == DISPLAY_SUMMARY || (bErrorDisplay && nVersus == nOwnVersus)) && nFor == -1;
    }
    return bErrorDisplay && nVersus == nOwnVersus && nFor != -1;
  };
  // The same three places hold bar charts for a single scenario and boxplots for several, so one
  // set at most is visible.
  for (int n = 0; n < 3; ++n) {
    m_apBarCharts[n]->setVisible(bShown && nDisplay == DISPLAY_SUMMARY && !bMulti);
    m_apSummaryBoxplots[n]->setVisible(bShown && nDisplay == DISPLAY_SUMMARY && bMulti);
  }
  m_pMonthPlot->setVisible(breakdownShown(m_bMonthAvailable, VERSUS_MONTH, true));
  m_pMonthBoxplot->setVisible(breakdownShown(m_bMonthAvailable, VERSUS_MONTH, false));
  m_pHourPlot->setVisible(breakdownShown(m_bHourOfDayAvailable, VERSUS_HOUR, true));
  m_pHourBoxplot->setVisible(breakdownShown(m_bHourOfDayAvailable, VERSUS_HOUR, false));
  m_pDirectionRose
      ->setVisible(breakdownShown(m_bDirectionAvailable, VERSUS_DIRECTION, true));
  m_pDirectionBoxplot
      ->setVisible(breakdownShown(m_bDirectionAvailable, VERSUS_DIRECTION, false));
  m_pPredictionsHistogram->setVisible(bShown && nDisplay == DISPLAY_PREDICTIONS);
  m_pErrorsHistogram->setVisible(bShown && nDisplay == DISPLAY_ERRORS);
  m_pTimeSeries->setVisible(bShown && nDisplay == DISPLAY_TIME_SERIES);
  m_pPeriods->setVisible(bShown && nDisplay == DISPLAY_PERIODS);
  for (CPlotMCPPerformanceTestEvolution* pPlot : m_apEvolution) {
    pPlot->setVisible(bShown && nDisplay >= DISPLAY_EVOLUTION_MBE &&
                                                  nDisplay <= DISPLAY_EVOLUTION_DE);
  }

  m_nStatusShown = nStatus;
  const bool bStatus = nStatus != aeolyx_engine_lib::CMCPPerformanceTestInputs::READY;
  m_pWarningText->setVisible(bStatus);
  m_pWarningIcon->setVisible(bStatus);
  // The text and icon are renewed only between tests, since the worker may be writing the status
  // and its message.
  if (bStatus && !bRunning) {
    // A key takes precedence over a ready message, because the key still has to be turned into a
    // sentence.
    m_pWarningText->setText(QString::fromStdString(
        inputs.m_sStatusKey.empty() ? inputs.m_sStatusMessage
                                    : GetExceptionSentence(callbacks::general_exception(inputs.m_sStatusKey))));
    const QStyle::StandardPixmap icon = nStatus == aeolyx_engine_lib::CMCPPerformanceTestInputs::CANNOT_RUN
                                            ? QStyle::SP_MessageBoxCritical
                                        : nStatus == aeolyx_engine_lib::CMCPPerformanceTestInputs::SOME_FAILED
                                            ? QStyle::SP_MessageBoxWarning
                                            : QStyle::SP_MessageBoxInformation;
    m_pWarningIcon->setPixmap(style()->standardIcon(icon).pixmap(16, 16));
  }
  const QString refusals = bRunning ? QString() : DescribeRefusals();
  if (!refusals.isEmpty()) {
    // A training period below a method's least pairs gave no figure: the
    // scorecard holds none of it, and says why here.
    m_pWarningText->setText(bStatus ? m_pWarningText->text() + '\n' + refusals : refusals);
    m_pWarningText->setVisible(true);
    m_pWarningIcon->setVisible(true);
    m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  }

  m_pDisplayLabel->setVisible(bShown);
  m_pDisplay->setVisible(bShown);
  m_pDisplay->setEnabled(!bRunning);
  m_pVersusLabel->setVisible(bShown && bErrorDisplay);
  m_pVersus->setVisible(bShown && bErrorDisplay);
  m_pForLabel->setVisible(bShown && bErrorDisplay && bMulti);
  m_pFor->setVisible(bShown && bErrorDisplay && bMulti);
  // Speed or power applies from DISPLAY_MBE through DISPLAY_EVOLUTION_DE, so the order of these
  // constants matters. The buttons are greyed out for other displays instead of hidden, which
  // keeps the column from jumping.
  const bool bQuantity = bShown && nDisplay >= DISPLAY_MBE && nDisplay <= DISPLAY_EVOLUTION_DE;
  // The distribution error and its evolution are missing from this list, so absolute or relative
  // cannot be chosen for them.
  const bool bForm = bShown && (nDisplay == DISPLAY_MBE || nDisplay == DISPLAY_MAE || nDisplay == DISPLAY_SUMMARY ||
                                nDisplay == DISPLAY_TEST_RESULTS || nDisplay == DISPLAY_EVOLUTION_MBE ||
                                nDisplay == DISPLAY_EVOLUTION_MAE);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pErrorInLabel, m_pSpeed, m_pPower}) {
    pControl->setVisible(bShown);
    pControl->setEnabled(bQuantity);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pErrorTypeLabel, m_pAbsolute, m_pRelative}) {
    pControl->setVisible(bShown);
    pControl->setEnabled(bForm);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pTestKind, m_pTurbine, m_pTurbineButton}) {
    pControl->setEnabled(!bRunning);
  }
  const auto type = m_workhorse.m_inputs.m_eTestType;
  // The dates matter for these two kinds only, and are hidden for the others.
  const bool bPeriod = type == EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD ||
                       type == EMCPPerformanceTestType::OUTSIDE_SPECIFIC_TRAINING_PERIOD;
  m_pPeriodLabel->setText(type == EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD ? "Testing period"
                                                                                      : "Training period");
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pPeriodLabel, m_pToLabel, m_pPeriodStart, m_pPeriodEnd}) {
    pControl->setVisible(bPeriod);
    pControl->setEnabled(!bRunning);
  }
}

// Places the plots and the results table by hand inside the graph area. Views that are not shown
// together may get the same rectangle, because UpdateControls decides which of them is visible.
void CDlgMCPAlgorithmPerformanceTest::RepositionControls() {
  // A resize can arrive before OnInitDialog has filled the combos, when no display is chosen yet.
  // OnInitDialog calls this again itself.
  if (!m_bInitialized) {
    return;
  }
  const QRect area = m_pGraphArea->rect();
  const int nDisplay = GetDisplay();
  const int nHeight = area.height();
  // The upper band takes a third of the height, held between 100 and 300 pixels. A height of 360
  // gives 120, 250 gives 100 and 1000 gives 300. The limits join smoothly, as 302 / 3 is 100 and
  // 900 / 3 is 300.
  const int nBand = nHeight < 303 ? 100 : nHeight >= 900 ? 300 : nHeight / 3;
  const QRect band(area.left(), area.top(), area.width(), nBand);
  const QRect lower(area.left(), area.top() + nBand, area.width(), nHeight - nBand);
  const auto column = [](const QRect& rect, int n) {
    // The last column takes the pixels left over by the division: a width of 601 gives 200, 200
    // and 201.
    const int nWidth = rect.width() / 3;
    return QRect(rect.left() + n * nWidth, rect.top(), n == 2 ? rect.width() - 2 * nWidth : nWidth, rect.height());
  };
  for (int n = 0; n < 3; ++n) {
    m_apBarCharts[n]->setGeometry(column(band, n));
    m_apSummaryBoxplots[n]->setGeometry(column(band, n));
  }
  const bool bSummary = nDisplay == DISPLAY_SUMMARY;
  QWidget* const aBreakdowns[3][2] = {
      {m_pMonthPlot, m_pMonthBoxplot},
      {m_pHourPlot, m_pHourBoxplot},
      {m_pDirectionRose, m_pDirectionBoxplot}};
  for (int n = 0; n < 3; ++n) {
    for (QWidget* pView : aBreakdowns[n]) {
      // In the summary the three breakdowns stand side by side below the band. In an error display
      // the one chosen by "Versus" has the whole area.
      pView->setGeometry(bSummary ? column(lower, n) : area);
    }
  }
  for (QWidget* pView : std::initializer_list<QWidget*>{m_pPredictionsHistogram,
                                                        m_pErrorsHistogram,
                                                        m_pTestResultsGrid, m_pTimeSeries,
                                                        m_pPeriods}) {
    pView->setGeometry(area);
  }
  const int nHalf = nHeight / 2;
  // The lower plot gets the odd pixel, so the two fill the area exactly: 361 gives 180 and 181.
  m_apEvolution[0]->setGeometry(area.left(), area.top(), area.width(), nHalf);
  m_apEvolution[1]->setGeometry(area.left(), area.top() + nHalf, area.width(),
                                                            nHeight - nHalf);
}

// Locks the dialog and the workbook, then runs one scenario on this thread or several in the
// background. UpdateData has to come before both locks, because it may lay out scenarios and clear
// old results, which a running test or a change block would prevent.
void CDlgMCPAlgorithmPerformanceTest::OnRunTest() {
  UpdateData(true);
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  if (pAdjustment == nullptr || m_bRunning || m_workhorse.IsTestRunning() ||
      m_workhorse.m_inputs.m_aScenarios.empty() ||
      m_workhorse.m_inputs.m_iStatus == aeolyx_engine_lib::CMCPPerformanceTestInputs::CANNOT_RUN) {
    UpdateControls();
    return;
  }
  const std::size_t nScenarios = m_workhorse.m_inputs.m_aScenarios.size();
  // From here until the end is handled the workbook does not change: the
  // scenarios read it without a lock.
  m_pChangeBlock = std::make_unique<aeolyx_engine_lib::CWorkbookChangeBlock>(*m_pWorkbook);
  m_pStatus = CDlgPopUpStatus::Create(this, "MCP Algorithm Test", true, 50);
  // The total is counted in scenarios, so PollTest converts finished jobs to scenarios before it
  // reports them.
  m_pProgress = std::make_unique<callbacks::CProgressTask>(m_pStatus, "RunMCPAlgorithmTests", nScenarios,
                                                           callbacks::kDefaultProgressIntervalMs);
  pAdjustment->SetCallbackReceiverOfSpeedAlgorithms(m_pStatus);
  m_workhorse.SetCallbackReceiver(m_pStatus);
  // Set before UpdateControls, which then disables the inputs and "Close" and stops reading the
  // results.
  m_bRunning = true;
  m_bInputsChanged = false;
  UpdateControls();
  // Worked out here, before a worker starts. When there is nothing to test, no scenario runs, but
  // the steps up to OnTestFinished are still taken, so the locks are released in the usual way.
  const bool bTestable = pAdjustment->IsValid() && (pAdjustment->HasConcurrentData(ToCode(EMeasurementType::HWS)) ||
                                                    pAdjustment->HasConcurrentData(ToCode(EMeasurementType::WD)) ||
                                                    pAdjustment->HasConcurrentData(ToCode(EMeasurementType::TMP)));
  if (nScenarios < 2) {
    // One scenario: laid out, fitted and run here.
    if (bTestable) {
      m_workhorse.RunTestScenarios(*pAdjustment);
    }
    m_pStatus->SetStatusText("Running test...", false);
    // No timer is started in this branch. This direct call takes the test on to EndTest, and
    // "Cancel" stays hidden because it needs an active timer.
    PollTest();
    return;
  }
  m_pStatus->SetStatusText("Preparing scenarios for test...", false);
  // Laying out the scenarios and fitting every algorithm takes long on a
  // long record: a worker does it and queues the scenarios on the pool,
  // while this thread only polls. Nothing here reads the adjustment's
  // algorithms or the inputs until the task has been waited for.
  m_task = std::async(std::launch::async, [this, pAdjustment, bTestable] {
    if (bTestable) {
      m_workhorse.RunTestScenarios(*pAdjustment);
    }
    m_workhorse.ReportStatus("Running test...");
  });
  m_pPollTimer->start();
  // Called a second time because "Cancel" appears only once the timer is active.
  UpdateControls();
}

// Takes the test through its phases: it returns while the preparation runs, reports progress while
// scenarios run, and ends the test when both are over.
void CDlgMCPAlgorithmPerformanceTest::PollTest() {
  if (!m_bRunning) {
    m_pPollTimer->stop();
    return;
  }
  // A wait of zero seconds just asks for the state. This must come before IsTestRunning: until the
  // scenarios are queued the workhorse could look idle, and the test would be ended too early.
  if (m_task.valid() && m_task.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  }
  if (m_workhorse.IsTestRunning()) {
    const CLongTermAdjustment* pAdjustment = FindAdjustment();
    const std::size_t nMethods =
        pAdjustment != nullptr ? std::max<std::size_t>(1, pAdjustment->m_apSpeedAlgorithms.size()) : 1;
    // The jobs are divided by the number of algorithms to get whole scenarios: 17 finished jobs
    // with 3 algorithms count as 5. The lower limit of 1 above avoids a division by zero.
    const std::size_t nFinished = m_workhorse.GetFinishedJobCount() / nMethods;
    if (nFinished != 0 && m_pProgress != nullptr) {
      m_pProgress->SetProgress(nFinished);
    }
    return;
  }
  // Stopped before a message box can open, since its event loop would let the timer call this
  // method again.
  m_pPollTimer->stop();
  if (m_task.valid()) {
    try {
      // get rethrows a failure of the preparation on this thread, where it can be shown, and
      // leaves the future empty. The test is then ended as usual, so the dialog does not stay
      // locked.
      m_task.get();
    } catch (const callbacks::general_exception& exception) {
      if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
        pPrompts->ShowMessageBox({this, GetExceptionSentence(exception), {}, platform::EMessageBoxButtons::Ok,
                                  platform::EMessageBoxIcon::Error});
      }
    }
  }
  // Has to be read while the status window is still held, since OnTestFinished releases it.
  const bool bCancelled = m_pStatus != nullptr && m_pStatus->IsCancelRequested();
  EndTest(bCancelled);
}

// Closes the books on a test whose scenarios are over. Results are summarised unless it was
// cancelled, in which case OnTestFinished discards them.
void CDlgMCPAlgorithmPerformanceTest::EndTest(bool bCancelled) {
  m_workhorse.WaitForTest();
  CLongTermAdjustment* pAdjustment = FindAdjustment();
  if (pAdjustment != nullptr && !bCancelled) {
    for (std::size_t i = 0; i < pAdjustment->m_apSpeedAlgorithms.size(); ++i) {
      aeolyx_engine_lib::CMCPAlgorithm& algorithm = *pAdjustment->m_apSpeedAlgorithms[i];
      // An algorithm without a completed scenario is not marked as finished. One with some periods
      // refused is, with summaries from those completed.
      if (aeolyx_engine_lib::CMCPAlgorithmTestResultsAggregate* pResults = algorithm.GetTestResults();
          pResults != nullptr && !pResults->GetCompletedTestIndices().empty()) {
        pResults->CalculateSummaries();
        algorithm.SetTestFinished(true);
      }
    }
  }
  m_pProgress.reset();
  if (pAdjustment != nullptr) {
    // The algorithms and the workhorse let go of the status window before OnTestFinished drops the
    // dialog's own hold on it.
    pAdjustment->SetCallbackReceiverOfSpeedAlgorithms({});
  }
  m_workhorse.SetCallbackReceiver({});
  // Posted and not called directly, so the handling starts after the current slot has returned.
  // Until then m_bRunning stays set and the dialog remains locked.
  platform::PostWindowMessage(this, UWM_MCP_ALGORITHM_TEST_FINISHED, 0,
                              bCancelled ? kOutcomeCancelled : kOutcomeCompleted);
}

// The resize is acted on but not consumed: the event goes on to the base class and the area
// handles it as usual.
bool CDlgMCPAlgorithmPerformanceTest::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pGraphArea && pEvent->type() == QEvent::Resize) {
    RepositionControls();
  }
  return CHTMLHelpDialog::eventFilter(pWatched, pEvent);
}

bool CDlgMCPAlgorithmPerformanceTest::event(QEvent* pEvent) {
  const platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent);
  if (pMessage != nullptr && pMessage->GetMessage() == UWM_MCP_ALGORITHM_TEST_FINISHED) {
    OnTestFinished(pMessage->GetLParam());
    return true;
  }
  return CHTMLHelpDialog::event(pEvent);
}

// Unlocks the dialog in a fixed order. m_bRunning is cleared first, so that the refresh at the end
// may read the results. The change block goes before DiscardResults, as clearing results is itself
// a change to the workbook.
void CDlgMCPAlgorithmPerformanceTest::OnTestFinished(std::intptr_t outcome) {
  if (m_bClosing) {
    return;
  }
  m_bRunning = false;
  m_pChangeBlock.reset();
  if (outcome == kOutcomeCancelled) {
    DiscardResults();
  }
  m_pStatus.reset();
  UpdateScoreCard();
}

void CDlgMCPAlgorithmPerformanceTest::OnCancelTest() {
  // This just asks. The dialog stays locked until PollTest finds that the scenarios have ended.
  if (m_bRunning) {
    m_workhorse.RequestCancel();
  }
}

// QDialog also sends the Escape key here, so this covers the keyboard as well as the "Close"
// button.
void CDlgMCPAlgorithmPerformanceTest::reject() {
  if (!m_bRunning) {
    CHTMLHelpDialog::reject();
  }
}

// Covers the window's own close button. Ignoring the event keeps the window open while a test
// runs.
void CDlgMCPAlgorithmPerformanceTest::closeEvent(QCloseEvent* pEvent) {
  if (m_bRunning) {
    pEvent->ignore();
    return;
  }
  CHTMLHelpDialog::closeEvent(pEvent);
}

// Gives access to the formatter behind a grid. The dialog keeps ownership, and the result is null
// for other IDs or before a formatter has been made.
const CGridFormatter* CDlgMCPAlgorithmPerformanceTest::GetShownFormatter(int nGridID) const {
  return nGridID == kSummaryGridID       ? m_pSummaryFormatter.get()
         : nGridID == kTestResultsGridID ? m_pTestResultsFormatter.get()
                                         : nullptr;
}

}  // namespace ui
