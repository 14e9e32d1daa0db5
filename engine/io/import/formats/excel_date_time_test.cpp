// The date and time columns of a worksheet found from its number formats
// and labels: the class of a cell, the configuration the detection makes,
// and workbooks of both kinds exported and imported with it.

#include "engine/io/import/formats/excel_date_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "platform/files.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_parsing::GetComponentParsers;
using date_time_parsing::GetStampParsers;
using date_time_parsing::SDateTimeParser;
using platform::ESpreadsheetCellKind;
using platform::SpreadsheetRows;
using platform::SSpreadsheetCell;
using K = EExcelDateTimeKind;

SSpreadsheetCell Label(const std::string& text) { return {ESpreadsheetCellKind::Text, 0.0, text, {}}; }
SSpreadsheetCell Number(double value, const std::string& format) {
  return {ESpreadsheetCellKind::Number, value, {}, format};
}

struct SCellCase {
  const char* format;
  double value;
  const char* label;  // in row 1 above the cell; none when null
  std::size_t row;
  K expected;
};

// A worksheet of one column: the label in row 1, the number in `row`.
SpreadsheetRows OneColumn(const SCellCase& c) {
  SpreadsheetRows rows(c.row, std::vector<SSpreadsheetCell>(1));
  if (c.label != nullptr) {
    rows[0][0] = Label(c.label);
  }
  rows[c.row - 1][0] = Number(c.value, c.format);
  return rows;
}

TEST(ExcelDateTimeCell, IsClassedByItsFormatThenByTheLabelAboveIt) {
  constexpr double kStamp = 43861.416666666664;  // 2020-01-31 10:00
  const SCellCase cases[] = {
      {"yyyy-mm-dd hh:mm", kStamp, nullptr, 2, K::DateTime},
      {"m/d/yyyy h:mm", kStamp, nullptr, 2, K::DateTime},
      {"dd.mm.yyyy", 43861.0, nullptr, 2, K::Date},
      {"m/d/yyyy", 43861.0, nullptr, 2, K::Date},  // its first "d" is third
      {"[d]-mm-yyyy", 43861.0, "Date", 2, K::None},  // a "d" second is no day
      {"hh:mm:ss", kStamp, nullptr, 2, K::TimeOfDateValue},
      {"h:mm AM/PM", kStamp, nullptr, 2, K::TimeOfDateValue},
      {"h:mm", 0.416667, "Time", 2, K::None},  // a time without its date
      {"mm:ss", kStamp, nullptr, 2, K::None},
      {"General", kStamp, "Date and Time", 2, K::DateTime},
      {"General", kStamp, "TIMESTAMP DATE", 2, K::DateTime},
      {"General", 43861.0, "Date", 5, K::Date},
      {"General", 43861.0, "Count", 2, K::None},
      {"General", 43861.0, nullptr, 2, K::None},
      {"0.00", 43861.0, "Date", 2, K::None},
      {"General", 43861.0, "Date", 100, K::None},  // labels count near the top only
      {"General", 31.0, "DayOfYear", 2, K::DayOfYear},
      {"General", 31.0, "JulianDay", 2, K::DayOfYear},
      {"General", 366.0, "Day", 2, K::DayOfYear},
      {"General", 31.0, "Day of year", 2, K::None},
      {"General", 367.0, "DayOfYear", 2, K::None},
      {"General", 0.0, "Day", 2, K::None},
      {"General", 20200131.0, "YYYYMMDD", 2, K::YyyymmddNumber},
      {"General", 20200131.0, "yyyymmdd date", 2, K::None},  // these two labels must be exact
      {"General", 1030.0, "HHMM", 2, K::HhmmNumber},
      {"General", 1030.0, "Speed", 2, K::None},
  };
  for (const SCellCase& c : cases) {
    EXPECT_EQ(ClassifyExcelDateTimeCell(OneColumn(c), c.row, 1), c.expected)
        << c.format << " " << c.value << " under " << (c.label != nullptr ? c.label : "nothing") << " in row "
        << c.row;
  }
}

TEST(ExcelDateTimeCell, TheLabelIsTheNearestMatchingTextAboveInItsOwnColumn) {
  // Row 1 "Date" over a number and a text that does not match: the text
  // is passed over; the label of another column never counts.
  const SpreadsheetRows rows{{Label("Date"), Label("YYYYMMDD")},
                             {Label("local"), Number(1.0, "General")},
                             {Number(43861.0, "General"), Number(20200131.0, "General")}};
  EXPECT_TRUE(HeaderAboveMatches(rows, 3, 1, false, {"date"}));
  EXPECT_FALSE(HeaderAboveMatches(rows, 3, 1, true, {"yyyymmdd"}));
  EXPECT_TRUE(HeaderAboveMatches(rows, 3, 2, true, {"yyyymmdd"}));
  EXPECT_FALSE(HeaderAboveMatches(rows, 1, 1, false, {"date"}));  // nothing above row 1
  EXPECT_EQ(ClassifyExcelDateTimeCell(rows, 3, 1), K::Date);
}

