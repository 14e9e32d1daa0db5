/*
 * Compares columns in three displays: a matrix, correlation against distance, and correlation by
 * direction sector. The first two share one matrix result and the third has its own; both are kept
 * until an input they depend on changes, and a null pointer tells Calculate to generate again. A
 * change runs ReadControls, Calculate, FillGridsAndGraphs, UpdateControlStates and LayoutControls
 * in that order. Choosing which columns of the matrix to show needs no new calculation. The
 * formatters read the results, so they are dropped before the results are.
 */
#include "ui/analysis/dlg_analyze_correlation.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>
#include <limits>

#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/formatters/correlation_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/filter_reach.h"
#include "ui/analysis/column_choice.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/combos/time_choices.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/popup_status.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "ui/plots/plot_correlation_by_sector.h"
#include "ui/plots/plot_correlation_vs_distance.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;

constexpr int kCorrelationMinimumWidthTwips = 12000;
constexpr int kCorrelationMinimumHeightTwips = 9000;
// The sector table's column left of the plots.
constexpr int kSectorGridWidth = 360;
constexpr int kCorrelationFirstRowTop = 8;

// FillColumnChoiceCombo indexes these texts with the choice's value, so their order must stay that
// of the constants from ALL_COLUMNS to NEAREST_COLUMNS.
const char* const kChoiceTexts[] = {"all columns", "primary columns", "columns nearest to"};

}  // namespace

CDlgAnalyzeCorrelation::CDlgAnalyzeCorrelation(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_CORRELATION, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  SetMinimumSizeInTwips(kCorrelationMinimumWidthTwips, kCorrelationMinimumHeightTwips);
  resize(1000, 700);
  LayoutControls();
}

CDlgAnalyzeCorrelation::~CDlgAnalyzeCorrelation() {
  // The formatters read the units.
  m_apFormatters.clear();
}

