// Nomad text exports: markers, header lines, the labels of a fixed-width
// table and the statistic rules of Nomad2.

#include "engine/io/import/formats/loggers/nomad_text_formats.h"

#include <gtest/gtest.h>

#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;
using Labels = std::vector<std::string>;

TEST(NomadFixedWidth, DashGroupBreaks) {
  // The positions are offsets into the line: ten dashes fill 0 to 9, so the first break is 10;
  // eight more fill 11 to 18, giving 19; the double blank moves the third group to 21 to 23,
  // giving 24. The single dash at 25 ends the line and adds no break.
  EXPECT_EQ(FindDashGroupBreaks("---------- --------  --- -"), (std::vector<std::uint64_t>{10, 19, 24}));
  EXPECT_TRUE(FindDashGroupBreaks("-----").empty());
  EXPECT_TRUE(FindDashGroupBreaks("").empty());
}

// One label line: the words over the last columns, "Date" and "Time" (or
// "Month", "Date" and "Time") over the first; never a label outside the
// list, whatever the counts.
TEST(NomadFixedWidth, LabelsOfOneLabelLine) {
  struct SCase {
    Labels words;
    std::size_t columns;
    // With one word per trailing column, the words fill the list from its right end and the date
    // labels then take the front.
    Labels expected;
  };
  const std::vector<std::uint64_t> none;
  // In these rows the Month form appears when the words leave fewer than two columns free: 4
  // columns less 2 words leave room for Date and Time, while 4 less 3 leave one, so Month, Date
  // and Time cover D and WS and just WD survives. With 2 columns and 3 words the list is cut to
  // Month and Date.
  for (const SCase& c : {SCase{{"WS", "WD"}, 4, {"Date", "Time", "WS", "WD"}},
                         SCase{{"D", "WS", "WD"}, 4, {"Month", "Date", "Time", "WD"}},
                         SCase{{"WS", "WD", "T"}, 2, {"Month", "Date"}},
                         SCase{{"WS"}, 1, {"Month"}},
                         SCase{{}, 2, {"Date", "Time"}}}) {
    // The column count is one more than the number of breaks, so `columns` must be at least 1 or
    // the subtraction wraps. The breaks share the value 5 because these cases vary their number,
    // not their positions.
    const std::vector<std::uint64_t> columnBreaks(c.columns - 1, 5);
    EXPECT_EQ(MakeNomadFixedWidthLabels(c.words, {}, none, columnBreaks, 1), c.expected) << c.columns;
  }
  // Zero label lines give an empty list, although one break stands for two columns.
  EXPECT_TRUE(MakeNomadFixedWidthLabels({"WS"}, {}, none, {5}, 0).empty());
}

// Several label lines: each data column takes the text of the dash group
// it falls in; the date and time groups stay unnamed.
TEST(NomadFixedWidth, LabelsOfSeveralLabelLines) {
  // Two pieces carry leading blanks that the expected labels lack, so the result has to be
  // trimmed.
  const Labels pieces{"DATE", "TIME", "  Speed", " Direction"};
  // Three breaks separate four dash groups, one for each piece.
  const std::vector<std::uint64_t> dashBreaks{10, 19, 29};
  EXPECT_EQ(MakeNomadFixedWidthLabels({}, pieces, dashBreaks, {10, 19, 29}, 2),
            (Labels{"", "", "Speed", "Direction"}));
  // A group of two data columns names both.
  EXPECT_EQ(MakeNomadFixedWidthLabels({}, pieces, dashBreaks, {10, 19, 24, 29}, 2),
            (Labels{"", "", "Speed", "Speed", "Direction"}));
  // The length of the list follows the column breaks even when there are no pieces: one break
  // gives two empty labels.
  EXPECT_EQ(MakeNomadFixedWidthLabels({}, {}, {}, {11}, 3), (Labels{"", ""}));
}

