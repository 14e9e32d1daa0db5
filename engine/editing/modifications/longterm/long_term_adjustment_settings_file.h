#pragma once
// The content of a long-term adjustment's settings file, XML or JSON: the
// compared datasets and columns, the comparison step and restrictions, the
// settings of the chosen method, and the action to take with the result.
// The file itself (declaration, root element, opening) is the settings-file
// frame's.

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CLongTermAdjustment;

// "settings" and, when the adjustment has one, "action".
void WriteSettingsXML(const CLongTermAdjustment& adjustment, cereal::XMLOutputArchive& ar);
void WriteSettingsJSON(const CLongTermAdjustment& adjustment, cereal::JSONOutputArchive& ar);
// Reads into a copy of the adjustment and takes the copy's settings over
// only when the whole content was read: an error (a missing required key,
// a value of the wrong type, "extension_settings" without its speed
// algorithms, too many algorithms) leaves the adjustment as it was and
// passes to the caller.
void ReadSettingsXML(CLongTermAdjustment& adjustment, cereal::XMLInputArchive& ar);
void ReadSettingsJSON(CLongTermAdjustment& adjustment, cereal::JSONInputArchive& ar);

}  // namespace aeolyx_engine_lib