// Creates the controls and registers each left-hand row twice: m_leftColumn serves the column's
// width, m_stackedRows the vertical stacking. A new row belongs in both, and in
// m_apDirectionControls too if it shows only in the by-direction display.
void CDlgAnalyzeCorrelation::CreateControls() {
  auto* pDisplay = MakeAnalysisControl<QLabel>(*this, 6950, {8, kCorrelationFirstRowTop, 80, 18}, "Display");
  const int displayIDs[] = {IDC_CORRELATION_MATRIX, IDC_CORRELATION_VS_DISTANCE, IDC_CORRELATION_BY_DIRECTION};
  const char* const displayTexts[] = {"correlation matrix", "correlation vs. distance", "correlation by direction"};
  auto* pDisplayGroup = new QButtonGroup(this);
  std::vector<QWidget*> displays;
  for (int n = 0; n < 3; ++n) {
    m_apradDisplay[n] =
        MakeAnalysisControl<QRadioButton>(*this, displayIDs[n], {16, 28 + 22 * n, 250, 20}, displayTexts[n]);
    // The button's position in the group is also the value of m_nDisplay, which ReadControls takes
    // from the checked button's index.
    pDisplayGroup->addButton(m_apradDisplay[n], n);
    displays.push_back(m_apradDisplay[n]);
  }
  m_apradDisplay[m_nDisplay]->setChecked(true);
  auto* pType = MakeAnalysisControl<QLabel>(*this, 2630, {8, 98, 160, 18}, "Consider columns of type");
  m_pcmbType = MakeAnalysisControl<CComboBoxOfColumnTypes>(*this, IDC_CORRELATION_TYPE, {8, 118, 264, 24});
  auto* pChoice = MakeAnalysisControl<QLabel>(*this, 6955, {8, 148, 80, 18}, "encompassing");
  m_pcmbChoice = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_CORRELATION_CHOICE, {8, 168, 170, 24});
  m_pedtHeight = MakeAnalysisControl<QLineEdit>(*this, IDC_CORRELATION_HEIGHT, {184, 168, 60, 24});
  m_pHeightUnits = MakeAnalysisControl<QLabel>(*this, 6788, {248, 172, 24, 18}, "m");
  ShowKeptNumber(*m_pedtHeight, m_fNearestHeight);
  struct SColumnRow {
    int m_nCaptionID;
    const char* m_szCaption;
    int m_nComboID;
    CComboBoxOfColumns** m_ppCombo;
  };
  // The rows hold the addresses of the combo members, so the loop below can create each combo and
  // store it in its member.
  const SColumnRow columnRows[] = {{3930, "X variable", IDC_CORRELATION_X_COLUMN, &m_pcmbX},
                                   {5700, "Y variable", IDC_CORRELATION_Y_COLUMN, &m_pcmbY},
                                   {3424, "Direction sensor", IDC_CORRELATION_DIRECTION, &m_pcmbDirection}};
  int nTop = 200;
  m_leftColumn.AddRow({{pDisplay}});
  m_leftColumn.AddRow({displays});
  m_leftColumn.AddRow({{pType}});
  m_leftColumn.AddRow({{m_pcmbType}});
  m_leftColumn.AddRow({{pChoice}});
  m_leftColumn.AddRow({{m_pcmbChoice}, {m_pedtHeight}, {m_pHeightUnits}}, false);
  // Each row down to the next one's top.
  m_stackedRows.AddRow({pDisplay}, 20);
  // The stacking heights repeat the positions given at creation: from 8, the steps 20, 70, 20, 30,
  // 20 and 32 lead to 200, where the X variable's row starts. The 70 covers three radio buttons 22
  // apart.
  m_stackedRows.AddRow(displays, 70);
  m_stackedRows.AddRow({pType}, 20);
  m_stackedRows.AddRow({m_pcmbType}, 30);
  m_stackedRows.AddRow({pChoice}, 20);
  m_stackedRows.AddRow({m_pcmbChoice, m_pedtHeight, m_pHeightUnits}, 32);
  for (const SColumnRow& row : columnRows) {
    auto* pCaption = MakeAnalysisControl<QLabel>(*this, row.m_nCaptionID, {8, nTop, 100, 18}, row.m_szCaption);
    *row.m_ppCombo = MakeAnalysisControl<CComboBoxOfColumns>(*this, row.m_nComboID, {8, nTop + 20, 264, 24});
    m_leftColumn.AddRow({{pCaption}});
    m_leftColumn.AddRow({{*row.m_ppCombo}});
    m_stackedRows.AddRow({pCaption}, 20);
    m_stackedRows.AddRow({*row.m_ppCombo}, 30);
    m_apDirectionControls.push_back(pCaption);
    m_apDirectionControls.push_back(*row.m_ppCombo);
    // A caption of 20 and a combo of 30 make 50 a row, so the three rows end at 350, where the
    // sectors' row begins.
    nTop += 50;
  }
  auto* pSectors = MakeAnalysisControl<QLabel>(*this, 3192, {8, nTop + 2, 110, 18}, "Direction sectors");
  m_pcmbSectors = MakeAnalysisControl<CComboBoxOfSectors>(*this, IDC_CORRELATION_SECTORS, {122, nTop, 80, 24});
  auto* pShape = MakeAnalysisControl<QLabel>(*this, 4360, {8, nTop + 32, 60, 18}, "Shape");
  m_pradRose = MakeAnalysisControl<QRadioButton>(*this, IDC_CORRELATION_ROSE, {70, nTop + 30, 40, 20}, "P");
  m_pradCartesian = MakeAnalysisControl<QRadioButton>(*this, IDC_CORRELATION_CARTESIAN, {112, nTop + 30, 40, 20}, "C");
  auto* pShapeGroup = new QButtonGroup(this);
  pShapeGroup->addButton(m_pradRose, 0);
  pShapeGroup->addButton(m_pradCartesian, 1);
  m_pradRose->setChecked(true);
  // The time step's controls are left out of this list because all three displays use them.
  m_apDirectionControls.insert(m_apDirectionControls.end(),
                               {pSectors, m_pcmbSectors, pShape, m_pradRose, m_pradCartesian});
  auto* pTimeStep = MakeAnalysisControl<QLabel>(*this, 3360, {8, nTop + 62, 160, 18}, "Time step of comparison");
  m_pcmbTimeStep = MakeAnalysisControl<CComboBoxOfTimeSteps>(*this, IDC_CORRELATION_TIME_STEP, {8, nTop + 82, 180, 24});
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, nTop + 114, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{pSectors}, {m_pcmbSectors}}, false);
  m_leftColumn.AddRow({{pShape}, {m_pradRose}, {m_pradCartesian}}, false);
  m_leftColumn.AddRow({{pTimeStep}});
  m_leftColumn.AddRow({{m_pcmbTimeStep}});
  m_leftColumn.AddRow({{pPlaceholder}});
  m_pcmbTimeStep->Fill(false, false);
  // These four rows add up to 30 + 32 + 20 + 32 = 114, the placeholder's offset from nTop at
  // creation.
  m_stackedRows.AddRow({pSectors, m_pcmbSectors}, 30);
  m_stackedRows.AddRow({pShape, m_pradRose, m_pradCartesian}, 32);
  m_stackedRows.AddRow({pTimeStep}, 20);
  m_stackedRows.AddRow({m_pcmbTimeStep}, 32);

  const auto makeGrid = [this](int nID) {
    auto* pGrid = new CGridFormattedData(this);
    SetControlID(*pGrid, nID);
    pGrid->CreateGrid();
    return pGrid;
  };
  m_pGridR2 = makeGrid(IDC_CORRELATION_GRID_R2);
  m_pGridSteps = makeGrid(IDC_CORRELATION_GRID_STEPS);
  m_pGridDistance = makeGrid(IDC_CORRELATION_GRID_DISTANCE);
  m_pGridSectors = makeGrid(IDC_CORRELATION_GRID_SECTORS);
  m_pDistancePlot = new CPlotCorrelationVsDistance();
  m_pDistancePlot->setParent(this);
  SetControlID(*m_pDistancePlot, IDC_CORRELATION_PLOT_DISTANCE);
  m_pSectorPlot = new CPlotCorrelationBySector();
  m_pSectorPlot->setParent(this);
  SetControlID(*m_pSectorPlot, IDC_CORRELATION_PLOT_SECTORS);
  m_pRosePlot = new CPlotCorrelationBySectorRose();
  m_pRosePlot->setParent(this);
  SetControlID(*m_pRosePlot, IDC_CORRELATION_PLOT_ROSE);
  m_pFilterNote = MakeFilterNote(*this, IDC_CORRELATION_FILTER_NOTE);

  // The display must be read before the choice combo is filled, since it decides which choices are
  // offered. No result is dropped here, so going back to a display already calculated only fills
  // its tables and plots again.
  connect(pDisplayGroup, &QButtonGroup::idClicked, this, [this] {
    ReadControls();
    FillColumnChoiceCombo();
    OnSettingsChanged();
  });
  // FillGridsAndGraphs gives both shapes their data, so a change of shape only swaps which plot is
  // visible.
  connect(pShapeGroup, &QButtonGroup::idClicked, this, [this] {
    ReadControls();
    UpdateControlStates();
  });
  // The matrix depends on the type and the step; the choice only picks its rows.
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pcmbType, m_pcmbTimeStep}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      ResetUnits();
      OnSettingsChanged();
      pCombo->setFocus();
    });
  }
  // The matrix stays, so Calculate has nothing to generate for it and only the rows and columns
  // shown change.
  connect(m_pcmbChoice, &QComboBox::activated, this, [this] {
    OnSettingsChanged();
    m_pcmbChoice->setFocus();
  });
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pcmbX, m_pcmbY, m_pcmbDirection, m_pcmbSectors}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      // Only the sector result depends on these four combos. The formatters go first because they
      // hold references into it, and the matrix is kept for the other displays.
      m_apFormatters.clear();
      m_upBySector.reset();
      OnSettingsChanged();
      pCombo->setFocus();
    });
  }
  SetNumberField(*m_pedtHeight, QStringLiteral("Nearest height (m)"), 0.0, 1e4);
  // The height only picks columns out of the matrix, so a keystroke refills the tables and plots
  // without calculating. An entry that breaks the field's rules leaves the last display standing.
  // Qt emits textEdited for typing only, not for text set by code.
  connect(m_pedtHeight, &QLineEdit::textEdited, this, [this] {
    if (m_bSuspendUpdates || !NumberFieldsKeepTheirRules(*this)) {
      return;
    }
    const platform::CWaitCursor wait;
    ReadControls();
    FillGridsAndGraphs();
  });
}

