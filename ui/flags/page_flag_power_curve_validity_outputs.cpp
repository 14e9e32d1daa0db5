#include "ui/flags/page_flag_power_curve_validity_outputs.h"

#include <QLabel>
#include <QResizeEvent>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "engine/analysis/workhorses/pcv_columns.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/power_curve_validity_tables.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/triple_ts_plot_with_legend.h"
#include "platform/window_message_event.h"
#include "platform/window_messages.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/registered_messages.h"
#include "widgets/status/text_progress_ctrl.h"
#include "ui/flags/dlg_flag_power_curve_validity.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/power_curve_validity_helper.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/utilities/graph_data_object.h"
#include "ui/plots/plot_boxplot.h"
#include "ui/plots/plot_jpd_surface.h"
#include "ui/plots/plot_single_pdf.h"

namespace ui {
namespace {

using CPCV = aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity;

constexpr unsigned kMostSpeedDecimals = 7;
const char* const kDisplayNames[] = {"Out-of-range data points", "Out-of-range data points per bin", "Statistics",
                                     "Statistics per bin", "Boxplot", "Histogram", "Heatmap"};
const char* const kScatterName = "Scatter plot";
const char* const kTimeSeriesName = "Time series graph";
constexpr platform::ColorRef kShadingBase = platform::MakeColorRef(192, 32, 50);
constexpr std::uint32_t kShadingLightening = 100;
// The bands reach this many times the plotted span beyond the ranges.
constexpr float kBandReach = 100.0f;
// The histogram's bands reach this many times its span beyond its bins.
constexpr float kHistogramReach = 1000.0f;
constexpr int kScatterMarkerSize = 2;
// The page's arrangement, in pixels: the left column's margins and the
// gaps between its items, above the filter and right of it.
constexpr int kPcvMargin = 4;
constexpr int kPcvItemGap = 4;
constexpr int kPcvFilterGap = 12;
constexpr int kPcvLowestFilterTop = 160;
constexpr int kPcvResultsGap = 5;
constexpr int kPcvResultsTop = 2;
// The least room of the tables and graphs right of the column.
constexpr int kPcvLeastResultsWidth = 400;
constexpr int kPcvLeastResultsHeight = 240;

// A sub-dialog keeps the size its controls were placed in, which its hint
// may not know.
QSize GetPanelSize(const QWidget& panel) { return panel.size().expandedTo(panel.sizeHint()); }

}  // namespace

platform::ColorRef GetPcvShadingColor() {
  const std::uint32_t hsl = utilities::RGBToHSL(kShadingBase);
  const std::uint32_t lightness = std::min<std::uint32_t>(255, ((hsl >> 16) & 0xFF) + kShadingLightening);
  return utilities::HSLToRGB((hsl & 0xFFFF) | (lightness << 16));
}

std::vector<plotting::SHighlightBand> MakeOutOfRangeBands(const std::vector<aeolyx_engine_lib::SFloatRange>& ranges,
                                                          const std::vector<float>& xEdges, float reach) {
  std::vector<plotting::SHighlightBand> bands;
  const auto addBands = [&](float xFrom, float xTo, const aeolyx_engine_lib::SFloatRange& range) {
    for (const auto& [yFrom, yTo] : {std::pair{range.m_fMinimum - reach, range.m_fMinimum},
                                     std::pair{range.m_fMaximum, range.m_fMaximum + reach}}) {
      plotting::SHighlightBand band;
      band.bXRange = true;
      band.fXFrom = xFrom;
      band.fXTo = xTo;
      band.bYRange = true;
      band.fYFrom = yFrom;
      band.fYTo = yTo;
      band.crColor = GetPcvShadingColor();
      bands.push_back(band);
    }
  };
  if (xEdges.size() < 2) {
    return bands;
  }
  if (ranges.size() == 1) {
    addBands(xEdges.front(), xEdges.back(), ranges.front());
    return bands;
  }
  for (std::size_t bin = 0; bin < std::min(xEdges.size() - 1, ranges.size()); ++bin) {
    addBands(xEdges[bin], xEdges[bin + 1], ranges[bin]);
  }
  return bands;
}

std::vector<plotting::SHighlightBand> MakeHistogramBands(const CPCV::CDefinition& definition, std::int64_t bin,
                                                         const aeolyx_engine_lib::SFloatRange& outer) {
  std::vector<aeolyx_engine_lib::SFloatRange> below;
  std::vector<aeolyx_engine_lib::SFloatRange> above;
  std::vector<plotting::SHighlightBand> bands;
  if (!definition.GetOutOfRangeBands(bin, outer, below, above) || below.size() != above.size()) {
    return bands;
  }
  const std::uint32_t hsl = utilities::RGBToHSL(GetPcvShadingColor());
  const int lightness = static_cast<int>((hsl >> 16) & 0xFF);
  const int n = static_cast<int>(below.size());
  for (int k = 0; k < n; ++k) {
    const int shade = std::clamp(lightness - k * (50 / n + 10), 0, 255);
    const platform::ColorRef color = utilities::HSLToRGB((hsl & 0xFFFF) | (static_cast<std::uint32_t>(shade) << 16));
    for (const aeolyx_engine_lib::SFloatRange& range : {below[k], above[k]}) {
      plotting::SHighlightBand band;
      band.bXRange = true;
      band.fXFrom = range.m_fMinimum;
      band.fXTo = range.m_fMaximum;
      band.crColor = color;
      bands.push_back(band);
    }
  }
  return bands;
}

std::vector<std::unique_ptr<CGridFormatter>> MakePcvOutputTables(
    const aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs& outputs) {
  const std::uint64_t speedDecimals =
      utilities::GetDecimalPlacesNeededForValues(outputs.m_afSpeedBins, kMostSpeedDecimals);
  std::vector<std::unique_ptr<CGridFormatter>> tables;
  tables.push_back(std::make_unique<CGridFormatterPCVValidDataPoints>(outputs, 2));
  tables.push_back(std::make_unique<CGridFormatterPCVValidDataPointsPerBin>(outputs, 1, 4, speedDecimals, 2));
  tables.push_back(std::make_unique<CGridFormatterPCVStats>(outputs, 2));
  tables.push_back(std::make_unique<CGridFormatterPCVStatsPerBin>(outputs, 9, speedDecimals,
                                                                  std::map<int, int>{{CPCV::TEMPERATURE, 3},
                                                                                     {CPCV::AIR_DENSITY, 3},
                                                                                     {CPCV::TURBULENCE, 2},
                                                                                     {CPCV::SHEAR, 2},
                                                                                     {CPCV::VEER, 1},
                                                                                     {CPCV::INFLOW_ANGLE, 2}}));
  return tables;
}

CPageFlagPowerCurveValidityOutputs::CPageFlagPowerCurveValidityOutputs(aeolyx_engine_lib::CWorkbook& workbook,
                                                                       CPowerCurveValidityHelper& helper,
                                                                       CDlgFlagPowerCurveValidity& parent)
    : CPageFlagPowerCurveValidity(workbook, helper, IDD_PCV_OUTPUTS, parent), ISluggish(this) {
  setWindowTitle("Outputs");
  m_pDisplayLabel = MakeFlagDialogLabel(this, 2844, "Display");
  m_pDisplay = new CComboBoxOfIntegers(this);
  SetControlID(*m_pDisplay, IDC_PCV_DISPLAY);
  for (int n = 0; n < static_cast<int>(std::size(kDisplayNames)); ++n) {
    m_pDisplay->AddItem(kDisplayNames[n], n);
  }
  m_pDisplay->AddItem(kScatterName, SCATTER_PLOT);
  m_pDisplay->AddItem(kTimeSeriesName, TIME_SERIES);
  m_pDisplay->SelectItemData(DATA_POINTS);
  m_pVariableLabel = MakeFlagDialogLabel(this, 3396, "Variable");
  m_pVariable = new CComboBoxOfIntegers(this);
  SetControlID(*m_pVariable, IDC_PCV_VARIABLE);
  connect(m_pVariable, QOverload<int>::of(&QComboBox::activated), this, [this] {
    RefreshResults();
    UpdateVisibility();
  });
  m_pVariable2Label = MakeFlagDialogLabel(this, 3402, "Variable2");
  m_pVariable2 = new CComboBoxOfIntegers(this);
  SetControlID(*m_pVariable2, IDC_PCV_VARIABLE2);
  connect(m_pVariable2, QOverload<int>::of(&QComboBox::activated), this, [this] {
    RefreshResults();
    UpdateVisibility();
  });
  for (std::size_t n = 0; n < m_apBinSettingsDlgs.size(); ++n) {
    m_apBinSettingsDlgs[n] = new CSubdlgBinSettings(this);
    m_apBinSettingsDlgs[n]->m_pCallback = this;
    m_apBinSettingsDlgs[n]->CreateSubdialog();
  }
  m_pSpeedBinLabel = MakeFlagDialogLabel(this, 3274, "Speed bin");
  m_pSpeedBin = new CComboBoxOfIntegers(this);
  SetControlID(*m_pSpeedBin, IDC_PCV_SPEED_BIN);
  connect(m_pSpeedBin, QOverload<int>::of(&QComboBox::activated), this, [this] {
    RefreshResults();
    UpdateVisibility();
  });
  for (std::size_t n = 0; n < m_apTables.size(); ++n) {
    m_apTables[n] = new CGridFormattedData(this);
    SetControlID(*m_apTables[n], kPcvTableGrids[n]);
  }
  m_pBoxplot = new CPlotBoxplot();
  m_pBoxplot->setParent(this);
  SetControlID(*m_pBoxplot, IDC_PCV_BOXPLOT);
  m_pBoxplot->hide();
  m_pHistogram = new CPlotSinglePDF();
  m_pHistogram->setParent(this);
  SetControlID(*m_pHistogram, IDC_PCV_HISTOGRAM);
  m_pHistogram->hide();
  m_pHeatmap = new CPlotJPDSurface();
  m_pHeatmap->setParent(this);
  SetControlID(*m_pHeatmap, IDC_PCV_HEATMAP);
  m_pHeatmap->hide();
  m_pScatter = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pScatter, IDC_PCV_SCATTER);
  m_pScatter->hide();
  m_pTimeSeries = new plotting::CTripleTimeSeriesPlot(this);
  SetControlID(*m_pTimeSeries, IDC_PCV_TIME_SERIES);
  m_pTimeSeries->hide();
  m_pProgress = new CTextProgressCtrl(this);
  SetControlID(*m_pProgress, IDC_PCV_OUTPUTS_PROGRESS);
  m_pProgress->SetRange(0, 100);
  m_pProgress->hide();
  auto pCriteria = std::make_unique<aeolyx_engine_lib::CFilterCriteria>(workbook);
  m_pFilterDlg = std::make_unique<CSubdlgFilterSettings>(&workbook, pCriteria, this);
  connect(m_pDisplay, QOverload<int>::of(&QComboBox::activated), this, [this] {
    m_aAutoBins = {};
    RepositionControls();
    RefreshResults();
    UpdateVisibility();
    m_pDisplay->setFocus();
  });
}

