#pragma once
// One shear parameter per time step from speed columns measured at several
// heights: the power-law exponent and the log-law roughness length fitted
// to the speeds that count at the step. The frame's generated shear columns
// and the shear calculated columns are both computed here.

#include <memory>
#include <vector>

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CVizadivaSettingsWindShear;

// The frame's first displacement-height column (mean), null without one.
CDataColumn* FindDisplacementHeightColumn(const CDataFrame& frame);

// Fills the given output columns (either may be null; each must belong to
// no frame) with one value per time step of the speeds' frame, missing
// where no fit exists. A speed counts at a step where it passes the flag
// criterion of the settings' filter; under the filter's concurrency
// requirement every speed must count there. The displacement height of a
// step is the frame's displacement-height column there when it has one and
// a value, else the settings' override when set, else the frame's
// configured height. Speeds at heights within the frame's colocation
// threshold are merged. False without an output, for speeds of no common
// frame, and (outputs all missing) for a single speed; true when fitted.
// Throws std::runtime_error for an output column of a frame.
bool CalculateTimeSeriesShearColumns(const std::vector<CDataColumn*>& speeds,
                                     const CVizadivaSettingsWindShear& settings, CDataColumn* exponent,
                                     CDataColumn* roughness,
                                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
