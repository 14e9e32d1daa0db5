#pragma once
// Prefabricated calendar chains of one time series: the steps of every hour
// of the day, month, day of the year and calendar year, read on the wall
// clock of one time zone. A data frame keeps one (through its query view) so
// that analyses asking for such chains, often from many worker threads at
// once, walk the series once per kind instead of once per request.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace aeolyx_engine_lib {

class ITimeSeries;

// The kinds of prefabricated chains and the index each is asked with.
enum EPrefabSegmentType : std::int32_t {
  PREFAB_HOUR_OF_DAY = 0,   // hour 0..23
  PREFAB_MONTH_OF_YEAR = 1, // month 1..12
  PREFAB_DAY_OF_YEAR = 2,   // day 1..365; 29 February counts as 28 February (59)
  PREFAB_YEAR = 3,          // calendar year
};

class CTimeSeriesHelper {
 public:
  // Serves the series on the wall clock of the zone's UTC offset: the
  // series' reference date is converted into it. Builds nothing yet.
  CTimeSeriesHelper(const ITimeSeries& series, const SDateTime& zone);
  CTimeSeriesHelper(const CTimeSeriesHelper&) = delete;
  CTimeSeriesHelper& operator=(const CTimeSeriesHelper&) = delete;
  virtual ~CTimeSeriesHelper();

  // The served series, its reference date in the cache's zone.
  const CSmartSegment& GetSeries() const { return m_series; }
  // Whether the zone's UTC offset is the cache's (presence is not compared).
  bool HasZoneOffsetOf(const SDateTime& zone) const;

  // The 24 hour chains (all empty on a grid that is not hour-aligned).
  const std::vector<CSegmentChain>& GetHourOfDaySegmentChains();
  // Throw std::runtime_error "Wrong timezone passed into CTimeSeriesHelper"
  // for another offset and std::out_of_range for an hour outside 0..23 or a
  // day outside 1..365.
  const CSegmentChain& GetHourOfDaySegmentChain(std::int32_t hour, const SDateTime& zone);
  const CSegmentChain& GetDayOfYearSegmentChain(std::int32_t day, const SDateTime& zone);
  // The chain of the kind and index; a year the series does not touch gives
  // an empty chain. Throws std::runtime_error for an unknown kind and
  // std::out_of_range for an index outside the kind's list.
  const CSegmentChain& GetSegmentChain(std::int32_t type, std::int64_t index);

  // How often the kind was built (once, however many threads ask).
  std::int32_t GetNumberOfBuilds(EPrefabSegmentType type) const;
  // Waits until no kind is being built.
  void WaitForBuilds();

  // References handed out stay valid until the helper is destroyed: the
  // served series never changes, so a built kind is never rebuilt.

 private:
  // Each is called with its kind's mutex held.
  void BuildHourChains();
  void BuildMonthAndDayChains(EPrefabSegmentType type);
  void BuildYearChains();
  bool IsStale(const std::vector<CSegmentChain>& chains) const;
  void CheckZone(const SDateTime& zone) const;

  CSmartSegment m_series;
  std::vector<CSegmentChain> m_aHourChains;
  std::vector<CSegmentChain> m_aMonthChains;
  std::vector<CSegmentChain> m_aDayChains;
  std::map<std::int32_t, CSegmentChain> m_mapYearChains;
  CSegmentChain m_emptyChain;  // on the served series' own grid
  std::mutex m_hourMutex;
  std::mutex m_monthMutex;
  std::mutex m_dayMutex;
  std::mutex m_yearMutex;
  std::array<std::atomic<std::int32_t>, 4> m_aBuildCounts{};
};

}  // namespace aeolyx_engine_lib