CPageFlagPowerCurveValidityOutputs::~CPageFlagPowerCurveValidityOutputs() { Cancel(); }

bool CPageFlagPowerCurveValidityOutputs::OnInitDialog() {
  CPageFlagPowerCurveValidity::OnInitDialog();
  m_pFilterDlg->CreateSubdialog();
  m_pFilterDlg->show();
  m_pFilterDlg->SetDatasetID(m_helper.GetSettings().m_idDataset);
  platform::SendWindowMessage(m_pFilterDlg.get(), platform::WMU_DATASET_LIST_CHANGED);
  for (CGridFormattedData* pTable : m_apTables) {
    pTable->CreateGrid();
  }
  m_bInitialised = true;
  RepositionControls();
  FillVariableCombo();
  FillVariable2Combo();
  FillSpeedBinCombo();
  RefreshResults();
  UpdateVisibility();
  return true;
}

void CPageFlagPowerCurveValidityOutputs::FillVariableCombo() {
  std::int64_t previous = -1;
  m_pVariable->GetSelectedItemData(previous);
  m_pVariable->clear();
  for (const std::int32_t variable : m_helper.GetSettings().GetConsideredVariables()) {
    m_pVariable->AddItem(CPCV::GetVariableDisplayName(variable), variable);
  }
  m_pVariable->SelectItemData(previous);
}

