/*
 * Runs the extreme winds window and decides when its results are computed again. The speed column
 * and the filter travel through UpdateData(true) into m_pSettings, and only a real difference
 * there leads on to OnSettingsChanged. That step runs m_nsExtremeWind, refills the two grids and
 * lets the pages redraw from the same unit. The pages and the mode panel work on this one settings
 * object too, so RefreshFromWorkbook, which replaces it, has to hand over the new pointer before
 * anything reads or writes it. Controls must exist before the pages, and the pages before the
 * first layout.
 */
#include "ui/analysis/dlg_analyze_extreme_winds.h"

#include <QLabel>
#include <algorithm>

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_formatted_data.h"
#include "platform/window_messages.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/extreme_winds_host.h"
#include "ui/analysis/panel_rows_fit.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_extreme_wind_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaSettingsExtremeWind;

constexpr int kLeftWidth = 250;
constexpr int kGap = 10;
// Pixels left free between the pages and the window's lower edge.
constexpr int kBottomMargin = 30;
// The mode panel stands this far under the speed caption.
constexpr int kModeGap = 3;

}  // namespace

// The pages attach to the tab bar, so CreateControls comes before CreateTabs. Qt holds back the
// resize event of a hidden widget until it is shown, which is why the layout is also called
// directly at the end.
CDlgAnalyzeExtremeWinds::CDlgAnalyzeExtremeWinds(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_EXTREME_WINDS, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  SetMinimumSizeInTwips(13500, 10000);
  CreateControls();
  CreateTabs();
  resize(1200, 760);
  LayoutControls();
}

CDlgAnalyzeExtremeWinds::~CDlgAnalyzeExtremeWinds() = default;

void CDlgAnalyzeExtremeWinds::CreateControls() {
  CreateDatasetCombo();
  m_pDatasetCaption->setGeometry(10, 10, kLeftWidth, 18);
  m_pcmbDatasets->setGeometry(10, 30, kLeftWidth, 24);
  m_pstcSpeedSensor =
      MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_SPEED_CAPTION, {10, 62, kLeftWidth, 18}, "Speed sensor");
  m_pcbSpeedColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_EXTREME_SPEED_COLUMN, {10, 82, kLeftWidth, 24});
  m_pSubdlgSettings = std::make_unique<CSubDlgExtremeWindSettings>(this);
  m_pSubdlgSettings->CreateSubdialog();
  m_pSubdlgSettings->m_pCallback = this;
  m_pSubdlgSettings->m_bEnabled = true;
  // Fitting the rows can change the panel's height, so it happens before nModeBottom is measured.
  FitPanelRowsToTexts(*m_pSubdlgSettings);
  const QRect caption = m_pcbSpeedColumn->geometry();
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. A combo at y 82 with
  // height 24 has bottom() 105, so the panel starts at 106 + 3 = 109.
  m_pSubdlgSettings->move(caption.x(), caption.bottom() + 1 + kModeGap);
  m_pSubdlgSettings->show();
  // Everything further down the left column is placed relative to this edge, so a taller panel
  // pushes the grids down instead of covering them.
  const int nModeBottom = m_pSubdlgSettings->geometry().bottom() + 1;

  m_pbevObservations = MakeAnalysisControl<cdxCRotBevelLine>(
      *this, IDC_EXTREME_OBSERVATIONS_BEVEL, {10, nModeBottom + 8, kLeftWidth, 16}, "Observed wind speed data");
  m_pgridObservations = MakeAnalysisControl<CGridFormattedData>(*this, IDC_EXTREME_OBSERVATIONS_GRID,
                                                                {10, nModeBottom + 28, kLeftWidth, 140});
  m_pbevResults = MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_EXTREME_WINDOW_RESULTS_BEVEL,
                                                        {10, nModeBottom + 176, kLeftWidth, 16}, "Results");
  m_pgridResults = MakeAnalysisControl<CGridFormattedData>(*this, IDC_EXTREME_WINDOW_RESULTS_GRID,
                                                           {10, nModeBottom + 196, kLeftWidth, 130});
  m_pgridObservations->CreateGrid();
  m_pgridResults->CreateGrid();
  // Never shown by this class; it holds the last place in the left column, 200 pixels high at
  // first.
  auto* pPlaceholder = new QWidget(this);
  SetControlID(*pPlaceholder, IDC_FILTER_PLACEHOLDER);
  pPlaceholder->setGeometry(10, nModeBottom + 334, kLeftWidth, 200);
  pPlaceholder->hide();
  m_ptabMethods = new CSmartTabCtrl(this);
  SetControlID(*m_ptabMethods, IDC_EXTREME_METHOD_TABS);
  // Tabs as wide as their captions, from the left; the keyboard moves
  // between them once a click gave the bar the focus.
  m_ptabMethods->setExpanding(false);
  m_ptabMethods->setFocusPolicy(Qt::StrongFocus);

  m_leftColumn.AddRow({{m_pDatasetCaption, m_pcmbDatasets, m_pstcSpeedSensor, m_pcbSpeedColumn}});
  m_leftColumn.AddRow({{m_pbevObservations, m_pgridObservations, m_pbevResults, m_pgridResults}});
  m_leftColumn.AddRow({{pPlaceholder}});

  // activated comes only from a choice by the user, so refilling the combo or setting its index
  // from code starts no computation.
  connect(m_pcbSpeedColumn, &QComboBox::activated, this, [this] { OnSelchangeSpeedColumn(); });
  connect(m_ptabMethods, &QTabBar::currentChanged, this, [this](int nIndex) { OnSelchangeTab(nIndex); });
}

