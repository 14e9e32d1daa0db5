#pragma once
// A float setting that may be switched off (a minimum speed, an override of
// a displacement height): the value is kept while the setting is off.

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class COptionalFloat {
 public:
  COptionalFloat() = default;
  COptionalFloat(float value, bool isSet) : m_fValue(value), m_bIsSet(isSet) {}
  COptionalFloat(const COptionalFloat&) = default;
  COptionalFloat& operator=(const COptionalFloat&) = default;
  virtual ~COptionalFloat();

  // Switches the setting on. The value changes only when it differs from
  // the stored one by more than a relative 1e-4 (absolute next to 0); true
  // when the value or the switch changed.
  bool SetValue(float value);

  // Switches equal and values equal under the same tolerance, compared
  // also while the setting is off.
  bool operator==(const COptionalFloat& other) const;
  bool operator!=(const COptionalFloat& other) const { return !(*this == other); }

  // Binary: u16 schema 0 ("COptionalFloat"), the value (f32), the switch (u8).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  float m_fValue = 0.0f;
  bool m_bIsSet = false;
};

}  // namespace aeolyx_engine_lib
