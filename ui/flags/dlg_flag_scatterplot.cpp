/*
 * Lets the user plot one column against another, pick points on the graph and apply or remove
 * flags at the time steps behind them. The time grid is that of the dataset being flagged, so a
 * picked point leads straight to a step of that dataset. DrawPlot filters the steps, reads the
 * pairs and keeps a segment chain whose n-th step belongs to the n-th point of a series, and
 * GetSelectedTimeSteps turns picked indices back into steps through those chains. Flagging goes to
 * the workbook at once through m_session, which OK closes and Cancel can take back. The controls,
 * the members and the filter panel are kept in step by UpdateData, which has to read the controls
 * before a redraw.
 */
#include "ui/flags/dlg_flag_scatterplot.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <utility>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/value_range.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/vector_registers.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "widgets/status/window_layout.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/flag_window_escape.h"
#include "ui/flags/scatter_pairs.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CRegressionResultsLLS;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::TriKey;

// The constructor reads the remembered choices under this section and the destructor writes them,
// so a changed name loses what users had chosen.
constexpr const char* kSection = "DlgFlagScatterplot";
// Compared with the flag IDs in DrawPlot to find the series of unflagged steps, so it has to match
// the ID used for them letter by letter.
constexpr const char* kUnflagged = "<Unflagged data>";
constexpr std::uint32_t kMissingColumnColor = 0x0000FF;
constexpr const char* kNeedPoints =
    "Before you can make apply or remove a flag, you must first select some points on the graph by either "
    "clicking or dragging.";
// The filter panel's room before the panel tells its own.
constexpr int kFilterWidth = 264;
constexpr int kFilterHeight = 170;
// A floor for the window size. KeepLeastSize goes above it in either direction when the controls
// need more.
constexpr int kLeastWidth = 866;
constexpr int kLeastHeight = 700;
constexpr const char* kNeedColumn = "Select at least one data column to flag.";

// Steps k of the chain for the indices; indices beyond it are skipped.
void AddIndexedSteps(const CSegmentChain& plotted, const std::vector<std::size_t>& indices, CSegmentChain& steps) {
  // For a chain with the steps 4, 7 and 9, the indices 2, 0, 2 and 5 give 9, 4 and 9, with 5
  // skipped, and end as the steps 4 and 9. The caller's chain is added to and not replaced, so it
  // can gather several series.
  const std::vector<std::int64_t> all = plotted.GetTimeStepIndices();
  // Starts as a copy so that it has the time grid of the plotted chain. Only its steps are then
  // replaced.
  CSegmentChain picked(plotted);
  std::vector<std::int64_t> chosen;
  for (const std::size_t k : indices) {
    if (k < all.size()) {
      chosen.push_back(all[k]);
    }
  }
  // Picks can come in any order and more than once, so they are sorted first, because std::unique
  // removes only neighbouring duplicates.
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  picked.SetTimeStepIndices(chosen);
  steps.Or(picked);
}

}  // namespace

