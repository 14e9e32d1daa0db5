/*
 * Turns an outcome's state and counts into a short reason, which is empty for a figure that was
 * made.
 */
#include "engine/vocabulary/statistics/figure_outcome.h"

namespace aeolyx_engine_lib {

std::string CFigureOutcome::GetReasonText() const {
  switch (m_eNotMade) {
    case ENotMade::NO_VALUE:
      // A need above 1 marks a figure of pairs; OfValues sets the need to 1.
      return m_nNeeded > 1 ? "No concurrent pair" : "No value";
    case ENotMade::TOO_FEW_VALUES:
      return "Too few pairs for a fit (" + std::to_string(m_nCount) + " of " + std::to_string(m_nNeeded) + ")";
    case ENotMade::NO_SPREAD:
      return "No spread of the pairs for a fit";
    case ENotMade::NOT_FITTED:
      return "The pairs could not be fitted";
    case ENotMade::MADE:
      break;
  }
  return {};
}

}  // namespace aeolyx_engine_lib
