/*
 * Pairs the values of two chosen columns, y against x, over the time steps the filter keeps, and
 * shows them as a plot, a regression line and a short summary. A change of dataset, column, filter
 * or resampling ends in Recalculate, which runs PairData, ApplyRegression and DrawPlot in that
 * order, since the fit needs the pairs and the line's ends need the x statistics. The column
 * combos are the source of the x and y keys, while the check boxes are copied to and from member
 * fields by UpdateData. A derived dialog adds further keys through GetFurtherPairedKeys and
 * receives their values, step for step with x and y, in StoreFurtherValues.
 */
#include "ui/analysis/dlg_analyze_paired_columns.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/not_available.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/statistics/figure_outcome.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/filter_reach.h"
#include "ui/analysis/partner_column_choice.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/time_choices.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/program_icons.h"
#include "widgets/status/popup_status.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CRegressionResultsLLS;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::TriKey;

// The value is a whole number small enough for a float to hold exactly, so comparing with == is
// reliable.
constexpr float kMissing = -999999.0f;
constexpr std::uint32_t kMissingColumnColor = 0x0000FF;

// NaN needs its own test because it compares unequal to everything, kMissing included.
bool IsMissing(float value) { return value == kMissing || std::isnan(value); }

}  // namespace

// Control ids and captions come from the caller, so dialogs built on this class can keep their
// own. The constructor makes just the column choices, the plot and the filter note.
// CreateLowerControls and CreateFilterPlaceholder are separate calls, so that a derived dialog can
// put rows of its own between them.
CDlgAnalyzePairedColumns::CDlgAnalyzePairedColumns(aeolyx_engine_lib::CWorkbook* pWorkbook, int nTemplateID,
                                                   const SColumnChoices& choices, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, nTemplateID, pParent) {
  auto* pYCaption = MakeAnalysisControl<QLabel>(*this, choices.m_nYCaptionID, {8, 10, 80, 20}, choices.m_szYCaption);
  m_pcmbYDataset = MakeAnalysisControl<CComboBoxOfDatasets>(*this, choices.m_nYDatasetID, {40, 30, 200, 24});
  m_pcmbYColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, choices.m_nYColumnID, {40, 58, 200, 24});
  auto* pXCaption = MakeAnalysisControl<QLabel>(*this, choices.m_nXCaptionID, {8, 88, 80, 20}, choices.m_szXCaption);
  m_pcmbXDataset = MakeAnalysisControl<CComboBoxOfDatasets>(*this, choices.m_nXDatasetID, {40, 108, 200, 24});
  m_pcmbXColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, choices.m_nXColumnID, {40, 136, 200, 24});
  m_pbtnSwap = MakeAnalysisControl<QPushButton>(*this, IDC_PAIRED_SWAP, {246, 82, 26, 26});
  m_pbtnSwap->setToolTip(QStringLiteral("S"));
  m_leftColumn.AddRow({{pYCaption}});
  m_leftColumn.AddRow({{pXCaption}});
  // The swap stands right of the four choices, as wide as drawn.
  m_leftColumn.AddRow({{m_pcmbYDataset, m_pcmbYColumn, m_pcmbXDataset, m_pcmbXColumn}, {m_pbtnSwap}}, false);

  // The plot starts hidden and is shown by Recalculate once it has been drawn, so no empty plot
  // appears before the first result.
  m_pPlot = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pPlot, IDC_PAIRED_PLOT);
  m_pPlot->setGeometry(0, 0, 100, 100);
  m_pPlot->hide();
  m_pPlot->SetDoubleBuffered(true);
  m_pFilterNote = MakeFilterNote(*this, IDC_PAIRED_FILTER_NOTE);
  ConnectControls();
}

CDlgAnalyzePairedColumns::~CDlgAnalyzePairedColumns() = default;

