/*
 * Turns a frame's time axis into a date range and refuses a dataset whose period is far too long
 * for the rows the server holds in it. The check works out the period's steps by arithmetic first,
 * and a short period ends it without a call to the server. For a longer one the rows are counted
 * column after column through the connection's blocking read, and the first column with enough
 * rows settles the matter. Only a full count that falls short leads to the exception; a cancel, or
 * calls that all fail, end the check quietly.
 */
#include "engine/io/database/database_import_period.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/record_set.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/import/imported_rows.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Steps of the span from first to last, both counted.
std::uint64_t StepsOf(std::int64_t firstTicks, std::int64_t lastTicks, std::int64_t stepTicks) {
  // Without this test a negative difference would turn into a huge unsigned number in the cast
  // below.
  if (lastTicks < firstTicks) {
    return 0;
  }
  // The division drops a part step, and the + 1 counts the first step: 0 to 50 minutes at ten
  // minutes gives 5 + 1 = 6. The step has to be above zero, which the caller has made sure of.
  return static_cast<std::uint64_t>(lastTicks - firstTicks) / static_cast<std::uint64_t>(stepTicks) + 1;
}

// m_bCalled tells a column without rows from a call that failed; both have a count of zero.
struct SRowCount {
  std::uint64_t m_nRows = 0;
  bool m_bCalled = false;
};

// The rows of one column within the period, counted until `enough`.
void CountRows(CDatabaseConnection& connection, const std::string& datasetID, const std::string& columnID,
               const CDateRange& period, std::uint64_t enough, SRowCount& count) {
  CRecordSet rows(connection);
  const std::vector<ReadArgument> arguments{datasetID, columnID, period.GetStart(), period.GetEnd()};
  if (!CallReadProcedure(connection, rows, "aeolyx_ReadDataColumn", arguments)) {
    return;
  }
  count.m_bCalled = true;
  if (!rows.HasRecord()) {
    return;
  }
  do {
    // A cancel leaves a count that is too low, which the caller must not judge by.
    if (++count.m_nRows >= enough || (count.m_nRows % 4096 == 0 && connection.IsCancelled())) {
      return;
    }
  } while (rows.GetNextRecord());
}

}  // namespace

CDateRange ImportedFramePeriod(const CDataFrame& frame) {
  const SDateTime start = frame.GetReferenceDate();
  // Microseconds a step, turned into ticks, times the steps: 144 steps of ten minutes end exactly
  // one day after the start, which is the first moment outside the frame.
  const std::int64_t ticks =
      frame.GetTimeStep() * kTicksPerMicrosecond * static_cast<std::int64_t>(frame.GetNumberOfTimeSteps());
  return CDateRange(start, date_time_functions::AddTicks(start, ticks));
}

void CheckPeriodFilledByRows(CDatabaseConnection& connection, const std::string& datasetID,
                             const std::vector<std::string>& columnIDs, const CDateRange& period,
                             std::int64_t stepMicroseconds) {
  // A step of zero or less has no step count, and the division in StepsOf relies on this exit.
  if (stepMicroseconds <= 0) {
    return;
  }
  const std::int64_t stepTicks = stepMicroseconds * kTicksPerMicrosecond;
  const std::int64_t start = period.GetStart().GetTicks();
  const std::int64_t end = period.GetEnd().GetTicks();
  // The end is outside the period, hence the - 1: one hour at ten minutes gives 6 steps, where the
  // end itself would add a seventh.
  const std::uint64_t periodSteps = end > start ? StepsOf(start, end - 1, stepTicks) : 0;
  if (periodSteps <= kMostStepsPerImportedRow) {
    return;
  }
  // The rows that fill the period at a hundred steps a row.
  const std::uint64_t enough = (periodSteps + kMostStepsPerImportedRow - 1) / kMostStepsPerImportedRow;
  std::uint64_t most = 0;
  bool anyCalled = false;
  for (const std::string& columnID : columnIDs) {
    SRowCount count;
    connection.RunBlockingRead(
        [&](const std::function<void()>& /*tellProgress*/) {
          CountRows(connection, datasetID, columnID, period, enough, count);
        },
        [] {});
    // Has to come before the count is used: a cancelled count is partial and could make a
    // well-filled period look empty.
    if (connection.IsCancelled()) {
      return;
    }
    anyCalled = anyCalled || count.m_bCalled;
    most = std::max(most, count.m_nRows);
    // The fullest column decides, not the sum of the columns. A year of ten-minute steps has
    // 52,560 steps and needs (52,560 + 99) / 100 = 526 rows in one column.
    if (most >= enough) {
      return;
    }
  }
  // Also the way out when the list of columns is empty.
  if (!anyCalled) {
    return;
  }
  const std::string detail = "`" + datasetID + "`: a period of " + std::to_string(periodSteps) + " time steps (" +
                             date_time_functions::GetTimeSpanText(period, true, true, false) + ") for " +
                             std::to_string(most) + " rows a column; a file's import takes at most " +
                             std::to_string(kMostStepsPerImportedRow) + " time steps a row";
  throw callbacks::general_exception("ERROR_DB_DATASET_PERIOD_NOT_FILLED", detail, 3);
}

}  // namespace aeolyx_engine_lib
