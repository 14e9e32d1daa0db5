/*
 * Lets the user pair an RSD dataset with a reference dataset, pick their speed and direction
 * columns, speed columns of interest and height pairs, and compare them on tab pages. The choices
 * flow one way: the handlers collect the controls into m_Settings, bring the filter panel and
 * control states in line with the current page, and then have the pages recompute. Fills depend on
 * each other, so the order is dataset, column combos, speed columns, height pairs, and only then
 * collecting. Code that fills a control blocks its signals, so one change gives one refresh. The
 * test thresholds are read from the profile on opening and written back on destruction.
 */
#include "ui/analysis/dlg_analyze_rsd_comparison.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <algorithm>

#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/views/data_frame_spy.h"
#include "platform/profile_store.h"
#include "platform/wait_cursor.h"
#include "ui/analysis/analysis_controls.h"
#include "ui/analysis/dlg_analyze_rsd_tab_compare.h"
#include "ui/analysis/dlg_analyze_rsd_tab_testing.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CConcurrencyRequirement;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::TriKey;

// Asks for visible mean columns only, whatever their origin, so a hidden column cannot be chosen
// in the combos that FillColumnCombos fills with this expression.
aeolyx_engine_lib::CColumnExpression MeanColumnsOf(const std::string& datasetID, EMeasurementType type) {
  return aeolyx_engine_lib::CColumnExpression(datasetID, aeolyx_engine_lib::MakeTypeKey(type, EMeasurementSubtype::MEAN),
                                              aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                              aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                              aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// The selected keys of both combos, the second only when it differs.
std::vector<TriKey> DistinctSelections(const CComboBoxOfColumns& first, const CComboBoxOfColumns& second) {
  std::vector<TriKey> keys;
  for (const CComboBoxOfColumns* pCombo : {&first, &second}) {
    // An empty combo has no key to give, so the result holds zero, one or two keys, that of the
    // first combo leading. With A and B selected it is {A, B}; with A in both it is {A}.
    if (pCombo->count() == 0) {
      continue;
    }
    const TriKey key = pCombo->GetSelectedColumnKey();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      keys.push_back(key);
    }
  }
  return keys;
}

std::int64_t SelectedScope(const CSubdlgFilterSettings& filter) {
  // The scope starts at -1, which UpdateControls reads as no scope shown; a panel without the
  // scope combo gives the same value.
  std::int64_t scope = -1;
  if (const auto* pScope = FindControlAs<CComboBoxOfIntegers>(filter, IDC_FILTER_CONCURRENCY_SCOPE)) {
    pScope->GetSelectedItemData(scope);
  }
  return scope;
}

}  // namespace

// The controls must exist before they are connected or laid out, as both steps use their pointers
// unchecked. The layout is called outright because Qt holds back the resize event of a window that
// is not yet shown. The combos and lists stay empty here; RefreshFromWorkbook fills them.
CDlgAnalyzeVMRRSDComparison::CDlgAnalyzeVMRRSDComparison(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_RSD_COMPARISON, pParent) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  m_Settings.SetDefaultDatasets(*m_pWorkbook);
  CreateControls();
  ConnectControls();
  LoadTestThresholds();
  resize(1000, 700);
  LayoutControls();
}

// This is where thresholds taken by SetThresholds reach the profile; until then a change lives in
// m_Settings alone.
CDlgAnalyzeVMRRSDComparison::~CDlgAnalyzeVMRRSDComparison() { SaveTestThresholds(); }

