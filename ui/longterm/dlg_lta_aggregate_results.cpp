/*
 * Runs the long-term scaling of a workbook's adjustments, shows the outcome and exports it. The
 * list drives the display: an entry carries 0 to 2 for a summary view, or kAdjustmentEntryBase
 * plus an id for one adjustment, and a change of row fills the matching view. The handlers look
 * the adjustments up afresh in the workbook, so no pointer to one is kept between actions. A run
 * sets m_bBusy, which disables the buttons and makes their handlers return at once. UpdateControls
 * derives what is visible and enabled from the workbook, the selection and that flag, so it has to
 * follow a run or a new selection.
 */
#include "ui/longterm/dlg_lta_aggregate_results.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/changers/longterm/workbook_of_adjusted_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/export/scaled_dataset_export.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "grids/formatters/bkro_extrapolation_results_table.h"
#include "grids/formatters/lta_summary_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "ui/plots/plot_lta_resulting_shear.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"
#include "widgets/utilities/workbook_wide_run.h"

namespace ui {

using aeolyx_engine_lib::CLongTermAdjustment;

namespace {

// The request is joined on with one blank, so the text passed in must be a finished sentence.
std::string WithSupportRequest(const std::string& text) {
  return text + " Please contact " + GetSupportAddress() + " for assistance.";
}

// Both parts are needed: new columns without a scaled frame are what a run leaves when it does not
// get through the scaling.
bool IsSynthesized(const CLongTermAdjustment& adjustment) {
  return adjustment.m_pNewColumns != nullptr && adjustment.m_pScaledFrame != nullptr;
}

// Asks for result rows, which is a different question from IsSynthesized: an adjustment can have
// its columns and frame and still no rows to show.
bool HasResults(const CLongTermAdjustment& adjustment) { return !adjustment.m_extrapolationResults.m_aRows.empty(); }

// A finished adjustment is not run again, while one whose run broke off halfway still counts as
// runnable if its settings are ready.
bool CanRun(const CLongTermAdjustment& adjustment) {
  return adjustment.IsReadyForScaling() && !IsSynthesized(adjustment);
}

// The factors are in use unless the profile holds 0 for them. The setting is read each time
// results are shown, so a change takes effect at the next display.
bool UsesFractionalCompletenessFactors() {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication == nullptr ||
         utilities::ReadProfileInt(*pApplication, "Settings", "MoMMUseFractionalCompletenessFactors", 1) != 0;
}

}  // namespace

// Only builds the controls and connects them. The list and the views stay empty until OnInitDialog
// calls Refresh.
CDlgLTAAggregateResults::CDlgLTAAggregateResults(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent), m_workbook(workbook) {
  setWindowTitle("LTA Results");
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QVBoxLayout;
  auto* pDisplayLabel = new QLabel("Display", this);
  pLeft->addWidget(pDisplayLabel);
  m_pDisplay = new QListWidget(this);
  SetControlID(*m_pDisplay, kDisplayID);
  m_pDisplay->setMinimumWidth(260);
  pDisplayLabel->setBuddy(m_pDisplay);
  pLeft->addWidget(m_pDisplay, 1);
  m_pSynthesizeAll = MakeButton(this, kSynthesizeAllID, "Synthesize All");
  m_pSynthesizeThis = MakeButton(this, kSynthesizeThisID, "Synthesize This Adjustment");
  m_pUseBKROAirDensity = new QCheckBox("Use BKRO air density assumptions", this);
  SetControlID(*m_pUseBKROAirDensity, 2460);
  m_pExportAllMM = MakeButton(this, 1448, "Export All MM Files");
  m_pExportSingleMM = MakeButton(this, 1442, "Export Single MM File...");
  m_pExportWorkbookFile = MakeButton(this, 1454, "Export aeolyx File...");
  m_pAddDatasets = MakeButton(this, 1192, "Add Datasets to Workbook");
  // The casts give the braced list one element type; pointers to different widget classes would
  // not form a list by themselves.
  for (QWidget* pControl :
       {static_cast<QWidget*>(m_pSynthesizeAll), static_cast<QWidget*>(m_pSynthesizeThis),
        static_cast<QWidget*>(m_pUseBKROAirDensity), static_cast<QWidget*>(m_pExportAllMM),
        static_cast<QWidget*>(m_pExportSingleMM), static_cast<QWidget*>(m_pExportWorkbookFile),
        static_cast<QWidget*>(m_pAddDatasets)}) {
    pLeft->addWidget(pControl);
  }
  auto* pButtons = new QHBoxLayout;
  AddOkAndHelpButtons(*pButtons);
  pLeft->addLayout(pButtons);
  pLayout->addLayout(pLeft);

  auto* pViews = new QVBoxLayout;
  m_pMessage = new QLabel(this);
  SetControlID(*m_pMessage, kMessageID);
  m_pMessage->setWordWrap(true);
  pViews->addWidget(m_pMessage);
  m_pResults = new CGridFormattedData(this);
  SetControlID(*m_pResults, kResultsGridID);
  m_pSpeedProjection = new CGridFormattedData(this);
  SetControlID(*m_pSpeedProjection, kSpeedProjectionID);
  m_pValidation = new CGridFormattedData(this);
  SetControlID(*m_pValidation, kValidationID);
  m_pShear = new CPlotLTAResultingShear;
  m_pShear->setParent(this);
  SetControlID(*m_pShear, kShearPlotID);
  // All four views share one column with equal stretch. UpdateControls shows at most one of them,
  // and since hidden widgets take no room in a layout, that one gets the whole space.
  for (QWidget* pView : {static_cast<QWidget*>(m_pResults), static_cast<QWidget*>(m_pSpeedProjection),
                         static_cast<QWidget*>(m_pValidation), static_cast<QWidget*>(m_pShear)}) {
    pView->setMinimumSize(400, 300);
    pViews->addWidget(pView, 1);
  }
  pLayout->addLayout(pViews, 1);
  // A twip is 1/1440 inch, so at 96 dots per inch this is 800 by about 533 pixels.
  setMinimumSize(utilities::TwipsToPixelsX(12000), utilities::TwipsToPixelsY(8000));

  connect(m_pDisplay, &QListWidget::currentRowChanged, this, [this] {
    // FillList changes the current row while the list is half built; showing a view then would
    // work from an incomplete list.
    if (m_bFillingList) {
      return;
    }
    platform::CWaitCursor wait;
    ShowAdjustmentResults();
    ShowSummaryView();
    UpdateControls();
  });
  connect(m_pSynthesizeAll, &QPushButton::clicked, this, [this] { OnSynthesizeAll(); });
  connect(m_pSynthesizeThis, &QPushButton::clicked, this, [this] { OnSynthesizeThis(); });
  connect(m_pExportAllMM, &QPushButton::clicked, this, [this] { OnExportAllMMFiles(); });
  connect(m_pExportSingleMM, &QPushButton::clicked, this, [this] { OnExportSingleMMFile(); });
  connect(m_pExportWorkbookFile, &QPushButton::clicked, this, [this] { OnExportWorkbookFile(); });
  connect(m_pAddDatasets, &QPushButton::clicked, this, [this] { OnAddDatasetsToWorkbook(); });
}

CDlgLTAAggregateResults::~CDlgLTAAggregateResults() = default;

bool CDlgLTAAggregateResults::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  Refresh();
  return true;
}

