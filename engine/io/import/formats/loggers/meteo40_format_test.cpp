// Ammonit Meteo-40 text exports.

#include "engine/io/import/formats/loggers/meteo40_format.h"

#include <gtest/gtest.h>

#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// The sixteen fill characters make each configuration line look like a row of empty fields to
// anything that counts delimiters.
std::string Filled(const std::string& text, char fill = ';') { return text + std::string(16, fill) + "\n"; }

// Builds a whole export: a label line, six hourly rows and the configuration block. The column
// addr has no section in the block, and D1 gets one height that starts with a digit and one that
// does not.
std::string Meteo40File() {
  // The sensor labels contain the delimiter and are therefore quoted. The line ends with a
  // delimiter, as the data rows do, which must not give an extra column.
  std::string text =
      "Date/time;\"A1;wind_speed;Avg\";\"A1;wind_speed;Max\";\"A1;wind_speed;Min\";\"A1;wind_speed;StdDev\";"
      "\"A1;wind_speed;Count\";\"D1;wind_direction;Avg\";addr;\n";
  // The index supplies one digit of the hour, the speed and the direction, so speeds run from 5.0
  // to 5.5 and directions from 180 to 185. An index of 10 would no longer form a valid hour.
  for (int i = 0; i < 6; ++i) {
    text += "2021-05-01 0" + std::to_string(i) + ":10:00;5." + std::to_string(i) + ";7.2;3.3;0.8;600;18" +
            std::to_string(i) + ";12;\n";
  }
  // Both offsets of A1 are set, 0.2 and then 0.05, so that the test can tell their sum, 0.25, from
  // either one alone.
  text += Filled("[System]") + Filled("type=Meteo-40M") + Filled("[Date/time]") + Filled("statistics=Avg") +
          Filled("[A1;wind_speed]") + Filled("statistics=Avg;Max;Min;StdDev;Count") + Filled("unit=m/s") +
          Filled("sensor_label=Anemometer") + Filled("sensor_height=80") + Filled("var_offset=0.2") +
          Filled("var_offset_installation=0.05") + Filled("var_slope=0.046") + Filled("[D1;wind_direction]") +
          Filled("statistics=Avg") + Filled("unit=compass") + Filled("sensor_height=7x") + Filled("sensor_height=high");
  return text;
}

