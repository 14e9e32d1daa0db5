/*
 * Lets the user edit the calibration constants of a dataset's columns over time, as a working copy
 * of their histories in m_settings. A time picked in the diagram or the date and time controls
 * ends in SelectTime, which decides which period the grid shows. Grid edits, new periods and
 * merges write to m_mapNewHistories, after which the status, grid and diagram are refreshed from
 * it. The data frame is only read here, and OK opens once the new histories differ from the
 * original ones and hold no zero scale.
 */
#include "ui/revise/dlg_revise_calibration.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolTip>

#include "engine/model/column/data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/workbook.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/vocabulary/time/time_stamp_clamp.h"
#include "grids/grid_calibration_constants.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/revise/revise_settings_files.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CCalibrationEvent;
using aeolyx_engine_lib::ECalibrationAction;

const SReviseSettingsFileKind kCalibrationFile{"Calibration", false};
// The editable cells' pale yellow.
constexpr platform::ColorRef kEditableCells = 0xB3FFFF;

// Gives 0 both when there is no profile application and when the entry is absent. Callers compare
// with 1, so a missing setting means its option is off.
int ReadSetting(const char* szEntry) {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr ? utilities::ReadProfileInt(*pApplication, "Settings", szEntry, 0) : 0;
}

}  // namespace

