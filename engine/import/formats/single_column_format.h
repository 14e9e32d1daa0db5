#pragma once
// A single column of numbers.

#include "engine/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextSingleColumn final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::SINGLE_COLUMN> {};

}  // namespace aeolyx_engine_lib
