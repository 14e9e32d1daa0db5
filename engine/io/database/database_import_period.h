#pragma once
// The period a dataset record gives is weighed against what the server
// holds before any memory is taken for it: a record may claim millennia of
// steps for a few rows, and the frame would be sized from the claim.

#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDatabaseConnection;
class CDateRange;

// Above this many steps, a period is checked against the rows' own first
// and last time stamps; it may exceed their span by as many steps again
// (a few megabytes a column), never more.
inline constexpr std::uint64_t kPeriodStepsTakenOnTrust = 1'000'000;

// For a period of more than kPeriodStepsTakenOnTrust steps of the step
// (microseconds), reads the time stamps of the columns (database IDs) in
// turn until their rows span the period within that many steps. Throws
// callbacks::general_exception "ERROR_DB_DATASET_PERIOD_NOT_FILLED" (the
// dataset's ID, the period and the span of the rows in the detail) when
// they never do. A server whose read procedure fails is not judged here:
// the import's own read reports it.
void CheckPeriodFilledByRows(CDatabaseConnection& connection, const std::string& datasetID,
                             const std::vector<std::string>& columnIDs, const CDateRange& period,
                             std::int64_t stepMicroseconds);

}  // namespace aeolyx_engine_lib
