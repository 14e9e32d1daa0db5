// The scatter plot's computing half: the pairs under the filter, the fit,
// the drawing and the bootstrap.
#include <algorithm>
#include <cmath>

#include <QLabel>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear.h"
#include "ui/analysis/dlg_analyze_scatter_plot.h"
#include "ui/common/combos/combo_box_of_columns.h"
#include "ui/common/combos/time_choices.h"
#include "ui/common/panes/subdlg_filter_settings.h"
#include "ui/common/status/popup_status.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CRegressionResultsLLS;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::TriKey;

// Compared exactly, which works because a float holds every whole number of this size without
// rounding.
constexpr float kMissing = -999999.0f;
constexpr platform::ColorRef kMissingColumnColor = 0x0000FF;
constexpr platform::ColorRef kBlack = 0;
constexpr platform::ColorRef kBootstrapLineColor = 0x808080;
constexpr platform::ColorRef kSelectorLineColor = 0xA4A4A4;

// NaN is unequal even to itself, so it needs its own test beside the marker value.
bool IsMissing(float value) { return value == kMissing || std::isnan(value); }

}  // namespace

// Each step feeds the next: pairing gives the values and their statistics, the fit uses the
// values, the line ends use the fit and the X range, and drawing uses them all.
void CDlgAnalyzeScatterPlot::Recalculate() {
  const platform::CWaitCursor wait;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  PairData(pStatus);
  m_fit = CRegressionResultsLLS(m_afX, m_afY,
                                m_bZeroIntercept ? CRegressionResultsLLS::THROUGH_ORIGIN
                                                 : CRegressionResultsLLS::WITH_INTERCEPT);
  // A copy is passed because ApplyRegression assigns its argument to m_fit; this way the reference
  // does not point at the member being overwritten.
  ApplyRegression(CRegressionResultsLLS(m_fit), m_afLineX, m_afLineY);
  DrawPlot(pStatus);
}

// Without resampling the common grid of the two columns is returned as it is. The colour column
// has no say in it.
CTimeContext CDlgAnalyzeScatterPlot::GetComparisonTimeContext() const {
  CTimeContext grid = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetCommonTimeContext(
      {m_pcmbXColumn->GetSelectedColumnKey(), m_pcmbYColumn->GetSelectedColumnKey()});
  if (m_bResample) {
    const std::int64_t step = m_pcmbTimeStep->GetSelectedTimeStep();
    // A positive step moves the start back to a step boundary: with a step of one hour, a start at
    // 10:25 becomes 10:00. For zero or a negative step the start is left unrounded, but the step
    // is still passed on.
    grid = CTimeContext(step > 0 ? date_time_functions::FloorToTimeStep(grid.GetReferenceDate(), step)
                                 : grid.GetReferenceDate(),
                        step);
  }
  return grid;
}