// Builds the controls and connects them, but fills none from the workbook: OnInitDialog does that
// through RefreshFromWorkbook.
CDlgFlagScatterplot::CDlgFlagScatterplot(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CDlgWorkbookFiltered(&workbook, IDD_FLAG_SCATTER_PLOT, pParent), m_session(workbook) {
  setWindowTitle(QStringLiteral("Flag By Scatter Plot"));
  m_bColorCodeByFlag = ReadFlagWindowInt(kSection, "ColorCodeByFlag", 0) == 1;
  // The stored value is used as an index into the three shape buttons, so anything outside 0 to 2
  // has to be pulled back into range.
  m_nSelectionMode = std::clamp(ReadFlagWindowInt(kSection, "SelectionMode", 0), 0, 2);

  auto* pLeft = new QVBoxLayout;
  auto* pPlotRow = new QHBoxLayout;
  pPlotRow->addWidget(MakeFlagDialogLabel(this, 5700, "Plot"));
  m_pYDataset = new CComboBoxOfDatasets(this);
  m_pYColumn = new CComboBoxOfColumns(this);
  m_pXDataset = new CComboBoxOfDatasets(this);
  m_pXColumn = new CComboBoxOfColumns(this);
  SetControlID(*m_pYDataset, IDC_SCATTER_Y_DATASET);
  SetControlID(*m_pYColumn, IDC_SCATTER_Y_COLUMN);
  SetControlID(*m_pXDataset, IDC_SCATTER_X_DATASET);
  SetControlID(*m_pXColumn, IDC_SCATTER_X_COLUMN);
  pLeft->addLayout(pPlotRow);
  pLeft->addWidget(m_pYDataset);
  pLeft->addWidget(m_pYColumn);
  pLeft->addWidget(MakeFlagDialogLabel(this, 3930, "versus"));
  pLeft->addWidget(m_pXDataset);
  pLeft->addWidget(m_pXColumn);
  m_pColorByFlag = new QCheckBox(QStringLiteral("Color code by flag"), this);
  SetControlID(*m_pColorByFlag, IDC_SCATTER_COLOR_BY_FLAG);
  pLeft->addWidget(m_pColorByFlag);
  auto* pShapes = new QHBoxLayout;
  pShapes->addWidget(MakeFlagDialogLabel(this, 6522, "Select"));
  auto* pGroup = new QButtonGroup(this);
  const int shapeIDs[3] = {IDC_SCATTER_FREEHAND, IDC_SCATTER_RECTANGLE, IDC_SCATTER_TRIANGLE};
  const char* shapeTexts[3] = {"F", "R", "T"};
  // The position in this array is also the button's group ID, the value kept in m_nSelectionMode
  // and the shape given to the plot. Reordering the buttons would change what a remembered number
  // selects.
  for (int n = 0; n < 3; ++n) {
    m_apShapes[n] = new QRadioButton(QString::fromUtf8(shapeTexts[n]), this);
    SetControlID(*m_apShapes[n], shapeIDs[n]);
    pGroup->addButton(m_apShapes[n], n);
    pShapes->addWidget(m_apShapes[n]);
  }
  pShapes->addStretch(1);
  pLeft->addLayout(pShapes);
  pLeft->addWidget(MakeFlagDialogLabel(this, 3774, "Data columns to flag:"));
  m_pDatasetToFlag = new CComboBoxOfDatasets(this);
  SetControlID(*m_pDatasetToFlag, IDC_SCATTER_DATASET_TO_FLAG);
  pLeft->addWidget(m_pDatasetToFlag);
  m_pSelectAll = new QCheckBox(QStringLiteral("Select all"), this);
  SetControlID(*m_pSelectAll, IDC_SCATTER_SELECT_ALL);
  // The third state shows that only some columns are ticked. What a click does is decided from the
  // list and not from the state that Qt moves the box to.
  m_pSelectAll->setTristate(true);
  pLeft->addWidget(m_pSelectAll);
  m_pColumns = new CCheckboxListOfColumns(this);
  SetControlID(*m_pColumns, IDC_SCATTER_COLUMNS_TO_FLAG);
  pLeft->addWidget(m_pColumns, 1);
  pLeft->addWidget(MakeFlagDialogLabel(this, 2932, "Flag to apply or remove:"));
  m_pFlags = new CComboBoxOfFlags(this);
  SetControlID(*m_pFlags, IDC_SCATTER_FLAG);
  pLeft->addWidget(m_pFlags);
  const int commandIDs[3] = {IDC_SCATTER_APPLY, IDC_SCATTER_REMOVE, IDC_SCATTER_REMOVE_ALL};
  const char* commandTexts[3] = {"Apply &Flag to Selection", "&Remove Flag from Selection",
                                 "Remove &All Flags from Selection"};
  // The index n is handed to OnFlagCommand and becomes the type of the flag instruction, so the
  // order of IDs and texts has to follow the instruction codes.
  for (int n = 0; n < 3; ++n) {
    m_apCommands[n] = new QPushButton(QString::fromUtf8(commandTexts[n]), this);
    SetControlID(*m_apCommands[n], commandIDs[n]);
    // In a dialog Qt makes push buttons auto-default, so Enter could trigger a flag command while
    // one has the focus.
    m_apCommands[n]->setAutoDefault(false);
    pLeft->addWidget(m_apCommands[n]);
    connect(m_apCommands[n], &QPushButton::clicked, this, [this, n] { OnFlagCommand(n); });
  }
  m_pFilterPlaceholder = new QWidget(this);
  SetControlID(*m_pFilterPlaceholder, IDC_FILTER_PLACEHOLDER);
  m_pFilterPlaceholder->setMinimumSize(kFilterWidth, kFilterHeight);
  // The filter panel is laid over this empty widget, and eventFilter moves it along whenever the
  // layout moves or resizes the placeholder.
  m_pFilterPlaceholder->installEventFilter(this);
  pLeft->addWidget(m_pFilterPlaceholder);
  pLeft->addWidget(MakeFlagDialogLabel(this, 5216, "Results"));
  auto* pStepRow = new QHBoxLayout;
  pStepRow->addWidget(MakeFlagDialogLabel(this, 6866, "Time step of comparison:"));
  m_pTimeStep = MakeFlagDialogLabel(this, IDC_SCATTER_TIME_STEP, "");
  pStepRow->addWidget(m_pTimeStep);
  pLeft->addLayout(pStepRow);
  auto* pCountRow = new QHBoxLayout;
  pCountRow->addWidget(MakeFlagDialogLabel(this, 5606, "Number of points selected:"));
  m_pPointCount = MakeFlagDialogLabel(this, IDC_SCATTER_POINT_COUNT, "0");
  pCountRow->addWidget(m_pPointCount);
  pLeft->addLayout(pCountRow);
  m_pBestFit = new QCheckBox(QStringLiteral("Show line of best fit"), this);
  SetControlID(*m_pBestFit, IDC_SCATTER_BEST_FIT);
  m_pZeroIntercept = new QCheckBox(QStringLiteral("Force zero intercept"), this);
  SetControlID(*m_pZeroIntercept, IDC_SCATTER_ZERO_INTERCEPT);
  pLeft->addWidget(m_pBestFit);
  pLeft->addWidget(m_pZeroIntercept);

  m_pPlot = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pPlot, IDC_SCATTER_PLOT);
  m_pPlot->m_bPointSelection = true;
  // Through this pointer the plot reports back to the dialog when points are picked, which ends in
  // OnPointsSelected.
  m_pPlot->m_pCallback = this;
  m_pPlot->m_bXIsPointIndex = false;
  m_pPlot->SetDoubleBuffered(true);
  // The left column scrolls up and down where the screen is lower than it.
  auto* pLeftColumn = new QWidget(this);
  pLeft->setContentsMargins(0, 0, 0, 0);
  pLeftColumn->setLayout(pLeft);
  m_pLeftScroller = new QScrollArea(this);
  m_pLeftScroller->setFrameShape(QFrame::NoFrame);
  m_pLeftScroller->setWidgetResizable(true);
  // No sideways scrolling is needed because KeepLeastSize keeps the scroller as wide as its
  // contents plus the vertical scroll bar.
  m_pLeftScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_pLeftScroller->setWidget(pLeftColumn);
  auto* pBody = new QHBoxLayout;
  pBody->addWidget(m_pLeftScroller);
  pBody->addWidget(m_pPlot, 1);
  auto* pButtons = new QHBoxLayout;
  auto* pHelp = new QPushButton(QStringLiteral("Help"), this);
  SetControlID(*pHelp, 9);
  pHelp->setAutoDefault(false);
  m_pOK = new QPushButton(QStringLiteral("OK"), this);
  SetControlID(*m_pOK, IDOK);
  m_pOK->setDefault(true);
  m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
  SetControlID(*m_pCancel, IDCANCEL);
  m_pCancel->setAutoDefault(false);
  pButtons->addWidget(pHelp);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pOK);
  pButtons->addWidget(m_pCancel);
  auto* pMain = new QVBoxLayout(this);
  pMain->setContentsMargins(4, 4, 4, 4);
  pMain->addLayout(pBody, 1);
  pMain->addLayout(pButtons);
  // Works with the placeholder's first guess of a size. FitFilterPlaceholder calls it again once
  // the panel exists and asks for more room.
  KeepLeastSize();

  // The remembered choices are on the controls before anything reads them.
  UpdateData(false);
  connect(m_pOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
  // Flags are applied to the workbook while the dialog is open, so closing it by accident matters.
  // The state is passed as a function so that it is asked when the key is pressed and not now.
  KeepAppliedFlaggingFromEscapeAndClose(*this, *m_pCancel, [this] { return m_session.HasChanges(); });
  // Qt emits activated only for a choice by the user, so filling the combo boxes from code does
  // not run these handlers.
  connect(m_pDatasetToFlag, &QComboBox::activated, this, [this] { OnDatasetToFlagChanged(); });
  // Wires the dataset box of one axis. The flag bX says which axis it is, so that the column on
  // the other axis can be passed on and avoided as the default.
  const auto axisDataset = [this](CComboBoxOfDatasets* pDatasets, CComboBoxOfColumns* pColumns, bool bX) {
    connect(pDatasets, &QComboBox::activated, this, [this, pDatasets, pColumns, bX] {
      UpdateData(true);
      // The columns are refilled before the redraw, because OnOptionsChanged reads the chosen keys
      // from the combo boxes.
      FillColumnCombo(*pColumns, *pDatasets, (bX ? m_pYColumn : m_pXColumn)->GetSelectedColumnKey(), bX);
      OnOptionsChanged();
      CheckPlottedColumns();
      pDatasets->setFocus();
    });
  };
  axisDataset(m_pXDataset, m_pXColumn, true);
  axisDataset(m_pYDataset, m_pYColumn, false);
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pXColumn, m_pYColumn}) {
    connect(pCombo, &QComboBox::activated, this, [this] {
      OnOptionsChanged();
      CheckPlottedColumns();
    });
  }
  connect(m_pColorByFlag, &QCheckBox::clicked, this, [this] { OnOptionsChanged(); });
  for (QRadioButton* pShape : m_apShapes) {
    connect(pShape, &QRadioButton::clicked, this, [this] { OnOptionsChanged(); });
  }
  // The fit options change neither the columns nor the selection shape, so they redraw without
  // refilling the filter panel's entries.
  for (QCheckBox* pFit : {m_pBestFit, m_pZeroIntercept}) {
    connect(pFit, &QCheckBox::clicked, this, [this] {
      UpdateData(true);
      DrawPlot();
      UpdateControls();
    });
  }
  // Qt does not emit clicked when the state is set from code, so UpdateControls can set this box
  // without running the handler again.
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAllColumns(); });
  // Unlike clicked, itemChanged also fires for ticks set from code. The guard keeps a fill or a
  // tick of many columns from updating the controls once per item.
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] {
    if (!m_bUpdatingChecks) {
      UpdateControls();
    }
  });
}