// Must run before OnInitDialog, UpdateData or UpdateControlStates, which use these controls
// without testing for null. Returns the top for whatever comes below, 226 under the one passed in:
// from 200 the summary lines start at 252, the fit's boxes stand at 358 and 380, the equation at
// 402, and 426 is returned.
int CDlgAnalyzePairedColumns::CreateLowerControls(int nTop) {
  m_pchkResample = MakeAnalysisControl<QCheckBox>(*this, IDC_PAIRED_RESAMPLE, {8, nTop + 2, 100, 20}, "Resample to");
  m_pcmbTimeStep = MakeAnalysisControl<CComboBoxOfTimeSteps>(*this, IDC_PAIRED_TIME_STEP, {110, nTop, 130, 24});
  m_pSummary = MakeAnalysisControl<cdxCRotBevelLine>(*this, IDC_PAIRED_SUMMARY, {8, nTop + 30, 264, 18}, "Summary");
  struct SSummaryLine {
    int m_nCaptionID;
    const char* m_szCaption;
    int m_nValueID;
    QLabel** m_ppValue;
  };
  // Each entry carries the address of the member that receives its value label, so one loop can
  // create the labels and fill the members that WriteSummary writes to.
  const SSummaryLine lines[] = {
      {6866, "Time step of comparison:", IDC_PAIRED_TIME_STEP_VALUE, &m_pTimeStepValue},
      {6830, "Number of time steps:", IDC_PAIRED_PAIRS_VALUE, &m_pPairsValue},
      {5466, "Mean x value :", IDC_PAIRED_MEAN_X_VALUE, &m_pMeanXValue},
      {5470, "Mean y value :", IDC_PAIRED_MEAN_Y_VALUE, &m_pMeanYValue},
  };
  nTop += 52;
  std::vector<QWidget*> captions;
  std::vector<QWidget*> values;
  for (const SSummaryLine& line : lines) {
    captions.push_back(MakeAnalysisControl<QLabel>(*this, line.m_nCaptionID, {8, nTop, 140, 18}, line.m_szCaption));
    *line.m_ppValue = MakeAnalysisControl<QLabel>(*this, line.m_nValueID, {150, nTop, 122, 18});
    values.push_back(*line.m_ppValue);
    nTop += 20;
  }
  nTop += 4;
  m_pchkBestFit = MakeAnalysisControl<QCheckBox>(*this, IDC_PAIRED_BEST_FIT, {8, nTop + 22, 200, 20},
                                                 "Show line of best fit");
  m_pchkZeroIntercept = MakeAnalysisControl<QCheckBox>(*this, IDC_PAIRED_ZERO_INTERCEPT, {24, nTop + 44, 200, 20},
                                                       "Force zero intercept");
  m_pEquation = MakeAnalysisControl<QLabel>(*this, IDC_PAIRED_EQUATION, {8, nTop + 66, 264, 18});
  m_leftColumn.AddRow({{m_pchkResample}, {m_pcmbTimeStep}});
  m_leftColumn.AddRow({{m_pSummary}});
  // Captions and values go in as one row of two groups, so the four lines are laid out together
  // rather than as four separate rows.
  m_leftColumn.AddRow({captions, values});
  m_leftColumn.AddRow({{m_pchkBestFit}});
  m_leftColumn.AddRow({{m_pchkZeroIntercept}});
  m_leftColumn.AddRow({{m_pEquation}});
  for (QCheckBox* pBox : {m_pchkBestFit, m_pchkZeroIntercept}) {
    // The fit changes; the pairs stay.
    connect(pBox, &QCheckBox::clicked, this, [this] {
      UpdateData(true);
      Recalculate();
      UpdateControlStates();
    });
  }
  // The time step sets the grid the pairs are made on, so both resampling controls take the full
  // path of a data change.
  connect(m_pchkResample, &QCheckBox::clicked, this, [this] { OnPairedDataChanged(); });
  connect(m_pcmbTimeStep, &QComboBox::activated, this, [this] {
    OnPairedDataChanged();
    m_pcmbTimeStep->setFocus();
  });
  return nTop + 90;
}

// Reserves a row and a rectangle in the left column under the filter placeholder's id. The widget
// itself stays hidden and disabled, so it neither draws nor takes input.
void CDlgAnalyzePairedColumns::CreateFilterPlaceholder(int nTop) {
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, nTop, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{pPlaceholder}});
}

