#pragma once
// What a time-limited scan of a text file found about the candidate column
// delimiters: per candidate, which lines held it how many times. The mapped
// import file fills it; the delimiter detection, the import wizard and the
// importer narrow it down to the one delimiter of the file.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace aeolyx_engine_lib {

// The lines of a scan that held a candidate exactly so many times.
struct STimedScanRun {
  // 1-based line numbers within the scan, in scan order.
  std::vector<std::uint64_t> m_anLines;
  // Start of the first such line in the scanned text.
  const char* m_pFirstLine = nullptr;
};

// Occurrences of a candidate in one line -> the lines with that many.
using TimedScanCounts = std::map<std::uint64_t, STimedScanRun>;

// The number of fields such lines would give: lines x occurrences.
inline std::uint64_t GetRunScore(const TimedScanCounts::value_type& entry) {
  return entry.second.m_anLines.size() * entry.first;
}

class CTimedScanResults {
 public:
  CTimedScanResults() = default;
  CTimedScanResults(const CTimedScanResults&) = default;
  CTimedScanResults& operator=(const CTimedScanResults&) = default;
  virtual ~CTimedScanResults();

  // Each character once, in order, with empty counts; the scan flags and
  // the line count are left alone.
  void SetCandidates(std::string_view candidates);
  void SetSingleCandidate(char candidate);
  void RemoveCandidate(char candidate);
  // The counts of a candidate, entered at the end of the order when new.
  TimedScanCounts& EnterCandidate(char candidate);
  // Null for a character that is not a candidate.
  const TimedScanCounts* FindCandidate(char candidate) const;
  std::string GetCandidates() const;
  std::size_t GetNumberOfCandidates() const { return m_aCandidates.size(); }

  // The earliest first line over every run of every candidate; null when
  // there is none.
  const char* GetEarliestPosition() const;
  // The candidate outside `excluded` whose run has the highest score, with
  // that run's first line; 0 when no run scores, or when another candidate
  // outside `excluded` reaches the same score.
  char GetBestDelimiter(std::string_view excluded, const char*& position) const;
  // Every candidate, in order, that holds a run of the highest score; the
  // position of that run when exactly one candidate qualifies, else null.
  // Empty when no run scores.
  std::string GetDelimitersWithBestScore(const char*& position) const;

  // The scan began at the first character and reached the end.
  bool m_bWholeFile = false;
  bool m_bEndReached = false;
  // Every scanned line, also those without any candidate.
  std::uint64_t m_nLinesScanned = 0;

 private:
  // The best run of a candidate: its score and first line (the smaller
  // count when two runs score the same).
  static std::pair<std::uint64_t, const char*> GetBestRun(const TimedScanCounts& counts);

  // In candidate order; a handful of entries.
  std::vector<std::pair<char, TimedScanCounts>> m_aCandidates;
};

}  // namespace aeolyx_engine_lib