void CDlgAnalyzeVMRRSDComparison::CreateControls() {
  // Both sides share the same rows and differ in IDs and left edge. The RSD combos span 80 to 220
  // and the reference combos start at 224, which leaves a gap of 4 under the two headings.
  const auto makeSide = [this](int nDataset, int nSpeed, int nDirection, int nLeft) {
    SDatasetControls controls;
    controls.m_pcmbDataset = MakeAnalysisControl<CComboBoxOfDatasets>(*this, nDataset, {nLeft, 28, 140, 24});
    controls.m_pcmbSpeed = MakeAnalysisControl<CComboBoxOfColumns>(*this, nSpeed, {nLeft, 56, 140, 24});
    controls.m_pcmbDirection = MakeAnalysisControl<CComboBoxOfColumns>(*this, nDirection, {nLeft, 84, 140, 24});
    return controls;
  };
  // The height pairs of the two datasets side by side under one label.
  const auto addHeightPairs = [this](SDatasetControls& controls, int nHeading, const char* szHeading,
                                     int nSelectAll, int nList, int nLeft) {
    // The heading and its box together are as wide as the list below: 100 + 2 + 72 = 174. With
    // left edges 8 and 190 the lists end at 182 and 364, and 364 is also the right edge of the
    // speed column list (8 + 356).
    controls.m_pHeading = MakeAnalysisControl<QLabel>(*this, nHeading, {nLeft, 252, 100, 18}, szHeading);
    controls.m_pHeading->setAlignment(Qt::AlignCenter);
    controls.m_pchkAllHeightPairs =
        MakeAnalysisControl<QCheckBox>(*this, nSelectAll, {nLeft + 102, 250, 72, 20}, "Select all");
    controls.m_plstHeightPairs = MakeAnalysisControl<CCheckboxListOfColumnArrays>(*this, nList, {nLeft, 272, 174, 80});
  };
  auto* pRSDHeading = MakeAnalysisControl<QLabel>(*this, 6450, {80, 8, 140, 18}, "RSD");
  auto* pReferenceHeading = MakeAnalysisControl<QLabel>(*this, 6388, {224, 8, 140, 18}, "Reference");
  for (QLabel* pHeading : {pRSDHeading, pReferenceHeading}) {
    pHeading->setAlignment(Qt::AlignCenter);
  }
  auto* pDatasetLabel = MakeAnalysisControl<QLabel>(*this, 3798, {8, 30, 70, 20}, "Dataset");
  m_pSpeedLabel = MakeAnalysisControl<QLabel>(*this, 6626, {8, 58, 70, 20}, "Speed");
  m_pDirectionLabel = MakeAnalysisControl<QLabel>(*this, 3956, {8, 86, 70, 20}, "Direction");
  m_ctlRSD = makeSide(IDC_RSD_DATASET, IDC_RSD_SPEED, IDC_RSD_DIRECTION, 80);
  m_ctlReference = makeSide(IDC_REFERENCE_DATASET, IDC_REFERENCE_SPEED, IDC_REFERENCE_DIRECTION, 224);
  m_pSpeedColumnsLabel = MakeAnalysisControl<QLabel>(*this, 5066, {8, 116, 270, 18}, "Speed columns of interest");
  m_pchkAllSpeedColumns = MakeAnalysisControl<QCheckBox>(*this, 2378, {280, 114, 84, 20}, "Select all");
  m_plstSpeedColumns = MakeAnalysisControl<CCheckboxListOfColumns>(*this, IDC_RSD_SPEED_COLUMNS, {8, 136, 356, 90});
  m_pHeightPairsLabel = MakeAnalysisControl<QLabel>(*this, 5140, {8, 232, 356, 18}, "Height pairs of interest");
  addHeightPairs(m_ctlRSD, 6452, "RSD", 2388, IDC_RSD_HEIGHT_PAIRS, 8);
  addHeightPairs(m_ctlReference, 6390, "Reference", 2386, IDC_REFERENCE_HEIGHT_PAIRS, 190);
  // Never shown: it marks the filter panel's place. LayoutControls takes the panel's starting
  // height on the page from it, and ArrangeHeightPairs uses it in place of the panel until that is
  // created.
  auto* pPlaceholder = MakeAnalysisControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 358, 356, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);
  m_leftColumn.AddRow({{pRSDHeading}, {pReferenceHeading}});
  m_leftColumn.AddRow({{pDatasetLabel}, {m_ctlRSD.m_pcmbDataset}, {m_ctlReference.m_pcmbDataset}});
  m_leftColumn.AddRow({{m_pSpeedLabel}, {m_ctlRSD.m_pcmbSpeed}, {m_ctlReference.m_pcmbSpeed}});
  m_leftColumn.AddRow({{m_pDirectionLabel}, {m_ctlRSD.m_pcmbDirection}, {m_ctlReference.m_pcmbDirection}});
  m_leftColumn.AddRow({{m_pSpeedColumnsLabel}, {m_pchkAllSpeedColumns}});
  m_leftColumn.AddRow({{m_plstSpeedColumns}});
  m_leftColumn.AddRow({{m_pHeightPairsLabel}});
  m_leftColumn.AddRow({{m_ctlRSD.m_pHeading},
                       {m_ctlRSD.m_pchkAllHeightPairs},
                       {m_ctlReference.m_pHeading},
                       {m_ctlReference.m_pchkAllHeightPairs}});
  m_leftColumn.AddRow({{m_ctlRSD.m_plstHeightPairs}, {m_ctlReference.m_plstHeightPairs}});
  m_leftColumn.AddRow({{pPlaceholder}});

  m_pTabs = MakeAnalysisControl<QTabWidget>(*this, IDC_RSD_TABS, {380, 4, 600, 600});
  m_pTabCompare = new CDlgAnalyzeRSDtabCompare(this);
  // The pages must enter m_aTabs in the order of their tabs, because GetCurrentPage uses the tab
  // index as an index into this vector. The vector holds plain pointers; the widget tree owns the
  // pages.
  m_aTabs.push_back(m_pTabCompare);
  m_pTabTesting = new CDlgAnalyzeRSDtabTesting(this);
  m_aTabs.push_back(m_pTabTesting);
  // Adding the first tab emits currentChanged. ConnectControls runs later, so this does not reach
  // UpdateControls while the warning labels below are still null.
  for (CDlgAnalyzeRSDtab* pTab : m_aTabs) {
    m_pTabs->addTab(pTab, QString::fromStdString(pTab->GetPaneTitle()));
  }
  m_pWarningIcon = MakeAnalysisControl<QLabel>(*this, 6996, {0, 0, 20, 20});
  m_pWarningText = MakeAnalysisControl<QLabel>(
      *this, 6998, {0, 0, 100, 20}, "Shear calculations in this window use the TS-Mean shear aggregation method.");
  m_pWarningText->setWordWrap(true);
}

