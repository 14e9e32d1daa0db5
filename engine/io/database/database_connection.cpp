/*
 * Opens, checks and closes one ODBC connection, commits or rolls back its transactions, and turns
 * the driver's return codes into error texts and flags. ConnectToDatabase refuses a faulty string,
 * then Connect allocates the handles, logs in, compares the database reached with the one asked
 * for and reads the interface description. Most driver calls pass through CheckODBCResult, which
 * overwrites the last error and its flags, so a caller has to read them before the next checked
 * call. Disconnect closes the handles or leaves them to the watchdog while it is cancelling.
 */
#include "engine/io/database/database_connection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstddef>

#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/stored_procedure_catalogue.h"
#include "engine/io/database/record_set.h"
#include "engine/io/database/server_identity.h"
#include "engine/io/database/statement_watchdog.h"
#include "engine/vocabulary/import/connection_string_attributes.h"
#include "engine/vocabulary/settings/settings_enum_names.h"
#include "platform/odbc_data_source_driver.h"
#include "platform/text_conversion.h"

#include <cstdlib>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

namespace aeolyx_engine_lib {
namespace {

using platform::odbc::kError;
using platform::odbc::kInvalidHandle;
using platform::odbc::kNeedData;
using platform::odbc::kNoData;
using platform::odbc::kParamDataAvailable;
using platform::odbc::kStillExecuting;
using platform::odbc::kSuccess;
using platform::odbc::kSuccessWithInfo;

// One diagnostic record of the driver, its SQLSTATE and its message, both converted to UTF-8.
struct SDiagnostic {
  std::string m_strState;
  std::string m_strMessage;
};

// A driver that keeps failing instead of answering "no data" (a handle that
// a failed allocation left unset) must not keep the loop going.
constexpr std::int16_t kMostDiagnosticRecords = 64;

// Record numbers start at 1. Reading does not use the records up, so the same handle can be read
// twice, but the next ODBC call on that handle replaces them and freeing it loses them.
std::vector<SDiagnostic> ReadDiagnostics(platform::IOdbcCalls& calls, std::int16_t handleType,
                                         platform::OdbcHandle handle) {
  std::vector<SDiagnostic> records;
  for (std::int16_t record = 1; record <= kMostDiagnosticRecords; ++record) {
    std::u16string state;
    std::u16string message;
    const std::int16_t code = calls.GetDiagRec(handleType, handle, record, state, message);
    if (code == kNoData) break;
    // A message cut short by the driver is still worth keeping and is marked as truncated.
    if (code == kSuccess || code == kSuccessWithInfo) {
      records.push_back({platform::Utf8FromUtf16Replacing(state), platform::Utf8FromUtf16Replacing(message) +
                                                                      (code == kSuccessWithInfo ? " (error msg truncated)" : "")});
    } else {
      records.push_back({"00000", "`SQLGetDiagRec failed.`"});
      break;
    }
  }
  return records;
}

// Without records the message holds only the return code's name and the description. That is the
// form used for codes whose diagnostics are not read.
std::string BuildMessage(const std::string& name, const std::string& description,
                         const std::vector<SDiagnostic>& records) {
  std::string message = "The ODBC driver returned '" + name + "'";
  if (!description.empty()) message += " when executing the following: `" + description + "`";
  message += "\n";
  if (records.size() == 1) {
    message += "The ODBC driver provided the following detail: [StateCode: " + records[0].m_strState + "], " +
               records[0].m_strMessage + "\n";
  } else if (records.size() > 1) {
    message += "The ODBC driver provided the following details:\n";
    for (const SDiagnostic& record : records) {
      message += "[StateCode: " + record.m_strState + "], " + record.m_strMessage + "\n";
    }
  }
  return message;
}

// A driver may echo what it was given: no password of the connection, of
// the field or typed into its string, ever shows.
std::string WithoutPasswords(std::string text, const SDBConnectionProperties& properties) {
  std::vector<std::string> passwords = TypedPasswords(properties.m_sDatasource);
  passwords.push_back(properties.GetPassword(false));
  for (const std::string& password : passwords) {
    // An empty password would be found at every position, and the loop would insert asterisks
    // without end.
    if (password.empty()) continue;
    // The search goes on behind the five asterisks just written. Otherwise a password that itself
    // consists of asterisks would be found again in its own mask.
    for (std::size_t at = text.find(password); at != std::string::npos; at = text.find(password, at + 5)) {
      text.replace(at, password.size(), "*****");
    }
  }
  return text;
}

// The diagnostic texts for the user, one after another.
std::string DriverReason(const std::vector<SDiagnostic>& records) {
  std::string text;
  for (const SDiagnostic& record : records) {
    if (!text.empty()) text += "; ";
    text += record.m_strMessage + " (SQLSTATE " + record.m_strState + ")";
  }
  return text;
}

// A connection-string value in braces, a "}" doubled.
std::string Braced(const std::string& value) {
  // Braces keep a ";" inside the value from ending the attribute, and the doubling keeps a "}"
  // from closing it early: a}b becomes {a}}b}.
  std::string text = "{";
  for (const char c : value) {
    text += c;
    if (c == '}') text += '}';
  }
  return text + "}";
}

std::string DurationText(std::chrono::steady_clock::duration duration) {
  return date_time_functions::TimeSpanToText(std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count());
}

// The keywords of the MariaDB and MySQL drivers that bound the connect and
// every read and write on the server's socket: a server that stops
// answering would otherwise hold a call (a catalogue query, a fetch, a
// commit) for as long as it is stopped, for the query time-out only
// cancels a statement the server still runs. Reads and writes get a second
// more than the query time-out, so that on a server that answers the
// time-out's own cancel ends a call first and the connection goes on.
constexpr const char* kConnectTimeoutKeyword = "CONN_TIMEOUT";
constexpr std::array<const char*, 2> kNetworkTimeoutKeywords{"READ_TIMEOUT", "WRITE_TIMEOUT"};
constexpr std::int32_t kNetworkTimeoutGraceSeconds = 1;

std::size_t FindIgnoringCase(const std::string& text, const std::string& part, std::size_t from = 0) {
  // A start beyond the end is cut back to the end, so the search finds nothing instead of moving
  // the iterator out of the text.
  const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                 part.begin(), part.end(), [](char a, char b) {
                                   // toupper is undefined for negative values, which a plain char
                                   // of a UTF-8 text may hold, hence the casts.
                                   return std::toupper(static_cast<unsigned char>(a)) ==
                                          std::toupper(static_cast<unsigned char>(b));
                                 });
  return found == text.end() ? std::string::npos : static_cast<std::size_t>(found - text.begin());
}

// The value of a keyword of the connection string, up to its ";"; empty
// when the string does not set it.
std::string KeywordValue(const std::string& text, const std::string& keyword) {
  const std::size_t found = FindIgnoringCase(text, keyword + "=");
  if (found == std::string::npos) return {};
  const std::size_t begin = found + keyword.size() + 1;
  // In "DRIVER=abc;PORT=1" the value begins at 7 and the ";" stands at 10, which gives the three
  // characters "abc". Without a ";" the length becomes larger than the rest, and substr stops at
  // the end of the text.
  return text.substr(begin, text.find(';', begin) - begin);
}

// The driver the connection string names, or the one its data source's
// configuration names.
std::string DriverOfConnection(const std::string& text) {
  const std::string driver = KeywordValue(text, "DRIVER");
  // The data source's configuration is looked up only when the string names no driver itself.
  return driver.empty() ? platform::DataSourceDriver(KeywordValue(text, "DSN")) : driver;
}

// The connection string with the driver's time-outs for a query time-out
// of that many seconds appended, when it names the MariaDB or the MySQL
// driver or a data source configured with one; a keyword the string sets
// already keeps its value.
std::string WithNetworkTimeouts(const std::string& text, std::int32_t seconds) {
  // A time-out of 0 means no limit, so no keyword is added then.
  if (seconds <= 0 || text.empty()) return text;
  const std::string name = DriverOfConnection(text);
  bool known = false;
  // Parts of names are compared, in any letter case, because the name may be a driver's title or
  // the file name of its library.
  for (const char* part : {"maodbc", "mariadb", "mysql", "myodbc"}) {
    known = known || FindIgnoringCase(name, part) != std::string::npos;
  }
  if (!known) return text;
  std::string timed = text;
  if (timed.back() != ';') timed += ';';
  // The test looks at the caller's string, not at the one being extended. For 30 seconds and a
  // data source "DSN=x" with a known driver the result is
  // "DSN=x;CONN_TIMEOUT=30;READ_TIMEOUT=31;WRITE_TIMEOUT=31;".
  const auto add = [&text, &timed](const char* keyword, std::int32_t value) {
    if (FindIgnoringCase(text, std::string(keyword) + "=") == std::string::npos) {
      timed += std::string(keyword) + "=" + std::to_string(value) + ";";
    }
  };
  add(kConnectTimeoutKeyword, seconds);
  for (const char* keyword : kNetworkTimeoutKeywords) {
    add(keyword, seconds + kNetworkTimeoutGraceSeconds);
  }
  return timed;
}

// Commit tries this often, and waits after each failure that is worth a retry. The wait blocks the
// calling thread.
constexpr int kCommitAttempts = 3;
constexpr std::chrono::milliseconds kCommitRetryWait{5000};

}  // namespace