// Only builds and connects the controls. The grid is created and the dataset's values are filled
// in later, from OnInitDialog.
CDlgReviseCalibration::CDlgReviseCalibration(aeolyx_engine_lib::CWorkbook* pWorkbook)
    : CDlgRevise(pWorkbook, IDD_REVISE_CALIBRATION, nullptr) {
  setWindowTitle("Calibration");
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);
  m_pViewer = new plotting::CDateRangeViewerCalibration(this);
  SetControlID(*m_pViewer, IDC_CALIBRATION_VIEWER);
  // The diagram reports back to this dialog through this pointer, which is how a picked date
  // reaches SelectTime.
  m_pViewer->m_pCalibrationCallback = this;
  m_pViewer->setMinimumHeight(180);
  // Routes the diagram's events through eventFilter, which answers its tooltip requests.
  m_pViewer->installEventFilter(this);
  // Spare height is shared 44 to 56 between the diagram and the lower part that holds the grid.
  pLayout->addWidget(m_pViewer, 44);
  auto* pTimeRow = new QGridLayout;
  m_picked = AddDateAndTimePickers(*this, *pTimeRow, 0, "Selected time", IDC_CALIBRATION_DATE, IDC_CALIBRATION_TIME);
  m_pCreate = MakeButton(this, IDC_CALIBRATION_CREATE, "Create New Calibration Period Starting Here");
  pTimeRow->addWidget(m_pCreate, 0, 3);
  pTimeRow->setColumnStretch(4, 1);
  pLayout->addLayout(pTimeRow);
  auto* pLower = new QHBoxLayout;
  auto* pGridColumn = new QVBoxLayout;
  pGridColumn->addWidget(new QLabel("Constants in selected calibration period:", this));
  m_pGrid = new CGridCalibrationConstantsAllColumns(this);
  SetControlID(*m_pGrid, IDC_CALIBRATION_GRID);
  m_pGrid->SetOwner(this);
  m_pGrid->setMinimumSize(400, 160);
  pGridColumn->addWidget(m_pGrid, 1);
  pLower->addLayout(pGridColumn, 1);
  auto* pAction = new QVBoxLayout;
  pAction->addWidget(new QLabel("Store these constants:", this));
  m_pApply = new QRadioButton("and apply them to the data", this);
  SetControlID(*m_pApply, IDC_CALIBRATION_APPLY);
  m_pStoreOnly = new QRadioButton("but don't change the data", this);
  SetControlID(*m_pStoreOnly, IDC_CALIBRATION_STORE_ONLY);
  pAction->addWidget(m_pApply);
  pAction->addWidget(m_pStoreOnly);
  auto* pHint = new QHBoxLayout;
  m_pHintIcon = new QLabel(this);
  m_pHintIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  m_pHintText =
      new QLabel("To create a new calibration period, click on the diagram above to select a start time", this);
  m_pHintText->setWordWrap(true);
  SetControlID(*m_pHintText, IDC_CALIBRATION_HINT_TEXT);
  pHint->addWidget(m_pHintIcon);
  pHint->addWidget(m_pHintText, 1);
  pAction->addLayout(pHint);
  pAction->addStretch(1);
  pLower->addLayout(pAction);
  pLayout->addLayout(pLower, 56);
  auto* pStatus = new QHBoxLayout;
  m_pStatusIcon = new QLabel(this);
  SetControlID(*m_pStatusIcon, IDC_CALIBRATION_STATUS_ICON);
  m_pStatusText = new QLabel(this);
  SetControlID(*m_pStatusText, IDC_CALIBRATION_STATUS_TEXT);
  pStatus->addWidget(m_pStatusIcon);
  pStatus->addWidget(m_pStatusText, 1);
  pLayout->addLayout(pStatus);
  QPushButton* pExport = MakeButton(this, IDC_EXPORT_XML, "Export XML...");
  QPushButton* pImport = MakeButton(this, IDC_IMPORT_XML, "Import XML...");
  // Calibration settings are exported for the record; none are imported.
  pImport->setEnabled(false);
  AddReviseButtons(*pLayout, {pExport, pImport});
  m_ToolTip.AddTool(m_pCreate, "Specify a time, then click this button to create a new calibration period");
  m_ToolTip.AddTool(m_pApply, "Under this option, changes to scale/offset values will affect your time series data");
  m_ToolTip.AddTool(m_pStoreOnly,
                    "Under this option, the scale/offset values you enter will not affect your time series data");
  m_ToolTip.AddTool(pImport, "Import settings from an XML file");
  m_ToolTip.AddTool(pExport, "Export these settings to an XML file");

  connect(m_pCreate, &QPushButton::clicked, this, [this] { CreatePeriod(); });
  for (QRadioButton* pRadio : {m_pApply, m_pStoreOnly}) {
    // clicked is emitted for a user's choice but not for setChecked, so RefreshForDataset can set
    // the buttons without running this. One handler serves both buttons because it reads the state
    // of m_pApply.
    connect(pRadio, &QRadioButton::clicked, this, [this] {
      m_settings.m_eAction = m_pApply->isChecked() ? ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA
                                                   : ECalibrationAction::STORE_WITHOUT_CHANGING_TIME_SERIES_DATA;
      // One of the database warnings depends on the action, so the status has to follow the
      // choice.
      UpdateStatus();
    });
  }
  // The two pickers have different types, and a braced list in a range-for needs a single one,
  // hence the casts to their common base.
  for (QDateTimeEdit* pPicker :
       {static_cast<QDateTimeEdit*>(m_picked.pDate), static_cast<QDateTimeEdit*>(m_picked.pTime)}) {
    // dateTimeChanged is also emitted when the code sets a picker, so OnPickersChanged has to tell
    // the two apart by m_bLoading.
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnPickersChanged(); });
  }
  connect(pExport, &QPushButton::clicked, this, [this] { OnExport(); });
}

CDlgReviseCalibration::~CDlgReviseCalibration() = default;

// Looks the dataset up by its ID at each call instead of keeping a pointer. The result is not
// owned, and is null without a workbook, a matching dataset or a frame, so callers check it.
const aeolyx_engine_lib::CDataFrame* CDlgReviseCalibration::GetFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset =
      m_pWorkbook != nullptr ? m_pWorkbook->FindDataset(m_strDatasetID) : nullptr;
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

bool CDlgReviseCalibration::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  // The grid has to exist before RefreshForDataset fills it.
  m_pGrid->CreateGrid();
  RefreshForDataset();
  return false;
}

