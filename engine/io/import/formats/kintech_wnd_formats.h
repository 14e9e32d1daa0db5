#pragma once
// Kintech .wnd files of the Zenith and Orbit loggers.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextKintechWNDZenith final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WND_ZENITH> {};

class CFileTypeTextKintechWNDOrbit final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WND_ORBIT> {};

}  // namespace aeolyx_engine_lib
