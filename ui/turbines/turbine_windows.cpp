#include "ui/turbines/turbine_windows.h"

#include "widgets/panes/window_factory.h"

namespace ui {

void RegisterTurbineWindows(CAnalysisWindowFactory& /*windows*/) {}

}  // namespace ui