// Starts the settings afresh for the current dataset. The grid and diagram are emptied before the
// frame is looked up, so that without one they do not go on showing the previous dataset.
void CDlgReviseCalibration::RefreshForDataset() {
  // Exactly 1 selects applying to the data. Any other value, including a missing entry, leaves the
  // data unchanged.
  const ECalibrationAction eAction = ReadSetting("DefaultCalibrationAction") == 1
                                         ? ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA
                                         : ECalibrationAction::STORE_WITHOUT_CHANGING_TIME_SERIES_DATA;
  m_settings = aeolyx_engine_lib::CModSettingsCalibration();
  m_settings.m_eAction = eAction;
  m_settings.m_idDataset = m_strDatasetID;
  m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  m_pGrid->SetDataFrame(aeolyx_engine_lib::CDataFrame(), kEditableCells);
  m_pViewer->RemoveAllRows();
  (m_settings.m_eAction == ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA ? m_pApply : m_pStoreOnly)
      ->setChecked(true);
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    UpdateStatus();
    return;
  }
  // Begins at the start of the data, so the grid first shows the constants in effect there.
  m_selectedTime = pFrame->GetReferenceDate();
  const aeolyx_engine_lib::CDateRange span(*pFrame);
  m_pViewer->m_drCalibrationRange = span;
  m_picked.pDate->SetDateRangeFromPeriod(span);
  m_pGrid->SetDataFrame(*pFrame, kEditableCells);
  m_settings.InitFromDataFrame(*pFrame, true);
  // The dialog's default action is the user's choice in the profile.
  m_settings.m_eAction = eAction;
  // The diagram takes its rows from the grid's columns, so the grid must already hold the new
  // frame.
  RefreshDiagram();
  m_pGrid->ShowCalibrationAt(m_settings, m_selectedTime);
  ShowTime();
  UpdateStatus();
}

// The common path for times picked in the diagram and in the controls. The grid, status and
// diagram all read m_selectedTime, so it is set before any of them is refreshed.
void CDlgReviseCalibration::SelectTime(const aeolyx_engine_lib::SDateTime& time) {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  // With a frame, the time is brought to one of its time stamps, so the selected time may differ
  // from the one passed in.
  m_selectedTime = pFrame != nullptr ? date_time_functions::ClampToTimeStamps(time, *pFrame) : time;
  m_bTimeSelected = true;
  // A new pick ends the editing of a period just created: later grid edits again change the period
  // that holds the selected time.
  m_bPeriodCreated = false;
  m_pViewer->m_PickedDate = m_selectedTime;
  ShowTime();
  m_pGrid->ShowCalibrationAt(m_settings, m_selectedTime);
  UpdateStatus();
  RefreshDiagram();
}

void CDlgReviseCalibration::DatePicked(const aeolyx_engine_lib::SDateTime& date) { SelectTime(date); }

void CDlgReviseCalibration::OnPickersChanged() {
  // The change comes from ShowTime writing the pickers. Going on would select the time again from
  // inside its own refresh.
  if (m_bLoading) {
    return;
  }
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  // Hands over the UTC offset of the selected time, which the controls are not asked for. If no
  // time can be read from them, the selection stays as it was.
  if (const auto picked =
          ReadPickedTime(m_picked, pFrame != nullptr ? m_selectedTime.m_oiUTCOffsetMinutes : std::nullopt)) {
    SelectTime(*picked);
  }
}

void CDlgReviseCalibration::ShowTime() {
  // The flag spans the whole write because setting either picker can emit dateTimeChanged while
  // the other still shows the old time.
  m_bLoading = true;
  ShowPickedTime(m_picked, m_selectedTime);
  m_bLoading = false;
}

