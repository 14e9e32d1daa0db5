/*
 * Answers ODBC calls from queues and lists filled beforehand, with no driver behind them. Every
 * call writes its arguments as text and goes through Answer, which logs the line and yields the
 * next queued code or kSuccess. Executions and catalogue queries first move one queued result set
 * into the statement's cursor; Fetch steps that cursor, and GetData and bound columns read its row
 * through ConvertCell. RunExecution and Cancel meet on m_mutexExecution, so that one thread can
 * end a wait another thread is in.
 */
#include "platform/recording_odbc_calls.h"

#include "platform/text_conversion.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace platform {
namespace {

using odbc::kCBinary;
using odbc::kCChar;
using odbc::kCDouble;
using odbc::kCLong;
using odbc::kCSBigInt;
using odbc::kCShort;
using odbc::kCTimestamp;
using odbc::kCTypeTimestamp;
using odbc::kCUBigInt;
using odbc::kCWChar;

// Integers keep all their digits, but a double goes through a stream with its default six
// significant digits: 3.14159265 becomes "3.14159" and 1234567.0 becomes "1.23457e+06". Bytes are
// taken over unchanged, zeros included. NULL and timestamps have no text here and give an empty
// string.
std::string TextOf(const CRecordingOdbcCalls::Cell& cell) {
  if (const auto* text = std::get_if<std::string>(&cell)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&cell)) return std::to_string(*number);
  if (const auto* value = std::get_if<double>(&cell)) {
    std::ostringstream out;
    out << *value;
    return out.str();
  }
  if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&cell)) return {bytes->begin(), bytes->end()};
  return {};
}

// Text is parsed by std::stod, which reads a leading number and ignores the rest ("12abc" gives
// 12) and throws when there is none. An integer beyond 2^53 may be rounded on its way to double.
double NumberOf(const CRecordingOdbcCalls::Cell& cell) {
  if (const auto* number = std::get_if<std::int64_t>(&cell)) return static_cast<double>(*number);
  if (const auto* value = std::get_if<double>(&cell)) return *value;
  return std::stod(TextOf(cell));
}

// Copies text of `unit`-sized characters with its NUL into a buffer of
// `bufferLength` bytes, whole characters only; true when it was cut.
template <typename Char>
bool CopyText(const std::basic_string<Char>& text, void* buffer, std::int64_t bufferLength) {
  // Room counts characters, not bytes, and one of them is kept for the NUL. With 4 bytes, "abcdef"
  // is stored as "abc" and counts as cut, while "abc" just fits. With 7 bytes, UTF-16 text has
  // room for 3 units, so 2 and the NUL.
  const auto room = static_cast<std::size_t>(std::max<std::int64_t>(bufferLength, 0)) / sizeof(Char);
  // Without room for even the NUL nothing is written; a caller that passes length 0 still learns
  // whether there is text to fetch.
  if (room == 0) return !text.empty();
  const std::size_t count = std::min(text.size(), room - 1);
  std::memcpy(buffer, text.data(), count * sizeof(Char));
  static_cast<Char*>(buffer)[count] = Char{};
  return count < text.size();
}

}  // namespace

std::vector<std::string> CRecordingOdbcCalls::CopyCalls() const {
  const std::lock_guard<std::mutex> lock(m_mutexCalls);
  return m_vecCalls;
}

// Codes queue up per call name and are used once each: two kError codes for "Execute" fail the
// next two executions, and the third succeeds again.
void CRecordingOdbcCalls::QueueReturn(const std::string& call, std::int16_t code) {
  m_mapReturns[call].push_back(code);
}

void CRecordingOdbcCalls::SetDiagnostics(std::vector<std::pair<std::string, std::string>> records) {
  m_vecDiagnostics = std::move(records);
}

void CRecordingOdbcCalls::QueueResultSet(SResultSet resultSet) { m_dqResultSets.push_back(std::move(resultSet)); }

void CRecordingOdbcCalls::SetInfoText(std::uint16_t info, const std::string& text) { m_mapInfoTexts[info] = text; }

