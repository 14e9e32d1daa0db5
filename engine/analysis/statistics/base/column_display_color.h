#pragma once
// The colour a column is drawn in: its automatic colour while the user has
// not chosen one, else the chosen one.

#include <cstdint>

namespace aeolyx_engine_lib {

class CDataColumn;

std::int32_t GetDisplayColor(const CDataColumn& column);
// The colour tables give a mean column's cells: its type's colour; white
// for the other statistics.
std::int32_t GetMeanTypeColor(const CDataColumn& column);

}  // namespace aeolyx_engine_lib
