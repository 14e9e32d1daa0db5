/*
 * Runs ExportSpreadsheetForImport on fixture workbooks and compares the result code and the text
 * file it leaves with what is expected. The fixture class gives each test its own temporary
 * folder, and Output() names the current text file in it. Tests that export both the ".xls" and
 * the ".xlsx" book call NextOutput() before each export, because an export onto an existing path
 * fails. The lambdas passed as callbacks record what they were given in local variables, which are
 * checked after the export has returned.
 */
#include "platform/spreadsheet_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_size_limit_test_helper.h"
#include "platform/files.h"

namespace {

// The fallback "testdata" is a relative path, so without AEOLYTE_TEST_DATA the fixtures are found
// only from the right working directory.
std::string Fixture(const std::string& name) {
  const char* folder = std::getenv("AEOLYTE_TEST_DATA");
  return std::string(folder != nullptr ? folder : "testdata") + "/import_formats/spreadsheet/" + name;
}

// GoogleTest constructs a new fixture object for each test, so the folder and the counter start
// afresh and no test sees another's files.
class SpreadsheetExport : public ::testing::Test {
 protected:
  // Runs after failed assertions too, so the text files go away with the folder whatever the
  // test's outcome.
  ~SpreadsheetExport() override { std::filesystem::remove_all(m_sFolder); }

