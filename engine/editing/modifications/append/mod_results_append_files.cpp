/*
 * Stores the outcome of an append as a modification result: it derives the effect and the need for
 * a database disconnect from the file results, and writes them to and reads them from a binary
 * archive. Saving and loading must go through schema number, header and file results in the same
 * order.
 */
#include "engine/editing/modifications/append/mod_results_append_files.h"

#include <algorithm>

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/vocabulary/import/imported_file_info.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// Written first in each record; loading refuses a record with a higher number.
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

void CModResultsAppendFiles::AddFilesRead(std::vector<CImportedFileInfo>& files) const {
  for (const CAppendResult& result : m_aFileResults) {
    const bool read = result.m_eStatus == RESULT_STATUS_SUCCESS || result.m_eStatus == RESULT_STATUS_SUCCESS_WITH_WARNINGS;
    // An unknown step count is negative and is raised to 0 here; a file that was not read reports
    // 0 even if its result holds a count.
    files.push_back({result.m_sFileName, read, read ? std::max<std::int64_t>(result.m_nTimeSteps, 0) : 0});
  }
}

std::unique_ptr<IModResults> CModResultsAppendFiles::Clone() const {
  return std::make_unique<CModResultsAppendFiles>(*this);
}

}  // namespace aeolyx_engine_lib
