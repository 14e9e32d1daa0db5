#pragma once
// Archive forms of settings with provenance. Included by .cpp files only:
// it brings in the archive library.
//
// Binary: the value in its own binary form, then the provenance as i32.
// XML (export form): an element named by the setting's key with the
// children "value" and "how_value_zid_set" (the provenance name).

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/settings/setting_value.h"
#include "engine/vocabulary/settings/settings_enum_names.h"

namespace aeolyx_engine_lib {

// Flags as one byte; enumerations as their 32-bit value; the rest as the
// archive writes them.
template <typename T>
void SaveSettingValue(cereal::BinaryOutputArchive& ar, const T& value) {
  if constexpr (std::is_enum_v<T>) {
    ar(static_cast<std::int32_t>(value));
  } else if constexpr (std::is_same_v<T, SUnitValue>) {
    ar(value.m_iCode, value.m_sText);
  } else if constexpr (std::is_same_v<T, STimePoint>) {
    save(ar, value);
  } else {
    ar(value);
  }
}

template <typename T>
void LoadSettingValue(cereal::BinaryInputArchive& ar, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    // Read as a byte: a damaged file must not yield an invalid bool.
    std::uint8_t byte = 0;
    ar(byte);
    value = byte != 0;
  } else if constexpr (std::is_enum_v<T>) {
    std::int32_t number = 0;
    ar(number);
    value = static_cast<T>(number);
  } else if constexpr (std::is_same_v<T, SUnitValue>) {
    ar(value.m_iCode, value.m_sText);
  } else if constexpr (std::is_same_v<T, STimePoint>) {
    load(ar, value);
  } else {
    ar(value);
  }
}

template <typename T>
void SaveSetting(cereal::BinaryOutputArchive& ar, const SSettingValue<T>& setting) {
  SaveSettingValue(ar, setting.value);
  ar(static_cast<std::int32_t>(setting.how_value_zid_set));
}

template <typename T>
void LoadSetting(cereal::BinaryInputArchive& ar, SSettingValue<T>& setting) {
  LoadSettingValue(ar, setting.value);
  std::int32_t how = 0;
  ar(how);
  setting.how_value_zid_set = static_cast<EHowValueZidSet>(how);
}

// The export form; `writeValue(ar, value)` fills the "value" element.
template <typename T, typename WriteValue>
void SaveSettingXml(cereal::XMLOutputArchive& ar, const char* key, const SSettingValue<T>& setting,
                    WriteValue&& writeValue) {
  ar.setNextName(key);
  ar.startNode();
  ar.setNextName("value");
  ar.startNode();
  writeValue(ar, setting.value);
  ar.finishNode();
  ar(cereal::make_nvp("how_value_zid_set", std::string(GetEnumName(HowValueZidSetNames, setting.how_value_zid_set))));
  ar.finishNode();
}

// Value writers of the export form.
inline void WriteXmlText(cereal::XMLOutputArchive& ar, const std::string& text) { ar.saveValue(text); }
inline void WriteXmlCount(cereal::XMLOutputArchive& ar, std::int64_t count) { ar(cereal::make_nvp("count", count)); }

}  // namespace aeolyx_engine_lib