  std::string Text() const {
    // Binary mode keeps line ends as they were written, so a comparison with "\n" is exact. A file
    // that does not open gives an empty string, not an error.
    std::ifstream input(Output(), std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
  }
  // A new path for every export, since an export never writes over a file.
  std::string Output() const { return m_sFolder + "sheet" + std::to_string(m_nOutput) + ".txt"; }
  void NextOutput() { ++m_nOutput; }

  // File names are appended without a separator, so this path has to end in one for them to land
  // inside the folder that the destructor removes.
  std::string m_sFolder = platform::CreateUniqueTempFolder("aeolyte_spreadsheet_");
  int m_nOutput = 0;
};

// The whole expected text of the first worksheet in both books: a header and six data rows, seven
// lines in all, which is the row count that the stop test expects to be told.
constexpr char kDataSheet[] =
    "Date/Time\tWS80m\tWD80m\n"
    "2021-03-01 00:10:00\t5.25\t180\n"
    "2021-03-01 00:20:00\t6.25\t190\n"
    "2021-03-01 00:30:00\t7.25\t200\n"
    "2021-03-01 00:40:00\t8.25\t210\n"
    "2021-03-01 00:50:00\t9.25\t220\n"
    "2021-03-01 01:00:00\t10.25\t230\n";

TEST_F(SpreadsheetExport, WritesTheFirstWorksheetOfEitherKindAsTabSeparatedRows) {
  for (const char* book : {"book.xls", "book.xlsx"}) {
    NextOutput();
    std::vector<std::string> offered;
    std::string error;
    // ASSERT leaves the whole test at the first failure, so a failing ".xls" export means that the
    // ".xlsx" book is not tried. The checks after it rely on a finished text file.
    ASSERT_EQ(platform::ExportSpreadsheetForImport(
                  Fixture(book), Output(),
                  [&offered](const std::vector<std::string>& names) {
                    offered = names;
                    // Outside the two names offered, so the export has to fall back to the first
                    // worksheet instead of failing.
                    return 99;
                  },
                  error),
              platform::kSpreadsheetExported)
        << book << ": " << error;
    EXPECT_EQ(offered, (std::vector<std::string>{"Data", "Notes"})) << book;
    EXPECT_EQ(Text(), kDataSheet) << book;
  }
}

TEST_F(SpreadsheetExport, WritesTheChosenWorksheetWithoutItsTabs) {
  for (const char* book : {"book.xls", "book.xlsx"}) {
    NextOutput();
    std::string error;
    // Index 1 is the second of the names, "Notes". Its second row is expected as "tab here" with a
    // blank, since a tab kept inside a cell would read as a column break.
    ASSERT_EQ(platform::ExportSpreadsheetForImport(
                  Fixture(book), Output(), [](const std::vector<std::string>&) { return 1; }, error),
              platform::kSpreadsheetExported)
        << book << ": " << error;
    EXPECT_EQ(Text(), "Site notes\ntab here\n") << book;
  }
}

// A cancelled choice of the worksheet ends the export with nothing
// written.
TEST_F(SpreadsheetExport, ACancelledChoiceWritesNothing) {
  for (const char* book : {"book.xls", "book.xlsx"}) {
    NextOutput();
    std::string error;
    EXPECT_EQ(platform::ExportSpreadsheetForImport(
                  Fixture(book), Output(), [](const std::vector<std::string>&) { return -1; }, error),
              platform::kSpreadsheetExportCancelled)
        << book;
    EXPECT_FALSE(std::filesystem::exists(Output())) << book;
  }
}

TEST_F(SpreadsheetExport, RefusesHostileAndUnreadableFilesWithoutLeavingText) {
  // Named like a workbook but holding plain text, so the extension alone must not be enough to get
  // it accepted.
  const std::string notABook = m_sFolder + "plain.xlsx";
  std::ofstream(notABook) << "not a zip";
  // All six paths share one output name. That works only because each failure leaves no file; one
  // left behind would make the next export fail for the wrong reason.
  for (const std::string& path :
       {Fixture("declared_too_large.xlsx"), Fixture("inflates_past_declared.xlsx"), Fixture("too_many_cells.xlsx"),
        notABook, m_sFolder + "missing.xls", Fixture("make_fixtures.py")}) {
    // Declared inside the loop so that a message from the previous path cannot satisfy the check
    // that this one gave a reason.
    std::string error;
    EXPECT_EQ(platform::ExportSpreadsheetForImport(path, Output(), {}, error), platform::kSpreadsheetExportFailed)
        << path;
    EXPECT_FALSE(error.empty()) << path;
    EXPECT_FALSE(std::filesystem::exists(Output())) << path;
  }
}

TEST_F(SpreadsheetExport, FailsWhenTheTextFileDoesNotWrite) {
  std::string error;
  // The folders in this path do not exist, so the text file cannot be created although the
  // workbook itself reads.
  EXPECT_EQ(platform::ExportSpreadsheetForImport(Fixture("book.xlsx"), m_sFolder + "no/such/folder/sheet.txt", {},
                                                 error),
            platform::kSpreadsheetExportFailed);
  // A file that already exists is never written over.
  std::ofstream(Output()) << "someone else's";
  EXPECT_EQ(platform::ExportSpreadsheetForImport(Fixture("book.xls"), Output(), {}, error),
            platform::kSpreadsheetExportFailed);
  EXPECT_EQ(Text(), "someone else's");
  // Without this the next export would fail because the file exists, and the write error would
  // never be reached.
  std::filesystem::remove(Output());
  {
    // A disk that takes 10 bytes: the failed write is seen and the part
    // written is removed.
    const platform::testing::CFileSizeLimit limit(10);
    EXPECT_EQ(platform::ExportSpreadsheetForImport(Fixture("book.xlsx"), Output(), {}, error),
              platform::kSpreadsheetExportFailed);
  }
  EXPECT_FALSE(std::filesystem::exists(Output()));
}

// The detection is shown the first rows with their number formats before
// anything is written, and the columns it names are written as stamps
// whatever their format.
TEST_F(SpreadsheetExport, ShowsTheFirstRowsToTheDetectionAndWritesTheColumnsItNames) {
  using platform::ESpreadsheetCellKind;
  // Both kinds give the cells' own format codes, and the time-formatted
  // stamp its whole value.
  for (const char* book : {"stamps.xlsx", "stamps.xls"}) {
    SCOPED_TRACE(book);
    NextOutput();
    platform::SpreadsheetRows shown;
    std::string error;
    const auto detect = [&shown](const platform::SpreadsheetRows& head) {
      // Copies the rows, since they are examined only after the export has returned.
      shown = head;
      // Column 6 holds plain "General" numbers, so its stamps in the text can come only from this
      // answer, not from the cells' formats.
      return platform::StampColumns{{7, platform::EStampColumn::Date}, {6, platform::EStampColumn::Time}};
    };
    ASSERT_EQ(platform::ExportSpreadsheetForImport(Fixture(book), Output(), {}, error, detect),
              platform::kSpreadsheetExported)
        << error;
    // These two assertions guard the indexing below: row 3 and column 8 must exist before they are
    // read.
    ASSERT_EQ(shown.size(), 4u);
    ASSERT_GE(shown[1].size(), 9u);
    EXPECT_EQ(shown[0][8].m_eKind, ESpreadsheetCellKind::Text);
    EXPECT_EQ(shown[0][8].m_sText, "Date and Time");
    EXPECT_EQ(shown[1][0].m_eKind, ESpreadsheetCellKind::Number);
    // Day 43861 plus ten hours, 43861.41666... The tolerance of 1e-6 day is less than a tenth of a
    // second.
    EXPECT_NEAR(shown[1][0].m_dNumber, 43861.0 + 10.0 / 24.0, 1e-6);
    EXPECT_EQ(shown[1][0].m_sNumberFormat, "yyyy-mm-dd hh:mm");
    EXPECT_EQ(shown[1][1].m_sNumberFormat, "dd.mm.yyyy");
    EXPECT_EQ(shown[1][2].m_sNumberFormat, "hh:mm:ss");
    // The format shows only a time, yet the detection must get the day as well; in the text the
    // same cell is written as "10:00:00".
    EXPECT_NEAR(shown[1][2].m_dNumber, 43861.0 + 10.0 / 24.0, 1e-6);
    EXPECT_DOUBLE_EQ(shown[3][6].m_dNumber, 7.25);
    EXPECT_EQ(shown[3][6].m_sNumberFormat, "General");
    const std::string text = Text();
    std::istringstream lines(text);
    std::string line;
    // The first call reads the header and the second overwrites it, so `line` ends up as the row
    // shown as shown[1]. Its last value stays a number despite the heading "Date and Time",
    // because column 8 was not named.
    std::getline(lines, line);
    std::getline(lines, line);
    // 5.25 days is 6 hours past midnight; 43861 is 2020-01-31.
    EXPECT_EQ(line,
              "2020-01-31 10:00:00\t2020-01-31\t10:00:00\t20200131\t31\t1000\t06:00:00\t2020-01-31\t43861.416666666664");
  }
}

// Every row is told with the worksheet's row count; a stop keeps the rows
// written until then as the text file.
TEST_F(SpreadsheetExport, StopsAfterTheRowWhereItIsToldToAndKeepsTheRowsWritten) {
  for (const char* book : {"book.xls", "book.xlsx"}) {
    SCOPED_TRACE(book);
    NextOutput();
    std::vector<std::uint64_t> counts;
    std::string error;
    const auto rowWritten = [&counts](std::uint64_t rowCount) {
      counts.push_back(rowCount);
      // True after the first row and false after the second. Exactly two entries in `counts`
      // therefore also prove that nothing is told after the stop.
      return counts.size() < 2;
    };
    ASSERT_EQ(platform::ExportSpreadsheetForImport(Fixture(book), Output(), {}, error, {}, rowWritten),
              platform::kSpreadsheetExported)
        << error;
    EXPECT_EQ(counts, (std::vector<std::uint64_t>{7, 7}));
    const std::string sheet(kDataSheet);
    // The inner find gives the end of the header, index 21, and the outer one the end of the first
    // data row, index 50. Adding 1 keeps that line break, so 51 characters are expected.
    const std::size_t secondLineEnd = sheet.find('\n', sheet.find('\n') + 1) + 1;
    EXPECT_EQ(Text(), sheet.substr(0, secondLineEnd));
  }
}

// A worksheet longer than the rows the detection is shown: it sees the
// first of them only, and the columns it names are stamps to the end.
TEST_F(SpreadsheetExport, ShowsTheDetectionTheFirstRowsOnlyOfALongWorksheet) {
  for (const char* book : {"long.xls", "long.xlsx"}) {
    SCOPED_TRACE(book);
    NextOutput();
    std::size_t shown = 0;
    std::string error;
    const auto detect = [&shown](const platform::SpreadsheetRows& head) {
      // Only the size is kept: it must be the limit of 100, not the 151 lines that the text ends
      // up with.
      shown = head.size();
      return platform::StampColumns{{0, platform::EStampColumn::DateTime}};
    };
    ASSERT_EQ(platform::ExportSpreadsheetForImport(Fixture(book), Output(), {}, error, detect),
              platform::kSpreadsheetExported)
        << error;
    EXPECT_EQ(shown, platform::kSpreadsheetHeadRows);
    const std::string text = Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 151);
    // The last row lies well past the rows shown, so its stamp proves that the answer holds to the
    // end. The leading "\n" ties the match to a whole line, and 44010 stays a number because only
    // column 0 was named.
    EXPECT_TRUE(text.ends_with("\n2020-02-01 10:50:00\t154.25\t44010\n")) << text.substr(text.size() - 80);
  }
}

}  // namespace
