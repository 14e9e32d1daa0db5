#pragma once
// The turbines the program ships in the library's Installed folder, so that
// a new user can try the turbine windows before typing a turbine in: public
// reference turbines whose defining figures are openly published, each with
// its source and licence in its notes.

#include <string>
#include <vector>

#include "engine/vocabulary/turbines/turbine_properties.h"

namespace ui {

// The shipped turbines as the program writes them.
std::vector<aeolyx_engine_lib::CTurbineProperties> MakeShippedTurbines();

// Writes each shipped turbine into the Installed folder where no file of
// its name is there yet (a file already there stays as it is); the number
// of files written. Needs the application's profile for the data folder.
std::size_t InstallShippedTurbines();

}  // namespace ui
