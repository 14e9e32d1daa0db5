/*
 * Writes real logs into a temporary folder and reads their bytes back, often while the log is
 * still open, which works because every write is flushed. Most tests drive a receiver directly;
 * the last two go through a transmitter, once to its receiver's log and once to a text report. The
 * header line takes the program's name and version from the global user preferences, so the
 * fixture registers fixed ones for the length of each test.
 */
#include "engine/foundation/files/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace {

namespace fs = std::filesystem;
using callbacks::CCallbackTransmitter;
using callbacks::CTextReport;
using callbacks::ICallbackReceiver;

const std::string kMark = "\xEF\xBB\xBF";

// The smallest receiver that can be created: it overrides the two functions below with empty
// answers, and the log functions under test are the inherited ones.
class CLogReceiver : public ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return {}; }
};

// Fixed values let the header be compared exactly: they give "by Aeolyte Pro 5.2.14, compiled May
// 1 2024".
class CProgramPreferences final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  CProgramPreferences() {
    m_version = aeolyx_engine_lib::SProgramVersion{5, 2, 14};
    m_sReleaseDateText = "May 1 2024";
  }
  std::string GetProductName() const override { return "Aeolyte Pro"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
};

// The preferences are registered by address, so TearDown takes the pointer back before the member
// it points to is destroyed. Each test has its own folder, and log names can repeat between tests.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.GetPath().empty());
    aeolyx_engine_lib::SetUserPreferences(&m_preferences);
  }
  void TearDown() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }

  std::string Path(const std::string& name) const { return m_folder.GetPath() + name; }
  static std::u16string Wide(const std::string& path) { return utilities::WCharFromUTF8(path); }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
  }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search goes on one character after each hit, so overlapping occurrences count too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++n;
    }
    return n;
  }

  CProgramPreferences m_preferences;
  file_functions::CTemporaryFolder m_folder{"aeolyte_log_"};
};

TEST_F(LogFileTest, NewLogStartsWithMarkAndHeaderInANewFolder) {
  // The folder does not exist yet and is written with '\'. Reading the file back with '/' shows
  // that the '\' was taken as a separator and not as part of a file name.
  const std::string path = Path("Logs\\Aeolyx_DatabaseExport.log");
  CLogReceiver receiver;
  ASSERT_TRUE(receiver.OpenLogFile(Wide(path), false));
  EXPECT_TRUE(receiver.HasLogFile());
  receiver.WriteToLog("first");
  receiver.WriteToLog("");  // changes nothing
  const std::string content = Read(Path("Logs/Aeolyx_DatabaseExport.log"));
  // The literal is split after the mark because a hexadecimal escape takes in all hex digits that
  // follow, and the "A" of "Aeolyte" is one. The offset is either Z or a signed hh:mm, depending
  // on the computer's time zone.
  const std::regex expected(
      "\xEF\xBB\xBF" "Aeolyte log file created \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2}) "
      "by Aeolyte Pro 5\\.2\\.14, compiled May 1 2024\r\nfirst");
  EXPECT_TRUE(std::regex_match(content, expected)) << content;
  receiver.CloseLogFile();
  EXPECT_FALSE(receiver.HasLogFile());
  receiver.WriteToLog("after close");  // skipped
  EXPECT_EQ(Read(Path("Logs/Aeolyx_DatabaseExport.log")), content);
}

// A log names files, servers and users: new, appended to or started
// afresh, it is its owner's alone, also where an earlier release left it
// readable by all.
TEST_F(LogFileTest, ALogIsReadableByItsOwnerAlone) {
  CLogReceiver receiver;
  // Four rounds: both ways of opening, each with a file that is missing and one that already
  // exists with mode 0644. The old file is the harder case, since opening it leaves its
  // permissions as they are and they have to be narrowed explicitly. The file is removed first so
  // that no round inherits the permissions set by the one before.
  for (const bool append : {false, true}) {
    SCOPED_TRACE(append ? "appended" : "afresh");
    for (const bool readableByAll : {false, true}) {
      const std::string path = Path(readableByAll ? "old.log" : "new.log");
      fs::remove(path);
      if (readableByAll) {
        std::ofstream(path) << "earlier text";
        fs::permissions(path, fs::perms(0644));
      }
      ASSERT_TRUE(receiver.OpenLogFile(Wide(path), append));
      receiver.WriteToLog("line");
      receiver.CloseLogFile();
      EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
          << path;
    }
  }
}

