#include "app/command_line_mode.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_helpers.h"
#include "app/message_catalogue.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace {

using namespace aeolyx_engine_lib;
using app_testing::CampbellFile;
using app_testing::CStartedApp;
using app_testing::GenericFile;

const char* const kUsage =
    "\nUsage:\n"
    "\taeolyte -open \"datafile\" -save \"filename.aeolyx\"\n"
    "\taeolyte -open \"filename.aeolyx\" -exportnds \"outfile.nc\" [-alldatasetsnumeric] [-schema \"NDS1.0\"]\n"
    "\taeolyte -help";

// The last line of standard error: the key with its sentence.
std::string ErrorLine(const std::string& key) {
  const std::string sentence = CMessageCatalogue::Get().GetMessage(key);
  return key + (sentence == key ? "" : ": " + sentence) + "\n";
}

// What one run of the mode gave.
struct SRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

SRun RunProgram(const std::vector<std::string>& arguments) {
  CStartedApp started(arguments);
  EXPECT_EQ(started.Branch(), CAeolyteApp::EStartupBranch::COMMAND_LINE);
  std::ostringstream out;
  std::ostringstream err;
  SRun run;
  run.exitCode = RunCommandLineMode(started.App(), started.App().GetCommandLineInfo(), out, err);
  // A run without a window puts nothing on the recent-file list.
  EXPECT_EQ(started.App().GetRecentFileList()->GetCount(), 0u);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Workbook files made once for the suite from the real logger files: one
// dataset, two datasets, two datasets of which the second shows no column,
// and one dataset that is not active.
class CommandLineMode : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_pFolder = std::make_unique<file_functions::CTemporaryFolder>("aeolyte_cli_");
    Save("one.aeolyx", {GenericFile()});
    Save("two.aeolyx", {GenericFile(), CampbellFile()});
    Save("hidden.aeolyx", {GenericFile(), CampbellFile()}, [](CWorkbook& workbook) {
      for (const auto& column : workbook.GetAllDatasets()[1]->m_pDataFrame->GetColumns()) {
        column->GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
      }
    });
    Save("inactive.aeolyx", {GenericFile()},
         [](CWorkbook& workbook) { workbook.GetAllDatasets()[0]->m_bActive = false; });
    std::filesystem::copy_file(Path("one.aeolyx"), Path("one.AEOLYX"));
    std::ofstream(Path("data.txt")) << "not a workbook";
  }
  static void TearDownTestSuite() { s_pFolder.reset(); }

  static std::string Path(const std::string& name) { return s_pFolder->GetPath() + name; }

  static void Save(const std::string& name, const std::vector<std::string>& files,
                   const std::function<void(CWorkbook&)>& adjust = {}) {
    CWorkbook workbook;
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = files;
    AddDataToWorkbook(workbook, request, nullptr);
    ASSERT_EQ(workbook.GetAllDatasets().size(), files.size());
    if (adjust) {
      adjust(workbook);
    }
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(Path(name), workbook,
                                              MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));
  }

  static std::unique_ptr<file_functions::CTemporaryFolder> s_pFolder;
};

std::unique_ptr<file_functions::CTemporaryFolder> CommandLineMode::s_pFolder;