// Builds the string for the driver, or with masked set its twin for logs and messages. An ODBC
// data source "sales" with user u1 and password a}b gives "DSN=sales;UID={u1}; PWD={a}}b};". An
// empty result means that there is nothing to connect to.
std::string BuildConnectionString(const SDBConnectionProperties& properties, bool masked) {
  if (properties.m_sDatasource.empty()) return {};
  std::string text = properties.m_eConnectionType == EConnectionStringType::ODBC ? "DSN=" : "";
  text += masked ? MaskedPasswordAttributes(properties.m_sDatasource) : properties.m_sDatasource;
  // A line end after the last attribute (one attribute a line) would stand
  // as an attribute without "=" before the user and password, and the
  // driver reads no further.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // A typed string made of line ends only is empty by now, and back() below must not be called on
  // an empty text.
  if (text.empty()) return {};
  if (text.back() != ';') text += ";";
  const std::string password = properties.GetPassword(masked);
  // User and password are added together or not at all. A user name without a password leaves the
  // login to what the string or the data source says.
  if (!properties.m_sUserName.empty() && !password.empty()) {
    text += "UID=" + Braced(properties.m_sUserName) + "; PWD=" + Braced(password) + ";";
  }
  return text;
}

// Constructing opens nothing; the handles come with ConnectToDatabase. The query time-out and the
// verbosity are read from the user preferences once, here, so later changes of the preferences do
// not reach these two members.
CDatabaseConnection::CDatabaseConnection(platform::IOdbcCalls& calls, platform::IWaitClock& clock)
    : m_calls(calls),
      m_clock(clock),
      m_fnWait([](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); }),
      m_iQueryTimeout(GetUserPreferences().GetDefaultDatabaseConnectionTimeout()),
      m_bVerbose(GetUserPreferences().GetVerboseDBUpdates()) {}

