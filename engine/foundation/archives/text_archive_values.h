#pragma once
// Named switches and floats of settings files, read the same way from XML
// and JSON, so that a reader written once for both archives calls one
// name: XML switches as the engine reads them ("true" or "yes" in any
// letter case), JSON floats as numbers or texts that are whole numbers
// (json_archive_access.h). An absent member throws as the archive does.

#include "engine/foundation/archives/archive_fwd.h"

namespace utilities {

bool LoadTextArchiveBool(cereal::XMLInputArchive& ar, const char* name);
bool LoadTextArchiveBool(cereal::JSONInputArchive& ar, const char* name);
float LoadTextArchiveFloat(cereal::XMLInputArchive& ar, const char* name);
float LoadTextArchiveFloat(cereal::JSONInputArchive& ar, const char* name);

}  // namespace utilities