// Builds a full event for one column: first the constants in effect at the selected time, if it
// has a history, then the filled cells of the row over them.
CCalibrationEvent CDlgReviseCalibration::MakeEventFromRow(int row, const std::string& columnID) const {
  CCalibrationEvent event;
  const auto it = m_settings.m_mapNewHistories.find(columnID);
  if (it != m_settings.m_mapNewHistories.end() && !it->second.IsEmpty()) {
    // GetEventAt needs this argument; its value is not used here.
    std::int64_t ticks = 0;
    event = it->second.GetEventAt(m_selectedTime, ticks)->second;
  }
  // An empty cell (a column without a history shows none) keeps the
  // value in effect rather than reading as 0, which would be a zero scale.
  for (int col = 0; col < 4; ++col) {
    if (!m_pGrid->IsCellEmpty(col, row)) {
      m_pGrid->ReadCell(row, col, event);
    }
  }
  return event;
}

// An edit has two meanings. Right after CreatePeriod it sets the event at the selected time;
// otherwise it changes the existing period around that time, wherever that period starts.
void CDlgReviseCalibration::OnGridCellChanged(int row, int col) {
  // The row is used below as an index into the grid's columns, so rows outside them are turned
  // away first.
  if (row < 0 || col < 0 || row >= static_cast<int>(m_pGrid->m_vColumns.size())) {
    return;
  }
  const std::string& columnID = m_pGrid->m_vColumns[static_cast<std::size_t>(row)].first;
  if (m_bPeriodCreated) {
    // The [] creates a history for a column that has none yet, so such a column can receive its
    // first event here.
    m_settings.m_mapNewHistories[columnID].AddEvent(MakeEventFromRow(row, columnID), m_selectedTime);
  } else if (const auto it = m_settings.m_mapNewHistories.find(columnID);
             it != m_settings.m_mapNewHistories.end() && !it->second.IsEmpty()) {
    // The edit changes the whole period that holds the selected time.
    std::int64_t ticks = 0;
    // The entry found gives the start of the period as its key and the constants as its value.
    // With events in January and June and a time in March, it is the January one.
    const auto inEffect = it->second.GetEventAt(m_selectedTime, ticks);
    CCalibrationEvent event = inEffect->second;
    // Reads just the edited cell into the copy, so the other constants of the period keep their
    // stored values.
    m_pGrid->ReadCell(row, col, event);
    // Stored under the key of the existing period, so its start does not move and no new period
    // appears at the selected time.
    it->second.GetEvents()[inEffect->first] = event;
  }
  UpdateStatus();
  m_pGrid->ShowCalibrationAt(m_settings, m_selectedTime);
  RefreshDiagram();
}

// Starts a period at the selected time for every column in the grid, not just one. Each begins
// with the constants the grid shows, so a column with an event in January gets a second one in
// June with the same values, ready to be edited.
void CDlgReviseCalibration::CreatePeriod() {
  for (int row = 0; row < static_cast<int>(m_pGrid->m_vColumns.size()); ++row) {
    const std::string& columnID = m_pGrid->m_vColumns[static_cast<std::size_t>(row)].first;
    m_settings.m_mapNewHistories[columnID].AddEvent(MakeEventFromRow(row, columnID), m_selectedTime);
  }
  // Set before UpdateStatus, which then disables the button, and it sends the next grid edits to
  // the new events.
  m_bPeriodCreated = true;
  UpdateStatus();
  m_pGrid->ShowCalibrationAt(m_settings, m_selectedTime);
  RefreshDiagram();
}