// The watchdog member still exists while this body runs, so Disconnect can hand it the handles if
// it is in the middle of a cancel.
CDatabaseConnection::~CDatabaseConnection() { Disconnect(); }

void CDatabaseConnection::ReportException(const callbacks::general_exception& exception) const {
  {
    // The lock covers only the list and is released before the exception is passed on. A receiver
    // that calls TakeReportedExceptions in answer would otherwise wait for a mutex its own thread
    // holds.
    const std::lock_guard<std::mutex> lock(m_mtxReported);
    m_aReported.push_back(exception);
  }
  CCallbackTransmitter::ReportException(exception);
}

std::vector<callbacks::general_exception> CDatabaseConnection::TakeReportedExceptions() {
  const std::lock_guard<std::mutex> lock(m_mtxReported);
  // Taking the list leaves an empty one behind, so each reported exception is handed out once.
  return std::exchange(m_aReported, {});
}

// ConnectToDatabase clears both reasons and returns at once after a refusal, so one attempt fills
// at most one of them. With neither set the sentence comes back unchanged.
std::string CDatabaseConnection::DescribeConnectFailure(const std::string& sentence) const {
  std::string text = sentence;
  if (!m_strConnectRefusal.empty()) text += " The connection string was not sent: " + m_strConnectRefusal;
  if (!m_strConnectFailureReason.empty()) text += " The driver said: " + m_strConnectFailureReason;
  return text;
}

bool CDatabaseConnection::ConnectToDatabase(const SDBConnectionProperties& properties) {
  // Everything an earlier attempt left behind goes first, so that DescribeConnectFailure speaks
  // only of this one. The properties are stored before the first driver call because
  // CheckODBCResult takes from them the passwords it has to hide.
  m_strLastError.clear();
  m_strConnectFailureReason.clear();
  m_bConnectTimedOut = false;
  m_strConnectRefusal.clear();
  m_properties = properties;
  m_description = SDatabaseDescription{};
  // What the grammar cannot read unambiguously could reach another
  // database than the one this program reads in it, or send a password
  // the masks miss: it is never sent.
  const EConnectionStringFault fault = ConnectionPropertiesFault(properties);
  if (fault != EConnectionStringFault::NONE) {
    // A refused string also ends a connection that was still open from before, so the object does
    // not stay connected to the old database under the new properties.
    Disconnect();
    m_strConnectRefusal = DescribeConnectionPropertiesFault(properties);
    ReportStatus("The connection string was not sent: " + m_strConnectRefusal);
    return false;
  }
  const auto start = std::chrono::steady_clock::now();
  const bool connected = Connect();
  const std::string duration = DurationText(std::chrono::steady_clock::now() - start);
  if (HasLogFile() || m_bVerbose) {
    ReportStatus(connected ? "Successfully connected to database in " + duration + "."
                           : "Failed to connect to database after " + duration + ".");
  }
  return connected;
}

