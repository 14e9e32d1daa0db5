#pragma once
// For the sweep of counts within their dataset: the findings that wait for
// a mend, each with a part of the sweep's text of it, why it is there, the
// sweep that finds it (of the windows or of the report tables) and the
// selections it is found under (none named: every one). The sweep
// passes over them and fails on an entry it no longer finds under a
// selection it names: drop the entry when its mend lands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace app_testing {

enum class ECountSweep { WINDOWS, REPORT_TABLES };

struct SKnownCountFinding {
  std::vector<const char*> m_aParts;  // each a part of the sweep's text of the finding
  const char* m_szReason;
  ECountSweep m_eSweep;
  std::vector<std::string> m_aSelections{};  // empty: every selection

  bool IsFoundUnder(ECountSweep sweep, const std::string& selection) const {
    return sweep == m_eSweep &&
           (m_aSelections.empty() || std::ranges::find(m_aSelections, selection) != m_aSelections.end());
  }
  bool Names(const std::string& finding) const {
    return std::ranges::all_of(m_aParts,
                               [&finding](const char* szPart) { return finding.find(szPart) != std::string::npos; });
  }
};

inline const std::vector<SKnownCountFinding>& KnownCountFindings() {
  static constexpr const char* kMonthlyTablesOfTheirOwnFilter =
      "the monthly project status and the monthly speed and DCR tables take a filter of their own on purpose "
      "(the frame's flags over the twelve months ending with the one their list chooses, and the whole record), "
      "the window's filter aside: a filter of no step of the window leaves them standing, while a month of no "
      "record of theirs is blank; the speed rows under their headings' share of the record read as one too";
  static const std::vector<SKnownCountFinding> known{
      {{"Tables (", "grid 4592 ", "is a percentage of nothing"},
       kMonthlyTablesOfTheirOwnFilter,
       ECountSweep::WINDOWS,
       {"AYearOfNoRecord", "NoValueOfItsOwnColumn", "NoValueOfAnotherDatasetsColumn", "NoSharedPartOnAnotherGrid"}},
      // A window's flags that take in no step leave its steps possible.
      {{"Tables (", "grid 4592 ", "is a share of steps of which none is valid"},
       kMonthlyTablesOfTheirOwnFilter,
       ECountSweep::WINDOWS,
       {"NoFlagTakenIn"}},
      {{"Tables (", "'Workbook Statistical Summary'", "'Temperature Time steps'"},
       "under concurrency across datasets each quantity of the workbook statistical summary is of the steps the "
       "primary columns of its own type share over the active datasets; the hourly dataset has no temperature, so "
       "the mast's temperature is of its own record beside speeds of the shared part",
       ECountSweep::WINDOWS,
       {"ConcurrentAcrossDatasets"}},
  };
  return known;
}

// The findings no entry of the selection names; each entry of the
// selection found at least once.
inline std::set<std::string> WithoutTheKnownCounts(ECountSweep sweep, const std::string& selection,
                                                   const std::set<std::string>& found) {
  const std::vector<SKnownCountFinding>& known = KnownCountFindings();
  std::vector<std::size_t> matched(known.size());
  std::set<std::string> left;
  for (const std::string& finding : found) {
    bool bKnown = false;
    for (std::size_t i = 0; i < known.size() && !bKnown; ++i) {
      if (known[i].IsFoundUnder(sweep, selection) && known[i].Names(finding)) {
        ++matched[i];
        bKnown = true;
      }
    }
    if (!bKnown) {
      left.insert(finding);
    }
  }
  for (std::size_t i = 0; i < known.size(); ++i) {
    EXPECT_TRUE(!known[i].IsFoundUnder(sweep, selection) || matched[i] > 0)
        << "a known finding no longer found, its entry to drop: " << known[i].m_aParts.front() << " ("
        << known[i].m_szReason << ")";
  }
  return left;
}

}  // namespace app_testing
