// The by-sector, by-speed, by-month and by-hour inflow-angle units. Each
// run clears the bins and keeps its settings before any check, so a failed
// run leaves the new settings and no figures.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The month and hour units keep a fixed array of bins, so clearing them empties the lists inside
// each bin and the number of bins stays the same.
template <std::size_t N>
void ClearEach(std::array<CVizadivaInflowAngleBin, N>& bins) {
  for (CVizadivaInflowAngleBin& bin : bins) {
    bin.Clear();
  }
}

// One pair's step counts as floats, one per bin in bin order. A pair index past the stored pairs
// gives all zeros, and a unit without bins gives an empty list.
template <typename TBin>
std::vector<float> CollectTimeStepCounts(const std::vector<TBin>& bins, std::size_t pairIndex) {
  std::vector<float> counts(bins.size(), 0.0f);
  // The pair index is tested against each bin's own list before it is read, so the loop ends at
  // the first bin that lacks the pair and the counts from there on stay 0.
  for (std::size_t k = 0; k < bins.size() && pairIndex < bins[k].m_anCounts.size(); ++k) {
    counts[k] = static_cast<float>(bins[k].m_anCounts[pairIndex]);
  }
  return counts;
}

// The largest value of the frame's visible mean horizontal speeds under
// the filter, in m/s; each column's maximum is converted from its own
// units, so that columns in different units compare. Below 0 when no
// column has a value there that converts.
float GetHighestSpeedMPS(const CDataFrame& frame, const CFilterCriteria& filter,
                         const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  float highest = -1.0f;
  const std::int32_t metresPerSecond = ToCode(EUnit::METRES_PER_SECOND);
  for (const CDataColumn* speed :
       CDataFrameQuery(&frame).GetColumnsOfType(MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN))) {
    const CStatsDataColumn& stats =
        *GetCachedStatsOfColumn(*speed, filter, false, receiver);
    // A column without a counted value has no maximum to compare, so it is passed over.
    if (stats.m_nCount == 0) {
      continue;
    }
    const float top = utilities::ConvertUnitsOfValue(stats.m_fMax, speed->GetUnits().m_iUnits, metresPerSecond);
    // An infinite result would win over every real speed in std::max and decide the number of
    // bins, so only finite ones take part.
    if (std::isfinite(top)) {
      highest = std::max(highest, top);
    }
  }
  return highest;
}

}  // namespace

CVizadivaInflowAngleBySector::~CVizadivaInflowAngleBySector() = default;

std::vector<float> CVizadivaInflowAngleBySector::GetTimeStepCounts(std::size_t pairIndex) const {
  return CollectTimeStepCounts(m_aBins, pairIndex);
}

// Works pair by pair and, within a pair, sector by sector, so that an entry's position in a bin's
// lists is the position of its pair in the settings. Each sector gets its own copy of the stored
// filter, narrowed to that sector.
bool CVizadivaInflowAngleBySector::Generate(const CDataFrame& frame, const CVizadivaSettingsInflowAngle& settings,
                                            const std::string& filterDescription) {
  ClearBins();
  SetSettings(settings, filterDescription);
  CFilterCriteria& stored = m_pSettings->m_FilterCriteria;
  // A sector left in place would be carried into every copy below, next to the bin's own. This
  // precedes the checks, so a refused run also stores the settings without sectors.
  stored.m_sectorCriteria.m_aSectors.clear();  // each bin sets its own sector
  const std::uint64_t sectors = m_pSettings->m_iSectors;
  if (m_pSettings->m_aSensorPairs.empty() || sectors < 4 || !CanReadFilteredSteps(frame)) {
    return false;
  }
  m_aBins.resize(sectors);
  const float width = 360.0f / static_cast<float>(sectors);
  for (std::size_t i = 0; i < sectors; ++i) {
    const float index = static_cast<float>(i);
    // Sector 0 is centred on north, so its start is negative until normalised: with 4 sectors the
    // width is 90, -45 becomes 315 and the end is 45. A start above the end therefore marks a bin
    // that spans north.
    m_aBins[i].m_fStart = utilities::NormalizeDirection(width * (index - 0.5f));
    m_aBins[i].m_fCentre = index * width;
    m_aBins[i].m_fEnd = utilities::NormalizeDirection(width * (index + 0.5f));
  }

  const CDataFrameQuery query(&frame);
  for (const CVizadivaSettingsInflowAngle::CSensorPair& pair : m_pSettings->m_aSensorPairs) {
    // The lookup uses the pair's height, which is that of its vertical column, so pairs at
    // different heights can be sorted by different direction columns.
    const CDataColumn* direction =
        query.FindColumnOfTypeAtHeight(MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN),
                                       pair.m_fHeightInMetres);
    for (std::size_t i = 0; i < sectors; ++i) {
      // A pair without a direction column still gets an entry without figures in each bin.
      // Skipping it would move the later pairs to the wrong index.
      if (direction == nullptr) {
        AppendPair(frame, pair, nullptr, m_aBins[i]);
        continue;
      }
      // The copy is made afresh for each bin, since one filter reused through the loop would
      // gather a further sector each time.
      CFilterCriteria filter(stored);
      CFilterCriterionDirectionSector sector;
      sector.m_iSector = i;
      sector.m_nSectors = sectors;
      sector.m_kDirectionColumn = direction->GetTriKey();
      filter.m_sectorCriteria.m_aSectors.push_back(sector);
      AppendPair(frame, pair, &filter, m_aBins[i]);
    }
  }
  return true;
}

CVizadivaInflowAngleBySpeed::~CVizadivaInflowAngleBySpeed() = default;

