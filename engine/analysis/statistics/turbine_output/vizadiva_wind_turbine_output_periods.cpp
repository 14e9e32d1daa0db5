/*
 * Splits the figures of a turbine's power column into months, calendar years, hours of the day or
 * direction sectors. The units share one path: the base class calculates the whole selection into
 * m_Results, then CalculatePeriod runs once per period on a narrowed copy of the criteria, with
 * m_Results handed in as the whole that shares are taken of. The whole therefore has to be
 * calculated before its periods. What differs between the units is the narrowing function and how
 * the result vector is sized and indexed.
 */
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output_periods.h"

#include <algorithm>

#include "engine/foundation/dates/date_time.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// One period's set: the criteria narrowed by `narrow`, and the curtailed
// steps of the period the same way.
template <typename TNarrow>
void CalculatePeriod(STurbineOutputResults& results, const CVizadivaWindTurbineOutput& unit,
                     const CDataColumn& speedColumn, const CDataColumn& powerColumn, const CFilterCriteria& criteria,
                     const CTurbineProperties& turbine, float lossesPercent, const CSegmentChain* curtailedSteps,
                     const TNarrow& narrow) {
  // Narrowing a copy leaves the caller's criteria as they were, so one period's restriction does
  // not carry over into the next.
  CFilterCriteria periodCriteria(criteria);
  narrow(periodCriteria);
  // Declared outside the branch because its address is passed to CalculateResults below.
  CSegmentChain periodCurtailed;
  if (curtailedSteps != nullptr) {
    CFilterCriteria curtailedFilter(*curtailedSteps);
    narrow(curtailedFilter);
    periodCurtailed = GetFilteredSegmentChainForColumn(speedColumn, curtailedFilter, unit.GetReceiver());
  }
  // unit.m_Results is only read here, as the reference for the period's share. A null curtailment
  // chain stays null instead of becoming an empty chain, so the period gets the same kind of input
  // as the whole did.
  CVizadivaWindTurbineOutput::CalculateResults(results, speedColumn, powerColumn, periodCriteria, turbine,
                                               unit.m_Results, lossesPercent,
                                               curtailedSteps != nullptr ? &periodCurtailed : nullptr,
                                               unit.GetReceiver());
}

// Keeps the order of the sets, so a figure's index is its period's index. A set without data still
// gives an entry.
std::vector<float> Figures(const std::vector<STurbineOutputResults>& sets, int kind) {
  std::vector<float> figures;
  for (const STurbineOutputResults& results : sets) {
    figures.push_back(results.GetValue(kind));
  }
  return figures;
}

}  // namespace

// With the destructors defined out of line, compilers that tie a vtable to the first non-inline
// virtual member emit it with this source file only.
CVizadivaWindTurbineOutputByMonth::~CVizadivaWindTurbineOutputByMonth() = default;
CVizadivaWindTurbineOutputByYear::~CVizadivaWindTurbineOutputByYear() = default;
CVizadivaWindTurbineOutputByHour::~CVizadivaWindTurbineOutputByHour() = default;
CVizadivaWindTurbineOutputByDirection::~CVizadivaWindTurbineOutputByDirection() = default;

void CVizadivaWindTurbineOutputByMonth::Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn,
                                                  const CFilterCriteria& criteria, const CTurbineProperties& turbine,
                                                  float lossesPercent, const CSegmentChain* curtailedSteps) {
  // Has to come first: it fills m_Results, which the twelve calls below read.
  CVizadivaWindTurbineOutput::Calculate(speedColumn, powerColumn, criteria, turbine, lossesPercent, curtailedSteps);
  for (std::int64_t month = 1; month <= 12; ++month) {
    // SetMonth counts from 1 and the vector from 0, so March is month 3 in slot 2.
    CalculatePeriod(m_aMonthResults[static_cast<std::size_t>(month - 1)], *this, speedColumn, powerColumn, criteria,
                    turbine, lossesPercent, curtailedSteps,
                    [month](CFilterCriteria& c) { c.GetTimeCriterionForChange().SetMonth(month); });
  }
}

std::vector<float> CVizadivaWindTurbineOutputByMonth::GetFigures(int kind) const { return Figures(m_aMonthResults, kind); }

