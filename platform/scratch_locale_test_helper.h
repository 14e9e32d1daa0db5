#pragma once
// For tests of the user's regional settings: a locale compiled from the
// system's locale sources into a temporary folder (localedef, from the
// "locales" package) and made the user's while the helper lives, through
// LOCPATH and LC_ALL. The process-wide C locale is not changed.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"

namespace platform::testing {

class CScratchLocale {
 public:
  // The source's name, such as "de_DE"; compiled for UTF-8.
  explicit CScratchLocale(const std::string& source) : m_sFolder(CreateUniqueTempFolder("aeolyte_locale")) {
    const std::string name = source + ".UTF-8";
    const std::string command = "localedef -i '" + source + "' -f UTF-8 '" + m_sFolder + name + "' >/dev/null 2>&1";
    m_bReady = !m_sFolder.empty() && std::system(command.c_str()) == 0;
    if (m_bReady) {
      Keep("LOCPATH", m_sPreviousLocPath, m_bHadLocPath);
      Keep("LC_ALL", m_sPreviousAll, m_bHadAll);
      ::setenv("LOCPATH", m_sFolder.c_str(), 1);
      ::setenv("LC_ALL", name.c_str(), 1);
      m_sName = name;
    }
  }
  CScratchLocale(const CScratchLocale&) = delete;
  CScratchLocale& operator=(const CScratchLocale&) = delete;
  ~CScratchLocale() {
    if (m_bReady) {
      Restore("LC_ALL", m_sPreviousAll, m_bHadAll);
      Restore("LOCPATH", m_sPreviousLocPath, m_bHadLocPath);
    }
    std::error_code error;
    std::filesystem::remove_all(m_sFolder, error);
  }

  // False when the locale could not be compiled.
  bool IsReady() const { return m_bReady; }
  // The name to give setlocale and std::locale ("de_DE.UTF-8").
  const std::string& GetName() const { return m_sName; }

 private:
  static void Keep(const char* variable, std::string& value, bool& bSet) {
    const char* p = std::getenv(variable);
    bSet = p != nullptr;
    value = bSet ? p : "";
  }
  static void Restore(const char* variable, const std::string& value, bool bSet) {
    if (bSet) {
      ::setenv(variable, value.c_str(), 1);
    } else {
      ::unsetenv(variable);
    }
  }

  std::string m_sFolder;
  std::string m_sPreviousLocPath;
  std::string m_sPreviousAll;
  bool m_bHadLocPath = false;
  bool m_bHadAll = false;
  std::string m_sName;
  bool m_bReady = false;
};

}  // namespace platform::testing
