// The exports of one speed and one direction column (WindSim TWS and WWS,
// Meteodyn) from the bundled demo mast and from small workbooks, read back
// field by field and compared with the frame's values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_table_read_back.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::SplitFields;
using testing::SplitLines;

// GoogleTest builds a new fixture for each test, so the workbook, settings and receiver never
// carry over from one test to the next. A test picks a mast first, which also points the settings
// at its columns, then adjusts the settings and exports.
class SpeedSeriesExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID in the name keeps test processes that run at the same time out of each
    // other's files.
    m_folder = fs::temp_directory_path() / ("aeolyte_speed_series_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    m_settings.m_sFileName = (m_folder / "out.txt").string();
    m_settings.m_sAltFileName = "Hill site";
    // Twelve sectors are 30 degrees wide each, the width that the demo mast's distribution test
    // counts with.
    m_settings.m_nDirectionSectors = 12;
  }
  void TearDown() override { fs::remove_all(m_folder); }

  void UseDemoMast() {
    CDataFrame* frame = testing::AddGenericDemoMast(m_workbook);
    // A fatal assertion leaves just this helper, and needs it to return void. The test that called
    // it goes on.
    ASSERT_NE(frame, nullptr);
    // The WindSim exports refuse a site without a location, so the mast has to be placed before
    // they can succeed.
    testing::PlaceSite(*frame, 55.5, -8.25);
    m_settings.m_asDatasetIDs = {"mast_10min_demo"};
    m_settings.m_kSpdColumn = {"mast_10min_demo", "", "Spd80mN"};
    m_settings.m_kDirColumn = {"mast_10min_demo", "", "Dir78mS"};
  }
  // M1 from 2021-03-01 00:00 with a speed (units given) and a direction.
  void UseSmallMast(const std::vector<float>& speeds, const std::vector<float>& directions, std::int32_t units,
                    float height = 80.0f, const std::string& id = "M1") {
    // The number of speeds sets the number of steps, so the directions must be given in the same
    // number.
    CDataset& dataset = testing::AddExportDataset(m_workbook, id, "2021-03-01T00:00:00Z", speeds.size());
    testing::PlaceSite(*dataset.m_pDataFrame, 55.5, -8.25);
    // No deviation column is added. Files of a small mast therefore lack the SDspeed column and,
    // for Meteodyn, carry the heading "VD".
    CDataColumn& speed = testing::AddColumn(*dataset.m_pDataFrame, "Spd", 3, 1, height);
    // The tests below pass 6 for speeds in knots and 4 for speeds in km/h.
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
    speed.GetValuesForWriting(TestWriteKey()) = speeds;
    testing::AddColumn(*dataset.m_pDataFrame, "Dir", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = directions;
    // Each call adds a dataset to the same workbook, and the settings then name the newest one
    // alone.
    m_settings.m_asDatasetIDs = {id};
    m_settings.m_kSpdColumn = {id, "", "Spd"};
    m_settings.m_kDirColumn = {id, "", "Dir"};
  }

  std::vector<std::string> Export(EExportKind kind, bool preview = false) {
    m_settings.m_eFormat = kind;
    // A new exporter is made for each call, so settings changed between two calls take effect in
    // the second.
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    // Success is expected here, so the tests of refused exports run their own exporter instead of
    // calling this helper.
    EXPECT_EQ(exporter.ExportToTextFile(preview, nullptr), kExportSucceeded);
    return SplitLines(testing::ReadTextFile(m_settings.m_sFileName));
  }
  // The reference points into the workbook's column, which must exist, and holds for as long as
  // that column and its values stay in place.
  const std::vector<float>& Values(const TriKey& key) const { return m_workbook.GetDataColumn(key)->GetValues(); }

  fs::path m_folder;
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
  // Tests that expect errors in several cases put a new receiver here for each, so that an error
  // from an earlier case cannot count for a later one.
  std::shared_ptr<testing::CExportReceiver> m_pReceiver = std::make_shared<testing::CExportReceiver>();
};

// Expected texts are rounded by printf from the frame's own value, so 5.144 with two decimals
// gives "5.14".
std::string Fixed(float value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.*f", decimals, static_cast<double>(value));
  return text;
}

