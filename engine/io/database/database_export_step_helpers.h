#pragma once
// What the export's steps share: the database's time of a step, and the
// database IDs the transaction knows of a column and of the columns a
// quality column describes.

#include <cstdint>
#include <string>

#include "engine/foundation/dates/date_time.h"
#include "platform/odbc_calls.h"

#include <vector>

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
struct SDatasetExportState;

// The database's clock is the dataset's own: ticks go unchanged, without a
// zone.
SDateTime ExportedTimeOfStep(const CDataFrame& frame, std::int64_t step);
// The rows of a column's table: the steps whose value is neither missing
// nor NaN, in step order, with their times to the microsecond.
struct SColumnTableRows {
  std::vector<double> m_vecValues;
  std::vector<platform::SOdbcTimestamp> m_vecTimestamps;
};
SColumnTableRows ColumnTableRows(const CDataFrame& frame, const CDataColumn& column);

// The database ID the state holds for the column; empty for none.
std::string ColumnDatabaseID(const SDatasetExportState& state, const CDataColumn* column);
// The database IDs the state holds of the columns the quality column
// describes, joined with ","; columns without one are left out.
std::string DescribedColumnIDs(const CDataColumn& quality, const SDatasetExportState& state);

}  // namespace aeolyx_engine_lib
