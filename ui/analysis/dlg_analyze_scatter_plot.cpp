#include "ui/analysis/dlg_analyze_scatter_plot.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "plotting/plot_curvilinear.h"
#include "ui/common/combos/combo_box_of_columns.h"
#include "ui/common/combos/combo_box_of_datasets.h"
#include "ui/common/combos/time_choices.h"
#include "ui/common/control_ids.h"
#include "ui/common/controls/rot_bevel_line.h"
#include "ui/common/panes/subdlg_filter_settings.h"
#include "ui/common/program_icons.h"

namespace ui {
namespace {

using aeolyx_engine_lib::TriKey;

constexpr std::int64_t kOneHour = 3'600'000'000LL;
// The column type of horizontal wind speed.
constexpr std::int32_t kSpeedType = 3;

template <class TControl>
TControl* MakeControl(QWidget& parent, int nID, const QRect& rect, const char* szText = nullptr) {
  auto* pControl = new TControl(&parent);
  SetControlID(*pControl, nID);
  pControl->setGeometry(rect);
  if constexpr (requires { pControl->setText(QString()); }) {
    if (szText != nullptr) {
      pControl->setText(QString::fromUtf8(szText));
    }
  }
  return pControl;
}

}  // namespace

CDlgAnalyzeScatterPlot::CDlgAnalyzeScatterPlot(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyze(pWorkbook, IDD_ANALYZE_SCATTER_PLOT, pParent),
      m_bBootstrapEnabled(aeolyx_engine_lib::GetUserPreferences().GetMaster()) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  ConnectControls();
  resize(900, 640);
}

CDlgAnalyzeScatterPlot::~CDlgAnalyzeScatterPlot() = default;

void CDlgAnalyzeScatterPlot::CreateControls() {
  MakeControl<QLabel>(*this, 5700, {8, 10, 30, 20}, "Plot");
  m_pcmbYDataset = MakeControl<CComboBoxOfDatasets>(*this, IDC_SCATTER_Y_DATASET, {40, 8, 200, 24});
  m_pcmbYColumn = MakeControl<CComboBoxOfColumns>(*this, IDC_SCATTER_Y_COLUMN, {40, 36, 200, 24});
  MakeControl<QLabel>(*this, 3930, {8, 70, 30, 20}, "vs.");
  m_pcmbXDataset = MakeControl<CComboBoxOfDatasets>(*this, IDC_SCATTER_X_DATASET, {40, 68, 200, 24});
  m_pcmbXColumn = MakeControl<CComboBoxOfColumns>(*this, IDC_SCATTER_X_COLUMN, {40, 96, 200, 24});
  m_pbtnSwap = MakeControl<QPushButton>(*this, IDC_SCATTER_SWAP, {246, 50, 26, 26});
  m_pbtnSwap->setToolTip(QStringLiteral("S"));
  m_pchkColorCode = MakeControl<QCheckBox>(*this, IDC_SCATTER_COLOR_CODE, {8, 128, 100, 20}, "Color code by");
  m_pradByFlag = MakeControl<QRadioButton>(*this, IDC_SCATTER_COLOR_BY_FLAG, {110, 128, 50, 20}, "flag");
  m_pradByColumn = MakeControl<QRadioButton>(*this, IDC_SCATTER_COLOR_BY_COLUMN, {162, 128, 100, 20}, "data column");
  m_pcmbColorDataset = MakeControl<CComboBoxOfDatasets>(*this, IDC_SCATTER_COLOR_DATASET, {40, 152, 200, 24});
  m_pcmbColorColumn = MakeControl<CComboBoxOfColumns>(*this, IDC_SCATTER_COLOR_COLUMN, {40, 180, 200, 24});
  m_pchkResample = MakeControl<QCheckBox>(*this, IDC_SCATTER_RESAMPLE, {8, 214, 100, 20}, "Resample to");
  m_pcmbTimeStep = MakeControl<CComboBoxOfTimeSteps>(*this, IDC_SCATTER_TIME_STEP, {110, 212, 130, 24});
  auto* pSummary = MakeControl<cdxCRotBevelLine>(*this, IDC_SCATTER_SUMMARY, {8, 242, 264, 18}, "Summary");
  m_pSummary = pSummary;
  struct SSummaryLine {
    int m_nCaptionID;
    const char* m_szCaption;
    int m_nValueID;
    QLabel** m_ppValue;
  };
  const SSummaryLine lines[] = {
      {6866, "Time step of comparison:", IDC_SCATTER_TIME_STEP_VALUE, &m_pTimeStepValue},
      {6830, "Number of time steps:", IDC_SCATTER_PAIRS_VALUE, &m_pPairsValue},
      {5466, "Mean x value :", IDC_SCATTER_MEAN_X_VALUE, &m_pMeanXValue},
      {5470, "Mean y value :", IDC_SCATTER_MEAN_Y_VALUE, &m_pMeanYValue},
  };
  int nTop = 264;
  for (const SSummaryLine& line : lines) {
    MakeControl<QLabel>(*this, line.m_nCaptionID, {8, nTop, 140, 18}, line.m_szCaption);
    *line.m_ppValue = MakeControl<QLabel>(*this, line.m_nValueID, {150, nTop, 122, 18});
    nTop += 20;
  }
  m_pchkOneToOne = MakeControl<QCheckBox>(*this, IDC_SCATTER_ONE_TO_ONE, {8, 348, 200, 20}, "Show y = x line");
  m_pchkBestFit = MakeControl<QCheckBox>(*this, IDC_SCATTER_BEST_FIT, {8, 370, 200, 20}, "Show line of best fit");
  m_pchkZeroIntercept =
      MakeControl<QCheckBox>(*this, IDC_SCATTER_ZERO_INTERCEPT, {24, 392, 200, 20}, "Force zero intercept");
  m_pEquation = MakeControl<QLabel>(*this, IDC_SCATTER_EQUATION, {8, 414, 264, 18});
  m_pbtnBootstrap = MakeControl<QPushButton>(*this, IDC_SCATTER_BOOTSTRAP, {8, 436, 90, 24}, "Bootstrap");
  m_pcmbBootstrapSelector =
      MakeControl<CComboBoxOfIntegers>(*this, IDC_SCATTER_BOOTSTRAP_SELECTOR, {104, 436, 168, 24});
  auto* pPlaceholder = MakeControl<QWidget>(*this, IDC_FILTER_PLACEHOLDER, {8, 466, 264, 170});
  pPlaceholder->hide();
  pPlaceholder->setEnabled(false);

  m_pPlot = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pPlot, IDC_SCATTER_PLOT);
  m_pPlot->setGeometry(0, 0, 100, 100);
  m_pPlot->hide();
  m_pPlot->SetDoubleBuffered(true);
  plotting::MPlotSettings::MPlotLegendSetting& legend = m_pPlot->GetSettings().m_legend;
  legend.m_nMode = plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
  legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_TOP_LEFT;
}

