#pragma once
// For tests: the four folders of the desktop's association and entry files
// (XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_DATA_HOME, XDG_DATA_DIRS) point into
// a new temporary folder while the helper lives, so that no file of the
// machine takes part; the folder goes with it.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/files.h"

namespace platform::testing {

class CScratchDesktop {
 public:
  CScratchDesktop() : m_sFolder(CreateUniqueTempFolder("desktop_web")) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      ::setenv(name, (m_sFolder + name).c_str(), 1);
    }
  }
  CScratchDesktop(const CScratchDesktop&) = delete;
  CScratchDesktop& operator=(const CScratchDesktop&) = delete;
  ~CScratchDesktop() {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      ::unsetenv(name);
    }
    std::error_code error;
    std::filesystem::remove_all(m_sFolder, error);
  }

  // Writes the file below the folder that the variable names.
  void Write(const std::string& variable, const std::string& relativePath, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(m_sFolder + variable) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  const std::string& GetPath() const { return m_sFolder; }

 private:
  std::string m_sFolder;
};

}  // namespace platform::testing