// Since FillList silences the row handler, the views are filled here by hand. The two Show methods
// act on separate ranges of entries, so their order does not matter, but UpdateControls comes last
// because it looks at the message text they set.
void CDlgLTAAggregateResults::Refresh() {
  platform::CWaitCursor wait;
  FillList();
  ShowSummaryView();
  ShowAdjustmentResults();
  UpdateControls();
}

// Keeps the selected adjustments that still exist and use the scaling method. Callers that look up
// one of these ids straight away, with no run in between, rely on this and use the result without
// a null check.
std::vector<std::int64_t> CDlgLTAAggregateResults::GetScalingAdjustmentIDs() const {
  std::vector<std::int64_t> ids;
  for (const std::int64_t id : aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetSelectedAdjustmentIDs()) {
    const CLongTermAdjustment* pAdjustment = aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, id);
    if (pAdjustment != nullptr && pAdjustment->m_eMethod == CLongTermAdjustment::SCALING) {
      ids.push_back(id);
    }
  }
  return ids;
}

// Compares the list with the workbook, so that an unchanged list keeps its rows, selection and
// scroll position on a refresh.
bool CDlgLTAAggregateResults::ListNeedsRefill() const {
  const std::vector<std::int64_t> ids = GetScalingAdjustmentIDs();
  // Three summary entries stand before the adjustments, so two adjustments make five rows; with no
  // adjustment the list has no rows at all.
  if (m_pDisplay->count() != (ids.empty() ? 0 : static_cast<int>(ids.size()) + 3)) {
    return true;
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const QListWidgetItem* pItem = m_pDisplay->item(static_cast<int>(i) + 3);
    // The order of the ids and the names count as well as the number of rows, so a renamed
    // adjustment also causes a refill. The text must match the one FillList builds, or the list
    // would be refilled every time.
    if (pItem->data(Qt::UserRole).toLongLong() != ids[i] + kAdjustmentEntryBase ||
        pItem->text().toStdString() !=
            "Summarized results for '" +
                aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, ids[i])->GetDisplayName() + "'") {
      return true;
    }
  }
  return false;
}

