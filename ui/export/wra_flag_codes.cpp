/*
 * Pairs flag names with WRA codes by searching them for the export's patterns, then adds the rows
 * for missing and filler values.
 */
#include "ui/export/wra_flag_codes.h"

#include <algorithm>
#include <regex>

#include "engine/io/export/wra_export.h"

namespace ui {

std::vector<std::pair<std::string, std::int32_t>> BuildWRAFlagCodeTable(const std::vector<std::string>& flagNames) {
  constexpr std::int32_t kMissingCode = -999;
  constexpr std::int32_t kFillerCode = -996;
  std::vector<std::pair<std::string, std::int32_t>> rows;
  for (const auto& entry : aeolyx_engine_lib::GetWRAQualityCodeEntries()) {
    const std::regex pattern(entry.m_sPattern, std::regex::ECMAScript | std::regex::icase);
    for (const std::string& name : flagNames) {
      // The search finds a pattern anywhere in the name, in either letter case, so a longer name
      // matches too unless the pattern is anchored.
      if (std::regex_search(name, pattern)) {
        rows.emplace_back(name, entry.m_iCode);
      }
    }
  }
  if (std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row.second == kMissingCode; })) {
    rows.insert(rows.begin(), {"Missing", kMissingCode});
  }
  rows.emplace_back("Filler", kFillerCode);
  return rows;
}

}  // namespace ui
