#pragma once
// The Nomad logger's binary NDF files.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeNDF final : public TFileTypeIdentity<SFileTypeBinary, EFileTypes::NDF> {};

}  // namespace aeolyx_engine_lib
