/*
 * Draws sector statistics divided by month or time of day, either as series of one rose or as
 * twelve separate small roses. For the single rose, SetData hands FillDividedRose the all-data
 * unit and a callback that describes division i, and the helper clears, fills and refreshes the
 * plot. For the small roses, FillStatisticRoses takes a similar callback and gives rose i one
 * series, while the monthly energy fill runs its own loop over the same sub-plots. The statistic
 * is read during a fill, so changing it has no effect until the next one.
 */
#include "ui/plots/plot_statistics_by_sector_over_time.h"

#include <vector>

#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector_and_month.h"
#include "engine/foundation/dates/time_of_day_bins.h"
#include "engine/foundation/display/colors.h"
#include "plotting/plot_polar_rose.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_legend_refresh.h"
#include "ui/plots/wind_rose_statistic.h"

namespace ui {

namespace {

using aeolyx_engine_lib::CVizadivaStatisticsBySector;

constexpr platform::ColorRef kAllDataColor = 0;
// Twelve blocks over 24 hours are two hours long each. The count sizes the shades and goes into
// the block texts, so it must match the twelve divisions that FillDividedRose asks for.
constexpr std::int32_t kBlocksPerDay = 12;

void PrepareRoseHost(plotting::MPlotRoseWithLegend& host) {
  host.GetRose().GetPolarSettings().m_strTitle = "Wind Frequency Rose";
  // Stands until a fill that has sectors sets the units of the chosen statistic.
  host.GetRose().GetPolarSettings().m_strRadialUnits = '%';
  host.SetAnalysisStyle();
}

// The all-data series first, then one per division in its colour and name;
// the divisions as lines over the all-data bars.
template <class FDivision>
void FillDividedRose(plotting::MPlotRoseWithLegend& host, int nStatistic, const CVizadivaStatisticsBySector& allData,
                     FDivision division) {
  plotting::MPlotRose& rose = host.GetRose();
  rose.ClearData();
  // The series are already cleared here, so the refresh is what takes the old roses and legend
  // entries off the display.
  if (allData.m_aSectors.empty()) {
    RefreshPlotAndLegend(host);
    return;
  }
  rose.GetPolarSettings().m_strRadialUnits = GetSectorValueUnits(allData, nStatistic);
  // The last argument is false for occurrences alone, while the divisions below pass true for
  // every statistic.
  rose.AddSeries(GetSectorValues(allData, nStatistic), kAllDataColor, "All data", nStatistic != WIND_ROSE_OCCURRENCES);
  for (std::size_t i = 0; i < 12; ++i) {
    // The names bind by position, so their order must follow the members of SDivision.
    const auto [pUnit, color, name] = division(i);
    rose.AddSeries(GetSectorValues(*pUnit, nStatistic), color, name, true);
  }
  // Taken after the last AddSeries, so the reference covers the channels of the whole fill. The
  // loop turns them all into lines and front() then goes back to bars, which relies on the
  // all-data series having been added first.
  std::vector<plotting::CChannelPropertiesMPlotRose>& channels = rose.GetRoseSettings().m_channels;
  for (plotting::CChannelPropertiesMPlotRose& channel : channels) {
    channel.m_eSeriesKind = plotting::ROSE_LINE;
  }
  channels.front().m_eSeriesKind = plotting::ROSE_BARS;
  RefreshPlotAndLegend(host);
}

// What a division callback returns for one series. The unit is borrowed, not owned, and has to
// live until its sector values have been read.
struct SDivision {
  const CVizadivaStatisticsBySector* m_pUnit;
  platform::ColorRef m_color;
  std::string m_strName;
};

}  // namespace

CPlotStatisticsBySectorAndMonth::CPlotStatisticsBySectorAndMonth() { PrepareRoseHost(*this); }

CPlotStatisticsBySectorAndMonth::~CPlotStatisticsBySectorAndMonth() = default;

void CPlotStatisticsBySectorAndMonth::SetData(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth& unit) {
  // The last month unit serves as the all-data unit, while indices 0 to 11 are read as January to
  // December.
  FillDividedRose(*this, m_nStatistic, unit.m_aMonthUnits.back(), [&unit](std::size_t i) {
    return SDivision{&unit.m_aMonthUnits[i], ::utilities::GetMonthColor(i),
                     ::utilities::GetMonthAbbreviation(i).toStdString()};
  });
}

CPlotStatisticsBySectorAndHour::CPlotStatisticsBySectorAndHour() { PrepareRoseHost(*this); }

CPlotStatisticsBySectorAndHour::~CPlotStatisticsBySectorAndHour() = default;

void CPlotStatisticsBySectorAndHour::SetData(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour& unit,
                                             platform::ColorRef baseColor) {
  // The windows are indexed without a further check below, so any other number of them empties the
  // plot instead.
  if (unit.m_aWindowUnits.size() != aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour::kWindows) {
    GetRose().ClearData();
    RefreshPlotAndLegend(*this);
    return;
  }
  const std::vector<std::uint32_t> shades = ::utilities::GetLightToDarkShades(baseColor, kBlocksPerDay);
  FillDividedRose(*this, m_nStatistic, unit.m_AllHoursUnit, [&unit, &shades](std::size_t i) {
    return SDivision{&unit.m_aWindowUnits[i], static_cast<platform::ColorRef>(shades[i]),
                     date_time_functions::GetTimeOfDayBinText(static_cast<std::int32_t>(i), kBlocksPerDay, false)};
  });
}

CPlotAggregatedRoseStats::~CPlotAggregatedRoseStats() = default;

std::string CPlotAggregatedRoseStats::GetUnits() const {
  switch (m_nStatistic) {
    case WIND_ROSE_OCCURRENCES:
      return {};
    case WIND_ROSE_FREQUENCY:
      return "%";
    default:
      // The small roses compare months, not columns: always in m/s.
      return "m/s";
  }
}

std::string CPlotAggregatedRoseStats::GetSeriesName() const {
  // Indexed directly by the statistic's value, so the order must follow the enumeration. The test
  // below keeps other values from reading past the array and gives them an empty name.
  static const char* const kNames[] = {"Occurrences", "Frequency", "Mean", "Min", "Max", "Standard Deviation"};
  return IsPlainWindRoseStatistic(m_nStatistic) ? kNames[m_nStatistic] : "";
}

bool CPlotAggregatedRoseStats::SetMonthlyStatistics(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth& unit,
                                                    platform::ColorRef color) {
  // The explicit return type matters: without it the lambda would return a copy, and the reference
  // handed on by std::function would dangle.
  return FillStatisticRoses([&unit](std::size_t i) -> const CVizadivaStatisticsBySector& { return unit.m_aMonthUnits[i]; },
                            color);
}

bool CPlotAggregatedRoseStats::SetHourlyStatistics(const aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour& unit,
                                                   platform::ColorRef color) {
  // Checked before any rose is touched, so a refused fill leaves the old drawing as it was.
  if (unit.m_aWindowUnits.size() != kRoses) {
    return false;
  }
  return FillStatisticRoses(
      [&unit](std::size_t i) -> const CVizadivaStatisticsBySector& { return unit.m_aWindowUnits[i]; }, color);
}

bool CPlotAggregatedRoseStats::FillStatisticRoses(
    const std::function<const CVizadivaStatisticsBySector&(std::size_t)>& division, platform::ColorRef color) {
  if (GetSubPlots().size() != kRoses) {
    return false;
  }
  for (std::size_t i = 0; i < kRoses; ++i) {
    plotting::MPlotRose& rose = SubPlot(i);
    rose.ClearData();
    rose.AddSeries(GetSectorValues(division(i), m_nStatistic), color, GetSeriesName(), true);
    // back() is the channel of the series just added, so this has to follow AddSeries.
    rose.GetRoseSettings().m_channels.back().m_sUnits = GetUnits();
    rose.GetPolarSettings().m_strRadialUnits = GetUnits();
  }
  RecalcLayout();
  update();
  return true;
}

// Does not read m_nStatistic: the series name and percent units are fixed. The monthly results are
// reached through the speed column's key.
bool CPlotAggregatedRoseStats::SetMonthlyTotalEnergy(
    const aeolyx_engine_lib::CVizadivaTotalWindEnergyBySectorAndMonth& unit, platform::ColorRef color,
    const aeolyx_engine_lib::TriKey& speedKey) {
  if (GetSubPlots().size() != kRoses) {
    return false;
  }
  for (std::size_t i = 0; i < kRoses; ++i) {
    const aeolyx_engine_lib::CVizadivaTotalWindEnergyBySector& month = unit.m_aMonths[i];
    // Looked up anew for each month, since the column's position may differ between them. A
    // negative index means that the month has no result for it, and the series is then added with
    // no values.
    const std::int32_t index = month.GetObjectIndex(speedKey);
    plotting::MPlotRose& rose = SubPlot(i);
    rose.ClearData();
    rose.AddSeries(index >= 0 ? month.m_aObjects[static_cast<std::size_t>(index)].m_afEnergyPercentBySector
                              : std::vector<float>(),
                   color, "Total Energy", true);
    rose.GetRoseSettings().m_channels.back().m_sUnits = '%';
    rose.GetPolarSettings().m_strRadialUnits = '%';
  }
  // Layout and repaint wait until all twelve roses are filled, so one pass covers them.
  RecalcLayout();
  update();
  return true;
}

}  // namespace ui
