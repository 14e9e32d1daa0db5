#pragma once
// Metered-volume reports of the Alberta Electric System Operator.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextAESO final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::AESO> {};

}  // namespace aeolyx_engine_lib