void CDlgAnalyzeCorrelation::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeCorrelation::LayoutControls() {
  // Outside the by-direction display its rows take no room; the filter
  // panel follows the last row shown.
  const int nBottom = m_stackedRows.Stack(*this, kCorrelationFirstRowTop);
  QWidget* pPlaceholder = FindControl(*this, IDC_FILTER_PLACEHOLDER);
  pPlaceholder->move(pPlaceholder->x(), nBottom);
  // The panel is moved along with the placeholder so that both start right under the last visible
  // row; its height is adjusted at the end, once its top is settled.
  if (CSubdlgFilterSettings* pPanel = GetFilterSubdialog(); pPanel != nullptr && pPanel->IsCreated()) {
    pPanel->move(pPanel->x(), nBottom);
  }
  const int nLeft = FitLeftColumn() + 4;
  // The floors of 400 and 200 keep the area to the right from collapsing when the window is
  // smaller than that.
  const int nWidth = std::max(0, std::max(width(), 400) - nLeft - 1);
  const int nTop = PlaceFilterNote(*m_pFilterNote, nLeft, 4, nWidth);
  const QRect area(nLeft, nTop, nWidth, std::max(0, std::max(height(), 200) - nTop - 1));
  // The two halves leave a gap of 4 pixels. An area 601 high gives an upper part of 298 and a
  // lower part of 299 that starts 302 below the top.
  const int nHalf = area.height() / 2;
  const QRect upper(area.x(), area.y(), area.width(), nHalf - 2);
  const QRect lower(area.x(), area.y() + nHalf + 2, area.width(), area.height() - nHalf - 2);
  m_pGridR2->setGeometry(upper);
  m_pDistancePlot->setGeometry(upper);
  m_pGridSteps->setGeometry(lower);
  m_pGridDistance->setGeometry(lower);
  // The table gives way before the plots get a negative width: an area 700 wide leaves them 340,
  // and one of 360 or less leaves them none.
  const int nSectorWidth = std::min(kSectorGridWidth, area.width());
  m_pGridSectors->setGeometry(area.x(), area.y(), nSectorWidth, area.height());
  const QRect plots(area.x() + nSectorWidth, area.y(), std::max(0, area.width() - nSectorWidth), area.height());
  m_pSectorPlot->setGeometry(plots);
  m_pRosePlot->setGeometry(plots);
  ExtendFilterPanelToBottom();
}