// The line is logged before the code is chosen, so failing calls appear in the record too. Log and
// queue change under one lock because Cancel gets here from another thread. The mutex is not
// recursive: a caller must not hold m_mutexCalls.
std::int16_t CRecordingOdbcCalls::Answer(const std::string& call, std::string line) {
  const std::lock_guard<std::mutex> lock(m_mutexCalls);
  m_vecCalls.push_back(call + "(" + line + ")");
  auto found = m_mapReturns.find(call);
  // A queue that has been used up stays in the map, so an empty one counts the same as none.
  if (found == m_mapReturns.end() || found->second.empty()) return odbc::kSuccess;
  const std::int16_t code = found->second.front();
  found->second.pop_front();
  return code;
}

// Handles appear as h1, h2 and so on in order of allocation, which keeps the log the same from run
// to run. A handle that AllocHandle did not give out, the null handle among them, reads "null".
std::string CRecordingOdbcCalls::Name(OdbcHandle handle) const {
  const auto found = m_mapHandleNumbers.find(handle);
  if (found == m_mapHandleNumbers.end()) {
    return "null";
  }
  std::string name = "h";
  name += std::to_string(found->second);
  return name;
}

// Replaces whatever cursor the statement had. With nothing queued the cursor is still created, but
// empty: NumResultCols then gives 0 and Fetch gives kNoData, whereas a statement without a cursor
// makes Fetch answer kError.
void CRecordingOdbcCalls::OpenResultSet(OdbcHandle stmt) {
  SCursor cursor;
  if (!m_dqResultSets.empty()) {
    cursor.m_resultSet = std::move(m_dqResultSets.front());
    m_dqResultSets.pop_front();
  }
  m_mapCursors[stmt] = std::move(cursor);
}

std::int16_t CRecordingOdbcCalls::AllocHandle(std::int16_t type, OdbcHandle input, OdbcHandle* output) {
  const std::int16_t code = Answer("AllocHandle", std::to_string(type) + ", " + Name(input));
  if (code != odbc::kSuccess && code != odbc::kSuccessWithInfo) {
    *output = nullptr;
    return code;
  }
  // Only a successful allocation takes a number. The handle value is made up from it and is never
  // dereferenced here: the first is 0x1010, the second 0x1020. The counter never goes back, so a
  // value is not given out twice.
  ++m_nHandles;
  *output = reinterpret_cast<OdbcHandle>(static_cast<std::uintptr_t>(0x1000 + 16 * m_nHandles));
  m_mapHandleNumbers[*output] = m_nHandles;
  return code;
}

std::int16_t CRecordingOdbcCalls::FreeHandle(std::int16_t type, OdbcHandle handle) {
  // The call is logged and uses up a queued code even for a null handle, which then answers
  // kInvalidHandle whatever that code was. The cursor and bindings go in any case, but the number
  // stays, so later lines can still name the handle.
  const std::int16_t code = Answer("FreeHandle", std::to_string(type) + ", " + Name(handle));
  m_mapCursors.erase(handle);
  m_mapBindings.erase(handle);
  return handle ? code : odbc::kInvalidHandle;
}

std::int16_t CRecordingOdbcCalls::SetEnvAttr(OdbcHandle env, std::int32_t attribute, std::intptr_t value) {
  return Answer("SetEnvAttr", Name(env) + ", " + std::to_string(attribute) + ", " + std::to_string(value));
}

std::int16_t CRecordingOdbcCalls::SetConnectAttr(OdbcHandle dbc, std::int32_t attribute, std::intptr_t value) {
  return Answer("SetConnectAttr", Name(dbc) + ", " + std::to_string(attribute) + ", " + std::to_string(value));
}

std::int16_t CRecordingOdbcCalls::SetStmtAttr(OdbcHandle stmt, std::int32_t attribute, std::intptr_t value,
                                              std::int32_t length) {
  return Answer("SetStmtAttr", Name(stmt) + ", " + std::to_string(attribute) + ", " + std::to_string(value) +
                                   ", " + std::to_string(length));
}

