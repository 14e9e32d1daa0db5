#pragma once
// For tests: the four folders of the desktop's association and entry files
// (XDG_CONFIG_HOME, XDG_CONFIG_DIRS, XDG_DATA_HOME, XDG_DATA_DIRS) point into
// a new temporary folder while the helper lives, so that no file of the
// machine takes part; the folder goes with it and the variables go back to
// what they named before.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/held_environment_variable_test_helper.h"

namespace platform::testing {

class CScratchDesktop {
 public:
  CScratchDesktop() : m_sFolder(CreateUniqueTempFolder("desktop_web")) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      m_apHeld.push_back(std::make_unique<CHeldEnvironmentVariable>(name, m_sFolder + name));
    }
  }
  CScratchDesktop(const CScratchDesktop&) = delete;
  CScratchDesktop& operator=(const CScratchDesktop&) = delete;
  ~CScratchDesktop() {
    m_apHeld.clear();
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
  std::vector<std::unique_ptr<CHeldEnvironmentVariable>> m_apHeld;
};

}  // namespace platform::testing