// Each command line with the key written to both streams, the exit code,
// the files it writes and those it must not write ("{}" is the suite's
// folder; every path is absolute, so a value that begins with "/" is never
// taken for a switch).
TEST_F(CommandLineMode, KeysAndExitCodesOfEachCommandLine) {
  struct SCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::string key;
    std::vector<std::string> written;
    std::vector<std::string> notWritten;
  };
  const std::vector<SCase> cases = {
      {{"-help"}, 0, kUsage, {}, {}},
      // An unknown flag, or a flag without its value: the usage text.
      {{"-frobnicate"}, 1, kUsage, {}, {}},
      {{"-open", "{}one.aeolyx", "-save"}, 1, kUsage, {}, {}},
      {{"-open", "{}one.aeolyx", "-exportnds", "{}x.nc", "-verbose"}, 1, kUsage, {}, {"x.nc"}},
      {{"-schema", "NDS1.0"}, 1, "", {}, {}},
      {{"-open", "{}one.aeolyx", "-save", "{}resaved.aeolyx"}, 0, "", {"resaved.aeolyx"}, {}},
      {{"-open", "{}missing.aeolyx", "-save", "{}m.aeolyx"}, 1, "ERROR_CLI_FAILURE", {}, {"m.aeolyx"}},
      {{"-open", "{}one.aeolyx", "-save", "{}only.aeolyx", "-exportnds", "{}only.nc"},
       0,
       "",
       {"only.aeolyx"},
       {"only.nc"}},
      {{"-OPEN", "{}one.aeolyx", "-ExportNDS", "{}one.nc"}, 0, "", {"one.nc"}, {}},
      {{"-open", "{}one.aeolyx", "-exportnds", "{}schema.nc", "-schema", "CF-1.8"}, 0, "", {"schema.nc"}, {}},
      {{"-open", "{}one.aeolyx", "-exportnds", "{}single.nc", "-alldatasetsnumeric"}, 0, "", {"single.nc"}, {}},
      {{"-open", "{}one.AEOLYX", "-exportnds", "{}upper.nc"},
       1,
       "ERROR_NETCDF_EXPORT_AEOLYX_INPUT_FILE_REQUIRED",
       {},
       {"upper.nc"}},
      {{"-open", "{}data.txt", "-exportnds"}, 1, kUsage, {}, {}},
      {{"-open", "{}one.aeolyx", "-exportnds"}, 1, kUsage, {}, {}},
      {{"-open", "{}missing.aeolyx", "-exportnds", "{}m.nc"},
       1,
       "ERROR_NETCDF_EXPORT_FAILED_TO_OPEN_INPUT_FILE",
       {},
       {"m.nc"}},
      // No one dataset for the one file: none active, or several without
      // the flag that numbers the files.
      {{"-open", "{}two.aeolyx", "-exportnds", "{}two.nc"},
       1,
       "ERROR_NETCDF_EXPORT_NO_DATASETS_FOUND",
       {},
       {"two.nc", "two__0.nc"}},
      {{"-open", "{}inactive.aeolyx", "-exportnds", "{}inactive.nc"},
       1,
       "ERROR_NETCDF_EXPORT_NO_DATASETS_FOUND",
       {},
       {"inactive.nc"}},
      {{"-open", "{}inactive.aeolyx", "-exportnds", "{}inactive.nc", "-alldatasetsnumeric"},
       1,
       "ERROR_NETCDF_EXPORT_NO_DATASETS_FOUND",
       {},
       {"inactive.nc", "inactive__0.nc"}},
      {{"-open", "{}two.aeolyx", "-exportnds", "{}c.nc", "-alldatasetsnumeric"},
       0,
       "",
       {"c__0.nc", "c__1.nc"},
       {"c.nc"}},
      {{"-open", "{}two.aeolyx", "-exportnds", "{}noext", "-alldatasetsnumeric"}, 0, "", {"noext__0", "noext__1"}, {}},
      {{"-open", "{}one.aeolyx", "-exportnds", "{}no/such/folder/x.nc"},
       1,
       "ERROR_NETCDF_EXPORT_IO_RESULT_FAILURE",
       {},
       {}},
      // A dataset without a column to write fails its export, and with it
      // the whole numbered export; the other dataset's file is written.
      {{"-open", "{}hidden.aeolyx", "-exportnds", "{}h.nc", "-alldatasetsnumeric"},
       1,
       "ERROR_NETCDF_EXPORT_IO_RESULT_FAILURE",
       {"h__0.nc"},
       {"h__1.nc"}},
  };
  const std::string folder = Path("");
  for (const SCase& c : cases) {
    std::vector<std::string> arguments;
    std::string line;
    for (const std::string& argument : c.arguments) {
      arguments.push_back(argument.rfind("{}", 0) == 0 ? folder + argument.substr(2) : argument);
      line += argument + " ";
    }
    SCOPED_TRACE(line);
    const SRun run = RunProgram(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // The key is a whole line, so that the keys of two runs never meet.
    const std::string keyLine = c.key.empty() ? "" : c.key + "\n";
    EXPECT_EQ(run.out, keyLine);
    // Standard error ends with the key and its sentence, after the reasons
    // of a failure; every failure's key has its sentence.
    const std::string errorLine = c.key.empty() ? "" : ErrorLine(c.key);
    EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), errorLine.size())), errorLine);
    if (c.exitCode == 0) {
      EXPECT_EQ(run.err, errorLine);
    }
    if (c.key.starts_with("ERROR_")) {
      EXPECT_NE(errorLine, c.key + "\n");
    }
    for (const std::string& name : c.written) {
      EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
    }
    for (const std::string& name : c.notWritten) {
      EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
    }
  }
  // A person reading the terminal learns what to do, not only the key.
  const SRun upper = RunProgram({"-open", folder + "one.AEOLYX", "-exportnds", folder + "upper.nc"});
  EXPECT_EQ(upper.err,
            "ERROR_NETCDF_EXPORT_AEOLYX_INPUT_FILE_REQUIRED: The file given to -open must be an Aeolyte workbook "
            "(.aeolyx) for a NetCDF export; import a logger file with -save first.\n");
}

