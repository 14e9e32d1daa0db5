#pragma once
// What the profile breakdowns (shear, veer, temperature) share: narrowing a
// copy of a unit's settings to one division (a segment chain of a sector or
// a bin, an hour, a month, a year), and the split of the steps into
// direction sectors. The settings of every profile hold their selection of
// time steps as m_FilterCriteria; a copy's filter keeps no hash of its
// source.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataFrame;
class TriKey;

// A copy of the settings whose filter is limited to the chain's steps (in
// place of any chain of its own).
template <class TSettings>
TSettings LimitToChain(const TSettings& settings, const CSegmentChain& chain) {
  TSettings limited(settings);
  limited.m_FilterCriteria.SetSegmentChain(chain);
  return limited;
}

// The settings without direction-sector criteria in their filter: the
// breakdowns by sector supply the sectors themselves.
template <class TSettings>
void RemoveSectorCriteria(TSettings& settings) {
  settings.m_FilterCriteria.m_sectorCriteria.m_aSectors.clear();
}

// The month (1 to 12, -1 any), the year (-1 any) and the hour (0 to 23) of
// the filter's time part.
template <class TSettings>
void SetFilterMonth(TSettings& settings, std::int64_t month) {
  settings.m_FilterCriteria.GetTimeCriterionForChange().SetMonth(month);
}
template <class TSettings>
void SetFilterYear(TSettings& settings, std::int64_t year) {
  settings.m_FilterCriteria.GetTimeCriterionForChange().SetYear(year);
}
template <class TSettings>
void SetFilterHour(TSettings& settings, std::int64_t hour) {
  settings.m_FilterCriteria.GetTimeCriterionForChange().SetHour(hour);
}

// The steps at which the direction column (of the frame's dataset, or of
// another dataset of its workbook) holds a direction from 0 up to but
// excluding 360, and those steps split into `sectors` direction sectors
// (none for a sector count outside 1 to 360 or a column that is not found).
// The filter's period and flags narrow them, its value conditions not: a
// profile limited to one of the chains applies the whole filter, and so
// computes over exactly the division's steps that pass it. False, with
// nothing set, when the column belongs to another dataset and the frame
// has no workbook to find it in.
bool SplitByDirectionSectors(const CDataFrame& frame, const TriKey& directionColumn, const CFilterCriteria& filter,
                             std::uint64_t sectors, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                             CSegmentChain& withDirection, std::vector<CSegmentChain>& sectorChains);

}  // namespace aeolyx_engine_lib
