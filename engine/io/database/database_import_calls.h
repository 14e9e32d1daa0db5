#pragma once
// What every reading step of the database import shares: a read procedure
// called by its catalogue name with bound text and date-time inputs, and
// the elapsed time of a step in words.

#include <chrono>
#include <string>
#include <variant>
#include <vector>

#include "engine/foundation/dates/date_time.h"

namespace aeolyx_engine_lib {

class CDatabaseConnection;
class CRecordSet;

using ReadArgument = std::variant<std::string, SDateTime>;

// Prepares the procedure, binds the inputs by 1-based position and runs
// it; the first row, if any, is current. A failed preparation is a failed
// call.
bool CallReadProcedure(CDatabaseConnection& connection, CRecordSet& records, const std::string& procedure,
                       const std::vector<ReadArgument>& arguments);

std::string ElapsedSince(std::chrono::steady_clock::time_point start);

// The frame of one reading step in the log: the opening tag (verbose log
// only) and the mark from which the log is cut back after success; Close
// writes the closing tag once.
class CImportStepLog {
 public:
  CImportStepLog(CDatabaseConnection& connection, std::string tag);
  void Close();
  std::chrono::steady_clock::time_point GetStart() const { return m_start; }

 private:
  CDatabaseConnection& m_connection;
  std::string m_strTag;
  bool m_bVerbose;
  bool m_bClosed = false;
  std::chrono::steady_clock::time_point m_start;
};

// "; last error: `...`" when the connection holds one, else nothing.
std::string LastErrorSuffix(const CDatabaseConnection& connection);

}  // namespace aeolyx_engine_lib