TEST_F(SpeedSeriesExport, TimeSeriesOfTheDemoMastByVersion) {
  UseDemoMast();
  const std::vector<float>& speeds = Values(m_settings.m_kSpdColumn);
  const std::vector<float>& directions = Values(m_settings.m_kDirColumn);
  const std::vector<float>& deviations = Values({"mast_10min_demo", "", "Spd80mNStd"});
  // Version 0 writes the 48 heading and complete steps alone. Version 1 writes the 49 heading and
  // also keeps steps that lack some of their values.
  for (const std::int32_t version : {0, 1}) {
    m_settings.m_iVersion48Or49 = version;
    const std::vector<std::string> lines = Export(EExportKind::WINDSIM_TWS);
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[0], version == 0 ? "version            : 48" : "version            : 49");
    EXPECT_EQ(lines[1], "site name          : Hill site");
    // Searching backwards from position 0 can match at the start alone, so this tests the
    // beginning of the line. The date has the day first.
    EXPECT_EQ(lines[2].rfind("measurement period : 09/01/2016 15:30 - ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[4], "coordinate system  : 3");
    EXPECT_EQ(lines[5], "measurement height : 80.0");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "rec nr:\tyear:\tmon:\tdate:\thour:\tmin:\tdir:\tspeed:\tSDspeed:");
    std::size_t expected = 0;
    // The frame is walked by i and the file by line. They drift apart in version 0, where an
    // incomplete step takes no line.
    std::size_t line = 8;
    for (std::size_t i = 0; i < speeds.size(); ++i) {
      const bool all = speeds[i] != MissingValue && directions[i] != MissingValue && deviations[i] != MissingValue;
      if (version == 0 && !all) {
        continue;
      }
      ++expected;
      ASSERT_LT(line, lines.size());
      const std::vector<std::string> fields = SplitFields(lines[line++], '\t');
      ASSERT_EQ(fields.size(), 9u) << lines[line - 1];
      // The record number is the step's place in the frame counted from 1, so numbers are skipped
      // where steps are left out.
      EXPECT_EQ(fields[0], std::to_string(i + 1));
      // A missing value is written as -1 with the decimals of its own column: one for the
      // direction, two for the speed and the deviation.
      EXPECT_EQ(fields[6], directions[i] == MissingValue ? "-1.0" : Fixed(directions[i], 1)) << i;
      EXPECT_EQ(fields[7], speeds[i] == MissingValue ? "-1.00" : Fixed(speeds[i], 2)) << i;
      EXPECT_EQ(fields[8], deviations[i] == MissingValue ? "-1.00" : Fixed(deviations[i], 2)) << i;
    }
    // Eight lines come before the records. Comparing the count also catches records written beyond
    // the last one expected.
    EXPECT_EQ(lines.size() - 8, expected) << version;
    // The demo's first record: 9 January 2016, 15:30.
    EXPECT_EQ(lines[8].substr(0, 19), "1\t2016\t01\t09\t15\t30\t");
  }
}

