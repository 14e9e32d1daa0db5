#pragma once
// AQ500 sodar files.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextAQ500 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::AQ500> {};

}  // namespace aeolyx_engine_lib
