#pragma once
// The period a dataset record gives is weighed against the rows the server
// holds in it before any memory is taken for it: a record may claim
// millennia of steps for a few rows, and the frame would be sized from the
// claim. The rule is the logger files' own: no more than
// kMostStepsPerImportedRow steps a row.

#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDatabaseConnection;
class CDataFrame;
class CDateRange;

// The frame's period on its own clock and in its zone: [first step, the
// step after its last).
CDateRange ImportedFramePeriod(const CDataFrame& frame);

// For a period of more steps of the step (microseconds) than one row may
// fill, counts the rows of the columns (database IDs) within the period in
// turn until one column's rows are enough for it. Throws
// callbacks::general_exception "ERROR_DB_DATASET_PERIOD_NOT_FILLED" (the
// dataset's ID, the period and the most rows a column holds in the detail)
// when none is. A server whose read procedure fails is not judged here: the
// import's own read reports it.
void CheckPeriodFilledByRows(CDatabaseConnection& connection, const std::string& datasetID,
                             const std::vector<std::string>& columnIDs, const CDateRange& period,
                             std::int64_t stepMicroseconds);

}  // namespace aeolyx_engine_lib