// Keeps only the time steps at which every key has a value. With X = 1, missing, 3 and Y = 4, 5,
// missing at indices 10, 11, 12, the result is {1}, {4} and steps {10}. The output vectors are
// therefore of equal length and share positions.
void CDlgAnalyzeScatterPlot::ReadValuesAtChain(const std::vector<TriKey>& keys, const CSegmentChain& chain,
                                               std::vector<std::vector<float>>& values,
                                               std::vector<std::int64_t>& steps,
                                               const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) const {
  // One vector per key is made before any early return, so callers may index values[0] and
  // values[1] even when nothing was read.
  values.assign(keys.size(), {});
  steps.clear();
  if (!chain.HasTimeGrid()) {
    return;
  }
  std::vector<std::vector<float>> read;
  for (const TriKey& key : keys) {
    const CDataColumn* pColumn = m_pWorkbook->GetResampledDataColumn(key, chain, pReceiver);
    // A column that cannot be had becomes an empty vector. It then fails the size test at every
    // index, so no rows come out at all.
    read.push_back(pColumn != nullptr ? pColumn->GetValues(chain, true) : std::vector<float>());
  }
  // Position i in each read column is taken as the value at indices[i].
  const std::vector<std::int64_t> indices = chain.GetTimeStepIndices();
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const bool bComplete = std::all_of(read.begin(), read.end(), [i](const std::vector<float>& column) {
      // The size test must come first, as it guards the element access after it.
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

// Everything is reset up front, so a null filter or a missing column leaves an empty pairing and
// not the previous one.
void CDlgAnalyzeScatterPlot::PairData(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) {
  // Counts every attempt, including those that end without pairs.
  ++m_nPairings;
  m_afX.clear();
  m_afY.clear();
  m_afColor.clear();
  m_aiTimeSteps.clear();
  m_statsX = {};
  m_statsY = {};
  m_comparisonGrid = CTimeContext();
  CFilterCriteria* pCriteria = GetFilterCriteria();
  if (pCriteria == nullptr) {
    return;
  }
  // The order fixes the positions used below: X is 0, Y is 1 and the colour column, if present, is
  // 2.
  std::vector<TriKey> keys = {m_pcmbXColumn->GetSelectedColumnKey(), m_pcmbYColumn->GetSelectedColumnKey()};
  const TriKey colorKey = m_pcmbColorColumn->GetSelectedColumnKey();
  const bool bColorColumn =
      m_bColorCode && m_nColorSource == BY_COLUMN && m_pWorkbook->GetDataColumn(colorKey) != nullptr;
  if (bColorColumn) {
    // As a third key the colour column takes part in the completeness test. If 10 of 100 pairs
    // have no colour value, 90 remain, and the statistics and the fit change with them, not just
    // the colours.
    keys.push_back(colorKey);
  }
  if (m_pWorkbook->GetDataColumn(keys[0]) != nullptr && m_pWorkbook->GetDataColumn(keys[1]) != nullptr) {
    m_comparisonGrid = GetComparisonTimeContext();
    // Must precede the filtering, which reads these same criteria. It writes to the object that
    // GetFilterCriteria returned, not to a copy.
    pCriteria->SetTimeContext(m_comparisonGrid);
    const CSegmentChain chain =
        aeolyx_engine_lib::GetFilteredSegmentChainForKeys(*m_pWorkbook, keys, *pCriteria, pReceiver);
    std::vector<std::vector<float>> values;
    ReadValuesAtChain(keys, chain, values, m_aiTimeSteps, pReceiver);
    m_afX = std::move(values[0]);
    m_afY = std::move(values[1]);
    if (bColorColumn) {
      m_afColor = std::move(values[2]);
    }
  }
  // GetLineEnds takes the X minimum and maximum from here, so these statistics must be renewed
  // with every pairing.
  m_statsX.Calculate(m_afX, false);
  m_statsY.Calculate(m_afY, false);
}

// Two points are enough for a straight line. With slope 2, intercept 1 and X from 0 to 5 they are
// (0, 1) and (5, 11). The X range is that of the paired data for any fit passed in, so the
// resamples' lines all span the same width.
void CDlgAnalyzeScatterPlot::GetLineEnds(const CRegressionResultsLLS& fit, std::vector<float>& lineX,
                                         std::vector<float>& lineY) const {
  lineX = {m_statsX.m_fMin, m_statsX.m_fMax};
  lineY = {fit.m_fSlope * lineX[0] + fit.m_fIntercept, fit.m_fSlope * lineX[1] + fit.m_fIntercept};
}

// Makes the given fit the window's current one: m_fit, the line ends, the equation text and its
// label change together. DrawPlot later uses the same text as the line's caption.
void CDlgAnalyzeScatterPlot::ApplyRegression(const CRegressionResultsLLS& fit, std::vector<float>& lineX,
                                             std::vector<float>& lineY) {
  m_fit = fit;
  GetLineEnds(fit, lineX, lineY);
  m_strEquation = fit.GetEquationText(true, 3);
  m_pEquation->setText(QString::fromStdString(m_strEquation));
}

// Falls back to a fixed colour when the Y column no longer exists.
std::uint32_t CDlgAnalyzeScatterPlot::GetYSeriesColor() const {
  const CDataColumn* pColumn = m_pWorkbook->GetDataColumn(m_pcmbYColumn->GetSelectedColumnKey());
  return pColumn != nullptr ? static_cast<std::uint32_t>(aeolyx_engine_lib::GetDisplayColor(*pColumn))
                            : kMissingColumnColor;
}

// Splits only the markers by flag. m_afX, m_afY and the fit are not touched, so the line still
// describes the whole pairing, while a pair with two selected flags is drawn twice.
void CDlgAnalyzeScatterPlot::AddFlagSeries(const TriKey& xKey, const TriKey& yKey, const std::string& yUnits,
                                           const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) {
  CFilterCriteria& criteria = *GetFilterCriteria();
  criteria.SetTimeContext(GetComparisonTimeContext());
  CFilterCriteria base(criteria);
  // The base keeps the other criteria and drops the flags. Intersecting with it brings those
  // criteria back after Reset has removed them from each flag's own filter.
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
    chain.And(baseChain);
    std::vector<std::vector<float>> values;
    auto pSteps = std::make_unique<std::vector<std::int64_t>>();
    // The values come back in key order, X then Y, and both vectors exist even for an empty chain.
    ReadValuesAtChain({xKey, yKey}, chain, values, *pSteps, pReceiver);
    const CTimeContext grid = chain.HasTimeGrid() ? CTimeContext(chain.GetReferenceDate(), chain.GetTimeStep())
                                                  : m_comparisonGrid;
    m_pPlot->AddColorSchemeSeries(values[0], values[1], std::move(pSteps), flag.m_iColor, flag.m_sFlagID, yUnits,
                                  grid, true);
  }
}

// Rebuilds the series from the stored pairs without pairing again; only flag colouring runs the
// filter anew. A null filter leaves the old drawing in place.
void CDlgAnalyzeScatterPlot::DrawPlot(const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) {
  CFilterCriteria* pCriteria = GetFilterCriteria();
  if (pCriteria == nullptr) {
    return;
  }
  const TriKey xKey = m_pcmbXColumn->GetSelectedColumnKey();
  const TriKey yKey = m_pcmbYColumn->GetSelectedColumnKey();
  const CDataColumn* pX = m_pWorkbook->GetDataColumn(xKey);
  const CDataColumn* pY = m_pWorkbook->GetDataColumn(yKey);
  const CDataColumn* pColor = m_pWorkbook->GetDataColumn(m_pcmbColorColumn->GetSelectedColumnKey());
  const std::string yUnits = pY != nullptr ? pY->GetUnitsText() : std::string();
  const std::string colorUnits = pColor != nullptr ? pColor->GetUnitsText() : std::string();
  const plotting::CSettingsGroupMPlotCurvilinear kept = m_pPlot->GetSettingsGroup();
  m_pPlot->RemoveAllSeries();
  m_pPlot->SetColorSchemeLegendHidden(true);
  plotting::MPlotRectangularSettings& texts = m_pPlot->GetRectangularSettings();
  if (pX != nullptr && pY != nullptr) {
    // Dataset names are asked for in the labels only when there are at least two datasets to tell
    // apart.
    const bool bNames = m_pWorkbook->GetDatasetIDs(false).size() >= 2;
    const std::string xLabel = pX->GetLabel(bNames);
    const std::string yLabel = pY->GetLabel(bNames);
    // With labels "A" for Y and "B" for X the title is "A vs. B", and a filter description follows
    // after a comma if there is one.
    std::string title = yLabel + " vs. " + xLabel;
    const std::string description = aeolyx_engine_lib::DescribeFilterCriteriaForWorkbook(*pCriteria, *m_pWorkbook,
                                                                                           bNames);
    if (!description.empty()) {
      title += ", " + description;
    }
    if (!m_bColorCode) {
      m_pPlot->AddColorSchemeSeries(m_afX, m_afY, std::make_unique<std::vector<std::int64_t>>(m_aiTimeSteps),
                                    GetYSeriesColor(), "Data", yUnits, m_comparisonGrid, true);
    } else if (m_nColorSource == BY_COLUMN) {
      m_pPlot->AddColorSchemeSeries(m_afX, m_afY, std::make_unique<std::vector<std::int64_t>>(m_aiTimeSteps), 0,
                                    "Data", yUnits, m_comparisonGrid, true);
      // m_afColor runs parallel to m_afX and m_afY because the three were read together, so each
      // point gets the colour value of its own time step.
      m_pPlot->AddColorValues(m_afColor, colorUnits);
      m_pPlot->SetColorSchemeLegendHidden(false);
    } else {
      AddFlagSeries(xKey, yKey, yUnits, pReceiver);
    }
    if (m_bBestFit) {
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
    // The default texts are written after the kept settings are applied, so the new labels and
    // units stand even if those settings carry older ones.
    texts.m_astrDefaultTexts[plotting::TEXT_TITLE] = title;
    texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = xLabel;
    texts.m_astrDefaultTexts[plotting::TEXT_X_UNITS] = pX->GetUnitsText();
    texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = yLabel;
    texts.m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = yUnits;
  } else {
    // Without both columns the old title and units would describe data that is no longer shown, so
    // they are emptied.
    for (const int nText : {plotting::TEXT_TITLE, plotting::TEXT_X_TITLE, plotting::TEXT_X_UNITS,
                            plotting::TEXT_Y_TITLE, plotting::TEXT_Y_UNITS}) {
      texts.m_astrDefaultTexts[nText].clear();
    }
  }
  m_pPlot->Refresh();
  m_pPlot->show();
  m_pPlot->update();
  // Comes after the unit texts are written, because it compares the axes' units to decide on the y
  // = x box and line.
  UpdateData(false);
}

// Shows about five significant digits. If the order of magnitude of 345.678 is 2, then 4 - 2 gives
// two decimals and 345.68; from order 4 upwards there are none. A missing column leaves the number
// with a trailing space and no units.
std::string CDlgAnalyzeScatterPlot::FormatMean(const aeolyx_engine_lib::CStatsBasic& stats,
                                               const TriKey& key) const {
  // The absolute value is used so that a negative mean gets as many decimals as a positive one.
  const int nOrder = utilities::GetOrderOfMagnitude(std::fabs(stats.m_fMean));
  const int nDecimals = std::max(0, 4 - nOrder);
  const CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
  return utilities::FloatToString(stats.m_fMean, utilities::FLOAT_TEXT_FIXED_DECIMALS, nDecimals,
                                          true) +
         " " + (pColumn != nullptr ? pColumn->GetUnitsText() : std::string());
}

void CDlgAnalyzeScatterPlot::OnBootstrap() {
  const platform::CWaitCursor wait;
  // Draws from the current pairs, so those must be up to date; a later change of the pairs
  // discards the result.
  m_bootstrap.Generate(m_afX, m_afY);
  m_bRefillingSelector = true;
  m_pcmbBootstrapSelector->clear();
  m_pcmbBootstrapSelector->AddItem("Original dataset", kOriginalDatasetItemData);
  for (std::size_t i = 0; i < m_bootstrap.m_aBootstrapDatasets.size(); ++i) {
    m_pcmbBootstrapSelector->AddItem("Bootstrap dataset " + std::to_string(i + 1), static_cast<std::int64_t>(i));
  }
  m_pcmbBootstrapSelector->SelectItemData(kOriginalDatasetItemData);
  m_bRefillingSelector = false;
  // Follows the generation because the selector's visibility depends on whether datasets exist.
  UpdateControlStates();
}

void CDlgAnalyzeScatterPlot::OnSelchangeBootstrapDataset() {
  // The first test ignores index changes caused by the refill in OnBootstrap, the second a
  // workbook without datasets.
  if (m_bRefillingSelector || m_pWorkbook->GetDatasetIDs(false).empty()) {
    return;
  }
  m_pPlot->RemoveAllSeries();
  std::int64_t itemData = 0;
  const aeolyx_engine_lib::CVizadivaRegressionBootstrap::CBootstrapDataset* pDataset = nullptr;
  if (m_pcmbBootstrapSelector->GetSelectedItemData(itemData)) {
    if (itemData == kOriginalDatasetItemData) {
      // The entry of the original pairs counts only while resamples exist, since m_InputDataset
      // belongs to the same bootstrap run.
      pDataset = m_bootstrap.m_aBootstrapDatasets.empty() ? nullptr : &m_bootstrap.m_InputDataset;
    } else if (itemData >= 0 && static_cast<std::size_t>(itemData) < m_bootstrap.m_aBootstrapDatasets.size()) {
      pDataset = &m_bootstrap.m_aBootstrapDatasets[static_cast<std::size_t>(itemData)];
    }
  }
  if (pDataset != nullptr) {
    // Reads back the units that DrawPlot stored in the plot, so the Y column need not be looked up
    // again.
    const std::string yUnits = m_pPlot->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_UNITS];
    m_pPlot->AddColorSchemeSeries(pDataset->m_afX, pDataset->m_afY, nullptr, GetYSeriesColor(), "Data", yUnits,
                                  m_comparisonGrid, true);
    // The chosen dataset's fit replaces the window's fit and equation, and picking "Original
    // dataset" applies the input dataset's fit. The line ends still use the X range of the paired
    // data, so a resample that missed the extremes gets a line of full width.
    ApplyRegression(pDataset->m_lls, m_afLineX, m_afLineY);
    // The option governs only the line; the equation label has already changed either way.
    if (m_bBestFit) {
      m_pPlot->AddXYSeries(m_afLineX, m_afLineY, kSelectorLineColor, "line of best fit", yUnits, true,
                           plotting::STYLE_LINE, false);
    }
  }
  m_pPlot->Refresh();
  m_pPlot->show();
  m_pPlot->update();
}

}  // namespace ui
