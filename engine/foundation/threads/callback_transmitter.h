#pragma once
// Base of every long-running engine object: forwards status texts, log
// lines, warnings, errors and cancellation queries to a weakly held
// receiver, and report lines to a shared text report. When the receiver is
// gone every report is dropped and every question answers no.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace callbacks {

class ICallbackReceiver;
class CTextReport;
class general_exception;

class CCallbackTransmitter {
 public:
  CCallbackTransmitter();
  // Copies share the receiver and the report; the mutex is never copied.
  CCallbackTransmitter(const CCallbackTransmitter& other);
  CCallbackTransmitter& operator=(const CCallbackTransmitter& other);
  virtual ~CCallbackTransmitter();

  void SetCallbackReceiver(const std::weak_ptr<ICallbackReceiver>& receiver);
  std::weak_ptr<ICallbackReceiver> GetReceiver() const;

  void ReportStatus(const std::string& text, bool flag = false) const;
  // Empties the receiver's status line (an empty status, flag clear).
  void ClearProgressMessage() const;
  bool IsCancelled() const;
  void RequestCancel() const;
  // Every warning and error reported goes through this: a transmitter
  // that also keeps them for its caller overrides it.
  virtual void ReportException(const general_exception& exception) const;
  void ReportError(const std::string& key, const std::string& detail = {}, std::int32_t code = 0) const;
  bool HasExceptions() const;

  // The receiver's log file; each does nothing without a receiver, and the
  // writes nothing while the receiver has no log open.
  // Starts a new log at the UTF-8 path; false when it does not open.
  bool OpenLogFile(const std::string& path) const;
  void CloseLogFile() const;
  bool HasLogFile() const;
  void WriteToLog(const std::string& text) const;
  // The local date and time to the millisecond, a tab, then the text.
  void WriteToLogWithTimeStamp(const std::string& text) const;
  void FlushLog() const;

  // The text report; each does nothing while no report is set. Not locked:
  // one operation fills a report at a time.
  void SetTextReport(std::shared_ptr<CTextReport> report);
  // Null while no report is set.
  CTextReport* GetTextReport() const { return m_pTextReport.get(); }
  void IncreaseReportIndent() const;
  void DecreaseReportIndent() const;
  void AddReportLine(const std::string& text) const;
  void AddReportBlankLine() const;

 private:
  std::shared_ptr<ICallbackReceiver> LockReceiver() const;

  mutable std::mutex m_mtxReceiver;
  std::weak_ptr<ICallbackReceiver> m_pReceiver;
  std::shared_ptr<CTextReport> m_pTextReport;
};

}  // namespace callbacks
