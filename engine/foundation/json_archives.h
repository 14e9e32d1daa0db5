#pragma once
// The program's JSON reader: cereal's JSON input archive with the switch
// that passes over members whose value is null (json_archive_access.h reads
// through it). This header pulls cereal in: .cpp files only.

#include <iosfwd>

#include <cereal/archives/json.hpp>

namespace utilities {

class CJSONInputArchive final : public cereal::JSONInputArchive {
 public:
  CJSONInputArchive(std::istream& stream, bool skipNullMembers)
      : cereal::JSONInputArchive(stream), m_bSkipNullMembers(skipNullMembers) {}

  bool SkipsNullMembers() const { return m_bSkipNullMembers; }

 private:
  bool m_bSkipNullMembers;
};

}  // namespace utilities
