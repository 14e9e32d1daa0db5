/*
 * Lets the user mark time steps of one dataset, on a time-series plot or in a table of its values,
 * and put a flag on those steps or take flags off them at once. The selection has two forms told
 * apart by m_eSelectionSource: 0 is the date range m_drSelection dragged on the plot, 1 is the
 * per-column step chains in m_mapColumnSelections picked in the table. Whichever view the user
 * works in, its selection is copied to the other, and m_bIgnoreTable keeps such copies from being
 * taken for new input. Commands go through m_session, which OK closes and Cancel takes back.
 * UpdateData moves values between fields and controls, and UpdateControls derives what is enabled
 * from the selection and the revision snapshot.
 */
#include "ui/flags/dlg_flag_manually.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "grids/grid_formatted_data.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/splitter.h"
#include "widgets/dialogs/dlg_alert_confirm_yes_no.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"
#include "widgets/utilities/workbook_saver.h"
#include "ui/flags/dlg_flag_manually_table_settings.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/flag_window_escape.h"

namespace ui {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::SDateTime;
using aeolyx_engine_lib::TriKey;
using plotting::CTripleTSPlotWithLegend;

// The table: the lazy grid that also tells the window when its view moved.
class CFlagManuallyGrid final : public CGridFormattedDataLazyLoader {
 public:
  explicit CFlagManuallyGrid(QWidget* pParent) : CGridFormattedDataLazyLoader(pParent) {}

  // The base class runs first, so the grid has done its own work for the new view before the
  // window asks it for its top and bottom rows.
  void OnViewMoved() override {
    CGridFormattedDataLazyLoader::OnViewMoved();
    if (m_onViewMoved) {
      m_onViewMoved();
    }
  }