// Runs the steps of a connection in the order ODBC demands and stops at the first that fails.
// Every driver call up to the login is checked, and an exception from any step ends in a closed
// connection and false.
bool CDatabaseConnection::Connect() {
  try {
    Disconnect();
    if (m_properties.m_sDatasource.empty()) {
      ReportStatus("Aeolyte must have either an ODBC data source or a connection string to connect to a database");
      Disconnect();
      return false;
    }
    namespace odbc = platform::odbc;
    const bool logOnly = !m_bVerbose;
    // Disconnect clears the description but not the failure texts, so the reason for the failure
    // outlives the cleanup.
    const auto fail = [this] {
      Disconnect();
      return false;
    };
    // The version has to be set on the environment before a connection handle can be allocated
    // from it. The || chain makes each call only if the one before it succeeded.
    if (!CheckODBCResult(odbc::kHandleEnv, m_hEnv, m_calls.AllocHandle(odbc::kHandleEnv, nullptr, &m_hEnv), true,
                         "SQLAllocHandle for SQL_HANDLE_ENV", logOnly) ||
        !CheckODBCResult(odbc::kHandleEnv, m_hEnv,
                         m_calls.SetEnvAttr(m_hEnv, odbc::kAttrOdbcVersion, odbc::kOdbcVersion3), true,
                         "SQLSetEnvAttr for 'SQL_ATTR_ODBC_VERSION'", logOnly) ||
        !CheckODBCResult(odbc::kHandleEnv, m_hEnv, m_calls.AllocHandle(odbc::kHandleDbc, m_hEnv, &m_hDbc), true,
                         "SQLAllocHandle for SQL_HANDLE_DBC", logOnly)) {
      return fail();
    }
    // The preference may be negative, and its absolute value is the limit in seconds. The login
    // time-out only works if it is set before the connect call.
    const std::int32_t timeout = std::abs(GetUserPreferences().GetDefaultDatabaseConnectionTimeout());
    if (!CheckODBCResult(odbc::kHandleDbc, m_hDbc,
                         m_calls.SetConnectAttr(m_hDbc, odbc::kAttrLoginTimeout, timeout), true,
                         "SQLSetConnectAttr with login timeout", logOnly) ||
        !CheckODBCResult(odbc::kHandleDbc, m_hDbc,
                         m_calls.SetConnectAttr(m_hDbc, odbc::kAttrConnectionTimeout, timeout), true,
                         "SQLSetConnectAttr with connection timeout", logOnly)) {
      return fail();
    }
    // The masked string gets the same time-outs as the real one, so the log shows what was sent
    // except for the passwords.
    const std::string masked = WithNetworkTimeouts(BuildConnectionString(m_properties, true), timeout);
    if (m_bVerbose) {
      ReportStatus("Connecting to the database...");
      ReportStatus("Connection string: `" + masked + "`");
    }
    // The plain string lives only for the call.
    const auto connectStart = std::chrono::steady_clock::now();
    const std::int16_t connectCode = m_calls.DriverConnect(
        m_hDbc, platform::Utf16FromUtf8(WithNetworkTimeouts(BuildConnectionString(m_properties, false), timeout)));
    const auto connectWait = std::chrono::steady_clock::now() - connectStart;
    if (!CheckODBCResult(odbc::kHandleDbc, m_hDbc, connectCode, true,
                         "SQLDriverConnect with connection string = " + masked, logOnly)) {
      // CheckODBCResult kept only its finished text, so the records are read a second time for the
      // user's short reason. This has to happen before fail() frees the handle.
      const std::vector<SDiagnostic> records = ReadDiagnostics(m_calls, odbc::kHandleDbc, m_hDbc);
      m_strConnectFailureReason = WithoutPasswords(DriverReason(records), m_properties);
      // The driver names no time-out of its own when the network gave up
      // on the server: the wait tells it.
      m_bConnectTimedOut = timeout > 0 && connectWait >= std::chrono::seconds(timeout);
      // Either sign is enough. With a limit of 15 seconds, a failure after 16 counts as timed out
      // whatever its state, and a failure after 2 only with state HYT00 or HYT01.
      for (const SDiagnostic& record : records) {
        m_bConnectTimedOut = m_bConnectTimedOut || record.m_strState == "HYT00" || record.m_strState == "HYT01";
      }
      return fail();
    }
    // Has to come before the comparison below, which relies on what the server says here about its
    // database, port and user.
    QueryDatabaseProperties();
    const std::string reachedOtherwise = DescribeReachedOtherwise();
    if (!reachedOtherwise.empty()) {
      // The text is a copy, so it stays when fail() resets the description it was built from.
      m_strConnectFailureReason = reachedOtherwise;
      ReportStatus(reachedOtherwise);
      return fail();
    }
    // A trial allocation shows that the connection can carry statements before the first procedure
    // is called. The handle is freed before the result is judged, so neither outcome leaves it
    // behind.
    platform::OdbcHandle trial = nullptr;
    const std::int16_t trialCode = m_calls.AllocHandle(odbc::kHandleStmt, m_hDbc, &trial);
    const bool trialPassed =
        CheckODBCResult(odbc::kHandleStmt, trial, trialCode, true, "SQLAllocHandle with SQL_HANDLE_STMT", logOnly);
    if (trial) m_calls.FreeHandle(odbc::kHandleStmt, trial);
    if (!trialPassed) return fail();
    if (!GetAeolyxDBDescription()) {
      ReportStatus(DescribeConnection() + ", but failed to get Aeolyte database description.");
      return false;
    }
    const std::string text = DescribeConnection() + ", implementing rev " +
                             std::to_string(m_description.m_nInterfaceVersion) + " of the Aeolyte DB interface.";
    if (m_bVerbose) {
      ReportStatus(text);
      FlushLog();
    } else {
      WriteToLog(text);
    }
    return true;
  } catch (const std::exception&) {
    ReportStatus("CDatabaseConnection::Connect threw exception.");
    Disconnect();
    return false;
  }
}

// From here on, changes last only once Commit succeeds, and Rollback can undo them until then.
bool CDatabaseConnection::DisableAutoCommit() {
  if (!m_hDbc) return false;
  return CheckODBCResult(platform::odbc::kHandleDbc, m_hDbc,
                         m_calls.SetConnectAttr(m_hDbc, platform::odbc::kAttrAutocommit, platform::odbc::kAutocommitOff),
                         true, "SQLSetConnectAttr with SQL_AUTOCOMMIT_OFF", !m_bVerbose);
}

bool CDatabaseConnection::Commit() {
  namespace odbc = platform::odbc;
  // Without a connection the loop makes no attempt, and the call ends in the general failure
  // message.
  for (int attempt = 1; m_hDbc && attempt <= kCommitAttempts; ++attempt) {
    if (HasLogFile()) WriteToLog("Attempting commit number " + std::to_string(attempt) + " ...");
    if (CheckODBCResult(odbc::kHandleDbc, m_hDbc, m_calls.EndTran(odbc::kHandleDbc, m_hDbc, odbc::kCommit), true,
                        "SQLEndTran with SQL_COMMIT", true)) {
      return true;
    }
    // The flag belongs to the SQLEndTran call just checked: a serialization failure (40001) or a
    // time-out is tried again, any other error ends the commit at once.
    if (!m_bLastErrorRetryable) {
      ReportStatus("ODBC error while attempting to commit transaction: " + m_strLastError);
      return false;
    }
    m_fnWait(kCommitRetryWait);
  }
  ReportStatus("Failed to commit transaction");
  return false;
}

bool CDatabaseConnection::Rollback() {
  // Without a connection there is no transaction left to undo, so this counts as success.
  if (!m_hDbc) return true;
  namespace odbc = platform::odbc;
  // CheckODBCResult clears the last error even when the call succeeds. The error that led to the
  // rollback is therefore saved and put back afterwards, unless the rollback failed and left an
  // error of its own.
  const std::string earlier = m_strLastError;
  const bool rolledBack =
      CheckODBCResult(odbc::kHandleDbc, m_hDbc, m_calls.EndTran(odbc::kHandleDbc, m_hDbc, odbc::kRollback), true,
                      "SQLEndTran with SQL_ROLLBACK", !m_bVerbose);
  if (rolledBack && !earlier.empty() && m_strLastError.empty()) m_strLastError = earlier;
  return rolledBack;
}