// The handlers listen to activated and clicked, which Qt emits for the user's actions and not for
// changes made in code. Refilling a combo or calling setChecked from UpdateData therefore starts
// no second calculation.
void CDlgAnalyzePairedColumns::ConnectControls() {
  // Ties a dataset combo to the refill of its own column combo. The refill comes before
  // OnPairedDataChanged, which reads the keys from the column combos. The inner lambda copies
  // pCombo and refill because it outlives this call. Focus returns to the combo at the end, so the
  // keyboard goes on acting on it.
  const auto datasetChanged = [this](CComboBoxOfDatasets* pCombo, void (CDlgAnalyzePairedColumns::*refill)()) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo, refill] {
      UpdateData(true);
      (this->*refill)();
      OnPairedDataChanged();
      pCombo->setFocus();
    });
  };
  datasetChanged(m_pcmbXDataset, &CDlgAnalyzePairedColumns::RefillXColumnCombo);
  datasetChanged(m_pcmbYDataset, &CDlgAnalyzePairedColumns::RefillYColumnCombo);
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pcmbXColumn, m_pcmbYColumn}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      OnPairedDataChanged();
      pCombo->setFocus();
    });
  }
  connect(m_pbtnSwap, &QPushButton::clicked, this, [this] { OnSwapColumns(); });
}

// The time steps are filled in before one hour is selected, as the selection needs its entry in
// the list. UpdateData(false) comes last and writes the fields' starting values into the boxes and
// the summary.
bool CDlgAnalyzePairedColumns::OnInitDialog() {
  CDlgAnalyze::OnInitDialog();
  m_pbtnSwap->setIcon(LoadProgramIcon(IDI_SWAP_COLUMNS));
  LayoutControls();
  m_pcmbTimeStep->Fill(false, false);
  m_pcmbTimeStep->SelectTimeStep(aeolyx_engine_lib::kMicrosecondsPerHour);
  UpdateControlStates();
  UpdateData(false);
  return false;
}

void CDlgAnalyzePairedColumns::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

// The left column is fitted first, because its width fixes where the plot begins: a result of 280
// puts the plot at 283, and a window 1000 wide leaves it 717. The filter note takes its height off
// the top of that area. The limits at 0 keep a very small window from giving a negative size.
void CDlgAnalyzePairedColumns::LayoutControls() {
  const int nLeft = FitLeftColumn() + 3;
  const int nWidth = std::max(0, width() - nLeft);
  const int nTop = PlaceFilterNote(*m_pFilterNote, nLeft, 0, nWidth);
  m_pPlot->setGeometry(nLeft, nTop, nWidth, std::max(0, height() - nTop));
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    QRect panel = m_upSubdlgFilterSettings->geometry();
    // QRect counts bottom as the last row inside, top + height - 1, hence height() - 1 for a panel
    // that reaches the window's edge. setBottom keeps the top and changes the height. The test
    // spares the panel a new geometry when it already fits.
    if (panel.bottom() != height() - 1) {
      panel.setBottom(height() - 1);
      m_upSubdlgFilterSettings->setGeometry(panel);
    }
  }
}

// True copies the boxes into the fields, false copies the fields back and rewrites the summary;
// the filter panel goes the same way first. Code that reads m_bBestFit, m_bZeroIntercept or
// m_bResample after a click needs the call with true before it.
void CDlgAnalyzePairedColumns::UpdateData(bool bSaveAndValidate) {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(bSaveAndValidate);
  }
  if (bSaveAndValidate) {
    m_bBestFit = m_pchkBestFit->isChecked();
    m_bZeroIntercept = m_pchkZeroIntercept->isChecked();
    m_bResample = m_pchkResample->isChecked();
  } else {
    m_pchkBestFit->setChecked(m_bBestFit);
    m_pchkZeroIntercept->setChecked(m_bZeroIntercept);
    m_pchkResample->setChecked(m_bResample);
    WriteSummary();
  }
}

// Works from the fields, not the boxes, so it belongs after UpdateData(true). Without a dataset
// the choices are disabled, and the zero intercept box and the equation show only while the best
// fit line is on.
void CDlgAnalyzePairedColumns::UpdateControlStates() {
  const bool bData = !m_pWorkbook->GetDatasetIDs(false).empty();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pcmbXDataset, m_pcmbXColumn, m_pcmbYDataset,
                                                           m_pcmbYColumn, m_pbtnSwap, m_pSummary, m_pchkResample}) {
    pControl->setEnabled(bData);
  }
  m_pchkZeroIntercept->setVisible(bData && m_bBestFit);
  m_pEquation->setVisible(bData && m_bBestFit);
  m_pcmbTimeStep->setEnabled(bData && m_bResample);
}

