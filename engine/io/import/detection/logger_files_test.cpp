// Real logger files through the detection steps, as the importer runs them.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace {

using namespace aeolyx_engine_lib;

// One logger file and the layout the scan must find in it. The two line starts are compared over
// their own length only, so a case may cut the text wherever it likes.
struct SLoggerFile {
  const char* name;
  std::string path;
  EFileTextEncoding encoding;
  char delimiter;
  // One less than the number of columns: 32 for the Campbell file means 33 fields on its label
  // line and on its data lines.
  std::uint64_t delimitersPerLine;
  std::string labelLineStart;
  std::string dataLineStart;
  std::uint64_t dataLines;
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failure message would show the case as raw bytes.
void PrintTo(const SLoggerFile& c, std::ostream* os) { *os << c.name; }

class LoggerFile : public ::testing::TestWithParam<SLoggerFile> {};

TEST_P(LoggerFile, IsScannedForItsLayout) {
  const SLoggerFile& c = GetParam();
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CMemoryMappedImportFile file(testing_support::TestDataPath(c.path), false, receiver);
  // ASSERT rather than EXPECT wherever later steps build on the result: a file that did not open
  // has no lines to scan.
  ASSERT_TRUE(file.IsOpen()) << c.path;
  EXPECT_EQ(file.GetEncoding(), c.encoding);

  CTimedScanResults results;
  ASSERT_TRUE(file.ScanForDelimiter("\t,;| ", results, -1));
  // The whole candidate string is compared, so the scan must have ruled out the other four
  // characters. The blank is a real rival: the Campbell stamps hold one between date and time.
  ASSERT_EQ(results.GetCandidates(), std::string(1, c.delimiter));
  EXPECT_EQ(file.GetDelimitersPerLine(), c.delimitersPerLine);
  EXPECT_TRUE(results.m_bWholeFile);

  CTextFileReadSettings settings;
  // The scan writes to its results and not to these settings, so the delimiter is put in by hand,
  // marked as detected, before the steps that split lines.
  settings.m_cDelimiter.Set(c.delimiter, EHowValueZidSet::DETECTED);
  // Initialize is not called here, so the handler holds no formats. None can claim the file, and
  // the label line and data start checked below come from the file's own detection.
  CImportFileFormatHandler handler;
  EXPECT_FALSE(file.DetectHeaderLinesAndFileType(handler, results, settings));  // no format knows it
  std::string line;
  file.MoveToLineAt(file.GetLabelLine());
  file.ReadLine(line);
  // A line shorter than the expected start gives a shorter substr, which then fails the comparison
  // instead of throwing.
  EXPECT_EQ(line.substr(0, c.labelLineStart.size()), c.labelLineStart);
  file.MoveToLineAt(file.GetDataStart());
  file.ReadLine(line);
  EXPECT_EQ(line.substr(0, c.dataLineStart.size()), c.dataLineStart);
  EXPECT_EQ(file.GetNumberOfDataLines(), c.dataLines);
  EXPECT_TRUE(file.GetFixedWidthBreaks().empty());

  ASSERT_TRUE(file.DetectNumberStyle(settings, 1000));
  EXPECT_EQ(settings.m_eNumberStyle.value, shared_constants::ENumberStyle::WESTERN);

  // Every data line splits into the columns of the label line.
  file.MoveToLineAt(file.GetLabelLine());
  CMemoryMappedImportFile::FieldList labels;
  // The returned count becomes the yardstick for the data lines below. For the three files it must
  // be 33, 30 and 64.
  const std::uint64_t columns = file.ReadLabelFields(settings, labels);
  EXPECT_EQ(columns, c.delimitersPerLine + 1);
  file.MoveToLineAt(file.GetDataStart());
  CMemoryMappedImportFile::FieldList fields;
  // The first data line is split before the first move, so it is checked too. Empty lines are
  // stepped over, which keeps the empty last line of two of the files from failing as a line with
  // too few columns.
  do {
    EXPECT_EQ(file.SplitLine(fields, c.delimiter), columns);
  } while (file.MoveToNextNonEmptyLine());
}

// The lambda turns the case name into the last part of the test name. googletest wants such names
// unique and made of letters, digits and underscores, hence "CampbellToa5" and not the file name.
INSTANTIATE_TEST_SUITE_P(
    Import, LoggerFile,
    ::testing::Values(SLoggerFile{"CampbellToa5", "campbell/toa5_mast_demo.csv", EFileTextEncoding::UTF8, ',', 32,
                                  "Timestamp,RECORD,Site", "09/01/2016 15:30:00+00:00,0,demo_mast", 189},
                      SLoggerFile{"GenericMast", "generic/mast_10min_demo.csv", EFileTextEncoding::UTF8, ',', 29,
                                  "Timestamp,Spd80mN", "09/01/16 15:30,8.37", 189},
                      SLoggerFile{"NrgSymphoniePro", "nrg/004310_2022-03-17_06.10_000836_meas.txt",
                                  EFileTextEncoding::UTF8, '\t', 63, "Timestamp\tCh2_Anem_85.00m_S_Avg_m/s",
                                  "2022-03-", 240}),
    [](const ::testing::TestParamInfo<SLoggerFile>& info) { return info.param.name; });

// The time stamps found and the rows read, as the importer runs the steps.
struct SLoggerRows {
  // One logger file and what reading and preparing it must give.
  const char* name;
  std::string path;
  std::size_t rows;
  std::string firstStamp;
  // In microseconds: 600'000'000 is a step of 10 minutes, 60'000'000 a step of 1 minute.
  std::int64_t stepMicroseconds;
  // Key into the section's column map, counted from 0 with the time stamp included: Spd80mN is the
  // second label of the generic file and has key 1.
  std::size_t column;
  float firstValue;
  // One text per heading row of the column. The Campbell file has three such rows (name, unit,
  // statistic), the other two have one.
  std::vector<std::string> columnHeader;
  std::string firstHeaderLine;
  // Stamps the preparation puts into the gaps of the file.
  std::size_t insertedStamps;
};

void PrintTo(const SLoggerRows& c, std::ostream* os) { *os << c.name; }

class LoggerRows : public ::testing::TestWithParam<SLoggerRows> {};

TEST_P(LoggerRows, AreReadWithTheirTimeStamps) {
  const SLoggerRows& c = GetParam();
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  testing_support::SPreparedFile f(testing_support::TestDataPath(c.path), receiver);
  // Has to come before ReadDataRows: it completes the date and time configuration in the settings
  // that the reading is then given.
  ASSERT_TRUE(f.file->CheckOrDetectDateTimeParameters(f.settings));
  EXPECT_TRUE(f.settings.m_dateTimeConfiguration.value.HasTimeOfDay());
  // A stamp such as 09/01/16 reads as 9 January or as 1 September. The expected first stamp,
  // 2016-01-09, takes the day first, and the flag must not be left raised.
  EXPECT_FALSE(f.settings.m_bAmbiguousDates);
  EXPECT_FALSE(f.file->DetectSCADAUniqueIdColumn(f.settings));

  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRows(f.settings, container));
  ASSERT_EQ(container.GetSections().size(), 1u);
  // A reference, not a copy: the checks after PrepareRawData look at the same section and rely on
  // it being changed in place.
  SFileTimeSeriesSection& section = *container.GetLastSection();
  // Stops the test on a wrong count, since front() in the next check is undefined for an empty
  // list.
  ASSERT_EQ(section.m_aTimeStamps.size(), c.rows);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(SDateTime::FromTicks(section.m_aTimeStamps.front().m_iTicks)),
            c.firstStamp);
  EXPECT_EQ(section.GetTimeStatsToEdit().GetMainTimeStep(), c.stepMicroseconds);
  EXPECT_TRUE(section.IsConsistentTimeSeries());
  // at() throws for a missing column, which googletest reports as a failure; operator[] would not
  // compile on a const map and would add a column to any other.
  const SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns.at(c.column);
  ASSERT_TRUE(column.m_pValues);
  EXPECT_EQ(column.m_pValues->size(), c.rows);
  // Exact comparison: the number read from the text must be the very float that the literal gives.
  EXPECT_EQ(column.m_pValues->front(), c.firstValue);
  EXPECT_EQ(column.m_asHeaderTexts, c.columnHeader);
  // The generic file has no lines above its labels. The empty case is tested first because front()
  // must not be called on an empty list.
  EXPECT_EQ(section.m_asHeaderLines.empty() ? std::string() : section.m_asHeaderLines.front(), c.firstHeaderLine);
  // The empty last line, though among the 189 data lines, must not count as a row that lacks its
  // stamp.
  EXPECT_EQ(f.file->GetRowsWithoutTimeStamp(), 0u);

  // Prepared into columns on the file's regular grid.
  CImportFileFormatHandler formats;
  formats.Initialize(receiver);
  ASSERT_TRUE(container.PrepareRawData(formats, f.settings));
  // 188 rows and 7 inserted stamps make 195 steps. A jump of 80 minutes on a 10-minute grid leaves
  // out 80 / 10 - 1 = 7 stamps.
  const std::size_t steps = c.rows + c.insertedStamps;
  EXPECT_EQ(section.m_aTimeStamps.size(), steps);
  EXPECT_EQ(section.m_aInsertedTimeStamps.size(), c.insertedStamps);
  EXPECT_TRUE(section.m_aRemovedTimeStamps.empty());
  EXPECT_EQ(section.GetTimeGrid().GetNumberOfTimeSteps(), static_cast<std::int64_t>(steps));
  std::set<std::string> ids;
  for (const auto& [number, prepared] : section.m_columnData.m_mapColumns) {
    // Columns must grow along with the stamps, or values after the gap would stand at the wrong
    // times.
    EXPECT_EQ(prepared.m_pValues->size(), steps);
    EXPECT_NE(prepared.m_nStatisticSubtype, 0);
    EXPECT_NE(prepared.m_nMeasurementType, 0);
    EXPECT_EQ(prepared.m_calibrationSequence.GetEvents().size(), 1u);
    ids.insert(prepared.m_sColumnID);
  }
  // The set drops duplicates, so equal sizes mean that no two columns share an ID.
  EXPECT_EQ(ids.size(), section.m_columnData.m_mapColumns.size());
}