// m_vecTabs must keep the order of the tabs in the bar, because ShowTab and GetTab use the tab's
// index directly as the page's index.
void CDlgAnalyzeExtremeWinds::CreateTabs() {
  m_pPages = std::make_unique<CExtremeWindPages>(m_pWorkbook, this, this, *m_ptabMethods);
  m_vecTabs = m_pPages->GetPages();
  ShowTab(m_nCurrentTab);
}

// Leaves exactly the page at nIndex visible; an index that matches no page hides them all.
void CDlgAnalyzeExtremeWinds::ShowTab(int nIndex) {
  for (std::size_t i = 0; i < m_vecTabs.size(); ++i) {
    m_vecTabs[i]->setVisible(static_cast<int>(i) == nIndex);
  }
}

void CDlgAnalyzeExtremeWinds::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeExtremeWinds::LayoutControls() {
  // The bar is null until CreateControls has made it, and a resize that arrives earlier has
  // nothing to lay out.
  if (m_ptabMethods == nullptr) {
    return;
  }
  const int nLeft = FitLeftColumn() + kGap;
  // The pages' rows stay whole at the window's least width.
  int nPageWidth = 0;
  for (const CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
    nPageWidth = std::max(nPageWidth, pTab->minimumWidth());
  }
  // The least width only ever grows, since the present minimum takes part in the maximum. With
  // nLeft 270 and a widest page of 600 the window cannot become narrower than 270 + 600 + 5 = 875.
  setMinimumWidth(std::max(minimumWidth(), nLeft + nPageWidth + kExtremePageMargin));
  const int nRight = width() - kExtremePageMargin;
  const int nBarHeight = m_ptabMethods->sizeHint().height();
  m_ptabMethods->setGeometry(nLeft, 8, std::max(nRight - nLeft, 1), nBarHeight);
  // A QRect made from two points includes both corners, hence the - 1 on each far side. In a
  // window of 1200 by 760 the pages end at column 1194 and row 729. The maxima keep the rectangle
  // from turning inside out when the window is very small.
  const QRect display(QPoint(nLeft, 8 + nBarHeight),
                      QPoint(std::max(nRight - 1, nLeft), std::max(height() - kBottomMargin - 1, 8 + nBarHeight)));
  for (CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
    pTab->setGeometry(display);
  }
}

// Lists the visible mean HWS columns of the selected dataset and keeps the earlier choice where
// possible. It changes the combo only; the callers follow it with UpdateData(true) to bring the
// selection into the settings.
void CDlgAnalyzeExtremeWinds::FillSpeedCombo() {
  const aeolyx_engine_lib::TriKey kept = m_pcbSpeedColumn->GetSelectedColumnKey();
  const aeolyx_engine_lib::CColumnExpression query(
      m_pcmbDatasets->GetSelectedDatasetID(),
      aeolyx_engine_lib::STypeSubtypeKey{ToCode(aeolyx_engine_lib::EMeasurementType::HWS),
                                         ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)},
      aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  m_pcbSpeedColumn->FillFromWorkbook(*m_pWorkbook, query, false);
  // The earlier key may belong to a column that has since been deleted or to another dataset. In
  // either case the first entry is taken, and an empty list is left without a selection.
  if ((m_pWorkbook->GetDataColumn(kept) == nullptr || !m_pcbSpeedColumn->SelectColumnKey(m_pWorkbook, kept)) &&
      m_pcbSpeedColumn->count() > 0) {
    m_pcbSpeedColumn->setCurrentIndex(0);
  }
}

void CDlgAnalyzeExtremeWinds::UpdateData(bool bSaveAndValidate) {
  // The filter pane goes first, so that its controls have been read before the criteria are
  // compared further down.
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    m_upSubdlgFilterSettings->UpdateData(bSaveAndValidate);
  }
  if (!bSaveAndValidate) {
    m_pSubdlgSettings->UpdateData(false);
    return;
  }
  // There are no settings until RefreshFromWorkbook has run once with a dataset in the workbook.
  if (m_pSettings == nullptr) {
    return;
  }
  bool bChanged = false;
  const aeolyx_engine_lib::TriKey key = m_pcbSpeedColumn->GetSelectedColumnKey();
  if (!(key == m_pSettings->m_kSpeedColumn)) {
    m_pSettings->m_kSpeedColumn = key;
    bChanged = true;
  }
  if (const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria()) {
    if (!(*pCriteria == m_pSettings->m_filterCriteria)) {
      m_pSettings->m_filterCriteria = *pCriteria;
      bChanged = true;
    }
  }
  // Column and filter are both stored before this one call, so changing them together costs a
  // single computation.
  if (bChanged) {
    OnSettingsChanged();
  }
}

