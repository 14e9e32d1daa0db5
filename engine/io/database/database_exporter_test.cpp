#include "engine/io/database/database_exporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/io/database/odbc_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {
namespace {

// An empty ten-minute dataset of that ID, as the exporter's first step reads it.
void NameTenMinuteDataset(CDataset& dataset, const std::string& id) {
  CDatasetChanger changer(dataset);
  changer.SetDatasetID(id);
  CDataFrameChangerDoNothingOnDestruction frame(*dataset.m_pDataFrame);
  frame.SetTimeStep(600'000'000);
}

// Without a transaction every step would be committed on its own: when
// auto-commit cannot be switched off, nothing is sent at all.
TEST(DatabaseExporter, WritesNothingWhenTheTransactionCannotBegin) {
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  ASSERT_TRUE(db.OpenHandles());

  CDataset dataset;
  NameTenMinuteDataset(dataset, "Mast");
  db.m_calls.ClearCalls();
  db.m_calls.QueueReturn("SetConnectAttr", platform::odbc::kError);
  CDatabaseExporter exporter(db.m_connection, "ada");
  EXPECT_FALSE(exporter.AddNewDataset(dataset));
  for (const std::string& call : db.m_calls.GetCalls()) {
    EXPECT_NE(call.rfind("Prepare", 0), 0u) << call;
    EXPECT_NE(call.rfind("ExecDirect", 0), 0u) << call;
    EXPECT_NE(call.rfind("Execute", 0), 0u) << call;
  }
  EXPECT_NE(db.m_pReceiver->AllText().find("Could not start a transaction on the database; nothing was exported."),
            std::string::npos)
      << db.m_pReceiver->AllText();
  EXPECT_EQ(dataset.m_pDatabaseLink, nullptr);
}

// A step that fails late on an ordinary SQL error is told by that error:
// only a call that waited the time-out is told as one, however long its
// step ran before.
TEST(DatabaseExporter, AStepFailingLateOnAnSqlErrorIsToldByItsOwnError) {
  const CQueryTimeoutPreferences preferences(1);
  CFakeDatabase db(EDatabaseServerType::MYSQL);
  ASSERT_TRUE(db.OpenHandles());
  CDataset dataset;
  NameTenMinuteDataset(dataset, "Ten-year mast");
  db.m_calls.ClearCalls();
  // The step's call runs past the time-out and the server answers it
  // with an error of its own.
  db.m_calls.SetExecutionTime(std::chrono::milliseconds(1500));
  for (const char* call : {"ProcedureColumns", "Execute", "ExecDirect"}) {
    db.m_calls.QueueReturn(call, platform::odbc::kError);
  }
  db.m_calls.SetDiagnostics({{"42S22", "Unknown column 'mast_height' in 'field list'"}});
  CDatabaseExporter exporter(db.m_connection, "ada");
  EXPECT_FALSE(exporter.AddNewDataset(dataset));
  const std::string seen = db.m_pReceiver->AllText();
  EXPECT_FALSE(db.m_connection.HasTimedOut()) << seen;
  EXPECT_NE(seen.find("(step: "), std::string::npos) << seen;
  EXPECT_NE(seen.find("Unknown column 'mast_height'"), std::string::npos) << seen;
}

}  // namespace
}  // namespace aeolyx_engine_lib
