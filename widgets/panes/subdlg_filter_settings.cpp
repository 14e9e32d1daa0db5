/*
 * Builds the filter panel's controls, keeps them in step with the filter criteria it owns, and
 * stacks the visible groups to fit the font and width. The constructor only stores state;
 * CreateSubdialog makes the controls, and OnInitDialog adds the flag list and does the first fill
 * and load. From then on a user edit goes through OnFilterControlChanged, which saves the controls
 * into the criteria, updates the enabling and tells the host. Changes from the workbook come in
 * through RefreshFromWorkbook, which refills the lists only when its inputs differ from the last
 * time. Two flags are shared by nearly all of it: m_bUpdating keeps values set by code from
 * counting as edits, and m_bLayoutStale tells ArrangeControls that there is work to do.
 */
#include "widgets/panes/subdlg_filter_settings.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <algorithm>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_list_stamp.h"
#include "platform/window_messages.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/program_icons.h"
#include "widgets/status/window_layout.h"

namespace ui {

using aeolyx_engine_lib::CFilterCriteria;

namespace {

// Gaps of the layout in pixels.
constexpr int kGroupGap = 5;
// Added to the centred position of text labels beside a list or picker, which puts them 2 pixels
// below the exact centre. Check boxes and the units labels are centred without it.
constexpr int kStaticDrop = 2;
// Between the two rows of one group, while kGroupGap separates the groups.
constexpr int kRowGap = 1;
// The flag list is as tall as this many of its rows plus kFlagListExtra pixels, whatever the
// height of its placeholder.
constexpr int kFlagListRows = 4;
constexpr int kFlagListExtra = 3;
// The template's panel and the right edge of its widest row, the caption,
// in dialog units.
constexpr int kPanelWidthDU = 202;
// Gives only the height before the first arrangement; ArrangeControls then works out the height
// from the visible groups.
constexpr int kPanelHeightDU = 225;
// The 4 units between this and kPanelWidthDU are the right margin that ArrangeControls keeps free.
constexpr int kRowsRightDU = 198;

// The icons of the three concurrency boxes.
constexpr int kSpeedIcon = 132;
constexpr int kDirectionIcon = 153;
constexpr int kTemperatureIcon = 149;

// The y at which a control of that height is centred on the row control.
int CentredOn(const QWidget& row, const QWidget& control) { return row.y() + (row.height() - control.height()) / 2; }

// Keeps x, because the column fit has already set it by the time the rows are stacked.
void MoveToY(QWidget& control, int y) { control.move(control.x(), y); }

bool HasActiveDataset(const aeolyx_engine_lib::CWorkbook& workbook) { return !workbook.GetDatasetIDs(true).empty(); }

}  // namespace

// The base gets no parent: the host is only remembered here, and CreateSubdialog makes the panel
// its child. SetDefaults has to run before SyncOptionsFromCriteria, since it clears every tick and
// the concurrency mode that the criteria then set. Neither touches a control yet, as IsCreated is
// still false.
CSubdlgFilterSettings::CSubdlgFilterSettings(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                             std::unique_ptr<CFilterCriteria>& pCriteria, QWidget* pParent)
    : CDlgWorkbookBase(pWorkbook, IDD_SUBDLG_FILTER_SETTINGS, nullptr),
      m_pCriteria(std::move(pCriteria)),
      m_pHost(pParent) {
  SetDefaults();
  SyncOptionsFromCriteria();
}

CSubdlgFilterSettings::~CSubdlgFilterSettings() {
  // The lists' models tell of their rows as the children go, after this
  // panel is no longer one.
  for (QComboBox* pCombo : findChildren<QComboBox*>()) {
    // Drops every connection from this model to the panel, so the handlers that write
    // m_bLayoutStale cannot run during the teardown.
    pCombo->model()->disconnect(this);
  }
  if (m_pFlagList != nullptr) {
    // The flag list is no combo box, so the loop above does not find it. It is null when
    // OnInitDialog never got as far as making it.
    m_pFlagList->model()->disconnect(this);
  }
}

// The panel is the Qt parent of each control and so deletes it; the member pointers own nothing.
// Positions are the template's dialog units, turned into pixels for the current font.
template <class TControl>
TControl* CSubdlgFilterSettings::MakeControl(int nID, int x, int y, int cx, int cy, const QString& text) {
  auto* pControl = new TControl(this);
  SetControlID(*pControl, nID);
  pControl->setGeometry(DialogUnitsToPixels(x, y, cx, cy));
  // Lists and date pickers have no setText, so for them this branch is not even compiled, and one
  // template serves every control type.
  if constexpr (requires { pControl->setText(text); }) {
    pControl->setText(text);
  }
  return pControl;
}

// A second call changes nothing and also returns true. The controls must exist before they are
// connected, and the switches are applied last, so that groups a host showed or hid before this
// call come out right.
bool CSubdlgFilterSettings::CreateSubdialog() {
  if (IsCreated()) {
    return true;
  }
  // Changing the parent hides a Qt widget, and nothing in this method shows it again.
  setParent(m_pHost, Qt::Widget);
  const QRect client = DialogUnitsToPixels(0, 0, kPanelWidthDU, kPanelHeightDU);
  // Until the first arrangement the size hint is the plain template size.
  m_sizeFitted = client.size();
  resize(client.size());
  CreateControls();
  ConnectControls();
  ShowGroupsBySwitches();
  return true;
}

// The caption comes first and IsCreated tests only the caption, so every other control used behind
// an IsCreated check has to be made before this method returns. The flag list is the exception,
// and code that uses it tests for null.
void CSubdlgFilterSettings::CreateControls() {
  m_pCaption = MakeControl<cdxCRotBevelLine>(IDC_FILTER_CAPTION, 4, 2, 194, 10, QStringLiteral("Filter by"));

  m_pchkFlag = MakeControl<QCheckBox>(IDC_FILTER_FLAG_CHECK, 7, 16, 40, 10, QStringLiteral("Flag"));
  m_pInclude = MakeControl<QLabel>(IDC_FILTER_FLAG_INCLUDE, 48, 17, 26, 8, QStringLiteral("Include"));
  // Never shown: it holds the place and width of the flag list, which OnInitDialog makes later. It
  // takes part in the column fit in the list's stead.
  m_pFlagPlaceholder = MakeControl<QLabel>(IDC_FILTER_FLAG_PLACEHOLDER, 76, 16, 120, 38);
  m_pFlagPlaceholder->hide();

  m_pchkDateRange = MakeControl<QCheckBox>(IDC_FILTER_DATE_CHECK, 7, 60, 64, 10, QStringLiteral("Date range"));
  m_pcmbDateEntry = MakeControl<CComboBoxOfIntegers>(IDC_FILTER_DATE_ENTRY, 76, 59, 120, 12);
  m_pStartDate = MakeControl<CAeolyxDateCtrl>(IDC_FILTER_DATE_START, 76, 73, 54, 12);
  m_pDateTo = MakeControl<QLabel>(IDC_FILTER_DATE_TO, 133, 75, 8, 8, QStringLiteral("to"));
  m_pEndDate = MakeControl<CAeolyxDateCtrl>(IDC_FILTER_DATE_END, 142, 73, 54, 12);
  for (CAeolyxDateCtrl* pPicker : {m_pStartDate, m_pEndDate}) {
    pPicker->setAlignment(Qt::AlignRight);
  }

  m_pchkMonthTime = MakeControl<QCheckBox>(IDC_FILTER_MONTH_TIME_CHECK, 7, 91, 64, 10, QStringLiteral("Month/time"));
  m_pcmbStartMonth = MakeControl<CComboBoxOfIntegers>(IDC_FILTER_START_MONTH, 76, 90, 27, 12);
  m_pMonthDash = MakeControl<QLabel>(IDC_FILTER_MONTH_DASH, 104, 92, 4, 8, QStringLiteral("-"));
  m_pcmbEndMonth = MakeControl<CComboBoxOfIntegers>(IDC_FILTER_END_MONTH, 108, 90, 27, 12);
  m_pcmbStartTime = MakeControl<CComboBoxOfIntegers>(IDC_FILTER_START_TIME, 137, 90, 28, 12);
  m_pTimeDash = MakeControl<QLabel>(IDC_FILTER_TIME_DASH, 165, 92, 4, 8, QStringLiteral("-"));
  m_pcmbEndTime = MakeControl<CComboBoxOfIntegers>(IDC_FILTER_END_TIME, 169, 90, 28, 12);

  m_pchkWeekday = MakeControl<QCheckBox>(IDC_FILTER_WEEKDAY_CHECK, 7, 107, 64, 10, QStringLiteral("Day of week"));
  m_pcmbWeekday = MakeControl<CComboBoxOfIntegers>(IDC_FILTER_WEEKDAY, 76, 106, 120, 12);

  m_pchkSector = MakeControl<QCheckBox>(IDC_FILTER_SECTOR_CHECK, 7, 123, 68, 10, QStringLiteral("Direction sector"));
  m_pcmbSector = MakeControl<CComboBoxOfIntegers>(IDC_FILTER_SECTOR, 76, 122, 60, 12);
  m_pSectorsLabel = MakeControl<QLabel>(IDC_FILTER_SECTORS_LABEL, 139, 124, 26, 8, QStringLiteral("Sectors"));
  m_pcmbSectorCount = MakeControl<CComboBoxOfSectors>(IDC_FILTER_SECTOR_COUNT, 166, 122, 30, 12);
  m_pDirectionLabel =
      MakeControl<QLabel>(IDC_FILTER_DIRECTION_LABEL, 16, 139, 58, 8, QStringLiteral("Direction sensor"));
  m_pcmbDirectionDataset = MakeControl<CComboBoxOfDatasets>(IDC_FILTER_DIRECTION_DATASET, 76, 137, 58, 12);
  m_pcmbDirectionColumn = MakeControl<CComboBoxOfColumns>(IDC_FILTER_DIRECTION_COLUMN, 136, 137, 60, 12);

  m_pchkData = MakeControl<QCheckBox>(IDC_FILTER_DATA_CHECK, 7, 156, 64, 10, QStringLiteral("Data column"));
  m_pcmbDataDataset = MakeControl<CComboBoxOfDatasets>(IDC_FILTER_DATA_DATASET, 76, 155, 58, 12);
  m_pcmbDataColumn = MakeControl<CComboBoxOfColumns>(IDC_FILTER_DATA_COLUMN, 136, 155, 60, 12);
  m_pchkMin = MakeControl<QCheckBox>(IDC_FILTER_MIN_CHECK, 76, 170, 22, 10, QStringLiteral("Min"));
  m_pMinEdit = MakeControl<CSmartEdit>(IDC_FILTER_MIN_EDIT, 98, 169, 24, 12);
  m_pMinUnits = MakeControl<QLabel>(IDC_FILTER_MIN_UNITS, 124, 171, 12, 8, QStringLiteral("units"));
  m_pchkMax = MakeControl<QCheckBox>(IDC_FILTER_MAX_CHECK, 138, 170, 22, 10, QStringLiteral("Max"));
  m_pMaxEdit = MakeControl<CSmartEdit>(IDC_FILTER_MAX_EDIT, 160, 169, 24, 12);
  m_pMaxUnits = MakeControl<QLabel>(IDC_FILTER_MAX_UNITS, 186, 171, 12, 8, QStringLiteral("units"));

  m_pchkConcurrency =
      MakeControl<QCheckBox>(IDC_FILTER_CONCURRENCY_CHECK, 7, 189, 80, 10, QStringLiteral("Require concurrency"));
  m_pcmbScope = MakeControl<CComboBoxOfIntegers>(IDC_FILTER_CONCURRENCY_SCOPE, 90, 188, 106, 12);
  m_pAndIn = MakeControl<QLabel>(IDC_FILTER_CONCURRENCY_AND_IN, 90, 206, 24, 8, QStringLiteral("and in"));
  m_pSpeedIcon = MakeControl<QPushButton>(IDC_FILTER_CONCURRENCY_SPEED, 116, 203, 20, 14);
  m_pDirectionIcon = MakeControl<QPushButton>(IDC_FILTER_CONCURRENCY_DIRECTION, 138, 203, 20, 14);
  m_pTemperatureIcon = MakeControl<QPushButton>(IDC_FILTER_CONCURRENCY_TEMPERATURE, 160, 203, 20, 14);
  // The position is provisional. ArrangeControls puts the note below the last visible group and
  // gives it the height its wrapped text needs.
  m_pReachNote = MakeControl<QLabel>(IDC_FILTER_REACH_NOTE, 4, 222, kRowsRightDU - 4, 8);
  m_pReachNote->setWordWrap(true);
  m_pReachNote->hide();
  const std::pair<QPushButton*, const char*> icons[] = {
      {m_pSpeedIcon, "Spd"}, {m_pDirectionIcon, "Dir"}, {m_pTemperatureIcon, "Tmp"}};
  for (const auto& [pButton, text] : icons) {
    pButton->setCheckable(true);
    pButton->setToolTip(QString::fromLatin1(text));
  }

  // The switches stand in one column, the choices right of it.
  const std::vector<QWidget*> switches{m_pchkFlag,   m_pchkDateRange,   m_pchkMonthTime, m_pchkWeekday,
                                       m_pchkSector, m_pDirectionLabel, m_pchkData};
  // A row lists its cells from left to right, and a cell lists the controls that share it. Passing
  // the same switches to many rows makes the choices beside them start after one common column.
  // The reach note is in no row, because ArrangeControls sizes it on its own.
  m_fittedRows.AddRow({{m_pCaption}});
  m_fittedRows.AddRow({switches, {m_pInclude}, {m_pFlagPlaceholder}});
  m_fittedRows.AddRow({switches, {m_pcmbDateEntry}});
  m_fittedRows.AddRow({switches, {m_pStartDate}, {m_pDateTo}, {m_pEndDate}});
  m_fittedRows.AddRow({switches,
                       {m_pcmbStartMonth},
                       {m_pMonthDash},
                       {m_pcmbEndMonth},
                       {m_pcmbStartTime},
                       {m_pTimeDash},
                       {m_pcmbEndTime}});
  m_fittedRows.AddRow({switches, {m_pcmbWeekday}});
  m_fittedRows.AddRow({switches, {m_pcmbSector}, {m_pSectorsLabel}, {m_pcmbSectorCount}});
  m_fittedRows.AddRow({switches, {m_pcmbDirectionDataset}, {m_pcmbDirectionColumn}});
  m_fittedRows.AddRow({switches, {m_pcmbDataDataset}, {m_pcmbDataColumn}});
  m_fittedRows.AddRow({switches, {m_pchkMin}, {m_pMinEdit}, {m_pMinUnits}, {m_pchkMax}, {m_pMaxEdit}, {m_pMaxUnits}});
  m_fittedRows.AddRow({{m_pchkConcurrency}, {m_pcmbScope}});
  m_fittedRows.AddRow({{m_pchkConcurrency}, {m_pAndIn}, {m_pSpeedIcon}, {m_pDirectionIcon}, {m_pTemperatureIcon}});
}

QSize CSubdlgFilterSettings::sizeHint() const { return m_sizeFitted; }

// Qt emits clicked and activated for user actions only, so setting a box or list from code does
// not come back as an edit through them. The date pickers, the limit edits and the flag list do
// report changes made by code, and their handlers test m_bUpdating for that reason. The model and
// text signals merely mark the layout stale; the next ArrangeControls does the work.
void CSubdlgFilterSettings::ConnectControls() {
  const auto markStale = [this] { m_bLayoutStale = true; };
  for (QComboBox* pCombo : findChildren<QComboBox*>()) {
    QAbstractItemModel* pModel = pCombo->model();
    connect(pModel, &QAbstractItemModel::rowsInserted, this, markStale);
    connect(pModel, &QAbstractItemModel::rowsRemoved, this, markStale);
    connect(pModel, &QAbstractItemModel::dataChanged, this, markStale);
    connect(pModel, &QAbstractItemModel::modelReset, this, markStale);
  }
  for (QLineEdit* pEdit : std::initializer_list<QLineEdit*>{m_pMinEdit, m_pMaxEdit}) {
    connect(pEdit, &QLineEdit::textChanged, this, markStale);
  }
  for (QCheckBox* pBox : {m_pchkFlag, m_pchkSector, m_pchkMonthTime, m_pchkDateRange, m_pchkWeekday, m_pchkMin,
                          m_pchkMax, m_pchkConcurrency}) {
    connect(pBox, &QAbstractButton::clicked, this, [this] { OnFilterControlChanged(); });
  }
  for (QPushButton* pButton : {m_pSpeedIcon, m_pDirectionIcon, m_pTemperatureIcon}) {
    connect(pButton, &QAbstractButton::clicked, this, [this] { OnFilterControlChanged(); });
  }
  // This box is left out of the loop above because it also moves the focus to the column list.
  // That has to follow OnFilterControlChanged: the list is disabled while the box is clear, and a
  // disabled widget takes no focus.
  connect(m_pchkData, &QAbstractButton::clicked, this, [this] {
    UpdateUnitsLabels();
    OnFilterControlChanged();
    m_pcmbDataColumn->setFocus();
  });
  connect(m_pcmbScope, &QComboBox::activated, this, [this] { OnFilterControlChanged(); });
  for (QComboBox* pCombo :
       std::initializer_list<QComboBox*>{m_pcmbDateEntry, m_pcmbStartMonth, m_pcmbEndMonth, m_pcmbStartTime,
                                         m_pcmbEndTime, m_pcmbWeekday, m_pcmbSector}) {
    // The focus is set after the host has been told, so the list keeps it whatever the host's
    // handling did to it.
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      OnFilterControlChanged();
      pCombo->setFocus();
    });
  }
  // The noted column is cleared before the save. Otherwise the save would still hold on to the
  // column the list could not show, instead of the one just chosen.
  connect(m_pcmbDirectionColumn, &QComboBox::activated, this, [this] {
    m_kUnlistedDirectionColumn = {};
    OnFilterControlChanged();
    m_pcmbDirectionColumn->setFocus();
  });
  // The column list is refilled before the save, which reads its selection: the saved column must
  // belong to the dataset just chosen.
  connect(m_pcmbDirectionDataset, &QComboBox::activated, this, [this] {
    m_kUnlistedDirectionColumn = {};
    RefillDirectionColumnCombo();
    OnFilterControlChanged();
    m_pcmbDirectionDataset->setFocus();
  });
  // The sector list is refilled for the new count first, so that the save does not read an entry
  // of the old division.
  connect(m_pcmbSectorCount, &QComboBox::activated, this, [this] {
    RefillSectorCombo();
    OnFilterControlChanged();
    m_pcmbSectorCount->setFocus();
  });
  // Same order as for the direction sensor, with the units labels brought up to date as well. The
  // focus goes on to the column list, the next choice to make.
  connect(m_pcmbDataDataset, &QComboBox::activated, this, [this] {
    m_kUnlistedDataColumn = {};
    RefillDataColumnCombo();
    UpdateUnitsLabels();
    OnFilterControlChanged();
    m_pcmbDataColumn->setFocus();
  });
  connect(m_pcmbDataColumn, &QComboBox::activated, this, [this] {
    m_kUnlistedDataColumn = {};
    UpdateUnitsLabels();
    OnFilterControlChanged();
    m_pcmbDataColumn->setFocus();
  });
  for (CAeolyxDateCtrl* pPicker : {m_pStartDate, m_pEndDate}) {
    // For example, with the limit at 10 March an entry of 12 March can be reported while the
    // picker already holds the 10th: the two differ and the call is dropped. The report of the
    // 10th matches and counts as the edit. Dates set by code are dropped through m_bUpdating.
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this, pPicker](const QDateTime& value) {
      // A date the picker pulled back to its limits arrives twice: only
      // the value it keeps is an edit.
      if (m_bUpdating || value != pPicker->dateTime()) {
        return;
      }
      OnFilterControlChanged();
      pPicker->setFocus();
    });
  }
  for (CSmartEdit* pEdit : {m_pMinEdit, m_pMaxEdit}) {
    // Loading the criteria also changes these edits; without the m_bUpdating test, a half-finished
    // load would be saved back over the criteria.
    pEdit->SetChangeHandler([this, pEdit] {
      if (m_bUpdating) {
        return;
      }
      OnFilterControlChanged();
      pEdit->setFocus();
    });
  }
}