// Refills every combo while keeping the user's choices where they still exist, then calculates
// anew. With no dataset it stops early, so the old results stay and m_bSuspendUpdates is not
// cleared.
void CDlgAnalyzeCorrelation::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  ResetUnits();
  RefillTypesKeepingChoice(*m_pcmbType, aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetTypesWithPrimaryColumn(), 1,
                           ToCode(EMeasurementType::HWS));
  FillColumnChoiceCombo();
  const aeolyx_engine_lib::CColumnExpression visible(
      std::string(), aeolyx_engine_lib::STypeSubtypeKey{}, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
      aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  const aeolyx_engine_lib::CColumnExpression directions(
      std::string(),
      aeolyx_engine_lib::STypeSubtypeKey{ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN)},
      aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  const std::pair<CComboBoxOfColumns*, const aeolyx_engine_lib::CColumnExpression*> combos[] = {
      {m_pcmbX, &visible}, {m_pcmbY, &visible}, {m_pcmbDirection, &directions}};
  for (const auto& [pCombo, pExpression] : combos) {
    // The key has to be read before clear() removes the selection. If the column is gone, the
    // first one in the list takes its place.
    const TriKey kept = pCombo->GetSelectedColumnKey();
    pCombo->clear();
    pCombo->FillFromWorkbook(*m_pWorkbook, *pExpression, true);
    if (!pCombo->SelectColumnKey(m_pWorkbook, kept) && pCombo->count() > 0) {
      pCombo->setCurrentIndex(0);
    }
  }
  // The choices hang on no dataset: a refresh keeps the user's.
  if (m_pcmbSectors->count() == 0) {
    m_pcmbSectors->Fill(360, false);
  }
  // The first dataset's step is the starting value, set while updates are still suspended or when
  // no valid step is selected. Later refreshes keep the user's step.
  if (m_pcmbTimeStep->GetSelectedTimeStep() <= 0 || m_bSuspendUpdates) {
    m_pcmbTimeStep->SelectTimeStep(
        aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetFirstDatasetTimeContext().GetTimeStep());
  }
  // Until this point OnSettingsChanged returns at once, so nothing is calculated from combos that
  // are not filled yet.
  m_bSuspendUpdates = false;
  ReadControls();
  Calculate();
  FillGridsAndGraphs();
  UpdateControlStates();
  LayoutControls();
}