void CPageFlagPowerCurveValidityOutputs::FillVariable2Combo() {
  std::int64_t previous = -1;
  const bool bHadOne = m_pVariable2->GetSelectedItemData(previous);
  m_pVariable2->clear();
  for (const std::int32_t variable : m_helper.GetSettings().GetConsideredVariables()) {
    m_pVariable2->AddItem(CPCV::GetVariableDisplayName(variable), variable);
  }
  if (!bHadOne || !m_pVariable2->SelectItemData(previous)) {
    m_pVariable2->setCurrentIndex(m_pVariable2->count() >= 2 ? 1 : 0);
  }
}

void CPageFlagPowerCurveValidityOutputs::FillSpeedBinCombo() {
  const SSpeedBinEntry previous = GetSelectedSpeedBin();
  m_aSpeedBins = MakeSpeedBinEntries(m_helper.GetSettings().GetSpeedBins());
  const int decimals = GetSpeedBinLabelDecimals(m_helper.GetSettings().GetSpeedBins());
  m_pSpeedBin->clear();
  for (std::size_t n = 0; n < m_aSpeedBins.size(); ++n) {
    m_pSpeedBin->AddItem(n == 0 ? std::string("<all>") : FormatSpeedBinLabel(m_aSpeedBins[n], decimals),
                         static_cast<std::int64_t>(n));
  }
  m_pSpeedBin->SelectItemData(static_cast<std::int64_t>(FindSpeedBinEntry(m_aSpeedBins, &previous)));
}

SSpeedBinEntry CPageFlagPowerCurveValidityOutputs::GetSelectedSpeedBin() const {
  std::int64_t entry = -1;
  if (!m_pSpeedBin->GetSelectedItemData(entry) || entry < 0 ||
      static_cast<std::uint64_t>(entry) >= m_aSpeedBins.size()) {
    return {};
  }
  return m_aSpeedBins[static_cast<std::size_t>(entry)];
}

bool CPageFlagPowerCurveValidityOutputs::OnSetActive() {
  if (m_bInitialised) {
    FillVariableCombo();
    FillSpeedBinCombo();
    RefreshResults();
    UpdateVisibility();
  }
  return CPageFlagPowerCurveValidity::OnSetActive();
}

bool CPageFlagPowerCurveValidityOutputs::OnKillActive() {
  Cancel();
  return CPageFlagPowerCurveValidity::OnKillActive();
}

void CPageFlagPowerCurveValidityOutputs::UpdatePage() {
  m_pFilterDlg->SetDatasetID(m_helper.GetSettings().m_idDataset);
  if (m_bInitialised) {
    RefreshResults();
    UpdateVisibility();
  }
}

void CPageFlagPowerCurveValidityOutputs::UpdateData(bool bSave) {
  if (m_bInitialised) {
    m_pFilterDlg->UpdateData(bSave);
  }
  for (std::size_t n = 0; n < m_apBinSettingsDlgs.size(); ++n) {
    m_apBinSettingsDlgs[n]->UpdateData(bSave);
    if (bSave) {
      m_aBinSettings[n] = m_apBinSettingsDlgs[n]->m_BinSettings;
    }
  }
}

