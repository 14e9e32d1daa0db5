#pragma once
// What the XML archive reader offers no call for: the attributes and the
// children of the element being read (the one whose load function runs).

#include <optional>
#include <string>

#include "engine/foundation/archive_fwd.h"

namespace utilities {

// The attribute's text; absent when the element has no such attribute.
std::optional<std::string> GetXmlAttribute(cereal::XMLInputArchive& ar, const char* name);
// The element's own name.
std::string GetXmlElementName(cereal::XMLInputArchive& ar);
// Whether the element has a child element of that name.
bool HasXmlChild(cereal::XMLInputArchive& ar, const char* name);

}  // namespace utilities
