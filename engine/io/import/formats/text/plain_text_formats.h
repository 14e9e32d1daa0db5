#pragma once
// Formats whose files the generic text format reads as they are, under
// their own identifier: SCADA files, whose turbine rows the import's SCADA
// stage splits.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextSCADA final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::SCADA> {};

}  // namespace aeolyx_engine_lib
