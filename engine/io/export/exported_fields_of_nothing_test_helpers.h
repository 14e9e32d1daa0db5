#pragma once
// For the sweeps over exports of nothing (the writers' files, the export
// pages' previews): the fields of a written text counted, those a figure of
// nothing is written as, every number, and each format's own markers of a
// missing value that read as figures.

#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/io/export/export_test_helpers.h"

namespace aeolyx_engine_lib::testing {

// The fields of the text that match the pattern, each counted. Lines of a
// column's height are its metadata, not a figure of the data, and are
// passed over (the air density of a mast without temperature or pressure
// is the standard atmosphere's at the ground, its height 0 m).
inline std::map<std::string, std::size_t> CountFields(const std::string& text, const std::regex& pattern) {
  static const std::regex field(R"([^\s|,;:<>="]+)");
  static const std::regex height("height", std::regex::icase);
  std::map<std::string, std::size_t> counts;
  for (const std::string& line : SplitLines(text)) {
    if (std::regex_search(line, height)) {
      continue;
    }
    for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator(); ++it) {
      if (std::regex_match(it->str(), pattern)) {
        ++counts[it->str()];
      }
    }
  }
  return counts;
}

// The fields a figure of nothing is written as: a zero, a zero per cent,
// -1 or -999.
inline std::map<std::string, std::size_t> CountNothingFields(const std::string& text) {
  static const std::regex nothing(R"(^([-+]?0+([.,]0+)?%?|-1([.,]0+)?|-999([.,]0+)?)$)");
  return CountFields(text, nothing);
}

// Every number: where no step passes, a figure written more often than
// with the data is a default standing in for values (a density of the
// standard atmosphere on every step, say).
inline std::map<std::string, std::size_t> CountNumberFields(const std::string& text) {
  static const std::regex number(R"(^[-+]?[0-9]+([.,][0-9]+)?%?$)");
  return CountFields(text, number);
}

// Each format's own marker of a missing value in its time series, where it
// has one that reads as a figure, the default a format demands where a
// header figure cannot be made (MM2's gust factor of 1.400), and the code
// EPE gives a step whose every channel the selection leaves out (the
// interval error code of all their bits: a code, no figure), by the
// writer's registered name.
inline std::set<std::string> MissingMarkersOf(const std::string& writer) {
  static const std::map<std::string, std::set<std::string>> markers = {
      {"LAYOUTRA", {"-999", "1.400"}},
      {"WINDSIM_TWS", {"-1.0", "-1.00"}},
      {"EPE", {"254"}},
  };
  const auto found = markers.find(writer);
  return found != markers.end() ? found->second : std::set<std::string>();
}

}  // namespace aeolyx_engine_lib::testing
