#pragma once
// Kintech files converted from a .wnd and a .txt file.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextKinTechWXT final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WXT> {};

}  // namespace aeolyx_engine_lib
