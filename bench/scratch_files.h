#pragma once
// The files a benchmark program writes go in a folder of its own run, made
// on first use and removed when the program ends: runs beside each other
// (two builds, two users) never write each other's files, and a run leaves
// nothing behind.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/files.h"

namespace aeolyx_engine_lib::bench {

inline const std::filesystem::path& ScratchFolder() {
  struct SFolder {
    SFolder() : m_path(platform::CreateUniqueTempFolder("aeolyte_bench_")) {
      if (m_path.empty()) {
        throw std::runtime_error("no folder could be made in the temporary folder");
      }
    }
    ~SFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(m_path, ignored);
    }
    std::filesystem::path m_path;
  };
  static const SFolder folder;
  return folder.m_path;
}

// A file's path in the run's folder.
inline std::string ScratchFile(const std::string& name) { return (ScratchFolder() / name).string(); }

}  // namespace aeolyx_engine_lib::bench
