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
  static const std::vector<SKnownCountFinding> known{
      {{"table LTP_ANNUAL_MEAN_WIND_SPEED '", "is a percentage of nothing"},
       "the annual means table writes a year's coverage as 0.00 where the filter lets none of its steps through: "
       "its unit keeps no count of a year's possible steps to tell a coverage of nothing from one of none",
       ECountSweep::REPORT_TABLES,
       {"NoValueOfItsOwnColumn", "NoValueOfAnotherDatasetsColumn", "NoFlagTakenIn", "NoSharedPartOnAnotherGrid"}},
      {{"Long Term Patterns (", "grid 4374 ", "is a percentage of nothing"},
       "the long-term patterns window's annual means table writes a year's coverage of no step as 0.00, as the "
       "report's does",
       ECountSweep::WINDOWS,
       {"AYearOfNoRecord", "NoValueOfItsOwnColumn", "NoValueOfAnotherDatasetsColumn", "NoFlagTakenIn", "NoSharedPartOnAnotherGrid"}},
      {{"Long Term Patterns (", "grid 4374 ", "counts more steps"},
       "the long-term patterns window's annual means count the hourly dataset's points of 2016 under a period of "
       "no record: not diagnosed further",
       ECountSweep::WINDOWS,
       {"AYearOfNoRecord"}},
      {{"Long Term Patterns (", "grid 4517 ", "counts more steps"},
       "the long-term patterns window's reference period table counts the hourly dataset's points, and the "
       "reference period's possible points, on the ten-minute grid of the pairing: not diagnosed further",
       ECountSweep::WINDOWS,
       {"SomeHoursOfTheHourlySpeed", "SomeHoursOfTheHourlySpeedOnItsGrid"}},
      {{"RSD Comparison (", "grid 4238 ", "lies outside 0 to 100 %"},
       "the sensor summary of the hourly speed under a condition of another grid counts its valid values on the "
       "ten-minute grid of the filter's steps and its possible steps on its own hourly grid: 600.00 %",
       ECountSweep::WINDOWS,
       {"SomeHoursOfTheHourlySpeed", "SomeHoursOfTheHourlySpeedOnItsGrid"}},
      {{"RSD Comparison (", "grid 4238 ", "is a percentage of nothing"},
       "the sensor summary writes a recovery of 100.00 under a period where the filter lets no step of the "
       "dataset through: its possible steps are those of its own grid's period, not the filter's",
       ECountSweep::WINDOWS,
       {"AYearOfNoRecord", "NoSharedPartOnAnotherGrid"}},
      {{"Correlation (", "grid 4740 ", "counts more steps"},
       "the correlation matrix counts its concurrent steps on the averaging interval it is set to (1 minute "
       "to 4 hours), the one its heading names, and shows them under a period of no record: not diagnosed further",
       ECountSweep::WINDOWS,
       {"SomeHoursOfTheHourlySpeed", "SomeHoursOfTheHourlySpeedOnItsGrid", "AYearOfNoRecord", "NoSharedPartOnAnotherGrid"}},
      {{"Data Coverage (", "grid 4716 ", "counts more steps"},
       "the workbook-wide rows (one a dataset) count a dataset's possible, valid and invalid points on the "
       "grid of the filter's steps and over the workbook's period, not on its own: not diagnosed further",
       ECountSweep::WINDOWS,
       {"SomeHoursOfTheHourlySpeed", "AYearOfNoRecord"}},
      {{"Data Coverage (", "grid 4716 ", "is a percentage of nothing"},
       "the workbook-wide rows write a recovery of 100.00 or 0.00 where the filter lets none of the dataset's "
       "steps through: not diagnosed further",
       ECountSweep::WINDOWS,
       {"AYearOfNoRecord", "NoSharedPartOnAnotherGrid"}},
      {{"Diurnal Profile (", "counts more steps"},
       "the diurnal profile counts the hourly dataset's time steps on the ten-minute grid of the pairing, "
       "more than its hours: its steps are not taken on its own grid",
       ECountSweep::WINDOWS,
       {"SomeHoursOfTheHourlySpeed", "SomeHoursOfTheHourlySpeedOnItsGrid", "AYearOfNoRecord"}},
      {{"Probability of Exceedence (", "grid 4372 ", "is a percentage of nothing"},
       "the annual means of the probability of exceedence write a year's coverage (0.27 %) where the filter lets "
       "none of its steps through: not diagnosed further",
       ECountSweep::WINDOWS,
       {"AYearOfNoRecord", "NoSharedPartOnAnotherGrid"}},
      {{"Tables (", "grid 4592 ", "is a percentage of nothing"},
       "the monthly project status and the monthly speed and DCR tables take a filter of their own over the "
       "whole record (the window's period and flag selection aside): a filter of no step leaves their figures "
       "standing",
       ECountSweep::WINDOWS,
       {"AYearOfNoRecord", "NoValueOfItsOwnColumn", "NoValueOfAnotherDatasetsColumn", "NoFlagTakenIn", "NoSharedPartOnAnotherGrid"}},
      {{"Wind Rose (", "grid 4622 ", "counts more steps"},
       "the wind rose's table counts the hourly dataset's data points under a period of no record: not "
       "diagnosed further",
       ECountSweep::WINDOWS,
       {"AYearOfNoRecord"}},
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
