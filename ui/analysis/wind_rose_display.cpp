// The wind rose window's second half of every computation: the plots and
// tables of the choices filled from the unit that ran, their titles, and
// the one result window that fits the choices.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_polar_rose_with_legend.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_aggregated_frequency_and_energy_by_sector.h"
#include "ui/plots/plot_frequency_and_energy_by_sector.h"
#include "ui/plots/plot_frequency_by_sector_with_legend.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/plot_polar_scatter_plot.h"
#include "ui/plots/plot_statistics_by_sector_and_bin.h"
#include "ui/plots/plot_statistics_by_sector_over_time.h"
#include "ui/plots/wind_rose_statistic.h"

namespace ui {
namespace {

using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;

// The column a speed links to for its power density.
constexpr std::int32_t kPowerDensityLink = 9;
// Stands in for the display colour when a key finds no column in the workbook, so the small roses
// can be drawn without a null check at each caller.
constexpr platform::ColorRef kMissingColumnColor = 255;

// The statistic's value is the index into the table, so the names must stay in the order of the
// statistic constants, and the table needs an entry up to WIND_ROSE_SCATTER_PLOT. For example 0
// gives "Occurrences" and 5 gives "Std. Dev."; -1 or a value past the scatter plot gives an empty
// name instead of a read outside the table.
std::string GetStatisticName(int nStatistic) {
  static const char* const kNames[] = {"Occurrences", "Frequency", "Mean",        "Min.", "Max.",
                                       "Std. Dev.",   "",          "Total Energy", ""};
  return nStatistic >= 0 && nStatistic <= WIND_ROSE_SCATTER_PLOT ? kNames[nStatistic] : "";
}

// Converts to QString and back because the shared joining helper works on Qt strings while the
// plots' titles are std::string.
std::string Join(const std::string& title, const std::string& filterText) {
  return ::utilities::JoinWithCommaSpace(QString::fromStdString(title), QString::fromStdString(filterText))
      .toStdString();
}

}  // namespace

// A key that finds no column yields an empty label, so a title built from it merely lacks that
// name.
std::string CDlgAnalyzeWindRose::GetColumnLabel(const TriKey& key) const {
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
  return pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
}

platform::ColorRef CDlgAnalyzeWindRose::GetColumnColor(const TriKey& key) const {
  const aeolyx_engine_lib::CDataColumn* pColumn = m_pWorkbook->GetDataColumn(key);
  return pColumn != nullptr ? static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*pColumn))
                            : kMissingColumnColor;
}

std::string CDlgAnalyzeWindRose::GetFilterText() const {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  return pCriteria != nullptr ? aeolyx_engine_lib::DescribeFilterCriteriaForWorkbook(*pCriteria, *m_pWorkbook, false)
                              : std::string();
}

// Runs after a computation and fills the plots from the result members. ShowFrequencyBySector
// dereferences m_pFrequency whatever the statistic, so that result must exist before this is
// called. The plots filled here may be hidden: UpdateControls, near the end, decides which single
// one is seen.
void CDlgAnalyzeWindRose::DisplayResults() {
  const int nStatistic = GetStatistic();
  const int nKind = GetDirectionKind();
  aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (pCriteria != nullptr && IsPlainWindRoseStatistic(nStatistic) && nKind == DIRECTION_AND_MONTH) {
    // The window splits the data by month itself.
    pCriteria->GetTimeCriterionForChange().SetMonth(-1);
  }
  // Only the titles of the statistic's own roses name the filter.
  const bool bTitledByFilter = nStatistic == WIND_ROSE_TOTAL_ENERGY ||
                               (IsPlainWindRoseStatistic(nStatistic) && nKind != ALL_DIRECTION_SENSORS);
  // Read after the month criterion was reset above, so the title of a statistic by direction and
  // month cannot name a month that no longer filters the data. The scatter plot and the frequency
  // and energy roses get an empty text here because their own functions add the filter's
  // description.
  const std::string filterText = bTitledByFilter ? GetFilterText() : std::string();
  const std::string statisticName = GetStatisticName(nStatistic);
  if (nStatistic == WIND_ROSE_SCATTER_PLOT) {
    // The scatter plot and both total energy cases are tested before the plain statistics, so the
    // direction kind matters here only for total energy; the plain statistics choose by kind in
    // the switch below.
    ShowScatterPlot();
  } else if (nStatistic == WIND_ROSE_TOTAL_ENERGY && nKind != DIRECTION_AND_MONTH) {
    ShowTotalEnergyBySector(filterText);
  } else if (nStatistic == WIND_ROSE_TOTAL_ENERGY) {
    ShowTotalEnergyBySectorAndMonth(filterText);
  } else if (nStatistic == WIND_ROSE_FREQUENCY_AND_ENERGY) {
    ShowFrequencyAndEnergy();
  } else if (IsPlainWindRoseStatistic(nStatistic)) {
    switch (nKind) {
      case DIRECTION_AND_MONTH:
        ShowStatisticsBySectorAndMonth(filterText, statisticName);
        break;
      case DIRECTION_AND_HOUR:
        ShowStatisticsBySectorAndHour(filterText, statisticName);
        break;
      case DIRECTION:
        ShowStatisticsBySector(filterText, statisticName);
        break;
      case DIRECTION_AND_BIN:
        ShowStatisticsBySectorAndBin(filterText, statisticName);
        break;
      default:
        break;
    }
  }
  // The tables and the frequency rose are refreshed for every statistic, not only for the one
  // chosen, so switching the format or the view afterwards needs no new computation for them.
  FillTables();
  ShowFrequencyBySector();
  // The note names the datasets these results found no point of.
  ShowFilterReachInPanel();
  // Comes after the plots and tables are filled, so a result window is made visible with its new
  // contents and not with those of the previous run.
  UpdateControls();
  update();
}