// Sets every switch a host may change except m_bEnabled, which RefreshFromWorkbook decides from
// the active datasets.
void CSubdlgFilterSettings::SetDefaults() {
  // The three values are visible, checked and group enabled. All groups start unticked, and day of
  // week and concurrency start hidden as well, until a host shows them.
  m_aGroups[FLAG_GROUP] = {true, false, true};
  m_aGroups[DATE_RANGE_GROUP] = {true, false, true};
  m_aGroups[MONTH_TIME_GROUP] = {true, false, true};
  m_aGroups[DAY_OF_WEEK_GROUP] = {false, false, true};
  m_aGroups[DIRECTION_SECTOR_GROUP] = {true, false, true};
  m_aGroups[DATA_COLUMN_GROUP] = {true, false, true};
  m_aGroups[CONCURRENCY_GROUP] = {false, false, true};
  m_bMonthsEnabled = true;
  m_bTimesEnabled = true;
  m_nTimeStepMinutes = 30;
  m_bMinOn = true;
  m_bMaxOn = true;
  m_iConcurrencyMode = 0;
  m_bOfferWithinLayer = false;
  m_bOfferWithinDataset = false;
  m_bOfferAcrossDatasets = true;
  m_bLayoutStale = true;
  ShowGroupsBySwitches();
}