void CDlgLTAAggregateResults::FillList() {
  if (!ListNeedsRefill()) {
    return;
  }
  // Read before the list is cleared, since clearing loses the selection. With nothing selected the
  // value is -1, which becomes 0, the speed projection summary.
  const std::int64_t selected = std::max<std::int64_t>(GetSelectedItemData(), 0);
  m_bFillingList = true;
  m_pDisplay->clear();
  const std::vector<std::int64_t> ids = GetScalingAdjustmentIDs();
  const auto add = [this](const std::string& text, std::int64_t itemData) {
    auto* pItem = new QListWidgetItem(QString::fromStdString(text), m_pDisplay);
    pItem->setData(Qt::UserRole, static_cast<qlonglong>(itemData));
  };
  if (!ids.empty()) {
    add("Speed projection summary", 0);
    add("Validation spreadsheet", 1);
    add("Shear profile graph", 2);
    for (const std::int64_t id : ids) {
      // The offset keeps ids apart from the summary numbers 0 to 2; GetSelectedAdjustment takes it
      // off again.
      add("Summarized results for '" + aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, id)->GetDisplayName() +
              "'",
          id + kAdjustmentEntryBase);
    }
  }
  // When the adjustment selected before is gone, the first row takes its place. An empty list
  // stays without a selection.
  if (!SelectEntry(selected) && m_pDisplay->count() > 0) {
    m_pDisplay->setCurrentRow(0);
  }
  // Cleared only after the selection is restored, so the whole refill passes without a call to the
  // row handler.
  m_bFillingList = false;
}

// Outside FillList, a change of row made here triggers the row handler and so fills the view.
// False means that no entry has this number, and the selection stays as it was.
bool CDlgLTAAggregateResults::SelectEntry(std::int64_t itemData) {
  for (int nRow = 0; nRow < m_pDisplay->count(); ++nRow) {
    if (m_pDisplay->item(nRow)->data(Qt::UserRole).toLongLong() == itemData) {
      m_pDisplay->setCurrentRow(nRow);
      return true;
    }
  }
  return false;
}

// The -1 for no selection lies below every number in use, so callers can tell it apart by range.
std::int64_t CDlgLTAAggregateResults::GetSelectedItemData() const {
  const QListWidgetItem* pItem = m_pDisplay->currentItem();
  return pItem != nullptr ? pItem->data(Qt::UserRole).toLongLong() : -1;
}

// Null for a summary entry, for no selection, and for an entry whose adjustment is no longer in
// the workbook. Callers have to test for it.
CLongTermAdjustment* CDlgLTAAggregateResults::GetSelectedAdjustment() const {
  const std::int64_t itemData = GetSelectedItemData();
  return itemData >= kAdjustmentEntryBase
             ? aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, itemData - kAdjustmentEntryBase)
             : nullptr;
}