// The Campbell and generic files end with an empty line: 188 rows of their
// 189 data lines; 80 minutes after their second stamp they have a gap.
INSTANTIATE_TEST_SUITE_P(
    Import, LoggerRows,
    ::testing::Values(SLoggerRows{"CampbellToa5", "campbell/toa5_mast_demo.csv", 188, "2016-01-09T15:30", 600'000'000,
                                  4, 8.37f, {"Spd80mN", "Metres/Second", "Avg"},
                                  "TOA5,some_site,CR1000,E7000,CR1000.Std.22,CPU:demo_mast.CR1,12345,demo_mast,,,,,,,,,,,"
                                  ",,,,,,,,,,,,,,",
                                  7},
                      SLoggerRows{"GenericMast", "generic/mast_10min_demo.csv", 188, "2016-01-09T15:30", 600'000'000, 1,
                                  8.37f, {"Spd80mN"}, "", 7},
                      SLoggerRows{"NrgSymphoniePro", "nrg/004310_2022-03-17_06.10_000836_meas.txt", 240,
                                  "2022-03-17T06:10", 60'000'000, 1, 0.139f, {"Ch2_Anem_85.00m_S_Avg_m/s"},
                                  "NRG Export Service", 0}),
    [](const ::testing::TestParamInfo<SLoggerRows>& info) { return info.param.name; });

}  // namespace
