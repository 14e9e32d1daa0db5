#pragma once
// Name tables of enumerations that settings write as text: an immutable list
// from value to upper-case name, ascending by value and built at compile
// time. The first entry (the smallest value) is the fallback of the lookups.
// Names compare exactly: case matters and nothing is trimmed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace aeolyx_engine_lib {

template <typename TKey>
struct SEnumName {
  TKey value;
  std::string_view name;
};

// What a lookup by name does with a name that is not in the table. Settings
// that act on data reject unknown names: falling back to the first entry
// would quietly do something the user did not ask for.
enum class EUnknownEnumName { FALL_BACK, REJECT };

template <typename TKey, std::size_t N>
class CEnumNameTable {
  static_assert(N > 0, "a name table needs a fallback entry");

 public:
  consteval CEnumNameTable(const SEnumName<TKey> (&entries)[N],
                           EUnknownEnumName unknownNames = EUnknownEnumName::FALL_BACK)
      : m_eUnknownNames(unknownNames) {
    for (std::size_t i = 0; i < N; ++i) {
      m_aEntries[i] = entries[i];
      for (std::size_t j = 0; j < i; ++j) {
        if (!(entries[j].value < entries[i].value) || entries[j].name == entries[i].name) {
          throw "name table entries must ascend by value and have unique names";
        }
      }
    }
  }

  constexpr const std::array<SEnumName<TKey>, N>& GetEntries() const { return m_aEntries; }
  constexpr const SEnumName<TKey>& GetFallback() const { return m_aEntries[0]; }
  constexpr bool RejectsUnknownNames() const { return m_eUnknownNames == EUnknownEnumName::REJECT; }

  constexpr const SEnumName<TKey>* FindValue(TKey value) const {
    for (const SEnumName<TKey>& entry : m_aEntries) {
      if (entry.value == value) {
        return &entry;
      }
    }
    return nullptr;
  }

  constexpr const SEnumName<TKey>* FindName(std::string_view name) const {
    for (const SEnumName<TKey>& entry : m_aEntries) {
      if (entry.name == name) {
        return &entry;
      }
    }
    return nullptr;
  }

 private:
  std::array<SEnumName<TKey>, N> m_aEntries{};
  EUnknownEnumName m_eUnknownNames;
};

template <std::size_t N>
CEnumNameTable(const SEnumName<std::int32_t> (&)[N]) -> CEnumNameTable<std::int32_t, N>;
template <std::size_t N>
CEnumNameTable(const SEnumName<std::int32_t> (&)[N], EUnknownEnumName) -> CEnumNameTable<std::int32_t, N>;

namespace enum_names_detail {

template <typename TKey, typename TValue>
constexpr TKey ToKey(TValue value) {
  if constexpr (std::is_enum_v<TValue>) {
    return static_cast<TKey>(static_cast<std::underlying_type_t<TValue>>(value));
  } else {
    return static_cast<TKey>(value);
  }
}

// Throws "ERROR_SETTINGS_UNKNOWN_NAME" naming the text and the valid names.
[[noreturn]] void ThrowUnknownName(std::string_view name, const std::vector<std::string_view>& validNames);

}  // namespace enum_names_detail

// The name of a value; the fallback entry's name for a value not in the table.
template <typename TKey, std::size_t N, typename TValue>
constexpr std::string_view GetEnumName(const CEnumNameTable<TKey, N>& table, TValue value) {
  const SEnumName<TKey>* entry = table.FindValue(enum_names_detail::ToKey<TKey>(value));
  return entry != nullptr ? entry->name : table.GetFallback().name;
}

// As GetEnumName, but "<unknown>" for a value not in the table (the column
// display settings write it so that reading back keeps the default).
template <typename TKey, std::size_t N, typename TValue>
constexpr std::string_view GetEnumNameOrUnknown(const CEnumNameTable<TKey, N>& table, TValue value) {
  const SEnumName<TKey>* entry = table.FindValue(enum_names_detail::ToKey<TKey>(value));
  return entry != nullptr ? entry->name : std::string_view("<unknown>");
}

// The value of a name, as TResult (the table's key type by default). An
// unknown name gives the fallback value, or throws for a table that rejects
// unknown names.
template <typename TResult = void, typename TKey, std::size_t N>
auto GetEnumFromName(const CEnumNameTable<TKey, N>& table, std::string_view name) {
  using Result = std::conditional_t<std::is_void_v<TResult>, TKey, TResult>;
  const SEnumName<TKey>* entry = table.FindName(name);
  if (entry == nullptr) {
    if (table.RejectsUnknownNames()) {
      std::vector<std::string_view> validNames;
      for (const SEnumName<TKey>& known : table.GetEntries()) {
        validNames.push_back(known.name);
      }
      enum_names_detail::ThrowUnknownName(name, validNames);
    }
    entry = &table.GetFallback();
  }
  return static_cast<Result>(entry->value);
}

// The value of a name; false, with `value` untouched, for an unknown name.
template <typename TKey, std::size_t N, typename TValue>
constexpr bool FindEnumFromName(const CEnumNameTable<TKey, N>& table, std::string_view name, TValue& value) {
  const SEnumName<TKey>* entry = table.FindName(name);
  if (entry == nullptr) {
    return false;
  }
  value = static_cast<TValue>(entry->value);
  return true;
}

// The values of a list of names in list order; unknown names are dropped.
template <typename TResult, typename TKey, std::size_t N>
std::vector<TResult> GetEnumsFromNames(const CEnumNameTable<TKey, N>& table, const std::vector<std::string>& names) {
  std::vector<TResult> values;
  for (const std::string& name : names) {
    TResult value{};
    if (FindEnumFromName(table, name, value)) {
      values.push_back(value);
    }
  }
  return values;
}

}  // namespace aeolyx_engine_lib