  // Empty until the window sets it, and emptied again in the window's destructor, hence the test
  // before the call.
  std::function<void()> m_onViewMoved;
};

namespace {

constexpr std::int64_t kInitialSpanMicroseconds = 604'800'000'000;  // seven days
// In pixels. A table squeezed below this height by the splitter gets no band on the plot; see
// UpdateTableBand.
constexpr int kMinimumBandTableHeight = 20;
constexpr int kFlagManuallyMinimumWidthTwips = 13500;
constexpr int kFlagManuallyMinimumHeightTwips = 10000;
// Pixels between the window's edges and its controls, and between the
// buttons of the bottom row.
constexpr int kFlagManuallyEdge = 4;
// Between the splitter and the button row below it, and between the focus
// check box and the splitter below it.
constexpr int kSplitterGapAboveButtons = 3;
constexpr int kSplitterGapBelowOptions = 1;
// Between the plot options of the top row.
constexpr int kOptionsSpacing = 8;
// In points and turned into pixels with the screen's resolution: at 96 dots per inch, 6.5 * 96 /
// 72 = 8.67, which rounds to a 9 pixel font.
constexpr double kTableFontPoints = 6.5;
constexpr double kPointsPerInch = 72.0;
constexpr const char* kNoSelectionHint = "Click and drag on the graph or table to select a time interval.";
constexpr const char* kNoColumnHint = "Use the checkboxes to select at least one data column.";
constexpr const char* kNeedSelection =
    "Before you can make a revision, you must first click and drag on the graph to select a time interval.";
constexpr const char* kCancelQuestion =
    "You will lose your changes if you cancel.\n\nAre you sure you would like to cancel?";

std::string FormatStamp(const SDateTime& t) { return date_time_functions::FormatDateTime(t, 1, 3, ' ', false, false); }

// Table rows and segment indexes count time steps from the frame's start, and this turns such an
// index into a time. The frame's step is in microseconds, so it is scaled to ticks. With
// ten-minute steps, index 6 is one hour after the start. The index isn't checked against the
// frame's length, which StepsRange relies on for the end of the last step.
SDateTime StepStart(const CDataFrame& frame, std::int64_t index) {
  return date_time_functions::AddTicks(frame.GetStart(),
                                       index * frame.GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond);
}

// Both indexes are included, so the range must run to the start of the step after the last one.
// With ten-minute steps, 10 to 20 gives start + 100 min to start + 210 min, which is eleven steps;
// without the + 1 the last step would be lost and a single step would give an empty range.
CDateRange StepsRange(const CDataFrame& frame, std::int64_t first, std::int64_t last) {
  return CDateRange(StepStart(frame, first), StepStart(frame, last + 1));
}

QToolButton* MakeArrow(QWidget* pParent, Qt::ArrowType arrow) {
  auto* pButton = new QToolButton(pParent);
  pButton->setArrowType(arrow);
  pButton->setAutoRaise(true);
  return pButton;
}

}  // namespace

CDlgFlagManually::CDlgFlagManually(aeolyx_engine_lib::CWorkbook& workbook, const CFlagManuallyWindowSettings& settings,
                                   QWidget* pParent)
    : CHTMLHelpDialog(IDD_FLAG_MANUALLY, pParent), m_pWorkbook(&workbook), m_windowSettings(settings), m_session(workbook) {
  setWindowTitle(QStringLiteral("Flag Manually"));
  // Without stored settings the column list follows the selection by default; stored settings
  // decide for themselves.
  m_bUpdateListOnSelect = !settings.m_bValid || settings.m_bUpdateListOnSelect;
  m_nColorMode = settings.m_nColorMode;
  m_bFocusOnDataset = settings.m_bFocusOnDataset;
  // Taken before a command can run, as this is the state that HasChangesSinceSnapshot compares
  // with to enable OK and Save and to decide whether Cancel has something to undo.
  m_mapRevisionSnapshot = TakeRevisionSnapshot();

  // The controls are placed by RepositionControls: the left column keeps
  // its place and size, the splitter takes the rest of the window and the
  // buttons keep to its bottom edge.
  setMinimumSize(utilities::TwipsToPixelsX(kFlagManuallyMinimumWidthTwips),
                 utilities::TwipsToPixelsY(kFlagManuallyMinimumHeightTwips));
  m_pLeftPanel = new QWidget(this);
  QWidget* pPanel = m_pLeftPanel;
  auto* pLeft = new QVBoxLayout(pPanel);
  pLeft->setContentsMargins(0, 0, 0, 0);
  pLeft->addWidget(MakeFlagDialogLabel(pPanel, 2766, "Dataset to flag"));
  m_pDatasets = new CComboBoxOfDatasets(pPanel);
  SetControlID(*m_pDatasets, IDC_FLAG_MANUALLY_DATASETS);
  pLeft->addWidget(m_pDatasets);
  QLabel* pInterval = MakeFlagDialogLabel(pPanel, 6810, "Time interval:");
  pLeft->addWidget(pInterval);
  auto* pBounds = new QGridLayout;
  QLabel* pStartLabel = MakeFlagDialogLabel(pPanel, 6652, "Start");
  QLabel* pEndLabel = MakeFlagDialogLabel(pPanel, 4112, "End");
  m_pStart = new QLineEdit(pPanel);
  SetControlID(*m_pStart, IDC_FLAG_MANUALLY_START);
  m_pStart->setReadOnly(true);
  m_pEnd = new QLineEdit(pPanel);
  SetControlID(*m_pEnd, IDC_FLAG_MANUALLY_END);
  m_pEnd->setReadOnly(true);
  // Left: one step earlier; right: one step later.
  m_apStartSpin[0] = MakeArrow(pPanel, Qt::LeftArrow);
  m_apStartSpin[1] = MakeArrow(pPanel, Qt::RightArrow);
  m_apEndSpin[0] = MakeArrow(pPanel, Qt::LeftArrow);
  m_apEndSpin[1] = MakeArrow(pPanel, Qt::RightArrow);
  auto* pStartSpin = new QWidget(pPanel);
  SetControlID(*pStartSpin, IDC_FLAG_MANUALLY_START_SPIN);
  auto* pStartSpinLayout = new QHBoxLayout(pStartSpin);
  pStartSpinLayout->setContentsMargins(0, 0, 0, 0);
  auto* pEndSpin = new QWidget(pPanel);
  SetControlID(*pEndSpin, IDC_FLAG_MANUALLY_END_SPIN);
  auto* pEndSpinLayout = new QHBoxLayout(pEndSpin);
  pEndSpinLayout->setContentsMargins(0, 0, 0, 0);
  for (int n = 0; n < 2; ++n) {
    m_apStartSpin[n]->setParent(pStartSpin);
    pStartSpinLayout->addWidget(m_apStartSpin[n]);
    m_apEndSpin[n]->setParent(pEndSpin);
    pEndSpinLayout->addWidget(m_apEndSpin[n]);
  }
  pBounds->addWidget(pStartLabel, 0, 0);
  pBounds->addWidget(m_pStart, 0, 1);
  pBounds->addWidget(pStartSpin, 0, 2);
  pBounds->addWidget(pEndLabel, 1, 0);
  pBounds->addWidget(m_pEnd, 1, 1);
  pBounds->addWidget(pEndSpin, 1, 2);
  pLeft->addLayout(pBounds);
  QLabel* pColumnsLabel = MakeFlagDialogLabel(pPanel, 3774, "Data columns to flag:");
  pLeft->addWidget(pColumnsLabel);
  m_apSelectionControls[0] = pInterval;
  m_apSelectionControls[1] = pStartLabel;
  m_apSelectionControls[2] = pEndLabel;
  m_apSelectionControls[3] = pColumnsLabel;
  // An unused slot of the array; UpdateControls skips null entries.
  m_apSelectionControls[4] = nullptr;
  m_pColumns = new CCheckboxListOfColumns(pPanel);
  SetControlID(*m_pColumns, IDC_FLAG_MANUALLY_COLUMNS);
  pLeft->addWidget(m_pColumns, 1);
  m_pSelectAll = new QCheckBox(QStringLiteral("Select all"), pPanel);
  SetControlID(*m_pSelectAll, IDC_FLAG_MANUALLY_SELECT_ALL);
  // The third state is for showing a partly ticked list. A click on a tristate box also steps
  // through it, so OnSelectAll ignores the box's own state and goes by the list.
  m_pSelectAll->setTristate(true);
  pLeft->addWidget(m_pSelectAll);
  m_pUpdateList = new QCheckBox(QStringLiteral("Update this list when I select a segment"), pPanel);
  SetControlID(*m_pUpdateList, IDC_FLAG_MANUALLY_UPDATE_LIST);
  pLeft->addWidget(m_pUpdateList);
  m_pFlagLabel = MakeFlagDialogLabel(pPanel, 2932, "Flag to apply or remove:");
  pLeft->addWidget(m_pFlagLabel);
  m_pFlags = new CComboBoxOfFlags(pPanel);
  SetControlID(*m_pFlags, IDC_FLAG_MANUALLY_FLAGS);
  pLeft->addWidget(m_pFlags);
  // These three arrays run in parallel, and the loop index also becomes the instruction's type in
  // OnFlagCommand. Changing the order of the buttons would therefore change what they do to the
  // data, not just where they stand.
  const char* aButtonTexts[] = {"Apply &Flag to Segment", "&Remove Flag from Segment", "Remove &All Flags from Segment"};
  const int anButtonIDs[] = {IDC_FLAG_MANUALLY_APPLY, IDC_FLAG_MANUALLY_REMOVE, IDC_FLAG_MANUALLY_REMOVE_ALL};
  const char* aTips[] = {"Alt+F", "Alt+R", "Alt+A"};
  for (int n = 0; n < 3; ++n) {
    m_apFlagButtons[n] = MakeButton(pPanel, anButtonIDs[n], aButtonTexts[n]);
    m_apFlagButtons[n]->setToolTip(QString::fromUtf8(aTips[n]));
    pLeft->addWidget(m_apFlagButtons[n]);
    const std::int32_t action = n;
    connect(m_apFlagButtons[n], &QPushButton::clicked, this, [this, action] { OnFlagCommand(action); });
  }
  auto* pHint = new QHBoxLayout;
  m_pHintIcon = MakeFlagDialogLabel(pPanel, 4806, "");
  m_pHint = MakeFlagDialogLabel(pPanel, IDC_FLAG_MANUALLY_HINT, "Click and drag on the graph to select a time interval");
  m_pHint->setWordWrap(true);
  // The hint changes and hides with the selection; the column's controls
  // above it stay where they are.
  m_pHint->setMinimumHeight(2 * m_pHint->fontMetrics().lineSpacing());
  for (QWidget* pHintPart : std::initializer_list<QWidget*>{m_pHint, m_pHintIcon}) {
    QSizePolicy policy = pHintPart->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    pHintPart->setSizePolicy(policy);
  }
  pHint->addWidget(m_pHintIcon);
  pHint->addWidget(m_pHint, 1);
  pLeft->addLayout(pHint);
  // From here on the parent is the window and not the left panel: these controls lie outside the
  // panel's layout and get their places by hand in RepositionControls.
  m_pColorsLabel = MakeFlagDialogLabel(this, 4922, "Assign colors by");
  m_pByColumn = new QRadioButton(QStringLiteral("data column"), this);
  SetControlID(*m_pByColumn, IDC_FLAG_MANUALLY_BY_COLUMN);
  m_pByDataset = new QRadioButton(QStringLiteral("dataset"), this);
  SetControlID(*m_pByDataset, IDC_FLAG_MANUALLY_BY_DATASET);
  m_pFocus = new QCheckBox(QStringLiteral("Focus on dataset to flag"), this);
  SetControlID(*m_pFocus, IDC_FLAG_MANUALLY_FOCUS);

  m_pSplitter = new CSSplitter(IDC_FLAG_MANUALLY_SPLITTER, this);
  SetControlID(*m_pSplitter, IDC_FLAG_MANUALLY_SPLITTER);
  m_pPlot = new plotting::CTripleTimeSeriesPlot(m_pSplitter);
  SetControlID(*m_pPlot, IDC_FLAG_MANUALLY_PLOT);
  // A plain back pointer without ownership; the destructor clears it before the plot goes as a
  // child of the window.
  m_pPlot->m_pOwner = this;
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    auto& plot = m_pPlot->GetPanel().GetPane(pane);
    plot.m_iInitialViewDuration = kInitialSpanMicroseconds * aeolyx_engine_lib::kTicksPerMicrosecond;
    // A drag makes a plain selection that is reported here.
    plot.m_bReportSelection = false;
    plot.m_bLinkSelection = false;
    plot.m_bSnapSelection = false;
  }
  m_pGrid = new CFlagManuallyGrid(m_pSplitter);
  SetControlID(*m_pGrid, IDC_FLAG_MANUALLY_TABLE);
  m_pGrid->m_pFormatter = &m_formatter;
  // The table's own small font, set after the grid's set-up, which would
  // give it the grid's default.
  m_pGrid->CreateGrid();
  m_pGrid->SetDefaultFont(m_pGrid->AddFont(
      {QStringLiteral("MS Shell Dlg 2"),
       static_cast<int>(std::lround(kTableFontPoints * logicalDpiY() / kPointsPerInch)), 400, 0}));
  m_pGrid->SetOwner(this);
  // Scrolling the table moves the band on the plot that marks the rows in view. While the window
  // is being filled this is held back, and OnInitDialog draws the band once at its end.
  m_pGrid->m_onViewMoved = [this] {
    if (!m_bInitializing) {
      UpdateTableBand();
    }
  };
  m_pSplitter->m_nMinTop = 80;

  m_pHelp = MakeButton(this, IDHELP, "Help");
  m_pTableSettings = MakeButton(this, IDC_FLAG_MANUALLY_TABLE_SETTINGS, "Table Settings...");
  m_pSave = MakeButton(this, IDC_FLAG_MANUALLY_SAVE, "Save");
  m_pCancel = MakeButton(this, IDCANCEL, "Cancel");
  m_pOK = MakeButton(this, IDOK, "OK");
  m_pOK->setDefault(true);
  m_pTestTimer = new QTimer(this);
  connect(m_pTestTimer, &QTimer::timeout, this, [this] { OnTimer(); });
  // Hidden buttons that start or stop the test timer, so they can be clicked from code alone. A
  // period of 0 marks the one that stops it.
  const struct {
    int m_nID;
    const char* m_pText;
    int m_nPeriodMs;
  } driverButtons[] = {{IDC_FLAG_MANUALLY_DRIVE_1S, "T1s", 1000},
                       {IDC_FLAG_MANUALLY_DRIVE_2S, "T2s", 2000},
                       {IDC_FLAG_MANUALLY_DRIVE_5S, "T5s", 5000},
                       {IDC_FLAG_MANUALLY_DRIVE_STOP, "X", 0}};
  for (const auto& driver : driverButtons) {
    QPushButton* pButton = MakeButton(this, driver.m_nID, driver.m_pText);
    pButton->hide();
    const int period = driver.m_nPeriodMs;
    connect(pButton, &QPushButton::clicked, this, [this, period] {
      if (period > 0) {
        OnStartTestTimer(period);
      } else {
        OnStopTestTimer();
      }
    });
  }