// Runs the complete import, from detection to finished columns, where the later tests call single
// methods of the format.
TEST(Meteo40, FileReadsIntoSensorColumns) {
  CTestFolder folder;
  const std::string path = folder.Write(Meteo40File(), "m40.csv");
  testing_support::SImportedSections read(path, 0, folder.GetReceiver());
  ASSERT_TRUE(read.prepared);
  EXPECT_EQ(read.settings.m_eFileType.value, 3);
  EXPECT_EQ(read.settings.m_cDelimiter.value, ';');
  // The text names no time zone, so the offset must be set to 0 and not left empty.
  EXPECT_EQ(read.settings.m_timeSeriesConfig.m_timeZone.value, std::optional<std::int32_t>(0));
  SFileTimeSeriesSection& section = read.Section();
  // Rows one hour apart give 3600 s, expressed in microseconds.
  EXPECT_EQ(section.GetTimeStatsToEdit().GetMainTimeStep(), 3'600'000'000);
  // Each row lists what the block must give one label. The count keeps the sensor's height of 80
  // but not its m/s, and addr, without a section, keeps height 0 and no unit.
  const struct {
    const char* id;
    std::int32_t type;
    std::int32_t subtype;
    float height;
    std::int32_t units;
    const char* unitsText;
    float first;
    float last;
  } expected[] = {
      {"A1;wind_speed;Avg", 3, 1, 80.0f, 2, "m/s", 5.0f, 5.5f},
      {"A1;wind_speed;Max", 3, 4, 80.0f, 2, "m/s", 7.2f, 7.2f},
      {"A1;wind_speed;Min", 3, 3, 80.0f, 2, "m/s", 3.3f, 3.3f},
      {"A1;wind_speed;StdDev", 3, 2, 80.0f, 2, "m/s", 0.8f, 0.8f},
      {"A1;wind_speed;Count", 2, 1, 80.0f, 43, "Count", 600.0f, 600.0f},
      // "7x" reads as 7, as a number read from the start does.
      {"D1;wind_direction;Avg", 5, 1, 7.0f, 14, "compass", 180.0f, 185.0f},
      {"addr", 2, 1, 0.0f, 0, "", 12.0f, 12.0f},
  };
  // Eight fields are labelled, but the time stamps are no column, which leaves seven.
  ASSERT_EQ(section.m_columnData.m_mapColumns.size(), 7u);
  for (const auto& e : expected) {
    const SColumnDataAndMetaData& column = read.Column(e.id);
    ASSERT_TRUE(column.m_pValues) << e.id;
    EXPECT_EQ(column.m_nMeasurementType, e.type) << e.id;
    EXPECT_EQ(column.m_nStatisticSubtype, e.subtype) << e.id;
    EXPECT_FLOAT_EQ(column.m_fHeight, e.height) << e.id;
    EXPECT_EQ(column.m_nHeightUnit, 23) << e.id;
    EXPECT_EQ(column.m_nUnits, e.units) << e.id;
    EXPECT_EQ(column.m_sUnits, e.unitsText) << e.id;
    ASSERT_EQ(column.m_pValues->size(), 6u) << e.id;
    EXPECT_FLOAT_EQ(column.m_pValues->front(), e.first) << e.id;
    EXPECT_FLOAT_EQ(column.m_pValues->back(), e.last) << e.id;
  }
  // The mean and its statistics are one family; the count is not.
  const SColumnDataAndMetaData& mean = read.Column("A1;wind_speed;Avg");
  EXPECT_EQ(read.Column("A1;wind_speed;StdDev").m_nFamily, mean.m_nFamily);
  EXPECT_NE(read.Column("A1;wind_speed;Count").m_nFamily, mean.m_nFamily);
  const auto& calibration = mean.m_calibrationSequence.GetEvents();
  // The two offsets and the slope end up in a single calibration event: 0.2 + 0.05 = 0.25, with
  // scale 0.046.
  ASSERT_EQ(calibration.size(), 1u);
  EXPECT_FLOAT_EQ(calibration.begin()->second.m_fOffset, 0.25f);
  EXPECT_FLOAT_EQ(calibration.begin()->second.m_fScale, 0.046f);

  // The height that is no number was passed over and reported.
  const auto warning = folder.GetReceiver()->FindException("WARNING_IMPORT_HEADER_ITEMS_SKIPPED");
  // Just "sensor_height=high" counts as skipped. The comparison stops after 30 characters, so the
  // rest of the message may change freely.
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->GetDetail().substr(0, 30), "1 header items passed over, th");
}

// Checks the recognising line and the header location apart from each other, on files of a few
// lines.
TEST(Meteo40, RecognisedOnlyBelowTheFirstLine) {
  CTestFolder folder;
  CFileTypeTextMeteo40 format;
  CTextFileReadSettings settings;
  // Upper and lower case do not matter, neither in the key nor in the value.
  EXPECT_TRUE(format.IsFileTypeByHeader(*folder.Open("a;b\n1;2\n[System]\nTYPE=meteo-40\n"), settings));
  // On the first line the text would be a column label, so it does not identify the format.
  EXPECT_FALSE(format.IsFileTypeByHeader(*folder.Open("type=Meteo-40;b\n1;2\n3;4\n"), settings));
  // The line has to begin with the key; text in front of it rules the match out.
  EXPECT_FALSE(format.IsFileTypeByHeader(*folder.Open("a;b\n1;2\n x type=Meteo\n"), settings));

  CTimedScanResults scan;
  // A type line alone does not locate the header: without "[System]" there is no start for the
  // configuration block.
  EXPECT_FALSE(format.LocateHeaderLines(*folder.Open("a;b\n1;2\ntype=Meteo-40\n"), settings, scan));
  const auto file = folder.Open("a;b\n1;2\n3;4\n[System]\ntype=Meteo-40\n");
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  std::string line;
  // Reading moves the file's position, so each check first goes to the line it wants.
  file->MoveToLineAt(file->GetFirstLine());
  file->ReadLine(line);
  EXPECT_EQ(line, "[System]");
  file->MoveToLineAt(file->GetDataStart());
  file->ReadLine(line);
  EXPECT_EQ(line, "1;2");
}

