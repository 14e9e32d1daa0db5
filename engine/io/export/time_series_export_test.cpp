/*
 * Exports small in-memory workbooks to text files in a temporary folder, reads the files back and
 * compares their lines with the expected ones. The fixture holds the workbook, the export settings
 * and a receiver of errors and status texts; a typical test changes the settings, runs Export and
 * then looks at the result code, the file and the receiver. Besides flags, time stamps, row
 * selection and resampling, the tests pin down what stays on disk when an export fails. The two
 * closing tests cover the registry of writers and the computing of stale columns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/kinds/kind_names.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "platform/file_size_limit_test_helper.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::AddExportDataset;
using testing::AddValueColumn;
using testing::CExportReceiver;
using testing::SetFlag;
using testing::SplitFields;
using testing::SplitLines;
using testing::T;

// M1 with six ten-minute steps from midnight UTC and one column Spd, whose
// third value is missing. Flags: step 1 Check, step 2 Check (on the missing
// value), step 3 Icing, step 4 Check and Icing. Check counts in
// calculations, Icing does not.
class TimeSeriesExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps test processes that run side by side apart. Tests within one process
    // share the name, so TearDown has to empty the place for the next one; some tests count the
    // folder's entries.
    m_folder = fs::temp_directory_path() / ("aeolyte_time_series_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    CDataset& dataset = AddExportDataset(m_workbook, "M1", "2020-01-01T00:00:00Z", 6);
    m_pColumn = &AddValueColumn(*dataset.m_pDataFrame, "Spd", {7.1234f, 8.0f, -999999.0f, 9.0f, 10.0f, 11.0f});
    // The two numbers are the first and last flagged step, both included and counted from 0. Step
    // 4 gets its second flag from a call of its own.
    SetFlag(*m_pColumn, "Check", 1, 2);
    SetFlag(*m_pColumn, "Icing", 3, 4);
    SetFlag(*m_pColumn, "Check", 4, 4);
    m_settings.m_eFormat = EExportKind::TIME_SERIES;
    m_settings.m_asDatasetIDs = {"M1"};
    m_settings.m_sFileName = (m_folder / "out.txt").string();
    m_settings.m_sMissingDataIndicator = "-";
    m_settings.m_bExportFileHeader = false;
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // Builds a new exporter per call, so one fixture can export repeatedly with changed settings.
  // The receiver is shared between the calls and keeps earlier errors until ClearExceptions.
  std::int32_t Export(bool preview = false) {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(preview, nullptr);
  }
  std::string Output() const { return testing::ReadTextFile(m_settings.m_sFileName); }
  // The value field of each data row.
  std::vector<std::string> ValueFields() const {
    std::vector<std::string> values;
    const std::vector<std::string> lines = SplitLines(Output());
    // Starts at 1 to pass over the heading. Field 0 of a row is the time stamp, so the first
    // column's value is field 1; at() throws if a row lacks it.
    for (std::size_t i = 1; i < lines.size(); ++i) {
      values.push_back(SplitFields(lines[i], '\t').at(1));
    }
    return values;
  }

  fs::path m_folder;
  CWorkbook m_workbook;
  CDataColumn* m_pColumn = nullptr;
  SFileExportSettings m_settings;
  std::shared_ptr<CExportReceiver> m_pReceiver = std::make_shared<CExportReceiver>();
};

TEST_F(TimeSeriesExport, FlagSelectionDecidesEachValue) {
  struct SCase {
    const char* name;
    std::set<std::string> included;
    std::set<std::string> excluded;
    std::vector<std::string> values;
  };
  // Expected values for steps 0 to 5. Included flags are alternatives: with Icing alone included,
  // step 4 is written as 10.000 although it also carries Check. An excluded flag wins over an
  // included one: with Check in both sets, step 3 (Icing) stays and step 4 (Check and Icing) goes.
  // Once a flag is included, unflagged steps drop out unless "<Unflagged data>" is named too.
  const std::vector<SCase> cases = {
      // The workbook's selection: Check and unflagged data in, Icing out. An
      // included flag on a missing value writes no number; a step carrying
      // Icing beside Check stays out.
      {"default", {}, {}, {"7.1234", "8.0000", "-", "-", "-", "11.000"}},
      {"only Icing", {"Icing"}, {}, {"-", "-", "-", "9.0000", "10.000", "-"}},
      {"Icing but not Check", {"Icing", "Check"}, {"Check"}, {"-", "-", "-", "9.0000", "-", "-"}},
      // Only flags to leave out: the usual selection without them.
      {"excluding Check", {}, {"Check"}, {"7.1234", "-", "-", "-", "-", "11.000"}},
      {"unflagged only", {"<Unflagged data>"}, {}, {"7.1234", "-", "-", "-", "-", "11.000"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_settings.m_setIncludedFlagIDs = c.included;
    m_settings.m_setExcludedFlagIDs = c.excluded;
    // Stops at a failure, since the file of the previous case would still be there and would be
    // compared instead.
    ASSERT_EQ(Export(), kExportSucceeded);
    EXPECT_EQ(ValueFields(), c.values);
  }
}

TEST_F(TimeSeriesExport, HeadingFlagFieldsAndTimeStamps) {
  m_settings.m_bExportFlagColumn = true;
  // Meaning 3 stamps a row with the end of its step: midnight plus ten minutes gives 00:10 for
  // step 0.
  m_settings.m_iTimeStampMeaning = 3;
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::vector<std::string> lines = SplitLines(Output());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Timestamp (UTC)\tSpd [m/s]\tSpd_flags");
  // The end of the first step; flags by their one-letter codes, ascending by ID.
  EXPECT_EQ(lines[1], "2020-01-01 00:10\t7.1234\t");
  EXPECT_EQ(lines[2], "2020-01-01 00:20\t8.0000\tC");
  EXPECT_EQ(lines[5], "2020-01-01 00:50\t-\tCI");
}

TEST_F(TimeSeriesExport, RowsByInclusionCriterion) {
  // Spd is missing at step 2 and withheld for Icing at steps 3 and 4; Dir is missing at step 3. So
  // step 3 has no value at all, steps 2 and 4 have Dir alone, and steps 0, 1 and 5 have both. A
  // value withheld by its flag counts as no data here.
  AddValueColumn(*m_workbook.GetDataset("M1")->m_pDataFrame, "Dir", {1, 2, 3, -999999.0f, 5, 6});
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Spd"}, {"M1", "", "Dir"}};
  const std::vector<std::pair<ETimeStepInclusionCriterion, std::size_t>> cases = {
      {ETimeStepInclusionCriterion::ALL_TIME_STEPS, 6},
      {ETimeStepInclusionCriterion::CONTAINING_SOME_DATA, 5},  // all but step 3
      {ETimeStepInclusionCriterion::CONTAINING_ALL_DATA, 3},   // steps 0, 1 and 5
      {ETimeStepInclusionCriterion::NA, 0}};
  for (const auto& [criterion, rows] : cases) {
    m_settings.m_eTimeStepInclusionCriterion = criterion;
    ASSERT_EQ(Export(), kExportSucceeded);
    // One more line than rows, for the heading. With NA the export still succeeds and writes the
    // heading alone.
    EXPECT_EQ(SplitLines(Output()).size(), rows + 1) << static_cast<int>(criterion);
  }
}

TEST_F(TimeSeriesExport, HeaderNotes) {
  m_settings.m_bExportFileHeader = true;
  m_settings.m_bExportFlagColumn = true;
  m_workbook.GetDataset("M1")->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_sSiteDescription = "Hill top";
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::vector<std::string> lines = SplitLines(Output());
  ASSERT_GE(lines.size(), 20u);
  // rfind with position 0 tests for a prefix; the rest of the line is left unchecked.
  EXPECT_EQ(lines[0].rfind("Created ", 0), 0u);
  EXPECT_EQ(lines[1], "");
  const std::vector<std::string> expected = {"Site name: M1",
                                             "Site description: Hill top",
                                             "Latitude: unknown",
                                             "Longitude: unknown",
                                             "Elevation: unknown",
                                             "Time zone: UTC",
                                             "",
                                             "Included flags: <Unflagged data>, Check",
                                             "Excluded flags: Icing",
                                             "",
                                             "Time stamps indicate the beginning of the time step.",
                                             "",
                                             "Flag abbreviations:",
                                             "  Check = C",
                                             "  Icing = I",
                                             "",
                                             "Timestamp (UTC)\tSpd [m/s]\tSpd_flags"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + expected.size()), expected);
}

TEST_F(TimeSeriesExport, TimeStampForms) {
  // The exporter is made before the settings change, so the expected texts also show that it reads
  // the fixture's settings at the time of the call. No file is written here.
  CWorkbookExporter exporter(m_workbook, m_settings);
  const CSmartSegment grid(*m_workbook.GetDataset("M1")->m_pDataFrame);
  m_settings.m_eDateFormatPattern = EDateFormatPattern::DDMMYYYY;
  m_settings.m_dateDelimiter = '/';
  m_settings.m_eTimeFormatPattern = ETimeFormatPattern::HH;
  EXPECT_EQ(exporter.GetRowTimeStampText(grid, 5), "01/01/2020 00:50:00");
  m_settings.m_dateDelimiter = kNoDateDelimiter;
  m_settings.m_eTimeFormatPattern = ETimeFormatPattern::HHMM;
  // Meaning 2 stamps the middle of the step: half of ten minutes after midnight is 00:05, written
  // 0005 without a delimiter.
  m_settings.m_iTimeStampMeaning = 2;
  EXPECT_EQ(exporter.GetRowTimeStampText(grid, 0), "01012020 0005");
}

TEST_F(TimeSeriesExport, ExportGridKeepsOnlyTheZone) {
  CDataset& east = AddExportDataset(m_workbook, "East", "2020-06-01T00:00:00+02:00", 6);
  AddValueColumn(*east.m_pDataFrame, "Spd", std::vector<float>(6, 1.0f));
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"East", "", "Spd"}};
  m_settings.m_iExportTimeStepInMinutes = 60;
  const CTimeContext grid = CWorkbookExporter(m_workbook, m_settings).GetExportTimeContext();
  // The step is in microseconds: 60 minutes x 60 seconds x 1,000,000.
  EXPECT_EQ(grid.GetTimeStep(), 3'600'000'000);
  // The grid's origin is a fixed midnight in the dataset's zone, not the dataset's own start; the
  // offset of two hours is what it takes over.
  EXPECT_TRUE(grid.GetReferenceDate() == T("1900-01-01T00:00:00+02:00"));
  // The column comes from the dataset's frame resampled onto that grid: one
  // hour, the mean of its six steps, stamped in the zone.
  ASSERT_EQ(Export(), kExportSucceeded);
  const CDataColumn* hourly = m_workbook.GetResampledDataColumn({"East", "", "Spd"}, grid);
  ASSERT_NE(hourly, nullptr);
  // The expected label is read from the resampled column itself, so the test does not depend on
  // how such a column is named.
  EXPECT_EQ(SplitLines(Output()), (std::vector<std::string>{"Timestamp (UTC+02)\t" + hourly->GetLabel(false) + " [m/s]",
                                                            "2020-06-01 00:00\t1.0000"}));
}

// With -1 the text has five significant digits: 123.456 becomes 123.46, and the leading zeros of
// 0.0012340 do not count. The integer part is not cut, so 12345.6 rounds to 12346. A positive
// second argument sets the decimals instead, as 2 does for -7.50.
TEST(ExportValueText, SignificantDigitsAndDecimals) {
  EXPECT_EQ(CWorkbookExporter::FormatExportValue(123.456f, -1, false), "123.46");
  EXPECT_EQ(CWorkbookExporter::FormatExportValue(0.001234f, -1, false), "0.0012340");
  EXPECT_EQ(CWorkbookExporter::FormatExportValue(0.0f, 0, false), "0.0000");
  EXPECT_EQ(CWorkbookExporter::FormatExportValue(12345.6f, -1, false), "12346");
  EXPECT_EQ(CWorkbookExporter::FormatExportValue(-7.5f, 2, false), "-7.50");
}

TEST_F(TimeSeriesExport, PreviewStopsAfterItsRows) {
  CDataset& big = AddExportDataset(m_workbook, "Big", "2020-01-01T00:00:00Z", 5000);
  AddValueColumn(*big.m_pDataFrame, "Spd", std::vector<float>(5000, 5.0f));
  m_settings.m_asDatasetIDs = {"Big"};
  ASSERT_EQ(Export(true), kExportSucceeded);
  // A full export would have 5001 lines, the heading and 5000 rows; the preview ends at 1003 lines
  // in all.
  EXPECT_EQ(SplitLines(Output()).size(), 1003u);
}

TEST_F(TimeSeriesExport, NoColumnFailsWithItsKey) {
  // A key that finds no column is passed over, which leaves the writer with an empty list. It then
  // returns false, and no file appears under the target name.
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Unknown"}};
  EXPECT_EQ(Export(), kExportFailed);
  EXPECT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"));
  EXPECT_FALSE(fs::exists(m_settings.m_sFileName));
}

// An export that fails on the way, by the writer's own error or by a full
// disk, leaves the earlier file of that name whole and no working file
// beside it; one that succeeds replaces it.
TEST_F(TimeSeriesExport, FailedExportKeepsTheEarlierFile) {
  struct SCase {
    const char* name;
    std::vector<TriKey> columns;
    std::uint64_t fileSizeLimit;  // 0: none
    const char* errorKey;
  };
  // The limit of 40 bytes is passed early: the heading line takes 26 bytes and the first row 24,
  // so the output breaks off after some text has already been produced.
  const std::vector<SCase> cases = {
      {"writer's error", {{"M1", "", "Unknown"}}, 0, "ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"},
      {"full disk", {{"M1", "", "Spd"}}, 40, "ERROR_EXPORT_UNABLE_TO_WRITE_FILE"},
  };
  for (const SCase& c : cases) {
    // The temporary stream closes at the end of the statement, so the earlier text is on disk
    // before the export starts and before the size limit applies.
    std::ofstream(m_settings.m_sFileName) << "an earlier export";
    m_settings.m_oakColumnsToExport = c.columns;
    m_pReceiver->ClearExceptions();
    {
      // Destroyed at the end of this block, before the file is read back and before the next case
      // writes its own earlier file.
      std::optional<platform::testing::CFileSizeLimit> full;
      if (c.fileSizeLimit > 0) {
        full.emplace(c.fileSizeLimit);
      }
      EXPECT_EQ(Export(), kExportFailed) << c.name;
    }
    EXPECT_TRUE(m_pReceiver->HasError(c.errorKey)) << c.name;
    EXPECT_EQ(Output(), "an earlier export") << c.name;
    // One entry is the target itself; a working file left behind would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1) << c.name;
  }
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Spd"}};
  ASSERT_EQ(Export(), kExportSucceeded);
  EXPECT_EQ(SplitLines(Output()).size(), 7u);
}

// A target beside which no working file can be made fails with the write
// key, the path and the system's reason, and writes nothing anywhere.
TEST_F(TimeSeriesExport, ATargetThatCannotBeMadeSaysWhy) {
  std::ofstream(m_folder / "plain.txt") << "a file";
  const struct {
    const char* name;
    fs::path target;
  } cases[] = {
      {"no such folder", m_folder / "missing" / "export.txt"},
      {"under a file", m_folder / "plain.txt" / "export.txt"},
      {"a folder", m_folder},
  };
  // A valid column, so that the failure comes from the target path and not from the writer's own
  // check.
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Spd"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_settings.m_sFileName = c.target.string();
    // GetFirstException below must be the one of this case, not of the case before.
    m_pReceiver->ClearExceptions();
    EXPECT_EQ(Export(), kExportFailed);
    ASSERT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_UNABLE_TO_WRITE_FILE"));
    const std::string detail = m_pReceiver->GetFirstException().GetDetail();
    EXPECT_EQ(detail.rfind(c.target.string() + ": ", 0), 0u) << detail;
    // Longer than the path and the two characters ": " means that a reason follows them.
    EXPECT_GT(detail.size(), c.target.string().size() + 2) << "no reason";
    // The one entry is plain.txt, so neither a target nor a working file was made in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
  }
}

TEST_F(TimeSeriesExport, DatasetListChecks) {
  m_settings.m_asDatasetIDs.clear();
  EXPECT_EQ(Export(), kExportFailed);
  EXPECT_FALSE(fs::exists(m_settings.m_sFileName));
  EXPECT_EQ(m_pReceiver->m_asStatus.at(0), "ERROR: no dataset(s) to export");

  // An unknown dataset ID in the list does not fail the export while the chosen column can still
  // be found.
  m_settings.m_asDatasetIDs = {"Nope", "M1"};
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Spd"}};
  EXPECT_EQ(Export(), kExportSucceeded);
  EXPECT_EQ(m_pReceiver->m_asStatus.back(), "Successful export to `" + m_settings.m_sFileName + "`\n");
}

// A kind without a writer fails and leaves the file it would have written
// as it was: kinds 0 and 8 have none by design, the other (9) says so.
TEST_F(TimeSeriesExport, KindsWithoutWriters) {
  std::ofstream(m_settings.m_sFileName) << "kept";
  for (const EExportKind kind : {EExportKind::SAM}) {
    m_settings.m_eFormat = kind;
    m_pReceiver->ClearExceptions();
    EXPECT_EQ(Export(), kExportFailed) << static_cast<int>(kind);
    EXPECT_TRUE(m_pReceiver->HasError(kExportKindNotAvailableKey)) << static_cast<int>(kind);
  }
  m_pReceiver->ClearExceptions();
  m_settings.m_eFormat = EExportKind::CUSTOM_ALDO_VESKERMAN;
  EXPECT_EQ(Export(), kExportFailed);
  // This kind fails as well, but without the "not available" error that SAM reports.
  EXPECT_FALSE(m_pReceiver->HasError(kExportKindNotAvailableKey));
  EXPECT_EQ(Output(), "kept");
  // NETCDF does have a writer; its preview is expected to fail and to leave no file.
  m_settings.m_eFormat = EExportKind::NETCDF;
  m_settings.m_sFileName = (m_folder / "preview.nc").string();
  EXPECT_EQ(Export(true), kExportFailed);
  EXPECT_FALSE(fs::exists(m_settings.m_sFileName));
}

// The writers as the io layer registers them, under the kinds' stored names.
TEST(ExportWriters, RegisteredUnderTheKindsNames) {
  for (std::int32_t code = 0; code <= 21; ++code) {
    const auto kind = static_cast<EExportKind>(code);
    // The kinds that must have a writer. The check runs both ways over codes 0 to 21, so
    // registering or dropping a writer for one of them means changing this list too. A kind
    // without a writer has an empty registered name.
    const bool built = kind == EExportKind::TIME_SERIES || kind == EExportKind::NETCDF || kind == EExportKind::TAB ||
                       kind == EExportKind::WINDSIM_TWS || kind == EExportKind::WINDSIM_WWS ||
                       kind == EExportKind::METEODYN_TIMSIGMA || kind == EExportKind::WINDFARMER_WTI ||
                       kind == EExportKind::MGM || kind == EExportKind::LAYOUTRA || kind == EExportKind::EPE ||
                       kind == EExportKind::BKRO ||
                       kind == EExportKind::COMBINED_DATA || kind == EExportKind::WRA ||
                       kind == EExportKind::RSD_CALIBRATION || kind == EExportKind::XML || kind == EExportKind::JSON ||
                       kind == EExportKind::AEOLYX || kind == EExportKind::REPRESENTATIVE_YEAR ||
                       kind == EExportKind::XML_FOR_REGRESSION;
    ASSERT_EQ(FindExportWriter(kind) != nullptr, built) << code;
    EXPECT_EQ(GetExportWriterRegisteredName(kind), built ? GetEnumName(ExportKindNames, code) : std::string_view())
        << code;
  }
  EXPECT_TRUE(FindExportWriter(EExportKind::NETCDF)->m_bMakesItsOwnFile);
  EXPECT_TRUE(FindExportWriter(EExportKind::AEOLYX)->m_bMakesItsOwnFile);
  EXPECT_FALSE(FindExportWriter(EExportKind::TIME_SERIES)->m_bMakesItsOwnFile);
}

// A change that leaves the calculated columns stale (without values until
// they are computed) does not empty them in an export: the exporter
// computes them first, and writes what it writes of computed ones.
TEST(TimeSeriesExportOfStaleColumns, WritesTheComputedValues) {
  const fs::path folder = fs::temp_directory_path() / ("aeolyte_stale_export_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  CWorkbook workbook;
  CDataFrame* frame = testing::AddGenericDemoMast(workbook);
  ASSERT_NE(frame, nullptr);
  SFileExportSettings settings;
  settings.m_eFormat = EExportKind::TIME_SERIES;
  settings.m_asDatasetIDs = {"mast_10min_demo"};
  // The header would bring the Created line into a comparison of two whole files.
  settings.m_bExportFileHeader = false;
  const auto exportTo = [&](const char* name) {
    settings.m_sFileName = (folder / name).string();
    CWorkbookExporter exporter(workbook, settings);
    EXPECT_EQ(exporter.ExportToTextFile(false, nullptr), kExportSucceeded);
    return testing::ReadTextFile(settings.m_sFileName);
  };
  const std::string computed = exportTo("computed.txt");
  std::size_t stale = 0;
  {
    // Opening and closing a changer without changing a value is enough to leave calculated columns
    // stale.
    CDataFrameChangerBasic changer(*frame);
  }
  for (const CDataColumn* column : frame->GetColumns()) {
    stale += column->IsCalculated() && !column->GetCalculator()->IsUpToDate() ? 1 : 0;
  }
  // Without a stale column the comparison below would hold trivially and prove nothing.
  ASSERT_GT(stale, 0u);
  EXPECT_EQ(exportTo("stale.txt"), computed);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace aeolyx_engine_lib