  // The combo boxes' activated signal comes from the user's choice and not from setCurrentIndex,
  // so filling the lists in code doesn't run these handlers. That is why OnInitDialog calls
  // OnDatasetChanged itself.
  connect(m_pDatasets, &QComboBox::activated, this, [this] { OnDatasetChanged(); });
  connect(m_pFlags, &QComboBox::activated, this, [this] { UpdateData(true); });
  // itemChanged, unlike activated or clicked, also comes when code ticks an item. The two flags
  // keep the first filling and Select All from storing the settings once per item.
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] {
    if (!m_bSettingAllChecks && !m_bInitializing) {
      UpdateData(true);
      UpdateControls();
    }
  });
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  connect(m_pUpdateList, &QCheckBox::clicked, this, [this] {
    UpdateData(true);
    UpdateColumnListFromSelection();
  });
  for (QAbstractButton* pOption : std::initializer_list<QAbstractButton*>{m_pFocus, m_pByColumn, m_pByDataset}) {
    connect(pOption, &QAbstractButton::clicked, this, [this] { OnPlotOptionsChanged(); });
  }
  // The spins: a click on the right arrow moves a bound one step later.
  connect(m_apStartSpin[0], &QToolButton::clicked, this, [this] { MoveSelectionStart(-1); });
  connect(m_apStartSpin[1], &QToolButton::clicked, this, [this] { MoveSelectionStart(1); });
  connect(m_apEndSpin[0], &QToolButton::clicked, this, [this] { MoveSelectionEnd(-1); });
  connect(m_apEndSpin[1], &QToolButton::clicked, this, [this] { MoveSelectionEnd(1); });
  connect(m_pOK, &QPushButton::clicked, this, &QDialog::accept);
  // reject is virtual, so this connection reaches the window's own override with its question and
  // its undoing of the session. The same holds for accept above.
  connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
  KeepAppliedFlaggingFromEscapeAndClose(*this, *m_pCancel, [this] { return HasChangesSinceSnapshot(); });
  connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
  connect(m_pTableSettings, &QPushButton::clicked, this, [this] { OnTableSettings(); });
}

CDlgFlagManually::~CDlgFlagManually() {
  // The grid must not call back into a window being destroyed.
  m_pGrid->SetOwner(nullptr);
  m_pGrid->m_onViewMoved = nullptr;
  m_pPlot->m_pOwner = nullptr;
}

platform::gridkit::CUGCtrl& CDlgFlagManually::GetTable() const { return *m_pGrid; }

void CDlgFlagManually::resizeEvent(QResizeEvent* pEvent) {
  CHTMLHelpDialog::resizeEvent(pEvent);
  RepositionControls();
}

// Works from the window's bottom right corner leftwards, then the left column, then the options
// and the splitter, since the later parts take their edges from the earlier ones. It uses the
// controls without null checks, so it must not run before the constructor has made them.
void CDlgFlagManually::RepositionControls() {
  const int nWidth = width();
  const int nHeight = height();
  // The bottom row: Help, Save and Cancel as wide as Cancel, OK its own
  // width at the right, "Table Settings..." in the middle.
  const QSize cancel = m_pCancel->sizeHint();
  const int nButtonTop = nHeight - kFlagManuallyEdge - cancel.height();
  const int nOKWidth = m_pOK->sizeHint().width();
  const int nOKLeft = nWidth - kFlagManuallyEdge - nOKWidth;
  const int nCancelLeft = nOKLeft - kFlagManuallyEdge - cancel.width();
  m_pOK->setGeometry(nOKLeft, nButtonTop, nOKWidth, cancel.height());
  m_pCancel->setGeometry(nCancelLeft, nButtonTop, cancel.width(), cancel.height());
  m_pSave->setGeometry(nCancelLeft - kFlagManuallyEdge - cancel.width(), nButtonTop, cancel.width(), cancel.height());
  m_pHelp->setGeometry(kFlagManuallyEdge, nButtonTop, cancel.width(), cancel.height());
  const int nSettingsWidth = m_pTableSettings->sizeHint().width();
  m_pTableSettings->setGeometry((nWidth - nSettingsWidth) / 2, nButtonTop, nSettingsWidth, cancel.height());

  // The left column keeps the place and size it has in the smallest
  // window, whatever the window's size.
  // Its width is taken once: the hint's changing text must not move it.
  if (m_nLeftPanelWidth == 0) {
    m_nLeftPanelWidth = m_pLeftPanel->sizeHint().width();
  }
  // Taken from the window's minimum height and not its present one, so the column doesn't grow
  // with the window. The three edges are above the column, between it and the buttons, and below
  // the buttons: a minimum height of 660 with buttons of 24 leaves 660 - 12 - 24 = 624. A column
  // whose contents need more gets its minimum height instead.
  const int nPanelHeight = minimumHeight() - 3 * kFlagManuallyEdge - cancel.height();
  m_pLeftPanel->setGeometry(kFlagManuallyEdge, kFlagManuallyEdge, m_nLeftPanelWidth,
                            std::max(nPanelHeight, m_pLeftPanel->minimumSizeHint().height()));
  // Qt may put off laying out a widget that isn't shown yet. The layout is forced here because the
  // next line reads the column list's width, from which the options and the splitter take their
  // left edge.
  m_pLeftPanel->layout()->activate();
  const int nRight = m_pColumns->mapTo(this, QPoint(m_pColumns->width(), 0)).x();

  // The plot options in a row over the splitter.
  const int nLeft = nRight + kFlagManuallyEdge;
  int nRowHeight = 0;
  // The tallest option sets the row's height, so that the second loop can centre the lower ones in
  // it. With a row of 20 pixels, an option 16 high is placed 2 pixels lower.
  for (const QWidget* pOption : std::initializer_list<const QWidget*>{m_pColorsLabel, m_pByColumn, m_pByDataset, m_pFocus}) {
    nRowHeight = std::max(nRowHeight, pOption->sizeHint().height());
  }
  int nX = nLeft;
  for (QWidget* pOption : std::initializer_list<QWidget*>{m_pColorsLabel, m_pByColumn, m_pByDataset, m_pFocus}) {
    const QSize size = pOption->sizeHint();
    pOption->setGeometry(nX, kFlagManuallyEdge + (nRowHeight - size.height()) / 2, size.width(), size.height());
    nX += size.width() + kOptionsSpacing;
  }

  // The splitter: from the list's right and below the focus check box to
  // the right edge and down to the button row.
  const int nSplitterTop = m_pFocus->y() + m_pFocus->height() + kSplitterGapBelowOptions;
  // The height is kept at 1 or more, as the subtraction can go below zero in a very low window.
  m_pSplitter->setGeometry(nLeft, nSplitterTop, nWidth - nLeft,
                           std::max(1, nButtonTop - kSplitterGapAboveButtons - nSplitterTop));
  update();
}

bool CDlgFlagManually::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  // Must come before OnDatasetChanged, whose ReloadTable takes the visible columns and the label
  // settings from here.
  m_tableSettings.LoadFromProfile();
  m_pHintIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  const std::string remembered = m_windowSettings.m_bValid ? m_windowSettings.m_strDatasetID : std::string();
  m_pDatasets->FillFromWorkbookSelecting(*m_pWorkbook, remembered, true, false, false);
  // Starts the session on the chosen dataset and fills the lists and the table. PlotDatasets comes
  // after it because it asks the session which dataset to focus on.
  OnDatasetChanged();
  PlotDatasets();
  // The splitter has its size before it places the panes.
  RepositionControls();
  m_pSplitter->SetPanes(m_pPlot, m_pGrid);
  if (m_windowSettings.m_bValid) {
    m_pPlot->GetPanel().ApplyVisibilitySettings(m_windowSettings.m_visibility);
    const CDateRange& visible = m_windowSettings.m_drVisible;
    // A range with an invalid end means that no view was stored, and the plot then keeps the view
    // it opened with.
    if (visible.GetStart().IsValid() && visible.GetEnd().IsValid()) {
      m_pPlot->ZoomToDateRange(visible);
      // Set by hand, along with the scrolling of the table, because OnVisibleRangeChanged returns
      // at once while m_bInitializing is true.
      m_drVisible = visible;
      ScrollTableToRange(m_drVisible);
      m_pPlot->GetPanel().RefreshPlots();
      m_pPlot->UpdateScrollBar();
    }
  }
  // Has to go before the three calls below: while it is true, HasSelection answers no and
  // UpdateControls hides the plot, the table and the bottom buttons.
  m_bInitializing = false;
  UpdateTableBand();
  UpdateData(false);
  UpdateControls();
  return false;
}

