// The data frame's calendar chains, served from the prefabricated chains
// that its query view keeps.

#include <memory>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/time_series_helper.h"

namespace aeolyx_engine_lib {

// The helper's chains serve only the zone offset it was made with, so HasZoneOffsetOf decides the
// path. On a match the answer is a lookup; for another offset ITimeSeries works the chain out for
// the zone asked.
CSegmentChain CDataFrame::GetHourOfDaySegmentChain(std::int32_t hour, const SDateTime& zone) const {
  // The query object is a temporary that is gone after this statement. The shared_ptr keeps the
  // helper alive for the rest of the method.
  const std::shared_ptr<CTimeSeriesHelper> helper = CDataFrameQuery(this).GetTimeSeriesHelper();
  if (helper->HasZoneOffsetOf(zone)) {
    // The hour is the index, and at() throws std::out_of_range past the end. A negative hour
    // throws too: -1 becomes the largest std::size_t.
    return helper->GetHourOfDaySegmentChains().at(static_cast<std::size_t>(hour));
  }
  utilities::OutputDebugText("Wasting time in CDataFrame::GetHourOfDaySegmentChain.\n");
  return ITimeSeries::GetHourOfDaySegmentChain(hour, zone);
}

CSegmentChain CDataFrame::GetDayOfYearSegmentChain(std::int32_t day, const SDateTime& zone) const {
  const std::shared_ptr<CTimeSeriesHelper> helper = CDataFrameQuery(this).GetTimeSeriesHelper();
  if (helper->HasZoneOffsetOf(zone)) {
    return helper->GetDayOfYearSegmentChain(day, zone);
  }
  utilities::OutputDebugText("Wasting time in CDataFrame::GetDayOfYearSegmentChain.\n");
  return ITimeSeries::GetDayOfYearSegmentChain(day, zone);
}

CSegmentChain CDataFrame::GetMonthOfYearSegmentChain(std::int32_t month, const SDateTime& zone) const {
  const std::shared_ptr<CTimeSeriesHelper> helper = CDataFrameQuery(this).GetTimeSeriesHelper();
  if (helper->HasZoneOffsetOf(zone)) {
    return helper->GetSegmentChain(PREFAB_MONTH_OF_YEAR, month);
  }
  utilities::OutputDebugText(
      "Wasting time in CDataFrame::GetMonthOfYearSegmentChain. If LTA window is closed, this is unexpected and "
      "undesirable\n");
  return ITimeSeries::GetMonthOfYearSegmentChain(month, zone);
}

CSegmentChain CDataFrame::GetYearSegmentChain(std::int32_t year, const SDateTime& zone) const {
  const std::shared_ptr<CTimeSeriesHelper> helper = CDataFrameQuery(this).GetTimeSeriesHelper();
  if (helper->HasZoneOffsetOf(zone)) {
    return helper->GetSegmentChain(PREFAB_YEAR, year);
  }
  utilities::OutputDebugText(
      "Wasting time in CDataFrame::GetYearSegmentChain. If LTA window is closed, this is unexpected and "
      "undesirable\n");
  return ITimeSeries::GetYearSegmentChain(year, zone);
}

// Gives the segments in both the day of the year and the hour of the day, by narrowing the day's
// chain with the hour's.
CSegmentChain CDataFrame::GetDayHourSegmentChain(std::int32_t hour, std::int32_t day, const SDateTime& zone) const {
  const std::shared_ptr<CTimeSeriesHelper> helper = CDataFrameQuery(this).GetTimeSeriesHelper();
  if (helper->HasZoneOffsetOf(zone)) {
    CSegmentChain chain = helper->GetDayOfYearSegmentChain(day, zone);
    // And changes the chain it is called on, so it works on the local chain, not on the helper's
    // hour chain.
    chain.And(helper->GetHourOfDaySegmentChains().at(static_cast<std::size_t>(hour)));
    return chain;
  }
  utilities::OutputDebugText("Wasting time in CDataFrame::GetDayHourSegmentChain.\n");
  // The ITimeSeries:: prefix calls the base versions directly, so neither call asks the helper
  // about the zone again.
  CSegmentChain chain = ITimeSeries::GetDayOfYearSegmentChain(day, zone);
  chain.And(ITimeSeries::GetHourOfDaySegmentChain(hour, zone));
  return chain;
}

}  // namespace aeolyx_engine_lib