std::string CDatabaseConnection::DescribeConnection() const {
  std::string text = "Connected to";
  // Parts that are not known are left out: with no name and the type NA the text is just
  // "Connected to a database".
  text += m_description.m_strDatabaseName.empty() ? " a database"
                                                     : " the `" + m_description.m_strDatabaseName + "` database";
  if (m_description.m_eDBMSType != EDatabaseServerType::NA) {
    text += m_description.m_eDBMSType == EDatabaseServerType::ORACLE ? " on an " : " on a ";
    text += DatabaseServerTitle(m_description.m_eDBMSType, m_description.m_strDBMSName, m_description.m_strDBMSVersion) +
            " server";
  }
  return text;
}

// Returns an empty text when the connection may be used, otherwise the reason, which Connect
// reports before it closes the connection. The checks run from database to port to user, and the
// first mismatch is the one described.
std::string CDatabaseConnection::DescribeReachedOtherwise() const {
  const SReachedDatabase& reached = m_description.m_reached;
  // A connection in no database reaches none of the interface's procedures.
  if (reached.IsServerKnown() && reached.m_sServerDatabase.empty()) {
    return "The connection reached the server but no database: neither the connection string (or data source) "
           "nor the login names one. Nothing was read or written; add DATABASE=<name> to the connection string, "
           "or the database to the data source.";
  }
  // The comparison needs both sides: a server that told its identity and a string typed by the
  // user. A data source keeps its attributes in its own configuration, so there is nothing in the
  // properties to compare.
  if (!reached.IsServerKnown() || m_properties.m_eConnectionType != EConnectionStringType::USER_DEFINED) return {};
  // What the program read in the typed string is what it lists, compares
  // and shows; a driver that read the string otherwise reached another.
  const std::string database = ConnectionStringAttribute(m_properties.m_sDatasource, "DATABASE");
  // DATABASE takes precedence over DB, and further down UID over USER. An attribute that is
  // missing or empty is not compared at all.
  const std::string databaseOtherName = ConnectionStringAttribute(m_properties.m_sDatasource, "DB");
  const std::string wanted = database.empty() ? databaseOtherName : database;
  // In any letter case: a server that folds names' case answers in its own.
  if (!wanted.empty() && !utilities::AreEqualIgnoringCase(wanted, reached.m_sServerDatabase)) {
    // A statement the driver runs at connect may itself change the
    // database: then that is the cause, not the string's spelling.
    if (!ConnectionStringAttribute(m_properties.m_sDatasource, "INITSTMT").empty()) {
      return "The server reached the database `" + reached.m_sServerDatabase + "`, not the `" + wanted +
             "` that the connection string names: the INITSTMT statement, which the driver runs once connected, "
             "changed the database. Nothing was read or written; remove the INITSTMT attribute, or the statement "
             "that changes the database from it.";
    }
    return "The server reached the database `" + reached.m_sServerDatabase + "`, not the `" + wanted +
           "` that the connection string names: the driver read the string otherwise. Nothing was read or written; "
           "write the string without braces under keys the driver does not know, and without empty attributes.";
  }
  // A port is the server's own where the string reaches it by TCP.
  const std::string port = ConnectionStringAttribute(m_properties.m_sDatasource, "PORT");
  // Ports are compared as texts. A string with a SOCKET attribute is left out, since its
  // connection does not go through the port.
  if (!port.empty() && ConnectionStringAttribute(m_properties.m_sDatasource, "SOCKET").empty() &&
      port != reached.m_sServerPort) {
    return "The server reached listens at the port " + reached.m_sServerPort + ", not the " + port +
           " that the connection string names: the driver read the string otherwise. Nothing was read or written; "
           "write the string without braces under keys the driver does not know, and without empty attributes.";
  }
  const std::string uid = ConnectionStringAttribute(m_properties.m_sDatasource, "UID");
  const std::string user = uid.empty() ? ConnectionStringAttribute(m_properties.m_sDatasource, "USER") : uid;
  if (!user.empty() && !utilities::AreEqualIgnoringCase(user, LoggedInUserName(reached))) {
    return "The server let in the user `" + LoggedInUserName(reached) + "`, not the `" + user +
           "` that the connection string names: the driver read the string otherwise. Nothing was read or written; "
           "write the string without braces under keys the driver does not know, and without empty attributes.";
  }
  return {};
}