aeolyx_engine_lib::CDataset* CDlgFlagManually::FindDataset() const {
  return m_pWorkbook->FindDataset(m_session.GetDatasetID());
}

const CDataFrame* CDlgFlagManually::FindFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset = FindDataset();
  return pDataset == nullptr ? nullptr : pDataset->m_pDataFrame.get();
}

// ---- Data exchange and state ----

CDateRange CDlgFlagManually::GetSelectedInterval() const {
  // For a plot selection this is the range itself, or an empty one when its start isn't before its
  // end. For a table selection it spans from the earliest chosen step to the end of the latest,
  // gaps included: rows 10 to 12 in one column and 20 to 25 in another give the start of step 10
  // to the start of step 26. It is meant for display; commands use the chains.
  if (m_eSelectionSource == 0) {
    return date_time_functions::IsBefore(m_drSelection.GetStart(), m_drSelection.GetEnd()) ? m_drSelection
                                                                                            : CDateRange();
  }
  const CDataFrame* pFrame = FindFrame();
  const CSegmentChain all = GetTableSelectionUnion();
  if (pFrame == nullptr || all.IsEmpty()) {
    return CDateRange();
  }
  return StepsRange(*pFrame, all.GetSegments().front().m_iFirst, all.GetSegments().back().m_iLast);
}

// With true, reads the options from the controls into the fields and stores the window settings.
// With false, writes the fields and the selected interval to the controls. A caller that has just
// changed a field must pass false, as true would overwrite it with the control's old state.
void CDlgFlagManually::UpdateData(bool bSave) {
  if (bSave) {
    m_bUpdateListOnSelect = m_pUpdateList->isChecked();
    m_nColorMode = m_pByDataset->isChecked() ? 1 : 0;
    m_bFocusOnDataset = m_pFocus->isChecked();
    StoreWindowSettings();
    return;
  }
  const CDateRange interval = GetSelectedInterval();
  const bool has = interval.GetStart().IsValid();
  m_pStart->setText(has ? QString::fromStdString(FormatStamp(interval.GetStart())) : QString());
  m_pEnd->setText(has ? QString::fromStdString(FormatStamp(interval.GetEnd())) : QString());
  m_pUpdateList->setChecked(m_bUpdateListOnSelect);
  // Both buttons are set because Qt ignores unchecking the checked button of an exclusive pair; it
  // is the setChecked(true) on the other one that switches. setChecked doesn't emit clicked, so
  // OnPlotOptionsChanged isn't run from here.
  m_pByColumn->setChecked(m_nColorMode == 0);
  m_pByDataset->setChecked(m_nColorMode == 1);
  m_pFocus->setChecked(m_bFocusOnDataset);
}

void CDlgFlagManually::StoreWindowSettings() {
  m_windowSettings.m_visibility = m_pPlot->GetPanel().GetVisibilitySettings();
  m_windowSettings.m_drVisible = m_pPlot->GetLowerPane().GetViewRange();
  m_windowSettings.m_strDatasetID = m_session.GetDatasetID();
  m_windowSettings.m_bUpdateListOnSelect = m_bUpdateListOnSelect;
  m_windowSettings.m_nColorMode = m_nColorMode;
  m_windowSettings.m_bFocusOnDataset = m_bFocusOnDataset;
  m_windowSettings.m_akCheckedColumns = GetSelectedColumnKeys();
  // Only a flag that a command could use right now is remembered.
  if (CanApplyFlag()) {
    m_windowSettings.m_strFlagID = m_pFlags->GetSelectedFlagID();
  }
  m_windowSettings.m_bValid = true;
}

// The first pane from the top with a visible selection, or -1 when none has one. Callers must test
// for -1 before they use it as an index.
int CDlgFlagManually::GetSelectingPane() const {
  for (const int pane : {CTripleTSPlotWithLegend::PANE_UPPER, CTripleTSPlotWithLegend::PANE_MIDDLE,
                         CTripleTSPlotWithLegend::PANE_LOWER}) {
    if (m_pPlot->GetPanel().GetPane(pane).IsSelectionShown()) {
      return pane;
    }
  }
  return -1;
}

CSegmentChain CDlgFlagManually::GetTableSelectionUnion() const {
  CSegmentChain all;
  for (const auto& [key, chain] : m_mapColumnSelections) {
    all.Or(chain);
  }
  return all;
}

bool CDlgFlagManually::HasSelection() const {
  if (m_bInitializing) {
    return false;
  }
  // The table is asked for its present cells and not the map, which may hold empty chains. For the
  // plot a visible selection isn't enough: a drag that takes in no time step counts as none, so
  // the flag buttons stay disabled.
  if (m_eSelectionSource == 1) {
    return !m_pGrid->GetSelectedRanges().empty();
  }
  const CDataFrame* pFrame = FindFrame();
  const int pane = GetSelectingPane();
  if (pFrame == nullptr || pane < 0) {
    return false;
  }
  return pFrame->GetSmartSegment(m_pPlot->GetPanel().GetPane(pane).m_drSelection).GetNumberOfTimeSteps() > 0;
}

// Tells whether the table selection needs its own rows per column. Empty chains are left out of
// the comparison. Rows 10 to 20 in two columns give false, so one instruction can serve both; 10
// to 20 in one and 10 to 21 in the other give true. A plot selection is one range for its columns
// and gives false.
bool CDlgFlagManually::DoColumnSelectionsDiffer() const {
  if (m_eSelectionSource != 1) {
    return false;
  }
  const CSegmentChain* pFirst = nullptr;
  for (const auto& [key, chain] : m_mapColumnSelections) {
    if (chain.IsEmpty()) {
      continue;
    }
    if (pFirst == nullptr) {
      pFirst = &chain;
    } else if (!(chain == *pFirst)) {
      return true;
    }
  }
  return false;
}

// The columns a command is to work on. They are normally the ticked ones, but when the columns'
// rows differ the table decides, and UpdateControls disables the list to match.
std::vector<TriKey> CDlgFlagManually::GetSelectedColumnKeys() const {
  if (!DoColumnSelectionsDiffer()) {
    return m_pColumns->GetCheckedColumnKeys();
  }
  std::vector<TriKey> keys;
  for (const auto& [key, chain] : m_mapColumnSelections) {
    keys.push_back(key);
  }
  return keys;
}

bool CDlgFlagManually::HasSelectedColumns() const { return !GetSelectedColumnKeys().empty(); }

bool CDlgFlagManually::CanApplyFlag() const {
  return HasSelection() && HasSelectedColumns() && !m_pFlags->GetSelectedFlagID().empty();
}

// The id of the newest revision of each dataset that has one. A dataset without revisions gets no
// entry, which HasChangesSinceSnapshot must handle apart.
std::map<std::string, std::string> CDlgFlagManually::TakeRevisionSnapshot() const {
  std::map<std::string, std::string> snapshot;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(id);
    if (pDataset != nullptr && !pDataset->m_revisionStack.m_aRevisions.empty()) {
      snapshot[id] = pDataset->m_revisionStack.m_aRevisions.back().m_idRevision;
    }
  }
  return snapshot;
}

