#pragma once
// ZephIR lidar files: binary, text and turbine-mounted text.

#include "engine/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextZephIRBinary final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ZEPHIR_BINARY> {};

class CFileTypeTextZephIRText : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ZEPHIR_TEXT> {};

class CFileTypeTextZephIR_TM_Text final
    : public TFileTypeIdentity<CFileTypeTextZephIRText, EFileTypes::ZEPHIR_TM_TEXT> {};

}  // namespace aeolyx_engine_lib