void CDlgAnalyzeScatterPlot::ConnectControls() {
  const auto datasetChanged = [this](CComboBoxOfDatasets* pCombo, void (CDlgAnalyzeScatterPlot::*refill)()) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo, refill] {
      UpdateData(true);
      (this->*refill)();
      OnPairedDataChanged();
      pCombo->setFocus();
    });
  };
  datasetChanged(m_pcmbXDataset, &CDlgAnalyzeScatterPlot::RefillXColumnCombo);
  datasetChanged(m_pcmbYDataset, &CDlgAnalyzeScatterPlot::RefillYColumnCombo);
  datasetChanged(m_pcmbColorDataset, &CDlgAnalyzeScatterPlot::RefillColorColumnCombo);
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{m_pcmbXColumn, m_pcmbYColumn, m_pcmbTimeStep,
                                                             m_pcmbColorColumn}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      OnPairedDataChanged();
      pCombo->setFocus();
    });
  }
  for (QAbstractButton* pButton :
       std::initializer_list<QAbstractButton*>{m_pchkColorCode, m_pradByFlag, m_pradByColumn, m_pchkResample}) {
    connect(pButton, &QAbstractButton::clicked, this, [this] { OnPairedDataChanged(); });
  }
  for (QCheckBox* pBox : {m_pchkBestFit, m_pchkZeroIntercept}) {
    // The fit changes, the pairs and their bootstrap stay.
    connect(pBox, &QCheckBox::clicked, this, [this] {
      UpdateData(true);
      Recalculate();
      UpdateControlStates();
    });
  }
  connect(m_pchkOneToOne, &QCheckBox::clicked, this, [this] {
    UpdateData(true);
    m_pPlot->update();
    UpdateControlStates();
  });
  connect(m_pbtnSwap, &QPushButton::clicked, this, [this] { OnSwapColumns(); });
  connect(m_pbtnBootstrap, &QPushButton::clicked, this, [this] { OnBootstrap(); });
  connect(m_pcmbBootstrapSelector, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeBootstrapDataset(); });
}

