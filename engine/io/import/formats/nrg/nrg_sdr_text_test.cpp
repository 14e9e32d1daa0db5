// SDR text files of NRG Symphonie loggers.

#include <gtest/gtest.h>

#include <set>

#include "engine/io/import/formats/nrg/nrg_labels.h"
#include "engine/io/import/formats/nrg/nrg_sdr_formats.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;
using testing_support::ExpectColumns;
using testing_support::SExpectedColumn;

// Writes the nine lines in the order the reader counts on, with an empty "Details" line to keep
// the later ones at their distances. The serial number follows the channel, "SN1" for channel 1,
// and the offset is fixed at 0.35.
std::string Block(int channel, int type, const std::string& description, const std::string& height,
                  const std::string& units, const std::string& scale = "0.765") {
  return "Channel #\t" + std::to_string(channel) + "\nType\t" + std::to_string(type) + "\nDescription\t" + description +
         "\nDetails\t\nSerial Number\tSN" + std::to_string(channel) + "\nHeight\t" + height + "\nScale Factor\t" +
         scale + "\nOffset\t0.35\nUnits\t" + units + "\n";
}

// Each channel brings a case of its own: 1 and 2 share type and height and need letters, 3 has no
// height, 4 is not installed, and 5 gets its type from its units and has a scale that is only
// partly a number. CH10Avg has no block and checks that channel 1 does not claim it.
const std::string kSdrFile =
    "SDR Data Export\nSite #\t0123\nTime offset (hrs)\t-05:00\n" + Block(1, 1, "NRG #40 Anem, m/s", "60 m", "m/s") +
    Block(2, 1, "NRG #40 Anem, m/s", "60 m", "m/s") + Block(3, 3, "No Sensor", "--", "deg", "0.351") +
    Block(4, 1, "No SCM Installed", "", "") + Block(5, 4, "Custom sensor", "3", "V", "1.x") +
    "Date & Time Stamp\tCH1Avg\tCH1SD\tCH2Avg\tCH2SD\tCH3Avg\tCH4Avg\tCH5Avg\tCH10Avg\n"
    "2021-05-01 00:00:00\t5.1\t0.5\t5.2\t0.6\t180\t0\t12.5\t1\n"
    "2021-05-01 00:10:00\t5.3\t0.4\t5.4\t0.5\t182\t0\t12.5\t1\n"
    "2021-05-01 00:20:00\t5.5\t0.3\t5.6\t0.4\t184\t0\t12.4\t1\n"
    "2021-05-01 00:30:00\t5.7\t0.2\t5.8\t0.3\t186\t0\t12.4\t1\n"
    "2021-05-01 00:40:00\t5.9\t0.1\t6.0\t0.2\t188\t0\t12.3\t1\n";

TEST(SdrText, FileReadsIntoLabelledColumns) {
  CTestFolder folder;
  const std::string path = folder.Write(kSdrFile, "site.txt");
  testing_support::SImportedSections read(path, 0, folder.GetReceiver());
  ASSERT_TRUE(read.prepared);
  EXPECT_EQ(read.settings.m_eFileType.value, 26);
  // Five hours west of UTC, in minutes: -5 * 60.
  EXPECT_EQ(read.settings.m_timeSeriesConfig.m_timeZone.value, std::optional<std::int32_t>(-300));
  EXPECT_EQ(read.settings.m_timeSeriesConfig.m_timeZone.how_value_zid_set, EHowValueZidSet::FILETYPE);
  SFileTimeSeriesSection& section = read.Section();
  // The rows are ten minutes apart, 600 seconds in microseconds.
  EXPECT_EQ(section.GetTimeStatsToEdit().GetMainTimeStep(), 600'000'000);
  // The last two numbers of each row are the column's values in the first and the last data row.
  // CH4Avg and CH10Avg are left out and checked through the column IDs below.
  const std::vector<SExpectedColumn> expected{
      {"CH1Avg", "Speed 60m A", 3, 1, 60.0f, 2, 5.1f, 5.9f},
      {"CH1SD", "Speed 60m A SD", 3, 2, 60.0f, 2, 0.5f, 0.1f},
      {"CH2Avg", "Speed 60m B", 3, 1, 60.0f, 2, 5.2f, 6.0f},
      {"CH2SD", "Speed 60m B SD", 3, 2, 60.0f, 2, 0.6f, 0.2f},
      // No height: "10" in its label. A vane described "No Sensor" stays.
      {"CH3Avg", "Direction 10", 5, 1, 0.0f, 14, 180.0f, 188.0f},
      {"CH5Avg", "Battery Voltage 3", 16, 1, 3.0f, 27, 12.5f, 12.3f},
  };
  ExpectColumns(read, expected, 5);
  const auto& calibration = read.Column("CH1Avg").m_calibrationSequence.GetEvents();
  ASSERT_EQ(calibration.size(), 1u);
  EXPECT_FLOAT_EQ(calibration.begin()->second.m_fScale, 0.765f);
  EXPECT_FLOAT_EQ(calibration.begin()->second.m_fOffset, 0.35f);
  EXPECT_EQ(calibration.begin()->second.m_sSerialNumber, "SN1");

  // The uninstalled channel is gone; CH10Avg belongs to no block.
  std::set<std::string> ids;
  for (const auto& [number, column] : section.m_columnData.m_mapColumns) {
    ids.insert(column.m_sColumnID);
  }
  EXPECT_FALSE(ids.contains("CH4Avg"));
  // Eight data columns less CH4Avg; CH10Avg stays because a missing block alone does not remove a
  // column.
  EXPECT_EQ(ids.size(), 7u);
  // The scale factor "1.x" of channel 5 is read as far as it is a number.
  EXPECT_FLOAT_EQ(read.Column("CH5Avg").m_calibrationSequence.GetEvents().begin()->second.m_fScale, 1.0f);
}

