/*
 * Writes and reads back the record of a results object whose one item of its own is a changed
 * switch, with load taking the parts in the order save put them.
 */
#include "engine/editing/modifications/mod_results_dull.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kDullResultsSchema = 0;

}  // namespace

CModResultsDull::CModResultsDull() : IModResults(MOD_RESULTS_DULL) {}

CModResultsDull::~CModResultsDull() = default;

void CModResultsDull::save(cereal::BinaryOutputArchive& ar) const {
  ar(kDullResultsSchema);
  SaveHeader(ar);
  ar(static_cast<std::uint8_t>(m_bChanged ? 1 : 0));
}

void CModResultsDull::load(cereal::BinaryInputArchive& ar) {
  // Checked, unlike the older readers: a newer record would be misread.
  utilities::LoadArchiveSchema(ar, kDullResultsSchema, "CModResultsDull");
  // The header has to be read before the switch: save put it first, and a binary archive finds
  // values by position alone.
  serialize(ar);
  utilities::LoadBool(ar, m_bChanged);
}

std::unique_ptr<IModResults> CModResultsDull::Clone() const { return std::make_unique<CModResultsDull>(*this); }

}  // namespace aeolyx_engine_lib
