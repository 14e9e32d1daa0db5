#pragma once
// The program's JSON reader: cereal's JSON input archive with the switch
// that passes over members whose value is null (json_archive_access.h reads
// through it), reading every spelling of zero as zero. This header pulls
// cereal in: .cpp files only.

#include <iosfwd>
#include <sstream>
#include <string>

#include <cereal/archives/json.hpp>

namespace utilities {

// The text with every number that is zero as a double written as "0" or
// "0.0" and spaces: a number whose digits are all zeros ("0e94", "-0.0E+400",
// "0.000...0") or whose first significant digit lies below 1e-330 (which
// underflows anyway). RapidJSON 1.1's exact number parser reads such a
// zero as a huge number or fails inside on it. Numbers are read as the
// parser reads them (a second point ends one); texts stay as they are, and
// so does every offset.
std::string WithZerosShortened(std::string text);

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
