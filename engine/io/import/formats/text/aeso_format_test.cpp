// AESO metered-volume reports: which files are claimed and the hourly
// series the conversion writes.

#include "engine/io/import/formats/text/aeso_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/file_size_limit_test_helper.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

std::string Report(const std::string& title, const std::string& date, const std::vector<std::string>& rows,
                   bool ended) {
  std::string text = title + "\n1\n2\n3\n4\n" + date + "\n6\n7\n8\n9\n10\n11\n";
  for (const std::string& row : rows) {
    text += row + "\n";
  }
  return text + (ended ? ",,\n" : "");
}

// A final newline adds no empty entry, so the size is the number of lines written. Binary mode
// keeps a carriage return visible to the comparisons.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(input, line)) {
    lines.push_back(line);
  }
  return lines;
}

// Three leading fields with the name at index 2, then the values 1 to 24. The volume for 00:00 is
// therefore 1 and the one for 23:00 is 24.
std::string FullRow(const std::string& name) {
  std::string row = "X,1," + name;
  for (int hour = 1; hour <= 24; ++hour) {
    row += "," + std::to_string(hour);
  }
  return row;
}

TEST(AESO, ClaimsReportsByNameAndTitle) {
  CTestFolder folder;
  CFileTypeTextAESO format;
  const std::string report = Report("METERED VOLUMES (MWh)", "\"2024-01-05\"", {FullRow("A")}, true);
  struct SCase {
    const char* name;
    std::string text;
    EConversionResult expected;
  };
  // The first case shows that the letter case of name, suffix and title does not matter. The
  // others each break one condition: the name, the suffix, the title, and a first line that can be
  // read at all.
  for (const SCase& c : {SCase{"day_aeso_1.CSV", report, EConversionResult::CONVERTS},
                         SCase{"day_1.csv", report, EConversionResult::NOTHING_TO_CONVERT},
                         SCase{"AESO_1.txt", report, EConversionResult::NOTHING_TO_CONVERT},
                         SCase{"AESO_2.csv", "Hourly prices\n", EConversionResult::NOTHING_TO_CONVERT},
                         SCase{"AESO_3.csv", "", EConversionResult::NOTHING_TO_CONVERT}}) {
    CTextFileReadSettings settings;
    settings.m_sFilePath = folder.Write(c.text, c.name);
    EXPECT_EQ(format.ConvertFile(true, settings), c.expected) << c.name;
  }
}

TEST(AESO, WritesOneColumnPerAssetAndOneRowPerHour) {
  CTestFolder folder;
  // The second row stops after its fifth hour: the later hours stay empty.
  const std::string input = folder.Write(
      Report("Metered Volumes", "\"2024-01-05\"", {FullRow("Wind A"), "Y,2,Wind B,1,,3,4,5"}, true), "AESO_a.csv");
  CFileTypeTextAESO format;
  CTextFileReadSettings settings;
  settings.m_sFilePath = input;
  ASSERT_EQ(format.ConvertFile(false, settings), EConversionResult::CONVERTED);
  const std::vector<std::string> lines = ReadLines(settings.m_sFilePath);
  // One heading line and 24 hours.
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "TimeStamp\tWind A [MW]\tWind B [MW]");
  EXPECT_EQ(lines[1], "2024-01-05 00:00\t1\t1");
  // Wind B's second value is empty in the report. The tab before it is still written, so the
  // columns stay aligned.
  EXPECT_EQ(lines[2], "2024-01-05 01:00\t2\t");
  EXPECT_EQ(lines[5], "2024-01-05 04:00\t5\t5");
  // Wind B's row has eight fields, 0 to 7. Hour 5 would need field 3 + 5 = 8, so its cell stays
  // empty.
  EXPECT_EQ(lines[6], "2024-01-05 05:00\t6\t");
  EXPECT_EQ(lines[24], "2024-01-05 23:00\t24\t");
  // The settings now point at the copy and keep the report's path as the original.
  EXPECT_EQ(settings.m_sOriginalFilePath, input);
  EXPECT_EQ(settings.m_eFileType.value, 0);
}

// Without a closing line the rows collected so far are dropped, yet the conversion succeeds with
// the stamp column alone. The date stands without quotes here, which reads just as well.
TEST(AESO, BlockWithoutEndGivesStampsOnly) {
  CTestFolder folder;
  CFileTypeTextAESO format;
  CTextFileReadSettings settings;
  settings.m_sFilePath = folder.Write(Report("metered volumes", "2024-01-05", {FullRow("A")}, false), "AESO_b.csv");
  ASSERT_EQ(format.ConvertFile(false, settings), EConversionResult::CONVERTED);
  const std::vector<std::string> lines = ReadLines(settings.m_sFilePath);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "TimeStamp");
  EXPECT_EQ(lines[24], "2024-01-05 23:00");
}

TEST(AESO, UnreadableDateOrUnwritableCopyFails) {
  CTestFolder folder;
  CFileTypeTextAESO format;
  CTextFileReadSettings settings;
  // The date line is checked while the report is read, so this failure comes before an output file
  // is opened.
  settings.m_sFilePath = folder.Write(Report("metered volumes", "no date", {FullRow("A")}, true), "AESO_c.csv");
  EXPECT_EQ(static_cast<std::int32_t>(format.ConvertFile(false, settings)), 6);

  settings.m_sFilePath = folder.Write(Report("metered volumes", "2024-01-05", {FullRow("A")}, true), "AESO_d.csv");
  EConversionResult result = EConversionResult::CONVERTED;
  {
    // The report is written before the limit applies. The 24 stamps alone take more than 128
    // bytes, so the copy cannot be completed.
    const platform::testing::CFileSizeLimit limit(128);
    result = format.ConvertFile(false, settings);
  }
  EXPECT_EQ(static_cast<std::int32_t>(result), 6);
}

}  // namespace