// The same file as Python's csv module reads it: the heading, a record per
// step and each column's sum against the frame (-1 where a value is
// missing).
TEST_F(SpeedSeriesExport, TimeSeriesOfTheDemoMastReadBackByPython) {
  if (!testing::HasPython()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  UseDemoMast();
  // This version keeps steps with a missing value, which the row count below relies on.
  m_settings.m_iVersion48Or49 = 1;
  Export(EExportKind::WINDSIM_TWS);
  const testing::SReadBack table = testing::ReadBack(m_settings.m_sFileName, "tab", {}, "rec nr:");
  EXPECT_EQ(table.m_asHeading,
            (std::vector<std::string>{"rec nr:", "year:", "mon:", "date:", "hour:", "min:", "dir:", "speed:",
                                      "SDspeed:"}));
  const std::vector<float>& speeds = Values(m_settings.m_kSpdColumn);
  ASSERT_EQ(table.m_nRows, speeds.size());
  struct SField {
    std::size_t m_iField;
    TriKey m_key;
    double m_dRounding;  // half the last decimal written
  };
  // The field numbers count from 0 in the heading. The frame's values are compared as they stand,
  // which needs the demo's speeds to be in the unit of the file.
  const SField columns[] = {{6, m_settings.m_kDirColumn, 0.05},
                            {7, m_settings.m_kSpdColumn, 0.005},
                            {8, {"mast_10min_demo", "", "Spd80mNStd"}, 0.005}};
  for (const auto& [field, key, rounding] : columns) {
    double sum = 0.0;
    for (const float value : Values(key)) {
      // The file writes -1 for a missing value, so the frame's sum has to count it the same way.
      sum += value == MissingValue ? -1.0 : value;
    }
    EXPECT_EQ(table.m_aColumns.at(field).first, speeds.size()) << key.m_sColumnID;
    // Each written value can be off by half its last decimal, and the errors may add up: 1000
    // speeds allow a difference of 5.
    EXPECT_NEAR(table.m_aColumns.at(field).second, sum, rounding * static_cast<double>(speeds.size()))
        << key.m_sColumnID;
  }
  // Record numbers 1 to n.
  const double n = static_cast<double>(speeds.size());
  // For four records the sum would be 1 + 2 + 3 + 4 = 10, which is 4 * 5 / 2.
  EXPECT_DOUBLE_EQ(table.m_aColumns.at(0).second, n * (n + 1) / 2);
}

TEST_F(SpeedSeriesExport, TimeSeriesInMetresPerSecondWithMissingValues) {
  // 10 knots = 5.14 m/s; step 1 lacks its speed, step 2 both values.
  UseSmallMast({10.0f, MissingValue, MissingValue, 20.0f}, {90.0f, 180.0f, MissingValue, 270.0f}, 6);
  m_settings.m_iVersion48Or49 = 1;
  const std::vector<std::string> lines = Export(EExportKind::WINDSIM_TWS);
  // Eight heading lines and three records: the step without both values is left out even in this
  // version, and the one that lacks just its speed stays.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[7], "rec nr:\tyear:\tmon:\tdate:\thour:\tmin:\tdir:\tspeed:");
  EXPECT_EQ(lines[8], "1\t2021\t03\t01\t00\t00\t90.0\t5.14");
  EXPECT_EQ(lines[9], "2\t2021\t03\t01\t00\t10\t180.0\t-1.00");
  // The number goes from 2 to 4 because the step left out keeps its number. 20 knots are 10.29
  // m/s.
  EXPECT_EQ(lines[10], "4\t2021\t03\t01\t00\t30\t270.0\t10.29");
  m_settings.m_iVersion48Or49 = 0;
  const std::vector<std::string> complete = Export(EExportKind::WINDSIM_TWS);
  // Version 0 drops the step without a speed as well, which leaves the first and the last record.
  ASSERT_EQ(complete.size(), 10u);
  EXPECT_EQ(complete[9], "4\t2021\t03\t01\t00\t30\t270.0\t10.29");
}

TEST_F(SpeedSeriesExport, HeightTextsHaveThreeSignificantDigits) {
  const struct {
    float height;
    const char* text;
  } cases[] = {{80.0f, "80.0"}, {9.5f, "9.50"}, {120.0f, "120"}, {1500.0f, "1500"}};
  for (const auto& c : cases) {
    // The expected text doubles as the dataset's ID, so the four masts can stand side by side in
    // one workbook.
    UseSmallMast({5.0f}, {10.0f}, 2, c.height, c.text);
    EXPECT_EQ(Export(EExportKind::WINDSIM_TWS).at(5), std::string("measurement height : ") + c.text);
  }
}

TEST_F(SpeedSeriesExport, PreviewStopsAfterAThousandRecords) {
  UseSmallMast(std::vector<float>(1500, 6.0f), std::vector<float>(1500, 45.0f), 2);
  // The limit of 1000 counts records alone, and the eight heading lines come on top. The full
  // export of the same mast shows that the limit belongs to the preview.
  EXPECT_EQ(Export(EExportKind::WINDSIM_TWS, true).size(), 8u + 1000u);
  EXPECT_EQ(Export(EExportKind::WINDSIM_TWS, false).size(), 8u + 1500u);
}

TEST_F(SpeedSeriesExport, DistributionOfTheDemoMast) {
  UseDemoMast();
  const std::vector<float>& speeds = Values(m_settings.m_kSpdColumn);
  const std::vector<float>& directions = Values(m_settings.m_kDirColumn);
  const std::vector<std::string> lines = Export(EExportKind::WINDSIM_WWS);
  ASSERT_GT(lines.size(), 12u);
  EXPECT_EQ(lines[0], "version            : 43");
  // The distribution file writes the month first, unlike the time series.
  EXPECT_EQ(lines[2].rfind("measurement period : 01/09/2016 15:30 - ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[6], "number of sectors  : 12");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], "      1   2   3   4   5   6   7   8   9   10   11   12");
  // Independent count: bins of 1 m/s from the first edge, whole and at or
  // below the least speed.
  float least = 1e9f;
  std::size_t total = 0;
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    // A step counts when it has both values. The deviation plays no part in the distribution.
    if (speeds[i] != MissingValue && directions[i] != MissingValue) {
      least = std::min(least, speeds[i]);
      ++total;
    }
  }
  EXPECT_EQ(lines[8], "total records      : " + std::to_string(total));
  // The first four characters are the bin's number and the blanks after it. The conversion then
  // stops at the blank before the dash.
  const float first = std::stof(lines.at(12).substr(4));
  EXPECT_EQ(first, std::floor(first));
  EXPECT_LE(first, least);
  // The first edge may lie somewhat below the least speed, but by less than 5 m/s. For a least
  // speed of 7.3 the whole numbers 3 to 7 would pass.
  EXPECT_GT(first + 5.0f, least);
  // The label with its colon and blank takes 21 characters, and the number of bins follows.
  const std::size_t bins = std::stoul(lines[7].substr(21));
  ASSERT_EQ(lines.size(), 12u + bins);
  std::vector<std::vector<int>> counts(bins, std::vector<int>(12, 0));
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    if (speeds[i] != MissingValue && directions[i] != MissingValue) {
      // The minimum puts a speed on the last edge into the last bin: with 10 bins from 0, a speed
      // of 10.0 would otherwise get index 10. No speed lies below the first edge, so the cast
      // never meets a negative number.
      const auto bin = std::min(bins - 1, static_cast<std::size_t>(speeds[i] - first));
      // Sectors are centred on their directions, so half a width is added before dividing. 350
      // degrees become 365, then 5, and fall into sector 0 with north, while 20 degrees become 35
      // and fall into sector 1.
      ++counts[bin][static_cast<std::size_t>(std::fmod(directions[i] + 15.0, 360.0) / 30.0)];
    }
  }
  double sectorSum = 0.0;
  for (const std::string& cell : SplitFields(lines[11].substr(6), ' ')) {
    // Cells are set apart by several blanks, and splitting at each single one gives empty fields
    // between them.
    if (!cell.empty()) {
      sectorSum += std::stod(cell);
    }
  }
  // Twelve shares rounded to six decimals can be off by 0.000006 together, which the tolerance
  // covers.
  EXPECT_NEAR(sectorSum, 1.0, 1e-5);
  for (std::size_t b = 0; b < bins; ++b) {
    std::vector<std::string> cells;
    for (const std::string& cell : SplitFields(lines[12 + b], ' ')) {
      if (!cell.empty()) {
        cells.push_back(cell);
      }
    }
    // A row holds its number, the lower edge, a dash and the upper edge, followed by one share per
    // sector.
    ASSERT_EQ(cells.size(), 4u + 12u) << lines[12 + b];
    EXPECT_EQ(cells[0], std::to_string(b + 1));
    EXPECT_EQ(cells[1], Fixed(first + static_cast<float>(b), 1));
    EXPECT_EQ(cells[2], "-");
    EXPECT_EQ(cells[3], Fixed(first + static_cast<float>(b + 1), 1));
    for (std::size_t k = 0; k < 12; ++k) {
      // Each share is of all counted records and not of those in its bin or sector.
      EXPECT_EQ(cells[4 + k], Fixed(static_cast<float>(counts[b][k] / static_cast<double>(total)), 6))
          << "bin " << b << " sector " << k;
    }
  }
}

// Beside the demo mast, datasets before and after it: whatever period type
// the export follows, each WindSim file's period is the mast's own, and the
// time series' records end with the mast's last step.
TEST_F(SpeedSeriesExport, EachFilesPeriodIsItsOwnDatasetsBesideOthers) {
  UseDemoMast();
  testing::AddExportDataset(m_workbook, "Earlier", "2014-05-01T00:00:00Z", 6);
  testing::AddExportDataset(m_workbook, "Later", "2023-03-01T00:00:00Z", 6);
  const CDataFrame& mast = *m_workbook.GetDataColumn(m_settings.m_kSpdColumn)->GetDataFrame();
  const CDateRange own = mast.GetDateRange();
  // The range ends where the last step ends, so the last record is stamped one step earlier. With
  // steps of 10 minutes, an end at 00:00 means a last record at 23:50.
  const SDateTimeFields last = date_time_functions::TicksToCalendarFieldsRounded(
      own.GetEnd().GetTicks() - mast.GetTimeStep() * kTicksPerMicrosecond);
  char lastRecord[64];
  // The calendar fields count years from 1900 and months from 0, as the C library does.
  std::snprintf(lastRecord, sizeof(lastRecord), "%04d\t%02d\t%02d\t%02d\t%02d", last.tm_year + 1900, last.tm_mon + 1,
                last.tm_mday, last.tm_hour, last.tm_min);
  const auto period = [&](const char* pattern) {
    return "measurement period : " + date_time_functions::FormatWithPattern(own.GetStart().GetTicks(), pattern) +
           " - " + date_time_functions::FormatWithPattern(own.GetEnd().GetTicks(), pattern);
  };
  // This pins the expected period to the demo's known start, so the comparisons below cannot pass
  // on a wrong range of the frame itself.
  ASSERT_EQ(period("%d/%m/%Y %H:%M").rfind("measurement period : 09/01/2016 15:30 - 1", 0), 0u);
  m_settings.m_asDatasetIDs = {"Earlier", "mast_10min_demo", "Later"};
  // A period taken over the other datasets as well would reach back to 2014 or on to 2023, and the
  // period line would show it.
  for (const EDateRangeType type : {EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS,
                                    EDateRangeType::AGGREGATE_POR_EXPORTED_DATASETS,
                                    EDateRangeType::OVERLAPPING_POR_EXPORTED_DATASETS}) {
    SCOPED_TRACE(static_cast<int>(type));
    m_settings.m_eDateRangeType = type;
    // All three datasets are selected, but the exported keys name just the mast and "Later", so
    // the selected and the exported datasets differ.
    m_settings.m_oakColumnsToExport = std::vector<TriKey>{m_settings.m_kSpdColumn, TriKey("Later", "", "")};
    m_settings.m_iVersion48Or49 = 1;
    const std::vector<std::string> series = Export(EExportKind::WINDSIM_TWS);
    ASSERT_GT(series.size(), 8u);
    EXPECT_EQ(series[2], period("%d/%m/%Y %H:%M"));
    const std::vector<std::string> fields = SplitFields(series.back(), '\t');
    ASSERT_GT(fields.size(), 6u);
    EXPECT_EQ(fields[1] + "\t" + fields[2] + "\t" + fields[3] + "\t" + fields[4] + "\t" + fields[5], lastRecord);
    // The last record's number equals the mast's number of steps, so numbering starts at the
    // mast's own first step and not at that of "Earlier".
    EXPECT_EQ(fields[0], std::to_string(mast.GetNumberOfTimeSteps()));
    // This export overwrites the time series' file, whose lines have already been read into
    // memory.
    const std::vector<std::string> distribution = Export(EExportKind::WINDSIM_WWS);
    ASSERT_GT(distribution.size(), 8u);
    EXPECT_EQ(distribution[2], period("%m/%d/%Y %H:%M"));
  }
}

// Both WindSim files give the site as UTM numbers: a site never located is
// refused and nothing written, where it once stood at 0.0 0.0.
TEST_F(SpeedSeriesExport, WindSimFilesGiveTheSitesUTMAndRefuseASiteNeverLocated) {
  UseSmallMast({5.0f, 6.0f, 7.0f}, {90.0f, 180.0f, 270.0f}, 1);
  // The reference leads into the frame's own metadata, so assigning to it further down changes the
  // site that the exporter sees.
  CLocation& location = m_workbook.GetDataset("M1")->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_location;
  // 55.5 N, 8.25 W: zone 29 on WGS-84, 547377.5 E 6150688.8 N by Krüger's
  // series to the third order.
  EXPECT_EQ(location.m_UTM.m_strZone.substr(0, 2), "29");
  EXPECT_NEAR(location.m_UTM.m_dEasting, 547377.5, 0.5);
  EXPECT_NEAR(location.m_UTM.m_dNorthing, 6150688.8, 0.5);
  // The text is built now because the location is cleared later in the test. The numeric checks
  // above vouch for the values that it shows.
  const std::string position = "site position      : " + location.m_UTM.FormatEasting() + ' ' +
                               location.m_UTM.FormatNorthing();
  for (const EExportKind kind : {EExportKind::WINDSIM_TWS, EExportKind::WINDSIM_WWS}) {
    const std::vector<std::string> lines = Export(kind);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[3], position);
  }
  // A default location is one that was never set, which is the case both formats must refuse.
  location = CLocation();
  for (const EExportKind kind : {EExportKind::WINDSIM_TWS, EExportKind::WINDSIM_WWS}) {
    // The file from an earlier export has to go first, or the check that nothing was written would
    // find it.
    fs::remove(m_settings.m_sFileName);
    m_pReceiver = std::make_shared<testing::CExportReceiver>();
    m_settings.m_eFormat = kind;
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    EXPECT_EQ(exporter.ExportToTextFile(false, nullptr), kExportFailed) << static_cast<int>(kind);
    EXPECT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_LOCATION_NOT_KNOWN"));
    EXPECT_FALSE(fs::exists(m_settings.m_sFileName));
  }
}