// Appending adds a header line but never a byte-order mark in the middle
// of the text; an empty file still gets its mark.
TEST_F(LogFileTest, ByteOrderMarkOnlyAtTheStartOfTheFile) {
  const std::string path = Path("a.log");
  CLogReceiver receiver;
  // Appending to a missing file has to create it with a mark; the second opening finds text and
  // must leave the mark out.
  ASSERT_TRUE(receiver.OpenLogFile(Wide(path), true));
  receiver.WriteToLog("one");
  receiver.CloseLogFile();
  ASSERT_TRUE(receiver.OpenLogFile(Wide(path), true));
  receiver.WriteToLog("two");
  receiver.CloseLogFile();
  std::string content = Read(path);
  // rfind with position 0 can match only at the very beginning, so this is a test for a prefix.
  EXPECT_EQ(content.rfind(kMark, 0), 0u);
  EXPECT_EQ(Count(content, kMark), 1u);
  EXPECT_EQ(Count(content, "Aeolyte log file created "), 2u);
  // The header brings no line break of its own in front, so it follows directly on the last text.
  EXPECT_NE(content.find("oneAeolyte log file created "), std::string::npos);

  std::ofstream(Path("empty.log")).close();
  ASSERT_TRUE(receiver.OpenLogFile(Wide(Path("empty.log")), true));
  receiver.CloseLogFile();
  EXPECT_EQ(Read(Path("empty.log")).rfind(kMark, 0), 0u);

  // Starting afresh replaces the old text, mark included.
  ASSERT_TRUE(receiver.OpenLogFile(Wide(path), false));
  receiver.CloseLogFile();
  content = Read(path);
  EXPECT_EQ(Count(content, kMark), 1u);
  EXPECT_EQ(Count(content, "Aeolyte log file created "), 1u);
}

TEST_F(LogFileTest, RewindCutsTheLogBackToTheMark) {
  const std::string path = Path("r.log");
  // Both modes are run because they place writes differently: an appending stream writes at the
  // end of the file, while the other writes at its current position, which the rewind must move
  // back. The second round appends to the file left by the first, so its mark lies further into
  // the file.
  for (const bool append : {false, true}) {
    CLogReceiver receiver;
    ASSERT_TRUE(receiver.OpenLogFile(Wide(path), append));
    receiver.WriteToLog("kept");
    receiver.RewindLogToMark();  // no mark yet: nothing happens
    EXPECT_EQ(Read(path).substr(Read(path).size() - 4), "kept");

    receiver.MarkLog();
    const std::size_t mark = Read(path).size();
    receiver.WriteToLog(std::string(100, 'x'));
    EXPECT_EQ(Read(path).size(), mark + 100);
    receiver.RewindLogToMark();
    EXPECT_EQ(Read(path).size(), mark) << append;
    receiver.WriteToLog("again");
    receiver.CloseLogFile();
    const std::string content = Read(path);
    // The 5 bytes of "again" follow the mark directly. A position left behind the cut would make
    // the file longer and fill the gap with zero bytes.
    EXPECT_EQ(content.size(), mark + 5);
    EXPECT_EQ(content.substr(content.size() - 9), "keptagain");
  }
}

TEST_F(LogFileTest, ALogThatDoesNotOpenSkipsEveryWrite) {
  std::ofstream(Path("file")) << "x";
  CLogReceiver receiver;
  // "file" is a regular file, so no folder can be made beneath it and the opening must fail. The
  // calls that follow show that each log function accepts having no log.
  EXPECT_FALSE(receiver.OpenLogFile(Wide(Path("file/sub/a.log")), false));
  EXPECT_FALSE(receiver.HasLogFile());
  receiver.WriteToLog("lost");
  receiver.FlushLog();
  receiver.MarkLog();
  receiver.RewindLogToMark();
  receiver.CloseLogFile();

  // A log open before is closed when another one fails to open.
  ASSERT_TRUE(receiver.OpenLogFile(Wide(Path("good.log")), false));
  EXPECT_FALSE(receiver.OpenLogFile(Wide(Path("file/b.log")), false));
  EXPECT_FALSE(receiver.HasLogFile());
}