void CDlgAnalyzeCorrelation::OnFilterSettingsChanged() {
  // Both results were generated under the old filter, so neither can be used again.
  ResetUnits();
  OnSettingsChanged();
}

void CDlgAnalyzeCorrelation::ReadControls() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  for (int n = 0; n < 3; ++n) {
    if (m_apradDisplay[n]->isChecked()) {
      m_nDisplay = n;
    }
  }
  m_nShape = m_pradCartesian->isChecked() ? 1 : 0;
  // A field without a number gives NaN, and a choice combo without a selection gives -1 below.
  // Both go on to GetDisplayedColumns as they are.
  m_fNearestHeight = ReadNumberOrNaN(*m_pedtHeight);
  std::int64_t choice = -1;
  m_nColumnChoice = m_pcmbChoice->GetSelectedItemData(choice) ? static_cast<int>(choice) : -1;
}

// Refills the choices for the current display and keeps the selection if it is still offered.
// Going from the matrix with "all columns" to the distance display, that choice is missing, so the
// first one, "primary columns", is selected. An empty combo starts from 0, and -1 stands for a
// filled combo with nothing selected.
void CDlgAnalyzeCorrelation::FillColumnChoiceCombo() {
  std::int64_t kept = 0;
  if (m_pcmbChoice->count() > 0 && !m_pcmbChoice->GetSelectedItemData(kept)) {
    kept = -1;
  }
  m_pcmbChoice->clear();
  // Every column of a mast against every other is no question of distance.
  for (int n = m_nDisplay == VS_DISTANCE ? PRIMARY_COLUMNS : ALL_COLUMNS; n <= NEAREST_COLUMNS; ++n) {
    m_pcmbChoice->AddItem(kChoiceTexts[n], n);
  }
  if (!m_pcmbChoice->SelectItemData(kept)) {
    m_pcmbChoice->setCurrentIndex(0);
  }
  // The selection may have changed above, so m_nColumnChoice is read again before anything uses
  // it.
  ReadControls();
}

