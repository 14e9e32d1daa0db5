#pragma once
// Text exports of the Ammonit Meteo-40 logger.

#include "engine/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextMeteo40 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::AMMONIT_M40> {};

}  // namespace aeolyx_engine_lib
