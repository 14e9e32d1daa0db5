#pragma once
// Triton and SpiDAR remote sensors, ART and LID2 files.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextART final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::ART> {};

class CFileTypeTextLID2 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::LID2> {};

class CFileTypeTextSpiDAR final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::SPIDAR> {};

class CFileTypeTextTRITON final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::TRITON> {};

}  // namespace aeolyx_engine_lib
