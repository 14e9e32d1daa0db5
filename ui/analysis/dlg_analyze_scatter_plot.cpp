/*
 * Builds the scatter plot window's controls, keeps its colour-coding and y = x state, and turns
 * paired values into plot series, fit lines and bootstrap views. Changes to the colouring go
 * through OnPairedDataChanged, while GetFurtherPairedKeys and StoreFurtherValues name the colour
 * column and take its values back. DrawPlot then reads the stored pairs, colours and line ends and
 * rebuilds every series. The bootstrap runs beside this path: OnBootstrap fills m_bootstrap and
 * the selector, and OnSelchangeBootstrapDataset shows one chosen dataset in place of the normal
 * drawing. DrawPlot switches between one fit line and many by whether m_bootstrap holds datasets.
 */
#include "ui/analysis/dlg_analyze_scatter_plot.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::TriKey;

constexpr platform::ColorRef kBlack = 0;
// All three bytes are equal, so this is the same grey in whichever order the channels are packed.
constexpr platform::ColorRef kBootstrapLineColor = 0x808080;
constexpr platform::ColorRef kSelectorLineColor = 0xA4A4A4;

// The Y pair comes first because the row reads "Plot Y vs. X"; key lists elsewhere in this class
// put X first.
const CDlgAnalyzePairedColumns::SColumnChoices kScatterColumnChoices{
    5700, "Plot", IDC_SCATTER_Y_DATASET, IDC_SCATTER_Y_COLUMN, 3930, "vs.", IDC_SCATTER_X_DATASET,
    IDC_SCATTER_X_COLUMN};

}  // namespace

// The preference behind m_bBootstrapEnabled is read once here, so a later change does not reach a
// window that is already open. LayoutControls comes last, after CreateControls has added the rows
// and the size is set.
CDlgAnalyzeScatterPlot::CDlgAnalyzeScatterPlot(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgAnalyzePairedColumns(pWorkbook, IDD_ANALYZE_SCATTER_PLOT, kScatterColumnChoices, pParent),
      m_bBootstrapEnabled(aeolyx_engine_lib::GetUserPreferences().GetMaster()) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  CreateControls();
  // A reference, so the two assignments below change the plot's own settings and not a copy.
  plotting::MPlotSettings::MPlotLegendSetting& legend = m_pPlot->GetSettings().m_legend;
  legend.m_nMode = plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS;
  legend.m_nPlacement = plotting::MPlotSettings::LEGEND_INSIDE_TOP_LEFT;
  resize(900, 700);
  LayoutControls();
}

CDlgAnalyzeScatterPlot::~CDlgAnalyzeScatterPlot() = default;

void CDlgAnalyzeScatterPlot::CreateControls() {
  m_pchkColorCode = MakeAnalysisControl<QCheckBox>(*this, IDC_SCATTER_COLOR_CODE, {8, 168, 100, 20}, "Color code by");
  m_pradByFlag = MakeAnalysisControl<QRadioButton>(*this, IDC_SCATTER_COLOR_BY_FLAG, {110, 168, 50, 20}, "flag");
  m_pradByColumn =
      MakeAnalysisControl<QRadioButton>(*this, IDC_SCATTER_COLOR_BY_COLUMN, {162, 168, 100, 20}, "data column");
  m_pcmbColorDataset = MakeAnalysisControl<CComboBoxOfDatasets>(*this, IDC_SCATTER_COLOR_DATASET, {40, 192, 200, 24});
  m_pcmbColorColumn = MakeAnalysisControl<CComboBoxOfColumns>(*this, IDC_SCATTER_COLOR_COLUMN, {40, 220, 200, 24});
  // CreateLowerControls returns a vertical position, and 90 less is where the y = x box goes. If
  // it returned 500, the box would sit at 410, the bootstrap row at 500 and the filter placeholder
  // at 530.
  const int nFitTop = CreateLowerControls(252) - 90;
  m_pchkOneToOne =
      MakeAnalysisControl<QCheckBox>(*this, IDC_SCATTER_ONE_TO_ONE, {8, nFitTop, 200, 20}, "Show y = x line");
  m_pbtnBootstrap =
      MakeAnalysisControl<QPushButton>(*this, IDC_SCATTER_BOOTSTRAP, {8, nFitTop + 90, 90, 24}, "Bootstrap");
  m_pcmbBootstrapSelector =
      MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_SCATTER_BOOTSTRAP_SELECTOR, {104, nFitTop + 90, 168, 24});
  // The inner braces group controls: the check box and radio buttons stand in groups of their own,
  // while the two colour combos share one.
  m_leftColumn.AddRow({{m_pchkColorCode}, {m_pradByFlag}, {m_pradByColumn}});
  m_leftColumn.AddRow({{m_pcmbColorDataset, m_pcmbColorColumn}});
  m_leftColumn.AddRow({{m_pchkOneToOne}});
  m_leftColumn.AddRow({{m_pbtnBootstrap}, {m_pcmbBootstrapSelector}});
  CreateFilterPlaceholder(nFitTop + 120);

  // Qt emits activated for a user's pick only, so the index changes made while refilling do not
  // come back here. The columns are refilled before the pairs are renewed, so that the new pairing
  // sees a column of the new dataset.
  connect(m_pcmbColorDataset, &QComboBox::activated, this, [this] {
    UpdateData(true);
    RefillFurtherCombos();
    OnPairedDataChanged();
    m_pcmbColorDataset->setFocus();
  });
  connect(m_pcmbColorColumn, &QComboBox::activated, this, [this] { OnPairedDataChanged(); });
  // clicked is not emitted by setChecked, so UpdateData(false) can set these buttons without
  // starting another pairing.
  for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{m_pchkColorCode, m_pradByFlag,
                                                                          m_pradByColumn}) {
    connect(pButton, &QAbstractButton::clicked, this, [this] { OnPairedDataChanged(); });
  }
  // The diagonal is only drawn over the plot and leaves the pairs alone, so a repaint is enough.
  // UpdateData(true) must come first, since it sets showOneToOneLine.
  connect(m_pchkOneToOne, &QCheckBox::clicked, this, [this] {
    UpdateData(true);
    m_pPlot->update();
    UpdateControlStates();
  });
  connect(m_pbtnBootstrap, &QPushButton::clicked, this, [this] { OnBootstrap(); });
  // Unlike activated, currentIndexChanged also fires when code changes the index, which is why
  // OnBootstrap raises m_bRefillingSelector around its refill.
  connect(m_pcmbBootstrapSelector, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeBootstrapDataset(); });
}