// Shows a formatter in a grid and keeps it alive in the member that belongs to that grid. A null
// formatter empties both.
void CDlgLTAAggregateResults::Show(CGridFormattedData& grid, std::unique_ptr<CGridFormatter>& kept,
                                   std::unique_ptr<CGridFormatter> formatter) {
  if (formatter == nullptr) {
    // The grid is cleared while its formatter still exists, and the formatter is freed after that.
    grid.ClearAllCells();
    kept.reset();
    return;
  }
  grid.DisplayFormatter(*formatter, false);
  grid.FitShownColumns(*formatter);
  // The old formatter is replaced only once the grid shows the new one, so it is not destroyed
  // while its table is still on display.
  kept = std::move(formatter);
}

// Null for an unknown control id, and for a grid that has shown nothing yet or was emptied by
// Show.
const CGridFormatter* CDlgLTAAggregateResults::GetShownFormatter(int nGridID) const {
  switch (nGridID) {
    case kResultsGridID:
      return m_pResultsFormatter.get();
    case kSpeedProjectionID:
      return m_pSpeedProjectionFormatter.get();
    case kValidationID:
      return m_pValidationFormatter.get();
    default:
      return nullptr;
  }
}

// Fills the view of a summary entry and does nothing for an adjustment's entry. The tables are
// built anew each time, so they show the workbook as it stands after a run.
void CDlgLTAAggregateResults::ShowSummaryView() {
  const std::vector<std::int64_t> ids = GetScalingAdjustmentIDs();
  const std::int64_t itemData = GetSelectedItemData();
  // The message is cleared even when there are no adjustments, so no text from an earlier entry
  // remains. For an adjustment's entry it is left to ShowAdjustmentResults.
  if (itemData >= 0 && itemData < kAdjustmentEntryBase) {
    m_pMessage->clear();
  }
  if (ids.empty() || itemData < 0 || itemData >= kAdjustmentEntryBase) {
    return;
  }
  // The reasons of adjustments not made stand above the table, where
  // they wrap: in a cell one would widen its column of figures past the
  // view.
  const auto showApart = [this](CGridFormattedData& grid, std::unique_ptr<CGridFormatter>& kept,
                                std::unique_ptr<CGridFormatterLTAAdjustments> formatter) {
    // The reasons must be set apart before the table is displayed, and their text fetched before
    // the formatter is moved into Show.
    formatter->SetReasonsApart();
    m_pMessage->setText(formatter->GetReasonsText());
    Show(grid, kept, std::move(formatter));
  };
  switch (itemData) {
    case 0:
      showApart(*m_pSpeedProjection, m_pSpeedProjectionFormatter,
                std::make_unique<CGridFormatterLTASpeedProjectionSummary>(m_workbook, ids));
      break;
    case 1:
      showApart(*m_pValidation, m_pValidationFormatter,
                std::make_unique<CGridFormatterLTAValidationSpreadsheet>(m_workbook, ids));
      break;
    case 2:
      // The graph gives no reasons text, so the message stays empty and UpdateControls hides it.
      m_pShear->SetData(m_workbook, ids);
      m_pShear->update();
      break;
    default:
      break;
  }
}

void CDlgLTAAggregateResults::ShowAdjustmentResults() {
  // Emptied first in every case, so that the rows of the adjustment shown before cannot remain
  // when the new entry has none.
  Show(*m_pResults, m_pResultsFormatter, nullptr);
  if (CLongTermAdjustment* pAdjustment = GetSelectedAdjustment()) {
    m_pMessage->clear();
    if (HasResults(*pAdjustment)) {
      Show(*m_pResults, m_pResultsFormatter,
           std::make_unique<CGridFormatterBKROExtrapolationResults>(pAdjustment->m_extrapolationResults,
                                                                    UsesFractionalCompletenessFactors()));
    } else {
      m_pMessage->setText(QString::fromStdString(GetAdjustmentStateMessage(*pAdjustment)));
    }
  }
}