// The visibility settings are copied before the new data goes in and applied again after it, so
// what was switched on or off in the rose survives a new run. Only occurrences are shown as
// counts; for every other statistic the rose is given frequencies.
void CDlgAnalyzeWindRose::ShowFrequencyBySector() {
  const plotting::MPlotVisibilitySettings visibility = m_pFrequencyRose->GetRose().GetVisibilitySettings();
  // A dataset whose vane has no step gets no line: of all datasets the
  // note names it, alone the title says so.
  m_pFrequencyRose->SetFrequencyBySector(*m_pFrequency, GetStatistic() == WIND_ROSE_OCCURRENCES);
  m_pFrequencyRose->GetRose().ApplyVisibilitySettings(visibility);
}

// Draws one series for each checked column. The rose's settings are copied before ClearData and
// put back once the new series are in, so a recomputation keeps them.
void CDlgAnalyzeWindRose::ShowStatisticsBySector(const std::string& filterText, const std::string& statisticName) {
  const int nStatistic = GetStatistic();
  plotting::MPlotRose& rose = *m_pStatisticsRose;
  const plotting::MPlotRoseSettings kept = rose.GetRoseSettings();
  rose.ClearData();
  const auto& entries = m_pStatistics->m_aEntries;
  if (!entries.empty()) {
    // The one radial axis takes its units from the first entry. That suits several series because
    // UpdateControls leaves more than one column checked only for occurrences and frequencies; a
    // mean or an extreme, whose units depend on the column, has a single entry.
    rose.GetPolarSettings().m_strRadialUnits = GetSectorValueUnits(entries.front().m_Vizadiva, nStatistic);
    for (const aeolyx_engine_lib::SStatisticsBySectorEntry& entry : entries) {
      rose.AddSeries(GetSectorValues(entry.m_Vizadiva, nStatistic), static_cast<platform::ColorRef>(entry.m_iColor),
                     entry.m_sLabel, true);
    }
  }
  rose.SetRoseSettings(kept);
  std::string title = statisticName;
  // A single column is named in the title, as in "Mean of 'Speed A' vs. Direction B". With several
  // columns the title names none of them, and each series carries its own label.
  if (entries.size() == 1) {
    title += " of '" + GetColumnLabel(entries.front().m_kColumn) + "'";
  }
  title += " vs. " + GetColumnLabel(m_pcmbDirection->GetSelectedColumnKey());
  // Written after the kept settings are restored, so the restore cannot bring back the title of an
  // earlier run. The radial range is recomputed only now that the series and the settings are both
  // in place.
  rose.GetPolarSettings().m_strTitle = Join(title, filterText);
  rose.RecomputeRadialRange();
  rose.RecalcLayout();
  rose.update();
}

// Title shared by the plots by month and by hour, which both read the data column from the combo
// box and not from the check list.
std::string CDlgAnalyzeWindRose::GetDataTitle(const std::string& filterText, const std::string& statisticName) const {
  return Join(statisticName + " of " + GetColumnLabel(m_pcmbDataColumn->GetSelectedColumnKey()) + " vs. " +
                  GetColumnLabel(m_pcmbDirection->GetSelectedColumnKey()),
              filterText);
}