std::int16_t CRecordingOdbcCalls::DriverConnect(OdbcHandle dbc, const std::u16string& connection) {
  return Answer("DriverConnect", Name(dbc) + ", " + Utf8FromUtf16(connection));
}

std::int16_t CRecordingOdbcCalls::Disconnect(OdbcHandle dbc) { return Answer("Disconnect", Name(dbc)); }

std::int16_t CRecordingOdbcCalls::EndTran(std::int16_t type, OdbcHandle handle, std::int16_t completion) {
  return Answer("EndTran", std::to_string(type) + ", " + Name(handle) + ", " + std::to_string(completion));
}

std::int16_t CRecordingOdbcCalls::GetInfoText(OdbcHandle dbc, std::uint16_t info, std::u16string& text) {
  // The log and the queue know this call as "GetInfo", so a code queued under "GetInfoText" would
  // never be used. The text is set whatever the code is, and is empty for an info number that was
  // not given one.
  const std::int16_t code = Answer("GetInfo", Name(dbc) + ", " + std::to_string(info));
  const auto found = m_mapInfoTexts.find(info);
  text = found == m_mapInfoTexts.end() ? std::u16string{} : Utf16FromUtf8(found->second);
  return code;
}

void CRecordingOdbcCalls::SetConnectAttrText(std::int32_t attribute, const std::string& text) {
  m_mapConnectAttrTexts[attribute] = text;
}

std::int16_t CRecordingOdbcCalls::GetConnectAttrText(OdbcHandle dbc, std::int32_t attribute, std::u16string& text) {
  // Logged and queued as "GetConnectAttr", without the "Text" of the method name.
  const std::int16_t code = Answer("GetConnectAttr", Name(dbc) + ", " + std::to_string(attribute));
  const auto found = m_mapConnectAttrTexts.find(attribute);
  text = found == m_mapConnectAttrTexts.end() ? std::u16string{} : Utf16FromUtf8(found->second);
  return code;
}

std::int16_t CRecordingOdbcCalls::GetDiagRec(std::int16_t type, OdbcHandle handle, std::int16_t record,
                                             std::u16string& state, std::u16string& message) {
  // Must be looked up before Answer, which takes the code off the queue: afterwards a queued
  // kSuccess could not be told from the default one. A scripted answer returns alone and leaves
  // state and message as they were.
  const auto queued = m_mapReturns.find("GetDiagRec");
  const bool scripted = queued != m_mapReturns.end() && !queued->second.empty();
  const std::int16_t code =
      Answer("GetDiagRec", std::to_string(type) + ", " + Name(handle) + ", " + std::to_string(record));
  if (scripted) return code;
  // Records count from 1. With two records set, 1 and 2 are answered from entries 0 and 1, and 3
  // gives kNoData, which ends a caller's loop.
  if (record < 1 || static_cast<std::size_t>(record) > m_vecDiagnostics.size()) return odbc::kNoData;
  state = Utf16FromUtf8(m_vecDiagnostics[record - 1].first);
  message = Utf16FromUtf8(m_vecDiagnostics[record - 1].second);
  return code;
}

std::int16_t CRecordingOdbcCalls::Prepare(OdbcHandle stmt, const std::u16string& sql) {
  return Answer("Prepare", Name(stmt) + ", " + Utf8FromUtf16(sql));
}

std::int16_t CRecordingOdbcCalls::Execute(OdbcHandle stmt) {
  // The result set is taken before the code is known, so an execution that is scripted to fail
  // uses one up as well. Queue a result set for each execution, the failing ones included, to keep
  // later ones in step.
  OpenResultSet(stmt);
  return RunExecution(Answer("Execute", Name(stmt)));
}

std::int16_t CRecordingOdbcCalls::ExecDirect(OdbcHandle stmt, const std::u16string& sql) {
  OpenResultSet(stmt);
  return RunExecution(Answer("ExecDirect", Name(stmt) + ", " + Utf8FromUtf16(sql)));
}