// The combos use activated, which Qt emits for a user's choice and not for a selection made by
// code. The lists have only itemChanged, which code sets off as well, so whoever fills or toggles
// a list must block its signals.
void CDlgAnalyzeVMRRSDComparison::ConnectControls() {
  connect(m_ctlRSD.m_pcmbDataset, &QComboBox::activated, this, [this] { OnDatasetChosen(true); });
  connect(m_ctlReference.m_pcmbDataset, &QComboBox::activated, this, [this] { OnDatasetChosen(false); });
  for (CComboBoxOfColumns* pCombo : {m_ctlRSD.m_pcmbSpeed, m_ctlRSD.m_pcmbDirection, m_ctlReference.m_pcmbSpeed,
                                     m_ctlReference.m_pcmbDirection}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      TakeColumnChoices();
      pCombo->setFocus();
    });
  }
  connect(m_plstSpeedColumns, &QListWidget::itemChanged, this, [this] { OnChangeSpeedColumns(); });
  // Listening to clicked rather than to a state change lets UpdateControls set the box from the
  // list without toggling the list again.
  connect(m_pchkAllSpeedColumns, &QCheckBox::clicked, this, [this] {
    {
      // Toggling changes many items, and each would run OnChangeSpeedColumns with the list half
      // done. The inner braces end the block first, and the handler then runs once on the final
      // checks.
      const QSignalBlocker block(m_plstSpeedColumns);
      m_plstSpeedColumns->ToggleAllEnabled();
    }
    OnChangeSpeedColumns();
  });
  for (const SDatasetControls* pSide : {&m_ctlRSD, &m_ctlReference}) {
    // Height pairs feed neither the combos nor the filter's analysed columns, so this path leaves
    // UpdateFilterColumns out. The lambdas of the box below copy pSide, which points at a member
    // and so outlives the loop.
    connect(pSide->m_plstHeightPairs, &QListWidget::itemChanged, this, [this] {
      CollectDatasetSettings();
      UpdateControls();
      RefreshTabs();
    });
    connect(pSide->m_pchkAllHeightPairs, &QCheckBox::clicked, this, [this, pSide] {
      {
        const QSignalBlocker block(pSide->m_plstHeightPairs);
        pSide->m_plstHeightPairs->ToggleAllEnabled();
      }
      CollectDatasetSettings();
      UpdateControls();
      RefreshTabs();
    });
  }
  // The page decides which choices are enabled, which concurrency scopes are offered and what the
  // warning says, so a switch must run all of UpdateControls.
  connect(m_pTabs, &QTabWidget::currentChanged, this, [this] { UpdateControls(); });
}

void CDlgAnalyzeVMRRSDComparison::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeVMRRSDComparison::LayoutControls() {
  // The column is fitted with the panel at its template place, so that the
  // least size stays that of the stacked rows. The panel is as tall as its
  // shown rows: a group the page hides leaves no empty rows at the foot.
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  // ArrangeHeightPairs moves the panel to the foot of the window at the end of each layout.
  // Putting it back at the placeholder's height first keeps that place out of the next fit. A size
  // hint without a positive height leaves the panel as tall as it is.
  if (pFilter != nullptr && pFilter->IsCreated()) {
    const int nFittedHeight = pFilter->sizeHint().height();
    pFilter->setGeometry(pFilter->x(), FindControl(*this, IDC_FILTER_PLACEHOLDER)->y(), pFilter->width(),
                         nFittedHeight > 0 ? nFittedHeight : pFilter->height());
  }
  const int nLeft = FitLeftColumn() + 10;
  // Beside the column, room for the page's choices inside the tab's frame.
  const int nPageMargins = m_pTabs->width() - m_pTabCompare->width();
  const int nPageWidth = std::max(m_pTabCompare->GetLeastWidth(), m_pTabTesting->GetLeastWidth());
  // The minimum takes in the column, the tab frame, the wider page's need and an edge of 4: with
  // nLeft 380, margins 8 and a page of 500 it is 892. It grows and never shrinks here. The width
  // is read after this line because a higher minimum can widen the window at once.
  setMinimumWidth(std::max(minimumWidth(), nLeft + std::max(nPageMargins, 8) + nPageWidth + 4));
  // Below 800 by 550 the layout keeps these sizes, so the controls run past the window's edge
  // instead of collapsing.
  const int nWidth = std::max(width(), 800);
  const int nHeight = std::max(height(), 550);
  // The message is anchored to the foot and grows upwards as it wraps. In a window of 1000 by 700
  // with nLeft 380, the text starts at 404 and is 592 wide; one line of height 20 puts its top at
  // 679.
  const int nTextWidth = std::max(0, nWidth - 4 - (nLeft + 24));
  const int nTextHeight = std::max(20, m_pWarningText->heightForWidth(nTextWidth));
  m_pWarningIcon->setGeometry(nLeft, nHeight - 1 - nTextHeight, 20, 20);
  m_pWarningText->setGeometry(nLeft + 24, nHeight - 1 - nTextHeight, nTextWidth, nTextHeight);
  // The tabs end at the message when there is one and otherwise 4 above the foot: at 679 or 696 in
  // a window 700 high. m_warningStatus must therefore be current before the layout runs.
  const int nTabsBottom = m_warningStatus.IsVisible() ? m_pWarningIcon->y() : nHeight - 4;
  m_pTabs->setGeometry(nLeft, 4, std::max(0, nWidth - 4 - nLeft), std::max(0, nTabsBottom - 4));
  ArrangeHeightPairs(nHeight);
  update();
}

