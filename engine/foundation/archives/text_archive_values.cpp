/*
 * Gives readers templated on the archive one name per value kind, each overload passing to the
 * access helpers or reading a named value directly.
 */
#include "engine/foundation/archives/text_archive_values.h"

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>

#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/xml_archive_access.h"

namespace utilities {

bool LoadTextArchiveBool(cereal::XMLInputArchive& ar, const char* name) { return LoadXmlBool(ar, name); }

bool LoadTextArchiveBool(cereal::JSONInputArchive& ar, const char* name) {
  bool value = false;
  // The result can be ignored: an absent name leaves the position where it was, and the named read
  // below then throws.
  TrySearch(ar, name);
  ar(cereal::make_nvp(name, value));
  return value;
}

float LoadTextArchiveFloat(cereal::XMLInputArchive& ar, const char* name) {
  float value = 0.0f;
  ar(cereal::make_nvp(name, value));
  return value;
}

float LoadTextArchiveFloat(cereal::JSONInputArchive& ar, const char* name) {
  float value = 0.0f;
  LoadJsonFloat(ar, name, value);
  return value;
}

}  // namespace utilities
