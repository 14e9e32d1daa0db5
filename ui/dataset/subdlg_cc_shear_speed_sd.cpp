/*
 * Builds the speed SD pane by handing its list ID and captions to CSubdlgCCShear, then prepares
 * the definition once its own members exist.
 */
#include "ui/dataset/subdlg_cc_shear_speed_sd.h"

namespace ui {

CSubdlgCCShearSpeedSD::CSubdlgCCShearSpeedSD(aeolyx_engine_lib::CDataFrame* pDataFrame,
    const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited, ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCCShear(pDataFrame, pEdited, pHost, pParent, kSensorListID, {"Calculate using", "all speed SD columns", "specific speed SD columns:"}) {
  PrepareDefinition();
}

}  // namespace ui