// Fills both layouts from the same result, the single rose with its monthly series and the set of
// small roses, so changing between them only needs another visible window.
void CDlgAnalyzeWindRose::ShowStatisticsBySectorAndMonth(const std::string& filterText,
                                                         const std::string& statisticName) {
  const int nStatistic = GetStatistic();
  const TriKey dataKey = m_pcmbDataColumn->GetSelectedColumnKey();
  const std::string title = GetDataTitle(filterText, statisticName);
  // The statistic is set before SetData, here and for the small roses below, so that the plot
  // already knows which value of each sector to take when the data arrives.
  m_pMonthRose->m_nStatistic = nStatistic;
  const plotting::MPlotRoseSettings kept = m_pMonthRose->GetRose().GetRoseSettings();
  m_pMonthRose->SetData(m_byMonth);
  m_pMonthRose->GetRose().SetRoseSettings(kept);
  m_pMonthRose->GetRose().GetPolarSettings().m_strTitle = title;
  m_pMonthRoses->m_nStatistic = nStatistic;
  // The small roses share the data column's one colour, since each month has a rose of its own;
  // the single rose above is given no colour.
  m_pMonthRoses->SetMonthlyStatistics(m_byMonth, GetColumnColor(dataKey));
  m_pMonthRoses->SetTitleText(title);
}

// Works as the display by month does, except that the single rose is given the data column's
// colour as well.
void CDlgAnalyzeWindRose::ShowStatisticsBySectorAndHour(const std::string& filterText,
                                                        const std::string& statisticName) {
  const int nStatistic = GetStatistic();
  const TriKey dataKey = m_pcmbDataColumn->GetSelectedColumnKey();
  const std::string title = GetDataTitle(filterText, statisticName);
  m_pHourRose->m_nStatistic = nStatistic;
  const plotting::MPlotRoseSettings kept = m_pHourRose->GetRose().GetRoseSettings();
  m_pHourRose->SetData(m_byHour, GetColumnColor(dataKey));
  m_pHourRose->GetRose().SetRoseSettings(kept);
  m_pHourRose->GetRose().GetPolarSettings().m_strTitle = title;
  m_pHourRoses->m_nStatistic = nStatistic;
  m_pHourRoses->SetHourlyStatistics(m_byHour, GetColumnColor(dataKey));
  m_pHourRoses->SetTitleText(title);
}

// Draws one line for each speed column in the result. The line takes its name and colour from the
// power density column linked to the speed, not from the speed itself.
void CDlgAnalyzeWindRose::ShowTotalEnergyBySector(const std::string& filterText) {
  plotting::MPlotRose& rose = m_pTotalEnergyRose->GetRose();
  const plotting::MPlotVisibilitySettings visibility = rose.GetVisibilitySettings();
  const plotting::MPlotRoseSettings kept = rose.GetRoseSettings();
  rose.ClearData();
  for (const auto& object : m_totalEnergy.m_aObjects) {
    const aeolyx_engine_lib::CDataColumn* pSpeed = m_pWorkbook->GetDataColumn(object.m_kColumn);
    const aeolyx_engine_lib::CDataColumn* pLinked =
        pSpeed != nullptr ? pSpeed->GetLinkedColumn(kPowerDensityLink) : nullptr;
    // A speed that is gone from the workbook, or has no linked power density column, gets no line;
    // the other speeds are still drawn.
    if (pLinked == nullptr) {
      continue;
    }
    plotting::CChannelPropertiesMPlotRose channel;
    channel.m_eSeriesKind = plotting::ROSE_LINE;
    channel.m_crDefaultColor = static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*pLinked));
    channel.m_sName = pLinked->GetID();
    channel.m_sUnits = '%';
    rose.AddData(object.m_afEnergyPercentBySector, channel, true);
  }
  rose.ApplyVisibilitySettings(visibility);
  rose.SetRoseSettings(kept);
  rose.GetPolarSettings().m_strTitle =
      Join("Proportion of Total Wind Energy vs. " + GetColumnLabel(m_pcmbDirection->GetSelectedColumnKey()),
           filterText);
  rose.GetPolarSettings().m_strRadialUnits = '%';
  RefreshPlotAndLegend(*m_pTotalEnergyRose);
}

