#pragma once
// Workbooks (".aeolyx") and MCP files (".aeolyxMCP") of version 4 and
// earlier, which a binary format hands to the readers of older files. Those
// readers are not built yet: each format claims the files of its name (a
// current workbook is opened before any format is asked), so that such a
// file is never read as text, and reading one fails with
// kFileTypeNotAvailableKey naming the format. A workbook-named file whose
// older archive does not begin with the product word is neither kind:
// reading it fails with "ERROR_LFO_AEOLYX_DAMAGED".

#include <string>

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeAeolyxLegacy final : public TFileTypeIdentity<SFileTypeBinary, EFileTypes::AEOLYX_LEGACY> {
 public:
  EBinaryImportResult ImportBinaryFile(bool testOnly, const std::string& path, CRawDataContainer& data) override;
};

class CFileTypeAeolyxMCPLegacy final : public TFileTypeIdentity<SFileTypeBinary, EFileTypes::AEOLYX_MCP_LEGACY> {
 public:
  EBinaryImportResult ImportBinaryFile(bool testOnly, const std::string& path, CRawDataContainer& data) override;
};

}  // namespace aeolyx_engine_lib
