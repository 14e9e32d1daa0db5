/*
 * Hands the sensor list's ID and the radio texts to the shared pane, then prepares the definition
 * once that member exists.
 */
#include "ui/dataset/subdlg_cc_shear_direction.h"

namespace ui {

CSubdlgCCShearDirection::CSubdlgCCShearDirection(aeolyx_engine_lib::CDataFrame* pDataFrame,
    const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited, ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCCShear(pDataFrame, pEdited, pHost, pParent, kSensorListID, {"Calculate using", "all direction sensors", "specific direction sensors:"}) {
  PrepareDefinition();
}

}  // namespace ui