TEST_F(LogFileTest, ReceiverClosesItsLogWhenItGoesAway) {
  const std::string path = Path("d.log");
  {
    CLogReceiver receiver;
    ASSERT_TRUE(receiver.OpenLogFile(Wide(path), false));
    // A mark alone cuts nothing: the text written after it must survive the closing, as only a
    // rewind removes it.
    receiver.MarkLog();
    receiver.WriteToLog("tail");
  }
  EXPECT_EQ(Read(path).substr(Read(path).size() - 4), "tail");
  EXPECT_TRUE(fs::remove(path));  // released
}

TEST_F(LogFileTest, TransmitterWritesThroughItsReceiver) {
  CCallbackTransmitter transmitter;
  // Without a receiver there is nothing to write through: opening reports failure, the other calls
  // are dropped, and no file appears.
  EXPECT_FALSE(transmitter.OpenLogFile(Path("none.log")));
  EXPECT_FALSE(transmitter.HasLogFile());
  transmitter.WriteToLog("dropped");
  transmitter.WriteToLogWithTimeStamp("dropped");
  transmitter.FlushLog();
  transmitter.CloseLogFile();
  EXPECT_FALSE(fs::exists(Path("none.log")));

  auto receiver = std::make_shared<CLogReceiver>();
  transmitter.SetCallbackReceiver(receiver);
  // Now a receiver is set but has no open log, so this text is dropped as well and is not kept for
  // later.
  transmitter.WriteToLog("no log yet");
  const std::string path = Path("t.log");
  std::ofstream(path) << "old text";
  ASSERT_TRUE(transmitter.OpenLogFile(path));  // always starts afresh
  EXPECT_TRUE(transmitter.HasLogFile());
  transmitter.WriteToLog("\r\nplain");
  transmitter.WriteToLogWithTimeStamp("timed");
  transmitter.FlushLog();
  transmitter.CloseLogFile();
  EXPECT_FALSE(receiver->HasLogFile());

  const std::string content = Read(path);
  EXPECT_EQ(content.find("old text"), std::string::npos);
  const std::size_t plain = content.find("\r\nplain");
  ASSERT_NE(plain, std::string::npos);
  const std::regex timed("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3}(Z|[+-]\\d{2}:\\d{2})\ttimed");
  // "\r\nplain" is 7 characters long, so the comparison starts right behind it. regex_match has to
  // cover the whole rest, which also proves that no line end is added after "timed".
  EXPECT_TRUE(std::regex_match(content.substr(plain + 7), timed)) << content;
}

TEST_F(LogFileTest, TextReportIndentsWithTabs) {
  auto report = std::make_shared<CTextReport>();
  CCallbackTransmitter transmitter;
  transmitter.AddReportLine("dropped: no report yet");
  transmitter.SetTextReport(report);
  // The indent is raised only after this copy is made, yet the copy's lines below come out at
  // level 1. The level therefore belongs to what the two share and not to each transmitter.
  const CCallbackTransmitter copy = transmitter;  // shares the report

  transmitter.AddReportLine("Reconstruction");
  transmitter.IncreaseReportIndent();
  copy.AddReportLine("Column A: linear fit, R2 0.97");
  copy.AddReportBlankLine();
  transmitter.DecreaseReportIndent();
  transmitter.DecreaseReportIndent();  // stays at 0
  transmitter.AddReportLine("Done");

  const std::vector<CTextReport::Line> expected{
      {0, "Reconstruction"}, {1, "Column A: linear fit, R2 0.97"}, {1, ""}, {0, "Done"}};
  EXPECT_EQ(report->GetLines(), expected);

  const std::string path = Path("ReconstructionReport.txt");
  std::ofstream(path) << "older and longer content than the report";
  ASSERT_TRUE(report->WriteToFile(path));
  // A blank line keeps its indent and is written as a lone tab. The report is shorter than the old
  // content, so a file that was not emptied first would show a leftover tail.
  EXPECT_EQ(Read(path), "Reconstruction\r\n\tColumn A: linear fit, R2 0.97\r\n\t\r\nDone\r\n");
  EXPECT_FALSE(report->WriteToFile(Path("missing/folder/r.txt")));
  // On Linux this device opens normally but refuses every write as if the disk were full, so the
  // failure shows only if the stream is checked after writing.
  EXPECT_FALSE(report->WriteToFile("/dev/full"));  // a write that fails is no success
}

}  // namespace
