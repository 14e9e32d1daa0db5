#pragma once
// Layoutra MM files.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextLayoutraMM final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::LAYOUTRA_MM> {};

}  // namespace aeolyx_engine_lib
