// Delimiter and fixed-width detection of CMemoryMappedImportFile.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/import/detection/detection_helpers.h"
#include "engine/io/import/detection/detection_window.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/reading/line_scanning.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "engine/vocabulary/kinds/file_types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace aeolyx_engine_lib {

using import_scanning::IsLineBreak;
using import_scanning::NextCharacter;

namespace {

// The scans read at most this much of a file: as much as any file needs
// to show its delimiter.
constexpr std::ptrdiff_t kScanSampleBytes = std::ptrdiff_t{4} << 20;
// Lines that vote for a delimiter, and how often the votes are looked at.
constexpr std::uint64_t kVotingLines = 101;
// The leader is looked at after 10, 20, 30 lines and so on, so a clear file ends its vote after
// ten lines.
constexpr std::uint64_t kVotesLookedAtEvery = 10;
// Lines of blank-separated fields read to judge the blank's rival.
constexpr std::uint64_t kRivalLines = 6;
// A break count this close to the delimiter count makes a layout.
constexpr double kBreakShare = 0.8;
// The share has to be exceeded: of 20 lines, 2 with blanks inside a field are accepted and 3 are
// not.
constexpr double kBadLineShare = 0.1;
constexpr std::uint64_t kLabelLinesAboveData = 5;

// Counts the candidate characters of one line at a time.
class CCandidateCounter {
 public:
  // The blank is kept apart from the other candidates because it is counted by runs and they are
  // counted by single characters. Both are stored as indexes into m_sCandidates, so the counts
  // keep the order of the candidates.
  explicit CCandidateCounter(const std::string& candidates)
      : m_sCandidates(candidates), m_anCounts(candidates.size()) {
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      if (candidates[k] == ' ') {
        m_nBlank = k;
      } else {
        m_anOthers.push_back(k);
      }
    }
  }

  std::size_t GetSize() const { return m_sCandidates.size(); }
  char GetCandidate(std::size_t k) const { return m_sCandidates[k]; }
  // The count of candidate k on the last line counted.
  std::uint64_t GetCount(std::size_t k) const { return m_anCounts[k]; }

