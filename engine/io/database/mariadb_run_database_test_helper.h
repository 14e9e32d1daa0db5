#pragma once
// A database of the test program's own on the local MariaDB server that
// the CTest fixture starts (scripts/test_database): made with the test
// schema on the first use, dropped when the tests end, even after a failed
// one. A second run against the same server, or a program beside it, never
// meets the datasets, hooks or procedures that another run left.

#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_password.h"
#include "engine/io/database/test_sql_helper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

// The password holds ";", "}" and "=", which an unquoted connection-string
// value could not.
inline const std::string kTestDatabasePassword = "w;n}d=PWD{x";

// A line of the fixture's state folder; empty when no server was started
// (the program runs outside CTest).
inline std::string TestDatabaseStateLine(const std::string& file) {
  const char* state = std::getenv("AEOLYTE_TEST_DATABASE_STATE");
  if (!state) return {};
  std::ifstream in(std::string(state) + "/" + file);
  std::string text;
  std::getline(in, text);
  return text;
}

// The connection strings of the fixture's two servers of one address
// (the same logins, another port each); none outside CTest.
inline std::vector<std::string> TwinServerStrings() {
  std::vector<std::string> strings;
  const char* state = std::getenv("AEOLYTE_TEST_DATABASE_STATE");
  if (state == nullptr) return strings;
  std::ifstream in(std::string(state) + "/twin_connection_strings");
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) strings.push_back(line);
  }
  return strings;
}

// A name of the test's own making in the server's quotes.
inline std::string QuotedTestIdentifier(const std::string& name) {
  std::string quoted = "`";
  for (const char c : name) quoted += c == '`' ? std::string("``") : std::string(1, c);
  return quoted + "`";
}

// The statements of a script in the client's form: "DELIMITER x" lines
// change what ends a statement; comment lines between statements go.
inline std::vector<std::string> SplitSqlScript(std::istream& script) {
  std::vector<std::string> statements;
  std::string delimiter = ";";
  std::string statement;
  std::string line;
  while (std::getline(script, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.rfind("DELIMITER ", 0) == 0) {
      delimiter = line.substr(10);
      continue;
    }
    if (statement.empty() && (line.empty() || line.rfind("--", 0) == 0)) continue;
    statement += line + "\n";
    if (line.size() >= delimiter.size() && line.compare(line.size() - delimiter.size(), delimiter.size(), delimiter) == 0) {
      statement.resize(statement.size() - delimiter.size() - 1);
      statements.push_back(statement);
      statement.clear();
    }
  }
  return statements;
}

class CTestRunDatabase {
 public:
  // The fixture's server with the run's database, or empty without a
  // server. The database is made on the first call; a failure to make it
  // fails the calling test, and the string names a database that is not
  // there, so that every test of the server fails rather than skips.
  static std::string ConnectionString() {
    const std::string server = TestDatabaseStateLine("connection_string");
    if (server.empty()) return {};
    const std::lock_guard<std::mutex> lock(Mutex());
    std::unique_ptr<CTestRunDatabase>& database = Instance();
    if (database == nullptr) database.reset(new CTestRunDatabase(server));
    return database->m_sConnectionString;
  }
  static std::string Name() {
    if (ConnectionString().empty()) return {};
    const std::lock_guard<std::mutex> lock(Mutex());
    return Instance()->m_sName;
  }
  // Drops the database if a test made it; the next call makes a new one
  // (each round of --gtest_repeat has its own).
  static void DropIfMade() {
    const std::lock_guard<std::mutex> lock(Mutex());
    std::unique_ptr<CTestRunDatabase>& database = Instance();
    if (database == nullptr) return;
    DropDatabase(database->m_sServer, database->m_sName);
    database.reset();
  }

  static SDBConnectionProperties Properties(const std::string& connectionString,
                                            const std::string& password = kTestDatabasePassword) {
    SDBConnectionProperties properties;
    properties.m_eConnectionType = EConnectionStringType::USER_DEFINED;
    properties.m_sName = "Local test server";
    properties.m_sDatasource = connectionString;
    properties.m_sUserName = "aeolyte";
    properties.m_sPassword = EncryptDatabasePassword(password);
    return properties;
  }

