// NRG RWD and RLD files through stand-ins of the vendors' converter
// programs: small shell scripts that record their arguments.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/formats/nrg/nrg_sdr_formats.h"
#include "engine/io/import/formats/nrg/nrg_symphoniepro_formats.h"
#include "engine/io/import/import_test_files.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// A converter stand-in: a shell script of that name in the folder.
std::string WriteProgram(const CTestFolder& folder, const std::string& name, const std::string& body) {
  // The first line lets the system run the script in spite of its .exe name. That name has to pass
  // the check in ConvertFile, so callers choose it to match the real program.
  const std::string path = folder.Write("#!/bin/sh\n" + body, name);
  ::chmod(path.c_str(), 0755);
  return path;
}

// The converter locations of the user's preferences, installed for the
// test's lifetime.
class CConverterLocations final : public IEngineLibUserPreferences {
 public:
  // Both program locations are emptied so that a record without a path finds no fallback on the
  // machine running the tests.
  explicit CConverterLocations(std::string nec = {}) {
    m_sSDRLocation.clear();
    m_sSymPROLocation.clear();
    m_sNECLocation = std::move(nec);
    SetUserPreferences(this);
  }
  // The registered pointer is the address of this object, so a copy would not be the installed one
  // and its destructor would still remove the registration.
  CConverterLocations(const CConverterLocations&) = delete;
  CConverterLocations& operator=(const CConverterLocations&) = delete;
  // Resets to null and not to an earlier object, so two of these must not overlap in one test.
  ~CConverterLocations() override { SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
};

// Returns an empty text when nothing is thrown, so a comparison with a key also fails if the call
// succeeds. Exceptions of other types pass through.
std::string ThrownKey(const std::function<void()>& run) {
  try {
    run();
  } catch (const callbacks::general_exception& error) {
    return error.what();
  }
  return {};
}

TEST(NrgRwd, ClaimsLoggerFilesByName) {
  CFileTypeTextRWD format;
  // Upper and lower case are both claimed, and the ".aNN" form needs exactly two digits: one or
  // three are refused.
  const struct {
    const char* path;
    EConversionResult result;
  } cases[] = {{"/data/LOG.RWD", EConversionResult::CONVERTS},    {"log.rwd", EConversionResult::CONVERTS},
               {"c:/data/x.A12", EConversionResult::CONVERTS},    {"x.a1", EConversionResult::NOTHING_TO_CONVERT},
               {"x.a123", EConversionResult::NOTHING_TO_CONVERT}, {"x.rld", EConversionResult::NOTHING_TO_CONVERT}};
  for (const auto& c : cases) {
    CTextFileReadSettings settings;
    settings.m_sFilePath = c.path;
    EXPECT_EQ(format.ConvertFile(true, settings), c.result) << c.path;
  }
}

TEST(NrgRwd, WithoutAConverterTheImportFailsWithItsKey) {
  const CConverterLocations none;
  CTestFolder folder;
  CTextFileReadSettings settings;
  settings.m_sFilePath = folder.Write("binary", "site.rwd");
  CFileTypeTextRWD format;
  // No record at all throws, while the empty record added next is reported through the return
  // value.
  EXPECT_EQ(ThrownKey([&] { format.ConvertFile(false, settings); }), "ERROR_SDR_NO_EXECUTABLE_TO_CONVERT_FILE");

  // 25 is the file type recorded as the original type after an RWD conversion, and the key of its
  // converter record.
  settings.m_mapExternalExecutables[25] = SExternalExecutableParameters{};
  EXPECT_EQ(format.ConvertFile(false, settings), EConversionResult::CONVERTER_NOT_FOUND);
  CImportFileFormatHandler formats;
  formats.Initialize(folder.GetReceiver());
  // The handler turns the result CONVERTER_NOT_FOUND into an exception with a key, and the file
  // type stays unset.
  EXPECT_EQ(ThrownKey([&] { formats.ConvertFileIfNeeded(settings, folder.GetReceiver()); }), "ERROR_SDR_NOT_FOUND");
  EXPECT_EQ(settings.m_eFileType.value, 0);

  // The file exists, so it is the name that is refused.
  settings.m_mapExternalExecutables[25].m_sExecutablePath = folder.Write("", "Convert.exe");
  EXPECT_EQ(ThrownKey([&] { format.ConvertFile(false, settings); }), "ERROR_SDR_WRONG_EXECUTABLE");
}

// The import refuses to start SDR while a program of that name runs on the
// machine, as another copy of these tests' stand-in may (the optimized
// tree's beside the sanitizer tree's): the copies take turns, through a
// lock of the whole machine's, not of the run's own temporary folder.
class CSdrTurn {
 public:
  // The flag O_CLOEXEC keeps the descriptor out of the programs a test starts; one that outlived
  // the test would otherwise go on holding the lock.
  CSdrTurn() : m_fd(::open("/tmp/aeolyte_sdr_stand_in.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666)) {
    // If the lock file can't be opened the test runs without taking turns.
    if (m_fd >= 0) {
      ::flock(m_fd, LOCK_EX);
    }
  }
  // A copy would close the same descriptor a second time.
  CSdrTurn(const CSdrTurn&) = delete;
  CSdrTurn& operator=(const CSdrTurn&) = delete;
  // Closing the descriptor releases the lock.
  ~CSdrTurn() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }

