#pragma once
// Files of the Ammonit Meteo-32 logger, processed and raw.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextMeteo32Processed final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::AMMONIT_M32> {};

class CFileTypeTextMeteo32Raw final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::AMMONIT_M32_RAW> {};

}  // namespace aeolyx_engine_lib
