#pragma once
// A linear correction of values: value x scale + offset.

namespace aeolyx_engine_lib {

struct SScaleOffset {
  float m_fScale = 1.0f;
  float m_fOffset = 0.0f;

  friend bool operator==(const SScaleOffset&, const SScaleOffset&) = default;
};

}  // namespace aeolyx_engine_lib
