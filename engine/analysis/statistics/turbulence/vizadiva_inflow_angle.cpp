/*
 * Computes, for pairs of horizontal and vertical speed columns, the mean speeds and the angle of
 * the mean wind over the steps that pass a filter. This is the part the binned units share: they
 * store their settings with SetSettings, can ask CanReadFilteredSteps whether the filter fits the
 * frame, and fill a bin through AppendPairs. The settings must be stored before pairs are
 * appended. Bins only grow here, so a bin to be filled again has to be cleared first.
 */
#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

// Summed in time order in single precision.
float MeanOf(const std::vector<float>& values) {
  // The values must not be empty: the size is the divisor, and 0 / 0 would give NaN instead of the
  // missing value.
  return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

}  // namespace

CVizadivaInflowAngleBin::~CVizadivaInflowAngleBin() = default;

// The four vectors run in parallel, one element per pair, and have to be emptied together or their
// indices no longer match.
void CVizadivaInflowAngleBin::Clear() {
  m_anCounts.clear();
  m_afFirstMeans.clear();
  m_afSecondMeans.clear();
  m_afAngles.clear();
}

CVizadivaInflowAngleBySectorBin::~CVizadivaInflowAngleBySectorBin() = default;

CVizadivaInflowAngleBySpeedBin::~CVizadivaInflowAngleBySpeedBin() = default;

CVizadivaInflowAngle::~CVizadivaInflowAngle() = default;

void CVizadivaInflowAngle::SetSettings(const CVizadivaSettingsInflowAngle& settings,
                                       const std::string& filterDescription) {
  // The copy is finished before the old settings are released, but pointers or references into the
  // old ones are invalid afterwards.
  m_pSettings = std::make_unique<CVizadivaSettingsInflowAngle>(settings);
  m_sFilterDescription = filterDescription;
}

std::string CVizadivaInflowAngle::GetSensorPairHeightLabel(std::size_t pairIndex) const {
  if (!m_pSettings || pairIndex >= m_pSettings->m_aSensorPairs.size()) {
    return {};
  }
  const float height = m_pSettings->m_aSensorPairs[pairIndex].m_fHeightInMetres;
  // A height of 1500 would give -1 decimals, so the number is held at 0 and the label reads
  // 1,500m.
  const std::int32_t decimals = std::max(0, 2 - utilities::GetOrderOfMagnitude(height));
  // Room for one digit, the point and the decimals, so 1 decimal gives 3. It is a minimum: 80.0
  // takes four characters.
  const std::size_t width = decimals == 0 ? 1 : static_cast<std::size_t>(decimals) + 2;
  std::string text = utilities::FormatFixed(height, decimals, width);
  utilities::InsertDigitGrouping(text, false);
  return text + "m";
}

// Appends exactly one element to each vector on every path, also when a column is missing, so that
// an index in the bin stays the index of the pair.
void CVizadivaInflowAngle::AppendPair(const CDataFrame& frame, const CVizadivaSettingsInflowAngle::CSensorPair& pair,
                                      const CFilterCriteria* filter, CVizadivaInflowAngleBin& bin) const {
  std::uint64_t count = 0;
  float meanHWS = MissingValue;
  float meanVWS = MissingValue;
  float angle = MissingValue;
  const CDataColumn* horizontal = frame.FindColumnByID(pair.m_idHWSColumn);
  const CDataColumn* vertical = frame.FindColumnByID(pair.m_idVWSColumn);
  if (filter != nullptr && horizontal != nullptr && vertical != nullptr) {
    // The steps are found for both columns together, so the two means describe the same moments.
    const CSegmentChain steps =
        GetFilteredSegmentChain(frame, {pair.m_idHWSColumn, pair.m_idVWSColumn}, *filter, GetReceiver());
    // A filter on another grid gives steps of the frame on that grid.
    const std::vector<float> hws = CDataColumnQuery(horizontal).GetColumnForFilter(*filter).GetValues(steps, false);
    const std::vector<float> vws = CDataColumnQuery(vertical).GetColumnForFilter(*filter).GetValues(steps, false);
    count = hws.size();
    if (count > 0) {
      meanHWS = MeanOf(hws);
      if (!vws.empty()) {
        meanVWS = MeanOf(vws);
        // Both means in one unit, so that a vertical column in another unit
        // of speed gives the true angle; units that do not convert are
        // taken as they are.
        const float rise =
            utilities::ConvertUnitsOfValue(meanVWS, vertical->GetUnits().m_iUnits, horizontal->GetUnits().m_iUnits);
        // The quotient turns radians into degrees, as 4 atan(1) is pi. The horizontal mean goes
        // first, unlike in std::atan2. With 10 m/s horizontal and 3.6 km/h vertical the rise is 1
        // m/s and the angle about 5.7 degrees; unconverted it would be 19.8. The vertical mean
        // itself is stored in its own unit.
        angle = utilities::Atan2(meanHWS, std::isfinite(rise) ? rise : meanVWS) * 180.0f / (4.0f * std::atan(1.0f));
      }
    }
  }
  bin.m_anCounts.push_back(count);
  bin.m_afFirstMeans.push_back(meanHWS);
  bin.m_afSecondMeans.push_back(meanVWS);
  bin.m_afAngles.push_back(angle);
}

bool CVizadivaInflowAngle::CanReadFilteredSteps(const CDataFrame& frame) const {
  // The null test must come first, since the second operand reads the stored settings.
  return m_pSettings != nullptr && GetFrameOnFilterGrid(frame, m_pSettings->m_FilterCriteria) != nullptr;
}

void CVizadivaInflowAngle::AppendPairs(const CDataFrame& frame, const CFilterCriteria& filter,
                                       CVizadivaInflowAngleBin& bin) const {
  // Reads the stored settings without a null test, so SetSettings must have run. The filter is a
  // parameter, which lets a caller pass one narrowed to a single bin in place of the stored one.
  for (const CVizadivaSettingsInflowAngle::CSensorPair& pair : m_pSettings->m_aSensorPairs) {
    AppendPair(frame, pair, &filter, bin);
  }
}

}  // namespace aeolyx_engine_lib
