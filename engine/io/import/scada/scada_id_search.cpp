/*
 * Turns the behaviour of each candidate column into counts, row by row, and later picks a column
 * from the share of those counts in the lines checked. Counting reads m_sLastValue but does not
 * store the new text there, so each comparison rests on what the caller left in it.
 */
#include "engine/io/import/scada/scada_id_search.h"

#include <iterator>

namespace aeolyx_engine_lib {

void UpdateCandidateCounts(SSCADAIdCandidate& candidate, const std::string& text, std::int64_t step,
                           std::int64_t advance) {
  const bool changed = !candidate.m_sLastValue.empty() && !text.empty() && candidate.m_sLastValue != text;
  if (advance > 0) {
    ++(advance == step && changed ? candidate.m_nRepeatsOrStepChanges : candidate.m_nOtherAdvances);
  } else {
    ++(changed ? candidate.m_nChangesWithoutAdvance : candidate.m_nRepeatsOrStepChanges);
  }
}

std::int64_t ChooseIdColumnByChangeCounts(SSCADAIdColumnSearch& search, std::uint64_t minimumLines) {
  const auto lines = static_cast<double>(search.m_nLinesChecked);
  const auto share = [lines](std::uint64_t count) { return lines > 0.0 ? static_cast<double>(count) / lines : 0.0; };
  auto& candidates = search.m_mapCandidates;
  // Two turbines alternating under each stamp give one change without advance and one step change
  // per stamp, a share near one half. Hence a share of exactly 0.5 survives. The erasure is
  // lasting: later calls on the same search no longer see a dropped candidate.
  for (auto it = candidates.begin(); it != candidates.end();) {
    it = share(it->second.m_nRepeatsOrStepChanges) > 0.5 ? candidates.erase(it) : std::next(it);
  }
  if (candidates.size() == 1 && candidates.begin()->second.m_nChangesWithoutAdvance > 0) {
    return candidates.begin()->first;
  }
  const auto single = [&candidates](auto test) {
    std::int64_t found = SSCADAIdColumnSearch::kNoColumn;
    for (const auto& [column, candidate] : candidates) {
      if (test(candidate)) {
        // A second match makes the test ambiguous, so no column is returned.
        if (found != SSCADAIdColumnSearch::kNoColumn) {
          return SSCADAIdColumnSearch::kNoColumn;
        }
        found = column;
      }
    }
    return found;
  };
  const std::int64_t neverRepeated = single([](const SSCADAIdCandidate& c) {
    return c.m_nRepeatsOrStepChanges == 0 && c.m_nChangesWithoutAdvance > 0;
  });
  if (neverRepeated != SSCADAIdColumnSearch::kNoColumn || search.m_nLinesChecked < minimumLines) {
    return neverRepeated;
  }
  return single([&share](const SSCADAIdCandidate& c) {
    return share(c.m_nRepeatsOrStepChanges) < 0.1 && share(c.m_nChangesWithoutAdvance) > 0.9;
  });
}

}  // namespace aeolyx_engine_lib
