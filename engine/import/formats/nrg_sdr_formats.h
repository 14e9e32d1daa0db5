#pragma once
// NRG Symphonie files: SDR text and RWD binary files.

#include "engine/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextRWD final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NRG_RWD> {};

class CFileTypeTextSDRText final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NRG_SDR> {};

}  // namespace aeolyx_engine_lib