// Generate has to come first, because the grids and the pages read their figures from
// m_nsExtremeWind. Without settings the unit is not run and its present state is drawn.
void CDlgAnalyzeExtremeWinds::OnSettingsChanged() {
  if (m_pSettings != nullptr) {
    m_nsExtremeWind.Generate(*m_pWorkbook, *m_pSettings);
  }
  FillGrids();
  for (CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
    pTab->OnResultsChanged();
  }
  UpdateModeControls();
}

void CDlgAnalyzeExtremeWinds::FillGrids() {
  // Without datasets the grids keep what they show.
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  FillExtremeWindTables(m_nsExtremeWind, *m_pgridObservations, *m_pgridResults, m_apFormatters);
}

// Enables the speed combo, the mode panel and the filter pane's scope to suit the current column.
// The column is taken from the settings and not from the combo, so a new selection must pass
// through UpdateData(true) before this is called.
void CDlgAnalyzeExtremeWinds::UpdateModeControls() {
  const bool bData = !m_pWorkbook->GetDatasetIDs(false).empty();
  m_pcbSpeedColumn->setEnabled(bData && m_pcbSpeedColumn->count() > 0);
  const aeolyx_engine_lib::CDataColumn* pColumn =
      m_pSettings != nullptr && bData ? m_pWorkbook->GetDataColumn(m_pSettings->m_kSpeedColumn) : nullptr;
  // Gusts need a column of subtype MAX linked to the speed column; without one the mode panel is
  // disabled.
  const bool bGusts = pColumn != nullptr && pColumn->FindLinkedColumnWithSubtype(
                                                ToCode(aeolyx_engine_lib::EMeasurementSubtype::MAX)) != nullptr;
  m_pSubdlgSettings->m_bEnabled = bGusts;
  m_pSubdlgSettings->UpdateControlStates();
  // Concurrency across datasets goes with the gusts.
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    // The flag is set before the scope list is refilled, and the pane's controls are read only
    // after that, so the order of these calls matters.
    m_upSubdlgFilterSettings->m_bOfferAcrossDatasets = bGusts;
    m_upSubdlgFilterSettings->FillScopeCombo();
    m_upSubdlgFilterSettings->UpdateData(true);
    m_upSubdlgFilterSettings->UpdateControlStates();
  }
}

void CDlgAnalyzeExtremeWinds::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // Called ahead of the early return so that a workbook without datasets still gets its speed
  // combo disabled.
  UpdateModeControls();
  if (m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  // This destroys the previous settings. The panel holds a plain pointer to them, so it is given
  // the new one before its UpdateData runs.
  m_pSettings = std::make_unique<CVizadivaSettingsExtremeWind>(*m_pWorkbook);
  // The panel shows the mode that is computed: the default's.
  m_pSubdlgSettings->m_pSettings = m_pSettings.get();
  m_pSubdlgSettings->UpdateData(false);
  ShowTab(m_nCurrentTab);
  for (CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
    platform::SendWindowMessage(pTab, platform::WMU_DATASET_LIST_CHANGED);
  }
  // The combo is filled first, then the new defaults go out to the panel, and last the column and
  // the filter are read back into the settings. Reading back before the fill would store a column
  // of the old list.
  FillSpeedCombo();
  UpdateData(false);
  UpdateData(true);
  // Each page now writes its own controls into the fresh settings, which is how choices made on a
  // page can survive the replacement.
  for (CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
    pTab->OnSettingChanged();
  }
  UpdateModeControls();
  LayoutControls();
}

void CDlgAnalyzeExtremeWinds::OnDatasetSelectionChanged() {
  CDlgWorkbookFiltered::OnDatasetSelectionChanged();
  FillSpeedCombo();
  UpdateData(true);
  // UpdateData(true) refills the grids only when the column or the filter differed; this call
  // covers the case where neither did.
  FillGrids();
  UpdateModeControls();
  m_pcbSpeedColumn->setFocus();
}

// The filter is stored first, so a page that asks for a computation afterwards gets it under the
// new criteria.
void CDlgAnalyzeExtremeWinds::OnFilterSettingsChanged() {
  UpdateData(true);
  for (CDlgAnalyzeExtremeWindsBase* pTab : m_vecTabs) {
    pTab->OnSettingChanged();
  }
}

void CDlgAnalyzeExtremeWinds::OnSelchangeSpeedColumn() {
  UpdateData(true);
  FillGrids();
  UpdateModeControls();
  m_pcbSpeedColumn->setFocus();
}

// The index is remembered because RefreshFromWorkbook shows the same tab again. The page is made
// visible before it hears of its selection.
void CDlgAnalyzeExtremeWinds::OnSelchangeTab(int nIndex) {
  m_nCurrentTab = nIndex;
  ShowTab(m_nCurrentTab);
  GetTab(m_nCurrentTab).OnTabSelected(m_nCurrentTab);
}

}  // namespace ui
