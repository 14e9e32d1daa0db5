#pragma once
// Formats whose files the generic text format reads as they are, under
// their own identifier: EPW and typical-meteorological-year files, and
// SCADA files, whose turbine rows the import's SCADA stage splits.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextEPW final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::EPW> {};

class CFileTypeTextTMY2 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::TM2> {};

class CFileTypeTextTMY3 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::TM3> {};

class CFileTypeTextSCADA final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::SCADA> {};

}  // namespace aeolyx_engine_lib
