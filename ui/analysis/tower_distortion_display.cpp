// The tower distortion window's plots and tables from its unit, and the
// marks of the directions in which a sensor lies in the tower's shadow.

#include <QRadioButton>

#include "engine/foundation/display/colors.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_column_spy.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/time/date_range.h"
#include "grids/formatters/tower_distortion_factors_table.h"
#include "grids/formatters/tower_distortion_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_scatter.h"
#include "ui/analysis/dlg_analyze_tower_distortion.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/status/popup_status.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/plot_ratio_by_sector.h"
#include "ui/plots/plot_ratio_by_sector_aggregated.h"
#include "ui/plots/plot_ratio_by_sector_rose.h"

namespace ui {
namespace {

using SPeriodResults = aeolyx_engine_lib::CVizadivaTowerDistortion::SPeriodResults;

// Beyond three periods the series run from purple to red.
constexpr std::size_t kMostPaletteSeries = 3;
constexpr std::uint32_t kFirstPeriodColor = utilities::MakeColor(167, 0, 210);
constexpr std::uint32_t kLastPeriodColor = utilities::MakeColor(249, 0, 0);

// Returns one colour for each period, which FillOnePair relies on when it looks them up by the
// period's index. Three periods still take the default palette; four take a gradient of four
// colours with the two constants as its ends.
std::vector<std::uint32_t> GetPeriodColors(std::size_t count) {
  if (count > kMostPaletteSeries) {
    return utilities::GetColourGradient(kFirstPeriodColor, kLastPeriodColor, count);
  }
  const int nCount = static_cast<int>(count);
  return utilities::GetDefaultColorPalette(nCount, nCount);
}

}  // namespace

// A key that finds no column gives an empty label between the quotes instead of failing.
std::string CDlgAnalyzeTowerDistortion::GetShadedLabel(const aeolyx_engine_lib::TriKey& key) const {
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
  const std::string label = pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
  return "'" + label + "' shaded";
}

// Gives at most two entries, first sensor before second, each a direction in degrees with its
// text. The list is empty when there is no current frame, the frame has no boom orientations or no
// filter is set, and the callers then mark nothing.
std::vector<std::pair<float, std::string>> CDlgAnalyzeTowerDistortion::GetShadedDirections(
    const aeolyx_engine_lib::TriKey& first, const aeolyx_engine_lib::TriKey& second) const {
  std::vector<std::pair<float, std::string>> directions;
  const aeolyx_engine_lib::CDataFrame* pFrame =
      aeolyx_engine_lib::GetCurrentFrame(*m_pWorkbook, m_pcmbDatasets->GetSelectedDatasetID());
  // The order matters: the frame has to be known to exist before its spy is asked.
  if (pFrame == nullptr || !pFrame->GetSpy().HasBoomOrientations() || m_nsTowerDistortion.m_pFilterCriteria == nullptr) {
    return directions;
  }
  // The booms as they stood at the end of the filtered period (exclusive).
  const aeolyx_engine_lib::CDateRange range = m_nsTowerDistortion.m_pFilterCriteria->GetDateRange(*pFrame);
  const aeolyx_engine_lib::SDateTime end = range.GetEnd();
  // Steps back one tick, because the end itself lies outside the period. If the period ends at
  // midnight and a boom was turned at that very moment, the orientation from before the turn is
  // used. The UTC offset is carried over so that the moment stays in the same local time. An
  // invalid range is used with its end as it stands.
  const aeolyx_engine_lib::SDateTime when =
      range.IsValid() ? aeolyx_engine_lib::SDateTime::FromTicks(end.GetTicks() - 1, end.m_oiUTCOffsetMinutes) : end;
  for (const aeolyx_engine_lib::TriKey* pKey : {&first, &second}) {
    // A sensor whose column is not found is left out, while the other one still gets its mark.
    if (const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(*pKey)) {
      // The shadow lies opposite the boom. A boom at 90 gives 270; one at 200 gives 380, which
      // normalizing brings back to 20.
      directions.emplace_back(utilities::NormalizeDirection(pColumn->GetSpy().GetBoomOrientationAt(when) + 180.0f),
                              GetShadedLabel(*pKey));
    }
  }
  return directions;
}

// For plots with the direction along the x axis. Returns whether at least one mark was added. It
// only adds, so marks from an earlier fill have to be cleared beforehand, as FillResults does.
bool CDlgAnalyzeTowerDistortion::AddShadedDirectionLabels(plotting::MPlotRectangular& plot,
                                                          const aeolyx_engine_lib::TriKey& first,
                                                          const aeolyx_engine_lib::TriKey& second) const {
  const std::vector<std::pair<float, std::string>> directions = GetShadedDirections(first, second);
  for (const auto& [fDirection, text] : directions) {
    plot.AddCustomXAxisLabel(fDirection, text);
  }
  return !directions.empty();
}

// The same for polar plots, where the mark belongs to an angle and not to a place on an axis. The
// type of the plot passed in selects between the two overloads.
bool CDlgAnalyzeTowerDistortion::AddShadedDirectionLabels(plotting::MPlotPolar& plot,
                                                          const aeolyx_engine_lib::TriKey& first,
                                                          const aeolyx_engine_lib::TriKey& second) const {
  const std::vector<std::pair<float, std::string>> directions = GetShadedDirections(first, second);
  for (const auto& [fDirection, text] : directions) {
    plot.AddCustomDirectionLabel(fDirection, text);
  }
  return !directions.empty();
}

// Refills the list of results, clears the old marks, and then hands over to FillAllPairs or
// FillOnePair by the pair selected. Without a filter it returns at once: the plots and tables keep
// what they show and the fill is not counted.
void CDlgAnalyzeTowerDistortion::FillResults() {
  if (m_nsTowerDistortion.m_pFilterCriteria == nullptr) {
    return;
  }
  const platform::CWaitCursor wait;
  // Counted once for each fill that gets past the filter check, so a caller can tell whether one
  // choice led to one fill or to several.
  ++m_nFills;
  const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "", false, 50);
  // The unit reports its progress to the popup for the length of this fill only; the receiver is
  // taken away again below.
  m_nsTowerDistortion.SetCallbackReceiver(pStatus);
  auto upResults = std::make_unique<CGridFormatterTowerDistortion>();
  // The list covers all pairs, whichever one is selected. The row is the pair's index, so a pair
  // without a result is skipped without moving the rows after it.
  for (std::size_t n = 0; n < m_nsTowerDistortion.m_aSensorPairs.size(); ++n) {
    if (const SPeriodResults* pWhole = m_nsTowerDistortion.GetWholePeriodResult(*m_pWorkbook, n)) {
      upResults->SetRatio(n, pWhole->m_RatioBySector);
    }
  }
  // The grid takes over the formatter, so upResults is empty after this call.
  ShowTable(*m_pgridResults, std::move(upResults));
  // The fills below only add marks. Without clearing, the shadows and reference lines of the last
  // selection would stay beside the new ones.
  m_pplotSectors->GetCurvilinearPlot().ClearCustomAxisLabels();
  m_pplotRose->GetRose().ClearCustomAxisLabels();
  m_pplotRose->GetRose().ClearCustomDirectionLabels();
  m_pplotScatter->GetCurvilinearPlot().ClearCustomAxisLabels();
  m_pplotPolarScatter->ClearCustomAxisLabels();
  m_pplotPolarScatter->ClearCustomDirectionLabels();
  // A negative index stands for all pairs together.
  const int nPair = GetSelectedPairIndex();
  if (nPair < 0) {
    FillAllPairs();
  } else {
    FillOnePair(nPair);
  }
  // Reached on every path through the two fills, their early returns included, so the unit is not
  // left reporting to a popup that goes away with this function.
  m_nsTowerDistortion.SetCallbackReceiver(std::weak_ptr<callbacks::ICallbackReceiver>());
  m_pplotSectors->update();
  LayoutControls();
}

