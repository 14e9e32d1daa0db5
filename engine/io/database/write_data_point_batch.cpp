#include "engine/io/database/write_data_point_batch.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kDatasetVariable = "@aeolyx_dataset_id";
constexpr const char* kColumnVariable = "@aeolyx_column_id";

std::string QuotedName(const std::string& name) {
  std::string quoted = "`";
  for (const char c : name) {
    if (c == '`') quoted += '`';
    quoted += c;
  }
  return quoted + "`";
}

void AppendStamp(std::string& text, const platform::SOdbcTimestamp& stamp) {
  std::array<char, 48> buffer{};
  const int length = std::snprintf(buffer.data(), buffer.size(), "TIMESTAMP'%04d-%02u-%02u %02u:%02u:%02u.%06u'",
                                   static_cast<int>(stamp.year), static_cast<unsigned>(stamp.month),
                                   static_cast<unsigned>(stamp.day), static_cast<unsigned>(stamp.hour),
                                   static_cast<unsigned>(stamp.minute), static_cast<unsigned>(stamp.second),
                                   static_cast<unsigned>(stamp.fraction / 1000));
  text.append(buffer.data(), static_cast<std::size_t>(length));
}

// The shortest text that reads back as the same double, with an exponent
// so that the server reads a double, not a decimal.
void AppendValue(std::string& text, const std::optional<double>& value) {
  if (!value || !std::isfinite(*value)) {
    text += "NULL";
    return;
  }
  std::array<char, 32> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *value, std::chars_format::scientific);
  text.append(buffer.data(), written.ptr);
}

}  // namespace

std::string WriteDataPointTargetText() {
  // Appended in turn: GCC 12 at -O3 warns falsely of a chain of + on temporaries.
  std::string text = "SET ";
  text += kDatasetVariable;
  text += " = ?, ";
  text += kColumnVariable;
  text += " = ?";
  return text;
}

std::string WriteDataPointBatchText(const std::string& procedure, const std::vector<SWriteDataPointRow>& rows) {
  std::string call = "CALL ";
  call += QuotedName(procedure);
  call += "(s, ";
  call += kDatasetVariable;
  call += ", ";
  call += kColumnVariable;
  call += ", ";
  std::string text = "BEGIN NOT ATOMIC DECLARE s BIGINT; DECLARE m TEXT; batch: BEGIN ";
  text.reserve(text.size() + rows.size() * (call.size() + 150));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += call;
    AppendStamp(text, rows[i].m_stamp);
    text += ", ";
    AppendValue(text, rows[i].m_value);
    text += ", m); IF s IS NULL OR s = 0 OR m <> '' THEN SELECT ";
    text += std::to_string(i);
    text += ", s, m; IF s IS NULL OR s = 0 THEN LEAVE batch; END IF; END IF; ";
  }
  text += "END batch; END";
  return text;
}

}  // namespace aeolyx_engine_lib
