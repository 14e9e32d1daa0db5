/*
 * Checks how scan results for delimiter candidates are kept and ranked. The scoring tests fill a
 * result object by hand through AddRun instead of scanning a text, then compare the chosen
 * delimiter and the text position reported with it. Positions are pointers into a local digit
 * string, so only their offsets matter.
 */
#include "engine/vocabulary/import/timed_scan_results.h"

#include <gtest/gtest.h>

namespace {

using aeolyx_engine_lib::CTimedScanResults;

// `lines` lines, numbered from `first`, holding the candidate `count` times;
// the first of them starts at `position`.
void AddRun(CTimedScanResults& results, char candidate, std::uint64_t count, std::uint64_t lines,
            const char* position, std::uint64_t first = 1) {
  // Runs are keyed by candidate and count, so calls with different counts for one candidate build
  // separate runs that compete on their own.
  auto& run = results.EnterCandidate(candidate)[count];
  for (std::uint64_t i = 0; i < lines; ++i) {
    run.m_anLines.push_back(first + i);
  }
  run.m_pFirstLine = position;
}

TEST(TimedScanResults, KeepsCandidatesInOrderOnce) {
  CTimedScanResults results;
  results.SetCandidates("\t,;,");
  EXPECT_EQ(results.GetCandidates(), "\t,;");
  results.RemoveCandidate(',');
  EXPECT_EQ(results.GetCandidates(), "\t;");
  EXPECT_EQ(results.FindCandidate(','), nullptr);
  // A candidate without runs is still found, as an empty entry; nullptr is kept for characters
  // that are not candidates.
  ASSERT_NE(results.FindCandidate(';'), nullptr);
  EXPECT_TRUE(results.FindCandidate(';')->empty());
  results.SetSingleCandidate('|');
  EXPECT_EQ(results.GetCandidates(), "|");
  EXPECT_EQ(results.GetNumberOfCandidates(), 1u);
}

TEST(TimedScanResults, TiedCandidatesGiveNoDelimiter) {
  const char text[] = "0123456789";
  CTimedScanResults results;
  results.SetCandidates("\t,;");
  AddRun(results, '\t', 5, 100, text + 4);
  AddRun(results, ',', 5, 100, text + 2);
  AddRun(results, ';', 1, 3, text + 7);
  const char* position = text;
  // Tab and comma both score 5 * 100 = 500, the semicolon 1 * 3 = 3. The tie yields 0 and also
  // clears the position, which was set to text beforehand.
  EXPECT_EQ(results.GetBestDelimiter("", position), 0);
  EXPECT_EQ(position, nullptr);
  EXPECT_EQ(results.GetDelimitersWithBestScore(position), "\t,");
  EXPECT_EQ(position, nullptr);
  // Naming the comma in the first argument takes it out of the contest, which breaks the tie.
  EXPECT_EQ(results.GetBestDelimiter(",", position), '\t');
  EXPECT_EQ(position, text + 4);
  EXPECT_EQ(results.GetEarliestPosition(), text + 2);

  results.RemoveCandidate('\t');
  EXPECT_EQ(results.GetDelimitersWithBestScore(position), ",");
  EXPECT_EQ(position, text + 2);
}

TEST(TimedScanResults, ScoresRunsByLinesTimesCount) {
  const char text[] = "0123456789";
  CTimedScanResults results;
  results.SetCandidates(", ");
  AddRun(results, ',', 3, 10, text + 1);  // 30
  AddRun(results, ',', 2, 15, text + 5);  // 30: the smaller count's line
  AddRun(results, ' ', 1, 29, text);      // 29
  const char* position = nullptr;
  // The space scores 29, one below the comma's 30. Both comma runs score 30, and the run with
  // count 2 supplies the position although the other starts earlier.
  EXPECT_EQ(results.GetBestDelimiter("", position), ',');
  EXPECT_EQ(position, text + 5);

  CTimedScanResults empty;
  EXPECT_EQ(empty.GetBestDelimiter("", position), 0);
  EXPECT_EQ(empty.GetDelimitersWithBestScore(position), "");
  EXPECT_EQ(empty.GetEarliestPosition(), nullptr);
}

}  // namespace