std::int16_t CRecordingOdbcCalls::BindParameter(OdbcHandle stmt, std::uint16_t number, std::int16_t direction,
                                                std::int16_t cType, std::int16_t sqlType, std::uint64_t columnSize,
                                                std::int16_t digits, void* value, std::int64_t bufferLength,
                                                std::int64_t* indicator) {
  // The value buffer is not read; only its absence is noted, as "no value" before the buffer
  // length. The indicator is read now, at binding, so a change made to it before the execution
  // does not show in the log.
  std::string line = Name(stmt) + ", " + std::to_string(number) + ", " + std::to_string(direction) + ", " +
                     std::to_string(cType) + ", " + std::to_string(sqlType) + ", " + std::to_string(columnSize) +
                     ", " + std::to_string(digits) + ", " + (value ? "" : "no value, ") +
                     std::to_string(bufferLength) + ", " + (indicator ? std::to_string(*indicator) : "null");
  return Answer("BindParameter", std::move(line));
}

std::int16_t CRecordingOdbcCalls::ParamData(OdbcHandle stmt, void** token) {
  // The token is always null, so it does not tell which parameter the data is wanted for.
  if (token) *token = nullptr;
  return RunExecution(Answer("ParamData", Name(stmt)));
}

std::int16_t CRecordingOdbcCalls::PutData(OdbcHandle stmt, const void* data, std::int64_t length) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // The bytes are kept before the answer is known, so pieces whose call is scripted to fail are
  // included. There is one buffer for all statements, and ClearCalls does not empty it.
  m_vecPutBytes.insert(m_vecPutBytes.end(), bytes, bytes + length);
  return Answer("PutData", Name(stmt) + ", " + std::to_string(length));
}

std::int16_t CRecordingOdbcCalls::NumResultCols(OdbcHandle stmt, std::int16_t& count) {
  const auto found = m_mapCursors.find(stmt);
  count = found == m_mapCursors.end() ? 0 : static_cast<std::int16_t>(found->second.m_resultSet.m_vecColumns.size());
  return Answer("NumResultCols", Name(stmt));
}

std::int16_t CRecordingOdbcCalls::DescribeCol(OdbcHandle stmt, std::uint16_t column, std::u16string& name,
                                              std::int16_t& sqlType) {
  const std::int16_t code = Answer("DescribeCol", Name(stmt) + ", " + std::to_string(column));
  const auto found = m_mapCursors.find(stmt);
  // Columns count from 1. Without a cursor or outside the range the answer is kError even if
  // another code was queued, and that code is used up.
  if (found == m_mapCursors.end() || column < 1 || column > found->second.m_resultSet.m_vecColumns.size()) {
    return odbc::kError;
  }
  const SColumn& described = found->second.m_resultSet.m_vecColumns[column - 1];
  name = Utf16FromUtf8(described.m_strName);
  sqlType = described.m_nSQLType;
  return code;
}

std::int16_t CRecordingOdbcCalls::Fetch(OdbcHandle stmt) {
  const std::int16_t code = Answer("Fetch", Name(stmt));
  auto found = m_mapCursors.find(stmt);
  if (found == m_mapCursors.end()) return odbc::kError;
  SCursor& cursor = found->second;
  // Offsets into long binary values belong to one row; kept any longer, they would make the next
  // row's value start in the middle.
  cursor.m_mapBinaryOffsets.clear();
  // The end of the rows outranks a queued code. With two rows, the first two fetches set m_nRow to
  // 1 and 2, and the third finds 2 >= 2 and leaves it there.
  if (cursor.m_nRow >= cursor.m_resultSet.m_vecRows.size()) return odbc::kNoData;
  ++cursor.m_nRow;
  // Any queued code other than kSuccess returns here with the cursor already on the new row and
  // the bound buffers untouched.
  if (code != odbc::kSuccess) return code;
  std::int16_t filled = odbc::kSuccess;
  // Columns are filled in ascending order. The first that cannot be converted, or that lies beyond
  // the row's width, ends the fetch with kError, with the earlier buffers already written. A cut
  // value only raises the result to kSuccessWithInfo, and the remaining columns are still filled.
  for (const auto& [column, binding] : m_mapBindings[stmt]) {
    const std::int16_t converted =
        ConvertCell(cursor, column, binding.m_nCType, binding.m_pBuffer, binding.m_nLength, binding.m_pIndicator);
    if (converted == odbc::kError) return odbc::kError;
    if (converted == odbc::kSuccessWithInfo) filled = odbc::kSuccessWithInfo;
  }
  return filled;
}