CTimeContext CDlgAnalyzeScatterPlot::GetNativeGrid(const std::vector<TriKey>& keys) const {
  return aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetCommonTimeContext(keys);
}

// Gives at most one key, and only while colouring by an existing column is on. StoreFurtherValues
// relies on this when it takes just the first vector.
std::vector<TriKey> CDlgAnalyzeScatterPlot::GetFurtherPairedKeys() const {
  const TriKey colorKey = m_pcmbColorColumn->GetSelectedColumnKey();
  if (m_bColorCode && m_nColorSource == BY_COLUMN && m_pWorkbook->GetDataColumn(colorKey) != nullptr) {
    return {colorKey};
  }
  return {};
}

void CDlgAnalyzeScatterPlot::StoreFurtherValues(std::vector<std::vector<float>>&& values) {
  // An empty list clears the colours, so those of an earlier pairing do not linger.
  m_afColor = values.empty() ? std::vector<float>() : std::move(values.front());
}

void CDlgAnalyzeScatterPlot::RefillFurtherCombos() {
  m_pcmbColorDataset->FillFromWorkbook(*m_pWorkbook, true, false, false);
  // When RefillColumnCombo reports false, the first column becomes the choice. An empty list is
  // left alone because it has no index 0.
  if (!RefillColumnCombo(*m_pcmbColorColumn, *m_pcmbColorDataset) && m_pcmbColorColumn->count() > 0) {
    m_pcmbColorColumn->setCurrentIndex(0);
  }
}

// With true the controls are read into the members, with false the members are written to the
// controls. The units check below runs in both directions.
void CDlgAnalyzeScatterPlot::UpdateData(bool bSaveAndValidate) {
  if (bSaveAndValidate) {
    m_bColorCode = m_pchkColorCode->isChecked();
    m_bOneToOne = m_pchkOneToOne->isChecked();
    // Anything but a checked column button counts as BY_FLAG, so the source always has a valid
    // value.
    m_nColorSource = m_pradByColumn->isChecked() ? BY_COLUMN : BY_FLAG;
  } else {
    m_pchkColorCode->setChecked(m_bColorCode);
    m_pchkOneToOne->setChecked(m_bOneToOne);
    m_pradByFlag->setChecked(m_nColorSource == BY_FLAG);
    m_pradByColumn->setChecked(m_nColorSource == BY_COLUMN);
  }
  // The diagonal means something only when both axes measure alike.
  plotting::MPlotRectangularSettings& texts = m_pPlot->GetRectangularSettings();
  // Two empty unit texts also compare equal, so the box is enabled when neither axis has units.
  const bool bSameUnits = texts.GetText(plotting::TEXT_X_UNITS) == texts.GetText(plotting::TEXT_Y_UNITS);
  m_pchkOneToOne->setEnabled(bSameUnits);
  // m_bOneToOne keeps the user's wish while the units differ. With the box ticked, "m" against "s"
  // hides the line, and going back to "m" against "m" shows it again without another click.
  texts.showOneToOneLine = bSameUnits && m_bOneToOne;
  CDlgAnalyzePairedColumns::UpdateData(bSaveAndValidate);
}