// Shows one speed's energy for each month, both in a single rose and in the small roses. The early
// returns come before anything is cleared, so when the dataset, the speed or a matching result is
// lacking, the roses keep what they held.
void CDlgAnalyzeWindRose::ShowTotalEnergyBySectorAndMonth(const std::string& filterText) {
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(m_pcmbDatasets->GetSelectedDatasetID());
  const TriKey speedKey = m_pcmbSpeed->GetSelectedColumnKey();
  const aeolyx_engine_lib::CDataColumn* pSpeed = m_pWorkbook->GetDataColumn(speedKey);
  if (pDataset == nullptr || pSpeed == nullptr) {
    return;
  }
  // The count of speeds in the first month's result is what tells whether the result fits the
  // dataset; if it does not, it is not drawn under the present choices.
  if (!IsTotalEnergyOfDataset(m_totalEnergyByMonth.m_aMonths.front().m_aObjects.size())) {
    return;
  }
  plotting::MPlotRose& rose = m_pTotalEnergyByMonthRose->GetRose();
  const plotting::MPlotVisibilitySettings visibility = rose.GetVisibilitySettings();
  const plotting::MPlotRoseSettings kept = rose.GetRoseSettings();
  rose.ClearData();
  const std::string title = Join("Proportion of Total Wind Energy in " + pSpeed->GetLabel(false) + " vs. " +
                                     GetColumnLabel(m_pcmbDirection->GetSelectedColumnKey()),
                                 filterText);
  for (std::size_t m = 0; m < aeolyx_engine_lib::CVizadivaTotalWindEnergyBySectorAndMonth::kMonths; ++m) {
    const aeolyx_engine_lib::CVizadivaTotalWindEnergyBySector& month = m_totalEnergyByMonth.m_aMonths[m];
    const std::int32_t index = month.GetObjectIndex(speedKey);
    // The speed is looked up in each month separately because its index belongs to that month's
    // result. A negative index means the month has no such speed; an empty series is added all the
    // same, so each month keeps its own colour and name in the legend.
    rose.AddSeries(index >= 0 ? month.m_aObjects[static_cast<std::size_t>(index)].m_afEnergyPercentBySector
                              : std::vector<float>(),
                   ::utilities::GetMonthColor(m), ::utilities::GetMonthName(m).toStdString(), true);
    // AddSeries takes no units, so they are set on the last channel, which is that of the series
    // just added. This has to stay directly after the call.
    rose.GetRoseSettings().m_channels.back().m_sUnits = '%';
  }
  rose.SetRoseSettings(kept);
  rose.GetPolarSettings().m_strTitle = title;
  rose.GetPolarSettings().m_strRadialUnits = "%";
  rose.ApplyVisibilitySettings(visibility);
  RefreshPlotAndLegend(*m_pTotalEnergyByMonthRose);
  // The small roses in the colour of the speed's power density, else of
  // the speed itself.
  const aeolyx_engine_lib::CDataColumn* pLinked = pSpeed->GetLinkedColumn(kPowerDensityLink);
  // A copy, not a reference: GetSettings gives access to the live settings, which
  // SetMonthlyTotalEnergy may change before they are assigned back below. These small roses are
  // the same widget that shows the plain statistics by month, so the run that filled it last
  // determines its contents.
  const plotting::MPlotSettings keptPlot = m_pMonthRoses->GetSettings();
  m_pMonthRoses->SetMonthlyTotalEnergy(
      m_totalEnergyByMonth,
      static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(pLinked != nullptr ? *pLinked : *pSpeed)),
      speedKey);
  m_pMonthRoses->GetSettings() = keptPlot;
  // The title is set after the kept settings are assigned back; the other way round, the
  // assignment could restore an old title.
  m_pMonthRoses->SetTitleText(title);
}