// Why a run failed: each reason on standard error with the engine's key and
// its sentence, before the job's key.
TEST_F(CommandLineMode, FailuresSayWhyWithKeyAndSentence) {
  {
    std::ifstream whole(Path("one.aeolyx"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    std::ofstream(Path("damaged.aeolyx"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  std::ofstream(Path("locked.aeolyx")) << "kept";
  std::filesystem::permissions(Path("locked.aeolyx"), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);
  std::filesystem::create_directories(Path("folder.aeolyx"));
  const struct {
    std::vector<std::string> arguments;
    std::string key;
    std::string reason;
  } cases[] = {
      {{"-open", Path("damaged.aeolyx"), "-save", Path("d.aeolyx")},
       "ERROR_CLI_FAILURE",
       "ERROR_LFO_AEOLYX_DAMAGED: The Aeolyte file appears to be damaged.\n"},
      {{"-open", Path("damaged.aeolyx"), "-exportnds", Path("d.nc")},
       "ERROR_NETCDF_EXPORT_FAILED_TO_OPEN_INPUT_FILE",
       "ERROR_LFO_AEOLYX_DAMAGED: The Aeolyte file appears to be damaged.\n"},
      {{"-open", Path("missing.csv"), "-save", Path("m.aeolyx")},
       "ERROR_CLI_FAILURE",
       "ERROR_IMPORT_COULD_NOT_OPEN_FILE: Could not open the data file. (" + Path("missing.csv") +
           ": the file does not exist)\n"},
      {{"-open", Path("missing.aeolyx"), "-exportnds", Path("m.nc")},
       "ERROR_NETCDF_EXPORT_FAILED_TO_OPEN_INPUT_FILE",
       "ERROR_IMPORT_COULD_NOT_OPEN_FILE: Could not open the data file. (" + Path("missing.aeolyx") +
           ": the file does not exist)\n"},
      {{"-open", Path("folder.aeolyx"), "-save", Path("f.aeolyx")},
       "ERROR_CLI_FAILURE",
       "ERROR_IMPORT_COULD_NOT_OPEN_FILE: Could not open the data file. (" + Path("folder.aeolyx") +
           ": it is a folder, not a file)\n"},
      // A new file in a folder that does not exist: the folder is named, and
      // there was nothing to replace.
      {{"-open", Path("one.aeolyx"), "-save", Path("no/such/folder.aeolyx")},
       "ERROR_CLI_FAILURE",
       "ERROR_SAVE_FOLDER_MISSING: The folder chosen for the workbook does not exist; choose an existing folder. (" +
           Path("no/such/folder.aeolyx") + ": the folder " + Path("no/such") + " does not exist)\n"},
      {{"-open", Path("one.aeolyx"), "-save", Path("locked.aeolyx")},
       "ERROR_CLI_FAILURE",
       "ERROR_SAVE_TARGET_WRITE_PROTECTED: The file is write-protected, so Aeolyte did not replace it; save under "
       "another name or make the file writable. (" +
           Path("locked.aeolyx") + ": the file is write-protected)\n"},
      {{"-open", Path("one.aeolyx"), "-save", Path("folder.aeolyx")},
       "ERROR_CLI_FAILURE",
       "ERROR_SAVE_TARGET_IS_A_FOLDER: The name chosen for the workbook is that of a folder; choose a file name. (" +
           Path("folder.aeolyx") + ": it is a folder, not a file)\n"},
      // One refusal in one sentence, which names the flag that numbers the
      // files.
      {{"-open", Path("two.aeolyx"), "-exportnds", Path("two.nc")}, "ERROR_NETCDF_EXPORT_NO_DATASETS_FOUND", ""},
      {{"-frobnicate", "x"}, kUsage, "ERROR_CLI_UNKNOWN_FLAG: The command line holds a flag that Aeolyte does not know. (-frobnicate)\n"},
      {{"-open", Path("one.aeolyx"), "-save"},
       kUsage,
       "ERROR_CLI_FLAG_WITHOUT_VALUE: A flag of the command line lacks its value. (-save)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const SRun run = RunProgram(c.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, c.key + "\n");
    EXPECT_EQ(run.err, c.reason + ErrorLine(c.key));
  }
  EXPECT_NE(ErrorLine("ERROR_NETCDF_EXPORT_NO_DATASETS_FOUND").find("add -alldatasetsnumeric"), std::string::npos);
  std::ifstream locked(Path("locked.aeolyx"));
  std::string kept;
  locked >> kept;
  EXPECT_EQ(kept, "kept");
  // No working file was left beside the refused targets.
  for (const auto& entry : std::filesystem::directory_iterator(Path(""))) {
    EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos) << entry.path();
  }
  std::filesystem::permissions(Path("locked.aeolyx"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

// An input the user may not read, and a new file in a folder that takes
// none: each names the file and the reason, and the folder's refusal does
// not speak of a file to replace. The superuser reads and writes anything.
TEST_F(CommandLineMode, FilesThePermissionsKeepOutAreNamedWithTheReason) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "the superuser reads and writes any file";
  }
  namespace fs = std::filesystem;
  fs::copy_file(Path("one.aeolyx"), Path("unreadable.aeolyx"), fs::copy_options::overwrite_existing);
  fs::permissions(Path("unreadable.aeolyx"), fs::perms::none);
  fs::create_directories(Path("closed"));
  fs::permissions(Path("closed"), fs::perms::owner_read | fs::perms::owner_exec);
  const struct {
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      {{"-open", Path("unreadable.aeolyx"), "-save", Path("u.aeolyx")},
       "ERROR_IMPORT_COULD_NOT_OPEN_FILE: Could not open the data file. (" + Path("unreadable.aeolyx") +
           ": Aeolyte has no permission to read it)\n"},
      {{"-open", Path("one.aeolyx"), "-save", Path("closed/new.aeolyx")},
       "ERROR_SAVE_FOLDER_WRITE_PROTECTED: Aeolyte may not write in the folder chosen for the workbook, so it saved "
       "nothing there; save in another folder or make the folder writable. (" +
           Path("closed/new.aeolyx") + ": Aeolyte has no permission to write in the folder " + Path("closed") +
           ")\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    const SRun run = RunProgram(c.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.reason + ErrorLine("ERROR_CLI_FAILURE"));
  }
  EXPECT_TRUE(fs::is_empty(Path("closed")));
  fs::permissions(Path("closed"), fs::perms::owner_all);
  fs::permissions(Path("unreadable.aeolyx"), fs::perms::owner_read | fs::perms::owner_write);
}

// The workbook-file export of one of two datasets opens as a new user
// opens it: "-open copy.aeolyx -save again.aeolyx" keeps that dataset alone,
// without the flag rules the export left behind.
TEST_F(CommandLineMode, AnExportedWorkbookFileOpensAndSavesAgain) {
  const SWorkbookFileHeader header = MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo());
  const std::unique_ptr<CWorkbook> two = OpenWorkbookFile(Path("two.aeolyx"), header);
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->GetAllDatasets().size(), 2u);
  CDataset& chosen = *two->GetAllDatasets()[1];
  chosen.m_flagRuleManager.AddRule(CFlagRuleDefinition());
  SFileExportSettings settings;
  settings.m_eFormat = EExportKind::AEOLYX;
  settings.m_asDatasetIDs = {chosen.m_sDatasetID};
  settings.m_sFileName = Path("copy.aeolyx");
  settings.m_bRetainFlagRules = false;
  ASSERT_EQ(CWorkbookExporter(*two, settings).ExportToTextFile(false, nullptr), kExportSucceeded);

  const SRun run = RunProgram({"-open", Path("copy.aeolyx"), "-save", Path("again.aeolyx")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::unique_ptr<CWorkbook> again = OpenWorkbookFile(Path("again.aeolyx"), header);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetDatasetIDs(false), std::vector<std::string>{chosen.m_sDatasetID});
  const CDataFrame& frame = *again->GetDataset(chosen.m_sDatasetID)->m_pDataFrame;
  EXPECT_EQ(frame.GetColumnIDs(), chosen.m_pDataFrame->GetColumnIDs());
  EXPECT_EQ(frame.GetColumns().front()->GetValues(), chosen.m_pDataFrame->GetColumns().front()->GetValues());
  EXPECT_TRUE(again->GetDataset(chosen.m_sDatasetID)->m_flagRuleManager.m_aRules.empty());
}

// A measurement file re-saved as a workbook: what its import left out is
// told on standard error, and the run succeeds.
TEST_F(CommandLineMode, ImportWarningsOfAReSavedFileAreTold) {
  const SRun run = RunProgram({"-open", app_testing::TestDataPath("generic/rows_with_problems.csv"), "-save",
                               Path("problems.aeolyx")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("WARNING_IMPORT_ROWS_WITH_EXTRA_FIELDS_LEFT_OUT: The values of rows with more fields than "
                         "the file has columns were left out; a decimal comma in a comma-delimited file makes such "
                         "rows (1 row against the file's 4 columns, line 7; the first: "),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("WARNING_IMPORT_VALUES_NOT_FINITE_READ_AS_MISSING"), std::string::npos) << run.err;
  // The file has no barometer.
  const std::string standardPressure = "WARNING_IMPORT_AIR_DENSITY_FROM_STANDARD_PRESSURE: " +
                                       app_testing::StandardPressureSentence() + " (rows_with_problems: Air Density)\n";
  EXPECT_NE(run.err.find(standardPressure), std::string::npos) << run.err;
}

// A file that cannot be opened names its reason (its key and the key's
// sentence) before the job's key, and the command writes nothing: an
// existing target stays as it was.
TEST_F(CommandLineMode, AFileThatCannotBeOpenedNamesItsReasonAndKeepsTheTarget) {
  const std::string damaged = app_testing::TestDataPath("reliability/workbook_file/displacement_height_oom_fuzzed.aeolyx");
  const std::string decades = app_testing::TestDataPath("reliability/measurement_file/gap_limit_of_a_step_of_decades.txt");
  const std::string kept = "the target as it was";
  std::ofstream(Path("kept.aeolyx")) << kept;
  std::ofstream(Path("kept.nc")) << kept;
  const std::string damagedReason = "ERROR_LFO_AEOLYX_DAMAGED: The Aeolyte file appears to be damaged.";
  const std::string gapReason =
      "ERROR_IMPORT_MISSING_TIME_STEPS_EXCEED_MAX_TO_CORRECT: Failed to import file because gaps exceeded maximum "
      "allowable size.";
  const struct {
    std::vector<std::string> arguments;
    std::string reason;
    std::string key;
  } cases[] = {
      {{"-open", damaged, "-save", Path("kept.aeolyx")}, damagedReason, "ERROR_CLI_FAILURE"},
      {{"-open", decades, "-save", Path("kept.aeolyx")}, gapReason, "ERROR_CLI_FAILURE"},
      {{"-open", damaged, "-exportnds", Path("kept.nc")}, damagedReason, "ERROR_NETCDF_EXPORT_FAILED_TO_OPEN_INPUT_FILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    const SRun run = RunProgram(c.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, c.key + "\n");
    EXPECT_EQ(run.err.rfind(c.reason, 0), 0u) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), ErrorLine(c.key).size())), ErrorLine(c.key));
    for (const char* name : {"kept.aeolyx", "kept.nc"}) {
      std::ifstream target(Path(name));
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), kept) << name;
    }
  }
}

TEST_F(CommandLineMode, ReSavedWorkbookHoldsTheSameDatasets) {
  const SRun run = RunProgram({"-open", Path("two.aeolyx"), "-save", Path("copy.aeolyx")});
  ASSERT_EQ(run.exitCode, 0);
  CWorkbook copy;
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_OPEN;
  request.m_asFiles = {Path("copy.aeolyx")};
  EXPECT_TRUE(AddDataToWorkbook(copy, request, nullptr)->m_bOpenedAsWorkbook);
  EXPECT_EQ(copy.GetDatasetIDs(false), (std::vector<std::string>{"mast_10min_demo", "toa5_mast_demo"}));
}

// The whole way of a logger file: imported and saved as a workbook,
// reopened and exported to NetCDF; the header that ncdump shows names the
// schema, the dimensions and the variables.
TEST_F(CommandLineMode, LoggerFileToWorkbookToNetCDF) {
  const std::string workbook = Path("toa5.aeolyx");
  const std::string netcdf = Path("toa5.nc");
  const SRun saved = RunProgram({"-open", CampbellFile(), "-save", workbook});
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_EQ(saved.out, "");
  // Its air density reads its barometer: nothing to tell.
  EXPECT_EQ(saved.err, "");
  const SRun exported = RunProgram({"-open", workbook, "-exportnds", netcdf});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  ASSERT_TRUE(std::filesystem::exists(netcdf));

  if (std::system("command -v ncdump >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "ncdump is not installed";
  }
  std::string header;
  {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(("ncdump -h '" + netcdf + "'").c_str(), "r"), ::pclose);
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
      header += buffer;
    }
  }
  // The schema's values, its four dimensions (195 ten-minute steps in the
  // file), its 10 global attributes (the logger file gives no location and
  // no elevation, so no latitude, longitude or elevation) and its 18
  // variables.
  std::vector<std::string> expected = {":schema = \"NDS1.0\"", ":creator = \"Aeolyte\"",
                                       ":creator_version = \"5.2.14\"", ":dataset_name = \"toa5_mast_demo\"",
                                       ":time_step_length = 600000000ULL", "time_step = 195 ;", "channel = ",
                                       "flag = ", "calibration_period = ",
                                       "data_point:missing_value = -999999.f"};
  for (const char* attribute :
       {"creation_time", "dataset_description", "time_zone_offset", "time_zone_offset_units",
        "time_step_length_units"}) {
    expected.push_back(std::string(":") + attribute + " = ");
  }
  for (const char* variable :
       {"start_time(time_step)", "channel_id(channel)", "channel_label(channel)", "channel_units(channel)",
        "channel_type(channel)", "channel_subtype(channel)", "channel_height(channel)", "channel_parent(channel)",
        "flag_name(flag)", "flag_inclusion(flag)", "data_point(channel, time_step)",
        "calibration_period_start_time(calibration_period)", "calibration_period_end_time(calibration_period)",
        "calibration_offset(channel, calibration_period)", "calibration_slope(channel, calibration_period)",
        "calibration_serial(channel, calibration_period)", "calibration_orientation(channel, calibration_period)",
        "flag_status(channel, time_step, flag)"}) {
    expected.push_back(std::string(" ") + variable + " ;");
  }
  for (const std::string& text : expected) {
    EXPECT_NE(header.find(text), std::string::npos) << text << "\n" << header;
  }
  for (const char* absent : {":dataset_latitude", ":dataset_elevation"}) {
    EXPECT_EQ(header.find(absent), std::string::npos) << absent << "\n" << header;
  }
  EXPECT_EQ(header.find(":dataset_longitude"), std::string::npos) << header;
}

}  // namespace