 private:
  int m_fd;
};

struct SSdrRun {
  // Declared first, so it is built before the folder and the program and released after they are
  // gone.
  CSdrTurn turn;
  CTestFolder folder;
  CTextFileReadSettings settings;
  std::string input;

  // The stand-in writes its arguments, counts its runs, and writes the text
  // file and the log the script body asks for.
  explicit SSdrRun(const std::string& body, const std::string& name = "site.rwd") {
    input = folder.Write("binary", name);
    const std::string dir = std::filesystem::path(input).parent_path().string();
    SExternalExecutableParameters& converter = settings.m_mapExternalExecutables[25];
    // "args" is overwritten by each run and shows the latest one, while "runs" gains a line per
    // run and so gives the count.
    converter.m_sExecutablePath =
        WriteProgram(folder, "SDR.exe", "echo \"$@\" > '" + dir + "/args'\necho x >> '" + dir + "/runs'\n" + body);
    // The same folder the scripts write to, so the importer looks for the text file and the log
    // beside the input.
    converter.m_sOutputFolder = dir;
    // Applies to the first attempt; retries wait with the importer's own longer interval.
    converter.m_iPollIntervalMilliseconds = 10;
    settings.m_sFilePath = input;
  }
  std::string Dir() const { return std::filesystem::path(input).parent_path().string(); }
  // A program that never started leaves no file, and the count is then expected to be 0.
  std::size_t Runs() const {
    const std::string runs = testing_support::ReadFileBytes(Dir() + "/runs");
    return static_cast<std::size_t>(std::count(runs.begin(), runs.end(), '\n'));
  }
};

TEST(NrgRwd, ConvertsWithTheProgram) {
  // With "/q" the input is the second argument, so the script writes the text file into the
  // input's folder.
  SSdrRun run("echo text > \"$(dirname \"$2\")/site.txt\"\n");
  CFileTypeTextRWD format;
  ASSERT_EQ(format.ConvertFile(false, run.settings), EConversionResult::CONVERTED);
  EXPECT_EQ(testing_support::ReadFileBytes(run.Dir() + "/args"), "/q " + run.input + "\n");
  // The importer joins folder and name with a backslash, and the settings keep the path in that
  // form.
  EXPECT_EQ(run.settings.m_sFilePath, run.Dir() + "\\site.txt");
  EXPECT_EQ(run.settings.m_sOriginalFilePath, run.input);
  EXPECT_EQ(run.settings.m_eOriginalFileType, 25);
  EXPECT_EQ(run.settings.m_eFileType.value, 26);
  EXPECT_EQ(run.settings.m_eFileType.how_value_zid_set, EHowValueZidSet::DETECTED);
  // The settings' record is not changed by the run.
  EXPECT_EQ(run.settings.m_mapExternalExecutables[25].m_iPasswordMode, 0);
}

TEST(NrgRwd, PasswordGoesToTheProgramOnly) {
  // The input is "$3" only if the password, which contains a blank, arrives as one argument. If it
  // were split, "$3" would be its second half and the text file would land elsewhere. The recorded
  // arguments alone can't show this, because echo joins them with blanks.
  SSdrRun run("echo text > \"$(dirname \"$3\")/sitea01.txt\"\n", "site.a01");
  run.settings.m_mapExternalExecutables[25].m_sPassword = "s3cret pass";
  CFileTypeTextRWD format;
  // The receiver collects the log lines that are searched for the password below.
  format.SetCallbackReceiver(run.folder.GetReceiver());
  ASSERT_EQ(format.ConvertFile(false, run.settings), EConversionResult::CONVERTED);
  EXPECT_EQ(testing_support::ReadFileBytes(run.Dir() + "/args"), "/z s3cret pass " + run.input + "\n");
  EXPECT_EQ(run.settings.m_sFilePath, run.Dir() + "\\sitea01.txt");
  for (const std::string& line : run.folder.GetReceiver()->m_asLogLines) {
    EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
  }
}

TEST(NrgRwd, LogLinesGiveTheirKeys) {
  // The shell's printf turns the escapes into a CR LF line end, which the log reader has to strip
  // before it compares.
  const std::string crc =
      "printf 'Warning: Possible bad data (mismatched CRCs)\\r\\n' > \"$(dirname \"$2\")/site.log\"\n";
  {
    // Each run has a block of its own because it holds the machine-wide lock: a second one alive
    // at the same time in this test would wait for the first forever.
    SSdrRun run(crc);
    EXPECT_EQ(ThrownKey([&] { CFileTypeTextRWD().ConvertFile(false, run.settings); }), "ERROR_SDR_ENCRYPTED_FILE");
  }
  {
    // The first attempt, without the quiet switch.
    SSdrRun run(crc);
    // Clearing the veto is enough to get the "/s" run, as the record's password is empty.
    run.settings.m_mapExternalExecutables[25].m_bFirstAttemptVeto = false;
    EXPECT_EQ(ThrownKey([&] { CFileTypeTextRWD().ConvertFile(false, run.settings); }),
              "ERROR_SDR_ENCRYPTED_WITH_SITE_FILE");
    EXPECT_EQ(testing_support::ReadFileBytes(run.Dir() + "/args"), "/s " + run.input + "\n");
  }
  {
    // The log holds the CRC warning and the text file is written too, so the result depends on the
    // warning being skipped.
    SSdrRun run(crc + "echo text > \"$(dirname \"$2\")/site.txt\"\n");
    run.settings.m_mapExternalExecutables[25].m_sPassword = "IGNORE";
    EXPECT_EQ(CFileTypeTextRWD().ConvertFile(false, run.settings), EConversionResult::CONVERTED);
    EXPECT_EQ(testing_support::ReadFileBytes(run.Dir() + "/args"), "/q " + run.input + "\n");
  }
  {
    // The text differs in case from the importer's table and ends in a bare line feed, and still
    // has to match.
    SSdrRun run("echo 'skipped: no data' > \"$(dirname \"$2\")/site.log\"\n");
    EXPECT_EQ(ThrownKey([&] { CFileTypeTextRWD().ConvertFile(false, run.settings); }), "ERROR_SDR_NO_DATA");
    EXPECT_EQ(run.Runs(), 3u);  // the attempt and two retries
  }
}

// Another import's converter is running: this one does not start SDR.
TEST(NrgRwd, ARunningConverterIsNotStartedTwice) {
  SSdrRun run("echo text > \"$(dirname \"$2\")/site.txt\"\n");
  // A copy of a system program under this name makes the process lookup find it as a running SDR.
  // It lies in a subfolder so that it doesn't replace the script.
  const std::string busy = run.Dir() + "/busy/SDR.exe";
  std::filesystem::create_directories(run.Dir() + "/busy");
  std::filesystem::copy_file("/bin/sleep", busy);
  // The list must end with a null pointer. The 30 seconds have to outlast the attempts made below.
  char* const arguments[] = {const_cast<char*>(busy.c_str()), const_cast<char*>("30"), nullptr};
  pid_t child = 0;
  // Must stop the test on failure: the process number could still be 0, and a kill with 0 signals
  // the test's whole process group.
  ASSERT_EQ(::posix_spawn(&child, busy.c_str(), nullptr, nullptr, arguments, environ), 0);
  EXPECT_EQ(ThrownKey([&] { CFileTypeTextRWD().ConvertFile(false, run.settings); }), "ERROR_SDR_RUNNING");
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The lookup comes before the start in AttemptSdr, so the retries don't reach the script either.
  EXPECT_EQ(run.Runs(), 0u);
}

TEST(NrgRwd, AProgramThatWritesNothingFails) {
  // A successful exit code isn't enough: without a log or a text file the outcome is an unknown
  // error, and it is retried like the others.
  SSdrRun run("exit 0\n");
  EXPECT_EQ(ThrownKey([&] { CFileTypeTextRWD().ConvertFile(false, run.settings); }), "ERROR_SDR_UNKNOWN");
  EXPECT_EQ(run.Runs(), 3u);
  EXPECT_EQ(run.settings.m_eFileType.value, 0);
  EXPECT_EQ(run.settings.m_sFilePath, run.input);
}

struct SRldRun {
  CTestFolder folder;
  CTextFileReadSettings settings;
  std::string input;