// Docks the filter panel at the foot and shares the space above it between the speed column list
// and the height pairs. It must follow FitLeftColumn, and it reads the panel's place only after
// moving it.
void CDlgAnalyzeVMRRSDComparison::ArrangeHeightPairs(int nClientHeight) {
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  const QWidget* pFilterPlace =
      pFilter != nullptr && pFilter->IsCreated() ? static_cast<QWidget*>(pFilter) : FindControl(*this, IDC_FILTER_PLACEHOLDER);
  if (pFilter != nullptr && pFilter->IsCreated()) {
    pFilter->move(pFilter->x(), nClientHeight - 2 - pFilter->height());
  }
  const int nFilterTop = pFilterPlace->y();
  // The height pairs label goes midway between the speed columns label and the panel, and its
  // group moves along by the same amount. With the speed label at 116, the panel's top at 428 and
  // the pairs label at 232, the target is (116 + 428) / 2 = 272 and the shift is 40. As the shift
  // is measured from the label's present place, a second run moves nothing.
  const int nShift = (m_pSpeedColumnsLabel->y() + nFilterTop) / 2 - m_pHeightPairsLabel->y();
  for (QWidget* pControl : std::initializer_list<QWidget*>{
           m_pHeightPairsLabel, m_ctlRSD.m_pHeading, m_ctlRSD.m_pchkAllHeightPairs, m_ctlRSD.m_plstHeightPairs,
           m_ctlReference.m_pHeading, m_ctlReference.m_pchkAllHeightPairs, m_ctlReference.m_plstHeightPairs}) {
    pControl->move(pControl->x(), pControl->y() + nShift);
  }
  // Never so short that a list loses its frame.
  constexpr int kLeastListHeight = 24;
  // Each list fills the gap that the shift has opened. In the same example the speed list runs
  // from 136 to 268, so it is 132 high, and the pair lists run from 312 to 426, so they are 114
  // high.
  m_plstSpeedColumns->resize(m_plstSpeedColumns->width(),
                             std::max(kLeastListHeight, m_pHeightPairsLabel->y() - 4 - m_plstSpeedColumns->y()));
  for (CCheckboxListOfColumnArrays* pList : {m_ctlRSD.m_plstHeightPairs, m_ctlReference.m_plstHeightPairs}) {
    pList->resize(pList->width(), std::max(kLeastListHeight, nFilterTop - 2 - pList->y()));
  }
}

void CDlgAnalyzeVMRRSDComparison::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  m_Settings.SetDefaultDatasets(*m_pWorkbook);
  for (auto [pSide, pSettings] : {std::pair{&m_ctlReference, &m_Settings.m_ReferenceDataset},
                                  std::pair{&m_ctlRSD, &m_Settings.m_RSDDataset}}) {
    // The saved dataset is selected again after the refill. What the combo then really shows is
    // read back into the settings below, so both agree even when the saved dataset is gone.
    const QSignalBlocker block(pSide->m_pcmbDataset);
    pSide->m_pcmbDataset->FillFromWorkbook(*m_pWorkbook, true, false, false);
    pSide->m_pcmbDataset->SelectDatasetID(pSettings->m_idDataset);
  }
  // A side without a dataset of its kind takes its combo's first entry.
  m_Settings.m_RSDDataset.SetDataset(*m_pWorkbook, m_ctlRSD.m_pcmbDataset->GetSelectedDatasetID());
  m_Settings.m_ReferenceDataset.SetDataset(*m_pWorkbook, m_ctlReference.m_pcmbDataset->GetSelectedDatasetID());
  // From here each step needs the one before: the combos need the settled dataset, WriteControls
  // needs filled combos to select in, and FillHeightPairs reads the m_akColumns that
  // FillSpeedColumnsOfInterest sets. TakeColumnChoices comes last and reads the outcome back from
  // the controls.
  FillColumnCombos(m_ctlReference, m_Settings.m_ReferenceDataset.m_idDataset);
  FillColumnCombos(m_ctlRSD, m_Settings.m_RSDDataset.m_idDataset);
  WriteControls();
  FillSpeedColumnsOfInterest();
  FillHeightPairs(m_ctlRSD);
  FillHeightPairs(m_ctlReference);
  TakeColumnChoices();
  LayoutControls();
}

// Runs the same chain as RefreshFromWorkbook, but refills the combos and height pairs of the
// chosen side alone. The speed column list covers both datasets, so it is rebuilt whichever side
// changed.
void CDlgAnalyzeVMRRSDComparison::OnDatasetChosen(bool bRSD) {
  const SDatasetControls& side = bRSD ? m_ctlRSD : m_ctlReference;
  aeolyx_engine_lib::CRSDComparisonDatasetSettings& settings =
      bRSD ? m_Settings.m_RSDDataset : m_Settings.m_ReferenceDataset;
  settings.SetDataset(*m_pWorkbook, side.m_pcmbDataset->GetSelectedDatasetID());
  FillColumnCombos(side, settings.m_idDataset);
  // This writes both sides. The other side keeps its columns because CollectDatasetSettings stored
  // them at the last change.
  WriteControls();
  FillSpeedColumnsOfInterest();
  FillHeightPairs(side);
  TakeColumnChoices();
  side.m_pcmbDataset->setFocus();
}