// Gives the first reason that applies, and is called only for an adjustment without result rows.
// The order matters: later tests take for granted that earlier ones did not apply. It takes a
// non-const adjustment because it may create the expurgated dataset on the way.
std::string CDlgLTAAggregateResults::GetAdjustmentStateMessage(CLongTermAdjustment& adjustment) {
  const aeolyx_engine_lib::CZKPathwayInputs* pInputs = adjustment.m_pPathwayInputs.get();
  if (pInputs != nullptr) {
    // A switched-on target without a number would scale every column to
    // not-a-number; the adjustment is not ready for that reason.
    if (pInputs->m_speedTargetOverride.m_bIsSet && std::isnan(pInputs->m_speedTargetOverride.m_fValue)) {
      return "This adjustment is not ready to synthesize because its long-term target speed holds no number.";
    }
    if (pInputs->m_temperatureTargetOverride.m_bIsSet && std::isnan(pInputs->m_temperatureTargetOverride.m_fValue)) {
      return "This adjustment is not ready to synthesize because its long-term target temperature holds no number.";
    }
  }
  if (adjustment.IsReadyForScaling()) {
    // Being ready by its settings is not enough: the onsite data must also go through processing.
    // Trying that here lets the message tell of a failure before the user starts a run.
    if (adjustment.m_pExpurgatedFrame == nullptr) {
      adjustment.ZKCreateExpurgatedDataset();
      if (adjustment.m_pExpurgatedFrame == nullptr) {
        return "Aeolyte failed to process the onsite dataset when attempting to synthesize the data for this "
               "adjustment.";
      }
    }
    // No new columns means that no run has left anything behind, so the adjustment simply waits
    // for one.
    if (adjustment.m_pNewColumns == nullptr) {
      return "This adjustment is ready to synthesize.";
    }
    if (adjustment.m_pScaledFrame == nullptr) {
      return WithSupportRequest("The extrapolation or scaling process failed due to an exception.");
    }
    // Columns and scaled frame both exist here, yet there are no rows to show. Whether the new
    // columns hold results decides which of the two steps gets the blame.
    return WithSupportRequest(adjustment.m_pNewColumns->m_aResults.empty() ? "The extrapolation process failed."
                                                                           : "The scaling process failed.");
  }
  // From here on the adjustment is not ready, and the tests go from the basic needs to the finer
  // settings.
  if (!adjustment.CanCreateExpurgatedDataset()) {
    return "This adjustment is not ready to synthesize because it is not ready to create the expurgated dataset.";
  }
  if (!adjustment.IsValid()) {
    return "This adjustment is not ready to synthesize because the Onsite and Reference data is not ready.";
  }
  using aeolyx_engine_lib::EMeasurementType;
  using aeolyx_engine_lib::ToCode;
  // One of speed, direction or temperature in common is enough to pass this test; the speed alone
  // is judged by the next one.
  if (!adjustment.HasConcurrentData(ToCode(EMeasurementType::HWS)) &&
      !adjustment.HasConcurrentData(ToCode(EMeasurementType::WD)) &&
      !adjustment.HasConcurrentData(ToCode(EMeasurementType::TMP))) {
    return "This adjustment is not ready to synthesize because it contains no concurrent data.";
  }
  // Directions or temperatures in common do not make up for the speed,
  // which is what is adjusted.
  if (const std::string why = adjustment.GetWhyNotAdjustable(); !why.empty()) {
    return GetExceptionSentence(callbacks::general_exception(why));
  }
  if (pInputs == nullptr || pInputs->m_pVerticalExtrapolation == nullptr) {
    return "This adjustment is not ready to synthesize because it contains invalid vertical extrapolation settings.";
  }
  // Reached when no other cause was found, which leaves the missing heights as the explanation.
  return "This adjustment is not ready to synthesize because you have specified no extrapolation heights";
}

