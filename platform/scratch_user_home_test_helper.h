#pragma once
// For tests: the user's configuration and data folders (XDG_CONFIG_HOME,
// XDG_DATA_HOME) point at a new temporary folder while the helper lives,
// as for a user with a new account; the folder goes with it.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"

namespace platform::testing {

class CScratchUserHome {
 public:
  explicit CScratchUserHome(const std::string& prefix) : m_sFolder(CreateUniqueTempFolder(prefix)) {
    ::setenv("XDG_CONFIG_HOME", (m_sFolder + "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m_sFolder + "data").c_str(), 1);
  }
  CScratchUserHome(const CScratchUserHome&) = delete;
  CScratchUserHome& operator=(const CScratchUserHome&) = delete;
  ~CScratchUserHome() {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    std::error_code error;
    std::filesystem::remove_all(m_sFolder, error);
  }

  // Ends in a separator; empty when the folder could not be made.
  const std::string& GetPath() const { return m_sFolder; }

 private:
  std::string m_sFolder;
};

}  // namespace platform::testing