// Fills two plots from two separate results: the surface from m_byBin and the banded rose from
// m_byBinBanded. UpdateControls then shows one of them, according to the banded or surface choice.
void CDlgAnalyzeWindRose::ShowStatisticsBySectorAndBin(const std::string& filterText,
                                                       const std::string& statisticName) {
  const int nStatistic = GetStatistic();
  const std::string shortTitle = statisticName + " of " +
                                 GetColumnLabel(m_pcmbDataColumn->GetSelectedColumnKey()) + " vs. " +
                                 GetColumnLabel(m_pcmbDirection->GetSelectedColumnKey());
  m_pSurface->m_nStatistic = nStatistic;
  m_pSurface->m_bCountBased = nStatistic == WIND_ROSE_OCCURRENCES || nStatistic == WIND_ROSE_FREQUENCY;
  const plotting::CSettingsGroupMPlotPolarSurface keptSurface = m_pSurface->GetSettingsGroup();
  m_pSurface->SetData(m_byBin);
  // The units that belong to the new data are saved here because applying the kept settings group
  // next could overwrite them with those of the previous statistic, say a percentage left over
  // when a mean is now shown. They are written back after the title.
  const std::string radialUnits = m_pSurface->GetPolarSettings().m_strRadialUnits;
  m_pSurface->ApplySettingsGroup(keptSurface);
  m_pSurface->GetPolarSettings().m_strTitle =
      Join(shortTitle + " and " + GetColumnLabel(m_pcmbBinColumn->GetSelectedColumnKey()), filterText);
  m_pSurface->GetPolarSettings().m_strRadialUnits = radialUnits;
  m_pBandedRose->m_bOccurrences = nStatistic == WIND_ROSE_OCCURRENCES;
  const plotting::CSettingsGroupMPlotPolarStackedBars keptBands = m_pBandedRose->GetSettingsGroup();
  m_pBandedRose->SetData(m_byBinBanded);
  m_pBandedRose->ApplySettingsGroup(keptBands);
  // Occurrences are plain counts and have no units; any other statistic labels the bands' axis as
  // a percentage.
  const std::string bandUnits = nStatistic == WIND_ROSE_OCCURRENCES ? "" : "%";
  m_pBandedRose->GetPolarSettings().m_strRadialUnits = bandUnits;
  m_pBandedRose->GetPolarSettings().m_strTitle = Join(shortTitle, filterText);
  m_pSurface->update();
  m_pBandedRose->update();
}

// Without a dataset or a filter there is nothing to plot, and the function returns with the plot
// as it was.
void CDlgAnalyzeWindRose::ShowScatterPlot() {
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (m_pWorkbook->GetDatasetIDs(false).empty() || pCriteria == nullptr) {
    return;
  }
  m_pScatterPlot->SetData(*m_pWorkbook, m_pcmbDataColumn->GetSelectedColumnKey(),
                          m_pcmbDirection->GetSelectedColumnKey(), *pCriteria);
  // Extends the title that is in place after SetData, so this must follow that call.
  m_pScatterPlot->GetPolarSettings().m_strTitle =
      AppendFilterDescription(m_pScatterPlot->GetPolarSettings().m_strTitle);
}

// For one dataset the single rose is filled and the set of roses emptied. For all datasets only
// those with a usable result get a rose, in the order of the results.
void CDlgAnalyzeWindRose::ShowFrequencyAndEnergy() {
  if (m_nDatasetSelectionState != ALL_DATASETS) {
    m_pFrequencyAndEnergyRose->SetData(m_speedAndEnergy);
    // The roses of every dataset were of another run: neither kept to show
    // nor to export.
    m_pFrequencyAndEnergyRoses->SetData({}, "", m_bDateRangeInTitle);
    return;
  }
  const auto drawn = GetDatasetsWithFrequencyAndEnergy();
  std::vector<const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector*> results;
  for (const auto* pEntry : drawn) {
    results.push_back(&pEntry->m_Vizadiva);
  }
  m_pFrequencyAndEnergyRoses->SetData(results, "", m_bDateRangeInTitle);
  // Each rose is named after its dataset, the period after it when asked.
  const auto& roses = m_pFrequencyAndEnergyRoses->GetRoses();
  // Rose i is matched to dataset i by position alone, so the roses must be in the order of the
  // results passed in. The second bound keeps the index within drawn if there are more roses than
  // datasets.
  for (std::size_t i = 0; i < roses.size() && i < drawn.size(); ++i) {
    std::string& title = roses[i]->GetPolarSettings().m_strTitle;
    const std::size_t colon = title.find(": ");
    // Keeps the part of the title from the first colon and space onwards. A title "Rose: May to
    // June" for a dataset labelled "Mast" becomes "Mast: May to June"; without the date range, or
    // without a colon, it becomes "Mast".
    const std::string period = m_bDateRangeInTitle && colon != std::string::npos ? title.substr(colon) : "";
    title = drawn[i]->m_sLabel + period;
  }
  m_pFrequencyAndEnergyRoses->SetTitleText(m_pSpeedAndEnergyCaboodle->m_sFilterDescription);
  m_pFrequencyAndEnergyRoses->RecalcLayout();
  m_pFrequencyAndEnergyRoses->update();
}

