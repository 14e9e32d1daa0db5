// Kintech files: the header line's JSON arrays, the Orbit columns from
// their channels, and the WXT join with its sensor table.

#include "engine/io/import/formats/loggers/kintech_formats.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/file_size_limit_test_helper.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// The slope goes into the JSON without quotes, so the caller decides its form: "0.05" becomes a
// JSON number and "\"0.06\"" a JSON string. The serial number is derived from the name, "S-b" for
// "b", which lets a test tell which configuration it is looking at.
std::string Configuration(const std::string& name, const std::string& from, const std::string& slope) {
  return R"({"Name": ")" + name + R"(", "Units": "m/s", "Height": "80.5", "Boom": 270, "Type": 1, "Slope": )" +
         slope + R"(, "Offset": 0.2, "From": ")" + from + R"(", "To": "", "Serial": "S-)" + name + R"("})";
}

TEST(KintechHeader, ChannelsAndDatasetsByPosition) {
  // The first channel has its configurations in an array, with a numeric slope, a quoted slope and
  // an unreadable start date. The second puts the sensor's members straight after its number, with
  // a second "Name", and must still end up with one configuration.
  const std::string channels =
      R"([{"Name": "WS1", "Number": 1, "SensorConfigurations": [)" + Configuration("a", "2020-01-01T00:00:00", "0.05") +
      ", " + Configuration("b", "2020-03-01T00:00:00", "\"0.06\"") + ", " + Configuration("c", "no date", "0.07") +
      R"(]}, {"Name": "Battery", "Number": 9, "Name": "Batt", "Units": "V", "Height": 2, "Boom": 0, "Type": 0, "Slope": 1, "Offset": 0}])";
  // The dataset's member names are arbitrary, so the values can be told apart only by their order.
  // The position mixes numbers with a quoted number to cover both ways a coordinate can be
  // written.
  const std::string datasets =
      R"([{"N": "Site", "a": "", "b": "", "c": "", "i": 3, "p": {"x": 42.5, "y": "-71.25", "z": 312}, "s": "", "e": ""}])";
  const SKintechHeaderInfo header =
      ReadKintechHeaderLine("Kintech#1#UTC+02:00#ab#cd#ef#4#5#6#7#8#" + channels + "#" + datasets);
  EXPECT_EQ(header.m_oiUtcOffsetMinutes, 120);
  ASSERT_EQ(header.m_aChannels.size(), 2u);
  const SKintechChannel& speed = header.m_aChannels[0];
  EXPECT_EQ(speed.m_sName, "WS1");
  ASSERT_EQ(speed.m_aConfigurations.size(), 3u);
  EXPECT_FLOAT_EQ(speed.m_aConfigurations[0].m_fHeight, 80.5f);
  EXPECT_FLOAT_EQ(speed.m_aConfigurations[1].m_fSlope, 0.06f);
  EXPECT_EQ(speed.m_aConfigurations[1].m_sSerialNumber, "S-b");
  ASSERT_TRUE(speed.m_aConfigurations[1].m_oValidFrom);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(*speed.m_aConfigurations[1].m_oValidFrom), "2020-03-01T00:00");
  // An unreadable date costs the configuration its start but not its place: the list above still
  // has three entries.
  EXPECT_FALSE(speed.m_aConfigurations[2].m_oValidFrom);
  ASSERT_EQ(header.m_aChannels[1].m_aConfigurations.size(), 1u);
  EXPECT_EQ(header.m_aChannels[1].m_aConfigurations[0].m_sUnits, "V");
  ASSERT_EQ(header.m_aDatasets.size(), 1u);
  EXPECT_EQ(header.m_aDatasets[0].m_sName, "Site");
  EXPECT_EQ(header.m_aDatasets[0].m_asPosition[1], "-71.25");
  EXPECT_EQ(header.m_aDatasets[0].m_asPosition[2], "312");
}

