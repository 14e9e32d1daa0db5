/*
 * Builds an anchor expression from the vane's own key, the frame's colocation threshold and the
 * speed type, and stores it on the vane through the changer.
 */
#include "engine/editing/changers/frame/vane_speed_anchor.h"

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

bool AnchorVaneToNearestSpeed(IDataFrameChangerBase& changer, const CDataColumn& column) {
  if (column.GetMeasurementType() != EMeasurementType::WD ||
      column.GetMeasurementSubtype() != EMeasurementSubtype::MEAN || column.HasLinkOfKind(LINK_TO_MEAN)) {
    return false;
  }
  CColumnExpression expression;
  expression.SetColumnAnchor(column.GetTriKey(), changer.GetDataFrame().GetMetadata().m_fColocationThreshold,
                             ToCode(EMeasurementType::HWS));
  // What is stored is the rule, not the ID of a speed column picked here. The result is the
  // changer's own.
  return changer.SetColumnExpression(column.GetID(), ASSOCIATED_HWS_COLUMN, expression);
}

}  // namespace aeolyx_engine_lib
