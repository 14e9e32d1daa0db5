#pragma once
// Windcube lidar files of both generations.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextWindCube1 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WINDCUBE_1> {};

class CFileTypeTextWindCube2 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WINDCUBE_2> {};

}  // namespace aeolyx_engine_lib
