/*
 * Runs a stored procedure's statement, holds the current record in one buffer per column and
 * converts its fields on request. Execute describes the result columns, binds the leading run of
 * fixed-size ones and fetches the first record; GetNextRecord refills the same buffers, reading
 * the unbound columns one by one. The getters go by the type the last read stored, and return
 * false for a field they cannot convert. Columns count from 1. While bindings stand the driver
 * holds addresses into m_vecColumns, so the vector must not change size before DropBindings.
 */
#include "engine/io/database/record_set.h"

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/odbc_timestamp.h"
#include "engine/io/database/odbc_types.h"
#include "engine/io/database/sql_type_names.h"
#include "platform/text_conversion.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

namespace aeolyx_engine_lib {
namespace {

namespace odbc = platform::odbc;

// Passed to the driver as the length of a text read. The driver keeps room for the terminator
// within it, so a field yields at most 1023 narrow bytes or 511 UTF-16 units, and longer text is
// cut.
constexpr std::int64_t kTextBufferBytes = 1024;
// The largest value of a fixed size a field is read into: a timestamp.
constexpr std::size_t kFixedValueBytes = 16;
// Long binary values whose length the driver does not report are read in
// pieces of this size.
constexpr std::int64_t kBinaryPiece = 8192;

template <typename T>
T Load(const std::array<std::uint8_t, kOdbcValueBytes>& buffer) {
  // Copied rather than cast, as a byte array promises neither T's alignment nor its type. T must
  // be trivially copyable and no larger than the buffer, and the caller must know that the bytes
  // hold a T.
  T value;
  std::memcpy(&value, buffer.data(), sizeof value);
  return value;
}

std::string NarrowText(const SRecordSetColumn& column) {
  const auto* text = reinterpret_cast<const char*>(column.m_value.data());
  // The bound matters when text fills the buffer and no NUL ends it: strnlen then stops at the
  // buffer's end.
  return {text, strnlen(text, column.m_value.size())};
}

std::string WideText(const SRecordSetColumn& column) {
  const auto* text = reinterpret_cast<const char16_t*>(column.m_value.data());
  std::size_t length = 0;
  while (length < kOdbcValueBytes / 2 && text[length] != 0) ++length;
  return platform::Utf8FromUtf16Replacing({text, length});
}

std::string DefaultFormat(double value) {
  std::ostringstream out;
  // A stream's default precision is six significant digits, so 0.1234567 gives 0.123457 and
  // 1234567.5 gives 1.23457e+06.
  out << value;
  return out.str();
}

// The whole text as a number; empty text is 0.
double TextToNumber(const std::string& text) {
  if (text.empty()) return 0.0;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so an end short of the text means something
  // else followed: `12.5kg` and `12 ` both give NaN. ERANGE turns `1e999` into NaN rather than
  // infinity; errno is cleared beforehand because strtod does not reset it on success.
  if (end != text.c_str() + text.size() || errno == ERANGE) return std::nan("");
  return value;
}

bool IsTextType(std::int16_t type) { return type == odbc::kCChar || type == odbc::kCWChar; }

// How a field of a C type is read: the type asked of the driver, the
// buffer length passed and the type the column holds after the read.
struct SReadTarget {
  std::int16_t m_nTarget = odbc::kCChar;
  std::int64_t m_nLength = kTextBufferBytes;
  std::int16_t m_nStored = odbc::kCChar;

