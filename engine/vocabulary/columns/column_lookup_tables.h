#pragma once
// Fixed tables that tie the column vocabulary together: the physical
// quantity that each measurement type measures, the unit a column of a type
// gets when none is known, and the subtype that a statistic code of the NDF
// logger format stands for.

#include <array>
#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

struct SQuantityTypes {
  std::int32_t m_iQuantity;  // quantity code of the unit table
  std::vector<std::int32_t> m_aTypes;
};

// Ascending by quantity. SHEAR_SPD (20) is listed under unitless and length.
extern const std::array<SQuantityTypes, 14> QuantityTypeTable;

// The first quantity, in ascending order, whose list holds the type; 0 when
// none does.
std::int32_t GetQuantityOfColumnType(std::int32_t type);
// The unit a column of the type gets when none is known; 0 for a type not in
// the table.
std::int32_t GetDefaultUnitOfColumnType(std::int32_t type);
// The subtype of an NDF channel's statistic code; 0 for a code not known.
std::int32_t GetSubtypeOfNDFStatisticCode(std::uint8_t code);

}  // namespace aeolyx_engine_lib
