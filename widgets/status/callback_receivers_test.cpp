/*
 * Checks how a log line gets its leading break, and how a receiver without windows logs reports,
 * keeps exceptions and answers messages. The logging test drives one logger through a transmitter
 * and a progress task, closes the log, then searches the file's raw bytes.
 */
#include "widgets/status/callback_receivers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/progress_task.h"

namespace {

// A leading space, \n or \r leaves the text unchanged; a tab does not count as a break, so "\tTab"
// gains "\r\n".
TEST(LogLine, StartsOnItsOwnLineUnlessTheTextBringsItsOwnBreak) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"abc", "\r\nabc"}, {" indented", " indented"}, {"\nnext", "\nnext"}, {"\rback", "\rback"}, {"\tTab", "\r\n\tTab"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::MakeLogLine(c.text), c.line) << c.text;
  }
}

TEST(InvisibleLogger, LogsStatusTextsAndCollectsErrorsWithoutTasks) {
  const file_functions::CTemporaryFolder folder("aeolyte_ui_");
  const std::string path = folder.GetPath() + "ui.log";
  auto logger = ui::SInvisibleLogger::Create();
  logger->SetStatusText("before a log is open", false);  // nowhere to go
  ASSERT_TRUE(logger->OpenLogFile(utilities::WCharFromUTF8(path), false));
  callbacks::CCallbackTransmitter transmitter;
  transmitter.SetCallbackReceiver(logger);
  transmitter.ReportStatus("Reading file...");
  transmitter.ReportStatus(" continued");
  transmitter.ReportStatus("");
  {
    callbacks::CProgressTask task(logger, "Import", std::uint64_t{3}, 0);
    task.Step();
    // The task can be stepped although this logger never takes it onto its stack.
    EXPECT_FALSE(task.IsRegistered());
    EXPECT_TRUE(logger->GetTaskStack().empty());
  }
  transmitter.ReportException(callbacks::general_exception("ERROR_SOMETHING", "detail", 3));
  // Closed before reading, so that no text is still held in a buffer.
  logger->CloseLogFile();

  // Binary mode keeps "\r\n" from being translated on reading.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  const std::string text = content.str();
  // " continued" starts with a space, so it joins the line before.
  EXPECT_NE(text.find("\r\nReading file... continued"), std::string::npos) << text;
  EXPECT_EQ(text.find("before a log is open"), std::string::npos);
  ASSERT_EQ(logger->GetExceptions().size(), 1u);
  EXPECT_EQ(logger->GetExceptions().front().what(), std::string("ERROR_SOMETHING"));
}

TEST(InvisibleLogger, AMessageWithoutWindowsIsAnsweredAtOnce) {
  EXPECT_TRUE(ui::SInvisibleLogger::Create()->ShowMessage("Nothing to show it on."));
}

}  // namespace