void CDatabaseConnection::QueryDatabaseProperties() {
  namespace odbc = platform::odbc;
  std::u16string text;
  m_calls.GetInfoText(m_hDbc, odbc::kInfoDatabaseName, text);
  // Some drivers leave the database name empty in SQLGetInfo, so the connection's current
  // catalogue is the second source.
  if (text.empty()) m_calls.GetConnectAttrText(m_hDbc, odbc::kAttrCurrentCatalog, text);
  m_description.m_strDatabaseName = platform::Utf8FromUtf16Replacing(text);
  SReachedDatabase& reached = m_description.m_reached;
  reached.m_sDatabase = m_description.m_strDatabaseName;
  m_calls.GetInfoText(m_hDbc, odbc::kInfoServerName, text);
  reached.m_sServer = platform::Utf8FromUtf16Replacing(text);
  m_calls.GetInfoText(m_hDbc, odbc::kInfoUserName, text);
  reached.m_sUser = platform::Utf8FromUtf16Replacing(text);
  m_calls.GetInfoText(m_hDbc, odbc::kInfoDbmsVersion, text);
  m_description.m_strDBMSVersion = platform::Utf8FromUtf16Replacing(text);
  m_calls.GetInfoText(m_hDbc, odbc::kInfoDbmsName, text);
  const std::string product = platform::Utf8FromUtf16Replacing(text);
  m_description.m_strDBMSName = product;
  // The type has to be known before the server is asked for its identity, and the checks below
  // depend on it as well.
  m_description.m_eDBMSType = DatabaseTypeFromProductName(product);
  // Silence is not fatal. Unless the server counts as known, DescribeReachedOtherwise raises no
  // objection, and only a line in the log tells that the comparison was left out.
  if (!AskServerIdentity(m_calls, m_hDbc, m_description.m_eDBMSType, reached) &&
      m_description.m_eDBMSType == EDatabaseServerType::MYSQL) {
    WriteToLog("The server did not say its host name, port, database and user.");
  }
  if (m_description.m_eDBMSType == EDatabaseServerType::UNKNOWN) {
    ReportStatus("Failed to determine database type. Query returned `" + product + "`");
  }
  // ODBC answers this and the next question with "Y" or "N". A bad answer is reported but does not
  // stop the connection; whether the procedures work shows when the description is read. For MySQL
  // this first answer raises no report.
  const std::int16_t accessible = m_calls.GetInfoText(m_hDbc, odbc::kInfoAccessibleProcedures, text);
  if (CheckODBCResult(odbc::kHandleDbc, m_hDbc, accessible, true, "SQLGetInfo on 'SQL_ACCESSIBLE_PROCEDURES'", true) &&
      m_description.m_eDBMSType != EDatabaseServerType::MYSQL && (text.empty() || text.front() != u'Y')) {
    ReportStatus("Database connection indicated that not all stored procedures can be executed by user");
  }
  const std::int16_t procedures = m_calls.GetInfoText(m_hDbc, odbc::kInfoProcedures, text);
  if (CheckODBCResult(odbc::kHandleDbc, m_hDbc, procedures, true, "SQLGetInfo on 'SQL_PROCEDURES'", true) &&
      (text.empty() || text.front() != u'Y')) {
    ReportStatus("Database connection indicated that the data source does not support procedures");
  }
}

// Calls the description procedure and stores what it returns. The connection counts as usable only
// if this yields an interface version of at least 1 and a query method from 0 to 2.
bool CDatabaseConnection::GetAeolyxDBDescription() {
  if (!m_hDbc) return false;
  const std::string name = kReadInterfaceDescriptionProcedure;
  WriteToVerboseLog("<get_database_description>");
  try {
    // Marks the place to which a successful read rewinds the log. After an error nothing is
    // rewound, so the details stay there for whoever looks for the cause.
    MarkLogPosition();
    const auto start = std::chrono::steady_clock::now();
    CRecordSet records(*this);
    CDatabaseInteractionWorkhorse workhorse(*this);
    const bool called = workhorse.Execute_ReadDatabaseDescription(records);
    const std::string duration = DurationText(std::chrono::steady_clock::now() - start);
    std::string error;
    std::uint64_t version = 0;
    std::int32_t method = 0;
    // The tests build on each other, so the first that fails gives the error. Values are read only
    // after the call succeeded and returned at least two columns.
    if (!called) {
      error = "Failed to get DB description: " + m_strLastError;
    } else if (records.GetColumnCount() < 2) {
      error = "The stored procedure `" + name + "` must return at least 2 fields";
    } else if (!records.GetUInt64("interface_version", version)) {
      error = "Failed to get DB interface version: " + m_strLastError;
    } else if (version == 0) {
      error = "The `interface_version` returned by the `" + name + "` stored procedure must be at least 1";
    } else if (!records.GetInt("data_column_query_method", method)) {
      // The cast turns a negative number into a very large one, so a single comparison rejects
      // both sides of the range: -1 becomes 4294967295.
      error = "Failed to get DB column query method: " + m_strLastError;
    } else if (static_cast<std::uint32_t>(method) > 2) {
      error = "The `data_column_query_method` returned by the `" + name +
              "` stored procedure must be between 0 and 2";
    }
    if (!error.empty()) {
      ReportStatus(error);
      WriteToLog("Elapsed time = " + duration + ".");
      WriteToVerboseLog("</get_database_description>");
      return false;
    }
    m_description.m_nInterfaceVersion = version;
    m_description.m_iDataColumnQueryMethod = method;
    // These fields are optional. One that is absent or cannot be read leaves the default of the
    // description in place.
    if (version > 4 && records.GetColumnCount() > 2) {
      std::int32_t popup = 0;
      if (records.GetInt("force_reviewer_popup", popup)) m_description.m_iForceReviewerPopup = popup;
      std::string reviewer;
      if (records.HasColumn("reviewer_name") && records.GetString("reviewer_name", reviewer)) {
        m_description.m_strReviewerName = reviewer;
      }
      bool allAtOnce = false;
      // The type is tested first, so other servers are not even asked for this column.
      if (m_description.m_eDBMSType == EDatabaseServerType::SQL_SERVER &&
          records.GetBool("write_all_datapoints_at_once", allAtOnce)) {
        m_description.m_bWriteAllDatapointsAtOnce = allAtOnce;
      }
    }
    // Fields the optional reads could not find are no error of the call.
    m_strLastError.clear();
    // Rewinding has to come before the success line, which would otherwise be removed together
    // with the details. In verbose mode the details are kept.
    DiscardLogSinceMark(false);
    WriteToLog("Successfully retrieved database description in " + duration + ".");
    WriteToVerboseLog("</get_database_description>");
    return m_hDbc && version != 0 && m_description.m_eDBMSType != EDatabaseServerType::NA;
  } catch (const std::exception&) {
    ReportStatus("Unhandled exception in `CDatabaseConnection::GetAeolyxDBDescription`");
    WriteToVerboseLog("</get_database_description>");
    return false;
  }
}