// The order follows what depends on what: dataset lists, then the column lists of the selected
// datasets, then the filter panel for the resulting keys, then the calculation. With no column
// selected yet, x is chosen first and y then avoids it.
void CDlgAnalyzePairedColumns::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  for (CComboBoxOfDatasets* pCombo : {m_pcmbXDataset, m_pcmbYDataset}) {
    pCombo->FillFromWorkbook(*m_pWorkbook, true, false, false);
  }
  RefillXColumnCombo();
  RefillYColumnCombo();
  RefillFurtherCombos();
  SetFilterColumns();
  Recalculate();
  UpdateControlStates();
  LayoutControls();
}

// The columns are unchanged here, so SetFilterColumns is left out; it would refill the entry list
// of the panel the user is working in.
void CDlgAnalyzePairedColumns::OnFilterSettingsChanged() {
  UpdateData(true);
  Recalculate();
  UpdateData(false);
  UpdateControlStates();
  repaint();
}

TriKey CDlgAnalyzePairedColumns::GetXKey() const { return m_pcmbXColumn->GetSelectedColumnKey(); }
TriKey CDlgAnalyzePairedColumns::GetYKey() const { return m_pcmbYColumn->GetSelectedColumnKey(); }

// Returns true when the earlier selection survived the refill. False means that the caller must
// choose a column: there was no dataset, the column has left the workbook, or it is not in the
// list of the dataset now selected.
bool CDlgAnalyzePairedColumns::RefillColumnCombo(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets) {
  // Read before clear(), which drops the selection.
  const TriKey kept = combo.GetSelectedColumnKey();
  combo.clear();
  if (m_pWorkbook->GetDatasetIDs(true).empty()) {
    return false;
  }
  const aeolyx_engine_lib::CColumnExpression query(
      datasets.GetSelectedDatasetID(), aeolyx_engine_lib::STypeSubtypeKey{},
      aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE, aeolyx_engine_lib::EColumnOriginFilter::ANY,
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  combo.FillFromWorkbook(*m_pWorkbook, query, false);
  return m_pWorkbook->GetDataColumn(kept) != nullptr && combo.SelectColumnKey(m_pWorkbook, kept);
}

// Prefers the dataset's primary HWS column. It falls through to the partner column when there is
// no such column, when the other axis already has it, or when the combo does not list it. With the
// primary already on x, for instance, y gets the partner of x instead of a plot of the column
// against itself.
void CDlgAnalyzePairedColumns::SelectDefaultColumn(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets,
                                                   const TriKey& otherKey) {
  const TriKey primary = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetPrimaryColumnKey(
      datasets.GetSelectedDatasetID(), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
  if (!primary.m_sColumnID.empty() && !(primary == otherKey) && combo.SelectColumnKey(m_pWorkbook, primary)) {
    return;
  }
  // Never the other column again: its partner of the same kind.
  SelectPartnerColumn(combo, *m_pWorkbook, otherKey);
}

void CDlgAnalyzePairedColumns::RefillXColumnCombo() {
  if (!RefillColumnCombo(*m_pcmbXColumn, *m_pcmbXDataset)) {
    SelectDefaultColumn(*m_pcmbXColumn, *m_pcmbXDataset, GetYKey());
  }
}

void CDlgAnalyzePairedColumns::RefillYColumnCombo() {
  if (!RefillColumnCombo(*m_pcmbYColumn, *m_pcmbYDataset)) {
    SelectDefaultColumn(*m_pcmbYColumn, *m_pcmbYDataset, GetXKey());
  }
}

// Call after any change of the x or y key. The analysed columns and the dataset are set before the
// entry list is refilled, so that the refill works from the new choice.
void CDlgAnalyzePairedColumns::SetFilterColumns() {
  if (m_upSubdlgFilterSettings == nullptr) {
    return;
  }
  m_upSubdlgFilterSettings->m_akAnalysedColumns = {GetXKey(), GetYKey()};
  // The x column's dataset is the panel's: its sensors and period.
  m_upSubdlgFilterSettings->SetDatasetID(GetXKey().m_sDatasetID);
  m_upSubdlgFilterSettings->RefillEntryCombo();
  m_upSubdlgFilterSettings->UpdateControlStates();
}

// The common path for a change of column, dataset or resampling. The hook OnPairedDataChanging
// runs first, before any field or result changes. The filter panel gets the new keys before
// UpdateData(true) reads it, and Recalculate finishes by writing the summary.
void CDlgAnalyzePairedColumns::OnPairedDataChanged() {
  OnPairedDataChanging();
  SetFilterColumns();
  UpdateData(true);
  Recalculate();
  UpdateControlStates();
}

// All four selections are read before the first change, since each refill clears a combo. A column
// combo lists the columns of its selected dataset, so the datasets are exchanged and the lists
// refilled before the keys can be selected. With x on A/a1 and y on B/b1, x first gets B's list
// and y gets A's, then x selects b1 and y selects a1. Whatever the refills chose in between is
// replaced by these last two selections.
void CDlgAnalyzePairedColumns::OnSwapColumns() {
  const std::string xDataset = m_pcmbXDataset->GetSelectedDatasetID();
  const std::string yDataset = m_pcmbYDataset->GetSelectedDatasetID();
  const TriKey xKey = GetXKey();
  const TriKey yKey = GetYKey();
  m_pcmbXDataset->SelectDatasetID(yDataset);
  RefillXColumnCombo();
  m_pcmbYDataset->SelectDatasetID(xDataset);
  RefillYColumnCombo();
  m_pcmbXColumn->SelectColumnKey(m_pWorkbook, yKey);
  m_pcmbYColumn->SelectColumnKey(m_pWorkbook, xKey);
  OnPairedDataChanging();
  SetFilterColumns();
  UpdateData(true);
  Recalculate();
  UpdateData(false);
  UpdateControlStates();
  repaint();
}

// Rebuilds everything shown, from the pairs to the summary, using the fields as they stand;
// callers read the boxes first. The wait cursor and the status window last as long as their local
// variables.
void CDlgAnalyzePairedColumns::Recalculate() {
  const platform::CWaitCursor wait;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  PairData(pStatus);
  ApplyRegression(CRegressionResultsLLS(m_afX, m_afY,
                                        m_bZeroIntercept ? CRegressionResultsLLS::THROUGH_ORIGIN
                                                         : CRegressionResultsLLS::WITH_INTERCEPT));
  DrawPlot(pStatus);
  m_pPlot->Refresh();
  m_pPlot->show();
  m_pPlot->update();
  UpdateData(false);
}

// The native grid comes from x and y alone; further keys have no say in it. Resampling replaces
// the step and moves the reference date down to a multiple of it, so a reference of 10:10 with a
// step of one hour becomes 10:00. A step of 0 or less leaves the date as it is.
CTimeContext CDlgAnalyzePairedColumns::GetComparisonTimeContext() const {
  CTimeContext grid = GetNativeGrid({GetXKey(), GetYKey()});
  if (m_bResample) {
    const std::int64_t step = m_pcmbTimeStep->GetSelectedTimeStep();
    grid = CTimeContext(step > 0 ? date_time_functions::FloorToTimeStep(grid.GetReferenceDate(), step)
                                 : grid.GetReferenceDate(),
                        step);
  }
  return grid;
}

// Keeps a time step only when every key has a value there, so the lists stay equally long and
// entry i of each belongs to steps[i]. With x = 5, missing, 7 and y = 4, 6, 8 at steps 10, 11, 12,
// the result is x = 5, 7, y = 4, 8 and steps 10, 12. A chain without a time grid gives empty
// lists, still one for each key.
void CDlgAnalyzePairedColumns::ReadValuesAtChain(const std::vector<TriKey>& keys, const CSegmentChain& chain,
                                                 std::vector<std::vector<float>>& values,
                                                 std::vector<std::int64_t>& steps,
                                                 const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) const {
  values.assign(keys.size(), {});
  steps.clear();
  if (!chain.HasTimeGrid()) {
    return;
  }
  std::vector<std::vector<float>> read;
  for (const TriKey& key : keys) {
    const CDataColumn* pColumn = m_pWorkbook->GetResampledDataColumn(key, chain, pReceiver);
    // A column that cannot be had counts as an empty list. It fails the size test below at every
    // step, so one such key leaves no values for the others either.
    read.push_back(pColumn != nullptr ? pColumn->GetValues(chain, true) : std::vector<float>());
  }
  const std::vector<std::int64_t> indices = chain.GetTimeStepIndices();
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const bool bComplete = std::all_of(read.begin(), read.end(), [i](const std::vector<float>& column) {
      return i < column.size() && !IsMissing(column[i]);
    });
    if (!bComplete) {
      continue;
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
      values[k].push_back(read[k][i]);
    }
    steps.push_back(indices[i]);
  }
}

// Old results are cleared first, so a missing column or missing criteria leaves empty pairs and
// zero counts rather than those of the previous choice. Keys 0 and 1 are x and y by position, with
// the derived dialog's keys after them.
void CDlgAnalyzePairedColumns::PairData(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) {
  // Counts every run, also one that ends without pairs.
  ++m_nPairings;
  m_afX.clear();
  m_afY.clear();
  m_aiTimeSteps.clear();
  m_statsX = {};
  m_statsY = {};
  m_comparisonGrid = CTimeContext();
  std::vector<TriKey> keys = {GetXKey(), GetYKey()};
  const std::vector<TriKey> further = GetFurtherPairedKeys();
  keys.insert(keys.end(), further.begin(), further.end());
  std::vector<std::vector<float>> values(keys.size());
  CFilterCriteria* pCriteria = GetFilterCriteria();
  if (pCriteria != nullptr && m_pWorkbook->GetDataColumn(keys[0]) != nullptr &&
      m_pWorkbook->GetDataColumn(keys[1]) != nullptr) {
    m_comparisonGrid = GetComparisonTimeContext();
    // Writes the grid into the dialog's own criteria, not a copy, and must come before the chain
    // is built from them. SetPlotTexts later describes these same criteria in the title.
    pCriteria->SetTimeContext(m_comparisonGrid);
    const CSegmentChain chain =
        aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, keys, *pCriteria, pReceiver);
    ReadValuesAtChain(keys, chain, values, m_aiTimeSteps, pReceiver);
    m_afX = std::move(values[0]);
    m_afY = std::move(values[1]);
  }
  // The note shares its area with the plot, so when this reports true the two are laid out again.
  if (ShowFilterReach(*m_pFilterNote, *m_pWorkbook, pCriteria != nullptr ? *pCriteria : CFilterCriteria(),
                      pCriteria != nullptr ? keys : std::vector<TriKey>())) {
    LayoutControls();
  }
  // There are always at least two lists, so begin() + 2 is valid and skips the x and y lists
  // already moved out. The call is made without pairs too, with empty lists, so a derived dialog
  // does not keep old values.
  StoreFurtherValues(std::vector<std::vector<float>>(std::make_move_iterator(values.begin() + 2),
                                                     std::make_move_iterator(values.end())));
  m_statsX.Calculate(m_afX, false);
  m_statsY.Calculate(m_afY, false);
}