TEST(NomadFixedWidth, MarkersAndHeaderLines) {
  CTestFolder folder;
  CFileTypeNomadFixedWidth format;
  CTextFileReadSettings settings;
  CTimedScanResults scan;
  // The blank second line and the indented label line check that neither hides the markers.
  const auto file = folder.Open(
      "Nomad export\n\n  DATE   TIME    WS\n---------- -------- ----\n2020-01-01 00:00:00  5.2\n2020-01-01 00:10:00  5.4\n");
  EXPECT_TRUE(format.IsFileTypeByHeader(*file, settings));
  // The positions read below are set by this call, so the test stops here if it fails.
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  std::string line;
  file->MoveToLineAt(file->GetLabelLine());
  file->ReadLine(line);
  EXPECT_EQ(line, "  DATE   TIME    WS");
  file->MoveToLineAt(file->GetDataStart());
  file->ReadLine(line);
  EXPECT_EQ(line, "2020-01-01 00:00:00  5.2");
  EXPECT_EQ(format.GetCandidateDelimiters(), " ");

  // The labels and data are present and just the dash line is absent, which must fail both the
  // recognition and the search for the header.
  const auto noDashes = folder.Open("DATE TIME WS\n2020-01-01 00:00:00 5.2\n");
  EXPECT_FALSE(format.IsFileTypeByHeader(*noDashes, settings));
  EXPECT_FALSE(format.LocateHeaderLines(*noDashes, settings, scan));
}

TEST(Nomad2, MarkersWithinTenLines) {
  CTestFolder folder;
  CFileTypeNomad2 format;
  CTextFileReadSettings settings;
  const std::string labels = "TimeStamp,WS Average\n2020-01-01 00:10:00,5.2\n";
  // The logger name may differ in case and stand before the export title; the title itself must
  // match in case, as the next expectation shows.
  EXPECT_TRUE(format.IsFileTypeByHeader(*folder.Open("nomad2 logger\nMulti-Track Export\n" + labels), settings));
  EXPECT_FALSE(format.IsFileTypeByHeader(*folder.Open("Nomad2\nmulti-track export\n" + labels), settings));
  // "Nomad2" and nine filler lines make ten non-blank lines, so the title added below is the
  // eleventh and falls outside the range searched.
  std::string late = "Nomad2\n";
  for (int i = 0; i < 9; ++i) {
    late += "line " + std::to_string(i) + "\n";
  }
  EXPECT_FALSE(format.IsFileTypeByHeader(*folder.Open(late + "Multi-Track Export\n" + labels), settings));

  CTimedScanResults scan;
  const auto file = folder.Open("Nomad2\nMulti-Track Export\n" + labels);
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  std::string line;
  file->MoveToLineAt(file->GetDataStart());
  file->ReadLine(line);
  EXPECT_EQ(line, "2020-01-01 00:10:00,5.2");
  // Here the "TimeStamp" line is the last one, with no data line after it, and the search must
  // report failure.
  EXPECT_FALSE(format.LocateHeaderLines(*folder.Open("Nomad2\nTimeStamp,WS\n"), settings, scan));
}

TEST(Nomad2, TimeOfMaxComesBeforeTheStatisticWords) {
  CFileTypeNomad2 format;
  const CColumnLabelRules rules = format.GetColumnLabelRules();
  struct SCase {
    const char* label;
    std::int32_t type;
    std::int32_t subtype;
  };
  // The first label contains "Max" twice as well as "Time Of Max", so it shows whether the more
  // specific rule is reached first. Some labels end in a cut word, such as "Averag" and "Std De",
  // and must still match. The same statistic gives type 5 with "Vec" and type 0 without it.
  for (const SCase& c : {SCase{"WS80 Max Value Time Of Max", 2, 1}, SCase{"WD80 Vec Average", 5, 1},
                         SCase{"WD80 Vec Std De", 5, 2}, SCase{"WS80 Averag", 0, 1}, SCase{"WS80 Std Dev", 0, 2},
                         SCase{"WS80 3-Seconds Gust", 0, 4}, SCase{"WS80 Min Value", 0, 3}}) {
    // No case expects 0, so a subtype left unset by the call shows up as a mismatch.
    std::int32_t subtype = 0;
    EXPECT_TRUE(rules.DetectStatisticSubtype(c.label, subtype, true)) << c.label;
    EXPECT_EQ(subtype, c.subtype) << c.label;
    const SColumnLabelRule* first = nullptr;
    // The search stops at the first matching pattern, so the expected values depend on the order
    // of the rules as well as on their patterns.
    for (const SColumnLabelRule& rule : rules.GetRules()) {
      if (utilities::RegexMatch(c.label, rule.m_sPattern, true)) {
        first = &rule;
        break;
      }
    }
    // The pointer is read below, so a label without a matching rule has to end the test here.
    ASSERT_NE(first, nullptr) << c.label;
    EXPECT_EQ(first->m_nMeasurementType, c.type) << c.label;
    EXPECT_EQ(first->m_nStatisticSubtype, c.subtype) << c.label;
  }
}

}  // namespace