bool CDlgFlagManually::HasChangesSinceSnapshot() const {
  // The first command of a session adds a revision to a dataset that had
  // none, which the snapshot cannot name: the session's tag tells.
  if (m_session.HasChanges() && m_mapRevisionSnapshot.count(m_session.GetDatasetID()) == 0) {
    return true;
  }
  // A dataset counts as changed when it is gone, has lost its revisions or has another one on top.
  // With r7 in the snapshot, a command that puts r8 on top gives true, and once r8 is taken back
  // r7 is on top again and the result is false.
  for (const auto& [id, revisionID] : m_mapRevisionSnapshot) {
    const aeolyx_engine_lib::CDataset* pOther = m_pWorkbook->FindDataset(id);
    if (pOther == nullptr || pOther->m_revisionStack.m_aRevisions.empty() ||
        pOther->m_revisionStack.m_aRevisions.back().m_idRevision != revisionID) {
      return true;
    }
  }
  return false;
}

// Safe to repeat, since it derives everything from the present selection, ticks and revisions and
// starts no command. It has to run after a change to one of these, or the buttons keep the state
// of the earlier selection.
void CDlgFlagManually::UpdateControls() {
  const bool s = HasSelection();
  const bool c = HasSelectedColumns();
  const bool d = DoColumnSelectionsDiffer();
  const bool x = HasChangesSinceSnapshot();
  // The missing interval is named before the missing column, as the column list is disabled until
  // there is a selection.
  m_pHint->setText(QString::fromUtf8(!s ? kNoSelectionHint : (!c ? kNoColumnHint : "")));
  m_pHint->setVisible(!(s && c));
  m_pHintIcon->setVisible(!(s && c));
  for (QWidget* pControl : m_apSelectionControls) {
    if (pControl != nullptr) {
      pControl->setEnabled(s);
    }
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pStart, m_pEnd, m_apStartSpin[0], m_apStartSpin[1],
                                                             m_apEndSpin[0], m_apEndSpin[1]}) {
    pControl->setEnabled(s);
  }
  m_pFlags->setEnabled(s && c);
  m_pFlagLabel->setEnabled(s && c);
  for (QPushButton* pButton : m_apFlagButtons) {
    pButton->setEnabled(s && c);
  }
  // With different rows per column the ticks have no say in a command, so the list can't be edited
  // then.
  m_pColumns->setEnabled(s && !d);
  m_pSelectAll->setEnabled(s && !d);
  m_pUpdateList->setEnabled(s && !d);
  const int overall = m_pColumns->GetOverallCheckState();
  // The list reports 1 for all ticked and 2 for some. Setting the state here doesn't emit clicked,
  // so OnSelectAll isn't called in return.
  m_pSelectAll->setCheckState(overall == 1 ? Qt::Checked : (overall == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
  for (QWidget* pShown : std::initializer_list<QWidget*>{m_pPlot, m_pGrid, m_pHelp, m_pCancel, m_pOK,
                                                           m_pTableSettings, m_pSave}) {
    pShown->setVisible(!m_bInitializing);
  }
  m_pFocus->setVisible(m_pWorkbook->GetDatasetIDs(true).size() > 1);
  m_pOK->setEnabled(x);
  const aeolyx_engine_lib::CDataset* pDataset = FindDataset();
  // A dataset linked to a database can't be saved from this window. Without a dataset, linked is
  // false and the button depends on the changes alone.
  const bool linked = pDataset != nullptr && pDataset->m_pDatabaseLink != nullptr &&
                      !pDataset->m_pDatabaseLink->m_sDatabaseKey.empty();
  m_pSave->setEnabled(x && !linked);
}

// ---- Datasets, plot and table ----

void CDlgFlagManually::OnDatasetChanged() {
  const std::string selected = m_pDatasets->GetSelectedDatasetID();
  // Choosing the present dataset again must not close its session or drop the selection.
  if (!selected.empty() && selected == m_session.GetDatasetID()) {
    return;
  }
  aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(selected);
  if (pDataset == nullptr) {
    return;
  }
  // The earlier dataset keeps its changes, as a closed revision.
  m_session.Begin(selected, pDataset->IsModified());
  // The old selection goes at once: its step indexes and column keys belong to the other dataset's
  // frame and would mark unrelated rows in this one.
  m_drSelection = CDateRange();
  m_mapColumnSelections.clear();
  const CDataFrame& frame = *pDataset->m_pDataFrame;
  m_pColumns->FillFromWorkbook(*m_pWorkbook,
                               aeolyx_engine_lib::CColumnExpression(selected, aeolyx_engine_lib::STypeSubtypeKey{},
                                                                    aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
                                                                    aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                                                    aeolyx_engine_lib::EColumnSortOrder::NONE),
                               false);
  if (m_windowSettings.m_bValid) {
    m_pColumns->CheckColumnKeys(m_windowSettings.m_akCheckedColumns, true);
  }
  m_pFlags->FillFromFlags(frame.GetFlagManager().GetFlagList());
  if (m_pFlags->count() > 0) {
    m_pFlags->setCurrentIndex(0);
  }
  if (m_windowSettings.m_bValid && !m_windowSettings.m_strFlagID.empty()) {
    m_pFlags->SelectFlagID(m_windowSettings.m_strFlagID);
  }
  if (m_bFocusOnDataset && !m_bInitializing) {
    OnPlotOptionsChanged();
  }
  m_formatter.m_pDataFrame = &frame;
  // Drops the earlier dataset's column ids, so that none is looked up in the new frame;
  // ReloadTable puts in the new ones.
  m_formatter.SetColumnIDs({});
  ReloadTable(false);
  const aeolyx_engine_lib::CColumnFinderDF finder(&frame);
  // The columns start with an empty chain, which the readers of the map take as no selection.
  // OnTableSelection later replaces the map with one that holds the selected columns alone.
  for (const aeolyx_engine_lib::CDataColumn* pColumn : finder.FindColumns(aeolyx_engine_lib::CColumnExpression())) {
    m_mapColumnSelections[pColumn->GetTriKey()] = CSegmentChain(frame);
  }
  // During set-up the stored settings must not be overwritten yet: OnInitDialog still has to apply
  // their plot visibility and visible range after this method returns.
  if (!m_bInitializing) {
    StoreWindowSettings();
    UpdateData(false);
    UpdateControls();
  }
}

void CDlgFlagManually::PlotDatasets() {
  // Read before the plot is rebuilt and handed back to it, so the panes keep showing the same
  // columns.
  const plotting::MPlotTripleTSVisibilitySettings visibility = m_pPlot->GetPanel().GetVisibilitySettings();
  const std::string focus = m_bFocusOnDataset ? m_session.GetDatasetID() : std::string();
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 100);
  m_pPlot->ShowWorkbook(*m_pWorkbook, nullptr, visibility, pStatus, focus, m_nColorMode == 1);
  m_pPlot->GetPanel().RefreshPlots();
  m_pPlot->UpdateScrollBar();
}

void CDlgFlagManually::OnPlotOptionsChanged() {
  // Has to be first, as the focus and the colour mode used below are the fields that this call
  // reads from the controls.
  UpdateData(true);
  const std::string focus = m_bFocusOnDataset ? m_session.GetDatasetID() : std::string();
  m_pPlot->UpdateWorkbookFlags(*m_pWorkbook, nullptr, {}, focus, m_nColorMode == 1);
  m_pPlot->update();
  UpdateControls();
}

// Used after a command: it redraws the flags from the changed workbook and puts the visibility
// settings back. Unlike OnPlotOptionsChanged it doesn't read the controls.
void CDlgFlagManually::RefreshPlotMarkups() {
  const plotting::MPlotTripleTSVisibilitySettings visibility = m_pPlot->GetPanel().GetVisibilitySettings();
  const std::string focus = m_bFocusOnDataset ? m_session.GetDatasetID() : std::string();
  m_pPlot->UpdateWorkbookFlags(*m_pWorkbook, nullptr, {}, focus, m_nColorMode == 1);
  m_pPlot->GetPanel().ApplyVisibilitySettings(visibility);
  m_pPlot->GetPanel().RefreshPlots();
  m_pPlot->UpdateScrollBar();
}

void CDlgFlagManually::ReloadTable(bool bRedraw) {
  const CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  m_formatter.m_pDataFrame = pFrame;
  m_formatter.SetColumnIDs(m_tableSettings.GetVisibleColumnIDs(*pFrame));
  m_formatter.m_bShowColumnMoodColors = m_tableSettings.m_bShowColumnMoodColors;
  m_formatter.m_bTruncateLabels = m_tableSettings.m_bTruncateLabels;
  m_formatter.m_iMaximumColumnLabelCharacters = m_tableSettings.m_nMaximumColumnLabelCharacters;
  m_formatter.m_fColumnWidthMultiplier = m_tableSettings.m_fColumnWidthMultiplier;
  // Showing the formatter again may make the grid report a new selection or size. Those reports
  // aren't the user's and would replace the map or move the band, so they are ignored until the
  // table stands.
  m_bIgnoreTable = true;
  m_pGrid->DisplayFormatter(m_formatter, m_tableSettings.m_bAutosizeColumns);
  m_bIgnoreTable = false;
  if (bRedraw) {
    m_pGrid->RedrawAll();
  }
}

