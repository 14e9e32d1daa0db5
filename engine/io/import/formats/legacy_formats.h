#pragma once
// Workbooks and MCP files of version 4 and earlier, read through the older archive.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeAeolyxLegacy final : public TFileTypeIdentity<SFileTypeBinary, EFileTypes::AEOLYX_LEGACY> {};

class CFileTypeAeolyxMCPLegacy final : public TFileTypeIdentity<SFileTypeBinary, EFileTypes::AEOLYX_MCP_LEGACY> {};

}  // namespace aeolyx_engine_lib