bool CDlgAnalyzeScatterPlot::OnInitDialog() {
  CDlgAnalyze::OnInitDialog();
  m_pbtnSwap->setIcon(LoadProgramIcon(IDI_SWAP_COLUMNS));
  LayoutControls();
  m_pcmbTimeStep->Fill(false, false);
  m_pcmbTimeStep->SelectTimeStep(kOneHour);
  UpdateControlStates();
  UpdateData(false);
  return false;
}

void CDlgAnalyzeScatterPlot::resizeEvent(QResizeEvent* pEvent) {
  CDlgAnalyze::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgAnalyzeScatterPlot::LayoutControls() {
  const int nLeft = m_pbtnSwap->geometry().right() + 1 + 3;
  m_pPlot->setGeometry(nLeft, 0, std::max(0, width() - nLeft), height());
  if (m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated()) {
    QRect panel = m_upSubdlgFilterSettings->geometry();
    if (panel.bottom() != height() - 1) {
      panel.setBottom(height() - 1);
      m_upSubdlgFilterSettings->setGeometry(panel);
    }
  }
}

void CDlgAnalyzeScatterPlot::UpdateData(bool bSaveAndValidate) {
  if (m_upSubdlgFilterSettings != nullptr) {
    m_upSubdlgFilterSettings->UpdateData(bSaveAndValidate);
  }
  if (bSaveAndValidate) {
    m_bColorCode = m_pchkColorCode->isChecked();
    m_bBestFit = m_pchkBestFit->isChecked();
    m_bZeroIntercept = m_pchkZeroIntercept->isChecked();
    m_bResample = m_pchkResample->isChecked();
    m_bOneToOne = m_pchkOneToOne->isChecked();
    m_nColorSource = m_pradByColumn->isChecked() ? BY_COLUMN : BY_FLAG;
  } else {
    m_pchkColorCode->setChecked(m_bColorCode);
    m_pchkBestFit->setChecked(m_bBestFit);
    m_pchkZeroIntercept->setChecked(m_bZeroIntercept);
    m_pchkResample->setChecked(m_bResample);
    m_pchkOneToOne->setChecked(m_bOneToOne);
    m_pradByFlag->setChecked(m_nColorSource == BY_FLAG);
    m_pradByColumn->setChecked(m_nColorSource == BY_COLUMN);
  }
  // The diagonal means something only when both axes measure alike.
  const plotting::MPlotRectangularSettings& texts = m_pPlot->GetRectangularSettings();
  const bool bSameUnits =
      texts.GetText(plotting::TEXT_X_UNITS) == texts.GetText(plotting::TEXT_Y_UNITS);
  m_pchkOneToOne->setEnabled(bSameUnits);
  m_pPlot->GetRectangularSettings().showOneToOneLine = bSameUnits && m_bOneToOne;
  if (!bSaveAndValidate) {
    WriteSummary();
  }
}

void CDlgAnalyzeScatterPlot::UpdateControlStates() {
  const bool bData = !m_pWorkbook->GetDatasetIDs(false).empty();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pcmbXDataset, m_pcmbXColumn, m_pcmbYDataset,
                                                           m_pcmbYColumn, m_pbtnSwap, m_pSummary, m_pchkResample}) {
    pControl->setEnabled(bData);
  }
  m_pchkZeroIntercept->setVisible(bData && m_bBestFit);
  m_pEquation->setVisible(bData && m_bBestFit);
  m_pradByFlag->setEnabled(bData && m_bColorCode);
  m_pradByColumn->setEnabled(bData && m_bColorCode);
  const bool bByColumn = bData && m_bColorCode && m_nColorSource == BY_COLUMN;
  m_pcmbColorDataset->setEnabled(bByColumn);
  m_pcmbColorColumn->setEnabled(bByColumn);
  m_pcmbTimeStep->setEnabled(bData && m_bResample);
  m_pbtnBootstrap->setVisible(m_bBootstrapEnabled);
  m_pcmbBootstrapSelector->setVisible(!m_bootstrap.m_aBootstrapDatasets.empty());
}

void CDlgAnalyzeScatterPlot::RefreshFromWorkbook() {
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  for (CComboBoxOfDatasets* pCombo : {m_pcmbXDataset, m_pcmbYDataset, m_pcmbColorDataset}) {
    pCombo->FillFromWorkbook(*m_pWorkbook, true, false, false);
  }
  RefillXColumnCombo();
  RefillYColumnCombo();
  RefillColorColumnCombo();
  m_pcmbTimeStep->Fill(false, false);
  m_pcmbTimeStep->SelectTimeStep(kOneHour);
  SetFilterColumns();
  Recalculate();
  UpdateControlStates();
  LayoutControls();
}