// Draws one median line for each pair in the sector plot and the rose, for the metric chosen. The
// two tables are both filled whatever the metric.
void CDlgAnalyzeTowerDistortion::FillAllPairs() {
  const bool bRatio = m_nMetric == RATIO;
  const std::string title = bRatio ? "Median Ratio of Wind Speeds" : "Median Difference Between Wind Speeds";
  plotting::MPlotCurvilinear& plot = m_pplotSectors->GetCurvilinearPlot();
  // The settings are copied before the series are removed and put back once the new series are in,
  // so that a refill does not lose what was set on the plot. The rose is treated the same way with
  // keptRose.
  const plotting::CSettingsGroupMPlotCurvilinear kept = plot.GetSettingsGroup();
  const plotting::MPlotRoseSettings keptRose = m_pplotRose->GetRose().GetRoseSettings();
  plot.RemoveAllSeries();
  m_pplotRose->GetRose().ClearData();
  auto upRatios = std::make_unique<CGridFormatterRatioBySectorMultiple>(
      1, CGridFormatterRatioBySectorMultiple::kSummaryRows, 3);
  auto upDifferences = std::make_unique<CGridFormatterDifferenceBySectorMultiple>(
      1, CGridFormatterDifferenceBySectorMultiple::kSummaryRows, 3);
  for (std::size_t n = 0; n < m_nsTowerDistortion.m_aSensorPairs.size(); ++n) {
    const SPeriodResults* pWhole = m_nsTowerDistortion.GetWholePeriodResult(*m_pWorkbook, n);
    // Unlike in the list of results, a pair without a result leaves no gap here: the next pair
    // takes the next place in both tables and plots.
    if (pWhole == nullptr) {
      continue;
    }
    const auto& pair = m_nsTowerDistortion.m_aSensorPairs[n];
    // The pair's own colour serves both plots, so a pair can be followed from one to the other.
    const auto color = static_cast<platform::ColorRef>(pair.m_iColor);
    if (bRatio) {
      const std::string label = pWhole->m_RatioBySector.GetComparisonText();
      m_pplotSectors->AddRatioSeries(pWhole->m_RatioBySector, color, label);
      m_pplotRose->AddRatioSeries(pWhole->m_RatioBySector, color, label);
    } else {
      const std::string label = pWhole->m_DifferenceBySector.GetComparisonText();
      m_pplotSectors->AddDifferenceSeries(pWhole->m_DifferenceBySector, color, label);
      m_pplotRose->AddDifferenceSeries(pWhole->m_DifferenceBySector, color, label);
    }
    // Each pair adds the marks of its own two speeds, so the plots collect the shadows of all
    // pairs drawn.
    AddShadedDirectionLabels(plot, pair.GetSpeedA(), pair.GetSpeedB());
    AddShadedDirectionLabels(m_pplotRose->GetRose(), pair.GetSpeedA(), pair.GetSpeedB());
    upRatios->AddUnit(pWhole->m_RatioBySector);
    upDifferences->AddUnit(pWhole->m_DifferenceBySector);
  }
  ShowTable(*GetSectorGrid(RATIO_ALL), std::move(upRatios));
  ShowTable(*GetSectorGrid(DIFFERENCE_ALL), std::move(upDifferences));
  plot.ApplySettingsGroup(kept, true, false);
  // The title comes after the kept settings, which could otherwise bring back the title of the
  // other metric.
  plot.SetTitle(title);
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = title;
  RefreshPlotAndLegend(*m_pplotSectors);
  m_pplotRose->GetRose().SetRoseSettings(keptRose);
  m_pplotRose->GetRose().GetPolarSettings().m_strTitle = title;
  RefreshPlotAndLegend(*m_pplotRose);
}