void CPageFlagPowerCurveValidityOutputs::OnSettingsChanged() {
  UpdateData(true);
  RefreshResults();
}

void CPageFlagPowerCurveValidityOutputs::OnOptionsToggled() {
  for (CSubdlgBinSettings* pPanel : m_apBinSettingsDlgs) {
    pPanel->UpdateControlStates();
  }
}

void CPageFlagPowerCurveValidityOutputs::RefreshResults() {
  // Only the page shown computes, and never beside another page's run: the
  // runs share the frame's cache of calculated validity columns. A page
  // shown later refreshes itself.
  if (!isVisible()) {
    return;
  }
  m_parentDlg.CancelComputations();
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  const aeolyx_engine_lib::CFilterCriteria* pFilter = m_pFilterDlg->GetFilterCriteria();
  if (pFrame != nullptr && pFilter != nullptr && !IsRunning() && !m_vizadiva.m_aVariableResults.empty() &&
      m_vizadiva.IsUpToDate(*pFrame, m_helper.GetSettings(), *pFilter)) {
    ShowResults();
    return;
  }
  // The copies are taken only once no computation reads them.
  Cancel();
  TakeRunCopies(pFilter);
  Start();
}

unsigned CPageFlagPowerCurveValidityOutputs::RunSluggishTask(std::shared_ptr<callbacks::ICallbackReceiver> spReceiver) {
  const unsigned result = RunUnit(spReceiver);
  ++m_nComputationsRun;
  return result;
}

void CPageFlagPowerCurveValidityOutputs::OnSluggishStart() {
  m_pProgress->SetWindowText("Analyzing data...");
  m_pProgress->SetPos(0);
  UpdateVisibility();
}

bool CPageFlagPowerCurveValidityOutputs::event(QEvent* pEvent) {
  const platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent);
  if (pMessage == nullptr) {
    return CPageFlagPowerCurveValidity::event(pEvent);
  }
  const int message = pMessage->GetMessage();
  if (message == platform::WM_FILTER_SETTINGS_CHANGED) {
    RefreshResults();
  } else if (message == UWM_SLUGGISH_STATUS_UPDATE) {
    m_pProgress->SetWindowText(PopStatusText());
    UpdateVisibility();
  } else if (message == UWM_SLUGGISH_PROCESS_UPDATE) {
    m_pProgress->SetPos(static_cast<int>(pMessage->GetLParam()));
    UpdateVisibility();
  } else if (message == UWM_SLUGGISH_PROCESS_COMPLETE) {
    if (const std::optional<unsigned> result = TakeResult(); result && *result == kUnitComputed) {
      ShowResults();
    }
  } else {
    return CPageFlagPowerCurveValidity::event(pEvent);
  }
  return true;
}

void CPageFlagPowerCurveValidityOutputs::ShowResults() {
  UpdateVisibility();
  std::int64_t display = DATA_POINTS;
  m_pDisplay->GetSelectedItemData(display);
  if (display >= BOXPLOT) {
    if (display == BOXPLOT) {
      ShowBoxplot();
    } else if (display == HISTOGRAM) {
      ShowHistogram();
    } else if (display == HEATMAP) {
      ShowHeatmap();
    } else if (display == TIME_SERIES) {
      ShowTimeSeries();
    } else {
      ShowScatterPlot();
    }
    UpdateVisibility();
    return;
  }
  const aeolyx_engine_lib::CFilterCriteria* pFilter = m_pFilterDlg->GetFilterCriteria();
  if (GetFrame() == nullptr || pFilter == nullptr ||
      !m_outputs.Calculate(m_workbook, m_helper.GetSettings(), *pFilter, m_vizadiva)) {
    UpdateVisibility();
    return;
  }
  const std::vector<std::unique_ptr<CGridFormatter>> tables = MakePcvOutputTables(m_outputs);
  for (std::size_t n = 0; n < m_apTables.size(); ++n) {
    m_apTables[n]->DisplayFormatter(*tables[n], false);
  }
  UpdateVisibility();
}

CPageFlagPowerCurveValidityOutputs::SGraphInputs CPageFlagPowerCurveValidityOutputs::GetGraphInputs(
    const CComboBoxOfIntegers& variableCombo) const {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  const CPCV& settings = m_helper.GetSettings();
  std::int64_t variable = -1;
  variableCombo.GetSelectedItemData(variable);
  const auto entry = settings.m_mapDefinitions.find(static_cast<std::int32_t>(variable));
  SGraphInputs inputs;
  inputs.pSpeed = pFrame != nullptr ? pFrame->FindColumnByID(settings.m_idHubHeightSpeedColumn) : nullptr;
  inputs.pColumn = inputs.pSpeed != nullptr && entry != settings.m_mapDefinitions.end()
                       ? aeolyx_engine_lib::GetPCVColumn(*pFrame, entry->second, inputs.pSpeed)
                       : nullptr;
  inputs.pFilter = m_pFilterDlg->GetFilterCriteria();
  if (inputs.pColumn == nullptr || inputs.pFilter == nullptr) {
    return {};
  }
  inputs.pRanges = &entry->second.m_definition.m_aValidRanges;
  return inputs;
}

