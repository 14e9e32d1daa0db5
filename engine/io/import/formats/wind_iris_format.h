#pragma once
// Wind Iris nacelle lidar files.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextWindIris final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WIND_IRIS> {};

}  // namespace aeolyx_engine_lib
