#pragma once
// The test server's read gate (testdata/database/schema.sql): while the
// object lives, the dataset list's and the column values' reads after the
// first `passes` are held on the server until the gate opens, so that a
// test or a benchmark knows a read is under way and held there, without a
// clock.

#include <cstdint>
#include <string>

#include "engine/io/database/database_connection.h"
#include "engine/io/database/test_sql_helper.h"
#include "engine/vocabulary/import/db_connection_properties.h"

namespace aeolyx_engine_lib {

class CTestReadGate {
 public:
  // On the database of `server`, for tests and benchmarks.
  CTestReadGate(const SDBConnectionProperties& server, int passes) {
    m_bSet = m_admin.ConnectToDatabase(server) &&
             ExecuteTestSql(m_admin, "UPDATE test_read_gate SET reads_started = 0, reads_passed = 0, passes_left = " +
                                         std::to_string(passes));
  }
  ~CTestReadGate() { Open(); }
  CTestReadGate(const CTestReadGate&) = delete;
  CTestReadGate& operator=(const CTestReadGate&) = delete;

  bool IsSet() const { return m_bSet; }
  // Lets every read through.
  void Open() { ExecuteTestSql(m_admin, "UPDATE test_read_gate SET passes_left = NULL"); }
  std::int64_t ReadsStarted() { return Count("SELECT reads_started FROM test_read_gate"); }
  // The reads that came to the gate and never passed: waiting there, or
  // ended there by a cancel.
  std::int64_t ReadsHeld() { return Count("SELECT reads_started - reads_passed FROM test_read_gate"); }
  // The other connections to the database that the server is working for
  // (a held read's, while it waits).
  std::int64_t BusyConnections() {
    return Count("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() AND COMMAND = 'Query' "
                 "AND ID <> CONNECTION_ID()");
  }

 private:
  std::int64_t Count(const std::string& sql) { return QueryTestInteger(m_admin, sql).value_or(-1); }

  CDatabaseConnection m_admin;
  bool m_bSet = false;
};

}  // namespace aeolyx_engine_lib
