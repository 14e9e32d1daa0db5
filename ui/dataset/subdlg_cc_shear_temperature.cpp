/*
 * Builds the temperature pane by handing its list ID and captions to CSubdlgCCShear, preparing the
 * definition only after the base is constructed.
 */
#include "ui/dataset/subdlg_cc_shear_temperature.h"

namespace ui {

CSubdlgCCShearTemperature::CSubdlgCCShearTemperature(aeolyx_engine_lib::CDataFrame* pDataFrame,
    const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited, ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCCShear(pDataFrame, pEdited, pHost, pParent, kSensorListID, {"Calculate using", "all temperature sensors", "specific temperature sensors:"}) {
  PrepareDefinition();
}

}  // namespace ui