std::int16_t CRecordingOdbcCalls::BindCol(OdbcHandle stmt, std::uint16_t column, std::int16_t cType, void* buffer,
                                          std::int64_t bufferLength, std::int64_t* indicator) {
  const std::int16_t code = Answer("BindCol", Name(stmt) + ", " + std::to_string(column) + ", " +
                                                  std::to_string(cType) + ", " + std::to_string(bufferLength));
  // Only the pointers are kept, and each Fetch writes through them, so buffer and indicator must
  // live until the column is bound anew, the columns are unbound or the handle is freed. Closing
  // the cursor does not end a binding.
  if (code == odbc::kSuccess) m_mapBindings[stmt][column] = {cType, buffer, bufferLength, indicator};
  return code;
}

std::int16_t CRecordingOdbcCalls::UnbindColumns(OdbcHandle stmt) {
  m_mapBindings.erase(stmt);
  return Answer("UnbindColumns", Name(stmt));
}

std::int16_t CRecordingOdbcCalls::CloseCursor(OdbcHandle stmt) {
  m_mapCursors.erase(stmt);
  return Answer("CloseCursor", Name(stmt));
}

std::int16_t CRecordingOdbcCalls::MoreResults(OdbcHandle stmt) {
  // The current result set is dropped whatever the answer will be.
  m_mapCursors.erase(stmt);
  // Answer's default is kSuccess, which here would promise another result and could keep a caller
  // looping, so the queue is checked first. The inner block releases the lock before Answer takes
  // the same mutex.
  bool scripted = false;
  {
    const std::lock_guard<std::mutex> lock(m_mutexCalls);
    const auto found = m_mapReturns.find("MoreResults");
    scripted = found != m_mapReturns.end() && !found->second.empty();
  }
  const std::int16_t code = Answer("MoreResults", Name(stmt));
  return scripted ? code : odbc::kNoData;
}

std::int16_t CRecordingOdbcCalls::GetData(OdbcHandle stmt, std::uint16_t column, std::int16_t cType, void* buffer,
                                          std::int64_t bufferLength, std::int64_t* indicator) {
  const std::int16_t code =
      Answer("GetData", Name(stmt) + ", " + std::to_string(column) + ", " + std::to_string(cType) + ", " +
                            std::to_string(bufferLength));
  auto found = m_mapCursors.find(stmt);
  // A row counter of 0 means nothing has been fetched yet. This check and the column check come
  // before the queued code, so a bad position gives kError even when something else was scripted.
  if (found == m_mapCursors.end() || found->second.m_nRow == 0) return odbc::kError;
  SCursor& cursor = found->second;
  if (column < 1 || column > cursor.m_resultSet.m_vecRows[cursor.m_nRow - 1].size()) return odbc::kError;
  if (code != odbc::kSuccess) return code;
  return ConvertCell(cursor, column, cType, buffer, bufferLength, indicator);
}