// Numbers that do not read, a block cut short by the end of the header and
// a channel that names no column are passed over and reported.
TEST(SdrText, UnusableHeaderItemsAreReported) {
  SFileTimeSeriesSection section;
  // The last block ends after its description, so it lacks six of its nine lines. Channel 7 is
  // complete but has no column below.
  const std::string header = Block(1, 1, "NRG #40 Anem", "...", "m/s") + Block(7, 1, "Spare", "10 m", "m/s") +
                             "Channel #\t2\nType\t1\nDescription\tNRG #40 Anem";
  section.m_asHeaderLines = utilities::SplitAtCharacter(header, '\n');
  for (const std::size_t n : {1u, 2u}) {
    SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[n];
    column.m_asHeaderTexts = {"CH" + std::to_string(n) + "Avg"};
    // The columns need values, since ProcessColumnMetadata removes those without any before it
    // gives out letters.
    column.GetValuesToEdit().assign(2, 5.0f);
  }
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CFileTypeTextSDRText format;
  format.SetCallbackReceiver(receiver);
  format.ProcessColumnMetadata({}, section);
  const SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  // Neither height reads: both are "10", told apart by letters.
  EXPECT_EQ(columns.at(1).m_sLabel, "Speed 10 A");
  EXPECT_EQ(columns.at(1).m_nMeasurementType, 3);
  EXPECT_EQ(columns.at(2).m_sLabel, "Speed 10 B");
  // The type still comes from "#40" in the description, the last line that the cut block has.
  EXPECT_EQ(columns.at(2).m_nMeasurementType, 3);
  const auto warning = receiver->FindException("WARNING_IMPORT_HEADER_ITEMS_SKIPPED");
  ASSERT_NE(warning, nullptr);
  // The three are the height of channel 1, channel 7 without a column and the cut block of channel
  // 2. The height comes first because its block does.
  EXPECT_EQ(warning->GetDetail(), "3 header items passed over, the first: 'Height\t...'");
}

TEST(SdrText, MarkersAndLabelLine) {
  CTestFolder folder;
  CFileTypeTextSDRText format;
  CTextFileReadSettings settings;
  // The marker counts on the fifth line but not on the sixth, and lower case does not count.
  EXPECT_TRUE(format.IsFileTypeByHeader(*folder.Open("a\nb\nc\nd\nSDR 7.0\n"), settings));
  EXPECT_FALSE(format.IsFileTypeByHeader(*folder.Open("a\nb\nc\nd\ne\nSDR 7.0\n"), settings));
  EXPECT_FALSE(format.IsFileTypeByHeader(*folder.Open("sdr\n"), settings));

  CTimedScanResults scan;
  // The label line is indented and follows another line, so it is found only if the search trims
  // each line and goes past the first.
  const auto file = folder.Open("Site\n  Timestamp\tCH1Avg\n2021-01-01 00:00\t1\n");
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  std::string line;
  file->MoveToLineAt(file->GetDataStart());
  file->ReadLine(line);
  EXPECT_EQ(line, "2021-01-01 00:00\t1");
  // "Date" without "Time" is no label line, so the search runs to the end of the file and fails.
  EXPECT_FALSE(format.LocateHeaderLines(*folder.Open("Site\nDate\n1\t2\n"), settings, scan));
}

TEST(NrgLabels, TypeNamesAndHeights) {
  EXPECT_EQ(GetNrgMeasurementTypeName(3), "Speed");
  EXPECT_EQ(GetNrgMeasurementTypeName(16), "Battery Voltage");
  EXPECT_EQ(GetNrgMeasurementTypeName(2), "Other");
  // 2 is found in the table, while 18 is not and takes the fallback.
  EXPECT_EQ(GetNrgMeasurementTypeName(18), "Other");
  EXPECT_EQ(FormatNrgHeight(60.0f), "60");
  EXPECT_EQ(FormatNrgHeight(2.5f), "2.5");
  // 85.25 has order of magnitude 1 and may keep 3 - 1 = 2 decimals; 1200 has order 3 and keeps
  // none.
  EXPECT_EQ(FormatNrgHeight(85.25f), "85.25");
  EXPECT_EQ(FormatNrgHeight(1200.0f), "1,200");
}

}  // namespace
