/*
 * Compares two stored column statistics whole, taking integers exactly and floating-point figures
 * through utilities::AreAlmostEqualFloat with one shared tolerance.
 */
#include "engine/io/workbookfiles/legacy_mod_results_before_and_after.h"

#include <cstddef>

#include "engine/foundation/numbers/numeric_helpers.h"

namespace LegacyFileOpen {
namespace {

constexpr float kLegacyStatsTolerance = 0.0001f;

}  // namespace

bool SLegacyColumnStats::operator==(const SLegacyColumnStats& other) const {
  if (m_nCount != other.m_nCount || m_iSixth != other.m_iSixth || m_iLast != other.m_iLast) {
    return false;
  }
  const std::array<float, 4> figures = {m_fMean, m_fMin, m_fMax, m_fFifth};
  const std::array<float, 4> otherFigures = {other.m_fMean, other.m_fMin, other.m_fMax, other.m_fFifth};
  // One index walks the four named figures and m_afFurther together, so both must keep the same
  // length.
  for (std::size_t i = 0; i < figures.size(); ++i) {
    if (!utilities::AreAlmostEqualFloat(figures[i], otherFigures[i], kLegacyStatsTolerance) ||
        !utilities::AreAlmostEqualFloat(m_afFurther[i], other.m_afFurther[i], kLegacyStatsTolerance)) {
      return false;
    }
  }
  return true;
}

}  // namespace LegacyFileOpen
