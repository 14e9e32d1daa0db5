/*
 * Lists the files named in append records of an older format. The reader rebuilds the legacy
 * record from a revision's stored bytes, unpacks its results and adds one entry per file;
 * registering hands it over as a function pointer.
 */
#include "engine/io/workbookfiles/older_append_files.h"

#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_settings_records.h"
#include "engine/model/modifications/revision.h"
#include "engine/views/older_append_files.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kOlderAppendKind = 1117;
constexpr std::int32_t kOlderFileRead = 1;

void ReadFilesOfOlderAppend(const CRevision& revision, std::vector<CImportedFileInfo>& files) {
  // Revisions without an older record add nothing to the list.
  if (!revision.m_pOlderRecord || revision.m_pOlderRecord->empty()) {
    return;
  }
  const LegacyFileOpen::CLegacyDataModification record = LegacyModificationFromRevision(revision, {});
  LegacyFileOpen::SLegacyModSettingsAppend settings;
  LegacyFileOpen::SLegacyModResultsImportOrAppend results;
  LegacyFileOpen::SLegacyWindDataSequence content;
  // Nothing is added before the whole block is unpacked, so a damaged one or one of another kind
  // leaves the list unchanged.
  if (!record.UnpackSettingsAndResults(kOlderAppendKind, settings, results, content)) {
    return;
  }
  for (const LegacyFileOpen::SLegacyImportResult& file : results.m_aResults) {
    // Files with another code are listed too, marked as not read.
    files.push_back({file.m_sFileName, file.m_nCode == kOlderFileRead, file.m_nCount});
  }
}

}  // namespace

void RegisterOlderAppendFilesReading() { RegisterOlderAppendFilesReader(&ReadFilesOfOlderAppend); }

}  // namespace aeolyx_engine_lib