// The choices are written however the dialog ends, so they are remembered after Cancel too.
CDlgFlagScatterplot::~CDlgFlagScatterplot() {
  WriteFlagWindowInt(kSection, "ColorCodeByFlag", m_bColorCodeByFlag ? 1 : 0);
  WriteFlagWindowInt(kSection, "SelectionMode", m_nSelectionMode);
}

bool CDlgFlagScatterplot::OnInitDialog() {
  const platform::CWaitCursor wait;
  CDlgWorkbookFiltered::OnInitDialog();
  // Fills the lists and draws the plot for the first time. The base class has run by now, and
  // DrawPlot needs the filter criteria that it returns early without.
  RefreshFromWorkbook();
  // Before the window is first laid out.
  FitFilterPlaceholder();
  return false;
}

bool CDlgFlagScatterplot::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // The panel is not in the layout: it follows its placeholder, which the
  // layout moves.
  if (pWatched == m_pFilterPlaceholder && GetFilterSubdialog() != nullptr &&
      (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize)) {
    // The event is only observed here and still goes on to the base class, so the placeholder
    // handles its own move or resize as usual.
    PositionFilterSubdialog();
  }
  return CDlgWorkbookFiltered::eventFilter(pWatched, pEvent);
}

// Qt sends a layout request when the size needs of a child change, for instance when the panel
// shows more rows. The placeholder is adjusted before the base class handles the request, so the
// layout sees the new minimum.
bool CDlgFlagScatterplot::event(QEvent* pEvent) {
  if (pEvent->type() == QEvent::LayoutRequest) {
    FitFilterPlaceholder();
  }
  return CDlgWorkbookFiltered::event(pEvent);
}

