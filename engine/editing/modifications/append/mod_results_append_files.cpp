#include "engine/editing/modifications/append/mod_results_append_files.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kAppendFilesSchema = 0;

}  // namespace

CModResultsAppendFiles::CModResultsAppendFiles() : IModResults(MOD_RESULTS_APPEND_FILES) {}

bool CModResultsAppendFiles::HasEffect() const { return TookEffect(); }

bool CModResultsAppendFiles::NeedsDatabaseDisconnect() const {
  return IModResults::NeedsDatabaseDisconnect() || ChangedExistingData();
}

void CModResultsAppendFiles::save(cereal::BinaryOutputArchive& ar) const {
  ar(kAppendFilesSchema);
  SaveHeader(ar);
  SaveFileResults(ar);
}

void CModResultsAppendFiles::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kAppendFilesSchema, "CModResultsAppendFiles");
  serialize(ar);
  LoadFileResults(ar);
}

std::unique_ptr<IModResults> CModResultsAppendFiles::Clone() const {
  return std::make_unique<CModResultsAppendFiles>(*this);
}

}  // namespace aeolyx_engine_lib
