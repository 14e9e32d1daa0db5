#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

const std::string kCandidates = "\t,;| ";

// `count` lines made from the pattern, where {i} stands for the line's
// number as two digits.
std::string Lines(const std::string& pattern, int count, int from = 0) {
  std::string text;
  for (int i = from; i < from + count; ++i) {
    std::string line = pattern;
    for (std::size_t at = line.find("{i}"); at != std::string::npos; at = line.find("{i}")) {
      const int minute = i % 60;
      const char digits[] = {static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10)};
      line.replace(at, 3, digits, 2);
    }
    text += line + "\r\n";
  }
  return text;
}

TEST(DelimiterDetection, TimedScanCountsPerLine) {
  CTestFolder folder;
  auto file = folder.Open("a  b c\r\n a b\r\nx,y,z\r\n\r\n" + std::string(40, ',') + "\r\n");
  CTimedScanResults results;
  results.SetCandidates(" ,;");
  file->TimedScan(results, 0);
  EXPECT_EQ(results.m_nLinesScanned, 5u);
  EXPECT_TRUE(results.m_bEndReached);
  EXPECT_TRUE(results.m_bWholeFile);
  EXPECT_EQ(results.GetCandidates(), " ,");  // only what occurred, in order of occurrence
  // A run of blanks counts once, a leading blank not at all.
  const TimedScanCounts& blanks = *results.FindCandidate(' ');
  ASSERT_EQ(blanks.size(), 2u);
  EXPECT_EQ(blanks.at(2).m_anLines, (std::vector<std::uint64_t>{1}));
  EXPECT_EQ(blanks.at(1).m_anLines, (std::vector<std::uint64_t>{2}));
  const TimedScanCounts& commas = *results.FindCandidate(',');
  EXPECT_EQ(commas.at(2).m_anLines, (std::vector<std::uint64_t>{3}));
  EXPECT_EQ(commas.at(2).m_pFirstLine, file->GetFirstChar() + 14);
  EXPECT_EQ(commas.at(40).m_anLines, (std::vector<std::uint64_t>{5}));  // counted across vector blocks

  // From a line on, the scan is not of the whole file.
  results.SetCandidates(",");
  file->TimedScan(results, 2);
  EXPECT_EQ(results.m_nLinesScanned, 3u);
  EXPECT_TRUE(results.m_bEndReached);
  EXPECT_FALSE(results.m_bWholeFile);
}

TEST(DelimiterDetection, LeadingBlanksAndLongBlankRunsCountOnce) {
  CTestFolder folder;
  // Runs of blanks crossing 16-byte blocks, and a line starting with a run.
  const std::string line = std::string(20, ' ') + "1" + std::string(18, ' ') + "2" + std::string(3, ' ') + "3";
  auto file = folder.Open(line + "\n" + line + "\n");
  CTimedScanResults results;
  results.SetCandidates(" ");
  file->TimedScan(results, 0);
  ASSERT_NE(results.FindCandidate(' '), nullptr);
  EXPECT_EQ(results.FindCandidate(' ')->begin()->first, 2u);
}

TEST(DelimiterDetection, VectorAndByteCountsAgree) {
  CTestFolder folder;
  std::string text;
  for (int i = 0; i < 200; ++i) {
    text += std::string(static_cast<std::size_t>(i % 7), ' ') + "a b" + std::string(static_cast<std::size_t>(i % 19), ' ') +
            "c,d;e|f\t" + std::string(static_cast<std::size_t>(i % 23), ',') + (i % 3 == 0 ? "\r\n" : "\n");
  }
  auto file = folder.Open(text);
  // Five candidates are counted in vector blocks, eight byte by byte.
  CTimedScanResults vector;
  vector.SetCandidates("\t,;| ");
  file->TimedScan(vector, 0);
  CTimedScanResults bytes;
  bytes.SetCandidates("\t,;| :-.");
  file->TimedScan(bytes, 0);
  for (const char c : std::string("\t,;| ")) {
    ASSERT_NE(vector.FindCandidate(c), nullptr) << c;
    ASSERT_NE(bytes.FindCandidate(c), nullptr) << c;
    const TimedScanCounts& a = *vector.FindCandidate(c);
    const TimedScanCounts& b = *bytes.FindCandidate(c);
    ASSERT_EQ(a.size(), b.size()) << c;
    for (const auto& [count, run] : a) {
      EXPECT_EQ(run.m_anLines, b.at(count).m_anLines) << c << count;
      EXPECT_EQ(run.m_pFirstLine, b.at(count).m_pFirstLine) << c << count;
    }
  }
}