// A configuration block filled with semicolons outweighs the tabs of a few
// data lines in the scan; the data lines decide.
TEST(Meteo40, DelimiterOfTheDataWhenTheFillIsACandidate) {
  // The seven tabbed lines hold 14 tabs, while the 22 filled lines hold at least 352 semicolons,
  // so a count over the whole file would choose the wrong character.
  CTestFolder folder;
  std::string text = "Date/time\tA1;wind_speed;Avg\tA1;wind_speed;Max\n";
  for (int i = 0; i < 6; ++i) {
    text += "2021-05-01 0" + std::to_string(i) + ":10:00\t5." + std::to_string(i) + "\t7.2\n";
  }
  text += Filled("[System]") + Filled("type=Meteo-40M");
  for (int i = 0; i < 10; ++i) {
    text += Filled("[A" + std::to_string(i) + ";wind_speed]") + Filled("statistics=Avg;Max");
  }
  const auto file = folder.Open(text);
  CFileTypeTextMeteo40 format;
  CTextFileReadSettings settings;
  CTimedScanResults scan;
  ASSERT_TRUE(format.IsFileTypeByHeader(*file, settings));
  ASSERT_TRUE(format.DetectDelimiter(*file, scan, settings));
  EXPECT_EQ(settings.m_cDelimiter.value, '\t');
  // Two tabs separate the three fields of a data line, so the file's count must follow the
  // delimiter that won.
  EXPECT_EQ(file->GetDelimitersPerLine(), 2u);

  // A delimiter the user chose is applied as it is.
  CTextFileReadSettings chosen;
  // The same file, whose data lines favour the tab, is used again, so the result shows that a
  // user's choice is not put to the vote.
  chosen.m_cDelimiter.Set(';', EHowValueZidSet::BY_USER);
  ASSERT_TRUE(format.DetectDelimiter(*file, scan, chosen));
  EXPECT_EQ(chosen.m_cDelimiter.value, ';');
}

TEST(Meteo40, QuotedLabels) {
  std::vector<std::string> labels;
  // The closing ';' ends the label "B;x" and starts no empty one after it.
  SplitMeteo40Labels("Date/time;\"A1;wind_speed;Avg\";\"B;x\";", labels);
  EXPECT_EQ(labels, (std::vector<std::string>{"Date/time", "A1;wind_speed;Avg", "B;x"}));
  // The same vector is passed in again: its earlier labels must be gone, and "last" is dropped
  // because no ';' follows it.
  SplitMeteo40Labels("a;\"b;c\";last", labels);
  EXPECT_EQ(labels, (std::vector<std::string>{"a", "b;c"}));
}