// Fills the table of the chosen metric, the sector plot and rose, and the aggregated plots for one
// pair. The period kind decides the form: zero means the whole period as one result, any other
// kind a list with one result for each period.
void CDlgAnalyzeTowerDistortion::FillOnePair(int nPair) {
  const std::size_t pairIndex = static_cast<std::size_t>(nPair);
  // Leaves before anything is cleared, so with an index past the last pair the plots keep their
  // series.
  if (pairIndex >= m_nsTowerDistortion.m_aSensorPairs.size()) {
    return;
  }
  const bool bRatio = m_nMetric == RATIO;
  const int nDisplay = GetDisplay();
  const std::int32_t nKind = GetPeriodKind();
  // Cleared before the results are asked for. If there are none, or the display draws nothing
  // here, these two plots stay empty and do not show the last pair's lines.
  m_pplotSectors->GetCurvilinearPlot().RemoveAllSeries();
  m_pplotRose->GetRose().ClearData();
  const std::vector<SPeriodResults>* pPeriods =
      m_nsTowerDistortion.GetPeriodResults(*m_pWorkbook, pairIndex, nKind);
  if (pPeriods == nullptr) {
    return;
  }
  const auto& pair = m_nsTowerDistortion.m_aSensorPairs[pairIndex];
  const auto color = static_cast<platform::ColorRef>(pair.m_iColor);
  // Only the chosen metric's table is renewed. The heading is longer for the whole period than for
  // a list of periods.
  if (bRatio) {
    ShowTable(*GetSectorGrid(RATIO_ONE),
              std::make_unique<CGridFormatterRatioBySector>(
                  *pPeriods, nKind == 0, QString::fromLatin1(nKind == 0 ? "Ratio of wind speeds" : "Ratio")));
  } else {
    ShowTable(*GetSectorGrid(DIFFERENCE_ONE),
              std::make_unique<CGridFormatterDifferenceBySector>(
                  *pPeriods, nKind == 0,
                  QString::fromLatin1(nKind == 0 ? "Difference between wind speeds" : "Difference")));
  }
  const bool bByPeriod = nKind != 0;
  // The check for an empty list protects front() below. The periods all compare the same two
  // sensors, so the first one's text can serve as the title for all of them.
  if (bByPeriod && !pPeriods->empty()) {
    const SPeriodResults& first = pPeriods->front();
    const std::string title = bRatio ? "Median Ratio of " + first.m_RatioBySector.GetComparisonText()
                                     : "Median Difference between " + first.m_DifferenceBySector.GetComparisonText();
    const std::vector<std::uint32_t> colors = GetPeriodColors(pPeriods->size());
    for (std::size_t n = 0; n < pPeriods->size(); ++n) {
      const SPeriodResults& period = (*pPeriods)[n];
      // The pair's colour would make the periods look alike, so each gets its own, the same in
      // both plots.
      const auto periodColor = static_cast<platform::ColorRef>(colors.at(n));
      if (bRatio) {
        m_pplotSectors->AddRatioSeries(period.m_RatioBySector, periodColor, period.m_sLabel);
        m_pplotRose->AddRatioSeries(period.m_RatioBySector, periodColor, period.m_sLabel);
      } else {
        m_pplotSectors->AddDifferenceSeries(period.m_DifferenceBySector, periodColor, period.m_sLabel);
        m_pplotRose->AddDifferenceSeries(period.m_DifferenceBySector, periodColor, period.m_sLabel);
      }
    }
    m_pplotSectors->GetCurvilinearPlot().SetTitle(title);
    m_pplotRose->GetRose().GetPolarSettings().m_strTitle = title;
  } else if (!bByPeriod && (nDisplay == STATS_BY_SECTOR || nDisplay == SCATTER)) {
    // With the whole period, only these two displays fill the sector plot, the rose and the
    // scatter plots.
    if (const SPeriodResults* pWhole = m_nsTowerDistortion.GetWholePeriodResult(*m_pWorkbook, pairIndex)) {
      const std::string title = bRatio ? "Ratio of " + pWhole->m_RatioBySector.GetComparisonText()
                                       : "Difference between " + pWhole->m_DifferenceBySector.GetComparisonText();
      if (bRatio) {
        m_pplotSectors->SetData(pWhole->m_RatioBySector, color, true);
        m_pplotRose->SetRatioData(pWhole->m_RatioBySector, color, true);
      } else {
        m_pplotSectors->SetDifferenceData(pWhole->m_DifferenceBySector, color);
        m_pplotRose->SetDifferenceData(pWhole->m_DifferenceBySector, color);
      }
      m_pplotSectors->GetCurvilinearPlot().SetTitle(title);
      m_pplotRose->GetRose().GetPolarSettings().m_strTitle = title;
      AddShadedDirectionLabels(m_pplotSectors->GetCurvilinearPlot(), pair.GetSpeedA(), pair.GetSpeedB());
      AddShadedDirectionLabels(m_pplotRose->GetRose(), pair.GetSpeedA(), pair.GetSpeedB());
      FillScatterPlots(*pWhole, pair, title);
    }
  }
  // The aggregated plots get the unit and the pair's index and not the results fetched above, and
  // are refilled whatever the display. The last argument of the second call is true only for the
  // two scatter displays by year and by month.
  m_pplotAggregatedRose->SetData(*m_pWorkbook, m_nsTowerDistortion, pairIndex, nKind, bRatio);
  m_pplotAggregated->SetData(*m_pWorkbook, m_nsTowerDistortion, pairIndex, nKind, bRatio,
                             nDisplay == SCATTER_PER_YEAR || nDisplay == SCATTER_PER_MONTH);
  RefreshPlotAndLegend(*m_pplotSectors);
  RefreshPlotAndLegend(*m_pplotRose);
}

