#pragma once
// The colour a column is drawn in: its automatic colour while the user has
// not chosen one, else the chosen one.

#include <cstdint>

namespace aeolyx_engine_lib {

class CDataColumn;

std::int32_t GetDisplayColor(const CDataColumn& column);

}  // namespace aeolyx_engine_lib