// Applies the stored switches and changes none. UpdateControlStates calls it each time, so a
// switch set directly through GetOptionGroup takes effect there too.
void CSubdlgFilterSettings::ShowGroupsBySwitches() {
  if (!IsCreated()) {
    return;
  }
  for (int group = 0; group < kOptionGroups; ++group) {
    for (QWidget* pControl : GetShownGroupControls(static_cast<EOptionGroup>(group))) {
      pControl->setVisible(m_aGroups[group].m_bVisible);
    }
  }
  // These belong to the concurrency group but stay hidden even when the group is visible.
  for (QWidget* pControl : {static_cast<QWidget*>(m_pAndIn), static_cast<QWidget*>(m_pSpeedIcon),
                            static_cast<QWidget*>(m_pDirectionIcon), static_cast<QWidget*>(m_pTemperatureIcon)}) {
    pControl->hide();
  }
}

// Derives the ticks from the criteria, which have no separate on/off value for most groups.
// Without criteria the ticks stay as they are.
void CSubdlgFilterSettings::SyncOptionsFromCriteria() {
  if (m_pCriteria != nullptr) {
    const aeolyx_engine_lib::CFilterCriterionTime& time = m_pCriteria->GetTimeCriterion();
    m_aGroups[FLAG_GROUP].m_bChecked = m_pCriteria->m_flagCriterion.m_bApply;
    // One box serves months and times, and -1 means no limit. A first month of 5 with a start time
    // of -1 ticks it, as does a start time alone; only -1 in both clears it.
    m_aGroups[MONTH_TIME_GROUP].m_bChecked = time.m_iFirstMonth != -1 || time.m_iTimeOfDayStart != -1;
    m_aGroups[DATE_RANGE_GROUP].m_bChecked = time.m_dateRangeFilter.m_iDateMode != 0;
    m_aGroups[DAY_OF_WEEK_GROUP].m_bChecked = time.m_iWeekday != -1;
    m_aGroups[DIRECTION_SECTOR_GROUP].m_bChecked = !m_pCriteria->m_sectorCriteria.m_aSectors.empty();
    m_aGroups[DATA_COLUMN_GROUP].m_bChecked = !m_pCriteria->m_aDataCriteria.empty();
    m_iConcurrencyMode = m_pCriteria->m_concurrency.m_iMode;
  }
  // The lists are filled before the load, which selects entries in them, and the enabling comes
  // last because it depends on what was loaded.
  if (IsCreated()) {
    RefillControls();
    UpdateData(false);
    UpdateControlStates();
  }
}