std::int16_t CRecordingOdbcCalls::ConvertCell(SCursor& cursor, std::uint16_t column, std::int16_t cType,
                                              void* buffer, std::int64_t bufferLength, std::int64_t* indicator) {
  // Needs m_nRow to be at least 1; Fetch has just raised it and GetData has checked it. The
  // counter is one ahead of the index, so 1 reads row 0.
  const auto& row = cursor.m_resultSet.m_vecRows[cursor.m_nRow - 1];
  if (column < 1 || column > row.size()) return odbc::kError;
  const Cell& cell = row[column - 1];
  // NULL is reported through the indicator alone, for every C type; the buffer keeps its old
  // content.
  if (std::holds_alternative<std::monostate>(cell)) {
    *indicator = odbc::kNullData;
    return odbc::kSuccess;
  }
  switch (cType) {
    case kCChar: {
      // The indicator gets the full length without the NUL, even when the text is cut, so the
      // caller can size a second buffer. No offset is kept for text: another GetData starts at the
      // beginning again.
      const std::string text = TextOf(cell);
      *indicator = static_cast<std::int64_t>(text.size());
      return CopyText(text, buffer, bufferLength) ? odbc::kSuccessWithInfo : odbc::kSuccess;
    }
    case kCWChar: {
      const std::u16string text = Utf16FromUtf8(TextOf(cell));
      *indicator = static_cast<std::int64_t>(text.size() * sizeof(char16_t));
      return CopyText(text, buffer, bufferLength) ? odbc::kSuccessWithInfo : odbc::kSuccess;
    }
    case kCLong:
    case kCShort: {
      // The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2.
      const auto value = static_cast<std::int32_t>(NumberOf(cell));
      std::memcpy(buffer, &value, sizeof value);
      *indicator = sizeof value;
      return odbc::kSuccess;
    }
    case kCSBigInt:
    case kCUBigInt: {
      // An integer cell is copied without the detour through double, which would turn
      // 9007199254740993 into 9007199254740992. Other cells do take that way.
      const auto value = std::holds_alternative<std::int64_t>(cell) ? std::get<std::int64_t>(cell)
                                                                     : static_cast<std::int64_t>(NumberOf(cell));
      std::memcpy(buffer, &value, sizeof value);
      *indicator = sizeof value;
      return odbc::kSuccess;
    }
    case kCDouble: {
      const double value = NumberOf(cell);
      std::memcpy(buffer, &value, sizeof value);
      *indicator = sizeof value;
      return odbc::kSuccess;
    }
    case kCTimestamp:
    case kCTypeTimestamp: {
      // Timestamps are copied as a whole structure and are not parsed from text, so a text cell
      // that holds a date gives kError.
      if (!std::holds_alternative<SOdbcTimestamp>(cell)) return odbc::kError;
      std::memcpy(buffer, &std::get<SOdbcTimestamp>(cell), sizeof(SOdbcTimestamp));
      *indicator = sizeof(SOdbcTimestamp);
      return odbc::kSuccess;
    }
    case kCBinary: {
      const std::string bytes = TextOf(cell);
      // The offset lets repeated calls read a long value in pieces. Ten bytes through a 4-byte
      // buffer give 4, 4 and 2 bytes with indicators 10, 6 and 2; the first two calls answer
      // kSuccessWithInfo, the third kSuccess and a fourth kNoData. Bound columns share this
      // offset, so GetData goes on where Fetch stopped.
      std::size_t& offset = cursor.m_mapBinaryOffsets[column];
      // The test for an offset above 0 lets an empty value answer kSuccess with length 0 instead
      // of kNoData.
      if (offset > 0 && offset >= bytes.size()) return odbc::kNoData;
      const std::size_t remaining = bytes.size() - offset;
      const std::size_t count = std::min(remaining, static_cast<std::size_t>(std::max<std::int64_t>(bufferLength, 0)));
      std::memcpy(buffer, bytes.data() + offset, count);
      offset += count;
      *indicator = m_bBinaryLengthUnknown && count < remaining ? odbc::kNoTotal
                                                               : static_cast<std::int64_t>(remaining);
      return count < remaining ? odbc::kSuccessWithInfo : odbc::kSuccess;
    }
    default:
      return odbc::kError;
  }
}

std::int16_t CRecordingOdbcCalls::Procedures(OdbcHandle stmt, const std::u16string* pattern) {
  OpenResultSet(stmt);
  // A missing pattern is logged as "null", which keeps it apart from an empty one.
  return RunExecution(Answer("Procedures", Name(stmt) + ", " + (pattern ? Utf8FromUtf16(*pattern) : "null")));
}