// Labels, then two rows of every kind of column and two that are none.
SpreadsheetRows Worksheet() {
  const std::vector<std::string> labels{"Stamp", "Day", "Clock", "YYYYMMDD", "DayOfYear", "HHMM", "Speed"};
  SpreadsheetRows rows(1);
  for (const std::string& label : labels) {
    rows[0].push_back(Label(label));
  }
  for (int n = 0; n < 2; ++n) {
    const double stamp = 43861.416666666664 + n / 144.0;
    rows.push_back({Number(stamp, "yyyy-mm-dd hh:mm"), Number(43861.0, "dd.mm.yyyy"), Number(stamp, "hh:mm:ss"),
                    Number(20200131.0, "General"), Number(31.0, "General"), Number(1000.0 + 10 * n, "General"),
                    Number(5.25, "General")});
  }
  return rows;
}

TEST(ExcelDateTimeDetection, GivesEachStampColumnTheSharedParserOfItsKind) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CTextFileReadSettings settings;
  const platform::StampColumns stamps = DetectExcelDateTimeColumns(Worksheet(), settings, receiver);
  const std::map<std::uint64_t, SDateTimeParser> expected{
      {0, GetStampParsers()[1]},  {1, GetStampParsers()[7]},  {2, GetStampParsers()[23]},
      {3, GetStampParsers()[11]}, {4, GetComponentParsers()[5]}, {5, GetStampParsers()[27]}};
  std::map<std::uint64_t, SDateTimeParser> found;
  for (const auto& [column, parsers] : settings.m_dateTimeConfiguration.value.GetParsers()) {
    found[column] = parsers.m_parser1;
    EXPECT_FALSE(parsers.HasSecondParser()) << column;
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(settings.m_dateTimeConfiguration.how_value_zid_set, EHowValueZidSet::DETECTED);
  // The separated kinds are written as stamps; the numbers as their digits.
  const platform::StampColumns writtenAsStamps{{0, platform::EStampColumn::DateTime},
                                               {1, platform::EStampColumn::Date},
                                               {2, platform::EStampColumn::Time}};
  EXPECT_EQ(stamps, writtenAsStamps);
  // The parsers read what is written.
  EXPECT_EQ(date_time_parsing::GetParserText(expected.at(0)), "Year, Month, DayOfMonth, Hour, Minute, Second");
}

TEST(ExcelDateTimeDetection, LeavesAConfigurationTheUserSetAndStopsOnCancel) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CTextFileReadSettings prescribed;
  date_time_parsing::CDateTimeConfiguration chosen;
  chosen[6].m_parser1 = GetStampParsers()[7];
  prescribed.m_dateTimeConfiguration.Set(chosen, EHowValueZidSet::BY_USER);
  EXPECT_EQ(DetectExcelDateTimeColumns(Worksheet(), prescribed, receiver),
            (platform::StampColumns{{6, platform::EStampColumn::Date}}));
  EXPECT_EQ(prescribed.m_dateTimeConfiguration.value, chosen);

  // Cancelled: every run stops after the label row, before any number.
  CTextFileReadSettings cancelled;
  receiver->RequestCancel();
  EXPECT_TRUE(DetectExcelDateTimeColumns(Worksheet(), cancelled, receiver).empty());
  EXPECT_TRUE(cancelled.m_dateTimeConfiguration.value.IsEmpty());
}

TEST(ExcelDateTimeDetection, StopsAtTheFirstRowThatGivesTheHour) {
  // A date column, then in row 3 a time column: the date alone does not
  // reach the hour, so the run goes on and finds the time.
  const SpreadsheetRows rows{{Label("Date"), Label("Speed")},
                             {Number(43861.0, "dd.mm.yyyy"), Number(5.0, "General")},
                             {Number(43861.0, "dd.mm.yyyy"), Number(43861.5, "hh:mm")},
                             {Number(43861.0, "dd.mm.yyyy"), Number(20200131.0, "General")}};
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CTextFileReadSettings settings;
  EXPECT_TRUE(TestExcelFileForDateTimeColumns(rows.size(), 2, rows, settings, receiver));
  EXPECT_EQ(settings.m_dateTimeConfiguration.value.GetParsers().size(), 2u);
  CTextFileReadSettings dateOnly;
  EXPECT_FALSE(TestExcelFileForDateTimeColumns(2, 2, rows, dateOnly, receiver));
  EXPECT_EQ(dateOnly.m_dateTimeConfiguration.value.GetFinestPart(), date_time_parsing::EDateTimePart::DayOfMonth);
}

std::string Fixture(const std::string& name) {
  return testing_support::TestDataPath("import_formats/spreadsheet/" + name);
}

std::string ReadText(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  return text.str();
}

