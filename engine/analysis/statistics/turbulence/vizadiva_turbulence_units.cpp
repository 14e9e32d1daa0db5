// The by-sector, by-hour and by-speed turbulence units.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbulence.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Each bin's statistics from values(k), the bins side by side on the pool:
// values(k) only reads, and each piece writes only its own bin.
void ComputeBinsSideBySide(std::vector<STurbulenceBinWithRange>& bins,
                           const std::function<std::vector<float>(std::size_t)>& values) {
  // The bins must have their final number before this call, since each piece reaches its bin by
  // index while others are running.
  utilities::RunPieces(bins.size(), true, [&](std::size_t k) { bins[k].m_Bin.Compute(values(k)); });
}

// Adds up the counts after the parallel work is done, so the pieces need no shared counter.
std::uint64_t CountValues(const std::vector<STurbulenceBinWithRange>& bins) {
  std::uint64_t total = 0;
  for (const STurbulenceBinWithRange& bin : bins) {
    total += bin.m_Bin.m_nCount;
  }
  return total;
}

}  // namespace

// Filters once for all sectors, then splits the resulting steps by direction and reduces the TI
// values of each part.
bool CVizadivaTurbulenceBySector::Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                                           const std::string& filterDescription) {
  SColumns columns;
  // Begin runs first, so the settings and counters are renewed even when the sector count is
  // refused. The check also protects the cast below, where a negative count would turn into a huge
  // unsigned one.
  if (!Begin(workbook, settings, filterDescription, true, columns) || settings.m_iSectors < 1) {
    return false;
  }
  const auto sectors = static_cast<std::uint64_t>(settings.m_iSectors);
  // Done before the split, so a failure further down leaves this many empty bins and none of the
  // earlier figures.
  m_aBins.assign(sectors, STurbulenceBinWithRange());

  const auto receiver = GetReceiver();
  // The minimum speed comes in through these criteria, which is why the speed key is not among the
  // keys filtered below.
  const CFilterCriteria withMinimum = settings.BuildCriteria(*columns.m_pFrame, {columns.m_pSpeed->GetID()});
  const TriKey directionKey = columns.m_pDirection->GetTriKey();
  const CSegmentChain steps =
      GetFilteredSegmentChainForKeys(workbook, {columns.m_pTI->GetTriKey(), directionKey}, withMinimum, receiver);
  CFilterCriteria onSteps(withMinimum);
  // The criteria have done their work in finding the steps. They are reset before the chain is
  // set, so that the split starts from those steps.
  onSteps.Reset();
  onSteps.SetSegmentChain(steps);
  const std::vector<CSegmentChain> bySector =
      GetSegmentChainsBySectorForKey(workbook, directionKey, onSteps, sectors, receiver);
  // Sectors left without a chain would read as calm sectors.
  if (bySector.size() != sectors) {
    return false;
  }

  const float width = 360.0f / static_cast<float>(sectors);
  const int count = static_cast<int>(sectors);
  for (std::size_t k = 0; k < sectors; ++k) {
    STurbulenceBinWithRange& bin = m_aBins[k];
    // With 12 sectors the width is 30 and sector 3 is centred on 90. Start and end come from the
    // shared helpers, which handle the wrap at north.
    bin.m_fCentre = static_cast<float>(k) * width;
    bin.m_fStart = utilities::GetSectorStart(static_cast<int>(k), count);
    bin.m_fEnd = utilities::GetSectorEnd(static_cast<int>(k), count);
  }
  ComputeBinsSideBySide(m_aBins, [&](std::size_t k) { return GetTIValues(workbook, *columns.m_pTI, bySector[k]); });
  m_nValuesUsed = CountValues(m_aBins);
  return true;
}

bool CVizadivaTurbulenceByHour::Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                                         const std::string& filterDescription) {
  SColumns columns;
  if (!Begin(workbook, settings, filterDescription, false, columns)) {
    return false;
  }
  const CDataFrame& frame = *columns.m_pFrame;
  // Hours of a grid without a step at every full hour are taken on an
  // hourly grid.
  const bool hourAligned = date_time_functions::IsTimeGridHourAligned(frame, frame.GetReferenceDate());
  // The hourly grid starts on a full hour: a reference date at 10:20 gives a grid from 10:00.
  const CTimeContext hourly(date_time_functions::FloorToTimeStep(frame.GetReferenceDate(), kMicrosecondsPerHour),
                            kMicrosecondsPerHour);
  // Without the TI column on the hourly grid every hour would come out
  // empty, which is no answer.
  if (!hourAligned) {
    CFilterCriteria probe = settings.BuildCriteria(frame, {columns.m_pSpeed->GetID()});
    // The probe matters only if the filter accepts the hourly grid. If it refuses, the hours below
    // are filtered on the grid the filter already has.
    if (probe.SetTimeContext(hourly) && workbook.GetResampledDataColumn(columns.m_pTI->GetTriKey(), hourly) == nullptr) {
      return false;
    }
  }
  const auto receiver = GetReceiver();
  // The hours only read the workbook, which does not change meanwhile:
  // they run side by side, each writing only its own bin.
  utilities::RunPieces(m_aBins.size(), true, [&](std::size_t hour) {
    // Each piece builds its own criteria because it sets its own hour on them; a shared object
    // would be changed by several threads at once.
    CFilterCriteria filter = settings.BuildCriteria(frame, {columns.m_pSpeed->GetID()});
    // Hours count from 0 like the bins, so the index needs no shift.
    filter.GetTimeCriterionForChange().SetHour(static_cast<std::int64_t>(hour));
    if (!hourAligned) {
      filter.SetTimeContext(hourly);  // refused when the filter's own chain is on another grid
    }
    const CSegmentChain steps = GetFilteredSegmentChainForKeys(workbook, {columns.m_pTI->GetTriKey()}, filter, receiver);
    m_aBins[hour] = CVizadivaTurbulenceBin();
    m_aBins[hour].Compute(GetTIValues(workbook, *columns.m_pTI, steps));
  });
  // Summed here and not inside the pieces, which would otherwise all write to the same total.
  std::uint64_t total = 0;
  for (const CVizadivaTurbulenceBin& bin : m_aBins) {
    total += bin.m_nCount;
  }
  m_nValuesUsed = total;
  return true;
}