// The settings come first because the warning text and the pages work from them. The pages come
// last because UpdateControls can still change the filter's concurrency scope, and they must not
// compute with the scope it replaces.
void CDlgAnalyzeVMRRSDComparison::TakeColumnChoices() {
  CollectDatasetSettings();
  UpdateFilterColumns();
  UpdateControls();
  RefreshTabs();
}

// The panel's values are taken into the filter before anything reads it. The dataset settings are
// not collected again, since a filter change does not touch them. The focus returns to the panel
// once the pages are done.
void CDlgAnalyzeVMRRSDComparison::OnFilterSettingsChanged() {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(true);
  }
  UpdateControls();
  RefreshTabs();
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->setFocus();
  }
}

void CDlgAnalyzeVMRRSDComparison::PrepareNewFilterCriteria(aeolyx_engine_lib::CFilterCriteria& criteria) {
  CConcurrencyRequirement& concurrency = criteria.m_concurrency;
  // Only a filter without a concurrency mode is changed; one that already has a mode keeps it
  // together with its measurement types.
  if (concurrency.m_iMode == CConcurrencyRequirement::NONE) {
    concurrency.m_aMeasurementTypes.clear();
    concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  }
}

// A reset filter gets the same starting mode as a new one, so a reset does not leave the mode at
// NONE.
void CDlgAnalyzeVMRRSDComparison::OnFilterScopeReset(aeolyx_engine_lib::CFilterCriteria& criteria) {
  PrepareNewFilterCriteria(criteria);
}

void CDlgAnalyzeVMRRSDComparison::FillColumnCombos(const SDatasetControls& controls, const std::string& datasetID) {
  const QSignalBlocker blockSpeed(controls.m_pcmbSpeed);
  const QSignalBlocker blockDirection(controls.m_pcmbDirection);
  // Clearing comes before the early return, so a side without a dataset shows empty combos and not
  // the columns of its former dataset. DistinctSelections skips such combos.
  controls.m_pcmbSpeed->clear();
  controls.m_pcmbDirection->clear();
  if (m_pWorkbook->GetDatasetIDs(true).empty() || datasetID.empty()) {
    return;
  }
  controls.m_pcmbSpeed->FillFromWorkbook(*m_pWorkbook, MeanColumnsOf(datasetID, EMeasurementType::HWS), false);
  controls.m_pcmbDirection->FillFromWorkbook(*m_pWorkbook, MeanColumnsOf(datasetID, EMeasurementType::WD), false);
}

// The counterpart of CollectDatasetSettings for the column combos: settings to controls. The
// combos must already be filled for the settings' dataset, or the key has no entry to select.
void CDlgAnalyzeVMRRSDComparison::WriteControls() {
  for (auto [pSide, pSettings] : {std::pair{&m_ctlRSD, &m_Settings.m_RSDDataset},
                                  std::pair{&m_ctlReference, &m_Settings.m_ReferenceDataset}}) {
    const QSignalBlocker blockSpeed(pSide->m_pcmbSpeed);
    const QSignalBlocker blockDirection(pSide->m_pcmbDirection);
    pSide->m_pcmbSpeed->SelectColumnKey(m_pWorkbook, pSettings->m_kSpeedColumn);
    pSide->m_pcmbDirection->SelectColumnKey(m_pWorkbook, pSettings->m_kDirectionColumn);
  }
}

void CDlgAnalyzeVMRRSDComparison::FillSpeedColumnsOfInterest() {
  const QSignalBlocker block(m_plstSpeedColumns);
  m_plstSpeedColumns->clear();
  const std::string& rsdID = m_Settings.m_RSDDataset.m_idDataset;
  const std::string& referenceID = m_Settings.m_ReferenceDataset.m_idDataset;
  if (rsdID.empty() || referenceID.empty()) {
    return;
  }
  // When both sides use the same dataset it is asked for once, so its columns are not requested
  // twice.
  std::vector<std::string> datasetIDs{rsdID};
  if (referenceID != rsdID) {
    datasetIDs.push_back(referenceID);
  }
  const aeolyx_engine_lib::CWorkbookQuery query(m_pWorkbook);
  const std::vector<TriKey> keys =
      query.GetColumnKeysOfType(datasetIDs, aeolyx_engine_lib::MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN));
  m_plstSpeedColumns->SetColumns(*m_pWorkbook, keys, true);
  // A refill starts with every column checked.
  m_plstSpeedColumns->CheckAllEnabled();
  // With the signals blocked, the checks above do not run OnChangeSpeedColumns, so the settings
  // are brought up to date here. FillHeightPairs depends on it.
  m_Settings.m_akColumns = m_plstSpeedColumns->GetCheckedColumnKeys();
}

