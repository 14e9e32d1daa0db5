/*
 * Checks the conversion at two levels: ConvertWindIrisFile directly for the table, the counts and
 * the return codes, and ConvertFile for claiming a file, placing the output and updating the
 * settings. Inputs are small texts written into a temporary folder held by the fixture, apart from
 * one test that needs the shared temporary folder. The fixture keeps the settings of the latest
 * ConvertFile call, which the tests read to see where the import would go on.
 */
#include "engine/io/import/formats/remote/wind_iris_format.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/file_size_limit_test_helper.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr char kHeading[] = "Date and Time;Distance;HWS hub;Direction\n";

std::string ReadAll(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  return text.str();
}

class WindIris : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = m_folder.GetPath() + name;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  EConversionResult Convert(CFileTypeTextWindIris& format, const std::string& path, bool testOnly) {
    // Fresh settings for each call, so that no result of an earlier conversion carries over.
    m_settings = CTextFileReadSettings();
    m_settings.m_sFilePath = path;
    return format.ConvertFile(testOnly, m_settings);
  }

  file_functions::CTemporaryFolder m_folder{"aeolyte_wind_iris_test_"};
  CTextFileReadSettings m_settings;
};

TEST_F(WindIris, ClaimsCsvFilesWhoseFirstLineNamesItsQuantities) {
  CFileTypeTextWindIris format;
  // The upper-case name shows that the extension is matched without regard to case.
  EXPECT_EQ(Convert(format, Write("DATA.CSV", kHeading), true), EConversionResult::CONVERTS);
  EXPECT_EQ(Convert(format, Write("data.txt", kHeading), true), EConversionResult::NOTHING_TO_CONVERT);
  // Has every quantity but the direction, which is enough to refuse it.
  EXPECT_EQ(Convert(format, Write("nodir.csv", "Timestamp;Distance;HWS hub\n"), true),
            EConversionResult::NOTHING_TO_CONVERT);
  EXPECT_EQ(Convert(format, Write("empty.csv", ""), true), EConversionResult::NOTHING_TO_CONVERT);
}

// Each time stamp's values at their distances: a distance missing from a
// time stamp gives empty cells, one the first time stamp lacks is counted
// and left out, lines without ';' are passed over.
TEST_F(WindIris, WritesOneLinePerTimeStampWithTheValuesAtTheirDistances) {
  // The line before the heading shows that the heading need not come first. At t2 the distances
  // are swapped and 150 is missing, so the values must follow the distance and not the line order,
  // with two empty cells at the end.
  const std::string input = Write("long.csv", std::string("export\n") + kHeading +
                                                  "t1;50;5.1;180\nt1;100;6.1;181\nt1;150;7.1;182\nnote\n"
                                                  "t2;100;6.2;191\nt2;50;5.2;190\n"
                                                  "t3;50;5.3;200\nt3;200;9.9;9\nt3;150;7.3;202\nt3;50;0;0\n");
  const std::string output = m_folder.GetPath() + "wide.txt";
  SWindIrisConversion found;
  ASSERT_EQ(ConvertWindIrisFile(input, output, found), 3);
  EXPECT_EQ(ReadAll(output),
            "WindIris data file - converted by Aeolyte\n\n"
            "Date/Time\tHWS hub 50m\tDirection 50m\tHWS hub 100m\tDirection 100m\tHWS hub 150m\tDirection 150m\n"
            "t1\t5.1\t180\t6.1\t181\t7.1\t182\n"
            "t2\t5.2\t190\t6.2\t191\t\t\n"
            "t3\t5.3\t200\t\t\t7.3\t202\n");
  EXPECT_EQ(found.m_nTimeStamps, 3u);
  // Both come from t3: the line at 200, which t1 does not have, and the second line at 50, whose
  // zeros must not replace 5.3 and 200.
  EXPECT_EQ(found.m_nLinesAtOtherDistances, 2u);
}

TEST_F(WindIris, FailsWithoutAHeadingInTheFirstNineLinesOrWithoutData) {
  SWindIrisConversion found;
  const std::string output = m_folder.GetPath() + "out.txt";
  // Nine empty lines put the heading on line ten, one too late; the eight of the next case put it
  // on line nine, the last one searched.
  EXPECT_EQ(ConvertWindIrisFile(Write("late.csv", std::string(9, '\n') + kHeading + "t1;50;5;1\n"), output, found), 6);
  EXPECT_EQ(ConvertWindIrisFile(Write("ninth.csv", std::string(8, '\n') + kHeading + "t1;50;5;1\n"), output, found),
            3);
  // The line after the heading has no ';' and so gives one field, which does not count as data.
  EXPECT_EQ(ConvertWindIrisFile(Write("nodata.csv", std::string(kHeading) + "single\n"), output, found), 6);
  EXPECT_EQ(ConvertWindIrisFile(m_folder.GetPath() + "missing.csv", output, found), 6);
}

// The converted file goes to a folder of the import's own: an input in the
// shared temporary folder is never its own output, and the folder goes
// with the format.
TEST_F(WindIris, ConvertsIntoAFolderOfItsOwnAndLeavesTheInputAlone) {
  // The process number keeps test runs going on at the same time from sharing this file.
  const std::string name = "aeolyte_wind_iris_" + std::to_string(::getpid()) + ".csv";
  const std::string input = file_functions::GetTempFolder() + name;
  const std::string text = std::string(kHeading) + "t1;50;5.1;180\nt2;50;5.2;190\n";
  std::ofstream(input, std::ios::binary) << text;
  // Declared outside the block so that the path can still be checked after the format is
  // destroyed.
  std::string output;
  {
    CFileTypeTextWindIris format;
    ASSERT_EQ(Convert(format, input, false), EConversionResult::CONVERTED);
    output = m_settings.m_sFilePath;
    EXPECT_NE(output, input);
    EXPECT_EQ(file_functions::GetFileNameFromPath(output), name);
    EXPECT_EQ(m_settings.m_eFileType.value, static_cast<std::int32_t>(EFileTypes::WIND_IRIS));
    // 41 is the length of the title that opens the converted file.
    EXPECT_EQ(ReadAll(output).substr(0, 41), "WindIris data file - converted by Aeolyte");
  }
  EXPECT_EQ(ReadAll(input), text);
  EXPECT_FALSE(std::filesystem::exists(output));
  std::filesystem::remove(input);
}

TEST_F(WindIris, AnOutputThatDoesNotWriteFails) {
  const std::string input = Write("in.csv", std::string(kHeading) + "t1;50;5.1;180\n");
  SWindIrisConversion found;
  // Opening a file does not create its folders, so this fails before any input is read.
  EXPECT_EQ(ConvertWindIrisFile(input, m_folder.GetPath() + "no/such/folder/out.txt", found), 6);
  CFileTypeTextWindIris format;
  {
    // A disk that takes 20 bytes: the failed write is seen, and nothing
    // half written is left for the import.
    const platform::testing::CFileSizeLimit limit(20);
    // The title alone is longer than 20 bytes, so the output cannot be completed whatever the
    // data.
    EXPECT_EQ(static_cast<std::int32_t>(Convert(format, input, false)), 6);
  }
  // The settings still name the input, since the output is recorded only after a successful
  // conversion.
  EXPECT_EQ(m_settings.m_sFilePath, input);
}

}  // namespace