TEST_F(SpeedSeriesExport, DistributionInMetresPerSecondWithTheLastEdgeInTheLastBin) {
  // 3.6 km/h is 1 m/s; 36 km/h, the greatest speed, lies on the last edge.
  UseSmallMast({3.6f, 36.0f, 18.0f, 18.0f}, {0.0f, 90.0f, 180.0f, 270.0f}, 4);
  m_settings.m_nDirectionSectors = 4;
  const std::vector<std::string> lines = Export(EExportKind::WINDSIM_WWS);
  ASSERT_GT(lines.size(), 12u);
  EXPECT_EQ(lines[10], "      1   2   3   4");
  // Each of the four sectors, 90 degrees wide, holds one of the four records, hence a quarter
  // each.
  EXPECT_EQ(lines[11], "      0.250000   0.250000   0.250000   0.250000");
  // The speed of 10.0 from 90 degrees lands in the second sector of the last bin. The row's number
  // is read from the heading's count of bins.
  EXPECT_EQ(lines.back(), lines[7].substr(21) + "   9.0 - 10.0   0.000000   0.250000   0.000000   0.000000");
  // 1.0 m/s lies on the edge between the first two bins and counts in the upper one, so a bin
  // includes its lower edge.
  EXPECT_EQ(lines[13], "2   1.0 - 2.0   0.250000   0.000000   0.000000   0.000000");
}

