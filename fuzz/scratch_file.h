#pragma once
// The readers that take a path read each input from a file of the fuzz
// program's own folder, rewritten for every input.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/foundation/files/file_functions.h"

namespace aeolyx_fuzz {

inline std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  static const file_functions::CTemporaryFolder folder("aeolyte_fuzz_");
  const std::string path = folder.GetPath() + name;
  std::ofstream(path, std::ios_base::binary | std::ios_base::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace aeolyx_fuzz