  // A name of the prefix the login may make and drop: the program's
  // process and a random number.
  static std::string NewName() {
    std::random_device random;
    return "aeolyte_run_" + std::to_string(static_cast<long>(::getpid())) + "_" + std::to_string(random() % 1000000);
  }
  // Makes the database of the name on the fixture's server with the test
  // schema; its connection string, which names it. A failure fails the
  // calling test.
  static std::string MakeDatabase(const std::string& server, const std::string& name) {
    const std::string fixtureDatabase = "DATABASE=aeolyte_test;";
    const std::size_t at = server.find(fixtureDatabase);
    std::string connectionString = server;
    if (at == std::string::npos) {
      ADD_FAILURE() << "the fixture's connection string names no database: " << server;
      return connectionString;
    }
    connectionString.replace(at, fixtureDatabase.size(), "DATABASE=" + name + ";");
    std::ifstream schema(TestDatabaseStateLine("schema_file"));
    if (!schema) {
      ADD_FAILURE() << "the fixture names no readable schema";
      return connectionString;
    }
    CDatabaseConnection connection;
    if (!connection.ConnectToDatabase(Properties(server))) {
      ADD_FAILURE() << "no connection to the test server: " << connection.GetLastError();
      return connectionString;
    }
    const std::string quoted = QuotedTestIdentifier(name);
    bool bMade = ExecuteTestSql(connection, "CREATE DATABASE " + quoted + " CHARACTER SET utf8mb4 COLLATE utf8mb4_bin") &&
                 ExecuteTestSql(connection, "USE " + quoted);
    for (const std::string& statement : SplitSqlScript(schema)) {
      if (!bMade) break;
      bMade = ExecuteTestSql(connection, statement);
      if (!bMade) ADD_FAILURE() << "the schema's statement failed: " << statement.substr(0, 200);
    }
    if (!bMade) ADD_FAILURE() << "the test database " << name << " could not be made";
    connection.Disconnect();
    return connectionString;
  }
  static void DropDatabase(const std::string& server, const std::string& name) {
    CDatabaseConnection connection;
    if (!connection.ConnectToDatabase(Properties(server)) ||
        !ExecuteTestSql(connection, "DROP DATABASE IF EXISTS " + QuotedTestIdentifier(name))) {
      ADD_FAILURE() << "the test database " << name << " could not be dropped";
    }
    connection.Disconnect();
  }

 private:
  // The fixture names its own database (the benchmarks'); the run's takes
  // its place.
  explicit CTestRunDatabase(const std::string& server) : m_sServer(server) {
    m_sName = NewName();
    m_sConnectionString = MakeDatabase(server, m_sName);
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::unique_ptr<CTestRunDatabase>& Instance() {
    static std::unique_ptr<CTestRunDatabase> database;
    return database;
  }

  std::string m_sServer;
  std::string m_sName;
  std::string m_sConnectionString;
};

// A second database of the test's own on the same server, with the test
// schema, dropped at its end: where a dataset linked to the run's database
// goes next. Its connection has a name of its own.
class CTestSecondDatabase {
 public:
  CTestSecondDatabase()
      : m_sServer(TestDatabaseStateLine("connection_string")),
        m_sName(CTestRunDatabase::NewName()),
        m_sConnectionString(CTestRunDatabase::MakeDatabase(m_sServer, m_sName)) {}
  ~CTestSecondDatabase() { CTestRunDatabase::DropDatabase(m_sServer, m_sName); }
  CTestSecondDatabase(const CTestSecondDatabase&) = delete;
  CTestSecondDatabase& operator=(const CTestSecondDatabase&) = delete;

  SDBConnectionProperties Properties() const {
    SDBConnectionProperties properties = CTestRunDatabase::Properties(m_sConnectionString);
    properties.m_sName = "Second test database";
    return properties;
  }
  const std::string& GetName() const { return m_sName; }

 private:
  std::string m_sServer;
  std::string m_sName;
  std::string m_sConnectionString;
};

// Drops the run's database after the last test, while the program's
// libraries are all still there.
class CTestRunDatabaseEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { CTestRunDatabase::DropIfMade(); }
};
inline ::testing::Environment* const kTestRunDatabaseEnvironment =
    ::testing::AddGlobalTestEnvironment(new CTestRunDatabaseEnvironment);

}  // namespace aeolyx_engine_lib
