#pragma once
// The rows of one stored-procedure call: the columns described once per
// execution, then one row at a time read into a fixed buffer per column,
// taken out with typed getters that convert what the driver sent. A getter
// that cannot give a value answers false and records why (the first error
// wins); a NULL number or date is missing, never a value.

#include "engine/io/database/odbc_statement.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

namespace aeolyx_engine_lib {

struct SDateTime;

struct SRecordSetColumn {
  std::string m_strName;  // lower-cased
  // The SQL type once described, the C type it was read as after a read;
  // 0 when the read failed.
  std::int16_t m_nType = 0;
  std::int64_t m_nIndicator = 0;
  alignas(8) std::array<std::uint8_t, kOdbcValueBytes> m_value{};
  std::vector<std::uint8_t> m_vecBytes;
  // A text the driver sent with a NUL character before its end: the text
  // is taken to the NUL only.
  bool m_bCutAtNul = false;

  bool IsNull() const { return m_nIndicator == platform::odbc::kNullData; }
  // "<null>" for NULL; text trimmed of control characters and blanks.
  std::string GetValueAsText() const;

  // Invalid unless the column holds a timestamp.
  SDateTime GetTimestampAsDateTime() const;
  std::int64_t GetInt64() const;
  double GetDouble() const;
};

class CRecordSet {
 public:
  explicit CRecordSet(CDatabaseConnection& connection);
  CRecordSet(const CRecordSet&) = delete;
  CRecordSet& operator=(const CRecordSet&) = delete;

  CODBCStatement& GetStatement() { return m_statement; }
  // Executes the statement, then ExamineResults.
  bool Execute();
  // Describes the columns and reads the first row; true also without one.
  bool ExamineResults();
  // False at the end of the rows and on an error.
  bool GetNextRecord();

  bool HasRecord() const { return m_bHasRecord; }
  std::size_t GetColumnCount() const { return m_nColumns; }
  // Entry 0 is a placeholder; 1 to GetColumnCount are the columns.
  const SRecordSetColumn& GetColumn(std::size_t number) const { return m_vecColumns.at(number); }
  // A note for the user, such as dates sent as text.
  const std::string& GetWarning() const { return m_strWarning; }
  // What the warnings of the current record's fields call the record
  // ("column `C1`"), so that the user knows which one changed; empty: the
  // field alone.
  void SetRecordName(std::string name) { m_strRecordName = std::move(name); }

  // Exact match against the lower-cased names; records a missing name.
  bool HasColumn(const std::string& name);
  // NULL, or a missing column.
  bool IsNull(const std::string& name) const;
  // A text of the current record that was cut at a NUL character.
  bool IsCutAtNul(const std::string& name) const;

  bool GetBool(std::size_t number, bool& value);
  bool GetInt(std::size_t number, std::int32_t& value);
  bool GetUInt32(std::size_t number, std::uint32_t& value);
  bool GetUInt64(std::size_t number, std::uint64_t& value);
  // A text cut at a NUL character is taken to it, with
  // "WARNING_DB_TEXT_CUT_AT_NUL_CHARACTER" (the field, the record's name
  // and the text kept).
  bool GetString(std::size_t number, std::string& value);
  bool GetDouble(std::size_t number, double& value);
  bool GetFloat(std::size_t number, float& value);
  // 100-ns ticks from 1970.
  bool GetDateTime(std::size_t number, std::int64_t& ticks);
  // The caller's vector receives the bytes.
  bool GetByteArray(std::size_t number, std::vector<std::uint8_t>& bytes);

  bool GetBool(const std::string& name, bool& value);
  bool GetInt(const std::string& name, std::int32_t& value);
  bool GetUInt32(const std::string& name, std::uint32_t& value);
  bool GetUInt64(const std::string& name, std::uint64_t& value);
  bool GetString(const std::string& name, std::string& value);
  bool GetDouble(const std::string& name, double& value);
  bool GetFloat(const std::string& name, float& value);
  bool GetDateTime(const std::string& name, std::int64_t& ticks);
  bool GetByteArray(const std::string& name, std::vector<std::uint8_t>& bytes);

  // The value as a double from numbers or text; NaN when it has none.
  double GetNumericValue(std::size_t number) const;
  void ReportConversionError(std::size_t number, std::int16_t required);

 private:
  bool DescribeColumns();
  // Binds the leading run of columns of a fixed size (numbers and dates),
  // which the fetch then fills without a call a field; the columns after
  // the first text or binary one are read one by one.
  bool BindLeadingColumns();
  void DropBindings();
  bool FillRecordContainer();
  void TakeBoundColumn(std::size_t number);
  bool ReadColumn(std::size_t number);
  bool ReadBytes(std::size_t number, const std::string& context);
  // A column number within range; records the reason otherwise.
  bool CheckColumn(std::size_t number, std::int16_t required);
  // A NULL value where a number or a date is asked for.
  bool ReportNull(std::size_t number);
  std::size_t ColumnOf(const std::string& name) const { return m_mapColumnIndex.at(name); }

  CDatabaseConnection& m_dbcnx;
  CODBCStatement m_statement;
  bool m_bVerbose = false;
  bool m_bHasRecord = false;
  std::size_t m_nColumns = 0;
  // Columns 1 to m_nBoundColumns are bound; their C types, by number.
  std::size_t m_nBoundColumns = 0;
  std::vector<std::int16_t> m_vecBoundTypes;
  std::vector<SRecordSetColumn> m_vecColumns;
  std::unordered_map<std::string, std::size_t> m_mapColumnIndex;
  std::string m_strWarning;
  std::string m_strRecordName;
};

}  // namespace aeolyx_engine_lib