  // Counts the line that starts at `p`; returns its end (CR, LF or `end`).
  // A blank counts only when it starts a run of blanks that is not at the
  // start of the line.
  const char* CountLine(const char* p, const char* end) {
    // The counts belong to one line, so GetCount has to be read before the next call.
    std::fill(m_anCounts.begin(), m_anCounts.end(), 0);
    // The start of the line is treated as if a blank came before it, so indentation adds nothing:
    // "  12  5" counts one blank, the one that starts the run after 12.
    bool previousBlank = true;
#if defined(__SSE2__)
    const bool withBlank = m_nBlank != kNone;
    // Picks the instance made for this number of candidates. It either stops at the line break,
    // and the loop below then ends at once, or leaves fewer than 16 bytes for that loop. With more
    // than five other candidates the loop does the whole line, with the same result.
    switch (m_anOthers.size()) {
      case 0: p = withBlank ? CountBlocks<0, true>(p, end, previousBlank) : p; break;
      case 1: p = withBlank ? CountBlocks<1, true>(p, end, previousBlank) : CountBlocks<1, false>(p, end, previousBlank); break;
      case 2: p = withBlank ? CountBlocks<2, true>(p, end, previousBlank) : CountBlocks<2, false>(p, end, previousBlank); break;
      case 3: p = withBlank ? CountBlocks<3, true>(p, end, previousBlank) : CountBlocks<3, false>(p, end, previousBlank); break;
      case 4: p = withBlank ? CountBlocks<4, true>(p, end, previousBlank) : CountBlocks<4, false>(p, end, previousBlank); break;
      case 5: p = withBlank ? CountBlocks<5, true>(p, end, previousBlank) : CountBlocks<5, false>(p, end, previousBlank); break;
      default: break;  // more candidates than the formats use: byte by byte
    }
#endif
    // Goes on from wherever the blocks stopped. previousBlank carries over, so a run of blanks
    // that began in the last block is not counted a second time here.
    for (; p < end && !IsLineBreak(*p); ++p) {
      const char c = *p;
      for (std::size_t k = 0; k < m_sCandidates.size(); ++k) {
        if (c == m_sCandidates[k] && (c != ' ' || !previousBlank)) {
          ++m_anCounts[k];
        }
      }
      // Set after the candidates have been compared, since they need the state before this
      // character.
      previousBlank = c == ' ';
    }
    return p;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

#if defined(__SSE2__)
  // Byte counters of a vector overflow after 255 blocks.
  static constexpr int kBlocksPerFlush = 255;

  // _mm_sad_epu8 against zero adds the eight bytes of each half into one number. The upper half is
  // shifted down by 8 bytes to be read as well. A half holds at most 8 * 255 = 2040, so reading 32
  // bits loses nothing.
  static std::uint64_t Sum(__m128i counters) {
    const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
    return static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }

  // The line in blocks of 16 bytes while 16 bytes remain: each candidate
  // adds its matches lane by lane into a vector of byte counters, summed
  // when the line ends. The numbers of candidates are template arguments,
  // so that the counters stay in registers. Returns where the line ends,
  // or where its rest starts when fewer than 16 bytes remain.
  template <std::size_t others, bool withBlank>
  const char* CountBlocks(const char* p, const char* end, bool& previousBlank) {
    const __m128i zero = _mm_setzero_si128();
    // (One unused entry when only the blank is counted.)
    __m128i candidates[others > 0 ? others : 1];
    __m128i counters[others > 0 ? others : 1];
    for (std::size_t k = 0; k < others; ++k) {
      candidates[k] = _mm_set1_epi8(m_sCandidates[m_anOthers[k]]);
      counters[k] = zero;
    }
    __m128i blankCounter = zero;
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i space = _mm_set1_epi8(' ');
    // Lane 0: whether the byte before the block is a blank (or the line
    // starts there).
    __m128i blankBefore = _mm_cvtsi32_si128(previousBlank ? 0xFF : 0);
    // Adds to the counts instead of setting them, because a long line is flushed several times
    // before it ends.
    const auto flush = [&] {
      for (std::size_t k = 0; k < others; ++k) {
        m_anCounts[m_anOthers[k]] += Sum(counters[k]);
        counters[k] = zero;
      }
      if (withBlank) {
        m_anCounts[m_nBlank] += Sum(blankCounter);
        blankCounter = zero;
      }
    };
    // A match is -1 in its lane: subtracting it counts it.
    const auto count = [&](__m128i bytes, __m128i inLine) {
      for (std::size_t k = 0; k < others; ++k) {
        // The mask drops matches behind the line's end, which belong to the next line but lie in
        // the same block.
        counters[k] = _mm_sub_epi8(counters[k], _mm_and_si128(_mm_cmpeq_epi8(bytes, candidates[k]), inLine));
      }
      if (withBlank) {
        const __m128i blanks = _mm_cmpeq_epi8(bytes, space);
        // Shifting by one byte puts into each lane whether the byte before it is a blank, and
        // blankBefore fills lane 0, which the shift leaves empty. For "a  b" the blanks are in
        // lanes 1 and 2 and the shifted ones in 2 and 3, so lane 1 alone starts a run.
        const __m128i runStarts = _mm_andnot_si128(_mm_or_si128(_mm_slli_si128(blanks, 1), blankBefore), blanks);
        blankCounter = _mm_sub_epi8(blankCounter, _mm_and_si128(runStarts, inLine));
        // Moves lane 15 to lane 0 and clears the others, ready to be the byte before the next
        // block.
        blankBefore = _mm_srli_si128(blanks, 15);
      }
    };
    // Comparing zero with itself sets every bit: a mask for blocks that lie wholly in the line.
    const __m128i all = _mm_cmpeq_epi8(zero, zero);
    int blocks = 0;
    // The load reads 16 bytes at once, so it must not be reached with fewer than that left before
    // `end`.
    while (end - p >= 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const int lineEnds = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
      if (lineEnds != 0) {
        // One bit for each lane, lowest first, so the count of trailing zeros is the position of
        // the first line break. The test for 0 above is needed because the builtin has no defined
        // result for 0.
        const int length = __builtin_ctz(static_cast<unsigned>(lineEnds));
        const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        // Lanes below `length` belong to the line: with a break at position 5 these are lanes 0 to
        // 4, and with a break at position 0 there are none.
        count(bytes, _mm_cmplt_epi8(lanes, _mm_set1_epi8(static_cast<char>(length))));
        flush();
        return p + length;
      }
      count(bytes, all);
      p += 16;
      // A lane grows by at most 1 with each block, so after 255 blocks, or 4080 bytes, it may be
      // full and one more match would wrap it to 0.
      if (++blocks == kBlocksPerFlush) {
        flush();
        blocks = 0;
      }
    }
    flush();
    // Lane 0 of blankBefore is the last byte of the last block, or still the state passed in when
    // no block was read.
    previousBlank = _mm_cvtsi128_si32(blankBefore) != 0;
    return p;
  }
#endif

  std::string m_sCandidates;
  std::vector<std::uint64_t> m_anCounts;
  // The candidates other than the blank, and the blank's index.
  std::vector<std::size_t> m_anOthers;
  std::size_t m_nBlank = kNone;
};

// The trimmed fields of a line without the empty ones.
std::size_t CountNonEmptyTrimmed(const CMemoryMappedImportFile::FieldList& fields) {
  return static_cast<std::size_t>(std::count_if(fields.begin(), fields.end(), [](const std::string& field) {
    return !utilities::Trim(field, " ").empty();
  }));
}

}  // namespace