void CDlgAnalyzeScatterPlot::OnFilterSettingsChanged() {
  UpdateData(true);
  Recalculate();
  UpdateData(false);
  UpdateControlStates();
  repaint();
}

bool CDlgAnalyzeScatterPlot::RefillColumnCombo(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets) {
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

void CDlgAnalyzeScatterPlot::SelectDefaultColumn(CComboBoxOfColumns& combo, const CComboBoxOfDatasets& datasets,
                                                 const TriKey& otherKey, bool bSecondEntryFallback) {
  const TriKey primary =
      aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetPrimaryColumnKey(datasets.GetSelectedDatasetID(), kSpeedType);
  if (!primary.m_sColumnID.empty() && !(primary == otherKey) && combo.SelectColumnKey(m_pWorkbook, primary)) {
    return;
  }
  if (combo.count() > 0) {
    combo.setCurrentIndex(bSecondEntryFallback && combo.count() > 1 ? 1 : 0);
  }
}

void CDlgAnalyzeScatterPlot::RefillXColumnCombo() {
  if (!RefillColumnCombo(*m_pcmbXColumn, *m_pcmbXDataset)) {
    SelectDefaultColumn(*m_pcmbXColumn, *m_pcmbXDataset, m_pcmbYColumn->GetSelectedColumnKey(), true);
  }
}

void CDlgAnalyzeScatterPlot::RefillYColumnCombo() {
  if (!RefillColumnCombo(*m_pcmbYColumn, *m_pcmbYDataset)) {
    SelectDefaultColumn(*m_pcmbYColumn, *m_pcmbYDataset, m_pcmbXColumn->GetSelectedColumnKey(), false);
  }
}

void CDlgAnalyzeScatterPlot::RefillColorColumnCombo() {
  if (!RefillColumnCombo(*m_pcmbColorColumn, *m_pcmbColorDataset) && m_pcmbColorColumn->count() > 0) {
    m_pcmbColorColumn->setCurrentIndex(0);
  }
}

void CDlgAnalyzeScatterPlot::SetFilterColumns() {
  if (m_upSubdlgFilterSettings == nullptr) {
    return;
  }
  m_upSubdlgFilterSettings->m_akAnalysedColumns = {m_pcmbXColumn->GetSelectedColumnKey(),
                                                   m_pcmbYColumn->GetSelectedColumnKey()};
  m_upSubdlgFilterSettings->RefillEntryCombo();
  m_upSubdlgFilterSettings->UpdateControlStates();
}

void CDlgAnalyzeScatterPlot::OnPairedDataChanged() {
  m_bootstrap.Clear();
  SetFilterColumns();
  UpdateData(true);
  Recalculate();
  UpdateControlStates();
}

void CDlgAnalyzeScatterPlot::OnSwapColumns() {
  const std::string xDataset = m_pcmbXDataset->GetSelectedDatasetID();
  const std::string yDataset = m_pcmbYDataset->GetSelectedDatasetID();
  const TriKey xKey = m_pcmbXColumn->GetSelectedColumnKey();
  const TriKey yKey = m_pcmbYColumn->GetSelectedColumnKey();
  m_pcmbXDataset->SelectDatasetID(yDataset);
  RefillXColumnCombo();
  m_pcmbYDataset->SelectDatasetID(xDataset);
  RefillYColumnCombo();
  m_pcmbXColumn->SelectColumnKey(m_pWorkbook, yKey);
  m_pcmbYColumn->SelectColumnKey(m_pWorkbook, xKey);
  // The resamples belong to the pairs before the swap: drawn over the
  // swapped axes their lines would fit nothing shown.
  m_bootstrap.Clear();
  SetFilterColumns();
  UpdateData(true);
  Recalculate();
  UpdateData(false);
  UpdateControlStates();
  repaint();
}

void CDlgAnalyzeScatterPlot::WriteSummary() {
  const std::int64_t step = m_comparisonGrid.GetTimeStep();
  m_pTimeStepValue->setText(
      QString::fromStdString(aeolyx_engine_lib::GetUserPreferences().FormatDuration(step * 1000, '\0', false)));
  m_pPairsValue->setText(QString::fromStdString(utilities::UInt64ToString(m_statsX.m_nCount, true)));
  m_pMeanXValue->setText(QString::fromStdString(FormatMean(m_statsX, m_pcmbXColumn->GetSelectedColumnKey())));
  m_pMeanYValue->setText(QString::fromStdString(FormatMean(m_statsY, m_pcmbYColumn->GetSelectedColumnKey())));
}

}  // namespace ui