void CPageFlagPowerCurveValidityOutputs::ShowBoxplot() {
  m_pBoxplot->RemoveAllSeries();
  m_pBoxplot->ClearShadedBands();
  if (const SGraphInputs inputs = GetGraphInputs(*m_pVariable); inputs.pColumn != nullptr) {
    const std::vector<float> edges = m_helper.GetSettings().GetSpeedBins();
    aeolyx_engine_lib::CVizadivaBoxplot unit;
    unit.m_bShowOverall = false;
    unit.GenerateByBin(*inputs.pColumn, *inputs.pSpeed, edges, *inputs.pFilter);
    m_pBoxplot->SetData(unit, kPcvSeriesColor);
    float lowest = 0.0f;
    float highest = 0.0f;
    m_pBoxplot->GetDataYRange(lowest, highest);
    // Box i stands over [i, i + 1].
    std::vector<float> boxEdges;
    for (std::size_t n = 0; n <= edges.size(); ++n) {
      boxEdges.push_back(static_cast<float>(n));
    }
    m_pBoxplot->AddShadedBands(MakeOutOfRangeBands(*inputs.pRanges, boxEdges, kBandReach * (highest - lowest)));
  }
  m_pBoxplot->Refresh();
  m_pBoxplot->update();
}

void CPageFlagPowerCurveValidityOutputs::ShowScatterPlot() {
  m_pScatter->RemoveAllSeries();
  m_pScatter->ClearShadedBands();
  if (const SGraphInputs inputs = GetGraphInputs(*m_pVariable); inputs.pColumn != nullptr) {
    const aeolyx_engine_lib::CDataColumn* pSpeed = inputs.pSpeed;
    const aeolyx_engine_lib::CDataColumn* pColumn = inputs.pColumn;
    aeolyx_engine_lib::CSegmentChain steps =
        aeolyx_engine_lib::GetFilteredSegmentChainForColumn(*pColumn, *inputs.pFilter);
    steps.And(m_helper.GetValidChain());
    std::vector<float> speeds;
    std::vector<float> values;
    for (const std::int64_t step : steps.GetTimeStepIndices()) {
      speeds.push_back(pSpeed->GetValues()[static_cast<std::size_t>(step)]);
      values.push_back(pColumn->GetValues()[static_cast<std::size_t>(step)]);
    }
    m_pScatter->AddScatterSeries(speeds, values, kPcvSeriesColor, pColumn->GetLabel(false), pColumn->GetUnitsText());
    m_pScatter->GetCurvilinearSettings().SetAllChannelsMarkerSize(kScatterMarkerSize);
    plotting::MPlotRectangularSettings& texts = m_pScatter->GetRectangularSettings();
    texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = pSpeed->GetLabel(false);
    texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = pSpeed->GetUnitsText();
    texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = pColumn->GetLabel(false);
    texts.m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = pColumn->GetUnitsText();
    const auto [lowest, highest] = values.empty() ? std::pair{0.0f, 0.0f}
                                                  : std::pair{*std::min_element(values.begin(), values.end()),
                                                              *std::max_element(values.begin(), values.end())};
    m_pScatter->AddShadedBands(
        MakeOutOfRangeBands(*inputs.pRanges, m_helper.GetSettings().GetSpeedBins(), kBandReach * (highest - lowest)));
  }
  m_pScatter->Refresh();
  m_pScatter->update();
}

const aeolyx_engine_lib::CVizadivaPowerCurveValidity::SVariableResult*
CPageFlagPowerCurveValidityOutputs::FindChosenResult(const CComboBoxOfIntegers& variableCombo) const {
  std::int64_t variable = -1;
  variableCombo.GetSelectedItemData(variable);
  for (const auto& result : m_vizadiva.m_aVariableResults) {
    if (result.m_eVariable == variable) {
      return &result;
    }
  }
  return nullptr;
}

const aeolyx_engine_lib::CVizadivaPowerCurveValidity::SValidityCounts&
CPageFlagPowerCurveValidityOutputs::GetChosenBinCounts(
    const aeolyx_engine_lib::CVizadivaPowerCurveValidity::SVariableResult& result) const {
  const SSpeedBinEntry bin = GetSelectedSpeedBin();
  return bin.m_iBin >= 0 && static_cast<std::uint64_t>(bin.m_iBin) < result.m_aSpeedBins.size()
             ? result.m_aSpeedBins[static_cast<std::size_t>(bin.m_iBin)]
             : result.m_Overall;
}

