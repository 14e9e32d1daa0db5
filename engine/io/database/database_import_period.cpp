#include "engine/io/database/database_import_period.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/record_set.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Steps of the span from first to last, both counted.
std::uint64_t StepsOf(std::int64_t firstTicks, std::int64_t lastTicks, std::int64_t stepTicks) {
  if (lastTicks < firstTicks) {
    return 0;
  }
  return static_cast<std::uint64_t>(lastTicks - firstTicks) / static_cast<std::uint64_t>(stepTicks) + 1;
}

struct SStampSpan {
  std::optional<std::int64_t> m_first;
  std::optional<std::int64_t> m_last;
  bool m_bCalled = false;
};

// The first and last time stamp of one column's rows within the period.
void ReadStampSpan(CDatabaseConnection& connection, const std::string& datasetID, const std::string& columnID,
                   const CDateRange& period, SStampSpan& span) {
  CRecordSet rows(connection);
  const std::vector<ReadArgument> arguments{datasetID, columnID, period.GetStart(), period.GetEnd()};
  if (!CallReadProcedure(connection, rows, "aeolyx_ReadDataColumn", arguments)) {
    return;
  }
  span.m_bCalled = true;
  if (!rows.HasRecord()) {
    return;
  }
  do {
    if (connection.IsCancelled()) {
      return;
    }
    std::int64_t ticks = 0;
    if (rows.GetColumnCount() >= 2 && rows.GetDateTime(2, ticks)) {
      span.m_first = std::min(span.m_first.value_or(ticks), ticks);
      span.m_last = std::max(span.m_last.value_or(ticks), ticks);
    }
  } while (rows.GetNextRecord());
}

}  // namespace

void CheckPeriodFilledByRows(CDatabaseConnection& connection, const std::string& datasetID,
                             const std::vector<std::string>& columnIDs, const CDateRange& period,
                             std::int64_t stepMicroseconds) {
  if (stepMicroseconds <= 0) {
    return;
  }
  const std::int64_t stepTicks = stepMicroseconds * kTicksPerMicrosecond;
  const std::int64_t start = period.GetStart().GetTicks();
  const std::int64_t end = period.GetEnd().GetTicks();
  const std::uint64_t periodSteps = end > start ? StepsOf(start, end - 1, stepTicks) : 0;
  if (periodSteps <= kPeriodStepsTakenOnTrust) {
    return;
  }
  std::optional<std::int64_t> first;
  std::optional<std::int64_t> last;
  bool anyCalled = false;
  for (const std::string& columnID : columnIDs) {
    SStampSpan span;
    connection.RunBlockingRead(
        [&](const std::function<void()>& /*tellProgress*/) {
          ReadStampSpan(connection, datasetID, columnID, period, span);
        },
        [] {});
    if (connection.IsCancelled()) {
      return;
    }
    anyCalled = anyCalled || span.m_bCalled;
    if (span.m_first) {
      first = std::min(first.value_or(*span.m_first), *span.m_first);
      last = std::max(last.value_or(*span.m_last), *span.m_last);
      if (periodSteps <= StepsOf(*first, *last, stepTicks) + kPeriodStepsTakenOnTrust) {
        return;
      }
    }
  }
  if (!anyCalled) {
    return;
  }
  std::string detail = "`" + datasetID + "`: a period of " + std::to_string(periodSteps) + " time steps (" +
                       date_time_functions::GetTimeSpanText(period, true, true, false) + ")";
  detail += first ? ", rows from " + date_time_functions::GetTimeSpanText(
                                         CDateRange(SDateTime::FromTicks(*first, period.GetStart().m_oiUTCOffsetMinutes),
                                                    SDateTime::FromTicks(*last, period.GetStart().m_oiUTCOffsetMinutes)),
                                         true, true, false)
                  : ", no rows";
  throw callbacks::general_exception("ERROR_DB_DATASET_PERIOD_NOT_FILLED", detail, 3);
}

}  // namespace aeolyx_engine_lib