std::int16_t CRecordingOdbcCalls::ProcedureColumns(OdbcHandle stmt, const std::u16string& procedure) {
  OpenResultSet(stmt);
  return RunExecution(Answer("ProcedureColumns", Name(stmt) + ", " + Utf8FromUtf16(procedure)));
}

// The code was taken from Answer before the wait, so the log already shows the call while it is
// still running. Without an execution time it returns at once, and IsExecuting never becomes true.
std::int16_t CRecordingOdbcCalls::RunExecution(std::int16_t code) {
  if (m_executionTime.count() <= 0) return code;
  std::unique_lock<std::mutex> lock(m_mutexExecution);
  m_bExecuting = true;
  // Cleared at each start, so that a cancel which ended an earlier execution does not end this
  // one.
  m_bCancelled = false;
  // The wait lets go of the mutex, as a condition variable does, so Cancel and IsExecuting can get
  // in. It ends at the deadline or once m_bCancelled is set, and in the second case kError
  // replaces the prepared code.
  m_clock.WaitUntil(lock, m_cvExecution, m_clock.Now() + m_executionTime, [this] { return m_bCancelled; });
  m_bExecuting = false;
  return m_bCancelled ? odbc::kError : code;
}

bool CRecordingOdbcCalls::IsExecuting() {
  const std::lock_guard<std::mutex> lock(m_mutexExecution);
  return m_bExecuting;
}

std::int16_t CRecordingOdbcCalls::Cancel(OdbcHandle stmt) {
  if (m_cancelTime.count() > 0) {
    // Nobody else knows this mutex and condition variable, and the predicate stays false, so only
    // the clock ends the wait. No shared lock is held meanwhile: the execution can finish during
    // the delay, and the cancel then finds nothing to stop.
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock<std::mutex> lock(mutex);
    m_clock.WaitUntil(lock, never, m_clock.Now() + m_cancelTime, [] { return false; });
  }
  const std::int16_t code = Answer("Cancel", Name(stmt));
  // A refused cancel leaves the execution running to its full time.
  if (code != odbc::kSuccess && code != odbc::kSuccessWithInfo) return code;
  const std::lock_guard<std::mutex> lock(m_mutexExecution);
  // Without this check a cancel that comes too late would mark an execution that is already over.
  // The flags belong to the whole object and not to a statement, so a cancel on any handle ends
  // the running execution.
  if (m_bExecuting) {
    m_bCancelled = true;
    m_cvExecution.notify_all();
  }
  return code;
}

void CRecordingOdbcCalls::SetDataSources(DataSourceList user, DataSourceList system) {
  m_aUserDataSources = std::move(user);
  m_aSystemDataSources = std::move(system);
  // Ends any enumeration under way: until a call asks for the first user or system entry,
  // DataSources gives kNoData.
  m_pDataSources = nullptr;
}

std::int16_t CRecordingOdbcCalls::DataSources(OdbcHandle env, std::uint16_t direction, std::u16string& name,
                                              std::u16string& description) {
  const std::int16_t code = Answer("DataSources", Name(env) + ", " + std::to_string(direction));
  if (code != odbc::kSuccess && code != odbc::kSuccessWithInfo) return code;
  // These two directions choose a list and start it from the top; any other goes on in the list
  // chosen last. With two user entries, a first-user call gives entry 0, the next call entry 1 and
  // the one after kNoData. A failing code has returned before this and does not move the position.
  if (direction == odbc::kFetchFirstUser || direction == odbc::kFetchFirstSystem) {
    m_pDataSources = direction == odbc::kFetchFirstUser ? &m_aUserDataSources : &m_aSystemDataSources;
    m_nNextDataSource = 0;
  }
  if (m_pDataSources == nullptr || m_nNextDataSource >= m_pDataSources->size()) return odbc::kNoData;
  const auto& entry = (*m_pDataSources)[m_nNextDataSource++];
  name = Utf16FromUtf8(entry.first);
  description = Utf16FromUtf8(entry.second);
  return code;
}

}  // namespace platform
