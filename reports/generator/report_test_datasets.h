#pragma once
// For the reports' tests: the datasets a report is made of besides the
// repository's real files.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"

namespace ui::testing {

// The real mast file cut down: its time stamps, its north 80 m speed and
// its temperature, every other row of the 120 that follow its gap of the
// first hour (60 steps of 20 minutes over a shorter period), under a name
// of its own. One speed height, no vane.
inline std::string WriteOneHeightFile(const std::string& folder) {
  std::ifstream in(aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"), std::ios::binary);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) {
      cells.push_back(cell);
    }
    rows.push_back(std::move(cells));
  }
  EXPECT_GT(rows.size(), 123u);
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < rows.front().size(); ++i) {
    const std::string& name = rows.front()[i];
    if (i == 0 || name == "Spd80mN" || name == "T2m") {
      kept.push_back(i);
    }
  }
  EXPECT_EQ(kept.size(), 3u);
  const std::string path = folder + "one_height_20min.csv";
  std::ofstream out(path, std::ios::binary);
  for (std::size_t r = 0; r < rows.size() && r <= 122; ++r) {
    if (r != 0 && (r < 3 || (r - 3) % 2 != 0)) {
      continue;
    }
    for (std::size_t k = 0; k < kept.size(); ++k) {
      out << (k != 0 ? "," : "") << (kept[k] < rows[r].size() ? rows[r][kept[k]] : std::string());
    }
    out << "\r\n";
  }
  return path;
}

}  // namespace ui::testing