// Both kinds of workbook: the stamp columns written as the parsers read
// them, the numbers as their digits, and the "General" count that looks
// like a date left a number.
TEST(ExcelDateTimeWorkbook, IsWrittenWithTheStampsTheDetectionFound) {
  const std::string folder = platform::CreateUniqueTempFolder("aeolyte_stamps_");
  constexpr char kFirstRow[] =
      "2020-01-31 10:00:00\t2020-01-31\t10:00:00\t20200131\t31\t1000\t5.25\t43861\t2020-01-31 10:00:00";
  // In both, the time-formatted column of whole stamps is a time column
  // (the .xls one by the workbook's own format records).
  for (const char* name : {"stamps.xlsx", "stamps.xls"}) {
    SCOPED_TRACE(name);
    const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
    CTextFileReadSettings settings;
    const std::string text = folder + "/" + name + ".txt";
    std::string error;
    ASSERT_EQ(platform::ExportSpreadsheetForImport(
                  Fixture(name), text, {}, error,
                  [&](const SpreadsheetRows& head) { return DetectExcelDateTimeColumns(head, settings, receiver); }),
              platform::kSpreadsheetExported)
        << error;
    const std::string written = ReadText(text);
    EXPECT_EQ(written.substr(0, written.find('\n')),
              "Date Time\tDate\tTime\tYYYYMMDD\tDayOfYear\tHHMM\tSpeed\tCount\tDate and Time");
    std::istringstream lines(written);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(line, kFirstRow);
    const auto& parsers = settings.m_dateTimeConfiguration.value.GetParsers();
    EXPECT_TRUE(parsers.contains(0) && parsers.contains(1) && parsers.contains(2) && parsers.contains(3) &&
                parsers.contains(4) && parsers.contains(5) && parsers.contains(8));
    EXPECT_FALSE(parsers.contains(6) || parsers.contains(7));
  }
  std::filesystem::remove_all(folder);
}

// Imported as a user opens them: the stamps of the detected columns, the
// count that looks like a date kept as a column of values. The serials
// workbooks have their stamps only as "General" numbers under a date and
// time label, which the text alone does not show as stamps.
TEST(ExcelDateTimeWorkbook, ImportsTheStampsOfItsDateTimeColumns) {
  for (const char* name : {"stamps.xlsx", "stamps.xls", "serials.xlsx", "serials.xls"}) {
    SCOPED_TRACE(name);
    CWorkbookImporter importer;
    importer.SetCallbackReceiver(std::make_shared<testing_support::CStatusReceiver>());
    CTextFileReadSettings settings;
    settings.m_sFilePath = Fixture(name);
    CWorkbook workbook;
    const auto results = importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
    ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
    ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
    const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
    EXPECT_EQ(frame.GetNumberOfTimeSteps(), 3);
    EXPECT_EQ(date_time_functions::FormatISO8601DateTime(frame.GetStart()), "2020-01-31T10:00");
    std::string ids;
    for (const CDataColumn* column : frame.GetColumns()) {
      ids += "'" + column->GetID() + "' ";
    }
    for (const auto& [id, first, last] : {std::tuple{"Speed", 5.25f, 7.25f}, std::tuple{"Count", 43861.0f, 43863.0f}}) {
      const CDataColumn* column = frame.FindColumnByID(id);
      ASSERT_NE(column, nullptr) << id << " among " << ids;
      ASSERT_EQ(column->GetValues().size(), 3u) << id;
      EXPECT_FLOAT_EQ(column->GetValues().front(), first) << id;
      EXPECT_FLOAT_EQ(column->GetValues().back(), last) << id;
    }
  }
}

// A receiver that keeps the names of the tasks that ran.
class CTaskNamesReceiver : public testing_support::CStatusReceiver {
 public:
  void OnTaskFinished(const callbacks::CProgressTask& task) override { m_asTasks.push_back(task.GetTaskName()); }
  std::vector<std::string> m_asTasks;
};

TEST(ExcelDateTimeWorkbook, ShowsTheProgressOfTheDetectionAndOfTheRows) {
  const auto receiver = std::make_shared<CTaskNamesReceiver>();
  CWorkbookImporter importer;
  importer.SetCallbackReceiver(receiver);
  CTextFileReadSettings settings;
  settings.m_sFilePath = Fixture("serials.xlsx");
  CWorkbook workbook;
  ASSERT_TRUE(importer.ReadFileAddDatasetsToWorkbook(workbook, settings)->HasEffect());
  const auto ran = [&receiver](const std::string& name) {
    return std::find(receiver->m_asTasks.begin(), receiver->m_asTasks.end(), name) != receiver->m_asTasks.end();
  };
  EXPECT_TRUE(ran("TestExcelFileForDateTimeColumns"));
  EXPECT_TRUE(ran("ExportExcelFileRows"));
  EXPECT_TRUE(receiver->HasStatus("Reading Excel file: "));
}

}  // namespace
