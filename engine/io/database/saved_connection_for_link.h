#pragma once
// The saved connection through which a linked dataset goes back to its
// database copy. The link keeps no password, so the password comes from
// the user's own settings file of the same connection (readable by its
// owner alone) and is never shown or logged.

#include <string>

namespace callbacks {
class CCallbackTransmitter;
}

namespace aeolyx_engine_lib {

struct SDatasetDatabaseLink;
struct SDBConnectionProperties;

// Reads the connection files ("*.xml") of the folder, in name order, and
// takes the first of the link's name that reaches the link's database as
// its user (IsSameDatabase), else the first other that does.
// False, with a status line that names the connection, when none is; files
// that cannot be read are passed over.
bool FindSavedConnectionForLink(const SDatasetDatabaseLink& link, const std::string& folder,
                                SDBConnectionProperties& properties, const callbacks::CCallbackTransmitter& reporter);

}  // namespace aeolyx_engine_lib