// Rebuilds one side's list from the speed columns of interest while keeping the user's checks
// where the pairs still exist. m_akColumns must be current before the call, and the caller must
// collect the settings afterwards, because the list's signals are blocked.
void CDlgAnalyzeVMRRSDComparison::FillHeightPairs(const SDatasetControls& side) {
  CCheckboxListOfColumnArrays& list = *side.m_plstHeightPairs;
  const QSignalBlocker block(&list);
  // The checks are saved before the list is emptied, as they exist nowhere else in this method.
  // Without a frame the list stays empty and they are dropped.
  const std::vector<std::vector<std::string>> remembered = list.GetCheckedColumnArrays();
  list.RemoveAllArrays();
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, side.m_pcmbDataset->GetSelectedDatasetID());
  if (pFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataFrameSpy& spy = pFrame->GetSpy();
  list.SetHeightPairs(*pFrame, aeolyx_engine_lib::GetColumnIDsOfType(spy.GetColumnsByKeys(m_Settings.m_akColumns),
                                                                     {aeolyx_engine_lib::ToCode(EMeasurementType::HWS), 0}));
  list.CheckColumnArrays(remembered, false);
  // When no remembered pair is checked, the frame's wide height groups are chosen instead. A list
  // the user has cleared therefore stays clear until the next refill, for instance after a change
  // of the speed columns, and then gets this default choice.
  if (list.GetCheckedIndices().empty()) {
    list.CheckColumnArrays(spy.SelectWideHeightGroups(list.GetColumnArrays()), true);
  }
}

// The new columns are stored before the refills, which read them, and the settings are collected
// after, since a refill can drop checked pairs. The filter's columns follow the speed combos and
// not this list, so they are left alone.
void CDlgAnalyzeVMRRSDComparison::OnChangeSpeedColumns() {
  m_Settings.m_akColumns = m_plstSpeedColumns->GetCheckedColumnKeys();
  FillHeightPairs(m_ctlRSD);
  FillHeightPairs(m_ctlReference);
  CollectDatasetSettings();
  UpdateControls();
  RefreshTabs();
}

// Reads both sides from the controls, also when only one has changed. The speed columns of
// interest are not taken here; m_akColumns is set by FillSpeedColumnsOfInterest and
// OnChangeSpeedColumns.
void CDlgAnalyzeVMRRSDComparison::CollectDatasetSettings() {
  for (auto [pSide, pSettings] : {std::pair{&m_ctlRSD, &m_Settings.m_RSDDataset},
                                  std::pair{&m_ctlReference, &m_Settings.m_ReferenceDataset}}) {
    pSettings->SetDatasetAndColumns(*m_pWorkbook, pSide->m_pcmbDataset->GetSelectedDatasetID(),
                                    pSide->m_pcmbSpeed->GetSelectedColumnKey(),
                                    pSide->m_pcmbDirection->GetSelectedColumnKey());
    pSettings->m_aasShearColumnIDs = pSide->m_plstHeightPairs->GetCheckedColumnArrays();
  }
}

void CDlgAnalyzeVMRRSDComparison::UpdateFilterColumns() {
  if (m_upSubdlgFilterSettings == nullptr) {
    return;
  }
  // The reference's key leads here, while GetSpeedColumnKeys puts the RSD's first. The entry combo
  // is refilled only after both the columns and the dataset are set.
  m_upSubdlgFilterSettings->m_akAnalysedColumns =
      DistinctSelections(*m_ctlReference.m_pcmbSpeed, *m_ctlRSD.m_pcmbSpeed);
  // The reference's dataset is the panel's: its sensors and period.
  m_upSubdlgFilterSettings->SetDatasetID(m_ctlReference.m_pcmbSpeed->GetSelectedColumnKey().m_sDatasetID);
  m_upSubdlgFilterSettings->RefillEntryCombo();
  m_upSubdlgFilterSettings->UpdateControlStates();
}

// Reads the combos and not m_Settings, so the result is what is shown at the moment of the call:
// RSD first, then the reference if it differs, and nothing if both combos are empty.
std::vector<TriKey> CDlgAnalyzeVMRRSDComparison::GetSpeedColumnKeys() const {
  return DistinctSelections(*m_ctlRSD.m_pcmbSpeed, *m_ctlReference.m_pcmbSpeed);
}

std::vector<TriKey> CDlgAnalyzeVMRRSDComparison::GetDirectionColumnKeys() const {
  return DistinctSelections(*m_ctlRSD.m_pcmbDirection, *m_ctlReference.m_pcmbDirection);
}

// Stores the values without refreshing the pages or writing the profile; the destructor does the
// writing.
void CDlgAnalyzeVMRRSDComparison::SetThresholds(const aeolyx_engine_lib::SRSDComparisonTestThresholds& thresholds) {
  m_Settings.m_Thresholds = thresholds;
}

// The combo shows the datasets of the last refresh and the workbook those of now, so both are
// asked. UpdateControls hides the tabs when either has none.
bool CDlgAnalyzeVMRRSDComparison::IsUsable() const {
  return m_ctlRSD.m_pcmbDataset->count() > 0 && !m_pWorkbook->GetDatasetIDs(true).empty();
}