void CMemoryMappedImportFile::TimedScan(CTimedScanResults& results, std::int64_t skipLines) {
  // A count of zero or more starts at the first character and skips that many lines, stopping
  // early when the file has no further line. A negative count starts at the data if their start is
  // known, otherwise at the first character.
  if (skipLines >= 0) {
    m_pCursor = m_pFirstChar;
    for (std::int64_t i = 0; i < skipLines && MoveToNextLine(); ++i) {
    }
  } else if (m_pDataStart != nullptr) {
    MoveToLineAt(m_pDataStart);
  } else {
    m_pCursor = m_pFirstChar;
  }
  // The counter takes the candidates before the results are emptied. A candidate returns to the
  // results when a line holds it, so after the scan the results list just those that occur.
  // Exchanging the two statements would leave nothing to count.
  CCandidateCounter counter(results.GetCandidates());
  results.SetCandidates("");
  results.m_nLinesScanned = 0;
  const bool fromFirstCharacter = m_pCursor == m_pFirstChar;

  // The run each candidate's last line went to; consecutive lines mostly
  // hold a candidate equally often.
  struct SLastRun {
    std::uint64_t count = 0;
    STimedScanRun* run = nullptr;
  };
  // Saves the lookup for lines alike: if 50 lines in a row hold three semicolons, the run is
  // looked up for the first one and reused for the other 49.
  std::vector<SLastRun> lastRuns(counter.GetSize());
  const char* p = m_pCursor;
  const char* sampleEnd = m_pEnd - p > kScanSampleBytes ? p + kScanSampleBytes : m_pEnd;
  // Window and sample size are tested at line starts, while CountLine gets m_pEnd. A line begun
  // inside the sample is therefore counted to its end and not cut at 4 MiB, which would give it a
  // false count.
  while (p < sampleEnd && IsInDetectionWindow(p)) {
    const char* lineStart = p;
    p = counter.CountLine(p, m_pEnd);
    const std::uint64_t line = ++results.m_nLinesScanned;
    for (std::size_t k = 0; k < counter.GetSize(); ++k) {
      const std::uint64_t count = counter.GetCount(k);
      // Lines without the candidate enter no run, so there is no run for a count of 0. They still
      // add to the number of lines scanned, empty lines included.
      if (count == 0) {
        continue;
      }
      if (lastRuns[k].run == nullptr || lastRuns[k].count != count) {
        // Comparing the number of candidates before and after tells whether EnterCandidate added
        // one. The entry for k itself is set after the clearing, so it survives.
        const std::size_t candidatesBefore = results.GetNumberOfCandidates();
        STimedScanRun& run = results.EnterCandidate(counter.GetCandidate(k))[count];
        if (results.GetNumberOfCandidates() != candidatesBefore) {
          // A new candidate may have moved the others' counts.
          std::fill(lastRuns.begin(), lastRuns.end(), SLastRun());
        }
        lastRuns[k] = {count, &run};
      }
      STimedScanRun& run = *lastRuns[k].run;
      run.m_anLines.push_back(line);
      if (run.m_pFirstLine == nullptr) {
        run.m_pFirstLine = lineStart;
      }
    }
    // At the end of the file there may be no line break to step over.
    if (p < m_pEnd) {
      p += GetLineBreakLength(p);
    }
  }
  // The cursor has to be set first, since IsPastEnd() judges by it. m_bWholeFile needs both ends:
  // a scan that skipped lines does not count as one of the whole file, even if it reaches the end.
  m_pCursor = p;
  results.m_bEndReached = IsPastEnd();
  results.m_bWholeFile = fromFirstCharacter && results.m_bEndReached;
}