void CDlgFlagManually::OnTableSettings() {
  CDlgFlagManuallyTableSettings dialog(m_tableSettings, m_pWorkbook, m_session.GetDatasetID(), this);
  dialog.m_strPlacementSection = "WindowPlacement-FlagManuallyTableSettings";
  if (dialog.DoModal() == IDOK) {
    m_tableSettings = dialog.GetSettings();
    ReloadTable(true);
  }
  // Runs after Cancel as well. With new settings a column may have another position or be hidden,
  // so a table selection has to be found again by column key.
  ReselectTableCells();
}

void CDlgFlagManually::ScrollTableToRange(const CDateRange& range) {
  const CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  m_bIgnoreTable = true;
  const std::int64_t top = m_pGrid->GetTopRow();
  const std::int64_t bottom = m_pGrid->GetBottomRow();
  const CSegment segment = aeolyx_engine_lib::GetClippedSegmentOfTimeSpan(*pFrame, range);
  // A last step before the first means that the range holds no step of this dataset, and the table
  // then stays where it is.
  if (segment.m_iLast >= segment.m_iFirst) {
    const std::int64_t dS = segment.m_iFirst - top;
    const std::int64_t dE = segment.m_iLast - bottom;
    // Only when both ends moved the same way: a span that covers the table's
    // rows on both sides leaves it where it is.
    if ((dS < 0 && dE < 0) || (dS > 0 && dE > 0) || (dS == 0 && dE == 0)) {
      // Takes the shorter way to bring the range into view. With rows 100 to 119 shown, steps 120
      // to 125 give dS = 20 and dE = 6, so the top becomes 106 and step 125 is the bottom row.
      // Steps 90 to 95 give -10 and -24, so the top becomes 90. Steps 105 to 110 are in view
      // already: the signs differ and nothing moves.
      const std::int64_t newTop = std::abs(dS) < std::abs(dE) ? segment.m_iFirst : top + dE;
      m_pGrid->SetTopRow(static_cast<int>(newTop));
    }
  }
  UpdateTableBand();
  // The flag is a plain switch and doesn't nest: a caller that had set it would find it cleared
  // after this call.
  m_bIgnoreTable = false;
}

void CDlgFlagManually::UpdateTableBand() {
  const CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  // Both the height and the row order are tested, because a table squeezed away by the splitter
  // has no rows in view to mark. The band is then hidden in the panes instead of staying at an old
  // place.
  const bool shown = m_pGrid->height() >= kMinimumBandTableHeight && m_pGrid->GetBottomRow() >= m_pGrid->GetTopRow();
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    auto& plot = m_pPlot->GetPanel().GetPane(pane);
    if (shown) {
      plot.HighlightDateRange(
          CDateRange(StepStart(*pFrame, m_pGrid->GetTopRow()), StepStart(*pFrame, m_pGrid->GetBottomRow())));
    } else {
      plot.m_bShowDateRangeBands = false;
    }
    plot.update();
  }
}

// The table follows the plot's view but not the other way round: scrolling the table just moves
// the band, so the two can't drive each other in a loop.
void CDlgFlagManually::OnVisibleRangeChanged(const CDateRange& range) {
  if (m_bInitializing) {
    return;
  }
  m_drVisible = range;
  ScrollTableToRange(m_drVisible);
  UpdateData(false);
  UpdateControls();
  m_pPlot->update();
}

void CDlgFlagManually::OnMarkedRangeChanged() {
  if (!m_bInitializing) {
    OnGraphSelection();
  }
}

void CDlgFlagManually::OnGridSelectionChanged() {
  // Without the test of m_bIgnoreTable, cells selected by code to mirror a plot selection would
  // come back as a table selection and switch m_eSelectionSource to 1.
  if (!m_bInitializing && !m_bIgnoreTable) {
    OnTableSelection();
  }
}

void CDlgFlagManually::OnGridResized(int, int) {
  if (!m_bInitializing && !m_bIgnoreTable) {
    UpdateTableBand();
  }
}

// ---- Selections ----

void CDlgFlagManually::SetPlotSelection(const CDateRange& range) {
  // The range stays in the pane the user selected in, as UpdateColumnListFromSelection takes the
  // columns from that pane. When no pane has a selection, as after picking cells in the table, the
  // lower one is used.
  int pane = GetSelectingPane();
  if (pane < 0) {
    pane = CTripleTSPlotWithLegend::PANE_LOWER;
  }
  auto& plot = m_pPlot->GetPanel().GetPane(pane);
  plot.SetMarkedDateRange(range);
  plot.ShowMarkedRange(date_time_functions::IsBefore(range.GetStart(), range.GetEnd()));
  plot.update();
}

void CDlgFlagManually::ClearPlotSelection() {
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    auto& plot = m_pPlot->GetPanel().GetPane(pane);
    plot.SetMarkedDateRange(CDateRange());
    plot.update();
  }
}

// Takes over a range dragged on the plot. The order matters: the column list is updated first,
// because SelectTableCellsFromGraphSelection marks cells in the ticked columns. UpdateControls
// runs again at the end since the new ticks may have changed whether a command is possible.
void CDlgFlagManually::OnGraphSelection() {
  m_eSelectionSource = 0;
  m_drSelection = CDateRange();
  const int pane = GetSelectingPane();
  const CDataFrame* pFrame = FindFrame();
  if (pane >= 0) {
    m_drSelection = m_pPlot->GetPanel().GetPane(pane).m_drSelection;
    if (pFrame != nullptr) {
      // The dragged ends can fall anywhere within a step, so the selection is widened or narrowed
      // to the range of the steps it stands for. A drag that holds no step keeps its raw range,
      // and HasSelection then answers no.
      const aeolyx_engine_lib::CSmartSegment steps = pFrame->GetSmartSegment(m_drSelection);
      if (steps.GetNumberOfTimeSteps() > 0) {
        m_drSelection = steps.GetDateRange();
      }
    }
    ScrollTableToRange(m_drSelection);
  }
  UpdateControls();
  UpdateColumnListFromSelection();
  SelectTableCellsFromGraphSelection();
  UpdateData(false);
  m_pPlot->update();
  UpdateControls();
}

void CDlgFlagManually::OnTableSelection() {
  m_eSelectionSource = 1;
  const CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  // Built anew from the selected blocks, one chain per column, with overlapping blocks joined.
  // Columns 1 and 2 at rows 5 to 9 plus column 2 at rows 8 to 12 give 5 to 9 for column 1 and 5 to
  // 12 for column 2.
  std::map<TriKey, CSegmentChain> selections;
  for (const platform::gridkit::SUGRange& block : m_pGrid->GetSelectedRanges()) {
    // Negative positions don't stand for data cells and can't be used as a step or as an index
    // into the column ids.
    if (block.m_iStartCol < 0 || block.m_iStartRow < 0 || block.m_iEndCol < 0 || block.m_iEndRow < 0) {
      continue;
    }
    for (int col = block.m_iStartCol; col <= block.m_iEndCol; ++col) {
      if (col >= static_cast<int>(m_formatter.GetColumnIDs().size())) {
        continue;
      }
      const aeolyx_engine_lib::CDataColumn* pColumn =
          pFrame->FindColumnByID(m_formatter.GetColumnIDs()[static_cast<std::size_t>(col)]);
      if (pColumn == nullptr) {
        continue;
      }
      auto [it, added] = selections.try_emplace(pColumn->GetTriKey(), CSegmentChain(*pFrame));
      it->second.Or(CSegmentChain(*pFrame, CSegment(block.m_iStartRow, block.m_iEndRow)));
    }
  }
  // The same cells reported again must not move the plot's view. ReselectTableCells also ends up
  // here when its cells match the map.
  if (selections == m_mapColumnSelections) {
    UpdateControls();
    return;
  }
  m_mapColumnSelections = std::move(selections);
  UpdateColumnListFromSelection();
  ShowTableSelectionOnPlot();
  UpdateData(false);
  m_pPlot->update();
  UpdateControls();
}