void CDlgFlagScatterplot::FitFilterPlaceholder() {
  // The panel's rows decide its size; the placeholder keeps room for them.
  if (GetFilterSubdialog() == nullptr) {
    // Layout requests can arrive before the panel has been made, and the placeholder then keeps
    // its starting size.
    return;
  }
  // The hint is raised to the starting size in each direction by itself: a panel asking for 300 by
  // 120 gets 300 by 170.
  const QSize needed = GetFilterSubdialog()->sizeHint().expandedTo(QSize(kFilterWidth, kFilterHeight));
  // Setting a size can bring another layout request and so lead back here. Acting only on a change
  // ends that loop.
  if (m_pFilterPlaceholder->minimumSize() != needed) {
    m_pFilterPlaceholder->setMinimumSize(needed);
    KeepLeastSize();
  }
}

// Has to run again after a change of the placeholder's minimum, since both the width of the left
// column and the least size of the window follow from it.
void CDlgFlagScatterplot::KeepLeastSize() {
  // The left column as wide as its controls, with room for its scroll bar;
  // as high as they need where the screen has room, scrolling where not.
  QWidget& column = *m_pLeftScroller->widget();
  m_pLeftScroller->setMinimumWidth(column.minimumSizeHint().width() +
                                   m_pLeftScroller->verticalScrollBar()->sizeHint().width());
  // Width and height are raised separately, so a need of 800 by 900 gives 866 by 900.
  SetDesignMinimumSize(*this, GetLeastSizeUnscrolled(*this, *m_pLeftScroller).expandedTo(QSize(kLeastWidth, kLeastHeight)));
}

void CDlgFlagScatterplot::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // The dataset boxes come first because the column boxes below are filled for the dataset chosen
  // in them.
  for (CComboBoxOfDatasets* pCombo : {m_pYDataset, m_pXDataset, m_pDatasetToFlag}) {
    pCombo->FillFromWorkbook(*m_pWorkbook, true, false, false);
  }
  // On the first fill Y has no column yet, so X may take the primary one. Y is filled afterwards
  // with the new choice of X as the key to avoid. If there is no primary column, X takes the
  // second entry and Y the first.
  FillColumnCombo(*m_pXColumn, *m_pXDataset, m_pYColumn->GetSelectedColumnKey(), true);
  FillColumnCombo(*m_pYColumn, *m_pYDataset, m_pXColumn->GetSelectedColumnKey(), false);
  // Returns early when the dataset to flag has not changed, so the controls are brought up to date
  // here as well.
  OnDatasetToFlagChanged();
  UpdateData(false);
  UpdateControls();
}

// With true the controls are read into the members, with false the members are written to the
// controls. The filter panel goes the same way in the same call.
void CDlgFlagScatterplot::UpdateData(bool bSave) {
  // The constructor calls this before the panel has been made.
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(bSave);
  }
  if (bSave) {
    m_bColorCodeByFlag = m_pColorByFlag->isChecked();
    m_bShowBestFit = m_pBestFit->isChecked();
    m_bForceZeroIntercept = m_pZeroIntercept->isChecked();
    // If no shape button is checked the earlier mode stays, so the index can't become invalid.
    for (int n = 0; n < 3; ++n) {
      if (m_apShapes[n]->isChecked()) {
        m_nSelectionMode = n;
      }
    }
  } else {
    m_pColorByFlag->setChecked(m_bColorCodeByFlag);
    m_pBestFit->setChecked(m_bShowBestFit);
    m_pZeroIntercept->setChecked(m_bForceZeroIntercept);
    m_apShapes[m_nSelectionMode]->setChecked(true);
  }
}

