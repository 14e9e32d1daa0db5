#pragma once
// For a test program's main: a folder of the process's own, made its
// temporary folder (TMPDIR, and TEST_TMPDIR for GoogleTest's TempDir()) and,
// below it, the user's configuration, data, cache, state and runtime folders
// (the XDG variables) while the helper lives, and removed with what the
// tests left in it. Two programs running at once (the shards of one
// program, a repeated run, the optimized tree beside the sanitizer tree)
// then never meet in each other's fixed file names nor in one profile or
// toolkit settings file of the user's, and a run leaves nothing behind.

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/held_environment_variable_test_helper.h"

namespace platform::testing {

class CPrivateRunFolders {
 public:
  CPrivateRunFolders() : m_sFolder(CreateUniqueTempFolder("aeolyte_tests")) {
    if (m_sFolder.empty()) {
      return;
    }
    Hold("TMPDIR", m_sFolder);
    Hold("TEST_TMPDIR", m_sFolder);
    for (const char* szName : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
      Hold(szName, m_sFolder + szName);
    }
    // The toolkit takes a runtime folder only when its owner alone may use it.
    const std::string runtime = m_sFolder + "XDG_RUNTIME_DIR";
    if (::mkdir(runtime.c_str(), S_IRWXU) == 0) {
      Hold("XDG_RUNTIME_DIR", runtime);
    }
  }
  CPrivateRunFolders(const CPrivateRunFolders&) = delete;
  CPrivateRunFolders& operator=(const CPrivateRunFolders&) = delete;
  ~CPrivateRunFolders() {
    m_apHeld.clear();
    if (!m_sFolder.empty()) {
      std::error_code error;
      std::filesystem::remove_all(m_sFolder, error);
    }
  }

 private:
  void Hold(const char* szName, const std::string& value) {
    m_apHeld.push_back(std::make_unique<CHeldEnvironmentVariable>(szName, value));
  }

  std::string m_sFolder;
  std::vector<std::unique_ptr<CHeldEnvironmentVariable>> m_apHeld;
};

}  // namespace platform::testing