void CDlgAnalyzePairedColumns::GetLineEnds(const CRegressionResultsLLS& fit, std::vector<float>& lineX,
                                           std::vector<float>& lineY) const {
  lineX = {m_statsX.m_fMin, m_statsX.m_fMax};
  lineY = {fit.m_fSlope * lineX[0] + fit.m_fIntercept, fit.m_fSlope * lineX[1] + fit.m_fIntercept};
}

void CDlgAnalyzePairedColumns::ApplyRegression(const CRegressionResultsLLS& fit) {
  m_fit = fit;
  // A line of fewer than two pairs (or of no spread) was not fitted: no
  // line and no equation, and the label says why.
  const aeolyx_engine_lib::CFigureOutcome outcome = fit.GetOutcome();
  m_afLineX.clear();
  m_afLineY.clear();
  m_strEquation.clear();
  if (outcome.IsMade()) {
    GetLineEnds(fit, m_afLineX, m_afLineY);
    m_strEquation = fit.GetEquationText(true, 3);
  }
  m_pEquation->setText(QString::fromStdString(outcome.IsMade() ? m_strEquation : outcome.GetReasonText()));
}

std::uint32_t CDlgAnalyzePairedColumns::GetYSeriesColor() const {
  const CDataColumn* pColumn = m_pWorkbook->GetDataColumn(GetYKey());
  return pColumn != nullptr ? static_cast<std::uint32_t>(aeolyx_engine_lib::GetDisplayColor(*pColumn))
                            : kMissingColumnColor;
}

