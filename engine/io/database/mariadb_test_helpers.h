#pragma once
// The local MariaDB server that the CTest fixture starts: the connection
// string of the run's database on it, a saved connection to it with a
// stored password, and plain SQL for a test to change the data behind the
// procedures.

#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_password.h"
#include "engine/io/database/mariadb_run_database_test_helper.h"
#include "engine/io/database/odbc_test_helpers.h"
#include "engine/io/database/test_sql_helper.h"
#include "platform/odbc_data_source_driver.h"
#include "platform/text_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace aeolyx_engine_lib {

// The run's own database on the fixture's server (see
// mariadb_run_database_test_helper.h); empty when no server was started
// (the program runs outside CTest).
inline std::string TestDatabaseConnectionString() { return CTestRunDatabase::ConnectionString(); }

inline SDBConnectionProperties TestDatabaseProperties(const std::string& password = kTestDatabasePassword) {
  return CTestRunDatabase::Properties(TestDatabaseConnectionString(), password);
}

// The test server as a data source of the driver manager's configuration,
// named `name`, for the life of the object: a user odbc.ini of its own
// (ODBCINI) with the keywords of the connection string (the fixture's
// unless given).
class CTestDataSource {
 public:
  explicit CTestDataSource(const std::string& name, const std::string& text = TestDatabaseConnectionString())
      : m_path(std::filesystem::temp_directory_path() /
               ("aeolyte_odbc_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".ini")),
        m_sName(name) {
    const char* earlier = std::getenv("ODBCINI");
    if (earlier) m_strEarlier = earlier;
    m_bHadEarlier = earlier != nullptr;
    std::ofstream out(m_path);
    out << "[" << name << "]\n";
    for (std::size_t begin = 0; begin < text.size();) {
      std::size_t end = text.find(';', begin);
      if (end == std::string::npos) end = text.size();
      const std::string entry = text.substr(begin, end - begin);
      const std::size_t equals = entry.find('=');
      if (equals != std::string::npos) {
        std::string value = entry.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '{' && value.back() == '}') value = value.substr(1, value.size() - 2);
        out << entry.substr(0, equals) << "=" << value << "\n";
      }
      begin = end + 1;
    }
    out.close();
    ::setenv("ODBCINI", m_path.c_str(), 1);
  }
  ~CTestDataSource() {
    if (m_bHadEarlier) {
      ::setenv("ODBCINI", m_strEarlier.c_str(), 1);
    } else {
      ::unsetenv("ODBCINI");
    }
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  // Edits the entry's `key` as an ODBC administrator does.
  bool SetEntry(const std::string& key, const std::string& value) const {
    return platform::SetDataSourceEntry(m_sName, key, value);
  }
  CTestDataSource(const CTestDataSource&) = delete;
  CTestDataSource& operator=(const CTestDataSource&) = delete;

 private:
  std::filesystem::path m_path;
  std::string m_sName;
  std::string m_strEarlier;
  bool m_bHadEarlier = false;
};

// The login of the tests through the data source of that name.
inline SDBConnectionProperties TestDataSourceProperties(const std::string& name, const std::string& text) {
  SDBConnectionProperties properties = CTestRunDatabase::Properties(text);
  properties.m_eConnectionType = EConnectionStringType::ODBC;
  properties.m_sName = "Site data source";
  properties.m_sDatasource = name;
  return properties;
}

#define AEOLYTE_REQUIRE_TEST_DATABASE()                                            \
  if (TestDatabaseConnectionString().empty()) {                                    \
    GTEST_SKIP() << "no local MariaDB server: run through CTest";                  \
  }

// A connection to the server with a log that records every line.
class CTestServer {
 public:
  // The connection's own time-outs pass on `clock`.
  explicit CTestServer(platform::IWaitClock& clock = platform::SteadyWaitClock())
      : m_logPath(std::filesystem::temp_directory_path() /
                  ("aeolyte_mariadb_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".log")),
        m_pReceiver(std::make_shared<CDatabaseTestReceiver>(m_logPath)),
        m_connection(platform::GetSystemOdbcCalls(), clock) {
    m_connection.SetCallbackReceiver(m_pReceiver);
  }
  ~CTestServer() {
    m_connection.Disconnect();
    m_pReceiver->CloseLogFile();
    std::error_code ignored;
    std::filesystem::remove(m_logPath, ignored);
  }
  bool Connect(const SDBConnectionProperties& properties = TestDatabaseProperties()) {
    return m_connection.ConnectToDatabase(properties);
  }

  std::filesystem::path m_logPath;
  std::shared_ptr<CDatabaseTestReceiver> m_pReceiver;
  CDatabaseConnection m_connection;
};

}  // namespace aeolyx_engine_lib
