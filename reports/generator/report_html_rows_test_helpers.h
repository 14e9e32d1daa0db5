#pragma once
// For the reports' tests: a report table's HTML read as rows of cells.

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace ui::testing {

// The rows of a report table's HTML, each its cells' texts in order.
inline std::vector<std::vector<std::string>> RowsOfHtml(const std::string& html) {
  static const std::regex kRow("<tr[^>]*>(.*?)</tr>");
  static const std::regex kCell("<t[dh][^>]*>([^<]*)</t[dh]>");
  std::vector<std::vector<std::string>> rows;
  for (auto row = std::sregex_iterator(html.begin(), html.end(), kRow); row != std::sregex_iterator(); ++row) {
    const std::string text = (*row)[1].str();
    std::vector<std::string>& cells = rows.emplace_back();
    for (auto cell = std::sregex_iterator(text.begin(), text.end(), kCell); cell != std::sregex_iterator(); ++cell) {
      cells.push_back((*cell)[1].str());
    }
  }
  return rows;
}

// The cells of the first row holding the text, from that cell on; empty
// when there is none.
inline std::vector<std::string> RowOf(const std::vector<std::vector<std::string>>& rows, const std::string& text) {
  for (const std::vector<std::string>& row : rows) {
    const auto found = std::find(row.begin(), row.end(), text);
    if (found != row.end()) {
      return {found, row.end()};
    }
  }
  return {};
}

}  // namespace ui::testing
