#pragma once
// Nomad fixed-width and Nomad2 delimited text.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeNomadFixedWidth final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NOMAD_FIXED_WIDTH> {};

class CFileTypeNomad2 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NOMAD2> {};

}  // namespace aeolyx_engine_lib