void CVizadivaWindTurbineOutputByYear::Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn,
                                                 const CFilterCriteria& criteria, const CTurbineProperties& turbine,
                                                 float lossesPercent, const CSegmentChain* curtailedSteps) {
  CVizadivaWindTurbineOutput::Calculate(speedColumn, powerColumn, criteria, turbine, lossesPercent, curtailedSteps);
  // The years are read off the column's date range, so without a frame only the whole period is
  // calculated.
  if (speedColumn.GetDataFrame() == nullptr) {
    return;
  }
  const CDateRange range = speedColumn.GetDateRange();
  // tm_year counts from 1900: for data starting in July 2019 it is 119, which gives 2019.
  m_iFirstYear = date_time_functions::BreakDownDateTime(range.GetStart()).tm_year + 1900;
  // Counts calendar years touched, not full years: July 2019 to June 2021 gives 3. The lower bound
  // of 0 keeps a negative count from turning into a huge unsigned size.
  m_aYearResults.resize(static_cast<std::size_t>(std::max<std::int64_t>(0, date_time_functions::GetNumberOfCalendarYears(range))));
  for (std::size_t i = 0; i < m_aYearResults.size(); ++i) {
    // Slot i stands for m_iFirstYear + i, so readers need both members to label a set.
    const std::int64_t year = m_iFirstYear + static_cast<std::int64_t>(i);
    CalculatePeriod(m_aYearResults[i], *this, speedColumn, powerColumn, criteria, turbine, lossesPercent,
                    curtailedSteps, [year](CFilterCriteria& c) { c.GetTimeCriterionForChange().SetYear(year); });
  }
}

void CVizadivaWindTurbineOutputByHour::Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn,
                                                 const CFilterCriteria& criteria, const CTurbineProperties& turbine,
                                                 float lossesPercent, const CSegmentChain* curtailedSteps) {
  CVizadivaWindTurbineOutput::Calculate(speedColumn, powerColumn, criteria, turbine, lossesPercent, curtailedSteps);
  for (std::int64_t hour = 0; hour < 24; ++hour) {
    // Hours count from 0 in the criterion as in the vector, so no shift is needed.
    CalculatePeriod(m_aHourResults[static_cast<std::size_t>(hour)], *this, speedColumn, powerColumn, criteria, turbine,
                    lossesPercent, curtailedSteps,
                    [hour](CFilterCriteria& c) { c.GetTimeCriterionForChange().SetHour(hour); });
  }
}

std::vector<float> CVizadivaWindTurbineOutputByHour::GetFigures(int kind) const { return Figures(m_aHourResults, kind); }

void CVizadivaWindTurbineOutputByDirection::Calculate(const CDataColumn& speedColumn, const CDataColumn& powerColumn,
                                                      const CFilterCriteria& criteria,
                                                      const CTurbineProperties& turbine, float lossesPercent,
                                                      const CSegmentChain* curtailedSteps,
                                                      const std::string& directionColumnID, std::uint64_t sectors) {
  CVizadivaWindTurbineOutput::Calculate(speedColumn, powerColumn, criteria, turbine, lossesPercent, curtailedSteps);
  const CDataFrame* frame = speedColumn.GetDataFrame();
  if (frame == nullptr) {
    return;
  }
  // A count of 0 empties the vector, which drops the sectors of an earlier call.
  m_aSectorResults.resize(static_cast<std::size_t>(sectors));
  // The split is not called for 0 sectors. The empty list then matches the count and the loop
  // below does nothing.
  const std::vector<CSegmentChain> chains =
      sectors == 0 ? std::vector<CSegmentChain>()
                   : GetSegmentChainsBySector(*frame, directionColumnID, criteria, sectors, GetReceiver());
  if (chains.size() != sectors) {
    return;
  }
  for (std::size_t s = 0; s < chains.size(); ++s) {
    // A sector is a set of scattered steps and not a time criterion, so it narrows by intersecting
    // with its chain. The captured reference is used only during this call, while chains is alive.
    CalculatePeriod(m_aSectorResults[s], *this, speedColumn, powerColumn, criteria, turbine, lossesPercent,
                    curtailedSteps, [&chain = chains[s]](CFilterCriteria& c) { c.AndSegmentChain(chain); });
  }
}

}  // namespace aeolyx_engine_lib