// Fills the rectangular and the polar scatter plot with the same points, so that changing the
// shape finds both up to date.
void CDlgAnalyzeTowerDistortion::FillScatterPlots(const SPeriodResults& whole,
                                                  const aeolyx_engine_lib::CVizadivaTowerDistortion::CSensorPairData& pair,
                                                  const std::string& title) {
  const bool bRatio = m_nMetric == RATIO;
  const auto color = static_cast<platform::ColorRef>(pair.m_iColor);
  const std::vector<float>& values = bRatio ? whole.m_afRatios : whole.m_afDifferences;
  // Each metric has its own list of directions. Values and directions are matched by index, so the
  // two lists have to be chosen by the same metric.
  const std::vector<float>& directions = bRatio ? whole.m_afRatioDirections : whole.m_afDirections;
  // The value at which the sensors agree: two speeds of 8 give a ratio of 1 and a difference of 0.
  const float fReference = bRatio ? 1.0f : 0.0f;
  plotting::MPlotCurvilinear& scatter = m_pplotScatter->GetCurvilinearPlot();
  const plotting::CSettingsGroupMPlotCurvilinear kept = scatter.GetSettingsGroup();
  scatter.RemoveAllSeries();
  // Directions are x and values are y. The polar plot's SetData below takes them the other way
  // round, values first.
  scatter.AddXYSeries(directions, values, color, title, {}, true, plotting::STYLE_MARKERS, false);
  scatter.ApplySettingsGroup(kept, true, false);
  scatter.SetTitle(title);
  // A line without text at the value of agreement, added after the kept settings are back in
  // place.
  scatter.AddCustomAxisLabel(fReference, {});
  const aeolyx_engine_lib::CDataColumn* pDirection = m_pWorkbook->GetDataColumn(m_pcmbDirection->GetSelectedColumnKey());
  // The axis is named after the vane selected in the list. With no column for that key the name is
  // emptied, so that no earlier vane's name remains.
  scatter.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] =
      pDirection != nullptr ? pDirection->GetLabel(false) : std::string();
  AddShadedDirectionLabels(scatter, pair.GetSpeedA(), pair.GetSpeedB());
  RefreshPlotAndLegend(*m_pplotScatter);

  m_pplotPolarScatter->SetData(values, directions, color, {});
  m_pplotPolarScatter->GetPolarSettings().m_strTitle = title;
  m_pplotPolarScatter->AddCustomAxisLabel(fReference, {});
  AddShadedDirectionLabels(*m_pplotPolarScatter, pair.GetSpeedA(), pair.GetSpeedB());
  m_pplotPolarScatter->update();
}

}  // namespace ui
