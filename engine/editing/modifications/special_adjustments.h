#pragma once
// The special adjustments of mean wind speeds (modification kind 100010)
// applied to a frame: the runner's work on its settings.

#include <memory>

#include "engine/model/special_adjustments_settings.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataFrame;
class CModResultsBeforeAndAfter;

// Applies the adjustment to the frame of the settings' dataset: each
// section's mean speed column over the steps of the section's range at
// which the speed and its partner (turbulence intensity, or the standard
// deviation of the associated direction) both hold valid data that the
// frame's flags admit; a speed is read with its partner at the same step.
// Sections without a suitable column or partner are skipped. Whether a
// value changed; another dataset ID or an unknown kind changes nothing.
// The receiver sees a progress task "PerformSpecialAdjustmentsNRG40" or
// "PerformSpecialAdjustmentsRMYoung" with one step per section.
bool AdjustDataFrame(const CModSettingsSpecialAdjustments& settings, CDataFrame& frame,
                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
// The same, with the statistics of the sections' columns before and
// after recorded in the results (emptied when nothing changed).
bool ApplySpecialAdjustments(const CModSettingsSpecialAdjustments& settings, CDataFrame& frame,
                             CModResultsBeforeAndAfter& results,
                             const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});

// The NRG #40 speed corrected by the turbulence intensity at the same step.
float AdjustSpeedForTurbulenceIntensity(float speed, float turbulenceIntensity);
// The RM Young speed corrected by the direction's standard deviation in
// degrees, limited to 0..30.
float AdjustSpeedForDirectionSpread(float speed, float directionSD);

}  // namespace aeolyx_engine_lib
