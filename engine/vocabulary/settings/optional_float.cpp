/*
 * Updates, compares and archives a float that keeps its value while switched off.
 */
#include "engine/vocabulary/settings/optional_float.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {

namespace {

constexpr double kTolerance = 1e-4;

}  // namespace

COptionalFloat::~COptionalFloat() = default;

bool COptionalFloat::SetValue(float value) {
  const bool switched = !m_bIsSet;
  m_bIsSet = true;
  // The comparison is with the stored value, which a close one does not replace, so small steps
  // cannot creep: after 4.0, 4.0002 is dropped.
  if (utilities::AreAlmostEqual(m_fValue, value, kTolerance)) {
    return switched;
  }
  m_fValue = value;
  return true;
}

bool COptionalFloat::operator==(const COptionalFloat& other) const {
  return m_bIsSet == other.m_bIsSet && utilities::AreAlmostEqual(m_fValue, other.m_fValue, kTolerance);
}

void COptionalFloat::save(cereal::BinaryOutputArchive& ar) const {
  // Field order and widths must match load: 2 + 4 + 1 bytes.
  ar(std::uint16_t{0}, m_fValue, static_cast<std::uint8_t>(m_bIsSet));
}

void COptionalFloat::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "COptionalFloat");
  std::uint8_t isSet = 0;
  ar(m_fValue, isSet);
  m_bIsSet = isSet != 0;
}

}  // namespace aeolyx_engine_lib