// Refills one axis and picks a column in this order: the one chosen before, then the primary
// column of the dataset unless the other axis has it, then a fixed entry of the list.
void CDlgFlagScatterplot::FillColumnCombo(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets,
                                          const TriKey& otherKey, bool bSecondEntryFallback) {
  // Read before the list is cleared, because the choice goes with the entries.
  const TriKey kept = combo.GetSelectedColumnKey();
  combo.clear();
  // With no dataset the box stays empty, and the key read from it later finds no column.
  if (m_pWorkbook->GetDatasetIDs(true).empty()) {
    return;
  }
  combo.FillFromWorkbook(*m_pWorkbook,
                         aeolyx_engine_lib::CColumnExpression(
                             datasets.GetSelectedDatasetID(), aeolyx_engine_lib::STypeSubtypeKey{},
                             aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                             aeolyx_engine_lib::EColumnOriginFilter::ANY,
                             aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER),
                         false);
  // The old column has to exist in the workbook and also be in the new list: after a change of
  // dataset it may still exist but belong to the other one.
  if (m_pWorkbook->GetDataColumn(kept) != nullptr && combo.SelectColumnKey(m_pWorkbook, kept)) {
    return;
  }
  const TriKey primary = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetPrimaryColumnKey(
      datasets.GetSelectedDatasetID(), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
  if (!primary.m_sColumnID.empty() && !(primary == otherKey) && combo.SelectColumnKey(m_pWorkbook, primary)) {
    return;
  }
  // The second entry is used only where the list has one, so a dataset with a single column gives
  // index 0.
  if (combo.count() > 0) {
    combo.setCurrentIndex(bSecondEntryFallback && combo.count() > 1 ? 1 : 0);
  }
}

void CDlgFlagScatterplot::OnDatasetToFlagChanged() {
  const std::string selected = m_pDatasetToFlag->GetSelectedDatasetID();
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(selected);
  // Choosing the same dataset again changes nothing, so the session, the ticks and the chosen flag
  // stay as they are.
  if (pDataset == nullptr || pDataset->m_pDataFrame == nullptr || selected == m_session.GetDatasetID()) {
    return;
  }
  // The earlier dataset's changes stay, as a finished revision.
  m_session.Begin(selected, pDataset->IsModified());
  UpdateData(true);
  // Filling the list emits itemChanged. Without the guard the controls would be updated while the
  // list is half filled.
  m_bUpdatingChecks = true;
  m_pColumns->FillFromWorkbook(*m_pWorkbook,
                               aeolyx_engine_lib::CColumnExpression(selected, aeolyx_engine_lib::STypeSubtypeKey{},
                                                                    aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
                                                                    aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                                                    aeolyx_engine_lib::EColumnSortOrder::NONE),
                               false);
  m_bUpdatingChecks = false;
  m_pFlags->FillFromFlags(pDataset->m_pDataFrame->GetFlagManager().GetFlagList());
  if (m_pFlags->count() > 0) {
    m_pFlags->setCurrentIndex(0);
  }
  OnDatasetSelectionChanged();
  // Redraws on the new dataset's time grid. The session has begun above, and
  // GetComparisonTimeContext finds the dataset through it.
  OnOptionsChanged();
  CheckPlottedColumns();
}

// The common path for a change of axis, colouring or shape. The panel learns the plotted columns
// first, then the controls are read, and only then is the plot drawn with the result.
void CDlgFlagScatterplot::OnOptionsChanged() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->m_akAnalysedColumns = {m_pXColumn->GetSelectedColumnKey(),
                                                     m_pYColumn->GetSelectedColumnKey()};
    m_upSubdlgFilterSettings->RefillEntryCombo();
    m_upSubdlgFilterSettings->UpdateControlStates();
  }
  UpdateData(true);
  // Set after UpdateData has read the shape buttons, otherwise the plot would get the earlier
  // shape.
  m_pPlot->m_nSelectionShape = m_nSelectionMode;
  DrawPlot();
  UpdateControls();
}

// The panel's values are read before the draw and written back after it, so the panel shows the
// criteria that the plot was made with.
void CDlgFlagScatterplot::OnFilterSettingsChanged() {
  UpdateData(true);
  DrawPlot();
  UpdateData(false);
  UpdateControls();
  repaint();
}

// Ticks the plotted columns as the likely ones to flag. The guard turns the two ticks into one
// update of the controls at the end.
void CDlgFlagScatterplot::CheckPlottedColumns() {
  m_bUpdatingChecks = true;
  m_pColumns->CheckColumnKeys({m_pXColumn->GetSelectedColumnKey(), m_pYColumn->GetSelectedColumnKey()}, true);
  m_bUpdatingChecks = false;
  UpdateControls();
}

void CDlgFlagScatterplot::OnSelectAllColumns() {
  m_bUpdatingChecks = true;
  // Decided from the list: if the enabled columns are all ticked the click clears them, otherwise
  // it ticks them, also when only some were ticked. UpdateControls then puts the right state on
  // the box.
  if (m_pColumns->AreAllEnabledChecked()) {
    m_pColumns->UncheckAll();
  } else {
    m_pColumns->CheckAllEnabled();
  }
  m_bUpdatingChecks = false;
  UpdateControls();
}

// The grid comes from the dataset to flag and not from the plotted ones. Columns with another time
// step are resampled to it, so each plotted point stands for a step that can be flagged.
CTimeContext CDlgFlagScatterplot::GetComparisonTimeContext() const {
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(m_session.GetDatasetID());
  if (pDataset == nullptr || pDataset->m_pDataFrame == nullptr) {
    return {};
  }
  const aeolyx_engine_lib::CDataFrame& frame = *pDataset->m_pDataFrame;
  return CTimeContext(frame.GetReferenceDate(), frame.GetTimeStep());
}

