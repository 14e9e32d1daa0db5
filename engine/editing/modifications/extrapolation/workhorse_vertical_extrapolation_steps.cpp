/*
 * Supplies what vertical extrapolation needs at each time step: which steps to visit, which
 * readings make up the profile there, what the lookup table offers, and the height checks of the
 * two laws. Filtering is done once, when CStepTableLookup and CProfileColumns are built, so that
 * Lookup and Gather only consult ready chains and masks. Both hold pointers or references into the
 * frame, its columns or the settings, and must not outlive them.
 */
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation_steps.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/editing/modifications/extrapolation/ve_settings_type.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// One byte per step of the frame, 1 where the column counts, so that Gather can test a step by its
// index without searching a chain.
std::vector<char> ValidityMask(const CDataFrame& frame, const CDataColumn& column, const CSegmentChain* restriction) {
  std::vector<char> mask(frame.GetNumberOfTimeSteps(), 0);
  CSegmentChain chain = GetFilteredSegmentChain(frame, {column.GetID()}, CFilterCriteria(frame));
  if (restriction != nullptr) {
    chain.And(*restriction);
  }
  // Run by run: a list of the valid steps would be a long array made and
  // freed for each column.
  const auto size = static_cast<std::int64_t>(mask.size());
  for (const CSegment& segment : chain.GetSegments()) {
    // Segments include their last step, hence the + 1 in the fill, and are held to the mask's
    // range: with ten steps, a segment from 8 to 12 would fill entries 8 and 9.
    const std::int64_t first = std::max<std::int64_t>(segment.m_iFirst, 0);
    const std::int64_t last = std::min(segment.m_iLast, size - 1);
    if (first <= last) {
      std::fill(mask.begin() + first, mask.begin() + last + 1, 1);
    }
  }
  return mask;
}

std::vector<float> HeightsInMetres(const std::vector<CDataColumn*>& columns) {
  std::vector<float> heights;
  for (const CDataColumn* column : columns) {
    heights.push_back(column->GetHeightInMetres());
  }
  return heights;
}

}  // namespace


// A layer that does not exist throws at layers.at. The direction's valid steps are worked out once
// here, as Lookup asks for them at every step.
CStepTableLookup::CStepTableLookup(CDataFrame& frame, CVESettingsType& settings, std::size_t layer)
    : m_frame(frame), m_source(settings.layers.at(layer)), m_nLayer(layer), m_bGated(settings.IsSectorLookup()),
      m_eType(settings.lookup_table_type) {
  if (m_bGated) {
    m_pDirection = frame.FindColumnByID(settings.WD_column);
    if (m_pDirection != nullptr) {
      m_directionChain = GetFilteredSegmentChain(frame, {m_pDirection->GetID()}, CFilterCriteria(frame));
    }
  }
}

bool CStepTableLookup::Lookup(std::int64_t step, float& parameter) {
  float theta = 0.0f;
  if (m_bGated) {
    if (m_pDirection == nullptr || !m_directionChain.ContainsTimeStep(step)) {
      return false;
    }
    theta = m_pDirection->GetValues()[static_cast<std::size_t>(step)];
  }
  const SDateTimeFields fields = date_time_functions::BreakDownDateTime(m_frame.GetRecordCentreTime(step));
  parameter = m_source.GetShearParameterForTimeStep(m_frame, m_nLayer, fields.tm_mon, fields.tm_hour, theta, m_eType);
  return parameter != CShearParameterSource::NoValue;
}