void CPageFlagPowerCurveValidityOutputs::ShowHistogram() {
  m_pHistogram->RemoveAllSeries();
  m_pHistogram->ClearShadedBands();
  const SGraphInputs inputs = GetGraphInputs(*m_pVariable);
  const auto* pResult = FindChosenResult(*m_pVariable);
  if (inputs.pColumn != nullptr && pResult != nullptr) {
    const SSpeedBinEntry bin = GetSelectedSpeedBin();
    const auto& counts = GetChosenBinCounts(*pResult);
    const bool bOneBin = &counts != &pResult->m_Overall;
    std::vector<float> values;
    for (const std::int64_t step : counts.m_ValidChain.GetTimeStepIndices()) {
      values.push_back(inputs.pColumn->GetValues()[static_cast<std::size_t>(step)]);
    }
    m_frequency.BinAndFit(values, inputs.pColumn->GetUnits().m_iUnits, inputs.pColumn->GetUnitsText(), m_aBinSettings[0],
                          0);
    m_frequency.m_sLabel = inputs.pColumn->GetLabel(false);
    m_pHistogram->SetData(m_frequency, kPcvSeriesColor, false);
    plotting::MPlotRectangularSettings& texts = m_pHistogram->GetRectangularSettings();
    texts.m_astrDefaultTexts[plotting::TEXT_TITLE] =
        "Histogram of Occurrences" +
        (bOneBin ? ", " + FormatSpeedBinLabel(bin, GetSpeedBinLabelDecimals(m_helper.GetSettings().GetSpeedBins()))
                 : std::string());
    const std::vector<float>& edges = m_frequency.m_afEdges;
    const float first = edges.size() < 2 ? -1.0f : edges.front();
    const float last = edges.size() < 2 ? 1.0f : edges.back();
    const float reach = kHistogramReach * (last - first);
    const auto entry = m_helper.GetSettings().m_mapDefinitions.find(pResult->m_eVariable);
    m_pHistogram->AddShadedBands(
        MakeHistogramBands(entry->second.m_definition, bin.m_iBin, {first - reach, last + reach}));
    const std::size_t bins = m_frequency.GetNumberOfBins();
    UpdateAutomaticBins(0, *m_pVariable, edges, bins > 1 ? edges[2] - edges[1] : bins == 1 ? edges[1] - edges[0] : -1.0f);
  }
  m_pHistogram->Refresh();
  m_pHistogram->update();
}

void CPageFlagPowerCurveValidityOutputs::ShowHeatmap() {
  m_statsByTwoBins.Reset();
  const SGraphInputs inputs = GetGraphInputs(*m_pVariable);
  const SGraphInputs inputs2 = GetGraphInputs(*m_pVariable2);
  const auto* pResult = FindChosenResult(*m_pVariable);
  const auto* pResult2 = FindChosenResult(*m_pVariable2);
  if (inputs.pColumn != nullptr && inputs2.pColumn != nullptr && pResult != nullptr && pResult2 != nullptr) {
    const SSpeedBinEntry bin = GetSelectedSpeedBin();
    const bool bOneBin = &GetChosenBinCounts(*pResult) != &pResult->m_Overall;
    aeolyx_engine_lib::CSegmentChain steps = GetChosenBinCounts(*pResult).m_ValidChain;
    steps.And(GetChosenBinCounts(*pResult2).m_ValidChain);
    std::vector<float> xValues;
    std::vector<float> yValues;
    for (const std::int64_t step : steps.GetTimeStepIndices()) {
      xValues.push_back(inputs.pColumn->GetValues()[static_cast<std::size_t>(step)]);
      yValues.push_back(inputs2.pColumn->GetValues()[static_cast<std::size_t>(step)]);
    }
    m_statsByTwoBins.GenerateFromValues(xValues, m_aBinSettings[0], inputs.pColumn->GetUnits().m_iUnits, yValues,
                                        m_aBinSettings[1], inputs2.pColumn->GetUnits().m_iUnits, yValues, false);
    m_statsByTwoBins.m_Primary.m_sLabel = inputs.pColumn->GetLabel(false);
    m_statsByTwoBins.m_Secondary.m_sLabel = inputs2.pColumn->GetLabel(false);
    m_pHeatmap->SetData(m_statsByTwoBins, CPlotJPDSurface::MODE_COUNTS);
    m_pHeatmap->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE] =
        "Data Points" +
        (bOneBin ? ", " + FormatSpeedBinLabel(bin, GetSpeedBinLabelDecimals(m_helper.GetSettings().GetSpeedBins()))
                 : std::string()) +
        " (red lines indicate limits of valid ranges)";
    const auto& definitions = m_helper.GetSettings().m_mapDefinitions;
    m_pHeatmap->m_aXMarkers = definitions.at(pResult->m_eVariable).m_definition.GetLimitValues(bin.m_iBin);
    m_pHeatmap->m_aYMarkers = definitions.at(pResult2->m_eVariable).m_definition.GetLimitValues(bin.m_iBin);
    UpdateAutomaticBins(0, *m_pVariable, m_statsByTwoBins.m_Primary.m_afEdges, m_statsByTwoBins.GetPrimaryBinWidth());
    UpdateAutomaticBins(1, *m_pVariable2, m_statsByTwoBins.m_Secondary.m_afEdges,
                        m_statsByTwoBins.GetSecondaryBinWidth());
  } else {
    m_pHeatmap->SetData(m_statsByTwoBins, CPlotJPDSurface::MODE_COUNTS);
    m_pHeatmap->m_aXMarkers.clear();
    m_pHeatmap->m_aYMarkers.clear();
  }
  m_pHeatmap->Refresh();
  m_pHeatmap->update();
}

