#pragma once
// The receiving end of progress, status, warnings, errors and cancellation.
// The user interface derives the concrete receivers (status pop-up, status
// bar, cancel flag, log-only); the base keeps the task stack, the
// de-duplicated exception list, the cancel flag and an optional log file.

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace callbacks {

class CProgressTask;

// One running progress task on a receiver's task stack.
struct STaskEntry {
  // `stepNames` is empty (unnamed steps) or holds one name per step.
  STaskEntry(std::uint64_t depth, const std::deque<STaskEntry>* owner, std::string taskName,
             std::thread::id threadId, std::uint64_t stepCount, std::vector<std::string> stepNames);

  // Fraction done of this task including everything nested inside it.
  float GetProgressFraction() const;
  std::uint64_t GetStepCount() const { return m_nStepCount; }
  // The name of a step; empty when it has none.
  const std::string& GetStepName(std::uint64_t step) const;
  bool IsCancelled() const { return m_bCancel.load(std::memory_order_relaxed); }

  std::uint64_t m_nDepth;
  const std::deque<STaskEntry>* m_pOwner;
  std::string m_sTaskName;
  std::thread::id m_threadId;
  // Written only by the thread that pushed the entry, which is the
  // receiver's owner thread; readers run on that thread too.
  std::uint64_t m_nStep = 0;
  std::atomic<bool> m_bCancel{false};
  std::uint64_t m_nStepCount;
  // Empty when no step has a name, so that a task of millions of unnamed
  // steps holds no texts for them.
  std::vector<std::string> m_asStepNames;
};

class ICallbackReceiver {
 public:
  ICallbackReceiver();
  ICallbackReceiver(const ICallbackReceiver&) = delete;
  ICallbackReceiver& operator=(const ICallbackReceiver&) = delete;
  virtual ~ICallbackReceiver();

  virtual void SetStatusText(const std::string& text, bool flag) = 0;
  // The one thread that may register progress tasks; the empty id means none.
  virtual std::thread::id GetOwnerThreadId() const = 0;
  virtual void OnTaskStarted() {}
  virtual void OnTaskFinished(const CProgressTask& /*task*/) {}
  virtual void OnProgressChanged() {}
  virtual void OnCustomEvent(int /*event*/) {}
  // Asks the user for a converter program's location or a file's encryption
  // code; the answer goes to `answer`, the result is the dialog's answer.
  virtual int AskAboutExternalProgram(const std::string& /*errorKey*/, const std::string& /*text*/,
                                      std::string& /*answer*/) {
    return 0;
  }
  virtual void RememberExternalProgramLocation(const std::string& /*errorKey*/,
                                               const std::string& /*text*/,
                                               const std::string& /*location*/) {}
  // Lets the user configure the workbook's first dataset on a page 0 to 3;
  // leaves `errorKey` empty when confirmed.
  virtual void ConfigureDataset(aeolyx_engine_lib::CWorkbook& /*workbook*/, std::string& /*errorKey*/,
                                int /*page*/) {}
  virtual bool ShowMessage(const std::string& /*text*/) { return false; }
  // Rows of three texts that sum up a finished item (a file of an append:
  // its status, its error or first warning, its time steps).
  virtual void ReportItemSummary(const std::vector<std::array<std::string, 3>>& /*rows*/) {}

  // Log file: UTF-8 with CR LF line ends, a byte-order mark when the file
  // is new or empty, and a header line at every opening. Writes go through
  // the transmitters, whose mutex serialises them; the log has no lock.
  // Opens (creating its folder) a new log or, with `append`, continues an
  // existing one; a log open before is closed. False when it does not open.
  bool OpenLogFile(const std::u16string& path, bool append);
  // Closes the log, cutting off what lies after the write position (left
  // there by RewindLogToMark). Throws std::filesystem::filesystem_error
  // when the file cannot be shortened.
  void CloseLogFile();
  bool HasLogFile() const { return m_pLogStream != nullptr; }
  virtual void FlushLog();
  // Writes the text as it is and flushes; nothing for an empty text or
  // without a log. The user interface's receivers start a new line first.
  virtual void WriteToLog(const std::string& text);
  // Remembers the write position, to which RewindLogToMark cuts the log back
  // (a database exchange drops its lines that way).
  void MarkLog();
  // Throws std::filesystem::filesystem_error when the file cannot be
  // shortened.
  void RewindLogToMark();

  // Cancellation. Task entries are only ever marked together with the
  // receiver's own flag, so the flag alone answers the query.
  bool IsCancelRequested() const { return m_bCancel.load(std::memory_order_acquire); }
  void RequestCancel();

  // Exceptions: at most one per key, in arrival order.
  void AddException(const general_exception& exception);
  void ClearExceptions();
  bool HasExceptions() const;
  std::vector<general_exception> GetExceptions() const;
  general_exception GetLatestException() const;
  general_exception GetFirstException() const;
  general_exception GetMostSevereException() const;

  // Task stack. Push and pop happen on the owner thread; readers on that
  // thread may read the stack without the mutex, other threads take it.
  STaskEntry* PushTask(std::string taskName, std::vector<std::string> stepNames);
  // A task of unnamed steps.
  STaskEntry* PushTask(std::string taskName, std::uint64_t stepCount);
  void PopTask();
  std::string GetTaskStackText() const;
  const std::deque<STaskEntry>& GetTaskStack() const { return m_taskStack; }
  std::mutex& GetTaskStackMutex() const { return m_mtxTasks; }

 private:
  STaskEntry* PushTask(std::string taskName, std::uint64_t stepCount, std::vector<std::string> stepNames);

  mutable std::mutex m_mtxTasks;
  mutable std::mutex m_mtxExceptions;
  std::deque<STaskEntry> m_taskStack;
  std::vector<general_exception> m_aExceptions;
  std::unique_ptr<std::ofstream> m_pLogStream;
  // Byte offset in the log; 0 when unset.
  std::int64_t m_iLogMark = 0;
  std::u16string m_sLogPath;
  std::atomic<bool> m_bCancel{false};
};

// A receiver that shows nothing, for work without a window: it keeps what
// every receiver keeps (the reported errors and warnings, the tasks, the
// cancel flag). The thread that makes it owns it.
class CQuietReceiver final : public ICallbackReceiver {
 public:
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

}  // namespace callbacks