// The fields of a Meteodyn line by their widths.
std::vector<std::string> MeteodynFields(const std::string& line, bool deviation) {
  // The widths are those of the speed, the direction, the deviation if there is one, the time and
  // the date, each aligned to the right.
  std::vector<std::size_t> widths{13, 11};
  if (deviation) {
    widths.push_back(16);
  }
  widths.insert(widths.end(), {12, 12});
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (const std::size_t width : widths) {
    std::string field = line.substr(at, width);
    // A field of blanks alone makes substr throw, so an empty column stops the test instead of
    // passing as an empty text.
    fields.push_back(field.substr(field.find_first_not_of(' ')));
    at += width;
  }
  // The widths must use up the line exactly: 48 characters without a deviation, 64 with one.
  EXPECT_EQ(at, line.size()) << line;
  return fields;
}

TEST_F(SpeedSeriesExport, MeteodynLinesOfCompleteStepsOfTheDemoMast) {
  UseDemoMast();
  const std::vector<float>& speeds = Values(m_settings.m_kSpdColumn);
  const std::vector<float>& directions = Values(m_settings.m_kDirColumn);
  const std::vector<float>& deviations = Values({"mast_10min_demo", "", "Spd80mNStd"});
  const std::vector<std::string> lines = Export(EExportKind::METEODYN_TIMSIGMA);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "VDSIGMA");
  const CSmartSegment grid(*m_workbook.GetDataColumn(m_settings.m_kSpdColumn)->GetDataFrame());
  std::size_t line = 1;
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    // This format has no mark for a missing value in these tests: a step without all three values
    // is expected to have no line.
    if (speeds[i] == MissingValue || directions[i] == MissingValue || deviations[i] == MissingValue) {
      continue;
    }
    ASSERT_LT(line, lines.size());
    const std::vector<std::string> fields = MeteodynFields(lines[line++], true);
    EXPECT_EQ(fields[0], Fixed(speeds[i], 2));
    // Directions are written as whole degrees.
    EXPECT_EQ(fields[1], Fixed(directions[i], 0));
    EXPECT_EQ(fields[2], Fixed(deviations[i], 2));
    // The stamp is the start of step i: its number times the time step, turned into ticks and
    // added to the start of the frame.
    const std::string stamp = date_time_functions::FormatWithPattern(
        grid.GetStart().GetTicks() + static_cast<std::int64_t>(i) * grid.GetTimeStep() * kTicksPerMicrosecond,
        "%H:%M:%S %d-%m-%Y");
    EXPECT_EQ(fields[3] + " " + fields[4], stamp);
  }
  // The count began after the heading, so it meets the number of lines just when each line was
  // matched and none is left over.
  EXPECT_EQ(line, lines.size());
}