void CDlgFlagManually::SelectTableCellsFromGraphSelection() {
  m_bIgnoreTable = true;
  m_pGrid->ClearSelections();
  const CDataFrame* pFrame = FindFrame();
  if (pFrame != nullptr && date_time_functions::IsBefore(m_drSelection.GetStart(), m_drSelection.GetEnd())) {
    const CSegment segment = aeolyx_engine_lib::GetClippedSegmentOfTimeSpan(*pFrame, m_drSelection);
    const std::int64_t last = segment.m_iLast;
    const std::vector<std::string>& shown = m_formatter.GetColumnIDs();
    for (const std::string& id :
         aeolyx_engine_lib::GetColumnIDsOfDataset(m_pColumns->GetCheckedColumnKeys(), m_session.GetDatasetID())) {
      const auto it = std::find(shown.begin(), shown.end(), id);
      // Ticked columns that the table doesn't show are passed over here; a command from the plot
      // still reaches them, as it goes by the ticks.
      if (it != shown.end() && segment.m_iLast >= segment.m_iFirst) {
        const int col = static_cast<int>(it - shown.begin());
        m_pGrid->SelectRange({col, static_cast<int>(segment.m_iFirst), col, static_cast<int>(last)}, true);
      }
    }
  }
  m_bIgnoreTable = false;
}

void CDlgFlagManually::ShowTableSelectionOnPlot() {
  const CDataFrame* pFrame = FindFrame();
  const CSegmentChain all = GetTableSelectionUnion();
  if (pFrame == nullptr || all.IsEmpty()) {
    ClearPlotSelection();
    return;
  }
  // The plot can mark one range only, so separate runs are shown as a single span from the first
  // to the last chosen step. The map keeps the exact rows for the command.
  const CDateRange range = StepsRange(*pFrame, all.GetSegments().front().m_iFirst, all.GetSegments().back().m_iLast);
  SetPlotSelection(range);
  m_pPlot->ShowDateRange(range);
  m_pPlot->update();
}

// Puts the map back into the table as selected cells, after the table's columns or the map itself
// have changed. The interval is written first because the map may already hold new bounds, and
// OnTableSelection skips that step when it finds the map unchanged.
void CDlgFlagManually::ReselectTableCells() {
  UpdateData(false);
  const CDataFrame* pFrame = FindFrame();
  if (m_eSelectionSource != 1 || pFrame == nullptr) {
    return;
  }
  const std::map<TriKey, CSegmentChain> copy = m_mapColumnSelections;
  m_bIgnoreTable = true;
  m_pGrid->ClearSelections();
  for (std::size_t col = 0; col < m_formatter.GetColumnIDs().size(); ++col) {
    const aeolyx_engine_lib::CDataColumn* pColumn = pFrame->FindColumnByID(m_formatter.GetColumnIDs()[col]);
    const auto it = pColumn == nullptr ? copy.end() : copy.find(pColumn->GetTriKey());
    if (it == copy.end()) {
      continue;
    }
    for (const CSegment& segment : it->second.GetSegments()) {
      m_pGrid->SelectRange({static_cast<int>(col), static_cast<int>(segment.m_iFirst), static_cast<int>(col),
                            static_cast<int>(segment.m_iLast)},
                           true);
    }
  }
  m_bIgnoreTable = false;
  // The map becomes the cells now selected: a column the table does not
  // show loses its selection.
  OnTableSelection();
  // Needed although OnTableSelection can do the same: after an arrow click the cells already equal
  // the map, so that method returns before it reaches the plot.
  ShowTableSelectionOnPlot();
}

// Brings the plot and the table into line after an arrow click has changed m_drSelection. A table
// selection takes the way through ReselectTableCells instead.
void CDlgFlagManually::ApplySelectionToPlot() {
  if (m_eSelectionSource != 0) {
    return;
  }
  UpdateData(false);
  SetPlotSelection(m_drSelection);
  SelectTableCellsFromGraphSelection();
  for (int pane = 0; pane < CTripleTSPlotWithLegend::kPanes; ++pane) {
    m_pPlot->GetPanel().GetPane(pane).m_bShowDateRangeBands = false;
  }
  m_pPlot->update();
  UpdateControls();
}

void CDlgFlagManually::UpdateColumnListFromSelection() {
  if (!m_bUpdateListOnSelect) {
    return;
  }
  std::vector<TriKey> keys;
  if (m_eSelectionSource == 0) {
    const int pane = GetSelectingPane();
    // No visible selection leaves the ticks as they are.
    if (pane < 0) {
      return;
    }
    // The columns of the series drawn in the pane that holds the selection.
    for (const auto& series : m_pPlot->GetPanel().GetPane(pane).GetSeries()) {
      if (series.bShown) {
        keys.push_back(series.key);
      }
    }
  } else {
    for (const auto& [key, chain] : m_mapColumnSelections) {
      if (!chain.IsEmpty()) {
        keys.push_back(key);
      }
    }
  }
  m_pColumns->CheckColumnKeys(keys, true);
}

// Moves the start of the selection one step, earlier for -1 and later for 1. A plot selection is
// moved as a time, a table selection by adding or removing a row in the chains.
void CDlgFlagManually::MoveSelectionStart(int nSteps) {
  const CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  const std::int64_t step = pFrame->GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond;
  if (m_eSelectionSource == 0) {
    const CDateRange& view = m_pPlot->GetLowerPane().GetViewRange();
    SDateTime start = date_time_functions::AddTicks(m_drSelection.GetStart(), nSteps * step);
    // The start must stay at least one step before the end. With ten-minute steps and 10:00 to
    // 10:20 selected, one click gives 10:10; the next would give 10:20, is held at 10:10 and so
    // changes nothing. In the other direction the start of the visible range is the limit.
    const SDateTime latest = date_time_functions::AddTicks(m_drSelection.GetEnd(), -step);
    if (date_time_functions::IsBefore(start, view.GetStart())) {
      start = view.GetStart();
    } else if (date_time_functions::IsBefore(latest, start)) {
      start = latest;
    }
    if (!date_time_functions::AreEqual(start, m_drSelection.GetStart())) {
      m_drSelection = CDateRange(start, m_drSelection.GetEnd());
      ApplySelectionToPlot();
    }
    return;
  }
  // The earliest row among the columns; -1 means that none has been found yet, and if it stays so
  // there is nothing to move.
  std::int64_t first = -1;
  for (const auto& [key, chain] : m_mapColumnSelections) {
    if (!chain.IsEmpty() && (first < 0 || chain.GetSegments().front().m_iFirst < first)) {
      first = chain.GetSegments().front().m_iFirst;
    }
  }
  if (first < 0) {
    return;
  }
  for (auto& [key, chain] : m_mapColumnSelections) {
    // Only the columns that begin at the earliest row move. With rows 10 to 20 in one and 12 to 20
    // in another, a step later gives 11 to 20 and leaves the other alone; from row 12 on both move
    // together.
    if (chain.IsEmpty() || chain.GetSegments().front().m_iFirst != first) {
      continue;
    }
    if (nSteps < 1) {
      chain.Or(CSegmentChain(*pFrame, CSegment(first - 1, first - 1)));
    } else {
      chain.Not(CSegmentChain(*pFrame, CSegment(first, first)));
    }
    // A step earlier from row 0 adds row -1, which is cut off again here, so the selection just
    // stays at the start of the data.
    chain.RemoveNegativeIndices();
    chain.RemoveIndicesAbove(pFrame->GetNumberOfTimeSteps() - 1);
  }
  ReselectTableCells();
}