void CPageFlagPowerCurveValidityOutputs::ShowTimeSeries() {
  m_pTimeSeries->ClearPanes();
  m_pTimeSeries->GetPanel().SetShadedRanges({}, {});
  const SGraphInputs inputs = GetGraphInputs(*m_pVariable);
  const auto* pResult = FindChosenResult(*m_pVariable);
  if (inputs.pColumn != nullptr && pResult != nullptr) {
    // The steps with a value that the frame's flags leave in.
    ui::CGraphDataObject graph;
    ui::SGraphDataSeries series = MakeColumnSeries(*inputs.pColumn);
    series.m_sLabel = inputs.pColumn->GetLabel(false);
    series.m_crColor = kPcvSeriesColor;
    series.m_bInitiallyShown = true;
    series.m_segments = *inputs.pColumn->GetCache().GetSegmentChain(aeolyx_engine_lib::CDataColumnCache::VALID);
    series.m_segments.And(
        *inputs.pColumn->GetCache().GetFlagSelectionChain(aeolyx_engine_lib::CFilterCriterionFlag(*GetFrame())));
    graph.m_aSeries.push_back(std::move(series));
    m_pTimeSeries->ShowGraphData(graph);
    const aeolyx_engine_lib::CSegmentChain& outOfRange = pResult->m_Overall.m_ErroneousChain;
    std::vector<aeolyx_engine_lib::CDateRange> ranges;
    for (const aeolyx_engine_lib::CSegment& segment : outOfRange.GetSegments()) {
      ranges.push_back(outOfRange.GetDateRangeOfSegment(segment));
    }
    m_pTimeSeries->GetPanel().SetShadedRanges(ranges,
                                              std::vector<platform::ColorRef>(ranges.size(), GetPcvShadingColor()));
  }
  m_pTimeSeries->GetPanel().RefreshPlots();
  m_pTimeSeries->UpdateScrollBar();
  m_pTimeSeries->update();
}

void CPageFlagPowerCurveValidityOutputs::UpdateAutomaticBins(std::size_t panel, const CComboBoxOfIntegers& variableCombo,
                                                             const std::vector<float>& edges, float width) {
  std::int64_t variable = -1;
  variableCombo.GetSelectedItemData(variable);
  std::optional<SAutomaticBins>& record = m_aAutoBins[panel];
  if (record && record->m_iVariable == variable) {
    return;
  }
  record = SAutomaticBins{variable, edges.size() < 2 ? -1.0f : edges.front(), width};
  CSubdlgBinSettings& dialog = *m_apBinSettingsDlgs[panel];
  aeolyx_engine_lib::CBinSettings& bins = dialog.m_BinSettings;
  if (!bins.m_fBinStart.m_bIsSet) {
    bins.m_fBinStart.m_fValue = record->m_fStart;
  }
  if (!bins.m_fBinWidth.m_bIsSet) {
    bins.m_fBinWidth.m_fValue = record->m_fWidth;
  }
  if (const SGraphInputs inputs = GetGraphInputs(variableCombo); inputs.pColumn != nullptr) {
    dialog.m_strUnits = QString::fromStdString(inputs.pColumn->GetUnitsText());
  }
  dialog.UpdateData(false);
  dialog.UpdateControlStates();
}

bool CPageFlagPowerCurveValidityOutputs::IsReady() const {
  // Not before the run's completion reaches the page: until then the
  // results are computed but not yet shown.
  return !IsResultPending() && !m_vizadiva.m_aVariableResults.empty();
}

int CPageFlagPowerCurveValidityOutputs::GetLabelWidth() const {
  int nLabels = 0;
  for (const QLabel* pLabel : {m_pDisplayLabel, m_pVariableLabel, m_pVariable2Label, m_pSpeedBinLabel}) {
    nLabels = std::max(nLabels, pLabel->sizeHint().width());
  }
  return nLabels;
}

int CPageFlagPowerCurveValidityOutputs::GetLeftColumnWidth() const {
  const int nLabels = GetLabelWidth();
  int nCombos = 0;
  for (const QWidget* pCombo : {static_cast<QWidget*>(m_pDisplay), static_cast<QWidget*>(m_pVariable),
                                static_cast<QWidget*>(m_pVariable2), static_cast<QWidget*>(m_pSpeedBin)}) {
    nCombos = std::max(nCombos, pCombo->sizeHint().width());
  }
  int nWidth = nLabels + kPcvItemGap + nCombos;
  for (const QWidget* pPanel : m_apBinSettingsDlgs) {
    nWidth = std::max(nWidth, GetPanelSize(*pPanel).width());
  }
  return std::max(nWidth, GetPanelSize(*m_pFilterDlg).width());
}

QSize CPageFlagPowerCurveValidityOutputs::minimumSizeHint() const {
  const int nHeight = std::max(kPcvLowestFilterTop + GetPanelSize(*m_pFilterDlg).height() + kPcvItemGap +
                                   m_pProgress->sizeHint().height() + kPcvMargin,
                               kPcvResultsTop + kPcvLeastResultsHeight);
  return {kPcvMargin + GetLeftColumnWidth() + kPcvResultsGap + kPcvLeastResultsWidth, nHeight};
}

QSize CPageFlagPowerCurveValidityOutputs::sizeHint() const { return minimumSizeHint(); }

