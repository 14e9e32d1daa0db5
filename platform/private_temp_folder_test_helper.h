#pragma once
// For a test program's main: a temporary folder of the process's own, made
// the system's (TMPDIR, and TEST_TMPDIR for GoogleTest's TempDir()) while
// the helper lives and removed with what the tests left in it. Two copies
// of a program running at once (a repeated run, the optimized tree beside
// the sanitizer tree) then never meet in each other's fixed file names, and
// a run leaves nothing behind.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"

namespace platform::testing {

class CPrivateTempFolder {
 public:
  CPrivateTempFolder() : m_sFolder(CreateUniqueTempFolder("aeolyte_tests")) {
    if (!m_sFolder.empty()) {
      ::setenv("TMPDIR", m_sFolder.c_str(), 1);
      ::setenv("TEST_TMPDIR", m_sFolder.c_str(), 1);
    }
  }
  CPrivateTempFolder(const CPrivateTempFolder&) = delete;
  CPrivateTempFolder& operator=(const CPrivateTempFolder&) = delete;
  ~CPrivateTempFolder() {
    if (!m_sFolder.empty()) {
      std::error_code error;
      std::filesystem::remove_all(m_sFolder, error);
    }
  }

 private:
  std::string m_sFolder;
};

}  // namespace platform::testing
