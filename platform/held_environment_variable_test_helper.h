#pragma once
// For tests: an environment variable set while the helper lives and then
// given back the value it had before (or unset again), so that a scratch
// folder that ends hands the variable back to the folder in force before it
// rather than to the user's own.

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

namespace platform::testing {

class CHeldEnvironmentVariable {
 public:
  CHeldEnvironmentVariable(std::string name, const std::string& value) : m_sName(std::move(name)) {
    if (const char* szBefore = ::getenv(m_sName.c_str())) {
      m_osBefore = szBefore;
    }
    ::setenv(m_sName.c_str(), value.c_str(), 1);
  }
  CHeldEnvironmentVariable(const CHeldEnvironmentVariable&) = delete;
  CHeldEnvironmentVariable& operator=(const CHeldEnvironmentVariable&) = delete;
  ~CHeldEnvironmentVariable() {
    if (m_osBefore) {
      ::setenv(m_sName.c_str(), m_osBefore->c_str(), 1);
    } else {
      ::unsetenv(m_sName.c_str());
    }
  }

 private:
  std::string m_sName;
  std::optional<std::string> m_osBefore;
};

}  // namespace platform::testing