// Reads both columns on the chain's steps and keeps the steps where both have a value. The chain
// is changed along with the vectors, so all four describe the same points on return.
void CDlgFlagScatterplot::ReadPairs(CSegmentChain& chain, std::vector<float>& x, std::vector<float>& y,
                                    std::vector<std::int64_t>& steps) const {
  x.clear();
  y.clear();
  steps.clear();
  // Without a time grid there are no steps to read, and the three vectors are left empty.
  if (!chain.HasTimeGrid()) {
    return;
  }
  const CDataColumn* pX = m_pWorkbook->GetResampledDataColumn(m_pXColumn->GetSelectedColumnKey(), chain);
  const CDataColumn* pY = m_pWorkbook->GetResampledDataColumn(m_pYColumn->GetSelectedColumnKey(), chain);
  x = pX != nullptr ? pX->GetValues(chain, true) : std::vector<float>();
  y = pY != nullptr ? pY->GetValues(chain, true) : std::vector<float>();
  steps = chain.GetTimeStepIndices();
  const std::size_t read = steps.size();
  KeepCompletePairs(x, y, steps);
  const bool bAllKept = steps.size() == read;
  if (!bAllKept) {
    // Keeps the n-th step of the chain with the n-th point. If the chain has the steps 10, 11 and
    // 12 and Y has no value at 11, it becomes 10 and 12, and picking point 1 then flags step 12
    // and not 11.
    chain.SetTimeStepIndices(steps);
  }
}

