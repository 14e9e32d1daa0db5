#pragma once
// The search for the turbine-identifier column of a SCADA file: the rows of
// all turbines share the columns and are told apart only by that column,
// whose text changes from row to row while the time stamp stays and
// repeats when the time moves on by one step. Candidates keep counts of
// how their text behaves, and the counts choose the column.

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

struct SSCADAIdCandidate {
  // The candidate's text in the last row seen.
  std::string m_sLastValue;
  // A: the text changed while the time did not advance.
  std::uint64_t m_nChangesWithoutAdvance = 0;
  // B: the text stayed while the time did not advance, or changed while
  // the time advanced by exactly one step.
  std::uint64_t m_nRepeatsOrStepChanges = 0;
  // C: every other row in which the time advanced.
  std::uint64_t m_nOtherAdvances = 0;
};

struct SSCADAIdColumnSearch {
  static constexpr std::int64_t kNoColumn = -1;

  // Only the first this many fields of a line are considered.
  std::uint64_t m_nColumnsToCheck = 0;
  // The line where a scan of the file starts.
  const char* m_pStartLine = nullptr;
  // A scan gives up at its first choice once this many lines are checked
  // (a scan of the file also at the end of the detection window).
  std::uint64_t m_nLineLimit = std::numeric_limits<std::uint64_t>::max();
  std::int64_t m_nTimeStepMicrosec = 0;
  bool m_bAscending = true;
  // Columns tried and rejected during the whole detection.
  std::vector<std::int64_t> m_anRejectedColumns;
  std::map<std::int64_t, SSCADAIdCandidate> m_mapCandidates;
  std::uint64_t m_nLinesChecked = 0;
  // 100-ns ticks of the previous readable row.
  std::int64_t m_nPreviousTicks = 0;
};

// Counts one row of a candidate: `advance` is the time from the previous
// row in microseconds, `step` the file's time step. A text counts as
// changed only when both it and the last one are not empty and differ.
void UpdateCandidateCounts(SSCADAIdCandidate& candidate, const std::string& text, std::int64_t step,
                           std::int64_t advance);

// Drops the candidates that repeat in more than half of the lines checked;
// then the column that stands out: the only one left that changed, the
// only one that changed and never repeated, or, once at least
// `minimumLines` lines were checked, the only one that changed in more
// than 90 % and repeated in less than 10 % of them. kNoColumn otherwise.
std::int64_t ChooseIdColumnByChangeCounts(SSCADAIdColumnSearch& search, std::uint64_t minimumLines);

}  // namespace aeolyx_engine_lib
