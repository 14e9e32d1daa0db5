#include "engine/editing/modifications/mod_results_dull.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archive_schema.h"
#include "engine/vocabulary/modification_kinds.h"

namespace aeolyx_engine_lib {

CModResultsDull::CModResultsDull() : IModResults(MOD_RESULTS_DULL) {}

CModResultsDull::~CModResultsDull() = default;

void CModResultsDull::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0});
  SaveHeader(ar);
  ar(m_bChanged);
}

void CModResultsDull::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t schema = 0;
  ar(schema);
  serialize(ar);
  utilities::LoadBool(ar, m_bChanged);
}

std::unique_ptr<IModResults> CModResultsDull::Clone() const { return std::make_unique<CModResultsDull>(*this); }

}  // namespace aeolyx_engine_lib