// Turns the status of a failed run into text. kScalingDone has no case here, so callers must test
// for it first or they would report an unknown error.
std::string CDlgLTAAggregateResults::GetRunFailureMessage(std::int32_t status) {
  switch (status) {
    case CLongTermAdjustment::kScalingInvalidSettings:
      return WithSupportRequest("An error occurred due to invalid settings.");
    case CLongTermAdjustment::kScalingFailed:
      return "An exception occurred during the scaling or extrapolation process";
    case CLongTermAdjustment::kScalingNothingMade:
      return WithSupportRequest("An error occurred during the extrapolation process.");
    case CLongTermAdjustment::kScalingNotScaled:
      return WithSupportRequest("An error occurred during the long-term scaling process.");
    case aeolyx_engine_lib::CWorkbookChangerLTA::kUnknownAdjustmentStatus:
      return WithSupportRequest("An error occurred.");
    default:
      return WithSupportRequest("An unknown error occurred.");
  }
}

// Runs one adjustment and returns its status; telling the user about a failure is left to the
// caller. The views are not refreshed here, so that a run over many adjustments refreshes them
// once at its end.
std::int32_t CDlgLTAAggregateResults::Synthesize(CLongTermAdjustment& adjustment,
                                                 const std::shared_ptr<::CDlgPopUpStatus>& pPopUp) {
  pPopUp->SetStatusText("Synthesizing " + adjustment.GetDisplayName(), false);
  // Set before UpdateControls, which reads the flag to disable the buttons for the length of the
  // run.
  m_bBusy = true;
  UpdateControls();
  std::int32_t status = 0;
  {
    // The inner block ends the changer's life before the flag is cleared and the controls are
    // enabled again.
    aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook, pPopUp);
    status = changer.RunAdjustment(adjustment.GetID());
  }
  m_bBusy = false;
  UpdateControls();
  return status;
}

void CDlgLTAAggregateResults::OnSynthesizeAll() {
  const std::vector<std::int64_t> ids = GetScalingAdjustmentIDs();
  if (ids.empty() || m_bBusy) {
    return;
  }
  platform::CWaitCursor wait;
  const std::shared_ptr<::CDlgPopUpStatus> pPopUp =
      ::CDlgPopUpStatus::Create(this, "LTAExtrapolateAndScaleTimeSeriesData", true, 50);
  {
    // The block ends the progress task before the views are filled again.
    callbacks::CProgressTask task(pPopUp, "Synthesize LTAs", ids.size(), 100);
    for (const std::int64_t id : ids) {
      CLongTermAdjustment* pAdjustment = aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, id);
      // Adjustments that are finished or not ready are passed over without a message; their
      // entries in the list tell their state.
      if (pAdjustment != nullptr && CanRun(*pAdjustment)) {
        const std::int32_t status = Synthesize(*pAdjustment, pPopUp);
        // A failure is reported and the loop goes on, so one bad adjustment does not keep the
        // others from being made.
        if (status != CLongTermAdjustment::kScalingDone) {
          if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
            pPrompts->ShowMessageBox({this, GetRunFailureMessage(status), {}, platform::EMessageBoxButtons::Ok,
                                      platform::EMessageBoxIcon::Warning});
          }
        }
      }
      // Counted for skipped adjustments too, because the total was given as the number of ids;
      // otherwise the progress would stop short of its end.
      task.Step();
    }
  }
  // Both are called because the selected entry may be of either kind; the one that does not fit
  // leaves its view without new content.
  ShowAdjustmentResults();
  ShowSummaryView();
  UpdateControls();
}

void CDlgLTAAggregateResults::OnSynthesizeThis() {
  CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  if (pAdjustment == nullptr || !CanRun(*pAdjustment) || m_bBusy) {
    return;
  }
  platform::CWaitCursor wait;
  const std::shared_ptr<::CDlgPopUpStatus> pPopUp =
      ::CDlgPopUpStatus::Create(this, "LTAExtrapolateAndScaleTimeSeriesData", true, 50);
  // The status is not needed here: the adjustment is the selected one, so ShowAdjustmentResults
  // puts its results or its new state on view.
  Synthesize(*pAdjustment, pPopUp);
  ShowAdjustmentResults();
  UpdateControls();
}

