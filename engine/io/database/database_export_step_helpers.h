#pragma once
// What the export's steps share: the database's time of a step, the
// database IDs the transaction knows of a column and of the columns a
// quality column describes, and the speed a vane's family names.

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
// The speed column the user picked for a vane (a direction mean whose
// associated speed names one column); null for a vane weighed with the
// nearest speed or with none, and for any other column.
const CDataColumn* PickedSpeedOfVane(const CDataColumn& column);
// A vane (a direction mean) that the user left without a speed: it has no
// associated speed expression.
bool IsVaneWithoutSpeed(const CDataColumn& column);
// The family text the database keeps for a mean column and for its
// statistics: its database ID (empty while it has none), or, from
// interface revision 3 on, for a vane whose picked speed has a database ID
// or that has no speed, the family that names that speed or none.
std::string FamilyOfMean(const SDatasetExportState& state, const CDataColumn* mean, std::uint64_t revision);

}  // namespace aeolyx_engine_lib
