#pragma once
// A family of classes chosen by a kind number and open to new members: each
// member enters itself under its kind with its name and the function that
// makes it, from the registration call of the layer that holds it (run once
// at start-up, and by each test program before its tests). The family's own
// code asks the registry and never names its members. Only .cpp files of a
// family include this header.

#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace aeolyx_engine_lib {

// `TMake` is a plain function pointer, so that a second registration of a
// kind can be told apart from a repeated one.
template <typename TMake>
class TKindRegistry {
 public:
  // The name must outlive the program (a text literal). A kind enters once;
  // registering it again with the same name and function changes nothing,
  // and another member for a kind already taken is a program error
  // (std::logic_error naming both).
  void Register(std::int32_t kind, std::string_view name, TMake make) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto [entry, added] = m_mapEntries.try_emplace(kind, SEntry{name, make});
    if (!added && (entry->second.m_sName != name || entry->second.m_make != make)) {
      throw std::logic_error("Kind " + std::to_string(kind) + " is registered for " +
                             std::string(entry->second.m_sName) + " and again for " + std::string(name));
    }
  }

  // Null for a kind that nothing registered.
  TMake FindMake(std::int32_t kind) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_mapEntries.find(kind);
    return found != m_mapEntries.end() ? found->second.m_make : nullptr;
  }

  // Empty for a kind that nothing registered.
  std::string_view FindName(std::int32_t kind) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_mapEntries.find(kind);
    return found != m_mapEntries.end() ? found->second.m_sName : std::string_view();
  }

  // In ascending order.
  std::vector<std::int32_t> GetKinds() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::int32_t> kinds;
    kinds.reserve(m_mapEntries.size());
    for (const auto& [kind, entry] : m_mapEntries) {
      kinds.push_back(kind);
    }
    return kinds;
  }

 private:
  struct SEntry {
    std::string_view m_sName;
    TMake m_make;
  };

  mutable std::mutex m_mutex;
  std::map<std::int32_t, SEntry> m_mapEntries;
};

}  // namespace aeolyx_engine_lib