// Edges 0, 5 and 10 give the positions 2.5 and 7.5 m/s. The result is empty while there are no
// bins.
std::vector<float> CVizadivaTurbulenceBySpeed::GetBinPositions() const {
  std::vector<float> positions;
  positions.reserve(m_aBins.size());
  for (const STurbulenceBinWithRange& bin : m_aBins) {
    positions.push_back(bin.m_fCentre);
  }
  return positions;
}

// Finds its columns itself instead of through Begin. It filters the steps, reads the speeds there,
// lays out the edges in m/s and splits the steps at the converted edges.
bool CVizadivaTurbulenceBySpeed::Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                                          const std::string& filterDescription) {
  Prepare(settings, filterDescription);
  if (settings.m_akSpeedColumns.size() != 1) {
    return false;
  }
  const TriKey& speedKey = settings.m_akSpeedColumns.front();
  const CDataColumn* speed = workbook.GetDataColumn(speedKey);
  // A missing speed column also gives a null TI column, so the check below on the TI column covers
  // both before the speed is used.
  const CDataColumn* ti = speed != nullptr ? FindTIColumn(*speed) : nullptr;
  if (ti == nullptr || speed->GetDataFrame() == nullptr) {
    return false;
  }
  TakeLook(*speed);

  const auto receiver = GetReceiver();
  // The settings' filter is used as it is, not through BuildCriteria, so slow steps stay in and
  // can fill the lowest bins.
  const CSegmentChain steps =
      GetFilteredSegmentChainForKeys(workbook, {speedKey, ti->GetTriKey()}, settings.m_FilterCriteria, receiver);
  // The bins are built on the grid the steps lie on, from the speed read there.
  const CDataColumn* speedOnGrid = FindColumnOnGrid(*speed, steps, receiver);
  if (speedOnGrid == nullptr || speedOnGrid->GetDataFrame() == nullptr) {
    return false;
  }
  const CDataFrame& frame = *speedOnGrid->GetDataFrame();
  const std::vector<float> speeds = speedOnGrid->GetValues(steps, false);
  // Without this check the search for the largest speed would read past the end of an empty
  // vector.
  if (speeds.empty()) {
    return false;
  }
  const std::int32_t units = speed->GetUnits().m_iUnits;
  const std::int32_t metresPerSecond = ToCode(EUnit::METRES_PER_SECOND);
  // A top set on the unit is already in m/s, while the data's maximum is in the column's units and
  // has to be converted.
  const float top = m_fMaxSpeedMPS > 0.0f
                        ? m_fMaxSpeedMPS
                        : utilities::ConvertUnitsOfValue(*std::max_element(speeds.begin(), speeds.end()), units,
                                                         metresPerSecond);
  std::vector<float> edges;
  // One bin needs two edges. The bin count below is the number of edges less one.
  if (!CalculateBinEdges(0.0f, top, 0, 100, settings.m_BinSettings, edges) || edges.size() < 2) {
    return false;
  }
  // The bins are laid out in m/s; the speeds are split in their own units.
  std::vector<float> split(edges.size());
  for (std::size_t k = 0; k < edges.size(); ++k) {
    // For speeds in knots, the edge at 10 m/s becomes 19.44, and the speeds themselves need no
    // conversion.
    split[k] = utilities::ConvertUnitsOfValue(edges[k], metresPerSecond, units);
    if (!std::isfinite(split[k])) {
      return false;
    }
  }
  // Replaced only once all edges have been converted, so the failures above leave the earlier bins
  // as they were.
  m_aBins.assign(edges.size() - 1, STurbulenceBinWithRange());

  CFilterCriteria onSteps(frame);
  onSteps.Reset();
  onSteps.SetSegmentChain(steps);
  const std::vector<CSegmentChain> byBin = GetSegmentChainsByBins(frame, speed->GetID(), onSteps, split, receiver);
  // The loops below pair chain k with bin k, so the two numbers must agree.
  if (byBin.size() != m_aBins.size()) {
    return false;
  }
  for (std::size_t k = 0; k < m_aBins.size(); ++k) {
    STurbulenceBinWithRange& bin = m_aBins[k];
    bin.m_fStart = edges[k];
    bin.m_fEnd = edges[k + 1];
    bin.m_fCentre = (bin.m_fStart + bin.m_fEnd) * 0.5f;
  }
  ComputeBinsSideBySide(m_aBins, [&](std::size_t k) { return GetTIValues(workbook, *ti, byBin[k]); });
  m_nValuesUsed = CountValues(m_aBins);
  return true;
}

}  // namespace aeolyx_engine_lib