// The order matters: the formatters refer to the two results and must be gone before these are
// freed.
void CDlgAnalyzeCorrelation::ResetUnits() {
  m_apFormatters.clear();
  m_upBySector.reset();
  m_upMatrix.reset();
}

void CDlgAnalyzeCorrelation::OnSettingsChanged() {
  if (m_bSuspendUpdates) {
    return;
  }
  const platform::CWaitCursor wait;
  ReadControls();
  Calculate();
  FillGridsAndGraphs();
  // The rows shown first: the layout closes up over the hidden ones.
  UpdateControlStates();
  LayoutControls();
}

// Copies the panel's criteria and replaces their time context, so that columns of different
// datasets are compared on one common step. Returns false, with the argument untouched, when there
// are no criteria.
bool CDlgAnalyzeCorrelation::GetStepCriteria(aeolyx_engine_lib::CFilterCriteria& criteria) const {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (pCriteria == nullptr) {
    return false;
  }
  criteria = *pCriteria;
  const std::int64_t step = m_pcmbTimeStep->GetSelectedTimeStep();
  const aeolyx_engine_lib::CTimeContext first =
      aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetFirstDatasetTimeContext();
  // The reference date is rounded down to the chosen step, so that the steps start on its
  // multiples: with a reference time of 10:50 and a step of one hour they count from 10:00.
  // Without a valid step the first dataset's date and step are used unchanged.
  criteria.SetTimeContext(aeolyx_engine_lib::CTimeContext(
      step > 0 ? date_time_functions::FloorToTimeStep(first.GetReferenceDate(), step) : first.GetReferenceDate(),
      step > 0 ? step : first.GetTimeStep()));
  return true;
}

// Generates only the result the current display needs, and only if it is null. Whoever changes an
// input must therefore reset the result first, or the old one is shown. Matrix and distance share
// a result, so switching between them does not raise m_nMatrixRuns.
void CDlgAnalyzeCorrelation::Calculate() {
  aeolyx_engine_lib::CFilterCriteria criteria;
  if (!GetStepCriteria(criteria)) {
    return;
  }
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  if (m_nDisplay != BY_DIRECTION && m_upMatrix == nullptr) {
    m_upMatrix = std::make_unique<aeolyx_engine_lib::CVizadivaCorrelationMatrix>();
    m_upMatrix->SetCallbackReceiver(pStatus);
    ++m_nMatrixRuns;
    m_upMatrix->Generate(*m_pWorkbook, {m_pcmbType->GetSelectedType(), ToCode(EMeasurementSubtype::MEAN)}, criteria);
    // The status window lives only as long as this method, while the result is kept, so the
    // receiver is detached as soon as the work is done.
    m_upMatrix->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  }
  if (m_nDisplay == BY_DIRECTION && m_upBySector == nullptr) {
    m_upBySector = std::make_unique<aeolyx_engine_lib::CVizadivaCorrelationBySector>();
    m_upBySector->SetCallbackReceiver(pStatus);
    ++m_nBySectorRuns;
    m_upBySector->Generate(*m_pWorkbook, m_pcmbX->GetSelectedColumnKey(), m_pcmbY->GetSelectedColumnKey(),
                           m_pcmbDirection->GetSelectedColumnKey(), criteria,
                           static_cast<std::uint64_t>(m_pcmbSectors->GetNumberOfSectors()));
    m_upBySector->SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  }
}

// The type, the choice and the height are applied here, at display time, which is why a new choice
// or height leaves the matrix valid.
std::vector<TriKey> CDlgAnalyzeCorrelation::GetDisplayedColumns() const {
  return aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook)
      .GetCorrelationColumnKeys(m_pcmbType->GetSelectedType(), m_nColumnChoice, m_fNearestHeight);
}

