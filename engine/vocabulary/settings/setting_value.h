#pragma once
// An import setting together with where its value came from: the built-in
// default, detection in the file, the rules of a file type, or the user (the
// import wizard or a settings file). A weaker source never overwrites a
// stronger one, and exports show how each value was obtained.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/vocabulary/import/import_enums.h"

namespace aeolyx_engine_lib {

// Whether a value from `incoming` may replace one from `current`: DEFAULT
// never replaces anything, every other source replaces the same or a
// weaker one.
constexpr bool CanReplaceSetting(EHowValueZidSet current, EHowValueZidSet incoming) {
  return incoming != EHowValueZidSet::DEFAULT && incoming >= current;
}

template <typename T>
struct SSettingValue {
  T value{};
  EHowValueZidSet how_value_zid_set = EHowValueZidSet::DEFAULT;

  SSettingValue() = default;
  // A default value (provenance DEFAULT).
  explicit SSettingValue(T initial) : value(std::move(initial)) {}

  // Takes the value and its provenance when the precedence allows; false,
  // with nothing changed, otherwise.
  bool Set(T newValue, EHowValueZidSet how) {
    if (!CanReplaceSetting(how_value_zid_set, how)) {
      return false;
    }
    value = std::move(newValue);
    how_value_zid_set = how;
    return true;
  }
  // Takes the other's value and provenance when the precedence allows.
  bool MergeFrom(const SSettingValue& other) { return Set(other.value, other.how_value_zid_set); }
  // Anything but the built-in default.
  bool IsSet() const { return how_value_zid_set != EHowValueZidSet::DEFAULT; }

  friend bool operator==(const SSettingValue&, const SSettingValue&) = default;
};

// A unit code and, for a unit the table does not know (code 0), its text.
struct SUnitValue {
  std::int32_t m_iCode = 0;
  std::string m_sText;

  friend bool operator==(const SUnitValue&, const SUnitValue&) = default;
};

}  // namespace aeolyx_engine_lib
