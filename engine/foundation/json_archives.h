#pragma once
// The program's JSON reader: cereal's JSON input archive with the switch
// that passes over members whose value is null (json_archive_access.h reads
// through it), reading a zero with an exponent as zero. This header pulls
// cereal in: .cpp files only.

#include <iosfwd>
#include <sstream>
#include <string>

#include <cereal/archives/json.hpp>

namespace utilities {

// The text with the exponent of every number whose digits are all zeros
// ("0e94", "-0.0E+400") turned into spaces: RapidJSON 1.1's exact number
// parser reads such a zero as a huge number. Texts stay as they are, and
// so does every offset.
std::string WithExponentsOfZerosBlanked(std::string text);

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
