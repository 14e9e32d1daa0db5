#pragma once
// The turbines the program ships in the library's Installed folder, so that
// a new user can try the turbine windows before typing a turbine in: the
// published reference turbines (reference_turbines.h), each with its source
// and licence in its notes, and the licence's text beside them. A shipped
// turbine the user deletes stays deleted, one the user changes stays as
// changed.

#include <string>
#include <vector>

#include "engine/vocabulary/turbines/turbine_properties.h"

namespace ui {

// The shipped turbines as the program writes them.
std::vector<aeolyx_engine_lib::CTurbineProperties> MakeShippedTurbines();

// Writes the licence text and each shipped turbine into the Installed
// folder where no file of its name is there yet and the user has not
// deleted it (a file already there stays as it is); the curves the program
// shipped before, modelled from the published figures, give way to the
// published ones. The number of turbine files written. Needs the
// application's profile for the data folder.
std::size_t InstallShippedTurbines();

// The name a turbine earlier versions shipped goes by now ("IEA 15 MW
// reference (IEA-15-240-RWT)" is "IEA Wind 15 MW offshore reference
// (IEA-15-240-RWT)"), so that a kept shortlist finds it; empty for any
// other name.
std::string GetShippedTurbineRenaming(const std::string& earlierName);

// Remembers in the settings that the user deleted the Installed folder's
// file of that name, so that it is not installed again.
void RememberDeletedInstalledTurbine(const std::string& fileName);

}  // namespace ui