// Without a prompts service the text is dropped, so callers need no test of their own.
void CDlgLTAAggregateResults::Warn(const std::string& text) {
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox({this, text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

// An empty string means that there is nothing to report, and ExportMMFile relies on that. The flag
// existed matters only for a failed export: when something of that name was already there, a file
// open elsewhere is the likely cause and the support request is left out.
std::string CDlgLTAAggregateResults::GetExportMessage(std::int32_t status, bool existed) {
  switch (status) {
    case aeolyx_engine_lib::kScaledExportDirectionsMismatch:
      return "Aeolyte cannot export the MM file because the dataset does not contain a wind direction column for "
             "every wind speed column.";
    case aeolyx_engine_lib::kScaledExportFailed:
      return existed ? "The export process failed. Is the export file already open in Excel or another application?"
                     : WithSupportRequest("The export process failed.");
    case aeolyx_engine_lib::kScaledExportLocationNotKnown:
      return "Aeolyte cannot export the MM file because it gives the mast's position and the onsite dataset's "
             "location is not known: give it in Configure Dataset first.";
    case aeolyx_engine_lib::kScaledExportNothingToWrite:
      return WithSupportRequest("The export process failed for an unknown reason.");
    default:
      return {};
  }
}

void CDlgLTAAggregateResults::ExportMMFile(const CLongTermAdjustment& adjustment, const std::string& path) {
  // Something of that name was there: a file open elsewhere, or a folder.
  const bool bExisted = file_functions::FileExists(path) || file_functions::DirectoryExists(path);
  const std::int32_t status = aeolyx_engine_lib::ExportScaledDataset(adjustment, path, m_pUseBKROAirDensity->isChecked());
  if (const std::string message = GetExportMessage(status, bExisted); !message.empty()) {
    Warn(message);
  }
}

// One folder is chosen for all files and the engine names each of them. A cancelled choice ends
// the action with nothing written.
void CDlgLTAAggregateResults::OnExportAllMMFiles() {
  const std::vector<std::int64_t> ids = GetScalingAdjustmentIDs();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (ids.empty() || pPrompts == nullptr || m_bBusy) {
    return;
  }
  const std::optional<std::string> folder = pPrompts->ChooseFolder(this, "Export All MM Files", "");
  if (!folder) {
    return;
  }
  platform::CWaitCursor wait;
  for (const std::int64_t id : ids) {
    const CLongTermAdjustment* pAdjustment = aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, id);
    // The folder and the engine's file title, joined, never parsed.
    const std::string path = aeolyx_engine_lib::GetAggregatedExportPath(*folder, *pAdjustment);
    if (path.empty()) {
      Warn("The export process failed to create a file name for the `" + pAdjustment->GetDisplayName() +
           "` adjustment");
      // Only this adjustment is skipped; the rest are still exported.
      continue;
    }
    ExportMMFile(*pAdjustment, path);
  }
}

void CDlgLTAAggregateResults::OnExportSingleMMFile() {
  const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pAdjustment == nullptr || pPrompts == nullptr || m_bBusy) {
    return;
  }
  // The stem becomes the suggested name, so a stem of mast gives mast.csv. Without a stem the
  // action ends before the user is asked for a file.
  const std::string stem = aeolyx_engine_lib::GetDefaultExportFileTitle(*pAdjustment, true);
  if (stem.empty()) {
    return;
  }
  const std::optional<std::string> path =
      pPrompts->ChooseFileToSave({this, "Export Single MM File", "CSV Files|*.csv||", "csv", stem + ".csv"});
  if (!path) {
    return;
  }
  platform::CWaitCursor wait;
  ExportMMFile(*pAdjustment, *path);
}

// Builds a separate workbook from the adjusted data and saves that one, leaving the open
// workbook's own file alone.
void CDlgLTAAggregateResults::OnExportWorkbookFile() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (GetScalingAdjustmentIDs().empty() || pPrompts == nullptr || m_bBusy) {
    return;
  }
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(
      {this, "Export aeolyx File", "Aeolyte Data Files (*.aeolyx)|*.aeolyx||", "aeolyx", "Exported_MM_Files.aeolyx"});
  if (!path) {
    return;
  }
  platform::CWaitCursor wait;
  // Stays false both when no workbook could be built and when saving it failed, so one message
  // serves for the two cases.
  bool bSaved = false;
  if (const std::unique_ptr<aeolyx_engine_lib::CWorkbook> pScaled =
          aeolyx_engine_lib::CreateWorkbookOfAdjustedData(m_workbook)) {
    aeolyx_engine_lib::SWorkbookSaver saver;
    bSaved = saver.SaveWorkbook(*path, *pScaled,
                                aeolyx_engine_lib::MakeWorkbookFileHeader(
                                    aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo()));
  }
  if (!bSaved) {
    Warn("Unable to save file.");
  }
}