void CDatabaseConnection::MarkLogPosition() {
  // The receiver is held weakly and may be gone by now. The locked pointer keeps it alive for the
  // length of the call.
  if (auto receiver = GetReceiver().lock(); receiver && receiver->HasLogFile()) receiver->MarkLog();
}

void CDatabaseConnection::DiscardLogSinceMark(bool force) {
  // In verbose mode the detail is wanted, so only a forced call removes it.
  if (m_bVerbose && !force) return;
  if (auto receiver = GetReceiver().lock(); receiver && receiver->HasLogFile()) {
    receiver->FlushLog();
    receiver->RewindLogToMark();
  }
}

// Can be called at any time and more than once: without handles it only resets the description.
// Connect, the destructor and the failure paths rely on that.
void CDatabaseConnection::Disconnect() {
  m_description = SDatabaseDescription{};
  // The watchdog's thread may be inside a cancel that still uses the connection. It then takes
  // over both handles, and freeing them here as well would pull them away under that call.
  const bool handedOver = m_hDbc && m_pWatchdog && m_pWatchdog->TakeConnectionWhileCancelling(m_hDbc, m_hEnv);
  if (!handedOver) {
    if (m_hDbc) {
      // ODBC wants the reverse of the order in Connect: disconnect, free the connection, then free
      // the environment it came from.
      m_calls.Disconnect(m_hDbc);
      m_calls.FreeHandle(platform::odbc::kHandleDbc, m_hDbc);
    }
    if (m_hEnv) m_calls.FreeHandle(platform::odbc::kHandleEnv, m_hEnv);
  }
  // Cleared in both cases, since handles that were handed over no longer belong to this object.
  m_hDbc = nullptr;
  m_hEnv = nullptr;
}

bool CDatabaseConnection::IsVerboseLogging() const { return m_bVerbose && GetReceiver().lock() != nullptr; }

void CDatabaseConnection::WriteToVerboseLog(const std::string& text) const {
  if (IsVerboseLogging()) WriteToLog(text);
}

void CDatabaseConnection::RecordError(const std::string& text) {
  // The first error is kept, because later ones are often only its consequences. RecordAndLogError
  // still logs each of them.
  if (m_strLastError.empty()) m_strLastError = text;
}

void CDatabaseConnection::RecordAndLogError(const std::string& text) {
  RecordError(text);
  WriteToLog(text);
}

// Judges the return code of one driver call and returns true if the caller may go on. On failure
// the text is stored and goes to the log or to the user, depending on logOnly. The handle must be
// the one the call reported on, as the diagnostics are read from it.
bool CDatabaseConnection::CheckODBCResult(std::int16_t handleType, platform::OdbcHandle handle, std::int16_t code,
                                          bool noDataIsFailure, const std::string& description, bool logOnly) {
  // These four describe only the call being checked. m_bTimedOut and m_bConnectionLost are not
  // reset here and so remember an earlier failure.
  m_strLastError.clear();
  m_bLastErrorRetryable = false;
  m_bLastErrorTimedOut = false;
  m_bLastErrorConnectionLost = false;
  const auto answered = std::chrono::steady_clock::now();
  // The wait is measured from the previous answer, not from the start of this call, so time the
  // program spent between two calls is counted too.
  const std::chrono::steady_clock::duration waited = answered - m_lastAnswer;
  m_lastAnswer = answered;
  std::string name;
  bool readDiagnostics = false;
  switch (code) {
    case kSuccess:
    // "Need data" is a step of a statement whose parameter values are sent piece by piece, not an
    // error.
    case kNeedData:
      return true;
    case kNoData:
      // Whether an empty answer is a failure depends on the call, so the caller decides. If it is
      // one, the flags and the last error stay cleared, and only a verbose log mentions it.
      if (!noDataIsFailure) return true;
      if (IsVerboseLogging() && HasLogFile()) WriteToLog(BuildMessage("SQL_NO_DATA", description, {}));
      return false;
    case kSuccessWithInfo: {
      std::vector<SDiagnostic> records = ReadDiagnostics(m_calls, handleType, handle);
      // With Oracle a general error (HY000) can hide behind this code, so such a record turns the
      // success into a failure. For other servers the records are only logged.
      if (GetDatabaseType() == EDatabaseServerType::ORACLE) {
        for (const SDiagnostic& record : records) {
          if (record.m_strState != "HY000") continue;
          m_strLastError = "Oracle ODBC driver caught returning 'SQL_SUCCESS_WITH_INFO' when it should have been "
                           "'SQL_ERROR'\n" +
                           WithoutPasswords(BuildMessage("SQL_SUCCESS_WITH_INFO", description, records), m_properties);
          return PublishLastError(logOnly);
        }
      }
      if (HasLogFile()) {
        // Outside verbose mode the log gets the code and the description without the driver's
        // details.
        if (!m_bVerbose) records.clear();
        WriteToLog(WithoutPasswords(BuildMessage("SQL_SUCCESS_WITH_INFO", description, records), m_properties));
      }
      return true;
    }
    // For these codes the text names only the code and the call; an invalid handle, for one, has
    // no diagnostics to read.
    case kStillExecuting: name = "SQL_STILL_EXECUTING"; break;
    case kParamDataAvailable: name = "SQL_PARAM_DATA_AVAILABLE"; break;
    case kInvalidHandle: name = "SQL_INVALID_HANDLE"; break;
    case kError:
      name = "SQL_ERROR";
      readDiagnostics = true;
      break;
    default:
      // The cast shows a negative code as an unsigned number, so -5 would read 65531.
      name = "<UnknownSQLReturn_" + std::to_string(static_cast<std::uint16_t>(code)) + ">";
      break;
  }
  std::vector<SDiagnostic> records;
  if (readDiagnostics) {
    records = ReadDiagnostics(m_calls, handleType, handle);
    for (const SDiagnostic& record : records) {
      // A serialization failure or deadlock (40001) and the two time-outs may pass when tried
      // again. A lost link (08S01) is not among them, even if it counts as a time-out below.
      if (record.m_strState == "40001" || record.m_strState == "HYT01" || record.m_strState == "HYT00") {
        m_bLastErrorRetryable = true;
      }
      // A link lost after a wait of the time-out is one the network
      // time-outs gave up; lost sooner, the server ended or dropped it and
      // no time-out passed.
      const bool linkLost = record.m_strState == "08S01";
      // With a limit of 30 seconds, a link lost after 31 counts as a time-out and one lost after 2
      // as a lost connection. A limit of 0 makes every lost link a lost connection.
      const std::chrono::seconds limit(std::abs(m_iQueryTimeout));
      const bool waitedPastLimit = linkLost && limit.count() > 0 && waited >= limit;
      m_bLastErrorTimedOut = m_bLastErrorTimedOut || record.m_strState == "HYT01" || record.m_strState == "HYT00" ||
                             waitedPastLimit;
      m_bLastErrorConnectionLost = m_bLastErrorConnectionLost || (linkLost && !waitedPastLimit);
      m_bTimedOut = m_bTimedOut || m_bLastErrorTimedOut;
      m_bConnectionLost = m_bConnectionLost || m_bLastErrorConnectionLost;
    }
  }
  // The masking comes last and covers the whole text, since both the description and the driver's
  // messages may contain a password.
  m_strLastError = WithoutPasswords(BuildMessage(name, description, records), m_properties);
  return PublishLastError(logOnly);
}