// The old criteria object is destroyed here, so a pointer taken from GetFilterCriteria earlier is
// no longer valid. The copy is complete before that happens, so passing the panel's own criteria
// works. The host is not told.
void CSubdlgFilterSettings::SetFilterCriteria(const CFilterCriteria& criteria) {
  m_pCriteria = std::make_unique<CFilterCriteria>(criteria);
  SyncOptionsFromCriteria();
}

void CSubdlgFilterSettings::SetDatasetID(const std::string& datasetID) {
  if (datasetID == m_strHostDatasetID) {
    return;
  }
  // Stored before the call below, whose fills look up the host's dataset.
  m_strHostDatasetID = datasetID;
  OnDatasetSelectionChanged();
}

// The flag list in the result is null until OnInitDialog has made it, so callers have to test each
// pointer. A control added to a group belongs here, or the group is measured and hidden without
// it.
std::vector<QWidget*> CSubdlgFilterSettings::GetGroupControls(EOptionGroup group) const {
  switch (group) {
    case FLAG_GROUP:
      return {m_pchkFlag, m_pFlagList, m_pInclude};
    case DATE_RANGE_GROUP:
      return {m_pchkDateRange, m_pcmbDateEntry, m_pStartDate, m_pDateTo, m_pEndDate};
    case MONTH_TIME_GROUP:
      return {m_pchkMonthTime, m_pcmbStartMonth, m_pMonthDash, m_pcmbEndMonth,
              m_pcmbStartTime, m_pTimeDash,      m_pcmbEndTime};
    case DAY_OF_WEEK_GROUP:
      return {m_pchkWeekday, m_pcmbWeekday};
    case DIRECTION_SECTOR_GROUP:
      return {m_pchkSector,      m_pcmbSector,           m_pSectorsLabel,      m_pcmbSectorCount,
              m_pDirectionLabel, m_pcmbDirectionDataset, m_pcmbDirectionColumn};
    case DATA_COLUMN_GROUP:
      return {m_pchkData,  m_pcmbDataDataset, m_pcmbDataColumn, m_pchkMin,  m_pMinEdit,
              m_pMinUnits, m_pchkMax,         m_pMaxEdit,       m_pMaxUnits};
    case CONCURRENCY_GROUP:
      return {m_pchkConcurrency, m_pcmbScope, m_pAndIn, m_pSpeedIcon, m_pDirectionIcon, m_pTemperatureIcon};
    case kOptionGroups:
      break;
  }
  return {};
}