// Rebuilds the whole plot from the workbook. It also replaces m_chainPlotted and m_aSeries, which
// translate picked points, so a selection made on the earlier plot must not be used after this
// call.
void CDlgFlagScatterplot::DrawPlot() {
  CFilterCriteria* pCriteria = GetFilterCriteria();
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pCriteria == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  // The last paint may leave the wide registers' upper halves in use,
  // which slows every float loop of the pairing, fit and drawing after it.
  platform::ClearWideVectorUppers();
  const TriKey xKey = m_pXColumn->GetSelectedColumnKey();
  const TriKey yKey = m_pYColumn->GetSelectedColumnKey();
  const CDataColumn* pX = m_pWorkbook->GetDataColumn(xKey);
  const CDataColumn* pY = m_pWorkbook->GetDataColumn(yKey);
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  // Calculated columns are brought up to date before any of their values are read for the pairs.
  if ((pX != nullptr && pX->IsCalculated()) || (pY != nullptr && pY->IsCalculated())) {
    // A calculated column may lag behind an input changed since it ran.
    aeolyx_engine_lib::CWorkbookChangerDoNothingOnDestruction(*m_pWorkbook, pStatus).CalculateColumnsInWorkbook();
  }
  // Removing the series is followed further down by applying these settings again, so that a
  // redraw keeps what the user had set on the plot.
  const plotting::CSettingsGroupMPlotCurvilinear kept = m_pPlot->GetSettingsGroup();
  m_pPlot->RemoveAllSeries();
  // The name of the dataset is added to the labels only when there are at least two to tell apart.
  const bool bNames = m_pWorkbook->GetDatasetIDs(false).size() >= 2;
  const std::string xLabel = pX != nullptr ? pX->GetLabel(bNames) : std::string();
  const std::string yLabel = pY != nullptr ? pY->GetLabel(bNames) : std::string();
  const std::string yUnits = pY != nullptr ? pY->GetUnitsText() : std::string();
  std::string title = yLabel + " vs. " + xLabel;
  // A copy, because the time context of the flagged dataset is set on it and the panel's own
  // criteria must stay as they are.
  CFilterCriteria filter(*pCriteria);
  const CTimeContext grid = GetComparisonTimeContext();
  filter.SetTimeContext(grid);
  const std::string description = aeolyx_engine_lib::DescribeFilterCriteriaForWorkbook(filter, *m_pWorkbook, bNames);
  if (!description.empty()) {
    title += ", " + description;
  }
  m_chainPlotted = aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, {xKey, yKey}, filter, pStatus);
  std::vector<float> xs;
  std::vector<float> ys;
  std::vector<std::int64_t> steps;
  // With colour coding every series lies within the base (the filter
  // without its flag criterion): the base's pairs are read once and each
  // series' picked from them. They are the plotted pairs too when the
  // flag criterion leaves every step of the base.
  CSegmentChain base;
  std::vector<float> baseXs;
  std::vector<float> baseYs;
  std::vector<std::int64_t> baseSteps;
  bool bPlottedIsBase = false;
  if (m_bColorCodeByFlag) {
    CFilterCriteria unflagged(filter);
    unflagged.ClearFlagCriterion();
    base = aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, {xKey, yKey}, unflagged, pStatus);
    // Compared before ReadPairs, which may drop steps from base and make it differ from a plotted
    // chain that has not been read yet.
    bPlottedIsBase = base.IsEqual(m_chainPlotted);
    ReadPairs(base, baseXs, baseYs, baseSteps);
  }
  if (bPlottedIsBase) {
    // ReadPairs has already narrowed base to the complete pairs, so the plotted chain gets the
    // same steps without reading the columns a second time.
    m_chainPlotted = base;
  } else {
    // Without colour coding this branch is taken, so xs, ys and steps are filled when they are
    // moved into the single series below.
    ReadPairs(m_chainPlotted, xs, ys, steps);
  }
  const std::vector<float>& plottedXs = bPlottedIsBase ? baseXs : xs;
  const std::vector<float>& plottedYs = bPlottedIsBase ? baseYs : ys;
  // Asked before the pairs move into their series.
  const bool bNoPair = plottedXs.empty();
  const CRegressionResultsLLS fit(plottedXs, plottedYs,
                                  m_bForceZeroIntercept ? CRegressionResultsLLS::THROUGH_ORIGIN
                                                        : CRegressionResultsLLS::WITH_INTERCEPT);
  // The pairs hold no missing value: their range in lanes.
  m_fFitXMin = 0.0f;
  m_fFitXMax = 0.0f;
  // Without a pair there is no range to look for, and both ends stay at 0.
  if (!plottedXs.empty()) {
    aeolyx_engine_lib::FindValueRange(plottedXs.data(), plottedXs.data() + plottedXs.size(), m_fFitXMin, m_fFitXMax);
  }
  // Two ends are enough for a straight line. With a slope of 2, an intercept of 1 and X from 0 to
  // 10 the line runs from 1 to 21.
  m_fFitYAtXMin = fit.m_fSlope * m_fFitXMin + fit.m_fIntercept;
  m_fFitYAtXMax = fit.m_fSlope * m_fFitXMax + fit.m_fIntercept;
  // A fit of fewer than two pairs, or of no spread, is none: no line, no
  // equation.
  const aeolyx_engine_lib::CFigureOutcome fitOutcome = fit.GetOutcome();
  m_sFitEquation = fitOutcome.IsMade() ? fit.GetEquationText(true, 5) : std::string();
  // Stays empty without colour coding. With it, the entries have the same order as the series
  // given to the plot, which GetSelectedTimeSteps relies on.
  m_aSeries.clear();
  if (m_bColorCodeByFlag) {
    // Each series is one flag's steps within the base.
    const std::vector<aeolyx_engine_lib::CFlag> flags =
        aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetFlagsByID(filter.m_flagCriterion.m_setSelectedFlagIDs);
    for (const aeolyx_engine_lib::CFlag& flag : flags) {
      aeolyx_engine_lib::CFilterCriterionFlag only(std::set<std::string>{flag.m_sFlagID});
      // Unflagged in both columns; a real flag in either.
      only.m_bAllColumns = flag.m_sFlagID == kUnflagged;
      CFilterCriteria byFlag(only);
      byFlag.SetTimeContext(grid);
      CSegmentChain chain =
          aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, {xKey, yKey}, byFlag, pStatus);
      // The filter for one flag knows nothing of the other criteria. Cutting its steps down to
      // base brings them in, and leaves out the steps without a complete pair.
      chain.And(base);
      std::vector<float> fx;
      std::vector<float> fy;
      std::vector<std::int64_t> flagSteps;
      PickPairs(baseXs, baseYs, baseSteps, chain.GetSegments(), fx, fy, flagSteps);
      // The chain has to hold exactly the steps of the picked pairs, otherwise a point's index
      // would lead to another step.
      if (flagSteps.size() != static_cast<std::size_t>(chain.GetNumberOfTimeSteps())) {
        chain.SetTimeStepIndices(flagSteps);
      }
      // The plot gets the chain before the next line moves it into m_aSeries. The other way round
      // it would be given a moved-from chain.
      AddPickableSeries(std::move(fx), std::move(fy), std::move(flagSteps), chain, flag.m_iColor, flag.m_sFlagID, yUnits);
      m_aSeries.push_back({flag.m_sFlagID, std::move(chain)});
    }
  } else {
    const std::uint32_t color =
        pY != nullptr ? static_cast<std::uint32_t>(aeolyx_engine_lib::GetDisplayColor(*pY)) : kMissingColumnColor;
    AddPickableSeries(std::move(xs), std::move(ys), std::move(steps), m_chainPlotted, color, "Data", yUnits);
  }
  // Added after the data, so that the lists of picked points for the data series keep their
  // positions from 0 on.
  if (m_bShowBestFit && fitOutcome.IsMade()) {
    m_pPlot->AddXYSeries({m_fFitXMin, m_fFitXMax}, {m_fFitYAtXMin, m_fFitYAtXMax}, 0, m_sFitEquation, yUnits, true,
                         plotting::STYLE_LINE, false);
  }
  m_pPlot->ApplySettingsGroup(kept, true, false);
  plotting::MPlotRectangularSettings& texts = m_pPlot->GetRectangularSettings();
  texts.m_astrDefaultTexts[plotting::TEXT_TITLE] = title;
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = xLabel;
  texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = pX != nullptr ? pX->GetUnitsText() : std::string();
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = yLabel;
  texts.m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = yUnits;
  // No pair under the filter: the plot says why instead of empty axes.
  m_pPlot->SetNothingToShowReason(
      bNoPair ? std::string("No pair to show: no time step holds values of both columns under the filter.")
                        : std::string());
  m_pPlot->Refresh();
  m_pPlot->show();
  m_pPlot->update();
}

void CDlgFlagScatterplot::AddPickableSeries(std::vector<float> x, std::vector<float> y,
                                            std::vector<std::int64_t> steps, const CSegmentChain& chain,
                                            std::uint32_t color, const std::string& name, const std::string& units) {
  // Markers with their time steps and no colour values: the plot's
  // pickable kind of series, drawn in the series' colour.
  m_pPlot->AddColorSchemeSeries(std::move(x), std::move(y), std::make_unique<std::vector<std::int64_t>>(std::move(steps)), color, name,
                                units, chain, true);
}

