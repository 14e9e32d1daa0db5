#include "engine/foundation/json_archive_access.h"

#include <cereal/archives/json.hpp>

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

}  // namespace utilities