// Fills the tables and plots of the current display alone; those of the other displays keep their
// old content until they are shown. If the result is missing because there were no criteria,
// nothing is filled.
void CDlgAnalyzeCorrelation::FillGridsAndGraphs() {
  m_apFormatters.clear();
  const std::vector<TriKey> columns = GetDisplayedColumns();
  aeolyx_engine_lib::CFilterCriteria criteria;
  const std::vector<TriKey> compared =
      m_nDisplay == BY_DIRECTION ? std::vector<TriKey>{m_pcmbX->GetSelectedColumnKey(), m_pcmbY->GetSelectedColumnKey()}
                                 : columns;
  // The order of the two conditions matters: GetStepCriteria fills the criteria that
  // ShowFilterReach then reads.
  if (GetStepCriteria(criteria) && ShowFilterReach(*m_pFilterNote, *m_pWorkbook, criteria, compared)) {
    LayoutControls();
  }
  // The grid is given a reference, so the formatter moves into m_apFormatters to live on after
  // this call. Moving the pointer leaves the formatter itself in place.
  const auto show = [this](CGridFormattedData& grid, std::unique_ptr<CGridFormatter> upFormatter) {
    grid.DisplayFormatter(*upFormatter, false);
    grid.FitShownColumns(*upFormatter);
    m_apFormatters.push_back(std::move(upFormatter));
  };
  if (m_nDisplay == MATRIX && m_upMatrix != nullptr) {
    show(*m_pGridR2, std::make_unique<CGridFormatterCorrelationMatrix>(*m_upMatrix, columns, true));
    show(*m_pGridSteps, std::make_unique<CGridFormatterCorrelationMatrix>(*m_upMatrix, columns, false));
  } else if (m_nDisplay == VS_DISTANCE && m_upMatrix != nullptr) {
    show(*m_pGridDistance, std::make_unique<CGridFormatterCorrelationVsDistance>(*m_upMatrix, columns));
    m_pDistancePlot->SetData(*m_upMatrix, columns, kMinConcurrentTimeSteps);
    m_pDistancePlot->update();
  } else if (m_nDisplay == BY_DIRECTION && m_upBySector != nullptr) {
    // The window lists the sectors, "All sectors" and "All data" alone: the
    // dominant sectors' row is the remote-sensing comparison's.
    show(*m_pGridSectors, std::make_unique<CGridFormatterCorrelationBySector>(*m_upBySector, false));
    m_pRosePlot->SetData(*m_upBySector, "Label");
    m_pSectorPlot->SetData(*m_upBySector, "Label");
    m_pSectorPlot->update();
    m_pRosePlot->update();
  }
}

void CDlgAnalyzeCorrelation::UpdateControlStates() {
  const bool bByDirection = m_nDisplay == BY_DIRECTION;
  // The type and choice rows are only disabled in the by-direction display and keep their room,
  // whereas the direction rows are hidden elsewhere so that the layout can close up.
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{FindControl(*this, 2630), m_pcmbType, FindControl(*this, 6955), m_pcmbChoice}) {
    pControl->setEnabled(!bByDirection);
  }
  // The height matters only for "columns nearest to" and is hidden for every other choice.
  const bool bHeight = !bByDirection && m_nColumnChoice == NEAREST_COLUMNS;
  m_pedtHeight->setVisible(bHeight);
  m_pHeightUnits->setVisible(bHeight);
  for (QWidget* pControl : m_apDirectionControls) {
    pControl->setVisible(bByDirection);
    pControl->setEnabled(bByDirection);
  }
  m_pGridR2->setVisible(m_nDisplay == MATRIX);
  m_pGridSteps->setVisible(m_nDisplay == MATRIX);
  m_pGridDistance->setVisible(m_nDisplay == VS_DISTANCE);
  m_pDistancePlot->setVisible(m_nDisplay == VS_DISTANCE);
  m_pGridSectors->setVisible(bByDirection);
  // At most one of the two shapes is visible, as they occupy the same rectangle.
  m_pRosePlot->setVisible(bByDirection && m_nShape == 0);
  m_pSectorPlot->setVisible(bByDirection && m_nShape == 1);
}

}  // namespace ui