// Enabling is nested: the radio buttons need data and colour coding, and the colour combos need
// the column source as well. Call this after m_bootstrap changes, because the selector is visible
// only while resamples exist.
void CDlgAnalyzeScatterPlot::UpdateControlStates() {
  CDlgAnalyzePairedColumns::UpdateControlStates();
  const bool bData = !m_pWorkbook->GetDatasetIDs(false).empty();
  m_pradByFlag->setEnabled(bData && m_bColorCode);
  m_pradByColumn->setEnabled(bData && m_bColorCode);
  const bool bByColumn = bData && m_bColorCode && m_nColorSource == BY_COLUMN;
  m_pcmbColorDataset->setEnabled(bByColumn);
  m_pcmbColorColumn->setEnabled(bByColumn);
  m_pbtnBootstrap->setVisible(m_bBootstrapEnabled);
  m_pcmbBootstrapSelector->setVisible(!m_bootstrap.m_aBootstrapDatasets.empty());
}

// Adds one series for each selected flag. A pair whose X carries flag A and whose Y carries flag B
// is drawn in both series when both flags are selected.
void CDlgAnalyzeScatterPlot::AddFlagSeries(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) {
  const TriKey xKey = GetXKey();
  const TriKey yKey = GetYKey();
  // Dereferenced without a check: the caller must have ruled out a null filter, as DrawPlot does.
  CFilterCriteria& criteria = *GetFilterCriteria();
  // Set before the copy below, so that base starts from the comparison grid.
  criteria.SetTimeContext(GetComparisonTimeContext());
  CFilterCriteria base(criteria);
  base.ClearFlagCriterion();
  const CSegmentChain baseChain =
      aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, {xKey, yKey}, base, pReceiver);
  const std::set<std::string>& selected = criteria.m_flagCriterion.m_setSelectedFlagIDs;
  for (const aeolyx_engine_lib::CFlag& flag : aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetFlagsByID(selected)) {
    CFilterCriteria flagFilter(criteria);
    flagFilter.Reset();
    flagFilter.m_flagCriterion.m_bApply = true;
    flagFilter.m_flagCriterion.m_setSelectedFlagIDs = {flag.m_sFlagID};
    CSegmentChain chain;
    if (utilities::AreEqualIgnoringCase(flag.m_sFlagID, aeolyx_engine_lib::kUnflaggedDataFlagID)) {
      // Unflagged pairs: both values pass.
      chain = aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, {xKey, yKey}, flagFilter, pReceiver);
    } else {
      // A pair carries the flag when either of its values does.
      chain = aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, {xKey}, flagFilter, pReceiver);
      chain.Or(aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, {yKey}, flagFilter, pReceiver));
    }
    // The intersection must follow the union. Joining Y's times after it would let in times that
    // the base filter excludes.
    chain.And(baseChain);
    std::vector<std::vector<float>> values;
    auto pSteps = std::make_unique<std::vector<std::int64_t>>();
    ReadValuesAtChain({xKey, yKey}, chain, values, *pSteps, pReceiver);
    // A chain without a time grid has no reference date or step to offer, so the window's
    // comparison grid stands in.
    const CTimeContext grid =
        chain.HasTimeGrid() ? CTimeContext(chain.GetReferenceDate(), chain.GetTimeStep()) : m_comparisonGrid;
    // The steps are filled before this call, which hands their ownership over; pSteps is null
    // afterwards.
    m_pPlot->AddColorSchemeSeries(values[0], values[1], std::move(pSteps), flag.m_iColor, flag.m_sFlagID,
                                  GetYUnits(), grid, true);
  }
}

