/*
 * Stores and reloads a single difference, and classifies its state for display and for deciding
 * whether it is settled. The states are plain integers, so values outside the enum must be
 * expected.
 */
#include "engine/vocabulary/discrepancies/discrepancy.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/archives/archive_schema.h"

namespace aeolyx_engine_lib {

CDiscrepancy::~CDiscrepancy() = default;

void CDiscrepancy::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, m_eKind, m_sObject, m_sProperty, m_sLHS, m_sRHS, m_eState, static_cast<std::uint8_t>(m_bMarked));
}

void CDiscrepancy::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "CDiscrepancy");
  // The switch travels as one byte, so it is read into a byte and then converted; any nonzero
  // value counts as marked.
  std::uint8_t marked = 0;
  ar(m_eKind, m_sObject, m_sProperty, m_sLHS, m_sRHS, m_eState, marked);
  m_bMarked = marked != 0;
  // Drops the note of an object that is being reused.
  m_sNote.clear();
}

std::string_view GetDiscrepancyStateText(std::int32_t state) {
  switch (state) {
    case CDiscrepancy::NO_STATE:
      return "<na>";
    case CDiscrepancy::DISCREPANCY:
      return "Discrepancy";
    case CDiscrepancy::CONFLICT:
      return "Conflict";
    case CDiscrepancy::RESOLVED_LHS:
      return "Resolved-LHS";
    case CDiscrepancy::RESOLVED_RHS:
      return "Resolved-RHS";
    case CDiscrepancy::RESOLVED_OTHER:
      return "Resolved-Other";
    case CDiscrepancy::UNRESOLVED:
      return "Unresolved";
    case CDiscrepancy::UNRESOLVABLE:
      return "Unresolvable";
    case CDiscrepancy::DB_REVISION_8:
      return "DB rev 8";
    default:
      return {};
  }
}

// Tests number ranges, 10 to 12 and 110 to 112, so CONFLICT (100) and UNRESOLVED (140) are not
// settled. A new state numbered within either range would count as settled.
bool IsSettledDiscrepancy(std::int32_t state) {
  return (state >= CDiscrepancy::DISCREPANCY && state <= CDiscrepancy::DISCREPANCY_TOOK_RHS) ||
         (state >= CDiscrepancy::RESOLVED_LHS && state <= CDiscrepancy::RESOLVED_OTHER);
}

}  // namespace aeolyx_engine_lib
