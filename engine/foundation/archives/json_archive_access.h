#pragma once
// What the JSON archive reader lacks: optional keys (it otherwise throws
// for a named value that is not there), floats written as texts, and
// members whose value is null.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace utilities {

// Looks for a member of exactly that name (same length, same bytes) in the
// JSON object being read. Found: it becomes the next value to be read and
// the result is true. Absent: false, and the reading position stays.
bool TrySearch(cereal::JSONInputArchive& ar, const char* name);
// The same question as HasKey of an XML archive (xml_archive_access.h), for
// readers written once for both archives.
inline bool HasKey(cereal::JSONInputArchive& ar, const char* key) { return TrySearch(ar, key); }

// The switch of the reader of json_archives.h that makes LoadJsonFloat
// pass over members whose value is null; false for a plain reader.
bool SkipsNullMembers(const cereal::JSONInputArchive& ar);

// Reads a floating-point member (the next value when `name` is null): a
// number, or a text that converts completely to a number ("12.5", not
// "12.5 m"). A null value, when the archive skips nulls, is passed over:
// false, and the value stays. Any other value, and a text that does not
// convert, throw cereal::Exception; an absent member throws as the archive
// does.
bool LoadJsonFloat(cereal::JSONInputArchive& ar, const char* name, double& value);
bool LoadJsonFloat(cereal::JSONInputArchive& ar, const char* name, float& value);
// The same, except that a text which does not convert completely to a
// float, or lies outside the float range, leaves the value as it is
// (false) instead of throwing.
bool LoadJsonFloatKeepingBadText(cereal::JSONInputArchive& ar, const char* name, float& value);

// One member of an object read by LoadJsonNumberMembers: its name, its
// number (a number, or a text that converts completely), and otherwise
// the value as the file gives it: a text's characters, "null", "true",
// "false", "{...}" or "[...]".
struct SJsonNumberMember {
  std::string m_sName;
  std::optional<double> m_odValue;
  std::string m_sText;
};

// The members of the object that is the next value, in file order, and
// the reader past it; a value that is no object gives false and is passed
// over too. No member's value throws.
bool LoadJsonNumberMembers(cereal::JSONInputArchive& ar, std::vector<SJsonNumberMember>& members);

// Enters the array member and calls `read` once per element, with the
// reader inside that element. An absent member throws as the archive does.
void LoadJsonArray(cereal::JSONInputArchive& ar, const char* name, const std::function<void()>& read);

}  // namespace utilities