// The mirror of MoveSelectionStart: the plot's end is held between one step after the start and
// the end of the visible range, and in the table the columns that reach the latest row move.
void CDlgFlagManually::MoveSelectionEnd(int nSteps) {
  const CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  const std::int64_t step = pFrame->GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond;
  if (m_eSelectionSource == 0) {
    const CDateRange& view = m_pPlot->GetLowerPane().GetViewRange();
    SDateTime end = date_time_functions::AddTicks(m_drSelection.GetEnd(), nSteps * step);
    const SDateTime earliest = date_time_functions::AddTicks(m_drSelection.GetStart(), step);
    if (date_time_functions::IsBefore(end, earliest)) {
      end = earliest;
    } else if (date_time_functions::IsBefore(view.GetEnd(), end)) {
      end = view.GetEnd();
    }
    if (!date_time_functions::AreEqual(end, m_drSelection.GetEnd())) {
      m_drSelection = CDateRange(m_drSelection.GetStart(), end);
      ApplySelectionToPlot();
    }
    return;
  }
  std::int64_t last = -1;
  for (const auto& [key, chain] : m_mapColumnSelections) {
    if (!chain.IsEmpty()) {
      last = std::max(last, chain.GetSegments().back().m_iLast);
    }
  }
  if (last < 0) {
    return;
  }
  for (auto& [key, chain] : m_mapColumnSelections) {
    if (chain.IsEmpty() || chain.GetSegments().back().m_iLast != last) {
      continue;
    }
    if (nSteps < 1) {
      chain.Not(CSegmentChain(*pFrame, CSegment(last, last)));
    } else {
      chain.Or(CSegmentChain(*pFrame, CSegment(last + 1, last + 1)));
    }
    chain.RemoveNegativeIndices();
    // In a frame of 144 steps the last index is 143. A step later from there adds row 144, which
    // this removes, so the selection stays at the end of the data.
    chain.RemoveIndicesAbove(pFrame->GetNumberOfTimeSteps() - 1);
  }
  ReselectTableCells();
}

void CDlgFlagManually::OnSelectAll() {
  // Keeps the list's itemChanged handler quiet during the mass change; the fields and controls are
  // brought up to date once, below.
  m_bSettingAllChecks = true;
  if (m_pColumns->AreAllEnabledChecked()) {
    m_pColumns->UncheckAll();
  } else {
    m_pColumns->CheckAllEnabled();
  }
  m_bSettingAllChecks = false;
  if (!m_bInitializing) {
    UpdateData(true);
    UpdateControls();
  }
}

// ---- Flag commands and the session ----

void CDlgFlagManually::OnFlagCommand(std::int32_t action) {
  // The buttons are enabled by a selection and a column, so a click with no flag chosen gets this
  // far and is turned away here.
  if (!CanApplyFlag()) {
    const bool asksForColumn = GetSelectingPane() >= 0 && !HasSelectedColumns();
    ShowFlagDialogWarning(this, asksForColumn ? "You must plot at least one data column." : kNeedSelection);
    return;
  }
  aeolyx_engine_lib::SFlagInstruction instruction;
  // Removing all flags names no flag, whatever the combo box shows.
  instruction.m_idFlag = action == aeolyx_engine_lib::FLAG_INSTRUCTION_REMOVE_ALL ? std::string()
                                                                                 : m_pFlags->GetSelectedFlagID();
  instruction.m_iType = action;
  // Keys of other datasets are dropped, since the instruction is applied to the session's dataset.
  // For a table selection ExecuteFlagInstruction fills the column ids again.
  instruction.m_asColumnIDs =
      aeolyx_engine_lib::GetColumnIDsOfDataset(GetSelectedColumnKeys(), m_session.GetDatasetID());
  ExecuteFlagInstruction(std::move(instruction));
}

// Takes the instruction by value because it completes it with steps and, for a table selection,
// with columns. It must have the type and the flag when it comes in.
void CDlgFlagManually::ExecuteFlagInstruction(aeolyx_engine_lib::SFlagInstruction instruction) {
  const CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  if (m_eSelectionSource == 0) {
    const CSegment steps = aeolyx_engine_lib::GetClippedSegmentOfTimeSpan(*pFrame, m_drSelection);
    // A selection outside the dataset's data has no step to flag. Nothing is applied, and the
    // selection stays for the user to correct.
    if (steps.IsEmpty()) {
      return;
    }
    instruction.m_segments = CSegmentChain(*pFrame, steps);
    m_session.Apply(instruction);
  } else if (DoColumnSelectionsDiffer()) {
    // Each column with its own rows, one run each.
    for (const auto& [key, chain] : m_mapColumnSelections) {
      aeolyx_engine_lib::SFlagInstruction perColumn = instruction;
      perColumn.m_segments = chain;
      perColumn.m_asColumnIDs = {key.m_sColumnID};
      m_session.Apply(perColumn);
    }
  } else {
    // The filled chains are equal here, so the first one stands for them all, while the columns
    // come from the ticks. If rows 10 to 20 are selected in two columns and one is then unticked,
    // the flag goes to the other alone.
    instruction.m_asColumnIDs =
        aeolyx_engine_lib::GetColumnIDsOfDataset(m_pColumns->GetCheckedColumnKeys(), m_session.GetDatasetID());
    const auto it = std::find_if(m_mapColumnSelections.begin(), m_mapColumnSelections.end(),
                                 [](const auto& entry) { return !entry.second.IsEmpty(); });
    if (it != m_mapColumnSelections.end()) {
      instruction.m_segments = it->second;
      m_session.Apply(instruction);
    }
  }
  // The user selects anew for the next command.
  ClearPlotSelection();
  // Without this, clearing the cells would be taken for a table selection in the middle of the
  // reset.
  m_bIgnoreTable = true;
  m_pGrid->ClearSelections();
  m_bIgnoreTable = false;
  m_drSelection = CDateRange();
  for (auto& [key, chain] : m_mapColumnSelections) {
    chain = CSegmentChain(*pFrame);
  }
  // The flags have changed, so the plot's marks and the table's cells are drawn again before
  // UpdateControls finds the new revision and enables OK.
  RefreshPlotMarkups();
  ReloadTable(false);
  UpdateData(false);
  UpdateControls();
}

void CDlgFlagManually::accept() {
  const platform::CWaitCursor wait;
  // Stored while the selection still stands, as the flag is remembered only when a command could
  // be run.
  StoreWindowSettings();
  m_tableSettings.SaveToProfile();
  m_session.Close();
  CHTMLHelpDialog::accept();
}

// The settings are stored first and so are kept even if the user answers No and the window stays
// open. Cancelling takes back the open session; revisions closed by Save or by a change of dataset
// remain.
void CDlgFlagManually::reject() {
  StoreWindowSettings();
  m_tableSettings.SaveToProfile();
  utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  // Without a profile to read the preference from, the question is asked.
  const bool confirm = pApplication == nullptr || utilities::ReadConfirmCancelInFlagWindows(*pApplication);
  if (!HasChangesSinceSnapshot()) {
    CHTMLHelpDialog::reject();
    return;
  }
  if (confirm) {
    CDlgAlertConfirmYesNo question(this);
    question.setWindowTitle(QStringLiteral("Confirm Action"));
    question.m_strMessage = QString::fromUtf8(kCancelQuestion);
    question.m_bAlwaysAsk = true;
    question.m_bShowAlwaysAsk = true;
    // Anything but Yes returns before the preference is written, so both the changes and the
    // setting stay as they were.
    if (question.DoModal() != IDOK) {
      return;
    }
    if (pApplication != nullptr) {
      utilities::WriteConfirmCancelInFlagWindows(*pApplication, question.m_bAlwaysAsk);
    }
  }
  const platform::CWaitCursor wait;
  m_session.Cancel();
  CHTMLHelpDialog::reject();
}

void CDlgFlagManually::OnSave() {
  // Checked before the session is touched, so without a saver the changes stay open and Cancel can
  // still take them back.
  const FSaveWorkbook& save = GetWorkbookSaver();
  if (!save) {
    ShowFlagDialogWarning(this, "Could not save dataset");
    return;
  }
  // The changes so far become a closed revision, which Cancel keeps.
  const std::string datasetID = m_session.GetDatasetID();
  // Beginning again on the same dataset closes the revision made so far. The modified state from
  // the session's start is passed on, as nothing has been written yet.
  m_session.Begin(datasetID, m_session.GetSettings().m_bModifiedAtStart);
  // Has to follow Begin: with the closed revision as the new starting point, there is nothing left
  // for OK or Cancel to act on.
  m_mapRevisionSnapshot = TakeRevisionSnapshot();
  if (save(this)) {
    // After a successful save the dataset counts as unmodified, so the session begins once more
    // with that as its starting state.
    m_session.Begin(datasetID, false);
  }
  UpdateControls();
}

}  // namespace ui