  // Takes no machine-wide turn, since the RLD conversion doesn't look for a running copy of its
  // program. The record's key is 27, the type recorded as the original one after a conversion.
  explicit SRldRun(const std::string& body) {
    input = folder.Write("binary", "site.rld");
    const std::string dir = std::filesystem::path(input).parent_path().string();
    settings.m_mapExternalExecutables[27].m_sExecutablePath =
        WriteProgram(folder, "SymPRODesktop.exe", "echo \"$@\" > '" + dir + "/args'\n" + body);
    settings.m_mapExternalExecutables[27].m_iPollIntervalMilliseconds = 1;
    settings.m_sFilePath = input;
  }
  std::string Dir() const { return std::filesystem::path(input).parent_path().string(); }
};

TEST(NrgRld, ConvertsWithTheProgram) {
  const CConverterLocations locations("/etc/nrg/site config.nec");
  // The input is the fourth argument, after "/cmd convert /file". The script writes the text file
  // and names it on the output line from which the importer takes the path.
  SRldRun run(
      "echo text > \"$(dirname \"$4\")/site.txt\"\nprintf 'Convert output: %s\\r\\n' \"$(dirname \"$4\")/site.txt\"\n");
  run.settings.m_sRLDSiteFile = "/sites/site 1.nsd";
  // The semicolon and the blank would take effect if a shell read the arguments; they must arrive
  // unchanged.
  run.settings.m_mapExternalExecutables[27].m_sPassword = "pw;rm -rf";
  CFileTypeTextRLD format;
  EXPECT_EQ(format.ConvertFile(true, run.settings), EConversionResult::CONVERTS);
  ASSERT_EQ(format.ConvertFile(false, run.settings), EConversionResult::CONVERTED);
  EXPECT_EQ(testing_support::ReadFileBytes(run.Dir() + "/args"),
            "/cmd convert /file " + run.input +
                " /site /sites/site 1.nsd /config /etc/nrg/site config.nec /pass pw;rm -rf\n");
  // The path comes from the converter's output as printed, so it has a forward slash, unlike the
  // path built for SDR.
  EXPECT_EQ(run.settings.m_sFilePath, run.Dir() + "/site.txt");
  EXPECT_EQ(run.settings.m_eOriginalFileType, 27);
  EXPECT_EQ(run.settings.m_eFileType.value, 28);
}

TEST(NrgRld, OutputsGiveTheirKeys) {
  // The first check that applies decides the key. Both the second and the sixth output begin with
  // "Error:", but "not found" sends the second to the missing-file key. The sixth also shows that
  // a message stops before "Convert output" and keeps its trailing blank.
  const struct {
    const char* output;
    const char* key;
    const char* detail;
  } cases[] = {
      {"Decryption failed for pw1\\r\\n", "ERROR_SYMPHONIE_PRO_ENCRYPTED_FILE", ""},
      {"Error: site file not found\\r\\n", "ERROR_SYMPHONIE_PRO_DID_NOT_FIND_FILE", ""},
      {"Done\\r\\n", "ERROR_SYMPHONIE_PRO_UNKNOWN", ""},
      {"no line break", "ERROR_SYMPHONIE_PRO_COMMAND_LINE_ERROR", ""},
      {"x.rld is not a valid SymphoniePRO data file (pw1)\\r\\nConvert output: none\\r\\n",
       "ERROR_SYMPHONIE_PRO_WITH_MESSAGE", "File is not a valid SymphoniePRO data file (****)"},
      {"Error: bad header Convert output: none\\r\\n", "ERROR_SYMPHONIE_PRO_WITH_MESSAGE", "Error: bad header "},
      {"Convert output: /nowhere/site.txt\\r\\n", "ERROR_SYMPHONIE_PRO_UNKNOWN", ""},
  };
  for (const auto& c : cases) {
    // The output becomes the format of the shell's printf, which turns the escapes into CR LF; a
    // percent sign in a new case would be read as a format.
    SRldRun run(std::string("printf '") + c.output + "'\n");
    // The same word appears in some outputs, where it has to come back as asterisks in the detail.
    run.settings.m_mapExternalExecutables[27].m_sPassword = "pw1";
    // Caught here and not through ThrownKey, because the detail is compared along with the key.
    try {
      CFileTypeTextRLD().ConvertFile(false, run.settings);
      ADD_FAILURE() << c.output;
    } catch (const callbacks::general_exception& error) {
      EXPECT_STREQ(error.what(), c.key) << c.output;
      EXPECT_EQ(error.GetDetail(), c.detail) << c.output;
    }
    EXPECT_EQ(run.settings.m_sFilePath, run.input);
  }
}

TEST(NrgRld, ProgramChecks) {
  const CConverterLocations none;
  SRldRun run("exit 0\n");
  // The cases move backwards through the checks: a wrong name, a right name without a file, a
  // record without a path, and no record. The first two programs don't exist, so their different
  // keys show that the name is checked before the file.
  run.settings.m_mapExternalExecutables[27].m_sExecutablePath = "/opt/SymPRO.exe";
  EXPECT_EQ(ThrownKey([&] { CFileTypeTextRLD().ConvertFile(false, run.settings); }),
            "ERROR_SYMPHONIE_PRO_WRONG_EXECUTABLE");
  run.settings.m_mapExternalExecutables[27].m_sExecutablePath = "/opt/SymPRODesktop.exe";
  EXPECT_EQ(ThrownKey([&] { CFileTypeTextRLD().ConvertFile(false, run.settings); }), "ERROR_SYMPHONIE_PRO_NOT_FOUND");
  run.settings.m_mapExternalExecutables[27].m_sExecutablePath.clear();
  EXPECT_EQ(CFileTypeTextRLD().ConvertFile(false, run.settings), EConversionResult::CONVERTER_NOT_FOUND);
  run.settings.m_mapExternalExecutables.clear();
  EXPECT_EQ(ThrownKey([&] { CFileTypeTextRLD().ConvertFile(false, run.settings); }),
            "ERROR_SYMPHONIE_PRO_NO_EXECUTABLE_TO_CONVERT_FILE");
}

}  // namespace
