/*
 * Keeps a receiver's log file: opening makes the folder, writes the byte-order mark where it
 * belongs and a header line, and each later write is flushed at once. A null stream means that no
 * log is open, and the writing, marking and closing methods then do nothing. MarkLog remembers a
 * position and RewindLogToMark cuts the file back to it. The cutting is done by path, so the
 * stored path has to name the file of the open stream.
 */
#include "engine/foundation/files/log_file.h"

#include <filesystem>
#include <fstream>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "platform/files.h"

namespace callbacks {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A missing file makes file_size report an error, which counts as new. The error_code overload
// keeps that ordinary case from throwing.
bool IsNewOrEmpty(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error || size == 0;
}

}  // namespace

std::string GetLocalNowText(std::int32_t timeStyle) {
  const aeolyx_engine_lib::SDateTime now = date_time_functions::ToLocalTime(aeolyx_engine_lib::SDateTime::Now());
  return date_time_functions::FormatDateTime(now, date_time_functions::kDateStyleISO, timeStyle, ' ', true, false);
}

std::string GetLogHeaderLine() {
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  return "Aeolyte log file created " + GetLocalNowText(5) + " by " + preferences.GetProductName() + " " +
         utilities::GetVersionText(preferences.GetVersion()) + ", compiled " + preferences.GetReleaseDateText() +
         "\r\n";
}

// Adds no line end; the text has to bring its own.
std::string GetTimeStampedLogLine(const std::string& text) { return GetLocalNowText(6) + "\t" + text; }

bool ICallbackReceiver::OpenLogFile(const std::u16string& path, bool append) {
  const std::string utf8Path = utilities::UTF8FromWChar(path);
  file_functions::CreateDirectoryPath(file_functions::GetDirectoryFromPath(utf8Path));
  const std::filesystem::path native = platform::NativePath(utf8Path);
  // Appending to a log that has text goes on after it; a second mark in the
  // middle of the file would be read as text.
  const bool writeMark = !append || IsNewOrEmpty(native);
  // The assignment destroys a stream that was open before, so the earlier log is closed even when
  // the new one fails to open.
  m_pLogStream = std::make_unique<std::ofstream>(
      native, std::ios::binary | std::ios::out | (append ? std::ios::app : std::ios::trunc));
  m_iLogMark = 0;
  if (!m_pLogStream->is_open()) {
    m_pLogStream.reset();
    m_sLogPath.clear();
    return false;
  }
  // Logs name files, servers and users: their owner's alone, whatever the
  // process's umask.
  std::error_code ignored;
  std::filesystem::permissions(native, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ignored);
  m_sLogPath = path;
  if (writeMark) {
    *m_pLogStream << kByteOrderMark;
  }
  *m_pLogStream << GetLogHeaderLine();
  m_pLogStream->flush();
  return true;
}

void ICallbackReceiver::CloseLogFile() {
  if (!m_pLogStream) {
    return;
  }
  // The position is read first, because the seek that measures the file moves it.
  const std::streamoff position = m_pLogStream->tellp();
  m_pLogStream->seekp(0, std::ios::end);
  const std::streamoff end = m_pLogStream->tellp();
  m_pLogStream->close();
  m_pLogStream.reset();
  const std::filesystem::path native = platform::NativePath(utilities::UTF8FromWChar(m_sLogPath));
  m_sLogPath.clear();
  m_iLogMark = 0;
  // Text behind the position is cut off once the stream is closed. A failed tellp gives -1, which
  // the cast would turn into a huge length.
  if (position >= 0 && position < end) {
    std::filesystem::resize_file(native, static_cast<std::uintmax_t>(position));
  }
}

void ICallbackReceiver::FlushLog() {
  if (m_pLogStream) {
    m_pLogStream->flush();
  }
}

void ICallbackReceiver::WriteToLog(const std::string& text) {
  if (text.empty() || !m_pLogStream) {
    return;
  }
  *m_pLogStream << text;
  FlushLog();
}

void ICallbackReceiver::MarkLog() {
  if (m_pLogStream) {
    m_iLogMark = m_pLogStream->tellp();
  }
}

void ICallbackReceiver::RewindLogToMark() {
  // 0 means that no mark is set. It cannot be a real mark, since the header is written at every
  // opening; the -1 of a failed tellp is caught as well.
  if (!m_pLogStream || m_iLogMark <= 0) {
    return;
  }
  const std::streamoff position = m_pLogStream->tellp();
  if (m_iLogMark < position) {
    // With a mark at 150 and 100 bytes written since, the position goes from 250 back to 150
    // before the file is cut there. Without the seek, the next write to a log not opened for
    // appending would land at 250 and leave a gap of zero bytes. The mark stays set, so the log
    // can be rewound to it again.
    m_pLogStream->seekp(m_iLogMark);
    m_pLogStream->flush();
    std::filesystem::resize_file(platform::NativePath(utilities::UTF8FromWChar(m_sLogPath)),
                                 static_cast<std::uintmax_t>(m_iLogMark));
  }
}

}  // namespace callbacks
