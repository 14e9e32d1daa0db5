/*
 * Fills import and append results by hand, without running an import, and compares what
 * GetFileOpenSummary makes of them with the exact headline, details and flags. Import() turns a
 * short description of a file into a result, and a table of cases runs through it. The later tests
 * take up the limit on listed results, appends, cancelling, newer formats and database imports.
 * The expected sentences are the catalogue's, so a change of wording there has to be followed
 * here.
 */
#include "app/file_open_summary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/workbook_add_data_request.h"

namespace {

using aeolyx_engine_lib::CAppendResult;
using aeolyx_engine_lib::CModResultsFileImport;
using aeolyx_engine_lib::CWorkbookResultsAddData;
using aeolyx_engine_lib::CWorkbookSettingsAddData;

// The keys go into the results and the texts are what must come out. This text has no full stop
// while kEmptyText ends in one, and the expected strings add none.
constexpr char kNoNumberStyle[] = "WARNING_IMPORT_COULD_NOT_DETECT_NUMBER_STYLE";
constexpr char kNoNumberStyleText[] = "Could not detect the number style of the data file";
constexpr char kEmpty[] = "ERROR_IMPORT_FILE_EMPTY";
constexpr char kEmptyText[] = "The data file is empty.";
// 1.5 seconds.
constexpr std::int64_t kElapsed = 1'500'000'000;

// A file as a case describes it. The key and the detail are used for 2 (warnings) and 5 (error);
// with 1 they are ignored.
struct SFile {
  int m_iStatus;  // 1, 2 or 5
  std::string m_sKey;
  std::string m_sDetail;
};

// Builds the result by the same calls for errors and warnings that set its status, so the status
// is not assigned here.
CModResultsFileImport Import(const std::string& path, const SFile& file) {
  CModResultsFileImport result;
  result.m_sFilePath = path;
  if (file.m_iStatus == 5) {
    result.SetError(file.m_sKey, file.m_sDetail);
  } else if (file.m_iStatus == 2) {
    result.AddWarning(file.m_sKey, file.m_sDetail);
    // The second warning separates counting files from counting warnings: f0 and f2 with two each
    // give four detail lines, but the headline says 2 warnings.
    result.AddWarning("WARNING_IMPORT_UNKNOWN", "second");
  }
  return result;
}

struct SCase {
  const char* m_szName;
  std::vector<SFile> m_aFiles;  // imported from /d/f0.csv, /d/f1.csv, ...
  bool m_bShow;
  // True just for the cases with a failing file; warnings alone still show the box, with the
  // information icon.
  bool m_bWarningIcon;
  std::string m_sHeadline;
  std::string m_sDetails;
};

TEST(FileOpenSummaryTest, ImportsGiveTheHeadlineAndOneDetailLinePerWarningOfAnAffectedFile) {
  // A warning's detail follows its sentence in round brackets, an error's in single quotes. An
  // empty detail leaves out the brackets or quotes as well.
  const std::string numberStyleLine = std::string(kNoNumberStyleText) + " (line 7)\r\n";
  const std::string secondLine = "Unknown import warning (second)\r\n";
  const std::vector<SCase> cases = {
      {"one clean file", {{1, "", ""}}, false, false, "Successfully opened 'f0.csv' in 1,500 ms.", ""},
      {"two clean files", {{1, "", ""}, {1, "", ""}}, false, false, "Successfully opened 2 files in 1,500 ms.", ""},
      {"one file with warnings: the headline the first warning, the details each, no file name",
       {{2, kNoNumberStyle, "line 7"}},
       true,
       false,
       std::string("Encountered a warning while opening 'f0.csv': ") + kNoNumberStyleText,
       "Encountered a warning while opening 'f0.csv':\r\n\r\n" + numberStyleLine + secondLine},
      {"two files with warnings: file names, two spaces",
       {{2, kNoNumberStyle, "line 7"}, {1, "", ""}, {2, kNoNumberStyle, ""}},
       true,
       false,
       "Encountered 2 warnings while opening 3 files.",
       "Encountered 2 warnings while opening 3 files:\r\n\r\nf0.csv:  " + numberStyleLine + "f0.csv:  " +
           secondLine + "f2.csv:  " + kNoNumberStyleText + "\r\nf2.csv:  " + secondLine},
      {"one failing file, error with detail",
       {{5, kEmpty, "f0.csv"}},
       true,
       true,
       std::string("Failed to open 'f0.csv': ") + kEmptyText + " 'f0.csv'",
       "Failed to open 'f0.csv':\r\n\r\n" + std::string(kEmptyText) + " 'f0.csv'\r\n"},
      {"one failing file, no quoted tail without a detail",
       {{5, kEmpty, ""}},
       true,
       true,
       std::string("Failed to open 'f0.csv': ") + kEmptyText,
       "Failed to open 'f0.csv':\r\n\r\n" + std::string(kEmptyText) + "\r\n"},
      {"two files, one failing: one space after the name",
       {{1, "", ""}, {5, kEmpty, ""}},
       true,
       true,
       "Encountered an error while attempting to open 2 files",
       "Encountered an error while attempting to open 2 files:\r\n\r\nf1.csv: " + std::string(kEmptyText) + "\r\n"},
      {"an unknown key is shown as it is",
       {{5, "ERROR_NOT_IN_THE_CATALOGUE", ""}, {5, kEmpty, ""}},
       true,
       true,
       "Encountered 2 errors while attempting to open 2 files",
       "Encountered 2 errors while attempting to open 2 files:\r\n\r\nf0.csv: ERROR_NOT_IN_THE_CATALOGUE\r\nf1.csv: " +
           std::string(kEmptyText) + "\r\n"},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.m_szName);
    CWorkbookSettingsAddData settings;
    CWorkbookResultsAddData results;
    for (std::size_t i = 0; i < test.m_aFiles.size(); ++i) {
      // The path goes into the settings first because the next line reads it back, which keeps the
      // settings and the results in step, index by index.
      settings.m_asFiles.push_back("/d/f" + std::to_string(i) + ".csv");
      results.m_aImportResults.push_back(Import(settings.m_asFiles.back(), test.m_aFiles[i]));
    }
    // The time is in nanoseconds: 1,500,000,000 / 1,000,000 gives the 1,500 ms of the success
    // headlines. Headlines of warnings and errors carry no time.
    const SFileOpenSummary summary = GetFileOpenSummary(results, settings, {}, kElapsed);
    EXPECT_EQ(summary.m_bShow, test.m_bShow);
    EXPECT_EQ(summary.m_bWarningIcon, test.m_bWarningIcon);
    EXPECT_EQ(summary.m_sHeadline, test.m_sHeadline);
    EXPECT_EQ(summary.m_sDetails, test.m_sDetails);
  }
}