void CPageFlagPowerCurveValidityOutputs::resizeEvent(QResizeEvent* pEvent) {
  CPageFlagPowerCurveValidity::resizeEvent(pEvent);
  RepositionControls();
}

void CPageFlagPowerCurveValidityOutputs::RepositionControls() {
  std::int64_t display = DATA_POINTS;
  m_pDisplay->GetSelectedItemData(display);
  const int nColumn = GetLeftColumnWidth();
  const int nLabels = GetLabelWidth();
  const int nComboLeft = kPcvMargin + nLabels + kPcvItemGap;
  const int nComboWidth = kPcvMargin + nColumn - nComboLeft;
  int nTop = kPcvMargin;
  // A label and its combo on one row, both centred on the row's height.
  const auto placeRow = [&](QLabel* pLabel, QWidget* pCombo) {
    const int nHeight = std::max(pLabel->sizeHint().height(), pCombo->sizeHint().height());
    pLabel->setGeometry(kPcvMargin, nTop + (nHeight - pLabel->sizeHint().height()) / 2, nLabels,
                        pLabel->sizeHint().height());
    pCombo->setGeometry(nComboLeft, nTop + (nHeight - pCombo->sizeHint().height()) / 2, nComboWidth,
                        pCombo->sizeHint().height());
    nTop += nHeight + kPcvItemGap;
  };
  const auto placePanel = [&](QWidget* pPanel) {
    pPanel->setGeometry(kPcvMargin, nTop, nColumn, GetPanelSize(*pPanel).height());
    nTop += pPanel->height() + kPcvItemGap;
  };
  placeRow(m_pDisplayLabel, m_pDisplay);
  const bool bGraph = display >= BOXPLOT;
  const bool bBinned = display == HISTOGRAM || display == HEATMAP;
  if (bGraph) {
    placeRow(m_pVariableLabel, m_pVariable);
  }
  const int nBelowVariable = nTop;
  if (bBinned) {
    placePanel(m_apBinSettingsDlgs[0]);
  }
  if (display == HEATMAP) {
    placeRow(m_pVariable2Label, m_pVariable2);
    placePanel(m_apBinSettingsDlgs[1]);
  }
  if (bBinned) {
    placeRow(m_pSpeedBinLabel, m_pSpeedBin);
  }
  // The gap after the last item was an item gap; the filter keeps its own.
  const int nFilterTop = std::max(nTop - kPcvItemGap + kPcvFilterGap, kPcvLowestFilterTop);
  m_pFilterDlg->setGeometry(kPcvMargin, nFilterTop, nColumn, GetPanelSize(*m_pFilterDlg).height());
  const int nFilterHeight = m_pFilterDlg->height();
  const int nProgressTop = display == TIME_SERIES ? nBelowVariable : nFilterTop + nFilterHeight + kPcvItemGap;
  m_pProgress->setGeometry(kPcvMargin, nProgressTop, nColumn, m_pProgress->sizeHint().height());
  const int nResultsLeft = kPcvMargin + nColumn + kPcvResultsGap;
  const QRect results(nResultsLeft, kPcvResultsTop, std::max(0, width() - nResultsLeft),
                      std::max(0, height() - kPcvResultsTop));
  for (QWidget* pTable : m_apTables) {
    pTable->setGeometry(results);
  }
  for (QWidget* pPlot : std::initializer_list<QWidget*>{m_pBoxplot, m_pHistogram, m_pHeatmap, m_pScatter}) {
    pPlot->setGeometry(results);
  }
  // The time series uses no filter: the whole width below the variable.
  m_pTimeSeries->setGeometry(0, nBelowVariable, width(), std::max(0, height() - nBelowVariable));
}

void CPageFlagPowerCurveValidityOutputs::UpdateVisibility() {
  std::int64_t display = DATA_POINTS;
  m_pDisplay->GetSelectedItemData(display);
  const bool bReady = IsReady();
  for (std::size_t n = 0; n < m_apTables.size(); ++n) {
    m_apTables[n]->setVisible(bReady && static_cast<std::int64_t>(n) == display);
  }
  m_pBoxplot->setVisible(bReady && display == BOXPLOT);
  m_pScatter->setVisible(bReady && display == SCATTER_PLOT);
  m_pHistogram->setVisible(bReady && display == HISTOGRAM);
  m_pHeatmap->setVisible(bReady && display == HEATMAP);
  m_pTimeSeries->setVisible(bReady && display == TIME_SERIES);
  if (m_bInitialised) {
    m_pFilterDlg->setVisible(display != TIME_SERIES);
  }
  const bool bGraph = display >= BOXPLOT;
  m_pVariableLabel->setVisible(bGraph);
  m_pVariable->setVisible(bGraph);
  const bool bBinned = display == HISTOGRAM || display == HEATMAP;
  m_apBinSettingsDlgs[0]->setVisible(bBinned);
  m_apBinSettingsDlgs[1]->setVisible(display == HEATMAP);
  m_pVariable2Label->setVisible(display == HEATMAP);
  m_pVariable2->setVisible(display == HEATMAP);
  m_pSpeedBinLabel->setVisible(bBinned);
  m_pSpeedBin->setVisible(bBinned);
  m_pProgress->setVisible(IsRunning());
}

}  // namespace ui
