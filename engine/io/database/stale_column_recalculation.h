#pragma once
// The calculated columns of a frame given their values before the database
// reads or writes them: a changer's end leaves them without values, and a
// stale column would go to the database, or to the user, as missing steps.

namespace aeolyx_engine_lib {

class CDatabaseConnection;
class CDataFrame;

// Recalculates the stale calculated columns, telling the progress through
// the connection's receiver.
void RecalculateStaleColumns(CDataFrame& frame, CDatabaseConnection& connection);

}  // namespace aeolyx_engine_lib