// Every pointer in the result can be used without a test.
std::vector<QWidget*> CSubdlgFilterSettings::GetShownGroupControls(EOptionGroup group) const {
  if (group == CONCURRENCY_GROUP) {
    return {m_pchkConcurrency, m_pcmbScope};
  }
  std::vector<QWidget*> controls = GetGroupControls(group);
  // The flag list exists once the panel is initialised.
  controls.erase(std::remove(controls.begin(), controls.end(), nullptr), controls.end());
  return controls;
}

// Marks the layout stale but does not arrange, so a host can switch several groups and then call
// ArrangeControls once. Before the panel is created only the switch is stored, and CreateSubdialog
// applies it.
void CSubdlgFilterSettings::ShowOptionGroup(EOptionGroup group, bool bShow) {
  // Has to precede the assignment below, because it compares with the old value. An earlier stale
  // mark is kept.
  m_bLayoutStale = m_bLayoutStale || m_aGroups[group].m_bVisible != bShow;
  m_aGroups[group].m_bVisible = bShow;
  if (!IsCreated()) {
    return;
  }
  for (QWidget* pControl : GetShownGroupControls(group)) {
    pControl->setVisible(bShow);
  }
}

// Counts the active datasets at each call, so the answer does not depend on when the last refresh
// ran.
bool CSubdlgFilterSettings::IsPanelEnabled() const { return m_bEnabled && HasActiveDataset(*m_pWorkbook); }

