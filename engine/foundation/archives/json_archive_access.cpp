#include "engine/foundation/archives/json_archive_access.h"

#include <charconv>
#include <string>

#include "engine/foundation/archives/json_archives.h"

namespace utilities {
namespace {

// The reader keeps its stack of open objects private; the one explicit
// instantiation below may name it and defines the friend that reaches it.
auto& IteratorStack(cereal::JSONInputArchive& ar);

template <auto Member>
struct SIteratorStackAccess {
  friend auto& IteratorStack(cereal::JSONInputArchive& ar) { return ar.*Member; }
};

template struct SIteratorStackAccess<&cereal::JSONInputArchive::itsIteratorStack>;

}  // namespace

bool TrySearch(cereal::JSONInputArchive& ar, const char* name) {
  auto& stack = IteratorStack(ar);
  if (stack.empty()) {
    return false;
  }
  try {
    // Moves to the member when it is there and throws, without moving,
    // when it is not. A member name that is not a string is a malformed
    // document and passes on.
    stack.back().search(name);
    return true;
  } catch (const cereal::RapidJSONException&) {
    throw;
  } catch (const cereal::Exception&) {
    return false;
  }
}

bool SkipsNullMembers(const cereal::JSONInputArchive& ar) {
  const auto* adapter = dynamic_cast<const CJSONInputArchive*>(&ar);
  return adapter != nullptr && adapter->SkipsNullMembers();
}

namespace {

// The member as a number, or a text that converts completely to T (null:
// false, when the archive skips nulls). A text that does not convert
// throws, or with `keepBadText` gives false; either way the member is
// passed.
template <typename T>
bool ReadNumberMember(cereal::JSONInputArchive& ar, const char* name, T& value, bool keepBadText) {
  auto& stack = IteratorStack(ar);
  if (stack.empty()) {
    throw cereal::Exception("No JSON object to read a float from");
  }
  if (name != nullptr) {
    stack.back().search(name);
  }
  const auto& member = stack.back().value();
  T read = 0;
  if (member.IsNumber()) {
    read = static_cast<T>(member.GetDouble());
  } else if (member.IsNull() && SkipsNullMembers(ar)) {
    ++stack.back();
    return false;
  } else if (member.IsString()) {
    const char* first = member.GetString();
    const char* last = first + member.GetStringLength();
    const auto [end, error] = std::from_chars(first, last, read);
    if (error != std::errc() || end != last || first == last) {
      if (!keepBadText) {
        throw cereal::Exception("JSON text is not a number: " + std::string(first, last));
      }
      ++stack.back();
      return false;
    }
  } else {
    throw cereal::Exception(std::string("JSON value is not a number") + (name != nullptr ? std::string(": ") + name : ""));
  }
  ++stack.back();
  value = read;
  return true;
}

}  // namespace

bool LoadJsonFloat(cereal::JSONInputArchive& ar, const char* name, double& value) {
  return ReadNumberMember(ar, name, value, false);
}

bool LoadJsonFloatKeepingBadText(cereal::JSONInputArchive& ar, const char* name, float& value) {
  return ReadNumberMember(ar, name, value, true);
}

bool LoadJsonFloat(cereal::JSONInputArchive& ar, const char* name, float& value) {
  double read = 0.0;
  if (!LoadJsonFloat(ar, name, read)) {
    return false;
  }
  value = static_cast<float>(read);
  return true;
}

bool LoadJsonNumberMembers(cereal::JSONInputArchive& ar, std::vector<SJsonNumberMember>& members) {
  members.clear();
  auto& stack = IteratorStack(ar);
  if (stack.empty()) {
    throw cereal::Exception("No JSON object to read members from");
  }
  const auto& object = stack.back().value();
  ++stack.back();
  if (!object.IsObject()) {
    return false;
  }
  for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
    SJsonNumberMember read;
    read.m_sName.assign(member->name.GetString(), member->name.GetStringLength());
    const auto& value = member->value;
    if (value.IsNumber()) {
      read.m_odValue = value.GetDouble();
    } else if (value.IsString()) {
      read.m_sText.assign(value.GetString(), value.GetStringLength());
      double number = 0.0;
      const char* first = read.m_sText.data();
      const char* last = first + read.m_sText.size();
      const auto [end, error] = std::from_chars(first, last, number);
      if (error == std::errc() && end == last && first != last) {
        read.m_odValue = number;
      }
    } else if (value.IsNull()) {
      read.m_sText = "null";
    } else if (value.IsBool()) {
      read.m_sText = value.GetBool() ? "true" : "false";
    } else {
      read.m_sText = value.IsObject() ? "{...}" : "[...]";
    }
    members.push_back(std::move(read));
  }
  return true;
}

void LoadJsonArray(cereal::JSONInputArchive& ar, const char* name, const std::function<void()>& read) {
  ar.setNextName(name);
  ar.startNode();
  cereal::size_type count = 0;
  ar.loadSize(count);
  for (cereal::size_type i = 0; i < count; ++i) {
    ar.startNode();
    read();
    ar.finishNode();
  }
  ar.finishNode();
}

}  // namespace utilities
