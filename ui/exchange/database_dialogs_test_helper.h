#pragma once
// For the tests of the database dialogs: a scratch data folder with the
// program's profile, preferences and prompts, its connections folder, and
// the saved connection to the local test server of the CTest run; the
// windows connect at once, on the test's thread.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/database/mariadb_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "ui/exchange/connect_runner.h"
#include "ui/exchange/saved_db_connections.h"

namespace ui::testing {

class CInlineConnectRunner final : public IConnectRunner {
 public:
  bool RunConnect(QWidget& /*window*/, std::function<void()> connect) override {
    connect();
    return true;
  }
};

class CDatabaseDialogTest : public ::testing::Test {
 protected:
  CDatabaseDialogTest()
      : m_data(file_functions::CreateTemporaryFolder("aeolyte_database_dialog")),
        m_application(m_data),
        m_preferences(false),
        m_folder(utilities::GetDBConnectionsFolder(m_application)) {
    file_functions::CreateDirectoryPath(m_folder);
  }
  ~CDatabaseDialogTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_data, ignored);
  }

  // Skips without the server; saves the connection to it.
  void UseTestServer() {
    if (aeolyx_engine_lib::TestDatabaseConnectionString().empty()) {
      GTEST_SKIP() << "no local MariaDB server: run through CTest";
    }
    ASSERT_TRUE(AddConnectionFile(m_folder, aeolyx_engine_lib::TestDatabaseProperties()));
  }

  std::string m_data;
  CTestApplicationServices m_services;
  CMemoryProfileApplication m_application;
  CTestPreferences m_preferences;
  std::string m_folder;
  CInlineConnectRunner m_inlineConnect;
  CConnectRunnerChoice m_connectChoice{m_inlineConnect};
};

}  // namespace ui::testing