// Works from the stored ticks and the criteria, not from the check boxes, so a save or load has to
// come first. Each group is enabled in steps: the panel, then the group, then its tick, then any
// finer switch.
void CSubdlgFilterSettings::UpdateControlStates() {
  if (m_pCriteria == nullptr || !IsCreated()) {
    return;
  }
  const bool bEnabled = IsPanelEnabled();
  m_pCaption->setEnabled(bEnabled);
  ShowGroupsBySwitches();
  const auto enable = [](std::initializer_list<QWidget*> controls, bool bEnable) {
    for (QWidget* pControl : controls) {
      if (pControl != nullptr) {
        pControl->setEnabled(bEnable);
      }
    }
  };
  const auto checked = [this](EOptionGroup group) { return m_aGroups[group].m_bChecked; };

  const bool bFlags = bEnabled && checked(FLAG_GROUP);
  enable({m_pchkFlag}, bEnabled);
  enable({m_pFlagList, m_pInclude}, bFlags);

  // A host that disables the group also disables its check box, whereas a clear tick disables only
  // what stands beside the box.
  const bool bDateGroup = bEnabled && m_aGroups[DATE_RANGE_GROUP].m_bGroupEnabled;
  const bool bDateEntry = bDateGroup && checked(DATE_RANGE_GROUP);
  // The two pickers accept input only for a custom range. With any other entry chosen, the entry
  // list stays enabled and the pickers are disabled.
  const bool bSpecific = bDateEntry && m_pCriteria->GetTimeCriterion().m_dateRangeFilter.m_iDateMode ==
                                           aeolyx_engine_lib::CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  enable({m_pchkDateRange}, bDateGroup);
  enable({m_pcmbDateEntry}, bDateEntry);
  enable({m_pStartDate, m_pDateTo, m_pEndDate}, bSpecific);

  // Months and times can be switched off separately; the shared check box stays enabled even if
  // both are off.
  const bool bMonthGroup = bEnabled && m_aGroups[MONTH_TIME_GROUP].m_bGroupEnabled;
  enable({m_pchkMonthTime}, bMonthGroup);
  enable({m_pcmbStartMonth, m_pMonthDash, m_pcmbEndMonth},
         bMonthGroup && m_bMonthsEnabled && checked(MONTH_TIME_GROUP));
  enable({m_pcmbStartTime, m_pTimeDash, m_pcmbEndTime}, bMonthGroup && m_bTimesEnabled && checked(MONTH_TIME_GROUP));

  enable({m_pchkWeekday}, bEnabled);
  enable({m_pcmbWeekday}, bEnabled && checked(DAY_OF_WEEK_GROUP));

  const bool bSectors = bEnabled && checked(DIRECTION_SECTOR_GROUP);
  enable({m_pchkSector}, bEnabled);
  enable({m_pcmbSector, m_pSectorsLabel, m_pcmbSectorCount, m_pDirectionLabel, m_pcmbDirectionDataset,
          m_pcmbDirectionColumn},
         bSectors);

  const bool bData = bEnabled && checked(DATA_COLUMN_GROUP);
  enable({m_pchkData}, bEnabled);
  // The Min and Max boxes depend on the group alone, since each must stay clickable to turn its
  // own edit back on.
  enable({m_pcmbDataDataset, m_pcmbDataColumn, m_pchkMin, m_pchkMax}, bData);
  enable({m_pMinEdit, m_pMinUnits}, bData && m_bMinOn);
  enable({m_pMaxEdit, m_pMaxUnits}, bData && m_bMaxOn);

  // This group goes by the mode rather than by m_bChecked: any mode other than 0 enables the scope
  // list.
  enable({m_pchkConcurrency}, bEnabled);
  enable({m_pcmbScope, m_pAndIn, m_pSpeedIcon, m_pDirectionIcon, m_pTemperatureIcon},
         bEnabled && m_iConcurrencyMode != 0);
}

// Works in two passes: the column fit sets x and width for all rows, then the loop stacks the
// visible groups by setting y. Does nothing before the panel is created.
void CSubdlgFilterSettings::ArrangeControls() {
  if (!IsCreated() || (!m_bLayoutStale && width() == m_nArrangedWidth)) {
    return;
  }
  // Cleared before the work, so that a change reported while arranging marks the layout stale
  // again and is not lost.
  m_bLayoutStale = false;
  m_nArrangedWidth = width();
  const auto rowOf = [](std::initializer_list<QWidget*> combos, int y) {
    for (QWidget* pCombo : combos) {
      MoveToY(*pCombo, y);
    }
  };
  const auto centre = [](QWidget& row, std::initializer_list<QWidget*> controls, int drop) {
    for (QWidget* pControl : controls) {
      MoveToY(*pControl, CentredOn(row, *pControl) + drop);
    }
  };
  // Across first: the flag list below takes its placeholder's rectangle.
  const QRect client = DialogUnitsToPixels(0, 0, kPanelWidthDU, kPanelHeightDU);
  // With 2 pixels to a unit the panel is 404 wide and the rows end at 396, which leaves a margin
  // of 8. A panel 500 wide then offers the rows 492, and if they need 430, nNeeded is 438.
  const int nMargin = client.width() - DialogUnitsToPixels(0, 0, kRowsRightDU, 1).width();
  const int nNeeded = m_fittedRows.Fit(width() - nMargin) + nMargin;
  // QRect's bottom is the last line inside the rectangle, so 1 is added to get the first free one:
  // a caption at 4 with height 20 ends at 23 and y becomes 24.
  int y = m_pCaption->geometry().bottom() + 1;
  for (int group = 0; group < kOptionGroups; ++group) {
    // A hidden group takes no room, and the next one moves up into its place.
    if (!m_aGroups[group].m_bVisible) {
      continue;
    }
    switch (static_cast<EOptionGroup>(group)) {
      case FLAG_GROUP: {
        MoveToY(*m_pchkFlag, y);
        MoveToY(*m_pInclude, y);
        // Takes x and width from the fit. If four rows measure 72 pixels, the list becomes 75
        // tall.
        QRect list = m_pFlagPlaceholder->geometry();
        list.moveTop(y);
        if (m_pFlagList != nullptr) {
          list.setHeight(m_pFlagList->GetItemsHeight(kFlagListRows) + kFlagListExtra);
          m_pFlagList->setGeometry(list);
        }
        m_pFlagPlaceholder->setGeometry(list);
        break;
      }
      case DATE_RANGE_GROUP:
        rowOf({m_pcmbDateEntry}, y);
        centre(*m_pcmbDateEntry, {m_pchkDateRange}, 0);
        // A list at 100 with height 24 ends at 123, so the pickers start at 125, one free pixel
        // below it.
        rowOf({m_pStartDate, m_pEndDate}, m_pcmbDateEntry->geometry().bottom() + 1 + kRowGap);
        centre(*m_pStartDate, {m_pDateTo}, kStaticDrop);
        break;
      case MONTH_TIME_GROUP:
        rowOf({m_pcmbStartMonth, m_pcmbEndMonth, m_pcmbStartTime, m_pcmbEndTime}, y);
        centre(*m_pcmbStartMonth, {m_pchkMonthTime}, 0);
        centre(*m_pcmbStartMonth, {m_pMonthDash, m_pTimeDash}, kStaticDrop);
        break;
      case DAY_OF_WEEK_GROUP:
        rowOf({m_pcmbWeekday}, y);
        centre(*m_pcmbWeekday, {m_pchkWeekday}, 0);
        break;
      case DIRECTION_SECTOR_GROUP: {
        // The distance of the two rows in the template, 15 units in pixels, so it grows with the
        // font.
        const int nSecondRow = DialogUnitsToPixels(0, 137, 1, 1).y() - DialogUnitsToPixels(0, 122, 1, 1).y();
        rowOf({m_pcmbSector, m_pcmbSectorCount}, y);
        centre(*m_pcmbSector, {m_pchkSector}, 0);
        centre(*m_pcmbSector, {m_pSectorsLabel}, kStaticDrop);
        rowOf({m_pcmbDirectionDataset, m_pcmbDirectionColumn}, y + nSecondRow);
        centre(*m_pcmbDirectionDataset, {m_pDirectionLabel}, kStaticDrop);
        break;
      }
      case DATA_COLUMN_GROUP:
        rowOf({m_pcmbDataDataset, m_pcmbDataColumn}, y);
        centre(*m_pcmbDataDataset, {m_pchkData}, 0);
        rowOf({m_pMinEdit, m_pMaxEdit}, m_pcmbDataDataset->geometry().bottom() + 1 + kRowGap);
        // Lines up the bottom edges: an edit ending at 148 puts a box 20 tall at 129, which also
        // ends at 148.
        MoveToY(*m_pchkMin, m_pMinEdit->geometry().bottom() + 1 - m_pchkMin->height());
        MoveToY(*m_pchkMax, m_pMaxEdit->geometry().bottom() + 1 - m_pchkMax->height());
        centre(*m_pMinEdit, {m_pMinUnits}, 0);
        centre(*m_pMaxEdit, {m_pMaxUnits}, 0);
        break;
      case CONCURRENCY_GROUP: {
        // Moves the whole group by one distance and so keeps its rows' offsets. With the scope
        // list at 300 and y at 260, every control goes up by 40.
        const int nShift = y - m_pcmbScope->y();
        for (QWidget* pControl : GetGroupControls(CONCURRENCY_GROUP)) {
          MoveToY(*pControl, pControl->y() + nShift);
        }
        break;
      }
      case kOptionGroups:
        break;
    }
    // Starts as a null rectangle, which Qt's united ignores, so the result is the bounds of the
    // group's controls alone.
    QRect united;
    for (QWidget* pControl : GetGroupControls(static_cast<EOptionGroup>(group))) {
      if (pControl != nullptr) {
        united = united.united(pControl->geometry());
      }
    }
    // A group ending at 148 puts the next one at 154.
    y = united.bottom() + 1 + kGroupGap;
  }
  // Asks isHidden, not isVisible: the latter is false as long as the panel itself is not on
  // screen, and the note would then get no room.
  if (!m_pReachNote->isHidden()) {
    // Leaves the note's x free on both sides: 438 needed and an x of 8 give 422.
    const int nNoteWidth = std::max(nNeeded, client.width()) - 2 * m_pReachNote->x();
    m_pReachNote->setGeometry(m_pReachNote->x(), y, nNoteWidth, m_pReachNote->heightForWidth(nNoteWidth));
    y = m_pReachNote->geometry().bottom() + 1 + kGroupGap;
  }
  // As tall as its shown rows need in the program's font, so that a host
  // which keeps the panel's size hint never hides the last of them.
  const QSize fitted(std::max(nNeeded, client.width()), y);
  // The host's layout is asked again only for a real change. The resize it may answer with comes
  // back here through resizeEvent, and this test ends the round once the size has settled.
  if (fitted != m_sizeFitted) {
    m_sizeFitted = fitted;
    updateGeometry();
  }
}