// With an anchor, steps where it fails the filter are left out altogether, so callers may read it
// at each step they visit. Runs are inclusive: 0 to 9 counts ten steps. Without an anchor, an
// empty frame gives no run and a count of 0.
std::vector<CSegment> StepsToVisit(const CDataFrame& frame, const CDataColumn* anchor, std::size_t& count) {
  std::vector<CSegment> runs;
  if (anchor != nullptr) {
    const CSegmentChain chain = GetFilteredSegmentChain(frame, {anchor->GetID()}, CFilterCriteria(frame));
    runs = chain.GetSegments();
  } else if (frame.GetNumberOfTimeSteps() > 0) {
    runs.emplace_back(0, static_cast<std::int64_t>(frame.GetNumberOfTimeSteps()) - 1);
  }
  count = 0;
  for (const CSegment& run : runs) {
    count += static_cast<std::size_t>(run.GetNumberOfTimeSteps());
  }
  return runs;
}

// m_heightsApart is made from the heights and the tolerance, which works because the class
// declares both before it.
CProfileColumns::CProfileColumns(const CDataFrame& frame, const std::vector<CDataColumn*>& columns,
                                 const CSegmentChain* restriction)
    : m_afHeights(HeightsInMetres(columns)),
      m_fTolerance(frame.GetMetadata().m_fColocationThreshold),
      m_heightsApart(m_afHeights, m_fTolerance) {
  for (const CDataColumn* column : columns) {
    m_aReadings.push_back({column->GetValues().data(), ValidityMask(frame, *column, restriction)});
  }
}

const std::vector<CObservationAtHeight>& CProfileColumns::Gather(CVerticalProfile& profile, std::size_t step) const {
  // The short way below holds only if no two columns can merge and the profile merges by the
  // tolerance that was tested here. Otherwise the valid readings are handed over in column order
  // and combined. Either way the result is the profile's own vector, which the next call with that
  // profile overwrites.
  if (!m_heightsApart.AreApart() || profile.m_fHeightTolerance != m_fTolerance) {
    profile.m_Observations.m_aObservations.clear();
    for (std::size_t c = 0; c < m_aReadings.size(); ++c) {
      if (m_aReadings[c].m_acValid[step] != 0) {
        profile.m_Observations.m_aObservations.emplace_back(m_afHeights[c], m_aReadings[c].m_pValues[step]);
      }
    }
    profile.CombineObservationsAtEqualHeights();
    return profile.m_CombinedObservations.m_aObservations;
  }
  profile.StartApartReadings();
  for (const std::size_t c : m_heightsApart.GetHighestFirst()) {
    const SReadings& readings = m_aReadings[c];
    if (readings.m_acValid[step] != 0) {
      profile.AddApartReading(m_afHeights[c], readings.m_pValues[step]);
    }
  }
  profile.EndApartReadings();
  return profile.m_CombinedObservations.m_aObservations;
}

float ToMetres(const CDataFrame& frame, float height) {
  return utilities::ConvertUnitsOfValue(height, frame.GetMetadata().m_iHeightUnits, ToCode(EUnit::METRES));
}

float AnchorHeight(const CDataFrame& frame, const CVESettingsType& settings, std::size_t layer) {
  if (layer >= settings.layers.size()) {
    return 0.0f;
  }
  const CDataColumn* anchor = frame.FindColumnByID(settings.layers[layer].column_from_which_to_extrapolate);
  return anchor != nullptr ? anchor->GetHeightInMetres() : 0.0f;
}

// A value of 8 at 50 m, with exponent 0.2 and displacement 10, becomes 8 * (90 / 40)^0.2 = 9.41 at
// 100 m. The check keeps the ratio positive and its divisor off zero, as a negative base with a
// fractional exponent gives NaN.
float PowerLaw(float value, float exponent, float from, float to, float displacement) {
  if (from - displacement > 0.0f && to - displacement > 0.0f) {
    return value * std::pow((to - displacement) / (from - displacement), exponent);
  }
  return value;
}

// With roughness 0.1, heights 50 and 100 and displacement 60, the lower height stands at -10 and
// there is no solution.
bool HasLogLawSolution(float roughness, float from, float to, float displacement) {
  return roughness < to - displacement && roughness < from - displacement;
}

}  // namespace aeolyx_engine_lib