void CDlgReviseCalibration::MergeWithPrevious(int row, const aeolyx_engine_lib::SDateTime& date) {
  // The row counts the diagram's rows, so the column is looked up there and not in the grid.
  const std::vector<plotting::CDateRangeViewerCalibration::SCalibrationRow>& rows = m_pViewer->GetRows();
  if (row < 0 || row >= static_cast<int>(rows.size())) {
    return;
  }
  const auto it = m_settings.m_mapNewHistories.find(rows[static_cast<std::size_t>(row)].m_sColumnKey);
  if (it != m_settings.m_mapNewHistories.end() && !it->second.IsEmpty()) {
    std::int64_t ticks = 0;
    const auto inEffect = it->second.GetEventAt(date, ticks);
    // The first period has none before it, and stepping back from begin() would be undefined, so
    // it is left alone.
    if (inEffect != it->second.GetEvents().begin()) {
      it->second.GetEvents()[inEffect->first] = std::prev(inEffect)->second;
    }
  }
  UpdateStatus();
  m_pGrid->ShowCalibrationAt(m_settings, m_selectedTime);
  RefreshDiagram();
}

// Derives the buttons, message and hint from the settings and flags, so it has to run after each
// change to them. One message shows at a time: a zero scale comes first, then the database
// permissions, then the limit to wind vanes.
void CDlgReviseCalibration::UpdateStatus() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    if (m_pOK != nullptr) {
      m_pOK->setEnabled(false);
    }
    return;
  }
  // Compares contents and does not track edits, so typing an old value back counts as no change
  // and closes OK again.
  const bool bChanges = m_settings.m_mapNewHistories != m_settings.m_mapOriginalHistories;
  const aeolyx_engine_lib::CDateRange span(*pFrame);
  // The start of the data is allowed and its end is not, since a period starting at the end would
  // cover none of it. The button also waits for a picked time and goes off once a period has been
  // created there.
  m_pCreate->setEnabled(m_bTimeSelected && !m_bPeriodCreated && m_selectedTime.GetTicks() >= span.GetStart().GetTicks() &&
                        m_selectedTime.GetTicks() < span.GetEnd().GetTicks());
  std::string zeroColumn;
  aeolyx_engine_lib::SDateTime zeroTime;
  const bool bZeroScale = m_settings.FindZeroScaleEvent(zeroColumn, zeroTime);
  m_strStatus.clear();
  QStyle::StandardPixmap eIcon = QStyle::SP_MessageBoxWarning;
  // The only message that blocks OK. The others are warnings, and the user may still go on.
  if (bZeroScale) {
    m_strStatus = "Scale values cannot be zero. Please change scale for '" + zeroColumn + "' starting at " +
                  date_time_functions::FormatISO8601DateTime(zeroTime) + ".";
    eIcon = QStyle::SP_MessageBoxCritical;
  } else {
    // The workbook cannot be null here, as GetFrame found a frame through it. A link with an empty
    // database key counts as no link.
    const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(m_strDatasetID);
    const aeolyx_engine_lib::SDatasetDatabaseLink* pLink =
        pDataset != nullptr && pDataset->m_pDatabaseLink != nullptr && !pDataset->m_pDatabaseLink->m_sDatabaseKey.empty()
            ? pDataset->m_pDatabaseLink.get()
            : nullptr;
    const bool bLimitToDirections = ReadSetting("LimitCalibrationsToDirection") == 1;
    // Called last in its condition, so the columns are searched only when the limit is on and
    // something has changed. Columns no longer found in the frame are passed over.
    const auto changedOtherThanDirection = [&] {
      for (const auto& [columnID, label] : m_pGrid->m_vColumns) {
        const aeolyx_engine_lib::CDataColumn* pColumn = pFrame->FindColumnByID(columnID);
        if (m_settings.HasColumnChanged(columnID) && pColumn != nullptr && pColumn->GetType() != aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD)) {
          return true;
        }
      }
      return false;
    };
    // Shown before anything is changed, and for either action. The next case needs an actual
    // change and the choice to apply it, because only then are data values affected.
    if (pLink != nullptr && !pLink->m_abDatabasePermissions[aeolyx_engine_lib::DATABASE_SWITCH_COLUMN_PROPERTIES]) {
      m_strStatus = "You will not be able to save back to the database if you make any changes";
    } else if (pLink != nullptr && bChanges &&
               m_settings.m_eAction == ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA &&
               !pLink->m_abDatabasePermissions[aeolyx_engine_lib::DATABASE_SWITCH_DATA_VALUES]) {
      m_strStatus = "You will not be able to save back to the database if you choose to apply these settings to the data";
    } else if (bLimitToDirections && bChanges && changedOtherThanDirection()) {
      m_strStatus = "You have changed a calibration setting other than a wind vane offset";
    }
  }
  m_pStatusText->setText(QString::fromStdString(m_strStatus));
  m_pStatusIcon->setPixmap(style()->standardIcon(eIcon).pixmap(16, 16));
  m_pStatusIcon->setVisible(!m_strStatus.empty());
  m_pStatusText->setVisible(!m_strStatus.empty());
  // The hint explains how to pick a time, so it goes away once one has been picked.
  m_pHintIcon->setVisible(!m_bTimeSelected);
  m_pHintText->setVisible(!m_bTimeSelected);
  if (m_pOK != nullptr) {
    m_pOK->setEnabled(bChanges && !bZeroScale);
  }
}

