#pragma once
// NRG SymphoniePRO files: text exports and RLD binary files.

#include "engine/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextRLD final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NRG_RLD> {};

class CFileTypeTextSymphoniePROText final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NRG_SYMPRO> {};

}  // namespace aeolyx_engine_lib