std::string CDlgAnalyzePairedColumns::GetYUnits() const {
  const CDataColumn* pColumn = m_pWorkbook->GetDataColumn(GetYKey());
  return pColumn != nullptr ? pColumn->GetUnitsText() : std::string();
}

// Returns false when a column or the criteria are missing, after clearing the texts so that no
// title of an earlier pair remains. Dataset names enter the labels from two datasets on; with one
// they would tell nothing apart. The title reads y vs. x, followed by the filter's description if
// there is one.
bool CDlgAnalyzePairedColumns::SetPlotTexts() {
  plotting::MPlotRectangularSettings& texts = m_pPlot->GetRectangularSettings();
  const CDataColumn* pX = m_pWorkbook->GetDataColumn(GetXKey());
  const CDataColumn* pY = m_pWorkbook->GetDataColumn(GetYKey());
  const CFilterCriteria* pCriteria = GetFilterCriteria();
  if (pX == nullptr || pY == nullptr || pCriteria == nullptr) {
    for (const int nText : {plotting::TEXT_TITLE, plotting::TEXT_X_TITLE, plotting::TEXT_X_UNITS,
                            plotting::TEXT_Y_TITLE, plotting::TEXT_Y_UNITS}) {
      texts.m_astrDefaultTexts[nText].clear();
    }
    return false;
  }
  const bool bNames = m_pWorkbook->GetDatasetIDs(false).size() >= 2;
  const std::string xLabel = pX->GetLabel(bNames);
  const std::string yLabel = pY->GetLabel(bNames);
  std::string title = yLabel + " vs. " + xLabel;
  const std::string description =
      aeolyx_engine_lib::DescribeFilterCriteriaForWorkbook(*pCriteria, *m_pWorkbook, bNames);
  if (!description.empty()) {
    title += ", " + description;
  }
  texts.m_astrDefaultTexts[plotting::TEXT_TITLE] = title;
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = xLabel;
  texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = pX->GetUnitsText();
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = yLabel;
  texts.m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = pY->GetUnitsText();
  return true;
}

