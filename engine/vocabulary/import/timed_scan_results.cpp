/*
 * Keeps the candidate delimiters of a scan in order, each with its lines grouped by how often they
 * hold it, and ranks them by their best run. Filling goes through EnterCandidate, which keeps each
 * character unique; the ranking methods then reduce each candidate to one score with GetBestRun
 * and compare the scores.
 */
#include "engine/vocabulary/import/timed_scan_results.h"

#include <algorithm>

namespace aeolyx_engine_lib {

CTimedScanResults::~CTimedScanResults() = default;

void CTimedScanResults::SetCandidates(std::string_view candidates) {
  m_aCandidates.clear();
  for (const char c : candidates) {
    EnterCandidate(c);
  }
}

void CTimedScanResults::SetSingleCandidate(char candidate) { SetCandidates(std::string_view(&candidate, 1)); }

void CTimedScanResults::RemoveCandidate(char candidate) {
  std::erase_if(m_aCandidates, [candidate](const auto& entry) { return entry.first == candidate; });
}

// The reference points into a vector, so it holds only until another candidate is entered or
// removed.
TimedScanCounts& CTimedScanResults::EnterCandidate(char candidate) {
  for (auto& [c, counts] : m_aCandidates) {
    if (c == candidate) {
      return counts;
    }
  }
  return m_aCandidates.emplace_back(candidate, TimedScanCounts()).second;
}

const TimedScanCounts* CTimedScanResults::FindCandidate(char candidate) const {
  for (const auto& [c, counts] : m_aCandidates) {
    if (c == candidate) {
      return &counts;
    }
  }
  return nullptr;
}

std::string CTimedScanResults::GetCandidates() const {
  std::string candidates;
  for (const auto& entry : m_aCandidates) {
    candidates += entry.first;
  }
  return candidates;
}

const char* CTimedScanResults::GetEarliestPosition() const {
  const char* earliest = nullptr;
  for (const auto& entry : m_aCandidates) {
    for (const auto& run : entry.second) {
      if (run.second.m_pFirstLine != nullptr && (earliest == nullptr || run.second.m_pFirstLine < earliest)) {
        earliest = run.second.m_pFirstLine;
      }
    }
  }
  return earliest;
}

std::pair<std::uint64_t, const char*> CTimedScanResults::GetBestRun(const TimedScanCounts& counts) {
  std::pair<std::uint64_t, const char*> best{0, nullptr};
  for (const auto& entry : counts) {
    // Runs come in ascending order of count and only a higher score replaces the best: 6 lines
    // with 2 and 4 lines with 3 both score 12, and the run with 2 stays.
    if (GetRunScore(entry) > best.first) {
      best = {GetRunScore(entry), entry.second.m_pFirstLine};
    }
  }
  return best;
}

char CTimedScanResults::GetBestDelimiter(std::string_view excluded, const char*& position) const {
  position = nullptr;
  char best = 0;
  std::uint64_t bestScore = 0;
  bool tied = false;
  for (const auto& [c, counts] : m_aCandidates) {
    if (excluded.find(c) != std::string_view::npos) {
      continue;
    }
    const auto [score, firstLine] = GetBestRun(counts);
    if (score > bestScore) {
      best = c;
      bestScore = score;
      position = firstLine;
      // A higher score settles earlier ties: scores 8, 8, 12 give the third candidate, while 12,
      // 12, 8 give none.
      tied = false;
    } else if (score == bestScore && score > 0) {
      tied = true;
    }
  }
  if (tied) {
    position = nullptr;
    return 0;
  }
  return best;
}

std::string CTimedScanResults::GetDelimitersWithBestScore(const char*& position) const {
  position = nullptr;
  std::uint64_t bestScore = 0;
  for (const auto& entry : m_aCandidates) {
    bestScore = std::max(bestScore, GetBestRun(entry.second).first);
  }
  std::string best;
  // Without this return, each candidate would match the score of 0 below.
  if (bestScore == 0) {
    return best;
  }
  for (const auto& [c, counts] : m_aCandidates) {
    const auto [score, firstLine] = GetBestRun(counts);
    if (score == bestScore) {
      best += c;
      position = firstLine;
    }
  }
  // The loop overwrites the position at each match, so it is meaningful only for a single match.
  if (best.size() != 1) {
    position = nullptr;
  }
  return best;
}

}  // namespace aeolyx_engine_lib
