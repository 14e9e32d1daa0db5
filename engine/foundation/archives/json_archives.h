#pragma once
// The program's JSON reader: cereal's JSON input archive with the switch
// that passes over members whose value is null (json_archive_access.h reads
// through it), reading every number through our own conversion. This
// header pulls cereal in: .cpp files only.

#include <iosfwd>
#include <sstream>
#include <string>
#include <string_view>

#include <cereal/archives/json.hpp>

namespace utilities {

// The text with every number read by std::from_chars and spelled as the
// parser is to read it: an integer that fits 64 bits as it stands, any
// other number in the shortest exact form, zero as "0.0" (RapidJSON 1.1's
// exact parser reads some spellings of zero, and numbers of more than 24
// significant digits, wrong). A number too small for a double is zero; one
// too large throws cereal::Exception, which readers report as a damaged
// file. Texts stay as they are; numbers that JSON does not allow are left
// for the parser to refuse.
std::string WithCheckedNumbers(std::string_view text);

// The JSON text that the archive parses, made before the archive.
struct SJSONText {
  explicit SJSONText(std::istream& stream);
  std::istringstream m_stream;
};

class CJSONInputArchive final : private SJSONText, public cereal::JSONInputArchive {
 public:
  CJSONInputArchive(std::istream& stream, bool skipNullMembers)
      : SJSONText(stream), cereal::JSONInputArchive(m_stream), m_bSkipNullMembers(skipNullMembers) {}

  bool SkipsNullMembers() const { return m_bSkipNullMembers; }

 private:
  bool m_bSkipNullMembers;
};

}  // namespace utilities