void CDlgAnalyzeScatterPlot::DrawPlot(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) {
  if (GetFilterCriteria() == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataColumn* pColor = m_pWorkbook->GetDataColumn(m_pcmbColorColumn->GetSelectedColumnKey());
  const std::string yUnits = GetYUnits();
  // Taken before the series are removed and put back once the new ones exist, so that a redraw
  // keeps the plot's settings.
  const plotting::CSettingsGroupMPlotCurvilinear kept = m_pPlot->GetSettingsGroup();
  m_pPlot->RemoveAllSeries();
  m_pPlot->SetColorSchemeLegendHidden(true);
  // With either column gone the plot stays empty, and only its texts are brought up to date.
  if (m_pWorkbook->GetDataColumn(GetXKey()) == nullptr || m_pWorkbook->GetDataColumn(GetYKey()) == nullptr) {
    SetPlotTexts();
    return;
  }
  if (!m_bColorCode) {
    // The plot takes ownership of the steps, so it gets a copy and m_aiTimeSteps remains for the
    // next drawing.
    m_pPlot->AddColorSchemeSeries(m_afX, m_afY, std::make_unique<std::vector<std::int64_t>>(m_aiTimeSteps),
                                  GetYSeriesColor(), "Data", yUnits, m_comparisonGrid, true);
  } else if (m_nColorSource == BY_COLUMN) {
    m_pPlot->AddColorSchemeSeries(m_afX, m_afY, std::make_unique<std::vector<std::int64_t>>(m_aiTimeSteps), 0, "Data",
                                  yUnits, m_comparisonGrid, true);
    m_pPlot->AddColorValues(m_afColor, pColor != nullptr ? pColor->GetUnitsText() : std::string());
    m_pPlot->SetColorSchemeLegendHidden(false);
  } else {
    AddFlagSeries(pReceiver);
  }
  if (m_bBestFit && !m_afLineX.empty()) {
    // With resamples present their lines replace the single black one, and they carry no caption,
    // so the equation is not repeated.
    if (m_bootstrap.m_aBootstrapDatasets.empty()) {
      m_pPlot->AddXYSeries(m_afLineX, m_afLineY, kBlack, m_strEquation, yUnits, true, plotting::STYLE_LINE, false);
    } else {
      // The resamples' lines leave the window's fit and equation those of
      // the pairs.
      for (const auto& dataset : m_bootstrap.m_aBootstrapDatasets) {
        std::vector<float> lineX;
        std::vector<float> lineY;
        GetLineEnds(dataset.m_lls, lineX, lineY);
        m_pPlot->AddXYSeries(lineX, lineY, kBootstrapLineColor, "", yUnits, true, plotting::STYLE_LINE, false);
      }
    }
  }
  m_pPlot->ApplySettingsGroup(kept, true, false);
  SetPlotTexts();
}

void CDlgAnalyzeScatterPlot::OnBootstrap() {
  const platform::CWaitCursor wait;
  m_bootstrap.Generate(m_afX, m_afY);
  // Clearing, adding and selecting can each change the current index. Without the guard the
  // handler would wipe the plot in the middle of the refill.
  m_bRefillingSelector = true;
  m_pcmbBootstrapSelector->clear();
  m_pcmbBootstrapSelector->AddItem("Original dataset", kOriginalDatasetItemData);
  for (std::size_t i = 0; i < m_bootstrap.m_aBootstrapDatasets.size(); ++i) {
    // The label counts from 1 and the item data from 0: "Bootstrap dataset 3" carries 2. The entry
    // of the original pairs has a negative value, so no index can collide with it.
    m_pcmbBootstrapSelector->AddItem("Bootstrap dataset " + std::to_string(i + 1), static_cast<std::int64_t>(i));
  }
  m_pcmbBootstrapSelector->SelectItemData(kOriginalDatasetItemData);
  m_bRefillingSelector = false;
  UpdateControlStates();
}

void CDlgAnalyzeScatterPlot::OnSelchangeBootstrapDataset() {
  if (m_bRefillingSelector || m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  // The plot is emptied before the choice is resolved, so a choice that matches no dataset leaves
  // it without series.
  m_pPlot->RemoveAllSeries();
  std::int64_t itemData = 0;
  const aeolyx_engine_lib::CVizadivaRegressionBootstrap::CBootstrapDataset* pDataset = nullptr;
  if (m_pcmbBootstrapSelector->GetSelectedItemData(itemData)) {
    if (itemData == kOriginalDatasetItemData) {
      pDataset = m_bootstrap.m_aBootstrapDatasets.empty() ? nullptr : &m_bootstrap.m_InputDataset;
    } else if (itemData >= 0 && static_cast<std::size_t>(itemData) < m_bootstrap.m_aBootstrapDatasets.size()) {
      pDataset = &m_bootstrap.m_aBootstrapDatasets[static_cast<std::size_t>(itemData)];
    }
  }
  if (pDataset != nullptr) {
    const std::string yUnits = GetYUnits();
    m_pPlot->AddColorSchemeSeries(pDataset->m_afX, pDataset->m_afY, nullptr, GetYSeriesColor(), "Data", yUnits,
                                  m_comparisonGrid, true);
    ApplyRegression(pDataset->m_lls);
    if (m_bBestFit && !m_afLineX.empty()) {
      m_pPlot->AddXYSeries(m_afLineX, m_afLineY, kSelectorLineColor, "line of best fit", yUnits, true,
                           plotting::STYLE_LINE, false);
    }
  }
  m_pPlot->Refresh();
  m_pPlot->show();
  m_pPlot->update();
}

}  // namespace ui
