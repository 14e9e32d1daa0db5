/*
 * Lists which calibration applied to each column of a frame and when, within a date range.
 * Calculate fills the histories in one of two shapes: each column with the periods of its own
 * events, or all columns cut at the same boundaries. GetRowCount depends on the shape last
 * calculated, so Calculate has to run before the getters give results.
 */
#include "engine/analysis/statistics/calibration_history.h"

#include <algorithm>

#include "engine/model/data_frame.h"
#include "engine/model/data_column.h"

namespace aeolyx_engine_lib {
namespace {

// The columns that keep a history of their own.
std::vector<const CDataColumn*> GetSourceColumns(const CDataFrame& frame, bool includeCalculated) {
  std::vector<const CDataColumn*> columns;
  for (const CDataColumn* column : frame.GetColumns()) {
    // Columns linked to a mean are left out here, so they add neither own histories nor common
    // boundaries.
    if (column->HasLinkOfKind(LINK_TO_MEAN) || (!includeCalculated && column->IsCalculated())) {
      continue;
    }
    columns.push_back(column);
  }
  return columns;
}

std::vector<SDateTime> GetCommonBoundaries(const std::vector<const CDataColumn*>& columns, const CDateRange& range) {
  std::vector<SDateTime> boundaries;
  const SDateTime start = range.GetStart();
  const SDateTime end = range.GetEnd();
  for (const CDataColumn* column : columns) {
    const auto& sequence = column->m_calibrationEvents;
    for (const auto& [ticks, event] : sequence.GetEvents()) {
      SDateTime date = sequence.GetInstant(ticks);
      if (date_time_functions::IsBefore(date, start)) {
        // An event before the range is still in force when the range opens, so it counts from the
        // start. Events in 2018 and 2019 before a 2020 range both become the range start and,
        // after the duplicate check, one boundary.
        date = start;
      } else if (date_time_functions::IsBefore(end, date)) {
        continue;
      }
      if (std::find(boundaries.begin(), boundaries.end(), date) == boundaries.end()) {
        boundaries.push_back(date);
      }
    }
  }
  std::sort(boundaries.begin(), boundaries.end(),
            [](const SDateTime& a, const SDateTime& b) { return date_time_functions::IsBefore(a, b); });
  return boundaries;
}

}  // namespace

bool CVizadivaCalibrationHistory::Calculate(const CDataFrame& frame, const CDateRange& range, bool commonPeriods,
                                            bool includeCalculated) {
  const std::vector<const CDataColumn*> sources = GetSourceColumns(frame, includeCalculated);
  // Cleared first, so that the object can be calculated again without keeping old columns.
  m_aColumnHistories.clear();
  m_aColumnHistories.reserve(sources.size());
  m_bCommonPeriods = commonPeriods;
  if (!commonPeriods) {
    for (const CDataColumn* column : sources) {
      CColumnCalibrationHistory history;
      history.m_idColumn = column->m_idColumn;
      history.m_strLabel = column->GetLabel(false);
      const auto& sequence = column->m_calibrationEvents;
      for (auto it = sequence.GetEvents().begin(); it != sequence.GetEvents().end(); ++it) {
        CColumnCalibrationHistoryPeriod period;
        // An event without a share in the range is skipped; a column with no periods still gets
        // its entry below.
        if (sequence.GetEventDateRange(range, it, period.m_drPeriod)) {
          period.m_event = it->second;
          history.m_aPeriods.push_back(std::move(period));
        }
      }
      m_aColumnHistories.push_back(std::move(history));
    }
    return true;
  }
  const std::vector<SDateTime> boundaries = GetCommonBoundaries(sources, range);
  // Common mode takes its boundaries from the source columns but lists the visible ones, so a
  // visible column linked to a mean appears here.
  for (const CDataColumn* column : frame.GetColumns()) {
    if (!column->IsVisible() || (!includeCalculated && column->IsCalculated())) {
      continue;
    }
    CColumnCalibrationHistory history;
    history.m_idColumn = column->m_idColumn;
    history.m_strLabel = column->GetLabel(false);
    const CEventSequence<CCalibrationEvent> events = column->GetCalibrationEvents();
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
      CColumnCalibrationHistoryPeriod period;
      // Each period ends where the next begins, and the last at the range's end. Nothing precedes
      // the first boundary: with a single event at noon, the morning has no period.
      SDateTime end = i + 1 < boundaries.size() ? boundaries[i + 1] : range.GetEnd();
      // Boundaries may come from sequences in different time zones; both ends of a period are put
      // in that of its start.
      date_time_functions::ConvertToTimeZoneOf(end, boundaries[i]);
      period.m_drPeriod = CDateRange(boundaries[i], end);
      if (!events.IsEmpty()) {
        std::int64_t ticks = 0;
        auto it = events.GetEventAt(boundaries[i], ticks);
        // A boundary set by another column can lie before this column's first event; that first
        // event is then shown. A column with no events keeps the default one.
        period.m_event = it != events.GetEvents().end() ? it->second : events.GetEvents().begin()->second;
      }
      history.m_aPeriods.push_back(std::move(period));
    }
    m_aColumnHistories.push_back(std::move(history));
  }
  return true;
}

std::size_t CVizadivaCalibrationHistory::GetRowCount() const {
  if (m_aColumnHistories.empty()) {
    return 0;
  }
  if (m_bCommonPeriods) {
    // Every column received one period per boundary, so the first stands for all; in the other
    // shape the counts differ and are summed.
    return m_aColumnHistories.front().m_aPeriods.size();
  }
  std::size_t rows = 0;
  for (const CColumnCalibrationHistory& history : m_aColumnHistories) {
    rows += history.m_aPeriods.size();
  }
  return rows;
}

std::vector<std::string> CVizadivaCalibrationHistory::GetColumnIDs() const {
  std::vector<std::string> ids;
  for (const CColumnCalibrationHistory& history : m_aColumnHistories) {
    ids.push_back(history.m_idColumn);
  }
  return ids;
}

}  // namespace aeolyx_engine_lib