// Text given before the panel is created is dropped, not kept for later, so a host has to call
// this after CreateSubdialog.
void CSubdlgFilterSettings::ShowReachNote(const std::string& text) {
  if (!IsCreated()) {
    return;
  }
  const QString note = QString::fromStdString(text);
  // Tests the hidden state along with the text, so the early return is taken only when both
  // already match.
  if (m_pReachNote->text() == note && m_pReachNote->isHidden() == note.isEmpty()) {
    return;
  }
  m_pReachNote->setText(note);
  // Has to come before ArrangeControls, which leaves room for the note only when it is not hidden.
  m_pReachNote->setHidden(note.isEmpty());
  m_bLayoutStale = true;
  ArrangeControls();
}

// Only marks the layout; the next resize, refresh or call from the host arranges it.
void CSubdlgFilterSettings::changeEvent(QEvent* pEvent) {
  CDlgWorkbookBase::changeEvent(pEvent);
  if (pEvent->type() == QEvent::FontChange || pEvent->type() == QEvent::StyleChange) {
    m_bLayoutStale = true;
  }
}

// A change of height alone costs nothing, because ArrangeControls compares only the width.
void CSubdlgFilterSettings::resizeEvent(QResizeEvent* pEvent) {
  CDlgWorkbookBase::resizeEvent(pEvent);
  if (IsCreated()) {
    ArrangeControls();
  }
}

// Needs CreateSubdialog to have run; without it no flag list is made, and RefreshFromWorkbook
// keeps returning at once.
bool CSubdlgFilterSettings::OnInitDialog() {
  CDlgWorkbookBase::OnInitDialog();
  if (!IsCreated()) {
    return false;
  }
  // From here on RefreshFromWorkbook runs, as it takes this pointer as the sign that the panel is
  // ready.
  m_pFlagList = new CCheckboxListOfFlags(this);
  SetControlID(*m_pFlagList, IDC_FILTER_FLAG_LIST);
  m_pFlagList->setGeometry(m_pFlagPlaceholder->geometry());
  m_pFlagList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Its height follows its rows' height.
  m_bLayoutStale = true;
  const auto markStale = [this] { m_bLayoutStale = true; };
  connect(m_pFlagList->model(), &QAbstractItemModel::rowsInserted, this, markStale);
  connect(m_pFlagList->model(), &QAbstractItemModel::modelReset, this, markStale);
  // Applied here because the switches were last applied while the list did not exist.
  m_pFlagList->setVisible(m_aGroups[FLAG_GROUP].m_bVisible);
  // Qt emits itemChanged for changes made by code too, so fills and loads have to be told apart
  // from the user's ticks.
  connect(m_pFlagList, &QListWidget::itemChanged, this, [this] {
    if (!m_bUpdating) {
      OnFilterControlChanged();
    }
  });
  m_pSpeedIcon->setIcon(QIcon(LoadProgramIcon(kSpeedIcon)));
  m_pDirectionIcon->setIcon(QIcon(LoadProgramIcon(kDirectionIcon)));
  m_pTemperatureIcon->setIcon(QIcon(LoadProgramIcon(kTemperatureIcon)));
  // The lists are filled before the first load, so that the criteria's
  // choices find their entries.
  RefillControls();
  UpdateData(false);
  // No earlier refresh got past the null test, so m_lastRefresh is empty and this one runs in
  // full, setting the enabling, the units and the arrangement as well.
  RefreshFromWorkbook();
  return false;
}