// Takes the place of CheckODBCResult for a call that the query time-out cancelled. It always
// returns false and sets the same flags as a time-out reported by the driver, so callers need not
// tell the two apart.
bool CDatabaseConnection::ReportQueryTimeout(platform::OdbcHandle statement, std::int16_t code,
                                             const std::string& description, bool logOnly) {
  std::vector<SDiagnostic> records{
      {"HYT00", "Timeout expired: the call ran past the query time-out of " + std::to_string(std::abs(m_iQueryTimeout)) +
                    " s and was cancelled"}};
  // Even a call that still ended well is reported as timed out. Only for a failed one are the
  // driver's own records added behind the made-up one.
  if (code != kSuccess && code != kNoData && code != kNeedData) {
    for (SDiagnostic& record : ReadDiagnostics(m_calls, platform::odbc::kHandleStmt, statement)) {
      records.push_back(std::move(record));
    }
  }
  m_strLastError = BuildMessage("SQL_ERROR", description, records);
  // Starts the next wait from here, as CheckODBCResult does, so that the time of this call is not
  // counted against the next one.
  m_lastAnswer = std::chrono::steady_clock::now();
  m_bLastErrorRetryable = true;
  m_bLastErrorTimedOut = true;
  m_bLastErrorConnectionLost = false;
  m_bTimedOut = true;
  return PublishLastError(logOnly);
}

// A cancel by the user is neither worth a retry nor a time-out, so all three flags for the last
// error are cleared. It carries the state HY008, which ODBC uses for a cancelled operation. The
// lasting flags stay as they are.
bool CDatabaseConnection::ReportCallCancelled(const std::string& description, bool logOnly) {
  m_strLastError = BuildMessage("SQL_ERROR", description, {{"HY008", "Operation canceled by the user"}});
  m_lastAnswer = std::chrono::steady_clock::now();
  m_bLastErrorRetryable = false;
  m_bLastErrorTimedOut = false;
  m_bLastErrorConnectionLost = false;
  return PublishLastError(logOnly);
}

// Always returns false, so a failing check can store its text and leave in one return statement.
bool CDatabaseConnection::PublishLastError(bool logOnly) {
  if (logOnly) {
    WriteToLog(m_strLastError);
  } else {
    ReportStatus(m_strLastError);
  }
  return false;
}

// Reads the records afresh from the handle, so it has to be asked before another call on that
// handle replaces them.
bool CDatabaseConnection::HasDiagnosticState(std::int16_t handleType, platform::OdbcHandle handle,
                                             const std::string& state) const {
  for (const SDiagnostic& record : ReadDiagnostics(m_calls, handleType, handle)) {
    if (record.m_strState == state) return true;
  }
  return false;
}

CStatementWatchdog& CDatabaseConnection::GetWatchdog() {
  // Made on first use, so a connection that never needs one has none. No lock guards this step,
  // which is why RunBlockingRead asks for the watchdog before it starts the read.
  if (!m_pWatchdog) m_pWatchdog = std::make_unique<CStatementWatchdog>(m_calls, m_clock);
  return *m_pWatchdog;
}

void CDatabaseConnection::FreeStatementHandle(platform::OdbcHandle statement) {
  // The watchdog cancels from a thread of its own, so once it exists a statement is freed through
  // it and not behind its back. Without one, no such thread can be using the handle.
  if (m_pWatchdog) {
    m_pWatchdog->FreeStatement(statement);
  } else {
    m_calls.FreeHandle(platform::odbc::kHandleStmt, statement);
  }
}

}  // namespace aeolyx_engine_lib
