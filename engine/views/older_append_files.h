#pragma once
// The files an append recorded by an older version of the workbook format
// (a revision of kind 1117) lists. The records are read by the layer that
// reads older files, which enters its reader here; without one such
// revisions list nothing.

#include <vector>

#include "engine/vocabulary/import/imported_file_info.h"

namespace aeolyx_engine_lib {

class CRevision;

// Appends one entry per file of the revision's older record; nothing when
// the record holds no append that reads.
using FReadOlderAppendFiles = void (*)(const CRevision& revision, std::vector<CImportedFileInfo>& files);
void RegisterOlderAppendFilesReader(FReadOlderAppendFiles reader);
void ReadOlderAppendFiles(const CRevision& revision, std::vector<CImportedFileInfo>& files);

}  // namespace aeolyx_engine_lib
