#include "platform/odbc_calls.h"

#include "platform/text_conversion.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The system driver manager, without a server: a connection to a driver
// that is not installed must fail with its diagnostic record readable in
// UTF-16, and reading past the last record must answer "no data".
TEST(SystemOdbcCalls, AMissingDriverFailsWithAReadableDiagnostic) {
  IOdbcCalls& calls = GetSystemOdbcCalls();
  OdbcHandle env = nullptr;
  ASSERT_EQ(calls.AllocHandle(odbc::kHandleEnv, nullptr, &env), odbc::kSuccess);
  ASSERT_EQ(calls.SetEnvAttr(env, odbc::kAttrOdbcVersion, odbc::kOdbcVersion3), odbc::kSuccess);
  OdbcHandle dbc = nullptr;
  ASSERT_EQ(calls.AllocHandle(odbc::kHandleDbc, env, &dbc), odbc::kSuccess);

  EXPECT_EQ(calls.DriverConnect(dbc, Utf16FromUtf8("DRIVER={No such driver};")), odbc::kError);
  std::u16string state;
  std::u16string message;
  EXPECT_EQ(calls.GetDiagRec(odbc::kHandleDbc, dbc, 1, state, message), odbc::kSuccess);
  EXPECT_EQ(state.size(), 5u);
  EXPECT_NE(Utf8FromUtf16(message).find("No such driver"), std::string::npos) << Utf8FromUtf16(message);
  EXPECT_EQ(calls.GetDiagRec(odbc::kHandleDbc, dbc, 2, state, message), odbc::kNoData);

  EXPECT_EQ(calls.FreeHandle(odbc::kHandleDbc, dbc), odbc::kSuccess);
  EXPECT_EQ(calls.FreeHandle(odbc::kHandleEnv, env), odbc::kSuccess);
}

}  // namespace
}  // namespace platform