// The limit counts results, not lines: the 40 imports take 40 of the 50 places though they give 80
// warning lines, which leaves 10 for the appends, a0 to a9. The headline still counts all 60.
TEST(FileOpenSummaryTest, OnlyTheFirstFiftyResultsAreListed) {
  CWorkbookSettingsAddData settings;
  CWorkbookResultsAddData results;
  for (int i = 0; i < 40; ++i) {
    settings.m_asFiles.push_back("/d/i" + std::to_string(i) + ".csv");
    results.m_aImportResults.push_back(Import(settings.m_asFiles.back(), {2, kNoNumberStyle, ""}));
  }
  // Appends follow the imports in the count of results examined.
  for (int i = 0; i < 20; ++i) {
    settings.m_asFiles.push_back("/d/a" + std::to_string(i) + ".csv");
    CAppendResult append("/d/a" + std::to_string(i) + ".csv");
    // Unlike an import's, an append's detail must not reach the message; the last expectation
    // looks for this text.
    append.AddWarning(kNoNumberStyle, "not shown for appends");
    results.m_aAppendResults.push_back(append);
  }
  const SFileOpenSummary summary = GetFileOpenSummary(results, settings, {}, kElapsed);
  EXPECT_EQ(summary.m_sHeadline, "Encountered 60 warnings while opening 60 files.");
  const std::string& details = summary.m_sDetails;
  EXPECT_NE(details.find("a9.csv:  " + std::string(kNoNumberStyleText) + "\r\n"), std::string::npos);
  EXPECT_EQ(details.find("a10.csv"), std::string::npos);
  EXPECT_EQ(details.find("not shown"), std::string::npos);
}