// If the user has cleared all ticks, picking points ticks the plotted columns again. Existing
// ticks are left alone.
void CDlgFlagScatterplot::OnPointsSelected() {
  if (m_pColumns->GetCheckedIndices().empty()) {
    CheckPlottedColumns();
  }
  UpdateControls();
}

CSegmentChain CDlgFlagScatterplot::GetSelectedTimeSteps() const {
  // Starts empty on the grid of the dataset to flag. A step that carries two flags can be picked
  // in two series, and merging the chains makes it count once.
  CSegmentChain steps(GetComparisonTimeContext());
  const std::vector<std::vector<std::size_t>>& lists = m_pPlot->GetSelectedPoints();
  if (m_bColorCodeByFlag) {
    // The flag series come first; the best-fit line's list, last, is no
    // time step.
    for (std::size_t i = 0; i < m_aSeries.size() && i < lists.size(); ++i) {
      AddIndexedSteps(m_aSeries[i].m_chain, lists[i], steps);
    }
  } else if (!lists.empty()) {
    AddIndexedSteps(m_chainPlotted, lists.front(), steps);
  }
  return steps;
}

// Handles the three flag buttons, with the action as the instruction type. It needs picked points
// and at least one ticked column, and warns without changing anything if either is lacking.
void CDlgFlagScatterplot::OnFlagCommand(std::int32_t action) {
  const std::vector<std::vector<std::size_t>>& lists = m_pPlot->GetSelectedPoints();
  if (lists.empty()) {
    ShowFlagDialogWarning(this, kNeedPoints);
    return;
  }
  const std::vector<TriKey> columns = m_pColumns->GetCheckedColumnKeys();
  if (columns.empty()) {
    ShowFlagDialogWarning(this, kNeedColumn);
    return;
  }
  const platform::CWaitCursor wait;
  aeolyx_engine_lib::SFlagInstruction instruction;
  instruction.m_idFlag = m_pFlags->GetSelectedFlagID();
  instruction.m_iType = action;
  // An instruction covers one dataset, so the IDs are taken for the dataset of the first ticked
  // column.
  instruction.m_asColumnIDs = aeolyx_engine_lib::GetColumnIDsOfDataset(columns, columns.front().m_sDatasetID);
  // Has to be read before DrawPlot, which replaces the chains that turn the picked points into
  // steps.
  instruction.m_segments = GetSelectedTimeSteps();
  // Applying a flag to no steps is skipped. The two removing commands are passed to the session
  // either way.
  if (action != aeolyx_engine_lib::FLAG_INSTRUCTION_APPLY || instruction.m_segments.GetNumberOfTimeSteps() > 0) {
    m_session.Apply(instruction);
    if (m_upSubdlgFilterSettings != nullptr) {
      // The flags present may have changed, and the panel offers them as filter entries.
      m_upSubdlgFilterSettings->RefillControls();
    }
  }
  // The picks were made on the plot as it was: redraw it from the data.
  DrawPlot();
  UpdateControls();
}

// Derives the result texts and the state of the boxes and buttons from the list, the plot and the
// session, so it is called after any of them changes.
void CDlgFlagScatterplot::UpdateControls() {
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(m_session.GetDatasetID());
  const std::int64_t step =
      pDataset != nullptr && pDataset->m_pDataFrame != nullptr ? pDataset->m_pDataFrame->GetTimeStep() : 0;
  // The step is kept in microseconds and the formatter takes nanoseconds. Without a dataset the
  // step is 0.
  m_pTimeStep->setText(
      QString::fromStdString(aeolyx_engine_lib::GetUserPreferences().FormatDuration(
          step * aeolyx_engine_lib::kNanosecondsPerMicrosecond, ' ', true)));
  const int overall = m_pColumns->GetOverallCheckState();
  // The list answers 1 when all are ticked and 2 when some are. Anything else is shown as
  // unticked.
  m_pSelectAll->setCheckState(overall == 1 ? Qt::Checked : (overall == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
  std::uint64_t count = 0;
  const std::vector<std::vector<std::size_t>>& lists = m_pPlot->GetSelectedPoints();
  // Leaves out the best-fit line, which is no data: with two flags and the line there are three
  // lists and two are counted. A step picked in two flag series adds two points here, though it is
  // flagged as one step.
  const std::size_t counted = m_bColorCodeByFlag ? std::min(lists.size(), m_aSeries.size()) : std::min<std::size_t>(lists.size(), 1);
  for (std::size_t i = 0; i < counted; ++i) {
    count += lists[i].size();
  }
  m_pPointCount->setText(QString::fromStdString(utilities::UInt64ToString(count, true)));
  // Forcing the line through the origin only matters for a line that is shown.
  m_pZeroIntercept->setVisible(m_bShowBestFit);
  // OK has nothing to keep until a flag has been applied or removed.
  m_pOK->setEnabled(m_session.HasChanges());
}

void CDlgFlagScatterplot::accept() {
  const platform::CWaitCursor wait;
  // Ends the session with its flagging kept in the workbook, before the dialog is closed.
  m_session.Close();
  CDlgWorkbookFiltered::done(QDialog::Accepted);
}

void CDlgFlagScatterplot::reject() {
  // If the user does not confirm, the dialog stays open with the flagging and the session as they
  // were.
  if (m_session.ConfirmAndCancel(this)) {
    CDlgWorkbookFiltered::done(QDialog::Rejected);
  }
}

}  // namespace ui