  bool IsFixedSize() const { return !IsTextType(m_nTarget); }
};

SReadTarget ReadTargetFor(std::int16_t cType) {
  switch (cType) {
    case odbc::kCChar: return {};
    case odbc::kCLong:
    // Both integer codes are read as 32 bits, which is why kCLong is loaded as std::int32_t
    // elsewhere. A length of 0 will do, since the driver goes by the type for fixed-size values.
    case odbc::kCShort: return {odbc::kCLong, 0, odbc::kCLong};
    case odbc::kCDouble: return {odbc::kCDouble, 0, odbc::kCDouble};
    case odbc::kCTimestamp:
    case odbc::kCTypeTimestamp: return {odbc::kCTimestamp, 16, odbc::kCTimestamp};
    case odbc::kCUBigInt: return {odbc::kCUBigInt, 0, odbc::kCUBigInt};
    case odbc::kCSBigInt: return {odbc::kCSBigInt, 0, odbc::kCSBigInt};
    case odbc::kCWChar: return {odbc::kCWChar, kTextBufferBytes, odbc::kCWChar};
    // Any other type is asked for as text but stored as 12, which IsTextType does not count as
    // text. ReadColumn sends binary columns to ReadBytes before it asks here, and
    // BindLeadingColumns stops at them.
    default: return {odbc::kCChar, kTextBufferBytes, 12};
  }
}

// A text whose length the driver gave as longer than the text before its
// first NUL (and that fits the buffer): the driver sent a NUL within it.
bool HoldsNulBeforeItsEnd(const SRecordSetColumn& column, std::int16_t type) {
  // No comparison is possible where the field is null, the driver gave no length (a negative
  // indicator) or the length reaches past the buffer. If the driver reports 5 bytes for `ab`, NUL,
  // `cd`, strnlen finds 2, less than 5, and the text holds a NUL.
  if (column.IsNull() || column.m_nIndicator <= 0 || column.m_nIndicator >= static_cast<std::int64_t>(column.m_value.size())) {
    return false;
  }
  const auto sent = static_cast<std::size_t>(column.m_nIndicator);
  if (type == odbc::kCChar) return strnlen(reinterpret_cast<const char*>(column.m_value.data()), sent) < sent;
  if (type == odbc::kCWChar) {
    const auto* text = reinterpret_cast<const char16_t*>(column.m_value.data());
    // The indicator counts bytes, so half of it is the number of UTF-16 units to search.
    return std::find(text, text + sent / 2, u'\0') != text + sent / 2;
  }
  return false;
}

}  // namespace

// Neither this nor GetDouble checks the type or null: on a field of another type they return that
// type's bits read as this one, so the check is the caller's.
std::int64_t SRecordSetColumn::GetInt64() const { return Load<std::int64_t>(m_value); }
double SRecordSetColumn::GetDouble() const { return Load<double>(m_value); }

std::string SRecordSetColumn::GetValueAsText() const {
  if (IsNull()) return "<null>";
  switch (m_nType) {
    // Narrow text is trimmed and wide text is not. ReadColumn stores a wide text of plain ASCII as
    // kCChar, so that one is trimmed as well.
    case odbc::kCChar: return utilities::Trim(NarrowText(*this));
    case odbc::kCLong: return std::to_string(Load<std::int32_t>(m_value));
    case odbc::kCDouble: {
      const double value = GetDouble();
      // Whole doubles are written as integers, so 1234567.0 gives `1234567` and not the
      // `1.23457e+06` of DefaultFormat. The finite and 9.2e18 tests must come first: casting NaN
      // or a value beyond the 64-bit range to an integer is undefined.
      if (std::isfinite(value) && std::fabs(value) < 9.2e18 &&
          static_cast<double>(static_cast<std::int64_t>(value)) == value) {
        return std::to_string(static_cast<std::int64_t>(value));
      }
      return DefaultFormat(value);
    }
    case odbc::kCUBigInt: return std::to_string(Load<std::uint64_t>(m_value));
    case odbc::kCSBigInt: return std::to_string(GetInt64());
    case odbc::kCWChar: return WideText(*this);
    // Timestamps end up here, as does any type without a case above; where no valid date results
    // the text is empty.
    default: {
      const SDateTime value = GetTimestampAsDateTime();
      return value.IsValid() ? date_time_functions::FormatDateTime(value, 1, 11, 'T', false, false) : std::string{};
    }
  }
}

SDateTime SRecordSetColumn::GetTimestampAsDateTime() const {
  // The type is tested before the load, since the bytes of a number or a text would otherwise be
  // taken for date fields. Null or another type gives a default SDateTime.
  if ((m_nType != odbc::kCTimestamp && m_nType != odbc::kCTypeTimestamp) || IsNull()) return {};
  return TimestampToDateTime(Load<platform::SOdbcTimestamp>(m_value));
}

// The verbose setting is taken once, here; m_bVerbose does not follow a later change on the
// connection.
CRecordSet::CRecordSet(CDatabaseConnection& connection)
    : m_dbcnx(connection), m_statement(connection), m_bVerbose(connection.IsVerboseLogging()) {}

// Bindings go first, while the buffers they point into still exist; clearing m_vecColumns before
// that would leave the driver with dangling addresses. True means that the result was described,
// not that it has records: an empty result returns true with m_bHasRecord false.
bool CRecordSet::Execute() {
  DropBindings();
  m_nColumns = 0;
  m_bHasRecord = false;
  m_mapColumnIndex.clear();
  m_vecColumns.clear();
  if (!m_statement.ExecuteStatement()) return false;
  m_dbcnx.WriteToVerboseLog("Finished `CODBCStatement::ExecuteStatement` for `" +
                            m_statement.GetCatalogueEntry().m_strName +
                            "` stored procedure. Ready to examine results.");
  return ExamineResults();
}

bool CRecordSet::ExamineResults() {
  const std::string& name = m_statement.GetCatalogueEntry().m_strName;
  if (!DescribeColumns()) return false;
  m_dbcnx.WriteToVerboseLog("Finished `CRecordSet::ExamineResults` for `" + name +
                            "` stored procedure. Ready to GetNextRecord.");
  // The first record is fetched at once, so a caller reads it before calling GetNextRecord, which
  // moves on to the second.
  m_bHasRecord = GetNextRecord();
  m_dbcnx.WriteToVerboseLog("Finished `CRecordSet::GetNextRecord` for `" + name + "` stored procedure.");
  return true;
}

bool CRecordSet::DescribeColumns() {
  const std::string& name = m_statement.GetCatalogueEntry().m_strName;
  DropBindings();
  std::int16_t count = 0;
  if (!m_statement.GetNumberOfResultColumns(count)) return false;
  m_nColumns = count > 0 ? static_cast<std::size_t>(count) : 0;
  // One slot more than there are columns, as ODBC numbers them from 1 and slot 0 stays unused.
  // After this the vector keeps its size, since the bindings made below point into its elements.
  m_vecColumns.assign(m_nColumns + 1, SRecordSetColumn{});
  m_mapColumnIndex.clear();
  std::size_t emptyNames = 0;
  for (std::size_t i = 1; i <= m_nColumns; ++i) {
    SRecordSetColumn& column = m_vecColumns[i];
    if (!m_statement.DescribeColumn(static_cast<std::uint16_t>(i), column.m_strName, column.m_nType)) {
      m_dbcnx.WriteToLog("The database returned an error when Aeolyte called SQLDescribeCol to get information on "
                         "the fields returned by the `" + name + "` stored procedure.");
      return false;
    }
    // Where two columns share a name the later one takes it; the earlier is then reachable by
    // number alone.
    m_mapColumnIndex[column.m_strName] = i;
    m_dbcnx.WriteToVerboseLog("Added `" + column.m_strName + "` field to recordset as column # " + std::to_string(i));
    if (column.m_strName.empty()) ++emptyNames;
  }
  if (emptyNames > 0) {
    m_dbcnx.WriteToLog("The database returned emtpy field names for " + std::to_string(emptyNames) +
                       " field(s) when Aeolyte called SQLDescribeCol to get information on the fields returned by "
                       "the `" + name + "` stored procedure.");
  }
  return BindLeadingColumns();
}

bool CRecordSet::BindLeadingColumns() {
  m_vecBoundTypes.assign(m_nColumns + 1, 0);
  for (std::size_t i = 1; i <= m_nColumns; ++i) {
    SRecordSetColumn& column = m_vecColumns[i];
    const std::int16_t cType = GetCTypeForSQLType(column.m_nType, m_dbcnx.GetDatabaseType());
    const SReadTarget target = ReadTargetFor(cType);
    // Only an unbroken run from column 1 is bound, as many drivers allow SQLGetData only for
    // columns after the last bound one. For integer, double, text, integer the first two are bound
    // and the other two are read for each record, although the last has a fixed size.
    if (cType == odbc::kCBinary || !target.IsFixedSize()) break;
    // The driver keeps both addresses, the buffer's and the indicator's, and writes to them at
    // each fetch, so a null shows up without a further call.
    const std::int16_t code =
        m_dbcnx.GetCalls().BindCol(m_statement.GetHandle(), static_cast<std::uint16_t>(i), target.m_nTarget,
                                   column.m_value.data(), target.m_nLength, &column.m_nIndicator);
    if (!m_dbcnx.CheckODBCResult(odbc::kHandleStmt, m_statement.GetHandle(), code, true,
                                 "SQLBindCol for column " + std::to_string(i) + "; name: `" + column.m_strName + "`",
                                 true)) {
      // A failure releases the columns bound before this one, so the driver keeps no part of an
      // unfinished set.
      DropBindings();
      return false;
    }
    // Kept apart from m_nType, which holds the declared type until TakeBoundColumn replaces it at
    // the first record.
    m_vecBoundTypes[i] = target.m_nStored;
    m_nBoundColumns = i;
  }
  return true;
}

void CRecordSet::DropBindings() {
  // m_nBoundColumns tells whether the driver holds any address, so a repeated call returns without
  // reaching the driver.
  if (m_nBoundColumns == 0) return;
  // The buffers are about to go: the driver must not fill them again.
  m_dbcnx.GetCalls().UnbindColumns(m_statement.GetHandle());
  m_nBoundColumns = 0;
}

// False stands for the end of the records as well as for a failed fetch; here the cursor is closed
// only at the end. A successful call overwrites the fields of the record before it, so their
// values must be taken out first.
bool CRecordSet::GetNextRecord() {
  const std::string& name = m_statement.GetCatalogueEntry().m_strName;
  if (!m_statement.ExecuteSQLFetch()) {
    m_dbcnx.WriteToLog("SQLFetch for `" + name + "` stored procedure caused an error.");
    return false;
  }
  if (m_statement.GetReturnCode() == odbc::kNoData) {
    m_dbcnx.WriteToVerboseLog("Last record from `" + name + "` stored procedure.");
    m_statement.CloseCursor();
    return false;
  }
  m_dbcnx.WriteToVerboseLog("Finished SQLFetch for `" + name + "` stored procedure. Ready to FillRecordContainer.");
  return FillRecordContainer();
}

bool CRecordSet::FillRecordContainer() {
  const std::string& name = m_statement.GetCatalogueEntry().m_strName;
  m_dbcnx.WriteToVerboseLog("<fill_record_container_" + name + ">");
  // Bound columns hold their data since the fetch and only need their type set. The others are
  // read in ascending order, which drivers may demand of SQLGetData. A failed ReadColumn does not
  // fail the record: its column keeps type 0, which the typed getters refuse.
  for (std::size_t i = 1; i <= m_nBoundColumns; ++i) TakeBoundColumn(i);
  for (std::size_t i = m_nBoundColumns + 1; i <= m_nColumns; ++i) ReadColumn(i);
  m_dbcnx.WriteToVerboseLog("</fill_record_container_" + name + ">");
  return true;
}

void CRecordSet::TakeBoundColumn(std::size_t number) {
  SRecordSetColumn& column = m_vecColumns[number];
  column.m_nType = m_vecBoundTypes[number];
  if (!m_bVerbose) return;
  m_dbcnx.WriteToVerboseLog("- bound column " + std::to_string(number) + "; name: `" + column.m_strName + "`");
  m_dbcnx.WriteToVerboseLog("; value: `" +
                            (column.m_nType == odbc::kCTimestamp && !column.IsNull()
                                 ? TimestampToText(Load<platform::SOdbcTimestamp>(column.m_value), true)
                                 : column.GetValueAsText()) +
                            "`.");
}

bool CRecordSet::ReadColumn(std::size_t number) {
  SRecordSetColumn& column = m_vecColumns[number];
  // From the second record on, m_nType is the type the last read stored and no longer the declared
  // one, so GetCTypeForSQLType must accept the stored codes as well.
  const std::int16_t cType = GetCTypeForSQLType(column.m_nType, m_dbcnx.GetDatabaseType());
  // The call's text is built only where it shows, in the verbose log or a
  // failure: each field of each row would otherwise pay for it.
  const std::int16_t declaredType = column.m_nType;
  const auto contextText = [&] {
    return "SQLGetData for column " + std::to_string(number) + "; type: " + std::to_string(declaredType) +
           "; name: `" + column.m_strName + "`";
  };
  const bool verbose = m_dbcnx.IsVerboseLogging();
  if (verbose) m_dbcnx.WriteToVerboseLog("- calling " + contextText());
  // What the previous record left is cleared before the read. Type 0 stays until the read
  // succeeds, so after a failure the buffer cannot be taken for a value of the old type.
  column.m_nType = 0;
  column.m_nIndicator = 0;
  column.m_bCutAtNul = false;
  // Binary values may be longer than the fixed buffer, so they are collected in m_vecBytes
  // instead.
  if (cType == odbc::kCBinary) return ReadBytes(number, contextText());
  const SReadTarget how = ReadTargetFor(cType);
  const std::int16_t target = how.m_nTarget;
  const std::int64_t length = how.m_nLength;
  std::int16_t stored = how.m_nStored;
  // A fixed-size value fills the buffer's head; only text needs the whole
  // buffer cleared, and clearing all of it for every number of every row
  // would cost more than the read.
  std::fill_n(column.m_value.begin(), how.IsFixedSize() ? kFixedValueBytes : column.m_value.size(),
              std::uint8_t{0});
  // MariaDB's driver ends a wide text at a NUL and gives the shortened
  // length: the bytes the server sent, asked for first without taking any,
  // tell the cut (a client character set's text is never longer than its
  // UTF-8 form).
  std::int64_t sentBytes = 0;
  // A length of 0 takes no data, so the read below still starts at the beginning of the text. The
  // result code is not examined: when the call yields no positive count, as for null, the
  // comparison with sentBytes further down is skipped.
  if (target == odbc::kCWChar && m_dbcnx.GetDatabaseType() == EDatabaseServerType::MYSQL) {
    m_dbcnx.GetCalls().GetData(m_statement.GetHandle(), static_cast<std::uint16_t>(number), odbc::kCBinary,
                               column.m_value.data(), 0, &sentBytes);
  }
  const std::int16_t code = m_dbcnx.GetCalls().GetData(m_statement.GetHandle(), static_cast<std::uint16_t>(number),
                                                        target, column.m_value.data(), length, &column.m_nIndicator);
  const bool read = m_dbcnx.CheckODBCResult(odbc::kHandleStmt, m_statement.GetHandle(), code, true,
                                            code == odbc::kSuccess && !verbose ? std::string() : contextText(), true);
  if (stored == odbc::kCTimestamp && m_bVerbose) {
    m_dbcnx.WriteToVerboseLog("; value: `" + TimestampToText(Load<platform::SOdbcTimestamp>(column.m_value), true) +
                              "`.");
  }
  if (!read) return false;
  // This must run before the wide text is rewritten as UTF-8 below, because the indicator counts
  // the bytes of the form the driver wrote.
  column.m_bCutAtNul = HoldsNulBeforeItsEnd(column, stored);
  if (stored == odbc::kCWChar && !column.IsNull()) {
    const auto* wide = reinterpret_cast<const char16_t*>(column.m_value.data());
    std::size_t units = 0;
    while (units < kOdbcMostTextUnits && wide[units] != 0) ++units;
    const std::string utf8 = platform::Utf8FromUtf16Replacing({wide, units});
    // An indicator below the buffer length rules out text that is short only because the buffer
    // was full. If the server sent 5 bytes, `ab`, NUL, `cd`, and the driver stopped at `ab`, the
    // UTF-8 form has 2 bytes, less than 5, and the text is marked as cut.
    column.m_bCutAtNul = column.m_bCutAtNul || (sentBytes > 0 && column.m_nIndicator < length &&
                                                static_cast<std::int64_t>(utf8.size()) < sentBytes);
    // Equal counts mean plain ASCII, since other characters take more UTF-8 bytes than UTF-16
    // units: an accented letter takes 2 for 1, a surrogate pair 4 for 2. Such text is stored
    // narrow, and the buffer is zeroed first so that nothing of the longer wide form follows it.
    if (utf8.size() == units) {
      column.m_value.fill(0);
      std::memcpy(column.m_value.data(), utf8.data(), std::min<std::size_t>(utf8.size(), kOdbcMostTextUnits));
      stored = odbc::kCChar;
    }
  }
  column.m_nType = stored;
  if (m_bVerbose && stored != 12 && stored != odbc::kCTimestamp) {
    m_dbcnx.WriteToVerboseLog("; value: `" + column.GetValueAsText() + "`.");
  }
  return true;
}

// Collects a value of any length in m_vecBytes. For 20000 bytes of known length the first call
// takes 8192 and reports 20000, and one more read of 11808 completes the value. With no total
// length the loop goes on in pieces of 8192 until the driver reports plain success or no more
// data.
bool CRecordSet::ReadBytes(std::size_t number, const std::string& context) {
  SRecordSetColumn& column = m_vecColumns[number];
  platform::IOdbcCalls& calls = m_dbcnx.GetCalls();
  const auto handle = m_statement.GetHandle();
  const auto columnNumber = static_cast<std::uint16_t>(number);
  // Emptied before the read, so a null field ends with no bytes rather than with those of an
  // earlier record.
  column.m_vecBytes.clear();
  std::vector<std::uint8_t> piece(static_cast<std::size_t>(kBinaryPiece));
  std::int16_t code = odbc::kSuccess;
  for (;;) {
    std::int64_t indicator = 0;
    code = calls.GetData(handle, columnNumber, odbc::kCBinary, piece.data(), kBinaryPiece, &indicator);
    column.m_nIndicator = indicator;
    // No data after some pieces is a normal end, such as when the last piece filled the buffer
    // exactly. With nothing collected the code stays as it is, for CheckODBCResult to judge.
    if (code == odbc::kNoData && !column.m_vecBytes.empty()) {
      code = odbc::kSuccess;
      break;
    }
    if (code != odbc::kSuccess && code != odbc::kSuccessWithInfo) break;
    // Null arrives as a successful read, so it is tested before the indicator is used as a count.
    if (indicator == odbc::kNullData) break;
    // Without a total length the whole piece is data; with one, at most
    // the rest of the value.
    const std::int64_t count = indicator == odbc::kNoTotal ? kBinaryPiece : std::min(indicator, kBinaryPiece);
    column.m_vecBytes.insert(column.m_vecBytes.end(), piece.begin(), piece.begin() + count);
    if (code == odbc::kSuccess) break;
    if (indicator > kBinaryPiece) {
      // The rest in one read, now that its length is known.
      const std::size_t have = column.m_vecBytes.size();
      // The resize comes before the write address is taken, as it may move the vector's storage.
      column.m_vecBytes.resize(have + static_cast<std::size_t>(indicator - kBinaryPiece));
      code = calls.GetData(handle, columnNumber, odbc::kCBinary, column.m_vecBytes.data() + have,
                           indicator - kBinaryPiece, &column.m_nIndicator);
      break;
    }
  }
  if (!m_dbcnx.CheckODBCResult(odbc::kHandleStmt, handle, code, true, context, true)) return false;
  // From here on the indicator only tells null from not null; the length is that of m_vecBytes.
  if (column.m_nIndicator != odbc::kNullData) column.m_nIndicator = 0;
  column.m_nType = odbc::kCBinary;
  return true;
}

// A missing name records an error here, with the call's text if there is one; IsNull and
// IsCutAtNul answer for it silently.
bool CRecordSet::HasColumn(const std::string& name) {
  if (m_mapColumnIndex.count(name) != 0) return true;
  const std::string& call = m_statement.GetSQL();
  m_dbcnx.RecordError("Could not find the `" + name + "` column in the recordset" +
                      (call.empty() ? std::string{} : " returned by `" + call + "`"));
  return false;
}

bool CRecordSet::IsNull(const std::string& name) const {
  const auto found = m_mapColumnIndex.find(name);
  // A column the result lacks counts as null, so a caller can ask about an optional one without
  // causing an error.
  return found == m_mapColumnIndex.end() || m_vecColumns[found->second].IsNull();
}

bool CRecordSet::IsCutAtNul(const std::string& name) const {
  const auto found = m_mapColumnIndex.find(name);
  return found != m_mapColumnIndex.end() && m_vecColumns[found->second].m_bCutAtNul;
}

bool CRecordSet::CheckColumn(std::size_t number, std::int16_t required) {
  // Column 0 is refused too, as numbering starts at 1. ReportConversionError picks the message for
  // a number out of range.
  if (number > 0 && number <= m_nColumns && number < m_vecColumns.size()) return true;
  ReportConversionError(number, required);
  return false;
}

// The result is always false, so a getter can report and fail in one statement.
bool CRecordSet::ReportNull(std::size_t number) {
  m_dbcnx.RecordError("The '" + m_vecColumns[number].m_strName + "' field from the database (column # " +
                      std::to_string(number) + " in the recordset) is NULL");
  return false;
}

// NaN stands for a field that gives no number: null, unreadable text, a timestamp or binary data.
// The getters write their range tests so that NaN fails them. Empty text, by contrast, is 0.
double CRecordSet::GetNumericValue(std::size_t number) const {
  const SRecordSetColumn& column = m_vecColumns.at(number);
  if (column.IsNull()) return std::nan("");
  switch (GetCTypeForSQLType(column.m_nType, m_dbcnx.GetDatabaseType())) {
    case odbc::kCChar: return TextToNumber(NarrowText(column));
    case odbc::kCWChar: return TextToNumber(WideText(column));
    case odbc::kCDouble: return column.GetDouble();
    case odbc::kCSBigInt: {
      const std::int64_t value = column.GetInt64();
      const auto asDouble = static_cast<double>(value);
      // The integer must survive the trip to double and back: 9007199254740993 becomes
      // 9007199254740992 and so gives NaN rather than its neighbour. The comparison with 2^63
      // comes first, because the largest 64-bit values round up to it and casting it back is
      // undefined.
      return asDouble < 9.2233720368547758e18 && static_cast<std::int64_t>(asDouble) == value ? asDouble
                                                                                              : std::nan("");
    }
    case odbc::kCUBigInt: {
      const auto value = Load<std::uint64_t>(column.m_value);
      const auto asDouble = static_cast<double>(value);
      // The same round trip, with 2^64 as the bound that keeps the cast back defined.
      return asDouble < 1.8446744073709552e19 && static_cast<std::uint64_t>(asDouble) == value ? asDouble
                                                                                               : std::nan("");
    }
    default:
      // A 32-bit integer always fits a double exactly, so it needs no round trip.
      return column.m_nType == odbc::kCLong ? static_cast<double>(Load<std::int32_t>(column.m_value)) : std::nan("");
  }
}

bool CRecordSet::GetBool(std::size_t number, bool& value) {
  if (!CheckColumn(number, odbc::kCSBigInt)) return false;
  const SRecordSetColumn& column = m_vecColumns[number];
  if (IsTextType(column.m_nType)) {
    // Null text is false and succeeds, whereas a null number below is an error.
    value = !column.IsNull() && utilities::StringToBool(column.GetValueAsText());
    return true;
  }
  if (column.IsNull() && (column.m_nType == odbc::kCDouble || column.m_nType == odbc::kCSBigInt)) {
    return ReportNull(number);
  }
  // A double counts only as exactly 0 or 1, so 0.5 or 2.0 goes on to the conversion error; a
  // signed integer is true for anything but 0.
  if (column.m_nType == odbc::kCDouble && (column.GetDouble() == 1.0 || column.GetDouble() == 0.0)) {
    value = column.GetDouble() == 1.0;
    return true;
  }
  if (column.m_nType == odbc::kCSBigInt) {
    value = column.GetInt64() != 0;
    return true;
  }
  ReportConversionError(number, odbc::kCSBigInt);
  return false;
}

bool CRecordSet::GetInt(std::size_t number, std::int32_t& value) {
  if (!CheckColumn(number, odbc::kCSBigInt)) return false;
  if (m_vecColumns[number].IsNull()) return ReportNull(number);
  const double number64 = GetNumericValue(number);
  // Negated so that NaN fails too, as comparisons of this kind with it are false. The test guards
  // the cast, which is undefined out of range. A fraction is dropped, so 3.7 gives 3.
  if (!(number64 >= -2147483648.0 && number64 <= 2147483647.0)) {
    ReportConversionError(number, odbc::kCSBigInt);
    return false;
  }
  value = static_cast<std::int32_t>(number64);
  return true;
}

bool CRecordSet::GetUInt32(std::size_t number, std::uint32_t& value) {
  if (!CheckColumn(number, odbc::kCUBigInt)) return false;
  const SRecordSetColumn& column = m_vecColumns[number];
  if (column.IsNull()) return ReportNull(number);
  // Unsigned values below 2^32 need no detour through double; larger ones go on and are refused by
  // the range test.
  if (column.m_nType == odbc::kCUBigInt && Load<std::uint64_t>(column.m_value) < (1ull << 32)) {
    value = static_cast<std::uint32_t>(Load<std::uint64_t>(column.m_value));
    return true;
  }
  const double number64 = GetNumericValue(number);
  if (!(number64 >= 0.0 && number64 <= 4294967295.0)) {
    ReportConversionError(number, odbc::kCUBigInt);
    return false;
  }
  value = static_cast<std::uint32_t>(number64);
  return true;
}

bool CRecordSet::GetUInt64(std::size_t number, std::uint64_t& value) {
  if (!CheckColumn(number, odbc::kCUBigInt)) return false;
  const SRecordSetColumn& column = m_vecColumns[number];
  if (column.IsNull()) return ReportNull(number);
  // Both 64-bit types are read directly, as GetNumericValue gives NaN for integers a double cannot
  // hold, such as 2^53 + 1. A negative signed value falls through and fails the range test.
  if (column.m_nType == odbc::kCUBigInt) {
    value = Load<std::uint64_t>(column.m_value);
    return true;
  }
  if (column.m_nType == odbc::kCSBigInt && column.GetInt64() >= 0) {
    value = static_cast<std::uint64_t>(column.GetInt64());
    return true;
  }
  const double number64 = GetNumericValue(number);
  // The upper bound is strict because 2^64 - 1 has no double of its own: it rounds to 2^64, which
  // does not fit the result.
  if (!(number64 >= 0.0 && number64 < 18446744073709551616.0)) {
    ReportConversionError(number, odbc::kCUBigInt);
    return false;
  }
  value = static_cast<std::uint64_t>(number64);
  return true;
}

bool CRecordSet::GetString(std::size_t number, std::string& value) {
  if (!CheckColumn(number, odbc::kCChar)) return false;
  const std::int16_t type = m_vecColumns[number].m_nType;
  // Timestamps, kCLong and kCUBigInt are refused here, although GetValueAsText has a form for
  // them.
  if (!IsTextType(type) && type != odbc::kCDouble && type != odbc::kCSBigInt) {
    ReportConversionError(number, odbc::kCChar);
    return false;
  }
  // A null field gives the text `<null>` and true, so only IsNull tells it from a field that holds
  // those characters.
  value = m_vecColumns[number].GetValueAsText();
  if (m_vecColumns[number].m_bCutAtNul) {
    // As the export refuses such a text, the import says what it kept.
    m_dbcnx.ReportError("WARNING_DB_TEXT_CUT_AT_NUL_CHARACTER",
                        "`" + m_vecColumns[number].m_strName + "`" +
                            (m_strRecordName.empty() ? std::string() : " of " + m_strRecordName) + ": `" + value + "`",
                        1);
  }
  return true;
}

bool CRecordSet::GetDouble(std::size_t number, double& value) {
  if (!CheckColumn(number, odbc::kCDouble)) return false;
  const SRecordSetColumn& column = m_vecColumns[number];
  if (column.IsNull()) return ReportNull(number);
  const double number64 = column.m_nType == odbc::kCDouble ? column.GetDouble() : GetNumericValue(number);
  // One comparison refuses both infinities and NaN, the latter because it compares false.
  if (!(std::fabs(number64) <= std::numeric_limits<double>::max())) {
    ReportConversionError(number, odbc::kCDouble);
    return false;
  }
  value = number64;
  return true;
}

bool CRecordSet::GetFloat(std::size_t number, float& value) {
  if (!CheckColumn(number, odbc::kCDouble)) return false;
  const SRecordSetColumn& column = m_vecColumns[number];
  // Text and integers are not converted here, unlike in GetDouble. The type is tested before null,
  // so a null field of another type is reported as a conversion error.
  if (column.m_nType != odbc::kCDouble) {
    ReportConversionError(number, odbc::kCDouble);
    return false;
  }
  if (column.IsNull()) return ReportNull(number);
  // A double beyond single precision has no float: it reads as infinite,
  // for the reader's checks to refuse, rather than converting undefined.
  const double read = column.GetDouble();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  value = std::isfinite(read) && std::fabs(read) > std::numeric_limits<float>::max()
              ? (std::signbit(read) ? -kInfinity : kInfinity)
              : static_cast<float>(read);
  return true;
}

bool CRecordSet::GetDateTime(std::size_t number, std::int64_t& ticks) {
  if (!CheckColumn(number, odbc::kCTimestamp)) return false;
  const SRecordSetColumn& column = m_vecColumns[number];
  if (column.IsNull()) return ReportNull(number);
  // A native timestamp is tried first; other types give no valid date here and go on to the text
  // route.
  const SDateTime stamp = column.GetTimestampAsDateTime();
  if (stamp.IsValid()) {
    ticks = stamp.GetTicks();
    return true;
  }
  if (IsTextType(column.m_nType) || column.m_nType == odbc::kCDouble || column.m_nType == odbc::kCSBigInt) {
    const std::string text = column.GetValueAsText();
    const SDateTime parsed = date_time_parsing::ParseDateTimeText(text);
    if (parsed.IsValid()) {
      // Set only while empty, so a result with thousands of text dates does not build the warning
      // again for each.
      if (m_strWarning.empty()) m_strWarning = "Warning: database connection driver is sending date values as strings.";
      ticks = parsed.GetTicks();
      return true;
    }
    m_dbcnx.RecordError("Could not convert the " + column.m_strName + " field from the database (column # " +
                        std::to_string(number) + " in the recordset) into a date, " +
                        "the value from the database was `" + text + "`;");
    ReportConversionError(number, odbc::kCTimestamp);
    return false;
  }
  // A report is skipped where the column already has the type it names, so an invalid kCTimestamp
  // field is reported once, against kCChar, and a type such as kCUBigInt twice.
  ReportConversionError(number, odbc::kCChar);
  ReportConversionError(number, odbc::kCTimestamp);
  return false;
}

bool CRecordSet::GetByteArray(std::size_t number, std::vector<std::uint8_t>& bytes) {
  if (!CheckColumn(number, odbc::kCBinary)) return false;
  SRecordSetColumn& column = m_vecColumns[number];
  if (column.m_nType == odbc::kCBinary) {
    // The bytes move out without a copy and the column gets the caller's old ones, so a field can
    // be taken once per record. A null binary field gives an empty vector and true.
    bytes.swap(column.m_vecBytes);
    return true;
  }
  if (IsTextType(GetCTypeForSQLType(column.m_nType, m_dbcnx.GetDatabaseType()))) {
    const std::string text = column.GetValueAsText();
    if (!text.empty()) m_dbcnx.WriteToLog("Database returned a non-empty string for a ByteArray");
    bytes.assign(text.begin(), text.end());
    return true;
  }
  ReportConversionError(number, odbc::kCBinary);
  return false;
}

// In this and the overloads below HasColumn comes first, so ColumnOf is asked only for names the
// result has. A missing name records its error, returns false and leaves the value alone.
bool CRecordSet::GetBool(const std::string& name, bool& value) { return HasColumn(name) && GetBool(ColumnOf(name), value); }
bool CRecordSet::GetInt(const std::string& name, std::int32_t& value) { return HasColumn(name) && GetInt(ColumnOf(name), value); }
bool CRecordSet::GetUInt32(const std::string& name, std::uint32_t& value) { return HasColumn(name) && GetUInt32(ColumnOf(name), value); }
bool CRecordSet::GetUInt64(const std::string& name, std::uint64_t& value) { return HasColumn(name) && GetUInt64(ColumnOf(name), value); }
bool CRecordSet::GetString(const std::string& name, std::string& value) { return HasColumn(name) && GetString(ColumnOf(name), value); }
bool CRecordSet::GetDouble(const std::string& name, double& value) { return HasColumn(name) && GetDouble(ColumnOf(name), value); }
bool CRecordSet::GetFloat(const std::string& name, float& value) { return HasColumn(name) && GetFloat(ColumnOf(name), value); }
bool CRecordSet::GetDateTime(const std::string& name, std::int64_t& value) { return HasColumn(name) && GetDateTime(ColumnOf(name), value); }
bool CRecordSet::GetByteArray(const std::string& name, std::vector<std::uint8_t>& value) { return HasColumn(name) && GetByteArray(ColumnOf(name), value); }

void CRecordSet::ReportConversionError(std::size_t number, std::int16_t required) {
  const std::string& call = m_statement.GetSQL();
  // The index tests must precede the access to the column below, as getters also come here with a
  // number that CheckColumn refused.
  if (number == 0) {
    m_dbcnx.RecordError("Column 0 is not a valid column index for ODBC data structure");
    return;
  }
  if (number > m_nColumns || number >= m_vecColumns.size()) {
    m_dbcnx.RecordError("Column " + std::to_string(number) + " was higher than the number of columns returned " +
                        (call.empty() ? std::string("in the recordset") : "from `" + call + "`"));
    return;
  }
  const SRecordSetColumn& column = m_vecColumns[number];
  if (column.m_nType == required) return;
  std::string text = "Could not convert the '" + column.m_strName + "' field from the database (column # " +
                     std::to_string(number) + " in the recordset)\r\n" + " from database type (" +
                     GetSQLTypeName(column.m_nType) + ")\r\n" + " to the required Aeolyte type (" +
                     GetSQLTypeName(required) + ");\r\n";
  // The value is added only for types with a case here; for the others, such as kCLong or binary,
  // the message ends with the type names.
  switch (column.m_nType) {
    case odbc::kCChar:
    case odbc::kCUBigInt:
    case odbc::kCSBigInt:
    case odbc::kCWChar:
    case odbc::kCTimestamp:
      text += "value from the database: `" + (column.m_nType == odbc::kCTimestamp
                                                   ? TimestampToText(Load<platform::SOdbcTimestamp>(column.m_value), true)
                                                   : column.GetValueAsText()) + "`";
      break;
    case odbc::kCDouble: {
      char fixed[64];
      // A large double such as 1e300 needs over 300 characters in this form; snprintf cuts it to
      // the 63 that fit and still ends it with a NUL.
      std::snprintf(fixed, sizeof fixed, "%.2f", column.GetDouble());
      text += "value from the database: `" + std::string(fixed) + "`";
      break;
    }
    default:
      break;
  }
  m_dbcnx.RecordError(text);
}

}  // namespace aeolyx_engine_lib