bool CMemoryMappedImportFile::ScanForDelimiter(const std::string& candidates, CTimedScanResults& results,
                                               std::int64_t skipLines) {
  ThrowUnlessOpen();
  results.SetCandidates(candidates);
  TimedScan(results, skipLines);
  // With the wizard requested, the candidates found are left as they are. Otherwise the refinement
  // may remove some, and the number is looked at again below.
  if (!m_bWizardRequested && results.GetNumberOfCandidates() > 1) {
    RefineDelimiterCandidates(results);
  }
  // Success needs exactly one candidate left. None and several both end in the status line and
  // false, and the remaining candidates stay in the results for the caller. m_nDelimitersPerLine
  // is set on success alone.
  if (results.GetNumberOfCandidates() == 1) {
    const STimedScanRun* run = nullptr;
    m_nDelimitersPerLine = GetDominantCount(*results.FindCandidate(results.GetCandidates().front()), run);
    return true;
  }
  std::string status = "Leaving CMemoryMappedImportFile::ScanForDelimiter with " +
                       std::to_string(results.GetNumberOfCandidates()) + " delimiter options:";
  for (const char c : results.GetCandidates()) {
    status += std::string(" `") + c + '`';
  }
  ReportStatus(status);
  FlushLog();
  return false;
}

bool CMemoryMappedImportFile::CheckPrescribedDelimiter(char delimiter, CTimedScanResults& results) {
  ThrowUnlessOpen();
  results.SetSingleCandidate(delimiter);
  TimedScan(results, -1);
  // The scan emptied the list and re-enters a delimiter when it meets one, so a null pointer means
  // that no scanned line holds the prescribed character.
  const TimedScanCounts* counts = results.FindCandidate(delimiter);
  if (counts == nullptr) {
    return false;
  }
  const STimedScanRun* run = nullptr;
  m_nDelimitersPerLine = GetDominantCount(*counts, run);
  return true;
}

