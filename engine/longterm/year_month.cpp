/*
 * Writes a list of year and month pairs to a binary archive and reads it back, with a u16 schema
 * number of 0 before the list and again before each entry.
 */
#include "engine/longterm/year_month.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archive_schema.h"

namespace aeolyx_engine_lib {

CYearMonth::~CYearMonth() = default;

CYearMonthArray::~CYearMonthArray() = default;

void CYearMonthArray::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, static_cast<std::uint64_t>(m_aMonths.size()));
  for (const CYearMonth& month : m_aMonths) {
    ar(std::uint16_t{0}, month.m_iYear, month.m_iMonthOneIndexed);
  }
}

void CYearMonthArray::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "CYearMonthArray");
  std::uint64_t count = 0;
  ar(count);
  std::vector<CYearMonth> months;
  for (std::uint64_t i = 0; i < count; ++i) {
    utilities::LoadArchiveSchema(ar, 0, "CYearMonth");
    CYearMonth& month = months.emplace_back();
    ar(month.m_iYear, month.m_iMonthOneIndexed);
  }
  // Swapped in only once every entry is read, so a load that throws keeps the old list.
  m_aMonths.swap(months);
}

}  // namespace aeolyx_engine_lib