void CDlgAnalyzePairedColumns::WriteSummary() {
  const std::int64_t step = m_comparisonGrid.GetTimeStep();
  // Steps are held in microseconds and the factor 1000 turns them into nanoseconds for
  // FormatDuration: one hour goes in as 3,600,000,000,000.
  m_pTimeStepValue->setText(
      QString::fromStdString(aeolyx_engine_lib::GetUserPreferences().FormatDuration(step * 1000, '\0', false)));
  // The x count serves as the number of pairs, because x and y are filled together and have the
  // same length.
  m_pPairsValue->setText(QString::fromStdString(utilities::UInt64ToString(m_statsX.m_nCount, true)));
  m_pMeanXValue->setText(QString::fromStdString(FormatMean(m_statsX, GetXKey())));
  m_pMeanYValue->setText(QString::fromStdString(FormatMean(m_statsY, GetYKey())));
}

std::string CDlgAnalyzePairedColumns::FormatMean(const aeolyx_engine_lib::CStatsBasic& stats,
                                                 const TriKey& key) const {
  // A mean of no pair is no figure: 0 would read as measured.
  if (!aeolyx_engine_lib::CFigureOutcome::OfValues(stats.m_nCount).IsMade()) {
    return utilities::kNotAvailableText;
  }
  // Large means get fewer decimals: an order of magnitude of 1 gives 3, an order of 4 or more
  // gives none. Zero has no order of magnitude, so it is taken as 0 and shown with 4 decimals. The
  // absolute value lets negative means be treated alike.
  const int nOrder = stats.m_fMean == 0.0f ? 0 : utilities::GetOrderOfMagnitude(std::fabs(stats.m_fMean));
  const int nDecimals = std::max(0, 4 - nOrder);
  const CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
  return utilities::FloatToString(stats.m_fMean, utilities::FLOAT_TEXT_FIXED_DECIMALS, nDecimals, true) + " " +
         (pColumn != nullptr ? pColumn->GetUnitsText() : std::string());
}

}  // namespace ui