// Starts from the same built workbook as the file export, but moves its datasets into the open
// one. The temporary workbook is freed at the end of the block with whatever was not moved.
void CDlgLTAAggregateResults::OnAddDatasetsToWorkbook() {
  if (GetScalingAdjustmentIDs().empty() || m_bBusy) {
    return;
  }
  platform::CWaitCursor wait;
  std::size_t nAdded = 0;
  if (const std::unique_ptr<aeolyx_engine_lib::CWorkbook> pScaled =
          aeolyx_engine_lib::CreateWorkbookOfAdjustedData(m_workbook)) {
    // Created before the move and alive until the changed flag is set, so the changer spans the
    // whole edit of the workbook.
    aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
    nAdded = m_workbook.MoveDatasetsFrom(*pScaled).size();
    // The workbook is marked as unsaved only if something arrived, so a failed attempt does not
    // make it look changed.
    if (nAdded > 0) {
      m_workbook.m_bWorkbookChangedSinceLastFileSave = true;
    }
  }
  if (nAdded == 0) {
    Warn("Failed to add any datasets to the current workbook.");
  }
}

// Works everything out from the current state and keeps nothing between calls, so it can be called
// at any time and as often as needed.
void CDlgLTAAggregateResults::UpdateControls() {
  bool bAnyToRun = false;
  bool bAnySynthesized = false;
  for (const std::int64_t id : GetScalingAdjustmentIDs()) {
    const CLongTermAdjustment* pAdjustment = aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, id);
    // One runnable adjustment is enough for Synthesize All and one finished adjustment for the
    // exports of all; the two can be true together when only some have been run.
    bAnyToRun = bAnyToRun || (pAdjustment != nullptr && CanRun(*pAdjustment));
    bAnySynthesized = bAnySynthesized || (pAdjustment != nullptr && IsSynthesized(*pAdjustment));
  }
  m_pSynthesizeAll->setEnabled(bAnyToRun && !m_bBusy);
  m_pExportAllMM->setEnabled(bAnySynthesized && !m_bBusy);
  m_pUseBKROAirDensity->setEnabled(bAnySynthesized && !m_bBusy);
  m_pExportWorkbookFile->setEnabled(bAnySynthesized && !m_bBusy);
  m_pAddDatasets->setEnabled(bAnySynthesized && !m_bBusy);
  const CLongTermAdjustment* pChosen = GetSelectedAdjustment();
  const bool bChosenResults = pChosen != nullptr && HasResults(*pChosen);
  // The single export depends on the selected adjustment's result rows, not on whether any
  // adjustment is synthesized, so it is off for the summary entries.
  m_pExportSingleMM->setEnabled(bChosenResults && !m_bBusy);
  m_pResults->setVisible(bChosenResults);
  // A summary view's message holds the reasons of adjustments not made.
  m_pMessage->setVisible((pChosen != nullptr && !bChosenResults) ||
                         (pChosen == nullptr && GetSelectedItemData() <= 1 && !m_pMessage->text().isEmpty()));
  // Hidden instead of disabled, so the button appears only for an adjustment that can be run now.
  m_pSynthesizeThis->setVisible(pChosen != nullptr && CanRun(*pChosen) && !m_bBusy);
  // The -1 matches none of the three views, so choosing an adjustment hides them all.
  const std::int64_t itemData = pChosen == nullptr ? GetSelectedItemData() : -1;
  m_pSpeedProjection->setVisible(itemData == 0);
  m_pValidation->setVisible(itemData == 1);
  m_pShear->setVisible(itemData == 2);
}

}  // namespace ui