struct SDelimiterCase {
  const char* name;
  std::string text;
  bool wizard;
  char delimiter;  // 0: no delimiter found
  std::uint64_t delimitersPerLine;
};

void PrintTo(const SDelimiterCase& c, std::ostream* os) { *os << c.name; }

class ScanForDelimiter : public ::testing::TestWithParam<SDelimiterCase> {};

TEST_P(ScanForDelimiter, FindsTheDelimiter) {
  const SDelimiterCase& c = GetParam();
  CTestFolder folder;
  auto file = folder.Open(c.text, c.wizard);
  CTimedScanResults results;
  const bool found = file->ScanForDelimiter(kCandidates, results, -1);
  EXPECT_EQ(found, c.delimiter != 0);
  if (found) {
    EXPECT_EQ(results.GetCandidates(), std::string(1, c.delimiter));
    EXPECT_EQ(file->GetDelimitersPerLine(), c.delimitersPerLine);
  } else {
    const auto& texts = folder.GetReceiver()->m_asTexts;
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().rfind("Leaving CMemoryMappedImportFile::ScanForDelimiter with ", 0), 0u) << texts.back();
  }
}

INSTANTIATE_TEST_SUITE_P(
    DelimiterDetection, ScanForDelimiter,
    ::testing::Values(
        // Blanks inside text fields and time stamps: the comma wins.
        SDelimiterCase{"CommaWithBlanks",
                       "Site name,Wind speed at 80 m,Wind direction\r\n" +
                           Lines("2020-01-01 00:{i},5.1,180", 30),
                       false, ',', 2},
        // More blanks than delimiters: the fields split at blanks hold the
        // rival, or the lines vote for it.
        SDelimiterCase{"SemicolonTextWithManyBlanks", Lines("north mast {i};wind speed at 80 m;5,1", 20), false, ';',
                       2},
        SDelimiterCase{"CommaTextWithManyBlanks", Lines("north mast a b c {i},5.1,180", 20), false, ',', 2},
        SDelimiterCase{"SemicolonWithDecimalCommas", "Date;Speed;Dir\r\n" + Lines("01.01.2020 00:{i};5,1;180,5", 30),
                       false, ';', 2},
        SDelimiterCase{"Tab", "Date\tSpeed\tDir\r\n" + Lines("2020-01-01 00:{i}\t5.1\t180", 20), false, '\t', 2},
        SDelimiterCase{"Pipe", Lines("2020-01-01 00:{i}|5.1|180|3", 20), false, '|', 3},
        SDelimiterCase{"AlignedBlanks", Lines("2020-01-01 00:{i}    5.1  180", 30), false, ' ', 3},
        // Header lines with other counts do not change the dominant count.
        SDelimiterCase{"HeaderLinesOfOtherCounts",
                       "Logger,1,2,3,4,5,6,7\r\nSite,Hill\r\n" + Lines("{i},5.1,180", 30), false, ',', 2},
        // 10 lines of 3 and 15 lines of 2 score the same: the smaller count.
        SDelimiterCase{"TiedCounts", Lines("{i},a,b,c", 10) + Lines("{i},a,b", 15), false, ',', 2},
        // With the wizard the scan is short and never refined.
        SDelimiterCase{"WizardWithTwoCandidates", Lines("{i}\t5,1", 20), true, 0, 0},
        SDelimiterCase{"NoCandidate", Lines("5.{i}", 20), false, 0, 0}),
    [](const ::testing::TestParamInfo<SDelimiterCase>& info) { return info.param.name; });