void CMemoryMappedImportFile::RefineDelimiterCandidates(CTimedScanResults& results) {
  const auto keepOnly = [&results](const std::string& kept) {
    for (const char c : results.GetCandidates()) {
      if (kept.find(c) == std::string::npos) {
        results.RemoveCandidate(c);
      }
    }
  };
  const char* bestLine = nullptr;
  std::string best = results.GetDelimitersWithBestScore(bestLine);
  if (best.empty()) {
    return;
  }
  // Without the blank among the best, the score decides and the lines vote on a tie alone: a
  // single best character is kept without a vote.
  if (best.find(' ') == std::string::npos) {
    keepOnly(best);
    if (best.size() > 1) {
      VoteDelimiterByLines(results, results.GetEarliestPosition());
    }
    return;
  }

  // The blank is among the best: is it only the blank inside text fields
  // of a file delimited by another character?
  const char* rivalLine = nullptr;
  // The best candidate apart from the blank. A comma does not qualify for the test that follows,
  // but it can still join the vote further down.
  const char rival = results.GetBestDelimiter(" ", rivalLine);
  if (rival != 0 && rival != ',' && rivalLine != nullptr) {
    MoveToLineAt(rivalLine);
    std::uint64_t fields = 0;
    std::uint64_t withRival = 0;
    for (std::uint64_t n = 0; n <= kRivalLines && !IsPastEnd(); ++n) {
      const std::uint64_t maxFields = n < kRivalLines ? kNoLimit : 1;
      SplitLineByDelimiter(m_asScratchFields, ' ', maxFields);
      fields += m_asScratchFields.size();
      // Counts the blank-separated pieces that contain the rival. If the rival is the real
      // delimiter, it turns up inside many of them, since the blanks then merely split texts.
      withRival += static_cast<std::uint64_t>(std::count_if(
          m_asScratchFields.begin(), m_asScratchFields.end(),
          [rival](const std::string& field) { return field.find(rival) != std::string::npos; }));
      MoveToNextLine();
    }
    // Either condition is enough: five pieces with the rival, however many there are, or more than
    // half of them. With 3 of 5 pieces the share is 0.6 and the rival wins without a vote.
    if (withRival > 4 || (fields > 0 && static_cast<double>(withRival) / static_cast<double>(fields) > 0.5)) {
      keepOnly(std::string(1, rival));
      return;
    }
  }
  // A blank that scored best alone still has to win the vote against its rival.
  if (best == " " && rival != 0) {
    best += rival;
  }
  keepOnly(best);
  VoteDelimiterByLines(results, results.GetEarliestPosition());
  // The vote left a tie. Columns lined up at fixed positions then speak for the blank; without
  // them the candidates stay as they are and ScanForDelimiter reports them.
  if (results.GetNumberOfCandidates() > 1) {
    std::vector<std::uint64_t> counts;
    std::vector<std::uint64_t> breaks;
    if (DetectFixedWidthBreaks(bestLine != nullptr ? bestLine : m_pCursor, counts, breaks)) {
      keepOnly(" ");
    }
  }
}