// Sections of the configuration block, whatever character fills the lines:
// a fill that means something in a pattern is a plain character here.
TEST(Meteo40, FillCharactersOfEveryKind) {
  // Besides the two delimiters, these are characters with a meaning in regular expressions, which
  // would break or widen a pattern if put into it unescaped.
  for (const char fill : {';', ',', ']', '\\', '^', '*', '(', '.', '$'}) {
    SFileTimeSeriesSection section;
    const auto f = [fill](const std::string& text) { return text + std::string(12, fill); };
    // The statistics line of A1 keeps ';' as its fill in each round, so empty entries after the
    // last name have to be ignored. The offsets run 0.3, then 0.3 + 0.2 = 0.5, then 0.4 by
    // replacement.
    section.m_asHeaderLines = {f("[System]"),
                               f("[A1;wind_speed]"),
                               "statistics=Avg;Max;Count;;;;;;;;;;;;;",
                               f("unit=m/s"),
                               f("sensor_height=80"),
                               f("var_offset=0.3"),
                               f("var_offset_installation=0.2"),
                               f("var_offset=0.4"),
                               f("[D1;wind_direction]"),
                               f("statistics=StdDev"),
                               f("unit=compass")};
    // Adds a column as the label line would have left it: one header text and two values, with no
    // type, unit or family yet.
    const auto add = [&section](std::size_t number, const std::string& label) {
      SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[number];
      column.m_asHeaderTexts = {label};
      column.GetValuesToEdit().assign(2, 1.0f);
    };
    add(1, "A1;wind_speed;Avg");
    add(2, "A1;wind_speed;Max");
    add(3, "A1;wind_speed;Count");
    add(4, "D1;wind_direction");
    add(5, "addr");
    // This label has the form of a sensor's but no section in the block.
    add(6, "T1;temperature;Avg");
    CFileTypeTextMeteo40 format;
    format.ProcessColumnMetadata({}, section);
    const SectionColumnMap& columns = section.m_columnData.m_mapColumns;
    const std::string name(1, fill);
    EXPECT_EQ(columns.at(1).m_nMeasurementType, 3) << name;
    EXPECT_EQ(columns.at(1).m_nStatisticSubtype, 1) << name;
    EXPECT_FLOAT_EQ(columns.at(1).m_fHeight, 80.0f) << name;
    EXPECT_EQ(columns.at(1).m_nHeightUnit, 23) << name;
    EXPECT_EQ(columns.at(1).m_nFamily, 1) << name;
    EXPECT_EQ(columns.at(1).m_sUnits, "m/s") << name;
    // A later var_offset replaces the sum (a '.' fill cuts the numbers).
    EXPECT_FLOAT_EQ(columns.at(1).m_calibrationEvent.m_fOffset, fill == '.' ? 0.0f : 0.4f) << name;
    EXPECT_EQ(columns.at(2).m_nStatisticSubtype, 4) << name;
    EXPECT_EQ(columns.at(2).m_nFamily, 1) << name;
    EXPECT_EQ(columns.at(3).m_nMeasurementType, 2) << name;
    // This step alone leaves the count's subtype at 0; the complete import above ends with 1.
    EXPECT_EQ(columns.at(3).m_nStatisticSubtype, 0) << name;
    EXPECT_EQ(columns.at(3).m_nUnits, 43) << name;
    EXPECT_EQ(columns.at(3).m_sUnits, "Count") << name;
    // The count takes a family number of its own, which is why the vane below gets 3.
    EXPECT_EQ(columns.at(3).m_nFamily, 2) << name;
    // The section name alone names the column; an unknown unit of a vane
    // is degrees.
    EXPECT_EQ(columns.at(4).m_nMeasurementType, 5) << name;
    // With no statistic in the label, the one in the section's statistics line applies.
    EXPECT_EQ(columns.at(4).m_nStatisticSubtype, 2) << name;
    EXPECT_EQ(columns.at(4).m_nUnits, 14) << name;
    EXPECT_EQ(columns.at(4).m_nFamily, 3) << name;
    EXPECT_EQ(columns.at(5).m_sColumnID, "addr") << name;
    EXPECT_EQ(columns.at(5).m_nMeasurementType, 2) << name;
    EXPECT_EQ(columns.at(6).m_sColumnID, "T1;temperature;Avg") << name;
    // A sensor label without its section stays at type 0, whereas the plain label addr became type
    // 2.
    EXPECT_EQ(columns.at(6).m_nMeasurementType, 0) << name;
  }
}

// For A1 the installation offset comes second and is added: 0.3 + 0.2 = 0.5. For A2 it comes
// first, and the later var_offset of 0.3 replaces it.
TEST(Meteo40, OffsetsAddInOrder) {
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = {"[A1;wind_speed]",
                             "statistics=Avg",
                             "var_offset=0.3",
                             "var_offset_installation=0.2",
                             "[A2;wind_speed]",
                             "statistics=Avg",
                             "var_offset_installation=0.2",
                             "var_offset=0.3"};
  section.m_columnData.m_mapColumns[1].m_asHeaderTexts = {"A1;wind_speed;Avg"};
  section.m_columnData.m_mapColumns[2].m_asHeaderTexts = {"A2;wind_speed;Avg"};
  CFileTypeTextMeteo40().ProcessColumnMetadata({}, section);
  EXPECT_FLOAT_EQ(section.m_columnData.m_mapColumns[1].m_calibrationEvent.m_fOffset, 0.5f);
  EXPECT_FLOAT_EQ(section.m_columnData.m_mapColumns[2].m_calibrationEvent.m_fOffset, 0.3f);
}

}  // namespace
