/*
 * Pins the decisions that detection takes on one line, one row of fields or a set of run counts,
 * using literal input. The last test joins them to a real file: a configuration found by
 * DetectDateTimeInFields goes into the read settings next to a delimiter, and the file then counts
 * its lines by date prefix. The tests share no state, but DetectDateTimeInFields and
 * GetDominantCount report through their arguments, so configurations are reset between independent
 * detections.
 */
#include "engine/io/import/detection/detection_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::EDateTimeParserType;

TEST(DetectionHelpers, ChoosesTheDelimiterThatSplitsALineIntoNumbers) {
  const struct {
    std::string candidates;
    std::string line;
    char expected;
  } cases[] = {
      {",;", "2020-01-01 00:10,5.1,3.2", ','},  // the semicolon splits nothing: no statistics
      {",;", "1,5;2,5;3,0", ';'},              // decimal commas
      {",;", "abc,def;ghi", 0},                // no digits anywhere
      {";,", "1.5;x1,2.5,3.5,y2", ','},        // equal number shares: the most fields with digits
      {".,", "1.5,2.5", 0},                    // ... and a tie there too: none
      {",", "x", ','},                         // a single candidate is the choice
      {"", "1,2", 0},
      {" \t", "2020-01-01 00:10\t5.1\t7.2", '\t'},  // time-stamp fields do not count
      {" \t", "2020-01-01\t00:10\t5 m/s\t7 m/s", 0},  // no numbers either way
  };
  // The fourth case, traced: the semicolon gives two fields with digits, one of them a number; the
  // comma gives four, two of them numbers. Both shares are one half, so the count of fields with
  // digits decides, four against two.
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseDelimiterForLine(0, c.candidates, c.line), c.expected) << c.line;
  }
}

TEST(DetectionHelpers, FindsDateAndTimeInFields) {
  CDateTimeConfiguration configuration;
  ASSERT_TRUE(DetectDateTimeInFields({"2020-01-01 00:10", "5", "6"}, configuration, 0));
  ASSERT_EQ(configuration.GetParsers().size(), 1u);
  EXPECT_EQ(configuration.GetParsers().begin()->first, 0u);  // whatever follows

  configuration = CDateTimeConfiguration();
  // Column 0 holds no stamp and is passed over; the date and the time are then found as a pair in
  // columns 1 and 2.
  ASSERT_TRUE(DetectDateTimeInFields({"x", "01/02/2020", "10:30", "5.5"}, configuration, 0));
  EXPECT_EQ(configuration.GetColumnOfParserType(EDateTimeParserType::Date), 1u);
  EXPECT_EQ(configuration.GetColumnOfParserType(EDateTimeParserType::Time), 2u);

  configuration = CDateTimeConfiguration();
  EXPECT_FALSE(DetectDateTimeInFields({"2020-01-01", "5.1"}, configuration, 0));  // a date alone
  EXPECT_FALSE(DetectDateTimeInFields({}, configuration, 0));
  EXPECT_FALSE(DetectDateTimeInFields({"Date", "Speed"}, configuration, 0));

  // The hint keeps to dates of its kind: a two-digit year is refused when
  // four digits are expected.
  configuration = CDateTimeConfiguration();
  EXPECT_TRUE(DetectDateTimeInFields({"01/02/20 10:30"}, configuration, 0));
  configuration = CDateTimeConfiguration();
  // The hint is the date parser type cast to an integer, the same form that GetDateKindHint
  // returns.
  EXPECT_FALSE(DetectDateTimeInFields({"01/02/20 10:30"}, configuration,
                                      static_cast<std::int32_t>(EDateTimeParserType::Date)));
}

TEST(DetectionHelpers, DominantCountPrefersTheSmallerCountOnATie) {
  TimedScanCounts counts;
  // Three per line on 10 lines and two per line on 15 lines both make 30 fields, so only the tie
  // rule separates them.
  counts[3].m_anLines.assign(10, 1);
  counts[2].m_anLines.assign(15, 1);
  const STimedScanRun* run = nullptr;
  EXPECT_EQ(GetDominantCount(counts, run), 2u);
  // The run points into the map that was passed in, so it is valid only while that map lives.
  EXPECT_EQ(run, &counts[2]);
  counts[4].m_anLines.assign(8, 1);  // 32 fields
  EXPECT_EQ(GetDominantCount(counts, run), 4u);

  TimedScanCounts single;
  single[7].m_anLines.assign(1, 1);
  EXPECT_EQ(GetDominantCount(single, run), 7u);
  EXPECT_EQ(GetDominantCount(TimedScanCounts(), run), 0u);
  // The run still pointed at the entry of `single`; an empty map has to set it back to null.
  EXPECT_EQ(run, nullptr);
}

TEST(DetectionHelpers, CountsTheLinesOfEachDate) {
  testing_support::CTestFolder folder;
  auto file = folder.Open(
      "01/02/2020 10:00,5\r\n01/02/2020 10:10,5\r\n\r\n01/02/2020 10:20,5\r\n02/02/2020 00:00,5\r\n"
      "02/02/2020 00:10,5\r\n");
  CTextFileReadSettings settings;
  EXPECT_TRUE(file->CountTimeStampPrefixes(settings).empty());  // no time-stamp columns
  settings.m_cDelimiter.Set(',', EHowValueZidSet::DETECTED);
  CDateTimeConfiguration configuration;
  ASSERT_TRUE(DetectDateTimeInFields({"01/02/2020 10:00", "5"}, configuration, 0));
  settings.m_dateTimeConfiguration.Set(configuration, EHowValueZidSet::DETECTED);

  std::string prefix;
  EXPECT_GT(file->ReadTimeStampPrefix(settings, prefix), 0u);
  // Searching backwards from position 0 can match only at the start, so this checks what the
  // prefix begins with.
  EXPECT_EQ(prefix.rfind("01/02/2020", 0), 0u);
  file->MoveToLineAt(file->GetFirstChar());
  const std::map<std::string, std::uint64_t> counts = file->CountTimeStampPrefixes(settings);
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts.begin()->first.rfind("01/02/2020", 0), 0u);
  // Three lines, not four: the empty line between them has no stamp and is not counted.
  EXPECT_EQ(counts.begin()->second, 3u);
  EXPECT_EQ(counts.rbegin()->second, 2u);

  // A configuration without a day of the month reads no prefix.
  CDateTimeConfiguration timeOnly;
  timeOnly[1] = {date_time_parsing::FindTableParser(EDateTimeParserType::Time, true,
                                                    date_time_parsing::EDateTimePart::Hour),
                 {}};
  settings.m_dateTimeConfiguration.Set(timeOnly, EHowValueZidSet::DETECTED);
  file->MoveToLineAt(file->GetFirstChar());
  EXPECT_EQ(file->ReadTimeStampPrefix(settings, prefix), 0u);
  // The prefix still held a date from the earlier read, so a read that finds none must also clear
  // it.
  EXPECT_EQ(prefix, "");
}

}  // namespace
