#pragma once
// The program's JSON reader: cereal's JSON input archive with the switch
// that passes over members whose value is null (json_archive_access.h reads
// through it), reading every number through our own conversion. This
// header pulls cereal in: .cpp files only.

#include <iosfwd>
#include <sstream>

#include <cereal/archives/json.hpp>

namespace utilities {

// The JSON document that the archive reads, parsed before the archive.
// RapidJSON keeps every number as its text and std::from_chars converts it
// (RapidJSON 1.1's own conversion reads some spellings wrong and reaches
// undefined behaviour on others): an integer that fits 64 bits stays an
// integer, any other number is a double; one too small for a double is
// zero, one too large throws cereal::Exception, which readers report as a
// damaged file, as they report a text that is no JSON (for which the
// parser's cereal::RapidJSONException is thrown). The parse does not
// recurse, so that no nesting exhausts the stack.
struct SJSONDocument {
  explicit SJSONDocument(std::istream& stream);
  RAPIDJSON_NAMESPACE::Document m_document;
  // What cereal's archive parses itself before it is given the document.
  std::istringstream m_emptyText{"{}"};
};

class CJSONInputArchive final : private SJSONDocument, public cereal::JSONInputArchive {
 public:
  CJSONInputArchive(std::istream& stream, bool skipNullMembers);

  bool SkipsNullMembers() const { return m_bSkipNullMembers; }

 private:
  bool m_bSkipNullMembers;
};

}  // namespace utilities