void CMemoryMappedImportFile::VoteDelimiterByLines(CTimedScanResults& results, const char* start) {
  MoveToLineAt(start);
  // A copy, because the votes are matched to the candidates by index and removals from the results
  // must not move them.
  const std::string candidates = results.GetCandidates();
  std::vector<std::uint64_t> votes(candidates.size(), 0);
  // The candidate alone with the most votes; 0 on a tie or without votes.
  const auto leader = [&candidates, &votes]() -> char {
    const auto most = std::max_element(votes.begin(), votes.end());
    // A shared maximum counts as no leader: votes of 5 and 5 give 0, votes of 6 and 4 give the
    // first candidate.
    if (most == votes.end() || *most == 0 || std::count(votes.begin(), votes.end(), *most) != 1) {
      return 0;
    }
    return candidates[static_cast<std::size_t>(most - votes.begin())];
  };
  std::string line;
  std::uint64_t linesRead = 0;
  while (linesRead < kVotingLines && !IsPastEnd()) {
    ReadLine(line);
    ++linesRead;
    const char choice = ChooseDelimiterForLine(0, candidates, line);
    // A line for which no delimiter can be chosen abstains, but it counts as read.
    if (choice != 0) {
      ++votes[candidates.find(choice)];
    }
    if (linesRead % kVotesLookedAtEvery == 0 && leader() != 0) {
      break;
    }
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  const auto keepOnly = [&results, &candidates](char kept) {
    for (const char c : candidates) {
      if (c != kept) {
        results.RemoveCandidate(c);
      }
    }
  };
  if (const char winner = leader(); winner != 0) {
    keepOnly(winner);
    return;
  }
  // The last line is a fallback for short files. It is tried when at most ten lines were read and
  // the scan reached the end of the file; otherwise the tie stands.
  if (linesRead > 10 || !results.m_bEndReached) {
    return;
  }
  // Few lines: the last line decides when it holds a time stamp.
  m_pCursor = m_pEnd;
  // Steps back over trailing line breaks, blanks, tabs and null characters to the last line with
  // content. Comparing with m_pFirstChar first keeps m_pCursor[-1] inside the file.
  while (m_pCursor > m_pFirstChar &&
         (IsLineBreak(m_pCursor[-1]) || m_pCursor[-1] == ' ' || m_pCursor[-1] == '\t' || m_pCursor[-1] == '\0')) {
    --m_pCursor;
  }
  if (m_pCursor == m_pFirstChar) {
    return;
  }
  --m_pCursor;
  ReadLine(line);
  const char choice = ChooseDelimiterForLine(0, candidates, line);
  if (choice == 0) {
    return;
  }
  utilities::StringList pieces;
  utilities::SplitAtCharacter(line, pieces, choice, choice == ' ');
  date_time_parsing::CDateTimeConfiguration configuration;
  // The choice for this line is accepted when splitting by it yields fields with a date or time.
  // If not, the tie remains.
  if (DetectDateTimeInFields(pieces, configuration, 0)) {
    keepOnly(choice);
  }
}

bool CMemoryMappedImportFile::DetectFixedWidthBreaks(const char* start, std::vector<std::uint64_t>& counts,
                                                     std::vector<std::uint64_t>& breaks) {
  const std::uint64_t lines = CountNonBlankPositions(counts, start);
  FindFixedWidthFieldGaps(counts, breaks);
  // The layout needs breaks, enough of them, and few blanks inside the fields. With 10 delimiters
  // per line, 8 breaks are enough. The last test reads the lines again, so it comes after the
  // cheap ones. The cursor has moved afterwards, so callers must place it anew.
  return !breaks.empty() &&
         static_cast<double>(breaks.size()) >= kBreakShare * static_cast<double>(m_nDelimitersPerLine) &&
         !HasBlanksInsideFields(lines, breaks, start);
}

void CMemoryMappedImportFile::CountNonBlanksOfLine(std::vector<std::uint64_t>& counts) {
  std::uint64_t position = 0;
  for (; !IsAtEndOfLine(); m_pCursor = NextCharacter(m_pCursor, m_pEnd), ++position) {
    // Lines may be longer than those before, so the counts grow as needed and keep what was
    // counted. A position that stays 0 is blank in all lines counted so far or lies behind their
    // ends. A tab counts as text here.
    if (position >= counts.size()) {
      counts.push_back(0);
    }
    if (*m_pCursor != ' ') {
      ++counts[position];
    }
  }
}

std::uint64_t CMemoryMappedImportFile::CountNonBlankPositions(std::vector<std::uint64_t>& counts,
                                                              const char* start) {
  MoveToLineAt(start);
  MoveToStartOfLine();
  // Starts anew with the length of the first line, so counts from an earlier call do not mix in.
  counts.assign(GetLineLength(), 0);
  std::uint64_t lines = 0;
  const import_scanning::CDetectionWindow window(*this);
  while (!IsPastEnd() && !window.IsLeft()) {
    CountNonBlanksOfLine(counts);
    ++lines;
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  return lines;
}

bool CMemoryMappedImportFile::HasBlanksInsideFields(std::uint64_t lines, const std::vector<std::uint64_t>& breaks,
                                                    const char* start) {
  // Without lines there is no share to form; this also keeps the division below from dividing by
  // zero.
  if (lines == 0) {
    return false;
  }
  MoveToLineAt(start);
  MoveToStartOfLine();
  std::uint64_t bad = 0;
  for (std::uint64_t n = 0; n < lines && !IsPastEnd(); ++n) {
    SplitLineAtBreaks(m_asScratchFields, breaks);
    const bool blankInside = std::any_of(m_asScratchFields.begin(), m_asScratchFields.end(), [](const std::string& f) {
      // Blanks at the edges of a field are padding and are trimmed first. One left inside, as in
      // "wind speed", suggests that a break is missing or that the field is text.
      return utilities::Trim(f).find(' ') != std::string::npos;
    });
    // A line counts once, however many of its fields hold blanks, since the share is one of lines.
    bad += blankInside ? 1 : 0;
    if (!MoveToNextNonEmptyLine()) {
      break;
    }
  }
  return static_cast<double>(bad) / static_cast<double>(lines) > kBadLineShare;
}

void CMemoryMappedImportFile::ShiftBreaksPastLabels(const std::vector<std::uint64_t>& dataCounts,
                                                    std::vector<std::uint64_t>& breaks) {
  std::vector<std::uint64_t> headerCounts;
  MoveToLineAt(m_pLabelLine);
  // Covers the lines from the label line up to the data, so units or further headings below the
  // labels keep their columns too.
  while (!IsPastEnd() && m_pCursor < m_pDataStart) {
    CountNonBlanksOfLine(headerCounts);
    if (!MoveToNextLine()) {
      break;
    }
  }
  const auto headerHasText = [&headerCounts](std::uint64_t position) {
    return position < headerCounts.size() && headerCounts[position] != 0;
  };
  for (std::uint64_t& position : breaks) {
    // A break moves right while it cuts header text and the next position is blank in the data.
    // With a break at 10, header text at 10 and 11 and data blank from 10 to 12, it stops at 12.
    // Because the next position is checked first, no break moves into data text.
    while (headerHasText(position) && position + 1 < dataCounts.size() && dataCounts[position + 1] == 0) {
      ++position;
    }
  }
}

void CMemoryMappedImportFile::DetectFixedWidth(char delimiter, std::int32_t fileType,
                                               const CImportFileFormatHandler& handler) {
  // Cleared before anything else, so that each early return leaves the file as not being of fixed
  // width.
  m_anFixedWidthBreaks.clear();
  // Blank-separated files of these types are never fixed width.
  if (delimiter != ' ' || fileType == static_cast<std::int32_t>(EFileTypes::AMMONIT_M32_RAW) ||
      fileType == static_cast<std::int32_t>(EFileTypes::WND_ORBIT)) {
    return;
  }
  if (m_pDataStart != nullptr) {
    MoveToLineAt(m_pDataStart);
  } else {
    MoveToFirstNonEmptyLine();
  }
  // Kept because the detection below moves the cursor, and the search for the label line has to
  // start from this line again.
  const char* dataLine = m_pCursor;
  std::vector<std::uint64_t> counts;
  std::vector<std::uint64_t> breaks;
  if (!DetectFixedWidthBreaks(dataLine, counts, breaks)) {
    return;
  }
  // Breaks come from data lines alone, and labels are often wider than their values. They are
  // adjusted when a label line separate from the data is known.
  if (m_pLabelLine != nullptr && m_pDataStart != nullptr && m_pLabelLine != m_pDataStart) {
    ShiftBreaksPastLabels(counts, breaks);
  }
  m_anFixedWidthBreaks = std::move(breaks);
  // Read from the member, since `breaks` has been moved from. The number of breaks takes the place
  // of the delimiter count, and a line has one field more than that.
  m_nDelimitersPerLine = m_anFixedWidthBreaks.size();
  ReportStatus("Determined file was fixed width having " + std::to_string(m_anFixedWidthBreaks.size()) + " breaks");
  FlushLog();
  // The complement of the case above: no separate label line is known, so it is searched for. This
  // comes after the breaks are stored, because the search splits lines at m_anFixedWidthBreaks.
  if (m_pLabelLine == nullptr || m_pDataStart == nullptr || m_pLabelLine == m_pDataStart) {
    FindFixedWidthLabelLine(fileType, handler, dataLine);
  }
}

void CMemoryMappedImportFile::FindFixedWidthLabelLine(std::int32_t fileType, const CImportFileFormatHandler& handler,
                                                      const char* dataLine) {
  const IFileImportFormat* format = fileType != 0 ? handler.GetFileType(fileType) : nullptr;
  const std::vector<std::uint64_t>& breaks = m_anFixedWidthBreaks;
  MoveToLineAt(dataLine);
  const double dataLength = static_cast<double>(GetLineLength());
  std::string text;
  // Climbs from the data line by line. Each line accepted becomes the label line and the first one
  // rejected ends the search, so the result is the topmost of an unbroken block of at most five.
  // If the first is rejected, m_pLabelLine stays as it was.
  for (std::uint64_t n = 0; n < kLabelLinesAboveData && MoveToPreviousLine(); ++n) {
    const char* line = m_pCursor;
    const double length = static_cast<double>(GetLineLength());
    // Short lines may differ by two characters, longer ones by four percent: 38 to 42 for a data
    // line of 40, and 96 to 104 for one of 100.
    const bool similar = dataLength < 50.0 ? length >= dataLength - 2.0 && length <= dataLength + 2.0
                                           : length >= 0.96 * dataLength && length <= 1.04 * dataLength;
    if (!similar) {
      return;
    }
    // Breaks at which the line has text; positions past its end are blank.
    std::vector<bool> textAt;
    for (const char* p = line; p < m_pEnd && !IsLineBreak(*p); p = NextCharacter(p, m_pEnd)) {
      textAt.push_back(*p != ' ');
    }
    // Counts the breaks that would cut through text of this line. Labels laid out like the data
    // leave the breaks blank.
    const auto crossed = static_cast<double>(std::count_if(breaks.begin(), breaks.end(), [&textAt](std::uint64_t b) {
      return b < textAt.size() && textAt[b];
    }));
    SplitLineAtBreaks(m_asScratchFields, breaks);
    // Share of the fields that hold text. Nine breaks make ten fields, so eight filled ones give
    // 0.8, which suffices for a line that no break cuts but not for the keyword rule, which asks
    // for more.
    const double fieldShare = static_cast<double>(CountNonEmptyTrimmed(m_asScratchFields)) /
                              static_cast<double>(breaks.size() + 1);
    // Splitting has moved the cursor, and the text has to be read from the start of the same line.
    m_pCursor = line;
    ReadLine(text);
    // Three ways to qualify: no break cuts text and the fields are mostly filled; the file type's
    // format knows one of the labels; or under a tenth of the breaks cut text, a typical word
    // occurs and the fields are mostly filled. With 20 breaks, one cut gives 0.05 and passes. The
    // division relies on breaks being present, which DetectFixedWidth ensures.
    const bool isLabelLine =
        (crossed == 0.0 && fieldShare >= 0.8) || AcceptsLabel(format, m_asScratchFields) ||
        (crossed / static_cast<double>(breaks.size()) < 0.1 &&
         utilities::RegexSearch(utilities::BoundForRegex(text), "(m/s|time|date|year|max|min)", false) &&
         fieldShare > 0.8);
    if (!isLabelLine) {
      return;
    }
    m_pLabelLine = line;
    // Back to the start of this line, so that the next step upwards begins from here and not from
    // where reading ended.
    m_pCursor = line;
  }
}

bool CMemoryMappedImportFile::AcceptsLabel(const IFileImportFormat* format, const FieldList& fields) {
  // File type 0 comes with no format, and then the label rules simply do not contribute to the
  // decision.
  if (format == nullptr) {
    return false;
  }
  const CColumnLabelRules rules = format->GetColumnLabelRules();
  utilities::StringList groups;
  // One recognised field is enough for the whole line. The key and the groups that MatchLabel
  // fills are not used further.
  return std::any_of(fields.begin(), fields.end(), [&](const std::string& field) {
    STypeSubtypeKey pair;
    return rules.MatchLabel(field, pair, groups, false);
  });
}

}  // namespace aeolyx_engine_lib
