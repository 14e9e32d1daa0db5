#pragma once
// The local MariaDB test server of scripts/test_database for a benchmark
// program: started once for the whole program, stopped at its end.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>


#include "bench/scratch_files.h"
#include "engine/io/database/database_password.h"
#include "engine/vocabulary/import/db_connection_properties.h"

namespace aeolyx_engine_lib {

// One server for the whole program.
class CBenchServer {
 public:
  // In the run's own folder, so that runs beside each other keep their
  // servers apart.
  CBenchServer() : m_state(bench::ScratchFolder() / "database") {
    const std::string command = std::string(AEOLYTE_SOURCE_DIR) + "/scripts/test_database";
    m_stop = command + " stop " + m_state.string();
    if (std::system((command + " start " + m_state.string()).c_str()) != 0) {
      throw std::runtime_error("the test server did not start");
    }
    std::ifstream in(m_state / "connection_string");
    std::getline(in, m_connectionString);
  }
  // The stop removes the server's folder and the state's files; the state
  // folder goes after them.
  ~CBenchServer() {
    std::system(m_stop.c_str());
    std::error_code ignored;
    std::filesystem::remove(m_state, ignored);
  }

  SDBConnectionProperties Properties() const {
    SDBConnectionProperties properties;
    properties.m_eConnectionType = EConnectionStringType::USER_DEFINED;
    properties.m_sDatasource = m_connectionString;
    properties.m_sUserName = "aeolyte";
    properties.m_sPassword = EncryptDatabasePassword("w;n}d=PWD{x");
    return properties;
  }
  const std::string& ConnectionString() const { return m_connectionString; }

 private:
  std::filesystem::path m_state;
  std::string m_stop;
  std::string m_connectionString;
};

// The program's server, started at the first call.
inline CBenchServer& Server() {
  static CBenchServer server;
  return server;
}

}  // namespace aeolyx_engine_lib
