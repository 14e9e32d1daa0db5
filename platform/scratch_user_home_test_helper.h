#pragma once
// For tests: the user's configuration and data folders (XDG_CONFIG_HOME,
// XDG_DATA_HOME) point at a new temporary folder while the helper lives,
// as for a user with a new account; the folder goes with it and the
// variables go back to the folders they named before.

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/held_environment_variable_test_helper.h"

namespace platform::testing {

class CScratchUserHome {
 public:
  explicit CScratchUserHome(const std::string& prefix)
      : m_sFolder(CreateUniqueTempFolder(prefix)),
        m_config("XDG_CONFIG_HOME", m_sFolder + "config"),
        m_data("XDG_DATA_HOME", m_sFolder + "data") {}
  CScratchUserHome(const CScratchUserHome&) = delete;
  CScratchUserHome& operator=(const CScratchUserHome&) = delete;
  ~CScratchUserHome() {
    std::error_code error;
    std::filesystem::remove_all(m_sFolder, error);
  }

  // Ends in a separator; empty when the folder could not be made.
  const std::string& GetPath() const { return m_sFolder; }

 private:
  std::string m_sFolder;
  CHeldEnvironmentVariable m_config;
  CHeldEnvironmentVariable m_data;
};

}  // namespace platform::testing
