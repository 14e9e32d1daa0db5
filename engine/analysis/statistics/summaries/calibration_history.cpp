/*
 * Turns the calibration events of a frame's columns into dated periods and offers them as rows.
 * Generate finds the dataset's frame and hands it to Calculate, which rebuilds the list of
 * histories in one of two layouts; the queries then only read that list. The layout is remembered,
 * because it decides how rows are counted. Pointers handed out by the queries point into the list
 * and do not outlive the next Calculate.
 */
#include "engine/analysis/statistics/summaries/calibration_history.h"

#include <algorithm>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"

namespace aeolyx_engine_lib {
namespace {

using CSequences = std::vector<std::pair<std::string, CEventSequence<CCalibrationEvent>>>;

// An ID that the frame does not know gives an empty label.
std::string GetLabel(const CDataFrame& frame, const std::string& columnID) {
  const CDataColumn* column = frame.FindColumnByID(columnID);
  return column != nullptr ? column->GetLabel(false) : std::string();
}

// Gathers the dates at which any column's calibration changes within the range, both ends
// included. For a one-day range, events from the year before, at noon, at the day's end and two
// months later give three boundaries: the start, noon and the end.
std::vector<SDateTime> GetCommonBoundaries(const CSequences& sequences, const CDateRange& range) {
  std::vector<SDateTime> boundaries;
  const SDateTime start = range.GetStart();
  const SDateTime end = range.GetEnd();
  for (const auto& [columnID, sequence] : sequences) {
    for (const auto& [ticks, event] : sequence.GetEvents()) {
      SDateTime date = sequence.GetInstant(ticks);
      if (date_time_functions::IsBefore(date, start)) {
        // An earlier event is still in effect when the range starts, so it counts from there.
        // Several such events fall together on the one start date.
        date = start;
      } else if (date_time_functions::IsBefore(end, date)) {
        continue;
      }
      // Events of different columns on the same date must give one boundary, as a repeated one
      // would make a period without length.
      if (std::find(boundaries.begin(), boundaries.end(), date) == boundaries.end()) {
        boundaries.push_back(date);
      }
    }
  }
  // The dates were collected column by column, and Calculate takes the next entry as the end of
  // each period.
  std::sort(boundaries.begin(), boundaries.end(),
            [](const SDateTime& a, const SDateTime& b) { return date_time_functions::IsBefore(a, b); });
  return boundaries;
}

}  // namespace

CVizadivaCalibrationHistory::~CVizadivaCalibrationHistory() = default;

bool CVizadivaCalibrationHistory::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  const CDataFrame* frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  if (frame == nullptr) {
    return false;
  }
  // The table lists each column's own periods and leaves calculated columns out.
  return Calculate(*frame, settings.m_FilterCriteria.GetDateRange(*frame), false, false);
}

bool CVizadivaCalibrationHistory::Calculate(const CDataFrame& frame, const CDateRange& range, bool commonPeriods,
                                            bool includeCalculated) {
  const CSequences sources = CDataFrameQuery(&frame).GetColumnCalibrationSequences(includeCalculated);
  m_aColumnHistories.clear();
  m_aColumnHistories.reserve(sources.size());
  m_bCommonPeriods = commonPeriods;
  if (!commonPeriods) {
    for (const auto& [columnID, sequence] : sources) {
      CColumnCalibrationHistory& history = m_aColumnHistories.emplace_back();
      history.m_idColumn = columnID;
      history.m_strLabel = GetLabel(frame, columnID);
      for (auto it = sequence.GetEvents().begin(); it != sequence.GetEvents().end(); ++it) {
        CColumnCalibrationHistoryPeriod period;
        // An event that does not reach into the range adds no period. A column whose events all
        // fail this, or that has none, stays listed with an empty history.
        if (sequence.GetEventDateRange(range, it, period.m_drPeriod)) {
          period.m_event = it->second;
          history.m_aPeriods.push_back(std::move(period));
        }
      }
    }
    return true;
  }
  const std::vector<SDateTime> boundaries = GetCommonBoundaries(sources, range);
  const CColumnExpression visible(std::string(), STypeSubtypeKey(), EColumnVisibilityFilter::VISIBLE,
                                  includeCalculated ? EColumnOriginFilter::ANY : EColumnOriginFilter::STATIC,
                                  EColumnSortOrder::DISPLAY_ORDER);
  // These columns need not be the ones that supplied the boundaries: a standard deviation linked
  // to its mean has no sequence in sources but still gets a period for every boundary.
  for (const CDataColumn* column : CColumnFinderDF(&frame).FindColumns(visible)) {
    CColumnCalibrationHistory& history = m_aColumnHistories.emplace_back();
    history.m_idColumn = column->GetID();
    history.m_strLabel = column->GetLabel(false);
    // Asks the column itself instead of using sources, so that a linked column answers with the
    // calibration it takes from its mean.
    const CEventSequence<CCalibrationEvent> events = column->GetCalibrationEvents();
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
      CColumnCalibrationHistoryPeriod& period = history.m_aPeriods.emplace_back();
      // The last period runs to the end of the range. If the last boundary is that end, the period
      // starts and ends there.
      SDateTime end = i + 1 < boundaries.size() ? boundaries[i + 1] : range.GetEnd();
      // The end may come from the range and the start from an event, so both are put in the same
      // time zone before they form a period.
      date_time_functions::ConvertToTimeZoneOf(end, boundaries[i]);
      period.m_drPeriod = CDateRange(boundaries[i], end);
      // Without events the period keeps its default calibration, and the fallback below has no
      // first event to read.
      if (!events.IsEmpty()) {
        std::int64_t ticks = 0;
        const auto it = events.GetEventAt(boundaries[i], ticks);
        // A boundary set by another column can lie before this column's first event. A column with
        // a single event at noon therefore shows that event in a period starting at midnight too.
        period.m_event = it != events.GetEvents().end() ? it->second : events.GetEvents().begin()->second;
      }
    }
  }
  return true;
}

std::size_t CVizadivaCalibrationHistory::GetRowCount() const {
  if (m_aColumnHistories.empty()) {
    return 0;
  }
  // All columns have the same periods here, so the first one's count stands for them all: four
  // columns with three periods make 3 rows, not 12.
  if (m_bCommonPeriods) {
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

// Follows the order of GetColumnIDs, with a 0 for columns without periods.
std::vector<std::size_t> CVizadivaCalibrationHistory::GetPeriodCounts() const {
  std::vector<std::size_t> counts;
  for (const CColumnCalibrationHistory& history : m_aColumnHistories) {
    counts.push_back(history.m_aPeriods.size());
  }
  return counts;
}

const CVizadivaCalibrationHistory::CColumnCalibrationHistoryPeriod* CVizadivaCalibrationHistory::GetPeriodAtRow(
    std::size_t row) const {
  if (row >= GetRowCount()) {
    return nullptr;
  }
  for (const CColumnCalibrationHistory& history : m_aColumnHistories) {
    if (row < history.m_aPeriods.size()) {
      return &history.m_aPeriods[row];
    }
    // The row is at least this column's count here, so the unsigned subtraction cannot wrap. With
    // counts 2, 1 and 0, row 2 becomes row 0 of the second column. With common periods the walk
    // ends in the first column.
    row -= history.m_aPeriods.size();
  }
  return nullptr;
}

const CVizadivaCalibrationHistory::CColumnCalibrationHistory* CVizadivaCalibrationHistory::GetColumnHistory(
    std::size_t index) const {
  return index < m_aColumnHistories.size() ? &m_aColumnHistories[index] : nullptr;
}

}  // namespace aeolyx_engine_lib
