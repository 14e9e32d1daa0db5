// C99 files and the formats known by their extension only: the claim, the
// converted copy, and where that copy is written.

#include "engine/io/import/formats/loggers/c99_formats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/file_size_limit_test_helper.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

EConversionResult Convert(IFileImportFormat& format, const std::string& path, bool testOnly,
                          CTextFileReadSettings& settings) {
  settings.m_sFilePath = path;
  return format.ConvertFile(testOnly, settings);
}

TEST(C99, ClaimsOnlyNumericFilesOfItsExtension) {
  CTestFolder folder;
  CFileTypeTextC99 format;
  CTextFileReadSettings settings;
  const std::string rows = "2012 7 4 13 20 0 185 5.3 999 12.1\n";
  EXPECT_EQ(Convert(format, folder.Write(rows, "a.c99"), true, settings), EConversionResult::CONVERTS);
  EXPECT_EQ(Convert(format, folder.Write(rows, "a.txt"), true, settings), EConversionResult::NOTHING_TO_CONVERT);
  EXPECT_EQ(Convert(format, folder.Write("Year Month\n" + rows, "b.C99"), true, settings),
            EConversionResult::NOTHING_TO_CONVERT);
  // Letters after the fifth line are not looked at.
  EXPECT_EQ(Convert(format, folder.Write(rows + rows + rows + rows + rows + "x\n", "c.C99"), true, settings),
            EConversionResult::CONVERTS);
  EXPECT_EQ(Convert(format, folder.Write("", "empty.C99"), true, settings), EConversionResult::CONVERTS);
}

TEST(C99, WritesOneStampedTabRowPerRowOfEightFields) {
  CTestFolder folder;
  folder.Write("Y\tM\tD\th\tm\ts\tid\tWS_3m\tWS_5m\tT\nshort\tline\n", "ColumnHeaders.txt");
  const std::string input = folder.Write(
      "2012 7 4 13 20 0 185 5.3 999 12.1\n"
      "2012 7 4 13 30 0 185\n"
      "2012  7 4 13 40 0   185 999.0 -999 11.8\r\n",
      "buoy.C99");
  CFileTypeTextC99 format;
  CTextFileReadSettings settings;
  ASSERT_EQ(Convert(format, input, false, settings), EConversionResult::CONVERTED);
  EXPECT_EQ(testing_support::ReadFileBytes(settings.m_sFilePath),
            "Date/Time\tWS_3m\tWS_5m\tT\n"
            "2012-07-04T13:20:00\t5.3\t\t12.1\n"
            "2012-07-04T13:40:00\t999.0\t-999\t11.8\n");
  EXPECT_EQ(settings.m_sOriginalFilePath, input);
  EXPECT_EQ(settings.m_eOriginalFileType, static_cast<std::int32_t>(EFileTypes::C99));
  EXPECT_EQ(settings.m_eFileType.value, static_cast<std::int32_t>(EFileTypes::C99));
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.value, 0);
  EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.how_value_zid_set, EHowValueZidSet::FILETYPE);

  // Without the labels the copy begins with the data.
  std::filesystem::remove(folder.Write("", "ColumnHeaders.txt"));
  ASSERT_EQ(Convert(format, input, false, settings), EConversionResult::CONVERTED);
  EXPECT_EQ(testing_support::ReadFileBytes(settings.m_sFilePath).substr(0, 20), "2012-07-04T13:20:00\t");
}

// The copy goes to a folder of its own, never over a file of the input's
// name in the shared temporary folder, and goes away with the format.
TEST(C99, CopyOfAnInputInTheTemporaryFolderLeavesItUntouched) {
  const std::string input = file_functions::CreateTemporaryFile("aeolyte_c99_", ".C99");
  ASSERT_FALSE(input.empty());
  const std::string rows = "2012 7 4 13 20 0 185 5.3 999 12.1\n";
  std::ofstream(input, std::ios::binary) << rows;
  std::string converted;
  {
    CFileTypeTextC99 format;
    CTextFileReadSettings settings;
    ASSERT_EQ(Convert(format, input, false, settings), EConversionResult::CONVERTED);
    converted = settings.m_sFilePath;
    EXPECT_NE(converted, input);
    EXPECT_EQ(file_functions::GetFileNameFromPath(converted), file_functions::GetFileNameFromPath(input));
    EXPECT_TRUE(std::filesystem::exists(converted));
  }
  EXPECT_FALSE(std::filesystem::exists(converted));
  EXPECT_EQ(testing_support::ReadFileBytes(input), rows);
  std::filesystem::remove(input);
}

TEST(C99, CopyThatCannotBeWrittenWholeFails) {
  CTestFolder folder;
  std::string rows;
  for (int minute = 0; minute < 60; ++minute) {
    rows += "2012 7 4 13 " + std::to_string(minute) + " 0 185 5.3 7.1 12.1\n";
  }
  const std::string input = folder.Write(rows, "long.C99");
  CFileTypeTextC99 format;
  CTextFileReadSettings settings;
  EConversionResult result = EConversionResult::CONVERTED;
  {
    const platform::testing::CFileSizeLimit limit(256);
    result = Convert(format, input, false, settings);
  }
  EXPECT_EQ(static_cast<std::int32_t>(result), 6);
  EXPECT_EQ(settings.m_sFilePath, input);
}

TEST(NameOnlyFormats, ClaimTheirExtensionAndFail) {
  CTestFolder folder;
  CFileTypeTextMGM_D mgmD;
  CFileTypeTextMGM_R mgmR;
  CFileTypeTextNSD nsd;
  struct SCase {
    IFileImportFormat* format;
    const char* claimed;
    const char* other;
  };
  for (const SCase& c : {SCase{&mgmD, "d.MGM", "d.nsd"}, SCase{&mgmR, "r.mgm", "r.txt"}, SCase{&nsd, "n.NSD", "n.mgm"}}) {
    CTextFileReadSettings settings;
    const std::string claimed = folder.Write("1 2 3\n", c.claimed);
    EXPECT_EQ(Convert(*c.format, claimed, true, settings), EConversionResult::CONVERTS) << c.claimed;
    EXPECT_EQ(static_cast<std::int32_t>(Convert(*c.format, claimed, false, settings)), 6) << c.claimed;
    EXPECT_EQ(Convert(*c.format, folder.Write("1 2 3\n", c.other), true, settings),
              EConversionResult::NOTHING_TO_CONVERT)
        << c.other;
  }
}

}  // namespace