TEST(DelimiterDetection, ChecksAPrescribedDelimiter) {
  CTestFolder folder;
  auto file = folder.Open("a;b;c\r\n" + Lines("1,2,3,4", 5));
  CTimedScanResults results;
  EXPECT_TRUE(file->CheckPrescribedDelimiter(',', results));
  EXPECT_EQ(file->GetDelimitersPerLine(), 3u);
  // From the data start on, the semicolon never occurs.
  file->SetDataStart(file->GetFirstChar() + 7);
  EXPECT_FALSE(file->CheckPrescribedDelimiter(';', results));
}

TEST(DelimiterDetection, FindsFixedWidthBreaksAndTheLabelLine) {
  CTestFolder folder;
  const std::string text = "Logger output\r\n"
                           "Date       Time   Speed  Dir\r\n" +
                           Lines("2020-01-01 00:{i}    5.1  180", 12) + Lines("2020-01-01 01:{i}   12.3   90", 12);
  auto file = folder.Open(text);
  CTimedScanResults results;
  ASSERT_TRUE(file->ScanForDelimiter(kCandidates, results, -1));
  file->SetDataStart(file->GetFirstChar() + text.find("2020"));
  CImportFileFormatHandler handler;
  file->DetectFixedWidth(' ', 0, handler);
  EXPECT_EQ(file->GetFixedWidthBreaks(), (std::vector<std::uint64_t>{10, 16, 23}));
  EXPECT_EQ(file->GetDelimitersPerLine(), 3u);
  EXPECT_EQ(file->GetLabelLine(), file->GetFirstChar() + text.find("Date"));
  EXPECT_EQ(folder.GetReceiver()->m_asTexts.back(), "Determined file was fixed width having 3 breaks");

  // Readers now split at the breaks.
  file->MoveToLineAt(file->GetDataStart());
  CMemoryMappedImportFile::FieldList fields;
  EXPECT_EQ(file->SplitLine(fields, ' '), 4u);
  EXPECT_EQ(fields, (CMemoryMappedImportFile::FieldList{"2020-01-01", "00:00", "   5.1", " 180"}));

  // Files of types 5 and 44 and delimited files are never fixed width.
  file->DetectFixedWidth(' ', 44, handler);
  EXPECT_TRUE(file->GetFixedWidthBreaks().empty());
  file->DetectFixedWidth(',', 0, handler);
  EXPECT_TRUE(file->GetFixedWidthBreaks().empty());
}

TEST(DelimiterDetection, BlanksInsideFieldsAreNoLayout) {
  CTestFolder folder;
  // Text fields of varying words: the blank is a delimiter, not a layout.
  std::string text;
  const char* words[] = {"north mast", "south", "a b c", "west x"};
  for (int i = 0; i < 20; ++i) {
    text += std::string(words[i % 4]) + " " + std::to_string(i) + "\r\n";
  }
  auto file = folder.Open(text);
  std::vector<std::uint64_t> counts;
  std::vector<std::uint64_t> breaks;
  EXPECT_FALSE(file->DetectFixedWidthBreaks(file->GetFirstChar(), counts, breaks));
}

TEST(DelimiterDetection, BreaksMovePastLabelsThatRunIntoTheGap) {
  CTestFolder folder;
  const std::string text = "Speed  Direc Temp\r\n" + Lines("5.1    180   20", 5);
  auto file = folder.Open(text);
  file->SetLabelLine(file->GetFirstChar());
  file->SetDataStart(file->GetFirstChar() + text.find("5.1"));
  std::vector<std::uint64_t> counts;
  std::vector<std::uint64_t> breaks;
  ASSERT_TRUE(file->DetectFixedWidthBreaks(file->GetDataStart(), counts, breaks));
  EXPECT_EQ(breaks, (std::vector<std::uint64_t>{3, 10}));
  file->ShiftBreaksPastLabels(counts, breaks);
  // "Speed" runs two characters into the first gap; "Direc" one into the
  // second.
  EXPECT_EQ(breaks, (std::vector<std::uint64_t>{5, 12}));
  file->MoveToLineAt(file->GetFirstChar());
  CMemoryMappedImportFile::FieldList fields;
  file->SplitLineAtBreaks(fields, breaks);
  EXPECT_EQ(fields, (CMemoryMappedImportFile::FieldList{"Speed", " Direc", "Temp"}));
}

}  // namespace