std::vector<float> CVizadivaInflowAngleBySpeed::GetTimeStepCounts(std::size_t pairIndex) const {
  return CollectTimeStepCounts(m_aBins, pairIndex);
}

// The number of bins comes from the data: the highest speed is taken over the frame's visible mean
// speed columns, not only those of the pairs, and all pairs share the resulting bins.
bool CVizadivaInflowAngleBySpeed::Generate(const CDataFrame& frame, const CVizadivaSettingsInflowAngle& settings,
                                           const std::string& filterDescription) {
  ClearBins();
  SetSettings(settings, filterDescription);
  if (m_pSettings->m_aSensorPairs.empty() || !CanReadFilteredSteps(frame)) {
    return false;
  }
  const CFilterCriteria& stored = m_pSettings->m_FilterCriteria;
  const float highest = GetHighestSpeedMPS(frame, stored, GetReceiver());
  // A highest speed beyond any list's reach (a logger's overflow mark)
  // cannot be binned either.
  if (highest < 0.0f || highest >= static_cast<float>(m_aBins.max_size())) {
    return false;
  }
  // Truncating and adding one makes room for the highest speed itself: 12.7 gives 13 bins, the
  // last from 12 to 13, and exactly 12.0 also gives 13. The range check above keeps the cast
  // within what the list can hold.
  m_aBins.resize(static_cast<std::size_t>(std::trunc(highest)) + 1);
  for (std::size_t k = 0; k < m_aBins.size(); ++k) {
    CVizadivaInflowAngleBySpeedBin& bin = m_aBins[k];
    bin.m_fLower = static_cast<float>(k);
    bin.m_fUpper = static_cast<float>(k + 1);
    bin.m_fCentre = (bin.m_fLower + bin.m_fUpper) / 2.0f;
  }

  const std::int32_t metresPerSecond = ToCode(EUnit::METRES_PER_SECOND);
  for (const CVizadivaSettingsInflowAngle::CSensorPair& pair : m_pSettings->m_aSensorPairs) {
    const CDataColumn* horizontal = frame.FindColumnByID(pair.m_idHWSColumn);
    for (CVizadivaInflowAngleBySpeedBin& bin : m_aBins) {
      // The edges in the pair's own speed units; a column whose units do
      // not convert has no speed bins.
      const std::int32_t units = horizontal != nullptr ? horizontal->GetUnits().m_iUnits : metresPerSecond;
      // The criterion is set on the column's own values, so the edges must be in its units: for a
      // column in km/h the bin from 2 to 3 m/s becomes 7.2 to 10.8, and a stored 9.0, which is 2.5
      // m/s, falls in it.
      const float lower = utilities::ConvertUnitsOfValue(bin.m_fLower, metresPerSecond, units);
      const float upper = utilities::ConvertUnitsOfValue(bin.m_fUpper, metresPerSecond, units);
      // A missing column is caught here too; the metres per second used for it above only give the
      // conversion valid units.
      if (horizontal == nullptr || !std::isfinite(lower) || !std::isfinite(upper)) {
        AppendPair(frame, pair, nullptr, bin);
        continue;
      }
      CFilterCriteria filter(stored);
      filter.AddDataCriterionBetween(horizontal->GetTriKey(), lower, upper, false);
      AppendPair(frame, pair, &filter, bin);
    }
  }
  return true;
}

CVizadivaInflowAngleByMonth::~CVizadivaInflowAngleByMonth() = default;

void CVizadivaInflowAngleByMonth::ClearBins() { ClearEach(m_aBins); }

bool CVizadivaInflowAngleByMonth::Generate(const CDataFrame& frame, const CVizadivaSettingsInflowAngle& settings,
                                           const std::string& filterDescription) {
  ClearBins();
  SetSettings(settings, filterDescription);
  CFilterCriteria& stored = m_pSettings->m_FilterCriteria;
  // Only the month is reset, so a filter for February 2020 becomes one for the whole of 2020, from
  // which each bin then picks its month.
  stored.GetTimeCriterionForChange().SetMonth(-1);
  if (m_pSettings->m_aSensorPairs.empty() || !CanReadFilteredSteps(frame)) {
    return false;
  }
  for (std::size_t month = 0; month < m_aBins.size(); ++month) {
    CFilterCriteria filter(stored);
    // Bins count from 0 and the filter's months from 1, so bin 1 takes February.
    filter.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(month) + 1);
    AppendPairs(frame, filter, m_aBins[month]);
  }
  return true;
}

CVizadivaInflowAngleByHour::~CVizadivaInflowAngleByHour() = default;

void CVizadivaInflowAngleByHour::ClearBins() { ClearEach(m_aBins); }

bool CVizadivaInflowAngleByHour::Generate(const CDataFrame& frame, const CVizadivaSettingsInflowAngle& settings,
                                          const std::string& filterDescription) {
  ClearBins();
  SetSettings(settings, filterDescription);
  if (m_pSettings->m_aSensorPairs.empty() || !CanReadFilteredSteps(frame)) {
    return false;
  }
  for (std::size_t hour = 0; hour < m_aBins.size(); ++hour) {
    // The hour is set on a copy, so the stored settings keep the time criterion they came with.
    CFilterCriteria filter(m_pSettings->m_FilterCriteria);
    // The bin index is the hour itself: of eight ten-minute steps from midnight, the first six
    // belong to bin 0 and the last two to bin 1.
    filter.GetTimeCriterionForChange().SetHour(static_cast<std::int64_t>(hour));
    AppendPairs(frame, filter, m_aBins[hour]);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
