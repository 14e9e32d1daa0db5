#pragma once
// The writer of the basic site suitability window's report: its definition
// from the report folders (or the program's own) and the report generator
// run on copies of the window's units.

#include "widgets/application_services.h"

namespace ui {

SSiteSuitabilityReportWriter MakeSiteSuitabilityReportWriter();

}  // namespace ui