// Returns pointers to the entries inside the caboodle, not copies. They hold only as long as its
// vector of datasets is neither changed nor replaced, so callers use them at once and do not store
// them.
std::vector<const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle::SDatasetVizadiva*>
CDlgAnalyzeWindRose::GetDatasetsWithFrequencyAndEnergy() const {
  std::vector<const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle::SDatasetVizadiva*> drawn;
  for (const auto& entry : m_pSpeedAndEnergyCaboodle->m_aDatasetVizadivas) {
    // A result can be valid and still have counted no speed, for instance when the filter leaves
    // nothing; both conditions are needed for a rose worth drawing.
    if (entry.m_Vizadiva.m_bResultsValid && entry.m_Vizadiva.m_AllData.m_SpeedStats.m_nCount > 0) {
      drawn.push_back(&entry);
    }
  }
  return drawn;
}

// Gives the IDs of the datasets that the present choices leave without a rose or line. The list is
// empty for a single dataset, before the results exist, and for statistics that do not draw all
// datasets together.
std::vector<std::string> CDlgAnalyzeWindRose::GetDatasetsWithoutResult() const {
  std::vector<std::string> without;
  if (m_nDatasetSelectionState != ALL_DATASETS || m_pSpeedAndEnergyCaboodle == nullptr || m_pFrequency == nullptr) {
    return without;
  }
  const int nStatistic = GetStatistic();
  if (nStatistic == WIND_ROSE_FREQUENCY_AND_ENERGY) {
    const auto drawn = GetDatasetsWithFrequencyAndEnergy();
    for (const auto& entry : m_pSpeedAndEnergyCaboodle->m_aDatasetVizadivas) {
      // Compares addresses, which works because drawn points into the very vector walked here; the
      // loop variable must therefore remain a reference, as a copy would never be found.
      if (std::find(drawn.begin(), drawn.end(), &entry) == drawn.end()) {
        without.push_back(entry.m_idDataset);
      }
    }
  } else if (IsPlainWindRoseStatistic(nStatistic) && GetDirectionKind() == ALL_DIRECTION_SENSORS) {
    for (const aeolyx_engine_lib::SFrequencyBySectorEntry& entry : m_pFrequency->m_aEntries) {
      if (!HasFrequencyStep(entry)) {
        without.push_back(entry.m_key.m_sDatasetID);
      }
    }
  }
  return without;
}

// Tests isHidden and not isVisible, because a Qt widget reports itself as not visible while its
// window is not yet shown, even if it is the chosen result. Returns null when UpdateControls has
// hidden all results.
QWidget* CDlgAnalyzeWindRose::GetShownResult() const {
  for (QWidget* pResult : m_apResults) {
    if (!pResult->isHidden()) {
      return pResult;
    }
  }
  return nullptr;
}