// The values must stand in the order of SRefillInputs' fields: the three offers are all bool, and
// swapping them would still compile. Anything else the fills come to depend on has to be added to
// both, or a refresh would skip a change in it.
CSubdlgFilterSettings::SRefillInputs CSubdlgFilterSettings::GetRefillInputs() const {
  return {aeolyx_engine_lib::GetWorkbookListStamp(*m_pWorkbook),
          m_strHostDatasetID,
          m_akAnalysedColumns,
          m_nTimeStepMinutes,
          m_bOfferWithinLayer,
          m_bOfferWithinDataset,
          m_bOfferAcrossDatasets};
}

void CSubdlgFilterSettings::RefreshFromWorkbook() {
  if (m_pFlagList == nullptr) {
    return;
  }
  SRefillInputs inputs = GetRefillInputs();
  // An empty m_lastRefresh equals no inputs, so the first refresh always continues.
  if (inputs == m_lastRefresh) {
    return;
  }
  m_lastRefresh = std::move(inputs);
  RefillControls();
  // Replaces whatever the host had set, once the inputs have changed; the branch without active
  // datasets clears it again.
  m_bEnabled = true;
  const std::size_t nActive = m_pWorkbook->GetDatasetIDs(true).size();
  // Only the step from none to some resets the dates. Going from 0 to 2 active datasets sets them,
  // while going from 2 to 3 takes neither branch.
  if (m_nActiveDatasetsAtLastRefresh == 0 && nActive > 0) {
    // The period of the host's dataset (the workbook's without one), as the
    // criteria hold it; the pickers are limited to the whole data.
    aeolyx_engine_lib::SDateTime zone;
    aeolyx_engine_lib::CDateRange period;
    FindDefaultPeriod(zone, period);
    SetDatePickers(period);
    TurnDateRangeOff();
  } else if (nActive == 0) {
    m_bEnabled = false;
    // Limits of a period that is gone would hold the placeholder dates back.
    m_pStartDate->SetDateRange(QDateTime(), QDateTime());
    m_pEndDate->SetDateRange(QDateTime(), QDateTime());
    // Setting a date emits the picker's change signal; the flag keeps the placeholder dates from
    // being saved and sent to the host as an edit.
    m_bUpdating = true;
    m_pStartDate->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(12, 0), QTimeZone::utc()));
    m_pEndDate->setDateTime(QDateTime(QDate(2000, 1, 2), QTime(12, 0), QTimeZone::utc()));
    m_bUpdating = false;
    TurnDateRangeOff();
    m_pcmbScope->SelectItemData(0);
  }
  // After the branches above, since both change switches that this reads.
  UpdateControlStates();
  UpdateUnitsLabels();
  ArrangeControls();
  update();
  // Stored last, because the test above needs the count of the refresh before.
  m_nActiveDatasetsAtLastRefresh = nActive;
}

// Refills what depends on the host's dataset. SetDatasetID calls it directly, and it does not tell
// the host of the changed criteria.
void CSubdlgFilterSettings::OnDatasetSelectionChanged() {
  CDlgWorkbookBase::OnDatasetSelectionChanged();
  if (!IsCreated()) {
    return;
  }
  RefillFlagList();
  ShowHostSensors();
  RefillEntryCombo();
  // With the date range unticked, the criteria's period follows the new dataset and the load shows
  // it in the pickers. A ticked range is the user's choice and stays.
  if (m_pCriteria != nullptr && !m_aGroups[DATE_RANGE_GROUP].m_bChecked) {
    aeolyx_engine_lib::SDateTime zone;
    aeolyx_engine_lib::CDateRange period;
    FindDefaultPeriod(zone, period);
    m_pCriteria->GetTimeCriterionForChange().m_dateRangeFilter.SetDateRange(period);
    UpdateData(false);
  }
}

// The order matters: the enabling reads the ticks and the date mode that the save has just
// written, and the host must receive criteria that already hold the edit.
void CSubdlgFilterSettings::OnFilterControlChanged() {
  UpdateData(true);
  UpdateControlStates();
  TellHostOfChange();
}

// The message carries a plain pointer and the panel keeps ownership. It is null when the panel was
// made without criteria, and it is valid only until SetFilterCriteria replaces them.
void CSubdlgFilterSettings::TellHostOfChange() {
  // The host, not the parent: a host may place the panel in a scrolled
  // column, whose widget knows nothing of the filter.
  platform::SendWindowMessage(m_pHost, platform::WM_FILTER_SETTINGS_CHANGED,
                              reinterpret_cast<platform::WPARAM>(m_pCriteria.get()), 0);
}

// Shows the units of the selected column beside both limits, or nothing when the selection names
// no column of the workbook.
void CSubdlgFilterSettings::UpdateUnitsLabels() {
  if (!IsCreated()) {
    return;
  }
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pcmbDataColumn->GetSelectedColumnKey());
  const QString units = pColumn != nullptr ? QString::fromStdString(pColumn->GetUnitsText()) : QString();
  // Most edits leave the units alone, and this avoids arranging the panel again for them.
  if (units == m_pMinUnits->text() && units == m_pMaxUnits->text()) {
    return;
  }
  m_pMinUnits->setText(units);
  m_pMaxUnits->setText(units);
  // A units text of another length can change the width the row needs, so the panel is arranged at
  // once.
  m_bLayoutStale = true;
  ArrangeControls();
}

}  // namespace ui