TEST_F(SpeedSeriesExport, MeteodynFixedWidthsInMetresPerSecond) {
  // 14.5 knots = 7.46 m/s; step 0 lacks its direction.
  UseSmallMast({3.0f, 14.5f, 10.0f}, {MissingValue, 270.4f, 5.0f}, 6);
  const std::vector<std::string> lines = Export(EExportKind::METEODYN_TIMSIGMA);
  // One heading and two lines, as the first step has no direction. The first line is therefore
  // stamped 00:10.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "VD");
  // 270.4 degrees are rounded to 270.
  EXPECT_EQ(lines[1], "         7.46        270    00:10:00  01-03-2021");
  EXPECT_EQ(lines[2], "         5.14          5    00:20:00  01-03-2021");
}

// A period without a step that holds both the speed and the direction
// would give the heading alone: the export fails and writes nothing.
TEST_F(SpeedSeriesExport, MeteodynWithoutACompleteStepFails) {
  // The third step, at 00:20, is the only one with both values, so the end of the period decides
  // the outcome.
  UseSmallMast({3.0f, MissingValue, 10.0f}, {MissingValue, 270.4f, 5.0f}, 2);
  m_settings.m_eFormat = EExportKind::METEODYN_TIMSIGMA;
  m_settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
  const struct {
    const char* end;
    std::size_t lines;  // 0: the export fails
  } cases[] = {{"2021-03-01T00:30:00Z", 2}, {"2021-03-01T00:20:00Z", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    fs::remove(m_settings.m_sFileName);
    m_pReceiver = std::make_shared<testing::CExportReceiver>();
    m_settings.m_drSpecifiedDateRange = CDateRange(testing::T("2021-03-01T00:00:00Z"), testing::T(c.end));
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    EXPECT_EQ(exporter.ExportToTextFile(false, nullptr), c.lines > 0 ? kExportSucceeded : kExportFailed);
    EXPECT_EQ(m_pReceiver->HasError("ERROR_EXPORT_NO_COMPLETE_TIME_STEP"), c.lines == 0);
    // The failing case expects no lines at all, so not even the heading may be written.
    EXPECT_EQ(SplitLines(testing::ReadTextFile(m_settings.m_sFileName)).size(), c.lines);
  }
}

TEST_F(SpeedSeriesExport, MeteodynPreviewStopsAfterAThousandLines) {
  UseSmallMast(std::vector<float>(1200, 6.0f), std::vector<float>(1200, 45.0f), 2);
  // The limit is 1000 lines of data, and the heading makes one more.
  EXPECT_EQ(Export(EExportKind::METEODYN_TIMSIGMA, true).size(), 1001u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