// Unreadable JSON leaves the lists as far as they got; a deeply nested
// text is not read at all.
TEST(KintechHeader, UnreadableArrays) {
  // The number "two" stops the reading inside the second channel. Its name was already stored and
  // its number stays 0, while the third channel exists as an empty entry because the array's
  // length is kept.
  const SKintechHeaderInfo broken = ReadKintechHeaderLine(
      R"(Kintech#1#2#3#4#5#6#7#8#9#10#[{"Name": "WS1", "Number": 1}, {"Name": "WS2", "Number": "two"}, {"Name": "WS3", "Number": 3}]#[{)");
  ASSERT_EQ(broken.m_aChannels.size(), 3u);
  EXPECT_EQ(broken.m_aChannels[0].m_sName, "WS1");
  EXPECT_EQ(broken.m_aChannels[1].m_sName, "WS2");
  EXPECT_EQ(broken.m_aChannels[1].m_iNumber, 0);
  EXPECT_TRUE(broken.m_aChannels[2].m_sName.empty());
  EXPECT_TRUE(broken.m_aDatasets.empty());
  // The time zone field here is just "2". The check accepts either no offset or two hours, and
  // rejects any other value.
  EXPECT_FALSE(broken.m_oiUtcOffsetMinutes.has_value() && *broken.m_oiUtcOffsetMinutes != 120);

  // 100000 nested brackets would exhaust the stack of a reader that recursed once per level, so
  // the depth limit has to stop it early.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_TRUE(ReadKintechHeaderLine("Kintech#1#2#3#4#5#6#7#8#9#10#" + deep + "#" + deep).m_aChannels.empty());
  EXPECT_TRUE(ReadKintechHeaderLine("Kintech").m_aChannels.empty());
}

TEST(KintechWXT, JoinsTheReportAndTheDataFile) {
  CTestFolder folder;
  const std::string data = folder.Write("KinTech EOL\r\nx\r\nDate\tA1\r\nDate\tAnemometer\r\n1\t2\r\n", "SITE01.wnd");
  // The same format object converts the file and later locates its lines. The number of report
  // lines is kept in the object, so a new one would search for the "Kintech" line instead.
  CFileTypeTextKinTechWXT format;
  CTextFileReadSettings settings;
  settings.m_sFilePath = data;
  EXPECT_EQ(format.ConvertFile(true, settings), EConversionResult::NOTHING_TO_CONVERT);  // no report
  folder.Write("Logger ID:\tHill(123456)\r\nline 2", "SITE01.txt");
  EXPECT_EQ(format.ConvertFile(true, settings), EConversionResult::CONVERTS);
  ASSERT_EQ(format.ConvertFile(false, settings), EConversionResult::CONVERTED);
  EXPECT_EQ(std::filesystem::path(settings.m_sFilePath).filename(), "SITE01.wxt");
  // Report lines are rewritten with a bare "\n", while the data file's bytes, including "\r\n",
  // are copied unchanged.
  EXPECT_EQ(testing_support::ReadFileBytes(settings.m_sFilePath),
            "Logger ID:\tHill(123456)\nline 2\nKinTech EOL\r\nx\r\nDate\tA1\r\nDate\tAnemometer\r\n1\t2\r\n");
  EXPECT_EQ(settings.m_eFileType.value, static_cast<std::int32_t>(EFileTypes::WXT));
  EXPECT_EQ(settings.m_eOriginalFileType, static_cast<std::int32_t>(EFileTypes::WXT));

  // The label line and the data follow the report's two lines.
  const auto joined = std::make_unique<CMemoryMappedImportFile>(settings.m_sFilePath, false, folder.GetReceiver());
  EXPECT_TRUE(format.IsFileTypeByHeader(*joined, settings));
  CTimedScanResults scan;
  ASSERT_TRUE(format.LocateHeaderLines(*joined, settings, scan));
  std::string line;
  joined->MoveToLineAt(joined->GetLabelLine());
  joined->ReadLine(line);
  EXPECT_EQ(line, "Date\tA1");
  joined->MoveToLineAt(joined->GetDataStart());
  joined->ReadLine(line);
  EXPECT_EQ(line, "1\t2");

  CTextFileReadSettings unwritable;
  unwritable.m_sFilePath = data;
  CFileTypeTextKinTechWXT other;
  // Starting from CONVERTED means the check below passes only if the call really returned a
  // failure.
  EConversionResult result = EConversionResult::CONVERTED;
  {
    // The limit is confined to this block, so it no longer applies when the expectations run.
    const platform::testing::CFileSizeLimit limit(32);
    result = other.ConvertFile(false, unwritable);
  }
  EXPECT_EQ(static_cast<std::int32_t>(result), 6);
  // A failed join must leave the settings pointing at the original data file.
  EXPECT_EQ(unwritable.m_sFilePath, data);
}

// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count.
std::string Pad(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// "Slope" at `slope`, after a model field that takes the room before it.
std::string Row(std::size_t slope, const std::string& id, const std::string& name, const std::string& kind,
                const std::string& serial) {
  // The fields start at 0, 10, 40, 50, 80, slope, slope + 15 and slope + 30. The model field is
  // padded to slope - 80, so moving the slope also moves the offset and the serial number.
  return Pad(id, 10) + Pad(name, 30) + Pad("80", 10) + Pad(kind, 30) + Pad("M-1", slope - 80) + Pad("0.046", 15) +
         Pad("0.2", 15) + serial;
}

TEST(KintechWXT, SensorTableLayouts) {
  CFileTypeTextKinTechWXT format;
  // Position 110 has a fixed layout in the reader. Position 95 has none, so there the layout comes
  // from the text of the row below the heading.
  for (const std::size_t slope : {std::size_t{110}, std::size_t{95}}) {
    const std::vector<std::string> lines{
        "Logger ID:\tHill(123456)",
        Pad("Id", 10) + Pad("Name", 30) + Pad("Height", 10) + Pad("Kind", 30) + Pad("Model", slope - 80) +
            Pad("Slope", 15) + Pad("Offset", 15) + "Serial",
        Row(slope, "A1", "Anemometer", "Anemometer", "SN1"), "Recordings every 10 minutes",
        Row(slope, "D1", "Windvane", "Windvane", "SN3"),
        // Exactly 100 characters: no row; the table ends.
        Pad("A9 Anemometer", 100), Row(slope, "A2", "Anemometer", "Anemometer", "SN2")};
    std::uint64_t skipped = 0;
    const std::vector<SKintechSensorRow> rows = format.ReadSensorTable(lines, skipped);
    // A1 and D1 are read, since the "Recordings" line between them is passed over. A2 is a valid
    // row but stands after the line that ended the table.
    ASSERT_EQ(rows.size(), 2u) << slope;
    EXPECT_EQ(rows[0].m_sId, "A1");
    EXPECT_EQ(rows[0].m_sName, "Anemometer");
    EXPECT_EQ(rows[0].m_sHeight, "80");
    EXPECT_EQ(rows[0].m_sKind, "Anemometer");
    EXPECT_EQ(rows[0].m_sSlope, "0.046");
    EXPECT_EQ(rows[0].m_sOffset, "0.2");
    EXPECT_EQ(rows[0].m_sSerialNumber, "SN1");
    EXPECT_EQ(rows[0].m_nMeasurementType, ToCode(EMeasurementType::HWS));
    EXPECT_EQ(rows[1].m_nMeasurementType, ToCode(EMeasurementType::WD));
    EXPECT_EQ(skipped, 0u);
  }
}

// A row whose kind follows no space, or that ends before a field, is
// passed over and counted instead of failing the file.
TEST(KintechWXT, MalformedRowsArePassedOver) {
  CFileTypeTextKinTechWXT format;
  const std::string heading =
      Pad("Id", 10) + Pad("Name", 30) + Pad("Height", 10) + Pad("Kind", 60) + Pad("Slope", 15) + Pad("Offset", 15) + "S";
  // At 132 characters the line is long enough and contains a known kind, so it counts as a row
  // until the search for a space before the kind fails.
  const std::string noSpace = "A1" + std::string(120, 'x') + "Anemometer";
  // The kind so far right that the shifted slope starts past the line end.
  const std::string shifted = Pad("A3", 10) + std::string(95, 'x') + " Anemometer";
  // The good row comes last to show that malformed rows do not end the table.
  const std::vector<std::string> lines{heading, noSpace, shifted, Row(110, "A1", "Anemometer", "Anemometer", "SN1")};
  std::uint64_t skipped = 0;
  const std::vector<SKintechSensorRow> rows = format.ReadSensorTable(lines, skipped);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].m_sId, "A1");
  EXPECT_EQ(skipped, 2u);
}

}  // namespace