CDlgAnalyzeRSDtab* CDlgAnalyzeVMRRSDComparison::GetCurrentPage() const {
  // Qt gives -1 when there is no current tab, which becomes a null page here; callers must allow
  // for that.
  const int nCurrent = m_pTabs->currentIndex();
  return nCurrent >= 0 && nCurrent < static_cast<int>(m_aTabs.size()) ? m_aTabs[static_cast<std::size_t>(nCurrent)]
                                                                      : nullptr;
}

// Sets m_warningStatus by priority: too many heights is an error and ends the method, a page
// without shear clears the status, and any other page gets the note on the shear method. It
// changes no control; UpdateControls shows the result.
void CDlgAnalyzeVMRRSDComparison::UpdateWarningText() {
  const CDlgAnalyzeRSDtab* pPage = GetCurrentPage();
  // Zero means that there is no limit to check, either because no page is current or because the
  // page sets none.
  const int nMaximum = pPage != nullptr ? pPage->GetMaximumHeights() : 0;
  if (nMaximum > 0) {
    const std::vector<std::string> crowded =
        m_Settings.GetDatasetIDsWithTooManyHeights(*m_pWorkbook, static_cast<std::size_t>(nMaximum));
    if (!crowded.empty()) {
      m_warningStatus.m_strText =
          "Maximum " + std::to_string(nMaximum) + " measurement heights. Choose fewer for " +
          utilities::GetLabelledListText(aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetDatasetNicknames(crowded),
                                         "dataset", 3) +
          ".";
      m_warningStatus.m_nLevel = CWarningStatus::ERROR;
      return;
    }
  }
  if (pPage == nullptr || !pPage->ShowsShear()) {
    // A page without shear has nothing to say; an older warning would keep
    // hiding its results.
    m_warningStatus = CWarningStatus();
    return;
  }
  std::string text = "These shear calculations use the TS-Mean shear aggregation method";
  const aeolyx_engine_lib::CFilterCriteria* pFilter = GetFilterCriteria();
  if (pFilter != nullptr && pPage->UsesShearBySector()) {
    const aeolyx_engine_lib::CVizadivaSettingsWindShear shear =
        aeolyx_engine_lib::CVizadivaWindShearProfileKitAndCaboodle::MakeWindShearSettingsForDataset(
            *m_pWorkbook, *pFilter, true, m_Settings.m_ReferenceDataset);
    // The first limit is joined by "with" and a second by "and", giving "with speed > ... m/s and
    // veer < ...". When the veer limit stands alone it still gets "with", because the join changes
    // only inside the speed branch.
    const char* szJoin = " with ";
    if (shear.m_bEnforceAdditionalFilterCriteria && shear.m_ofEverySensorMinSpeed.m_bIsSet) {
      // The parentheses make a std::string first; without them the join and the literal would be
      // two character pointers, which cannot be added.
      text += szJoin + ("speed > " + utilities::FormatSignificantValue(shear.m_ofEverySensorMinSpeed.m_fValue, 3)) +
              " m/s";
      szJoin = " and ";
    }
    if (shear.IsMaxVeerEnforced()) {
      text += szJoin + ("veer < " + utilities::FormatSignificantValue(shear.m_ofMaxVeer.m_fValue, 3)) + "\u00B0/100m";
    }
  }
  m_warningStatus.m_strText = text + ".";
  m_warningStatus.m_nLevel = CWarningStatus::INFORMATION;
}

