#pragma once
// How a data frame's query view picks columns of a type key for a caller:
// mode 0 every visible column of the key, 1 the primary column, 2 the
// column nearest a height. Kept apart so the workbook's query view can pass
// one along without the frame's view.

#include <cstdint>

namespace aeolyx_engine_lib {

struct SColumnSelector {
  std::int32_t m_iMode = 0;
  float m_fHeightInMetres = 0.0f;
};

}  // namespace aeolyx_engine_lib
