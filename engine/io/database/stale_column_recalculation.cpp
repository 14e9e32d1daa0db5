/*
 * Lends the frame to a local changer for one recalculation that reports to the connection's
 * receiver.
 */
#include "engine/io/database/stale_column_recalculation.h"

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/io/database/database_connection.h"

namespace aeolyx_engine_lib {

void RecalculateStaleColumns(CDataFrame& frame, CDatabaseConnection& connection) {
  CDataFrameChangerDoNothingOnDestruction recalculation(frame);
  // Set first, as the recalculation would otherwise run without this receiver.
  recalculation.SetCallbackReceiver(connection.GetReceiver());
  recalculation.RecalculateStaleCalculatedColumns();
}

}  // namespace aeolyx_engine_lib