// Brings the left column, the message and the filter panel in line with the current page. Returns
// true when the filter's concurrency scope had to follow the panel. The warning text is settled
// first, as the layout below makes room for it.
bool CDlgAnalyzeVMRRSDComparison::UpdateControls() {
  UpdateWarningText();
  const bool bUsable = IsUsable();
  m_pTabs->setVisible(bUsable);
  const CDlgAnalyzeRSDtab* pPage = GetCurrentPage();
  // Without a current page each question is answered with false, so the page-dependent choices are
  // disabled or hidden.
  const auto ask = [pPage](bool (CDlgAnalyzeRSDtab::*query)() const) { return pPage != nullptr && (pPage->*query)(); };
  const bool bSpeed = ask(&CDlgAnalyzeRSDtab::EnableSpeedSelection);
  const bool bRSDDirection = ask(&CDlgAnalyzeRSDtab::EnableRSDDirection);
  const bool bReferenceDirection = ask(&CDlgAnalyzeRSDtab::EnableReferenceDirection);
  m_pSpeedLabel->setEnabled(bSpeed);
  m_ctlRSD.m_pcmbSpeed->setEnabled(bSpeed);
  m_ctlReference.m_pcmbSpeed->setEnabled(bSpeed);
  m_pDirectionLabel->setEnabled(bRSDDirection || bReferenceDirection);
  m_ctlRSD.m_pcmbDirection->setEnabled(bRSDDirection);
  m_ctlReference.m_pcmbDirection->setEnabled(bReferenceDirection);
  const bool bColumnsOfInterest = ask(&CDlgAnalyzeRSDtab::ShowSpeedColumnsOfInterest);
  // A box shows whether all, some or none of its list's items are checked.
  const auto showChecks = [](QCheckBox& box, const CCommonCheckListBox& list) {
    // The list reports 1 for all checked and 2 for some; any other value leaves the box unchecked.
    // A click's own effect on the box does not last, because the click handlers end up here and
    // the list decides.
    const int nState = list.GetOverallCheckState();
    box.setCheckState(nState == 1 ? Qt::Checked : nState == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  };
  m_pSpeedColumnsLabel->setVisible(bColumnsOfInterest);
  m_plstSpeedColumns->setVisible(bColumnsOfInterest);
  m_pchkAllSpeedColumns->setVisible(bColumnsOfInterest);
  showChecks(*m_pchkAllSpeedColumns, *m_plstSpeedColumns);
  const bool bHeightPairs = ask(&CDlgAnalyzeRSDtab::ShowHeightPairs);
  m_pHeightPairsLabel->setVisible(bHeightPairs);
  for (const SDatasetControls* pSide : {&m_ctlRSD, &m_ctlReference}) {
    pSide->m_pHeading->setVisible(bHeightPairs);
    pSide->m_plstHeightPairs->setVisible(bHeightPairs);
    pSide->m_pchkAllHeightPairs->setVisible(bHeightPairs);
    showChecks(*pSide->m_pchkAllHeightPairs, *pSide->m_plstHeightPairs);
  }

  const bool bWarning = m_warningStatus.m_nLevel >= CWarningStatus::WARNING;
  m_pWarningIcon->setPixmap(QApplication::style()
                                ->standardIcon(bWarning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation)
                                .pixmap(16, 16));
  m_pWarningText->setText(QString::fromStdString(m_warningStatus.m_strText));
  m_pWarningIcon->setVisible(m_warningStatus.IsVisible());
  m_pWarningText->setVisible(m_warningStatus.IsVisible());
  // The pages give way to the message when it shows.
  LayoutControls();

  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  if (pFilter == nullptr || !pFilter->IsCreated()) {
    return false;
  }
  // The scope must be read before the combo is refilled, as the refill can change the selection
  // and the comparison below needs the old one.
  const std::int64_t previousScope = SelectedScope(*pFilter);
  pFilter->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, ask(&CDlgAnalyzeRSDtab::ShowConcurrencyOption));
  pFilter->ArrangeControls();
  // Both offers are set before FillScopeCombo, so that the combo is filled for the page now shown
  // and not for the one before.
  pFilter->m_bOfferWithinDataset = ask(&CDlgAnalyzeRSDtab::OfferConcurrencyWithinDataset);
  pFilter->m_bOfferAcrossDatasets = ask(&CDlgAnalyzeRSDtab::OfferConcurrencyAcrossDatasets);
  pFilter->FillScopeCombo();
  pFilter->UpdateControlStates();
  // The scope the panel shows is the filter's: a scope the page does not
  // offer (within each dataset, where the page compares across them) would
  // leave the ticked "across datasets" unasked.
  const std::int64_t shownScope = SelectedScope(*pFilter);
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  const bool bScopeUnasked = pCriteria != nullptr && shownScope != -1 &&
                             pCriteria->m_concurrency.m_iMode != CConcurrencyRequirement::NONE &&
                             pCriteria->m_concurrency.m_iMode != shownScope;
  // The scope counts as lost in two cases. Either the refill moved the selection, say from within
  // datasets to across them because the page offers no other, or the filter holds a mode other
  // than the one shown. A previous scope of -1 rules out the first case, and a filter mode of NONE
  // or a shown scope of -1 rules out the second.
  const bool bScopeLost = (previousScope != -1 && shownScope != previousScope) || bScopeUnasked;
  if (bScopeLost) {
    // The filter takes the scope the panel now shows.
    pFilter->UpdateData(true);
    // After the filter has taken the panel's values, they are written back so that the panel shows
    // what the filter now holds.
    pFilter->UpdateData(false);
  }
  return bScopeLost;
}

void CDlgAnalyzeVMRRSDComparison::RefreshTabs() {
  // Hidden pages too, so that a page shows fresh results when chosen.
  for (CDlgAnalyzeRSDtab* pTab : m_aTabs) {
    pTab->RefreshFromWorkbook();
  }
}

// FromJsonText is called with or without a profile. The section and entry names are the ones
// SaveTestThresholds writes, so the two methods must change together.
void CDlgAnalyzeVMRRSDComparison::LoadTestThresholds() {
  std::string text;
  if (const platform::CProfileStore* pProfile = GetApplicationProfile()) {
    text = pProfile->ReadProfileString(kRSDComparisonProfileSection, kRSDComparisonThresholdsEntry, std::string());
  }
  m_Settings.m_Thresholds.FromJsonText(text);
}

void CDlgAnalyzeVMRRSDComparison::SaveTestThresholds() const {
  // Without an application profile nothing is stored, and the thresholds end with the window.
  if (platform::CProfileStore* pProfile = GetApplicationProfile()) {
    pProfile->WriteProfileString(kRSDComparisonProfileSection, kRSDComparisonThresholdsEntry,
                                 m_Settings.m_Thresholds.ToJsonText());
  }
}

}  // namespace ui