// Brings every control in line with the statistic, the direction kind, the format, the layout and
// the dataset choice. It reads the results' windows but computes nothing, so it can run after a
// mere change of view.
void CDlgAnalyzeWindRose::UpdateControls() {
  const int nStatistic = GetStatistic();
  const int nKind = GetDirectionKind();
  const bool bGraphs = m_nFormat == GRAPHICAL;
  const bool bPlain = IsPlainWindRoseStatistic(nStatistic);
  const bool bCounts = nStatistic == WIND_ROSE_OCCURRENCES || nStatistic == WIND_ROSE_FREQUENCY;
  const bool bTotalEnergy = nStatistic == WIND_ROSE_TOTAL_ENERGY;
  const bool bFrequencyAndEnergy = nStatistic == WIND_ROSE_FREQUENCY_AND_ENERGY;
  const bool bScatter = nStatistic == WIND_ROSE_SCATTER_PLOT;
  // Every selection state other than ALL_DATASETS counts as one dataset here.
  const bool bOneDataset = m_nDatasetSelectionState != ALL_DATASETS;
  const bool bOneRose = m_nLayout == ONE_ROSE;
  const bool bByMonthOrHour = (bPlain || bTotalEnergy) && (nKind == DIRECTION_AND_MONTH || nKind == DIRECTION_AND_HOUR);
  // Only the plain statistics by direction take their columns from the check list, so only there
  // can an empty selection leave nothing to show.
  const bool bNoneChecked = nKind == DIRECTION && bPlain && m_akCheckedColumns.empty();

  // The one result of the choices; null for a combination the combos
  // never offer.
  QWidget* pShown = nullptr;
  if (bScatter) {
    // In either format: the points are no table.
    pShown = m_pScatterPlot;
  } else if (bFrequencyAndEnergy) {
    if (bGraphs) {
      // The casts give both branches of the conditional operator the same type; pointers to two
      // different widget classes do not convert to one another.
      pShown = bOneDataset ? static_cast<QWidget*>(m_pFrequencyAndEnergyRose)
                           : static_cast<QWidget*>(m_pFrequencyAndEnergyRoses);
    } else {
      pShown = bOneDataset ? m_pFrequencyAndEnergyGrid : m_pFrequencyAndEnergyDatasetsGrid;
    }
  } else if (bTotalEnergy) {
    if (bGraphs) {
      pShown = nKind != DIRECTION_AND_MONTH ? static_cast<QWidget*>(m_pTotalEnergyRose)
               : bOneRose                   ? static_cast<QWidget*>(m_pTotalEnergyByMonthRose)
                                            : static_cast<QWidget*>(m_pMonthRoses);
    } else {
      pShown = nKind != DIRECTION_AND_MONTH ? m_pTotalEnergyGrid : m_pTotalEnergyByMonthGrid;
    }
  } else if (bPlain && bGraphs) {
    switch (nKind) {
      case ALL_DIRECTION_SENSORS:
        // Over all direction sensors only counts and frequencies exist, as no data column is
        // involved; any other statistic leaves no result to show.
        pShown = bCounts ? m_pFrequencyRose : nullptr;
        break;
      case DIRECTION:
        pShown = m_pStatisticsRose;
        break;
      case DIRECTION_AND_MONTH:
        pShown = bOneRose ? static_cast<QWidget*>(m_pMonthRose) : static_cast<QWidget*>(m_pMonthRoses);
        break;
      case DIRECTION_AND_HOUR:
        pShown = bOneRose ? static_cast<QWidget*>(m_pHourRose) : static_cast<QWidget*>(m_pHourRoses);
        break;
      case DIRECTION_AND_BIN:
        pShown = IsBandedView() ? static_cast<QWidget*>(m_pBandedRose) : static_cast<QWidget*>(m_pSurface);
        break;
      default:
        break;
    }
  } else if (bPlain) {
    switch (nKind) {
      case ALL_DIRECTION_SENSORS:
        pShown = bCounts ? m_pFrequencyGrid : nullptr;
        break;
      case DIRECTION:
        pShown = m_pStatisticsGrid;
        break;
      case DIRECTION_AND_MONTH:
        pShown = m_pMonthGrid;
        break;
      case DIRECTION_AND_HOUR:
        pShown = m_pHourGrid;
        break;
      case DIRECTION_AND_BIN:
        pShown = m_pBinGrid;
        break;
      default:
        break;
    }
  }
  for (QWidget* pResult : m_apResults) {
    // Every result is set on each call, so at most one stays visible. A null pShown matches none
    // and hides them all. A new result widget must also be listed in m_apResults, or this loop
    // will neither show nor hide it.
    pResult->setVisible(!bNoneChecked && pResult == pShown);
  }
  m_pSelectColumn->setVisible(bNoneChecked);

  m_pradBanded->setVisible(!bByMonthOrHour);
  m_pradSurface->setVisible(!bByMonthOrHour);
  m_pradBanded->setEnabled(bCounts && bGraphs && nKind == DIRECTION_AND_BIN);
  m_pradSurface->setEnabled(bCounts && bGraphs && nKind == DIRECTION_AND_BIN);
  const bool bBins = bOneDataset && nKind == DIRECTION_AND_BIN && !bFrequencyAndEnergy && !bScatter;
  m_pcmbBinColumn->setVisible(bBins);
  m_pBinSettings->setVisible(bBins);
  // Unlike the visibility, this does not depend on the dataset choice: with all datasets and the
  // kind by direction and bin, the panel is hidden but its flag remains set.
  m_pBinSettings->m_bEnabled = nKind == DIRECTION_AND_BIN && !bFrequencyAndEnergy && !bScatter;
  // The hidden panel's labels wait for the choice that shows them.
  if (bBins) {
    const aeolyx_engine_lib::CDataColumn* pBinColumn =
        m_pWorkbook->GetDataColumn(m_pcmbBinColumn->GetSelectedColumnKey());
    m_pBinSettings->m_strUnits = QString::fromStdString(pBinColumn != nullptr ? pBinColumn->GetUnitsText() : "");
  }
  m_pBinSettings->UpdateControlStates();
  m_pBinCaption->setVisible(bBins);
  m_pradOneRose->setVisible(bByMonthOrHour);
  m_pradTwelveRoses->setVisible(bByMonthOrHour);
  m_pradOneRose->setEnabled(bGraphs);
  m_pradTwelveRoses->setEnabled(bGraphs);
  m_pcmbDirectionKind->setEnabled(!bFrequencyAndEnergy && !bScatter);
  // The check list takes the place of the data column's combo box, since this one case can draw
  // several columns; the two are never visible together.
  const bool bCheckList = bOneDataset && bPlain && nKind == DIRECTION;
  m_pcmbDataColumn->setVisible(bOneDataset && !bCheckList);
  m_pcmbDataColumn->setEnabled(bScatter || bFrequencyAndEnergy ||
                               nKind == DIRECTION_AND_BIN || nKind == DIRECTION_AND_HOUR ||
                               (nKind == DIRECTION_AND_MONTH && !bTotalEnergy));
  m_plstColumns->setVisible(bCheckList);
  const bool bSpeed = bOneDataset && !bFrequencyAndEnergy && !bCheckList;
  m_pcmbSpeed->setVisible(bSpeed);
  // Of the displays here, only total energy by month reads the speed from this combo box, so in
  // the other cases it is shown but cannot be changed.
  m_pcmbSpeed->setEnabled(bTotalEnergy && nKind == DIRECTION_AND_MONTH);
  m_pSpeedCaption->setVisible(bSpeed);
  m_pbtnClearAll->setVisible(bCheckList);
  m_pDataCaption->setVisible(bOneDataset);
  m_pDirectionCaption->setVisible(bOneDataset);
  m_pcmbDirection->setVisible(bOneDataset);
  m_pcmbDirection->setEnabled(nKind != ALL_DIRECTION_SENSORS);
  m_pcmbSectors->setEnabled(!bScatter);
  m_pradGraphical->setEnabled(!bScatter);
  m_pradTabular->setEnabled(!bScatter);
  const bool bExport = bGraphs && bFrequencyAndEnergy && !bOneDataset;
  m_pbtnExportGraphs->setVisible(bExport);
  m_pchkDateRangeInTitle->setVisible(bExport);
  // Counts and frequencies compare columns; every other statistic takes
  // one, and the items after it are disabled.
  {
    // Checking and enabling items below would otherwise send the list's signals in the middle of
    // this update. The blocker ends with the surrounding braces, so the list signals again for the
    // code after them.
    const QSignalBlocker block(m_plstColumns);
    // Lifts the disabling left by an earlier call; without it, the items would stay disabled after
    // a change from a mean back to counts.
    m_plstColumns->EnableAll();
    std::vector<int> checked = m_plstColumns->GetCheckedIndices();
    if (!bCounts && !checked.empty()) {
      // Keeps the first checked item and clears those after it. With five items, 1 and 3 checked
      // and a mean chosen, items 2 to 4 are unchecked and disabled and checked shrinks to item 1.
      // Item 0 stays enabled, so an earlier column can still be picked and then becomes the one
      // kept.
      for (int i = checked.front() + 1; i < m_plstColumns->count(); ++i) {
        m_plstColumns->SetCheck(i, 0);
        m_plstColumns->EnableItem(i, false);
      }
      checked.resize(1);
    }
    // The list is not read a second time for the keys of what stays checked.
    m_akCheckedColumns.clear();
    for (const int index : checked) {
      // A default key means that the row stands for no column, so it is left out. The key is moved
      // only after the comparison, as a moved-from key could no longer be compared.
      if (TriKey key = m_plstColumns->GetColumnKey(index); key != TriKey()) {
        m_akCheckedColumns.push_back(std::move(key));
      }
    }
  }
  // The filter panel may be absent or not yet created, and its option groups are touched only once
  // it exists.
  if (CSubdlgFilterSettings* pFilter = GetFilterSubdialog(); pFilter != nullptr && pFilter->IsCreated()) {
    // The window splits by month itself for a statistic by direction and month.
    const bool bConcurrency = !bOneDataset;
    // The month group is hidden for the kind by direction and month, except when the statistic is
    // one for which the kind's combo box is disabled and the kind therefore has no effect.
    const bool bMonths = bFrequencyAndEnergy || bScatter || nKind != DIRECTION_AND_MONTH;
    // Re-arranging the panel is dear: only when a group comes or goes.
    if (pFilter->GetOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP).m_bVisible != bConcurrency ||
        pFilter->GetOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP).m_bVisible != bMonths) {
      pFilter->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, bConcurrency);
      pFilter->ShowOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP, bMonths);
      pFilter->UpdateData(true);
      pFilter->ArrangeControls();
      pFilter->UpdateControlStates();
    }
  }
  // While the flag is set, the changes of visibility above are left without a new layout, which
  // spares repeated arranging during a series of updates; the layout then has to be done once the
  // flag is cleared.
  if (!m_bLayoutDeferred) {
    LayoutControls();
  }
}

}  // namespace ui