namespace {

// Columns from their rows of the sensor table: labels of kind and height,
// made unique where two descriptions share one, then statistic suffixes.
TEST(KintechWXT, ColumnsFromTheSensorTable) {
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = {
      "Logger ID:\tHill(123456)",
      Pad("Id", 10) + Pad("Name", 30) + Pad("Height", 10) + Pad("Kind", 30) + Pad("Model", 30) + Pad("Slope", 15) +
          Pad("Offset", 15) + "Serial",
      Row(110, "A1", "Anemometer", "Anemometer", "SN1"), Row(110, "A2", "Anemometer", "Anemometer", "SN2"),
      Row(110, "T1", "Thermometer", "Temperature", "SN3")};
  const std::vector<std::vector<std::string>> headings{{"Date", "Date"},         {"A1", "Anemometer"},
                                                       {"A1", "Anemometer-Max"}, {"A2", "Anemometer"},
                                                       {"Ch5", "Anemometer-TI30"}, {"Battery", "Battery"},
                                                       {"T1", "Thermometer"}};
  for (std::size_t i = 0; i < headings.size(); ++i) {
    section.m_columnData.m_mapColumns[i].m_asHeaderTexts = headings[i];
  }
  // No header line is read into this format, so it has no channels and the columns must be
  // described by the sensor table.
  CFileTypeTextKinTechWXT format;
  format.ProcessColumnMetadata({}, section);
  const SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  struct SExpected {
    std::size_t column;
    const char* label;
    EMeasurementType type;
    EMeasurementSubtype subtype;
    std::int32_t family;
    EUnit unit;
  };
  // Column 4 finds no row, as two rows are named "Anemometer" and neither id has the number 5, so
  // its label stays empty. Columns 4 and 5 keep family -1 and do not advance the count, which is
  // why the thermometer gets family 2.
  for (const SExpected& e :
       {SExpected{1, "Anemometer 80m A", EMeasurementType::HWS, EMeasurementSubtype::MEAN, 0, EUnit::METRES_PER_SECOND},
        SExpected{2, "Anemometer 80m A-Max", EMeasurementType::HWS, EMeasurementSubtype::MAX, 0,
                  EUnit::METRES_PER_SECOND},
        SExpected{3, "Anemometer 80m B", EMeasurementType::HWS, EMeasurementSubtype::MEAN, 1, EUnit::METRES_PER_SECOND},
        SExpected{4, "", EMeasurementType::TI, EMeasurementSubtype::MEAN, -1, EUnit::UNITLESS},
        SExpected{5, "Battery", EMeasurementType::BATTV, EMeasurementSubtype::MEAN, -1, EUnit::VOLTS},
        SExpected{6, "Temperature 80m", EMeasurementType::TMP, EMeasurementSubtype::MEAN, 2, EUnit::DEGREES_CELSIUS}}) {
    const SColumnDataAndMetaData& column = columns.at(e.column);
    EXPECT_EQ(column.m_sLabel, e.label) << e.column;
    EXPECT_EQ(column.m_nMeasurementType, ToCode(e.type)) << e.column;
    EXPECT_EQ(column.m_nStatisticSubtype, ToCode(e.subtype)) << e.column;
    EXPECT_EQ(column.m_nFamily, e.family) << e.column;
    EXPECT_EQ(column.m_nUnits, ToCode(e.unit)) << e.column;
  }
  EXPECT_FLOAT_EQ(columns.at(3).m_calibrationEvent.m_fScale, 0.046f);
  EXPECT_EQ(columns.at(3).m_calibrationEvent.m_sSerialNumber, "SN2");
  EXPECT_EQ(columns.at(3).m_asCarriedTexts[0], "A2");
  EXPECT_EQ(columns.at(5).m_asCarriedTexts[0], "Battery voltage");
}

}  // namespace
