#pragma once
// What the XML archive reader offers no call for: the attributes and the
// children of the element being read (the one whose load function runs),
// and the engine's reading of XML booleans.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/foundation/archives/archive_fwd.h"

namespace utilities {

// The attribute's text; absent when the element has no such attribute.
std::optional<std::string> GetXmlAttribute(cereal::XMLInputArchive& ar, const char* name);
// Whether the element has a child element of that name.
bool HasXmlChild(cereal::XMLInputArchive& ar, const char* name);
// The same question as HasKey of a JSON archive (json_archive_access.h), for
// readers written once for both archives.
inline bool HasKey(cereal::XMLInputArchive& ar, const char* key) { return HasXmlChild(ar, key); }
// The element's own name; empty outside any element.
std::string GetXmlElementName(cereal::XMLInputArchive& ar);
// The name of the child that a read without a name takes next; absent when
// every child has been read.
std::optional<std::string> GetNextXmlChildName(cereal::XMLInputArchive& ar);

// Opens the XML file and reads the root's first element with `read`, inside
// that element, when `accept` takes its name. False when the file does not
// open, holds no element or the name is refused; the archive's exceptions
// pass to the caller.
bool ReadFirstXmlElement(const std::string& path, const std::function<bool(const std::string&)>& accept,
                         const std::function<void(cereal::XMLInputArchive&)>& read);

// A load that catches the reader's exceptions and reads on must first close
// the elements a failed read left open, or every later read is off by those
// elements (and a list's reader walks past its last item). Made at the top
// of such a load, before its try: leaving the scope closes every element
// opened inside it since.
class CXmlReadScope final {
 public:
  explicit CXmlReadScope(cereal::XMLInputArchive& ar);
  ~CXmlReadScope();
  CXmlReadScope(const CXmlReadScope&) = delete;
  CXmlReadScope& operator=(const CXmlReadScope&) = delete;

 private:
  cereal::XMLInputArchive* m_pArchive;
  std::size_t m_iDepth;
};

// The text of the child element of that name.
std::string LoadXmlText(cereal::XMLInputArchive& ar, const char* name);

// XML booleans are written "true" and "false" and read as true for "true"
// and "yes" in any letter case; every other text is false.
bool XmlTextToBool(std::string_view text);
// The text of the child element, read as a boolean.
bool LoadXmlBool(cereal::XMLInputArchive& ar, const char* name);

}  // namespace utilities