// The steps share and change the same settings and results, so their order matters: each
// expectation relies on what the steps before it have set.
TEST(FileOpenSummaryTest, AppendsCancelsDatabaseImportsAndNewerFormats) {
  CWorkbookSettingsAddData settings;
  // The backslashes are part of the case: the headline must name later.aeolyx alone, whatever
  // platform the test runs on.
  settings.m_asFiles = {"C:\\data\\later.aeolyx"};
  CWorkbookResultsAddData results;
  results.m_aImportResults.push_back(Import(settings.m_asFiles.front(), {5, "ERROR_LFO_AEOLYX_DAMAGED", ""}));
  // A file of a newer format is named with the text after the last
  // separator of either kind.
  EXPECT_EQ(GetFileOpenSummary(results, settings, "7.0", kElapsed).m_sHeadline,
            "'later.aeolyx' is a new format file (version 7.0): The Aeolyte file appears to be damaged.");

  // The only append result's warning completes the headline.
  CWorkbookResultsAddData appended;
  appended.m_aAppendResults.emplace_back("/d/more.csv");
  appended.m_aAppendResults.back().AddWarning(kNoNumberStyle, "");
  settings.m_asFiles = {"/d/more.csv"};
  EXPECT_EQ(GetFileOpenSummary(appended, settings, {}, kElapsed).m_sHeadline,
            std::string("Encountered a warning while opening 'more.csv': ") + kNoNumberStyleText);

  // Cancelled: no message, and the append says so.
  appended.m_aAppendResults.back().m_eStatus = aeolyx_engine_lib::RESULT_STATUS_CANCELLED;
  // The warning added above is still in the result, so this also checks that cancelling takes
  // precedence over it.
  appended.m_sErrorKey = "ERROR_APPEND_PROCESS_CANCELLED";
  SFileOpenSummary cancelled = GetFileOpenSummary(appended, settings, {}, kElapsed);
  EXPECT_FALSE(cancelled.m_bShow);
  EXPECT_EQ(cancelled.m_sHeadline, "Append process cancelled.");
  // Here the error key stands alone, with no result beside it, and the sentence is expected in the
  // details.
  CWorkbookResultsAddData importCancelled;
  importCancelled.m_sErrorKey = "ERROR_IMPORT_CANCELLED";
  EXPECT_EQ(GetFileOpenSummary(importCancelled, settings, {}, kElapsed).m_sDetails, "Process cancelled.");

  // A database import names its datasets instead of files.
  CWorkbookSettingsAddData fromDatabase;
  fromDatabase.m_pDatabaseImportRequest = std::make_unique<aeolyx_engine_lib::SDatabaseImportRequest>();
  fromDatabase.m_pDatabaseImportRequest->m_aItems.push_back(aeolyx_engine_lib::MakeDatasetImportItem("db-17", "Mast 17"));
  // No results at all count as a failure. The headline then names the dataset by the first
  // argument, db-17, whereas the success below uses the second, Mast 17.
  EXPECT_EQ(GetFileOpenSummary({}, fromDatabase, {}, kElapsed).m_sHeadline, "Failed to import the `db-17` dataset");
  CWorkbookResultsAddData imported;
  // A default-constructed result, without path, warning or error, counts as a success.
  imported.m_aImportResults.emplace_back();
  EXPECT_EQ(GetFileOpenSummary(imported, fromDatabase, {}, kElapsed).m_sHeadline,
            "Successfully imported dataset `Mast 17` in 1,500 ms.");
  // Two items are now requested but there is still one result, so the 2 in the headline comes from
  // the request. With a single result its warning's sentence still completes the headline.
  fromDatabase.m_pDatabaseImportRequest->m_aItems.push_back(aeolyx_engine_lib::MakeDatasetImportItem("db-18", "Mast 18"));
  imported.m_aImportResults.back().AddWarning(kNoNumberStyle, "");
  EXPECT_EQ(GetFileOpenSummary(imported, fromDatabase, {}, kElapsed).m_sHeadline,
            std::string("Encountered a warning while importing 2 datasets: ") + kNoNumberStyleText);
}

}  // namespace
