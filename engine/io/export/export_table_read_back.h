#pragma once
// Export tests: what Python's csv module reads from a delimited export
// (testdata/readback/export_table.py, run at test time), from its heading
// line on: the heading, the number of data rows, per column the fields that
// hold a number and their sum, and the rows asked for.

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/export/export_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"

namespace aeolyx_engine_lib::testing {

struct SReadBack {
  std::vector<std::string> m_asHeading;
  std::size_t m_nRows = 0;
  std::vector<std::pair<std::size_t, double>> m_aColumns;  // numbers and their sum
  std::map<std::size_t, std::vector<std::string>> m_mapRows;
};

inline bool HasPython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

// `delimiter` "tab" for a tab; the heading is the first line that begins
// with `heading`.
inline SReadBack ReadBack(const std::string& path, const std::string& delimiter,
                          const std::vector<std::size_t>& rows = {}, const std::string& heading = "Timestamp") {
  std::string command = "EXPORT_TABLE_HEADING='" + heading + "' python3 '" +
                        TestDataPath("readback/export_table.py") + "' '" + path + "' " + delimiter;
  for (const std::size_t row : rows) {
    command += " " + std::to_string(row);
  }
  SReadBack result;
  for (const std::string& line : SplitLines(RunCommand(command))) {
    std::vector<std::string> fields = SplitFields(line, '\t');
    if (fields.empty()) {
      continue;
    }
    if (fields[0] == "heading") {
      result.m_asHeading.assign(fields.begin() + 1, fields.end());
    } else if (fields[0] == "rows") {
      result.m_nRows = std::stoul(fields.at(1));
    } else if (fields[0] == "column") {
      result.m_aColumns.emplace_back(std::stoul(fields.at(2)), std::stod(fields.at(3)));
    } else if (fields[0] == "row") {
      result.m_mapRows[std::stoul(fields.at(1))].assign(fields.begin() + 2, fields.end());
    }
  }
  return result;
}

}  // namespace aeolyx_engine_lib::testing