// Rebuilds the rows in the order of the grid's columns. GetToolTipText depends on this: it uses a
// row of the diagram as an index into the grid's columns.
void CDlgReviseCalibration::RefreshDiagram() {
  m_pViewer->RemoveAllRows();
  for (const auto& [columnID, label] : m_pGrid->m_vColumns) {
    m_pViewer->AddRow(columnID, m_settings.GetCalibrationSequence(columnID), label.toStdString());
  }
  m_pViewer->m_PickedDate = m_selectedTime;
  m_pViewer->update();
}

// Describes the period under the mouse. An empty result means there is nothing to show: no frame,
// a row outside the columns, a column without history, or a period without valid limits.
std::string CDlgReviseCalibration::GetToolTipText(int row, const aeolyx_engine_lib::SDateTime& time) const {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr || row < 0 || row >= static_cast<int>(m_pGrid->m_vColumns.size())) {
    return {};
  }
  const auto it = m_settings.m_mapNewHistories.find(m_pGrid->m_vColumns[static_cast<std::size_t>(row)].first);
  if (it == m_settings.m_mapNewHistories.end() || it->second.IsEmpty()) {
    return {};
  }
  std::int64_t ticks = 0;
  const auto inEffect = it->second.GetEventAt(time, ticks);
  aeolyx_engine_lib::CDateRange period;
  // The frame's span is passed in to bound the period, and both ends must be valid before they are
  // put into words.
  if (!it->second.GetEventDateRange(aeolyx_engine_lib::CDateRange(*pFrame), inEffect, period) ||
      !period.GetStart().IsValid() || !period.GetEnd().IsValid()) {
    return {};
  }
  return plotting::CDateRangeViewerCalibration::DescribeCalibrationPeriod(period, inEffect->second);
}

// Handles only tooltip requests for the diagram and leaves all other events to the base class.
bool CDlgReviseCalibration::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched != m_pViewer || pEvent->type() != QEvent::ToolTip) {
    return CDlgRevise::eventFilter(pWatched, pEvent);
  }
  const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
  // The position is relative to the diagram: y gives the row, and x becomes a fraction of the
  // width and then a date.
  const std::string text = GetToolTipText(m_pViewer->RowAt(pHelp->pos().y()),
                                          m_pViewer->FractionToDate(m_pViewer->PixelToX(pHelp->pos().x())));
  if (text.empty()) {
    // Takes down a tip still showing from another period when the mouse is over a place without
    // one.
    QToolTip::hideText();
  } else {
    QToolTip::showText(pHelp->globalPos(), QString::fromStdString(text), m_pViewer);
  }
  // Marks the event as handled, with or without a tip, so the diagram does not process it further.
  return true;
}

void CDlgReviseCalibration::OnExport() { ExportXmlSettings(*this, kCalibrationFile, m_settings); }

}  // namespace ui
